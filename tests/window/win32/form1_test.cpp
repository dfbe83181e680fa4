/*
 * Drives a live Form1 window by typing, clicks, key presses and window messages, then compares
 * what its controls hold, paint and tell screen readers with a table of expected controls and with
 * rows of worked figures. Most suites stand on WindowTest: form_ is the window under test,
 * messages_ collects the message boxes a step raised, and helpers such as Type, Click and Press
 * act on it. State runs on within a test, so the order of steps matters: a calculation made first
 * leaves results that later steps must keep. Tests of painting render the window into a bitmap and
 * read its pixels.
 */
#include "window/win32/form1.h"

#include <commctrl.h>
#include <oleacc.h>

#include <array>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "tests/named_rows.h"
#include "tests/window/expected_form1.h"
#include "tests/window/shown_result.h"
#include "tests/window/win32/window_driver.h"
#include "window/win32/classic_look.h"

namespace kalkuron {
namespace {

using enum Control;

// The window class of each kind of control.
std::string ClassOf(const std::string& kind) {
    // Whatever is neither a label, an input nor a result counts as a button. That covers push
    // buttons, option buttons and frames, but a misspelt kind in the table would also be expected
    // to be a "Button".
    if (kind == "label") return "Static";
    if (kind == "input" || kind == "result") return "Edit";
    return "Button";
}

// GetWindowRect answers in screen coordinates. A RECT has the layout of two POINTs, so mapping two
// points turns both corners into the parent's client coordinates, which the table's places are
// compared with.
RECT ClientPlace(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The font handle stays the control's own and is not deleted here. If the control has no font set,
// the handle is null, nothing is read and the zeroed structure fails the comparison of face names.
LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// How wide a control's caption is drawn in its font.
int CaptionWidth(HWND control) {
    HDC dc = GetDC(control);
    // A fresh device context carries the system font, so the control's own font has to be selected
    // before measuring. The old one goes back before the release, because the control's font must
    // not stay selected in a context given back.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const std::wstring caption = Widen(WindowText(control));
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return static_cast<int>(size.cx);
}

// A control where the table places it: a label, though, may be wider, so
// that its caption shows whole, as far as the box beside it leaves room.
void ExpectPlace(HWND control, const ExpectedControl& row, const ExpectedPlace& expected) {
    const RECT actual = ClientPlace(control);
    EXPECT_EQ((std::array{actual.left, actual.top, actual.bottom - actual.top}),
              (std::array<LONG, 3>{expected.left, expected.top, expected.height}));
    // Left, top and height must match exactly for each kind; the width alone has slack, and for
    // labels only. A label has two lower bounds, the table's width and the drawn width of its
    // caption, and the wider of them decides.
    if (row.kind == "label") {
        EXPECT_GE(actual.right - actual.left, expected.width);
        EXPECT_GE(actual.right - actual.left, CaptionWidth(control)) << "the caption is cut off";
    } else {
        EXPECT_EQ(actual.right - actual.left, expected.width);
    }
}

// Ties a row of the expected table to the program's own control by name. A name without a control
// throws, which fails the test instead of letting it check some other control.
Control ControlNamed(const std::string& name) {
    for (const ControlDescription& control : Form1Controls()) {
        if (name == control.name) return control.control;
    }
    throw std::out_of_range(name);
}

// A face of "-" in the table means the system's message font at the given DPI, which differs
// between machines and so is asked for here. Other rows name their face, and its size comes from
// the 96 column or, for any other DPI, from the 144 column.
void ExpectFont(HWND control, const ExpectedControl& row, UINT dpi) {
    const LOGFONTW font = FontOf(control);
    if (row.face == "-") {
        NONCLIENTMETRICSW metrics{};
        // The call goes by cbSize to know which form of the structure it fills, so it has to be
        // set first.
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
        EXPECT_EQ(Narrow(font.lfFaceName), Narrow(metrics.lfMessageFont.lfFaceName));
        EXPECT_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight);
        EXPECT_LT(font.lfWeight, FW_BOLD);
    } else {
        EXPECT_EQ(Narrow(font.lfFaceName), row.face);
        // A negative lfHeight asks for a character height, a positive one for a cell height that
        // includes internal leading. The table's pixel counts are character heights, hence the
        // minus sign.
        EXPECT_EQ(font.lfHeight, -(dpi == 96 ? row.fontPixels96 : row.fontPixels144));
        EXPECT_EQ(font.lfWeight, FW_BOLD);
        EXPECT_EQ(font.lfCharSet, EASTEUROPE_CHARSET);
    }
}

using Form1Test = WindowTest;

// Runs once for each row of the table, so a failure names the control at fault.
class AControlOfTheTable : public WindowTest, public testing::WithParamInterface<ExpectedControl> {};

TEST_P(AControlOfTheTable, HasItsClassCaptionPlaceAndFontAt96Dpi) {
    // The place and font columns used below hold at 96 DPI alone; on a window of another scale the
    // comparisons would fail for the wrong reason, so the test stops here.
    ASSERT_EQ(GetDpiForWindow(form_->Handle()), 96U);
    const ExpectedControl& row = GetParam();
    HWND control = Item(ControlNamed(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), form_->Handle());
    EXPECT_EQ(ClassName(control), ClassOf(row.kind));
    EXPECT_EQ(WindowText(control), row.caption);
    // Load has disabled b, h and r since.
    const bool loadDisabled = row.name == "Text2" || row.name == "Text3" || row.name == "Text4";
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, row.enabled && !loadDisabled);
    ExpectPlace(control, row, row.at96);
    ExpectFont(control, row, 96);
}

// The row's name becomes the test's name, so names in the table must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, AControlOfTheTable, testing::ValuesIn(ExpectedControls()),
                         [](const testing::TestParamInfo<ExpectedControl>& info) { return info.param.name; });

