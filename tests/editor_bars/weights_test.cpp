/*
 * Checks the weight helpers: a piece weighs length/100 times the unit weight (600/100 x 1.552 =
 * 9.312), and a line multiplies that by its pieces. The element label rounds to whole units and is
 * empty for empty text, while the list label adds the element weight and groups thousands.
 */
#include "editor/bars/weights.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

TEST(Weights, PieceLineElementAndListFigures) {
    const double piece = pieceWeight(1.552, 600);
    EXPECT_DOUBLE_EQ(piece, 9.312);
    EXPECT_DOUBLE_EQ(lineWeight(piece, 3 * 4), 111.744);
    EXPECT_EQ(pesoUFormula(1.552), "(D#/100)*1.552");
    EXPECT_EQ(elementWeightLabel(QStringLiteral("111.744")), "112");
    EXPECT_EQ(elementWeightLabel(QStringLiteral("0.5")), "0");
    EXPECT_EQ(elementWeightLabel(QStringLiteral("1.5")), "2");
    EXPECT_EQ(elementWeightLabel(QString()), "");
    EXPECT_EQ(listWeightLabel(QStringLiteral("12345"), QStringLiteral("112")), "12,457");
    EXPECT_EQ(listWeightLabel(QString(), QStringLiteral("112")), "112");
}

} // namespace
