#pragma once

// Drives the real window in-process as a user would: keys go through the
// program's own message loop step, message boxes are read and answered as
// they come up.

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "window/win32/form1.h"
#include "window/win32/wide_text.h"

namespace kalkuron {

struct SeenMessage {
    std::string title;
    std::string text;
    HICON icon = nullptr;
    std::vector<std::string> buttons;
    // The texts of Text1..Text6 while the box was up.
    std::vector<std::string> boxes;
};

inline std::string WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

inline std::string ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return Narrow(name);
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override { Open(NumberFormat{"."}); }

    void TearDown() override {
        form_.reset();
        // Closing the window ends the message loop: that quit is for the program, not the next test.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }

    // A window Windows did not create fails the test here, with the
    // system's error, rather than later in a call on no window.
    void Open(NumberFormat format) {
        form_.reset();
        try {
            form_ = std::make_unique<Form1>(GetModuleHandleW(nullptr), std::move(format));
        } catch (const std::system_error& error) {
            FAIL() << "no window: CreateWindowExW failed, GetLastError() = " << error.code().value() << " ("
                   << error.what() << ")";
        }
        form_->Show(SW_SHOWNORMAL);
        current_ = this;
        if (hook_ == nullptr) hook_ = SetWindowsHookExW(WH_CBT, WatchForMessageBox, nullptr, GetCurrentThreadId());
        Pump();
    }

    HWND Item(Control control) const { return form_->Item(control); }
    std::string Text(Control control) const { return WindowText(Item(control)); }
    bool Enabled(Control control) const { return IsWindowEnabled(Item(control)) != FALSE; }
    bool Checked(Control control) const { return SendMessageW(Item(control), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    // Runs what is queued through the program's own loop step.
    void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            if (form_ != nullptr && form_->HandleDialogMessage(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // Puts text into a box where its caret stands, as typing or a paste does,
    // within the box's limit.
    void Type(Control control, const std::string& text) {
        SetFocus(Item(control));
        SendMessageW(Item(control), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Widen(text).c_str()));
        Pump();
    }

    // A click with the mouse.
    void Click(Control control) {
        SendMessageW(Item(control), BM_CLICK, 0, 0);
        Pump();
    }

    // A key pressed and released where the focus is, through the message loop.
    void Press(UINT key, bool shift = false) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            PostMessageW(GetFocus(), message, key, message == WM_KEYUP ? 0xC0000001 : 1);
            Pump();
        }
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }

    Control Focused() const { return ControlOfId(GetDlgCtrlID(GetFocus())).value_or(Control::Label1); }

    std::unique_ptr<Form1> form_;
    std::vector<SeenMessage> messages_;

private:
    // Reads each message box as it comes up and answers it with its first button.
    static LRESULT CALLBACK WatchForMessageBox(int code, WPARAM wParam, LPARAM lParam) {
        const auto box = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_ACTIVATE && current_ != nullptr && ClassName(box) == "#32770") {
            SeenMessage seen;
            seen.title = WindowText(box);
            seen.text = WindowText(GetDlgItem(box, 0xFFFF));
            for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
                if (ClassName(child) == "Button") seen.buttons.push_back(WindowText(child));
                if (ClassName(child) == "Static" && (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                    seen.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                }
            }
            for (const Control control :
                 {Control::Text1, Control::Text2, Control::Text3, Control::Text4, Control::Text5, Control::Text6}) {
                seen.boxes.push_back(current_->Text(control));
            }
            current_->messages_.push_back(seen);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    inline static WindowTest* current_ = nullptr;
    HHOOK hook_ = nullptr;
};

}  // namespace kalkuron