// The order the controls lie in is the dialog manager's focus order: each
// label just before the box it names, which is how screen readers name an
// edit box, and the frames beneath everything.
TEST_F(Form1Test, HoldsTheControlsOfTheTableInTheOrderTheyLieIn) {
    std::vector<std::string> order;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one beneath it, so the walk runs from
    // the top of the stacking order down. A child whose id belongs to no Control is listed by its
    // class name, so a stray window shows up in the comparison instead of being passed over.
    for (HWND child = GetWindow(form_->Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::optional<Control> control = ControlOfId(GetDlgCtrlID(child));
        order.push_back(control ? Describe(*control).name : ClassName(child));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Label1",   "Text1",   "Label2",  "Text2",   "Label3",   "Text3",
                                               "Label4",   "Text4",   "Label5",  "Text5",   "Label6",   "Text6",
                                               "Option1",  "Option2", "Option3", "Option4", "Command2", "Command3",
                                               "Command4", "Frame1",  "Frame2"}));
}

// "h:" is designed 9 pixels wide, narrower than its caption.
TEST_F(Form1Test, ALabelShowsItsCaptionWholeAndStaysClearOfTheBoxBesideIt) {
    for (const auto& [label, box] : {std::pair{Label1, Text1},
                                     {Label2, Text2},
                                     {Label3, Text3},
                                     {Label4, Text4},
                                     {Label5, Text5},
                                     {Label6, Text6}}) {
        SCOPED_TRACE(Describe(label).name);
        const RECT place = ClientPlace(Item(label));
        EXPECT_GE(place.right - place.left, CaptionWidth(Item(label)));
        // Only a label grown past its designed width has to prove that it stops before its box.
        // One that kept its width lies where the table puts it, which the test of the table
        // checks.
        if (place.right - place.left > Expected(Describe(label).name).at96.width) {
            EXPECT_LE(place.right, ClientPlace(Item(box)).left);
        }
    }
    // Makes sure the loop above met at least one label that had to grow; without such a label its
    // check against the box would never run.
    const RECT h = ClientPlace(Item(Label3));
    EXPECT_GT(h.right - h.left, 9) << "\"h:\" needs more than its 9 pixels";
}

TEST_F(Form1Test, IsAFixedSizeWindowWithATitleAnIconAndACloseBoxAlone) {
    HWND window = form_->Handle();
    EXPECT_EQ(WindowText(window), "Kalkuron");
    // The client area is measured, not the outer frame, whose thickness depends on the system's
    // theme and settings.
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 350);
    EXPECT_EQ(client.bottom, 303);

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // Of the window commands, the system menu offers Move and Close.
    HMENU menu = GetSystemMenu(window, FALSE);
    // GetMenuState returns -1 for a command the menu does not hold, so these must have been
    // removed, not just greyed. Move and Close below must be there and be usable.
    for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        EXPECT_EQ(GetMenuState(menu, command, MF_BYCOMMAND), static_cast<UINT>(-1)) << command;
    }
    for (const UINT command : {SC_MOVE, SC_CLOSE}) {
        EXPECT_EQ(GetMenuState(menu, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0U) << command;
    }

    for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
        ICONINFO icon{};
        // GetIconInfo hands out copies of both bitmaps, which belong to the caller and are deleted
        // below. The icon itself stays the window's.
        ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, size, 0)), &icon));
        BITMAP picture{};
        GetObjectW(icon.hbmColor, sizeof picture, &picture);
        EXPECT_EQ(picture.bmWidth, GetSystemMetrics(size == ICON_BIG ? SM_CXICON : SM_CXSMICON));
        DeleteObject(icon.hbmColor);
        DeleteObject(icon.hbmMask);
    }
}

TEST_F(Form1Test, ClosingEndsTheProgramWithStatus0) {
    SendMessageW(form_->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(form_->Handle()));
    MSG message;
    // Takes the quit message off the thread's queue as well as checking it. Left there, it would
    // end the next message loop run on this thread by a later test.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0U);
}

