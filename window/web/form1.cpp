#include "window/web/form1.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "window/result_text.h"

namespace kalkuron {

using emscripten::val;

namespace {

std::size_t ResultIndex(Control box) { return box == Control::Text5 ? 0 : 1; }

}  // namespace

Form1::Form1(NumberFormat format)
    : document_(val::global("document")),
      measure_(document_.call<val>("createElement", std::string("canvas")).call<val>("getContext", std::string("2d"))),
      logic_(*this, std::move(format), WrittenSelected()) {}

// The option the page was written with selected, whatever a click before the
// program loaded has selected since: that click is an event still to come.
std::optional<FigureKind> Form1::WrittenSelected() const {
    for (const FigureKind figure : kAllFigures) {
        if (Radio(figure)["defaultChecked"].as<bool>()) return figure;
    }
    return std::nullopt;
}

void Form1::Load() { logic_.Form1_Load(); }

void Form1::Deliver(std::string_view name) {
    if (name == "Whole") {
        HideWhole();
        return;
    }
    for (const ControlDescription& control : Form1Controls()) {
        if (control.name != name) continue;
        if (control.kind == ControlKind::ResultBox) {
            ShowWhole(control.control);
        } else {
            logic_.Click(control.control);
        }
        return;
    }
}

val Form1::Element(std::string_view id) const { return document_.call<val>("getElementById", std::string(id)); }

val Form1::Radio(FigureKind figure) const {
    return Element(OptionOf(figure)).call<val>("querySelector", std::string("input"));
}

bool Form1::IsOptionSelected(FigureKind figure) const { return Radio(figure)["checked"].as<bool>(); }

void Form1::SelectOption(FigureKind figure) {
    Radio(figure).set("checked", true);
    logic_.OptionClick(figure);
}

void Form1::SetInputEnabled(InputField field, bool enabled) {
    Element(ControlOf(BoxOf(field))).set("disabled", !enabled);
}

std::string Form1::GetText(TextBox box) const {
    const Control control = ControlOf(box);
    if (Describe(control).kind == ControlKind::ResultBox) return results_[ResultIndex(control)];
    return Element(control)["value"].as<std::string>();
}

void Form1::SetText(TextBox box, const std::string& text) {
    const Control control = ControlOf(box);
    if (Describe(control).kind != ControlKind::ResultBox) {
        Element(control).set("value", text);
        return;
    }
    ShowResult(control, text);
    if (control == Control::Text6) {
        // A new element each time, so that the same results are told again.
        val notice = document_.call<val>("createElement", std::string("p"));
        notice.set("textContent", AnnouncedResults(results_[0], results_[1]));
        Element("Announcement").call<void>("replaceChildren", notice);
    }
}

// The whole result for screen readers and in the tooltip; for the eye,
// what fits the box.
void Form1::ShowResult(Control box, const std::string& text) {
    HideWhole();
    results_[ResultIndex(box)] = text;
    val result = Element(box);
    val shown = result.call<val>("querySelector", std::string(".shown"));
    val style = val::global("window").call<val>("getComputedStyle", result);
    const double room = result["clientWidth"].as<double>() -
                        val::global("parseFloat")(style["paddingLeft"]).as<double>() -
                        val::global("parseFloat")(style["paddingRight"]).as<double>();
    const std::string fitted = FitResult(text, logic_.Format(), static_cast<int>(std::floor(room)),
                                         [this, &shown](std::string_view part) { return TextWidth(shown, part); });
    shown.set("textContent", fitted);
    result.call<val>("querySelector", std::string(".whole")).set("textContent", text);
    if (fitted == text) {
        result.call<void>("removeAttribute", std::string("title"));
    } else {
        result.call<void>("setAttribute", std::string("title"), text);
    }
}

// A tap on a shortened result shows its whole text over the box, where a
// finger cannot hover for the tooltip, until a second tap, a tap elsewhere
// or Escape; and tells it, as results are told.
void Form1::ShowWhole(Control box) {
    const std::string& text = results_[ResultIndex(box)];
    val result = Element(box);
    if (!result.call<bool>("hasAttribute", std::string("title"))) return;
    val whole = Element("Whole");
    whole.set("textContent", text);
    whole.call<void>("showPopover");
    // Over the box, as far left as the screen makes room for it.
    const val place = result.call<val>("getBoundingClientRect");
    const double room = document_["documentElement"]["clientWidth"].as<double>() - whole["offsetWidth"].as<double>();
    val style = whole["style"];
    style.set("left", std::to_string(std::max(0.0, std::min(place["left"].as<double>(), room))) + "px");
    style.set("top", std::to_string(place["top"].as<double>()) + "px");
    val notice = document_.call<val>("createElement", std::string("p"));
    notice.set("textContent", NameOf(box) + " " + text);
    Element("Announcement").call<void>("replaceChildren", notice);
}

void Form1::HideWhole() {
    val whole = Element("Whole");
    if (whole.call<bool>("matches", std::string(":popover-open"))) whole.call<void>("hidePopover");
}

int Form1::TextWidth(const val& element, std::string_view text) {
    const val style = val::global("window").call<val>("getComputedStyle", element);
    measure_.set("font", style["font"]);
    // The reader's letter spacing, if any, widens the text as drawn.
    const std::string spacing = style["letterSpacing"].as<std::string>();
    measure_.set("letterSpacing", spacing == "normal" ? std::string("0px") : spacing);
    return static_cast<int>(std::ceil(measure_.call<val>("measureText", std::string(text))["width"].as<double>()));
}

void Form1::ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) {
    val box = Element("Message");
    Element("MessageTitle").set("textContent", title);
    Element("MessageText").set("textContent", prompt);
    const std::string kind = icon == MessageIcon::Error ? "error" : "information";
    Element("MessageIcon").set("className", kind);
    // A plain dialog, an error too: the focus on its OK has screen readers
    // speak its title and text, once. As an alert dialog, Orca in Chromium
    // spoke them for the focus, the alert and the heading: three times.
    val focused = document_["activeElement"];
    // The last results have been told. The page behind the box leaves the
    // accessibility tree while it is up and comes back when it closes, and
    // a told notice still there would then be told again as if new.
    Element("Announcement").call<void>("replaceChildren");
    box.call<void>("showModal");
    val::module_property("closed")(box).await();
    // The focus goes back where it was, as on the desktop.
    if (!focused.isNull() && !focused.isUndefined()) focused.call<void>("focus");
}

}  // namespace kalkuron
