// The bending model: legs, bends, hooks, arcs and helices of a bar row,
// worked by hand for the shapes of the catalogue, and its sketch.
#include "editor/shapes/bending.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QMap>

#include <cmath>
#include <numbers>

using editor::BendForm;
using editor::BendKind;
using editor::BendLeg;

namespace {

// A row's dimension slots from "letter=value" pairs; angle letters are the
// ones named in `angles`.
std::vector<editor::Dimension> dims(const QMap<QString, double>& values,
                                    const QString& angles = {}) {
    std::vector<editor::Dimension> out;
    for (auto it = values.begin(); it != values.end(); ++it)
        out.push_back({it.key(),
                       angles.contains(it.key()) ? QStringLiteral("G") : QStringLiteral("L"),
                       it.value()});
    return out;
}

struct Leg {
    const char* letter;
    double length;
    double bendAfter;
    bool hook;
};

QString describe(const std::vector<BendLeg>& legs) {
    QStringList out;
    for (const BendLeg& l : legs)
        out << QStringLiteral("%1 %2%3 %4")
                   .arg(l.letter)
                   .arg(l.length)
                   .arg(l.hook ? "*" : "")
                   .arg(l.bendAfter);
    return out.join(QStringLiteral(" | "));
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

const editor::SketchLabel* labelOf(const editor::BendingShape& s, const QString& letter) {
    for (const auto& l : s.labels)
        if (l.letter == letter) return &l;
    return nullptr;
}

} // namespace

// Each case worked by hand: the legs in bending order, each with the bend
// that follows it (+ to the left), hooks marked.
TEST(BendingModel, LegsAndBendsOfTheCatalogueShapes) {
    const struct {
        const char* code;
        const char* size;
        QMap<QString, double> values;
        const char* angles;
        std::vector<Leg> legs;
        const char* what;
    } cases[] = {
        {"000", "6", {{"A", 600}}, "", {{"A", 600, 0, false}}, "straight bar"},
        {"101",
         "5",
         {{"A", 25}, {"C", 175}},
         "",
         {{"A", 25, 90, true}, {"C", 175, 0, false}},
         "L: 90 hook and leg"},
        {"102",
         "3",
         {{"A", 13}, {"C", 80}},
         "",
         {{"A", 13, 180, true}, {"C", 80, 0, false}},
         "180 hook"},
        {"201",
         "4",
         {{"A", 20}, {"C", 150}, {"E", 20}},
         "",
         {{"A", 20, 90, true}, {"C", 150, 90, false}, {"E", 20, 0, true}},
         "U"},
        {"207",
         "4",
         {{"A", 30}, {"C", 100}, {"E", 30}},
         "",
         {{"A", 30, 90, false}, {"C", 100, -90, false}, {"E", 30, 0, false}},
         "Z bends both ways"},
        // Crank: the second bend repeats the first the other way; its hidden
        // line may be missing from an older row.
        {"208",
         "5",
         {{"A", 100}, {"B", 15}, {"C", 30}, {"E", 200}},
         "B",
         {{"A", 100, 15, false}, {"C", 30, -15, false}, {"E", 200, 0, false}},
         "crank"},
        {"206A",
         "4",
         {{"A", 40}, {"B", 45}, {"C", 90}, {"D", 60}, {"E", 40}, {"G", 20}, {"I", 20}},
         "BD",
         {{"I", 20, -45, true},
          {"A", 40, 45, false},
          {"C", 90, 60, false},
          {"E", 40, -60, false},
          {"G", 20, 0, true}},
         "inclined U: flaps stay level"},
        // Stirrup of a 30 x 50 beam: 135 hooks at both ends, the closing
        // sides repeat C and E.
        {"501",
         "3",
         {{"A", 11}, {"B", 135}, {"C", 22}, {"E", 42}, {"G", 22}, {"I", 42}, {"K", 11}},
         "B",
         {{"A", 11, 135, true},
          {"C", 22, 90, false},
          {"E", 42, 90, false},
          {"G", 22, 90, false},
          {"I", 42, 135, false},
          {"K", 11, 0, true}},
         "hooked stirrup"},
        {"502",
         "3",
         {{"A", 10}, {"C", 22}, {"E", 42}},
         "",
         {{"A", 10, 90, true},
          {"C", 22, 90, false},
          {"E", 42, 90, false},
          {"G", 22, 90, false},
          {"I", 42, 90, false},
          {"K", 10, 0, true}},
         "stirrup with 90 hooks; hidden lines missing: repeats and hook angle from the shape"},
        // Triangle 30-40-50: the hidden angles come from the sides when the
        // row lacks them (180 - 53.13 = 127, 90, 180 - 36.87 = 143).
        {"408",
         "3",
         {{"A", 11}, {"C", 30}, {"E", 40}, {"G", 50}},
         "",
         {{"A", 11, 127, true}, {"C", 30, 90, false}, {"E", 40, 143, false}, {"G", 50, 0, false}},
         "triangle"},
        {"504",
         "4",
         {{"A", 12}, {"B", 50}, {"C", 30}, {"E", 85}, {"G", 50}, {"I", 12}},
         "",
         {{"A", 12, 135, true},
          {"B", 50, 90, false},
          {"C", 30, 90, false},
          {"E", 85, 143, false},
          {"G", 50, 37, false},
          {"I", 12, 0, true}},
         "right trapezoid: slope from arcsin(30/50)"},
        {"505",
         "3",
         {{"A", 11}, {"C", 40}, {"E", 10}},
         "",
         {{"A", 11, 135, true}, {"C", 40, -90, false}, {"E", 10, 0, true}},
         "tie: 135 one end, 90 other"},
        {"103a",
         "4",
         {{"A", 60}, {"B", 30}, {"C", 90}, {"E", 20}},
         "B",
         {{"A", 60, 30, false}, {"C", 90, -90, false}, {"E", 20, 0, true}},
         "code typed in lower case"},
    };
    for (const auto& c : cases) {
        const auto s =
            editor::bendingShape(QString::fromLatin1(c.code), QString::fromLatin1(c.size),
                                 dims(c.values, QString::fromLatin1(c.angles)));
        SCOPED_TRACE(c.what);
        EXPECT_EQ(s.kind, BendKind::Legs);
        EXPECT_EQ(s.form, BendForm::Planar);
        EXPECT_TRUE(s.complete()) << qPrintable(s.missing.join(','));
        ASSERT_EQ(s.legs.size(), c.legs.size()) << qPrintable(describe(s.legs));
        double sum = 0;
        for (size_t i = 0; i < c.legs.size(); ++i) {
            EXPECT_EQ(s.legs[i].letter, QLatin1String(c.legs[i].letter)) << i;
            EXPECT_DOUBLE_EQ(s.legs[i].length, c.legs[i].length) << i;
            EXPECT_DOUBLE_EQ(s.legs[i].bendAfter, c.legs[i].bendAfter)
                << qPrintable(describe(s.legs));
            EXPECT_EQ(s.legs[i].hook, c.legs[i].hook) << i;
            EXPECT_FALSE(s.legs[i].isArc());
            sum += c.legs[i].length;
        }
        EXPECT_DOUBLE_EQ(s.developedLength(), sum);
    }
}

TEST(BendingModel, ArcCircleAndSpiral) {
    // Arc of radius 100 and length 157: one curved leg turning 157/100 rad.
    const auto arc =
        editor::bendingShape("801", "5", dims({{"A", 100}, {"B", 141.4}, {"C", 29.3}, {"D", 157}}));
    EXPECT_EQ(arc.kind, BendKind::Arc);
    EXPECT_EQ(arc.form, BendForm::Planar);
    ASSERT_EQ(arc.legs.size(), 1u);
    EXPECT_EQ(arc.legs[0].letter, u"D");
    EXPECT_DOUBLE_EQ(arc.legs[0].radius, 100);
    EXPECT_NEAR(arc.legs[0].sweep, 89.954, 1e-3);
    EXPECT_DOUBLE_EQ(arc.developedLength(), 157);

    // Ring of 40 lapping 50: a helix of 1.40 turns.
    const auto ring = editor::bendingShape("802", "3", dims({{"A", 40}, {"B", 50}, {"C", 40}}));
    EXPECT_EQ(ring.kind, BendKind::Circle);
    EXPECT_EQ(ring.form, BendForm::Helix);
    ASSERT_EQ(ring.legs.size(), 1u);
    EXPECT_NEAR(ring.developedLength(), 40 * std::numbers::pi + 50, 1e-9);
    EXPECT_NEAR(ring.turns, (40 * std::numbers::pi + 50) / (40 * std::numbers::pi), 1e-12);
    EXPECT_DOUBLE_EQ(ring.helixDiameter, 40);
    EXPECT_GT(ring.legs[0].sweep, 360);

    // Ring of 50 with 180 hooks of 15: hook, lapped arc, hook, all one plane.
    const auto hooked =
        editor::bendingShape("803", "4", dims({{"A", 15}, {"B", 180}, {"C", 50}, {"D", 15}}, "B"));
    EXPECT_EQ(hooked.form, BendForm::Planar);
    ASSERT_EQ(hooked.legs.size(), 3u) << qPrintable(describe(hooked.legs));
    EXPECT_TRUE(hooked.legs[0].hook);
    EXPECT_DOUBLE_EQ(hooked.legs[0].bendAfter, 180);
    EXPECT_TRUE(hooked.legs[1].isArc());
    EXPECT_DOUBLE_EQ(hooked.legs[1].radius, 25);
    EXPECT_DOUBLE_EQ(hooked.legs[1].bendAfter, 180);
    EXPECT_TRUE(hooked.legs[2].hook);
    EXPECT_NEAR(hooked.developedLength(), 202.08, 0.005); // pi x 50 + 15 + 2 x 15

    // Ring with legs bends the other way round.
    const auto legs = editor::bendingShape("821", "4", dims({{"A", 30}, {"C", 50}, {"D", 15}}));
    ASSERT_EQ(legs.legs.size(), 3u);
    EXPECT_LT(legs.legs[1].sweep, -360);
    EXPECT_FALSE(legs.legs[0].hook);

    // A spiral piece of 1199 on a diameter of 40: 9.54 turns.
    const auto spiral = editor::bendingShape("805", "3", {{"A", "L", 1199.0}, {"B", "D", 40.0}});
    EXPECT_EQ(spiral.kind, BendKind::Spiral);
    EXPECT_EQ(spiral.form, BendForm::Helix);
    EXPECT_NEAR(spiral.turns, 9.541, 1e-3);
    EXPECT_DOUBLE_EQ(spiral.developedLength(), 1199);
}

TEST(BendingModel, ShapesNoMachineCanTakeAndMissingValues) {
    const auto special = editor::bendingShape(
        "999", "4",
        dims({{"A", 50}, {"B", 45}, {"C", 75}, {"D", 100}, {"E", 75}, {"F", 55}, {"G", 50}},
             "BDF"));
    EXPECT_EQ(special.kind, BendKind::Special);
    EXPECT_EQ(special.form, BendForm::NotExpressible);
    EXPECT_FALSE(special.complete());
    EXPECT_FALSE(special.polyline.empty()); // still sketched as typed

    const auto unknown = editor::bendingShape("777", "4", dims({{"A", 50}}));
    EXPECT_EQ(unknown.kind, BendKind::Unknown);
    EXPECT_EQ(unknown.form, BendForm::NotExpressible);
    EXPECT_TRUE(unknown.legs.empty());

    // A leg without value, or with 0, is missing; so is a typed angle.
    const auto l = editor::bendingShape("101", "4", dims({{"A", 20}, {"C", 0}}));
    EXPECT_EQ(l.missing, QStringList{"C"});
    EXPECT_FALSE(l.complete());
    const auto crank = editor::bendingShape("208", "4", dims({{"A", 20}, {"C", 30}, {"E", 40}}));
    EXPECT_EQ(crank.missing, QStringList{"B"});
}

TEST(BendingModel, BarAndMandrelDiameters) {
    const struct {
        const char* size;
        const char* shape;
        std::optional<double> bar;
        std::optional<int> mandrel;
    } cases[] = {
        {"3", "000", 9.5, 57},    // 6 d
        {"3", "501", 9.5, 38},    // tie: 4 d
        {"4", "101", 12.7, 76},   // 76.2
        {"5", "506", 15.9, 64},   // tie: 4 d = 63.6
        {"6", "501", 19.1, 115},  // a tie of No. 6 is bent at 6 d
        {"10", "101", 32.3, 258}, // 8 d
        {"5mm", "501", 5, 20},
        {"5.5mm", "000", 5.5, 33},
        {"12", "000", std::nullopt, std::nullopt},
        {"", "000", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editor::barDiameterMm(QString::fromLatin1(c.size)), c.bar) << c.size;
        EXPECT_EQ(
            editor::mandrelDiameterMm(QString::fromLatin1(c.size), QString::fromLatin1(c.shape)),
            c.mandrel)
            << c.size << ' ' << c.shape;
    }
}

TEST(BendingSketch, LegsAtTheirLengthsAndLettersOutside) {
    // L bar: A down 25, then C to the right 175, as the catalogue pictures it.
    const auto l = editor::bendingShape("101", "5", dims({{"A", 25}, {"C", 175}}));
    ASSERT_GE(l.polyline.size(), 4u);
    EXPECT_EQ(l.polyline.front(), QPointF(0, 0));
    EXPECT_NEAR(l.polyline[1].y(), -25, 1e-9);
    EXPECT_NEAR(l.polyline.back().x() - l.polyline[l.polyline.size() - 2].x(), 175, 1e-9);
    const auto* a = labelOf(l, "A");
    const auto* c = labelOf(l, "C");
    ASSERT_TRUE(a && c);
    EXPECT_NEAR(a->at.y(), -12.5, 1e-9);
    EXPECT_LT(a->normal.x(), 0); // left of the vertical leg, away from C
    EXPECT_LT(c->normal.y(), 0); // under the bottom leg

    // The stirrup closes on itself (up to its rounded corners) and writes
    // only the letters the user types: A, C and E.
    const auto st =
        editor::bendingShape("501", "3", dims({{"A", 11}, {"B", 135}, {"C", 22}, {"E", 42}}, "B"));
    QStringList letters;
    for (const auto& lb : st.labels) letters << lb.letter;
    EXPECT_EQ(letters, (QStringList{"A", "C", "E"}));

    // Angle letters show as the grid shows them and sit inside the bend.
    const auto bent =
        editor::bendingShape("103", "4", dims({{"A", 60}, {"B", 30}, {"C", 90}}, "B"));
    const auto* b = labelOf(bent, "B");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->angle);
    EXPECT_EQ(b->text, QString(QChar(0x03b1)));

