// The main window: undo and redo, the edit modes, clue mode and the grid-wide commands.
#include "main_window_fixture.h"

using namespace quadrel;
using namespace quadrel::test;

TEST_F(MainWindowTest, UndoAndRedoFollowTheHistoryAndOpeningStartsItAfresh) {
    open(path("first.xwd"));
    // Opening leaves nothing to undo or redo.
    EXPECT_FALSE(act("UndoBtn")->isEnabled());
    EXPECT_FALSE(act("RedoBtn")->isEnabled());
    // The raw bytes of the loaded record, so that whole states can be compared after undo.
    const QByteArray opened = recordBytes();

    Document().setByline("Someone"); // as the tool panel's byline box would
    EXPECT_TRUE(act("UndoBtn")->isEnabled());
    // The undo action's tip names the step it would take back.
    EXPECT_EQ(act("UndoBtn")->statusTip(), QStringLiteral("Undo Byline (Ctrl+Z)."));
    // Status panel 2 shows EDITED while the record differs from the one opened.
    EXPECT_EQ(window->statusPanels()->panelText(2), QStringLiteral("EDITED"));

    act("UndoBtn")->trigger();
    EXPECT_EQ(recordBytes(), opened);
    EXPECT_EQ(window->statusPanels()->panelText(2), QString());
    // After undo the byline box is refreshed from the record, decoded with decodeCp1252.
    EXPECT_EQ(window->toolPanel()->bylineEdit()->text(), decodeCp1252(Document().record().Byline.bytes()));
    EXPECT_TRUE(act("RedoBtn")->isEnabled());
    act("RedoBtn")->trigger();
    EXPECT_EQ(window->toolPanel()->bylineEdit()->text(), QStringLiteral("Someone"));
    // Redo answers to Ctrl+Y first and to Ctrl+Shift+Z second.
    EXPECT_EQ(act("RedoBtn")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    dialogs.answers.append(MessageButton::No); // drop the change
    // Opening another puzzle with the change dropped clears the first puzzle's history.
    open(path("second.xwd"));
    EXPECT_FALSE(act("UndoBtn")->isEnabled());
    EXPECT_FALSE(act("RedoBtn")->isEnabled());
}

TEST_F(MainWindowTest, APuzzleThatCannotBeShownLeavesThePreviousOneOpen) {
    open(path("first.xwd"));
    editFirstSquare();
    const QByteArray edited = recordBytes();
    {
        QFile damaged(settingsFilePath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a settings file\n");
    }
    dialogs.answers.append(MessageButton::No); // drop the change, then the open fails
    // The damaged settings file makes this open fail after the change was already declined.
    open(path("second.xwd"));
    EXPECT_EQ(CurrentPuzzleFile(), path("first.xwd"));
    EXPECT_EQ(recordBytes(), edited);
    EXPECT_TRUE(PuzzleEdited()); // still differs from its file: nothing is dropped unseen
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.messages.last().text.contains(QStringLiteral("damaged")));
    QFile::remove(settingsFilePath());
}

TEST_F(MainWindowTest, CtrlZInTheClueBoxUndoesTheClueAsOneStep) {
    window->show();
    window->activateWindow();
    // Focus is only reported inside an active window, so the window is shown and activated before
    // focus is checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    open(path("first.xwd"));
    act("AutoclueBtn")->trigger();
    QLineEdit* clue = child<QLineEdit>(window->clueEditor(), "DefEdit");
    // Clue mode puts the keyboard in the clue box.
    ASSERT_TRUE(clue->hasFocus());
    const QString before = clue->text();
    const QByteArray opened = recordBytes();
    clue->selectAll();
    QTest::keyClicks(clue, QStringLiteral("Brand new"));
    // Each typed letter reaches the record at once.
    EXPECT_NE(recordBytes(), opened);
    // Ctrl+Z in the box takes back all nine typed letters as one step, back to the opened bytes,
    // and the puzzle no longer counts as edited.
    QTest::keyClick(clue, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clue->text(), before);
    EXPECT_EQ(recordBytes(), opened);
    EXPECT_FALSE(PuzzleEdited());
    // Ctrl+Shift+Z puts the whole typed clue back in one step.
    QTest::keyClick(clue, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clue->text(), QStringLiteral("Brand new"));

    // Clearing with Ctrl+Y is a step of its own: undone, the typed clue is back.
    QTest::keyClicks(clue, QStringLiteral(" Hello"));
    // In the clue box Ctrl+Y clears the clue, although Ctrl+Y is a Redo shortcut elsewhere.
    QTest::keyClick(clue, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(clue->text(), QString());
    QTest::keyClick(clue, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clue->text(), QStringLiteral("Brand new Hello"));
}

TEST_F(MainWindowTest, UndoInTheBylineAndAfterTypingActsOnThePuzzle) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    open(path("first.xwd"));
    const QByteArray opened = recordBytes();

    // The byline's edits are puzzle steps: Ctrl+Z there undoes them as the hint says.
    QLineEdit* byline = window->toolPanel()->bylineEdit();
    byline->setFocus();
    byline->selectAll();
    QTest::keyClicks(byline, QStringLiteral("By Pat"));
    EXPECT_EQ(act("UndoBtn")->toolTip(), QStringLiteral("Undo Byline (Ctrl+Z)."));
    // Ctrl+Z in the byline box goes to the puzzle's undo and restores the opened record.
    QTest::keyClick(byline, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(recordBytes(), opened);
    EXPECT_EQ(byline->text(), QString::fromLatin1(Document().record().Byline.bytes()));
    // Here Ctrl+Y redoes the byline step, unlike in the clue box.
    QTest::keyClick(byline, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Document().record().Byline.bytes(), QByteArray("By Pat"));

    // Undone typing puts the typing square back where the letters began.
    GridView* grid = window->gridForm();
    grid->setFocus();
    // Typing "ab" across from column 1, row 1 moves the typing square to column 3. After undo it
    // is back on column 1, so "cd" lands on columns 1 and 2, stored in capitals.
    Document().setSelection({{1, 1}, Direction::Across});
    QTest::keyClicks(grid, QStringLiteral("ab"));
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClicks(grid, QStringLiteral("cd"));
    EXPECT_EQ(Document().record().square(1, 1), 'C');
    EXPECT_EQ(Document().record().square(2, 1), 'D');
}

TEST_F(MainWindowTest, ModeButtonsFollowTheirStateHoweverPressed) {
    open(path("first.xwd"));
    EXPECT_EQ(window->editState().mode(), EditMode::Fill);
    QAction* design = act("SquaresBtn");
    QAction* fill = act("LettersBtn");
    // Checking the design button directly switches the mode just as a click does, and unchecks the
    // other button.
    design->setChecked(true); // as an accessibility tool's toggle does
    EXPECT_EQ(window->editState().mode(), EditMode::Design);
    EXPECT_FALSE(fill->isChecked());
    fill->trigger(); // a click
    EXPECT_EQ(window->editState().mode(), EditMode::Fill);
    EXPECT_TRUE(fill->isChecked());
    EXPECT_FALSE(design->isChecked());
    // Triggering the checked button again keeps it checked and leaves the mode unchanged.
    fill->trigger(); // the pressed button stays pressed
    EXPECT_TRUE(fill->isChecked());
    EXPECT_EQ(window->editState().mode(), EditMode::Fill);

    act("AutoclueBtn")->trigger(); // clue mode: a mode button springs back up
    // In clue mode, checking a mode button is reversed at once and the mode stays Clues.
    design->setChecked(true);
    EXPECT_FALSE(design->isChecked());
    EXPECT_EQ(window->editState().mode(), EditMode::Clues);
    EXPECT_EQ(window->statusPanels()->panelText(0), QStringLiteral("Open grid construction / edit window."));
}

TEST_F(MainWindowTest, InClueModeTheKeyboardGoesBackToTheClueAfterOpenAndRevert) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    open(path("first.xwd"));
    act("AutoclueBtn")->trigger();
    QLineEdit* clue = child<QLineEdit>(window->clueEditor(), "DefEdit");
    open(path("second.xwd"));
    // After an open in clue mode, the keyboard is back in the clue box.
    EXPECT_TRUE(clue->hasFocus());
    QTest::keyClicks(clue, QStringLiteral("x"));
    ASSERT_TRUE(PuzzleEdited());
    // The queued Yes confirms the revert question.
    dialogs.answers.append(MessageButton::Yes);
    window->action("RevertBtn")->trigger();
    EXPECT_FALSE(PuzzleEdited());
    EXPECT_TRUE(clue->hasFocus());
}

TEST_F(MainWindowTest, TheClueListsEndAboveTheStatusBarAt1024By768) {
    window->resize(1024, 768);
    window->show();
    open(path("first.xwd"));
    act("AutoclueBtn")->trigger();
    // The short wait lets the layout settle after the mode change before its geometry is read.
    QTest::qWait(50);
    const QWidget* lists = frameOf(window->clueLists());
    const QWidget* viewport = window->mdiArea()->viewport();
    // geometry().bottom() is the frame's last row, y + height - 1, so it must not pass the
    // viewport's last row; the values are printed on failure.
    EXPECT_LE(lists->geometry().bottom(), viewport->height() - 1)
        << lists->geometry().bottom() << " " << viewport->height() << " min " << lists->minimumHeight();
}

TEST_F(MainWindowTest, TransformAndReconcileAreOneUndoableStepEach) {
    open(path("first.xwd"));
    const QByteArray opened = recordBytes();

    // answerDialog sets what happens in the next TransformDialog: here a turn is chosen and
    // applied.
    answerDialog<TransformDialog>([](TransformDialog& d) {
        child<QCheckBox>(&d, "TurnChk")->setChecked(true);
        child<QPushButton>(&d, "TransBtn")->click();
    });
    act("TransformBtn")->trigger();
    // The expected result applies Transform to the opened bytes read back as a PuzzleRecord, so
    // the window must hold exactly that record.
    const PuzzleRecord turned = Transform(*reinterpret_cast<const PuzzleRecord*>(opened.constData()), TransformKind::Turn);
    EXPECT_EQ(recordBytes(), QByteArray(reinterpret_cast<const char*>(&turned), sizeof turned));
    EXPECT_TRUE(PuzzleEdited());
    EXPECT_EQ(act("UndoBtn")->statusTip(), QStringLiteral("Undo Transform (Ctrl+Z)."));
    act("UndoBtn")->trigger();
    EXPECT_EQ(recordBytes(), opened);
    // One undo brings back the opened record, so the transform was a single step.
    EXPECT_FALSE(PuzzleEdited());

    // A redesign that moves the clues off their entries, then reconciling.
    Document().toggleSquare({5, 1}, GridButton::Left, Symmetry::Diagonal);
    const QByteArray redesigned = recordBytes();
    // Apply in the reconcile dialog must move every entry's recorded slot onto its current slot.
    answerDialog<ReconcileDialog>([](ReconcileDialog& d) { child<QPushButton>(&d, "ApplyBtn")->click(); });
    act("ReconcileBtn")->trigger();
    for (const Entry& e : NumberEntries(Document().record()))
        EXPECT_EQ(e.recordedSlot, e.slot);
    // One undo returns to the state just before reconciling, not to the one before the redesign.
    act("UndoBtn")->trigger();
    EXPECT_EQ(recordBytes(), redesigned);

    // Cancel and Close change nothing.
    answerDialog<ReconcileDialog>([](ReconcileDialog& d) { child<QPushButton>(&d, "CancelBtn")->click(); });
    act("ReconcileBtn")->trigger();
    answerDialog<TransformDialog>([](TransformDialog& d) { child<QPushButton>(&d, "CancelBtn")->click(); });
    act("TransformBtn")->trigger();
    EXPECT_EQ(recordBytes(), redesigned);
}

TEST_F(MainWindowTest, CountsAndModesFollowUndoSettingsAndTransformsInClueMode) {
    open(path("first.xwd"));
    const QString line = window->statusPanels()->panelText(1);
    const QString blacks = window->toolPanel()->valueLabel("BkSqLbl")->text();
    // Two black squares, at (3, 8) and (6, 8), each toggled as a step of its own, so two undos are
    // needed below.
    for (int c = 1; c <= 2; ++c)
        Document().toggleSquare({c * 3, 8}, GridButton::Left, Symmetry::Diagonal);
    act("GridSpecsBtn")->trigger();
    EXPECT_NE(window->toolPanel()->valueLabel("BkSqLbl")->text(), blacks);
    act("UndoBtn")->trigger();
    act("UndoBtn")->trigger();
    EXPECT_EQ(window->toolPanel()->valueLabel("BkSqLbl")->text(), blacks);
    // Both the black-square count and status panel 1 must follow undo and redo.
    EXPECT_EQ(window->statusPanels()->panelText(1), line);
    act("RedoBtn")->trigger();
    EXPECT_NE(window->statusPanels()->panelText(1), line);
    act("UndoBtn")->trigger();

    // In clue mode: the letter count appears as soon as its setting is saved.
    act("AutoclueBtn")->trigger();
    ClueEditor* editor = window->clueEditor();
    // The setting is written and then announced, and the count label must show it straight away.
    WriteSetting("EntryCounts", true);
    announceSettingsChanged();
    const WalkState& s = editor->state();
    // The count is the length of the entry at the editor's walk position, shown as "(n)": "(5)"
    // for a five-letter entry.
    const int length = int(EntryText(Document().record(), s.column, s.row, s.direction).size());
    EXPECT_EQ(child<QLabel>(editor, "CountLbl")->text(), QStringLiteral("(%1)").arg(length));

    // A transform in clue mode keeps clue mode's buttons and highlight.
    answerDialog<TransformDialog>([](TransformDialog& d) {
        child<QCheckBox>(&d, "TurnChk")->setChecked(true);
        child<QPushButton>(&d, "TransBtn")->click();
    });
    act("TransformBtn")->trigger();
    // After a transform in clue mode, neither mode button is checked.
    EXPECT_FALSE(act("LettersBtn")->isChecked());
    EXPECT_FALSE(act("SquaresBtn")->isChecked());
    const WalkState& after = editor->state();
    // The document's selection matches the clue editor's walk position, so the highlight stays on
    // the clue being written.
    EXPECT_EQ(Document().selection(), (Selection{{after.column, after.row}, after.direction}));
}

TEST_F(MainWindowTest, ReconcileWithAnUnreadablePuzzleFileSaysWhyAndChangesNothing) {
    open(path("first.xwd"));
    editFirstSquare();
    const QByteArray before = recordBytes();
    // With its file gone, reconciling cannot read the puzzle file and shows an error instead of
    // the dialog.
    QFile::remove(path("first.xwd"));
    act("ReconcileBtn")->trigger(); // no dialog: the error instead
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.last().icon, MessageIcon::Error);
    EXPECT_EQ(recordBytes(), before);
}

