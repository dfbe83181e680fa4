// Keeps Wine's desktop up for a whole Wine session (scripts/wine-session
// starts it first and ends it last). Wine starts its desktop process,
// explorer.exe /desktop, for the first window of a session, waits at most
// 10 s for it, and ends it a second after the last program using it has
// ended: without a keeper, one window test after another starts a desktop of
// its own, and a start slower than 10 s on a busy machine leaves a test with
// no window.
//
// Writes "ready" on its standard output once the desktop is up, or what went
// wrong; then holds a hidden window until its standard input closes.
#include <windows.h>

#include <string>

namespace {

void Say(const std::string& line) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Where the desktop process did not start, Wine still gives a desktop
    // window, owned by no process.
    DWORD desktopProcess = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktopProcess);
    if (desktopProcess == 0) {
        Say("wine_desktop: Wine's desktop process did not start\n");
        return 1;
    }
    // Message-only: never shown, and no broadcast waits for it.
    if (CreateWindowExW(0, L"Static", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr) == nullptr) {
        Say("wine_desktop: no window, error " + std::to_string(GetLastError()) + "\n");
        return 1;
    }
    Say("ready\n");
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    }
    return 0;
}
