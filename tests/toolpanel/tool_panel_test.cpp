/*
 * Drives the tool panel against the shared document: the statistics labels and their colours, the
 * scan box and result list, the byline box and the letter-count layout. The fixture builds a grid
 * edit state, a grid view on Document() and a panel on that view, installs fake dialogs, and
 * replaces waiting with a function that records the error label's text, so messages the panel
 * shows can be compared afterwards. Because Document() is shared by every test, its record is
 * saved before each test and loaded back after it.
 */
#include "fake_dialogs.h"
#include "grid_view.h"
#include "grid_state.h"
#include "letter_box.h"
#include "puzzle_file.h"
#include "puzzle_state.h"
#include "test_support.h"
#include "puzzle_document.h"
#include "tool_panel.h"
#include "wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QUndoStack>

#include <cstring>

using namespace quadrel;
using namespace quadrel::test;

namespace {

class ToolPanelTest : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        saved_ = Document().record();
        setWaitFunction([this](int) { messages.append(panel.findChild<QLabel*>("ErrPanel")->text()); });
        installDialogs(&dialogs);
    }
    void TearDown() override {
        Document().load(saved_, QString());
        QuadrelTest::TearDown();
    }
    void load(const QStringList& rows) { Document().load(makeRecord(rows), QString()); }
    // The text colour of a value label, which the panel sets from the value the label shows.
    QColor colourOf(const char* name) { return panel.valueLabel(name)->palette().color(QPalette::WindowText); }

    PuzzleRecord saved_;
    FakeDialogs dialogs;
    GridEditState state;
    // Members are built in declaration order, so the state exists before the grid view that takes
    // it, and the view before the panel that takes the view.
    GridView grid{Document(), state};
    ToolPanel panel{grid};
    QStringList messages;
};

} // namespace

TEST_F(ToolPanelTest, ShowsTheStatisticsOfTheGrid) {
    load({"CAT#?", "ARE#S", "SAS..", "#.BOS", "#ZZ#Q"});
    panel.ComputeStatistics();
    const struct {
        const char* label;
        const char* text;
    } expected[] = {{"BkSqLbl", "5"},  {"AcrLbl", "5"}, {"DwnLbl", "5"},  {"WdsLbl", "10"}, {"Ltr3Lbl", "3"},
                    {"Ltr2Lbl", "2"},  {"UnkLbl", "3"}, {"EndSLbl", "2"}, {"AvgLbl", "3"},  {"SymLbl", "NO"}};
    for (const auto& e : expected)
        EXPECT_EQ(panel.valueLabel(e.label)->text(), QString::fromLatin1(e.text)) << e.label;
    // Red marks a grid without symmetry, while a nonzero count stays black.
    EXPECT_EQ(colourOf("SymLbl"), QColor(Qt::red));
    EXPECT_EQ(colourOf("Ltr2Lbl"), QColor(Qt::black));
    EXPECT_EQ(state.symmetry(), Symmetry::None);
}

TEST_F(ToolPanelTest, GreysEmptyCountsAndFindsHorizontalSymmetry) {
    load({"#...#", ".....", ".....", ".....", "....."});
    Symmetry announced = Symmetry::None;
    QObject::connect(&state, &GridEditState::symmetryChanged, [&](Symmetry found) { announced = found; });
    panel.ComputeStatistics();
    EXPECT_EQ(panel.valueLabel("SymLbl")->text(), QStringLiteral("OK"));
    // Found symmetry shows as OK in navy, is stored in the edit state and is announced through
    // symmetryChanged.
    EXPECT_EQ(colourOf("SymLbl"), QColor(0, 0, 128));
    EXPECT_EQ(state.symmetry(), Symmetry::Horizontal);
    EXPECT_EQ(announced, Symmetry::Horizontal);
    // This grid has no two-square entries and no unkeyed squares, so those counts and the labels
    // named beside them turn grey.
    for (const char* name : {"Label6", "Ltr2Lbl", "Label10", "UnkLbl"})
        EXPECT_EQ(colourOf(name), QColor(128, 128, 128)) << name;

    load({"#.#", "###", "#.#"});
    panel.ComputeStatistics();
    // With no entries the average label shows an en dash instead of a number.
    EXPECT_EQ(panel.valueLabel("AvgLbl")->text(), QStringLiteral("\u2013")); // no entries, no average
}

