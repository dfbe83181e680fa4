// The window's description, colours and long results, without a toolkit:
// the description against the table every view is checked against, the
// rules against figures worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "tests/named_rows.h"
#include "tests/window/expected_form1.h"
#include "window/colour_rules.h"
#include "window/form1_description.h"
#include "window/result_text.h"

namespace kalkuron {
namespace {

// The words are the ones the expected table uses for a kind, so they must change together with it.
// The switch has no default, which lets the compiler warn when a new kind has no case here; a
// value outside the enumeration falls through to the empty string.
const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return "label";
        case ControlKind::InputBox: return "input";
        case ControlKind::ResultBox: return "result";
        case ControlKind::Frame: return "frame";
        case ControlKind::Option: return "option";
        case ControlKind::Button: return "button";
    }
    return "";
}

// Two overloads turn the table's place and the computed one into the same type, so that EXPECT_EQ
// can compare them and print all four numbers on a mismatch. Both must list them in the same
// order: left, top, width, height.
std::vector<int> Numbers(const ExpectedPlace& place) { return {place.left, place.top, place.width, place.height}; }
std::vector<int> Numbers(const Pixels& place) { return {place.left, place.top, place.width, place.height}; }

TEST(Form1Description, IsTheTableInFocusOrderAtBothResolutions) {
    const std::vector<ExpectedControl> expected = ExpectedControls();
    // This must be an ASSERT: the loop below runs to the table's length and indexes the
    // description with the same i, so a shorter description would be read past its end.
    ASSERT_EQ(Form1Controls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ControlDescription& control = Form1Controls()[i];
        const ExpectedControl& row = expected[i];
        // Every row runs the same lines of checks, so without the control's name in the trace a
        // failure would not tell which control it belongs to.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(control.name, row.name);
        EXPECT_EQ(KindName(control.kind), row.kind);
        // A control without a frame stands directly on the window, which the table writes as the
        // parent "Form1".
        EXPECT_EQ(control.frame ? Describe(*control.frame).name : "Form1", row.parent);
        EXPECT_EQ(control.caption, row.caption);
        EXPECT_EQ(Numbers(PixelsAt(control.place, 96)), Numbers(row.at96));
        EXPECT_EQ(Numbers(PixelsAt(control.place, 144)), Numbers(row.at144));
        EXPECT_EQ(control.enabled, row.enabled);
        const FontDescription& font = Describe(control.font);
        // A font may come without a face, which the table writes as "-". Its size is then left
        // unchecked, since the points and pixels of such a row are compared only when there is a
        // face.
        EXPECT_EQ(font.face != nullptr ? font.face : "-", row.face);
        if (font.face != nullptr) {
            EXPECT_EQ(font.points, row.points);
            EXPECT_EQ(FontPixelsAt(font.points, 96), row.fontPixels96);
            EXPECT_EQ(FontPixelsAt(font.points, 144), row.fontPixels144);
        }
    }
}

TEST(Form1Description, IsAWindowOf350By303PixelsTitledKalkuron) {
    EXPECT_EQ(std::string(kForm1.title), "Kalkuron");
    EXPECT_EQ(PixelsAt(kForm1.clientWidth, 96), 350);
    EXPECT_EQ(PixelsAt(kForm1.clientHeight, 96), 303);
    EXPECT_EQ(PixelsAt(kForm1.clientWidth, 144), 525);
    // The client height is 303 at 96 dpi, and 303 × 144 / 96 gives a half pixel, which has to
    // round up. The width, 350 × 1.5 = 525, comes out whole and would not show a change in
    // rounding.
    EXPECT_EQ(PixelsAt(kForm1.clientHeight, 144), 455);  // 454.5
}

