#include "window/qt/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>
#include <utility>

#include "resources/kalkuron.xpm"
#include "resources/kalkuron_64.xpm"
#include "window/qt/classic_look.h"
#include "window/qt/message_box_text.h"

namespace kalkuron {
namespace {

// A control of the window, named and placed within its parent: the window
// or one of its frames.
template <typename Control, typename... Arguments>
Control* NewControl(QWidget* parent, const char* name, const QRect& geometry, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

}  // namespace

Form1::Form1(NumberFormat format) : OneSizeWindow({350, 303}), logic_(*this, std::move(format)) {
    setObjectName("Form1");
    setWindowTitle("Kalkuron");
    // Decoded from XPM, which Qt reads itself: no image plugin to load at start.
    // The 64-pixel rendition keeps the icon sharp on doubled screens.
    QIcon icon{QPixmap(kalkuron_xpm)};
    icon.addPixmap(QPixmap(kalkuron_64_xpm));
    setWindowIcon(icon);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, WindowColour());
    setPalette(windowPalette);

    // Each font is made once and shared by the controls that wear it.
    const Faces faces;
    const QFont labelFont = BoldFont(faces.arial, 9);
    const QFont resultLabelFont = BoldFont(faces.arial, 11.25);
    const QFont groupFont = BoldFont(faces.sansSerif, 8.25);

    // In focus order, which is the order Qt gives them when they are created.
    QLabel* label1 = AddLabel("Label1", "a:", {48, 48, 17, 17}, labelFont);
    boxes_[0] = AddTextBox("Text1", {64, 48, 81, 19});
    QLabel* label2 = AddLabel("Label2", "b:", {48, 72, 17, 17}, labelFont);
    boxes_[1] = AddTextBox("Text2", {64, 72, 81, 19});
    QLabel* label3 = AddLabel("Label3", "h:", {48, 96, 9, 17}, labelFont);
    boxes_[2] = AddTextBox("Text3", {64, 96, 81, 19});
    QLabel* label4 = AddLabel("Label4", "r:", {48, 120, 17, 17}, labelFont);
    boxes_[3] = AddTextBox("Text4", {64, 120, 81, 19});
    boxes_[4] = AddTextBox("Text5", {88, 176, 81, 19});
    QLabel* label5 = AddLabel("Label5", "Pole :", {40, 176, 41, 17}, resultLabelFont);
    QLabel* label6 = AddLabel("Label6", "Obwód :", {24, 200, 65, 17}, resultLabelFont);
    boxes_[5] = AddTextBox("Text6", {88, 200, 81, 19});
    // The frames hold their controls, placed within them, so that screen
    // readers meet the options as one group named "Kalkuron", "1 of 4", and
    // the two buttons under "Info".
    QGroupBox* frame1 = AddFrame("Frame1", "Kalkuron", {200, 40, 113, 121}, groupFont);
    options_[0] = AddOption(frame1, "Option1", "kwadrat", {16, 16, 81, 17}, groupFont);
    options_[1] = AddOption(frame1, "Option2", "prostokąt", {16, 40, 81, 17}, groupFont);
    options_[2] = AddOption(frame1, "Option3", "trójkąt", {16, 64, 81, 17}, groupFont);
    options_[3] = AddOption(frame1, "Option4", "koło", {16, 88, 81, 17}, groupFont);
    QGroupBox* frame2 = AddFrame("Frame2", "Info", {200, 168, 113, 81}, groupFont);
    QPushButton* command2 = AddButton(frame2, "Command2", "o programie", {16, 24, 81, 17});
    QPushButton* command3 = AddButton(frame2, "Command3", "o autorze", {16, 48, 81, 17});
    QPushButton* command4 = AddButton(this, "Command4", "OBLICZ", {40, 248, 137, 33});
    command4->setFont(BoldFont(faces.comic, 12));

    const std::array<QLabel*, 6> labels{label1, label2, label3, label4, label5, label6};
    for (std::size_t i = 0; i < labels.size(); ++i) NameBox(labels[i], boxes_[i]);

