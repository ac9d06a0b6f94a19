/*
 * Tests the transport checks, starting with the two truck tables. Each table row pairs a window on
 * one side with a length limit on the other. truckMessage picks a row message or a generic one
 * from two sides, and checkTransport turns a shape code, a bar size, dimension lines and earlier
 * problem flags into notices and recomputed flags. dimensionLengthQuestion asks about a single
 * typed dimension. kTable1 and kTable2 are local copies that are compared row by row with the
 * code's tables and then drive the boundary tests, so a changed row must be changed in both
 * places.
 */
#include "editor/checks/transport.h"

#include <gtest/gtest.h>

namespace {

using editor::Dimension;

std::vector<Dimension> lengths(std::initializer_list<std::pair<const char*, double>> values) {
    std::vector<Dimension> lines;
    for (const auto& [letter, v] : values)
        lines.push_back({QString::fromLatin1(letter), QStringLiteral("L"), v});
    return lines;
}

// Every table and generic truck message ends with this question, so both message helpers and the
// expected texts in ShapeRulesByCode append it.
const QString kQuestion = QStringLiteral("\n\nDesea dejar estas dimensiones");

// The tables as written for the order desk: the banded side's window, the
// other side's limit and the two lengths the message names.
struct Band {
    double low, high, limit;
    // These are printed texts and need not equal either bound, as with the 769–775 row naming
    // 770cm. Their spacing is compared exactly: table 1 writes "950cm" but its last row "340 cm",
    // and table 2 always writes "250 cm".
    const char* named;
    const char* limitText;
};

const Band kTable1[] = {
    {899, 950, 250, "950cm", "250cm"},  {769, 775, 255, "770cm", "255cm"},
    {659, 665, 260, "665cm", "260cm"},  {579, 585, 265, "585cm", "265cm"},
    {539, 545, 270, "540cm", "270cm"},  {499, 505, 275, "500cm", "275cm"},
    {479, 485, 280, "480cm", "280cm"},  {449, 455, 285, "455cm", "285cm"},
    {429, 435, 290, "430cm", "290cm"},  {419, 425, 295, "420cm", "295cm"},
    {399, 405, 300, "405cm", "300cm"},  {389, 395, 305, "390cm", "305cm"},
    {379, 385, 310, "380cm", "310cm"},  {369, 375, 315, "370cm", "315cm"},
    {364, 370, 320, "365cm", "320cm"},  {354, 360, 325, "355cm", "325cm"},
    {349, 355, 330, "350cm", "330cm"},  {344, 350, 335, "345cm", "335cm"},
    {339, 345, 340, "340 cm", "340cm"},
};

const Band kTable2[] = {
    {249, 255, 950, "250 cm", "950cm"}, {254, 260, 770, "255 cm", "770cm"},
    {259, 265, 665, "260 cm", "665cm"}, {264, 270, 585, "265 cm", "585cm"},
    {269, 275, 540, "270 cm", "540cm"}, {274, 280, 500, "275 cm", "500cm"},
    {279, 285, 480, "280 cm", "480cm"}, {284, 290, 455, "285 cm", "455cm"},
    {289, 295, 430, "290 cm", "430cm"}, {294, 300, 420, "295 cm", "420cm"},
    {299, 305, 405, "300 cm", "405cm"}, {304, 310, 390, "305 cm", "390cm"},
    {309, 315, 380, "310 cm", "380cm"}, {314, 320, 370, "315 cm", "370cm"},
    {319, 325, 365, "320 cm", "365cm"}, {324, 330, 355, "325 cm", "355cm"},
    {329, 335, 350, "330 cm", "350cm"}, {334, 340, 345, "335 cm", "345cm"},
    {339, 345, 340, "340 cm", "340cm"},
};

// Table 1 text names C's band and A's limit. A space comes before kQuestion.
QString table1Message(const Band& b) {
    return QStringLiteral("Por problemas de transporte si C es %1, A no puede ser mayor a %2 ")
               .arg(QLatin1String(b.named), QLatin1String(b.limitText)) +
           kQuestion;
}

// Table 2 text mirrors table 1 with the sides swapped: A's band and C's limit.
QString table2Message(const Band& b) {
    return QStringLiteral("Por problemas de transporte si A es %1, C no puede ser mayor a %2 ")
               .arg(QLatin1String(b.named), QLatin1String(b.limitText)) +
           kQuestion;
}

TEST(TruckTables, TheCodeHoldsEveryRowOfBothTables) {
    // Bounds and limits must match exactly, and the two text fragments must carry their
    // surrounding words and spaces. A row added on one side only fails the size check first.
    auto same = [](const std::vector<editor::TruckBand>& code, const auto& expected) {
        ASSERT_EQ(code.size(), std::size(expected));
        for (size_t i = 0; i < code.size(); ++i) {
            const editor::TruckBand& row = code[i];
            const Band& want = expected[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(row.low, want.low);
            EXPECT_EQ(row.high, want.high);
            EXPECT_EQ(row.limit, want.limit);
            EXPECT_EQ(QLatin1String(row.text1),
                      QStringLiteral(" es %1, ").arg(QLatin1String(want.named)));
            EXPECT_EQ(
                QLatin1String(row.text2),
                QStringLiteral(" no puede ser mayor a %1 ").arg(QLatin1String(want.limitText)));
        }
    };
    same(editor::truckTable1(), kTable1);
    same(editor::truckTable2(), kTable2);
}

TEST(TruckTables, Table1BandsOnTheLongSide) {
    for (const Band& b : kTable1) {
        // Just above a window's start, and its last whole centimetre.
        for (double y : {b.low + 0.5, b.low + 1, b.high - 1})
            for (double x : {341.0, 600.0})
                EXPECT_EQ(editor::truckMessage(x, y, "A", "C"), table1Message(b))
                    << "y=" << y << " x=" << x;
        // At a bound the check may still match another row or the generic text, so only this row's
        // message is ruled out. value_or turns "no message" into an empty string for the
        // comparison.
        for (double y : {b.low, b.high}) {
            const auto m = editor::truckMessage(341, y, "A", "C");
            EXPECT_NE(m.value_or(QString()), table1Message(b)) << "y=" << y;
        }
    }
}

TEST(TruckTables, Table1OutsideTheBands) {
    const QString generic = QStringLiteral("Esta figura tiene problemas de transporte") + kQuestion;
    EXPECT_EQ(editor::truckMessage(341, 600, "A", "C"), generic); // long side over 480
    EXPECT_EQ(editor::truckMessage(500, 300, "A", "C"), generic); // both wide
    EXPECT_FALSE(editor::truckMessage(500, 234, "A", "C").has_value());
    EXPECT_FALSE(editor::truckMessage(400, 300, "A", "C").has_value());
    // 478 is just under the 479–485 window and not over 480, so neither a band nor the generic
    // rule applies.
    EXPECT_FALSE(editor::truckMessage(341, 478, "A", "C").has_value());
    EXPECT_FALSE(editor::truckMessage(341, 386, "A", "C").has_value()); // between 380 and 390
    // 339 is the last window's low bound and so falls outside it.
    EXPECT_FALSE(editor::truckMessage(341, 339, "A", "C").has_value());
}

TEST(TruckTables, Table2BandsOnTheShortSide) {
    for (const Band& b : kTable2) {
        for (double x : {b.low + 1, b.high - 1, b.high - 0.5}) {
            if (x > 340) continue; // table 2 ends at 340
            EXPECT_EQ(editor::truckMessage(x, b.limit + 1, "A", "C"), table2Message(b))
                << "x=" << x;
            // y only half a centimetre over the limit already counts as over, and y equal to the
            // limit does not.
            EXPECT_EQ(editor::truckMessage(x, b.limit + 0.5, "A", "C"), table2Message(b))
                << "x=" << x;
            EXPECT_FALSE(editor::truckMessage(x, b.limit, "A", "C").has_value()) << "x=" << x;
        }
        for (double x : {b.low, b.high}) {
            const auto m = editor::truckMessage(x, b.limit + 1, "A", "C");
            EXPECT_NE(m.value_or(QString()), table2Message(b)) << "x=" << x;
        }
    }
    // 249 equals the first table 2 bound and 100 lies below every window, so even a 2000 cm C
    // raises nothing.
    EXPECT_FALSE(editor::truckMessage(249, 2000, "A", "C").has_value());
    EXPECT_FALSE(editor::truckMessage(100, 2000, "A", "C").has_value());
}

struct ShapeCase {
    const char* shape;
    std::vector<Dimension> lines;
    const char* transporte;
    // transporte is the expected flag text: "" none, "3" or "33".
    QString message; // empty: no message
};

TEST(Transport, ShapeRulesByCode) {
    const QString none;
    // The 101 and 204 cases use A as the short side and C as the long side, with C compared
    // strictly: 275 by 500 stays clear but 275 by 501 is over. The 303 cases read C and E instead.
    // For example, E=540 falls in the 539–545 window, so C is limited to 270 and the message names
    // E first.
    const ShapeCase cases[] = {
        {"101", lengths({{"A", 300}, {"C", 420}}), "3",
         QStringLiteral(
             "Por problemas de transporte si A es 300 cm, C no puede ser mayor a 405cm ") +
             kQuestion},
        {"101", lengths({{"A", 265}, {"C", 600}}), "3",
         QStringLiteral(
             "Por problemas de transporte si A es 265 cm, C no puede ser mayor a 585cm ") +
             kQuestion},
        {"204", lengths({{"A", 275}, {"C", 501}}), "3",
         QStringLiteral(
             "Por problemas de transporte si A es 275 cm, C no puede ser mayor a 500cm ") +
             kQuestion},
        {"101", lengths({{"A", 275}, {"C", 500}}), "", none},
        {"303", lengths({{"A", 100}, {"C", 300}, {"E", 420}}), "3",
         QStringLiteral(
             "Por problemas de transporte si C es 300 cm, E no puede ser mayor a 405cm ") +
             kQuestion},
        {"303", lengths({{"C", 341}, {"E", 540}}), "3",
         QStringLiteral(
             "Por problemas de transporte si E es 540cm, C no puede ser mayor a 270cm ") +
             kQuestion},
        {"103", lengths({{"A", 250}, {"C", 350}}), "33", none},
        {"103A", lengths({{"A", 250}, {"C", 340}}), "", none},
        {"201", lengths({{"A", 241}, {"C", 241}}), "33", none},
        {"206A", lengths({{"E", 241}, {"C", 241}}), "33", none},
        {"207", lengths({{"A", 121}, {"C", 241}, {"E", 120}}), "33", none},
        {"208", lengths({{"A", 120}, {"C", 241}, {"E", 120}}), "", none},
        {"211", lengths({{"C", 341}, {"E", 341}}), "33", none},
        {"301", lengths({{"E", 241}, {"G", 241}}), "33", none},
        {"402", lengths({{"E", 241}, {"C", 240}}), "", none},
        {"403", lengths({{"A", 100}, {"E", 100}, {"I", 41}, {"C", 241}}), "33", none},
        {"408", lengths({{"C", 241}, {"E", 241}, {"G", 241}}), "33", none},
        {"501", lengths({{"C", 241}, {"E", 241}}), "3", none},
        {"502", lengths({{"C", 241}, {"E", 240}}), "", none},
        {"503", lengths({{"C", 241}, {"E", 241}, {"I", 241}}), "33", none},
        {"504", lengths({{"B", 241}, {"C", 241}}), "33", none},
        {"801", lengths({{"A", 100}, {"C", 250}}), "3", none},
        {"802", lengths({{"C", 241}}), "3", none},
        {"803", lengths({{"E", 241}}), "3", none},
        {"804", lengths({{"E", 240}}), "", none},
        {"999", lengths({{"C", 500}, {"E", 500}}), "", none},
    };
    for (const ShapeCase& c : cases) {
        // Every case uses bar size "5" and empty earlier flags, so only the shape and its sides
        // decide the result.
        const auto t = editor::checkTransport(c.shape, "5", c.lines, {});
        EXPECT_EQ(t.flags.transporte, QLatin1String(c.transporte)) << c.shape;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(t.notices.empty()) << c.shape;
        } else {
            ASSERT_EQ(t.notices.size(), 1u) << c.shape;
            EXPECT_EQ(t.notices[0].text, c.message) << c.shape;
            // Truck notices only inform: they carry an Ok button, not a question.
            EXPECT_EQ(t.notices[0].buttons, ui::Buttons::Ok);
        }
    }
}

TEST(Transport, LettersComeFromLengthLinesAndTheLaterOneCounts) {
    // Two C length lines: the later 250 decides, since 100 alone would not set the flag. The E
    // line of kind G is ignored despite 900.
    std::vector<Dimension> lines = lengths({{"A", 100}, {"C", 100}, {"C", 250}});
    lines.push_back({"E", "G", 900.0});
    EXPECT_EQ(editor::checkTransport("801", "5", lines, {}).flags.transporte, QStringLiteral("3"));
    lines = lengths({{"C", 250}});
    // A G line after the length line does not replace C's 250.
    lines.push_back({"C", "G", 100.0}); // an angle is no side
    EXPECT_EQ(editor::checkTransport("801", "5", lines, {}).flags.transporte, QStringLiteral("3"));
}

TEST(Transport, BentBarOverTwelveMetres) {
    // No side reaches 1200 but the three add up to 1300. The notice has no question, fabricacion
    // becomes "2" and transporte stays empty.
    const auto t =
        editor::checkTransport("204", "5", lengths({{"A", 100}, {"B", 1100}, {"C", 100}}), {});
    ASSERT_EQ(t.notices.size(), 1u);
    EXPECT_EQ(t.notices[0].text,
              QStringLiteral("Más de 12 m. tiene problemas para el transporte. \n\n"));
    EXPECT_EQ(t.flags.fabricacion, QStringLiteral("2"));
    EXPECT_EQ(t.flags.transporte, QString());
}

TEST(Transport, StraightBarOverTwelveMetresAsks) {
    // Shape "000" with bar size "4" asks Yes/No instead. It sets both transporte "3" and
    // fabricacion "2", and its text keeps the double space in "dejar  esta".
    const auto t = editor::checkTransport("000", "4", lengths({{"A", 1250}}), {});
    ASSERT_EQ(t.notices.size(), 1u);
    EXPECT_EQ(t.notices[0].ask, editor::Ask::KeepStraightOverTwelve);
    EXPECT_EQ(t.notices[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(t.notices[0].text,
              QStringLiteral("Más de 12 m. tiene problemas para el transporte. \n\nDesea "
                             "dejar  esta medida mayor de 12 m.\n\n"));
    EXPECT_EQ(t.flags.transporte, QStringLiteral("3"));
    EXPECT_EQ(t.flags.fabricacion, QStringLiteral("2"));
}

TEST(Transport, WireOverSixMetresButNotBarSizeTen) {
    // With bar size "5.5mm", 650 is over the commercial length and sets fabricacion. The same
    // length at size "10" raises nothing and leaves every flag at its default.
    const auto wire = editor::checkTransport("000", "5.5mm", lengths({{"A", 650}}), {});
    ASSERT_EQ(wire.notices.size(), 1u);
    EXPECT_EQ(wire.notices[0].text,
              QStringLiteral("La máxima longitud comercial  de la barra es 6m. \n\nSi "
                             "necesita mayor longitud  debe consultar con Zafro.\n\n"));
    EXPECT_EQ(wire.flags.fabricacion, QStringLiteral("2"));

    const auto bar = editor::checkTransport("000", "10", lengths({{"A", 650}}), {});
    EXPECT_TRUE(bar.notices.empty());
    EXPECT_EQ(bar.flags, editor::ProblemFlags{});
}

TEST(Transport, ArcIsExemptFromTheLengthRules) {
    const auto t =
        editor::checkTransport("801", "5", lengths({{"A", 1300}, {"C", 250}, {"D", 1300}}), {});
    EXPECT_TRUE(t.notices.empty());
    EXPECT_EQ(t.flags.fabricacion, QString());
    EXPECT_EQ(t.flags.transporte, QStringLiteral("3"));
}

TEST(Transport, TransportIsRecomputedAndFabricationKept) {
    // The third input value is cleared because 100 by 100 lies in no window, while the other two
    // pass through unchanged.
    editor::ProblemFlags before{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    const auto t = editor::checkTransport("101", "5", lengths({{"A", 100}, {"C", 100}}), before);
    EXPECT_EQ(t.flags, (editor::ProblemFlags{QStringLiteral("1"), QStringLiteral("2"), QString()}));
}

TEST(Transport, TypedDimensionOverTwelveMetres) {
    const Dimension over{"A", "L", 1250.0};
    // A straight shape reuses the commercial length text for the bar size, and a bent one gets a
    // transport question. Shape 801, exactly 1200, and a G line each get none, so only lengths
    // strictly over 1200 ask.
    const auto straight = editor::dimensionLengthQuestion("000", "5", over);
    ASSERT_TRUE(straight.has_value());
    EXPECT_EQ(straight->text, editor::commercialLengthText("5"));
    EXPECT_EQ(straight->ask, editor::Ask::KeepDimensionOverTwelve);
    const auto bent = editor::dimensionLengthQuestion("101", "5", over);
    ASSERT_TRUE(bent.has_value());
    EXPECT_EQ(bent->text,
              QStringLiteral("Más de 12 m. tiene problemas para el transporte.\n\nDesea dejar esta "
                             "medida mayor de 12 m."));
    EXPECT_FALSE(editor::dimensionLengthQuestion("801", "5", over).has_value());
    EXPECT_FALSE(editor::dimensionLengthQuestion("101", "5", {"A", "L", 1200.0}).has_value());
    EXPECT_FALSE(editor::dimensionLengthQuestion("101", "5", {"A", "G", 1250.0}).has_value());
}

} // namespace
