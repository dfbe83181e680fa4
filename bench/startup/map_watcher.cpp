// Times one start of an X11 program: from the exec until its top-level window
// is mapped, then its resident memory half a second later.
//
//   map_watcher [options] -- program [arguments]
//     --name TITLE        the window whose WM_NAME is TITLE is the program's
//     --class CLASS       ... or whose WM_CLASS (instance or class) is CLASS
//     --rss-delay-ms N    when to read VmRSS after the map (500)
//     --timeout-ms N      give up when nothing maps in this time (20000)
//     --preload LIBRARY   start the program with LD_PRELOAD=LIBRARY
//     --stages FILE       the program's stage clock writes to FILE (see
//                         stage_probe.cpp); its marks are printed too
//
// Besides a name or class given, a window whose _NET_WM_PID is the program's
// is its own; with neither given nor a pid on the window, the first ordinary
// top-level window mapped after the start is taken. The watcher selects
// SubstructureNotify on the root window before it forks, and then only waits
// on the X connection, so it learns of the map at once. Under a window
// manager the window is reparented into a frame, and counts as mapped once it
// and its top-level frame are both mapped.
//
// Prints one line of key=value fields: start_ms (exec to map), rss_kib and
// hwm_kib (VmRSS and VmHWM), cpu_ms (the program's user and system time in
// all, which is its start plus an idle half second: a figure that a busy
// machine disturbs far less than the wall-clock start), then, with --stages,
// each stage's time in ms from the exec. Exits non-zero when the window
// never mapped.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void SleepUntil(long long ns) {
    timespec until{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

struct Options {
    std::string name;
    std::string windowClass;
    long rssDelayMs = 500;
    long timeoutMs = 20000;
    std::string preload;
    std::string stages;
    std::vector<char*> command;
};

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: map_watcher [--name TITLE] [--class CLASS] [--rss-delay-ms N] [--timeout-ms N]\n"
                 "                   [--preload LIBRARY] [--stages FILE] -- program [arguments]\n");
    std::exit(2);
}

Options ParseOptions(int argc, char* argv[]) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) Usage();
        const std::string value = argv[++i];
        if (option == "--name") options.name = value;
        else if (option == "--class") options.windowClass = value;
        else if (option == "--rss-delay-ms") options.rssDelayMs = std::stol(value);
        else if (option == "--timeout-ms") options.timeoutMs = std::stol(value);
        else if (option == "--preload") options.preload = value;
        else if (option == "--stages") options.stages = value;
        else Usage();
    }
    for (; i < argc; ++i) options.command.push_back(argv[i]);
    if (options.command.empty()) Usage();
    options.command.push_back(nullptr);
    return options;
}

class Watcher {
public:
    Watcher(Display* display, const Options& options)
        : display_(display), options_(options), root_(DefaultRootWindow(display)),
          pidAtom_(XInternAtom(display, "_NET_WM_PID", False)) {}

    void SetPid(pid_t pid) { pid_ = pid; }

    // Takes one event; true once the program's window is on screen.
    bool Handle(const XEvent& event) {
        switch (event.type) {
            case ReparentNotify: {
                const Window window = event.xreparent.window;
                // The program's window leaving the root for a frame: follow it
                // there, and follow its frame on the root.
                if (event.xreparent.event == root_ && client_ == None && !event.xreparent.override_redirect &&
                    IsProgramWindow(window)) {
                    client_ = window;
                    XSelectInput(display_, client_, StructureNotifyMask);
                    frame_ = TopLevelOf(window);
                    // The manager may have mapped it before we listened.
                    XWindowAttributes attributes{};
                    if (XGetWindowAttributes(display_, client_, &attributes) != 0) {
                        clientMapped_ = attributes.map_state != IsUnmapped;
                        frameMapped_ = attributes.map_state == IsViewable;
                    }
                }
                if (window == client_) frame_ = TopLevelOf(window);
                break;
            }
            case MapNotify: {
                const Window window = event.xmap.window;
                if (event.xmap.override_redirect) break;
                if (client_ == None && event.xmap.event == root_ && IsProgramWindow(window)) {
                    client_ = window;
                    frame_ = window;
                    clientMapped_ = true;
                    frameMapped_ = true;
                }
                if (window == client_) clientMapped_ = true;
                if (window == frame_) frameMapped_ = true;
                break;
            }
            default: break;
        }
        return client_ != None && clientMapped_ && frameMapped_;
    }

