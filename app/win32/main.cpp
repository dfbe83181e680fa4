#include <windows.h>

#include <optional>
#include <string>
#include <system_error>

#include "app/win32/desktop_setup.h"
#include "window/win32/form1.h"
#include "window/win32/wide_text.h"

namespace {

// Without its window the program can be neither used nor closed: it says so
// on its error output where it has one, and in a box where Windows can still
// show one (where it cannot, MessageBoxW returns at once), and ends.
void ReportNoWindow(const std::system_error& error) {
    const std::wstring text = L"Nie udało się otworzyć okna programu (błąd systemu " +
                              std::to_wstring(error.code().value()) + L").";
    const std::string line = "kalkuron: " + kalkuron::Narrow(text) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    MessageBoxW(nullptr, text.c_str(), L"Kalkuron", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    std::optional<kalkuron::Form1> window;
    try {
        window.emplace(instance, kalkuron::UserNumberFormat());
    } catch (const std::system_error& error) {
        ReportNoWindow(error);
        return 1;
    }
    window->Show(showCommand);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window->HandleDialogMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
