/*
 * Drives the real Qt window with simulated keys, clicks and clipboard pastes, and compares what it
 * then shows with expected tables, texts, message boxes, accessible names and painted pixels.
 * Showing the window for the first time runs its Load, which selects Option1, so the tests of the
 * designed state leave it hidden and the others begin with ShowWindow. Texts() lists the six boxes
 * in order, so its first four entries are the inputs and mid(4) is area and perimeter. Message
 * boxes are collected by answerer_ and fetched with Take. Palette and clipboard belong to the
 * whole application and not to one window.
 */
#include "window/qt/form1.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolTip>
#include <map>

#include "tests/named_rows.h"
#include "tests/window/expected_form1.h"
#include "tests/window/qt/window_driver.h"
#include "tests/window/shown_result.h"
#include "window/qt/classic_look.h"
#include "window/qt/result_box.h"

namespace kalkuron {
namespace {

// Takes QColor so that palette colours and pixels read from a grabbed image can be compared
// directly. Callers rely on the usual scale, where 1 means no difference and 21 is black against
// white.
double Contrast(const QColor& a, const QColor& b) { return ContrastRatio(ToRgb(a), ToRgb(b)); }

// The Qt class of each kind of control.
const char* QtClassOf(const std::string& kind) {
    // Inputs and results share one class name because the test compares the meta-object's name,
    // and a QLineEdit subclass without Q_OBJECT still reports QLineEdit.
    static const std::map<std::string, const char*> classes = {{"label", "QLabel"},        {"input", "QLineEdit"},
                                                               {"result", "QLineEdit"},    {"frame", "QGroupBox"},
                                                               {"option", "QRadioButton"}, {"button", "QPushButton"}};
    // A kind missing from the map throws std::out_of_range, so a new kind in the table fails its
    // test until it is added here.
    return classes.at(kind);
}

// The face asked for: the window's own where it is installed, else its look-alike.
QString RequestedFace(const std::string& face) {
    // Needed so that the font checks hold on machines without the original faces. A row whose face
    // is "-" must not come here: it has no look-alike, and at() would throw.
    static const std::map<std::string, QString> lookAlikes = {
        {"Arial", "Liberation Sans"}, {"MS Sans Serif", "Liberation Sans"}, {"Comic Sans MS", "Comic Neue"}};
    const QString asked = QString::fromStdString(face);
    return QFontDatabase::families().contains(asked, Qt::CaseInsensitive) ? asked : lookAlikes.at(face);
}

// The widget must be a label, a line edit, a group box or a button. The last cast covers radio and
// push buttons alike and its result is used without a check.
QString Caption(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) return frame->title();
    return qobject_cast<const QAbstractButton*>(widget)->text();
}

// The rectangle is measured from the form's top left corner, also for a control inside a frame.
// Compare it with mapTo(form_) and not with geometry(), which counts from the parent.
QRect At96(const ExpectedControl& row) { return {row.at96.left, row.at96.top, row.at96.width, row.at96.height}; }

using Form1Test = WindowTest;

// Joins the window fixture with a row type. The aliases below matter to GoogleTest: TEST_P and
// INSTANTIATE_TEST_SUITE_P take the suite's name from the alias as it is spelled, so both must use
// the same one.
template <typename Row>
class WindowTable : public WindowTest, public testing::WithParamInterface<Row> {};

using AControlOfTheTable = WindowTable<ExpectedControl>;

// Runs on a window that has not been shown, so it sees the state before Load. A test that needs a
// selected figure has to call ShowWindow first.
TEST_P(AControlOfTheTable, HasItsParentKindCaptionPlaceAndFont) {
    const ExpectedControl& row = GetParam();
    const QFont defaultFont = QApplication::font();
    auto* widget = Control<QWidget>(row.name.c_str());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName().toStdString(), row.parent);
    EXPECT_STREQ(widget->metaObject()->className(), QtClassOf(row.kind));
    EXPECT_EQ(Caption(widget), QString::fromStdString(row.caption));
    EXPECT_EQ(widget->isEnabled(), row.enabled);
    // No option may be checked yet: selecting the square is the work of Load, which also sets the
    // input mask.
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        EXPECT_FALSE(option->isChecked());
    }

    if (row.kind == "label") {
        // A label may be wider than its place so that its caption shows whole.
        EXPECT_EQ(widget->mapTo(form_.get(), QPoint()), At96(row).topLeft());
        EXPECT_EQ(widget->height(), row.at96.height);
        EXPECT_GE(widget->width(), row.at96.width);
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << "the caption is cut off";
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    } else {
        EXPECT_EQ(QRect(widget->mapTo(form_.get(), QPoint()), widget->size()), At96(row));
    }

    // A dash stands for a control that keeps the application's font. The whole toString() is
    // compared there, so a changed size or weight fails as well as a changed family.
    if (row.face == "-") {
        EXPECT_EQ(widget->font().toString(), defaultFont.toString());
    } else {
        EXPECT_EQ(widget->font().family(), RequestedFace(row.face));
        EXPECT_EQ(widget->font().pointSizeF(), row.points);
        EXPECT_TRUE(widget->font().bold());
    }
}

