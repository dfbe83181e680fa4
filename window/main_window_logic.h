#pragma once

// How the window answers its events: choosing a figure, computing, and the
// two info buttons. Knows the window only through MainWindowView.

#include <optional>

#include "calc/number_text.h"
#include "window/form1_description.h"
#include "window/main_window_view.h"

namespace kalkuron {

class MainWindowLogic {
public:
    // The format is the user's, read once by the window at start. A window
    // made as Load leaves it (the web page, written ahead) starts with that
    // figure selected; any other starts with none.
    MainWindowLogic(MainWindowView& view, NumberFormat format, std::optional<FigureKind> selected = std::nullopt);

    // The format the results are written in.
    const NumberFormat& Format() const { return format_; }

    void Form1_Load();
    // A click on a push button or an option, by the control's name, as the
    // view reports it: a click on the option already chosen is no Click.
    void Click(Control control);
    // A click on the option of a figure, as Click.
    void OptionClick(FigureKind figure);

    // The Click handlers: an option's chooses its figure, also when it is
    // chosen already, as a toolkit may deliver it.
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void SelectFigure(FigureKind figure);

    MainWindowView& view_;
    NumberFormat format_;
    // The figure chosen last, whose option's clicks deliver nothing.
    std::optional<FigureKind> selected_;
};

}  // namespace kalkuron
