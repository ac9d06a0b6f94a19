#include "editor/storage/summary.h"

#include "editor/storage/grouping.h"
#include "editor/storage/specialmeshes.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantList>

#include <sqlite3.h>

#include <array>
#include <deque>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

namespace {

using grouping::Cell;
using grouping::Statement;
using grouping::Sum;

// The summary is grouped here, in one pass over the list's lines, rather
// than by a GROUP BY per kind of row: SQLite sorts every group on case-blind
// text keys, which cost more than the save's own inserts. The rows are those
// the GROUP BY statements give, value for value: text columns compare as
// ListaD's NOCASE does, a group shows its first line's values and sums its
// weights in the order the list index reads the lines, SQLite rounds the
// weights, and groups are written in key order.

enum Column {
    Tipo,
    Cliente,
    Obra,
    Frente,
    Lista,
    Elemento,
    Numero,
    Marca,
    MarcaL,
    Calidad,
    Diametro,
    Figura,
    Longitud,
    kTextColumns
};
// The weight rounded to grams by SQLite's round() and the weight as stored.
constexpr int kRounded = kTextColumns, kPesoT = kTextColumns + 1;

#define ZAFRO_SUMMARY_COLUMNS                                                                      \
    "SELECT Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Marca, MarcaL, Calidad, "        \
    "Diametro, Figura, Longitud, Round(PesoT, 3), PesoT, rowid AS Fila_ FROM ListaD "
// The list index's order, written out: a group's weights are summed and its
// first line taken in this order whichever lines of it are read.
const QString kReadLines =
    QStringLiteral(ZAFRO_SUMMARY_COLUMNS "WHERE Cliente = ? AND Obra = ? AND Lista = ? "
                                         "ORDER BY MarcaL, rowid");
// An element's own lines.
const QString kReadElement = QStringLiteral(
    ZAFRO_SUMMARY_COLUMNS "WHERE Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ? AND "
                          "Elemento = ? AND Numero = ? AND Plano = ?");
// Every line of the groups an element's lines fall in: the lines of its
// name and number in its sector, and those of the stock bars' marks (a JSON
// array) anywhere in the list.
// (The element's index named: for the order asked, the list index would
// read the whole list.)
const QString kReadGroups = QStringLiteral(
    ZAFRO_SUMMARY_COLUMNS "INDEXED BY ListaD_Elemento WHERE Cliente = ?1 AND Obra = ?2 AND "
                          "Frente = ?4 AND Lista = ?3 AND "
                          "Elemento = ?5 AND Numero = ?6 UNION " ZAFRO_SUMMARY_COLUMNS
                          "WHERE Cliente = ?1 AND Obra = ?2 AND Lista = ?3 AND MarcaL IN "
                          "(SELECT value FROM json_each(?7)) ORDER BY MarcaL, Fila_");
#undef ZAFRO_SUMMARY_COLUMNS

// One line of the list: its text columns' bytes in one buffer. Read while
// the caller holds the connection's mutex, so each value is read through
// one call rather than three that each take it.
class Line {
public:
    explicit Line(sqlite3_stmt* st) {
        std::array<size_t, kTextColumns> start{};
        for (int c = 0; c < kTextColumns; ++c) {
            sqlite3_value* value = sqlite3_column_value(st, c);
            int type = sqlite3_value_type(value);
            start[size_t(c)] = bytes_.size();
            if (type != SQLITE_NULL) {
                if (type != SQLITE_BLOB) type = SQLITE_TEXT;
                const void* v = type == SQLITE_BLOB
                                    ? sqlite3_value_blob(value)
                                    : static_cast<const void*>(sqlite3_value_text(value));
                if (v)
                    bytes_.append(static_cast<const char*>(v), size_t(sqlite3_value_bytes(value)));
            }
            cells_[size_t(c)].type = type;
        }
        // Views once the buffer has stopped growing.
        for (size_t c = 0; c < kTextColumns; ++c) {
            const size_t end = c + 1 < kTextColumns ? start[c + 1] : bytes_.size();
            cells_[c].raw = std::string_view(bytes_).substr(start[c], end - start[c]);
        }
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    const Cell& operator[](Column c) const { return cells_[size_t(c)]; }
    bool stockLength() const {
        const Cell& l = cells_[Longitud];
        return l.is("600") || l.is("900") || l.is("1200");
    }

private:
    std::string bytes_;
    std::array<Cell, kTextColumns> cells_;
};

// The groups of one kind of summary row, in key order, each with the first
// line it took (whose values a GROUP BY shows) and its weight.
class Grouping {
public:
    explicit Grouping(std::vector<Column> key) : groups_(Less{std::move(key)}) {}
    struct Group {
        const Line* first = nullptr;
        Sum peso;
    };
    void add(const Line& line, sqlite3_value* weight) {
        Group& g = groups_[&line];
        if (!g.first) g.first = &line;
        g.peso.add(weight);
    }
    const Group* find(const Line& line) const {
        auto it = groups_.find(&line);
        return it == groups_.end() ? nullptr : &it->second;
    }
    template <typename F> void forEach(F f) const {
        for (const auto& [k, g] : groups_) f(g);
    }

private:
    // Lines ordered by the key columns, as GROUP BY sorts them.
    struct Less {
        std::vector<Column> key;
        bool operator()(const Line* a, const Line* b) const {
            for (Column c : key)
                if (const int r = compare((*a)[c], (*b)[c])) return r < 0;
            return false;
        }
    };
    std::map<const Line*, Group, Less> groups_;
};

// A summary row to write: its ten text columns and its weight.
struct SummaryRow {
    std::array<Cell, 10>
        cells; // Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Diametro, Calidad, Marca
    enum { Null, Whole, Real } kind = Null;
    long long whole = 0;
    double real = 0;

