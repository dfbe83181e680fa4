// Long seeded random runs of user actions on the real window, each step
// checked against a small model of what the window must show.
//
// The model computes with the exact reference (tests/reference), which
// shares no code with the calculation it checks.
//
// Environment:
//   KALKURON_STRESS_STEPS  steps over all seeds (default 1000)
//   KALKURON_STRESS_SEED   the first seed; seed i of the run is this plus i
// A failing run prints its seed and steps; to replay only it:
//   KALKURON_STRESS_SEED=<seed> KALKURON_STRESS_STEPS=<steps> window_stress_tests --gtest_filter='*/0'
// with the same KALKURON_STRESS_STEPS as the failing run.
#include <QClipboard>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "calc/figure_calculation.h"
#include "tests/reference/exact_reference.h"
#include "tests/window/qt/window_driver.h"

namespace kalkuron {
namespace {

// One test instance runs for a seed, numbered 0 to 3, and the total of steps is divided among
// them.
constexpr int kSeeds = 4;
constexpr long kDefaultSteps = 1000;
constexpr std::uint64_t kDefaultSeed = 20240611;

// What the window knows, seen from outside.
constexpr std::array kOptions{"Option1", "Option2", "Option3", "Option4"};
// The position in this list is also the column in kUsed and the index in Model::inputs, so the
// three must keep the same order.
constexpr std::array kInputs{"Text1", "Text2", "Text3", "Text4"};
constexpr std::array kFigureNames{"kwadrat", "prostokąt", "trójkąt", "koło"};
// Text1..Text4 (a, b, h, r) in use for kwadrat, prostokąt, trójkąt, koło.
constexpr std::array<std::array<bool, 4>, 4> kUsed{{
    {true, false, false, false},
    {true, true, false, false},
    {true, false, true, false},
    {false, false, false, true},
}};
// kOptions, kFigureNames and the rows of kUsed are indexed by one figure number, which Compute
// also casts to reference::Figure. The check covers the sizes alone; the order has to be kept by
// hand.
static_assert(kOptions.size() == kAllFigures.size() && kFigureNames.size() == kAllFigures.size() &&
                  kUsed.size() == kAllFigures.size(),
              "the model knows every figure");
constexpr int kFigureCount = static_cast<int>(kAllFigures.size());
// The window reads and writes numbers in the point format.
constexpr std::string_view kSeparator = ".";

// An unset or empty variable gives the fallback. Otherwise strtol reads the leading number and
// ignores what follows it, and a text without a leading number gives 0.
long EnvNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::strtol(value, nullptr, 10);
}

// ---- The model's reading of a number text ---------------------------------

// Why a text of the figure's makes OBLICZ reject, for the tally; none when
// the text itself is fine.
const char* RejectionOf(const QString& text) {
    const std::string utf8 = text.toStdString();
    // The whole text must pass as a number before its value is read. A text that fails is tallied
    // as "empty" when nothing but white space is in it, otherwise as "no number".
    if (!reference::IsNumericText(utf8, kSeparator)) return text.trimmed().isEmpty() ? "empty" : "no number";
    const double value = reference::ParseLeadingNumber(utf8, kSeparator);
    // The sign is tested before the size, so minus infinity is tallied as "negative". Minus zero
    // does not compare below zero and passes this line.
    if (value < 0) return "negative";
    if (!std::isfinite(value)) return "beyond the doubles";
    return nullptr;
}

// ---- The model -------------------------------------------------------------

struct Model {
    int figure = 0;  // kwadrat, selected when the window loads
    std::array<QString, 4> inputs;
    QString area;
    QString perimeter;

