/*
 * Builds the content of a sample exchange file as maps from column name to value, moves that
 * content under other client, project and list keys, and writes it into a fresh copy of a template
 * database with bound inserts. A caller takes sampleList, may pass it through rekeyed, then calls
 * writeExchange, which copies the template and hands the copy to fill. fill and insertRow also
 * load the same content into any open database. Each ListaD and mesh row starts from one shared
 * key map, so they all carry the list header's key. A column left out of a map is never named in
 * its insert.
 */
#include "ExchangeContent.h"

#include <QFile>
#include <QStringList>

namespace fixture {

// ListaD gets `bars` FI rows numbered 1 to bars by Fila and Marca, then one PS row and one MA row,
// both with Fila 1; the default of 3 gives 5 ListaD rows.
ExchangeContent sampleList(int bars) {
    ExchangeContent c;
    // Consecutivo is a long long literal so the QVariant holds a 64-bit integer; the value is
    // above the 32-bit int range.
    c.empresa = {{"Codigo", "900123456"},
                 {"Nombre", "Constructora Andes"},
                 {"NumeroT", "900123456"},
                 {"Direccion", "Cra 7 # 12-30"},
                 {"Ciudad", "11001"},
                 {"Nit", 1},
                 {"Cc", 0},
                 {"Consecutivo", 9001234562LL},
                 {"Usuario", ""}};
    c.obra = {{"Empresa", "900123456"},
              {"Codigo", "9001234562"},
              {"Nombre", "Torre A"},
              {"Direccion", "Calle 100"},
              {"Ciudad", "Bogota"},
              {"Departamento", "Cundinamarca"},
              {"Propietario", "Dobletroque 17 ton"},
              {"ContratistaO", "Centimetros"},
              {"Marca", 1},
              {"Centimetros", 1},
              {"DuracionE", 0},
              {"GruaDe", 0}};
    // Two contacts, with codes 1 and 2, under the same client and project.
    for (int k = 1; k <= 2; ++k)
        c.contactos.push_back({{"Empresa", "900123456"},
                               {"Obra", "9001234562"},
                               {"Codigo", QString::number(k)},
                               {"Tipo", "2"},
                               {"Nombre", QStringLiteral("Contacto %1").arg(k)},
                               {"Telefono", "3001234567"}});
    c.lista = Row{{"Cliente", "900123456"},
                  {"Obra", "9001234562"},
                  {"Frente", "Unico"},
                  {"Lista", "Losa 2"},
                  {"Identificacion", " "},
                  {"OrdenC", "OC-77"},
                  {"Zona", " "},
                  {"Plano", " "},
                  {"Fecha", "2025-03-01"},
                  {"Desde", "2025-03-01"},
                  {"Hasta", "2025-03-01"},
                  {"Pesop", 0},
                  {"PesoE", 0}};
    // Client, project, front and list shared by every ListaD row, the mesh header and its detail
    // line.
    const Row key{
        {"Cliente", "900123456"}, {"Obra", "9001234562"}, {"Frente", "Unico"}, {"Lista", "Losa 2"}};
    for (int r = 1; r <= bars; ++r) {
        Row row = key;
        // insert adds the row's own columns over the copied key; a column named in both would take
        // the new value.
        row.insert({{"Tipo", "FI"},
                    {"Elemento", "Viga"},
                    {"Numero", "1"},
                    {"Plano", "1"},
                    {"Marca", QString::number(r)},
                    {"Fila", r},
                    {"MarcaL", "4600R"},
                    {"CantidadE", 2},
                    {"PesoE", 0},
                    {"Cantidad", 4},
                    {"Total", 8},
                    {"Calidad", "W60"},
                    {"Diametro", "4"},
                    {"Figura", "000"},
                    {"NFigura", "Recta"},
                    {"Longitud", "600"},
                    {"PesoU", 1},
                    {"PesoT", 8},
                    {"Imagen", "000.jpg"},
                    {"M1", "A"},
                    {"L1", 600},
                    {"T1", "L"},
                    {"Codigo", 0},
                    {"Fabricacion", 0},
                    {"Transporte", 0},
                    {"LongitudR", 0},
                    {"PesoTR", 0}});
        c.filas.push_back(row);
    }
    // The stock and mesh rows reuse Fila 1 but differ from the first bar row in Tipo, Numero and
    // Marca.
    Row stock = key;
    stock.insert({{"Tipo", "PS"},
                  {"Elemento", "Productos Stock"},
                  {"Numero", "PS001"},
                  {"Plano", "001"},
                  {"Marca", "06"},
                  {"Fila", 1},
                  {"CantidadE", 1},
                  {"Cantidad", 10},
                  {"Total", 10},
                  {"PesoU", 1},
                  {"PesoT", 10}});
    c.filas.push_back(stock);
    Row mesh = key;
    mesh.insert({{"Tipo", "MA"},
                 {"Elemento", "Productos Stock"},
                 {"Numero", "MA001"},
                 {"Plano", "001"},
                 {"Marca", "M-131"},
                 {"Fila", 1},
                 {"MarcaL", "Malla 131"},
                 {"CantidadE", 1},
                 {"Cantidad", 3},
                 {"Total", 3},
                 {"PesoU", 20},
                 {"PesoT", 60}});
    c.filas.push_back(mesh);
    // The mesh header is the key plus Numero; the detail line below carries the same Numero and so
    // belongs to this header.
    c.malla = key;
    c.malla->insert("Numero", "Placa 1");
    Row detail = key;
    detail.insert({{"Numero", "Placa 1"},
                   {"Fila", 1},
                   {"Cantidad", 2},
                   {"GrafilLong", 6},
                   {"GrafilTrans", 6},
                   {"DimLong", 600},
                   {"DimTrans", 235},
                   {"SepLong", 15},
                   {"SepTrans", 15},
                   {"PesoTotalMallas", 88.5}});
    c.mallasD.push_back(detail);
    // Two segments of one custom shape, told apart by Fila and by Direccion.
    for (int f = 1; f <= 2; ++f)
        c.figuras.push_back({{"Empresa", "900123456"},
                             {"Codigo", "1"},
                             {"Nombre", "Gancho raro"},
                             {"Fila", f},
                             {"Medida", "30"},
                             {"Tipo", "L"},
                             {"Direccion", f == 1 ? "N" : "E"}});
    return c;
}

// c is taken by value, so the caller's content is untouched and the changed copy is returned.
ExchangeContent rekeyed(ExchangeContent c, const QString& cliente, const QString& clienteNombre,
                        const QString& obra, const QString& obraNombre, const QString& lista) {
    // Rows name the client column Cliente or Empresa, and whichever is present gets the new
    // client; Obra and Lista change only where the row has them, and Frente is never touched.
    auto apply = [&](Row& r) {
        for (const char* k : {"Cliente", "Empresa"})
            if (r.contains(k)) r[k] = cliente;
        if (r.contains("Obra")) r["Obra"] = obra;
        if (r.contains("Lista")) r["Lista"] = lista;
    };
    // Empresas and Obras keep their own code in Codigo, which apply leaves alone, so they are set
    // directly; other columns such as NumeroT and Consecutivo keep the sample's values.
    c.empresa["Codigo"] = cliente;
    c.empresa["Nombre"] = clienteNombre;
    c.obra["Empresa"] = cliente;
    c.obra["Codigo"] = obra;
    c.obra["Nombre"] = obraNombre;
    // Figure rows have Empresa but neither Obra nor Lista, so only their client changes.
    for (auto* rows : {&c.contactos, &c.filas, &c.mallasD, &c.figuras})
        for (Row& r : *rows) apply(r);
    if (c.lista) apply(*c.lista);
    if (c.malla) apply(*c.malla);
    return c;
}

// QVariantMap iterates in key order, so the column names, the ? marks and the values are gathered
// in the same order and line up one to one; table and column names go into the SQL text, while
// every value is bound.
void insertRow(store::Database& db, const QString& table, const Row& row) {
    QStringList names, marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    db.executeWith(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, names.join(','), marks.join(',')),
                   values);
}

void fill(store::Database& db, const ExchangeContent& c) {
    // Every insert runs inside one transaction, committed after the last one.
    auto tx = db.transaction();
    insertRow(db, "Empresas", c.empresa);
    insertRow(db, "Obras", c.obra);
    // The optional list header and mesh header are written only when present, and empty vectors
    // add no rows.
    if (c.lista) insertRow(db, "Lista", *c.lista);
    for (const Row& r : c.filas) insertRow(db, "ListaD", r);
    if (c.malla) insertRow(db, "DigitaMallas", *c.malla);
    for (const Row& r : c.mallasD) insertRow(db, "DigitaDMallas", r);
    for (const Row& r : c.contactos) insertRow(db, "ContactosObras", r);
    for (const Row& r : c.figuras) insertRow(db, "FigurasP", r);
    tx.commit();
}

void writeExchange(const QString& envios, const QString& path, const ExchangeContent& c) {
    // QFile::copy does not overwrite an existing file, so any old file at path is removed first.
    QFile::remove(path);
    QFile::copy(envios, path);
    // The copy carries the template's permissions; owner read and write are set so the copy can be
    // opened for writing.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto db = store::Database::open(path);
    fill(*db, c);
}

} // namespace fixture
