// The aid windows driven as a user would: typing, choosing and clicking.
#include "aids/MinimumCoverWindow.h"
#include "aids/SpiralCalculator.h"
#include "aids/StirrupCalculator.h"
#include "aids/StandardHooksWindow.h"
#include "aids/DevelopmentCalculator.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own scripted prompter, wired into the context in the constructor body.
// Windows are built from that context only afterwards, either inside a test or as members of
// derived fixtures such as LapWindow. So every window sees the prompter.
class AidWindows : public ::testing::Test {
protected:
    AidWindows() { context.prompter = &prompter; }
    // Runs after the test body. If the prompter still reports something pending, for example an
    // answer scripted for a prompt the window never raised, the test fails here.
    ~AidWindows() override { EXPECT_FALSE(prompter.pending()); }

    // Finds a label by object name anywhere under the window. A missing one records a failure and
    // yields "<missing>", so the comparison that follows also fails with a readable value.
    static QString cell(QWidget& w, const QString& name) {
        auto* label = w.findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QStringLiteral("<missing>");
    }
    // Records a failure when no line edit has that name, then returns whatever findChild gave,
    // null included.
    static QLineEdit* field(QWidget& w, const char* name) {
        auto* f = w.findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // Focus, select all, then one key click per character. The text replaces the old content as a
    // user typing over a selected field would, and each character fires the edit signals on its
    // own. Typing "5" into a field holding "30" leaves "5".
    static void type(QWidget& w, const char* name, const QString& text) {
        QLineEdit* f = field(w, name);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    // Every text on screen, to look for numbers that are not numbers.
    static QStringList allTexts(QWidget& w) {
        // Only label texts are collected; line edits are left out.
        QStringList out;
        for (auto* l : w.findChildren<QLabel*>()) out << l->text();
        return out;
    }

    testing_support::ScriptedPrompter prompter;
    ui::Context context;
};

// Covers are typed in the order R1 to R4. R1 and R3 come off the width and R2 and R4 off the
// height, as in 2(30 - 4 - 4) + 2(50 - 4 - 4) + 18 = 146.
TEST_F(AidWindows, StirrupTableFollowsEveryKeystrokeAndOneCoverFillsTheOthers) {
    aids::StirrupCalculator w(context);
    type(w, "Fb", "30");
    type(w, "Fh", "5");
    EXPECT_EQ(cell(w, "L135_2"), "88"); // 2*30 + 2*5 + 18, before the second digit
    // keyClicks without selecting first appends, so Fh goes from "5" to "50".
    QTest::keyClicks(field(w, "Fh"), "0");
    // Typing the first cover copies it into the other three. The next line checks this before the
    // lengths are read.
    type(w, "R1", "4");
    for (const char* other : {"R2", "R3", "R4"}) EXPECT_EQ(field(w, other)->text(), "4") << other;
    EXPECT_EQ(cell(w, "L135_2"), "146");
    EXPECT_EQ(cell(w, "L90_2"), "140");
    EXPECT_EQ(cell(w, "L135_8"), "182");
    EXPECT_EQ(cell(w, "L90_8"), "208");

    // The other covers can then be changed one by one.
    type(w, "R3", "6");
    // Typing R3 does not spread to the others; only its own value changes.
    EXPECT_EQ(field(w, "R2")->text(), "4");
    // R3 counts against the width with R1: 2(30 - 4 - 6) + 2(50 - 4 - 4) + 18 = 142.
    EXPECT_EQ(cell(w, "L135_2"), "142");

    // The "Nuevo" button empties all six inputs. The table then shows only the allowances, 18 for
    // No. 2 at 135º and 70 for No. 7 at 90º.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Nuevo")), Qt::LeftButton);
    for (const char* name : {"Fb", "Fh", "R1", "R2", "R3", "R4"})
        EXPECT_EQ(field(w, name)->text(), "");
    EXPECT_EQ(cell(w, "L135_2"), "18");
    EXPECT_EQ(cell(w, "L90_7"), "70");
}

// Each bad width is typed with a cover of -4. No label may then show "nan" or "inf" in any letter
// case. The 308-digit width is the last one typed, so the check after the loop sees its result.
TEST_F(AidWindows, StirrupWindowSurvivesBadInput) {
    aids::StirrupCalculator w(context);
    const QString huge(308, QLatin1Char('9'));
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral(" "), QStringLiteral("1.2.3"),
                                QStringLiteral("-40"), huge}) {
        // type() selects the field first, so each bad text replaces the previous one rather than
        // appending to it.
        type(w, "Fb", text);
        type(w, "R1", QStringLiteral("-4"));
        for (const QString& shown : allTexts(w)) {
            EXPECT_FALSE(shown.contains(QLatin1String("nan"), Qt::CaseInsensitive))
                << text.left(10).toStdString();
            EXPECT_FALSE(shown.contains(QLatin1String("inf"), Qt::CaseInsensitive))
                << text.left(10).toStdString();
        }
    }
    // The overflowing width leaves the cells empty.
    EXPECT_EQ(cell(w, "L135_2"), "");
    // A width of -40 and covers of -4: 2(-40 + 8) + 2(8) = -48 before the allowance.
    type(w, "Fb", QStringLiteral("-40"));
    // -48 plus the 18 allowance is -30, a negative length, so the cell is empty.
    EXPECT_EQ(cell(w, "L135_2"), "");
    // -48 plus the 80 allowance of No. 8 at 90º gives 32, which is still shown.
    EXPECT_EQ(cell(w, "L90_8"), "32");
}

