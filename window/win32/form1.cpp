#include "window/win32/form1.h"

#include <commctrl.h>

#include <array>
#include <system_error>
#include <utility>

#include "window/win32/wide_text.h"

namespace kalkuron {
namespace {

constexpr wchar_t kWindowClass[] = L"Kalkuron";
constexpr std::array kResults{Control::Text5, Control::Text6};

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

TTTOOLINFOW ResultTip(HWND window, Control result) {
    TTTOOLINFOW tip{};
    tip.cbSize = sizeof tip;
    tip.uFlags = TTF_SUBCLASS;
    tip.hwnd = window;
    tip.uId = static_cast<UINT_PTR>(ControlId(result));
    return tip;
}

}  // namespace

std::optional<Control> ControlOfId(int id) {
    const int index = id - ControlId(Control::Label1);
    if (index < 0 || index >= kControlCount) return std::nullopt;
    return static_cast<Control>(index);
}

Form1::Form1(HINSTANCE instance, NumberFormat format) : logic_(*this, std::move(format)), instance_(instance) {
    RegisterWindowClass(instance, WindowProc);
    window_ = CreateWindowExW(kWindowExStyle, kWindowClass, Widen(kForm1.title).c_str(), kWindowStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (window_ == nullptr) throw std::system_error(static_cast<int>(GetLastError()), std::system_category());
    // One size, no minimising: the system menu offers Move and Close alone.
    HMENU systemMenu = GetSystemMenu(window_, FALSE);
    for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        DeleteMenu(systemMenu, command, MF_BYCOMMAND);
    }
    CreateControls();
    LayOut(GetDpiForWindow(window_), nullptr);
    logic_.Form1_Load();
}

Form1::~Form1() {
    if (IsWindow(window_)) DestroyWindow(window_);
}

void Form1::CreateControls() {
    for (const ControlDescription* description : LyingOrder()) {
        HWND control = CreateControl(window_, instance_, *description);
        items_[static_cast<std::size_t>(description->control)] = control;
        // A box keeps any text whole, as long as Windows allows.
        if (description->kind == ControlKind::InputBox || description->kind == ControlKind::ResultBox) {
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        }
        if (description->kind == ControlKind::Button) SetWindowSubclass(control, ButtonProc, 0, 0);
        if (description->kind == ControlKind::ResultBox) {
            SetWindowSubclass(control, ResultProc, 0, reinterpret_cast<DWORD_PTR>(this));
        }
    }
}

// The results' tips are made when a result first shows shortened: until then
// none has a tip, and the start spares a window. The results are disabled,
// and a disabled control's mouse goes to its window: their tips watch the
// window, over each box's place.
void Form1::MakeResultTips() {
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                            0, window_, nullptr, instance_, nullptr);
    for (const Control result : kResults) {
        TTTOOLINFOW tip = ResultTip(window_, result);
        tip.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
    }
    PlaceResultTips();
}

void Form1::PlaceResultTips() {
    for (const Control result : kResults) {
        TTTOOLINFOW tip = ResultTip(window_, result);
        GetWindowRect(Item(result), &tip.rect);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&tip.rect), 2);
        SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tip));
    }
}

// Places, sizes and fonts follow the dpi of the window's monitor, at start
// and whenever the window moves to a monitor of another dpi.
void Form1::LayOut(UINT dpi, const RECT* suggested) {
    auto resources = std::make_unique<DpiResources>(instance_, dpi);
    for (const ControlDescription& description : Form1Controls()) {
        PlaceControl(window_, description, resources->Font(description.font), static_cast<int>(dpi));
    }
    SizeWindow(window_, dpi, suggested);
    // The small icon first: a big one set on a window with no small one yet
    // has Wine scale it down for one, which the small one then replaces.
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(resources->SmallIcon()));
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(resources->BigIcon()));
    // The old fonts and icons go once nothing wears them.
    resources_ = std::move(resources);

    if (tips_ != nullptr) PlaceResultTips();
    for (const Control result : kResults) ShowWholeInTip(result);
}

// A result shown shortened is whole in its tip; one shown whole has none.
void Form1::ShowWholeInTip(Control result) {
    HWND box = Item(result);
    std::wstring whole(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    whole.resize(static_cast<std::size_t>(GetWindowTextW(box, whole.data(), static_cast<int>(whole.size()))));
    if (ShownResult(box, logic_.Format()) == whole) whole.clear();
    if (tips_ == nullptr) {
        if (whole.empty()) return;
        MakeResultTips();
    }
    TTTOOLINFOW tip = ResultTip(window_, result);
    tip.lpszText = whole.data();
    SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tip));
}

