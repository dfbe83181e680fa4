/*
 * Holds the window's layout as constant tables and answers lookups and pixel conversions from
 * them. Lookups by control, font role or figure index a table directly with the enumerator's
 * value, so the order of rows carries meaning; compile-time checks guard the order of the controls
 * and their options. Label names and widths follow the link from a label's row to the box it
 * names. Everything is constant, so calls may come in any order.
 */
#include "window/form1_description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace kalkuron {
namespace {

using enum Control;
using enum ControlKind;
using enum FigureKind;

constexpr std::array<ControlDescription, kControlCount> kControls{{
    {Label1, "Label1", Label, "a:", {720, 720, 255, 255}, FontRole::Label, {}, Text1, true, {}},
    {Text1, "Text1", InputBox, "", {960, 720, 1215, 285}, FontRole::Dialog, {}, {}, true, {}},
    {Label2, "Label2", Label, "b:", {720, 1080, 255, 255}, FontRole::Label, {}, Text2, true, {}},
    {Text2, "Text2", InputBox, "", {960, 1080, 1215, 285}, FontRole::Dialog, {}, {}, true, {}},
    {Label3, "Label3", Label, "h:", {720, 1440, 135, 255}, FontRole::Label, {}, Text3, true, {}},
    {Text3, "Text3", InputBox, "", {960, 1440, 1215, 285}, FontRole::Dialog, {}, {}, true, {}},
    {Label4, "Label4", Label, "r:", {720, 1800, 255, 255}, FontRole::Label, {}, Text4, true, {}},
    {Text4, "Text4", InputBox, "", {960, 1800, 1215, 285}, FontRole::Dialog, {}, {}, true, {}},
    {Text5, "Text5", ResultBox, "", {1320, 2640, 1215, 285}, FontRole::Dialog, {}, {}, false, {}},
    {Label5, "Label5", Label, "Pole :", {600, 2640, 615, 255}, FontRole::ResultLabel, {}, Text5, true, {}},
    {Label6, "Label6", Label, "Obwód :", {360, 3000, 975, 255}, FontRole::ResultLabel, {}, Text6, true, {}},
    {Text6, "Text6", ResultBox, "", {1320, 3000, 1215, 285}, FontRole::Dialog, {}, {}, false, {}},
    {Frame1, "Frame1", Frame, "Kalkuron", {3000, 600, 1695, 1815}, FontRole::Group, {}, {}, true, {}},
    {Option1, "Option1", Option, "kwadrat", {3240, 840, 1215, 255}, FontRole::Group, Frame1, {}, true, Square},
    {Option2, "Option2", Option, "prostokąt", {3240, 1200, 1215, 255}, FontRole::Group, Frame1, {}, true, Rectangle},
    {Option3, "Option3", Option, "trójkąt", {3240, 1560, 1215, 255}, FontRole::Group, Frame1, {}, true, Triangle},
    {Option4, "Option4", Option, "koło", {3240, 1920, 1215, 255}, FontRole::Group, Frame1, {}, true, Circle},
    {Frame2, "Frame2", Frame, "Info", {3000, 2520, 1695, 1215}, FontRole::Group, {}, {}, true, {}},
    {Command2, "Command2", Button, "o programie", {3240, 2880, 1215, 255}, FontRole::Dialog, Frame2, {}, true, {}},
    {Command3, "Command3", Button, "o autorze", {3240, 3240, 1215, 255}, FontRole::Dialog, Frame2, {}, true, {}},
    {Command4, "Command4", Button, "OBLICZ", {600, 3720, 2055, 495}, FontRole::Compute, {}, {}, true, {}},
}};

// Liberation Sans has Arial's metrics, and stands in for MS Sans Serif too.
constexpr std::array<FontDescription, 5> kFonts{{
    {nullptr, nullptr, 0},                       // Dialog
    {"Arial", "Liberation Sans", 9},             // Label
    {"Arial", "Liberation Sans", 11.25},         // ResultLabel
    {"MS Sans Serif", "Liberation Sans", 8.25},  // Group
    {"Comic Sans MS", "Comic Neue", 12},         // Compute
}};

// Describe indexes kControls without a search, which is only right while this holds. A missing row
// is caught too: the array's last element is then zeroed and reads as Label1.
constexpr bool InFocusOrder() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (static_cast<std::size_t>(kControls[i].control) != i) return false;
    }
    return true;
}
static_assert(InFocusOrder(), "a control's row is its place in Control, the focus order");

