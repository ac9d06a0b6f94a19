/*
 * Gives the catalogue tests one shared working database and two readers over it: templateDb opens
 * the database once, column collects the first field of each row a query returns as text, and
 * dimensions turns a shape's rows for one size into Dimension records sorted by letter.
 */
#include "catalog_test.h"

#include "support/TestFolder.h"

namespace catalog_test {

// The folder and the database are function statics, so the first call creates them and every later
// call in the process gets the same database.
store::Database& templateDb() {
    static testing_support::TestFolder folder;
    static std::unique_ptr<store::Database> db = folder.openWorking();
    return *db;
}

QStringList column(const QString& sql, const QVariantList& values) {
    QStringList out;
    auto c = templateDb().queryWith(sql, values);
    while (c.next()) out << c.value(0).toString();
    return out;
}

std::vector<Dimension> dimensions(const QString& shape, const QString& size) {
    std::vector<Dimension> out;
    // Sorting by Letra fixes the order the grid tests rely on, where record i is line i + 1.
    auto c = templateDb().query(
        QStringLiteral("SELECT * FROM MedidaFigura WHERE Figura = ? AND Diametro = ? "
                       "ORDER BY Letra"),
        shape, size);
    while (c.next()) {
        Dimension d;
        d.letter = c.text(u"Letra");
        d.type = c.text(u"Tipo");
        d.equivalent = c.text(u"Equivalente");
        d.formula = c.text(u"Formula");
        d.medida = c.number(u"Medida");
        d.shown = c.number(u"Mostrar") != 0;
        // standardHook holds only when GanchoE is exactly 1.
        d.standardHook = c.number(u"GanchoE") == 1;
        out.push_back(d);
    }
    return out;
}

} // namespace catalog_test
