#pragma once
// Exchange files for the import's tests, fuzzing seeds and benchmarks,
// written the plain way: bound inserts into a copy of the "Envios" template.
// Rows are maps from column name to value; a column left out stays null.

#include "store/Database.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace fixture {

using Row = QVariantMap;

struct ExchangeContent {
    Row empresa;
    Row obra;
    std::vector<Row> contactos;
    std::optional<Row> lista; // the list header
    std::vector<Row> filas;   // ListaD
    std::optional<Row> malla; // DigitaMallas
    std::vector<Row> mallasD; // DigitaDMallas
    std::vector<Row> figuras; // FigurasP
};

// A list as a customer sends it: client 900123456 "Constructora Andes",
// project 9001234562 "Torre A", front "Unico", list "Losa 2"; `bars` bar rows
// of element "Viga" 1 (#4, straight, 600 cm, 2 elements of 4 pieces), a stock
// row "06", a standard mesh row, a special mesh with one line, two contacts
// and a custom shape of two segments.
ExchangeContent sampleList(int bars = 3);

// The same content under other keys (every row follows).
ExchangeContent rekeyed(ExchangeContent c, const QString& cliente, const QString& clienteNombre,
                        const QString& obra, const QString& obraNombre, const QString& lista);

void insertRow(store::Database& db, const QString& table, const Row& row);
void fill(store::Database& db, const ExchangeContent& c);
// Copies the template and fills the copy; the path of the file written.
void writeExchange(const QString& envios, const QString& path, const ExchangeContent& c);

} // namespace fixture