    // Triangle 30-40-50: after C, E and G the bar is back where C began.
    const auto tri =
        editor::bendingShape("408", "3", dims({{"A", 11}, {"C", 30}, {"E", 40}, {"G", 50}}));
    const auto* cLabel = labelOf(tri, "C");
    const auto* gLabel = labelOf(tri, "G");
    ASSERT_TRUE(cLabel && gLabel);
    const double r = (38 + 9.5) / 20; // bend radius at the axis, cm
    EXPECT_LT(distance(tri.polyline.back(), tri.polyline[1]), 4 * r);

    // Arc: the chord between its ends is 2 R sin(L / 2R) = 141.4.
    const auto arc = editor::bendingShape("801", "5", dims({{"A", 100}, {"D", 157}}));
    EXPECT_NEAR(distance(arc.polyline.front(), arc.polyline.back()), 141.4, 0.1);
    ASSERT_EQ(arc.references.size(), 3u);
    for (const char* letter : {"A", "B", "C", "D"}) EXPECT_TRUE(labelOf(arc, letter)) << letter;

    const auto ring = editor::bendingShape("802", "3", dims({{"A", 40}, {"B", 50}}));
    ASSERT_EQ(ring.references.size(), 1u);
    EXPECT_NEAR(distance(ring.references[0].from, ring.references[0].to), 40, 1e-9);
    EXPECT_TRUE(labelOf(ring, "B"));

    const auto spiral = editor::bendingShape("805", "3", {{"A", "L", 1199.0}, {"B", "D", 40.0}});
    ASSERT_EQ(spiral.references.size(), 1u);
    EXPECT_NEAR(distance(spiral.references[0].from, spiral.references[0].to), 40, 1e-9);
}
