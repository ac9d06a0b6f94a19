#include "aids/stirrups.h"

#include <gtest/gtest.h>

using aids::StirrupInputs;
using aids::stirrupTable;

namespace {

// "135º" and "90º" texts of bars No. 2 to No. 8, in order.
std::vector<std::pair<QString, QString>> columns(const StirrupInputs& in) {
    std::vector<std::pair<QString, QString>> out;
    for (const auto& line : stirrupTable(in)) out.emplace_back(line.hook135, line.hook90);
    return out;
}

using Cells = std::vector<std::pair<QString, QString>>;

} // namespace

TEST(StirrupTable, AddsTheHookAllowanceToThePerimeterInsideTheCovers) {
    const struct {
        StirrupInputs in;
        Cells expected;
    } cases[] = {
        // perimeter inside the covers 128
        {{"30", "50", "4", "4", "4", "4"},
         {{"146", "140"},
          {"150", "148"},
          {"152", "152"},
          {"156", "158"},
          {"168", "188"},
          {"174", "198"},
          {"182", "208"}}},
        // nothing typed: the allowances themselves
        {{"", "", "", "", "", ""},
         {{"18", "12"},
          {"22", "20"},
          {"24", "24"},
          {"28", "30"},
          {"40", "60"},
          {"46", "70"},
          {"54", "80"}}},
        // decimals stay unrounded: 2(25.5 - 7) + 2(45.25 - 7) = 113.5
        {{"25.5", "45.25", "3.5", "3.5", "3.5", "3.5"},
         {{"131.5", "125.5"},
          {"135.5", "133.5"},
          {"137.5", "137.5"},
          {"141.5", "143.5"},
          {"153.5", "173.5"},
          {"159.5", "183.5"},
          {"167.5", "193.5"}}},
        // the covers of each pair count on their own side: 2(40 - 5) + 2(60 - 3 - 2) = 180
        {{"40", "60", "5", "3", "0", "2"},
         {{"198", "192"},
          {"202", "200"},
          {"204", "204"},
          {"208", "210"},
          {"220", "240"},
          {"226", "250"},
          {"234", "260"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(columns(c.in), c.expected) << c.in.b.toStdString();
}

TEST(StirrupTable, ReadsTypedTextByItsLeadingNumber) {
    const struct {
        StirrupInputs in;
        QString bar2At135;
    } cases[] = {
        {{"30cm", "50 ", " 4", "4x", "4,5", "4"}, "146"}, // trailing letters and comma cut
        {{"abc", "50", "", "", "", ""}, "118"},           // letters read as 0: 2*50 + 18
        {{"30.5.2", "50", "4", "4", "4", "4"}, "147"},    // a second point ends the number
        {{"3 0", "5 0", "4", "4", "4", "4"}, "146"},      // blanks inside are skipped
        {{"30", "50", "-4", "4", "4", "4"}, "162"},       // a negative cover widens the stirrup
    };
    for (const auto& c : cases)
        EXPECT_EQ(stirrupTable(c.in)[0].hook135, c.bar2At135) << c.in.b.toStdString();
}

TEST(StirrupTable, ImpossibleLengthsShowAnEmptyCell) {
    // Covers larger than the beam: -40 plus the allowance.
    const auto small = stirrupTable({"10", "10", "10", "10", "10", "10"});
    EXPECT_EQ(small[0].hook135, ""); // -22
    EXPECT_EQ(small[0].hook90, "");  // -28
    EXPECT_EQ(small[4].hook135, "0");
    EXPECT_EQ(small[4].hook90, "20");
    EXPECT_EQ(small[6].hook90, "40");

    // Twice a width near the largest double overflows.
    const QString huge(308, QLatin1Char('9'));
    for (const auto& line : stirrupTable({huge, "50", "4", "4", "4", "4"})) {
        EXPECT_EQ(line.hook135, "");
        EXPECT_EQ(line.hook90, "");
    }
    // A width too long to be a number reads as nothing at all.
    const QString tooLong(400, QLatin1Char('9'));
    EXPECT_EQ(stirrupTable({tooLong, "50", "", "", "", ""})[0].hook135, "118");
}