TEST_F(ToolPanelTest, ClickingAScanResultHighlightsItsEntry) {
    load({"CAT#?", "ARE#S", "SAS..", "#.BOS", "#ZZ#Q"});
    grid.FormShow();
    Document().setSelection({{1, 5}, Direction::Across});
    QTest::keyClicks(panel.scanEdit(), "ar"); // shown in capitals
    QTest::keyClick(panel.scanEdit(), Qt::Key_Return);
    // AR occurs in ARA.Z, the down entry starting at column 2, and in ARE; the list keeps entry
    // order and shows the empty square as a middle dot.
    ASSERT_EQ(panel.scanList()->count(), 2); // ARA.Z down, ARE across
    EXPECT_EQ(panel.scanList()->item(0)->text(), QStringLiteral("ARA\u00B7Z"));
    panel.showScanResult(0);
    // Showing a result selects its entry with its direction, replacing the earlier across
    // selection.
    EXPECT_EQ(Document().selection(), (Selection{{2, 1}, Direction::Down}));
}

TEST_F(ToolPanelTest, ScanMessagesAndTheRepeatMark) {
    load({"CAT#CAT", "#######", "SCAT#AB", "#######", "???#???", "#######", "AB#..#."});
    // The scan box starts empty, giving the first message; XYZ gives the second; the grid of lone
    // squares has no entries to scan, giving the third. Each message reaches the list through the
    // wait function set in SetUp.
    panel.scanForText();
    panel.scanEdit()->setText("XYZ");
    panel.scanForText();
    load({"#.#", ".#.", "#.#"});
    panel.scanAllEntries();
    EXPECT_EQ(messages, (QStringList{"Nothing to Scan For", "Scan Entry Not Found", "No Matches Found"}));

    load({"CAT#CAT", "#######", "SCAT#AB", "#######", "???#???", "#######", "AB#..#."});
    panel.scanAllEntries();
    EXPECT_EQ(panel.scanList()->count(), 9);
    // The results include Repeat lines, so the repeat mark is shown.
    EXPECT_FALSE(panel.repeatMark()->isHidden());
    panel.scanEdit()->setText("C"); // a new scan text clears the results
    EXPECT_EQ(panel.scanList()->count(), 0);
    EXPECT_TRUE(panel.repeatMark()->isHidden());
}

TEST_F(ToolPanelTest, TypingABylineOtherThanTheStoredOneMarksThePuzzleEdited) {
    PuzzleRecord withByline = makeRecord({"...", "...", "..."});
    withByline.Byline.setBytes("By Ann");
    Document().load(withByline, QString());
    panel.FormShow();
    EXPECT_EQ(panel.bylineEdit()->text(), QStringLiteral("By Ann"));
    QTest::keyClick(panel.bylineEdit(), Qt::Key_End); // released unchanged
    // End only moves the cursor, so the byline still equals the stored one.
    EXPECT_FALSE(PuzzleEdited());
    QTest::keyClick(panel.bylineEdit(), Qt::Key_E);
    EXPECT_TRUE(PuzzleEdited());
    panel.bylineEdit()->insert(QStringLiteral("\u0416")); // not in the code page: refused
    EXPECT_EQ(panel.bylineEdit()->text(), QStringLiteral("By Anne"));
}

