// Typing limits that leave the program's own longer texts whole.
#include "ui/LengthCap.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(TypingCap, TypingAndPastingStopAtTheCapButTheProgramsTextStaysWhole) {
    QLineEdit edit;
    ui::capTyping(&edit, 5);
    QTest::keyClicks(&edit, "abcdefgh");
    EXPECT_EQ(edit.text(), "abcde");

    // A paste in the middle keeps its first characters, as many as fit.
    edit.setText("ab");
    edit.setCursorPosition(1);
    QApplication::clipboard()->setText("12345");
    edit.paste();
    EXPECT_EQ(edit.text(), "a123b");
    EXPECT_EQ(edit.cursorPosition(), 4);

    // A longer text set by the program is shown whole; typing cannot make it
    // longer, deleting shortens it.
    const QString imported(300, QChar('x'));
    edit.setText(imported);
    EXPECT_EQ(edit.text(), imported);
    QTest::keyClicks(&edit, "y");
    EXPECT_EQ(edit.text(), imported);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text().size(), 299);
}

TEST(TypingCap, AComboKeepsAUsualWidthWhateverItsLongestEntry) {
    QComboBox usual, capped;
    for (QComboBox* c : {&usual, &capped}) {
        c->setEditable(true);
        c->addItems({"Constructora Andes", QString(300, QChar('M'))});
    }
    ui::capTyping(&capped, 50);
    usual.show();
    capped.show();
    EXPECT_GT(usual.sizeHint().width(), 1000); // what the client window suffered from
    EXPECT_LT(capped.sizeHint().width(), 300);
    EXPECT_LT(capped.minimumSizeHint().width(), 300);
    capped.setCurrentIndex(1);
    EXPECT_EQ(capped.currentText().size(), 300); // shown whole, elided on screen
    capped.setEditText(QString());
    QTest::keyClicks(capped.lineEdit(), QString(60, QChar('a')));
    EXPECT_EQ(capped.currentText().size(), 50);
}