    // The results are shown read-only: greyed, never focused or selected, and
    // screen readers are told so.
    for (QLineEdit* result : {boxes_[4], boxes_[5]}) {
        result->setEnabled(false);
        result->setReadOnly(true);
    }
    KeepResultsReadable();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // No size: nothing of it is seen. The program gives it the role of a
    // notification (desktop_setup.cpp).
    notice_ = NewControl<QWidget>(this, "Notice", {});
    notice_->hide();
#endif

    connect(options_[0], &QRadioButton::toggled, this, [this](bool on) { if (on) logic_.Option1_Click(); });
    connect(options_[1], &QRadioButton::toggled, this, [this](bool on) { if (on) logic_.Option2_Click(); });
    connect(options_[2], &QRadioButton::toggled, this, [this](bool on) { if (on) logic_.Option3_Click(); });
    connect(options_[3], &QRadioButton::toggled, this, [this](bool on) { if (on) logic_.Option4_Click(); });
    connect(command2, &QPushButton::clicked, this, [this] { logic_.Command2_Click(); });
    connect(command3, &QPushButton::clicked, this, [this] { logic_.Command3_Click(); });
    connect(command4, &QPushButton::clicked, this, [this] { logic_.Command4_Click(); });
}

QLabel* Form1::AddLabel(const char* name, const QString& caption, const QRect& geometry, const QFont& font) {
    auto* label = NewControl<QLabel>(this, name, geometry, caption);
    label->setFont(font);
    label->setAutoFillBackground(true);
    // Black on the fixed grey, so the captions read the same under any desktop palette.
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(labelPalette);
    return label;
}

// A label names the box to its right, for screen readers too ("Pole :" makes
// "Pole"). A caption wider than its place, like "h:", shows whole, as far as
// the box leaves room.
void Form1::NameBox(QLabel* label, QLineEdit* box) {
    label->setBuddy(box);
    box->setAccessibleName(label->text().chopped(1).trimmed());
    const int room = box->x() - label->x();
    label->resize(std::max(label->width(), std::min(label->sizeHint().width(), room)), label->height());
}

// Greyed as disabled boxes, the results must still be easy to read: their
// text keeps a contrast of at least 4.5:1 (WCAG AA) with their background,
// under whatever palette the desktop brings.
void Form1::KeepResultsReadable() {
    const QColor greyed = GreyedText(palette());
    for (QLineEdit* result : {boxes_[4], boxes_[5]}) {
        QPalette resultPalette = result->palette();
        resultPalette.setColor(QPalette::Disabled, QPalette::Text, greyed);
        result->setPalette(resultPalette);
    }
}

void Form1::changeEvent(QEvent* event) {
    // The constructor's own palette change comes before the result boxes exist.
    if (event->type() == QEvent::PaletteChange && boxes_[5] != nullptr) KeepResultsReadable();
    OneSizeWindow::changeEvent(event);
}

QLineEdit* Form1::AddTextBox(const char* name, const QRect& geometry) {
    auto* box = NewControl<QLineEdit>(this, name, geometry);
    // A box keeps any text whole: cut at Qt's default of 32767 characters, a
    // longer number would silently become another.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QGroupBox* Form1::AddFrame(const char* name, const QString& caption, const QRect& geometry, const QFont& font) {
    auto* frame = NewControl<CaptionedFrame>(this, name, geometry, caption);
    frame->setFont(font);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Button);
    return frame;
}

QRadioButton* Form1::AddOption(QGroupBox* frame, const char* name, const QString& caption, const QRect& geometry,
                               const QFont& font) {
    auto* option = NewControl<QRadioButton>(frame, name, geometry, caption);
    option->setFont(font);
    option->setAutoFillBackground(true);
    option->setBackgroundRole(QPalette::Button);
    option->installEventFilter(this);
    // The options are one stop in the focus order, on the selected one: Qt
    // itself would land on whichever option had the focus last.
    option->setFocusPolicy(Qt::ClickFocus);
    connect(option, &QRadioButton::toggled, option,
            [option](bool on) { option->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); });
    return option;
}