    // The inputs of all figures are cleared, also those the new figure does not use. The area and
    // perimeter are left alone: the window must go on showing the last results after a change of
    // figure.
    void Choose(int newFigure) {
        figure = newFigure;
        for (QString& input : inputs) input.clear();
    }
};

// SeenMessage compares title, text, icon and buttons, so a difference in any of them is reported.
// The button is "OK" without an ampersand because MessageBoxAnswerer removes it from the captions.
SeenMessage ErrorBox() { return {"Blad", "Złe dane,wpisz ponownie dane !!!", QMessageBox::Critical, {"OK"}}; }
SeenMessage ProgramBox() {
    return {"o programie",
            "Program wspomagający\nobliczanie pól i obwodów\nfigur geometrycznych",
            QMessageBox::Information,
            {"OK"}};
}
SeenMessage AuthorBox() { return {"o autorze", "Autor: Belwarek", QMessageBox::Information, {"OK"}}; }

// ---- The texts the user types or pastes -------------------------------------

struct Rng {
    // The C++ standard fixes the numbers mt19937_64 yields for a seed, and a plain remainder maps
    // them to a range without a library distribution, whose algorithm may differ between
    // libraries. n must not be 0.
    std::mt19937_64 engine;
    std::uint64_t Below(std::uint64_t n) { return engine() % n; }
    // Below(100) yields 0 to 99, so Percent(70) holds for the 70 values 0 to 69.
    bool Percent(int p) { return Below(100) < static_cast<std::uint64_t>(p); }
    // Returns a reference into the given array, so the array must outlive its use; the lists
    // passed here are static. An entry listed twice is picked twice as often, as "+" and "-" are
    // among the signs.
    template <typename T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[Below(N)];
    }
    // Leading zeros are kept, so a text such as "007" can come out, and a count of 0 gives an
    // empty text.
    QString Digits(int count) {
        QString text;
        for (int i = 0; i < count; ++i) text += QChar(u'0' + static_cast<char16_t>(Below(10)));
        return text;
    }
};

// The kind is a string literal that serves as the key in Tally::inputs.
struct Input {
    QString text;
    const char* kind;
};

// Tabs and newlines reach the box only by pasting: TypeText treats them as control characters,
// which add nothing, while a typed space is added like any other character.
QString Blanks(Rng& rng) {
    static const std::array<QString, 5> blanks{" ", "  ", "\t", "\n", " \t\n "};
    return rng.Pick(blanks);
}

// A plain decimal, now and then with blanks around it.
QString PlainNumber(Rng& rng) {
    // One to six digits, then in 60 of 100 cases a point and one to five more, so the longest
    // number without blanks looks like "123456.12345".
    QString text = rng.Digits(1 + static_cast<int>(rng.Below(6)));
    if (rng.Percent(60)) text += "." + rng.Digits(1 + static_cast<int>(rng.Below(5)));
    if (rng.Percent(15)) text = Blanks(rng) + text;
    if (rng.Percent(15)) text += Blanks(rng);
    return text;
}

