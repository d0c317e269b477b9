// The Clipboard button and its menu, RTF Manuscript..., Metafiles... and EPS
// Files... in the main window, with the dialogs answered by the test.
#include "clues_text.h"
#include "cp1252.h"
#include "fake_dialogs.h"
#include "grid_picture.h"
#include "grid_statistics.h"
#include "main_window.h"
#include "metafile_writer.h"
#include "output_progress.h"
#include "picture_formats.h"
#include "publish_commands.h"
#include "puzzle_document.h"
#include "puzzle_file.h"
#include "rtf_manuscript.h"
#include "settings.h"
#include "status_panels.h"
#include "test_support.h"
#include "wait.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

#include <functional>
#include <optional>
#include <memory>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// Records the URLs the window asks the desktop to open instead of launching anything; SetUp routes
// the "file" scheme here through QDesktopServices::setUrlHandler, which calls the slot by name, so
// it must stay a slot and the class needs the moc include at the end of the file.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    // The name must match the "open" string passed to setUrlHandler in SetUp, or the handler is
    // never called.
    void open(const QUrl& url) { urls << url; }
};

// Answers as FakeDialogs does, and first lets the test look at the moment a
// message is shown.
class WatchedDialogs : public FakeDialogs {
public:
    // Called before FakeDialogs answers, so a test can inspect the file system and clipboard at
    // the moment the user would see the message, not after the command finishes.
    std::function<void(const MessageRequest&)> onMessage;
    MessageButton showMessage(const MessageRequest& r) override {
        if (onMessage)
            onMessage(r);
        return FakeDialogs::showMessage(r);
    }
};

// Returns the first visible OutputProgress top-level window, or nullptr once the progress window
// has closed.
OutputProgress* progressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<OutputProgress*>(w); form && form->isVisible())
            return form;
    }
    return nullptr;
}

// The description text of an enhanced metafile's header.
QString emfDescription(const QByteArray& emf) {
    // 88 bytes is the end of the EMF header fields this reads; anything shorter is reported as
    // having no header.
    if (emf.size() < 88)
        return QStringLiteral("(no header)");
    // In the EMF header, offset 60 holds the description length in UTF-16 units and offset 64
    // holds its byte offset. The length counts the embedded and trailing nulls, which is why the
    // RTF test expects "Quadrel7", a null, "first.rtf" and two nulls.
    const auto chars = qFromLittleEndian<quint32>(emf.constData() + 60);
    const auto offset = qFromLittleEndian<quint32>(emf.constData() + 64);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + offset), qsizetype(chars));
}

// Gives an empty array both when the clipboard holds no data and when it lacks the requested type.
QByteArray clipboardData(const QString& type) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(type) : QByteArray();
}

