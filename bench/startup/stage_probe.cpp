// Stage clock for the start-up benchmark, loaded with LD_PRELOAD into a Qt
// program that it does not change. It stands in front of the few calls that
// mark the stages of a start and notes, on CLOCK_MONOTONIC, when each was
// reached, one "stage nanoseconds" line per mark, written straight to the
// file named by KALKURON_STAGES_FILE (unbuffered, so a program ended by
// SIGTERM loses nothing):
//
//   linked        the libraries are loaded and relocated (this object's
//                 constructor, which runs before those of the Qt libraries)
//   main          main() entered
//   qapp_begin    QApplication's constructor entered
//   qapp_end      ... and returned
//   window_built  QGuiApplication::setWindowIcon entered, which Kalkuron's
//                 main calls right after building its window (a program
//                 that never calls it shows no such mark)
//   show_begin    the first QWidget::show() entered
//   show_end      ... and returned
//   exec          QApplication::exec() entered
//
// The watcher that started the program adds the moment the window was mapped.

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int out_fd = -1;

void Mark(const char* stage) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (out_fd < 0) return;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%s %lld\n", stage,
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (length > 0) (void)!write(out_fd, line, static_cast<size_t>(length));
}

void MarkOnce(bool& done, const char* stage) {
    if (done) return;
    done = true;
    Mark(stage);
}

template <typename Function>
Function Next(const char* symbol) {
    void* address = dlsym(RTLD_NEXT, symbol);
    if (address == nullptr) {
        std::fprintf(stderr, "stage_probe: %s not found\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(address);
}

__attribute__((constructor)) void Open() {
    if (const char* path = std::getenv("KALKURON_STAGES_FILE")) {
        out_fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    // Only the program itself is timed, not whatever it might start.
    unsetenv("LD_PRELOAD");
    Mark("linked");
}

using Main = int (*)(int, char**, char**);
Main real_main = nullptr;

int TimedMain(int argc, char** argv, char** envp) {
    Mark("main");
    return real_main(argc, argv, envp);
}

bool window_built = false;
bool show_begun = false;
bool show_ended = false;
bool exec_entered = false;

}  // namespace

extern "C" {

int __libc_start_main(Main main, int argc, char** argv, void (*init)(), void (*fini)(), void (*rtld_fini)(),
                      void* stack_end) {
    using Start = int (*)(Main, int, char**, void (*)(), void (*)(), void (*)(), void*);
    static const auto start = Next<Start>("__libc_start_main");
    real_main = main;
    return start(TimedMain, argc, argv, init, fini, rtld_fini, stack_end);
}

// QApplication::QApplication(int&, char**, int)
void _ZN12QApplicationC1ERiPPci(void* self, int* argc, char** argv, int flags) {
    using Constructor = void (*)(void*, int*, char**, int);
    static const auto constructor = Next<Constructor>("_ZN12QApplicationC1ERiPPci");
    Mark("qapp_begin");
    constructor(self, argc, argv, flags);
    Mark("qapp_end");
}

// QGuiApplication::setWindowIcon(const QIcon&)
void _ZN15QGuiApplication13setWindowIconERK5QIcon(const void* icon) {
    using SetIcon = void (*)(const void*);
    static const auto setIcon = Next<SetIcon>("_ZN15QGuiApplication13setWindowIconERK5QIcon");
    MarkOnce(window_built, "window_built");
    setIcon(icon);
}

// QWidget::show()
void _ZN7QWidget4showEv(void* self) {
    using Show = void (*)(void*);
    static const auto show = Next<Show>("_ZN7QWidget4showEv");
    MarkOnce(show_begun, "show_begin");
    show(self);
    MarkOnce(show_ended, "show_end");
}

// QApplication::exec()
int _ZN12QApplication4execEv() {
    using Exec = int (*)();
    static const auto exec = Next<Exec>("_ZN12QApplication4execEv");
    MarkOnce(exec_entered, "exec");
    return exec();
}

}  // extern "C"
