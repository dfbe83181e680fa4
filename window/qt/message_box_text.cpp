#include "window/qt/message_box_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>

namespace kalkuron {

void LabelButtonsWithText(QMessageBox& box) {
    // An ampersand would make the label's buddy a shortcut, and vanish from view.
    if (box.text().contains('&')) return;
    auto* buttons = box.findChild<QDialogButtonBox*>();
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == box.text()) label->setBuddy(buttons);
    }
}

}  // namespace kalkuron