    Window client() const { return client_; }

private:
    bool IsProgramWindow(Window window) {
        std::optional<long> pid = WindowPid(window);
        if (pid && *pid == pid_) return true;
        if (!options_.name.empty() && WindowName(window) == options_.name) return true;
        if (!options_.windowClass.empty()) {
            XClassHint hint{};
            if (XGetClassHint(display_, window, &hint) != 0) {
                const bool same = (hint.res_name != nullptr && options_.windowClass == hint.res_name) ||
                                  (hint.res_class != nullptr && options_.windowClass == hint.res_class);
                if (hint.res_name != nullptr) XFree(hint.res_name);
                if (hint.res_class != nullptr) XFree(hint.res_class);
                if (same) return true;
            }
        }
        return !pid && options_.name.empty() && options_.windowClass.empty();
    }

    std::optional<long> WindowPid(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::optional<long> pid;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            type == XA_CARDINAL && format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data);
        }
        if (data != nullptr) XFree(data);
        return pid;
    }

    std::string WindowName(Window window) {
        XTextProperty property{};
        std::string name;
        if (XGetWMName(display_, window, &property) != 0 && property.value != nullptr) {
            name.assign(reinterpret_cast<const char*>(property.value), property.nitems);
            XFree(property.value);
        }
        return name;
    }

    // The window's ancestor that is a child of the root, which the window
    // manager maps to show it.
    Window TopLevelOf(Window window) {
        for (;;) {
            Window root = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return window;
            if (children != nullptr) XFree(children);
            if (parent == root || parent == None) return window;
            window = parent;
        }
    }

    Display* display_;
    const Options& options_;
    Window root_;
    Atom pidAtom_;
    pid_t pid_ = -1;
    Window client_ = None;
    Window frame_ = None;
    bool clientMapped_ = false;
    bool frameMapped_ = false;
};

// A window may vanish between its event and our question about it.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

long StatusKib(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

std::map<std::string, long long> ReadStages(const std::string& path) {
    std::map<std::string, long long> stages;
    std::ifstream in(path);
    std::string stage;
    long long ns = 0;
    while (in >> stage >> ns) stages.emplace(stage, ns);  // the first of each
    return stages;
}

}  // namespace

int main(int argc, char* argv[]) {
    const Options options = ParseOptions(argc, argv);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map_watcher: cannot open the X display\n");
        return 2;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    if (!options.stages.empty()) unlink(options.stages.c_str());

    Watcher watcher(display, options);
    const long long start = NowNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("map_watcher: fork");
        return 2;
    }
    if (pid == 0) {
        if (!options.preload.empty()) setenv("LD_PRELOAD", options.preload.c_str(), 1);
        if (!options.stages.empty()) setenv("KALKURON_STAGES_FILE", options.stages.c_str(), 1);
        dup2(STDERR_FILENO, STDOUT_FILENO);  // our standard output is the result line alone
        execvp(options.command[0], options.command.data());
        std::perror("map_watcher: exec");
        _exit(127);
    }
    watcher.SetPid(pid);

    // Wait on the X connection and on the program's end, nothing else.
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    long long mapped = -1;
    bool ended = false;
    while (mapped < 0 && !ended) {
        while (mapped < 0 && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (watcher.Handle(event)) mapped = NowNs();
        }
        if (mapped >= 0) break;
        const long long left = start + options.timeoutMs * 1000000LL - NowNs();
        if (left <= 0) break;
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {pidFd, POLLIN, 0}};
        const int ready = poll(fds, pidFd >= 0 ? 2 : 1, static_cast<int>(left / 1000000LL) + 1);
        if (ready > 0 && pidFd >= 0 && (fds[1].revents & POLLIN) != 0 && XPending(display) == 0) ended = true;
    }

    long rss = -1;
    long hwm = -1;
    if (mapped >= 0) {
        SleepUntil(mapped + options.rssDelayMs * 1000000LL);
        rss = StatusKib(pid, "VmRSS");
        hwm = StatusKib(pid, "VmHWM");
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
                         (static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    XCloseDisplay(display);

    if (mapped < 0) {
        std::fprintf(stderr, "map_watcher: %s %s\n", options.command[0],
                     ended ? "ended before its window was mapped" : "mapped no window in time");
        return 1;
    }

    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(3);
    line << "start_ms=" << static_cast<double>(mapped - start) / 1e6 << " rss_kib=" << rss << " hwm_kib=" << hwm
         << " cpu_ms=" << cpuMs;
    if (!options.stages.empty()) {
        for (const auto& [stage, ns] : ReadStages(options.stages)) {
            line << ' ' << stage << "_ms=" << static_cast<double>(ns - start) / 1e6;
        }
        line << " mapped_ms=" << static_cast<double>(mapped - start) / 1e6;
    }
    std::printf("%s\n", line.str().c_str());
    return 0;
}