TEST(Form1Description, EachLabelNamesTheBoxBesideIt) {
    // The first pair is spelled out because it gives the list its element type; the bare braces
    // after it are converted to that type.
    for (const auto& [label, box] : {std::pair{Control::Label1, Control::Text1},
                                     {Control::Label2, Control::Text2},
                                     {Control::Label3, Control::Text3},
                                     {Control::Label4, Control::Text4},
                                     {Control::Label5, Control::Text5},
                                     {Control::Label6, Control::Text6}}) {
        EXPECT_EQ(Describe(label).names, box) << Describe(label).name;
    }
    EXPECT_EQ(NameOf(Control::Text1), "a");
    EXPECT_EQ(NameOf(Control::Text5), "Pole");
    EXPECT_EQ(NameOf(Control::Text6), "Obwód");
    EXPECT_EQ(AnnouncedResults("4", "8"), "Pole 4, Obwód 8");
    EXPECT_EQ(ControlOf(TextBox::Text5), Control::Text5);
    EXPECT_EQ(OptionOf(FigureKind::Triangle), Control::Option3);
    EXPECT_EQ(FigureOf(Control::Option4), FigureKind::Circle);
    // A button stands for no figure, so the lookup answers with an empty optional instead of some
    // default figure.
    EXPECT_EQ(FigureOf(Control::Command4), std::nullopt);
}

// Each figure's option, by its caption, and each box, by the label that
// names it: the bindings a user meets, whichever toolkit draws them.
TEST(Form1Description, BindsEachFigureToItsOptionAndEachInputToItsBox) {
    using enum FigureKind;
    // One row for each figure: a figure without one fails on its empty row.
    const std::array<std::tuple<FigureKind, const char*, const char*>, kAllFigures.size()> options{{
        {Square, "Option1", "kwadrat"},
        {Rectangle, "Option2", "prostokąt"},
        {Triangle, "Option3", "trójkąt"},
        {Circle, "Option4", "koło"},
    }};
    for (const auto& [figure, option, caption] : options) {
        const ControlDescription& described = Describe(OptionOf(figure));
        EXPECT_STREQ(described.name, option);
        EXPECT_STREQ(described.caption, caption);
        // The way back from the option must lead to the figure it was reached from. Two figures
        // sharing one option would fail here for at least one of them.
        EXPECT_EQ(FigureOf(described.control), figure);
    }
    // The round trip above covers only the options. This loop covers the other controls too: a
    // label, box, frame or button that yields a figure fails, and so does an option that yields
    // none.
    for (const ControlDescription& control : Form1Controls()) {
        EXPECT_EQ(FigureOf(control.control).has_value(), control.kind == ControlKind::Option) << control.name;
    }
    using enum InputField;
    // Each row follows the whole chain: input field to text box, text box to control, control to
    // its own name and to the label a user reads beside it. A swap at any link shows up as a wrong
    // name or label.
    for (const auto& [field, box, name, label] : {std::tuple{A, TextBox::Text1, "Text1", "a"},
                                                  {B, TextBox::Text2, "Text2", "b"},
                                                  {H, TextBox::Text3, "Text3", "h"},
                                                  {R, TextBox::Text4, "Text4", "r"}}) {
        EXPECT_EQ(BoxOf(field), box);
        EXPECT_STREQ(Describe(ControlOf(box)).name, name);
        EXPECT_EQ(NameOf(ControlOf(box)), label);
    }
    // The result boxes belong to no input field in the table above, so their chain starts at the
    // text box, and their kind is checked instead.
    for (const auto& [box, name, label] :
         {std::tuple{TextBox::Text5, "Text5", "Pole"}, {TextBox::Text6, "Text6", "Obwód"}}) {
        EXPECT_STREQ(Describe(ControlOf(box)).name, name);
        EXPECT_EQ(Describe(ControlOf(box)).kind, ControlKind::ResultBox);
        EXPECT_EQ(NameOf(ControlOf(box)), label);
    }
}

// Both widths are in pixels at the row's dpi: captionWidth is what the caption measures, width is
// what the label should get.
struct LabelWidthRow {
    std::string name;
    int dpi;
    int captionWidth;
    int width;
};

