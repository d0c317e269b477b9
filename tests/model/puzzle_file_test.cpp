/*
 * Tests the fixed-size puzzle record and the procedures that read, write and create it. It checks
 * that each field sits at its byte offset in a 17,818-byte image and that load and save round-trip
 * every byte. It checks that each failed read leaves the target record untouched and reports a
 * reason, and that a failed save keeps the old file. It also checks how NewPuzzle fills a record
 * from settings. Dialogs and sounds go through recording seams so the attention box can be checked
 * without a screen, and the wait function is swapped so that it records instead of sleeping.
 */
#include "dialog_seam.h"
#include "file_access.h"
#include "puzzle_file.h"
#include "puzzle_state.h"
#include "settings.h"
#include "sound_seam.h"
#include "test_support.h"
#include "wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace quadrel;
using quadrel::test::fileBytes;
using quadrel::test::fixturePath;
using quadrel::test::QuadrelTest;
using quadrel::test::writeFileBytes;

namespace {

// Copies the record's in-memory bytes, so comparisons cover every byte, including those no
// accessor reads.
QByteArray bytesOf(const PuzzleRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Each test gets its own temporary folder, removed with the fixture; path() names a file inside
// it.
class PuzzleFile : public QuadrelTest {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST(PuzzleRecordLayout, FieldsLieAtTheirFileOffsets) {
    PuzzleRecord record;
    // Zeroing first makes every byte not set below predictable in the image.
    std::memset(&record, 0, sizeof record);
    // Stored low byte first, as the expected "\x17\x01" shows; the slot pairs below are laid out
    // the same way.
    record.GridSize = 0x0117;
    record.setSquare(2, 3, 'X');
    record.SquareMarks[1][2] = 7;
    record.slots(2, 3).AcrossSlot = 0x0102;
    record.slots(2, 3).DownSlot = 0x0304;
    record.setClue(1, "ONE");
    record.setClue(180, "LAST");
    record.Byline.setBytes("BY ME");
    record.Language = 8;

    // Worked offsets: squares start at 2, 23 bytes a column, so [2,3] is 2 + 23 + 2; marks follow
    // at 531 (2 + 529); slot pairs start at 1060, 92 bytes a column and 4 a square; clues start at
    // 3176 as 81-byte records (a length byte, then 80), so clue k starts at 3095 + 81k; the byline
    // (1 + 60) is at 17756 and the language byte is last, at 17817.
    const QByteArray b = bytesOf(record);
    ASSERT_EQ(b.size(), 17818);
    EXPECT_EQ(b.mid(0, 2), QByteArray("\x17\x01", 2));
    EXPECT_EQ(b[2 + 1 * 23 + 2], 'X'); // a column's 23 bytes lie together
    EXPECT_EQ(b[531 + 1 * 23 + 2], 7);
    EXPECT_EQ(b.mid(1060 + 1 * 92 + 2 * 4, 4), QByteArray("\x02\x01\x04\x03", 4));
    EXPECT_EQ(b.mid(3176, 4), QByteArray("\x03ONE"));
    EXPECT_EQ(b.mid(3095 + 81 * 180, 5), QByteArray("\x04LAST"));
    EXPECT_EQ(b.mid(17756, 6), QByteArray("\x05"
                                          "BY ME"));
    EXPECT_EQ(b[17817], 8);
}

TEST(PuzzleRecordLayout, OverlongLengthBytesReadAsTheCapacityAndSlotsOutOfRangeAreEmpty) {
    PuzzleRecord record;
    std::memset(&record, 'x', sizeof record);
    // A length byte past the capacity reads as the capacity: 255 gives the clue's 80 bytes, and
    // 200 gives the byline's 60.
    record.Clues[0].length = 255;
    record.Byline.length = 200;
    EXPECT_EQ(record.clue(1).size(), 80);
    EXPECT_EQ(record.Byline.bytes().size(), 60);
    // Clue numbers run from 1 to 180; 0, 181 and 65535 each give an empty array.
    EXPECT_EQ(record.clue(0), QByteArray());
    EXPECT_EQ(record.clue(181), QByteArray());
    EXPECT_EQ(record.clue(65535), QByteArray());
}

TEST_F(PuzzleFile, SavingAndLoadingIsByteIdenticalIncludingMeaninglessBytes) {
    PuzzleRecord loaded;
    LoadPuzzle(fixturePath("sample15.xwd"), loaded);
    EXPECT_EQ(loaded.GridSize, 15);
    EXPECT_EQ(loaded.clue(1), QByteArray("Feline friend"));
    EXPECT_EQ(loaded.Language, 4);

    SavePuzzle(path("copy.xwd"), loaded);
    // The saved copy must equal the fixture byte for byte, so bytes that no field gives meaning to
    // survive the round trip.
    EXPECT_EQ(fileBytes(path("copy.xwd")), fileBytes(fixturePath("sample15.xwd")));
    PuzzleRecord again;
    LoadPuzzle(path("copy.xwd"), again);
    EXPECT_EQ(bytesOf(again), bytesOf(loaded));
}

TEST_F(PuzzleFile, ReadFailuresLeaveTheRecordAsItWas) {
    const QByteArray good = fileBytes(fixturePath("sample15.xwd"));
    QByteArray badSize = good;
    // The first byte is the low byte of GridSize; 31, 0 and the even 12 are each refused as not a
    // puzzle, while the fixture's 15 loads.
    badSize[0] = 31;
    QByteArray zeroSize = good;
    zeroSize[0] = 0;
    QByteArray evenSize = good;
    evenSize[0] = 12;
    writeFileBytes(path("short.xwd"), good.left(17817));
    writeFileBytes(path("empty.xwd"), QByteArray());
    writeFileBytes(path("size31.xwd"), badSize);
    writeFileBytes(path("size0.xwd"), zeroSize);
    writeFileBytes(path("size12.xwd"), evenSize);
    writeFileBytes(path("readonly.xwd"), good);
    QFile::setPermissions(path("readonly.xwd"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QDir().mkdir(path("folder.xwd"));
    // A named pipe: opening it for reading would block until a writer appears, which the
    // one-second limit below would catch.
    quadrel::test::Fifo fifo(path("pipe.xwd"));

    const struct {
        const char* file;
        PuzzleFileError::Reason reason;
    } cases[] = {
        {"missing.xwd", PuzzleFileError::Reason::Missing},
        {"short.xwd", PuzzleFileError::Reason::TooShort},
        {"empty.xwd", PuzzleFileError::Reason::TooShort},
        {"size31.xwd", PuzzleFileError::Reason::NotAPuzzle},
        {"size0.xwd", PuzzleFileError::Reason::NotAPuzzle},
        {"size12.xwd", PuzzleFileError::Reason::NotAPuzzle},
        {"readonly.xwd", PuzzleFileError::Reason::ReadOnly},
        {"folder.xwd", PuzzleFileError::Reason::Folder}, // not called read-only
        {"pipe.xwd", PuzzleFileError::Reason::NotAFile}, // refused at once, not waited on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each file goes through both LoadPuzzle, the load for editing, and readPuzzleFile, the
        // read that does not intend to save.
        for (const bool forEditing : {true, false}) {
            // readPuzzleFile accepts a read-only file (checked after the loop), so that case runs
            // only through LoadPuzzle.
            if (!forEditing && c.reason == PuzzleFileError::Reason::ReadOnly)
                continue;
            PuzzleRecord record;
            // Filling with 0x5A makes any partial write into the record show in the comparison
            // after the failure.
            std::memset(&record, 0x5A, sizeof record);
            const QByteArray before = bytesOf(record);
            QElapsedTimer clock;
            clock.start();
            try {
                if (forEditing)
                    LoadPuzzle(path(c.file), record);
                else
                    readPuzzleFile(path(c.file), record);
                ADD_FAILURE() << "loaded";
            } catch (const PuzzleFileError& e) {
                EXPECT_EQ(e.reason(), c.reason) << e.what();
            }
            // Bounds each attempt, so the pipe case proves the pipe is refused without waiting for
            // a writer.
            EXPECT_LT(clock.elapsed(), 1000);
            EXPECT_EQ(bytesOf(record), before);
        }
    }

    // Reading without the intent to save accepts a read-only file.
    PuzzleRecord record;
    readPuzzleFile(path("readonly.xwd"), record);
    EXPECT_EQ(record.GridSize, 15);
}

TEST_F(PuzzleFile, MessagesNameFoldersAndSpecialFilesForWhatTheyAre) {
    QDir().mkdir(path("folder.xwd"));
    quadrel::test::Fifo fifo(path("pipe.xwd"));
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"folder.xwd", "'%1/folder.xwd' is a folder, not a puzzle file."},
        {"pipe.xwd", "'%1/pipe.xwd' is not a puzzle file: it is a pipe, device or socket, not a regular file."},
        {"missing.xwd", "The file '%1/missing.xwd' does not exist."},
    };
    for (const auto& c : cases) {
        PuzzleRecord record;
        try {
            LoadPuzzle(path(c.file), record);
            ADD_FAILURE() << c.file;
        } catch (const PuzzleFileError& e) {
            // %1 is filled with the temporary folder's path, so each message names the full path.
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromLatin1(c.message).arg(dir.path()));
        }
    }
}

// Linux names are bytes: a name written in another encoding is opened, saved
// and shown (with a stand-in for the bytes) all the same.
TEST_F(PuzzleFile, ANameThatIsNotUtf8IsOpenedAndSavedByItsBytes) {
    // The 0xE9 byte is not valid UTF-8 on its own; the test checks that decodeFileName gives a
    // QString that opens and saves under exactly these bytes.
    const QByteArray name = QFile::encodeName(dir.path()) + "/Mont\xe9" "e.xwd";
    const QString p = decodeFileName(name);
    PuzzleRecord record;
    readPuzzleFile(fixturePath("sample15.xwd"), record);
    // Saving twice covers both creating the file and replacing it.
    SavePuzzle(p, record);
    record.setSquare(1, 1, 'Z');
    SavePuzzle(p, record);
    PuzzleRecord again;
    LoadPuzzle(p, again);
    EXPECT_EQ(bytesOf(again), bytesOf(record));
    // QFile::decodeName would replace the invalid byte, so a file under that name would mean the
    // original bytes were lost on the way.
    EXPECT_FALSE(QFile::exists(QFile::decodeName(name))); // no file under the mangled name

    QByteArray shortFile = name;
    shortFile.replace(".xwd", "-short.xwd");
    {
        // Written with fopen on the raw bytes, so the file exists under the undecoded name without
        // going through the code under test.
        FILE* f = std::fopen(shortFile.constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("short", f);
        std::fclose(f);
    }
    try {
        readPuzzleFile(decodeFileName(shortFile), record);
        ADD_FAILURE() << "read";
    } catch (const PuzzleFileError& e) {
        EXPECT_EQ(e.reason(), PuzzleFileError::Reason::TooShort);
        // The message shows the bare file name, with U+FFFD where the undecodable byte was.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("'Mont\uFFFDe-short.xwd' is too short")))
            << e.what();
    }
    ::unlink(name.constData());
    ::unlink(shortFile.constData());
}

TEST_F(PuzzleFile, ALongerFileIsReadForItsFirstRecord) {
    QByteArray bytes = fileBytes(fixturePath("sample15.xwd"));
    // Pads the file to 20,000 bytes with 0x7F; only the first 17,818 may land in the record.
    bytes.append(QByteArray(20000 - bytes.size(), '\x7f'));
    writeFileBytes(path("long.xwd"), bytes);
    PuzzleRecord record;
    LoadPuzzle(path("long.xwd"), record);
    EXPECT_EQ(bytesOf(record), bytes.left(17818));
}

TEST_F(PuzzleFile, AFailedSaveKeepsThePreviousFile) {
    PuzzleRecord record;
    LoadPuzzle(fixturePath("sample15.xwd"), record);
    SavePuzzle(path("mine.xwd"), record);
    const QByteArray saved = fileBytes(path("mine.xwd"));

    // With the owner able only to read, replacing the file must fail and leave the saved bytes as
    // they were.
    QFile::setPermissions(path("mine.xwd"), QFileDevice::ReadOwner);
    record.setSquare(1, 1, 'Z');
    EXPECT_THROW(SavePuzzle(path("mine.xwd"), record), PuzzleFileError);
    EXPECT_EQ(fileBytes(path("mine.xwd")), saved);

    // A missing folder and a path that is itself a folder both throw.
    EXPECT_THROW(SavePuzzle(path("no/such/folder/x.xwd"), record), PuzzleFileError);
    EXPECT_THROW(SavePuzzle(dir.path(), record), PuzzleFileError); // a folder, not a file

    // A successful save replaces the file and leaves no temporary file beside it.
    QFile::setPermissions(path("mine.xwd"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SavePuzzle(path("mine.xwd"), record);
    EXPECT_EQ(fileBytes(path("mine.xwd")), bytesOf(record));
    // Only mine.xwd is listed, so the save left no temporary file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"mine.xwd"});
}

TEST_F(PuzzleFile, NewPuzzleClearsTheGridOrKeepsItsBlackSquares) {
    // A 74-character name; the byline holds 60 bytes, so only the first 60 Ns survive.
    WriteSetting("Name", QString(70, u'N') + QStringLiteral("tail"));
    WriteSetting("GridLanguage", 4);

    PuzzleRecord record;
    LoadPuzzle(fixturePath("sample15.xwd"), record);
    // Marks are set to 9 so that clearing them is visible.
    std::memset(record.SquareMarks, 9, sizeof record.SquareMarks);
    // The copy keeps the loaded grid and marks for the 'C' case below.
    PuzzleRecord copy = record;

    NewPuzzle(15, 'N', record);
    EXPECT_EQ(record.GridSize, 15);
    const QByteArray b = bytesOf(record);
    // Bytes 2 to 3175 are the squares, marks and slot pairs: 529 + 529 + 2116 bytes.
    EXPECT_EQ(b.mid(2, 3174), QByteArray(3174, '\0')); // squares, marks and slots
    for (int k = 1; k <= 180; ++k)
        EXPECT_EQ(record.Clues[k - 1].length, 0);
    EXPECT_EQ(record.Byline.bytes(), QByteArray(60, 'N'));
    EXPECT_EQ(record.Language, 4);

    // 'C' keeps the black squares of the old 15-square grid; the loop checks all 23 by 23 squares,
    // including those outside the new 13, against the fixture loaded again.
    NewPuzzle(13, 'C', copy);
    EXPECT_EQ(copy.GridSize, 13);
    PuzzleRecord original;
    LoadPuzzle(fixturePath("sample15.xwd"), original);
    for (int c = 1; c <= 23; ++c) {
        for (int r = 1; r <= 23; ++r) {
            const bool wasBlack = original.square(c, r) == BlackSquare;
            EXPECT_EQ(copy.square(c, r), wasBlack ? BlackSquare : EmptySquare) << c << "," << r;
            EXPECT_EQ(copy.slots(c, r).AcrossSlot + copy.slots(c, r).DownSlot, 0);
            EXPECT_EQ(copy.SquareMarks[c - 1][r - 1], 0);
        }
    }
    // A newly made puzzle counts as unedited.
    EXPECT_FALSE(PuzzleEdited());
}

TEST_F(PuzzleFile, ABylineTheCodePageCannotHoldIsStoredWithStandIns) {
    // ü exists in the code page as 0xFC; Ж has no code there and becomes '?'.
    WriteSetting("Name", QStringLiteral("Jürgen \u0416"));
    PuzzleRecord record;
    NewPuzzle(11, 'N', record);
    EXPECT_EQ(record.Byline.bytes(), QByteArray("J\xFCrgen ?"));
    // No GridLanguage is written in this test, and Language comes out 0.
    EXPECT_EQ(record.Language, 0);
}

namespace {
// Records each message request and answers Ok; both file dialogs return an empty name.
struct RecordingDialogs : DialogSeam {
    QList<MessageRequest> shown;
    MessageButton showMessage(const MessageRequest& r) override {
        shown.append(r);
        return MessageButton::Ok;
    }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
};
// Records each effect played; the second argument is ignored.
struct RecordingSounds : SoundPlayer {
    QList<SoundEffect> played;
    void play(SoundEffect e, bool) override { played.append(e); }
};
} // namespace

using PuzzleProcedures = QuadrelTest;

TEST_F(PuzzleProcedures, AttentionShowsAnErrorBoxWithItsSoundWhenSoundsAreOn) {
    RecordingDialogs dialogs;
    RecordingSounds sounds;
    installDialogs(&dialogs);
    installSoundPlayer(&sounds);

    ShowAttention("Puzzle not in Quadrel format or is corrupt.");
    // With the sound level at 0 the second box still appears but plays nothing, so only one Wave7
    // is recorded.
    setSoundLevel(0);
    ShowAttention("quiet");

    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Attention"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Puzzle not in Quadrel format or is corrupt."));
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons(MessageButton::Ok));
    EXPECT_EQ(sounds.played, QList<SoundEffect>{SoundEffect::Wave7});
}

TEST_F(PuzzleProcedures, WaitingRunsTheEventLoopAndCanBeReplaced) {
    bool fired = false;
    // A zero-delay timer fires only from the event loop, so its firing proves that
    // WaitMilliseconds runs the loop.
    QTimer::singleShot(0, [&] { fired = true; });
    WaitMilliseconds(30);
    EXPECT_TRUE(fired);

    QList<int> waits;
    // The replacement receives the wait in milliseconds and returns at once instead of waiting.
    setWaitFunction([&](int ms) { waits.append(ms); });
    WaitMilliseconds(1000);
    EXPECT_EQ(waits, QList<int>{1000});
}