TEST_F(ToolPanelTest, TheBylineBoxFollowsTheDocument) {
    PuzzleRecord withByline = makeRecord({"CAT", "...", "..."});
    withByline.Byline.setBytes("By Ann");
    Document().load(withByline, QStringLiteral("/tmp/cat.xwd"));
    panel.FormShow();
    EXPECT_EQ(panel.bylineEdit()->text(), QStringLiteral("By Ann"));
    panel.bylineEdit()->selectAll();
    panel.bylineEdit()->insert(QStringLiteral("  By Bea  "));
    // The document stores the byline without the blanks at its ends, as one undoable change.
    EXPECT_EQ(Document().record().Byline.bytes(), QByteArray("By Bea"));
    EXPECT_EQ(panel.bylineEdit()->text(), QStringLiteral("  By Bea  ")); // what is typed stays as typed
    Document().undoStack().undo();
    // Undoing changes the document, and the box follows it back to the stored text.
    EXPECT_EQ(panel.bylineEdit()->text(), QStringLiteral("By Ann"));
}

// Blanks at the ends do not count against the byline's 60 characters: the
// box keeps them and the letters after them, for Save to trim.
TEST_F(ToolPanelTest, TheBylineBoxKeepsBlanksAtTheEndsBeyondSixtyCharacters) {
    load({"...", "...", "..."});
    panel.FormShow();
    panel.bylineEdit()->clear();
    const QString typed = QStringLiteral("  ") + QString(62, QChar(u'x'));
    QTest::keyClicks(panel.bylineEdit(), typed);
    // Two blanks and 62 letters, 64 characters in all, come back whole from bylineText.
    EXPECT_EQ(panel.bylineText(), typed);
}

// The warning that an entry occurs twice stands beside the buttons, not over
// the first result lines.
TEST_F(ToolPanelTest, TheRepeatMarkCoversNoResultLine) {
    load({"CAT#CAT", "#######", "SCAT#AB", "#######", "???#???", "#######", "AB#..#."});
    panel.resize(356, 700);
    panel.show();
    panel.FormShow();
    // The list's place is taken before the scan, to show afterwards that the mark appearing did
    // not shift it.
    const QRect listBefore = panel.scanList()->geometry();
    panel.scanAllEntries();
    QApplication::processEvents();
    ASSERT_TRUE(panel.repeatMark()->isVisible());
    // Sharing a parent puts both geometries in one coordinate system, so the intersection check
    // compares like with like.
    EXPECT_EQ(panel.repeatMark()->parentWidget(), panel.scanList()->parentWidget());
    EXPECT_FALSE(panel.repeatMark()->geometry().intersects(panel.scanList()->geometry()));
    EXPECT_EQ(panel.scanList()->geometry(), listBefore); // the list does not move when it appears
}

// A 23 x 23 grid can hold one letter 529 times: the count still stands after
// its dash, and inside the box, in every column.
TEST(LetterBoxLayout, ThreeDigitCountsNeverOverwriteTheirDash) {
    LetterBox box;
    const QFontMetrics fm(box.font());
    // The query label and the 26 letter labels, each ending in a dash.
    QStringList labels{QStringLiteral("?-")};
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
        labels.append(QString(QChar(letter)) + u'-');
    for (const QString& label : labels) {
        for (int column = 0; column < 4; ++column) {
            for (const int count : {0, 7, 99, 100, 529, 999}) {
                const QString number = QString::number(count);
                // countLeft gives the x at which the count is drawn; the checks need it past the
                // end of the label in its column and the count's right edge inside the box.
                const int left = LetterBox::countLeft(fm, column, label, number);
                const int cell = LetterBox::columnWidth(144) * column;
                EXPECT_GT(left, cell + fm.horizontalAdvance(label)) << label.toStdString() << count;
                EXPECT_LE(left + fm.horizontalAdvance(number), box.width()) << label.toStdString() << count;
                // Counts under 100 are right-aligned to where M-99 ends, so one- and two-digit
                // counts line up.
                if (count < 100 && (label == QLatin1String("A-") || label == QLatin1String("?-"))) {
                    // Narrow counts keep their place: ending where "M-99" would end.
                    EXPECT_EQ(left + fm.horizontalAdvance(number),
                              cell + fm.horizontalAdvance(QStringLiteral("M-99")));
                }
            }
        }
    }
}