class ALabelsWidth : public testing::TestWithParam<LabelWidthRow> {};

// "h:" is designed 9 pixels wide at 96 dpi and its box stands 16 pixels on.
TEST_P(ALabelsWidth, FitsItsCaptionAsFarAsItsBoxLeavesRoom) {
    // The caption's width is held between the designed width and the distance to the box. At 96
    // dpi, 5 is raised to 9, 12 stays and 30 is cut to 16. At 144 dpi the room grows to 16 × 1.5 =
    // 24, so 19 stays and 40 is cut to 24.
    EXPECT_EQ(LabelWidthAt(Describe(Control::Label3), GetParam().captionWidth, GetParam().dpi), GetParam().width);
}

// The last argument names each test after its row. GoogleTest needs these names to be unique
// within the suite and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(, ALabelsWidth,
                         testing::Values(LabelWidthRow{"NarrowCaptionKeepsItsPlace", 96, 5, 9},
                                         LabelWidthRow{"WiderCaptionShowsWhole", 96, 12, 12},
                                         LabelWidthRow{"CaptionWiderThanTheRoom", 96, 30, 16},
                                         LabelWidthRow{"At144Dpi", 144, 19, 19},
                                         LabelWidthRow{"At144DpiUpToTheBox", 144, 40, 24}),
                         RowName<LabelWidthRow>);

TEST(ContrastRatio, FollowsWcag) {
    // WCAG divides the lighter luminance plus 0.05 by the darker plus 0.05: 1.05 / 0.05 = 21 for
    // black and white, and 1 for two equal colours.
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21);
    EXPECT_DOUBLE_EQ(ContrastRatio({90, 90, 90}, {90, 90, 90}), 1);
    // #767676 on white is the palest grey that reads at 4.5:1; #777777 does not.
    EXPECT_NEAR(ContrastRatio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.542, 0.001);
    // Here the lighter colour comes first, unlike in the lines above: the ratio must not depend on
    // the order of its arguments.
    EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0x77, 0x77, 0x77}), 4.478, 0.001);
}

// An empty inactiveTitleText stands for a system that has no such colour; window is the colour
// expected in the end.
struct WindowColourRow {
    std::string name;
    std::optional<Rgb> inactiveTitleText;
    Rgb captionText;
    Rgb window;
};

class TheWindowColour : public testing::TestWithParam<WindowColourRow> {};

TEST_P(TheWindowColour, IsTheSystemsOnlyWhereTheCaptionsReadAtFourAndAHalfToOne) {
    // The system's colour is kept when the caption text reads on it at 4.5:1 or better, and 192,
    // 192, 192 replaces it otherwise. Black on 200 grey reaches about 12.5:1 and keeps it; black
    // on the navy reaches about 1.3:1 and does not.
    EXPECT_EQ(WindowColour(GetParam().inactiveTitleText, GetParam().captionText), GetParam().window);
}

// JustReadable and JustUnreadable sit one grey level apart on either side of the limit, at 4.54:1
// and 4.48:1, so a threshold moved even slightly fails one of them.
INSTANTIATE_TEST_SUITE_P(
    , TheWindowColour,
    testing::Values(WindowColourRow{"WineDefault", Rgb{200, 200, 200}, {0, 0, 0}, {200, 200, 200}},
                    WindowColourRow{"FreshWindowsProfile", Rgb{0, 0, 0}, {0, 0, 0}, {192, 192, 192}},
                    WindowColourRow{"JustReadable", Rgb{255, 255, 255}, {0x76, 0x76, 0x76}, {255, 255, 255}},
                    WindowColourRow{"JustUnreadable", Rgb{255, 255, 255}, {0x77, 0x77, 0x77}, {192, 192, 192}},
                    WindowColourRow{"DarkNavy", Rgb{0, 0, 128}, {0, 0, 0}, {192, 192, 192}},
                    WindowColourRow{"NoSuchSystemColour", std::nullopt, {0, 0, 0}, {192, 192, 192}}),
    RowName<WindowColourRow>);