// The empty first argument leaves the suite without a prefix. The control's name becomes the
// test's name, so names in the table must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, AControlOfTheTable, testing::ValuesIn(ExpectedControls()),
                         [](const testing::TestParamInfo<ExpectedControl>& info) { return info.param.name; });

TEST_F(Form1Test, HasNoControlsBeyondTheTable) {
    QStringList others;
    const std::vector<ExpectedControl> table = ExpectedControls();
    // findChildren goes down through the frames too. A widget without an object name is listed as
    // an empty string, so even an unnamed helper makes the list differ from the expected one.
    for (const QWidget* widget : form_->findChildren<QWidget*>()) {
        const auto row = std::find_if(table.begin(), table.end(), [widget](const ExpectedControl& r) {
            return widget->objectName() == QString::fromStdString(r.name);
        });
        if (row == table.end()) others << widget->objectName();
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Where Qt has no announcements, the results are told through a notice that is never seen.
    EXPECT_EQ(others, QStringList({"Notice"}));
    // The notice exists only to carry an accessible name, so it must take up no pixels in the
    // window.
    EXPECT_TRUE(form_->findChild<QWidget*>("Notice")->size().isEmpty());
#else
    EXPECT_EQ(others, QStringList());
#endif
}

// A caption wider than its place shows whole, as far as the box beside it
// leaves room: "h:" is designed 9 pixels wide.
TEST_F(Form1Test, ALabelShowsItsCaptionWholeAndStaysClearOfTheBoxBesideIt) {
    for (const auto& [name, box] : {std::pair{"Label1", "Text1"},
                                    {"Label2", "Text2"},
                                    {"Label3", "Text3"},
                                    {"Label4", "Text4"},
                                    {"Label5", "Text5"},
                                    {"Label6", "Text6"}}) {
        SCOPED_TRACE(name);
        const QLabel* label = Control<QLabel>(name);
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        // Only a label wider than designed is held against its box. right() is the last column
        // covered, x + width - 1, so the two may touch but not overlap: a label at 10 with width 9
        // ends in column 18, and a box at 19 passes.
        if (label->width() > Expected(name).at96.width) {
            EXPECT_LT(label->geometry().right(), Box(box)->x());
        }
    }
    // Makes sure that at least one label really was widened; otherwise the check against the
    // neighbouring box could pass without ever having run.
    EXPECT_GT(Control<QLabel>("Label3")->width(), 9) << "\"h:\" needs more than its 9 pixels";
}

// Each face resolves to the face asked for, not to a fallback: Arial, Comic
// Sans MS and MS Sans Serif where installed, else their look-alikes.
TEST_F(Form1Test, FontsResolveToTheFacesTheyAskFor) {
    for (const char* control : {"Label1", "Label5", "Option1", "Frame2", "Command4"}) {
        SCOPED_TRACE(control);
        const QFont font = Control<QWidget>(control)->font();
        // font.family() is the name that was asked for, while QFontInfo tells which family the
        // font system matched. They differ exactly when a fallback stepped in.
        EXPECT_EQ(QFontInfo(font).family(), font.family());
    }
}

TEST_F(Form1Test, IsAFixedSizeWindowWithOnlyACloseButton) {
    EXPECT_EQ(form_->windowTitle(), "Kalkuron");
    // Equal minimum and maximum sizes are what keeps the user from resizing the window, so both
    // have to be checked.
    EXPECT_EQ(form_->minimumSize(), QSize(350, 303));
    EXPECT_EQ(form_->maximumSize(), QSize(350, 303));
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(form_->windowIcon().isNull());
    EXPECT_EQ(form_->windowIcon().availableSizes(), QList<QSize>({QSize(32, 32), QSize(64, 64)}));
}

TEST_F(Form1Test, LoadRunsOnceWhenTheWindowIsFirstShown) {
    ShowWindow();
    EXPECT_TRUE(Option("Option1")->isChecked());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces, which the preprocessor does not treat as grouping.
    EXPECT_EQ((std::vector{Box("Text1")->isEnabled(), Box("Text2")->isEnabled(), Box("Text3")->isEnabled(),
                           Box("Text4")->isEnabled()}),
              (std::vector{true, false, false, false}));
    EXPECT_EQ(QApplication::focusWidget(), Box("Text1"));

    // Moves away from the state Load leaves. If Load ran again on the second show, Option1 would
    // be selected once more and the check below would fail.
    Click("Option3");
    form_->hide();
    form_->show();
    EXPECT_TRUE(Option("Option3")->isChecked());
}

// Each row starts with the square selected and 2 in Text1. A press of Command4 therefore gives 4
// and 8, and two empty results prove that the key computed nothing.
struct EnterRow {
    const char* name;
    const char* focus;  // the control in focus when the key comes
    Qt::Key key;
    QStringList results;                // Text5 and Text6 after it
    std::vector<SeenMessage> messages;  // the boxes it brought up
};

const SeenMessage kAboutProgram{"o programie",
                                "Program wspomagający\nobliczanie pól i obwodów\nfigur geometrycznych",
                                QMessageBox::Information,
                                {"OK"}};
const SeenMessage kAboutAuthor{"o autorze", "Autor: Belwarek", QMessageBox::Information, {"OK"}};

// Enter presses the button in focus, as Space does; with the focus in a box
// or on an option there is no default button for it to press. Escape
// presses nothing anywhere.
const std::vector<EnterRow> kEnterKeys = {
    {"ReturnOnOblicz", "Command4", Qt::Key_Return, {"4", "8"}, {}},
    {"KeypadEnterOnOblicz", "Command4", Qt::Key_Enter, {"4", "8"}, {}},
    {"ReturnOnOProgramie", "Command2", Qt::Key_Return, {"", ""}, {kAboutProgram}},
    {"KeypadEnterOnOAutorze", "Command3", Qt::Key_Enter, {"", ""}, {kAboutAuthor}},
    {"ReturnInABox", "Text1", Qt::Key_Return, {"", ""}, {}},
    {"KeypadEnterInABox", "Text1", Qt::Key_Enter, {"", ""}, {}},
    {"ReturnOnAnOption", "Option1", Qt::Key_Return, {"", ""}, {}},
    {"EscapeOnOblicz", "Command4", Qt::Key_Escape, {"", ""}, {}},
    {"EscapeInABox", "Text1", Qt::Key_Escape, {"", ""}, {}},
};

using AKeyOnAControl = WindowTable<EnterRow>;

TEST_P(AKeyOnAControl, PressesOnlyAFocusedButton) {
    const EnterRow& row = GetParam();
    ShowWindow();
    for (const char* name : {"Command2", "Command3", "Command4"}) {
        SCOPED_TRACE(name);
        // Inside a dialog, a default or auto-default button would also take Enter while a text box
        // has the focus. Both properties have to stay off for the rows with the focus in a box to
        // hold.
        EXPECT_FALSE(Control<QPushButton>(name)->isDefault());
        EXPECT_FALSE(Control<QPushButton>(name)->autoDefault());
    }
    Type("Text1", "2");
    // The focus is set after the typing so that the key reaches the control under test and not
    // Text1.
    Control<QWidget>(row.focus)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), row.key);
    EXPECT_EQ(Texts().mid(4), row.results);
    // Rows that expect no box compare with an empty list, so a box that comes up unasked fails the
    // test too.
    EXPECT_EQ(answerer_.Take(), row.messages);
    // Escape closes a plain QDialog, so the rows with that key also depend on the window still
    // being there.
    EXPECT_TRUE(form_->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, AKeyOnAControl, testing::ValuesIn(kEnterKeys), RowName<EnterRow>);