// Refuses the creation of Kalkuron's window, as Windows does when it cannot
// make a window (under Wine, when its desktop did not start).
LRESULT CALLBACK RefuseKalkuronWindow(int code, WPARAM wParam, LPARAM lParam) {
    // At HCBT_CREATEWND, wParam is the handle of the window being made, and a nonzero return makes
    // its creation fail. The check of the class name lets the other windows of the thread through.
    if (code == HCBT_CREATEWND && ClassName(reinterpret_cast<HWND>(wParam)) == "Kalkuron") {
        // The code set here is the one the test expects to find in the exception that Form1
        // throws.
        SetLastError(ERROR_ACCESS_DENIED);
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Form1Creation, AWindowWindowsDoesNotCreateIsAnErrorWithTheSystemsCode) {
    // The hook covers this thread alone and its procedure lies in this program, so no module
    // handle is needed.
    const HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseKalkuronWindow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    try {
        Form1 form(GetModuleHandleW(nullptr), NumberFormat{"."});
        ADD_FAILURE() << "a window was made: " << ClassName(form.Handle());
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ERROR_ACCESS_DENIED);
    }
    // The hook outlives the form and would refuse the window of any later test on this thread.
    // Catching the exception above lets the test get as far as this line.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(FindWindowW(L"Kalkuron", nullptr), nullptr);
}

TEST_F(Form1Test, StartsWithTheSquareChosenAndEveryBoxEmpty) {
    // Comparing all four options as one array shows the whole pattern on failure, and also proves
    // that exactly one of them is chosen.
    EXPECT_EQ((std::array{Checked(Option1), Checked(Option2), Checked(Option3), Checked(Option4)}),
              (std::array{true, false, false, false}));
    for (const Control box : {Text1, Text2, Text3, Text4, Text5, Text6}) EXPECT_EQ(Text(box), "");
    EXPECT_EQ(Focused(), Text1);
}

// One figure's option and which of the four inputs it leaves enabled, in the order Text1 to Text4.
struct MaskRow {
    const char* name;
    Control option;
    std::array<bool, 4> enabled;  // Text1..Text4
};

class ChoosingAFigure : public WindowTest, public testing::WithParamInterface<MaskRow> {};

TEST_P(ChoosingAFigure, EnablesItsInputsEmptiesAllFourAndKeepsTheResults) {
    // A side of 2 leaves the results 4 and 8 in Text5 and Text6. The 7 typed afterwards gives the
    // choice something to empty, while the 4 and 8 must outlast it.
    Type(Text1, "2");
    Click(Command4);
    Type(Text1, "7");
    Click(GetParam().option);
    EXPECT_EQ((std::array{Enabled(Text1), Enabled(Text2), Enabled(Text3), Enabled(Text4)}), GetParam().enabled);
    for (const Control box : {Text1, Text2, Text3, Text4}) EXPECT_EQ(Text(box), "");
    EXPECT_EQ(Text(Text5), "4");
    EXPECT_EQ(Text(Text6), "8");
    EXPECT_FALSE(Enabled(Text5) || Enabled(Text6));
}

// The square has no row: it is chosen from the start, so clicking it would be no change of figure
// and would empty nothing.
INSTANTIATE_TEST_SUITE_P(, ChoosingAFigure,
                         testing::Values(MaskRow{"Rectangle", Option2, {true, true, false, false}},
                                         MaskRow{"Triangle", Option3, {true, false, true, false}},
                                         MaskRow{"Circle", Option4, {false, false, false, true}}),
                         RowName<MaskRow>);

TEST_F(Form1Test, AClickOnTheChosenFigureKeepsWhatWasTyped) {
    Type(Text1, "12");
    Click(Option1);
    EXPECT_EQ(Text(Text1), "12");
    // Going to another figure and back does empty the box. So it is the change of figure that
    // clears the inputs, not the click.
    Click(Option2);
    Click(Option1);
    EXPECT_EQ(Text(Text1), "");
}

// What to type into which box, and the exact texts expected in Text5 and Text6 when numbers are
// written with this separator.
struct ComputeRow {
    const char* name;
    Control option;
    std::vector<std::pair<Control, std::string>> typed;
    const char* separator;
    const char* area;
    const char* perimeter;
};

class Computing : public WindowTest, public testing::WithParamInterface<ComputeRow> {};

TEST_P(Computing, ShowsTheAreaAndPerimeterInTheUsersNumberFormat) {
    const ComputeRow& row = GetParam();
    // Opens the window with the row's separator. A fatal failure inside Open would only leave Open
    // itself; the macro makes it end this test too.
    ASSERT_NO_FATAL_FAILURE(Open(NumberFormat{row.separator}));
    Click(row.option);
    for (const auto& [box, text] : row.typed) Type(box, text);
    Click(Command4);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Text(Text5), row.area);
    EXPECT_EQ(Text(Text6), row.perimeter);
    // A second press gives the same: nothing accumulates.
    Click(Command4);
    EXPECT_EQ(Text(Text5), row.area);
}