    // The weight as arithmetic sees it, null as 0 (coalesce(Peso, 0)).
    double kilos() const { return kind == Real ? real : kind == Whole ? double(whole) : 0.0; }
    void setPeso(const Sum& s) {
        if (s.overflow) throw store::Error(QStringLiteral("integer overflow"), SQLITE_ERROR);
        if (s.count == 0) kind = Null;
        else if (s.approx) kind = Real, real = s.real;
        else kind = Whole, whole = s.whole;
    }
};

void bindText(sqlite3_stmt* st, int i, const QByteArray& v) {
    sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

void bindCell(sqlite3_stmt* st, int i, const Cell& c) {
    if (c.isNull()) sqlite3_bind_null(st, i);
    else if (c.type == SQLITE_BLOB)
        sqlite3_bind_blob(st, i, c.raw.data(), int(c.raw.size()), SQLITE_TRANSIENT);
    else sqlite3_bind_text(st, i, c.raw.data(), int(c.raw.size()), SQLITE_TRANSIENT);
}

// Marks of straight stock bars (long and short form) and the item codes the
// supplier sells them under.
struct StockMark {
    const char* longMark;
    const char* shortMark;
    const char* code;
};
constexpr StockMark kMarks[] = {
    {"31200R", "312R", "110000476"},   {"41200R", "412R", "110000477"},
    {"51200R", "512R", "110000478"},   {"61200R", "612R", "110000479"},
    {"71200R", "712R", "110000480"},   {"81200R", "812R", "110000481"},
    {"101200R", "1012R", "110000482"}, {"10600R", "106R", "110000496"},
    {"8600R", "86R", "110000494"},     {"7600R", "76R", "110000492"},
    {"6600R", "66R", "110000490"},     {"5600R", "56R", "110000488"},
    {"4600R", "46R", "110000486"},     {"3600R", "36R", "110000484"},
    {"2600R", "26R", "110000483"},     {"10900R", "109R", "110000497"},
    {"8900R", "89R", "110000495"},     {"7900R", "79R", "110000493"},
    {"6900R", "69R", "110000491"},     {"5900R", "59R", "110000489"},
    {"4900R", "49R", "110000487"},     {"3900R", "39R", "110000485"},
};

// The item code for a mark compared as the summary's Marca column compares
// (ASCII letters case-blind); null when it is none of the stock marks.
const char* itemCodeOf(const Cell& marca) {
    for (const StockMark& m : kMarks)
        for (const char* mark : {m.longMark, m.shortMark})
            if (compare(marca, Cell::text(mark)) == 0) return m.code;
    return nullptr;
}

SummaryRow rowOf(const Line& l, const Cell& tipo, const Cell& elemento, const Cell& numero,
                 const Cell& diametro, const Cell& calidad, const Cell& marca, const Sum& peso) {
    SummaryRow r;
    r.cells = {tipo,     l[Cliente], l[Obra],  l[Frente], l[Lista],
               elemento, numero,     diametro, calidad,   marca};
    r.setPeso(peso);
    return r;
}

} // namespace

QString stockBarItemCode(const QString& marca) {
    for (const StockMark& m : kMarks)
        if (marca.compare(QLatin1String(m.longMark), Qt::CaseInsensitive) == 0 ||
            marca.compare(QLatin1String(m.shortMark), Qt::CaseInsensitive) == 0)
            return QLatin1String(m.code);
    return QString();
}

QStringList stockBarMarks() {
    QStringList out;
    for (const StockMark& m : kMarks)
        out << QLatin1String(m.longMark) << QLatin1String(m.shortMark);
    return out;
}

namespace {

// Which summary rows a group makes: an element's own (stock products, bent
// and straight bars), a stock bar's across the list, a mesh's.
enum class RowKind { OfElement, StockBar, Mesh };

// Every kind of summary row and the groups of lines that make them.
struct Groups {
    // Keyed as the statements grouped, less the columns every line of a kind
    // shares case-blind (client, project and list name, which chose the
    // lines, and the kind), which neither split nor order the groups.
    Grouping stockProducts{{Frente, Elemento, Numero, Marca, Longitud}};
    Grouping bent{{Frente, Elemento, Numero, Diametro, Calidad}};
    Grouping straight{{Frente, Elemento, Numero, Diametro, Calidad}};
    Grouping stockBars{{Frente, Calidad, MarcaL}};
    Grouping meshes{{Frente, Diametro, Calidad, Marca}};
    std::deque<Line> lines;

