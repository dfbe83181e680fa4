#include "window/win32/form1.h"

#include <oleacc.h>

#include <array>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "tests/named_rows.h"
#include "tests/window/win32/window_driver.h"
#include "window/win32/classic_look.h"

namespace kalkuron {
namespace {

using enum Control;

struct ControlRow {
    const char* name;
    Control id;
    const char* windowClass;
    const char* caption;
    RECT pixels;        // left, top, right, bottom at 96 dpi
    const char* face;   // empty: the system's dialog font, regular weight
    double pointSize;
    bool enabled;
};

constexpr RECT Place(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// The window's controls in the order they lie in, as it is shown.
const std::vector<ControlRow> kControls = {
    {"Label1", Label1, "Static", "a:", Place(48, 48, 17, 17), "Arial", 9, true},
    {"Text1", Text1, "Edit", "", Place(64, 48, 81, 19), "", 0, true},
    {"Label2", Label2, "Static", "b:", Place(48, 72, 17, 17), "Arial", 9, true},
    {"Text2", Text2, "Edit", "", Place(64, 72, 81, 19), "", 0, false},
    {"Label3", Label3, "Static", "h:", Place(48, 96, 9, 17), "Arial", 9, true},
    {"Text3", Text3, "Edit", "", Place(64, 96, 81, 19), "", 0, false},
    {"Label4", Label4, "Static", "r:", Place(48, 120, 17, 17), "Arial", 9, true},
    {"Text4", Text4, "Edit", "", Place(64, 120, 81, 19), "", 0, false},
    {"Label5", Label5, "Static", "Pole :", Place(40, 176, 41, 17), "Arial", 11.25, true},
    {"Text5", Text5, "Edit", "", Place(88, 176, 81, 19), "", 0, false},
    {"Label6", Label6, "Static", "Obwód :", Place(24, 200, 65, 17), "Arial", 11.25, true},
    {"Text6", Text6, "Edit", "", Place(88, 200, 81, 19), "", 0, false},
    {"Option1", Option1, "Button", "kwadrat", Place(216, 56, 81, 17), "MS Sans Serif", 8.25, true},
    {"Option2", Option2, "Button", "prostokąt", Place(216, 80, 81, 17), "MS Sans Serif", 8.25, true},
    {"Option3", Option3, "Button", "trójkąt", Place(216, 104, 81, 17), "MS Sans Serif", 8.25, true},
    {"Option4", Option4, "Button", "koło", Place(216, 128, 81, 17), "MS Sans Serif", 8.25, true},
    {"Command2", Command2, "Button", "o programie", Place(216, 192, 81, 17), "", 0, true},
    {"Command3", Command3, "Button", "o autorze", Place(216, 216, 81, 17), "", 0, true},
    {"Command4", Command4, "Button", "OBLICZ", Place(40, 248, 137, 33), "Comic Sans MS", 12, true},
    // The frames lie beneath everything.
    {"Frame1", Frame1, "Button", "Kalkuron", Place(200, 40, 113, 121), "MS Sans Serif", 8.25, true},
    {"Frame2", Frame2, "Button", "Info", Place(200, 168, 113, 81), "MS Sans Serif", 8.25, true},
};

RECT ClientPlace(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

void ExpectPlace(const RECT& actual, const RECT& expected) {
    EXPECT_EQ((std::array{actual.left, actual.top, actual.right, actual.bottom}),
              (std::array{expected.left, expected.top, expected.right, expected.bottom}));
}

using Form1Test = WindowTest;

class AControlOfTheTable : public WindowTest, public testing::WithParamInterface<ControlRow> {};

TEST_P(AControlOfTheTable, HasItsClassCaptionPlaceAndFontAt96Dpi) {
    ASSERT_EQ(GetDpiForWindow(form_->Handle()), 96U);
    const ControlRow& row = GetParam();
    HWND control = Item(row.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), form_->Handle());
    EXPECT_EQ(ClassName(control), row.windowClass);
    EXPECT_EQ(WindowText(control), row.caption);
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, row.enabled);
    ExpectPlace(ClientPlace(control), row.pixels);

    const LOGFONTW font = FontOf(control);
    if (*row.face == '\0') {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, 96);
        EXPECT_EQ(Narrow(font.lfFaceName), Narrow(metrics.lfMessageFont.lfFaceName));
        EXPECT_EQ(font.lfHeight, metrics.lfMessageFont.lfHeight);
        EXPECT_LT(font.lfWeight, FW_BOLD);
    } else {
        EXPECT_EQ(Narrow(font.lfFaceName), row.face);
        EXPECT_EQ(font.lfHeight, -std::lround(row.pointSize * 96 / 72));
        EXPECT_EQ(font.lfWeight, FW_BOLD);
        EXPECT_EQ(font.lfCharSet, EASTEUROPE_CHARSET);
    }
}

INSTANTIATE_TEST_SUITE_P(, AControlOfTheTable, testing::ValuesIn(kControls), RowName<ControlRow>);

// The table is the whole window, in the order the controls lie in.
TEST_F(Form1Test, HoldsTheControlsOfTheTableInTheirOrder) {
    std::vector<std::string> order;
    for (HWND child = GetWindow(form_->Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        order.push_back(WindowText(child).append("#").append(std::to_string(GetDlgCtrlID(child))));
    }
    std::vector<std::string> expected;
    for (const ControlRow& row : kControls) {
        expected.push_back(std::string(row.caption).append("#").append(std::to_string(static_cast<int>(row.id))));
    }
    EXPECT_EQ(order, expected);
}

TEST_F(Form1Test, IsAFixedSizeWindowWithATitleAnIconAndACloseBoxAlone) {
    HWND window = form_->Handle();
    EXPECT_EQ(WindowText(window), "Kalkuron");
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 350);
    EXPECT_EQ(client.bottom, 303);

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // Of the window commands, the system menu offers Move and Close.
    HMENU menu = GetSystemMenu(window, FALSE);
    for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        EXPECT_EQ(GetMenuState(menu, command, MF_BYCOMMAND), static_cast<UINT>(-1)) << command;
    }
    for (const UINT command : {SC_MOVE, SC_CLOSE}) {
        EXPECT_EQ(GetMenuState(menu, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0U) << command;
    }

    for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
        ICONINFO icon{};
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
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0U);
}

