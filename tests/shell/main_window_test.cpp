// The main window: opening, creating, saving and starting.
#include "main_window_fixture.h"

using namespace quadrel;
using namespace quadrel::test;

// The Name setting becomes the new file's byline; createNew asks for a file name through the fake
// dialog, writes the empty puzzle, and loads it unedited, so the record in memory matches the file
// byte for byte and the window lands on tab 1 in Fill mode with symmetry 1.
TEST_F(MainWindowTest, NewWritesTheEmptyPuzzleAndShowsIt) {
    WriteSetting("Name", "Ann Author");
    dialogs.files.append(path("fresh.xwd"));
    window->fileCommands().createNew(13);

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("New 13\u00D7 puzzle for constructing"));
    EXPECT_EQ(dialogs.fileRequests[0].fileName, QStringLiteral("untitled.xwd"));
    PuzzleRecord onDisk;
    LoadPuzzle(path("fresh.xwd"), onDisk);
    EXPECT_EQ(onDisk.GridSize, 13);
    EXPECT_EQ(onDisk.Byline.bytes(), QByteArray("Ann Author"));
    EXPECT_EQ(recordBytes(), fileBytes(path("fresh.xwd")));
    EXPECT_EQ(CurrentPuzzleFile(), path("fresh.xwd"));
    EXPECT_EQ(ReadSetting("CurrentPuzzle", ""), path("fresh.xwd"));
    EXPECT_EQ(window->currentTab(), 1);
    EXPECT_TRUE(act("LettersBtn")->isChecked());
    EXPECT_EQ(window->editState().mode(), EditMode::Fill);
    EXPECT_EQ(int(window->editState().symmetry()), 1);
    EXPECT_EQ(window->gridForm()->windowTitle(), QStringLiteral("fresh"));
    EXPECT_TRUE(window->statusPanels()->panelText(1).startsWith(QStringLiteral("Size of Grid: 13\u00D7")));
    EXPECT_FALSE(PuzzleEdited());
}

// With size 0, createNew falls back to the DefNewGridSize setting: a stored 6 gives a title
// reading 23×, so the setting is not used as the size itself. A name ending in .txt is refused
// with one message, nothing is written and nothing counts as open.
TEST_F(MainWindowTest, NewUsesTheDefaultSizeAndRefusesOtherExtensions) {
    WriteSetting("DefNewGridSize", 6);
    dialogs.files.append(path("notes.txt"));
    window->fileCommands().createNew(0);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("New 23\u00D7 puzzle for constructing"));
    EXPECT_EQ(dialogs.texts(), QStringList{"Not a valid Quadrel puzzle."});
    EXPECT_FALSE(QFile::exists(path("notes.txt")));
    EXPECT_TRUE(CurrentPuzzleFile().isEmpty());
}

TEST_F(MainWindowTest, ANewPuzzleThatCannotBeWrittenLeavesTheOpenPuzzleAlone) {
    open(path("first.xwd"));
    editFirstSquare();
    const QByteArray before = recordBytes();
    dialogs.answers.append(MessageButton::No); // drop the edit... but the record keeps it until a new puzzle loads
    dialogs.files.append(path("missing-folder/new.xwd"));
    // The missing folder makes the write fail after the No answer, so the old record must survive
    // the failed load rather than be cleared ahead of it.
    window->fileCommands().createNew(15);

    EXPECT_EQ(CurrentPuzzleFile(), path("first.xwd"));
    EXPECT_EQ(recordBytes(), before);
    ASSERT_EQ(dialogs.messages.size(), 2); // the save question, then the error
    EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Error);
    // A later save writes the open puzzle, never an empty one.
    window->action("SaveBtn")->trigger();
    EXPECT_EQ(fileBytes(path("first.xwd")), before);
}

