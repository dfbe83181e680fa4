#pragma once

// Drives the real window as a user would, and answers its message boxes.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "window/qt/form1.h"

// GoogleTest prints QStrings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kalkuron {

struct SeenMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
    bool operator==(const SeenMessage&) const = default;
};

inline void PrintTo(const SeenMessage& message, std::ostream* out) {
    *out << "{" << message.title.toStdString() << ", \"" << message.text.toStdString() << "\", icon " << message.icon
         << ", buttons " << message.buttons.join(",").toStdString() << "}";
}

// Presses OK on every modal message box as soon as it is up, and keeps what
// it showed. A test that does not take the boxes it expects fails at its end,
// so an unexpected box fails the test instead of hanging it.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOpenBox(); });
        timer_.start();
    }

    ~MessageBoxAnswerer() { EXPECT_TRUE(seen_.empty()) << "message boxes that no test expected: " << seen_.size(); }

    std::vector<SeenMessage> Take() { return std::exchange(seen_, {}); }

private:
    void AnswerOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        QStringList buttons;
        for (QAbstractButton* button : box->buttons()) buttons << button->text().remove('&');
        seen_.push_back({box->windowTitle(), box->text(), box->icon(), buttons});
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    }

    QTimer timer_;
    std::vector<SeenMessage> seen_;
};

class WindowTest : public testing::Test {
protected:
    explicit WindowTest(NumberFormat format = {}) : form_(std::make_unique<Form1>(std::move(format))) {}

    void ShowWindow() {
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    template <typename Widget>
    Widget* Control(const char* name) const {
        auto* widget = form_->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QLineEdit* Box(const char* name) const { return Control<QLineEdit>(name); }
    QRadioButton* Option(const char* name) const { return Control<QRadioButton>(name); }

    void Click(const char* name) const { QTest::mouseClick(Control<QAbstractButton>(name), Qt::LeftButton); }

    void Type(const char* box, const QString& text) const {
        Box(box)->setFocus();
        QTest::keyClicks(Box(box), text);
    }

    QStringList Texts() const {
        QStringList texts;
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) texts << Box(name)->text();
        return texts;
    }

    MessageBoxAnswerer answerer_;
    std::unique_ptr<Form1> form_;
};

}  // namespace kalkuron
