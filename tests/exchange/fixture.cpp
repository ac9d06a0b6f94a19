/*
 * Builds each test's working database from the test folder and seeds it with one client, one
 * project and one list, the same four key values that list() returns. insert() turns a
 * column-to-value map into a parameterised INSERT. bar() fills a whole ListaD row with defaults
 * and lets the caller override any column. count() reads one scalar as an integer. SetUp must run
 * before any helper, since every helper goes through db_.
 */
#include "fixture.h"

#include <QDir>

namespace exchange_test {

void Exchange::SetUp() {
    db_ = folder_.openWorking();
    insert("Empresas", {{"Codigo", "C01"}, {"Nombre", "Constructora A.B."}, {"Consecutivo", 10}});
    insert("Obras", {{"Empresa", "C01"},
                     {"Codigo", "O1"},
                     {"Nombre", "Torre Ñ"},
                     {"Departamento", "Antioquia"},
                     {"Marca", 1},
                     {"Centimetros", 1}});
    insert("Lista", {{"Cliente", "C01"},
                     {"Obra", "O1"},
                     {"Frente", "Unico"},
                     {"Lista", "Losa 2"},
                     {"Pesop", 0}});
}

ui::ListChoice Exchange::list() {
    ui::ListChoice c;
    c.cliente = QStringLiteral("C01");
    c.obra = QStringLiteral("O1");
    c.frente = QStringLiteral("Unico");
    c.lista = QStringLiteral("Losa 2");
    return c;
}

void Exchange::insert(const QString& table, const Row& row) {
    QStringList marks;
    // One placeholder per column. A QVariantMap gives keys() and values() in the same sorted key
    // order, so the column names and the bound values line up.
    for (int i = 0; i < row.size(); ++i) marks << QStringLiteral("?");
    db_->executeWith(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        row.values());
}

void Exchange::bar(const QString& elemento, int fila, const QString& diametro,
                   const QString& longitud, const QString& marcaL, double pesoT, const Row& more) {
    // PesoU is half of PesoT because Cantidad is 2, so a pesoT of 10 gives a PesoU of 5. L1 parses
    // the length string: "350" gives 350, and text that is not a number gives 0.
    Row r{{"Tipo", "FI"},
          {"Cliente", "C01"},
          {"Obra", "O1"},
          {"Frente", "Unico"},
          {"Lista", "Losa 2"},
          {"Elemento", elemento},
          {"Numero", "1"},
          {"Plano", "1"},
          {"Marca", QString::number(fila)},
          {"Fila", fila},
          {"MarcaL", marcaL},
          {"CantidadE", 1},
          {"PesoE", pesoT},
          {"Cantidad", 2},
          {"Total", 2},
          {"Calidad", "W60"},
          {"Diametro", diametro},
          {"Figura", "000"},
          {"NFigura", "Recta"},
          {"Longitud", longitud},
          {"PesoU", pesoT / 2},
          {"PesoT", pesoT},
          {"M1", "A"},
          {"L1", longitud.toInt()},
          {"T1", "L"}};
    // Each entry in more replaces a default of the same column or adds a new column. For example,
    // {"Lista", "Otra"} moves the bar out of the fixture's list.
    for (auto it = more.begin(); it != more.end(); ++it) r[it.key()] = it.value();
    insert("ListaD", r);
}

int Exchange::count(const QString& sql, const QVariantList& values) {
    return db_->scalar(sql, values).toInt();
}

QStringList Exchange::filesIn(const QString& folder) const {
    // Hidden files are listed too, and the names are sorted so the result can be compared as a
    // whole.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace exchange_test
