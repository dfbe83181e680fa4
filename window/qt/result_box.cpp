#include "window/qt/result_box.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <utility>

#include "window/result_text.h"

namespace kalkuron {
namespace {

// QLineEdit's own margins around its text, within its contents.
constexpr int kHorizontalMargin = 2;

}  // namespace

ResultBox::ResultBox(NumberFormat format, QWidget* parent) : QLineEdit(parent), format_(std::move(format)) {
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, &ResultBox::ShowWholeInToolTip);
}

// Where QLineEdit draws its text.
QRect ResultBox::TextRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return contents.marginsRemoved(textMargins()).adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

QString ResultBox::Shown() const {
    const QFontMetrics metrics = fontMetrics();
    // QLineEdit keeps a pixel for its cursor beside the text.
    const std::string shown = FitResult(
        text().toStdString(), format_, TextRect().width() - 1, [&metrics](std::string_view part) {
            return metrics.horizontalAdvance(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
        });
    return QString::fromStdString(shown);
}

// A text that fits is drawn by QLineEdit itself; a shortened one where
// QLineEdit would draw it, in the same colour.
void ResultBox::paintEvent(QPaintEvent* event) {
    const QString shown = Shown();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = TextRect();
    const QFontMetrics metrics = fontMetrics();
    const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
    painter.setClipRect(area);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QPoint(area.x(), top + metrics.ascent()), shown);
}

void ResultBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    ShowWholeInToolTip();
}

void ResultBox::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ShowWholeInToolTip();
}

void ResultBox::ShowWholeInToolTip() { setToolTip(Shown() == text() ? QString() : text()); }

}  // namespace kalkuron
