// Habits of the whole program at the keyboard (Enter presses the focused
// button, Escape answers a dialog with its Cancel or No) and Qt's own texts
// in Spanish.
#include "ui/EnterPressesButton.h"
#include "ui/QtPrompter.h"
#include "ui/translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `keys` on the modal dialog once it shows; returns what `ask` returned.
template <typename Result>
Result answerWith(const std::function<Result()>& ask, const std::function<void(QWidget*)>& keys) {
    // Set only once a modal widget has been found, and checked after `ask` returns, so a dialog
    // that never appeared fails the test instead of passing with whatever `ask` returned.
    bool seen = false;
    std::function<void()> poll;
    // The lambda captures itself by reference so it can reschedule. It polls every 10 ms until a
    // modal widget exists, because `ask` blocks in the dialog's own event loop and only timers
    // already queued can run there.
    poll = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(10, poll);
            return;
        }
        seen = true;
        keys(modal);
    };
    // Queued before `ask` so that the first poll runs inside the modal loop that `ask` starts.
    // Queued after, it would only run once the dialog had already closed.
    QTimer::singleShot(0, poll);
    // Blocks until the keys sent by `keys` close the dialog.
    const Result result = ask();
    EXPECT_TRUE(seen);
    return result;
}

void press(QWidget* dialog, Qt::Key key) {
    // Sends the key to the focused widget, where a real key press would land, and falls back to
    // the dialog itself when nothing has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, key);
}

} // namespace

TEST(EnterOnAButton, PressesTheFocusedButtonOfAnyWindowAndNothingElse) {
    ui::EnterPressesButton::install();
    ui::EnterPressesButton::install(); // once is enough: a second call changes nothing
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* first = new QPushButton("Uno", &window);
    auto* off = new QPushButton("Apagado", &window);
    layout->addWidget(field);
    layout->addWidget(first);
    layout->addWidget(off);
    off->setEnabled(false);
    int pressed = 0;
    QObject::connect(first, &QPushButton::clicked, [&] { ++pressed; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    // A keypad Enter arrives as Key_Enter with KeypadModifier. It must press the button just as
    // Return does.
    QTest::keyClick(first, Qt::Key_Enter, Qt::KeypadModifier);
    // One click per key, so the repeated install did not add a second press.
    EXPECT_EQ(pressed, 2);
    QTest::keyClick(first, Qt::Key_Return, Qt::ControlModifier); // a shortcut, not a press
    EXPECT_EQ(pressed, 2);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return); // the field's own Enter
    EXPECT_EQ(pressed, 2);
}

TEST(EscapeInADialog, AnswersCancelOrNoAndEnterTheFocusedChoice) {
    ui::EnterPressesButton::install();
    ui::QtPrompter prompter;
    struct Case {
        const char* name;
        ui::Buttons buttons;
        ui::Answer escape;
    };
    // Escape gives No when the box has no Cancel, Cancel when it has one, and Ok when Ok is the
    // only button.
    const Case cases[] = {
        {"Sí/No", ui::Buttons::YesNo, ui::Answer::No},
        {"Sí/No/Cancelar", ui::Buttons::YesNoCancel, ui::Answer::Cancel},
        {"Aceptar/Cancelar", ui::Buttons::OkCancel, ui::Answer::Cancel},
        {"Aceptar", ui::Buttons::Ok, ui::Answer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Answer a = answerWith<ui::Answer>(
            [&] { return prompter.message("¿Seguro?", ui::Icon::Question, c.buttons, "Zafro"); },
            [](QWidget* box) { press(box, Qt::Key_Escape); });
        EXPECT_EQ(a, c.escape);
    }

    // A choice among the program's options: Escape picks none, Enter the focused one.
    const ui::Choice choice{"SinDialogo", "DESEA CREAR", {"UNO", "DOS", "TRES"}};
    // Escape on a choice answers -1, which is no option index.
    EXPECT_EQ(answerWith<int>([&] { return prompter.choose(choice); },
                              [](QWidget* box) { press(box, Qt::Key_Escape); }),
              -1);
    EXPECT_EQ(answerWith<int>([&] { return prompter.choose(choice); },
                              [](QWidget* box) {
                                  // The test relies on findChildren listing the three option
                                  // buttons in their order, so the focused second button answers
                                  // index 1.
                                  const auto buttons = box->findChildren<QPushButton*>();
                                  ASSERT_EQ(buttons.size(), 3);
                                  buttons[1]->setFocus();
                                  QTest::keyClick(buttons[1], Qt::Key_Return);
                              }),
              1);
    // Escape gives an empty QString, not the default text "algo".
    EXPECT_EQ(answerWith<QString>([&] { return prompter.input("Nombre", "Zafro", "algo"); },
                                  [](QWidget* box) { press(box, Qt::Key_Escape); }),
              QString());
}

TEST(InputBox, ShowsItsWholeTitleAndGivesWhatWasTyped) {
    ui::EnterPressesButton::install();
    ui::QtPrompter prompter;
    const QString title = "Secuencias Valor del Intervalo";
    int width = 0, titleWidth = 0;
    const QString typed = answerWith<QString>(
        [&] { return prompter.input("Digite el Valor del Intervalo", title, ""); },
        [&](QWidget* box) {
            // Both widths are read inside `keys`, while the box is still shown and laid out.
            width = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(title);
            auto* field = box->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, "10");
            QTest::keyClick(field, Qt::Key_Return);
        });
    EXPECT_EQ(typed, "10");
    // The box must be wider than its title text by more than 100 pixels.
    EXPECT_GT(width, titleWidth + 100);
}

TEST(QtTexts, AreSpanishInMenusDialogsAndCommandLineHelp) {
    // loadQtSpanish reports false when it cannot find the catalogue. Every check below depends on
    // it, so this one is fatal.
    ASSERT_TRUE(ui::loadQtSpanish(*QCoreApplication::instance()))
        << "Qt's Spanish catalogue is missing (scripts/install-deps installs it)";
    EXPECT_TRUE(ui::loadQtSpanish(*QCoreApplication::instance())); // a second call is harmless

    // The entries of a text field's context menu.
    QLineEdit field;
    field.setText("texto");
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) entries << a->text().remove('&').section('\t', 0, 0);
    for (const char* spanish :
         {"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Seleccionar todo"})
        EXPECT_TRUE(entries.contains(QString::fromUtf8(spanish), Qt::CaseInsensitive))
            << spanish << " in " << entries.join(", ").toStdString();

    // Standard buttons of Qt's dialogs.
    QPushButton cancel(QCoreApplication::translate("QPlatformTheme", "Cancel"));
    // Qt's standard button texts come from the QPlatformTheme context, so this shows that the
    // loaded catalogue covers that context.
    EXPECT_EQ(cancel.text(), "Cancelar");

    // The frame of zafro-cli --help (its options describe themselves).
    QCommandLineParser parser;
    parser.addOption({"carpeta", "Carpeta del programa.", "CARPETA"});
    parser.addPositionalArgument("archivo", "El archivo.");
    const QString help = parser.helpText();
    // All four strings are written by QCommandLineParser itself, not by the option and argument
    // added above.
    for (const char* spanish : {"Uso:", "[opciones]", "Opciones:", "Argumentos:"})
        EXPECT_TRUE(help.contains(spanish)) << spanish << " in " << help.toStdString();
}