QPushButton* Form1::AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
    auto* button = NewControl<QPushButton>(parent, name, geometry, caption);
    // The desktop's font, as on the window itself: none of its properties
    // comes from the frame's caption font.
    QFont desktopFont = QApplication::font(button);
    desktopFont.setResolveMask(QFont::AllPropertiesResolved);
    button->setFont(desktopFont);
    // No default button: Enter in a box or on an option presses nothing, and
    // Escape none. Enter on a button presses that button (eventFilter).
    button->setAutoDefault(false);
    button->installEventFilter(this);
    return button;
}

QLineEdit* Form1::Box(TextBox box) const { return boxes_[static_cast<std::size_t>(box)]; }

QRadioButton* Form1::Option(FigureKind figure) const { return options_[static_cast<std::size_t>(figure)]; }

bool Form1::IsOptionSelected(FigureKind figure) const { return Option(figure)->isChecked(); }

// Checking the option delivers its Click through toggled(), before this returns.
void Form1::SelectOption(FigureKind figure) { Option(figure)->setChecked(true); }

void Form1::SetInputEnabled(InputField field, bool enabled) { Box(BoxOf(field))->setEnabled(enabled); }

std::string Form1::GetText(TextBox box) const { return Box(box)->text().toStdString(); }

// The logic writes the area, then the perimeter, once for each accepted
// press of OBLICZ, the same results too: the perimeter completes them.
void Form1::SetText(TextBox box, const std::string& text) {
    Box(box)->setText(QString::fromStdString(text));
    if (box == TextBox::Text6) AnnounceResults();
}

// The result boxes are disabled, so no screen reader visits them: the
// results are spoken as they come, "Pole 4, Obwód 8".
void Form1::AnnounceResults() {
    const QString results = QString("%1 %2, %3 %4")
                                .arg(boxes_[4]->accessibleName(), boxes_[4]->text(), boxes_[5]->accessibleName(),
                                     boxes_[5]->text());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, results);
    QAccessible::updateAccessibility(&announcement);
#else
    // Before Qt 6.8 there is no announcement, and a changed name or
    // description reaches screen readers without its text. Orca speaks a
    // notification as it shows: the notice shows anew with the results.
    notice_->setAccessibleName(results);
    notice_->hide();
    notice_->show();
#endif
}

void Form1::ShowMessage(const std::string& prompt, MessageIcon icon, const std::string& title) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    QString::fromStdString(title), QString::fromStdString(prompt), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    LabelButtonsWithText(box);
    box.exec();
}

void Form1::showEvent(QShowEvent* event) {
    OneSizeWindow::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        logic_.Form1_Load();
        boxes_[0]->setFocus();
    }
}

// Enter presses a focused button, as Space does; being no default buttons,
// they would pass it on unheard. The arrow keys move the selection within
// the options, each move running the option's Click.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                button->click();
                return true;
            }
        } else {
            switch (key) {
                case Qt::Key_Up:
                case Qt::Key_Left: MoveSelection(-1); return true;
                case Qt::Key_Down:
                case Qt::Key_Right: MoveSelection(1); return true;
                default: break;
            }
        }
    }
    return OneSizeWindow::eventFilter(watched, event);
}

// Past the last option the selection wraps round to the first, and back.
void Form1::MoveSelection(int step) {
    const auto count = static_cast<int>(options_.size());
    for (int i = 0; i < count; ++i) {
        if (options_[static_cast<std::size_t>(i)]->isChecked()) {
            QRadioButton* next = options_[static_cast<std::size_t>((i + step + count) % count)];
            next->setFocus(Qt::OtherFocusReason);
            next->setChecked(true);
            return;
        }
    }
}

}  // namespace kalkuron
