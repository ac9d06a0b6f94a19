// A client's own shapes: reading and writing their FigurasP rows, the
// checks of a drawn chain and of a bar, and lengths and legs worked by hand.
#include "editor/shapes/client/clientbending.h"
#include "editor/shapes/client/clientshape.h"
#include "editor/shapes/dimensions.h"
#include "store/numbers.h"
#include "support/QtPrinters.h"
#include "ui/Sheet.h"

#include <gtest/gtest.h>

#include <QMap>

#include <cmath>

using namespace editor;

namespace {

// "A:Recta:0 B:Recta:90": letter, kind and direction of each segment.
ClientShape chain(const QString& text) {
    std::vector<ShapeRow> rows;
    for (const QString& s : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList p = s.split(QLatin1Char(':'));
        rows.push_back({p.value(0), p.value(1), p.value(2)});
    }
    return readShape(QStringLiteral("1"), QStringLiteral("Prueba"), rows);
}

std::vector<Dimension> values(const QMap<QString, double>& v) {
    std::vector<Dimension> out;
    for (auto it = v.begin(); it != v.end(); ++it)
        out.push_back({it.key(), QStringLiteral("L"), it.value()});
    return out;
}

QString legsOf(const BendingShape& s) {
    QStringList out;
    for (const BendLeg& l : s.legs) {
        QString t = QStringLiteral("%1%2 %3").arg(l.letter, l.hook ? "*" : "").arg(l.length);
        if (l.isArc()) t += QStringLiteral(" r%1 s%2").arg(l.radius).arg(l.sweep);
        out << t + QStringLiteral(" %1").arg(l.bendAfter);
    }
    return out.join(QStringLiteral(" | "));
}

// The five shapes of the hand-worked table.
const char* const kL = "A:Recta:0 B:Recta:90";
const char* const kUWithHooks = "A:Gancho:90 B:Recta:180 C:Recta:90 D:Recta:90 E:Gancho:180";
const char* const kCrank = "A:Recta:0 B:Recta:45 C:Recta:-45";
const char* const kStirrup =
    "A:Gancho:45 B:Recta:135 C:Recta:90 B:Recta:90 C:Recta:90 A:Gancho:135";
const char* const kArc = "A:Recta:0 R:Arco:90 B:Recta:0";

} // namespace

