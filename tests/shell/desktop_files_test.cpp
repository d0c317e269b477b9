/*
 * Checks the resources the desktop relies on: every command's toolbar icon is shipped as a valid
 * 32 by 32 SVG, the dictionary and thesaurus icons have hand-drawn grey disabled forms, the
 * pictures and the application icon load at their sizes, and the .desktop entry and MIME package
 * say what the desktop needs. Two helpers read files directly: one paints an SVG into an image for
 * pixel comparison, and one reads a desktop entry into a key map. The MIME test builds a private
 * database with the system's update-mime-database and asks gio to classify sample files against
 * it.
 */
#include "command_table.h"
#include "toolbar_icons.h"

#include "test_support.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

using namespace quadrel;

namespace {

const QString kResources = QStringLiteral(QUADREL_RESOURCES_DIR);

// Paints the whole SVG, scaled, into a transparent ARGB32 image of `size`, so it can be compared
// pixel for pixel with the icon's own pixmap.
QImage render(const QString& path, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Splits each line at its first '=', so a value may itself hold '='. Lines starting with '#' and
// group headers such as [Desktop Entry] are dropped, a repeated key keeps its last value, and a
// file that cannot be opened gives an empty map.
QMap<QString, QString> desktopEntry(const QString& path) {
    QMap<QString, QString> entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.contains(u'=') && !line.startsWith(u'#'))
            entry.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return entry;
}

} // namespace

class DesktopFilesTest : public test::QuadrelTest {};

TEST_F(DesktopFilesTest, EveryToolbarCommandHasA32PixelIcon) {
    // Each command's icon name must be one of the shipped icons, and each shipped icon must then
    // load at 32 by 32.
    for (const CommandSpec& command : commandTable())
        EXPECT_TRUE(toolbarIconNames().contains(QString::fromUtf8(command.icon))) << command.name;
    for (const QString& name : toolbarIconNames()) {
        SCOPED_TRACE(name.toStdString());
        QSvgRenderer renderer(toolbarIconPath(name));
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), QSize(32, 32));
        EXPECT_FALSE(toolbarIcon(name).isNull());
    }
}

// The tools that stay disabled until configured are drawn in greys, not by
// the style's own fading.
TEST_F(DesktopFilesTest, DisabledDictionaryAndThesaurusAreDrawnInGrey) {
    for (const QString& name : {QStringLiteral("dictionary"), QStringLiteral("thesaurus")}) {
        SCOPED_TRACE(name.toStdString());
        const QImage normal = toolbarIcon(name).pixmap(32, QIcon::Normal).toImage();
        const QImage greyed = toolbarIcon(name).pixmap(32, QIcon::Disabled).toImage();
        // QImage equality also compares formats, so the rendered file is converted to the pixmap's
        // format first.
        EXPECT_EQ(greyed, render(toolbarIconPath(name + QStringLiteral("-disabled")), QSize(32, 32))
                              .convertToFormat(greyed.format()));
        int coloured = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QColor g = greyed.pixelColor(x, y);
                // Opaque pixels of the disabled form must be grey: the channel differences may sum
                // to at most 2, so (128, 129, 128) passes and (128, 132, 128) fails.
                if (g.alpha() > 200) {
                    EXPECT_LE(qAbs(g.red() - g.green()) + qAbs(g.green() - g.blue()), 2) << x << "," << y;
                }
                const QColor n = normal.pixelColor(x, y);
                // Counts strongly coloured, nearly opaque pixels of the normal form; more than 50
                // of the 1024 shows the grey check above is made against a coloured original.
                coloured += n.alpha() > 200 && n.saturation() > 60;
            }
        EXPECT_GT(coloured, 50); // the enabled icon is in colour
    }
}

