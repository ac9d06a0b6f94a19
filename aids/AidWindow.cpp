/*
 * Provides the base for the fixed-size aid windows and the small widget helpers they share. An
 * AidWindow converts its size and upward offset from twips when it is built. On its first show it
 * installs itself as event filter on every existing child and sizes and centres its MDI subwindow
 * frame, or sizes itself when it has no MDI area. The filter turns Alt plus a button's underlined
 * letter into a click on that button. NumberField, enterMovesOn and the label factories give
 * inputs and table cells a common look and make Enter move the focus on.
 */
#include "aids/AidWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace aids {

AidWindow::AidWindow(int widthTwips, int heightTwips, int aboveTwips, QWidget* parent)
    : QWidget(parent), size_(twips(widthTwips), twips(heightTwips)), above_(twips(aboveTwips)) {
    // The font is set in the constructor so the minimumSizeHint read on first show already
    // reflects the smaller text.
    useCompactFont(this);
}

void useCompactFont(QWidget* window) {
    QFont f = window->font();
    // Caps the point size at 8: a 10-point default becomes 8, while a 7.5-point font is kept as it
    // is.
    f.setPointSizeF(std::min(f.pointSizeF(), 8.0));
    window->setFont(f);
}

void AidWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // placed_ limits placement to the first show, so later shows keep wherever the user moved or
    // sized the window.
    if (placed_) return;
    placed_ = true;
    // Only children that exist at first show get the filter, so widgets added later get no Alt
    // mnemonics.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea()) {
        // With no MDI area the widget takes the size itself, grown to its minimum hint when the
        // content needs more.
        resize(size_.expandedTo(minimumSizeHint()));
        return;
    }
    // The twips size is the whole window, frame and caption included.
    sub->resize(size_.expandedTo(sub->minimumSizeHint()));
    const QSize area = sub->mdiArea()->viewport()->size();
    const int x = (area.width() - sub->width()) / 2;
    // Example: a 1000×700 viewport with a 603×414 subwindow and above_ of 66 gives x = 198 and y =
    // 143 − 66 = 77.
    const int y = (area.height() - sub->height()) / 2 - above_;
    // Clamping to 0 keeps the caption inside the area when the window is larger than the viewport
    // or above_ would lift it past the top.
    sub->move(std::max(0, x), std::max(0, y));
}

QPushButton* AidWindow::mnemonicButton(const QKeyEvent* key) const {
    // The comparison is exact, so Alt+Shift or Ctrl+Alt combinations are never treated as
    // mnemonics.
    if (key->modifiers() != Qt::AltModifier) return nullptr;
    const QKeySequence pressed(key->keyCombination());
    // The first visible, enabled button in findChildren order whose mnemonic matches wins. Hidden
    // or disabled buttons are skipped, so their letters pass on.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    return nullptr;
}

bool AidWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    QPushButton* button = mnemonicButton(static_cast<QKeyEvent*>(event));
    // Keys that match no button go on to the watched child as usual.
    if (!button) return false;
    // The input with the focus is asked first: taking the override keeps the
    // menu bar's shortcut from running, and the press that follows is ours.
    event->accept();
    // Only the KeyPress clicks. The ShortcutOverride only claims the key, so one Alt+letter clicks
    // once.
    if (event->type() == QEvent::KeyPress) button->click();
    return true;
}

void AidWindow::closeWindow() {
    // Closing the QMdiSubWindow takes its frame with it. A standalone window closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

QPushButton* AidWindow::closeButton(const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QStringLiteral("Cerrar"));
    // Not auto-default, so gaining the focus does not make it the button that Enter presses inside
    // a dialog.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &AidWindow::closeWindow);
    return button;
}

NumberField::NumberField(const QString& objectName, QWidget* parent) : QLineEdit(parent) {
    setObjectName(objectName);
    setAlignment(Qt::AlignRight);
}

void NumberField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click places the cursor after this event; select afterwards.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and keypad Enter move the focus to the next child in tab order and never reach
        // QLineEdit, so Enter does not emit returnPressed.
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

namespace {

// Consumes Enter on the watched widget and sends a Tab press to that same widget instead, so the
// focus moves exactly as Tab would move it there.
class EnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // Tab with no modifier moves forward. The event can live on the stack because sendEvent
        // delivers it before returning.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

} // namespace

// The filter is parented to the input, so it is deleted along with it.
void enterMovesOn(QWidget* input) { input->installEventFilter(new EnterFilter(input)); }

QLabel* plainLabel(const QString& text) {
    auto* l = new QLabel(text);
    // Plain text shows captions containing '<' literally instead of parsing them as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* tableCell(const QString& text, const QString& objectName) {
    auto* cell = new QLabel(text);
    if (!objectName.isEmpty()) cell->setObjectName(objectName);
    cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cell->setAlignment(Qt::AlignCenter);
    // A QLabel paints no background unless autoFillBackground is on, so without it the white
    // Window colour below would not show.
    cell->setAutoFillBackground(true);
    QPalette p = cell->palette();
    p.setColor(QPalette::Window, Qt::white);
    cell->setPalette(p);
    cell->setTextFormat(Qt::PlainText);
    return cell;
}

QLabel* tableHead(const QString& text) {
    auto* head = new QLabel(text);
    head->setAlignment(Qt::AlignCenter);
    head->setTextFormat(Qt::PlainText);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    return head;
}

} // namespace aids