Input MakeInput(Rng& rng) {
    // Mostly plain numbers, so that many presses of OBLICZ reach a result.
    if (rng.Percent(55)) return {PlainNumber(rng), "number"};
    // The roll is 0 to 15, and default takes just 15. Cases 2 to 4 add 3/16 of the remaining 45%
    // to the plain numbers, about 63% in all; the other cases get about 2.8% each.
    switch (rng.Below(16)) {
        case 0: return {"", "empty"};
        case 1: return {Blanks(rng), "blanks"};
        case 2:
        case 3:
        case 4: return {PlainNumber(rng), "number"};
        case 5: {
            static const std::array<QString, 10> signs{"+", "-", "--", "+-", "-+", "++", "- ", "+ ", "-", "+"};
            const QString sign = rng.Pick(signs);
            // The number is trimmed so that it follows the sign directly, and a blank between them
            // comes from "- " or "+ " alone. In 20 of 100 cases the sign stands by itself.
            return {sign + (rng.Percent(80) ? PlainNumber(rng).trimmed() : QString()), "sign"};
        }
        case 6: {
            static const std::array<QString, 12> exponents{"e", "E",   "e+", "e-",   "E-",   "e+0",
                                                           "e", "e-5", "E3", "e--1", "e1.5", "e 2"};
            // In 15 of 100 cases there is no mantissa, which leaves a bare exponent such as "e-5".
            QString mantissa = rng.Percent(85) ? PlainNumber(rng).trimmed() : QString();
            QString exponent = rng.Pick(exponents);
            // Mostly the picked exponent, which may be malformed like "e--1", gives way to a
            // well-formed one of 0 to 419 with a minus, a plus or no sign. That range passes both
            // ends of the doubles, near 1e308 and 1e-324.
            if (rng.Percent(70)) {
                exponent = (rng.Percent(50) ? "e" : "E") +
                           QString(rng.Percent(50) ? "-" : (rng.Percent(50) ? "+" : "")) +
                           QString::number(rng.Below(420));
            }
            return {mantissa + exponent, "exponent"};
        }
        // Several entries come in pairs around a limit of about 1.798e308. For the area of
        // kwadrat, 1.3e154 squared is 1.69e308 and fits, while 1.35e154 squared is 1.82e308 and
        // does not. Four times 4.4e307 is 1.76e308, four times 4.5e307 is 1.8e308.
        case 7: {
            // The edges of the doubles and of the results.
            static const std::array<QString, 18> edges{"1e400",
                                                       "-1e400",
                                                       "1e-400",
                                                       "1e308",
                                                       "1.7976931348623157e308",
                                                       "1.8e308",
                                                       "4.4e307",
                                                       "4.5e307",
                                                       "8.9e307",
                                                       "1.3e154",
                                                       "1.35e154",
                                                       "1e154",
                                                       "1e200",
                                                       "1e-200",
                                                       "4.9e-324",
                                                       "1e-320",
                                                       "1e15",
                                                       "99999999999999.99"};
            return {rng.Pick(edges), "edge"};
        }
        case 8: {
            static const std::array<QString, 10> separators{"1,5", "1.5",   "5.",      ".5",  ".",
                                                            ",",   "1.2.3", "1,000.5", "0,0", "-.5"};
            return {rng.Pick(separators), "separator"};
        }
        case 9: {
            static const std::array<QString, 14> letters{"abc", "5a",  "a5",       "0x10", "&H10", "&O17", "inf",
                                                         "nan", "NaN", "infinity", "1d5",  "x",    "5 5",  "1_000"};
            return {rng.Pick(letters), "letters"};
        }
        // These are zeros with a sign. They are not negative in RejectionOf, since minus zero
        // equals zero; the nearest double to "-1e-400" is minus zero as well.
        case 10: {
            static const std::array<QString, 7> zeros{"-0", "-0.0", "-.0", "-0e5", "-0.", "-1e-400", "+0"};
            return {rng.Pick(zeros), "minus zero"};
        }
        case 11: {
            // 16 to 415 digits, so some texts exceed the largest double, which has 309 digits
            // before the point. The changes below can combine: up to 299 zeros may stand before a
            // "0." that is already there.
            QString text = rng.Digits(16 + static_cast<int>(rng.Below(400)));
            if (rng.Percent(30)) text = "0." + text;
            if (rng.Percent(30)) text = QString(static_cast<qsizetype>(rng.Below(300)), u'0') + text;
            return {text, "long digits"};
        }
        case 12: {
            // The character may land anywhere, the end included, hence the size plus one. With
            // "12" and an escape between the digits, typing must leave "12" in the box, while
            // pasting must leave all three characters.
            static const std::array<QChar, 8> controls{u'\0', u'\x01', u'\a', u'\b', u'\r', u'\v', u'\f', u'\x1b'};
            QString text = PlainNumber(rng).trimmed();
            text.insert(static_cast<qsizetype>(rng.Below(static_cast<std::uint64_t>(text.size()) + 1)),
                        rng.Pick(controls));
            return {text, "control"};
        }
        case 13: {
            static const std::array<QString, 7> foreign{"٣", "١٢", "٣.٥", "５", "²", "1٠", "߃"};
            return {rng.Pick(foreign), "non-ASCII digits"};
        }
        // QString::trimmed() counts U+00A0 as white space, so RejectionOf names a rejected text of
        // that character alone "empty". When typed, it is above the control range and is added to
        // the box.
        case 14: {
            static const std::array<QString, 4> nbsp{"\u00A05", "5\u00A0", "1\u00A0000", "\u00A0"};
            return {rng.Pick(nbsp), "no-break space"};
        }
        default: {
            static const std::array<QString, 7> polish{"ą", "pięć", "Żółw", "5ł", "ę5", "dwa,5", "ść"};
            return {rng.Pick(polish), "Polish letters"};
        }
    }
}

