#include "window/main_window_logic.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/named_rows.h"

namespace kalkuron {
namespace {

using enum FigureKind;
using enum TextBox;

const char* Name(FigureKind figure) { return Describe(OptionOf(figure)).name; }

const char* Name(TextBox box) { return Describe(ControlOf(box)).name; }

// A view that keeps the window's state, writes every call into a log, and
// answers message boxes at once. Like the real window, SelectOption delivers
// the option's Click before it returns.
class RecordingView : public MainWindowView {
public:
    MainWindowLogic* logic = nullptr;
    std::array<bool, 4> selected{};
    std::array<bool, 4> enabled{true, true, true, true};  // Text1..Text4
    std::array<std::string, 6> texts;
    mutable std::vector<std::string> log;
    // The inputs as they stood while each message box was up.
    std::vector<std::array<std::string, 6>> textsDuringMessage;
    // What the user does in the window while the next message box is up.
    std::function<void()> whileMessageUp;

    bool IsOptionSelected(FigureKind figure) const override {
        log.push_back(std::string("IsOptionSelected ") + Name(figure));
        return selected[Index(figure)];
    }

    void SelectOption(FigureKind figure) override {
        log.push_back(std::string("SelectOption ") + Name(figure));
        Select(figure);
    }

    void SetInputEnabled(InputField field, bool on) override {
        log.push_back(std::string("SetInputEnabled ") + Name(BoxOf(field)) + (on ? " on" : " off"));
        enabled[Index(BoxOf(field))] = on;
    }

    std::string GetText(TextBox box) const override {
        log.push_back(std::string("GetText ") + Name(box));
        return texts[Index(box)];
    }

    void SetText(TextBox box, const std::string& text) override {
        log.push_back(std::string("SetText ") + Name(box) + " \"" + text + "\"");
        texts[Index(box)] = text;
    }

    void ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) override {
        log.push_back("ShowMessage \"" + prompt + "\" " + (icon == MessageIcon::Error ? "Error" : "Information") +
                      " \"" + title + "\"");
        textsDuringMessage.push_back(texts);
        if (whileMessageUp) std::exchange(whileMessageUp, nullptr)();
    }

    // A user's click on an option: it becomes selected and its Click runs.
    void Select(FigureKind figure) {
        selected = {};
        selected[Index(figure)] = true;
        logic->OptionClick(figure);
    }

    // The calls that change something, in order: the reads are left out.
    std::vector<std::string> Changes() const {
        std::vector<std::string> changes;
        for (const auto& entry : log) {
            if (!entry.starts_with("GetText") && !entry.starts_with("IsOptionSelected")) changes.push_back(entry);
        }
        return changes;
    }

private:
    static std::size_t Index(FigureKind figure) { return static_cast<std::size_t>(figure); }
    static std::size_t Index(TextBox box) { return static_cast<std::size_t>(box); }
};

class MainWindowLogicTest : public testing::Test {
protected:
    explicit MainWindowLogicTest(NumberFormat format = {}) : logic_(view_, std::move(format)) { view_.logic = &logic_; }

    // The window after start-up, with the log emptied.
    void Start() {
        logic_.Form1_Load();
        view_.log.clear();
    }

    // A figure chosen, its inputs typed, and "OBLICZ" pressed.
    void Compute(FigureKind figure, const std::array<std::string, 4>& inputs) {
        view_.Select(figure);
        for (std::size_t i = 0; i < inputs.size(); ++i) view_.texts[i] = inputs[i];
        view_.log.clear();
        logic_.Command4_Click();
    }

