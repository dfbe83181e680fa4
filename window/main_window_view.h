#pragma once

// What the window logic needs from the window toolkit, and no more.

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
    virtual std::string GetText(TextBox box) const = 0;
    virtual void SetText(TextBox box, const std::string& text) = 0;
    // A modal box with one OK button; returns once the user has dismissed it.
    virtual void ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) = 0;
};

}  // namespace kalkuron