// The option of each figure, by the figure's place in kAllFigures.
constexpr std::array<Control, kAllFigures.size()> kOptions = [] {
    std::array<Control, kAllFigures.size()> options{};
    std::size_t next = 0;
    for (const ControlDescription& control : kControls) {
        if (control.figure) options[next++] = control.control;
    }
    return options;
}();

// Only options choose a figure, one option each, in the order of kAllFigures.
constexpr bool OneOptionPerFigure() {
    std::size_t options = 0;
    for (const ControlDescription& control : kControls) {
        if ((control.kind == ControlKind::Option) != control.figure.has_value()) return false;
        // The count is tested before kAllFigures is indexed, so a surplus option fails the check
        // instead of reading past the end.
        if (control.figure && (options >= kAllFigures.size() || *control.figure != kAllFigures[options++]))
            return false;
    }
    // Catches a figure left without an option, which the loop alone would pass.
    return options == kAllFigures.size();
}
static_assert(OneOptionPerFigure(), "each figure has its option, in the order of kAllFigures");

}  // namespace

std::span<const ControlDescription> Form1Controls() { return kControls; }

const ControlDescription& Describe(Control control) { return kControls[static_cast<std::size_t>(control)]; }

// No assertion ties kFonts to FontRole: a new role needs its row at the same position.
const FontDescription& Describe(FontRole role) { return kFonts[static_cast<std::size_t>(role)]; }

Control ControlOf(TextBox box) {
    // In TextBox order. A fixed offset into Control would not do, as labels stand between the
    // boxes: Text4 is row 7, Text5 row 8, Text6 row 11.
    constexpr std::array boxes{Text1, Text2, Text3, Text4, Text5, Text6};
    return boxes[static_cast<std::size_t>(box)];
}

// Takes the figure's numeric value as its place in kAllFigures, so the two orders have to agree.
Control OptionOf(FigureKind figure) { return kOptions[static_cast<std::size_t>(figure)]; }

std::optional<FigureKind> FigureOf(Control control) { return Describe(control).figure; }

std::string NameOf(Control box) {
    for (const ControlDescription& control : kControls) {
        // An empty names differs from every box, so rows that name nothing are skipped. A control
        // no label names, such as Command4, ends with an empty string.
        if (control.names != box) continue;
        std::string_view caption = control.caption;
        while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.remove_suffix(1);
        return std::string(caption);
    }
    return {};
}

int PixelsAt(int twips, int dpi) {
    // Widened before multiplying, so the product cannot overflow int.
    const long long scaled = static_cast<long long>(twips) * dpi;
    // Adding 720, half the divisor, rounds; negatives are mirrored because integer division
    // truncates toward zero. At 144 dpi, 255 twips give 36720 / 1440 = 25.5, so 26, and -255 gives
    // -26.
    return static_cast<int>(scaled >= 0 ? (scaled + 720) / 1440 : -((-scaled + 720) / 1440));
}

Pixels PixelsAt(const Twips& place, int dpi) {
    // Width and height are rounded on their own, not from the edges, so controls of equal size
    // stay equal wherever they stand.
    return {PixelsAt(place.left, dpi), PixelsAt(place.top, dpi), PixelsAt(place.width, dpi),
            PixelsAt(place.height, dpi)};
}

// A point is 1/72 inch: 11.25 points at 96 dpi make 15 pixels.
int FontPixelsAt(double points, int dpi) { return static_cast<int>(std::lround(points * dpi / 72.0)); }

int LabelWidthAt(const ControlDescription& label, int captionWidth, int dpi) {
    const int width = PixelsAt(label.place.width, dpi);
    if (!label.names) return width;
    // The gap between the two left edges as rounded to pixels. captionWidth must be in pixels at
    // the same dpi.
    const int room = PixelsAt(Describe(*label.names).place.left, dpi) - PixelsAt(label.place.left, dpi);
    // The place's width wins last, even over the room. At 96 dpi Label3 is 9 wide with 16 of room:
    // a caption of 12 gives 12, one of 20 gives 16. Label1 stays 17 although its room is 16.
    return std::max(width, std::min(captionWidth, room));
}

}  // namespace kalkuron
