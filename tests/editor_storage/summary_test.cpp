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
    std::map<Key, double> summary(const QString& lista = QStringLiteral("Torre A")) {
        std::map<Key, double> out;
        store::Cursor c = db_->queryWith(QStringLiteral("SELECT * FROM ResumenListaD WHERE Lista = ?"), {lista});
        while (c.next()) {
            Key k{c.text(u"Frente"), c.text(u"Elemento"), c.text(u"Numero"), c.text(u"Tipo"),
                  c.text(u"Diametro"), c.text(u"Calidad"), c.text(u"Marca")};
            EXPECT_EQ(out.count(k), 0u) << "duplicate summary row " << std::get<6>(k).toStdString();
            out[k] = c.number(u"Peso");
        }
        return out;
    }
    void bent(const ElementKey& k, const QString& size, double peso, const QString& figura = QStringLiteral("100")) {
        storeLine(QStringLiteral("FI"), k, QStringLiteral("1"), size + QStringLiteral("300L"), size, figura,
                  QStringLiteral("300"), peso);
    }
    void straight(const ElementKey& k, const QString& size, int cm, const QString& marcaL, double peso,
                  const QString& calidad = QStringLiteral("W60")) {
        storeLine(QStringLiteral("FI"), k, QStringLiteral("1"), marcaL, size, QStringLiteral("000"), cm, peso, calidad);
    }
};

const QString PS = QStringLiteral("Productos Stock");

TEST_F(Summary, GroupsEveryKindOfLineTheWayTheSupplierSellsIt) {
    const ElementKey viga = key(QStringLiteral("Viga")), losa = key(QStringLiteral("Losa"));
    bent(viga, "4", 10.0004);
    bent(viga, "4", 5.0, "200");
    straight(viga, "4", 1150, "41150R", 3.0);      // joins Viga's #4 row
    straight(viga, "5", 1150, "51150R", 2.0625);   // no bent #5 in Viga: a row of its own
    straight(viga, "4", 1200, "41200R", 7.0);
    straight(losa, "4", 1200, "41200R", 8.0);      // another element: summed with Viga's
    straight(losa, "4", 1200, "41200R", 1.0, "A485"); // another grade: its own row
    straight(losa, "9", 1200, "91200R", 4.0);      // not a stock item: keeps its mark
    straight(losa, "6", 900, "69R", 2.5);         // the short form of a mark
    storeLine(QStringLiteral("FI"), losa, "1", "x", "4", QString(), 300, 99.0); // no shape: in no group
    const ElementKey stock = key(PS, QStringLiteral("PS001"));
    storeLine(QStringLiteral("PS"), stock, "6010000", "Alambre negro", QString(), QString(), QVariant(), 12.3456);
    storeLine(QStringLiteral("PS"), stock, "6010000", "Alambre negro", QString(), QString(), QVariant(), 0.0004);
    storeLine(QStringLiteral("PS"), stock, "6010032", "Varilla", QString(), QString(), 600, 30.0);
    const ElementKey mesh = key(QStringLiteral("Malla Estandar"), QStringLiteral("MA001"));
    storeLine(QStringLiteral("MA"), mesh, "M-100", "M-100", "M", "M-100", 6, 45.12345, "A485");
    storeLine(QStringLiteral("MA"), mesh, "M-100", "M-100", "M", "M-100", 6, 45.12345, "A485");
    // A stale row of this list goes; another list's summary stays.
    db_->execute(QStringLiteral("INSERT INTO ResumenListaD (Cliente, Obra, Lista, Marca, Peso) VALUES "
                                "('C01', 'O1', 'Torre A', 'viejo', 1), ('C01', 'O1', 'Torre B', 'otro', 1)"));

    rebuildSummary(*db_, QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Torre A"));

    const QString U = QStringLiteral("Unico");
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
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [k, peso] : expected) {
        auto it = actual.find(k);
        ASSERT_NE(it, actual.end()) << std::get<1>(k).toStdString() << " / " << std::get<6>(k).toStdString();
        EXPECT_NEAR(it->second, peso, 1e-9) << std::get<6>(k).toStdString();
    }
    EXPECT_EQ(summary(QStringLiteral("Torre B")).size(), 1u);
}

TEST_F(Summary, EverySectorIsRebuiltBySavingAnyElement) {
    const ElementKey north = key(QStringLiteral("Muro"), QStringLiteral("1"), QStringLiteral("Norte"));
    bent(north, "6", 20.0);
    straight(north, "6", 1200, "61200R", 5.0);
    ASSERT_TRUE(grabaLista(*db_, barsInput(key(), {bar("A1", "5", "600")})).saved);

    const auto s = summary();
    EXPECT_EQ(s.at({"Norte", "Muro", "1", "FI", "6", "W60", "6"}), 20.0);
    EXPECT_EQ(s.at({"Norte", PS, "PS002", "PS", "PS", "W60", "110000479"}), 5.0);
    EXPECT_EQ(s.at({"Unico", "Viga", "1", "FI", "5", "W60", "5"}), 3.0);
}

TEST(StockBarCodes, LongAndShortMarksShareTheItemCode) {
    EXPECT_EQ(stockBarItemCode(QStringLiteral("41200R")), "110000477");
    EXPECT_EQ(stockBarItemCode(QStringLiteral("412R")), "110000477");
    EXPECT_EQ(stockBarItemCode(QStringLiteral("39R")), "110000485");
    EXPECT_EQ(stockBarItemCode(QStringLiteral("91200R")), "");
}

} // namespace
} // namespace editor_storage