// The window is shown and made active so that keyboard focus behaves as in use. hasFocus only
// reports true inside the active window.
TEST_F(AidWindows, EnterMovesToTheNextInputWhichSelectsItsText) {
    aids::StirrupCalculator w(context);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    type(w, "Fb", "30");
    type(w, "Fh", "50");
    field(w, "Fb")->setFocus();
    // Return in Fb moves the focus to Fh, the next input.
    QTest::keyClick(field(w, "Fb"), Qt::Key_Return);
    EXPECT_TRUE(field(w, "Fh")->hasFocus());
    QTest::qWait(1); // the selection follows the focus on the next turn
    EXPECT_EQ(field(w, "Fh")->selectedText(), "50");
    // Typing over the selection replaces the value.
    QTest::keyClicks(field(w, "Fh"), "60");
    EXPECT_EQ(field(w, "Fh")->text(), "60");
}

// The spy counts emissions from the moment it connects. One click on "VerRecubrimiento" must emit
// minimumCoverRequested exactly once.
TEST_F(AidWindows, StirrupMinimumCoverButtonAsksForTheTable) {
    aids::StirrupCalculator w(context);
    QSignalSpy asked(&w, &aids::StirrupCalculator::minimumCoverRequested);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("VerRecubrimiento")),
                      Qt::LeftButton);
    EXPECT_EQ(asked.count(), 1);
}

// A DevelopmentCalculator is built from the fixture's context as a member, and SetUp shows it.
class LapWindow : public AidWindows {
protected:
    // Selects the bar by its text in "FDiametro". When concreteLine is not negative, it also
    // selects that row of "Longitudd"; -1 leaves the list as it is.
    void choose(const QString& bar, int concreteLine) {
        auto* bars = w.findChild<QComboBox*>(QStringLiteral("FDiametro"));
        bars->setCurrentIndex(bars->findText(bar));
        if (concreteLine >= 0)
            w.findChild<QListWidget*>(QStringLiteral("Longitudd"))->setCurrentRow(concreteLine);
    }
    // yes clicks "FSi_0" and no clicks "FSi_1".
    void topBar(bool yes) {
        auto* option =
            w.findChild<QRadioButton*>(yes ? QStringLiteral("FSi_0") : QStringLiteral("FSi_1"));
        // On the round mark: the button may be wider than its caption.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    // Label texts in the order the names are given, so a mismatch shows which position differs.
    QStringList cells(std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names) out << cell(w, QLatin1String(n));
        return out;
    }
    // The window itself is already built as a member; SetUp only shows it.
    void SetUp() override { w.show(); }
    // Built after the base constructor body has set context.prompter.
    aids::DevelopmentCalculator w{context};
};