// Refuses the creation of Kalkuron's window, as Windows does when it cannot
// make a window (under Wine, when its desktop did not start).
LRESULT CALLBACK RefuseKalkuronWindow(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && ClassName(reinterpret_cast<HWND>(wParam)) == "Kalkuron") {
        SetLastError(ERROR_ACCESS_DENIED);
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Form1Creation, AWindowWindowsDoesNotCreateIsAnErrorWithTheSystemsCode) {
    const HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseKalkuronWindow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    try {
        Form1 form(GetModuleHandleW(nullptr), NumberFormat{"."});
        ADD_FAILURE() << "a window was made: " << ClassName(form.Handle());
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ERROR_ACCESS_DENIED);
    }
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(FindWindowW(L"Kalkuron", nullptr), nullptr);
}

TEST_F(Form1Test, StartsWithTheSquareChosenAndEveryBoxEmpty) {
    EXPECT_EQ((std::array{Checked(Option1), Checked(Option2), Checked(Option3), Checked(Option4)}),
              (std::array{true, false, false, false}));
    for (const Control box : {Text1, Text2, Text3, Text4, Text5, Text6}) EXPECT_EQ(Text(box), "");
    EXPECT_EQ(Focused(), Text1);
}

struct MaskRow {
    const char* name;
    Control option;
    std::array<bool, 4> enabled;  // Text1..Text4
};

class ChoosingAFigure : public WindowTest, public testing::WithParamInterface<MaskRow> {};

TEST_P(ChoosingAFigure, EnablesItsInputsEmptiesAllFourAndKeepsTheResults) {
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

INSTANTIATE_TEST_SUITE_P(, ChoosingAFigure,
                         testing::Values(MaskRow{"Rectangle", Option2, {true, true, false, false}},
                                         MaskRow{"Triangle", Option3, {true, false, true, false}},
                                         MaskRow{"Circle", Option4, {false, false, false, true}}),
                         RowName<MaskRow>);

TEST_F(Form1Test, AClickOnTheChosenFigureKeepsWhatWasTyped) {
    Type(Text1, "12");
    Click(Option1);
    EXPECT_EQ(Text(Text1), "12");
    Click(Option2);
    Click(Option1);
    EXPECT_EQ(Text(Text1), "");
}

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
    Type(Text1, "2");
    Click(Command4);
    const RejectRow& row = GetParam();
    Click(row.option == Option2 ? Option3 : Option2);  // empties the inputs
    Click(row.option);
    for (const auto& [box, text] : row.typed) Type(box, text);
    Click(Command4);

    ASSERT_EQ(messages_.size(), 1U);
    const SeenMessage& seen = messages_[0];
    EXPECT_EQ(seen.title, "Blad");
    EXPECT_EQ(seen.text, "Złe dane,wpisz ponownie dane !!!");
    EXPECT_EQ(seen.icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    for (const auto& [box, text] : row.typed) {
        EXPECT_EQ(seen.boxes[static_cast<std::size_t>(int(box) - int(Text1)) / 2], text) << "while the box is up";
        EXPECT_EQ(Text(box), "") << "after";
    }
    EXPECT_EQ(Text(Text5), "4");
    EXPECT_EQ(Text(Text6), "8");
}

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
    EXPECT_EQ(Walk(5), (std::vector{Text1, Option1, Command2, Command3, Command4, Text1}));
    EXPECT_EQ(Walk(5, true), (std::vector{Text1, Command4, Command3, Command2, Option1, Text1}));
    Click(Option3);
    SetFocus(Item(Text1));
    EXPECT_EQ(Walk(6), (std::vector{Text1, Text3, Option3, Command2, Command3, Command4, Text1}));
}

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
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    SetFocus(Item(Option1));
    Press(VK_RETURN);
    EXPECT_EQ(Text(Text5), "") << "Enter in a box or on an option presses no button";
    EXPECT_TRUE(messages_.empty());

    SetFocus(Item(Command4));
    Press(VK_RETURN);
    EXPECT_EQ(Text(Text5), "9");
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
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(Focused(), Command2);
}