// A text longer than an edit box's default limit of 30,000 characters.
const std::string kLongOne = "1" + std::string(39'998, '0') + "e-39998";

// The triangle has side 3 and height 4: area 3 × 4 / 2 = 6, perimeter 3 × 3 = 9. A circle of
// radius 2 gives 12.57 twice, since π × 2² and 2 × π × 2 are equal. kLongOne is a 1 with 39,998
// zeros scaled back by e-39998, so its value is 1; a box that cut it at 30,000 characters would
// lose the exponent and give another result.
INSTANTIATE_TEST_SUITE_P(
    , Computing,
    testing::Values(ComputeRow{"Square", Option1, {{Text1, "1.1"}}, ".", "1.21", "4.4"},
                    ComputeRow{"SquareComma", Option1, {{Text1, "1,1"}}, ",", "1,21", "4,4"},
                    ComputeRow{"Rectangle", Option2, {{Text1, "2"}, {Text2, "3"}}, ".", "6", "10"},
                    ComputeRow{"Triangle", Option3, {{Text1, "3"}, {Text3, "4"}}, ".", "6", "9"},
                    ComputeRow{"Circle", Option4, {{Text4, "2"}}, ".", "12.57", "12.57"},
                    ComputeRow{"CircleComma", Option4, {{Text4, "1"}}, ",", "3,14", "6,28"},
                    ComputeRow{"LongerThanAnEditBoxTakesByDefault", Option1, {{Text1, kLongOne}}, ".", "1", "4"}),
    RowName<ComputeRow>);

struct RejectRow {
    const char* name;
    Control option;
    std::vector<std::pair<Control, std::string>> typed;
};

class Rejecting : public WindowTest, public testing::WithParamInterface<RejectRow> {};

TEST_P(Rejecting, ShowsTheErrorThenEmptiesTheFiguresInputsAndKeepsTheResults) {
    // Leaves 4 and 8 as results, which the rejected input must not disturb.
    Type(Text1, "2");
    Click(Command4);
    const RejectRow& row = GetParam();
    // Clicking the figure already chosen keeps its inputs, so the way to the row's figure leads
    // over a different one. For "SquareEmpty" that means Option2 and then Option1, which removes
    // the 2 typed above; typing "" then leaves the box truly empty.
    Click(row.option == Option2 ? Option3 : Option2);  // empties the inputs
    Click(row.option);
    for (const auto& [box, text] : row.typed) Type(box, text);
    Click(Command4);

    ASSERT_EQ(messages_.size(), 1U);
    const SeenMessage& seen = messages_[0];
    EXPECT_EQ(seen.title, "Blad");
    EXPECT_EQ(seen.text, "Złe dane,wpisz ponownie dane !!!");
    // With a null instance, LoadIconW returns the system's shared icon, so the handles can be
    // compared and nothing has to be destroyed.
    EXPECT_EQ(seen.icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    for (const auto& [box, text] : row.typed) {
        // seen.boxes holds the inputs as they were while the message was up, which proves that
        // they are emptied only afterwards. The index relies on the values of the four inputs
        // lying two apart in Control: Text1 gives 0, Text2 gives 2 / 2 = 1 and Text4 gives 6 / 2 =
        // 3.
        EXPECT_EQ(seen.boxes[static_cast<std::size_t>(int(box) - int(Text1)) / 2], text) << "while the box is up";
        EXPECT_EQ(Text(box), "") << "after";
    }
    EXPECT_EQ(Text(Text5), "4");
    EXPECT_EQ(Text(Text6), "8");
}

// In "RectangleOneBad" the side 2 is fine and only "x" is wrong, yet both boxes must end up empty.
INSTANTIATE_TEST_SUITE_P(, Rejecting,
                         testing::Values(RejectRow{"SquareEmpty", Option1, {{Text1, ""}}},
                                         RejectRow{"SquareNegative", Option1, {{Text1, "-1"}}},
                                         RejectRow{"SquareTrailingLetters", Option1, {{Text1, "12abc"}}},
                                         RejectRow{"RectangleOneBad", Option2, {{Text1, "2"}, {Text2, "x"}}},
                                         RejectRow{"CircleNegative", Option4, {{Text4, "-0.5"}}}),
                         RowName<RejectRow>);

struct InfoRow {
    const char* name;
    Control button;
    const char* title;
    const char* text;
};

class AnInfoButton : public WindowTest, public testing::WithParamInterface<InfoRow> {};

TEST_P(AnInfoButton, ShowsItsMessageAndChangesNothing) {
    Click(Option2);
    // The number is left half typed, and the figure is not the one chosen at the start, so a
    // button that tidied the input or reset the form would be noticed below.
    Type(Text1, "12,");
    Click(GetParam().button);
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0].title, GetParam().title);
    EXPECT_EQ(messages_[0].text, GetParam().text);
    EXPECT_EQ(messages_[0].icon, LoadIconW(nullptr, IDI_INFORMATION));
    EXPECT_EQ(messages_[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(Checked(Option2));
    EXPECT_EQ(Text(Text1), "12,");
    EXPECT_TRUE(Enabled(Text2));
}

INSTANTIATE_TEST_SUITE_P(
    , AnInfoButton,
    testing::Values(InfoRow{"AboutTheProgram", Command2, "o programie",
                            "Program wspomagający\nobliczanie pól i obwodów\nfigur geometrycznych"},
                    InfoRow{"AboutTheAuthor", Command3, "o autorze", "Autor: Belwarek"}),
    RowName<InfoRow>);

class Keyboard : public WindowTest {
protected:
    // The list begins with the control focused before the first key, so it has one entry more than
    // there are steps: Walk(5) gives six.
    std::vector<Control> Walk(int steps, bool backwards = false) {
        std::vector<Control> walk{Focused()};
        for (int i = 0; i < steps; ++i) {
            Press(VK_TAB, backwards);
            walk.push_back(Focused());
        }
        return walk;
    }
};

TEST_F(Keyboard, TabVisitsTheEnabledBoxesTheChosenOptionAndTheButtons) {
    // The options take a single stop, at the chosen one, and disabled boxes take none. Ending on
    // Text1 again shows that the round is closed.
    EXPECT_EQ(Walk(5), (std::vector{Text1, Option1, Command2, Command3, Command4, Text1}));
    EXPECT_EQ(Walk(5, true), (std::vector{Text1, Command4, Command3, Command2, Option1, Text1}));
    Click(Option3);
    // Starts the second walk at a known place, whatever control the click left focused.
    SetFocus(Item(Text1));
    EXPECT_EQ(Walk(6), (std::vector{Text1, Text3, Option3, Command2, Command3, Command4, Text1}));
}

// Down and Right go forward, Up and Left go back: from Option1 to 2, 3, 2, 1 and then round to 4.
// The 5 typed first must vanish at the first step, as it would on a click.
TEST_F(Keyboard, ArrowsMoveTheChoiceRoundTheOptionsAsClicksWould) {
    Type(Text1, "5");
    SetFocus(Item(Option1));
    Press(VK_DOWN);
    EXPECT_EQ(Focused(), Option2);
    EXPECT_TRUE(Checked(Option2));
    EXPECT_FALSE(Checked(Option1));
    EXPECT_TRUE(Enabled(Text2));
    EXPECT_EQ(Text(Text1), "");
    Press(VK_RIGHT);
    EXPECT_TRUE(Checked(Option3));
    Press(VK_UP);
    Press(VK_LEFT);
    EXPECT_TRUE(Checked(Option1));
    Press(VK_UP);
    EXPECT_TRUE(Checked(Option4)) << "the choice wraps round";
    EXPECT_TRUE(Enabled(Text4));
}

TEST_F(Keyboard, EnterAndSpacePressTheFocusedButtonAlone) {
    Type(Text1, "3");
    // Enter with a valid side in the box must not compute, and Escape must not close the window,
    // which the last line of the test confirms.
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    SetFocus(Item(Option1));
    Press(VK_RETURN);
    EXPECT_EQ(Text(Text5), "") << "Enter in a box or on an option presses no button";
    EXPECT_TRUE(messages_.empty());

    SetFocus(Item(Command4));
    Press(VK_RETURN);
    EXPECT_EQ(Text(Text5), "9");
    // Typing adds to the 3 already there, so Space must give 30² = 900. A result different from
    // the 9 that Enter gave shows that Space pressed the button itself.
    Type(Text1, "0");  // now "30"
    SetFocus(Item(Command4));
    Press(VK_SPACE);
    EXPECT_EQ(Text(Text5), "900");
    SetFocus(Item(Command3));
    Press(VK_RETURN);
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0].title, "o autorze");
    EXPECT_TRUE(IsWindow(form_->Handle()));
}