void Form1::PaintBackground(HDC dc) const {
    const std::array frames{Item(Control::Frame1), Item(Control::Frame2)};
    look_.PaintBackground(window_, frames, dc);
}

// The focus starts in Text1, also when the window is activated only after
// it is shown.
void Form1::Show(int showCommand) {
    focused_ = Item(Control::Text1);
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(focused_);
}

bool Form1::HandleDialogMessage(MSG& message) { return IsDialogMessageW(window_, &message) != FALSE; }

HWND Form1::Item(Control control) const { return items_[static_cast<std::size_t>(control)]; }

bool Form1::IsOptionSelected(FigureKind figure) const {
    return SendMessageW(Item(OptionOf(figure)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Form1::SelectOption(FigureKind figure) {
    MarkSelectedOption(figure);
    logic_.OptionClick(figure);
}

void Form1::MarkSelectedOption(FigureKind figure) {
    for (const FigureKind each : kAllFigures) {
        HWND option = Item(OptionOf(each));
        // Only what changes is written: each write is a round of messages,
        // and under Wine a call to its server besides.
        const LRESULT check = each == figure ? BST_CHECKED : BST_UNCHECKED;
        if (SendMessageW(option, BM_GETCHECK, 0, 0) != check) SendMessageW(option, BM_SETCHECK, check, 0);
        const LONG_PTR style = GetWindowLongPtrW(option, GWL_STYLE);
        const LONG_PTR marked = each == figure ? style | WS_TABSTOP : style & ~WS_TABSTOP;
        if (marked != style) SetWindowLongPtrW(option, GWL_STYLE, marked);
    }
}

void Form1::SetInputEnabled(InputField field, bool enabled) {
    EnableWindow(Item(ControlOf(BoxOf(field))), enabled ? TRUE : FALSE);
}

std::string Form1::GetText(TextBox box) const {
    HWND control = Item(ControlOf(box));
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void Form1::SetText(TextBox box, const std::string& text) {
    const Control control = ControlOf(box);
    SetWindowTextW(Item(control), Widen(text).c_str());
    if (Describe(control).kind == ControlKind::ResultBox) ShowWholeInTip(control);
}

void Form1::ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) {
    MessageBoxW(window_, Widen(prompt).c_str(), Widen(title).c_str(),
                MB_OK | (icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

void Form1::OnCommand(int id, int code) {
    const std::optional<Control> control = ControlOfId(id);
    if (code != BN_CLICKED || !control) return;  // Enter and Escape come as IDOK and IDCANCEL: no button takes them
    const std::optional<FigureKind> figure = FigureOf(*control);
    if (figure && IsOptionSelected(*figure)) MarkSelectedOption(*figure);
    logic_.Click(*control);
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
        case WM_CTLCOLORSTATIC: {
            const std::optional<Control> control = ControlOfId(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
            if (control && Describe(*control).kind == ControlKind::Label) {
                return reinterpret_cast<LRESULT>(look_.ColourLabel(reinterpret_cast<HDC>(wParam)));
            }
            break;
        }
        case WM_SYSCOLORCHANGE:
            look_.TakeSystemColours();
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
            items_ = {};
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            return DefWindowProcW(window, message, wParam, lParam);
        }
        default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Form1::ResultProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR form) {
    const auto* self = reinterpret_cast<const Form1*>(form);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(box, &paint);
            self->look_.PaintResult(box, dc, ShownResult(box, self->logic_.Format()));
            EndPaint(box, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            self->look_.PaintResult(box, reinterpret_cast<HDC>(wParam), ShownResult(box, self->logic_.Format()));
            return 0;
        case WM_NCDESTROY: RemoveWindowSubclass(box, ResultProc, 0); break;
        default: break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

// A push button with the focus is pressed by Enter as by Space. It asks the
// dialog keys for Enter, which would otherwise go to the window as IDOK. No
// button is a default button, nor drawn as one: the dialog manager makes
// whichever button it gives the focus the default, and a button the mouse
// gives the focus would leave another drawn so.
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
        case BM_SETSTYLE: wParam = (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_PUSHBUTTON; break;
        case WM_NCDESTROY: RemoveWindowSubclass(button, ButtonProc, 0); break;
        default: break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace kalkuron
