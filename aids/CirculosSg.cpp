/*
 * Holds the fixed hook-choice dialog for the plain circle code and the helpers that run it. Each
 * button writes its shape code into the shared hookChoice() string and accepts. chooseCircleShape
 * clears that string first, so closing the dialog with its close box leaves it empty.
 * resolveCircleShape shows the dialog only for kCircleNoHooks and passes the choice to
 * shapeAfterChoice.
 */
#include "aids/CirculosSg.h"

#include "aids/AidWindow.h"
#include "aids/hookchoice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace aids {

QString& hookChoice() {
    // A function-local static, so there is one string shared by every dialog, created on first
    // use.
    static QString choice;
    return choice;
}

CirculosSg::CirculosSg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CirculosSg"));
    setWindowTitle(QStringLiteral("Zafro"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    useCompactFont(this);

    auto* layout = new QVBoxLayout(this);
    for (const QString& text :
         {QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite el uso de estribos "
                         "sin ganchos ."),
          QStringLiteral("Desea cambiar por el estribo con ganchos a")}) {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    const struct {
        const char* name;
        QString caption;
        const QString& code;
    } choices[] = {
        {"Ganchos135", QStringLiteral("Ganchos 135°"), kCircleHooks135},
        {"Ganchos180", QStringLiteral("Ganchos 180°"), kCircleHooks180},
        {"SinGanchos", QStringLiteral("Sin Ganchos"), kCircleNoHooks},
    };
    for (const auto& c : choices) {
        auto* button = new QPushButton(c.caption);
        button->setObjectName(QLatin1String(c.name));
        button->setAutoDefault(false);
        // The code is copied into the lambda by value, because the table holding the reference
        // goes out of scope when the constructor returns.
        const QString code = c.code;
        connect(button, &QPushButton::clicked, this, [this, code] {
            hookChoice() = code;
            accept();
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    setFixedSize(QSize(twips(4770), twips(2325)).expandedTo(sizeHint()));
}

QString chooseCircleShape(QWidget* parent) {
    hookChoice().clear();
    CirculosSg dialog(parent);
    dialog.exec();
    return hookChoice();
}

QString resolveCircleShape(const QString& shape, QWidget* parent) {
    if (shape != kCircleNoHooks) return shape;
    // The caller's hourglass gives way to the normal pointer while the user
    // chooses, and comes back afterwards.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const QString choice = chooseCircleShape(parent);
    // Runs only after the modal loop has ended, pairing the setOverrideCursor above.
    QApplication::restoreOverrideCursor();
    return shapeAfterChoice(shape, choice);
}

} // namespace aids