// Returns steps + 1 names, starting with the control in focus before the first key. The focus is
// looked up again at each step because the key has just moved it; some widget must hold the focus
// throughout.
QStringList FocusWalk(Qt::Key key, int steps) {
    QStringList walk{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        walk << QApplication::focusWidget()->objectName();
    }
    return walk;
}

TEST_F(Form1Test, TabVisitsTheEnabledBoxesTheSelectedOptionAndTheButtons) {
    ShowWindow();
    // With the square selected only Text1 is enabled, so the ring has five stops and the fifth Tab
    // is back at the start. The radio buttons count as one stop, the selected one.
    EXPECT_EQ(FocusWalk(Qt::Key_Tab, 5),
              QStringList({"Text1", "Option1", "Command2", "Command3", "Command4", "Text1"}));
    EXPECT_EQ(FocusWalk(Qt::Key_Backtab, 5),
              QStringList({"Text1", "Command4", "Command3", "Command2", "Option1", "Text1"}));

    // The focus last stood on Option1; tabbing in lands on the selected Option3.
    Option("Option3")->setChecked(true);
    Box("Text1")->setFocus();
    // The triangle enables Text1 and Text3, which makes six stops, so it takes six steps to close
    // the ring.
    EXPECT_EQ(FocusWalk(Qt::Key_Tab, 6),
              QStringList({"Text1", "Text3", "Option3", "Command2", "Command3", "Command4", "Text1"}));
    Control<QPushButton>("Command2")->setFocus();
    EXPECT_EQ(FocusWalk(Qt::Key_Backtab, 3), QStringList({"Command2", "Option3", "Text3", "Text1"}));
}

