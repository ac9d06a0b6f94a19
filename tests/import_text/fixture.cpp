/*
 * Builds the fixed-column item and bar lines and the files the import tests feed in, reads ListaD
 * back in two shapes for comparison, and gives the TextImport fixture its database, client and
 * project. importLines ties these together: it creates a fresh importer on the fixture's key,
 * hands it the parsed bytes and keeps it so tests can inspect its grid and key afterwards.
 */
#include "fixture.h"

#include <algorithm>

namespace import_text_test {

// item(3, "V-101") gives "    3V-101"; rightJustified does not truncate, so a quantity of six or
// more digits would push the name past column 6.
QString item(int quantity, const QString& id) {
    return QString::number(quantity).rightJustified(5, QLatin1Char(' ')) + id;
}

// bar("4", "4", "350", "0") gives "    4    4  350    0": each field is right-aligned in 5
// characters.
QString bar(const QString& size, const QString& first, const QString& second, const QString& code) {
    QString line;
    for (const QString& f : {size, first, second, code})
        line += f.rightJustified(5, QLatin1Char(' '));
    return line;
}

QByteArray file(const QStringList& lines, const char* lineEnd) {
    QByteArray out;
    // Every line, the last included, ends with lineEnd.
    for (const QString& l : lines) out += l.toUtf8() + lineEnd;
    return out;
}

std::vector<Row> storedRows(store::Database& db) {
    static const QStringList columns = {
        "Tipo",      "Elemento", "Numero",   "Plano",  "Fila",        "Marca",     "MarcaL",
        "CantidadE", "PesoE",    "Cantidad", "Total",  "Calidad",     "Diametro",  "Figura",
        "NFigura",   "Longitud", "PesoU",    "PesoT",  "Imagen",      "M1",        "L1",
        "T1",        "M2",       "L2",       "T2",     "M3",          "L3",        "T3",
        "M4",        "L4",       "T4",       "Codigo", "Fabricacion", "Transporte"};
    std::vector<Row> rows;
    store::Cursor c = db.query("Select " + columns.join(", ") +
                               " From ListaD Order By Elemento, Numero, Plano, Tipo, Fila, Marca");
    while (c.next()) {
        Row r;
        for (const QString& col : columns) r << c.value(col).toString();
        rows.push_back(r);
    }
    return rows;
}

std::vector<Row> wholeRows(store::Database& db) {
    std::vector<Row> rows;
    store::Cursor c = db.query("Select * From ListaD");
    while (c.next()) {
        Row r;
        for (int i = 0; i < c.columnCount(); ++i)
            r << c.columnName(i) + '=' +
                     (c.value(i).isNull() ? QString("<null>") : c.value(i).toString());
        rows.push_back(r);
    }
    // Sorted so two databases filled in different orders compare equal.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TextImport::SetUp() {
    db = folder.openWorking();
    // The client and project that listKey names, so the import's list can be created under them.
    db->execute("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora "
                "Andina', 9002)");
    db->execute("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                "Values ('900', '9002', 'Torre Norte', 1, 1)");
}

import::text::TextImportSettings TextImport::settings() const {import::text::TextImportSettings s;
s.key = listKey();
return s;
} // namespace import_text_test

import::text::TextImportSummary TextImport::importLines(const QStringList& lines){
    // A new importer for each call keeps one import's summary and grid from leaking into the next.
    importer = std::make_unique<import::text::ImportarTexto>(*db, prompter, settings());
return importer->run(import::text::parseText(file(lines)));
}

} // namespace import_text_test
