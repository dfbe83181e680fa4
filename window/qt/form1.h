#pragma once

// The Kalkuron window on Qt: its 21 controls, the view's operations on them,
// the keyboard on the options and buttons, the results told to screen
// readers, and the delivery of its events to MainWindowLogic.

#include <array>

#include "window/main_window_logic.h"
#include "window/main_window_view.h"
#include "window/qt/one_size_window.h"

class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalkuron {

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
    QLabel* AddLabel(const char* name, const QString& caption, const QRect& geometry, const QFont& font);
    QLineEdit* AddTextBox(const char* name, const QRect& geometry);
    QGroupBox* AddFrame(const char* name, const QString& caption, const QRect& geometry, const QFont& font);
    QRadioButton* AddOption(QGroupBox* frame, const char* name, const QString& caption, const QRect& geometry,
                            const QFont& font);
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
    void NameBox(QLabel* label, QLineEdit* box);
    void KeepResultsReadable();
    void AnnounceResults();
    QLineEdit* Box(TextBox box) const;
    QRadioButton* Option(FigureKind figure) const;
    void MoveSelection(int step);

    MainWindowLogic logic_;
    bool loaded_ = false;
    std::array<QRadioButton*, 4> options_{};
    std::array<QLineEdit*, 6> boxes_{};
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QWidget* notice_ = nullptr;  // tells screen readers the results
#endif
};

}  // namespace kalkuron
