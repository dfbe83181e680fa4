#pragma once

// The Kalkuron window as a web page: the view's operations on the page's
// controls, through emscripten::val, and the delivery of the page's events
// to MainWindowLogic. The page itself is written from the window's
// description when the program is built (page.h).

#include <emscripten/val.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "window/form1_description.h"
#include "window/main_window_logic.h"
#include "window/main_window_view.h"

namespace kalkuron {

class Form1 final : public MainWindowView {
public:
    // The page's window, as the page was written: as Load leaves it. The
    // format is the user's number format, read once at start.
    explicit Form1(NumberFormat format);

    // Load, once the program has loaded; the page shows it done already.
    void Load();
    // An event of the page: the Click of the control of that name.
    void Deliver(std::string_view control);

    bool IsOptionSelected(FigureKind figure) const override;
    void SelectOption(FigureKind figure) override;
    void SetInputEnabled(InputField field, bool enabled) override;
    std::string GetText(TextBox box) const override;
    void SetText(TextBox box, const std::string& text) override;
    // Waits, with the program's other events queued, until the box is closed.
    void ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) override;

private:
    emscripten::val Element(std::string_view id) const;
    emscripten::val Element(Control control) const { return Element(Describe(control).name); }
    emscripten::val Radio(FigureKind figure) const;
    std::optional<FigureKind> WrittenSelected() const;
    void ShowResult(Control box, const std::string& text);
    void ShowWhole(Control box);
    void HideWhole();
    int TextWidth(const emscripten::val& element, std::string_view text);

    emscripten::val document_;
    emscripten::val measure_;  // a canvas's drawing context, to measure text with
    MainWindowLogic logic_;
    std::array<std::string, 2> results_;  // Text5 and Text6, whole
};

}  // namespace kalkuron
