// The summary kept row by row through every change of a list's lines equals
// the list grouped again from scratch, value for value (types, spelling of
// case-blind groups, rounding); only the order rows were written in may
// differ.
#include "fixture.h"

#include "editor/listops/elementimport.h"
#include "editor/listops/listcopy.h"
#include "editor/storage/summary.h"

#include <QStringList>

#include <functional>

namespace editor_storage {
namespace {

using namespace editor;

// Adds to the fixture a snapshot of every summary row and a check that the row-by-row summary
// equals a full rebuild.
class SummaryChanges : public EditorData {
protected:
    // Every summary row of the project, each value quoted with its type.
    QStringList rows() {
        QStringList out;
        // quote() and typeof() make the value types visible, so a text "12" and an integer 12
        // differ. They also make the letter case of grouped text visible.
        store::Cursor c = db_->query(QStringLiteral(
            "SELECT quote(Tipo)||quote(Cliente)||quote(Obra)||quote(Frente)||quote(Lista)||"
            "quote(Elemento)||quote(Numero)||quote(Diametro)||quote(Calidad)||quote(Marca)||'='||"
            "quote(Peso)||typeof(Peso) FROM ResumenListaD"));
        while (c.next()) out << c.text(0);
        // Sorting removes the order rows were written in, which is the only difference allowed.
        out.sort();
        return out;
    }
    // The summary as it stands, then as the lists' full regrouping leaves it.
    void expectRegrouped(const char* after) {
        SCOPED_TRACE(after);
        const QStringList kept = rows();
        // Rebuilds all four lists the changes can touch, so rows moved between lists are compared
        // too.
        for (const char* lista : {"Torre A", "Torre B", "Torre C", "Torre D"})
            rebuildSummary(*db_, QStringLiteral("C01"), QStringLiteral("O1"), QLatin1String(lista));
        const QStringList regrouped = rows();
        // Checking the size first keeps the element-by-element loop within both lists.
        ASSERT_EQ(kept.size(), regrouped.size());
        for (qsizetype i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], regrouped[i]);
    }
    // Builds a bar with a count of 2, its mark also set as MarcaL, and a given weight and grade.
    static BarLine weighed(const QString& marcaL, const QString& size, const QString& cm,
                           const QString& figura, const QString& pesoT,
                           const QString& calidad = QStringLiteral("W60")) {
        BarLine b = bar(marcaL, size, cm, QStringLiteral("2"), figura);
        b.marcaL = marcaL;
        b.pesoT = pesoT;
        b.calidad = calidad;
        return b;
    }
    void save(const ElementKey& k, std::vector<BarLine> rows) {
        ASSERT_TRUE(grabaLista(*db_, barsInput(k, std::move(rows))).saved);
    }
};

TEST_F(SummaryChanges, EveryKindOfChangeLeavesTheSummaryAsTheListRegrouped) {
    // Lines stored by other means first: case variants of one sector, grade
    // and stock mark, the long and short form of one mark in other elements.
    const ElementKey viga = key("Viga", "1"), losa = key("Losa", "2"),
                     muro = key("Muro", "1", "Norte");
    // Upper-case element, sector and grade, and a lower-case grade, are stored as case variants of
    // other rows in the same group.
    storeLine("FI", key("VIGA", "1", "UNICO"), "x", "41200r", "4", "000", "1200", 3.1235, "w60");
    storeLine("FI", key("Zapata", "4"), "x", "412R", "4", "000", 1200, 2.0005);
    storeLine("FI", key("Zapata", "4"), "x", "5150L", "5", "100", "150", 7.25, "");
    storeLine("PS", key("Productos Stock", "PS001"), "41200R", "41200R", "4", "000", "1200", 6.5);
    // A mesh line with a NULL length and no size or figure.
    storeLine("MA", key("Malla Estandar", "MA001"), "M-100", "M-100", "", "", QVariant(), 45.12345);
    // Rebuilding first makes the summary match the directly stored lines before any change is
    // applied.
    rebuildSummary(*db_, QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Torre A"));

    // The changes run in this order and each builds on the last: "Viga B" exists only after the
    // copy, and list "Torre C" only after the list copy.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a save of bars",
         [&] {
             save(viga, {weighed("41200R", "4", "1200", "000", "10.0004"),
                         weighed("5300L", "5", "300", "100", "7.1235"),
                         weighed("4700", "4", "700", "000", "2.0625"),
                         weighed("69R", "6", "900", "000", "9", "A485")});
         }},
        {"the same element saved with other rows",
         [&] {
             save(viga, {weighed("412R", "4", "1200", "000", "1.5"),
                         weighed("5300L", "5", "300", "100", "0.1")});
         }},
        {"a save in another sector",
         [&] {
             save(muro, {weighed("41200R", "4", "1200", "000", "3"),
                         weighed("6250L", "6", "250", "100", "40")});
         }},
        {"a new element", [&] { save(losa, {weighed("41200R1", "4", "1200", "000", "4")}); }},
        {"a save of stock products",
         [&] {
             SaveInput stock;
             stock.key = key("Productos Stock", "PS001");
             stock.cantidadE = QStringLiteral("1");
             stock.visible = LineKind::Stock;
             stock.stock = {StockLine{"6010000", "Alambre", "KG", "12", "1.0288", "12.3456", "W60"},
                            StockLine{}};
             ASSERT_TRUE(grabaLista(*db_, stock).saved);
         }},
        {"a save of meshes",
         [&] {
             SaveInput mesh;
             mesh.key = key("Malla Estandar", "MA001");
             mesh.cantidadE = QStringLiteral("1");
             mesh.visible = LineKind::Mesh;
             mesh.meshes = {MeshLine{"M-100", "M-100 Malla", "6", "2.35", "14.1", "UN", "3",
                                     "45.12345", "135.37035", "A485"},
                            MeshLine{}};
             ASSERT_TRUE(grabaLista(*db_, mesh).saved);
         }},
        {"a copy of an element", [&] { ASSERT_TRUE(copiarElemento(*db_, viga, "Viga B").done); }},
        {"a renamed element",
         [&] { ASSERT_TRUE(renombrarElemento(*db_, key("Viga B", "1"), "Viga C").done); }},
        {"a deleted element", [&] { borrarElemento(*db_, losa); }},
        {"an element imported from another list",
         [&] {
             ElementKey target = key();
             target.lista = QStringLiteral("Torre B");
             ASSERT_TRUE(importarElemento(*db_, viga, target, "Viga", "1").imported);
         }},
        {"a copied list", [&] { ASSERT_TRUE(copiarLista(*db_, viga, "Torre C").done); }},
        {"a renamed list",
         [&] {
             ElementKey c = viga;
             c.lista = QStringLiteral("Torre C");
             ASSERT_TRUE(renombrarLista(*db_, c, "Torre D").done);
         }},
        {"a deleted sector of a list", [&] { ASSERT_TRUE(borrarLista(*db_, muro)); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        expectRegrouped(what);
    }
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM ResumenListaD WHERE Marca = '110000477'")),
              0)
        << "the stock bars' rows are among those kept";
}

// A list of 100,000 lines and thousands of saves of its elements, each with
// bars of stock lengths whose marks other elements share.
TEST_F(SummaryChanges, ThousandsOfRandomSavesOfABigListKeepItsSummary) {
    // A fixed-seed linear congruential generator gives the same sequence on every run.
    unsigned seed = 11;
    auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        // The high bits of the state are used, and modulo n gives 0 to n-1.
        return (seed >> 16) % n;
    };
    auto randomBar = [&](int) {
        const QString size = QString::number(3 + next(6));
        // One bar in five is a stock bar: 1200 cm, figure 000 and an R suffix. The others are 100
        // to 999 cm with figure 100 and an L suffix.
        const bool stock = next(5) == 0;
        const QString cm = stock ? QStringLiteral("1200") : QString::number(100 + next(900));
        const QString mark = size + cm + (stock ? QStringLiteral("R") : QStringLiteral("L")) +
                             (next(3) ? QString::number(next(40)) : QString());
        return weighed(mark, size, cm, stock ? QStringLiteral("000") : QStringLiteral("100"),
                       QString::number(next(100000) / 997.0, 'g', 10),
                       next(7) ? QStringLiteral("W60") : QStringLiteral("w60"));
    };
    constexpr int kElements = 2000, kLinesEach = 50;
    // Elements E0 to E1999 get numbers 1 to 3, and every fourth one, where e % 4 is 0, is in
    // sector Norte.
    auto elementKey = [&](unsigned e) {
        return key(QStringLiteral("E%1").arg(e), QString::number(1 + e % 3),
                   e % 4 ? QStringLiteral("Unico") : QStringLiteral("Norte"));
    };
    // One transaction covers the direct inserts, the rebuild and all the saves, and is committed
    // at the end.
    auto tx = db_->transaction();
    for (unsigned e = 0; e < kElements; ++e) {
        const ElementKey k = elementKey(e);
        for (int r = 0; r < kLinesEach; ++r) {
            const BarLine b = randomBar(r);
            storeLine("FI", k, b.marcaL, b.marcaL, b.diametro, b.figura, b.longitud,
                      b.pesoT.toDouble(), b.calidad);
        }
    }
    rebuildSummary(*db_, QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Torre A"));
    // 2000 elements × 50 lines gives 100,000 stored lines.
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM ListaD")), kElements * kLinesEach);
    for (int i = 1; i <= 2000; ++i) {
        // Each save writes 1 to 12 random bars to a randomly chosen element, replacing that
        // element's lines.
        std::vector<BarLine> bars(1 + next(12));
        for (size_t r = 0; r < bars.size(); ++r) bars[r] = randomBar(int(r));
        save(elementKey(next(kElements)), std::move(bars));
        // The full comparison runs only twice, after 1000 and after 2000 saves.
        if (i % 1000 == 0) expectRegrouped("saves");
    }
    tx.commit();
}

} // namespace
} // namespace editor_storage
