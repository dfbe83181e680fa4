// What screen readers are given of a message box's text: the name of the row
// of its buttons, taken from the label that shows the text, which is then no
// loose label of the box.
#include "window/qt/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>

namespace kalkuron {
namespace {

struct Box {
    const char* name;
    QMessageBox::Icon icon;
    const char* title;
    const char* text;
};

class ScreenReadersHearTheText : public testing::TestWithParam<Box> {};

QLabel* TextLabel(const QMessageBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == box.text()) return label;
    }
    return nullptr;
}

TEST_P(ScreenReadersHearTheText, AsTheNameOfTheButtonsRow) {
    QMessageBox box(GetParam().icon, GetParam().title, QString::fromUtf8(GetParam().text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    LabelButtonsWithText(box);

    QLabel* label = TextLabel(box);
    ASSERT_NE(label, nullptr);
    QAccessibleInterface* buttons = QAccessible::queryAccessibleInterface(box.findChild<QDialogButtonBox*>());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->text(QAccessible::Name), box.text());
    const auto labels = buttons->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), label);
    // Related to the row, the label is no loose text that a screen reader
    // would read with the box as well.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(label)->relations().isEmpty());
    // The box shows the same text, title and one OK button as before.
    EXPECT_EQ(label->text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(box.windowTitle(), GetParam().title);
    EXPECT_EQ(box.buttons().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(, ScreenReadersHearTheText,
                         testing::Values(Box{"Error", QMessageBox::Critical, "Blad",
                                             "Złe dane,wpisz ponownie dane !!!"},
                                         Box{"AboutProgram", QMessageBox::Information, "o programie",
                                             "Program wspomagający\nobliczanie pól i obwodów\nfigur geometrycznych"},
                                         Box{"AboutAuthor", QMessageBox::Information, "o autorze", "Autor: Belwarek"}),
                         [](const testing::TestParamInfo<Box>& info) { return info.param.name; });

TEST(ScreenReadersHearTheTextOfABoxWithAnAmpersand, AsQtLeavesIt) {
    QMessageBox box(QMessageBox::Information, "i", "Pole & Obwód", QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    LabelButtonsWithText(box);

    QLabel* label = TextLabel(box);
    ASSERT_NE(label, nullptr);
    // A buddy would make "& O" a shortcut and hide the ampersand.
    EXPECT_EQ(label->buddy(), nullptr);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(box.findChild<QDialogButtonBox*>())
                    ->relations(QAccessible::Label)
                    .isEmpty());
}

}  // namespace
}  // namespace kalkuron
