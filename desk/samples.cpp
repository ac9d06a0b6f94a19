/*
 * Builds made-up exchange files: `sampleNumber` spreads list keys over clients and projects, and
 * `writeSample` copies the exchange template and fills one list into it. `barRow` derives every
 * bar row from its index and the variant alone, so the same `SampleList` always gives the same
 * rows. Bumping `variant` yields a revision of the same list in which a few rows are dropped, some
 * have one more piece, and `variant` extra rows are added at the end. All inserts run in one
 * transaction, committed only after the last one.
 */
#include "desk/samples.h"

#include "store/Database.h"
#include "store/bootstrap.h"
#include "store/OutputFile.h"

namespace desk {

namespace {

// Bar row r of the list as its variant has it; false when the variant
// dropped it.
bool barRow(int r, int variant, QVariantList& v, const SampleList& s) {
    // A row drops only when `variant` is positive. For example, with variant 1 the rows 1, 30, 59
    // and so on drop, and with variant 2 the rows 2, 31 and so on.
    if (variant > 0 && r % 29 == variant % 29) return false;
    const int size = 3 + r % 6;
    const int length = 150 + (r * 37) % 1050;
    // For example, with variant 1 the rows 16, 33 and 50 get one extra piece, because their `r +
    // 1` is a multiple of 17.
    const int pieces = 1 + r % 9 + (variant > 0 && (r + variant) % 17 == 0 ? 1 : 0);
    // Row 7 of variant 0 gives size 4, length 409, 8 pieces, `Fila` 8, mark "4409R" and a total of
    // 16. Every 25 rows start a new element, so row 25 opens "E2".
    const int row = r % 25 + 1;
    // The values follow the column order of the `Listad` insert in `writeSample` one for one, so a
    // column added there needs a value added here in the same place. Unit and line weights are
    // left at 0.
    v = {QStringLiteral("FI"),
         s.cliente,
         s.obra,
         QStringLiteral("Unico"),
         s.lista,
         QStringLiteral("E%1").arg(r / 25 + 1),
         QStringLiteral("1"),
         QStringLiteral("1"),
         QString::number(row),
         row,
         QStringLiteral("%1%2R").arg(size).arg(length),
         2,
         0,
         pieces,
         2 * pieces,
         QStringLiteral("W60"),
         QString::number(size),
         QStringLiteral("000"),
         QStringLiteral("Recta"),
         QString::number(length),
         0,
         0,
         QStringLiteral("000.jpg"),
         QStringLiteral("A"),
         length,
         QStringLiteral("L")};
    return true;
}

} // namespace

// For example, n from 0 to 5 all go to client "C0001": n 0 to 2 give project "1" with lists 1 to
// 3, and n 3 to 5 give project "2". Then n 6 starts "C0002". `variant` stays 0.
SampleList sampleNumber(int n, int rows) {
    SampleList s;
    const int client = n / 6 + 1;
    s.cliente = QStringLiteral("C%1").arg(client, 4, 10, QLatin1Char('0'));
    s.clienteNombre = QStringLiteral("Constructora %1").arg(client);
    s.obra = QString::number(n / 3 % 2 + 1);
    s.obraNombre = QStringLiteral("Obra %1 de %2").arg(s.obra, s.clienteNombre);
    s.lista = QStringLiteral("Lista %1").arg(n % 3 + 1);
    s.rows = rows;
    return s;
}

void writeSample(const store::ProgramFolder& program, const QString& path, const SampleList& s) {
    const store::WriteOutcome copied =
        store::copyFile(program.file(store::kExchangeTemplate), path);
    // A failed copy is turned into a `store::Error` carrying the copy's message and code 0.
    if (!copied.written) throw store::Error(copied.error, 0);
    auto db = store::Database::open(path, store::Database::Mode::ReadWrite);
    auto tx = db->transaction();
    db->execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre, Nit, Cc, Consecutivo) "
                               "VALUES (?, ?, 1, 0, 1)"),
                s.cliente, s.clienteNombre);
    db->execute(QStringLiteral("INSERT INTO Obras (Empresa, Codigo, Nombre, Ciudad, Marca, "
                               "Centimetros) VALUES (?, ?, ?, 'Bogota', 0, 1)"),
                s.cliente, s.obra, s.obraNombre);
    db->execute(QStringLiteral("INSERT INTO ContactosObras (Empresa, Obra, Codigo, Tipo, Nombre) "
                               "VALUES (?, ?, '1', '2', 'Residente')"),
                s.cliente, s.obra);
    db->execute(QStringLiteral("INSERT INTO Lista (Cliente, Obra, Frente, Lista, Identificacion, "
                               "OrdenC, Zona, Plano, Fecha, Desde, Hasta, Pesop, PesoE) VALUES "
                               "(?, ?, 'Unico', ?, ' ', ?, ' ', ' ', '2025-03-01', '2025-03-01', "
                               "'2025-03-01', 0, 0)"),
                s.cliente, s.obra, s.lista, QStringLiteral("OC-%1").arg(s.variant));
    const QString bar = QStringLiteral(
        "INSERT INTO Listad (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Marca, "
        "Fila, MarcaL, CantidadE, PesoE, Cantidad, Total, Calidad, Diametro, Figura, NFigura, "
        "Longitud, PesoU, PesoT, Imagen, M1, L1, T1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QVariantList values;
    // The loop runs `variant` rows past `rows` so that the new rows are added at the end. A
    // dropped index inserts nothing, so the list gets `rows` bar rows in all.
    for (int r = 0; r < s.rows + s.variant; ++r)
        if (barRow(r, s.variant, values, s)) db->executeWith(bar, values);
    const QString other =
        QStringLiteral("INSERT INTO Listad (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, "
                       "Plano, Marca, Fila, CantidadE, Cantidad, Total, PesoU, PesoT) VALUES (?, "
                       "?, ?, 'Unico', ?, 'Productos Stock', ?, '001', ?, 1, 1, ?, ?, 0, 0)");
    // A single stock product row sits in its own "Productos Stock" element.
    db->execute(other, QStringLiteral("PS"), s.cliente, s.obra, s.lista, QStringLiteral("PS001"),
                QStringLiteral("06"), 10, 10);
    // A catalogue mesh, as the mesh grid stores it: the sheet's length in
    // metres, its width in L14, the unit of sale in NFigura.
    db->execute(
        QStringLiteral("INSERT INTO Listad (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, "
                       "Plano, Marca, Fila, CantidadE, Cantidad, Total, PesoU, PesoT, Longitud, "
                       "L14, NFigura) VALUES ('MA', ?, ?, 'Unico', ?, 'Productos Stock', 'MA001', "
                       "'001', 'M131', 1, 1, 3, 3, 0, 0, '6', 2.35, 'UN')"),
        s.cliente, s.obra, s.lista);
    // A mesh plate with a single detail row, apart from the catalogue mesh in `Listad`.
    db->execute(QStringLiteral("INSERT INTO DigitaMallas (Cliente, Obra, Frente, Lista, Numero) "
                               "VALUES (?, ?, 'Unico', ?, 'Placa 1')"),
                s.cliente, s.obra, s.lista);
    db->execute(QStringLiteral("INSERT INTO DigitaDMallas (Cliente, Obra, Frente, Lista, Numero, "
                               "Fila, Cantidad, DimLong, DimTrans) VALUES (?, ?, 'Unico', ?, "
                               "'Placa 1', 1, 2, 600, 235)"),
                s.cliente, s.obra, s.lista);
    // Nothing is written unless every insert above succeeded, because a throw skips this commit.
    tx.commit();
}

} // namespace desk
