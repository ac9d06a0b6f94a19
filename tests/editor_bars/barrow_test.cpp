/*
 * Checks how a grid line converts into its row, dimension and flag forms: numeric length and
 * values, dimension letters and types, and flags written back into the line.
 */
#include "editor/model/barrow.h"

#include <gtest/gtest.h>

namespace {

TEST(BarRow, ReadFromTheGridCells) {
    editor::BarLine line;
    line.marcaL = QStringLiteral("5567L1");
    line.diametro = QStringLiteral("5");
    line.calidad = QStringLiteral("W60");
    line.figura = QStringLiteral("201");
    line.longitud = QStringLiteral("567");
    line.dims[0] = {QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("12.5")};
    // An empty value gives a dimension with no value, not zero.
    line.dims[1] = {QStringLiteral("B"), QStringLiteral("G"), QString()};
    line.transporte = QStringLiteral("33");

    const auto row = editor::barRowOf(line);
    EXPECT_EQ(row.cutLength, 567);
    EXPECT_EQ(row.values[0], 12.5);
    EXPECT_FALSE(row.values[1].has_value());
    EXPECT_EQ(row.shapeCode, QStringLiteral("201"));

    const auto dims = editor::dimensionsOf(line);
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_EQ(dims[1].type, QStringLiteral("G"));
    EXPECT_FALSE(dims[1].value.has_value());

    auto flags = editor::flagsOf(line);
    EXPECT_EQ(flags.transporte, QStringLiteral("33"));
    // Flag 2 raised gives fabricacion "2", flag 3 cleared empties transporte, and flag 7 changes
    // nothing, so codigo stays empty.
    flags.raise(2);
    flags.clear(3);
    flags.raise(7); // no such flag
    editor::setFlags(line, flags);
    EXPECT_EQ(line.fabricacion, QStringLiteral("2"));
    EXPECT_EQ(line.transporte, QString());
    EXPECT_EQ(line.codigo, QString());
}

} // namespace