TEST_F(Keyboard, TheFocusComesBackWhereItWasAfterAMessageBox) {
    SetFocus(Item(Command2));
    Press(VK_SPACE);
    // Without a message box having been up, the check of the focus would hold for nothing.
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(Focused(), Command2);
}

TEST_F(Form1Test, AtAnotherDpiEverythingScalesFromItsTwips) {
    // The suggested rectangle has a position but no sensible size, so the window is held to the
    // given corner while its size must come from its own measures. With 1440 twips to the inch,
    // 5250 × 144 / 1440 = 525.
    RECT suggested{30, 40, 0, 0};
    SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT client;
    GetClientRect(form_->Handle(), &client);
    EXPECT_EQ(client.right, 525);   // 5250 twips
    EXPECT_EQ(client.bottom, 455);  // 4545 twips, 454.5 pixels rounded
    RECT frame;
    GetWindowRect(form_->Handle(), &frame);
    EXPECT_EQ(frame.left, 30);
    EXPECT_EQ(frame.top, 40);

    for (const ExpectedControl& row : ExpectedControls()) {
        SCOPED_TRACE(row.name);
        ExpectPlace(Item(ControlNamed(row.name)), row, row.at144);
        ExpectFont(Item(ControlNamed(row.name)), row, 144);
    }

    // Back at 96 DPI each place must be exactly the first one again, so sizes rounded at 144 DPI
    // must not feed into the next scaling.
    SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    GetClientRect(form_->Handle(), &client);
    EXPECT_EQ(client.right, 350);
    for (const ExpectedControl& row : ExpectedControls()) {
        SCOPED_TRACE(row.name);
        ExpectPlace(Item(ControlNamed(row.name)), row, row.at96);
    }
}