TEST_F(Form1Test, ArrowKeysMoveTheSelectionAndRunTheOptionsClick) {
    ShowWindow();
    Option("Option1")->setFocus(Qt::TabFocusReason);
    struct Step {
        const char* name;
        Qt::Key key;
        const char* selected;
        std::vector<bool> mask;
    };
    // The steps build on each other: every key starts from the option the previous one selected,
    // so they cannot be reordered or run alone.
    const std::vector<Step> steps = {
        {"DownToOption2", Qt::Key_Down, "Option2", {true, true, false, false}},
        {"RightToOption3", Qt::Key_Right, "Option3", {true, false, true, false}},
        {"DownToOption4", Qt::Key_Down, "Option4", {false, false, false, true}},
        {"DownWrapsToOption1", Qt::Key_Down, "Option1", {true, false, false, false}},
        {"UpWrapsToOption4", Qt::Key_Up, "Option4", {false, false, false, true}},
        {"LeftToOption3", Qt::Key_Left, "Option3", {true, false, true, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Plants a marker that only the option's Click removes. setText works on a disabled box as
        // well, so this holds while the circle has Text1 switched off.
        Box("Text1")->setText("typed");
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_TRUE(Option(step.selected)->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), Option(step.selected));
        EXPECT_EQ((std::vector{Box("Text1")->isEnabled(), Box("Text2")->isEnabled(), Box("Text3")->isEnabled(),
                               Box("Text4")->isEnabled()}),
                  step.mask);
        EXPECT_EQ(Box("Text1")->text(), "");
    }
}

TEST_F(Form1Test, ResultBoxesCannotBeFocusedOrEdited) {
    ShowWindow();
    Click("Option1");
    Type("Text1", "2");
    Click("Command4");
    for (const char* name : {"Text5", "Text6"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(Box(name), Qt::LeftButton);
        // QTest sends the keys straight to the widget it is given, whatever has the focus. A box
        // that accepted typing would therefore show the 9 in the final comparison.
        QTest::keyClicks(Box(name), "9");
        EXPECT_NE(QApplication::focusWidget(), Box(name));
        EXPECT_FALSE(Box(name)->hasSelectedText());
    }
    EXPECT_EQ(Texts(), QStringList({"2", "", "", "", "4", "8"}));
}

TEST_F(Form1Test, ComputesWhatTheUserTypes) {
    ShowWindow();
    Type("Text1", "2");
    Click("Command4");
    EXPECT_EQ(Texts(), QStringList({"2", "", "", "", "4", "8"}));

    // Choosing the circle empties Text1. With radius 2 area and circumference are the same number,
    // 4π or about 12.566, so both boxes show 12.57.
    Click("Option4");
    Type("Text4", "2");
    Click("Command4");
    EXPECT_EQ(Texts(), QStringList({"", "", "", "2", "12.57", "12.57"}));
}

// A box keeps a pasted text of any length whole; cut short, each of these
// would read as another number or be rejected for the wrong reason.
TEST_F(Form1Test, APastedTextOfAnyLengthIsKeptWholeAndJudgedWhole) {
    ShowWindow();
    // One digit, 99998 zeros and the seven characters of the exponent make 100 006. QLineEdit's
    // default limit of 32767 would cut the exponent off and leave a huge number in place of 1,
    // whose square has area 1 and perimeter 4.
    const QString one = "1" + QString(99998, '0') + "e-99998";  // 1, written in 100 006 characters
    // Only the very last character makes this invalid. Cut short it would read as zero.
    const QString notANumber = "0." + QString(99997, '0') + "x";

    Box("Text1")->setFocus();
    QApplication::clipboard()->setText(one);
    QTest::keyClick(Box("Text1"), Qt::Key_V, Qt::ControlModifier);
    // Compared with EXPECT_TRUE so that a failure prints the length and not a hundred thousand
    // characters.
    EXPECT_TRUE(Box("Text1")->text() == one) << "kept " << Box("Text1")->text().size() << " characters";
    Click("Command4");
    EXPECT_EQ(Texts().mid(4), QStringList({"1", "4"}));

    Box("Text1")->setFocus();
    QApplication::clipboard()->setText(notANumber);
    // Selects the earlier text so that the paste replaces it; otherwise the new text would be
    // added to the one already there.
    QTest::keyClick(Box("Text1"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Box("Text1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Box("Text1")->text() == notANumber) << "kept " << Box("Text1")->text().size() << " characters";
    Click("Command4");
    EXPECT_EQ(answerer_.Take(),
              (std::vector<SeenMessage>{{"Blad", "Złe dane,wpisz ponownie dane !!!", QMessageBox::Critical, {"OK"}}}));
    EXPECT_TRUE(Texts() == QStringList({"", "", "", "", "1", "4"}))
        << "Text1 holds " << Box("Text1")->text().size() << " characters";
}

TEST_F(Form1Test, BadInputShowsTheErrorBoxAndEmptiesTheFiguresInputs) {
    ShowWindow();
    // A good press first leaves 4 and 8 in the results, so that the end of the test can tell that
    // a rejected press keeps them. Option2 then empties Text1, which is why 2 is typed again.
    Type("Text1", "2");
    Click("Command4");
    Click("Option2");
    Type("Text1", "2");
    Type("Text2", "x");
    Click("Command4");

    EXPECT_EQ(answerer_.Take(),
              (std::vector<SeenMessage>{{"Blad", "Złe dane,wpisz ponownie dane !!!", QMessageBox::Critical, {"OK"}}}));
    EXPECT_EQ(Texts(), QStringList({"", "", "", "", "4", "8"}));
}

TEST_F(Form1Test, InfoButtonsShowTheirBoxAndLeaveTheWindowAsItWas) {
    ShowWindow();
    Click("Option3");
    Type("Text1", "3");
    Type("Text3", "4.");  // half typed
    const QStringList before = Texts();

    Click("Command2");
    Click("Command3");

    EXPECT_EQ(answerer_.Take(),
              (std::vector<SeenMessage>{{"o programie",
                                         "Program wspomagający\nobliczanie pól i obwodów\nfigur geometrycznych",
                                         QMessageBox::Information,
                                         {"OK"}},
                                        {"o autorze", "Autor: Belwarek", QMessageBox::Information, {"OK"}}}));
    EXPECT_EQ(Texts(), before);
    EXPECT_TRUE(Option("Option3")->isChecked());
    EXPECT_EQ((std::vector{Box("Text1")->isEnabled(), Box("Text2")->isEnabled(), Box("Text3")->isEnabled(),
                           Box("Text4")->isEnabled()}),
              (std::vector{true, false, true, false}));
}

struct AccessibleRow {
    const char* name;  // the control
    QString accessibleName;
};

// The names are what a user would speak or search for, without the punctuation of the visible
// caption: Text3 is "h" although its label reads "h:".
const std::vector<AccessibleRow> kAccessibleNames = {
    {"Text1", "a"},
    {"Text2", "b"},
    {"Text3", "h"},
    {"Text4", "r"},
    {"Text5", "Pole"},
    {"Text6", "Obwód"},
    {"Option1", "kwadrat"},
    {"Option2", "prostokąt"},
    {"Option3", "trójkąt"},
    {"Option4", "koło"},
    {"Command2", "o programie"},
    {"Command3", "o autorze"},
    {"Command4", "OBLICZ"},
    {"Frame1", "Kalkuron"},
    {"Frame2", "Info"},
};

using ScreenReadersFindTheControl = WindowTable<AccessibleRow>;

TEST_P(ScreenReadersFindTheControl, ByItsName) {
    ShowWindow();
    // The interface is owned by Qt's accessibility cache, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Control<QWidget>(GetParam().name));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), GetParam().accessibleName);
}

INSTANTIATE_TEST_SUITE_P(, ScreenReadersFindTheControl, testing::ValuesIn(kAccessibleNames), RowName<AccessibleRow>);

TEST_F(Form1Test, ScreenReadersMeetTheOptionsAndInfoButtonsAsGroupsLabelledByTheirFrame) {
    ShowWindow();
    for (const auto& [frame, members] : {std::pair{"Frame1", QStringList{"Option1", "Option2", "Option3", "Option4"}},
                                         std::pair{"Frame2", QStringList{"Command2", "Command3"}}}) {
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(Control<QWidget>(frame));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        QStringList children;
        for (int i = 0; i < group->childCount(); ++i) children << group->child(i)->object()->objectName();
        // Compared as an ordered list: a missing member, an extra child or a changed order all
        // fail.
        EXPECT_EQ(children, members) << frame;
        for (const QString& member : members) {
            SCOPED_TRACE(member.toStdString());
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(Control<QWidget>(qPrintable(member)));
            const auto labels = control->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1);
            // Comparing pointers works because Qt keeps one cached interface for each object.
            // Exactly one label is required, so that a reader does not announce the group twice.
            EXPECT_EQ(labels.front().first, group);
        }
    }
}

TEST_F(Form1Test, ScreenReadersFindTheWindowByItsName) {
    ShowWindow();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form_.get())->text(QAccessible::Name), "Kalkuron");
}

// The order matters: setColor without a group writes all groups, so the disabled colours have to
// come after the white ones. The disabled text here, 110 on 53, reaches only about 2.4:1, so the
// 4.5:1 asked for below cannot come from the palette unchanged.
QPalette DarkDesktopPalette() {
    QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 110, 110));
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(53, 53, 53));
    return dark;
}

