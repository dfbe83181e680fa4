#include "window/web/page.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "window/colour_rules.h"
#include "window/form1_description.h"

namespace kalkuron {
namespace {

// A browser has no system colours to read: the page takes Windows' own
// for the faces of buttons and greyed text.
constexpr Rgb kButtonFace{240, 240, 240};
constexpr Rgb kGreyText{109, 109, 109};

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

const char* FontClass(FontRole role) {
    switch (role) {
        case FontRole::Dialog: return "font-dialog";
        case FontRole::Label: return "font-label";
        case FontRole::ResultLabel: return "font-result-label";
        case FontRole::Group: return "font-group";
        case FontRole::Compute: return "font-compute";
    }
    return "";
}

std::string Colour(Rgb colour) {
    return "rgb(" + std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
           std::to_string(colour.blue) + ")";
}

// A length of the window in CSS pixels, which scale with it.
std::string Length(int pixels) { return "calc(" + std::to_string(pixels) + " * var(--px))"; }

std::string FontFamily(const FontDescription& font) {
    if (font.face == nullptr) return "system-ui, sans-serif";
    return "\"" + std::string(font.face) + "\", \"" + font.lookAlike + "\", sans-serif";
}

// Which of Text1..Text4 a box is; none for any other control.
std::optional<std::size_t> InputIndex(Control box) {
    for (std::size_t index = 0; index < kAllInputFields.size(); ++index) {
        if (ControlOf(BoxOf(kAllInputFields[index])) == box) return index;
    }
    return std::nullopt;
}

std::string ControlMarkup(const ControlDescription& control, const PageStart& start) {
    const std::string id = control.name;
    const std::string classes = FontClass(control.font);
    const std::string caption = Escaped(control.caption);
    switch (control.kind) {
        case ControlKind::Label:
            return "<label id=\"" + id + "\" class=\"label " + classes + "\" for=\"" + Describe(*control.names).name +
                   "\">" + caption + "</label>\n";
        case ControlKind::InputBox: {
            const std::optional<std::size_t> index = InputIndex(control.control);
            const bool enabled = index && start.inputsEnabled[*index];
            // A phone offers its keypad of digits and the decimal separator.
            // The focus starts in the first box.
            return "<input id=\"" + id + "\" class=\"box " + classes +
                   "\" type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\"" +
                   (enabled ? "" : " disabled") + (index && *index == 0 ? " autofocus" : "") + ">\n";
        }
        case ControlKind::ResultBox:
            // The whole result for screen readers, what fits for the eye.
            return "<output id=\"" + id + "\" class=\"result " + classes +
                   "\" aria-live=\"off\"><span class=\"shown\" aria-hidden=\"true\"></span>"
                   "<span class=\"whole visually-hidden\"></span></output>\n";
        case ControlKind::Frame:
            return "<fieldset id=\"" + id + "\" class=\"frame " + classes + "\"><legend>" + caption + "</legend>\n";
        case ControlKind::Option: {
            const bool checked = FigureOf(control.control) == start.selected;
            return "<label id=\"" + id + "\" class=\"option " + classes + "\"><input type=\"radio\" name=\"figure\"" +
                   (checked ? " checked" : "") + ">" + caption + "</label>\n";
        }
        case ControlKind::Button:
            return "<button id=\"" + id + "\" class=\"button " + classes + "\" type=\"button\">" + caption +
                   "</button>\n";
    }
    return {};
}

// Where the window's controls stand. As designed, the frames stand right of
// the boxes. On a screen much taller than wide (a phone held upright) the
// window is drawn larger with the frames below the results, and what follows
// them in focus order (OBLICZ) below the frames: each control keeps its
// size, and the eye meets the controls in the order the focus visits them.
struct Arrangement {
    int width = 0;  // the window's, in pixels at 96 dpi
    int height = 0;
    int framesLeft = 0;  // how far the frames move
    int framesDown = 0;
    int belowDown = 0;  // how far the controls after the frames move down
};

Arrangement Upright() {
    const int windowWidth = PixelsAt(kForm1.clientWidth, 96);
    const int windowHeight = PixelsAt(kForm1.clientHeight, 96);
    int left = windowWidth, right = 0, aboveBottom = 0, belowTop = windowHeight;
    int framesLeft = windowWidth, framesRight = 0, framesTop = windowHeight, framesBottom = 0;
    bool pastFrames = false;
    for (const ControlDescription& control : Form1Controls()) {
        const Pixels place = PixelsAt(control.place, 96);
        if (control.kind == ControlKind::Frame) {
            pastFrames = true;
            framesLeft = std::min(framesLeft, place.left);
            framesRight = std::max(framesRight, place.left + place.width);
            framesTop = std::min(framesTop, place.top);
            framesBottom = std::max(framesBottom, place.top + place.height);
        } else if (!control.frame) {
            left = std::min(left, place.left);
            right = std::max(right, place.left + place.width);
            if (pastFrames) {
                belowTop = std::min(belowTop, place.top);
            } else {
                aboveBottom = std::max(aboveBottom, place.top + place.height);
            }
        }
    }
    // The frames take the place of what follows them, centred, and that
    // moves down by their height and the space that was above it.
    Arrangement upright;
    upright.width = right + left;
    upright.framesLeft = framesLeft - (upright.width - (framesRight - framesLeft)) / 2;
    upright.framesDown = belowTop - framesTop;
    upright.belowDown = framesBottom - framesTop + belowTop - aboveBottom;
    upright.height = windowHeight + upright.belowDown;
    return upright;
}

// The smallest text's size, as large as the screen allows for a window of
// that size. (A length divided first is rounded first, in Firefox.)
std::string Fit(int width, int height, int smallestFont) {
    const std::string font = std::to_string(smallestFont * 100);
    return "--fit: min(" + font + "vw / " + std::to_string(width) + ", " + font + "svh / " + std::to_string(height) +
           ");";
}

// The smallest text of the window, in pixels at its own size.
int SmallestFont() {
    int smallest = FontPixelsAt(9, 96);
    for (const ControlDescription& control : Form1Controls()) {
        const FontDescription& font = Describe(control.font);
        if (font.face != nullptr) smallest = std::min(smallest, FontPixelsAt(font.points, 96));
    }
    return smallest;
}

// A control's place within its frame, or on the window.
Pixels PlaceWithin(const ControlDescription& control) {
    Pixels place = PixelsAt(control.place, 96);
    if (control.frame) {
        const Pixels frame = PixelsAt(Describe(*control.frame).place, 96);
        place.left -= frame.left;
        place.top -= frame.top;
    }
    return place;
}

// A control's place and size. A caption the reader's text settings make
// wider than its control widens it: a label towards the left, from the box
// it names; an option to the right; a button both ways, from its middle.
std::string PlaceRule(const ControlDescription& control) {
    const Pixels place = PlaceWithin(control);
    std::string rule = std::string("#") + control.name + " { top: " + Length(place.top) +
                       "; height: " + Length(place.height) + "; ";
    switch (control.kind) {
        case ControlKind::Label: {
            // Its caption ends where the box it names begins.
            const int width = control.names ? PlaceWithin(Describe(*control.names)).left - place.left : place.width;
            rule += "left: " + Length(place.left + width) + "; min-width: " + Length(width) + "; translate: -100%; ";
            break;
        }
        case ControlKind::Option:
            rule += "left: " + Length(place.left) + "; min-width: " + Length(place.width) + "; ";
            break;
        case ControlKind::Button:
            rule += "left: calc(" + std::to_string(place.left * 2 + place.width) +
                    " / 2 * var(--px)); min-width: " + Length(place.width) + "; translate: -50%; ";
            break;
        default: rule += "left: " + Length(place.left) + "; width: " + Length(place.width) + "; ";
    }
    rule += "}\n";
    // A label's click goes to its box: a finger's room around the box.
    if (control.kind == ControlKind::Label && control.names && Describe(*control.names).kind == ControlKind::InputBox) {
        const Pixels box = PixelsAt(Describe(*control.names).place, 96);
        rule += std::string("#") + control.name + "::after { left: 100%; width: " + Length(box.width) +
                "; top: min(0px, (" + Length(box.height) + " - 24px) / 2); height: max(" + Length(box.height) +
                ", 24px); }\n";
    }
    return rule;
}

}  // namespace

std::string Form1Markup(const PageStart& start) {
    std::string markup = "<main id=\"Form1\">\n<h1 class=\"visually-hidden\">" + Escaped(kForm1.title) + "</h1>\n";
    std::optional<Control> openFrame;
    for (const ControlDescription& control : Form1Controls()) {
        if (openFrame && control.frame != openFrame) {
            markup += "</fieldset>\n";
            openFrame.reset();
        }
        markup += ControlMarkup(control, start);
        if (control.kind == ControlKind::Frame) openFrame = control.control;
    }
    if (openFrame) markup += "</fieldset>\n";
    markup +=
        "<div id=\"Announcement\" class=\"visually-hidden\" aria-live=\"polite\"></div>\n"
        "<div id=\"Whole\" class=\"font-dialog\" popover></div>\n"
        "<dialog id=\"Message\" aria-labelledby=\"MessageTitle\" aria-describedby=\"MessageText\">\n"
        "<h2 id=\"MessageTitle\"></h2>\n"
        "<div class=\"message\"><span id=\"MessageIcon\" aria-hidden=\"true\"></span><p id=\"MessageText\"></p></div>\n"
        "<form method=\"dialog\"><button id=\"MessageOk\">OK</button></form>\n"
        "</dialog>\n"
        "</main>\n";
    return markup;
}

std::string Form1Stylesheet() {
    const int width = PixelsAt(kForm1.clientWidth, 96);
    const int height = PixelsAt(kForm1.clientHeight, 96);
    const int smallest = SmallestFont();
    // How large the window is drawn: as large as the screen allows in the
    // arrangement that draws it larger (--fit), within 1 and 3 times its own
    // size at the reader's default text size (16 px in most browsers). Its
    // smallest text at that size, as the browser draws it, sets the unit
    // --px, CSS pixels to one of the window's own: a minimum font size the
    // reader has set makes the whole window larger, and every caption keeps
    // its room. The line height is its own here, or the reader's line
    // spacing would scale the window as well.
    std::string css = "@property --px { syntax: \"<length>\"; inherits: true; initial-value: 1px; }\n";
    css += "#Form1 { " + Fit(width, height, smallest) + " font-size: clamp(" + std::to_string(smallest) +
           "rem / 16, var(--fit), " + std::to_string(3 * smallest) +
           "rem / 16); line-height: 1 !important; --px: calc(1lh / " + std::to_string(smallest) +
           "); width: " + Length(width) + "; height: " + Length(height) +
           "; background: " + Colour(WindowColour(std::nullopt, kCaptionText)) + "; }\n";
    css += ".label { color: " + Colour(kCaptionText) + "; }\n";
    css += ".frame, .option, .result { background: " + Colour(kButtonFace) + "; }\n";
    css += ".result { color: " + Colour(GreyedText(kGreyText, kCaptionText, kButtonFace)) + "; }\n";
    for (const FontRole role :
         {FontRole::Dialog, FontRole::Label, FontRole::ResultLabel, FontRole::Group, FontRole::Compute}) {
        const FontDescription& font = Describe(role);
        // The dialog font is the size of Windows' own, 9 points.
        const double points = font.face != nullptr ? font.points : 9;
        css += std::string(".") + FontClass(role) + " { font: " + (font.face != nullptr ? "bold " : "") +
               Length(FontPixelsAt(points, 96)) + " " + FontFamily(font) + "; }\n";
    }
    for (const ControlDescription& control : Form1Controls()) css += PlaceRule(control);

    const Arrangement upright = Upright();
    css += "@media (max-aspect-ratio: " + std::to_string(width) + " / " + std::to_string(upright.height) + ") {\n";
    css += "#Form1 { " + Fit(upright.width, upright.height, smallest) + " width: " + Length(upright.width) +
           "; height: " + Length(upright.height) + "; }\n";
    bool pastFrames = false;
    for (const ControlDescription& control : Form1Controls()) {
        if (control.frame) continue;
        const Pixels place = PixelsAt(control.place, 96);
        if (control.kind == ControlKind::Frame) {
            pastFrames = true;
            css += std::string("#") + control.name + " { left: " + Length(place.left - upright.framesLeft) +
                   "; top: " + Length(place.top + upright.framesDown) + "; }\n";
        } else if (pastFrames) {
            css += std::string("#") + control.name + " { top: " + Length(place.top + upright.belowDown) + "; }\n";
        }
    }
    css += "}\n";
    return css;
}

}  // namespace kalkuron