class PublishCommandsTest : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        installDialogs(&dialogs);
        // Replaces the program's pauses with a recorder. Each pause logs its length and the
        // progress window's text at that moment. A pending duringWait hook is moved into a local
        // and then run, so a test can click other commands while the progress window is up.
        setWaitFunction([this](int ms) {
            waits.append(ms);
            if (OutputProgress* form = progressWindow())
                labels.append(form->text());
            if (duringWait) {
                auto again = std::move(duringWait);
                again();
            }
        });
        // Routes file URLs to the recorder, so opening the written document only logs its URL.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        window = std::make_unique<MainWindow>();
        window->startUp({});
        // The fixture puzzle is copied into the temporary folder, and every file a command writes
        // lands beside it.
        QFile::copy(fixturePath("sample15.xwd"), path("first.xwd"));
        // Owner read and write are set on the copy whatever the fixture's permissions, so the
        // puzzle can be opened and saved like a user's file.
        QFile::setPermissions(path("first.xwd"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A known text baseline lets tests prove that a command copied nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void TearDown() override {
        // The window is destroyed while the URL handler and fake dialogs are still installed,
        // before the base teardown runs.
        window.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QuadrelTest::TearDown();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Queues the open dialog's answer, then clears everything recorded while opening, so later
    // checks see only the command under test. The ASSERT returns only from this helper, not from
    // the test.
    void openFirst() {
        dialogs.files.append(path("first.xwd"));
        window->action("OpenPuzzleBtn")->trigger();
        ASSERT_EQ(Document().path(), path("first.xwd"));
        dialogs.fileRequests.clear();
        dialogs.messages.clear();
        waits.clear();
        labels.clear();
    }
    void trigger(const char* name) { window->action(QLatin1String(name))->trigger(); }
    // Sorted file names, hidden ones included, so any stray or temporary file a command leaves
    // behind shows up in comparisons.
    QStringList files() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // The EMF a command should produce for the open puzzle with Arial. Clipboard copies use an
    // empty description; the RTF command uses the document's file name.
    QByteArray picture(PictureKind kind, const QString& description) const {
        return gridPictureEmf(MakeGridPicture(Document().record(), kind, QStringLiteral("Arial")), description);
    }

    QTemporaryDir dir;
    WatchedDialogs dialogs;
    UrlRecorder opened;
    QList<int> waits;
    QStringList labels;
    // A one-shot hook run at the next recorded pause.
    std::function<void()> duringWait;
    std::unique_ptr<MainWindow> window;
};

// The exact pauses of one progress animation: 5 ms, ten of 25 ms, then 750 ms, twelve in all.
// Matching the whole list shows one animation ran, neither none nor one nested inside another.
const QList<int> kProgressWaits = {5, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 750};

} // namespace

TEST_F(PublishCommandsTest, ClipboardButtonAndMenuItemsCopyTheirChoice) {
    openFirst();
    // An empty kind stands for the clue text rather than a picture.
    constexpr std::optional<PictureKind> clues;
    const struct {
        const char* action;
        // The rows run in order, so the first one relies on DefClipOption never having been
        // written. Traced from the rows: unset gives the manuscript solution, 0 the solving grid,
        // 1 the clues, 2 the solution. Menu items copy their own choice whatever the setting, as
        // with SolGrid1 under 3.
        int defClipOption; // -1: not set
        QString label;
        std::optional<PictureKind> picture; // none: the clue text
    } cases[] = {
        {"ClipbdBtn", -1, "Copying manuscript solution to Clipboard ...", PictureKind::ManuscriptSolution},
        {"ClipbdBtn", 0, "Copying solving grid to Clipboard ...", PictureKind::SolvingGrid},
        {"ClipbdBtn", 1, "Copying clues to Clipboard ...", clues},
        {"ClipbdBtn", 2, "Copying solution to Clipboard ...", PictureKind::Solution},
        {"SolGrid1", 3, "Copying solving grid to Clipboard ...", PictureKind::SolvingGrid},
        {"Clues1", 0, "Copying clues to Clipboard ...", clues},
        {"Sol1", 1, "Copying solution to Clipboard ...", PictureKind::Solution},
        {"NumSol1", 1, "Copying manuscript solution to Clipboard ...", PictureKind::ManuscriptSolution},
    };
    const QStringList before = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.action << " with DefClipOption " << c.defClipOption);
        if (c.defClipOption >= 0)
            WriteSetting("DefClipOption", c.defClipOption);
        // The clipboard is reset before each row so a previous row's copy cannot pass for this
        // one.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        waits.clear();
        labels.clear();
        trigger(c.action);
        EXPECT_EQ(waits, kProgressWaits);
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels.first(), c.label);
        EXPECT_EQ(progressWindow(), nullptr); // closed again
        if (!c.picture) {
            // Clues go on the clipboard as text decoded from CP1252, with no metafile beside them.
            EXPECT_EQ(QGuiApplication::clipboard()->text(), decodeCp1252(CluesText(Document().record())));
            EXPECT_TRUE(clipboardData(QStringLiteral("image/x-emf")).isEmpty());
        } else {
            // Pictures go on as EMF with an empty description, plus an image and SVG, and no text.
            EXPECT_EQ(clipboardData(QStringLiteral("image/x-emf")), picture(*c.picture, QString()));
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            EXPECT_TRUE(data->hasImage());
            EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
            EXPECT_FALSE(data->hasText());
        }
    }
    EXPECT_EQ(files(), before); // nothing is written to disk
}

