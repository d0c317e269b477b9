/*
 * Checks the splash screen and the about dialog by what they show and do. The splash tests replace
 * the wait function so that the start pause returns at once, and the checks run from inside that
 * function while the splash is still on screen. After that, finish must hide the splash and
 * restore the cursor. The mask tests check which pixels the window shape leaves out. The about
 * tests click the OK button and the e-mail line, and a URL handler catches the mailto address so
 * no mail program opens.
 */
#include "about_dialog.h"
#include "splash_screen.h"

#include "test_support.h"
#include "wait.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

using namespace quadrel;

namespace {

// QDesktopServices hands mailto URLs to this object while it is registered as their handler. It
// calls open by name, so open has to stay a slot.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

QPoint screenCentre() {
    return QGuiApplication::primaryScreen()->geometry().center();
}

} // namespace

class SplashTest : public test::QuadrelTest {};

// showSplash calls the wait function during its pause, so the checks inside the lambda see the
// splash as it is while the pause lasts. The test expects exactly one pause, of kSplashPauseMs.
TEST_F(SplashTest, ShowsCentredAndFramelessWithTheBusyCursorWhileTheStartPauses) {
    QList<int> pauses;
    bool seenDuringPause = false;
    setWaitFunction([&](int ms) {
        pauses << ms;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("SplashScreen") || !w->isVisible())
                continue;
            seenDuringPause = true;
            EXPECT_EQ(w->size(), QSize(600, 400));
            EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
            EXPECT_EQ(w->geometry().center(), screenCentre());
            // An ASSERT inside the lambda leaves only the lambda, which skips the cursor-shape
            // check for this window.
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
    });
    std::unique_ptr<TSplashScreen> splash = showSplash();
    EXPECT_EQ(pauses, QList<int>{kSplashPauseMs});
    EXPECT_TRUE(seenDuringPause);

    QWidget mainWindow;
    mainWindow.show();
    // Once the main window is shown, finish must hide the splash and pop the busy cursor, so that
    // no override cursor is left.
    splash->finish(&mainWindow);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The splash picture is 600 by 400. Points such as 39,39 are out and 40,5 and 5,40 are in, which
// bounds each corner square at 40 pixels a side. The same holds for 559,394 against 594,394 at the
// bottom right.
TEST_F(SplashTest, FuchsiaCornerSquaresOfThePictureAreLeftOut) {
    // A wait function that does nothing lets showSplash return without pausing.
    setWaitFunction([](int) {});
    std::unique_ptr<TSplashScreen> splash = showSplash();
    const QRegion shape = splash->mask();
    ASSERT_FALSE(shape.isEmpty());
    for (QPoint corner : {QPoint(5, 5), QPoint(594, 5), QPoint(5, 394), QPoint(594, 394), QPoint(39, 39)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(300, 200), QPoint(40, 5), QPoint(5, 40), QPoint(559, 394)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    // finish with no main window still ends the splash.
    splash->finish(nullptr);
}

// In this five-pixel row, only pixels 1 and 3 stay in the region. Pixel 3 differs from fuchsia by
// one red step and stays in, so the comparison is exact rather than near.
TEST_F(SplashTest, OnlyExactFuchsiaAndTransparentPixelsAreLeftOut) {
    QImage image(5, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 0, 255));      // fuchsia: out
    image.setPixel(1, 0, qRgb(200, 30, 40));      // in
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));      // transparent: out
    image.setPixel(3, 0, qRgb(254, 0, 255));      // nearly fuchsia: in
    image.setPixel(4, 0, qRgba(255, 0, 255, 60)); // faint: out
    const QRegion region = opaqueRegion(image);
    EXPECT_EQ(region, QRegion(1, 0, 1, 1) + QRegion(3, 0, 1, 1));
}

class AboutTest : public test::QuadrelTest {};

// The owner spans 100,80 to 1100,840. The 600 by 400 dialog must sit on the centre of the owner's
// frame, and equal minimum and maximum sizes mean it cannot be resized.
TEST_F(AboutTest, FixedToolWindowCentredOnItsParentWithTextsAndDefaultOk) {
    QWidget owner;
    owner.setGeometry(100, 80, 1000, 760);
    owner.show();
    AboutDialog about(&owner);
    about.show();
    EXPECT_EQ(about.size(), QSize(600, 400));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(about.geometry().center(), owner.frameGeometry().center());

    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Version 7.0 (Build 7.0.6)")));
    EXPECT_TRUE(texts.contains(about.emailLine()->text()));
    // The count is exact, so adding or removing a label breaks this check.
    EXPECT_EQ(texts.size(), 5); // version, two notice lines, e-mail, telephone

    EXPECT_TRUE(about.okButton()->isDefault());
    QTest::mouseClick(about.okButton(), Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutTest, ClickingTheEmailLineOpensTheSupportAddress) {
    UrlRecorder recorder;
    // The handler is unset right after the click, before the recorder goes out of scope. Any later
    // mailto URL then goes back to the system.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    AboutDialog about;
    about.show();
    QTest::mouseClick(about.emailLine(), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.first(), QUrl(kSupportMailto));
    EXPECT_TRUE(about.isVisible()); // the window stays open
}

#include "splash_about_test.moc"
