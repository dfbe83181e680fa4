#pragma once

// The window's classic look on today's desktops: its faces and their
// look-alikes, its colour, its captioned frames, and greyed results that
// stay readable.

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QString>

class QPalette;

namespace kalkuron {

// The classic desktop scheme's colour for the text of inactive title bars,
// which this desktop does not have; the window and its labels wear it.
QColor WindowColour();

// The window's faces, each with a close look-alike that Debian ships:
// Liberation Sans has Arial's metrics and stands in for MS Sans Serif too.
// The look-alike is asked for by name where the face is missing, since a
// face fontconfig lacks costs a full fallback search at every use.
struct Faces {
    QString arial = Installed("Arial", "Liberation Sans");
    QString sansSerif = Installed("MS Sans Serif", "Liberation Sans");
    QString comic = Installed("Comic Sans MS", "Comic Neue");

    static QString Installed(const QString& face, const QString& lookAlike);
};

QFont BoldFont(const QString& face, double pointSize);

// A group frame whose caption is set into the top edge of its border, where
// Qt's own styles put it above the border.
class CaptionedFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The colour of a result's greyed text on its background: as grey as it can
// be while every glyph, as anti-aliasing paints it, stays readable at 4.5:1.
// Where the palette leaves no room for grey, the text colour itself.
QColor GreyedText(const QColor& text, const QColor& background);

// The greyed text of a disabled box under the palette: its enabled text
// colour, greyed on a disabled box's background.
QColor GreyedText(const QPalette& palette);

}  // namespace kalkuron
