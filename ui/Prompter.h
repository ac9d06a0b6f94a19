#pragma once
// Every message box, question, input box and file or folder choice goes
// through this interface, so windows can be driven by tests.

#include <QString>
#include <QStringList>

namespace ui {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

inline const QString kDefaultTitle = QStringLiteral("Zafro");

// A question answered by picking one of several options in one of the
// program's own dialogs ("Limpiar", "Validaciones", "CirculosSg"). The
// dialog is named by its objectName; a prompter without that dialog shows
// the text with one button per option.
struct Choice {
    QString dialog;
    QString text;
    QStringList options; // captions, in the order shown
    // A follow-up in the same dialog, shown with the other background.
    bool highlighted = false;
    // For a message box offered with more answers than its usual buttons.
    Icon icon = Icon::None;
    QString title = kDefaultTitle;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual Answer message(const QString& text, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok, const QString& title = kDefaultTitle) = 0;
    // Cancel gives an empty text.
    virtual QString input(const QString& prompt, const QString& title = kDefaultTitle,
                          const QString& defaultText = QString()) = 0;
    // Empty text when the user cancels.
    virtual QString openFile(const QString& title, const QString& folder,
                             const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& suggested,
                             const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
    // The index of the option picked; -1 when the dialog was closed without
    // picking one.
    virtual int choose(const Choice& choice) = 0;

    // Shorthands.
    void error(const QString& text, const QString& title = kDefaultTitle) {
        message(text, Icon::Critical, Buttons::Ok, title);
    }
    void warning(const QString& text, const QString& title = kDefaultTitle) {
        message(text, Icon::Warning, Buttons::Ok, title);
    }
    void info(const QString& text, const QString& title = kDefaultTitle) {
        message(text, Icon::Information, Buttons::Ok, title);
    }
    bool yes(const QString& text, Icon icon = Icon::Question,
             const QString& title = kDefaultTitle) {
        return message(text, icon, Buttons::YesNo, title) == Answer::Yes;
    }
};

} // namespace ui
