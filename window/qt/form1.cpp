#include "window/qt/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <limits>
#include <utility>

#include "resources/kalkuron.xpm"
#include "resources/kalkuron_64.xpm"
#include "window/qt/accessibility.h"
#include "window/qt/classic_look.h"
#include "window/qt/result_box.h"
#include "window/result_text.h"

namespace kalkuron {
namespace {

// Qt lays the window out in pixels of 96 dpi and scales them itself.
constexpr int kDpi = 96;

QRect PlaceOf(const ControlDescription& description) {
    const Pixels place = PixelsAt(description.place, kDpi);
    QRect geometry(place.left, place.top, place.width, place.height);
    // A control within a frame is placed within it.
    if (description.frame) {
        const Pixels frame = PixelsAt(Describe(*description.frame).place, kDpi);
        geometry.translate(-frame.left, -frame.top);
    }
    return geometry;
}

}  // namespace

Form1::Form1(NumberFormat format)
    : OneSizeWindow({PixelsAt(kForm1.clientWidth, kDpi), PixelsAt(kForm1.clientHeight, kDpi)}),
      logic_(*this, std::move(format)) {
    setObjectName("Form1");
    setWindowTitle(kForm1.title);
    // Decoded from XPM, which Qt reads itself: no image plugin to load at start.
    // The 64-pixel rendition keeps the icon sharp on doubled screens.
    QIcon icon{QPixmap(kalkuron_xpm)};
    icon.addPixmap(QPixmap(kalkuron_64_xpm));
    setWindowIcon(icon);
    QPalette windowPalette = palette();
    // This desktop has no colour of inactive title text.
    windowPalette.setColor(QPalette::Window, ToQColor(WindowColour(std::nullopt, kCaptionText)));
    setPalette(windowPalette);

    // Each font is made once and shared by the controls that wear it.
    const QStringList families = QFontDatabase::families();
    std::array<QFont, 5> fonts;
    for (const FontRole role : {FontRole::Label, FontRole::ResultLabel, FontRole::Group, FontRole::Compute}) {
        fonts[static_cast<std::size_t>(role)] = RoleFont(role, families);
    }
    // In focus order, which is the order Qt gives them when they are created.
    for (const ControlDescription& description : Form1Controls()) {
        controls_[static_cast<std::size_t>(description.control)] = MakeControl(description, fonts);
    }
    for (const ControlDescription& description : Form1Controls()) {
        if (description.names) NameBox(description);
    }
    KeepResultsReadable();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    notice_ = new ResultsNotice(this);
#endif
}

// The frames hold their controls, so that screen readers meet the options as
// one group named "Kalkuron", "1 of 4", and the two buttons under "Info".
QWidget* Form1::MakeControl(const ControlDescription& description, const std::array<QFont, 5>& fonts) {
    QWidget* parent = description.frame ? Item(*description.frame) : this;
    const QString caption = QString::fromUtf8(description.caption);
    QWidget* control = nullptr;
    switch (description.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setAutoFillBackground(true);
            // The fixed caption colour on the fixed grey, so the captions
            // read the same under any desktop palette.
            QPalette labelPalette = label->palette();
            labelPalette.setColor(QPalette::WindowText, ToQColor(kCaptionText));
            label->setPalette(labelPalette);
            control = label;
            break;
        }
        case ControlKind::InputBox: control = new QLineEdit(parent); break;
        case ControlKind::ResultBox: control = new ResultBox(logic_.Format(), parent); break;
        case ControlKind::Frame:
            control = new CaptionedFrame(caption, parent);
            control->setAutoFillBackground(true);
            control->setBackgroundRole(QPalette::Button);
            break;
        case ControlKind::Option: {
            auto* option = new QRadioButton(caption, parent);
            option->setAutoFillBackground(true);
            option->setBackgroundRole(QPalette::Button);
            option->installEventFilter(this);
            // The options are one stop in the focus order, on the selected
            // one: Qt itself would land on whichever option had the focus last.
            option->setFocusPolicy(Qt::ClickFocus);
            const FigureKind figure = *FigureOf(description.control);
            connect(option, &QRadioButton::toggled, this, [this, option, figure](bool on) {
                option->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
                if (on) logic_.OptionClick(figure);
            });
            control = option;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(caption, parent);
            // No default button: Enter in a box or on an option presses
            // nothing, and Escape none. Enter on a button presses that
            // button (eventFilter).
            button->setAutoDefault(false);
            button->installEventFilter(this);
            connect(button, &QPushButton::clicked, this, [this, id = description.control] { logic_.Click(id); });
            control = button;
            break;
        }
    }
    control->setObjectName(description.name);
    control->setGeometry(PlaceOf(description));
    control->setEnabled(description.enabled);
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        // A box keeps any text whole: cut at Qt's default of 32767
        // characters, a longer number would silently become another.
        box->setMaxLength(std::numeric_limits<int>::max());
    }
    if (description.font != FontRole::Dialog) {
        control->setFont(fonts[static_cast<std::size_t>(description.font)]);
    } else if (description.frame) {
        // The desktop's font, as on the window itself: none of its
        // properties comes from the frame's caption font.
        QFont desktopFont = QApplication::font(control);
        desktopFont.setResolveMask(QFont::AllPropertiesResolved);
        control->setFont(desktopFont);
    }
    return control;
}

