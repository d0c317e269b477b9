// The main window with its commands, offscreen, on a temporary folder of
// puzzles, and what its tests share.
#pragma once

#include "child_windows.h"
#include "clue_database_window.h"
#include "clue_editor.h"
#include "clue_lists.h"
#include "cp1252.h"
#include "exchange_formats.h"
#include "fake_dialogs.h"
#include "file_commands.h"
#include "fill_commands.h"
#include "grid_view.h"
#include "grid_state.h"
#include "main_window.h"
#include "puzzle_document.h"
#include "puzzle_file.h"
#include "puzzle_history.h"
#include "quadrel_application.h"
#include "reconcile_dialog.h"
#include "recovery.h"
#include "transform_dialog.h"
#include "word_finder.h"
#include "puzzle_state.h"
#include "settings.h"
#include "settings_commands.h"
#include "status_panels.h"
#include "test_support.h"
#include "tool_panel.h"
#include "wait.h"
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <QUndoStack>
#include <cstring>
#include <functional>
#include <memory>

namespace quadrel::test {

using namespace quadrel;

// Copies the whole open record, sizeof(PuzzleRecord) bytes taken straight from memory, so
// comparing it with fileBytes holds only when a file is exactly that record image.
inline QByteArray recordBytes() {
    return QByteArray(reinterpret_cast<const char*>(&Document().record()), sizeof(PuzzleRecord));
}

// The open puzzle's record changed in place, marked edited or not.
inline void changeRecord(const std::function<void(PuzzleRecord&)>& change, bool edited) {
    // Works on a copy and reloads it under the same path through load, not through an edit
    // command, so the edited flag is only what the caller passes and no undo step is made.
    PuzzleRecord r = Document().record();
    change(r);
    Document().load(r, Document().path(), edited);
}

class MainWindowTest : public QuadrelTest {
protected:
    // The fake dialogs and the wait function are installed before the window exists so that
    // startUp's questions and pauses already go to them; window is still null while MainWindow is
    // being built, hence the check before reading panel 1.
    void SetUp() override {
        QuadrelTest::SetUp();
        installDialogs(&dialogs);
        setWaitFunction([this](int ms) {
            waits.append(ms);
            if (window)
                noticesDuringWaits.append(window->statusPanels()->panelText(1));
        });
        window = std::make_unique<MainWindow>();
        window->startUp({});
        // Two copies of the same sample give the tests two distinct files to switch between; the
        // permissions are set afterwards so saves into them can succeed whatever mode the copy
        // carried over from the fixture.
        QFile::copy(fixturePath("sample15.xwd"), path("first.xwd"));
        QFile::copy(fixturePath("sample15.xwd"), path("second.xwd"));
        QFile::setPermissions(path("first.xwd"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::setPermissions(path("second.xwd"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    void TearDown() override {
        // The window goes first, before the base class resets its shared state.
        window.reset();
        QuadrelTest::TearDown();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The queued file is what the fake open dialog returns, so any save question asked before it
    // takes its answer from dialogs.answers first.
    void open(const QString& file) {
        dialogs.files.append(file);
        window->action("OpenPuzzleBtn")->trigger();
    }
    // An edit that the user has not saved.
    void editFirstSquare() { Document().typeChar({1, 1}, Direction::Across, 'Q'); }
    QAction* act(const char* name) { return window->action(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    FakeDialogs dialogs;
    // Milliseconds of each pause asked for, in order, with the status text of panel 1 recorded
    // alongside each in noticesDuringWaits.
    QList<int> waits;
    QStringList noticesDuringWaits;
    std::unique_ptr<MainWindow> window;
};

// Answers the next modal dialog of type D with `answer` once it is shown.
template <class D> void answerDialog(std::function<void(D&)> answer) {
    // A zero delay makes the answer run once the event loop turns inside the dialog's own loop; a
    // failed ASSERT here only leaves the lambda.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

} // namespace quadrel::test