struct GlyphContrast {
    QChar glyph;
    double contrast;
};

// Each glyph of a result as it is painted: the contrast of its strongest
// pixel with the box's background. Anti-aliasing paints thin strokes only
// partly, so a glyph can be fainter than the text colour. The text is typed
// out one glyph at a time; a glyph's own pixels are those that turn from
// background when it is added.
std::vector<GlyphContrast> RenderedGlyphs(Form1& form, TextBox result, QLineEdit* box, const QString& text) {
    const QRgb background = box->palette().color(QPalette::Disabled, QPalette::Base).rgb();
    std::vector<GlyphContrast> glyphs;
    // The first comparison needs an empty box; ink left from an earlier result would hide pixels
    // of the first glyph.
    form.SetText(result, "");
    QImage before = box->grab().toImage();
    for (qsizetype i = 1; i <= text.size(); ++i) {
        form.SetText(result, text.left(i).toStdString());
        const QImage after = box->grab().toImage();
        // 1 is the contrast of a colour with itself, so a glyph that paints no new pixel is
        // reported as 1 and fails the caller's limit.
        double strongest = 1;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                // Relies on the earlier glyphs standing still. If the text scrolled or were
                // shortened, old ink would move and be counted for the new glyph, so the caller
                // must pass only texts that fit.
                if (before.pixel(x, y) == background && after.pixel(x, y) != background) {
                    strongest = std::max(strongest, Contrast(after.pixelColor(x, y), QColor(background)));
                }
            }
        }
        // i is a length, so the glyph just added is at i - 1: for "789,5" and i = 4 that is the
        // comma.
        glyphs.push_back({text[i - 1], strongest});
        before = after;
    }
    return glyphs;
}

