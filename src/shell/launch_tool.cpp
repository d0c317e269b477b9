#include "launch_tool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <chrono>
#include <thread>
#include <vector>

#include <signal.h>

#ifdef QUADREL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace quadrel {

namespace {

struct Launch {
    qint64 process = 0;
    quint32 window = 0;
};

Launch& lastLaunch() {
    static Launch launch;
    return launch;
}

// Running, not ended: an ended child of a parent that does not collect it
// stays behind as a zombie until then, and that does not count.
bool processRunning(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // "pid (name) state ...": the name may hold blanks and parentheses.
        const QByteArray text = stat.read(4096);
        const qsizetype close = text.lastIndexOf(')');
        return close >= 0 && close + 2 < text.size() && text[close + 2] != 'Z' && text[close + 2] != 'X';
    }
    if (QFile::exists(QStringLiteral("/proc/self/stat")))
        return false; // /proc works, and the process is not in it
    return ::kill(pid_t(pid), 0) == 0;
}

#ifdef QUADREL_HAVE_XCB

xcb_connection_t* x11Connection() {
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t parent) {
    std::vector<xcb_window_t> result;
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr)) {
        const xcb_window_t* kids = xcb_query_tree_children(tree);
        result.assign(kids, kids + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return result;
}

// The first shown window among `windows` whose _NET_WM_PID is `pid`. The
// requests go out together and the replies are collected after, so a desktop
// with many windows costs one round trip, not one per window.
xcb_window_t shownWindowOf(xcb_connection_t* c, const std::vector<xcb_window_t>& windows, xcb_atom_t pidAtom,
                           quint32 pid) {
    std::vector<xcb_get_property_cookie_t> pids;
    std::vector<xcb_get_window_attributes_cookie_t> states;
    pids.reserve(windows.size());
    states.reserve(windows.size());
    for (xcb_window_t w : windows) {
        pids.push_back(xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1));
        states.push_back(xcb_get_window_attributes(c, w));
    }
    xcb_window_t found = XCB_WINDOW_NONE;
    for (size_t i = 0; i < windows.size(); ++i) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(c, pids[i], nullptr);
        xcb_get_window_attributes_reply_t* state = xcb_get_window_attributes_reply(c, states[i], nullptr);
        if (found == XCB_WINDOW_NONE && property && state && property->format == 32 &&
            xcb_get_property_value_length(property) >= 4 &&
            *static_cast<const quint32*>(xcb_get_property_value(property)) == pid &&
            state->map_state == XCB_MAP_STATE_VIEWABLE)
            found = windows[i];
        std::free(property);
        std::free(state);
    }
    return found;
}

// Top-level windows are the children of each screen's root; under a window
// manager they are its frames, and the program's own window is a child of one.
xcb_window_t findToolWindow(xcb_connection_t* c, xcb_atom_t pidAtom, quint32 pid) {
    for (xcb_screen_iterator_t s = xcb_setup_roots_iterator(xcb_get_setup(c)); s.rem; xcb_screen_next(&s)) {
        const std::vector<xcb_window_t> tops = children(c, s.data->root);
        if (xcb_window_t w = shownWindowOf(c, tops, pidAtom, pid))
            return w;
        for (xcb_window_t frame : tops) {
            if (xcb_window_t w = shownWindowOf(c, children(c, frame), pidAtom, pid))
                return w;
        }
    }
    return XCB_WINDOW_NONE;
}

#endif

// The tool's window, 0 when none appeared in time, the process ended first or
// windows cannot be looked for here; then at least the process has had the
// time to fail.
quint32 waitForToolWindow(qint64 pid, int timeoutMs) {
#ifdef QUADREL_HAVE_XCB
    xcb_connection_t* c = x11Connection();
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    if (c && !xcb_connection_has_error(c))
        pidAtom = internAtom(c, "_NET_WM_PID");
#endif
    QElapsedTimer clock;
    clock.start();
    for (;;) {
#ifdef QUADREL_HAVE_XCB
        if (pidAtom != XCB_ATOM_NONE) {
            if (xcb_window_t w = findToolWindow(c, pidAtom, quint32(pid)))
                return w;
        }
#endif
        if (clock.elapsed() >= timeoutMs || !processRunning(pid))
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

} // namespace

bool LaunchTool(const QString& commandLine) {
    lastLaunch() = {};
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return false;
    QProcess process;
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
    // A tool that writes to the terminal must not write into ours.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0)
        return false;
    lastLaunch().process = pid;
    lastLaunch().window = waitForToolWindow(pid, kToolWindowWaitMs);
    // Programs that do not name their process on their windows (older X
    // programs) are found by none; one still running has started all the same.
    return lastLaunch().window != 0 || processRunning(pid);
}

qint64 launchedToolProcess() {
    return lastLaunch().process;
}

quint32 launchedToolWindow() {
    return lastLaunch().window;
}

} // namespace quadrel
