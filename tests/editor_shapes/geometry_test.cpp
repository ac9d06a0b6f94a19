/*
 * Tests the helpers that fill a catalogue shape's dimension lines from the typed ones.
 * computeGeometry returns the lines it writes, in the order it works them out, or nothing when the
 * figure cannot exist; lockedLines names the lines a shape keeps from editing. The formula helpers
 * give each shape code its length expression, put the mark's length in place of Valor, and share
 * that length among short shapes. The last test reads a shape's Valor formula from rows that the
 * CatalogueTest fixture adds to its database.
 */
#include "support/CatalogueTest.h"

#include "editor/shapes/formulas.h"
#include "editor/shapes/geometry.h"

#include <cmath>
#include <map>

namespace {

// Maps each written line to its value; a line written twice keeps its last value.
std::map<int, double> written(const editor::Geometry& g) {
    std::map<int, double> out;
    for (const auto& v : g.values) out[v.line] = v.value;
    return out;
}

// Radius 100 and arc 157 give an angle of 1.57 rad, half of it 0.785, so the chord is 2 x 100 x
// sin 0.785 ≈ 141.4. The rise ≈ 29.3 must stay unrounded.
TEST(Geometry, ArcGivesChordAndRiseUnrounded) {
    const auto g = editor::computeGeometry("801", {100, 0, 0, 157});
    const auto w = written(g);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w.at(2), 2 * 100 * std::sin(0.785), 1e-9);
    EXPECT_NEAR(w.at(2), 141.4, 0.05);
    EXPECT_NEAR(w.at(3), 29.3, 0.05);
    EXPECT_NE(w.at(3), std::round(w.at(3)));
    EXPECT_FALSE(g.notice.has_value());
    EXPECT_FALSE(g.transport);
}

// With radius 300 and arc 942 the half angle is about 1.57, close to a half circle. The result
// carries both the notice and the transport flag.
TEST(Geometry, ArcRisingAboveATruckWidthIsATransportProblem) {
    const auto g = editor::computeGeometry("801", {300, 0, 0, 942});
    ASSERT_TRUE(g.notice.has_value());
    EXPECT_EQ(g.notice->text,
              QStringLiteral("Esta combinacion de medidas tiene Problemas de transporte"));
    EXPECT_TRUE(g.transport);
}

TEST(Geometry, TrapezoidsAndTriangle) {
    EXPECT_EQ(written(editor::computeGeometry("503", {0, 0, 100, 0, 50, 0, 40, 0})),
              (std::map<int, double>{{4, 127}, {6, 53}, {8, 53}}));
    EXPECT_EQ(written(editor::computeGeometry("504", {0, 0, 50, 0, 0, 0, 100, 0})),
              (std::map<int, double>{{6, 150}, {8, 30}}));
    EXPECT_EQ(written(editor::computeGeometry("408", {0, 0, 30, 0, 40, 0, 50})),
              (std::map<int, double>{{6, 143}, {4, 90}, {2, 127}}));
    // Written in the order worked out.
    const auto tri = editor::computeGeometry("408", {0, 0, 30, 0, 40, 0, 50});
    ASSERT_EQ(tri.values.size(), 3u);
    EXPECT_EQ(tri.values[0].line, 6);
    EXPECT_EQ(tri.values[2].line, 2);
}

TEST(Geometry, FiguresThatCannotExistLeavePreviousValues) {
    // Each case must write no values, so the lines keep what they held before.
    const std::pair<const char*, std::vector<double>> impossible[] = {
        {"503", {0, 0, 140, 0, 50, 0, 40, 0}}, // argument exactly 1
        {"503", {0, 0, 100, 0, 0, 0, 40, 0}},  // divisor 0
        {"503", {0, 0, 300, 0, 50, 0, 40, 0}}, // beyond 1
        {"504", {0, 0, 100, 0, 0, 0, 100, 0}}, // arcsin(1)
        {"504", {0, 0, 50, 0, 0, 0, 0, 0}},
        {"408", {0, 0, 10, 0, 20, 0, 30}}, // flat triangle
        {"408", {0, 0, 30}},               // missing sides
        {"801", {0, 0, 0, 157}},           // no radius
    };
    for (const auto& [code, lines] : impossible)
        EXPECT_TRUE(editor::computeGeometry(code, lines).values.empty()) << code;
    // Shape 101 has no geometry of its own, so nothing is written.
    EXPECT_TRUE(editor::computeGeometry("101", {100, 200, 300}).values.empty());
}

