/*
 * Tests computeSpiral and spiralOrder through the strings the spiral window shows. shown() turns a
 * result into eleven texts in window order, so each case compares a single list. oneSection fills
 * only the first pitch and length. kExample (D 40, pitch 10, length 600, lap 30, 10 piles) is the
 * reference case that the order tests reuse.
 */
#include "aids/spiral.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace aids {
// Lets gtest print a SpiralRow as {mark, length, diameter, pieces} in failure messages. It sits in
// namespace aids so argument-dependent lookup finds it.
void PrintTo(const SpiralRow& r, std::ostream* os) {
    *os << "{" << r.mark.toStdString() << ", " << r.length << ", " << r.diameter << ", " << r.pieces
        << "}";
}
} // namespace aids

using aids::SpiralInputs;
using aids::SpiralRow;

namespace {

// The results as the window shows them: p, k1, k2, k3, Lsin, Nsin, Ltras,
// Npil, Ntot, F and r.
QStringList shown(const SpiralInputs& in) {
    const aids::SpiralResults r = aids::computeSpiral(in);
    QStringList out{aids::spiralText(r.perimeter)};
    for (const auto& k : r.turns) out << aids::spiralText(k);
    // fullPieces is optional: it shows as empty text when absent and as a plain integer otherwise.
    out << aids::spiralText(r.lengthWithoutLaps) << aids::spiralText(r.spiralsWithoutLaps)
        << aids::spiralText(r.lapLength) << aids::spiralText(r.spiralsPerPile)
        << aids::spiralText(r.spiralsTotal)
        << (r.fullPieces ? QString::number(*r.fullPieces) : QString())
        << aids::lastPieceText(r.lastPieceCm);
    return out;
}

// D; s1, L1; T; P, with sections 2 and 3 left empty.
SpiralInputs oneSection(const QString& d, const QString& s1, const QString& l1, const QString& t,
                        const QString& p) {
    // Sections 2 and 3 stay empty strings, which the calculation counts as one turn each, so k2
    // and k3 show 1.
    return {d, {s1, "", ""}, {l1, "", ""}, t, p};
}

const SpiralInputs kExample = oneSection("40", "10", "600", "30", "10");

} // namespace

