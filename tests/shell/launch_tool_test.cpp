// The X11 cases need a display: CTest runs them again under xvfb-run
// (shell_support_tests_x11); on the offscreen platform they are skipped.
#include "launch_tool.h"

#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <csignal>

using namespace quadrel;

namespace {

const QString kHelper = QStringLiteral(QUADREL_TOOL_WINDOW_HELPER);

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString quoted(const QString& path) {
    return u'"' + path + u'"';
}

} // namespace

class LaunchToolTest : public test::QuadrelTest {
protected:
    void TearDown() override {
        // Only the programs these tests started.
        for (qint64 pid : started_)
            ::kill(pid_t(pid), SIGTERM);
        test::QuadrelTest::TearDown();
    }

    bool launch(const QString& commandLine) {
        const bool found = LaunchTool(commandLine);
        if (launchedToolProcess() > 0)
            started_ << launchedToolProcess();
        return found;
    }

    QList<qint64> started_;
};

TEST_F(LaunchToolTest, CommandThatCannotStartReturnsFalseAtOnce) {
    for (const QString& command :
         {QString(), QStringLiteral("   "), QStringLiteral("/nonexistent/quadrel-tool"),
          QStringLiteral("\"/no such folder/dictionary\" --word")}) {
        SCOPED_TRACE(command.toStdString());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(launch(command));
        EXPECT_LT(clock.elapsed(), kToolWindowWaitMs - 100); // no window wait
        EXPECT_EQ(launchedToolProcess(), 0);
        EXPECT_EQ(launchedToolWindow(), 0u);
    }
}

TEST_F(LaunchToolTest, FindsTheWindowOfAQuotedPathWithBlanksAndArguments) {
    if (!onX11())
        GTEST_SKIP() << "needs an X display";
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quadrel tool XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("my dictionary"));
    ASSERT_TRUE(QFile::copy(kHelper, copy));
    EXPECT_TRUE(launch(quoted(copy) + QStringLiteral(" --lifetime 4000 \"a word\"")));
    EXPECT_GT(launchedToolProcess(), 0);
    EXPECT_NE(launchedToolWindow(), 0u);
}

TEST_F(LaunchToolTest, BadPathAfterAGoodLaunchForgetsTheEarlierWindow) {
    if (!onX11())
        GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(launch(quoted(kHelper) + QStringLiteral(" --lifetime 4000")));
    ASSERT_NE(launchedToolWindow(), 0u);
    EXPECT_FALSE(launch(QStringLiteral("/nonexistent/quadrel-tool")));
    EXPECT_EQ(launchedToolWindow(), 0u);
    EXPECT_EQ(launchedToolProcess(), 0);
}

// A tool whose window is not found in time (it shows none, shows it late, or
// does not name its process on it, as older X programs do) has started all
// the same while it runs.
TEST_F(LaunchToolTest, ARunningToolWithoutAFoundWindowCountsAsStartedAfterOneSecond) {
    if (!onX11())
        GTEST_SKIP() << "needs an X display";
    for (const QString& options : {QStringLiteral("--no-window"), QStringLiteral("--delay 1800")}) {
        SCOPED_TRACE(options.toStdString());
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(launch(quoted(kHelper) + QStringLiteral(" --lifetime 4000 ") + options));
        const qint64 waited = clock.elapsed();
        EXPECT_GE(waited, kToolWindowWaitMs);
        EXPECT_LT(waited, kToolWindowWaitMs + 1500); // gave up, did not wait for the late window
        EXPECT_EQ(launchedToolWindow(), 0u);
        EXPECT_GT(launchedToolProcess(), 0);
    }
}

// A program that starts and ends at once without a window has failed, and
// that is known without waiting the whole second.
TEST_F(LaunchToolTest, AToolThatEndsAtOnceHasFailed) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(launch(QStringLiteral("/bin/sh -c \"exit 3\"")));
    EXPECT_LT(clock.elapsed(), kToolWindowWaitMs - 100);
    EXPECT_GT(launchedToolProcess(), 0);
    EXPECT_EQ(launchedToolWindow(), 0u);
}

// Elsewhere no window can be looked for: a tool still running after the wait
// has started.
TEST_F(LaunchToolTest, WithoutX11ARunningToolCountsAsStarted) {
    if (onX11())
        GTEST_SKIP() << "runs on the other platforms";
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(launch(quoted(kHelper) + QStringLiteral(" --lifetime 4000")));
    EXPECT_GE(clock.elapsed(), kToolWindowWaitMs);
    EXPECT_EQ(launchedToolWindow(), 0u);
    EXPECT_GT(launchedToolProcess(), 0);
}
