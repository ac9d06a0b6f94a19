/*
 * Compares two revisions of a list row by row and renders the result as text, JSON or a report
 * document. `keyed` gives each row an identity key built from its place, its mark (or its grid
 * row) and its turn among rows with the same key. `compare` pairs old and new rows by that key
 * into added, removed and changed bars. It also tracks weight per row key inside each size or
 * code. The three outputs only read a finished `Changes`; they rely on added bars carrying
 * `after`, removed bars `before`, and changed bars both.
 */
#include "desk/changes.h"

#include "store/numbers.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>

namespace desk {

namespace {

using Kind = BarChange::Kind;

// Absolute tolerance, so values read back from text still compare equal.
bool same(double a, double b) { return std::abs(a - b) < 1e-9; }

QString keyOf(const exchange::ListRow& r, int turn) {
    // An unmarked row is identified by its grid row, e.g. "#17".
    const QString mark =
        r.marca.trimmed().isEmpty() ? QStringLiteral("#%1").arg(r.fila) : r.marca.trimmed();
    // The unit separator keeps fields from running together: without it, element "V1" with number
    // "2" would collide with "V" and "12".
    const QChar sep(0x1f);
    return r.tipo + sep + r.elemento + sep + r.numero + sep + r.plano + sep + mark + sep +
           QString::number(turn);
}

// Each row with its key, in list order.
std::vector<std::pair<QString, const exchange::ListRow*>>
keyed(const std::vector<exchange::ListRow>& rows) {
    QHash<QString, int> turns;
    std::vector<std::pair<QString, const exchange::ListRow*>> out;
    out.reserve(rows.size());
    for (const exchange::ListRow& r : rows) {
        const QString base = keyOf(r, 0);
        // The first row with a given base key gets turn 0 and the next gets turn 1. Repeats are
        // therefore paired by order: if the first of two "A1" rows is removed, the old second is
        // the one reported removed, and the old first is compared with the surviving row.
        out.push_back({keyOf(r, turns[base]++), &r});
    }
    return out;
}

bool sameDims(const exchange::ListRow& a, const exchange::ListRow& b) {
    if (a.dims.size() != b.dims.size()) return false;
    for (size_t i = 0; i < a.dims.size(); ++i)
        if (a.dims[i].letter != b.dims[i].letter || !same(a.dims[i].number(), b.dims[i].number()))
            return false;
    // Dimensions must match letter by letter, in order; the length is compared with them.
    return same(a.longitud, b.longitud);
}

QStringList differences(const exchange::ListRow& a, const exchange::ListRow& b) {
    QStringList what;
    if (a.diametro != b.diametro) what << QStringLiteral("diámetro");
    if (a.figura != b.figura) what << QStringLiteral("figura");
    if (!sameDims(a, b)) what << QStringLiteral("medidas");
    // Weight is not compared: it follows from size, shape and pieces.
    if (!same(a.cantidad, b.cantidad) || !same(a.cantidadE, b.cantidadE) || !same(a.total, b.total))
        what << QStringLiteral("piezas");
    return what;
}

int order(const QString& tipo) {
    // Any type other than FI or PS gets order 2, which `kindName` calls "Mallas".
    return tipo == QLatin1String("FI") ? 0 : tipo == QLatin1String("PS") ? 1 : 2;
}

QString kindName(int order) {
    return order == 0   ? QStringLiteral("Barras")
           : order == 1 ? QStringLiteral("Productos stock")
                        : QStringLiteral("Mallas");
}

// Bar sizes by number with ribbed wire ("5.5mm") after them; codes by text.
bool codeBefore(int order, const QString& a, const QString& b) {
    if (order != 0) return a < b;
    const bool wa = a.contains(QLatin1String("mm")), wb = b.contains(QLatin1String("mm"));
    // For bars only, plain sizes come before "mm" wire. With a lone "mm" on one side, a sorts
    // first exactly when b is the wire.
    if (wa != wb) return wb;
    const double na = store::leadingNumber(a), nb = store::leadingNumber(b);
    // Leading numbers order sizes numerically ("8" before "10"); text breaks ties.
    return na != nb ? na < nb : a < b;
}

QString num(double v, int decimals = 0) { return store::formatThousands(v, decimals); }

QString describeRow(const exchange::ListRow& r) {
    QStringList dims;
    for (const editor::Dimension& d : r.dims)
        dims << d.letter + QLatin1Char('=') + store::formatNumber(d.number());
    // Non-bar rows are described only by their total units.
    if (r.tipo != QLatin1String("FI"))
        return QStringLiteral("%1 unidades").arg(store::formatNumber(r.total));
    return QStringLiteral("#%1 figura %2, %3 cm%4, %5 × %6 piezas")
        .arg(r.diametro, r.figura, store::formatNumber(r.longitud),
             dims.isEmpty() ? QString() : QStringLiteral(" (") + dims.join(QLatin1Char(' ')) + ')',
             store::formatNumber(r.cantidadE), store::formatNumber(r.cantidad));
}

QString place(const BarChange& c) {
    QString where = QStringLiteral("%1 %2").arg(c.elemento, c.numero);
    if (!c.plano.trimmed().isEmpty()) where += QStringLiteral(" (plano %1)").arg(c.plano);
    // An empty mark shows as "-".
    return where +
           QStringLiteral(", marca %1").arg(c.marca.isEmpty() ? QStringLiteral("-") : c.marca);
}

QString kindWord(Kind k) {
    switch (k) {
    case Kind::Added: return QStringLiteral("agregada");
    case Kind::Removed: return QStringLiteral("quitada");
    case Kind::Changed: return QStringLiteral("cambiada");
    }
    return {};
}

QJsonObject rowJson(const exchange::ListRow& r) {
    QJsonObject dims;
    for (const editor::Dimension& d : r.dims) dims.insert(d.letter, d.number());
    return {{"diametro", r.diametro}, {"figura", r.figura},       {"longitud", r.longitud},
            {"medidas", dims},        {"cantidadE", r.cantidadE}, {"cantidad", r.cantidad},
            {"total", r.total},       {"peso", r.pesoT}};
}

} // namespace

// Counts bars of one kind by scanning all of them.
int Changes::count(Kind kind) const {
    int n = 0;
    for (const BarChange& c : bars) n += c.kind == kind ? 1 : 0;
    return n;
}

Changes compare(const std::vector<exchange::ListRow>& before,
                const std::vector<exchange::ListRow>& after) {
    Changes out;
    // `old` and `now` keep list order, which sets the order of `bars`: removed and changed in old
    // order, then added in new order.
    const auto old = keyed(before), now = keyed(after);
    QHash<QString, const exchange::ListRow*> oldByKey, nowByKey;
    for (const auto& [k, r] : old) oldByKey.insert(k, r);
    for (const auto& [k, r] : now) nowByKey.insert(k, r);

    struct Weight {
        double before = 0, after = 0;
    };
    // Per row key and code: each row's weight moves from its old code to its new one.
    auto weightKey = [](const exchange::ListRow& r) {
        // Bars are weighed by diameter, while other kinds are weighed by their mark as code.
        const int o = order(r.tipo);
        return std::make_pair(o, o == 0 ? r.diametro : r.marca);
    };
    // A changed bar takes its identifying fields from the new row, because the caller passes `*a`.
    auto note = [](const exchange::ListRow& r, Kind kind, const exchange::ListRow* b,
                   const exchange::ListRow* a, QStringList what = {}) {
        BarChange c;
        c.kind = kind;
        c.tipo = r.tipo;
        c.elemento = r.elemento;
        c.numero = r.numero;
        c.plano = r.plano;
        c.marca = r.marca;
        if (b) c.before = *b;
        if (a) c.after = *a;
        c.what = std::move(what);
        return c;
    };
    // Weight is kept per code and then per row key, so a row whose size changes moves its weight
    // between codes. Row K going from #10 (50 kg) to #12 (55 kg) gives #10 removed 50 and #12
    // added 55.
    std::map<std::pair<int, QString>, std::map<QString, Weight>> weights;
    for (const auto& [k, r] : old) {
        weights[weightKey(*r)][k].before += r->pesoT;
        // A key missing from the new revision means the bar was removed; a key present in both is
        // a change only if `differences` finds something.
        const exchange::ListRow* a = nowByKey.value(k);
        if (!a) out.bars.push_back(note(*r, Kind::Removed, r, nullptr));
        else if (QStringList what = differences(*r, *a); !what.isEmpty())
            out.bars.push_back(note(*a, Kind::Changed, r, a, what));
    }
    for (const auto& [k, r] : now) {
        // Every new row adds its weight, matched or not; added bars are those whose key the old
        // revision lacks.
        weights[weightKey(*r)][k].after += r->pesoT;
        if (!oldByKey.contains(k)) out.bars.push_back(note(*r, Kind::Added, nullptr, r));
    }
    std::vector<std::pair<std::pair<int, QString>, WeightChange>> lines;
    for (const auto& [code, rows] : weights) {
        WeightChange w{kindName(code.first), code.second};
        for (const auto& [k, wt] : rows) {
            // Deltas are summed per row, not netted per code: one row up 5 kg and another down 5
            // kg under the same code give added 5 and removed 5.
            const double delta = wt.after - wt.before;
            if (delta > 0) w.added += delta;
            else w.removed -= delta;
        }
        // Codes where nothing moved are left out.
        if (w.added > 1e-9 || w.removed > 1e-9) lines.push_back({code, w});
    }
    // Sorted by kind order (bars, stock products, meshes), then by `codeBefore` within a kind.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        if (a.first.first != b.first.first) return a.first.first < b.first.first;
        return codeBefore(a.first.first, a.first.second, b.first.second);
    });
    for (auto& l : lines) out.weights.push_back(l.second);
    return out;
}