TEST_F(MainWindowTest, ImportListsWhatCannotBeCarriedThenKeepsThePuzzleAsXwd) {
    open(path("first.xwd"));
    PuzzleRecord source = Document().record();
    // The other formats have no query mark: such a square comes back empty.
    for (auto& column : source.Squares)
        for (std::uint8_t& code : column)
            code = code == QuerySquare ? EmptySquare : code;
    QFile in(path("friday.ipuz"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(exportPuzzle(source, QStringLiteral("Friday"), ExchangeFormat::Ipuz).replace(
        "\"title\"", "\"copyright\": \"(c) 2026\", \"title\""));
    in.close();

    // Cancel at the list: nothing is written or opened.
    dialogs.files = {path("friday.ipuz")};
    // Cancel at the list of what cannot be carried stops the import.
    dialogs.answers = {MessageButton::Cancel};
    act("ImportBtn")->trigger();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().text.contains(QStringLiteral("copyright")));
    EXPECT_EQ(CurrentPuzzleFile(), path("first.xwd"));

    // The file requests are answered in order: first the file to import, then the name the puzzle
    // is kept under as .xwd.
    dialogs.files = {path("friday.ipuz"), path("friday.xwd")};
    dialogs.answers = {MessageButton::Ok};
    act("ImportBtn")->trigger();
    // The save request suggests the imported file's name with the .xwd extension.
    EXPECT_EQ(dialogs.fileRequests.last().fileName, QStringLiteral("friday.xwd"));
    // Both dialogs start where the puzzles are, not in the working folder.
    EXPECT_EQ(dialogs.fileRequests[dialogs.fileRequests.size() - 2].directory, dir.path());
    EXPECT_EQ(dialogs.fileRequests.last().directory, dir.path());
    EXPECT_EQ(CurrentPuzzleFile(), path("friday.xwd"));
    const auto sameGrid = [&source](const PuzzleRecord& r) {
        for (int row = 1; row <= 15; ++row)
            for (int c = 1; c <= 15; ++c)
                if (r.square(c, row) != source.square(c, row))
                    return false;
        // Compares all 15 by 15 squares and the grid size against the adapted source.
        return r.GridSize == 15;
    };
    EXPECT_TRUE(sameGrid(Document().record()));
    // The kept .xwd holds exactly the record now open.
    EXPECT_EQ(fileBytes(path("friday.xwd")), recordBytes());

    // A damaged file says why and changes nothing.
    QFile bad(path("bad.puz"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a puzzle");
    bad.close();
    dialogs.files = {path("bad.puz")};
    act("ImportBtn")->trigger();
    // An unreadable import is reported under the "Attention" title, and the open puzzle stays as
    // it was.
    EXPECT_EQ(dialogs.messages.last().title, QStringLiteral("Attention"));
    EXPECT_EQ(CurrentPuzzleFile(), path("friday.xwd"));

    // Save As in another format hands out a copy; the open puzzle stays the .xwd.
    dialogs.files = {path("copy.puz")};
    act("SaveAsBtn")->trigger();
    // Saving under another format writes a copy and leaves the open file as it was.
    EXPECT_EQ(CurrentPuzzleFile(), path("friday.xwd"));
    const QByteArray puz = fileBytes(path("copy.puz"));
    // Reading the copy back as .puz must give the same grid.
    EXPECT_TRUE(sameGrid(importPuzzle(puz, ExchangeFormat::Puz).record));
}

TEST_F(MainWindowTest, TheWordFinderFollowsTheSelectionAndFillsTheEntryAsOneStep) {
    auto words = std::make_shared<WordIndex>();
    // A number after ';' is the word's score: CAB 90, COT 80, the rest none.
    words->addText("CAB;90\nCOT;80\nORE\nTEN\nARE\nBEN\n");
    window->fillCommands().setWordIndex(words);
    window->show();
    open(path("first.xwd"));
    Document().load(makeRecord({"C..", "...", "..."}), path("first.xwd"));
    Document().setSelection({{2, 1}, Direction::Across}); // inside 1 Across
    act("FinderBtn")->trigger();
    WordFinder* finder = window->fillCommands().wordFinder();
    ASSERT_NE(finder, nullptr);
    ASSERT_GT(child<QListWidget>(finder, "WordList")->count(), 0);
    const QByteArray before = recordBytes();
    // The entry label shows the pattern with middle dots for empty squares: C followed by two
    // dots.
    EXPECT_TRUE(child<QLabel>(finder, "EntryLbl")->text().startsWith(QStringLiteral("C\u00B7\u00B7")));
    EXPECT_EQ(child<QListWidget>(finder, "WordList")->count(), 2); // CAB and COT fit C..
    const QByteArray first = child<QListWidget>(finder, "WordList")->item(0)->data(Qt::UserRole).toByteArray();
    EXPECT_EQ(first, QByteArray("CAB")); // the best score first
    // Using the chosen word writes CAB into 1 Across as one Typing step.
    finder->useChosenWord(child<QListWidget>(finder, "WordList")->item(0));
    EXPECT_EQ(EntryText(Document().record(), 1, 1, Direction::Across), first);
    EXPECT_EQ(act("UndoBtn")->statusTip(), QStringLiteral("Undo Typing (Ctrl+Z)."));
    act("UndoBtn")->trigger();
    EXPECT_EQ(recordBytes(), before);
}

TEST_F(MainWindowTest, AutofillIsOneUndoStepAndSaysWhenNoFillIsFound) {
    // A list without the words this grid needs: no fill, and the user is told which entries.
    auto words = std::make_shared<WordIndex>();
    words->addText("CAT\nDOG\n");
    window->fillCommands().setWordIndex(words);
    open(path("first.xwd"));
    const QByteArray before = recordBytes();
    act("AutofillBtn")->trigger();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    // The message begins with this fixed sentence and goes on to the entries, so only its
    // beginning is checked.
    EXPECT_TRUE(dialogs.messages.last().text.startsWith(QStringLiteral("No fill exists with the words of the list.")));
    // A failed autofill leaves the record untouched.
    EXPECT_EQ(recordBytes(), before);

    // A tiny open grid and a list that fills it.
    PuzzleRecord tiny = makeRecord({"...", "...", "..."});
    Document().load(tiny, path("first.xwd"));
    auto square = std::make_shared<WordIndex>();
    // The six words make a word square, rows CAB, ORE, TEN and columns COT, ARE, BEN, so each
    // entry has exactly one match.
    square->addText("CAB\nORE\nTEN\nCOT\nARE\nBEN\n");
    window->fillCommands().setWordIndex(square);
    act("AutofillBtn")->trigger();
    for (const Entry& e : NumberEntries(Document().record()))
        EXPECT_EQ(square->matching(e.word).size(), 1u) << e.word.toStdString();
    act("UndoBtn")->trigger();
    // One undo empties 1 Across again, which EntryText gives as three zero bytes.
    EXPECT_EQ(EntryText(Document().record(), 1, 1, Direction::Across), QByteArray(3, '\0'));
}

TEST_F(MainWindowTest, EntriesWithoutAFillAreFramedAndCountedAndAutofillCanFillAPart) {
    auto square = std::make_shared<WordIndex>();
    square->addText("CAB\nORE\nTEN\nCOT\nARE\nBEN\n");
    window->fillCommands().setWordIndex(square);
    Document().load(makeRecord({"...", "...", "..."}), path("first.xwd"));
    window->showLoadedPuzzle();
    // The trouble text is compared with retries, since it need not be ready right after the load.
    QTRY_COMPARE(window->statusPanels()->fillTroubleText(), QString());

    // A Q where no word has one: its two entries are framed, and counted.
    Document().typeChar({1, 1}, Direction::Across, 'Q');
    // No word in the list starts with Q, so 1 Across and 1 Down both lose their fill, which makes
    // two entries.
    QTRY_COMPARE(window->statusPanels()->fillTroubleText(), QStringLiteral("2 entries without a fill"));
    GridView* grid = window->gridForm();
    // The inner edge of [3, 1]'s left border: red, where an entry with a fill has white.
    const auto reddest = [grid] {
        const QImage shot = grid->grab().toImage();
        int red = 0;
        // Samples four pixels just right of column 3's left edge, half a cell down in row 1, and
        // counts those that are strongly red with little green.
        for (int dx = 1; dx <= 4; ++dx) {
            const QRgb p = shot.pixel(grid->CellSize * 2 + dx, grid->CellSize / 2);
            if (qRed(p) > 200 && qGreen(p) < 40)
                ++red;
        }
        return red;
    };
    EXPECT_GT(reddest(), 0);
    // Undoing the Q clears both the count and the red frame.
    act("UndoBtn")->trigger();
    QTRY_COMPARE(window->statusPanels()->fillTroubleText(), QString());
    EXPECT_EQ(reddest(), 0);

    // Only the selected entry: the rest of the grid stays empty.
    Document().setSelection({{1, 2}, Direction::Across});
    // FillEntry fills just 2 Across, so column 1 of rows 1 and 3 stays empty.
    act("FillEntry")->trigger();
    EXPECT_EQ(Document().record().square(1, 1), EmptySquare);
    EXPECT_NE(Document().record().square(1, 2), EmptySquare);
    EXPECT_EQ(Document().record().square(1, 3), EmptySquare);
    act("UndoBtn")->trigger(); // one step
    EXPECT_EQ(Document().record().square(1, 2), EmptySquare);

    // Only the marked squares: the top row.
    grid->setRegion({1, 1}, {3, 1});
    act("FillRegion")->trigger();
    for (int c = 1; c <= 3; ++c) {
        EXPECT_NE(Document().record().square(c, 1), EmptySquare);
        EXPECT_EQ(Document().record().square(c, 2), EmptySquare);
    }
}
