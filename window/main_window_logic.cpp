#include "window/main_window_logic.h"

#include <array>
#include <utility>
#include <variant>

namespace kalkuron {
namespace {

constexpr std::array kFigures{FigureKind::Square, FigureKind::Rectangle, FigureKind::Triangle, FigureKind::Circle};
constexpr std::array kInputs{InputField::A, InputField::B, InputField::H, InputField::R};

// Which of Text1..Text4 each figure enables, one row per FigureKind in its order.
constexpr std::array<std::array<bool, 4>, 4> kInputMask{{
    {true, false, false, false},  // Square: a
    {true, true, false, false},   // Rectangle: a, b
    {true, false, true, false},   // Triangle: a, h
    {false, false, false, true},  // Circle: r
}};

constexpr const char* kErrorPrompt = "Złe dane,wpisz ponownie dane !!!";
constexpr const char* kErrorTitle = "Blad";

}  // namespace

MainWindowLogic::MainWindowLogic(MainWindowView& view, NumberFormat format)
    : view_(view), format_(std::move(format)) {}

void MainWindowLogic::Form1_Load() { view_.SelectOption(FigureKind::Square); }

void MainWindowLogic::Click(Control control) {
    switch (control) {
        case Control::Option1: Option1_Click(); break;
        case Control::Option2: Option2_Click(); break;
        case Control::Option3: Option3_Click(); break;
        case Control::Option4: Option4_Click(); break;
        case Control::Command2: Command2_Click(); break;
        case Control::Command3: Command3_Click(); break;
        case Control::Command4: Command4_Click(); break;
        default: break;  // labels, boxes and frames have no Click
    }
}

void MainWindowLogic::OptionClick(FigureKind figure) { Click(OptionOf(figure)); }

void MainWindowLogic::Option1_Click() { SelectFigure(FigureKind::Square); }
void MainWindowLogic::Option2_Click() { SelectFigure(FigureKind::Rectangle); }
void MainWindowLogic::Option3_Click() { SelectFigure(FigureKind::Triangle); }
void MainWindowLogic::Option4_Click() { SelectFigure(FigureKind::Circle); }

void MainWindowLogic::SelectFigure(FigureKind figure) {
    if (!view_.IsOptionSelected(figure)) return;
    const auto& mask = kInputMask[static_cast<std::size_t>(figure)];
    for (const InputField field : kInputs) {
        view_.SetInputEnabled(field, mask[static_cast<std::size_t>(field)]);
    }
    // All four are emptied, the disabled ones too, so no hidden value lingers.
    for (const InputField field : kInputs) {
        view_.SetText(BoxOf(field), "");
    }
}

void MainWindowLogic::Command4_Click() {
    for (const FigureKind figure : kFigures) {
        if (!view_.IsOptionSelected(figure)) continue;

        FigureInputs inputs;
        for (const InputField field : FigureInputFields(figure)) {
            inputs[field] = view_.GetText(BoxOf(field));
        }
        const FigureOutcome outcome = ComputeFigure(figure, inputs, format_);

        if (const auto* accepted = std::get_if<Accepted>(&outcome)) {
            view_.SetText(TextBox::Text5, accepted->area);
            view_.SetText(TextBox::Text6, accepted->perimeter);
        } else {
            // The rejected text stays in view while the message is up.
            view_.ShowMessage(kErrorPrompt, MessageIcon::Error, kErrorTitle);
            for (const InputField field : std::get<Rejected>(outcome).fieldsToClear) {
                view_.SetText(BoxOf(field), "");
            }
        }
        // A press is for the figure selected when it came. While the error
        // box is up, a screen reader can still select another figure in the
        // window: that one must not be computed too, with its inputs empty,
        // bringing up a box again as soon as the user closes this one.
        return;
    }
}

void MainWindowLogic::Command2_Click() {
    view_.ShowMessage("Program wspomagający\nobliczanie pól i obwodów\nfigur geometrycznych", MessageIcon::Information,
                      "o programie");
}

void MainWindowLogic::Command3_Click() {
    view_.ShowMessage("Autor: Belwarek", MessageIcon::Information, "o autorze");
}

}  // namespace kalkuron