QString changesText(const ChangesTitle& t, const Changes& c) {
    QStringList lines;
    lines << QStringLiteral("Cambios de la lista %1 (%2 / %3), revisión %4 a %5")
                 .arg(t.lista, t.clienteNombre, t.obraNombre)
                 .arg(c.from)
                 .arg(c.to);
    lines << QStringLiteral("Barras agregadas: %1, quitadas: %2, cambiadas: %3")
                 .arg(c.count(Kind::Added))
                 .arg(c.count(Kind::Removed))
                 .arg(c.count(Kind::Changed));
    // The dereferences rely on the kind invariant set by `note`: added bars have `after`, removed
    // bars `before`, and changed bars both.
    for (const BarChange& b : c.bars) {
        switch (b.kind) {
        case Kind::Added:
            lines << QStringLiteral("+ %1: %2").arg(place(b), describeRow(*b.after));
            break;
        case Kind::Removed:
            lines << QStringLiteral("- %1: %2").arg(place(b), describeRow(*b.before));
            break;
        case Kind::Changed:
            lines << QStringLiteral("~ %1 (%2): %3 → %4")
                         .arg(place(b), b.what.join(QStringLiteral(", ")), describeRow(*b.before),
                              describeRow(*b.after));
            break;
        }
    }
    // The weight section appears only when some weight moved.
    if (!c.weights.empty()) {
        lines << QStringLiteral("Peso agregado y quitado (kg):");
        for (const WeightChange& w : c.weights)
            lines << QStringLiteral("  %1 %2: agregado %3, quitado %4")
                         .arg(w.kind, w.code, num(w.added, 2), num(w.removed, 2));
    }
    return lines.join(QLatin1Char('\n'));
}

