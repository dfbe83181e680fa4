#include "window/web/page.h"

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
            return "<label id=\"" + id + "\" class=\"option " + classes +
                   "\"><input type=\"radio\" name=\"figure\"" + (checked ? " checked" : "") + ">" + caption +
                   "</label>\n";
        }
        case ControlKind::Button:
            return "<button id=\"" + id + "\" class=\"button " + classes + "\" type=\"button\">" + caption +
                   "</button>\n";
    }
    return {};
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
    std::string css = ":root { --px: min(1px, calc(100vw / " + std::to_string(width) + "), calc(100vh / " +
                      std::to_string(height) + ")); }\n";
    css += "#Form1 { width: " + Length(width) + "; height: " + Length(height) +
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
    for (const ControlDescription& control : Form1Controls()) {
        Pixels place = PixelsAt(control.place, 96);
        // A control within a frame is placed within it.
        if (control.frame) {
            const Pixels frame = PixelsAt(Describe(*control.frame).place, 96);
            place.left -= frame.left;
            place.top -= frame.top;
        }
        css += std::string("#") + control.name + " { left: " + Length(place.left) + "; top: " + Length(place.top) +
               "; height: " + Length(place.height) + "; ";
        if (control.kind == ControlKind::Label) {
            // As wide as its caption, within its place and the room its box leaves.
            css += "min-width: " + Length(place.width) + "; max-width: " +
                   Length(LabelWidthAt(control, place.width * 1000, 96)) + "; width: max-content; }\n";
        } else {
            css += "width: " + Length(place.width) + "; }\n";
        }
    }
    return css;
}

}  // namespace kalkuron