// A megabyte of text, of a few shapes, which the box keeps whole.
Input Megabyte(Rng& rng) {
    // The prefix or last character is taken off the fill, so all four shapes have exactly
    // 1,048,576 characters. Their values differ widely: the sevens are far beyond the doubles,
    // while the zeros before a 1 still make 1.
    constexpr qsizetype size = 1 << 20;
    switch (rng.Below(4)) {
        case 0: return {QString(size, u'7'), "megabyte"};
        case 1: return {QString(size - 1, u'0') + "1", "megabyte"};
        case 2: return {QString(size - 1, u' ') + "5", "megabyte"};
        default: return {"0." + QString(size - 2, u'3'), "megabyte"};
    }
}

// How a text looks in a list of steps: escapes, and long texts shortened.
std::string Shown(const QString& text) {
    auto escape = [](const QString& part) {
        std::string out;
        for (QChar c : part) {
            const char16_t u = c.unicode();
            // A quote or backslash from the text gets a backslash of its own, so it cannot be
            // mistaken for the closing quote or for an escape written below.
            if (u == u'\\' || u == u'"') {
                out += '\\';
                out += static_cast<char>(u);
            } else if (u >= 0x20 && u < 0x7f) {
                out += static_cast<char>(u);
            } else if (u == u'\t') {
                out += "\\t";
            } else if (u == u'\n') {
                out += "\\n";
            } else {
                // A QChar has 16 bits, so four hex digits suffice and the escape takes six
                // characters and the terminating zero.
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(u));
                out += buffer;
            }
        }
        return out;
    };
    // Beyond 60 characters the first 24 and last 12 are shown with the full length. The end
    // matters for texts such as a megabyte of zeros before a 1. Cutting comes before escaping, so
    // little of a long text is walked through.
    if (text.size() <= 60) return '"' + escape(text) + '"';
    return '"' + escape(text.left(24)) + "\"...(" + std::to_string(text.size()) + " chars)...\"" +
           escape(text.right(12)) + '"';
}

// ---- The run -----------------------------------------------------------------

struct Tally {
    std::map<std::string, long> actions;
    std::map<std::string, long> inputs;
    std::map<std::string, long> rejections;  // by the first input or result at fault
    // Accepted and rejected add up to the "OBLICZ" count in actions, and the counts in rejections
    // add up to rejected.
    long accepted = 0;
    long rejected = 0;

    void Print(std::ostream& out, std::uint64_t seed, long steps) const {
        out << "seed " << seed << ": " << steps << " steps; OBLICZ accepted " << accepted << ", rejected " << rejected
            << "\n  actions:";
        for (const auto& [name, count] : actions) out << " " << name << "=" << count;
        out << "\n  rejections:";
        for (const auto& [name, count] : rejections) out << " " << name << "=" << count;
        out << "\n  inputs:";
        for (const auto& [name, count] : inputs) out << " " << name << "=" << count;
        out << "\n";
    }
};

// Swallows QTest's warning for a key the box does not take (a control
// character) and the offscreen platform's note on every message box:
// expected here, and thousands of lines of noise.
QtMessageHandler previousHandler = nullptr;
// Other messages go on to previousHandler, so this handler may be installed only where that
// pointer is filled, as SetUp does.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("Keyboard event not accepted")) return;
    if (message.contains("does not support propagateSizeHints")) return;  // each message box, offscreen
    previousHandler(type, context, message);
}

// Act performs a random step on the window and on the model, and Differences then compares the
// two. The parameter comes through WithParamInterface because WindowTest already derives from
// testing::Test. GoogleTest builds a new fixture for each seed, so window, model and tally start
// fresh.
class WindowStressTest : public WindowTest, public testing::WithParamInterface<int> {
protected:
    // The handler goes in before the window is shown, so messages from showing it are filtered
    // too. If the window does not become active, GoogleTest skips the test body but still runs
    // TearDown.
    void SetUp() override {
        previousHandler = qInstallMessageHandler(QuietHandler);
        ShowWindow();
    }
    // The message handler is global to the process, so the earlier one has to be put back for the
    // next test.
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    // One step: acts on the window and brings the model along. Returns the
    // message boxes the step must show.
    std::vector<SeenMessage> Act(std::string& description) {
        // The limits are cumulative: 14% option clicks, 8% arrow keys, 34% typing, 12% pasting,
        // 25% for OBLICZ and 7% info buttons.
        const std::uint64_t roll = rng_.Below(100);
        if (roll < 14) return ClickOption(description);
        if (roll < 22) return PressArrow(description);
        if (roll < 56) return TypeText(description);
        if (roll < 68) return PasteText(description);
        if (roll < 93) {
            // A user mostly fills the boxes before pressing OBLICZ.
            if (AUsedInputIsEmpty() && rng_.Percent(70)) return TypeText(description);
            // With an empty box in use, 30 of 100 such rolls still come here, which keeps the
            // rejection of empty inputs in the run.
            return Compute(description);
        }
        return PressInfo(description);
    }

