/*
 * Gives screen readers chosen roles for the window and, before Qt 6.8, the results notice, and
 * ties a message box's text to its buttons.
 */
#include "window/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>

#include "window/qt/form1.h"

namespace kalkuron {
namespace {

QAccessibleInterface* AccessibleWindow(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<Form1*>(object)) return new QAccessibleWidget(form, QAccessible::Window);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto* notice = dynamic_cast<ResultsNotice*>(object)) {
        return new QAccessibleWidget(notice, QAccessible::Notification);
    }
#endif
    // Null passes any other object on, so Qt still finds its usual interface.
    return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(AccessibleWindow); }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
ResultsNotice::ResultsNotice(QWidget* parent) : QWidget(parent) {
    setObjectName("Notice");
    setGeometry({});
    hide();
}

void ResultsNotice::Tell(const QString& text) {
    // The name comes first, to be in place when the notice shows. Without the hide, show() on a
    // notice already visible would do nothing, and a second result would go untold.
    setAccessibleName(text);
    hide();
    show();
}
#endif

void LabelButtonsWithText(QMessageBox& box) {
    // An ampersand would make the label's buddy a shortcut, and vanish from view.
    if (box.text().contains('&')) return;
    auto* buttons = box.findChild<QDialogButtonBox*>();
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == box.text()) label->setBuddy(buttons);
    }
}

}  // namespace kalkuron