// A label names the box it stands before, for screen readers too ("Pole :"
// makes "Pole"), and shows its caption whole.
void Form1::NameBox(const ControlDescription& label) {
    auto* caption = static_cast<QLabel*>(Item(label.control));
    QWidget* box = Item(*label.names);
    caption->setBuddy(box);
    box->setAccessibleName(QString::fromStdString(NameOf(*label.names)));
    caption->resize(LabelWidthAt(label, caption->sizeHint().width(), kDpi), caption->height());
}

// Greyed as disabled boxes, the results must still be easy to read: their
// text keeps a contrast of at least 4.5:1 (WCAG AA) with their background,
// under whatever palette the desktop brings.
void Form1::KeepResultsReadable() {
    const QColor greyed = GreyedText(palette());
    for (const TextBox result : {TextBox::Text5, TextBox::Text6}) {
        QLineEdit* box = Box(result);
        QPalette resultPalette = box->palette();
        resultPalette.setColor(QPalette::Disabled, QPalette::Text, greyed);
        box->setPalette(resultPalette);
    }
}

void Form1::changeEvent(QEvent* event) {
    // The constructor's own palette change comes before the result boxes exist.
    if (event->type() == QEvent::PaletteChange && Item(Control::Text6) != nullptr) KeepResultsReadable();
    OneSizeWindow::changeEvent(event);
}

QWidget* Form1::Item(Control control) const { return controls_[static_cast<std::size_t>(control)]; }

QLineEdit* Form1::Box(TextBox box) const { return static_cast<QLineEdit*>(Item(ControlOf(box))); }

QRadioButton* Form1::Option(FigureKind figure) const { return static_cast<QRadioButton*>(Item(OptionOf(figure))); }

bool Form1::IsOptionSelected(FigureKind figure) const { return Option(figure)->isChecked(); }

// Checking the option delivers its Click through toggled(), before this
// returns; an option checked already toggles nothing.
void Form1::SelectOption(FigureKind figure) { Option(figure)->setChecked(true); }

void Form1::SetInputEnabled(InputField field, bool enabled) { Box(BoxOf(field))->setEnabled(enabled); }

std::string Form1::GetText(TextBox box) const { return Box(box)->text().toStdString(); }

void Form1::SetText(TextBox box, const std::string& text) {
    Box(box)->setText(QString::fromStdString(text));
    if (box == TextBox::Text6) AnnounceResults();
}

// The result boxes are disabled, so no screen reader visits them: the
// results are spoken as they come, whole, "Pole 4, Obwód 8".
void Form1::AnnounceResults() {
    const QString results = QString::fromStdString(AnnouncedResults(GetText(TextBox::Text5), GetText(TextBox::Text6)));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, results);
    QAccessible::updateAccessibility(&announcement);
#else
    notice_->Tell(results);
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
        Item(Control::Text1)->setFocus();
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
    constexpr std::array figures{FigureKind::Square, FigureKind::Rectangle, FigureKind::Triangle, FigureKind::Circle};
    constexpr auto count = static_cast<int>(figures.size());
    for (int i = 0; i < count; ++i) {
        if (IsOptionSelected(figures[static_cast<std::size_t>(i)])) {
            QRadioButton* next = Option(figures[static_cast<std::size_t>((i + step + count) % count)]);
            next->setFocus(Qt::OtherFocusReason);
            next->setChecked(true);
            return;
        }
    }
}

}  // namespace kalkuron