// The search starts at grey and moves toward text, and each step is judged against background;
// greyed is the step it should stop at.
struct GreyedRow {
    std::string name;
    Rgb grey;
    Rgb text;
    Rgb background;
    Rgb greyed;
};

class GreyedResults : public testing::TestWithParam<GreyedRow> {};

TEST_P(GreyedResults, AreTheGreyDarkenedOnlyAsFarAsAThinStrokeNeedsToRead) {
    // The steps go toward the text, so on a dark background they lighten. QtDark: 45 hundredths
    // from 110 to 255 give 175, which painted 85 % over 53 leaves about 157 and 4.5:1, while step
    // 44 leaves 156 and falls short. Channels move separately: TintedKeepsItsHue stops at step 42,
    // with 153 down to 89 and blue from 204 to 145. When no step is enough, the text colour itself
    // is the answer.
    EXPECT_EQ(GreyedText(GetParam().grey, GetParam().text, GetParam().background), GetParam().greyed);
}

// Worked by hand: the first of the hundredth steps from the grey toward the
// text whose stroke, painted 85 % into a pixel, keeps 4.5:1 (on 239, a pixel
// of at most 108, which 85 reaches at the 55th step from 190).
INSTANTIATE_TEST_SUITE_P(
    , GreyedResults,
    testing::Values(GreyedRow{"QtLight", {190, 190, 190}, {0, 0, 0}, {239, 239, 239}, {85, 85, 85}},
                    GreyedRow{"QtDark", {110, 110, 110}, {255, 255, 255}, {53, 53, 53}, {175, 175, 175}},
                    GreyedRow{"WineLight", {0xA6, 0xA6, 0xA6}, {0, 0, 0}, {0xF5, 0xF5, 0xF5}, {88, 88, 88}},
                    GreyedRow{"WindowsTen", {0x6D, 0x6D, 0x6D}, {0, 0, 0}, {0xF0, 0xF0, 0xF0}, {86, 86, 86}},
                    GreyedRow{"ClassicGrey", {0x80, 0x80, 0x80}, {0, 0, 0}, {0xC0, 0xC0, 0xC0}, {59, 59, 59}},
                    GreyedRow{"TintedKeepsItsHue", {0x99, 0x99, 0xCC}, {0, 0, 0x40}, {0xFF, 0xFF, 0xF0}, {89, 89, 145}},
                    GreyedRow{"GreyThatReadsAlready", {0x40, 0x40, 0x40}, {0, 0, 0}, {255, 255, 255}, {64, 64, 64}},
                    // Black itself barely reads on 118: there is no room for grey.
                    GreyedRow{"NoRoomForGrey", {160, 160, 160}, {0, 0, 0}, {118, 118, 118}, {0, 0, 0}}),
    RowName<GreyedRow>);

// One unit a character, as a fixed-pitch font draws.
int Characters(std::string_view text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "…" with its three bytes
    // counts as one character, and so does a separator of two bytes.
    for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

// A proportional face: "1" narrow, the other digits wide, "…" wider still.
int Proportional(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with("…")) {
            width += 3;
            // The loop's own increment steps over one byte of the ellipsis, so only the remaining
            // two are added here.
            i += std::string_view("…").size() - 1;
        } else {
            // Any other byte counts 1, so a separator of several bytes would measure wider than
            // one character. Rows that use this measure should keep to a separator of one byte.
            width += text[i] == '1' ? 1 : (text[i] >= '0' && text[i] <= '9') ? 2 : 1;
        }
    }
    return width;
}

// The width is in the units of textWidth, which stands last so that rows can leave it out and
// count characters.
struct FitRow {
    std::string name;
    std::string result;
    std::string separator;
    int width;
    std::string shown;
    TextWidth textWidth = Characters;
};

class AResultBox : public testing::TestWithParam<FitRow> {};

