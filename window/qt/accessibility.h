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

// Makes the text the label of the box's row of buttons, so that a screen
// reader says it once, with the button in focus. Call before the box is shown.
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