// Exactly 1 or -1, anything beyond, and NaN all give no value. Inside the open interval the result
// is in degrees.
TEST(Geometry, ArcFunctionsAreOpenAtTheEnds) {
    EXPECT_DOUBLE_EQ(*editor::arccosDegrees(0), 90);
    EXPECT_NEAR(*editor::arcsinDegrees(0.5), 30, 1e-7);
    EXPECT_NEAR(*editor::arccosDegrees(-0.5), 120, 1e-7);
    for (double x : {1.0, -1.0, 1.5, -2.0, std::nan("")}) {
        EXPECT_FALSE(editor::arcsinDegrees(x).has_value()) << x;
        EXPECT_FALSE(editor::arccosDegrees(x).has_value()) << x;
    }
}

TEST(Geometry, LockedLines) {
    EXPECT_EQ(editor::lockedLines("801"), (std::vector<int>{2, 3}));
    EXPECT_EQ(editor::lockedLines("503"), (std::vector<int>{4, 6, 8}));
    EXPECT_TRUE(editor::lockedLines("504").empty());
}

// Shape 801's length is its arc line C4 itself. Codes without a formula of their own, the empty
// code included, sum D1:D20.
TEST(Formulas, LengthFormulaByShape) {
    EXPECT_EQ(editor::lengthFormula("801"), QStringLiteral("C4"));
    EXPECT_EQ(editor::lengthFormula("802"), QStringLiteral("Round(PI()*C1+C2,0)"));
    for (const char* c : {"803", "804", "821"})
        EXPECT_EQ(editor::lengthFormula(c), QStringLiteral("Round(PI()*C3+C4+(C1*2),0)"));
    for (const char* c : {"000", "201", "999", ""})
        EXPECT_EQ(editor::lengthFormula(c), QStringLiteral("sum(D1:D20)"));
}

// Every occurrence of Valor is replaced; a formula without it comes back unchanged.
TEST(Formulas, MarkValueReplacesEveryValor) {
    EXPECT_EQ(editor::withMarkValue("Valor-C1-(Valor/2)", 567), QStringLiteral("567-C1-(567/2)"));
    EXPECT_EQ(editor::withMarkValue("C1+C2", 567), QStringLiteral("C1+C2"));
}

// From a mark of 567, a two-leg shape with 30 typed gets 567 - 30 = 537 in slot 2. Three legs with
// 30 and 20 get 567 - 30 - 20 = 517. An empty first leg, or four legs, fills nothing.
TEST(Formulas, ShortShapesTakeTheRestOfTheMarkLength) {
    auto straight = editor::fillShortShape(1, 0, 0, 567, true);
    EXPECT_EQ(straight.line1, 567);
    EXPECT_FALSE(straight.slot2.has_value());

    auto twoLegs = editor::fillShortShape(2, 30, 0, 567, false);
    EXPECT_FALSE(twoLegs.line1.has_value());
    EXPECT_EQ(twoLegs.slot2, 537);

    auto threeLegs = editor::fillShortShape(3, 30, 20, 567, false);
    EXPECT_EQ(threeLegs.line2, 517);
    EXPECT_EQ(threeLegs.slot2, 517);

    auto emptyFirst = editor::fillShortShape(3, 0, 20, 567, false);
    EXPECT_FALSE(emptyFirst.slot2.has_value());
    EXPECT_FALSE(editor::fillShortShape(4, 30, 20, 567, false).slot2.has_value());
}

class ValorFormulaTest : public CatalogueTest {};

// B's formula is returned while it is the only one. After C is added with 1 as its last argument,
// C's formula is returned instead. A diameter with no rows gives nothing.
TEST_F(ValorFormulaTest, StandardHookFormulaFirstThenTheOther) {
    addDimension("201", "5", "A", 10);
    addDimension("201", "5", "B", 0, "Valor-C1", 0);
    auto f = editor::readValorFormula(*db, "201", "5");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->letter, QStringLiteral("B"));
    EXPECT_EQ(f->formula, QStringLiteral("Valor-C1"));

    addDimension("201", "5", "C", 10, "Valor-C1-C2", 1);
    f = editor::readValorFormula(*db, "201", "5");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->letter, QStringLiteral("C"));

    EXPECT_FALSE(editor::readValorFormula(*db, "201", "6").has_value());
}

} // namespace