// Each box is named by the label before it, as screen readers hear it.
TEST_F(Form1Test, ScreenReadersNameEachBoxByItsLabel) {
    // The accessible objects are COM objects, so COM has to be started on this thread before they
    // are asked for, and ended after the last one is released.
    CoInitialize(nullptr);
    for (const auto& [box, name] :
         {std::pair{Text1, "a:"}, {Text2, "b:"}, {Text3, "h:"}, {Text4, "r:"}, {Text5, "Pole :"}, {Text6, "Obwód :"}}) {
        IAccessible* accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(Item(box), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        VARIANT self;
        self.vt = VT_I4;
        // Asks about the object itself, not one of its children.
        self.lVal = CHILDID_SELF;
        BSTR heard = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &heard), S_OK);
        EXPECT_EQ(heard != nullptr ? Narrow(heard) : "", name);
        // The string belongs to the caller, who must free it. SysFreeString accepts null, so no
        // check is needed where no name came back.
        SysFreeString(heard);
        accessible->Release();
    }
    CoUninitialize();
}

// The window's client area as it is painted, read once.
class Picture {
public:
    // PrintWindow makes the window paint into a bitmap in memory, so other windows lying over it
    // do not matter. The bitmap is made to match the window's context because a new memory context
    // is monochrome until a bitmap is selected, and one made to match that would lose the colours.
    explicit Picture(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        HDC screen = GetDC(window);
        memory_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
        old_ = SelectObject(memory_, bitmap_);
        PrintWindow(window, memory_, PW_CLIENTONLY);
        ReleaseDC(window, screen);
    }
    // A bitmap cannot be deleted while it is selected, so the context's first one goes back before
    // the two are freed.
    ~Picture() {
        SelectObject(memory_, old_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
    }
    // A copy would free the same handles a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    COLORREF At(POINT point) const { return GetPixel(memory_, point.x, point.y); }

private:
    HDC memory_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

// Paints the window anew on each call, so the pixel shows the colours in force now.
COLORREF PixelAt(HWND window, POINT point) { return Picture(window).At(point); }

// The darkest and the lightest pixel of a control as it paints itself,
// inside its border.
std::pair<COLORREF, COLORREF> DarkestAndLightest(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    const Picture picture(control);
    // The search starts with the ends swapped, the darkest at white and the lightest at black, so
    // that pixels of any colour can replace them.
    std::pair<COLORREF, COLORREF> found{RGB(255, 255, 255), RGB(0, 0, 0)};
    // A weighted sum that serves only to rank pixels. The weights add up to 1000, so white comes
    // to 255,000 and black to 0, with no rounding.
    const auto luminance = [](COLORREF c) { return GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114; };
    for (LONG y = 1; y < client.bottom - 1; ++y) {
        for (LONG x = 1; x < client.right - 1; ++x) {
            const COLORREF pixel = picture.At({x, y});
            if (luminance(pixel) < luminance(found.first)) found.first = pixel;
            if (luminance(pixel) > luminance(found.second)) found.second = pixel;
        }
    }
    return found;
}

TEST_F(Form1Test, GreyedResultsStayReadable) {
    Type(Text1, "8.5");
    Click(Command4);
    ASSERT_EQ(Text(Text5), "72.25");
    // Smoothed glyph edges blend text and background, so the two extremes are the best reading of
    // the plain colours. This takes dark text on a lighter ground for granted.
    const auto [text, background] = DarkestAndLightest(Item(Text5));
    EXPECT_GE(ContrastRatio(ToRgb(text), ToRgb(background)), 4.5);
    EXPECT_NE(text, GetSysColor(COLOR_BTNTEXT)) << "greyed, not in the text colour";
}

class Colours : public WindowTest {
protected:
    // SetSysColors changes the colour for the whole desktop, not just for this program, so the
    // value saved when the fixture was made is put back even after a failed test.
    void TearDown() override {
        const INT element = COLOR_INACTIVECAPTIONTEXT;
        SetSysColors(1, &element, &saved_);
        WindowTest::TearDown();
    }
    void SetInactiveTitleText(COLORREF colour) {
        const INT element = COLOR_INACTIVECAPTIONTEXT;
        SetSysColors(1, &element, &colour);
        // Lets the window handle the messages that follow the change before a pixel is read.
        Pump();
    }
    const COLORREF saved_ = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
};

TEST_F(Colours, TheWindowTakesInactiveTitleTextWhereTheCaptionsStayReadable) {
    const POINT window{10, 10};
    const POINT label{62, 50};    // inside Label1, past its caption
    const POINT frame{205, 150};  // inside Frame1, below the options
    // The grey used next must suit the system's caption colour on this machine; otherwise the
    // window could rightly turn it down and the test would prove nothing.
    ASSERT_GE(ContrastRatio({200, 200, 200}, ToRgb(GetSysColor(COLOR_BTNTEXT))), 4.5);

    SetInactiveTitleText(RGB(200, 200, 200));  // Wine's own default
    EXPECT_EQ(PixelAt(form_->Handle(), window), RGB(200, 200, 200));
    EXPECT_EQ(PixelAt(form_->Handle(), label), RGB(200, 200, 200));
    // The frame keeps the button face colour while the window and its labels follow the title
    // text.
    EXPECT_EQ(PixelAt(form_->Handle(), frame), GetSysColor(COLOR_BTNFACE));

    // The check above implies dark captions, which could not be read on black, so the window must
    // fall back to its own grey.
    SetInactiveTitleText(RGB(0, 0, 0));  // a fresh Windows profile's
    EXPECT_EQ(PixelAt(form_->Handle(), window), RGB(192, 192, 192));
    EXPECT_EQ(PixelAt(form_->Handle(), label), RGB(192, 192, 192));
}

// Takes the direct call instead of a click and expects the same rule: the same figure keeps the
// input, another one empties it.
TEST_F(Form1Test, SelectingTheOptionAlreadySelectedChangesNothing) {
    Type(Text1, "12");
    form_->SelectOption(FigureKind::Square);
    EXPECT_EQ(Text(Text1), "12");
    form_->SelectOption(FigureKind::Circle);
    EXPECT_EQ(Text(Text1), "");
    EXPECT_TRUE(Checked(Option4));
    EXPECT_TRUE(Enabled(Text4));
}

// The dialog manager makes a push button it gives the focus the default
// button, and a button the mouse gives the focus would leave it drawn so.
TEST_F(Keyboard, NoButtonIsEverTheDefaultOrDrawnAsOne) {
    // From Option1 three Tabs pass over Command2 and Command3 to Command4, so each push button has
    // had the focus once by key before the mouse gives it to two of them.
    SetFocus(Item(Option1));
    Press(VK_TAB);
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(Focused(), Command4);
    Click(Command2);
    Click(Command3);
    messages_.clear();
    Press(VK_TAB, true);
    for (const Control button : {Command2, Command3, Command4}) {
        SCOPED_TRACE(Describe(button).name);
        // Both signs are checked: the style decides how a button is drawn, and its answer to
        // WM_GETDLGCODE tells the dialog manager whether it is the default.
        EXPECT_EQ(GetWindowLongPtrW(Item(button), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
        EXPECT_TRUE(SendMessageW(Item(button), WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    }
}

// A result, and the least number of its digits its box must show where
// the box's font leaves it too long (0: it fits in any font).
struct ExpectedResult {
    std::string whole;
    std::size_t leastDigits;
};

struct LongResultRow {
    std::string name;
    const char* separator;
    Control option;
    std::vector<std::pair<Control, std::string>> typed;
    ExpectedResult area;
    ExpectedResult perimeter;
};

class ALongResult : public WindowTest, public testing::WithParamInterface<LongResultRow> {};

// The tooltip control finds a tool by its window and id together and writes the text into the
// buffer lpszText points to, here up to 256 characters. A tool without text leaves the buffer
// empty, so the answer is "".
std::string TipOf(HWND tips, HWND window, Control result) {
    wchar_t text[256] = {};
    TTTOOLINFOW tip{};
    tip.cbSize = sizeof tip;
    tip.hwnd = window;
    tip.uId = static_cast<UINT_PTR>(ControlId(result));
    tip.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tip));
    return Narrow(text);
}

std::string AccessibleValue(HWND control) {
    IAccessible* accessible = nullptr;
    if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&accessible)) != S_OK) {
        // A text that no result can equal, so the comparison fails with its cause in the message.
        return "(no accessible object)";
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    accessible->get_accValue(self, &value);
    std::string text = value != nullptr ? Narrow(value) : "";
    SysFreeString(value);
    accessible->Release();
    return text;
}

// The first and the last column, within its border, where a box paints
// anything but its background.
std::pair<LONG, LONG> InkedColumns(HWND box) {
    RECT client;
    GetClientRect(box, &client);
    const Picture picture(box);
    // Takes the first pixel inside the border for the background, which needs that corner to be
    // free of text.
    const COLORREF background = picture.At({1, 1});
    // A blank box returns the client width and -1, so its first column lies far to the right and
    // the check for painting from the left fails.
    LONG first = client.right;
    LONG last = -1;
    for (LONG y = 1; y < client.bottom - 1; ++y) {
        for (LONG x = 1; x < client.right - 1; ++x) {
            // Demands a clear contrast, so the faintest edges of smoothed glyphs do not count as
            // ink.
            if (ContrastRatio(ToRgb(picture.At({x, y})), ToRgb(background)) > 1.5) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_P(ALongResult, ShowsShortenedAndWholeInItsTipAndToScreenReaders) {
    const LongResultRow& row = GetParam();
    Open(NumberFormat{row.separator});
    Click(row.option);
    for (const auto& [box, text] : row.typed) Type(box, text);
    Click(Command4);
    ASSERT_TRUE(messages_.empty());
    // The form itself must give the whole result, however short the text painted in the box is.
    EXPECT_EQ(form_->GetText(TextBox::Text5), row.area.whole);
    EXPECT_EQ(form_->GetText(TextBox::Text6), row.perimeter.whole);
    CoInitialize(nullptr);
    // Both scales are tried because font and box change with the DPI, and with them how much of a
    // result fits.
    for (const UINT dpi : {96U, 144U}) {
        SCOPED_TRACE(dpi);
        RECT suggested{30, 40, 0, 0};
        SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        Pump();
        for (const auto& [result, expected] : {std::pair{Text5, row.area}, {Text6, row.perimeter}}) {
            SCOPED_TRACE(Describe(result).name);
            const std::string& whole = expected.whole;
            const std::string shown = Narrow(ShownResult(Item(result), NumberFormat{row.separator}));
            EXPECT_EQ(AccessibleValue(Item(result)), whole);
            RECT client;
            GetClientRect(Item(result), &client);
            const auto [first, last] = InkedColumns(Item(result));
            // The margin allowed grows with the scale: 6 pixels at 96 DPI, 9 at 144.
            EXPECT_LT(first, MulDiv(6, static_cast<int>(dpi), 96)) << "painted from the left";
            EXPECT_LT(last, client.right - 1) << "painted whole within the box";
            if (shown != whole) {
                // A row with 0 promises a result that fits in any font, so shortening it at all is
                // a failure.
                EXPECT_GT(expected.leastDigits, 0U) << "shortened: " << shown;
                // "1.52…E+300" would pass for "1.52415787532387E+300": its digits 152 begin the
                // whole ones, both start at the power 300, and three digits are at least the two
                // asked for.
                EXPECT_TRUE(ReadsAsTheResult(shown, whole, row.separator, expected.leastDigits));
                EXPECT_EQ(TipOf(form_->ResultTips(), form_->Handle(), result), whole);
                if (shown.find('E') != std::string::npos) {
                    EXPECT_GT(last, client.right / 2) << "the exponent shows, on the right";
                }
            } else {
                EXPECT_EQ(shown, whole);
                // A result shown whole needs no tip, so an old one must not linger after the
                // change of DPI.
                EXPECT_EQ(TipOf(form_->ResultTips(), form_->Handle(), result), "");
            }
        }
    }
    CoUninitialize();
}

// "IntegerPartWhole" asks for 7 digits because 1524138.3936 has seven before its point, and those
// must all show. 9999800001 asks for 2, since it may turn into an exponent form such as "9.9…E+9",
// which still starts at the power 9. The rectangle's perimeter is 2 × (123456789012345 + 1) =
// 246913578024692, again fifteen digits.
INSTANTIATE_TEST_SUITE_P(
    , ALongResult,
    testing::Values(
        LongResultRow{"Exponent300",
                      ".",
                      Option1,
                      {{Text1, "1.23456789012345e150"}},
                      {"1.52415787532387E+300", 2},
                      {"4.9382715604938E+150", 2}},
        LongResultRow{"ExponentMinus300",
                      ".",
                      Option1,
                      {{Text1, "1.23456789012345e-150"}},
                      {"1.52415787532387E-300", 2},
                      {"4.9382715604938E-150", 2}},
        LongResultRow{"FifteenDigits",
                      ".",
                      Option2,
                      {{Text1, "123456789012345"}, {Text2, "1"}},
                      {"123456789012345", 2},
                      {"246913578024692", 2}},
        LongResultRow{"CommaFormat",
                      ",",
                      Option1,
                      {{Text1, "1,23456789012345e150"}},
                      {"1,52415787532387E+300", 2},
                      {"4,9382715604938E+150", 2}},
        LongResultRow{"IntegerPartWhole", ".", Option1, {{Text1, "1234.56"}}, {"1524138.3936", 7}, {"4938.24", 0}},
        LongResultRow{"WholeNumberInExponentForm", ".", Option1, {{Text1, "99999"}}, {"9999800001", 2}, {"399996", 0}},
        LongResultRow{"ShortUnchanged", ".", Option4, {{Text4, "2"}}, {"12.57", 0}, {"12.57", 0}}),
    RowName<LongResultRow>);

}  // namespace
}  // namespace kalkuron
