/*
 * Builds a stored puzzle whose clues differ from the current redesigned grid, then checks the
 * reconcile dialog: its title, the two entry lists with their clues, the stored list's font and
 * read-only state, that clicking a list leaves focus on neither, that the heading moves with the
 * splitter, and that the apply button accepts the dialog.
 */
#include "reconcile_dialog.h"
#include "test_support.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>

using namespace quadrel;
using quadrel::test::child;
using quadrel::test::makeRecord;

TEST(ReconcileForm, ShowsBothVersionsAndKeepsTheFocusOffTheMemos) {
    PuzzleRecord stored = makeRecord({"CAT", "A.#", "R##"});
    stored.setClue(1, "Pet");
    // Square 1,1 gets across slot 1 and down slot 2, so the stored list shows Pet against CAT and
    // Auto against the down word CAR.
    stored.slots(1, 1) = {1, 2};
    stored.setClue(2, "Auto");
    // Redesigned: the across word is now CAR and a query square came in.
    const PuzzleRecord current = makeRecord({"CAR", "A?#", "T##"});
    ReconcileDialog form(stored, current);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Reconciled"));
    EXPECT_EQ(child<QPlainTextEdit>(&form, "OrgList")->toPlainText(),
              QStringLiteral("ACROSS\n CAT | Pet\n A\u00B7 | \n\nDOWN\n CAR | Auto\n A\u00B7 | "));
    EXPECT_EQ(child<QPlainTextEdit>(&form, "NewList")->toPlainText(), QStringLiteral("ACROSS\n CAR | \n A? | \n\nDOWN\n CAT | \n A? | "));
    EXPECT_EQ(child<QPlainTextEdit>(&form, "OrgList")->font().family(), QStringLiteral("Verdana"));
    EXPECT_TRUE(child<QPlainTextEdit>(&form, "OrgList")->isReadOnly());

    QTest::mouseClick(child<QPlainTextEdit>(&form, "NewList")->viewport(), Qt::LeftButton);
    EXPECT_FALSE(child<QPlainTextEdit>(&form, "NewList")->hasFocus());
    EXPECT_FALSE(child<QPlainTextEdit>(&form, "OrgList")->hasFocus());

    // The heading follows the splitter.
    child<QSplitter>(&form, "Splitter1")->setSizes({200, 400});
    Q_EMIT child<QSplitter>(&form, "Splitter1")->splitterMoved(200, 1);
    // The heading's x is the first pane's width plus the handle width plus 25, so with sizes 200
    // and 400 it sits just past the handle.
    EXPECT_EQ(child<QLabel>(&form, "Label2")->x(), 200 + child<QSplitter>(&form, "Splitter1")->handleWidth() + 25);

    child<QPushButton>(&form, "ApplyBtn")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}
