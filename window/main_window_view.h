#pragma once

// What the window logic needs from the window toolkit, and no more, with
// what each view promises and what it may rely on.
//
// Events: the view delivers Load once, after its controls exist and before
// the window is first shown, and the Click of an option whenever that
// option becomes selected, by the mouse, the keyboard (the arrow keys move
// the selection within the options, each move a Click) or SelectOption. A
// view may also deliver a click on the option already selected: it selects
// nothing new, and the logic ignores it. A push button's Click comes when it
// is pressed with the mouse, or with Space or Enter while it has the focus;
// no button is a default or a cancel button. Events may also come while a
// message box is up (a screen reader can act on the window behind it); the
// logic is ready for that.

#include <string>

#include "calc/figure_calculation.h"

namespace kalkuron {

enum class MessageIcon { Information, Error };

// Text1..Text4 hold the inputs a, b, h and r; Text5 the area, Text6 the perimeter.
enum class TextBox { Text1, Text2, Text3, Text4, Text5, Text6 };

// The box that holds an input.
constexpr TextBox BoxOf(InputField field) {
    switch (field) {
        case InputField::A: return TextBox::Text1;
        case InputField::B: return TextBox::Text2;
        case InputField::H: return TextBox::Text3;
        case InputField::R: return TextBox::Text4;
    }
    return TextBox::Text1;  // not reached: the switch names every field
}

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    virtual bool IsOptionSelected(FigureKind figure) const = 0;
    // Selects the option, clears the others, and delivers the option's Click
    // before it returns, as a user's click would.
    virtual void SelectOption(FigureKind figure) = 0;
    // A disabled box cannot be edited or focused and shows its text greyed.
    virtual void SetInputEnabled(InputField field, bool enabled) = 0;
    // The box's whole text, as set or typed, also where the box shows only
    // part of it.
    virtual std::string GetText(TextBox box) const = 0;
    // Replaces the whole text of the box. The logic writes the results once
    // for each accepted press of OBLICZ, the same results too: Text5, then
    // Text6, which completes them; a view tells screen readers the results
    // then. A result too long for its box shows shortened (FitResult), and
    // whole in its tooltip and to screen readers.
    virtual void SetText(TextBox box, const std::string& text) = 0;
    // A modal box with the title, the icon and one OK button; line feeds in
    // the prompt start new lines. Returns once the user has dismissed it;
    // meanwhile the window takes no input from the user, and the focus then
    // goes back where it was.
    virtual void ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) = 0;
};

}  // namespace kalkuron
