/*
 * Tests the summary that rebuildSummary writes to ResumenListaD for one list. The summary is read
 * back into a map from seven text columns to Peso, so each test can look up rows by key and check
 * their weights. The Summary class adds bent and straight helpers, each storing one FI line
 * through storeLine. The tests check the grouping itself, that grabaLista keeps other sectors'
 * rows, and that the summary kept across saves, a resave and a delete equals groupedByHand, a
 * grouping of the stored lines written in C++. The last test pins stockBarItemCode for long, short
 * and unknown marks.
 */
#include "fixture.h"

#include "editor/storage/summary.h"

#include <map>
#include <tuple>

using namespace editor;

namespace editor_storage {
namespace {

// Summary rows by (Frente, Elemento, Numero, Tipo, Diametro, Calidad, Marca) -> Peso.
using Key = std::tuple<QString, QString, QString, QString, QString, QString, QString>;

class Summary : public EditorData {
protected:
    // Reads one list's summary rows. A duplicate key fails the test here, because the map would
    // otherwise keep only the later row's Peso and hide the duplicate.
    std::map<Key, double> summary(const QString& lista = QStringLiteral("Torre A")) {
        std::map<Key, double> out;
        store::Cursor c =
            db_->queryWith(QStringLiteral("SELECT * FROM ResumenListaD WHERE Lista = ?"), {lista});
        while (c.next()) {
            Key k{c.text(u"Frente"),   c.text(u"Elemento"), c.text(u"Numero"), c.text(u"Tipo"),
                  c.text(u"Diametro"), c.text(u"Calidad"),  c.text(u"Marca")};
            EXPECT_EQ(out.count(k), 0u) << "duplicate summary row " << std::get<6>(k).toStdString();
            out[k] = c.number(u"Peso");
        }
        return out;
    }
    // Stores a bent FI line with mark "1", a MarcaL built from the size (size "4" gives "4300L"),
    // figure "100" unless another is given, and length "300".
    void bent(const ElementKey& k, const QString& size, double peso,
              const QString& figura = QStringLiteral("100")) {
        storeLine(QStringLiteral("FI"), k, QStringLiteral("1"), size + QStringLiteral("300L"), size,
                  figura, QStringLiteral("300"), peso);
    }
    // Stores a straight FI line of figure "000" at a length in cm. The MarcaL given is what a
    // stock-length line is grouped by in the summary.
    void straight(const ElementKey& k, const QString& size, int cm, const QString& marcaL,
                  double peso, const QString& calidad = QStringLiteral("W60")) {
        storeLine(QStringLiteral("FI"), k, QStringLiteral("1"), marcaL, size, QStringLiteral("000"),
                  cm, peso, calidad);
    }
};

// The Elemento written on stock, straight-stock and mesh summary rows.
const QString PS = QStringLiteral("Productos Stock");

TEST_F(Summary, GroupsEveryKindOfLineTheWayTheSupplierSellsIt) {
    const ElementKey viga = key(QStringLiteral("Viga")), losa = key(QStringLiteral("Losa"));
    bent(viga, "4", 10.0004);
    bent(viga, "4", 5.0, "200");
    straight(viga, "4", 1150, "41150R", 3.0);    // joins Viga's #4 row
    straight(viga, "5", 1150, "51150R", 2.0625); // no bent #5 in Viga: a row of its own
    straight(viga, "4", 1200, "41200R", 7.0);
    straight(losa, "4", 1200, "41200R", 8.0);         // another element: summed with Viga's
    straight(losa, "4", 1200, "41200R", 1.0, "A485"); // another grade: its own row
    straight(losa, "9", 1200, "91200R", 4.0);         // not a stock item: keeps its mark
    straight(losa, "6", 900, "69R", 2.5);             // the short form of a mark
    storeLine(QStringLiteral("FI"), losa, "1", "x", "4", QString(), 300,
              99.0); // no shape: in no group
    const ElementKey stock = key(PS, QStringLiteral("PS001"));
    storeLine(QStringLiteral("PS"), stock, "6010000", "Alambre negro", QString(), QString(),
              QVariant(), 12.3456);
    storeLine(QStringLiteral("PS"), stock, "6010000", "Alambre negro", QString(), QString(),
              QVariant(), 0.0004);
    storeLine(QStringLiteral("PS"), stock, "6010032", "Varilla", QString(), QString(), 600, 30.0);
    const ElementKey mesh = key(QStringLiteral("Malla Estandar"), QStringLiteral("MA001"));
    storeLine(QStringLiteral("MA"), mesh, "M-100", "M-100", "M", "M-100", 6, 45.12345, "A485");
    storeLine(QStringLiteral("MA"), mesh, "M-100", "M-100", "M", "M-100", 6, 45.12345, "A485");
    // A stale row of this list goes; another list's summary stays.
    db_->execute(QStringLiteral(
        "INSERT INTO ResumenListaD (Cliente, Obra, Lista, Marca, Peso) VALUES "
        "('C01', 'O1', 'Torre A', 'viejo', 1), ('C01', 'O1', 'Torre B', 'otro', 1)"));

    // Rebuilds the summary once every line and the stale row are in place.
    rebuildSummary(*db_, QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Torre A"));

    const QString U = QStringLiteral("Unico");
    // Traced: Viga #4 is 10.0004 rounded to 10.000, plus the figure-200 bar (5.0) and the 1150
    // straight (3.0), giving 18.0. The 41200R bars of Viga and Losa give 7 + 8 = 15 under
    // 110000477. The wire rounds 12.3456 to 12.346 and 0.0004 to 0.000. The two meshes add
    // 45.12345 twice unrounded, giving 90.2469. The 600-length stock line has no figure and
    // appears in no row.
    const std::map<Key, double> expected{
        {{U, "Viga", "1", "FI", "4", "W60", "4"}, 18.0},
        {{U, "Viga", "1", "FI", "5", "W60", "5"}, 2.062},
        {{U, PS, "PS002", "PS", "PS", "W60", "110000477"}, 15.0},
        {{U, PS, "PS002", "PS", "PS", "A485", "110000477"}, 1.0},
        {{U, PS, "PS002", "PS", "PS", "W60", "91200R"}, 4.0},
        {{U, PS, "PS002", "PS", "PS", "W60", "110000491"}, 2.5},
        {{U, PS, "PS001", "PS", "PS", "W60", "6010000"}, 12.346},
        {{U, PS, "MA002", "MA", "", "A485", "M-100"}, 90.2469},
    };
    const auto actual = summary();
    // The size check catches rows beyond the expected ones, which the lookup loop alone would
    // miss.
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [k, peso] : expected) {
        auto it = actual.find(k);
        ASSERT_NE(it, actual.end())
            << std::get<1>(k).toStdString() << " / " << std::get<6>(k).toStdString();
        EXPECT_NEAR(it->second, peso, 1e-9) << std::get<6>(k).toStdString();
    }
    // The row of Torre B is untouched by rebuilding Torre A.
    EXPECT_EQ(summary(QStringLiteral("Torre B")).size(), 1u);
}

// The Norte rows come from rebuildSummary. The later grabaLista of an element in another sector
// must leave them as they are next to its own #5 row, and the 61200R straight maps to 110000479.
TEST_F(Summary, EverySectorKeepsItsRowsWhenAnElementOfAnotherIsSaved) {
    const ElementKey north =
        key(QStringLiteral("Muro"), QStringLiteral("1"), QStringLiteral("Norte"));
    bent(north, "6", 20.0);
    straight(north, "6", 1200, "61200R", 5.0);
    rebuildSummary(*db_, QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Torre A"));
    ASSERT_TRUE(grabaLista(*db_, barsInput(key(), {bar("A1", "5", "600")})).saved);

    const auto s = summary();
    EXPECT_EQ(s.at({"Norte", "Muro", "1", "FI", "6", "W60", "6"}), 20.0);
    EXPECT_EQ(s.at({"Norte", PS, "PS002", "PS", "PS", "W60", "110000479"}), 5.0);
    EXPECT_EQ(s.at({"Unico", "Viga", "1", "FI", "5", "W60", "5"}), 3.0);
}

// The summary a list should have, worked out here row by row from its stored
// lines the way the supplier groups them, without any of the product's SQL.
std::map<Key, double> groupedByHand(store::Database& db, const QString& lista) {
    // Each line lands in a group by its shape and length alone. Weights are rounded through SQLite
    // so both sides round alike, except meshes, which add the raw PesoT.
    std::map<Key, double> out;
    store::Cursor c = db.queryWith(
        QStringLiteral("SELECT * FROM ListaD WHERE Cliente = 'C01' AND Obra = 'O1' AND Lista = ?"),
        {lista});
    while (c.next()) {
        const QString tipo = c.text(u"Tipo"), frente = c.text(u"Frente"),
                      elemento = c.text(u"Elemento");
        const QString numero = c.text(u"Numero"), marca = c.text(u"Marca"),
                      marcaL = c.text(u"MarcaL");
        const QString diametro = c.text(u"Diametro"), calidad = c.text(u"Calidad"),
                      figura = c.text(u"Figura");
        const QString longitud = c.text(u"Longitud");
        const double peso = c.number(u"PesoT");
        // Rounded to grams as the database rounds.
        const double rounded = db.scalar(QStringLiteral("SELECT round(?, 3)"), {peso}).toDouble();
        // Stock length is an exact text match, so a value like "1200.0" does not count as a stock
        // length.
        const bool stockLength = longitud == "600" || longitud == "900" || longitud == "1200";
        // Marks without an item code, such as 91200R, keep their own text.
        auto code = [](const QString& m) {
            return stockBarItemCode(m).isEmpty() ? m : stockBarItemCode(m);
        };
        // A straight line at a stock length joins the element-wide stock row whatever its Tipo,
        // keyed by grade and by the code of its MarcaL.
        if (figura == "000" && stockLength)
            out[{frente, PS, "PS002", "PS", "PS", calidad, code(marcaL)}] += rounded;
        // A PS line keeps its element and number. Diametro is written as "PS" and the grade is set
        // to W60 regardless of the line.
        if (tipo == "PS" && figura != "000" && !stockLength)
            out[{frente, elemento, numero, "PS", "PS", "W60", code(marca)}] += rounded;
        // Bent lines, and straight ones with a non-empty non-stock length, go to the FI row of
        // their size, whose Marca is the size too.
        const bool bent = !figura.isEmpty() && figura != "000";
        const bool otherStraight = figura == "000" && !longitud.isEmpty() && !stockLength;
        if (tipo == "FI" && (bent || otherStraight))
            out[{frente, elemento, numero, "FI", diametro, calidad, diametro}] += rounded;
        if (tipo == "MA") out[{frente, PS, "MA002", "MA", "", calidad, code(marca)}] += peso;
    }
    return out;
}

// A list built the way users build it: several elements and sectors, bars of
// every kind, stock products, meshes, an element saved twice with other rows,
// an element saved and deleted, next to another list of the same project.
TEST_F(Summary, KeptThroughSavesItEqualsTheListGroupedFromScratch) {
    // Builds a bar line with a given PesoT, and with the given MarcaL only when one is passed.
    auto barWith = [](const QString& marca, const QString& size, const QString& cm,
                      const QString& figura, const QString& pesoT,
                      const QString& marcaL = QString()) {
        BarLine b = bar(marca, size, cm, QStringLiteral("2"), figura);
        b.pesoT = pesoT;
        if (!marcaL.isEmpty()) b.marcaL = marcaL;
        return b;
    };
    auto saveBars = [&](const ElementKey& k, std::vector<BarLine> rows) {
        ASSERT_TRUE(grabaLista(*db_, barsInput(k, std::move(rows))).saved);
    };
    const ElementKey viga = key("Viga", "1"), columna = key("Columna", "2"),
                     zapata = key("Zapata", "3");
    const ElementKey muro = key("Muro", "1", "Norte");
    ElementKey otherList = key("Losa", "1");
    otherList.lista = QStringLiteral("Torre B");

    saveBars(viga,
             {barWith("A1", "4", "300", "100", "10.0004"),
              barWith("A2", "5", "450", "200", "7.1235"), barWith("A3", "4", "1150", "000", "3.25"),
              barWith("A4", "6", "1200", "000", "5.5", "61200R"),
              barWith("A5", "5", "600", "000", "2.125", "56R")});
    saveBars(columna, {barWith("C1", "6", "250", "100", "40"),
                       barWith("C2", "6", "900", "000", "9", "69R")});
    saveBars(otherList, {barWith("L1", "4", "1200", "000", "8", "41200R")});
    saveBars(zapata, {barWith("Z1", "5", "200", "100", "11"),
                      barWith("Z2", "4", "1200", "000", "4", "41200R")});
    // Saved again with other rows: the first rows leave the summary.
    saveBars(columna,
             {barWith("C1", "6", "250", "100", "41.0006"), barWith("C3", "5", "1150", "000", "1.5"),
              barWith("C4", "4", "1200", "000", "6", "412R")});
    saveBars(muro, {barWith("M1", "4", "500", "300", "12"),
                    barWith("M2", "4", "1200", "000", "3", "41200R")});

    SaveInput stock;
    stock.key = key(PS, "PS001");
    stock.cantidadE = QStringLiteral("1");
    stock.visible = LineKind::Stock;
    stock.stock = {StockLine{"6010000", "Alambre negro", "KG", "12", "1.0288", "12.3456", "W60"},
                   StockLine{"7000025", "Puntilla", "KG", "25", "1", "25", ""}, StockLine{}};
    ASSERT_TRUE(grabaLista(*db_, stock).saved);
    SaveInput mesh = stock;
    mesh.key = key("Malla Estandar", "MA001");
    mesh.visible = LineKind::Mesh;
    mesh.meshes = {MeshLine{"M-100", "M-100 Malla D-84", "6", "2.35", "14.1", "UN", "3", "45.12345",
                            "135.37035", "A485"},
                   MeshLine{"M-100", "M-100 Malla D-84", "6", "2.35", "14.1", "UN", "1", "45.12345",
                            "45.12345", "A485"},
                   MeshLine{}};
    ASSERT_TRUE(grabaLista(*db_, mesh).saved);

    // A deleted element takes its rows out of the summary.
    EXPECT_FALSE(borrarElemento(*db_, zapata)) << "the list keeps its header";
    // Viga is saved last. Its A2 (bent #5) and A5 (56R) lines drop out. A6 is straight at 700, a
    // non-stock length, and with no bent #5 left in Viga it forms the #5 row alone.
    saveBars(viga, {barWith("A1", "4", "300", "100", "10.0004"),
                    barWith("A3", "4", "1150", "000", "3.25"),
                    barWith("A4", "6", "1200", "000", "5.5", "61200R"),
                    barWith("A6", "5", "700", "000", "2.0625")});

    for (const QString& lista : {QStringLiteral("Torre A"), QStringLiteral("Torre B")}) {
        SCOPED_TRACE(lista.toStdString());
        // groupedByHand reads ListaD after every save and the delete, so it sees only the
        // remaining lines. The summary kept through those saves must match it key for key in both
        // lists.
        const std::map<Key, double> expected = groupedByHand(*db_, lista), kept = summary(lista);
        ASSERT_EQ(kept.size(), expected.size());
        for (const auto& [k, peso] : expected) {
            auto it = kept.find(k);
            ASSERT_NE(it, kept.end())
                << std::get<1>(k).toStdString() << " / " << std::get<6>(k).toStdString();
            EXPECT_NEAR(it->second, peso, 1e-9)
                << std::get<1>(k).toStdString() << " / " << std::get<6>(k).toStdString();
        }
    }
    // Every kind of summary row is there, and nothing of the deleted element.
    const auto kept = summary();
    // 412R maps to the same code as 41200R. Zapata's 41200R left with its deletion and Viga's
    // 61200R has another code, so 6.0 is Columna's C4 alone.
    EXPECT_EQ(kept.at({"Unico", PS, "PS002", "PS", "PS", "W60", "110000477"}),
              6.0); // 412R of Columna
    EXPECT_EQ(kept.at({"Norte", PS, "PS002", "PS", "PS", "W60", "110000477"}), 3.0);
    // Columna's resaved C1 has 41.0006, which rounds to 41.001. The 40 from the first save is
    // gone.
    EXPECT_NEAR(kept.at({"Unico", "Columna", "2", "FI", "6", "W60", "6"}), 41.001, 1e-9);
    // C3 is straight #5 at 1150, and Columna has no bent #5, so it forms its own row.
    EXPECT_EQ(kept.count({"Unico", "Columna", "2", "FI", "5", "W60", "5"}), 1u);
    EXPECT_EQ(kept.count({"Unico", PS, "PS002", "PS", "PS", "W60", "110000491"}), 0u)
        << "Columna's first rows";
    EXPECT_EQ(kept.count({"Unico", "Zapata", "3", "FI", "5", "W60", "5"}), 0u);
    // The two mesh lines add 135.37035 + 45.12345 = 180.4938, unrounded.
    EXPECT_NEAR(kept.at({"Unico", PS, "MA002", "MA", "", "A485", "M-100"}), 180.4938, 1e-9);
    // The Puntilla line was saved with an empty grade but is keyed under W60, since stock rows set
    // the grade.
    EXPECT_EQ(kept.count({"Unico", PS, "PS001", "PS", "PS", "W60", "7000025"}), 1u);
}

// The short mark 412R shares the code of 41200R. An unknown mark gives an empty code, so the
// summary keeps the mark itself.
TEST(StockBarCodes, LongAndShortMarksShareTheItemCode) {
    EXPECT_EQ(stockBarItemCode(QStringLiteral("41200R")), "110000477");
    EXPECT_EQ(stockBarItemCode(QStringLiteral("412R")), "110000477");
    EXPECT_EQ(stockBarItemCode(QStringLiteral("39R")), "110000485");
    EXPECT_EQ(stockBarItemCode(QStringLiteral("91200R")), "");
}

} // namespace
} // namespace editor_storage
