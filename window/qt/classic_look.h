#pragma once

// The window's classic look on today's desktops: its faces and their
// look-alikes, its colours, its captioned frames, and greyed results that
// stay readable.

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QStringList>

#include "window/colour_rules.h"
#include "window/form1_description.h"

class QPalette;

namespace kalkuron {

QColor ToQColor(Rgb colour);
Rgb ToRgb(const QColor& colour);

// The font of a role that names a face: bold, at its points, in the face
// where it is among the installed families, else in its look-alike. The
// look-alike is asked for by name, since a face fontconfig lacks costs a full
// fallback search at every use.
QFont RoleFont(FontRole role, const QStringList& installedFamilies);

// A group frame whose caption is set into the top edge of its border, where
// Qt's own styles put it above the border.
class CaptionedFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The greyed text of a disabled box under the palette: its own grey,
// darkened as far as it takes to read on a disabled box's background.
QColor GreyedText(const QPalette& palette);

}  // namespace kalkuron
