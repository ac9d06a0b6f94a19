#include "ui/QtPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

namespace {

// A pending hourglass must not hide the pointer over a question.
struct NormalCursor {
    int saved = 0;
    NormalCursor() {
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
            ++saved;
        }
    }
    ~NormalCursor() {
        for (int i = 0; i < saved; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
};

// Texts keep the line breaks the program writes ("\r", "\n\r", "\r\n");
// a label shows a lone carriage return as a blank, so each becomes one "\n".
QString shown(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The message box's own pictures, drawn by the style at the size it uses.
QPixmap boxPixmap(Icon icon, const QWidget* on) {
    QStyle::StandardPixmap picture = QStyle::SP_MessageBoxInformation;
    switch (icon) {
    case Icon::None:
    case Icon::Information: break;
    case Icon::Warning: picture = QStyle::SP_MessageBoxWarning; break;
    case Icon::Critical: picture = QStyle::SP_MessageBoxCritical; break;
    case Icon::Question: picture = QStyle::SP_MessageBoxQuestion; break;
    }
    const int size = on->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, on);
    return on->style()->standardIcon(picture, nullptr, on).pixmap(size, size);
}

// Room a title bar takes beside its text: the window icon and its buttons.
constexpr int kTitleBarButtons = 160;

} // namespace

Answer QtPrompter::message(const QString& text, Icon icon, Buttons buttons, const QString& title) {
    NormalCursor normal;
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    box.setText(shown(text));
    box.setIcon(boxIcon(icon));
    QAbstractButton *yes = nullptr, *no = nullptr, *cancel = nullptr, *ok = nullptr;
    switch (buttons) {
    case Buttons::Ok: ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole); break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        break;
    case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        break;
    }
    if (cancel) box.setEscapeButton(cancel);
    else if (no) box.setEscapeButton(no);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes && yes) return Answer::Yes;
    if (clicked == no && no) return Answer::No;
    if (clicked == ok && ok) return Answer::Ok;
    if (buttons == Buttons::YesNo) return Answer::No;
    if (buttons == Buttons::Ok) return Answer::Ok;
    return Answer::Cancel;
}

QString QtPrompter::input(const QString& prompt, const QString& title, const QString& defaultText) {
    NormalCursor normal;
    QInputDialog box(parent_);
    box.setWindowTitle(title);
    box.setLabelText(shown(prompt));
    box.setTextValue(defaultText);
    // The title tells like boxes apart ("Secuencias Diametro", "Secuencias
    // Figura"): wide enough that the window's title bar shows it whole. The
    // dialog takes its size from its field, so the field is widened.
    if (auto* field = box.findChild<QLineEdit*>())
        field->setMinimumWidth(box.fontMetrics().horizontalAdvance(title) + kTitleBarButtons);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString QtPrompter::openFile(const QString& title, const QString& folder, const QString& filter) {
    NormalCursor normal;
    return QFileDialog::getOpenFileName(parent_, title, folder, filter);
}

QString QtPrompter::saveFile(const QString& title, const QString& suggested,
                             const QString& filter) {
    NormalCursor normal;
    return QFileDialog::getSaveFileName(parent_, title, suggested, filter);
}

int QtPrompter::choose(const Choice& choice) {
    NormalCursor normal;
    if (const auto dialog = dialogs_.constFind(choice.dialog); dialog != dialogs_.constEnd())
        return (*dialog)(parent_, choice);
    // A dialog of its own rather than a message box: a message box whose
    // buttons are all choices ignores Escape and cannot be closed.
    QDialog box(parent_);
    box.setObjectName(choice.dialog);
    box.setWindowTitle(choice.title);
    auto* layout = new QVBoxLayout(&box);
    auto* message = new QHBoxLayout;
    if (choice.icon != Icon::None) {
        auto* icon = new QLabel(&box);
        icon->setPixmap(boxPixmap(choice.icon, &box));
        icon->setAlignment(Qt::AlignTop);
        message->addWidget(icon);
    }
    auto* text = new QLabel(shown(choice.text), &box);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    message->addWidget(text, 1);
    layout->addLayout(message);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    int picked = -1;
    for (int i = 0; i < choice.options.size(); ++i) {
        auto* button = new QPushButton(choice.options[i], &box);
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &picked, i] {
            picked = i;
            box.accept();
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    box.exec();
    return picked;
}

QString QtPrompter::chooseFolder(const QString& title, const QString& folder) {
    NormalCursor normal;
    return QFileDialog::getExistingDirectory(parent_, title, folder);
}

} // namespace ui