TEST_F(PublishCommandsTest, ClipboardWithoutAPuzzleOnlyFlashesTheNotice) {
    trigger("ClipbdBtn");
    trigger("Clues1");
    EXPECT_EQ(window->statusPanels()->panelText(1), QStringLiteral("No Puzzle Currently Opened!"));
    EXPECT_TRUE(waits.isEmpty()); // no progress window, nothing waited for
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// 7 lies outside the four choices, so the button copies nothing, runs no animation and says so in
// the status panel.
TEST_F(PublishCommandsTest, ClipboardDefaultOutsideTheChoicesCopiesNothingAndSaysSo) {
    openFirst();
    WriteSetting("DefClipOption", 7);
    trigger("ClipbdBtn");
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(window->statusPanels()->panelText(1).startsWith(QStringLiteral("Nothing copied")));
    // A menu item still copies its own choice.
    trigger("Clues1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), decodeCp1252(CluesText(Document().record())));
}

TEST_F(PublishCommandsTest, AClickDuringTheProgressIsIgnored) {
    openFirst();
    WriteSetting("DefClipOption", 1);
    // Run at the first pause of the clues copy. All four commands must be refused while it runs:
    // the waits stay one animation, no file dialog is asked for, and the clipboard keeps the
    // clues.
    duringWait = [this] {
        trigger("ClipbdBtn");
        trigger("NumSol1");
        trigger("RTFMsBtn");
        trigger("MetaBtn");
    };
    trigger("ClipbdBtn");
    EXPECT_EQ(waits, kProgressWaits); // one animation, not one inside another
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), decodeCp1252(CluesText(Document().record())));
    // Once it is over the button works again.
    waits.clear();
    trigger("Sol1");
    EXPECT_EQ(waits, kProgressWaits);
}

TEST_F(PublishCommandsTest, RtfManuscriptWritesTheChosenFileThenTellsCopiesAndOpens) {
    WriteSetting("Name", "Ann Author");
    // The braces test RTF escaping of address lines, checked later as \{9\}.
    WriteSetting("Add4", "Box {9}");
    openFirst();
    dialogs.files.append(path("first.rtf"));
    bool readyWhenTold = false;
    dialogs.onMessage = [&](const MessageRequest& r) {
        // Checked when "Procedure Alert" appears: the RTF file must already exist and the
        // clipboard must already hold the solution picture described with the file name, so both
        // are ready before the user clicks OK.
        if (r.instruction == QLatin1String("Procedure Alert"))
            readyWhenTold = QFile::exists(path("first.rtf")) &&
                            emfDescription(clipboardData(QStringLiteral("image/x-emf"))) ==
                                QStringLiteral("Quadrel7") + QChar(0) + QStringLiteral("first.rtf") + QChar(0) + QChar(0);
    };
    trigger("RTFMsBtn");

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const FileRequest& f = dialogs.fileRequests[0];
    EXPECT_EQ(f.title, QStringLiteral("Output RTF File Manuscript"));
    // The save dialog starts in the puzzle's own folder and proposes the puzzle's base name with
    // an rtf suffix.
    EXPECT_EQ(f.directory, dir.path());
    EXPECT_EQ(f.fileName, QStringLiteral("first.rtf"));
    EXPECT_EQ(f.defaultSuffix, QStringLiteral("rtf"));
    EXPECT_EQ(f.filter, QStringLiteral("Rich Text Format (*.rtf)"));
    EXPECT_TRUE(f.confirmOverwrite);

    // The file the dialog named, and no "first.RTF" beside it.
    EXPECT_EQ(files(), (QStringList{"first.rtf", "first.xwd"}));
    // The written bytes must equal the manuscript built from the base name "first", the status
    // line and the stored address.
    EXPECT_EQ(fileBytes(path("first.rtf")), RtfManuscript(Document().record(), QStringLiteral("first"),
                                                          statusLineText(Document().record()),
                                                          readManuscriptAddress()));
    EXPECT_TRUE(fileBytes(path("first.rtf")).contains("\\par Box \\{9\\}\r\n"));
    EXPECT_EQ(window->statusPanels()->panelText(1), statusLineText(Document().record()));
    EXPECT_EQ(waits, kProgressWaits);
    EXPECT_EQ(labels.value(0), QStringLiteral("Outputting RTF file manuscript ..."));

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].instruction, QStringLiteral("Procedure Alert"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons(MessageButton::Ok));
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Puzzle manuscript has been output in RTF file format. An image of the crossword puzzle "
                             "solution grid has been placed on the clipboard. Click OK to open document. Page down to "
                             "the end of the document and paste the solution grid where indicated. Edit further if "
                             "necessary. Save and close the document to return to Quadrel."));
    EXPECT_TRUE(readyWhenTold);
    EXPECT_EQ(clipboardData(QStringLiteral("image/x-emf")),
              picture(PictureKind::ManuscriptSolution, QStringLiteral("first.rtf")));
    // The document is opened only after the message is answered, and exactly once.
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(path("first.rtf"))});
}

