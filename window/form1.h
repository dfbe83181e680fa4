#pragma once

// The Kalkuron window on Qt: its 21 controls, their look, the keyboard, and
// the delivery of its events to MainWindowLogic.

#include <QWidget>

#include <array>

#include "window/main_window_logic.h"
#include "window/main_window_view.h"

class QAccessibleInterface;
class QColor;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalkuron {

// The number format of the user's locale. QLocale follows LC_ALL, LC_NUMERIC
// and LANG even where the C library lacks the locale.
NumberFormat UserNumberFormat();

// Names the program to the desktop: "Kalkuron" to screen readers and as
// the X11 window class, and the desktop entry's name as the Wayland app id,
// so that docks match the window to its launcher and icon. Called before
// the window is created.
void NameApplication();

// Screen readers see the window as a window (a frame), not as a plain
// widget; installed with QAccessible::installFactory.
QAccessibleInterface* AccessibleWindow(const QString& className, QObject* object);

// The colour of a result's greyed text on its background: as grey as it can
// be while every glyph, as anti-aliasing paints it, stays readable at 4.5:1.
// Where the palette leaves no room for grey, the text colour itself.
QColor GreyedText(const QColor& text, const QColor& background);

class Form1 : public QWidget, public MainWindowView {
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
    QRadioButton* AddOption(const char* name, const QString& caption, const QRect& geometry, const QFont& font);
    QPushButton* AddButton(const char* name, const QString& caption, const QRect& geometry);
    void NameBox(QLabel* label, QLineEdit* box);
    void KeepResultsReadable();
    QLineEdit* Box(TextBox box) const;
    QRadioButton* Option(FigureKind figure) const;
    void MoveSelection(int step);
    void KeepNormalState();
    void FreeSize();
    static QSize FixedSize() { return {350, 303}; }

    MainWindowLogic logic_;
    bool loaded_ = false;
    std::array<QRadioButton*, 4> options_{};
    std::array<QLineEdit*, 6> boxes_{};
};

}  // namespace kalkuron
