#include "window/win32/form1.h"

#include <commctrl.h>

#include <cmath>
#include <cwchar>
#include <system_error>
#include <utility>

#include "window/win32/classic_look.h"
#include "window/win32/resources.h"
#include "window/win32/wide_text.h"

namespace kalkuron {
namespace {

constexpr wchar_t kWindowClass[] = L"Kalkuron";
// Not WS_CLIPCHILDREN: the window paints the frames' background, which they leave to it.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

// The window was laid out in twips: 1440 to the inch, 15 to a pixel at 96 dpi.
constexpr int kClientWidthTwips = 5250;
constexpr int kClientHeightTwips = 4545;

int Pixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

enum class Kind { Label, TextBox, Frame, Option, Button };
enum FontIndex { DialogFont, LabelFont, ResultLabelFont, GroupFont, ComputeFont };

struct ControlEntry {
    Control id;
    Kind kind;
    const wchar_t* caption;
    int left, top, width, height;  // twips
    FontIndex font;
};

// In Control's order.
constexpr ControlEntry kControls[] = {
    {Control::Label1, Kind::Label, L"a:", 720, 720, 255, 255, LabelFont},
    {Control::Text1, Kind::TextBox, L"", 960, 720, 1215, 285, DialogFont},
    {Control::Label2, Kind::Label, L"b:", 720, 1080, 255, 255, LabelFont},
    {Control::Text2, Kind::TextBox, L"", 960, 1080, 1215, 285, DialogFont},
    {Control::Label3, Kind::Label, L"h:", 720, 1440, 135, 255, LabelFont},
    {Control::Text3, Kind::TextBox, L"", 960, 1440, 1215, 285, DialogFont},
    {Control::Label4, Kind::Label, L"r:", 720, 1800, 255, 255, LabelFont},
    {Control::Text4, Kind::TextBox, L"", 960, 1800, 1215, 285, DialogFont},
    {Control::Label5, Kind::Label, L"Pole :", 600, 2640, 615, 255, ResultLabelFont},
    {Control::Text5, Kind::TextBox, L"", 1320, 2640, 1215, 285, DialogFont},
    {Control::Label6, Kind::Label, L"Obwód :", 360, 3000, 975, 255, ResultLabelFont},
    {Control::Text6, Kind::TextBox, L"", 1320, 3000, 1215, 285, DialogFont},
    {Control::Frame1, Kind::Frame, L"Kalkuron", 3000, 600, 1695, 1815, GroupFont},
    {Control::Option1, Kind::Option, L"kwadrat", 3240, 840, 1215, 255, GroupFont},
    {Control::Option2, Kind::Option, L"prostokąt", 3240, 1200, 1215, 255, GroupFont},
    {Control::Option3, Kind::Option, L"trójkąt", 3240, 1560, 1215, 255, GroupFont},
    {Control::Option4, Kind::Option, L"koło", 3240, 1920, 1215, 255, GroupFont},
    {Control::Frame2, Kind::Frame, L"Info", 3000, 2520, 1695, 1215, GroupFont},
    {Control::Command2, Kind::Button, L"o programie", 3240, 2880, 1215, 255, DialogFont},
    {Control::Command3, Kind::Button, L"o autorze", 3240, 3240, 1215, 255, DialogFont},
    {Control::Command4, Kind::Button, L"OBLICZ", 600, 3720, 2055, 495, ComputeFont},
};

constexpr Control kFrames[] = {Control::Frame1, Control::Frame2};

int Id(Control control) { return static_cast<int>(control); }

Control OptionOf(FigureKind figure) {
    return static_cast<Control>(Id(Control::Option1) + static_cast<int>(figure));
}

Control BoxControl(TextBox box) {
    constexpr Control boxes[] = {Control::Text1, Control::Text2, Control::Text3,
                                 Control::Text4, Control::Text5, Control::Text6};
    return boxes[static_cast<std::size_t>(box)];
}

bool IsLabel(int id) {
    for (const ControlEntry& entry : kControls) {
        if (Id(entry.id) == id) return entry.kind == Kind::Label;
    }
    return false;
}

// Each control is a group of its own for the arrow keys, but for the
// options, which are one group from Option1 on. Only the selected option is
// a tab stop (MarkSelectedOption), so the group is one stop, on it.
DWORD StyleOf(const ControlEntry& entry) {
    const DWORD child = WS_CHILD | WS_VISIBLE;
    switch (entry.kind) {
        case Kind::Label: return child | WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        case Kind::TextBox: {
            const bool result = entry.id == Control::Text5 || entry.id == Control::Text6;
            // The results are shown read-only: greyed, never focused or selected.
            return child | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL | (result ? WS_DISABLED | ES_READONLY : WS_TABSTOP);
        }
        case Kind::Frame: return child | WS_GROUP | BS_GROUPBOX;
        case Kind::Option: return child | (entry.id == Control::Option1 ? WS_GROUP : 0) | BS_AUTORADIOBUTTON;
        case Kind::Button: return child | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;
    }
    return child;
}

const wchar_t* ClassOf(Kind kind) {
    switch (kind) {
        case Kind::Label: return WC_STATICW;
        case Kind::TextBox: return WC_EDITW;
        case Kind::Frame:
        case Kind::Option:
        case Kind::Button: return WC_BUTTONW;
    }
    return WC_STATICW;
}

HFONT BoldFont(const wchar_t* face, double points, UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(std::lround(points * dpi / 72.0));
    font.lfWeight = FW_BOLD;
    font.lfCharSet = EASTEUROPE_CHARSET;  // the captions hold ą, ó and ł
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

// The font of the system's own dialogs and message boxes, at the window's dpi.
HFONT DialogFontAt(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

HICON IconAt(HINSTANCE instance, int metric, UINT dpi) {
    const int size = GetSystemMetricsForDpi(metric, dpi);
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(KALKURON_ICON), IMAGE_ICON, size, size, 0));
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    // A second window in the same process finds the class already there.
    RegisterClassExW(&windowClass);
}

}  // namespace

Form1::Form1(HINSTANCE instance, NumberFormat format) : logic_(*this, std::move(format)), instance_(instance) {
    RegisterWindowClass(instance, WindowProc);
    window_ = CreateWindowExW(kWindowExStyle, kWindowClass, L"Kalkuron", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (window_ == nullptr) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    // One size, no minimising: the system menu offers Move and Close alone.
    HMENU systemMenu = GetSystemMenu(window_, FALSE);
    for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        DeleteMenu(systemMenu, command, MF_BYCOMMAND);
    }
    TakeSystemColours();
    CreateControls(instance);
    LayOut(GetDpiForWindow(window_), nullptr);
    logic_.Form1_Load();
}

Form1::~Form1() {
    if (IsWindow(window_)) DestroyWindow(window_);
    if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

void Form1::CreateControls(HINSTANCE instance) {
    for (const ControlEntry& entry : kControls) {
        HWND control = CreateWindowExW(entry.kind == Kind::TextBox ? WS_EX_CLIENTEDGE : 0, ClassOf(entry.kind),
                                       entry.caption, StyleOf(entry), 0, 0, 0, 0, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id(entry.id))), instance, nullptr);
        // A box keeps any text whole, as long as Windows allows.
        if (entry.kind == Kind::TextBox) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        if (entry.kind == Kind::Button) SetWindowSubclass(control, ButtonProc, 0, 0);
        if (entry.id == Control::Text5 || entry.id == Control::Text6) {
            SetWindowSubclass(control, ResultProc, 0, reinterpret_cast<DWORD_PTR>(this));
        }
    }
    // The frames lie beneath the controls within them. They take no focus,
    // so the focus order stays as it is.
    for (const Control frame : kFrames) {
        SetWindowPos(Item(frame), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Places, sizes and fonts follow the dpi of the window's monitor, at start
// and whenever the window moves to a monitor of another dpi.
void Form1::LayOut(UINT dpi, const RECT* suggested) {
    const std::array<Font, 5> old = std::exchange(
        fonts_, {Font(DialogFontAt(dpi)), Font(BoldFont(L"Arial", 9, dpi)), Font(BoldFont(L"Arial", 11.25, dpi)),
                 Font(BoldFont(L"MS Sans Serif", 8.25, dpi)), Font(BoldFont(L"Comic Sans MS", 12, dpi))});
    for (const ControlEntry& entry : kControls) {
        HWND control = Item(entry.id);
        SetWindowPos(control, nullptr, Pixels(entry.left, dpi), Pixels(entry.top, dpi), Pixels(entry.width, dpi),
                     Pixels(entry.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[entry.font].get()), TRUE);
    }

    const SIZE client{Pixels(kClientWidthTwips, dpi), Pixels(kClientHeightTwips, dpi)};
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dpi);
    SetWindowPos(window_, nullptr, suggested != nullptr ? suggested->left : 0,
                 suggested != nullptr ? suggested->top : 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (suggested != nullptr ? 0 : SWP_NOMOVE));
    // Where the frame is drawn at another dpi than the window's (before
    // per-monitor dpi, say), its size differs from the one worked out: the
    // client area is what must come out right.
    RECT actual;
    GetClientRect(window_, &actual);
    if (actual.right != client.cx || actual.bottom != client.cy) {
        GetWindowRect(window_, &frame);
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left + client.cx - actual.right,
                     frame.bottom - frame.top + client.cy - actual.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }

    HICON big = std::exchange(bigIcon_, IconAt(instance_, SM_CXICON, dpi));
    HICON small = std::exchange(smallIcon_, IconAt(instance_, SM_CXSMICON, dpi));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    if (big != nullptr) DestroyIcon(big);
    if (small != nullptr) DestroyIcon(small);
}

void Form1::TakeSystemColours() {
    windowColour_ = WindowColour(GetSysColor(COLOR_INACTIVECAPTIONTEXT), GetSysColor(COLOR_BTNTEXT));
    windowBrush_.reset(CreateSolidBrush(windowColour_));
    resultColour_ = GreyedText(GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE));
}

// The window in its colour, and the frames, with all they hold, on the
// colour of buttons.
void Form1::PaintBackground(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, windowBrush_.get());
    for (const Control frame : kFrames) {
        RECT area;
        GetWindowRect(Item(frame), &area);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&area), 2);
        FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    }
}