TEST_F(MainWindowTest, OpenCancelledAtTheSaveQuestionChangesNothing) {
    open(path("first.xwd"));
    editFirstSquare();
    const QByteArray before = recordBytes();
    dialogs.answers.append(MessageButton::Cancel);
    // Cancel at the save question stops the command before its file dialog, so the queued
    // second.xwd is never taken and only the first open's request is counted.
    open(path("second.xwd"));

    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].instruction, QStringLiteral("Attention"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Puzzle has changed. Save current changes?"));
    EXPECT_EQ(dialogs.fileRequests.size(), 1); // no open dialog the second time
    EXPECT_EQ(CurrentPuzzleFile(), path("first.xwd"));
    EXPECT_TRUE(PuzzleEdited());
    EXPECT_EQ(recordBytes(), before);
    EXPECT_EQ(window->statusPanels()->panelText(2), QStringLiteral("EDITED"));
}

TEST_F(MainWindowTest, YesSavesTheOldPuzzleBeforeOpeningTheNext) {
    open(path("first.xwd"));
    editFirstSquare();
    dialogs.answers.append(MessageButton::Yes);
    // Yes writes the pending 'Q' into first.xwd before second.xwd loads; the fresh puzzle's square
    // holds 'C' as in the sample, and the EDITED panel is cleared.
    open(path("second.xwd"));

    PuzzleRecord first;
    LoadPuzzle(path("first.xwd"), first);
    EXPECT_EQ(first.square(1, 1), 'Q');
    EXPECT_EQ(CurrentPuzzleFile(), path("second.xwd"));
    EXPECT_EQ(Document().record().square(1, 1), 'C');
    EXPECT_FALSE(PuzzleEdited());
    EXPECT_EQ(window->statusPanels()->panelText(2), QString());
}