QByteArray changesJson(const ChangesTitle& t, const Changes& c) {
    QJsonArray bars;
    for (const BarChange& b : c.bars) {
        QJsonObject o{{"cambio", kindWord(b.kind)}, {"tipo", b.tipo},   {"elemento", b.elemento},
                      {"numero", b.numero},         {"plano", b.plano}, {"marca", b.marca}};
        // "antes" and "despues" are present only when the bar has them, and "que" only for a
        // changed bar.
        if (b.before) o.insert("antes", rowJson(*b.before));
        if (b.after) o.insert("despues", rowJson(*b.after));
        if (!b.what.isEmpty()) o.insert("que", QJsonArray::fromStringList(b.what));
        bars.append(o);
    }
    QJsonArray weights;
    for (const WeightChange& w : c.weights)
        weights.append(QJsonObject{
            {"clase", w.kind}, {"codigo", w.code}, {"agregado", w.added}, {"quitado", w.removed}});
    const QJsonObject root{
        {"cliente", t.cliente},
        {"obra", t.obra},
        {"lista", t.lista},
        {"desde", c.from},
        {"hasta", c.to},
        {"agregadas", c.count(Kind::Added)},
        {"quitadas", c.count(Kind::Removed)},
        {"cambiadas", c.count(Kind::Changed)},
        {"barras", bars},
        {"pesos", weights},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The report uses two tables: 0 holds the bars and 1 the weights. Rows point to them by index, and
// a table's titles and lines appear only when it has something to show.
reports::Document changesDocument(const ChangesTitle& t, const Changes& c, const QString& date) {
    using namespace reports;
    Document d;
    d.header.title = QStringLiteral("Cambios de la revisión %1 a la %2").arg(c.from).arg(c.to);
    d.header.lines << QStringLiteral("Cliente: %1 (%2)    Obra: %3 (%4)")
                          .arg(t.clienteNombre, t.cliente, t.obraNombre, t.obra)
                   << QStringLiteral("Lista: %1").arg(t.lista);
    d.header.date = date;
    d.tables.push_back({{{QStringLiteral("Cambio"), 20},
                         {QStringLiteral("Elemento"), 45},
                         {QStringLiteral("Marca"), 20},
                         {QStringLiteral("Antes"), 55},
                         {QStringLiteral("Ahora"), 55}}});
    d.tables.push_back({{{QStringLiteral("Clase"), 50},
                         {QStringLiteral("Código"), 40},
                         {QStringLiteral("Agregado kg"), 50, Align::Right},
                         {QStringLiteral("Quitado kg"), 50, Align::Right}}});
    // Each returned reference is used before the next `add`, which pushes another row.
    auto add = [&](RowKind kind, double height, QStringList cells, int table = -1) -> Row& {
        Row r;
        r.kind = kind;
        r.height = height;
        r.cells = std::move(cells);
        r.table = table;
        d.rows.push_back(std::move(r));
        return d.rows.back();
    };
    add(RowKind::Note, 6.5,
        {QStringLiteral("Barras agregadas: %1    quitadas: %2    cambiadas: %3")
             .arg(c.count(Kind::Added))
             .arg(c.count(Kind::Removed))
             .arg(c.count(Kind::Changed))});
    add(RowKind::Space, 4, {});
    if (!c.bars.empty()) {
        add(RowKind::ColumnTitles, 9,
            {QStringLiteral("Cambio"), QStringLiteral("Elemento"), QStringLiteral("Marca"),
             QStringLiteral("Antes"), QStringLiteral("Ahora")},
            0)
            .opens = 2;
        for (const BarChange& b : c.bars) {
            QString where = b.elemento + QLatin1Char(' ') + b.numero;
            if (!b.plano.trimmed().isEmpty()) where += QStringLiteral(" pl. ") + b.plano;
            Row& r = add(RowKind::Line, 10,
                         {kindWord(b.kind), where, b.marca,
                          b.before ? describeRow(*b.before) : QString(),
                          b.after ? describeRow(*b.after) : QString()},
                         0);
            // Removed bars take the Transport tint, added bars none, and changed bars Fabrication.
            r.tint = b.kind == Kind::Removed ? Tint::Transport
                     : b.kind == Kind::Added ? Tint::None
                                             : Tint::Fabrication;
        }
        add(RowKind::Space, 4, {}).closes = 2;
    }
    if (!c.weights.empty()) {
        add(RowKind::ColumnTitles, 9,
            {QStringLiteral("Clase"), QStringLiteral("Código"), QStringLiteral("Agregado kg"),
             QStringLiteral("Quitado kg")},
            1)
            .opens = 2;
        for (const WeightChange& w : c.weights)
            add(RowKind::Line, 6.5, {w.kind, w.code, num(w.added, 2), num(w.removed, 2)}, 1);
        add(RowKind::Space, 4, {}).closes = 2;
    }
    return d;
}

} // namespace desk
