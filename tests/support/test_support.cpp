#include "test_support.h"

#include "dialog_seam.h"
#include "puzzle_document.h"
#include "puzzle_state.h"

#include <QUndoStack>
#include "settings.h"
#include "sound_seam.h"
#include "wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace quadrel::test {

PuzzleRecord makeRecord(const QStringList& rows) {
    PuzzleRecord record;
    std::memset(&record, 0, sizeof record);
    record.GridSize = std::int16_t(rows.size());
    for (int r = 1; r <= rows.size(); ++r) {
        const QString& row = rows[r - 1];
        for (int c = 1; c <= row.size(); ++c) {
            const QChar ch = row[c - 1];
            std::uint8_t code = ch == u'#'   ? BlackSquare
                                : ch == u'.' ? EmptySquare
                                : ch == u'?' ? QuerySquare
                                             : std::uint8_t(ch.unicode());
            record.setSquare(c, r, code);
        }
    }
    return record;
}

PuzzleRecord openGrid(int n) {
    return makeRecord(QStringList(n, QString(n, u'.')));
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString fixturePath(const QString& name) {
    return QStringLiteral(QUADREL_FIXTURES_DIR) + u'/' + name;
}

void QuadrelTest::SetUp() {
    QFile::remove(settingsFilePath());
    SettingsKey() = kMainSettingsKey;
    installDialogs(nullptr);
    installSoundPlayer(nullptr);
    setWaitFunction({});
    // Every test starts with the program's document clean, without history or path.
    Document().undoStack().clear();
    Document().setSelection({});
    SetEdited(false);
    setCurrentPuzzleFile(QString());
    SoundLevel() = 1;
}

void QuadrelTest::TearDown() {
    installDialogs(nullptr);
    installSoundPlayer(nullptr);
    setWaitFunction({});
}

} // namespace quadrel::test
