/*
 * Tests two weight routines against stored lines. recalculaFactores rewrites unit, line and
 * element weights for one list only, and storedListWeight returns a list's total weight as text.
 */
#include "fixture.h"

#include "editor/bars/weights.h"

using namespace editor;

namespace editor_storage {
namespace {

TEST_F(EditorData, RecalculaFactoresUsesTheCatalogueAndLeavesUnknownSizesAlone) {
    const ElementKey viga = key(QStringLiteral("Viga")), losa = key(QStringLiteral("Losa"));
    // Sets each line's Total and puts placeholder values in PesoU and PesoE, so the test can see
    // what the recalculation overwrites.
    const QString update =
        QStringLiteral("UPDATE ListaD SET Total = ?, PesoU = 1, PesoE = 0 WHERE MarcaL = ?");
    storeLine("FI", viga, "1", "a", "5", "100", "600", 0);
    db_->executeWith(update, {12, "a"});
    storeLine("FI", viga, "2", "b", "99", "100", "600", 77); // size not in Diametro
    db_->executeWith(update, {12, "b"});
    storeLine("FI", losa, "1", "c", "4", "000", "650", 0);
    db_->executeWith(update, {1, "c"});
    storeLine("PS", key("Productos Stock", "PS001"), "6010032", "d", QString(), QString(), "600",
              0);
    db_->executeWith(update, {2, "d"});
    storeLine("PS", key("Productos Stock", "PS001"), "6010000", "e", QString(), QString(),
              QVariant(), 5);
    db_->executeWith(update, {5, "e"});
    ElementKey other = viga;
    other.lista = QStringLiteral("Torre B");
    storeLine("FI", other, "1", "f", "5", "100", "600", 0);
    db_->executeWith(update, {12, "f"});

    recalculaFactores(*db_, QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Torre A"));

    auto row = [&](const char* marcaL) {
        store::Cursor c =
            db_->query(QStringLiteral("SELECT PesoU, PesoT, PesoE FROM ListaD WHERE MarcaL = ?"),
                       QString::fromLatin1(marcaL));
        EXPECT_TRUE(c.next());
        return std::tuple{c.number(u"PesoU"), c.number(u"PesoT"), c.number(u"PesoE")};
    };
    // Traced: line a is size 5 at 600 with Total 12, so PesoT = 12 × 9.312 = 111.744. PesoE sums
    // the PesoT of Viga's lines, a and b, giving 111.744 + 77.
    auto [pu, pt, pe] = row("a");
    EXPECT_DOUBLE_EQ(pu, 9.312);
    EXPECT_DOUBLE_EQ(pt, 111.744);
    EXPECT_DOUBLE_EQ(pe, 111.744 + 77);
    // Size 99 is not in the catalogue, so b keeps PesoU 1 and its stored PesoT 77, yet it still
    // counts in Viga's PesoE.
    const auto [bu, bt, be] = row("b");
    EXPECT_EQ(std::tuple(bu, bt), std::tuple(1.0, 77.0));
    EXPECT_DOUBLE_EQ(be, 111.744 + 77);
    EXPECT_DOUBLE_EQ(std::get<1>(row("c")), 6.5 * 0.994) << "650 cm is not cut to whole metres";
    // d and e are the two stock lines of PS001, so both get PesoE 6 + 5 = 11.
    EXPECT_EQ(row("d"), std::tuple(3.0, 6.0, 11.0));
    EXPECT_EQ(row("e"), std::tuple(1.0, 5.0, 11.0));
    EXPECT_EQ(row("f"), std::tuple(1.0, 0.0, 0.0)) << "another list is untouched";
}

TEST_F(EditorData, StoredListWeightIsEmptyForAnEmptyList) {
    EXPECT_EQ(storedListWeight(*db_, "C01", "O1", "Unico", "Torre A"), "");
    storeLine("FI", key(), "1", "a", "5", "100", "600", 10.25);
    storeLine("FI", key("Losa"), "1", "b", "5", "100", "600", 2);
    // The two elements' lines add up to 10.25 + 2 = 12.25.
    EXPECT_EQ(storedListWeight(*db_, "C01", "O1", "Unico", "Torre A"), "12.25");
}

} // namespace
} // namespace editor_storage