TEST_F(Form1Test, GreyedResultsKeepAReadableContrast) {
    ShowWindow();
    // Kept for the end of the test, because the palette is shared by the whole application and
    // tests that run later would inherit the dark one.
    const QPalette desktopPalette = QApplication::palette();
    for (const auto& [paletteName, palette] :
         {std::pair{"default", QApplication::style()->standardPalette()}, {"dark", DarkDesktopPalette()}}) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();  // the new palette reaches the widgets through events
        for (const auto& [name, result] : {std::pair{"Text5", TextBox::Text5}, {"Text6", TextBox::Text6}}) {
            SCOPED_TRACE(std::string(paletteName) + " " + name);
            QLineEdit* box = Box(name);
            const QPalette& used = box->palette();
            const QColor text = used.color(QPalette::Disabled, QPalette::Text);
            const QColor background = used.color(QPalette::Disabled, QPalette::Base);
            EXPECT_GE(Contrast(text, background), 4.5);
            // Near black (or white) reads as enabled text; a 2:1 step from it is plainly grey.
            EXPECT_GE(Contrast(text, used.color(QPalette::Active, QPalette::Text)), 2.0)
                << "the result no longer looks greyed";
            const QImage image = box->grab().toImage();
            // Samples an empty spot near the right edge. The contrasts are worked against the
            // palette's colour, so they mean something only if the box is really painted with it.
            EXPECT_EQ(image.pixelColor(image.width() - 6, image.height() / 2), background);

            // Every digit, both separators and the exponent's letters, in
            // pieces that fit the box, so that it never scrolls.
            double weakest = 21;
            for (const QString piece : {"0123456", "789,5", "1.5E+15", "-4E-7"}) {
                // An assertion and not an expectation, since RenderedGlyphs gives no usable answer
                // for a piece that does not fit.
                ASSERT_LT(box->fontMetrics().horizontalAdvance(piece), box->contentsRect().width() - 8)
                    << piece.toStdString();
                for (const GlyphContrast& glyph : RenderedGlyphs(*form_, result, box, piece)) {
                    EXPECT_GE(glyph.contrast, 4.5)
                        << "glyph '" << QString(glyph.glyph).toStdString() << "' of " << piece.toStdString();
                    weakest = std::min(weakest, glyph.contrast);
                }
            }
            // Stores the faintest glyph in the test report, under keys such as
            // dark_Text5_weakest_glyph, so that the margin above 4.5 can be read from a passing
            // run.
            RecordProperty(std::string(paletteName) + "_" + name + "_weakest_glyph", std::to_string(weakest));
        }
    }
    QApplication::setPalette(desktopPalette);
    QCoreApplication::processEvents();
}

