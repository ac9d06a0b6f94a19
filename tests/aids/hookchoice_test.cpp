#include "aids/CirculosSg.h"
#include "aids/hookchoice.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Acts on the modal dialog once it is up.
void whenDialogShows(std::function<void(QDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "CirculosSg");
        act(*dialog);
    });
}

void clickWhenDialogShows(const char* button) {
    whenDialogShows([button](QDialog& dialog) {
        auto* b = dialog.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    });
}

} // namespace

TEST(HookChoice, EachButtonSetsItsShapeCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ganchos135", "804"}, {"Ganchos180", "803"}, {"SinGanchos", "802"}};
    for (auto [button, code] : cases) {
        clickWhenDialogShows(button);
        EXPECT_EQ(aids::chooseCircleShape(nullptr), QLatin1String(code)) << button;
        EXPECT_EQ(aids::hookChoice(), QLatin1String(code)) << button;
    }
}

TEST(HookChoice, TheCloseBoxLeavesTheChoiceEmptyAndTheShapeAsItWas) {
    aids::hookChoice() = QStringLiteral("804");  // left over from an earlier choice
    whenDialogShows([](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(aids::resolveCircleShape(QStringLiteral("802"), nullptr), "802");
    EXPECT_EQ(aids::hookChoice(), "");
}

TEST(HookChoice, OnlyThePlainCircleAsks) {
    clickWhenDialogShows("Ganchos180");
    EXPECT_EQ(aids::resolveCircleShape(QStringLiteral("802"), nullptr), "803");
    // No dialog for another shape: a pending timer would fail on a missing dialog.
    EXPECT_EQ(aids::resolveCircleShape(QStringLiteral("000"), nullptr), "000");
    EXPECT_EQ(aids::resolveCircleShape(QStringLiteral("804"), nullptr), "804");
}

TEST(HookChoice, DialogShowsItsQuestionAndButtonsInOrder) {
    aids::CirculosSg dialog;
    QStringList texts;
    for (auto* l : dialog.findChildren<QLabel*>()) texts << l->text();
    EXPECT_EQ(texts, QStringList({"En zonas de riesgo sísmico el código NSR-10 no permite el uso de "
                                  "estribos sin ganchos .",
                                  "Desea cambiar por el estribo con ganchos a"}));
    QStringList captions;
    for (auto* b : dialog.findChildren<QPushButton*>()) captions << b->text();
    EXPECT_EQ(captions, QStringList({"Ganchos 135°", "Ganchos 180°", "Sin Ganchos"}));
}