TEST_F(Form1Test, AtAnotherDpiEverythingScalesFromItsTwips) {
    RECT suggested{30, 40, 0, 0};
    SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT client;
    GetClientRect(form_->Handle(), &client);
    EXPECT_EQ(client.right, 525);  // 5250 twips
    EXPECT_EQ(client.bottom, 455);  // 4545 twips, 454.5 pixels rounded
    RECT frame;
    GetWindowRect(form_->Handle(), &frame);
    EXPECT_EQ(frame.left, 30);
    EXPECT_EQ(frame.top, 40);

    ExpectPlace(ClientPlace(Item(Text1)), Place(96, 72, 122, 29));    // 960, 720, 1215 x 285 twips
    ExpectPlace(ClientPlace(Item(Label3)), Place(72, 144, 14, 26));   // 720, 1440, 135 x 255
    ExpectPlace(ClientPlace(Item(Command4)), Place(60, 372, 206, 50));  // 600, 3720, 2055 x 495
    EXPECT_EQ(FontOf(Item(Option1)).lfHeight, -17);    // 8.25 pt
    EXPECT_EQ(FontOf(Item(Command4)).lfHeight, -24);   // 12 pt
    EXPECT_EQ(FontOf(Item(Label5)).lfHeight, -23);     // 11.25 pt

    SendMessageW(form_->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    GetClientRect(form_->Handle(), &client);
    EXPECT_EQ(client.right, 350);
    ExpectPlace(ClientPlace(Item(Text1)), Place(64, 48, 81, 19));
}

// Each box is named by the label before it, as screen readers hear it.
TEST_F(Form1Test, ScreenReadersNameEachBoxByItsLabel) {
    CoInitialize(nullptr);
    for (const auto& [box, name] : {std::pair{Text1, "a:"}, {Text2, "b:"}, {Text3, "h:"}, {Text4, "r:"},
                                    {Text5, "Pole :"}, {Text6, "Obwód :"}}) {
        IAccessible* accessible = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(Item(box), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR heard = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &heard), S_OK);
        EXPECT_EQ(heard != nullptr ? Narrow(heard) : "", name);
        SysFreeString(heard);
        accessible->Release();
    }
    CoUninitialize();
}

