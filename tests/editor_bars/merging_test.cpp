/*
 * Checks the duplicate-row lookup that runs when a bar is typed twice. identicalRow takes 1-based
 * row numbers and returns the earlier row whose mark, size and dimension values match the given
 * row. addQuantityQuestion builds the prompt that offers to add the quantity to that earlier row.
 */
#include "editor/bars/merging.h"

#include <gtest/gtest.h>

namespace {

// Builds a size 5 row with length dimensions A and B and transport 3, where marca and marcaL carry
// the same text.
editor::BarLine bar(const char* mark, const char* a, const char* b, const char* quantity) {
    editor::BarLine l;
    l.marca = l.marcaL = QString::fromLatin1(mark);
    l.diametro = QStringLiteral("5");
    l.cantidad = QString::fromLatin1(quantity);
    l.dims[0] = {QStringLiteral("A"), QStringLiteral("L"), QString::fromLatin1(a)};
    l.dims[1] = {QStringLiteral("B"), QStringLiteral("L"), QString::fromLatin1(b)};
    l.transporte = QStringLiteral("3");
    return l;
}

TEST(Merging, FindsTheRowWithTheSameMarkSizeAndDimensions) {
    std::vector<editor::BarLine> rows{bar("5567L", "10", "557", "4"),
                                      bar("5567L1", "20", "547", "2"),
                                      bar("5567L", "10", "557", "3")};
    EXPECT_EQ(editor::identicalRow(rows, 3), 1);
    // Row 2 is the only row so far with mark 5567L1, so no earlier row can match it.
    EXPECT_FALSE(editor::identicalRow(rows, 2).has_value());

    rows[2].dims[1].valor = QStringLiteral("556");
    EXPECT_FALSE(editor::identicalRow(rows, 3).has_value());
    rows[2].dims[1].valor.clear(); // an empty cell of r matches anything
    EXPECT_EQ(editor::identicalRow(rows, 3), 1);

    // A zero quantity in the row being checked rules out any match, and a row number past the end
    // gives no match instead of an error.
    rows[2].cantidad = QStringLiteral("0");
    EXPECT_FALSE(editor::identicalRow(rows, 3).has_value());
    EXPECT_FALSE(editor::identicalRow(rows, 9).has_value());
}

TEST(Merging, TheQuestionNamesTheEarlierRow) {
    const auto q = editor::addQuantityQuestion(1);
    EXPECT_EQ(
        q.text,
        QStringLiteral(
            "Esta Marca ya existe en la fila numero 1 desea que el sistema la sume la Cantidad"));
    EXPECT_EQ(q.ask, editor::Ask::AddQuantity);
}

} // namespace