TEST_F(MainWindowTest, AShortFileKeepsThePreviousPuzzle) {
    open(path("first.xwd"));
    QFile shortFile(path("short.xwd"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // A truncated copy of a valid puzzle, its first 17817 bytes, which the reader must reject.
    shortFile.write(fileBytes(path("second.xwd")).left(17817));
    shortFile.close();

    changeRecord([](PuzzleRecord& r) { r.setSquare(2, 2, 'Z'); }, true); // unsaved, then dropped at the question
    dialogs.answers.append(MessageButton::No);
    open(path("short.xwd"));

    EXPECT_EQ(dialogs.messages.last().title, QStringLiteral("Attention"));
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Puzzle not in Quadrel format or is corrupt."));
    // After No and a failed read, the previous puzzle is shown as it was saved: the record equals
    // the file again and the edited flag is off, so the dropped change to square (2, 2) is gone.
    EXPECT_EQ(CurrentPuzzleFile(), path("first.xwd"));
    EXPECT_EQ(recordBytes(), fileBytes(path("first.xwd"))); // the previous puzzle as saved
    EXPECT_FALSE(PuzzleEdited());
}

TEST_F(MainWindowTest, RevertReloadsOnlyAnEditedPuzzleAndOnlyOnYes) {
    open(path("first.xwd"));
    changeRecord([](PuzzleRecord& r) { r.setSquare(1, 1, 'Q'); }, false); // changed without the edited flag
    // With the edited flag off, Revert neither asks nor reloads, even though the record differs
    // from the file.
    window->action("RevertBtn")->trigger();
    EXPECT_EQ(Document().record().square(1, 1), 'Q');
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Once the flag is on, Revert asks; No leaves the 'Q' in place and only Yes reloads the file's
    // 'C' and clears the flag.
    SetEdited(true);
    dialogs.answers.append(MessageButton::No);
    window->action("RevertBtn")->trigger();
    EXPECT_EQ(Document().record().square(1, 1), 'Q');
    EXPECT_EQ(dialogs.messages.last().instruction, QStringLiteral("Undo Everything"));
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Discard all recent changes and return to last saved puzzle?"));

    dialogs.answers.append(MessageButton::Yes);
    window->action("RevertBtn")->trigger();
    EXPECT_EQ(Document().record().square(1, 1), 'C');
    EXPECT_FALSE(PuzzleEdited());
}

TEST_F(MainWindowTest, CommandsThatNeedAPuzzleFlashANoticeWithoutWaiting) {
    // No puzzle is open yet in this fixture, so each of the three commands shows the same notice
    // instead of acting.
    window->statusPanels()->setPanelText(1, QStringLiteral("before"));
    for (const char* command : {"SaveBtn", "RevertBtn", "GridSpecsBtn"}) {
        window->action(command)->trigger();
        EXPECT_EQ(window->statusPanels()->panelText(1), QStringLiteral("No Puzzle Currently Opened!"));
    }
    EXPECT_TRUE(waits.isEmpty()); // nothing blocks: the notice runs on a timer
    // A second afterwards the panel holds again what it held before the first notice.
    QTRY_COMPARE_WITH_TIMEOUT(window->statusPanels()->panelText(1), QStringLiteral("before"), 3000);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindowTest, DesignAndFillPopBackWithoutAPuzzle) {
    // Without a puzzle the checkable Design and Fill buttons uncheck themselves when triggered;
    // once a puzzle is open, Design stays checked, unchecks Letters and switches the edit mode.
    act("SquaresBtn")->trigger();
    EXPECT_FALSE(act("SquaresBtn")->isChecked());
    act("LettersBtn")->trigger();
    EXPECT_FALSE(act("LettersBtn")->isChecked());

    open(path("first.xwd"));
    act("SquaresBtn")->trigger();
    EXPECT_TRUE(act("SquaresBtn")->isChecked());
    EXPECT_FALSE(act("LettersBtn")->isChecked());
    EXPECT_EQ(window->editState().mode(), EditMode::Design);
}

TEST_F(MainWindowTest, SymmetryCyclesOnlyWhileDesigning) {
    open(path("first.xwd"));
    // While Fill is down the button leaves symmetry at 1; in Design each press moves it 1 to 2, 2
    // to 0, 0 to 1, and the status tip follows the new mode.
    act("SymmetryBtn")->trigger(); // Fill Grid is down: nothing
    EXPECT_EQ(int(window->editState().symmetry()), 1);

    act("SquaresBtn")->trigger();
    const QStringList hints = {"HORIZONTAL symmetry.", "Grid symmetry is OFF.", "DIAGONAL symmetry."};
    const int modes[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        act("SymmetryBtn")->trigger();
        EXPECT_EQ(int(window->editState().symmetry()), modes[i]);
        EXPECT_EQ(act("SymmetryBtn")->statusTip(), hints[i]);
    }
    // One extra press leaves symmetry at 2, so the check after loading shows the load itself
    // resets it to 1.
    act("SymmetryBtn")->trigger();
    open(path("second.xwd")); // any load comes back to diagonal
    EXPECT_EQ(int(window->editState().symmetry()), 1);
    EXPECT_EQ(act("SymmetryBtn")->statusTip(), QStringLiteral("DIAGONAL symmetry."));
}

TEST_F(MainWindowTest, SaveWritesEvenAnUneditedPuzzleAndClearsTheFlag) {
    open(path("first.xwd"));
    editFirstSquare();
    window->action("SaveBtn")->trigger();
    EXPECT_EQ(fileBytes(path("first.xwd")), recordBytes());
    EXPECT_FALSE(PuzzleEdited());
    // The first two pauses recorded during Save ask for 5 and 25 milliseconds.
    EXPECT_EQ(waits.mid(0, 2), (QList<int>{5, 25}));

    // With the file deleted, Save writes it anew, so it does not need an existing file.
    QFile::remove(path("first.xwd"));
    window->action("SaveBtn")->trigger();
    EXPECT_EQ(fileBytes(path("first.xwd")), recordBytes());
}

TEST_F(MainWindowTest, SaveAsContinuesWithTheNewFileAndCopyGridKeepsOnlyTheBlackSquares) {
    open(path("first.xwd"));
    editFirstSquare();
    dialogs.files.append(path("renamed.xwd"));
    // Save As proposes the puzzle's own name in its folder, writes the record under the chosen
    // name and continues with that file, leaving first.xwd as it was before the edit.
    window->action("SaveAsBtn")->trigger();
    // Proposed: the puzzle's own name in its own folder.
    EXPECT_EQ(dialogs.fileRequests.last().directory, dir.path());
    EXPECT_EQ(dialogs.fileRequests.last().fileName, QStringLiteral("first.xwd"));
    EXPECT_EQ(CurrentPuzzleFile(), path("renamed.xwd"));
    EXPECT_EQ(fileBytes(path("renamed.xwd")), recordBytes());
    EXPECT_NE(fileBytes(path("first.xwd")), recordBytes()); // the old file as it was
    EXPECT_FALSE(PuzzleEdited());

    dialogs.files.append(path("pattern.xwd"));
    // Copy Grid As keeps black squares, such as (4, 1), but empties letters and clues, then makes
    // the copy the current puzzle, written and unedited.
    window->action("CopyGridAsBtn")->trigger();
    EXPECT_EQ(CurrentPuzzleFile(), path("pattern.xwd"));
    EXPECT_EQ(Document().record().square(1, 1), EmptySquare);
    EXPECT_EQ(Document().record().square(4, 1), BlackSquare);
    EXPECT_EQ(Document().record().clue(1), QByteArray());
    EXPECT_EQ(fileBytes(path("pattern.xwd")), recordBytes());
}

TEST_F(MainWindowTest, TheStatusBarShowsEditedAndSplitsItsWidth) {
    // The first panel takes 40% of the width, the second 50% rounded down, the last a fixed 100;
    // at 1005 that gives 402 + 502 + 100 = 1004, one pixel short of the width.
    EXPECT_EQ(StatusPanels::panelWidths(1000), (std::array<int, 3>{400, 500, 100}));
    EXPECT_EQ(StatusPanels::panelWidths(1005), (std::array<int, 3>{402, 502, 100})); // 502.5 -> 502
    SetEdited(true);
    EXPECT_EQ(window->statusPanels()->panelText(2), QStringLiteral("EDITED"));
    SetEdited(false);
    EXPECT_EQ(window->statusPanels()->panelText(2), QString());
}

TEST_F(MainWindowTest, ClosingAsksWhileEditedAndCancelKeepsItOpen) {
    open(path("first.xwd"));
    editFirstSquare();
    window->show();
    dialogs.answers.append(MessageButton::Cancel);
    // close returns false when Cancel answers the save question, and the edits stay; Yes saves to
    // first.xwd and lets the window close.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(PuzzleEdited());
    dialogs.answers.append(MessageButton::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(fileBytes(path("first.xwd")), recordBytes());
}

TEST_F(MainWindowTest, NoAtTheSaveQuestionThenCancelLeavesTheEditsAsTheyWere) {
    // An import the user will cancel at the list of what cannot be carried.
    QFile in(path("friday.ipuz"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(exportPuzzle(Document().record(), QStringLiteral("Friday"), ExchangeFormat::Ipuz)
                 .replace("\"title\"", "\"copyright\": \"(c) 2026\", \"title\""));
    in.close();
    // Each case triggers a command that first asks to save, gets No, and is then cancelled at its
    // own dialog or list.
    const struct Case {
        const char* command;
        QStringList files;                // what the file dialogs give (none: cancelled)
        QList<MessageButton> laterAnswers; // after the save question
    } cases[] = {
        {"CreateNewBtn", {}, {}},
        {"OpenPuzzleBtn", {}, {}},
        {"ImportBtn", {path("friday.ipuz")}, {MessageButton::Cancel}},
        {"CopyGridAsBtn", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        open(path("first.xwd"));
        for (int i = 0; i < 3; ++i) // "DOG", one step
            Document().typeChar({1 + i, 1}, Direction::Across, std::uint8_t("DOG"[i]));
        const QByteArray edited = recordBytes();
        // No answers the save question; the case's later answers, if any, answer what follows it.
        dialogs.answers = QList<MessageButton>{MessageButton::No} + c.laterAnswers;
        // An empty list leaves the fake file dialog with nothing to give, which counts as a
        // cancel.
        dialogs.files = c.files;
        act(c.command)->trigger();

        EXPECT_TRUE(PuzzleEdited());
        EXPECT_EQ(window->statusPanels()->panelText(2), QStringLiteral("EDITED"));
        // Answering No must not drop the edits when the command then goes no further: the record,
        // the flag, the panel and the current file all stay.
        EXPECT_EQ(recordBytes(), edited);
        EXPECT_EQ(CurrentPuzzleFile(), path("first.xwd"));
        // The saved point of the history is still the file's state.
        Document().undoStack().undo();
        EXPECT_FALSE(PuzzleEdited());
        EXPECT_EQ(recordBytes(), fileBytes(path("first.xwd")));
        Document().undoStack().redo();
        // Exit asks again.
        window->show();
        dialogs.answers = {MessageButton::Cancel};
        const qsizetype asked = dialogs.messages.size();
        // Closing must ask again, adding exactly one message, and Cancel keeps the window open.
        EXPECT_FALSE(window->close());
        ASSERT_EQ(dialogs.messages.size(), asked + 1);
        EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Puzzle has changed. Save current changes?"));
        // Dropped for real this time, so the next round starts clean.
        dialogs.answers = {MessageButton::No};
        dialogs.files = {path("first.xwd")};
        // No followed by a real open of first.xwd drops the edits, so the next case starts from
        // the file unedited.
        act("OpenPuzzleBtn")->trigger();
        ASSERT_FALSE(PuzzleEdited());
    }
}

TEST_F(MainWindowTest, ChangesLeftByAQuadrelThatEndedAreOfferedBack) {
    const QString folder = path("recovery");
    PuzzleRecord changed{};
    LoadPuzzle(path("second.xwd"), changed);
    changed.setSquare(1, 1, 'Z');
    // Two ended Quadrels' files (a running one's lock would keep them from us).
    writeFileBytes(folder + "/1-a.xwr", recoveryBytes(changed, path("second.xwd")));
    writeFileBytes(folder + "/2-b.xwr", recoveryBytes(changed, path("first.xwd")));
    {
        QFile older(folder + "/1-a.xwr");
        ASSERT_TRUE(older.open(QIODevice::ReadWrite));
        // 1-a.xwr is also made a minute older; the expected messages offer it, for second, before
        // 2-b.xwr.
        older.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }
    open(path("first.xwd"));
    const QByteArray first = fileBytes(path("first.xwd"));

    // Yes answers the first offer and No the second.
    dialogs.answers = {MessageButton::Yes, MessageButton::No};
    window->fileCommands().offerRecovery(folder, nullptr);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Quadrel closed before the changes to second were saved. Restore them?"));
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("Quadrel closed before the changes to first were saved. Restore them?"));
    // Yes: shown under its own path, edited, and its file untouched until Save.
    EXPECT_EQ(CurrentPuzzleFile(), path("second.xwd"));
    EXPECT_EQ(Document().record().square(1, 1), 'Z');
    EXPECT_TRUE(PuzzleEdited());
    EXPECT_NE(fileBytes(path("second.xwd")), recordBytes());
    EXPECT_EQ(fileBytes(path("first.xwd")), first);
    // Both answered: neither is offered again.
    EXPECT_TRUE(QDir(folder).entryList({"*.xwr"}).isEmpty());
    window->action("SaveBtn")->trigger();
    EXPECT_EQ(fileBytes(path("second.xwd")), recordBytes());
}

TEST_F(MainWindowTest, CommandsLeftForLaterSaySo) {
    act("CloneBtn")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Clone is not available in this version of Quadrel."));
}

TEST_F(MainWindowTest, TheHistoryFollowsShownPuzzlesAndForgetsMissingOnes) {
    open(path("first.xwd"));
    dialogs.files.append(path("fresh.xwd"));
    window->fileCommands().createNew(11);
    // The history lists the newest first: creating fresh.xwd puts it ahead of first.xwd, and the
    // tool panel's list shows the same two entries.
    EXPECT_EQ(readHistory(), (QStringList{path("fresh.xwd"), path("first.xwd")}));
    EXPECT_EQ(window->toolPanel()->historyList()->count(), 2);

    QFile::remove(path("first.xwd"));
    // A missing history file brings an Access Error, is dropped from the history and from the
    // list, and leaves fresh.xwd open.
    window->fileCommands().openFromHistory(path("first.xwd"));
    EXPECT_EQ(dialogs.messages.last().instruction, QStringLiteral("Access Error"));
    EXPECT_EQ(dialogs.messages.last().text,
              QStringLiteral("Selected \"first\" crossword cannot be found and has been removed from the History List."));
    EXPECT_EQ(readHistory(), QStringList{path("fresh.xwd")});
    EXPECT_EQ(window->toolPanel()->historyList()->count(), 1);
    EXPECT_EQ(CurrentPuzzleFile(), path("fresh.xwd"));

    // openFromHistory only needs the file to exist, not to be listed.
    window->fileCommands().openFromHistory(path("second.xwd")); // not in the history, but there: opens
    EXPECT_EQ(CurrentPuzzleFile(), path("second.xwd"));
}

TEST_F(MainWindowTest, AHistoryPuzzleThatCannotBeReadLeavesTheOpenOne) {
    open(path("first.xwd"));
    QFile broken(path("broken.xwd"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a puzzle");
    broken.close();
    // An unreadable file gives the corrupt-format message and leaves first.xwd open as saved.
    window->fileCommands().openFromHistory(path("broken.xwd"));
    EXPECT_EQ(CurrentPuzzleFile(), path("first.xwd"));
    EXPECT_EQ(recordBytes(), fileBytes(path("first.xwd")));
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("Puzzle not in Quadrel format or is corrupt."));
}

// Runs without the fixture, so it installs its own fake dialogs and starts from no settings file
// and no history file.
TEST(MainWindowStart, OpensTheArgumentOrTheLastPuzzleOrTheNewestInTheHistory) {
    QTemporaryDir dir;
    const QString puzzle = dir.filePath("arg.xwd");
    QFile::copy(fixturePath("sample15.xwd"), puzzle);
    QFile::setPermissions(puzzle, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    FakeDialogs dialogs;
    installDialogs(&dialogs);
    QFile::remove(settingsFilePath());
    QFile::remove(HistoryFile());

    {
        MainWindow w;
        // A file passed as an argument is opened, which also puts it into the history used by the
        // third block.
        w.startUp({puzzle});
        EXPECT_EQ(CurrentPuzzleFile(), puzzle);
    }
    {
        MainWindow w;
        // A missing argument gives exactly one message and leaves no current puzzle.
        w.startUp({dir.filePath("missing.xwd")}); // reported, and nothing counts as open
        EXPECT_TRUE(CurrentPuzzleFile().isEmpty());
        EXPECT_EQ(dialogs.messages.size(), 1);
    }
    {
        // OpenLastEdit asks for the last puzzle, but CurrentPuzzle names a file that does not
        // exist, so startUp falls back to the history's newest entry, the puzzle from the first
        // block.
        WriteSetting("OpenLastEdit", 1);
        WriteSetting("CurrentPuzzle", dir.filePath("gone.xwd"));
        MainWindow w;
        w.startUp({});
        EXPECT_EQ(CurrentPuzzleFile(), puzzle); // the history's newest instead
    }
    // The fakes are removed and the shared edited flag reset so later tests are not affected.
    installDialogs(nullptr);
    SetEdited(false);
}

// Settings of the wrong type, or a settings folder that cannot be written,
// never stop the start half way: the puzzle opens and the grid has its size.
TEST(MainWindowStart, WrongSettingsAndAnUnwritableFolderStillOpenThePuzzle) {
    QTemporaryDir dir;
    const QString puzzle = dir.filePath("arg.xwd");
    QFile::copy(fixturePath("sample15.xwd"), puzzle);
    QFile::setPermissions(puzzle, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    FakeDialogs dialogs;
    installDialogs(&dialogs);
    QFile::remove(settingsFilePath());
    // Text stored where other types are read back; at least two messages report them.
    WriteSetting("UserDesktop", "yes");
    WriteSetting("FontSize", "big");
    {
        MainWindow w;
        w.startUp({puzzle});
        EXPECT_EQ(CurrentPuzzleFile(), puzzle);
        // The grid form must still be given more than 15 × 8 pixels of height after the unreadable
        // FontSize.
        EXPECT_GT(w.gridForm()->height(), 15 * 8);
        EXPECT_GE(dialogs.messages.size(), 2);
    }
    // Root ignores permission bits, so the folder could not be made unwritable there and the block
    // is skipped.
    if (!quadrel::test::runningAsRoot()) {
        const QString folder = QFileInfo(settingsFilePath()).absolutePath();
        // Read and execute only: the settings folder can be entered and read, but nothing can be
        // written into it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        MainWindow w;
        w.startUp({puzzle});
        EXPECT_EQ(CurrentPuzzleFile(), puzzle);
        // Write permission is restored before the file is removed below.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QFile::remove(settingsFilePath());
    installDialogs(nullptr);
    SetEdited(false);
}

TEST_F(MainWindowTest, EditCluesSwitchesBetweenGridAndClueMode) {
    // Without a puzzle the command only shows the notice.
    act("AutoclueBtn")->trigger(); // no puzzle: only the notice
    EXPECT_EQ(window->statusPanels()->panelText(1), QStringLiteral("No Puzzle Currently Opened!"));

    window->show();
    open(path("first.xwd"));
    EXPECT_FALSE(isParked(window->toolPanel()));
    EXPECT_TRUE(window->clueEditor()->isMinimised());

    // Clue mode parks the tool panel, restores the clue editor and clue lists, and flips the
    // button's text and tip to the grid side; Letters is unchecked and Design cannot be entered.
    act("AutoclueBtn")->trigger();
    EXPECT_TRUE(isParked(window->toolPanel()));
    EXPECT_FALSE(window->clueEditor()->isMinimised());
    EXPECT_FALSE(isParked(window->clueLists()));
    EXPECT_EQ(act("AutoclueBtn")->text(), QStringLiteral("Edit Grid..."));
    EXPECT_EQ(act("AutoclueBtn")->statusTip(), QStringLiteral("Open grid construction / edit window."));
    EXPECT_FALSE(act("LettersBtn")->isChecked());
    act("SquaresBtn")->trigger(); // pops back in clue mode
    EXPECT_FALSE(act("SquaresBtn")->isChecked());
    EXPECT_NE(window->editState().mode(), EditMode::Design);

    // Opening another puzzle keeps clue mode.
    open(path("second.xwd")); // a puzzle opened in clue mode stays in clue mode
    EXPECT_FALSE(window->clueEditor()->isMinimised());
    EXPECT_TRUE(isParked(window->toolPanel()));

    // The second trigger returns to the grid: tool panel back, clue editor minimised, lists
    // parked, Fill mode with Letters checked.
    act("AutoclueBtn")->trigger();
    EXPECT_FALSE(isParked(window->toolPanel()));
    EXPECT_TRUE(window->clueEditor()->isMinimised());
    EXPECT_TRUE(isParked(window->clueLists()));
    EXPECT_TRUE(act("LettersBtn")->isChecked());
    EXPECT_EQ(window->editState().mode(), EditMode::Fill);
    EXPECT_EQ(act("AutoclueBtn")->text(), QStringLiteral("Edit Clues..."));
}

TEST_F(MainWindowTest, TheTypedBylineGoesIntoThePuzzleTrimmed) {
    open(path("first.xwd"));
    QLineEdit* byline = window->toolPanel()->bylineEdit();
    const QByteArray stored = Document().record().Byline.bytes();
    byline->end(false);
    // Trailing spaces leave the trimmed byline the same as stored, so the record is not touched
    // and the flag stays off.
    QTest::keyClicks(byline, QStringLiteral("   ")); // the same once trimmed: untouched
    EXPECT_EQ(Document().record().Byline.bytes(), stored);
    EXPECT_FALSE(PuzzleEdited());

    byline->selectAll();
    // insert replaces the selected text at once; the typed words follow, and the stored byline is
    // trimmed at both ends with ë kept as the single byte 0xEB.
    byline->insert(QStringLiteral("  By Zo\u00EB")); // as a paste would
    QTest::keyClicks(byline, QStringLiteral(" and Ann  "));
    EXPECT_EQ(Document().record().Byline.bytes(), QByteArray("By Zo\xEB and Ann"));
    EXPECT_TRUE(PuzzleEdited());
    // Save and reload keep the same bytes.
    window->action("SaveBtn")->trigger();
    PuzzleRecord saved;
    LoadPuzzle(path("first.xwd"), saved);
    EXPECT_EQ(saved.Byline.bytes(), QByteArray("By Zo\xEB and Ann"));
}

TEST_F(MainWindowTest, TheEditedPanelAndTheEndPanelOfferSaveAndRevert) {
    window->resize(1000, 700);
    StatusPanels* bar = window->statusPanels();
    int offered = 0;
    QObject::connect(bar, &StatusPanels::editedMenuRequested, [&] { ++offered; });
    const int y = bar->height() / 2;
    // Panels are addressed 1 to 3; a click on the last panel while unedited requests nothing.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->panelRect(3).center().x(), y));
    EXPECT_EQ(offered, 0); // nothing while the puzzle is not edited
    SetEdited(true);
    // Once edited, the right click on the EDITED panel and the left click on the end panel both
    // request the menu, while a click on panel 1 does not, giving 2.
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->panelRect(2).center().x(), y));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->panelRect(3).center().x(), y));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->panelRect(1).center().x(), y));
    EXPECT_EQ(offered, 2);
    QMenu* menu = window->findChild<QMenu*>("StatBarPop");
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions())
        items.append(a->text());
    EXPECT_EQ(items, (QStringList{"Save", "Revert to Last Saved"}));
    // The popup is hidden so it does not stay open over later tests.
    menu->hide();
}

TEST_F(MainWindowTest, ShortcutsWorkWhicheverTabIsShown) {
    window->show();
    // The window is made active so key shortcuts reach it at all.
    QApplication::setActiveWindow(window.get());
    open(path("first.xwd")); // shows the Edit tab; Save lives on the Puzzle tab
    editFirstSquare();
    // Ctrl+S saves even though opening switched to the Edit tab, away from the Save button.
    QTest::keyClick(window->gridForm(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(PuzzleEdited());
    EXPECT_EQ(fileBytes(path("first.xwd")), recordBytes());

    // Veverivo: the clue database window, on a bank made in the data folder.
    QTest::keyClick(window->gridForm(), Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B opens the database form and creates the bank file in the data folder;
    // closeSessionBank then closes the bank.
    ASSERT_NE(window->clueEditor()->bankForm(), nullptr);
    EXPECT_TRUE(QFileInfo(bankDataFile(false)).isFile());
    closeSessionBank();
}

TEST(DamagedSettings, AreSetAsideOnlyWhenTheUserAgrees) {
    FakeDialogs dialogs;
    installDialogs(&dialogs);
    QDir().mkpath(QFileInfo(settingsFilePath()).absolutePath());
    // Each call overwrites the settings file with text that cannot be read as settings.
    auto damage = [] {
        QFile f(settingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a settings file\n");
    };
    damage();
    // Cancel keeps the damaged file in place: settings are unusable, the message names the file's
    // path, and the problem text stays set.
    dialogs.answers.append(MessageButton::Cancel);
    EXPECT_FALSE(settingsUsable());
    EXPECT_TRUE(dialogs.messages.last().text.contains(settingsFilePath()));
    EXPECT_FALSE(settingsFileProblem().isEmpty());

    // Ok moves the damaged file aside unchanged as .damaged, clears the problem, and reads fall
    // back to their defaults, 16 here.
    dialogs.answers.append(MessageButton::Ok);
    EXPECT_TRUE(settingsUsable());
    EXPECT_TRUE(settingsFileProblem().isEmpty());
    EXPECT_EQ(ReadSetting("FontSize", 16), 16);
    QFile kept(settingsFilePath() + QStringLiteral(".damaged"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a settings file\n"));

    // A second damage goes to .damaged2, so the first kept copy is not overwritten.
    damage(); // a second damaged file keeps the first one too
    dialogs.answers.append(MessageButton::Ok);
    EXPECT_TRUE(settingsUsable());
    EXPECT_TRUE(QFile::exists(settingsFilePath() + QStringLiteral(".damaged2")));
    installDialogs(nullptr);
    QFile::remove(settingsFilePath() + QStringLiteral(".damaged"));
    QFile::remove(settingsFilePath() + QStringLiteral(".damaged2"));
}

