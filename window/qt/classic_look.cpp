#include "window/qt/classic_look.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace kalkuron {
namespace {

// In whole steps of 8 bits a channel, as the screen shows it: a contrast
// judged on finer values than those is not the one the user sees.
QColor Mix(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

double RelativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const auto [darker, lighter] = std::minmax({RelativeLuminance(a), RelativeLuminance(b)});
    return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace

QColor WindowColour() { return {192, 192, 192}; }

// Among the families installed, not by hasFamily(): that also resolves the
// name through fontconfig's aliases, which for a missing face costs a
// fallback search, a few milliseconds of the start.
QString Faces::Installed(const QString& face, const QString& lookAlike) {
    return QFontDatabase::families().contains(face, Qt::CaseInsensitive) ? face : lookAlike;
}

QFont BoldFont(const QString& face, double pointSize) {
    QFont font(face);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

void CaptionedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    const QRect border = rect().adjusted(0, metrics.height() / 2, 0, 0);
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&painter, border, palette(), true);
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

// Anti-aliasing paints a thin stroke, the comma above all, only partly into
// its darkest pixel, so the glyph shows fainter than its colour. The colour
// keeps 4.5:1 even where a stroke paints only 85% of that pixel: the
// thinnest stroke of the default font paints 94% with the font hinting that
// desktops set by default. Fonts unhinted or fully hinted paint as little as
// 72%, but a colour dark enough for that is all but black, no longer greyed.
QColor GreyedText(const QColor& text, const QColor& background) {
    constexpr double kFaintestStroke = 0.85;
    // As far toward the background as the contrast allows, to still look greyed.
    for (int percent = 50; percent > 0; --percent) {
        const QColor greyed = Mix(text, background, percent / 100.0);
        if (ContrastRatio(Mix(greyed, background, 1 - kFaintestStroke), background) >= 4.5) return greyed;
    }
    return text;
}

QColor GreyedText(const QPalette& palette) {
    return GreyedText(palette.color(QPalette::Active, QPalette::Text),
                      palette.color(QPalette::Disabled, QPalette::Base));
}

}  // namespace kalkuron
