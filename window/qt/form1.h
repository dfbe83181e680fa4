#pragma once

// The Kalkuron window on Qt: its 21 controls built from the window's
// description, the view's operations on them, the keyboard on the options and
// buttons, the results told to screen readers, and the delivery of its
// events to MainWindowLogic.

#include <QtGlobal>

#include <array>

#include "window/form1_description.h"
#include "window/main_window_logic.h"
#include "window/main_window_view.h"
#include "window/qt/one_size_window.h"

class QFont;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kalkuron {

class ResultsNotice;

class Form1 : public OneSizeWindow, public MainWindowView {
public:
    // The format is the user's number format, read once at start.
    explicit Form1(NumberFormat format);

    bool IsOptionSelected(FigureKind figure) const override;
    void SelectOption(FigureKind figure) override;
    void SetInputEnabled(InputField field, bool enabled) override;
    std::string GetText(TextBox box) const override;
    void SetText(TextBox box, const std::string& text) override;
    void ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeControl(const ControlDescription& description, const std::array<QFont, 5>& fonts);
    void NameBox(const ControlDescription& label);
    void KeepResultsReadable();
    void AnnounceResults();
    QWidget* Item(Control control) const;
    QLineEdit* Box(TextBox box) const;
    QRadioButton* Option(FigureKind figure) const;
    void MoveSelection(int step);

    MainWindowLogic logic_;
    bool loaded_ = false;
    std::array<QWidget*, kControlCount> controls_{};
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    ResultsNotice* notice_ = nullptr;
#endif
};

}  // namespace kalkuron