// "FSi_0" starts checked. With only bar 4 chosen and "FSi_1" clicked, the labels stay empty.
// Choosing concrete row 0 fills FMPA with 21, FKG1 with 210 and FKG with 420. It also shows 559,
// the same tension length the next test reads after topBar(false).
TEST_F(LapWindow, NothingIsShownUntilBarAndConcreteAreChosen) {
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("FSi_0"))->isChecked());
    choose(QStringLiteral("4"), -1);
    topBar(false);
    EXPECT_EQ(cells({"Separacion", "DesSinTrac", "TrasBTrac"}), QStringList({"", "", ""}));
    w.findChild<QListWidget*>(QStringLiteral("Longitudd"))->setCurrentRow(0);
    EXPECT_EQ(field(w, "FMPA")->text(), "21");
    EXPECT_EQ(field(w, "FKG1")->text(), "210");
    EXPECT_EQ(field(w, "FKG")->text(), "420");
    EXPECT_EQ(cell(w, "DesSinTrac"), "559");
}

// Bar 4, concrete row 0, top-bar option "FSi_0". Each suggested value checked here is its
// calculated one at the nearest multiple of 50: 291 gives 300, 726 gives 750, 277 gives 300 and
// 373 gives 350. An empty calculated cell, such as TrasBComp, has an empty suggestion.
TEST_F(LapWindow, ShowsCalculatedAndSuggestedLengths) {
    choose(QStringLiteral("4"), 0);
    EXPECT_EQ(cells({"Separacion", "Recubrimiento"}), QStringList({"25", "13"}));
    EXPECT_EQ(cells({"DesSinComp", "DesSinTrac", "SugSinComp", "SugSinTrac"}),
              QStringList({"291", "726", "300", "750"}));
    EXPECT_EQ(cells({"DesConComp", "DesConTrac", "SugConComp", "SugConTrac"}),
              QStringList({"291", "277", "300", "300"}));
    EXPECT_EQ(cells({"TrasAComp", "TrasATrac", "SugAComp", "SugATrac"}),
              QStringList({"373", "726", "350", "750"}));
    EXPECT_EQ(cells({"TrasBComp", "TrasBTrac", "SugBComp", "SugBTrac"}),
              QStringList({"", "944", "", "950"}));

    // Clicking "FSi_1" lowers the tension values checked: 726 becomes 559 and 944 becomes 727,
    // with suggestions 550 and 750.
    topBar(false);
    EXPECT_EQ(cells({"DesSinTrac", "SugSinTrac", "TrasBTrac", "SugBTrac"}),
              QStringList({"559", "550", "727", "750"}));

    // The "FSi_1" choice from above still holds for bar 8 and concrete row 3.
    choose(QStringLiteral("8"), 3);
    EXPECT_EQ(
        cells({"DesSinComp", "SugSinComp", "DesSinTrac", "SugSinTrac", "DesConTrac", "SugConTrac",
               "TrasAComp", "SugAComp", "TrasBTrac", "SugBTrac"}),
        QStringList({"451", "450", "1082", "1100", "429", "450", "747", "750", "1407", "1400"}));
}

// Return on the bar combo moves focus straight to the concrete list.
TEST_F(LapWindow, EnterMovesFromTheBarToTheConcrete) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* bars = w.findChild<QComboBox*>(QStringLiteral("FDiametro"));
    bars->setFocus();
    QTest::keyClick(bars, Qt::Key_Return);
    EXPECT_TRUE(w.findChild<QListWidget*>(QStringLiteral("Longitudd"))->hasFocus());
}

