#include "window/main_window_logic.h"

#include <algorithm>
#include <span>
#include <utility>
#include <variant>

namespace kalkuron {
namespace {

constexpr const char* kErrorPrompt = "Złe dane,wpisz ponownie dane !!!";
constexpr const char* kErrorTitle = "Blad";

}  // namespace

MainWindowLogic::MainWindowLogic(MainWindowView& view, NumberFormat format, std::optional<FigureKind> selected)
    : view_(view), format_(std::move(format)), selected_(selected) {}

void MainWindowLogic::Form1_Load() { view_.SelectOption(FigureKind::Square); }

// Labels, boxes and frames have no Click.
void MainWindowLogic::Click(Control control) {
    if (const std::optional<FigureKind> figure = FigureOf(control)) {
        OptionClick(*figure);
    } else if (control == Control::Command2) {
        Command2_Click();
    } else if (control == Control::Command3) {
        Command3_Click();
    } else if (control == Control::Command4) {
        Command4_Click();
    }
}

// A click on the option chosen last chooses nothing, so what the user typed
// stays: it never reaches that option's Click.
void MainWindowLogic::OptionClick(FigureKind figure) {
    if (selected_ != figure) SelectFigure(figure);
}

void MainWindowLogic::Option1_Click() { SelectFigure(FigureKind::Square); }
void MainWindowLogic::Option2_Click() { SelectFigure(FigureKind::Rectangle); }
void MainWindowLogic::Option3_Click() { SelectFigure(FigureKind::Triangle); }
void MainWindowLogic::Option4_Click() { SelectFigure(FigureKind::Circle); }

// Each box is enabled where the figure reads it. All four are emptied, the
// disabled ones too, so no hidden value lingers.
void MainWindowLogic::SelectFigure(FigureKind figure) {
    if (!view_.IsOptionSelected(figure)) return;
    selected_ = figure;
    const std::span<const InputField> reads = FigureInputFields(figure);
    for (const InputField field : kAllInputFields) {
        view_.SetInputEnabled(field, std::find(reads.begin(), reads.end(), field) != reads.end());
    }
    for (const InputField field : kAllInputFields) {
        view_.SetText(BoxOf(field), "");
    }
}

void MainWindowLogic::Command4_Click() {
    for (const FigureKind figure : kAllFigures) {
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

void MainWindowLogic::Command3_Click() { view_.ShowMessage("Autor: Belwarek", MessageIcon::Information, "o autorze"); }

}  // namespace kalkuron
