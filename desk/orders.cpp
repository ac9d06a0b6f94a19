/*
 * Reads and updates the desk's orders in PostgreSQL. The `listas` table, joined with client, site
 * and current revision, is turned into `Order` values through a fixed column order. Order states
 * are mapped to database codes and to user-facing names, and keys are parsed from
 * "cliente/obra/lista" text. A revision's rows are read back as `ListRow` values in the desktop's
 * export order. Every function works within a caller-supplied transaction and commits nothing
 * itself.
 */
#include "desk/orders.h"

#include "desk/server.h"
#include "editor/model/barrow.h"
#include "store/numbers.h"

namespace desk {

namespace {

// These codes are stored in `listas.estado`; `fromCode` maps them back.
const char* code(State s) {
    switch (s) {
    case State::Recibido: return "recibido";
    case State::Revisado: return "revisado";
    case State::EnProduccion: return "en_produccion";
    }
    return "recibido";
}

// Any unknown code reads as Recibido.
State fromCode(const QString& c) {
    if (c == QLatin1String("revisado")) return State::Revisado;
    if (c == QLatin1String("en_produccion")) return State::EnProduccion;
    return State::Recibido;
}

// No WHERE clause, and a trailing space, so callers append their own filter. Joining `revisiones`
// on `l.revision` yields only the current revision's row count and weight, and the column order
// matches the indexes in `orderOf`.
const char* const kOrderColumns =
    "SELECT l.cliente, l.obra, l.lista, c.nombre, o.nombre, l.frente, l.estado, l.revision, "
    "extract(epoch FROM l.recibida)::bigint, extract(epoch FROM l.actualizada)::bigint, "
    "r.filas, r.peso FROM listas l JOIN clientes c ON c.cliente = l.cliente "
    "JOIN obras o ON o.cliente = l.cliente AND o.obra = l.obra "
    "JOIN revisiones r ON r.cliente = l.cliente AND r.obra = l.obra AND r.lista = l.lista "
    "AND r.revision = l.revision ";

Order orderOf(const pqxx::row& r) {
    Order o;
    o.key = {fromUtf8(r[0]), fromUtf8(r[1]), fromUtf8(r[2])};
    o.clienteNombre = fromUtf8(r[3]);
    o.obraNombre = fromUtf8(r[4]);
    o.frente = fromUtf8(r[5]);
    o.state = fromCode(fromUtf8(r[6]));
    o.revision = r[7].as<int>();
    // Stored timestamps come back as whole epoch seconds.
    o.recibida = QDateTime::fromSecsSinceEpoch(r[8].as<long long>());
    o.actualizada = QDateTime::fromSecsSinceEpoch(r[9].as<long long>());
    o.rows = r[10].as<int>();
    o.weight = r[11].as<double>();
    return o;
}

// Folding makes names compare loosely: "En_Producción" and "en-produccion" both become "en
// produccion".
QString folded(QString s) {
    s = s.trimmed().toLower();
    s.replace(QChar(0xf3), QLatin1Char('o')); // "producción"
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    s.replace(QLatin1Char('-'), QLatin1Char(' '));
    return s;
}

} // namespace

QString stateName(State state) {
    switch (state) {
    case State::Recibido: return QStringLiteral("recibido");
    case State::Revisado: return QStringLiteral("revisado");
    case State::EnProduccion: return QStringLiteral("en producción");
    }
    return {};
}

std::optional<State> stateNamed(const QString& name) {
    const QString n = folded(name);
    for (State s : {State::Recibido, State::Revisado, State::EnProduccion})
        if (folded(stateName(s)) == n) return s;
    // A bare "produccion" is also accepted.
    if (n == QLatin1String("produccion")) return State::EnProduccion;
    return std::nullopt;
}

std::optional<OrderKey> orderKeyNamed(const QString& text) {
    const int a = text.indexOf(QLatin1Char('/'));
    const int b = a < 0 ? -1 : text.indexOf(QLatin1Char('/'), a + 1);
    // There must be text before the first slash, text between the slashes, and text after the
    // second: "a/b/c" parses, "a//c" and "a/b/" do not, and "a/b/c/d" gives lista "c/d".
    if (a <= 0 || b <= a + 1 || b == text.size() - 1) return std::nullopt;
    return OrderKey{text.left(a).trimmed(), text.mid(a + 1, b - a - 1).trimmed(),
                    text.mid(b + 1).trimmed()};
}

QString orderKeyText(const OrderKey& key) {
    return key.cliente + QLatin1Char('/') + key.obra + QLatin1Char('/') + key.lista;
}

std::vector<Order> orders(pqxx::transaction_base& tx, std::optional<State> state) {
    const std::string sql = std::string(kOrderColumns) +
                            "WHERE ($1::text IS NULL OR l.estado = $1) "
                            "ORDER BY l.actualizada, l.cliente, l.obra, l.lista";
    // A NULL parameter makes the `$1::text IS NULL` test true, so every state matches.
    const std::optional<std::string> filter =
        state ? std::optional<std::string>(code(*state)) : std::nullopt;
    std::vector<Order> out;
    for (const pqxx::row& r : tx.exec_params(sql, filter)) out.push_back(orderOf(r));
    return out;
}

std::optional<Order> order(pqxx::transaction_base& tx, const OrderKey& key) {
    const pqxx::result r = tx.exec_params(
        std::string(kOrderColumns) + "WHERE l.cliente = $1 AND l.obra = $2 AND l.lista = $3",
        utf8(key.cliente), utf8(key.obra), utf8(key.lista));
    // Only the first row is used.
    if (r.empty()) return std::nullopt;
    return orderOf(r[0]);
}

void setState(pqxx::transaction_base& tx, const OrderKey& key, State state) {
    const pqxx::result r = tx.exec_params(
        "UPDATE listas SET estado = $4, actualizada = now() WHERE cliente = $1 AND obra = $2 "
        "AND lista = $3 RETURNING revision",
        utf8(key.cliente), utf8(key.obra), utf8(key.lista), code(state));
    // RETURNING tells whether any row was updated; with no match, the missing list is reported as
    // Error.
    if (r.empty())
        throw Error(QStringLiteral("La mesa no tiene la lista %1.").arg(orderKeyText(key)));
}

std::vector<exchange::ListRow> revisionRows(pqxx::transaction_base& tx, const OrderKey& key,
                                            int revision) {
    std::string sql = "SELECT tipo, elemento, numero, plano, marca, marcal, fila, cantidade, "
                      "cantidad, total, calidad, diametro, figura, nfigura, longitud, pesou, "
                      "pesot, codigo, fabricacion, transporte";
    // Each dimension slot adds three columns (m, t, l), starting at column 20 after the 20 fixed
    // ones.
    for (int k = 1; k <= editor::kDimensionSlots; ++k)
        sql += ", m" + std::to_string(k) + ", t" + std::to_string(k) + ", l" + std::to_string(k);
    // The order the desktop's exports read a list in (bars first, elements by
    // name then number, then grid row), names compared without case as there.
    sql += " FROM filas WHERE cliente = $1 AND obra = $2 AND lista = $3 AND revision = $4 "
           "ORDER BY tipo <> 'FI', upper(tipo), upper(elemento), length(numero), upper(numero), "
           "upper(plano), fila, orden";
    std::vector<exchange::ListRow> rows;
    const pqxx::result result =
        tx.exec_params(sql, utf8(key.cliente), utf8(key.obra), utf8(key.lista), revision);
    rows.reserve(result.size());
    // A NULL numeric field reads as 0.
    auto number = [](const pqxx::field& f) { return f.is_null() ? 0.0 : f.as<double>(); };
    for (const pqxx::row& r : result) {
        exchange::ListRow row;
        row.tipo = fromUtf8(r[0]);
        row.elemento = fromUtf8(r[1]);
        row.numero = fromUtf8(r[2]);
        row.plano = fromUtf8(r[3]);
        row.marca = fromUtf8(r[4]);
        row.marcaL = fromUtf8(r[5]);
        row.fila = int(number(r[6]));
        row.cantidadE = number(r[7]);
        row.cantidad = number(r[8]);
        row.total = number(r[9]);
        row.calidad = fromUtf8(r[10]);
        row.diametro = fromUtf8(r[11]);
        row.figura = fromUtf8(r[12]);
        row.nFigura = fromUtf8(r[13]);
        row.longitud = store::leadingNumber(fromUtf8(r[14]));
        row.pesoU = number(r[15]);
        row.pesoT = number(r[16]);
        // The three flags are stored as codes: 1 for codigo, 2 for fabricacion and 3 for
        // transporte.
        row.codigo = number(r[17]) == 1;
        row.fabricacion = number(r[18]) == 2;
        row.transporte = number(r[19]) == 3;
        for (int k = 0; k < editor::kDimensionSlots; ++k) {
            const int at = 20 + 3 * k;
            QString letter = fromUtf8(r[at]);
            // Slots with no letter are skipped, so `dims` holds only filled slots, in slot order.
            if (letter.isEmpty()) continue;
            std::optional<double> value;
            if (!r[at + 2].is_null()) value = r[at + 2].as<double>();
            row.dims.push_back({std::move(letter), fromUtf8(r[at + 1]), value});
        }
        if (row.isMesh()) {
            // As the desktop reads a mesh line: its sheet width in L14, the
            // unit the mesh grid showed in NFigura.
            const pqxx::field width = r[20 + 3 * 13 + 2];
            row.ancho = width.is_null() ? 0.0 : width.as<double>();
            row.unidad = row.nFigura;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace desk