TEST_F(Form1Test, SelectingTheOptionAlreadySelectedChangesNothing) {
    ShowWindow();
    Type("Text1", "12");
    form_->SelectOption(FigureKind::Square);
    EXPECT_EQ(Texts(), QStringList({"12", "", "", "", "", ""}));
    // The counterpart to the step above: a real change of figure does empty the inputs, so the 12
    // did not survive merely because SelectOption does nothing.
    form_->SelectOption(FigureKind::Circle);
    EXPECT_EQ(Texts(), QStringList({"", "", "", "", "", ""}));
    EXPECT_TRUE(Box("Text4")->isEnabled());
}

// A result, and the least number of its digits its box must show where
// the box's font leaves it too long (0: it fits in any font).
struct ExpectedResult {
    QString whole;
    std::size_t leastDigits;
};

struct LongResultRow {
    std::string name;
    NumberFormat format;
    std::vector<std::pair<const char*, QString>> typed;  // the figure chosen first, if not the square
    const char* option;
    ExpectedResult area;
    ExpectedResult perimeter;
};

class ALongResult : public WindowTest, public testing::WithParamInterface<LongResultRow> {
protected:
    // The number format is handed to the window as the fixture is built, so it cannot be set in
    // the test body. GoogleTest sets the parameter before it constructs the fixture, which makes
    // GetParam usable here.
    ALongResult() : WindowTest(GetParam().format) {}
};