// Bar No. 4 (12.7 mm) bends round 76 mm, so r + d = 5.07 cm and the axis
// runs at 4.435 cm: a 90-degree bend takes 2 x 5.07 - 4.435 x pi/2 = 3.1735
// off the outside lengths, 45 degrees 2 x 5.07 x tan 22.5 - 4.435 x pi/4 =
// 0.7169, 180 degrees 2 x 5.07 - 4.435 x pi = -3.7930 (a hairpin's outside
// lengths are shorter than its axis). A No. 3 tie bends round 38 mm: r + d
// = 2.85, axis 2.375, 90 degrees 1.9694, 135 degrees 0.1040.
TEST(ClientShapeTable, LettersCutLengthLegsAndMachineGeometryAsWorkedByHand) {
    struct Case {
        const char* name;
        const char* chain;
        const char* size;
        QMap<QString, double> values;
        const char* letters;
        double deduction;
        double cut;
        const char* legs;
        bool tie;
        int mandrel;
    };
    const Case cases[] = {
        {"L", kL, "4", {{"A", 100}, {"B", 50}}, "A,B", 3.1735, 147, "A 100 90 | B 50 0", false, 76},
        {"U con ganchos",
         kUWithHooks,
         "4",
         {{"A", 15}, {"B", 80}, {"C", 40}, {"D", 80}, {"E", 15}},
         "A,B,C,D,E",
         2 * -3.7930 + 2 * 3.1735,
         231, // 230 + 1.2389
         "A* 15 180 | B 80 90 | C 40 90 | D 80 180 | E* 15 0",
         false,
         76},
        {"bayoneta",
         kCrank,
         "4",
         {{"A", 100}, {"B", 30}, {"C", 100}},
         "A,B,C",
         2 * 0.7169,
         229, // 230 - 1.4338
         "A 100 45 | B 30 -45 | C 100 0",
         false,
         76},
        {"estribo cerrado",
         kStirrup,
         "3",
         {{"A", 11}, {"B", 30}, {"C", 20}},
         "A,B,C",
         2 * 0.1040 + 3 * 1.9694,
         116, // 122 - 6.1162
         "A* 11 135 | B 30 90 | C 20 90 | B 30 90 | C 20 135 | A* 11 0",
         true,
         38},
        {"arco",
         kArc,
         "4",
         {{"A", 50}, {"R", 100}, {"B", 50}},
         "A,R,B",
         0,
         257, // 50 + 100 x pi/2 + 50
         "A 50 0 | R 157.08 r100 s90 0 | B 50 0",
         false,
         76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClientShape shape = chain(QString::fromLatin1(c.chain));
        ASSERT_EQ(designProblem(shape), QString());
        EXPECT_EQ(shapeLetters(shape).join(QLatin1Char(',')), QString::fromLatin1(c.letters));
        EXPECT_EQ(isTie(shape), c.tie);
        EXPECT_NEAR(clientDeduction(shape, c.size), c.deduction, 5e-4);
        EXPECT_EQ(clientCutLength(shape, c.size, values(c.values)), std::optional<double>(c.cut));
        EXPECT_EQ(barProblem(shape, c.size, values(c.values)), QString());

        BendingShape b = clientBendingShape(shape, c.size, values(c.values));
        EXPECT_TRUE(b.complete());
        EXPECT_EQ(b.code, QStringLiteral("P1"));
        EXPECT_EQ(b.tie, c.tie);
        // Arc lengths to two decimals, the rest exact.
        for (BendLeg& l : b.legs) l.length = std::round(l.length * 100) / 100;
        EXPECT_EQ(legsOf(b), QString::fromLatin1(c.legs));
        EXPECT_NEAR(b.cutLength(), c.cut, 0.5);
        EXPECT_EQ(mandrelDiameterMm(QString::fromLatin1(c.size), b.tie), c.mandrel);
        EXPECT_GE(b.polyline.size(), 2u);
    }
}

// The dimension grid computes the row's length with the formula: one line
// per letter, the value in column 3. It must give what the model gives.
TEST(ClientShapeTable, TheGridFormulaGivesTheModelsCutLength) {
    struct Case {
        const char* chain;
        const char* size;
        QMap<QString, double> values;
    };
    const Case cases[] = {
        {kL, "4", {{"A", 100}, {"B", 50}}},
        {kUWithHooks, "5", {{"A", 18}, {"B", 120}, {"C", 35.5}, {"D", 120}, {"E", 18}}},
        {kStirrup, "3", {{"A", 11}, {"B", 30}, {"C", 20}}},
        {kArc, "6", {{"A", 40}, {"R", 60}, {"B", 75}}},
        {kCrank, "5.5mm", {{"A", 100}, {"B", 30}, {"C", 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        const ClientShape shape = chain(QString::fromLatin1(c.chain));
        ui::Sheet grid;
        setupMedidas(grid);
        for (const QString& letter : shapeLetters(shape)) {
            addDimensionLine(grid, letter, QStringLiteral("L"));
            grid.setNumber(DimCol::Dim, grid.rowCount(), c.values.value(letter));
        }
        for (int l = 1; l <= grid.rowCount(); ++l)
            grid.setFormula(DimCol::Longitud, l, clientLengthFormula(shape, c.size));
        const auto expected = clientCutLength(shape, c.size, values(c.values));
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(store::roundHalfEven(cutLength(grid), 0), *expected);
        // Until every letter has its value there is no length.
        grid.setNumber(DimCol::Dim, grid.rowCount(), 0);
        EXPECT_EQ(cutLength(grid), 0);
    }
}

TEST(ClientShapeChecks, ChainsThatCannotBeDrawnAreRefusedWithTheirReason) {
    struct Case {
        const char* chain;
        const char* message;
    };
    const Case cases[] = {
        {"", "La figura no tiene tramos: digite la letra del primer tramo"},
        {"A:Recta:0 :Recta:90", "El tramo 2 necesita una letra de la A a la Z"},
        {"A:Recta:0 b1:Recta:90", "El tramo 2 necesita una letra de la A a la Z"},
        {"A:Recta:0 B:Recta:200", "El ángulo del tramo 2 debe estar entre -180° y 180°"},
        {"A:Recta:0 B:Recta:0",
         "El tramo 2 sigue en línea recta al tramo 1: deben ser un solo tramo"},
        {"A:Recta:Derecha B:Recta:Derecha",
         "El tramo 2 sigue en línea recta al tramo 1: deben ser un solo tramo"},
        {"A:Recta:0 B:Gancho:90 C:Recta:90",
         "El gancho del tramo 2 debe ir al principio o al final de la figura"},
        {"A:Recta:0 B:Gancho:100", "El gancho del tramo 2 debe doblar 90°, 135° o 180°"},
        {"A:Gancho:0", "El gancho del tramo 1 debe doblarse desde un tramo recto"},
        {"R:Arco:90 A:Gancho:90", "El gancho del tramo 2 debe doblarse desde un tramo recto"},
        {"A:Recta:0 R:Arco:0", "El arco del tramo 2 debe girar más de 0° y menos de 360°"},
        {"A:Recta:0 R:Arco:-360", "El arco del tramo 2 debe girar más de 0° y menos de 360°"},
        {"A:Recta:0 R:Arco:Arriba",
         "El arco del tramo 2 lleva su giro en grados, no una dirección"},
        {"A:Recta:0 A:Arco:90",
         "La letra A no puede ser a la vez el radio de un arco y el largo de un tramo"},
        {"A:Recta:0 B:Zigzag:90",
         "El tramo 2 trae un tipo o una dirección que este programa no conoce (Tipo \"Zigzag\", "
         "Direccion \"90\")"},
        {"A:Recta:0 B:Recta:noventa",
         "El tramo 2 trae un tipo o una dirección que este programa no conoce (Tipo \"Recta\", "
         "Direccion \"noventa\")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(designProblem(chain(QString::fromUtf8(c.chain))), QString::fromUtf8(c.message))
            << c.chain;

    QStringList sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen << QStringLiteral("%1:Recta:%2").arg(QChar(u'A' + i)).arg(i % 2 ? 90 : -90);
    EXPECT_EQ(designProblem(chain(sixteen.join(QLatin1Char(' ')))),
              QStringLiteral("Una figura tiene a lo sumo 15 medidas; esta tiene 16"));
}

TEST(ClientShapeChecks, BarsThatCannotBeMadeAreRefusedWithTheirReason) {
    struct Case {
        const char* chain;
        const char* size;
        QMap<QString, double> values;
        const char* message;
    };
    const Case cases[] = {
        {kL, "4", {{"A", 100}, {"B", 0}}, "La medida B debe ser mayor que 0"},
        {kL, "4", {{"A", 100}}, "La medida B debe ser mayor que 0"},
        {kL, "99", {{"A", 100}, {"B", 50}}, "El diámetro 99 no es de una barra conocida"},
        // The 180-degree hook of a No. 4 bar is 15 cm at least.
        {kUWithHooks,
         "4",
         {{"A", 14}, {"B", 80}, {"C", 40}, {"D", 80}, {"E", 15}},
         "El gancho A debe medir al menos 15 cm en la barra No. 4 (gancho a 180°)"},
        {kStirrup,
         "4",
         {{"A", 11}, {"B", 30}, {"C", 20}},
         "El gancho A debe medir al menos 12 cm en la barra No. 4 (gancho a 135°)"},
        // Two 45-degree bends reach 2 x 5.07 x tan 22.5 = 4.2001 cm along B,
        // told in whole tenths upward.
        {kCrank,
         "4",
         {{"A", 100}, {"B", 4}, {"C", 100}},
         "La medida B (4 cm) es muy corta para sus dobleces: necesita al menos 4.3 cm"},
        {kArc,
         "4",
         {{"A", 50}, {"R", 4}, {"B", 50}},
         "El radio R (4 cm) es menor que el del mandril de la barra No. 4 (4.5 cm)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barProblem(chain(QString::fromLatin1(c.chain)), QString::fromLatin1(c.size),
                             values(c.values)),
                  QString::fromUtf8(c.message))
            << c.message;
    // Without every value, or in an unknown size, there is no cut length.
    EXPECT_FALSE(clientCutLength(chain(kL), "4", values({{"A", 100}})).has_value());
    EXPECT_FALSE(clientCutLength(chain(kL), "99", values({{"A", 100}, {"B", 50}})).has_value());
}

TEST(ClientShapeChecks, ShortestHookFollowsTheHookTables) {
    struct Case {
        const char* size;
        double bend;
        bool tie;
        std::optional<double> least;
    };
    const Case cases[] = {
        {"4", 90, false, 20},     {"4", -90, true, 12},   {"3", 135, true, 11},
        {"4", 180, false, 15},    {"10", 180, false, 43}, {"2", 90, false, 15}, // as No. 3
        {"5.5mm", 135, true, 11}, {"9", 90, false, 55},                         // as No. 10
        {"11", 90, false, {}},    {"4", 100, false, {}},  {"x", 90, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(minimumHookCm(QString::fromLatin1(c.size), c.bend, c.tie), c.least)
            << c.size << " " << c.bend;
}

TEST(ClientShapeRows, StoredRowsReadBackAsTheSameRowsAndCompassWordsStay) {
    const std::vector<ShapeRow> rows = {{"A", "Gancho", "Arriba"},
                                        {"B", "Recta", "180"},
                                        {"C", "Recta", "Derecha"},
                                        {"R", "Arco", "-90"},
                                        {"D", "Recta", "45.5"}};
    const ClientShape shape = readShape("3", "Mia", rows);
    ASSERT_TRUE(shape.readable());
    EXPECT_EQ(rowsOf(shape), rows);
    // Compass words are directions: up, then down (a turn of 180), then
    // right from down is a turn of +90.
    EXPECT_EQ(turnsOf(shape), (std::vector<double>{0, 180, 90, 0, 45.5}));
    EXPECT_EQ(firstHeading(shape), 90);

    // What typing gives: initials and a degree sign are understood and
    // written back as words and numbers.
    const ClientShape typed = readShape("4", "T", {{"a", "r", "+90°"}, {"b", "g", "-135"}});
    ASSERT_TRUE(typed.readable());
    EXPECT_EQ(rowsOf(typed),
              (std::vector<ShapeRow>{{"A", "Recta", "90"}, {"B", "Gancho", "-135"}}));
    // A row as files made before the designer carry it: "L" is a leg.
    EXPECT_EQ(readShape("1", "Figura propia", {{"A", "L", "Derecha"}}).segments.size(), 1u);
}

TEST(ClientShapeCode, BarCodesArePAndTheNumberAndCatalogueCodesAreNot) {
    EXPECT_EQ(clientShapeCode(" 12 "), QStringLiteral("P12"));
    EXPECT_EQ(clientShapeNumber("P12"), QStringLiteral("12"));
    EXPECT_EQ(clientShapeNumber("p7"), QStringLiteral("7"));
    for (const char* code : {"000", "103A", "999", "P", "", "ESCUADRA"})
        EXPECT_FALSE(isClientShapeCode(QString::fromLatin1(code))) << code;
}