TEST_F(PublishCommandsTest, RtfManuscriptReplacesAnOlderDocumentAndKeepsItWhenItCannotBeWritten) {
    openFirst();
    writeFileBytes(path("first.rtf"), "older");
    dialogs.files.append(path("first.rtf"));
    trigger("RTFMsBtn");
    // The older file is overwritten, not kept beside a new name.
    EXPECT_TRUE(fileBytes(path("first.rtf")).startsWith("{\\rtf\\ansi "));

    // Read-only: the user is told, nothing is opened, copied or announced.
    writeFileBytes(path("locked.rtf"), "older");
    // Owner-read-only makes the write fail, so the failure path runs.
    QFile::setPermissions(path("locked.rtf"), QFileDevice::ReadOwner);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    opened.urls.clear();
    dialogs.messages.clear();
    waits.clear();
    dialogs.files.append(path("locked.rtf"));
    trigger("RTFMsBtn");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Attention"));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("locked.rtf")));
    EXPECT_EQ(fileBytes(path("locked.rtf")), QByteArray("older"));
    EXPECT_TRUE(opened.urls.isEmpty());
    // The animation never starts when the file cannot be written.
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(PublishCommandsTest, RtfManuscriptCancelledOrWithoutAPuzzleDoesNothing) {
    trigger("RTFMsBtn");
    EXPECT_EQ(window->statusPanels()->panelText(1), QStringLiteral("No Puzzle Currently Opened!"));
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
    openFirst();
    // No file is queued in dialogs.files this time, so the dialog returns no choice.
    trigger("RTFMsBtn"); // the dialog is cancelled
    EXPECT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(files(), QStringList{"first.xwd"});
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// For WMF the chosen "grid.wmf" keeps its name for the solving grid and gets "-A" for the
// solution. For EPS a chosen "grid" without a suffix becomes grid.eps and grid-A.eps.
TEST_F(PublishCommandsTest, PictureFilesWriteThePairAndAskBeforeReplacingEither) {
    openFirst();
    const struct {
        const char* action;
        PictureFileFormat format;
        const char* chosen;
        const char* solving;
        const char* solution;
        QString filter;
    } cases[] = {
        {"MetaBtn", PictureFileFormat::Wmf, "grid.wmf", "grid.wmf", "grid-A.wmf", "Windows Metafile (*.wmf)"},
        {"EPSBtn", PictureFileFormat::Eps, "grid", "grid.eps", "grid-A.eps", "Encapsulated PostScript (*.eps)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        dialogs.fileRequests.clear();
        dialogs.messages.clear();
        dialogs.files.append(path(QLatin1String(c.chosen)));
        trigger(c.action);
        ASSERT_EQ(dialogs.fileRequests.size(), 1);
        EXPECT_EQ(dialogs.fileRequests[0].filter, c.filter);
        EXPECT_EQ(dialogs.fileRequests[0].directory, dir.path());
        EXPECT_TRUE(dialogs.messages.isEmpty());
        const QByteArray solving =
            pictureFileBytes(MakeGridPicture(Document().record(), PictureKind::SolvingGrid, "Arial"), c.format);
        EXPECT_EQ(fileBytes(path(QLatin1String(c.solving))), solving);
        EXPECT_EQ(fileBytes(path(QLatin1String(c.solution))),
                  pictureFileBytes(MakeGridPicture(Document().record(), PictureKind::Solution, "Arial"), c.format));
        const QString notice = window->statusPanels()->panelText(1);
        // The status notice must name both files and the folder they went to.
        EXPECT_TRUE(notice.contains(QLatin1String(c.solving)) && notice.contains(QLatin1String(c.solution)) &&
                    notice.contains(dir.path()))
            << notice.toStdString();

        // Again onto the same names: asked once about both; No keeps them.
        writeFileBytes(path(QLatin1String(c.solution)), "kept");
        dialogs.files.append(path(QLatin1String(c.chosen)));
        // No leaves the existing file untouched; the Yes on the following run replaces it.
        dialogs.answers.append(MessageButton::No);
        trigger(c.action);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("%1 and %2 already exist. Replace them?")
                                                .arg(QLatin1String(c.solving), QLatin1String(c.solution)));
        EXPECT_EQ(fileBytes(path(QLatin1String(c.solution))), QByteArray("kept"));
        dialogs.files.append(path(QLatin1String(c.chosen)));
        dialogs.answers.append(MessageButton::Yes);
        trigger(c.action);
        EXPECT_EQ(fileBytes(path(QLatin1String(c.solving))), solving);
        EXPECT_NE(fileBytes(path(QLatin1String(c.solution))), QByteArray("kept"));
    }
    // Four picture files and the puzzle, and nothing else left in the folder.
    EXPECT_EQ(files(), (QStringList{"first.xwd", "grid-A.eps", "grid-A.wmf", "grid.eps", "grid.wmf"}));
}

#include "publish_commands_test.moc"