    RecordingView view_;
    MainWindowLogic logic_;
};

const std::string kErrorBox = "ShowMessage \"Złe dane,wpisz ponownie dane !!!\" Error \"Blad\"";

TEST_F(MainWindowLogicTest, LoadSelectsTheSquareAndEmptiesTheInputs) {
    view_.texts = {"1", "2", "3", "4", "", ""};
    logic_.Form1_Load();

    EXPECT_EQ(view_.selected, (std::array{true, false, false, false}));
    EXPECT_EQ(view_.enabled, (std::array{true, false, false, false}));
    EXPECT_EQ(view_.texts, (std::array<std::string, 6>{}));
    EXPECT_EQ(view_.Changes(), (std::vector<std::string>{
                                   "SelectOption Option1",
                                   "SetInputEnabled Text1 on",
                                   "SetInputEnabled Text2 off",
                                   "SetInputEnabled Text3 off",
                                   "SetInputEnabled Text4 off",
                                   "SetText Text1 \"\"",
                                   "SetText Text2 \"\"",
                                   "SetText Text3 \"\"",
                                   "SetText Text4 \"\"",
                               }));
}

// Which of Text1..Text4 each figure enables, as the window was designed.
const std::map<FigureKind, std::array<bool, 4>> kMasks = {
    {Square, {true, false, false, false}},
    {Rectangle, {true, true, false, false}},
    {Triangle, {true, false, true, false}},
    {Circle, {false, false, false, true}},
};

template <typename Row>
class LogicTable : public MainWindowLogicTest, public testing::WithParamInterface<Row> {};

using ChoosingAFigure = LogicTable<FigureKind>;

// Every figure, chosen by its option's name as a view delivers it, after another.
TEST_P(ChoosingAFigure, SetsItsMaskAndEmptiesAllFourInputs) {
    const FigureKind figure = GetParam();
    const auto mask = kMasks.find(figure);
    ASSERT_NE(mask, kMasks.end()) << "no mask written down for this figure";
    Start();
    view_.Select(figure == Circle ? Square : Circle);
    view_.texts = {"1", "2", "3", "4", "area", "perimeter"};
    view_.selected = {};
    view_.selected[static_cast<std::size_t>(figure)] = true;
    logic_.Click(OptionOf(figure));
    EXPECT_EQ(view_.enabled, mask->second);
    EXPECT_EQ(view_.texts, (std::array<std::string, 6>{"", "", "", "", "area", "perimeter"}));
}

INSTANTIATE_TEST_SUITE_P(, ChoosingAFigure, testing::ValuesIn(kAllFigures),
                         [](const testing::TestParamInfo<FigureKind>& info) { return std::string(Name(info.param)); });

// A view reports every click on an option, the one already selected too;
// what the user typed stays.
TEST_F(MainWindowLogicTest, AClickOnTheSelectedOptionChangesNothing) {
    Start();
    view_.Select(Rectangle);
    view_.texts = {"2", "3", "", "", "6", "10"};
    view_.log.clear();
    view_.Select(Rectangle);
    logic_.Click(Control::Option2);
    logic_.OptionClick(Rectangle);
    view_.SelectOption(Rectangle);
    EXPECT_EQ(view_.Changes(), std::vector<std::string>{"SelectOption Option2"});
    EXPECT_EQ(view_.texts, (std::array<std::string, 6>{"2", "3", "", "", "6", "10"}));
    EXPECT_EQ(view_.enabled, (std::array{true, true, false, false}));
}

// The option's Click handler itself, where a toolkit delivers it for the
// option selected already, chooses the figure again.
TEST_F(MainWindowLogicTest, TheClickOfTheSelectedOptionEmptiesTheInputsAgain) {
    Start();
    view_.Select(Rectangle);
    view_.texts = {"2", "3", "", "", "6", "10"};
    logic_.Option2_Click();
    EXPECT_EQ(view_.texts, (std::array<std::string, 6>{"", "", "", "", "6", "10"}));
    EXPECT_EQ(view_.enabled, (std::array{true, true, false, false}));
}

// The web page is written as Load leaves the window and takes typing before
// its program has come: Load then has nothing to change.
TEST_F(MainWindowLogicTest, LoadOfAWindowMadeAsLoadLeavesItKeepsWhatWasTyped) {
    MainWindowLogic logic(view_, {}, Square);
    view_.logic = &logic;
    view_.selected = {true, false, false, false};
    view_.enabled = {true, false, false, false};
    view_.texts[0] = "3";
    logic.Form1_Load();
    EXPECT_EQ(view_.Changes(), std::vector<std::string>{"SelectOption Option1"});
    EXPECT_EQ(view_.texts[0], "3");
    view_.Select(Circle);
    EXPECT_EQ(view_.enabled, (std::array{false, false, false, true}));
    EXPECT_EQ(view_.texts[0], "");
}

TEST_F(MainWindowLogicTest, AClickOfAnOptionThatIsNotSelectedChangesNothing) {
    Start();
    view_.texts[0] = "2";
    logic_.Option4_Click();
    EXPECT_TRUE(view_.Changes().empty());
    EXPECT_EQ(view_.texts[0], "2");
}

// A press of "OBLICZ" on a figure's inputs, and the calls the view sees.
struct PressRow {
    const char* name;
    FigureKind figure;
    std::array<std::string, 4> inputs;
    std::vector<std::string> calls;
};

const std::vector<PressRow> kAcceptedPresses = {
    {"Square", Square, {"2", "", "", ""}, {"GetText Text1", "SetText Text5 \"4\"", "SetText Text6 \"8\""}},
    {"Rectangle",
     Rectangle,
     {"2", "3", "", ""},
     {"GetText Text1", "GetText Text2", "SetText Text5 \"6\"", "SetText Text6 \"10\""}},
    {"Triangle",
     Triangle,
     {"3", "", "4", ""},
     {"GetText Text1", "GetText Text3", "SetText Text5 \"6\"", "SetText Text6 \"9\""}},
    {"Circle", Circle, {"", "", "", "2"}, {"GetText Text4", "SetText Text5 \"12.57\"", "SetText Text6 \"12.57\""}},
};

using AnAcceptedPress = LogicTable<PressRow>;

// The calls are every read and write: only the option checks are left out.
TEST_P(AnAcceptedPress, ReadsTheFiguresInputsAndWritesAreaThenPerimeter) {
    const PressRow& c = GetParam();
    Start();
    Compute(c.figure, c.inputs);
    std::vector<std::string> calls = view_.log;
    std::erase_if(calls, [](const std::string& call) { return call.starts_with("IsOptionSelected"); });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(std::vector(view_.texts.begin(), view_.texts.begin() + 4), std::vector(c.inputs.begin(), c.inputs.end()));
}

INSTANTIATE_TEST_SUITE_P(, AnAcceptedPress, testing::ValuesIn(kAcceptedPresses), RowName<PressRow>);

const std::vector<PressRow> kRejectedPresses = {
    {"Square", Square, {"", "", "", ""}, {"SetText Text1 \"\""}},
    {"Rectangle", Rectangle, {"2", "x", "", ""}, {"SetText Text1 \"\"", "SetText Text2 \"\""}},
    {"Triangle", Triangle, {"-3", "", "4", ""}, {"SetText Text1 \"\"", "SetText Text3 \"\""}},
    {"Circle", Circle, {"", "", "", "-1"}, {"SetText Text4 \"\""}},
};

using ARejectedPress = LogicTable<PressRow>;

// The calls are the changes after the error box: the figure's inputs emptied.
TEST_P(ARejectedPress, ShowsTheErrorThenEmptiesTheFiguresInputs) {
    const PressRow& c = GetParam();
    Start();
    view_.texts[4] = "earlier area";
    view_.texts[5] = "earlier perimeter";
    Compute(c.figure, c.inputs);

    std::vector<std::string> expected{kErrorBox};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(view_.Changes(), expected);
    // The message came up over the rejected text, the inputs were emptied after it.
    ASSERT_EQ(view_.textsDuringMessage.size(), 1u);
    EXPECT_EQ(std::vector(view_.textsDuringMessage[0].begin(), view_.textsDuringMessage[0].begin() + 4),
              std::vector(c.inputs.begin(), c.inputs.end()));
    EXPECT_EQ(view_.texts, (std::array<std::string, 6>{"", "", "", "", "earlier area", "earlier perimeter"}));
}

INSTANTIATE_TEST_SUITE_P(, ARejectedPress, testing::ValuesIn(kRejectedPresses), RowName<PressRow>);

// A screen reader operates the window behind the error box; the press that
// brought the box up ends with the figure it was for.
TEST_F(MainWindowLogicTest, AFigureSelectedWhileTheErrorBoxIsUpIsNotComputedByThatPress) {
    Start();
    view_.whileMessageUp = [this] { view_.Select(Circle); };
    Compute(Square, {"x", "", "", ""});
    EXPECT_EQ(view_.textsDuringMessage.size(), 1u) << "another error box came up";
    EXPECT_EQ(view_.texts, (std::array<std::string, 6>{"", "", "", "", "", ""}));
    EXPECT_EQ(view_.selected, (std::array{false, false, false, true}));
}

TEST_F(MainWindowLogicTest, TwoPressesWithTheSameInputsGiveTheSameResults) {
    Start();
    Compute(Triangle, {"3", "", "4", ""});
    const auto first = view_.texts;
    view_.log.clear();
    logic_.Command4_Click();
    EXPECT_EQ(view_.texts, first);
    EXPECT_EQ(first[4], "6");
}

TEST_F(MainWindowLogicTest, ResultsStayWhenAnotherFigureIsChosen) {
    Start();
    Compute(Square, {"2", "", "", ""});
    view_.Select(Circle);
    EXPECT_EQ(view_.enabled, (std::array{false, false, false, true}));
    EXPECT_EQ(view_.texts, (std::array<std::string, 6>{"", "", "", "", "4", "8"}));
}

struct InfoRow {
    const char* name;
    void (MainWindowLogic::*click)();
    std::string expected;
};

const std::vector<InfoRow> kInfoButtons = {
    {"AboutTheProgram", &MainWindowLogic::Command2_Click,
     "ShowMessage \"Program wspomagający\nobliczanie pól i obwodów\nfigur geometrycznych\" Information "
     "\"o programie\""},
    {"AboutTheAuthor", &MainWindowLogic::Command3_Click, "ShowMessage \"Autor: Belwarek\" Information \"o autorze\""},
};

using AnInfoButton = LogicTable<InfoRow>;

TEST_P(AnInfoButton, ShowsItsMessageAndChangesNothingElse) {
    const InfoRow& c = GetParam();
    Start();
    view_.Select(Triangle);
    view_.texts = {"3", "", "4.", "", "6", "9"};  // "4." is half typed
    const RecordingView before = view_;
    view_.log.clear();
    (logic_.*c.click)();
    EXPECT_EQ(view_.log, std::vector{c.expected});
    EXPECT_EQ(view_.selected, before.selected);
    EXPECT_EQ(view_.enabled, before.enabled);
    EXPECT_EQ(view_.texts, before.texts);
}

INSTANTIATE_TEST_SUITE_P(, AnInfoButton, testing::ValuesIn(kInfoButtons), RowName<InfoRow>);

// A view delivers an event by the control's name: the same calls, in the
// same order, as the event named for that control.
TEST_F(MainWindowLogicTest, AClickByTheControlsNameIsThatControlsEvent) {
    const std::vector<std::pair<Control, void (MainWindowLogic::*)()>> events = {
        {Control::Option1, &MainWindowLogic::Option1_Click},   {Control::Option2, &MainWindowLogic::Option2_Click},
        {Control::Option3, &MainWindowLogic::Option3_Click},   {Control::Option4, &MainWindowLogic::Option4_Click},
        {Control::Command2, &MainWindowLogic::Command2_Click}, {Control::Command3, &MainWindowLogic::Command3_Click},
        {Control::Command4, &MainWindowLogic::Command4_Click},
    };
    for (const auto& [control, event] : events) {
        SCOPED_TRACE(Describe(control).name);
        for (const FigureKind figure : {Square, Triangle}) {
            // A click on the option chosen already is no Click (tested above).
            if (FigureOf(control) == figure) continue;
            std::vector<std::vector<std::string>> logs;
            for (const bool byName : {true, false}) {
                Start();
                view_.Select(figure);
                view_.texts = {"3", "", "4", "", "", ""};
                // A user's click has selected the option; its Click comes now.
                if (const std::optional<FigureKind> chosen = FigureOf(control)) {
                    view_.selected = {};
                    view_.selected[static_cast<std::size_t>(*chosen)] = true;
                }
                view_.log.clear();
                if (byName) {
                    logic_.Click(control);
                } else {
                    (logic_.*event)();
                }
                logs.push_back(view_.log);
            }
            EXPECT_FALSE(logs[0].empty());
            EXPECT_EQ(logs[0], logs[1]);
        }
    }
    Start();
    for (const Control control : {Control::Label1, Control::Text1, Control::Text5, Control::Frame1}) {
        logic_.Click(control);
    }
    EXPECT_TRUE(view_.log.empty()) << "a label, a box or a frame has no Click";
}

// A push button of the window that the logic does not know would do nothing.
TEST_F(MainWindowLogicTest, EveryPushButtonOfTheWindowHasAClick) {
    for (const ControlDescription& control : Form1Controls()) {
        if (control.kind != ControlKind::Button) continue;
        SCOPED_TRACE(control.name);
        Start();
        logic_.Click(control.control);
        EXPECT_FALSE(view_.Changes().empty());
    }
}

TEST_F(MainWindowLogicTest, OptionClickIsTheClickOfTheFiguresOption) {
    Start();
    view_.selected = {false, false, true, false};
    view_.texts[0] = "3";
    logic_.OptionClick(Triangle);
    EXPECT_EQ(view_.enabled, (std::array{true, false, true, false}));
    EXPECT_EQ(view_.texts[0], "");
}

class CommaLocaleLogicTest : public MainWindowLogicTest {
protected:
    CommaLocaleLogicTest() : MainWindowLogicTest(NumberFormat{","}) {}
};

TEST_F(CommaLocaleLogicTest, ComputesInTheFormatTheWindowHandsIn) {
    Start();
    Compute(Square, {"2,5", "", "", ""});
    EXPECT_EQ(view_.texts[4], "6,25");
    EXPECT_EQ(view_.texts[5], "10");
}

}  // namespace
}  // namespace kalkuron
