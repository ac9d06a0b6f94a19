/*
 * Builds a modal hook-choice dialog from a ui::Choice. Each line of its text becomes a wrapped
 * label, and each option becomes a button that records its index and accepts. askCirculosSg runs
 * the dialog and returns that index, or -1 when it was closed without a button.
 */
#include "aids/CircleHookDialog.h"

#include "aids/AidWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace aids {

CircleHookDialog::CircleHookDialog(const ui::Choice& choice, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CirculosSg"));
    setWindowTitle(QStringLiteral("Zafro"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    useCompactFont(this);

    auto* layout = new QVBoxLayout(this);
    for (const QString& text : choice.text.split(QLatin1Char('\n'))) {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    const char* names[] = {"Ganchos135", "Ganchos180", "SinGanchos"};
    for (int i = 0; i < choice.options.size(); ++i) {
        auto* button = new QPushButton(choice.options[i]);
        // Only the first three options get object names; any further buttons stay unnamed.
        if (i < 3) button->setObjectName(QLatin1String(names[i]));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] {
            option_ = i;
            accept();
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // 4770×2325 twips is 318×155 pixels, grown when the content's size hint is larger.
    setFixedSize(QSize(twips(4770), twips(2325)).expandedTo(sizeHint()));
}

int askCirculosSg(QWidget* parent, const ui::Choice& choice) {
    CircleHookDialog dialog(choice, parent);
    dialog.exec();
    return dialog.option();
}

} // namespace aids
