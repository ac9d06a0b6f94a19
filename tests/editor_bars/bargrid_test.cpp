#include "editor/bars/bargrid.h"

#include "ui/Sheet.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

// An element of more rows than the grid shows at first: its weight covers
// every one of them.
TEST(ElementWeight, CoversEveryRowOfALongElement) {
    ui::Sheet sheet(BarCol::Count, 2);
    resetBarSheet(sheet, 1500, QStringLiteral("2"));
    for (int r = 1; r <= 1500; ++r) {
        sheet.setText(BarCol::Longitud, r, QStringLiteral("100"));
        sheet.setText(BarCol::Cantidad, r, QStringLiteral("1"));
        sheet.setFormula(BarCol::PesoU, r, QStringLiteral("(D#/100)*1.5"));
    }
    EXPECT_EQ(weightSumText(sheet), QStringLiteral("4500")); // 1,500 rows of 2 x 1.5 kg
    sheet.setText(BarCol::Cantidad, 1400, QStringLiteral("3"));
    EXPECT_EQ(weightSumText(sheet), QStringLiteral("4506"));
}

} // namespace