// The columns of the box where its text is painted, within its frame.
std::pair<int, int> InkedColumns(QLineEdit* box) {
    const QImage image = box->grab().toImage();
    const QColor background = box->palette().color(QPalette::Disabled, QPalette::Base);
    // A box without any ink gives its width and -1, a pair that fails the caller's check for text
    // starting at the left.
    int first = image.width();
    int last = -1;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            // The limit of 1.5 passes over the faintest edge pixels, which would otherwise widen
            // the range.
            if (Contrast(image.pixelColor(x, y), background) > 1.5) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_P(ALongResult, ShowsShortenedAndWholeInItsTooltipAndToScreenReaders) {
    const LongResultRow& row = GetParam();
    ShowWindow();
    // The option has to come before the typing, because choosing another figure empties all four
    // inputs.
    Click(row.option);
    for (const auto& [box, text] : row.typed) Type(box, text);
    Click("Command4");

    // GetText must return the full value even where the box paints a shorter one; Shown() gives
    // the painted form.
    EXPECT_EQ(form_->GetText(TextBox::Text5), row.area.whole.toStdString());
    EXPECT_EQ(form_->GetText(TextBox::Text6), row.perimeter.whole.toStdString());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 announces the results through the accessibility bridge alone,
    // which only a desktop session has: orca_e2e hears them there.
    EXPECT_EQ(Control<QWidget>("Notice")->accessibleName(),
              QString("Pole %1, Obwód %2").arg(row.area.whole, row.perimeter.whole));
#endif
    for (const auto& [name, result] : {std::pair{"Text5", row.area}, {"Text6", row.perimeter}}) {
        SCOPED_TRACE(name);
        // A static_cast because the box reports QLineEdit as its class, so qobject_cast could not
        // single it out. It is valid only for Text5 and Text6.
        auto* box = static_cast<ResultBox*>(Box(name));
        const QString& whole = result.whole;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(accessible->text(QAccessible::Value), whole);
        const auto [first, last] = InkedColumns(box);
        EXPECT_LT(first, 6) << "painted from the left";
        // InkedColumns never looks beyond column width - 3, so a text that runs into the right
        // edge yields just that value and fails.
        EXPECT_LT(last, box->width() - 3) << "painted whole within the box";
        const std::string shown = box->Shown().toStdString();
        // Whether a result is shortened depends on the font in use, so both outcomes are accepted,
        // each with its own rules: a shortened one needs the whole value as its tooltip, an
        // unshortened one must have no tooltip.
        if (box->Shown() != whole) {
            // A row with 0 promises that the result fits in any font, so shortening it is an error
            // in itself.
            EXPECT_GT(result.leastDigits, 0U) << "shortened: " << shown;
            EXPECT_TRUE(
                ReadsAsTheResult(shown, whole.toStdString(), row.format.DecimalSeparator(), result.leastDigits));
            EXPECT_EQ(box->toolTip(), whole);
            if (shown.find('E') != std::string::npos) {
                EXPECT_GT(last, box->width() / 2) << "the exponent shows, on the right";
            }
        } else {
            EXPECT_EQ(box->Shown(), whole);
            EXPECT_EQ(box->toolTip(), "");
        }
    }
}

// The least digits follow from the form of the number. 1234.56 squared is 1524138.3936, whose
// integer part must stay whole, hence 7. 99999 squared is 9999800001, which may turn to exponent
// form, so 2 digits are enough. In FifteenDigits the perimeter is 2 * (123456789012345 + 1) =
// 246913578024692.
INSTANTIATE_TEST_SUITE_P(
    , ALongResult,
    testing::Values(
        LongResultRow{"Exponent300",
                      {},
                      {{"Text1", "1.23456789012345e150"}},
                      "Option1",
                      {"1.52415787532387E+300", 2},
                      {"4.9382715604938E+150", 2}},
        LongResultRow{"ExponentMinus300",
                      {},
                      {{"Text1", "1.23456789012345e-150"}},
                      "Option1",
                      {"1.52415787532387E-300", 2},
                      {"4.9382715604938E-150", 2}},
        LongResultRow{"FifteenDigits",
                      {},
                      {{"Text1", "123456789012345"}, {"Text2", "1"}},
                      "Option2",
                      {"123456789012345", 2},
                      {"246913578024692", 2}},
        LongResultRow{"CommaFormat",
                      NumberFormat{","},
                      {{"Text1", "1,23456789012345e150"}},
                      "Option1",
                      {"1,52415787532387E+300", 2},
                      {"4,9382715604938E+150", 2}},
        LongResultRow{"IntegerPartWhole", {}, {{"Text1", "1234.56"}}, "Option1", {"1524138.3936", 7}, {"4938.24", 0}},
        LongResultRow{"WholeNumberInExponentForm",
                      {},
                      {{"Text1", "99999"}},
                      "Option1",
                      {"9999800001", 2},
                      {"399996", 0}},
        LongResultRow{"ShortUnchanged", {}, {{"Text4", "2"}}, "Option4", {"12.57", 0}, {"12.57", 0}}),
    [](const testing::TestParamInfo<LongResultRow>& info) { return info.param.name; });

}  // namespace
}  // namespace kalkuron