TEST_P(AResultBox, ShowsWhatFitsOfTheResultWithItsSizeReadable) {
    const FitRow& row = GetParam();
    // The widest form that fits wins. For 1524138.3936, width 10 leaves room for one fraction
    // digit; at 9 the separator would stand with no digit after it, so it goes too; at 7 even the
    // integer part with its ellipsis, 8 wide, is too much, and the exponent form takes over.
    EXPECT_EQ(FitResult(row.result, NumberFormat{row.separator}, row.width, row.textWidth), row.shown);
}

// Digits are cut, not rounded: 9999800001 becomes 9.99…E+09, not 1E+10. The ellipsis appears only
// where a nonzero digit is lost, so 1524000000 shows as 1.524E+09. When nothing fits, the
// narrowest form is shown although it is too wide: "12" stays whole because 1…E+01 is wider, while
// 123456 ties with 1…E+05 at six and the marked form wins. In the last row the digits before the
// point measure 12 and the ellipsis 3, so 15 fits in 17, and one fraction digit would make it 18.
INSTANTIATE_TEST_SUITE_P(
    , AResultBox,
    testing::Values(FitRow{"FitsExactly", "1524138.3936", ".", 12, "1524138.3936"},
                    FitRow{"FractionCut", "1524138.3936", ".", 10, "1524138.3…"},
                    FitRow{"NoFractionDigitFits", "1524138.3936", ".", 9, "1524138…"},
                    FitRow{"IntegerPartAndEllipsis", "1524138.3936", ".", 8, "1524138…"},
                    FitRow{"IntegerPartTooWide", "1524138.3936", ".", 7, "1…E+06"},
                    FitRow{"WholeNumberInExponentForm", "9999800001", ".", 9, "9.99…E+09"},
                    FitRow{"WholeNumberOneDigit", "9999800001", ".", 6, "9…E+09"},
                    FitRow{"TrailingZerosLeftToTheExponent", "1524000000", ".", 9, "1.524E+09"},
                    FitRow{"PowerOfTen", "1000000000000", ".", 10, "1E+12"},
                    FitRow{"Exponent", "1.52415787532387E+300", ".", 11, "1.524…E+300"},
                    FitRow{"ExponentTwoDigits", "1.52415787532387E+300", ".", 9, "1.5…E+300"},
                    FitRow{"NegativeExponent", "4.9382715604938E-300", ".", 10, "4.93…E-300"},
                    FitRow{"Negative", "-1524138.3936", ".", 10, "-1524138…"},
                    FitRow{"Small", "0.000123456789012", ".", 8, "0.00012…"},
                    FitRow{"Comma", "1524138,3936", ",", 10, "1524138,3…"},
                    FitRow{"CommaInExponentForm", "9999800001", ",", 9, "9,99…E+09"},
                    // One character of two bytes: cut before it or after it, never inside.
                    FitRow{"SeparatorOfTwoBytes", "1524138\u066B3936", "\u066B", 10, "1524138\u066B3…"},
                    FitRow{"SeparatorOfTwoBytesLeftOut", "1524138\u066B3936", "\u066B", 9, "1524138…"},
                    FitRow{"SeparatorOfTwoBytesInExponent", "1\u066B52415787532387E+300", "\u066B", 9,
                           "1\u066B5…E+300"},
                    FitRow{"NarrowestExponent", "1.52415787532387E+300", ".", 1, "1…E+300"},
                    FitRow{"NarrowestPlain", "1524138.3936", ".", 1, "1…E+06"},
                    FitRow{"NothingNarrower", "12", ".", 1, "12"},
                    // Cut off by its box, the whole would read as another number.
                    FitRow{"NarrowestOfEqualWidth", "123456", ".", 3, "1…E+05"},
                    FitRow{"NoDigitToLeaveOut", "5E+300", ".", 2, "5E+300"},
                    FitRow{"MeasuredNotCounted", "1524138.3936", ".", 17, "1524138…", Proportional}),
    RowName<FitRow>);

}  // namespace
}  // namespace kalkuron
