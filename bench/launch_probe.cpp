// Starts a program in a folder and measures it from outside, on the X server
// named by DISPLAY: the time from the launch to the moment its window of the
// given title is mapped, and its resident memory a while later.
//
// Usage: launch_probe TITLE FOLDER SETTLE-MS PROGRAM [ARGS...]
// Prints "STARTUP-MS RSS-KIB" and ends the program.
//
// It watches the root window for MapNotify itself: `xdotool search --sync`
// polls only every half second, far coarser than what is measured here.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int TimeoutMs = 30000;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

[[noreturn]] void fail(const char* message)
{
    std::fprintf(stderr, "launch_probe: %s\n", message);
    std::exit(1);
}

// The process that owns a window, or 0 when it does not say.
long windowPid(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success
        && data) {
        if (format == 32 && count == 1)
            pid = *reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items over as longs
        XFree(data);
    }
    return pid;
}

std::string windowTitle(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after, &data)
            == Success
        && data) {
        if (format == 8)
            title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

bool isTheWindow(Display* display, Window window, pid_t pid, const std::string& title)
{
    return windowPid(display, window) == pid && windowTitle(display, window) == title;
}

long residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 5)
        fail("usage: launch_probe TITLE FOLDER SETTLE-MS PROGRAM [ARGS...]");
    const std::string title = argv[1];
    const char* folder = argv[2];
    const int settleMs = std::atoi(argv[3]);

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double launched = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        if (chdir(folder) != 0)
            _exit(126);
        execv(argv[4], argv + 4);
        _exit(127);
    }

    double mapped = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (mapped < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Timed before the window's properties are asked for.
            const double now = nowMs();
            if (event.type == MapNotify && isTheWindow(display, event.xmap.window, pid, title)) {
                mapped = now;
                break;
            }
        }
        if (mapped >= 0)
            break;
        const int left = TimeoutMs - int(nowMs() - launched);
        if (left <= 0 || waitpid(pid, nullptr, WNOHANG) == pid) {
            kill(pid, SIGKILL);
            fail("the window never appeared");
        }
        poll(&connection, 1, left < 100 ? left : 100);
    }

    usleep(useconds_t(settleMs) * 1000);
    const long rss = residentKib(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld\n", mapped - launched, rss);
    return rss < 0 ? 1 : 0;
}
