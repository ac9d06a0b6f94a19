#include "editor/bars/markregistry.h"

#include "editor/bars/marks.h"
#include "editor/shapes/client/clientshape.h"
#include "store/numbers.h"

#include <QVariantList>

namespace editor {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Stored rows may hold Null for an empty slot where a registered row holds 0;
// both mean "no value".
const QString& sameDimensions() {
    static const QString text = [] {
        QString s;
        for (int k = 1; k <= kDimensionSlots; ++k)
            s += QStringLiteral(" And Coalesce(L%1,0) = ?").arg(k);
        return s;
    }();
    return text;
}

const QString& insertRow() {
    static const QString text = [] {
        QString cols, marks;
        for (int k = 1; k <= kDimensionSlots; ++k) {
            cols += QStringLiteral(",L%1").arg(k);
            marks += QStringLiteral(",?");
        }
        return QStringLiteral(
                   "Insert Into ValidaMarca (Cliente,Obra,Marca,Numero%1) Values(?,?,?,?%2)")
            .arg(cols, marks);
    }();
    return text;
}

QString withCounter(const QString& base, double counter) {
    return counter != 0 ? base + store::formatNumber(counter) : base;
}

// The stored bars of a project are read into `ValidaMarca` one base mark at a
// time, the first time the base is registered after the project was chosen,
// so choosing a project costs little whatever its size. ValidaMarcaLeida
// names the bases read so far; ValidaMarcaListas the project's lists as they
// stood when it was chosen (and a row without a list once they were read).
const QString kCreateWorkTables = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS ValidaMarcaLeida (Cliente TEXT COLLATE NOCASE, "
    "Obra TEXT COLLATE NOCASE, Marca TEXT COLLATE NOCASE, PRIMARY KEY (Cliente, Obra, Marca)); "
    "CREATE TEMP TABLE IF NOT EXISTS ValidaMarcaListas (Cliente TEXT COLLATE NOCASE, "
    "Obra TEXT COLLATE NOCASE, Lista TEXT COLLATE NOCASE); "
    "CREATE INDEX IF NOT EXISTS temp.ValidaMarcaListas_Obra ON ValidaMarcaListas (Cliente, Obra)");

// The distinct lists of a project, one index seek each through ListaD_Lista;
// the walk ends with a row without a list.
const QString kReadLists = QStringLiteral(
    "With Recursive Listas(Lista) As ("
    "Select (Select Lista From ListaD Where Cliente = ?1 And Obra = ?2 And Lista Is Not Null "
    "Order By Lista Limit 1) Union All "
    "Select (Select d.Lista From ListaD As d Where d.Cliente = ?1 And d.Obra = ?2 "
    "And d.Lista > l.Lista Order By d.Lista Limit 1) From Listas As l Where l.Lista Is Not Null) "
    "Insert Into ValidaMarcaListas (Cliente, Obra, Lista) Select ?1, ?2, Lista From Listas");

void readLists(store::Database& db, const QString& cliente, const QString& obra) {
    db.executeWith(kReadLists, {cliente, obra});
}

// A stored mark carries base b when it is b, or b followed by a counter of
// one or two digits; its counter is split off as the whole-project read of
// old did it, keeping the stored text of the base. Those marks sort in
// [b, b + ':') within each list, so a base costs one index seek per list of
// the project (a list without a name too).
const QString& readBaseStatement() {
    static const QString text = [] {
        QString dims;
        for (int k = 1; k <= kDimensionSlots; ++k) dims += QStringLiteral(", L%1").arg(k);
        // The lists of the project and the rows without a list are read
        // apart: an "Or" of both would leave only the project to seek by.
        const QString marks =
            QStringLiteral("And Tipo = 'FI' And MarcaL >= ?3 And MarcaL < ?3 || ':' "
                           "And (length(MarcaL) = length(?3) Or (?4 And (substr(MarcaL, length(?3) "
                           "+ 1) Glob '[0-9]' "
                           "Or substr(MarcaL, length(?3) + 1) Glob '[0-9][0-9]'))) ");
        return (QStringLiteral("Insert Into ValidaMarca (Cliente, Obra, Marca, Numero%1) "
                               "Select Cliente, Obra, substr(MarcaL, 1, length(?3)), "
                               "Case When length(MarcaL) = length(?3) Then Null "
                               "Else Cast(substr(MarcaL, length(?3) + 1) As Integer) End%1 From ("
                               "Select Cliente, Obra, MarcaL%1 From ListaD Where Cliente = ?1 And "
                               "Obra = ?2 And Lista In "
                               "(Select Lista From ValidaMarcaListas Where Cliente = ?1 And Obra = "
                               "?2 And Lista Is Not Null) ") +
                marks +
                QStringLiteral(
                    "Union All Select Cliente, Obra, MarcaL%1 From ListaD Where Cliente = ?1 "
                    "And Obra = ?2 And Lista Is Null ") +
                marks + QStringLiteral(") Group By Cliente, Obra, MarcaL%1"))
            .arg(dims);
    }();
    return text;
}

void readBase(store::Database& db, const QVariantList& key) {
    db.executeScript(kCreateWorkTables);
    if (!db.scalar(
               QStringLiteral(
                   "Select 1 From ValidaMarcaLeida Where Cliente = ? And Obra = ? And Marca = ?"),
               key)
             .isNull())
        return;
    // A base that is itself a number keeps its digits: a mark after it is
    // another number, not a counter.
    const bool counters = !isPlainNumber(key.at(2).toString() + QLatin1Char('0'));
    auto tx = db.transaction();
    // A project registered without being chosen (an import, say) has its
    // lists read now.
    if (db.scalar(QStringLiteral(
                      "Select 1 From ValidaMarcaListas Where Cliente = ? And Obra = ? Limit 1"),
                  {key.at(0), key.at(1)})
            .isNull())
        readLists(db, key.at(0).toString(), key.at(1).toString());
    db.executeWith(readBaseStatement(), key + QVariantList{counters ? 1 : 0});
    db.executeWith(
        QStringLiteral("Insert Into ValidaMarcaLeida (Cliente, Obra, Marca) Values (?, ?, ?)"),
        key);
    tx.commit();
}

} // namespace