    // Asks the model, not the window. A text of blanks counts as filled here, although RejectionOf
    // may call it "empty".
    bool AUsedInputIsEmpty() const {
        for (int i = 0; i < 4; ++i) {
            if (kUsed[model_.figure][i] && model_.inputs[i].isEmpty()) return true;
        }
        return false;
    }

    std::vector<SeenMessage> ClickOption(std::string& description) {
        const int option = static_cast<int>(rng_.Below(kFigureCount));
        description = std::string("click ") + kOptions[option] + " (" + kFigureNames[option] + ")";
        ++tally_.actions["click option"];
        Click(kOptions[option]);
        // Clicking the option that is already selected changes nothing.
        if (option != model_.figure) model_.Choose(option);
        // An empty list means that no message box may appear; Differences reports one that does.
        return {};
    }

    std::vector<SeenMessage> PressArrow(std::string& description) {
        static constexpr std::array<std::pair<Qt::Key, const char*>, 4> keys{
            {{Qt::Key_Up, "Up"}, {Qt::Key_Down, "Down"}, {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}}};
        const auto& [key, name] = rng_.Pick(keys);
        description = std::string("key ") + name + " on the selected option";
        ++tally_.actions["arrow key"];
        // The option is looked up before the model moves on, because the key has to go to the one
        // selected now.
        QRadioButton* selected = Option(kOptions[model_.figure]);
        selected->setFocus(Qt::TabFocusReason);
        QTest::keyClick(selected, key);
        // The selection moves round the options, and the focus with it.
        const int step = (key == Qt::Key_Up || key == Qt::Key_Left) ? kFigureCount - 1 : 1;
        // Going back is adding 3 instead of subtracting 1, which keeps the remainder from turning
        // negative: Up from 0 gives 3, and Down from 3 gives 0. The step always reaches another
        // figure, so the inputs are cleared each time.
        model_.Choose((model_.figure + step) % kFigureCount);
        // Act can return nothing but message boxes, so a lost focus is noted in extraDifference_
        // for Differences to report.
        if (form_->focusWidget() != Option(kOptions[model_.figure])) {
            extraDifference_ = "the focus did not follow the selection to " + std::string(kOptions[model_.figure]);
        }
        return {};
    }

    // Each row of kUsed has at least one true, so the list is not empty and Below is not called
    // with 0. For trójkąt the choice is between 0 and 2, Text1 and Text3.
    int PickEnabledInput() {
        std::vector<int> enabled;
        for (int i = 0; i < 4; ++i) {
            if (kUsed[model_.figure][i]) enabled.push_back(i);
        }
        return enabled[rng_.Below(enabled.size())];
    }

    Input NextInput() {
        Input input = MakeInput(rng_);
        ++tally_.inputs[input.kind];
        return input;
    }

