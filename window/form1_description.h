#pragma once

// The window Form1 as it was designed, free of any toolkit: its title and
// size, its 21 controls with their captions, places, fonts and groups, and
// how the places come out in pixels. Every view builds its window from this
// description, with a loop; a view keeps only what its toolkit needs.

#include <optional>
#include <span>
#include <string>

#include "window/main_window_view.h"

namespace kalkuron {

// Places and sizes are in twips, the unit the window was designed in: 1440
// to the inch, so 15 to a pixel at 96 dots per inch.
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Pixels {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Pixels&) const = default;
};

// The window itself: it has one size, a title bar and a close box.
struct WindowDescription {
    const char* title;
    int clientWidth;  // twips
    int clientHeight;
};

inline constexpr WindowDescription kForm1{"Kalkuron", 5250, 4545};

// The controls, in the order the keyboard focus visits them.
enum class Control {
    Label1,
    Text1,
    Label2,
    Text2,
    Label3,
    Text3,
    Label4,
    Text4,
    Text5,
    Label5,
    Label6,
    Text6,
    Frame1,
    Option1,
    Option2,
    Option3,
    Option4,
    Frame2,
    Command2,
    Command3,
    Command4
};

inline constexpr int kControlCount = 21;
static_assert(static_cast<int>(Control::Command4) + 1 == kControlCount, "kControlCount counts Control, Command4 last");

// A result box is a text box that shows a result: read-only, greyed, never
// focused or selected.
enum class ControlKind { Label, InputBox, ResultBox, Frame, Option, Button };

// Every font the window names is bold and asks for the Central European
// character set, for the captions' ą, ó and ł. Dialog is the toolkit's own
// dialog font in regular weight, for the controls with no font of their own.
enum class FontRole { Dialog, Label, ResultLabel, Group, Compute };

struct FontDescription {
    const char* face;       // null for the toolkit's dialog font
    const char* lookAlike;  // a face with the same metrics that Linux desktops ship
    double points;
};

struct ControlDescription {
    Control control;
    const char* name;
    ControlKind kind;
    const char* caption;  // UTF-8
    Twips place;          // on the window's client area, whatever groups it
    FontRole font;
    // The frame the control lies within, which groups it for screen readers.
    std::optional<Control> frame;
    // For a label, the box it names.
    std::optional<Control> names;
    bool enabled;  // as the window is created; Load then sets the inputs
    // For an option, the figure it chooses.
    std::optional<FigureKind> figure;
};

// All 21, in focus order. Options start with none selected; there is one
// option for each figure, in the order of kAllFigures.
std::span<const ControlDescription> Form1Controls();
const ControlDescription& Describe(Control control);
const FontDescription& Describe(FontRole role);

Control ControlOf(TextBox box);
Control OptionOf(FigureKind figure);
// The figure of an option; none for any other control.
std::optional<FigureKind> FigureOf(Control control);

// What a box is called, for screen readers: the caption of the label that
// names it, without its colon ("Pole" for Text5).
std::string NameOf(Control box);

// A length in twips as whole pixels at a resolution, rounded half away from
// zero, as Windows' MulDiv does.
int PixelsAt(int twips, int dpi);
Pixels PixelsAt(const Twips& place, int dpi);

// A font's height in whole pixels at a resolution.
int FontPixelsAt(double points, int dpi);

// The width of a label whose caption, as its font draws it, may be wider
// than its place ("h:" is): wide enough for the caption, as far as the box it
// names leaves room, and never narrower than its place.
int LabelWidthAt(const ControlDescription& label, int captionWidth, int dpi);

}  // namespace kalkuron
