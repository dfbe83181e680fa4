#pragma once

// The Kalkuron window on Windows' own controls: its 21 controls, the view's
// operations on them, the keyboard within the option group, and the delivery
// of its events to MainWindowLogic.

#include <windows.h>

#include <array>
#include <memory>
#include <type_traits>

#include "window/main_window_logic.h"
#include "window/main_window_view.h"

namespace kalkuron {

// The controls, each with its ID, in the focus order, which is the order in
// which they lie on the window (z-order); but the frames, which take no
// focus, lie beneath all. A label lies just before the box it names, which
// is how screen readers name an edit box.
enum class Control : int {
    Label1 = 100, Text1, Label2, Text2, Label3, Text3, Label4, Text4, Label5, Text5, Label6, Text6,
    Frame1, Option1, Option2, Option3, Option4, Frame2, Command2, Command3, Command4,
};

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
    struct FontDeleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;
    struct BrushDeleter {
        void operator()(HBRUSH brush) const { DeleteObject(brush); }
    };
    using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, BrushDeleter>;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK ResultProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR form);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls(HINSTANCE instance);
    void LayOut(UINT dpi, const RECT* suggested);
    void TakeSystemColours();
    void PaintBackground(HDC dc);
    void PaintResult(HWND box, HDC dc);
    void OnCommand(int id, int code);
    void MarkSelectedOption(FigureKind figure);
    void DeliverOptionClick(FigureKind figure);

    MainWindowLogic logic_;
    HWND window_ = nullptr;
    HWND focused_ = nullptr;  // the control that gets the focus back when the window is activated
    int selected_ = -1;       // the option last selected, so that a click on it again changes nothing
    HINSTANCE instance_;
    std::array<Font, 5> fonts_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    COLORREF windowColour_ = 0;
    COLORREF resultColour_ = 0;
    Brush windowBrush_;
};

}  // namespace kalkuron
