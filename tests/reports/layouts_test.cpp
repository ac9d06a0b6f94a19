// What each report puts in its rows, and the sketches' letters and values.
#include "fixture.h"

#include "reports/layouts.h"
#include "reports/sketches.h"

#include <cmath>

using namespace reports;

namespace reports_test {
namespace {

// Builds the report documents before any painting, so tests can check cell texts, tints and sketch
// links row by row.
class Layouts : public Reports {
protected:
    Document build(ReportKind kind, std::optional<Problem> problem = std::nullopt) {
        // Always the example selection for L1 with every element, gathered for a fixed date.
        return buildDocument(kind, gatherReport(*db_, selection(), QDate(2025, 3, 14), problem));
    }
    // Finds the first line row whose first cell matches; headings and totals are skipped, and
    // nullptr means no such line.
    static const Row* lineOf(const Document& doc, const QString& first) {
        for (const Row& r : doc.rows)
            if (r.kind == RowKind::Line && r.cells.value(0) == first) return &r;
        return nullptr;
    }
};

TEST_F(Layouts, EachReportSaysWhatTheFloorNeeds) {
    const Document verification = build(ReportKind::Verificacion);
    const Row* m5 = lineOf(verification, QStringLiteral("M5"));
    ASSERT_NE(m5, nullptr);
    // The bar mark names one bar, so it is the bar's position too.
    EXPECT_EQ(m5->cells, (QStringList{"M5", "5300L", "5300L", "5", "W60", "2", "2", "300", "4.66",
                                      "9.31", "103", "DOBLEZ A ANGULO"}));
    // M5 carries the code flag, so the verification report tints it for a code problem.
    EXPECT_EQ(m5->tint, Tint::Code);
    ASSERT_GE(m5->sketch, 0);
    EXPECT_EQ(verification.sketches[size_t(m5->sketch)].figura, QStringLiteral("103"));
    const Row* wire = lineOf(verification, QStringLiteral("01"));
    ASSERT_NE(wire, nullptr);
    // A stock product has no shape, so its sketch index is -1 rather than an index into the
    // sketches.
    EXPECT_EQ(wire->sketch, -1);
    EXPECT_EQ(wire->cells.value(11), QStringLiteral("ALB RCD CAL 17 (KG)"));
    EXPECT_EQ(wire->cells.value(2), QString()); // stock has no position

    const Document distribution = build(ReportKind::Distribucion);
    const Row* m4 = lineOf(distribution, QStringLiteral("M4"));
    ASSERT_NE(m4, nullptr);
    // Cells from the ninth on are the fabrication and transport columns; M4 is flagged for both.
    EXPECT_EQ(m4->cells.mid(8), (QStringList{"Sí", "Sí"}));
    EXPECT_EQ(m4->tint, Tint::Fabrication);
    // A code problem does not concern the trucks.
    EXPECT_EQ(lineOf(distribution, QStringLiteral("M5"))->tint, Tint::None);
    EXPECT_EQ(lineOf(distribution, QStringLiteral("01"))->cells.value(5), QStringLiteral("25 KG"));

    // Problem::Any lists each flag a line has, one per text line in the same cell.
    const Document problems = build(ReportKind::Problemas, Problem::Any);
    EXPECT_EQ(lineOf(problems, QStringLiteral("M4"))->cells.value(7),
              QStringLiteral("Fabricación\nTransporte"));
    EXPECT_EQ(lineOf(problems, QStringLiteral("M5"))->cells.value(7), QStringLiteral("Código"));
    EXPECT_EQ(problems.header.lines.value(1),
              QStringLiteral("Sector: Unico    Cartilla: L1    Problemas: Todos"));
}

// A shape source with only a shape code, a size and dimensions; the other fields are left empty or
// zero.
SketchSource bar(const char* figura, const char* size, std::vector<editor::Dimension> dims) {
    return {QLatin1String(figura), QString(), QLatin1String(size), 0, std::move(dims)};
}
editor::Dimension L(const char* letter, double v) {
    return {QLatin1String(letter), QStringLiteral("L"), v};
}
editor::Dimension G(const char* letter, double v) {
    return {QLatin1String(letter), QStringLiteral("G"), v};
}

// Sorted so the check does not depend on the order in which the sketch places its labels.
QStringList texts(const Sketch& s) {
    QStringList out;
    for (const SketchText& t : s.labels) out << t.text;
    out.sort();
    return out;
}

// Length of the i-th leg, from polyline point i to point i+1.
double segment(const Sketch& s, size_t i) {
    const QPointF d = s.polyline[i + 1] - s.polyline[i];
    return std::hypot(d.x(), d.y());
}

TEST(Sketches, EveryLetterIsWrittenWithTheBarsValue) {
    const struct {
        SketchSource bar;
        QStringList labels;
    } cases[] = {
        {bar("000", "5", {L("A", 600)}), {"A=600"}},
        {bar("204", "4", {L("A", 60), L("C", 300), L("E", 20)}), {"A=60", "C=300", "E=20"}},
        {bar("103", "5", {L("A", 100), G("B", 45), L("C", 200)}), {"A=100", "C=200", "α=45°"}},
        // A stirrup writes its sides once and its hook.
        {bar("501", "3",
             {L("A", 11), G("B", 135), L("C", 30), L("E", 20), L("G", 30), L("I", 20), L("K", 11)}),
         {"A=11", "C=30", "E=20"}},
        // The arc: radius, chord, rise and the arc's length.
        {bar("801", "4", {L("A", 100), L("B", 141.4213), L("C", 29.29), L("D", 157)}),
         {"A=100", "B=141.4", "C=29.3", "D=157"}},
        {bar("802", "4", {L("A", 50), L("B", 30), L("C", 50)}), {"A=50", "B=30"}},
    };
    // Each case must draw and write exactly its labels: angle dimensions come out as α with a
    // degree sign, and lengths are rounded to one decimal, as 141.4213 to 141.4.
    for (const auto& c : cases) {
        const Sketch s = sketchOf(c.bar);
        EXPECT_TRUE(s.drawn()) << c.bar.figura.toStdString();
        EXPECT_EQ(texts(s), c.labels) << c.bar.figura.toStdString();
    }
}

TEST(Sketches, AHookOnALongBarIsDrawnLongEnoughToSee) {
    // 204: A down, C across, E (the hook) up; E is 2% of C.
    const Sketch s = sketchOf(bar("204", "4", {L("A", 100), L("C", 1000), L("E", 20)}));
    ASSERT_TRUE(s.drawn());
    // The hook is the last leg, running from the second-last point to the last.
    const double last = segment(s, s.polyline.size() - 2);
    // At 20 against 1000 the hook would be too short to see, so it is drawn at kShortestLegShare
    // of C, within 1 unit, while its label still says 20.
    EXPECT_NEAR(last, kShortestLegShare * 1000, 1);
    EXPECT_EQ(texts(s), (QStringList{"A=100", "C=1000", "E=20"}));
}

TEST(Sketches, WithoutADrawingTheValuesAreWritten) {
    const SketchSource unknown = bar("777", "4", {L("A", 100), G("B", 30), {"C", "D", 12.5}});
    EXPECT_FALSE(sketchOf(unknown).drawn());
    // Without a sketch the text lists every dimension, the G value with a degree sign and the D
    // value with a trailing d.
    EXPECT_EQ(dimensionsText(unknown), QStringLiteral("A=100  B=30°  C=12.5d"));
    // A shape whose values are missing is not drawn either.
    EXPECT_FALSE(sketchOf(bar("204", "4", {L("A", 60), L("C", 300)})).drawn());
}

} // namespace
} // namespace reports_test
