#pragma once

// The Kalkuron window on Windows' own controls: its 21 controls built from
// the window's description, the view's operations on them, the keyboard
// within the option group, and the delivery of its events to
// MainWindowLogic.

#include <windows.h>

#include <array>
#include <memory>
#include <optional>

#include "window/form1_description.h"
#include "window/main_window_logic.h"
#include "window/main_window_view.h"
#include "window/win32/classic_look.h"
#include "window/win32/dpi_resources.h"
#include "window/win32/form1_controls.h"

namespace kalkuron {

std::optional<Control> ControlOfId(int id);

class Form1 final : public MainWindowView {
public:
    // Creates the window and its controls and runs Load; Show shows it. The
    // format is the user's number format, read once at start. Throws
    // std::system_error, with GetLastError's code, when Windows does not
    // create the window (as where Wine's desktop failed to start).
    Form1(HINSTANCE instance, NumberFormat format);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    HWND Handle() const { return window_; }
    HWND Item(Control control) const;
    HWND ResultTips() const { return tips_; }
    void Show(int showCommand);

    // The window's share of the message loop: Tab and Shift+Tab, the arrow
    // keys in the option group, Enter and Space on a button, as in a dialog.
    // True when the message was handled.
    bool HandleDialogMessage(MSG& message);

    bool IsOptionSelected(FigureKind figure) const override;
    void SelectOption(FigureKind figure) override;
    void SetInputEnabled(InputField field, bool enabled) override;
    std::string GetText(TextBox box) const override;
    void SetText(TextBox box, const std::string& text) override;
    void ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK ResultProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR look);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void LayOut(UINT dpi, const RECT* suggested);
    void MakeResultTips();
    void PlaceResultTips();
    void ShowWholeInTip(Control result);
    void PaintBackground(HDC dc) const;
    void OnCommand(int id, int code);
    void MarkSelectedOption(FigureKind figure);

    MainWindowLogic logic_;
    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::array<HWND, kControlCount> items_{};  // the controls, in focus order
    HWND tips_ = nullptr;                      // the tooltips of the results, once one is shown shortened
    HWND focused_ = nullptr;                   // the control that gets the focus back when the window is activated
    ClassicLook look_;
    std::unique_ptr<DpiResources> resources_;
};

}  // namespace kalkuron