    // Mouse into the box, select all and erase it or go to its end, then one
    // key per character. A key that carries a control character adds nothing.
    std::vector<SeenMessage> TypeText(std::string& description) {
        const int box = PickEnabledInput();
        Input input = NextInput();
        // The cut comes before the text is described, typed and added to the model, so all three
        // agree on what was entered.
        if (input.text.size() > 120) input.text.truncate(120);  // a paste's job, beyond that
        const bool replace = rng_.Percent(65);
        description = std::string("type ") + (replace ? "over " : "after ") + kInputs[box] + ": " + Shown(input.text);
        ++tally_.actions[replace ? "type over" : "type after"];

        QLineEdit* edit = Box(kInputs[box]);
        QTest::mouseClick(edit, Qt::LeftButton);
        if (replace) {
            // The old text is erased by keys of its own, not by the first character typed over it,
            // so the box ends up empty even when the input is empty or holds nothing but control
            // characters.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            model_.inputs[box].clear();
        } else {
            // The click may put the cursor inside the text, while the model appends; without End
            // the two would differ.
            QTest::keyClick(edit, Qt::Key_End);
        }
        // Printable ASCII goes out as an ordinary key. Other characters have no such key here and
        // are sent as the text of an unknown one. The model skips those below 0x20 and 0x7f, so
        // "1", a bell and "5" give "15".
        for (QChar c : input.text) {
            const char16_t u = c.unicode();
            if (u >= 0x20 && u < 0x7f) {
                QTest::keyClick(edit, static_cast<char>(u));
            } else {
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            const bool control = u < 0x20 || u == 0x7f;
            if (!control) model_.inputs[box] += c;
        }
        return {};
    }

    // Through the clipboard and Ctrl+V, over the whole text or at its end.
    std::vector<SeenMessage> PasteText(std::string& description) {
        const int box = PickEnabledInput();
        Input input;
        // One paste in 40 is a megabyte, about 0.3% of all steps, or some three in the default
        // 1000.
        if (rng_.Below(40) == 0) {
            input = Megabyte(rng_);
            ++tally_.inputs[input.kind];
        } else {
            input = NextInput();
        }
        const bool replace = rng_.Percent(50);
        description = std::string("paste ") + (replace ? "over " : "after ") + kInputs[box] + ": " + Shown(input.text);
        ++tally_.actions[replace ? "paste over" : "paste after"];

        QLineEdit* edit = Box(kInputs[box]);
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::clipboard()->setText(input.text);
        // Ctrl+A makes the paste replace the whole text. End without a modifier drops a selection
        // and puts the cursor where the model appends.
        QTest::keyClick(edit, replace ? Qt::Key_A : Qt::Key_End, replace ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QString& model = model_.inputs[box];
        // An empty paste over a selection still erases it.
        if (replace) model.clear();
        model += input.text;
        return {};
    }

    std::vector<SeenMessage> Compute(std::string& description) {
        description = "click Command4 (OBLICZ)";
        ++tally_.actions["OBLICZ"];
        Click("Command4");

        const int figure = model_.figure;
        std::array<std::string, 4> texts;
        const char* rejection = nullptr;
        for (int i = 0; i < 4; ++i) {
            if (!kUsed[figure][i]) continue;
            texts[i] = model_.inputs[i].toStdString();
            // Keeps the reason of the first used input at fault. It serves the tally alone;
            // whether the press is accepted is up to the reference's outcome below.
            if (rejection == nullptr) rejection = RejectionOf(model_.inputs[i]);
        }
        const reference::Outcome outcome = reference::ComputeFigure(static_cast<reference::Figure>(figure), texts,
                                                                    kSeparator);
        // An accepted press replaces both results and leaves the inputs as they are.
        if (outcome.accepted) {
            ++tally_.accepted;
            model_.area = QString::fromStdString(outcome.area);
            model_.perimeter = QString::fromStdString(outcome.perimeter);
            return {};
        }
        // With no input at fault, the result itself was too large: a side of 1e200 is a fine
        // double, but its square, 1e400, is not.
        ++tally_.rejections[rejection != nullptr ? rejection : "result beyond the doubles"];
        ++tally_.rejected;
        // A rejection empties the inputs of the current figure, and the earlier area and perimeter
        // must stay on show.
        for (int i = 0; i < 4; ++i) {
            if (kUsed[figure][i]) model_.inputs[i].clear();
        }
        return {ErrorBox()};
    }

    // The model is not touched, so the comparison after this step also checks that an info box
    // changes no option, input or result.
    std::vector<SeenMessage> PressInfo(std::string& description) {
        const bool program = rng_.Percent(50);
        description = program ? "click Command2 (o programie)" : "click Command3 (o autorze)";
        ++tally_.actions["info"];
        Click(program ? "Command2" : "Command3");
        return {program ? ProgramBox() : AuthorBox()};
    }

    // Every way the window differs from the model, one per line.
    std::string Differences(const std::vector<SeenMessage>& expectedBoxes) {
        std::ostringstream out;
        // The note is taken out as it is printed, so it is reported for one step only.
        if (!extraDifference_.empty()) out << "  " << std::exchange(extraDifference_, {}) << "\n";
        for (int i = 0; i < 4; ++i) {
            if (Option(kOptions[i])->isChecked() != (i == model_.figure)) {
                out << "  " << kOptions[i] << (i == model_.figure ? " is not selected" : " is selected") << "\n";
            }
            if (Box(kInputs[i])->isEnabled() != kUsed[model_.figure][i]) {
                out << "  " << kInputs[i] << (kUsed[model_.figure][i] ? " is disabled" : " is enabled") << "\n";
            }
            if (Box(kInputs[i])->text() != model_.inputs[i]) {
                out << "  " << kInputs[i] << " holds " << Shown(Box(kInputs[i])->text()) << ", expected "
                    << Shown(model_.inputs[i]) << "\n";
            }
        }
        // The result boxes must be disabled whatever the figure, and they are empty until the
        // first accepted press. The first pair fixes the type for the second, which is written
        // with bare braces.
        for (const auto& [name, expected] : {std::pair{"Text5", model_.area}, {"Text6", model_.perimeter}}) {
            if (Box(name)->isEnabled()) out << "  " << name << " is enabled\n";
            if (Box(name)->text() != expected) {
                out << "  " << name << " holds " << Shown(Box(name)->text()) << ", expected " << Shown(expected)
                    << "\n";
            }
        }
        // Taking the boxes after every step ties them to the step that raised them and leaves none
        // for the answerer to complain of at its end. Their number and order count as well.
        const std::vector<SeenMessage> seen = answerer_.Take();
        if (seen != expectedBoxes) {
            out << "  message boxes: seen " << testing::PrintToString(seen) << ", expected "
                << testing::PrintToString(expectedBoxes) << "\n";
        }
        return out.str();
    }

    Rng rng_;
    Model model_;
    Tally tally_;
    std::string extraDifference_;
};

TEST_P(WindowStressTest, FollowsTheModelThroughRandomUserActions) {
    const long total = EnvNumber("KALKURON_STRESS_STEPS", kDefaultSteps);
    // Rounded up, so the run does at least the steps asked for: 1000 gives 250 for a seed, and
    // 1001 gives 251.
    const long steps = (total + kSeeds - 1) / kSeeds;
    // With the default first seed, instance 2 runs with 20240613. Given that as the first seed,
    // instance 0 adds 0 and repeats the same run, which is why the replay line filters for it.
    const std::uint64_t seed = static_cast<std::uint64_t>(EnvNumber("KALKURON_STRESS_SEED", kDefaultSeed)) +
                               static_cast<std::uint64_t>(GetParam());
    rng_.engine.seed(seed);

    std::vector<std::string> done;
    for (long step = 1; step <= steps; ++step) {
        std::string description;
        const std::vector<SeenMessage> expectedBoxes = Act(description);
        done.push_back(std::move(description));
        // The comparison follows each step, and FAIL leaves the test at the first difference,
        // since a window and model that have parted would differ in later steps too.
        const std::string differences = Differences(expectedBoxes);
        if (!differences.empty()) {
            std::ostringstream list;
            for (std::size_t i = 0; i < done.size(); ++i) list << "  " << (i + 1) << ". " << done[i] << "\n";
            // The replay line gives the total, not the steps of this seed, because the division is
            // done again: a total of 250 would run just 63 steps.
            FAIL() << "seed " << seed << ", step " << step << ": the window differs from the model\n"
                   << differences << "steps so far:\n"
                   << list.str() << "replay: KALKURON_STRESS_SEED=" << seed << " KALKURON_STRESS_STEPS=" << total
                   << " window_stress_tests --gtest_filter='*/0'";
        }
    }
    std::ostringstream summary;
    tally_.Print(summary, seed, steps);
    std::cout << summary.str();
}

// Range leaves out its end, so the parameters are 0 to 3, and the instance names end in the same
// numbers.
INSTANTIATE_TEST_SUITE_P(Seeds, WindowStressTest, testing::Range(0, kSeeds));

}  // namespace
}  // namespace kalkuron