QString ValidarMarca(store::Database& db, const QString& cliente, const QString& obra,
                     const BarRow& row) {
    QString mark = row.barMark;
    try {
        QString code = row.shapeCode;
        if (code.endsWith(QLatin1Char('A'), Qt::CaseInsensitive)) code.chop(1);
        const QString forma = formaOfShape(db, code);
        // Without a letter group the mark is not one of ours to number.
        if (forma.isEmpty()) return mark;
        const QString base = composeBarMark(row.size, row.grade, row.cutLength, forma);
        mark = base;

        QVariantList values;
        for (const auto& v : row.values) values << v.value_or(0.0);
        const QVariantList key{cliente, obra, base};
        readBase(db, key);

        auto found =
            db.queryWith(QStringLiteral("Select Marca, Numero From ValidaMarca Where Cliente = ? "
                                        "And Obra = ? And Marca = ?") +
                             sameDimensions(),
                         key + values);
        if (found.next()) return withCounter(found.text(u"Marca"), found.number(u"Numero"));

        const QVariant defaultFirst = db.scalar(
            QStringLiteral(
                "Select Medida From MedidaFigura Where Figura = ? And Diametro = ? Order By Letra"),
            {code, row.size});
        // A shape without a default first dimension (the straight bar, whose
        // length is in its mark) never needs a counter: its mark is plain.
        // A client's shape has no defaults, and many bars of one length.
        const bool client = isClientShapeCode(code);
        if (defaultFirst.isNull() && !client) return mark;
        const double next =
            db.scalar(QStringLiteral(
                          "Select Coalesce(Max(Numero),0) + 1 From ValidaMarca Where Cliente = ? "
                          "And Obra = ? And Marca = ? And Numero <> 0"),
                      key)
                .toDouble();
        // The plain mark belongs to the first bar with the default first
        // dimension; a second such bar with other dimensions needs a number.
        const bool plainTaken =
            db.scalar(
                  QStringLiteral("Select Count(*) From ValidaMarca Where Cliente = ? And Obra = ? "
                                 "And Marca = ? And Coalesce(Numero,0) = 0"),
                  key)
                .toInt() > 0;
        const bool plain =
            !plainTaken && (client || (!defaultFirst.isNull() &&
                                       row.values[0].value_or(0.0) == defaultFirst.toDouble()));
        const double counter = plain ? 0 : next;
        mark = withCounter(base, counter);
        db.executeWith(insertRow(), key + QVariantList{counter} + values);
    } catch (const store::Error&) {
        // A mark that cannot be registered is still a usable mark.
    }
    return mark;
}

int markCounterDigits(const QString& mark) {
    const int n = int(mark.size());
    if (n >= 2 && isDigit(mark.at(n - 1)) && isDigit(mark.at(n - 2))) return 2;
    if (n >= 1 && isDigit(mark.at(n - 1))) return 1;
    return 0;
}

bool isPlainNumber(const QString& mark) {
    const QString t = mark.trimmed();
    qsizetype i = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t.at(i))) digit = true;
        else if (t.at(i) == QLatin1Char('.') && !point) point = true;
        else return false;
    }
    return digit;
}

void readStoredMarks(store::Database& db, const QString& cliente, const QString& obra,
                     const QString& base) {
    readBase(db, {cliente, obra, base});
}

void rebuildValidaMarca(store::Database& db, const QString& cliente, const QString& obra) {
    auto tx = db.transaction();
    db.executeScript(kCreateWorkTables);
    db.execute(QStringLiteral("Delete From ValidaMarca"));
    db.execute(QStringLiteral("Delete From ValidaMarcaLeida"));
    db.execute(QStringLiteral("Delete From ValidaMarcaListas"));
    readLists(db, cliente, obra);
    tx.commit();
}

} // namespace editor
