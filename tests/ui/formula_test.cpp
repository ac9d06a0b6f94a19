#include "ui/Sheet.h"

#include <gtest/gtest.h>

using ui::Sheet;

namespace {

// A small grid with the values the program's formulas read. Row numbers and
// columns are those of the formulas in the table below.
struct FormulaGrid : ::testing::Test {
    Sheet s{63, 30};
    void SetUp() override {
        s.setText(3, 1, "10");    // C1
        s.setText(3, 2, "5");     // C2
        s.setText(3, 3, "20");    // C3
        s.setText(3, 4, "157");   // C4
        s.setText(2, 1, "L");     // B1
        s.setText(2, 2, "g");     // B2
        s.setText(4, 1, "120");   // D1
        s.setText(4, 2, "250");   // D2
        s.setText(4, 3, "30.5");  // D3
        s.setText(5, 3, "2.5");   // E3
        s.setText(6, 2, "3");     // F2
        s.setText(9, 1, "1.5");   // I1
        s.setText(9, 7, "4");     // I7
        s.setText(11, 1, "1.5");  // K1
        s.setText(11, 2, "2.5");  // K2
        s.setText(11, 40, "9");   // beyond the 30 rows: ignored
        s.setText(7, 1, " 12 ");  // G1, a number typed with blanks
        s.setText(8, 1, "abc");   // H1
        s.setText(8, 2, "12abc"); // H2
    }
    // Puts the formula into column 20 of `row` and gives what it shows.
    QString shown(const QString& formula, int row) {
        s.setFormula(20, row, formula);
        return s.text(20, row);
    }
};

TEST_F(FormulaGrid, EvaluatesTheProgramsFormulasAndTheNotation) {
    const struct {
        const char* formula;
        int row;
        const char* shows;
    } cases[] = {
        // the formulas the program writes
        {"Sum(K1:K1000)", 2, "4"},
        {"Sum(K:K)", 2, "4"}, // every row of the column
        {"Sum(c:d)", 5, "592.5"},
        {"(D#/100)*1.552", 2, "3.88"},
        {"Round(PI()*C1+C2,0)", 1, "36"},         // 31.4159 + 5
        {"Round(PI()*C3+C4+(C1*2),0)", 1, "240"}, // 62.83 + 157 + 20
        {"sum(D1:D20)", 5, "400.5"},
        {"E#*3.2", 3, "8"},
        {"C4", 9, "157"},
        {"sum(I1:I1000)", 1, "5.5"},
        {"4*F#", 2, "12"},
        // "Valor" formulas after the mark's length replaced Valor
        {"1200-C1-C3", 6, "1170"},
        {"(1200-C1-C3-C5-C7)/2", 6, "585"},
        {"Round((1200-C2)/PI(),1)", 6, "380.4"},
        {"Round((1200-C4-C1*2)/PI(),1)", 6, "325.6"},
        {"If(G#*J#=0,\"\",G#*J#)", 8, ""},
        {"If(B#=\"L\",C#,\"\")", 1, "10"},
        {"If(B#=\"L\",C#,\"\")", 2, ""},
        {"IF(b#=\"G\",1,2)", 2, "1"}, // texts compare without case
        // operators, precedence, unary minus
        {"2+3*4", 1, "14"},
        {"(2+3)*4", 1, "20"},
        {"10/4", 1, "2.5"},
        {"-C1+3", 1, "-7"},
        {"--2", 1, "2"},
        {"2*-3", 1, "-6"},
        {"0.1+0.2", 1, "0.3"},
        {"=C1*2", 1, "20"},
        {" C1 * 2 ", 1, "20"},
        {"c1+c2", 1, "15"},
        {".5*4", 1, "2"},
        // comparisons and conditionals
        {"If(C1>5,1,2)", 1, "1"},
        {"If(C1<>10,1,2)", 1, "2"},
        {"If(C1<=10,\"si\",\"no\")", 1, "si"},
        {"If(C1>=11,1,2)", 1, "2"},
        {"If(C1<C2,1,2)", 1, "2"},
        {"If(C1=10,7)", 1, "7"},
        {"If(C1=11,7)", 1, "0"},
        {"C1=\"10\"", 1, "1"},
        {"If(Z9,1,2)", 1, "2"},
        // rounding: halves away from zero, on the shown decimal
        {"Round(2.5)", 1, "3"},
        {"Round(-2.5,0)", 1, "-3"},
        {"Round(1.005,2)", 1, "1.01"},
        {"Round(2.4,0)", 1, "2"},
        {"Round(1234,-2)", 1, "1200"},
        {"Round(PI(),4)", 1, "3.1416"},
        // what cells hold: typed numbers, blanks, empty cells, texts
        {"G1*2", 1, "24"},
        {"Z9+1", 1, "1"},
        {"H1*1", 1, "0"},
        {"H2+0", 1, "12"},
        {"Sum(C1:D2,1,C4)", 1, "543"},
        {"K40+1", 1, "1"},
        {"Sum(C1:C2)+Sum(D1:D1)", 1, "135"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(QString::fromUtf8(c.formula), c.row), QString::fromUtf8(c.shows))
            << c.formula;
}

TEST_F(FormulaGrid, BadFormulasGiveTheErrorValue) {
    const char* bad[] = {
        "1/0",
        "C1/(C2-5)",
        "Sum(",
        "Foo(1)",
        "C1+",
        "K1:K2",
        "Round()",
        "Round(1,2,3)",
        "\"abc",
        "A0",
        "1e3",
        "PI(1)",
        "If(1)",
        "(1",
        "1)",
        "C1 C2",
        "#",
        "",
        "Sum(K1:K1000)*/2",
        "Sum(A0:A3)",
        "ZZZZ1",
        "C1 + Round(K1:K2)",
        "1..2",
        "C99999999999",
        "K",
        "Sum(K)",
        "Sum(K:K5)",
        "Sum(K5:K)",
        "K:K",
    };
    for (const char* f : bad) {
        s.setFormula(20, 1, QString::fromUtf8(f));
        if (QString::fromUtf8(f).isEmpty()) {
            EXPECT_FALSE(s.hasFormula(20, 1));
            continue;
        }
        EXPECT_EQ(s.text(20, 1), ui::kErrorText) << f;
        EXPECT_TRUE(s.value(20, 1).isError()) << f;
        EXPECT_EQ(s.number(20, 1), 0.0) << f;
        EXPECT_EQ(s.formula(20, 1), QString::fromUtf8(f)) << f;
    }
}

TEST_F(FormulaGrid, ErrorsSpreadToTheFormulasThatReadThem) {
    s.setFormula(17, 1, "1/(C2-5)"); // Q1: division by zero
    s.setFormula(18, 1, "Q1+1");
    s.setFormula(18, 2, "Sum(Q1:Q1000)");
    s.setFormula(18, 3, "If(C1>5,1,Q1)"); // the branch not taken is not read
    EXPECT_EQ(s.text(18, 1), ui::kErrorText);
    EXPECT_EQ(s.text(18, 2), ui::kErrorText);
    EXPECT_EQ(s.text(18, 3), "1");
    s.setText(3, 2, "4"); // C2 - 5 = -1
    EXPECT_EQ(s.text(17, 1), "-1");
    EXPECT_EQ(s.text(18, 1), "0");
    EXPECT_EQ(s.text(18, 2), "-1");
}

TEST(Formula, HostileNestingIsAnErrorNotACrash) {
    Sheet s(2, 2);
    s.setFormula(1, 1, QString(100000, u'(') + "1" + QString(100000, u')'));
    EXPECT_EQ(s.text(1, 1), ui::kErrorText);
    s.setFormula(1, 1, QString(100000, u'-') + "1");
    EXPECT_EQ(s.text(1, 1), ui::kErrorText);
    QString chain = "1";
    for (int i = 0; i < 50000; ++i) chain += "+1";
    s.setFormula(1, 1, chain);
    EXPECT_EQ(s.text(1, 1), ui::kErrorText);
    s.setFormula(1, 1, "1+1+1");
    EXPECT_EQ(s.text(1, 1), "3");
}

TEST(Formula, NamesColumnsAsSpreadsheetsDo) {
    const struct {
        int col;
        const char* name;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {63, "BK"}, {703, "AAA"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::columnName(c.col), QString::fromLatin1(c.name));
        EXPECT_EQ(ui::columnNumber(QString::fromLatin1(c.name).toLower()), c.col);
    }
    EXPECT_EQ(ui::columnNumber(u"A1"), 0);
    EXPECT_EQ(ui::columnNumber(u"ABCD"), 0);
}

TEST(Formula, ColumnsPast26AreReachable) {
    Sheet s(63, 3);
    s.setText(63, 2, "3"); // BK2
    s.setText(60, 2, "A"); // BH2
    s.setFormula(1, 2, "BK#*2+If(bh#=\"A\",1,0)");
    EXPECT_EQ(s.number(1, 2), 7);
    s.setText(63, 2, "4");
    EXPECT_EQ(s.number(1, 2), 9);
}

} // namespace