TEST_F(DesktopFilesTest, PicturesAndApplicationIconAreReadable) {
    for (const char* path : {":/pictures/splash.svg", ":/pictures/about.svg"}) {
        QSvgRenderer renderer{QString::fromLatin1(path)};
        EXPECT_TRUE(renderer.isValid()) << path;
        EXPECT_EQ(renderer.defaultSize(), QSize(600, 400)) << path;
    }
    const QIcon icon = applicationIcon();
    // QIcon::pixmap may hand back a smaller image than asked for, so getting each side exactly
    // shows the icon reaches up to 256.
    for (int side : {16, 32, 48, 256})
        EXPECT_EQ(icon.pixmap(side).size(), QSize(side, side)) << side;
}

TEST_F(DesktopFilesTest, DesktopEntryStartsQuadrelWithTheChosenPuzzle) {
    const auto entry = desktopEntry(kResources + QStringLiteral("/desktop/quadrel.desktop"));
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("quadrel %f"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral("quadrel"));
    EXPECT_TRUE(entry.value(QStringLiteral("MimeType"))
                    .split(u';')
                    .contains(QStringLiteral("application/x-quadrel-puzzle")));
}

// The file type, read by the desktop's own MIME database: a puzzle is told
// from an X Window Dump of the same extension by its first two bytes.
TEST_F(DesktopFilesTest, PuzzlesAreToldApartFromWindowDumps) {
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    // Both tools come from the desktop's MIME support; without them the test cannot ask the real
    // database and is skipped.
    if (update.isEmpty() || gio.isEmpty())
        GTEST_SKIP() << "needs update-mime-database and gio";
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // update-mime-database reads package files from the packages folder under the mime directory
    // it is given.
    const QString packages = data.filePath(QStringLiteral("mime/packages"));
    ASSERT_TRUE(QDir().mkpath(packages));
    ASSERT_TRUE(QFile::copy(kResources + QStringLiteral("/desktop/quadrel-mime.xml"),
                            packages + QStringLiteral("/quadrel.xml")));
    QProcess building;
    building.start(update, {data.filePath(QStringLiteral("mime"))});
    ASSERT_TRUE(building.waitForFinished(30000));
    ASSERT_EQ(building.exitCode(), 0) << building.readAllStandardError().toStdString();

    // Writes the bytes into the temporary folder and returns the full path; the file is closed
    // when the QFile leaves the lambda, before gio reads it.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(data.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile sample(test::fixturePath(QStringLiteral("sample15.xwd")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray puzzle = sample.readAll();
    QByteArray dump("\x00\x00\x00\x70\x00\x00\x00\x07", 8); // big-endian header size, version 7
    dump += QByteArray(20000, '\x11');
    // This copy differs from the sample in its first byte and is written under an upper-case .XWD
    // name, yet it must still be taken for a puzzle.
    QByteArray puzzle23 = puzzle;
    puzzle23[0] = 23;

    struct Case {
        QString file;
        const char* type;
    };
    // The last case has no extension, so its type rests on the content alone.
    const Case cases[] = {
        {write(QStringLiteral("sample.xwd"), puzzle), "application/x-quadrel-puzzle"},
        {write(QStringLiteral("big.XWD"), puzzle23), "application/x-quadrel-puzzle"},
        {write(QStringLiteral("screen.xwd"), dump), "image/x-xwindowdump"},
        {write(QStringLiteral("puzzle-without-extension"), puzzle), "application/x-quadrel-puzzle"},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Pointing XDG_DATA_HOME at the temporary folder makes gio find the database just built there.
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QProcess query;
        query.setProcessEnvironment(env);
        // gio prints the attribute as a line "standard::content-type: <type>", which is what is
        // searched for below.
        query.start(gio, {QStringLiteral("info"), QStringLiteral("-a"),
                          QStringLiteral("standard::content-type"), c.file});
        ASSERT_TRUE(query.waitForFinished(10000));
        EXPECT_TRUE(QString::fromUtf8(query.readAllStandardOutput())
                        .contains(QStringLiteral("standard::content-type: ") + QLatin1String(c.type)));
    }
}