// The window's client area as it is painted, read once.
class Picture {
public:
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
    ~Picture() {
        SelectObject(memory_, old_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    COLORREF At(POINT point) const { return GetPixel(memory_, point.x, point.y); }

private:
    HDC memory_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

COLORREF PixelAt(HWND window, POINT point) { return Picture(window).At(point); }

// The darkest and the lightest pixel of a control as it paints itself,
// inside its border.
std::pair<COLORREF, COLORREF> DarkestAndLightest(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    const Picture picture(control);
    std::pair<COLORREF, COLORREF> found{RGB(255, 255, 255), RGB(0, 0, 0)};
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
    const auto [text, background] = DarkestAndLightest(Item(Text5));
    EXPECT_GE(ContrastRatio(text, background), 4.5);
    EXPECT_NE(text, GetSysColor(COLOR_BTNTEXT)) << "greyed, not in the text colour";
}

class Colours : public WindowTest {
protected:
    void TearDown() override {
        const INT element = COLOR_INACTIVECAPTIONTEXT;
        SetSysColors(1, &element, &saved_);
        WindowTest::TearDown();
    }
    void SetInactiveTitleText(COLORREF colour) {
        const INT element = COLOR_INACTIVECAPTIONTEXT;
        SetSysColors(1, &element, &colour);
        Pump();
    }
    const COLORREF saved_ = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
};

TEST_F(Colours, TheWindowTakesInactiveTitleTextWhereTheCaptionsStayReadable) {
    const POINT window{10, 10};
    const POINT label{62, 50};    // inside Label1, past its caption
    const POINT frame{205, 150};  // inside Frame1, below the options
    ASSERT_GE(ContrastRatio(RGB(200, 200, 200), GetSysColor(COLOR_BTNTEXT)), 4.5);

    SetInactiveTitleText(RGB(200, 200, 200));  // Wine's own default
    EXPECT_EQ(PixelAt(form_->Handle(), window), RGB(200, 200, 200));
    EXPECT_EQ(PixelAt(form_->Handle(), label), RGB(200, 200, 200));
    EXPECT_EQ(PixelAt(form_->Handle(), frame), GetSysColor(COLOR_BTNFACE));

    SetInactiveTitleText(RGB(0, 0, 0));  // a fresh Windows profile's
    EXPECT_EQ(PixelAt(form_->Handle(), window), RGB(192, 192, 192));
    EXPECT_EQ(PixelAt(form_->Handle(), label), RGB(192, 192, 192));
}

struct GreyRow {
    const char* name;
    COLORREF grey;
    COLORREF background;
};

class GreyedTextTable : public testing::TestWithParam<GreyRow> {};

// Thin strokes cover 85 % of their darkest pixel: that is what must read.
TEST_P(GreyedTextTable, ReadsAtFourAndAHalfToOneAsAThinStrokeDoes) {
    const GreyRow& row = GetParam();
    const COLORREF greyed = GreyedText(row.grey, RGB(0, 0, 0), row.background);
    const auto stroke = RGB(std::lround(GetRValue(row.background) + (GetRValue(greyed) - GetRValue(row.background)) * 0.85),
                            std::lround(GetGValue(row.background) + (GetGValue(greyed) - GetGValue(row.background)) * 0.85),
                            std::lround(GetBValue(row.background) + (GetBValue(greyed) - GetBValue(row.background)) * 0.85));
    EXPECT_GE(ContrastRatio(stroke, row.background), 4.5);
    EXPECT_LE(GetRValue(greyed), GetRValue(row.grey)) << "darkened toward the text, never lightened";
}

INSTANTIATE_TEST_SUITE_P(, GreyedTextTable,
                         testing::Values(GreyRow{"WineLight", RGB(0xA6, 0xA6, 0xA6), RGB(0xF5, 0xF5, 0xF5)},
                                         GreyRow{"WindowsTen", RGB(0x6D, 0x6D, 0x6D), RGB(0xF0, 0xF0, 0xF0)},
                                         GreyRow{"ClassicGrey", RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0)}),
                         RowName<GreyRow>);

TEST(GreyedText, KeepsTheSystemsGreyWhereItReadsAlready) {
    EXPECT_EQ(GreyedText(RGB(0x40, 0x40, 0x40), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)), RGB(0x40, 0x40, 0x40));
}

struct ColourRow {
    const char* name;
    COLORREF inactiveTitleText;
    COLORREF captionText;
    COLORREF window;
};

class WindowColourTable : public testing::TestWithParam<ColourRow> {};

TEST_P(WindowColourTable, KeepsTheSystemColourOnlyWhereTheCaptionsReadAtFourAndAHalfToOne) {
    EXPECT_EQ(WindowColour(GetParam().inactiveTitleText, GetParam().captionText), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(
    , WindowColourTable,
    testing::Values(ColourRow{"WineDefault", RGB(200, 200, 200), RGB(0, 0, 0), RGB(200, 200, 200)},
                    ColourRow{"FreshWindowsProfile", RGB(0, 0, 0), RGB(0, 0, 0), RGB(192, 192, 192)},
                    // #767676 on white is the darkest grey that reads at 4.5:1, #777777 the lightest that doesn't.
                    ColourRow{"JustReadable", RGB(255, 255, 255), RGB(0x76, 0x76, 0x76), RGB(255, 255, 255)},
                    ColourRow{"JustUnreadable", RGB(255, 255, 255), RGB(0x77, 0x77, 0x77), RGB(192, 192, 192)},
                    ColourRow{"DarkNavy", RGB(0, 0, 128), RGB(0, 0, 0), RGB(192, 192, 192)}),
    RowName<ColourRow>);

}  // namespace
}  // namespace kalkuron
