/*
 * Tests the circle hook question. resolveCircleShape asks through a prompter only for shape 802
 * and maps the answer to a shape code. The real dialog is checked for its texts in order and for
 * returning the index of the clicked button, or -1 when it is closed.
 */
#include "aids/CircleHookDialog.h"
#include "aids/hookchoice.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::ScriptedPrompter;

TEST(HookChoice, EachOptionGivesItsShapeAndClosingKeepsThePlainCircle) {
    // Option -1 stands for a closed prompt; it keeps 802, the same result as picking Sin Ganchos
    // (2).
    const std::pair<int, const char*> cases[] = {{0, "804"}, {1, "803"}, {2, "802"}, {-1, "802"}};
    for (auto [option, code] : cases) {
        ScriptedPrompter prompter;
        prompter.pick(option);
        EXPECT_EQ(aids::resolveCircleShape(prompter, QStringLiteral("802")), QLatin1String(code))
            << option;
        ASSERT_EQ(prompter.prompts().size(), 1);
        EXPECT_EQ(prompter.prompts()[0].title, "CirculosSg");
        EXPECT_EQ(prompter.prompts()[0].options,
                  QStringList({"Ganchos 135°", "Ganchos 180°", "Sin Ganchos"}));
    }
}

TEST(HookChoice, OnlyThePlainCircleAsks) {
    ScriptedPrompter prompter; // any question would fail the test
    EXPECT_EQ(aids::resolveCircleShape(prompter, QStringLiteral("000")), "000");
    EXPECT_EQ(aids::resolveCircleShape(prompter, QStringLiteral("804")), "804");
    EXPECT_TRUE(prompter.prompts().isEmpty());
}

TEST(HookChoice, DialogShowsItsQuestionAndButtonsInOrderAndReportsTheClick) {
    const ui::Choice choice = aids::circleChoice();
    aids::CircleHookDialog dialog(choice);
    QStringList texts;
    for (auto* l : dialog.findChildren<QLabel*>()) texts << l->text();
    EXPECT_EQ(texts,
              QStringList({"En zonas de riesgo sísmico el código NSR-10 no permite el uso de "
                           "estribos sin ganchos .",
                           "Desea cambiar por el estribo con ganchos a"}));
    QStringList captions;
    for (auto* b : dialog.findChildren<QPushButton*>()) captions << b->text();
    EXPECT_EQ(captions, QStringList({"Ganchos 135°", "Ganchos 180°", "Sin Ganchos"}));

    const std::pair<const char*, int> clicks[] = {
        {"Ganchos135", 0}, {"Ganchos180", 1}, {"SinGanchos", 2}};
    for (auto [button, option] : clicks) {
        // askCirculosSg blocks in the modal dialog's event loop, so the click is queued on a zero
        // timer that fires once that loop runs. The ASSERT_NE inside the lambda only returns from
        // the lambda.
        QTimer::singleShot(0, [button] {
            auto* shown = QApplication::activeModalWidget();
            ASSERT_NE(shown, nullptr);
            QTest::mouseClick(shown->findChild<QPushButton*>(QLatin1String(button)),
                              Qt::LeftButton);
        });
        EXPECT_EQ(aids::askCirculosSg(nullptr, choice), option) << button;
    }
    // Closing the dialog without any click must give -1.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(aids::askCirculosSg(nullptr, choice), -1);
}
