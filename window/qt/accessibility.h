#pragma once

// How screen readers meet the window: as a window (a frame), not as a plain
// widget; and, where Qt has no announcements (before 6.8), with the results
// told through a notice that shows anew with each; message boxes whose text
// is heard with their button.

#include <QWidget>

class QMessageBox;

namespace kalkuron {

// Once the QApplication exists and before the window is made.
void InstallAccessibility();

// The box's text labels the row of its buttons, so a screen reader says it
// with the button in focus: "alert Blad", then "Złe dane,wpisz ponownie dane
// !!! panel, OK button". Said as loose text of the box, as Qt leaves it, the
// text is lost twice over: Orca 48 reads no loose text of fewer than three
// words ("Autor: Belwarek"), and when it handles the key that opened the box
// only after the box is up, as on a busy machine, it speaks the box and then
// cuts itself short for that key. The focus on OK comes later than that key,
// so it is heard. Labelling the row, the text is no longer loose, and is
// heard once. Call before the box is shown.
void LabelButtonsWithText(QMessageBox& box);

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A notice of no size, never seen, with the role of a notification: Orca
// speaks a notification as it shows. A changed name or description alone
// reaches screen readers before Qt 6.8 without its text.
class ResultsNotice : public QWidget {
public:
    explicit ResultsNotice(QWidget* parent);
    void Tell(const QString& text);
};
#endif

}  // namespace kalkuron