// The focus starts in Text1, also when the window is activated only after
// it is shown.
// A result box paints itself as a disabled box does, on the background its
// window gives it, only in a grey that reads (GreyedText).
void Form1::PaintResult(HWND box, HDC dc) {
    RECT client;
    GetClientRect(box, &client);
    const auto background = reinterpret_cast<HBRUSH>(
        SendMessageW(window_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
    FillRect(dc, &client, background);
    RECT text;
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    const HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SetTextColor(dc, resultColour_);
    SetBkMode(dc, TRANSPARENT);
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    const int length = GetWindowTextW(box, caption.data(), static_cast<int>(caption.size()));
    DrawTextW(dc, caption.c_str(), length, &text, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    SelectObject(dc, oldFont);
}

void Form1::Show(int showCommand) {
    focused_ = Item(Control::Text1);
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(focused_);
}

bool Form1::HandleDialogMessage(MSG& message) { return IsDialogMessageW(window_, &message) != FALSE; }

HWND Form1::Item(Control control) const { return GetDlgItem(window_, Id(control)); }

bool Form1::IsOptionSelected(FigureKind figure) const {
    return SendMessageW(Item(OptionOf(figure)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Form1::SelectOption(FigureKind figure) {
    MarkSelectedOption(figure);
    DeliverOptionClick(figure);
}

void Form1::MarkSelectedOption(FigureKind figure) {
    for (const FigureKind each : {FigureKind::Square, FigureKind::Rectangle, FigureKind::Triangle, FigureKind::Circle}) {
        HWND option = Item(OptionOf(each));
        SendMessageW(option, BM_SETCHECK, each == figure ? BST_CHECKED : BST_UNCHECKED, 0);
        const LONG_PTR style = GetWindowLongPtrW(option, GWL_STYLE);
        SetWindowLongPtrW(option, GWL_STYLE, each == figure ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
    selected_ = static_cast<int>(figure);
}

void Form1::DeliverOptionClick(FigureKind figure) {
    switch (figure) {
        case FigureKind::Square: logic_.Option1_Click(); break;
        case FigureKind::Rectangle: logic_.Option2_Click(); break;
        case FigureKind::Triangle: logic_.Option3_Click(); break;
        case FigureKind::Circle: logic_.Option4_Click(); break;
    }
}

void Form1::SetInputEnabled(InputField field, bool enabled) {
    EnableWindow(Item(BoxControl(BoxOf(field))), enabled ? TRUE : FALSE);
}

std::string Form1::GetText(TextBox box) const {
    HWND control = Item(BoxControl(box));
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void Form1::SetText(TextBox box, const std::string& text) { SetWindowTextW(Item(BoxControl(box)), Widen(text).c_str()); }

void Form1::ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) {
    MessageBoxW(window_, Widen(prompt).c_str(), Widen(title).c_str(),
                MB_OK | (icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

// A click on an option that was already selected changes nothing, so typed
// dimensions are not lost to it.
void Form1::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id >= Id(Control::Option1) && id <= Id(Control::Option4)) {
        const auto figure = static_cast<FigureKind>(id - Id(Control::Option1));
        if (IsOptionSelected(figure) && selected_ != static_cast<int>(figure)) {
            MarkSelectedOption(figure);
            DeliverOptionClick(figure);
        }
        return;
    }
    switch (static_cast<Control>(id)) {
        case Control::Command2: logic_.Command2_Click(); break;
        case Control::Command3: logic_.Command3_Click(); break;
        case Control::Command4: logic_.Command4_Click(); break;
        default: break;  // Enter and Escape come as IDOK and IDCANCEL: no button is a default or cancel button
    }
}

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form != nullptr ? form->HandleMessage(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_ERASEBKGND: PaintBackground(reinterpret_cast<HDC>(wParam)); return 1;
        // Themed options and frames draw their parent's background beneath them.
        case WM_PRINTCLIENT: PaintBackground(reinterpret_cast<HDC>(wParam)); return 0;
        case WM_CTLCOLORSTATIC:
            if (IsLabel(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) {
                const auto dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
                SetBkColor(dc, windowColour_);
                return reinterpret_cast<LRESULT>(windowBrush_.get());
            }
            break;
        case WM_SYSCOLORCHANGE:
            TakeSystemColours();
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            return 0;
        case WM_DPICHANGED: LayOut(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam)); return 0;
        // The focus comes back where it was when the window is active again,
        // after a message box too.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window_, focus)) focused_ = focus;
            } else if (focused_ != nullptr && IsWindowEnabled(focused_)) {
                SetFocus(focused_);
                return 0;
            }
            break;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_NCDESTROY: {
            HWND window = std::exchange(window_, nullptr);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            return DefWindowProcW(window, message, wParam, lParam);
        }
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Form1::ResultProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR form) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(box, &paint);
            reinterpret_cast<Form1*>(form)->PaintResult(box, dc);
            EndPaint(box, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: reinterpret_cast<Form1*>(form)->PaintResult(box, reinterpret_cast<HDC>(wParam)); return 0;
        case WM_NCDESTROY: RemoveWindowSubclass(box, ResultProc, 0); break;
        default: break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

// A push button with the focus is pressed by Enter as by Space. It asks the
// dialog keys for Enter, which would otherwise go to the window as IDOK.
LRESULT CALLBACK Form1::ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
        case WM_GETDLGCODE: {
            const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
            const LRESULT code = DefSubclassProc(button, message, wParam, lParam);
            return keyMessage != nullptr && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_RETURN
                       ? code | DLGC_WANTMESSAGE
                       : code;
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
                return 0;
            }
            break;
        case WM_NCDESTROY: RemoveWindowSubclass(button, ButtonProc, 0); break;
        default: break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace kalkuron