// Its results() reads the eleven result labels in screen order.
class SpiralWindow : public AidWindows {
protected:
    QStringList results() {
        QStringList out;
        for (const char* name : {"Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho",
                                 "Nueve", "Label2", "Label3"})
            out << cell(w, QLatin1String(name));
        return out;
    }
    // The button is looked up by object name and may be null if the name is absent.
    QPushButton* button(const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); }
    aids::SpiralCalculator w;
};

// Focus moves only by typing and Enter from here on, so QApplication::focusWidget() is the field
// the last Enter reached. Uno follows pi times the diameter: 4 gives 12.57 and 40 gives 125.66.
TEST_F(SpiralWindow, TypedFromTheKeyboardShowsEveryResultAtEachKeystroke) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(), "3");
    ASSERT_TRUE(field(w, "Text1")->hasFocus());
    // D, s1, three Enters to L1, L1, three Enters to T, T, P.
    QTest::keyClicks(QApplication::focusWidget(), "4");
    EXPECT_EQ(cell(w, "Uno"), "12.57");
    // Each step types into the focused field, then presses Enter the given number of times. The
    // first "0" turns the diameter into 40. Dos is then 600 / 10 = 60 and Cinco is 125.66 × 60 =
    // 7539.64.
    const std::pair<const char*, int> steps[] = {
        {"0", 1}, {"10", 3}, {"600", 3}, {"30", 1}, {"10", 0}};
    for (auto [text, enters] : steps) {
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
        for (int i = 0; i < enters; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The three-Enter jumps put L1 in Text5 and the last value in Text9.
    EXPECT_EQ(field(w, "Text5")->text(), "600");
    EXPECT_EQ(field(w, "Text9")->text(), "10");
    EXPECT_EQ(results(), QStringList({"125.66", "60", "1", "1", "7539.64", "6.28", "158.49", "6.42",
                                      "64.15", "64", "1.81"}));

    // A lone 0 in a section is an empty section: nothing changes.
    type(w, "Text3", "0");
    // The lone "0" stays in the field, but the results do not change.
    EXPECT_EQ(field(w, "Text3")->text(), "0");
    EXPECT_EQ(cell(w, "Cinco"), "7539.64");
    // Each keystroke: the first digit of a second pitch already counts.
    type(w, "Text6", "300");
    // With Text6 at 300, a "1" in Text3 gives a second section of 300 / 1 = 300 at once.
    type(w, "Text3", "1");
    EXPECT_EQ(cell(w, "Tres"), "300");
    // Appending "5" makes Text3 15, so Tres becomes 300 / 15 = 20.
    QTest::keyClicks(field(w, "Text3"), "5");
    EXPECT_EQ(cell(w, "Tres"), "20");
    EXPECT_EQ(cell(w, "Cinco"), "10052.85"); // 125.66064 x (60 + 20)
}

// The combo is set to 5 and all nine inputs to 12. "Limpiar" must empty the inputs while the combo
// keeps 5. The results then show the values listed for empty inputs.
TEST_F(SpiralWindow, LimpiarEmptiesTheInputsButKeepsTheBar) {
    w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("5"));
    for (const char* name :
         {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"})
        type(w, name, "12");
    QTest::mouseClick(button("Limpiar"), Qt::LeftButton);
    for (const char* name :
         {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"})
        EXPECT_EQ(field(w, name)->text(), "") << name;
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(), "5");
    EXPECT_EQ(results(), QStringList({"3.14", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0"}));
}

// Each case clicks "Limpiar", types a workable spiral (40, 10, 600), then types one bad value. The
// cases are a zero pitch, a negative length, an overflowing number, a lone point and letters.
// Nueve must be empty, and no label may show "nan" or "inf".
TEST_F(SpiralWindow, NumbersThatMakeNoSenseShowNoResult) {
    const QString huge(308, QLatin1Char('9'));
    const struct {
        const char* field;
        QString text;
    } cases[] = {{"Text2", "0.0"}, {"Text5", "-600"}, {"Text1", huge}, {"Text9", huge},
                 {"Text8", "-1"},  {"Text2", "."},    {"Text2", "abc"}};
    for (const auto& c : cases) {
        QTest::mouseClick(button("Limpiar"), Qt::LeftButton);
        type(w, "Text1", "40");
        type(w, "Text2", "10");
        type(w, "Text5", "600");
        type(w, c.field, c.text);
        for (const QString& shown : allTexts(w)) {
            EXPECT_FALSE(shown.contains(QLatin1String("nan"), Qt::CaseInsensitive)) << c.field;
            EXPECT_FALSE(shown.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << c.field;
        }
        EXPECT_EQ(cell(w, "Nueve"), "") << c.field << " " << c.text.left(8).toStdString();
    }
}

// "Enviar" is checked disabled before any spy connects to sendRequested. It is checked enabled
// only after the spy exists and Text8 and Text9 are filled.
TEST_F(SpiralWindow, EnviarHandsOverTheRowsWhileSomeoneTakesThem) {
    type(w, "Text1", "40");
    type(w, "Text2", "10");
    type(w, "Text5", "600");
    // Nobody to take the rows (the editor does not listen): not offered.
    EXPECT_FALSE(button("Enviar")->isEnabled());

    QSignalSpy sent(&w, &aids::SpiralCalculator::sendRequested);
    type(w, "Text8", "30");
    type(w, "Text9", "10");
    ASSERT_TRUE(button("Enviar")->isEnabled());
    // Switching the combo to 4 just before the click sets the bar in the order. Each expected code
    // joins the bar text, the row's whole length and "ES", as in 4 + 1199 + ES.
    w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("4"));
    QTest::mouseClick(button("Enviar"), Qt::LeftButton);
    // One click must hand over exactly one order. Its first argument carries the rows, read back
    // as a SpiralOrder.
    ASSERT_EQ(sent.count(), 1);
    const auto order = sent.at(0).at(0).value<aids::SpiralOrder>();
    ASSERT_EQ(order.rows.size(), 2u);
    EXPECT_EQ(order.rows[0], (aids::SpiralRow{"41199ES", 1199, 40, 64}));
    EXPECT_EQ(order.rows[1], (aids::SpiralRow{"4181ES", 181, 40, 1}));

    // Without a spiral diameter there is nothing to order.
    field(w, "Text1")->clear();
    // Clearing Text1 disables "Enviar" again, even with the spy still connected.
    EXPECT_FALSE(button("Enviar")->isEnabled());
}

// A table on screen, one "a|b|c" text per line of its grid; a cell that
// spans columns is read once.
QStringList gridLines(QWidget* table) {
    // Without a table or a grid, the single line "<no grid>" comes back, so the comparison fails
    // with a visible value.
    QStringList out;
    auto* grid = table ? table->findChild<QGridLayout*>() : nullptr;
    if (!grid) return {QStringLiteral("<no grid>")};
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        // itemAtPosition returns the same widget for every column a spanning cell covers. Skipping
        // a widget equal to the previous one reads it once per row.
        QWidget* last = nullptr;
        for (int c = 0; c < grid->columnCount(); ++c) {
            QLayoutItem* item = grid->itemAtPosition(r, c);
            QWidget* cell = item ? item->widget() : nullptr;
            if (!cell || cell == last) continue;
            last = cell;
            // Widgets that are not labels are skipped, but they still become last.
            if (auto* label = qobject_cast<QLabel*>(cell)) cells << label->text();
        }
        // Rows without any label are dropped, so empty grid rows never appear as blank lines.
        if (!cells.isEmpty()) out << cells.join(u'|');
    }
    return out;
}

// The four grids are found by object name anywhere in the window. The second top tab must itself
// be a tab widget whose second tab is the 135-degree hook table.
TEST_F(AidWindows, HookTablesShowTheCodesValues) {
    aids::StandardHooksWindow w(context);
    const struct {
        const char* table;
        QStringList lines;
    } tables[] = {
        {"TablaPrincipal90",
         {"Barra No.|D|A", "3|6|15", "4|8|20", "5|10|25", "6|12|30", "7|13|35", "8|15|40",
          "10|27|55"}},
        {"TablaPrincipal180",
         {"Barra No.|D|J|A", "3|6|8|13", "4|8|10|15", "5|10|13|18", "6|12|15|20", "7|13|18|25",
          "8|15|20|28", "10|27|34|43"}},
        {"TablaEstribos90",
         {"Barra No.|D|A", "3|4|10", "4|5|12", "5|6|15", "6|12|30", "7|13|35", "8|15|40"}},
        {"TablaEstribos135",
         {"Barra No.|D|H|A", "3|6|8|11", "4|8|8|12", "5|10|10|14", "6|12|12|20", "7|13|13|23",
          "8|15|15|27"}},
    };
    // Each grid must match line by line, header first. The table name is printed on failure.
    for (const auto& t : tables)
        EXPECT_EQ(gridLines(w.findChild<QWidget*>(QLatin1String(t.table))), t.lines) << t.table;

    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("Tabs"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "REFUERZO PRINCIPAL");
    EXPECT_EQ(tabs->tabText(1), "ESTRIBOS");
    auto* stirrups = qobject_cast<QTabWidget*>(tabs->widget(1));
    ASSERT_TRUE(stirrups);
    EXPECT_EQ(stirrups->tabText(1), "Gancho a 135");
}

// The "Nota" widget must sit only under the second tab. A line ending "||" has two labels with
// empty text. The last precast line has one label spanning both value columns, which gridLines
// reads once.
TEST_F(AidWindows, CoverTablesShowTheCodesValuesAndTheNoteUnderThePrecastTable) {
    aids::MinimumCoverWindow w(context);
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("Tabs"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Concreto Vaciado en Sitio");
    EXPECT_EQ(tabs->tabText(1), "Elementos Prefabricados");
    EXPECT_EQ(tabs->widget(0)->findChild<QWidget*>(QStringLiteral("Nota")), nullptr);
    EXPECT_NE(tabs->widget(1)->findChild<QWidget*>(QStringLiteral("Nota")), nullptr);

    const QString head = "C O N D I C I O N E S    D E    E X P O S I C I O N|Barra No. 5 y "
                         "menores|Barras No. 6  a  No. 10";
    const QString weather =
        "Concreto expuesto a la intemperie ó en contacto con \nsuelo de relleno, cualquier tipo "
        "de estructura|4  cm|4  cm";
    const QString notExposed =
        "Concreto no expuesto a la intemperie, ni en  contacto con la tierra||";
    const QStringList inSitu = {
        head,
        "Concreto colocado directamente en el suelo y en \ncontacto permanente con la tierra, "
        "cualquier tipo de  "
        "estructura|7  cm|7  cm",
        weather,
        notExposed,
        "En losas, muros y viguetas|2  cm|2  cm",
        "En vigas y columnas||",
        "Refuerzo principal|4  cm|4  cm",
        "Estribos y espirales|3  cm|3  cm",
        "En cascarones y losas plegadas|1.5  cm|2  cm",
    };
    const QStringList precast = {
        head,
        "Concreto expuesto a la intemperie o en contacto con suelo de relleno||",
        "En paneles de muros|2  cm|2  cm",
        "En otros elementos|3  cm|4  cm",
        weather,
        notExposed,
        "En losas, muros y viguetas|1.5  cm|1.5  cm",
        "En cascarones y losas plegadas|1  cm|1.5  cm",
        "En vigas y columnas||",
        "Estribos y espirales|1.5  cm|2  cm",
        "Refuerzo principal|db, pero no menor de 1.5 cm, ni hay necesidad de exceder 4 cm",
    };
    // The exposure header and two condition lines are shared between the two expected lists. The
    // tables differ in their other rows and their order.
    EXPECT_EQ(gridLines(tabs->widget(0)), inSitu);
    EXPECT_EQ(gridLines(tabs->widget(1)), precast);
}

} // namespace
