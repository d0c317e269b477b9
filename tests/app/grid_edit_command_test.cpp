/*
 * Runs the transform and reconcile console commands and checks each written file against the
 * record built in this process with Transform or with CompareVersions and ApplyReconcile. Files
 * are read back through readPuzzleFile and compared as raw bytes, and the error cases check the
 * exit code and that no output file appears.
 */
#include "command_line.h"
#include "grid_transform.h"
#include "puzzle_file.h"
#include "reconcile.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace quadrel;
using quadrel::test::fixturePath;

namespace {

int run(const QStringList& arguments) { return runConsoleCommand(QStringList{QStringLiteral("quadrel")} + arguments); }

PuzzleRecord readBack(const QString& path) {
    PuzzleRecord r;
    readPuzzleFile(path, r);
    return r;
}

// Compares the two records' raw bytes, so a difference in any field fails the check.
bool same(const PuzzleRecord& a, const PuzzleRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(GridEditCommands, TransformWritesWhatTheWindowWould) {
    QTemporaryDir dir;
    const QString in = fixturePath("sample15.xwd");
    const PuzzleRecord original = readBack(in);
    // Each command word is paired with the TransformKind its output must equal.
    for (const auto& [name, kind] : {std::pair{"flip", TransformKind::Flip}, {"invert", TransformKind::Invert},
                                     {"turn", TransformKind::Turn}}) {
        SCOPED_TRACE(name);
        const QString out = dir.filePath(QString::fromLatin1(name) + ".xwd");
        EXPECT_EQ(run({"transform", in, "--kind", QString::fromLatin1(name), "-o", out}), 0);
        EXPECT_TRUE(same(readBack(out), Transform(original, kind)));
    }
    // Four turns through files give the squares back.
    QString current = in;
    // Each run reads the previous output, so four chained turns must return the original squares;
    // only Squares is compared, not the whole record.
    for (int i = 0; i < 4; ++i) {
        const QString out = dir.filePath(QStringLiteral("t%1.xwd").arg(i));
        ASSERT_EQ(run({"transform", current, "--kind", "turn", "-o", out}), 0);
        current = out;
    }
    EXPECT_EQ(std::memcmp(readBack(current).Squares, original.Squares, sizeof original.Squares), 0);
}

TEST(GridEditCommands, ReconcileAppliesTheStoredClues) {
    QTemporaryDir dir;
    const QString stored = fixturePath("sample15.xwd");
    PuzzleRecord current = readBack(stored);
    // Swapping two clue slots makes the current version differ from the stored one, which gives
    // reconcile something to apply.
    std::swap(current.Clues[0], current.Clues[5]); // clues off their entries
    const QString currentPath = dir.filePath("current.xwd");
    SavePuzzle(currentPath, current);
    const QString out = dir.filePath("out.xwd");
    EXPECT_EQ(run({"reconcile", stored, currentPath, "-o", out}), 0);
    // The expected record comes from the same steps in process: compare the stored version with
    // the current one, then apply the result to the current one with reconcileLetters().
    const PuzzleRecord expected =
        ApplyReconcile(CompareVersions(readBack(stored), current), current, reconcileLetters()).record;
    EXPECT_TRUE(same(readBack(out), expected));
}

// Usage mistakes, such as an unknown kind, a missing option, an unknown trailing option or a
// missing second file, return 2, and file problems return 1; out is checked after every case, so
// none may create it.
TEST(GridEditCommands, MistakesAreRefusedAndWriteNothing) {
    QTemporaryDir dir;
    const QString in = fixturePath("sample15.xwd");
    const QString out = dir.filePath("out.xwd");
    const struct {
        QStringList arguments;
        int code;
    } cases[] = {
        {{"transform", in, "--kind", "spin", "-o", out}, 2},
        {{"transform", in, "-o", out}, 2},
        {{"transform", in, "--kind", "flip"}, 2},
        {{"transform", in, "--kind", "flip", "-o", out, "--what"}, 2},
        {{"transform", dir.filePath("missing.xwd"), "--kind", "flip", "-o", out}, 1},
        {{"reconcile", in, "-o", out}, 2},
        {{"reconcile", in, dir.filePath("missing.xwd"), "-o", out}, 1},
        {{"transform", in, "--kind", "flip", "-o", dir.filePath("no/such/folder/out.xwd")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(run(c.arguments), c.code);
        EXPECT_FALSE(QFile::exists(out));
    }
}