// k1 is length over pitch, for example 600 / 10 = 60, 400 / 15 = 26.67 and 450 / 20 = 22.5. F is
// the whole part of Ntot: 64.15 gives 64 and 35.94 gives 35. The last case reads "600,5" as 600
// and "1 0" as 10, so its results match the first case.
TEST(SpiralCalculation, WorksOutTheTurnsTheLengthAndThePieces) {
    const struct {
        const char* what;
        SpiralInputs in;
        QStringList expected;
    } cases[] = {
        {"one section",
         kExample,
         {"125.66", "60", "1", "1", "7539.64", "6.28", "158.49", "6.42", "64.15", "64", "1.81"}},
        {"nothing typed: every empty field counts as 1, the lap as 0",
         {},
         {"3.14", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0"}},
        // k2 = 26.666.. is summed as 26.67.
        {"two sections",
         {"50", {"5", "15", ""}, {"200", "400", ""}, "40", "4"},
         {"157.08", "40", "26.67", "1", "10472.24", "8.73", "309.07", "8.98", "35.94", "35",
          "11.25"}},
        {"three sections",
         {"60", {"8", "12", "20"}, {"150", "300", "450"}, "50", "3"},
         {"188.49", "18.75", "25", "22.5", "12487.53", "10.41", "470.31", "10.8", "32.39", "32",
          "4.74"}},
        // k1 = 2.125 counts as 2.12, not 2.13; the spiral fits one bar, so
        // there is no lap to add (a negative one would order less steel).
        {"half to the even digit, shorter than a bar",
         oneSection("100", "8", "17", "30", ""),
         {"314.15", "2.12", "1", "1", "666", "0.56", "0", "0.56", "0.56", "0", "6.66"}},
        // Ntot 0.9974 shows as 1: one full piece and nothing left over, never
        // a piece of -3 cm.
        {"the shown total rounds up to whole pieces",
         oneSection("100", "10", "38.1", "", ""),
         {"314.15", "3.81", "1", "1", "1196.92", "1", "0", "1", "1", "1", "0"}},
        {"typed text is read by its leading number",
         oneSection("40cm", " 10", "600,5", "30 cm", "1 0"),
         {"125.66", "60", "1", "1", "7539.64", "6.28", "158.49", "6.42", "64.15", "64", "1.81"}},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.in), c.expected) << c.what;
}

// Only index 4, Lsin, is compared. A lone "0" counts as an empty field, so that case keeps
// kExample's 7539.64. A missing or too-short earlier section, or a third section without a second,
// makes the length 0.
TEST(SpiralCalculation, OnlySectionsInOrderCount) {
    const struct {
        const char* what;
        SpiralInputs in;
        QString lsin;
    } cases[] = {
        // A lone "0" is an empty field: the section gives exactly 1 turn.
        {"pitch and length 0", {"40", {"10", "0", "0"}, {"600", "0", ""}, "", ""}, "7539.64"},
        {"length equal to the pitch",
         {"40", {"10", "20", ""}, {"600", "20", ""}, "", ""},
         "7539.64"},
        {"a first section shorter than a pitch", oneSection("40", "10", "5", "", ""), "0"},
        {"no first section", {"40", {"", "10", ""}, {"", "600", ""}, "", ""}, "0"},
        {"a third section without a second",
         {"40", {"10", "", "10"}, {"600", "", "300"}, "", ""},
         "0"},
        {"a second section shorter than a pitch",
         {"40", {"10", "10", ""}, {"600", "5", ""}, "", ""},
         "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.in)[4], c.lsin) << c.what;
}

// A field that reads as 0 but is not a lone "0", a negative value, or a value that overflows
// empties the results that depend on it and every result after those. Results that do not depend
// on it stay: a bad diameter keeps k1 at 60, and a bad lap keeps Lsin and Nsin.
TEST(SpiralCalculation, FiguresThatMakeNoSenseLeaveTheirResultsEmpty) {
    const QString huge(20, QLatin1Char('9'));
    // 308 nines read as about 1e308, so multiplying that diameter into a perimeter overflows the
    // largest double.
    const QString overflow(308, QLatin1Char('9'));
    const struct {
        const char* what;
        SpiralInputs in;
        QStringList expected;
    } cases[] = {
        {"a pitch of 0 that is not a lone 0",
         oneSection("40", "0.0", "600", "30", "10"),
         {"125.66", "", "1", "1", "", "", "", "", "", "", ""}},
        {"a pitch of 0 with a unit",
         oneSection("40", "0cm", "600", "30", "10"),
         {"125.66", "", "1", "1", "", "", "", "", "", "", ""}},
        {"a negative length",
         oneSection("40", "-10", "-600", "30", "10"),
         {"125.66", "", "1", "1", "", "", "", "", "", "", ""}},
        {"a negative diameter",
         oneSection("-40", "10", "600", "30", "10"),
         {"", "60", "1", "1", "", "", "", "", "", "", ""}},
        {"a negative lap",
         oneSection("40", "10", "600", "-30", "10"),
         {"125.66", "60", "1", "1", "7539.64", "6.28", "", "", "", "", ""}},
        {"a negative number of piles",
         oneSection("40", "10", "600", "30", "-10"),
         {"125.66", "60", "1", "1", "7539.64", "6.28", "158.49", "6.42", "", "", ""}},
        {"a huge number of piles",
         oneSection("40", "10", "600", "30", huge),
         {"125.66", "60", "1", "1", "7539.64", "6.28", "158.49", "6.42", "", "", ""}},
        {"a diameter near the largest double",
         oneSection(overflow, "10", "600", "30", "10"),
         {"", "60", "1", "1", "", "", "", "", "", "", ""}},
        {"turns past any pile",
         oneSection("40", "0.0001", "999999999999", "30", "10"),
         {"125.66", "", "1", "1", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.in), c.expected) << c.what;
}

// A mark is the bar text, then the length, then ES: "3" + "1199" + "ES". The 64 full pieces of
// 1199 come first, then one short piece of 181. With bar "10" the same marks become "101199ES" and
// "10181ES".
TEST(SpiralOrder, FullPiecesThenTheShortPiece) {
    const auto order = aids::spiralOrder("3", kExample, aids::computeSpiral(kExample));
    ASSERT_TRUE(order);
    const std::vector<SpiralRow> expected = {{"31199ES", 1199, 40, 64}, {"3181ES", 181, 40, 1}};
    EXPECT_EQ(order->rows, expected);

    const auto ten = aids::spiralOrder("10", kExample, aids::computeSpiral(kExample));
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->rows.front().mark, "101199ES");
    EXPECT_EQ(ten->rows.back().mark, "10181ES");
}

// A missing or zero diameter, no spiral length or a negative lap gives no rows. An empty bar text
// gives no order at all.
TEST(SpiralOrder, LeavesOutRowsOfNothingAndRefusesWhatCannotBeOrdered) {
    auto rows = [](const SpiralInputs& in) {
        const auto order = aids::spiralOrder("4", in, aids::computeSpiral(in));
        return order ? order->rows : std::vector<SpiralRow>{};
    };
    // Less than one bar: only the short piece.
    EXPECT_EQ(rows(oneSection("100", "8", "17", "30", "")),
              (std::vector<SpiralRow>{{"4666ES", 666, 100, 1}}));
    // Whole bars with nothing left: only the full pieces.
    EXPECT_EQ(rows(oneSection("100", "10", "38.1", "", "")),
              (std::vector<SpiralRow>{{"41199ES", 1199, 100, 1}}));
    // No diameter typed (the perimeter of 1 cm is no spiral), a diameter of 0,
    // a spiral of no length, results that make no sense.
    EXPECT_TRUE(rows(oneSection("", "10", "600", "30", "10")).empty());
    EXPECT_TRUE(rows(oneSection("0", "10", "600", "30", "10")).empty());
    EXPECT_TRUE(rows(oneSection("40", "", "", "30", "10")).empty());
    EXPECT_TRUE(rows(oneSection("40", "10", "600", "-30", "10")).empty());
    EXPECT_FALSE(aids::spiralOrder("", kExample, aids::computeSpiral(kExample)));
}