    // Reads the lines `read` gives (bound, not yet stepped) into their groups.
    void read(sqlite3* h, Statement& read) {
        sqlite3_mutex* mutex = sqlite3_db_mutex(h);
        sqlite3_mutex_enter(mutex);
        struct Leave {
            sqlite3_mutex* m;
            ~Leave() { sqlite3_mutex_leave(m); }
        } leave{mutex};
        while (read.step()) {
            const Line& l = lines.emplace_back(read.get());
            sqlite3_value* rounded = sqlite3_column_value(read.get(), kRounded);
            const bool shape000 = l[Figura].is("000");
            // Straight bars of a stock length are sold as stock items, whatever
            // element they were typed in.
            if (shape000 && l.stockLength()) stockBars.add(l, rounded);
            if (l[Tipo].is("ps") && !shape000 && (l[Longitud].isNull() || !l.stockLength()))
                stockProducts.add(l, rounded);
            if (l[Tipo].is("fi") && !l[Figura].isNull() && !shape000) bent.add(l, rounded);
            // Straight bars of other lengths join their element's row of the same size.
            if (l[Tipo].is("fi") && shape000 && !l[Longitud].isNull() && !l.stockLength())
                straight.add(l, rounded);
            if (l[Tipo].is("ma")) meshes.add(l, sqlite3_column_value(read.get(), kPesoT));
        }
    }

