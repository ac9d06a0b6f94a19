#include "support/CatalogueTest.h"

#include "editor/bars/markregistry.h"

#include <QVariant>

namespace {

// What the registry reads of one stored bar mark when its base is typed: the base mark and counter
// registered for it.
class RegistryRebuild : public CatalogueTest {
protected:
    std::pair<QString, QVariant> rebuilt(const QString& marcaL, const QString& base) {
        db->execute(QStringLiteral("Delete From ListaD"));
        db->execute(
            QStringLiteral("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, MarcaL, L1) "
                           "Values ('FI', 'C1', 'O1', 'Unico', 'L', ?, 10)"),
            marcaL);
        editor::rebuildValidaMarca(*db, QStringLiteral("C1"), QStringLiteral("O1"));
        editor::readStoredMarks(*db, QStringLiteral("C1"), QStringLiteral("O1"), base);
        auto c = db->query(QStringLiteral("Select Marca, Numero From ValidaMarca"));
        if (!c.next()) return {};
        return {c.text(u"Marca"), c.value(u"Numero")};
    }
};

TEST_F(RegistryRebuild, OnlyPlainDecimalMarksAreLeftWhole) {
    struct Case {
        const char* stored;
        const char* base;
        int counter; // -1: no counter split off
    };
    const Case cases[] = {
        // Stirrup marks whose text would also read as a number with an exponent.
        {"4100E21", "4100E", 21},
        {"2932E3", "2932E", 3},
        {"5567L12", "5567L", 12},
        // Numbers (stock item codes) are not bar marks with a counter.
        {"110000477", "110000477", -1},
        {"12.5", "12.5", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto [base, counter] =
            rebuilt(QString::fromLatin1(c.stored), QString::fromLatin1(c.base));
        EXPECT_EQ(base, QString::fromLatin1(c.base));
        if (c.counter < 0) EXPECT_TRUE(counter.isNull() || counter.toInt() == 0);
        else EXPECT_EQ(counter.toInt(), c.counter);
    }
}

} // namespace
