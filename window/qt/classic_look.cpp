/*
 * Turns the toolkit-free colours and font descriptions into Qt's own types, and paints group
 * frames with the caption in the border. Colours cross to Rgb and back, so that the greying rule
 * can work without Qt.
 */
#include "window/qt/classic_look.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPalette>

namespace kalkuron {

QColor ToQColor(Rgb colour) { return {colour.red, colour.green, colour.blue}; }

Rgb ToRgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

// Among the families installed, not by hasFamily(): that also resolves the
// name through fontconfig's aliases, which for a missing face costs a
// fallback search, a few milliseconds of the start.
QFont RoleFont(FontRole role, const QStringList& installedFamilies) {
    const FontDescription& description = Describe(role);
    const QString face = description.face;
    QFont font(installedFamilies.contains(face, Qt::CaseInsensitive) ? face : QString(description.lookAlike));
    font.setPointSizeF(description.points);
    font.setBold(true);
    return font;
}

void CaptionedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // Four pixels wider than the text, which is centred, so the border stops about two pixels
    // short of it on either side.
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    // The top edge runs through the caption's middle: at a font height of 16 it lies at y = 8.
    const QRect border = rect().adjusted(0, metrics.height() / 2, 0, 0);
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&painter, border, palette(), true);
    // The clip leaves out the caption's own rectangle, so the text would not appear while it
    // holds.
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

QColor GreyedText(const QPalette& palette) {
    return ToQColor(GreyedText(ToRgb(palette.color(QPalette::Disabled, QPalette::Text)),
                               ToRgb(palette.color(QPalette::Active, QPalette::Text)),
                               ToRgb(palette.color(QPalette::Disabled, QPalette::Base))));
}

}  // namespace kalkuron