    // The rows in the order the grouping statements wrote them; those of
    // the groups `keep` takes, by the group's first line.
    template <typename Keep> std::vector<SummaryRow> rows(Keep keep) const {
        std::vector<SummaryRow> rows;
        const Cell ps = Cell::text("PS"), psElement = Cell::text("Productos Stock");
        stockProducts.forEach([&](const Grouping::Group& g) {
            const Line& l = *g.first;
            if (keep(l, RowKind::OfElement))
                rows.push_back(rowOf(l, l[Tipo], l[Elemento], l[Numero], ps, Cell::text("W60"),
                                     l[Marca], g.peso));
        });
        bent.forEach([&](const Grouping::Group& g) {
            const Line& l = *g.first;
            if (!keep(l, RowKind::OfElement)) return;
            SummaryRow r = rowOf(l, l[Tipo], l[Elemento], l[Numero], l[Diametro], l[Calidad],
                                 l[Diametro], g.peso);
            if (const Grouping::Group* s = straight.find(l)) {
                // coalesce(Peso, 0) + coalesce(straight, 0); an integral result is
                // stored as a whole number either way.
                SummaryRow add;
                add.setPeso(s->peso);
                r.real = r.kilos() + add.kilos();
                r.kind = SummaryRow::Real;
            }
            rows.push_back(std::move(r));
        });
        stockBars.forEach([&](const Grouping::Group& g) {
            const Line& l = *g.first;
            if (keep(l, RowKind::StockBar))
                rows.push_back(rowOf(l, ps, psElement, Cell::text("PS002"), ps, l[Calidad],
                                     l[MarcaL], g.peso));
        });
        meshes.forEach([&](const Grouping::Group& g) {
            const Line& l = *g.first;
            if (keep(l, RowKind::Mesh))
                rows.push_back(rowOf(l, Cell::text("MA"), psElement, Cell::text("MA002"),
                                     Cell::text(""), l[Calidad], l[Marca], g.peso));
        });
        straight.forEach([&](const Grouping::Group& g) {
            const Line& l = *g.first;
            if (!bent.find(l) && keep(l, RowKind::OfElement))
                rows.push_back(rowOf(l, l[Tipo], l[Elemento], l[Numero], l[Diametro], l[Calidad],
                                     l[Diametro], g.peso));
        });
        return rows;
    }
};

void bindTexts(Statement& st, std::initializer_list<const QString*> values) {
    int i = 1;
    for (const QString* v : values) bindText(st.get(), i++, v->toUtf8());
}

void insertRows(sqlite3* h, std::vector<SummaryRow>& rows) {
    Statement insert(
        h, QStringLiteral(
               "INSERT INTO ResumenListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, "
               "Numero, Diametro, Calidad, Marca, Peso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    sqlite3_stmt* st = insert.get();
    for (SummaryRow& r : rows) {
        // Marks of straight stock bars go under the supplier's item codes.
        if (const char* code = itemCodeOf(r.cells[9])) r.cells[9] = Cell::text(code);
        for (int i = 0; i < 10; ++i) bindCell(st, i + 1, r.cells[size_t(i)]);
        switch (r.kind) {
        case SummaryRow::Null: sqlite3_bind_null(st, 11); break;
        case SummaryRow::Whole: sqlite3_bind_int64(st, 11, r.whole); break;
        case SummaryRow::Real: sqlite3_bind_double(st, 11, r.real); break;
        }
        insert.step();
        sqlite3_reset(st);
    }
}

// The summary's Marca of a stock bar: its item code, or its mark.
Cell stockMarkOf(const Line& l) {
    const char* code = itemCodeOf(l[MarcaL]);
    return code ? Cell::text(code) : l[MarcaL];
}

bool isStockBar(const Line& l) { return l[Figura].is("000") && l.stockLength(); }

} // namespace

void rebuildSummary(store::Database& db, const QString& cliente, const QString& obra,
                    const QString& lista) {
    auto tx = db.transaction();
    sqlite3* h = db.handle();
    // Every line of the list, through the list index.
    Groups groups;
    {
        Statement read(h, kReadLines);
        bindTexts(read, {&cliente, &obra, &lista});
        groups.read(h, read);
    }
    std::vector<SummaryRow> rows = groups.rows([](const Line&, RowKind) { return true; });
    db.executeWith(
        QStringLiteral("DELETE FROM ResumenListaD WHERE Cliente = ? AND Obra = ? AND Lista = ?"),
        {cliente, obra, lista});
    insertRows(h, rows);
    writeSpecialMeshSummary(db, cliente, obra, lista);
    tx.commit();
}

// The element's lines before and after the change.
struct SummaryChange::Touched {
    std::deque<Line> lines;
    bool wholeList = false;

    void note(sqlite3* h, const ElementKey& k) {
        Statement read(h, kReadElement);
        bindTexts(read,
                  {&k.cliente, &k.obra, &k.frente, &k.lista, &k.elemento, &k.numero, &k.plano});
        while (read.step()) {
            const Line& l = lines.emplace_back(read.get());
            // Mesh rows are not told apart one by one; a blob mark is not
            // found again by its text.
            if (l[Tipo].is("ma") || l[MarcaL].type == SQLITE_BLOB) wholeList = true;
        }
    }
};

SummaryChange::SummaryChange(store::Database& db, const ElementKey& element)
    : db_(db), element_(element), touched_(std::make_unique<Touched>()) {
    // The summary's own stock and special-mesh rows carry these names: an
    // element named so is not told apart from them.
    const auto named = [&](const QString& e, const char* n = nullptr) {
        return element_.elemento.compare(e, Qt::CaseInsensitive) == 0 &&
               (!n || element_.numero.compare(QLatin1String(n), Qt::CaseInsensitive) == 0);
    };
    const QString stock = QStringLiteral("Productos Stock");
    touched_->wholeList = element_.frente.isEmpty() || element_.elemento.isEmpty() ||
                          element_.numero.isEmpty() || named(stock, "PS002") ||
                          named(stock, "MA002") || named(kSpecialMeshElement);
    if (!touched_->wholeList) touched_->note(db_.handle(), element_);
}

SummaryChange::~SummaryChange() = default;

void SummaryChange::apply() {
    sqlite3* h = db_.handle();
    Touched& t = *touched_;
    const ElementKey& k = element_;
    if (!t.wholeList) t.note(h, k);
    std::vector<const Line*> stock;
    for (const Line& l : t.lines)
        if (isStockBar(l)) stock.push_back(&l);
    // A user's element named like the stock bars' row would lose its row
    // with theirs.
    if (!stock.empty() && !t.wholeList &&
        !db_.scalar(QStringLiteral("SELECT 1 FROM ListaD WHERE Cliente = ? AND Obra = ? AND "
                                   "Frente = ? AND Lista = ? AND Elemento = 'Productos Stock' "
                                   "AND Numero IN ('PS002', 'MA002') LIMIT 1"),
                    {k.cliente, k.obra, k.frente, k.lista})
             .isNull())
        t.wholeList = true;
    if (t.wholeList) {
        rebuildSummary(db_, k.cliente, k.obra, k.lista);
        return;
    }
    auto tx = db_.transaction();
    // The stock bars' marks, with the other form of a mark and the code that
    // share its summary row.
    QJsonArray marks;
    for (const Line* l : stock) {
        const Cell mark = (*l)[MarcaL];
        marks.append(QString::fromUtf8(mark.raw.data(), qsizetype(mark.raw.size())));
        if (const char* code = itemCodeOf(mark)) {
            marks.append(QLatin1String(code));
            for (const StockMark& m : kMarks)
                if (std::string_view(m.code) == code)
                    marks << QLatin1String(m.longMark) << QLatin1String(m.shortMark);
        }
    }
    const QByteArray json = QJsonDocument(marks).toJson(QJsonDocument::Compact);
    Groups groups;
    {
        Statement read(h, kReadGroups);
        bindTexts(read, {&k.cliente, &k.obra, &k.lista, &k.frente, &k.elemento, &k.numero});
        bindText(read.get(), 7, json);
        groups.read(h, read);
    }
    const QByteArray f = k.frente.toUtf8(), e = k.elemento.toUtf8(), n = k.numero.toUtf8();
    const Cell frente = Cell::text({f.constData(), size_t(f.size())});
    const Cell elemento = Cell::text({e.constData(), size_t(e.size())});
    const Cell numero = Cell::text({n.constData(), size_t(n.size())});
    const auto sameStockRow = [](const Line& a, const Line& b) {
        return compare(a[Frente], b[Frente]) == 0 && compare(a[Calidad], b[Calidad]) == 0 &&
               compare(stockMarkOf(a), stockMarkOf(b)) == 0;
    };
    std::vector<SummaryRow> rows = groups.rows([&](const Line& l, RowKind kind) {
        switch (kind) {
        case RowKind::OfElement:
            return compare(l[Frente], frente) == 0 && compare(l[Elemento], elemento) == 0 &&
                   compare(l[Numero], numero) == 0;
        case RowKind::StockBar:
            for (const Line* s : stock)
                if (sameStockRow(l, *s)) return true;
            return false;
        case RowKind::Mesh: break;
        }
        return false;
    });
    db_.executeWith(QStringLiteral("DELETE FROM ResumenListaD WHERE Cliente = ? AND Obra = ? AND "
                                   "Lista = ? AND Frente = ? AND Elemento = ? AND Numero = ?"),
                    {k.cliente, k.obra, k.lista, k.frente, k.elemento, k.numero});
    {
        Statement remove(
            h, QStringLiteral("DELETE FROM ResumenListaD WHERE Cliente = ? AND Obra = ? AND "
                              "Lista = ? AND Tipo = 'PS' AND Elemento = 'Productos Stock' AND "
                              "Numero = 'PS002' AND Diametro = 'PS' AND Frente IS ? AND "
                              "Calidad IS ? AND Marca IS ?"));
        bindTexts(remove, {&k.cliente, &k.obra, &k.lista});
        for (const Line* s : stock) {
            bindCell(remove.get(), 4, (*s)[Frente]);
            bindCell(remove.get(), 5, (*s)[Calidad]);
            bindCell(remove.get(), 6, stockMarkOf(*s));
            remove.step();
            sqlite3_reset(remove.get());
        }
    }
    insertRows(h, rows);
    tx.commit();
}

} // namespace editor
