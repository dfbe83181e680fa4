#pragma once

// How the window answers its events: choosing a figure, computing, and the
// two info buttons. Knows the window only through MainWindowView.

#include "calc/number_text.h"
#include "window/form1_description.h"
#include "window/main_window_view.h"

namespace kalkuron {

class MainWindowLogic {
public:
    // The format is the user's, read once by the window at start.
    MainWindowLogic(MainWindowView& view, NumberFormat format);

    // The format the results are written in.
    const NumberFormat& Format() const { return format_; }

    void Form1_Load();
    // The Click of a push button or of an option, by the control's name.
    void Click(Control control);
    // The Click of the option of a figure.
    void OptionClick(FigureKind figure);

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
};

}  // namespace kalkuron
