#include "editor/bars/markregistry.h"

#include "editor/bars/marks.h"
#include "store/numbers.h"

#include <QVariantList>

namespace editor {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A stored mark that is a plain decimal number (a stock item code, "12.5")
// has no counter. Exponents do not count: "4100E21" is a stirrup mark with
// counter 21, not 4.1e24.
bool isPlainNumber(const QString& mark) {
    const QString m = mark.trimmed();
    int i = 0;
    if (i < m.size() && (m[i] == QLatin1Char('+') || m[i] == QLatin1Char('-'))) ++i;
    bool digits = false, point = false;
    for (; i < m.size(); ++i) {
        if (isDigit(m[i])) digits = true;
        else if (m[i] == QLatin1Char('.') && !point) point = true;
        else return false;
    }
    return digits;
}

// Stored rows may hold Null for an empty slot where a registered row holds 0;
// both mean "no value".
const QString& sameDimensions() {
    static const QString text = [] {
        QString s;
        for (int k = 1; k <= kDimensionSlots; ++k) s += QStringLiteral(" And Coalesce(L%1,0) = ?").arg(k);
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
        return QStringLiteral("Insert Into ValidaMarca (Cliente,Obra,Marca,Numero%1) Values(?,?,?,?%2)")
            .arg(cols, marks);
    }();
    return text;
}

QString withCounter(const QString& base, double counter) {
    return counter != 0 ? base + store::formatNumber(counter) : base;
}

} // namespace

QString ValidarMarca(store::Database& db, const QString& cliente, const QString& obra, const BarRow& row) {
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

        auto found = db.queryWith(QStringLiteral("Select Marca, Numero From ValidaMarca Where Cliente = ? "
                                                 "And Obra = ? And Marca = ?") + sameDimensions(),
                                  key + values);
        if (found.next()) return withCounter(found.text(u"Marca"), found.number(u"Numero"));

        const QVariant defaultFirst = db.scalar(
            QStringLiteral("Select Medida From MedidaFigura Where Figura = ? And Diametro = ? Order By Letra"),
            {code, row.size});
        // A shape without a default first dimension (the straight bar, whose
        // length is in its mark) never needs a counter: its mark is plain.
        if (defaultFirst.isNull()) return mark;
        const double next =
            db.scalar(QStringLiteral("Select Coalesce(Max(Numero),0) + 1 From ValidaMarca Where Cliente = ? "
                                     "And Obra = ? And Marca = ? And Numero <> 0"),
                      key)
                .toDouble();
        // The plain mark belongs to the first bar with the default first
        // dimension; a second such bar with other dimensions needs a number.
        const bool plainTaken =
            db.scalar(QStringLiteral("Select Count(*) From ValidaMarca Where Cliente = ? And Obra = ? "
                                     "And Marca = ? And Coalesce(Numero,0) = 0"),
                      key)
                .toInt() > 0;
        const bool plain = !defaultFirst.isNull() && !plainTaken &&
                           row.values[0].value_or(0.0) == defaultFirst.toDouble();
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

void rebuildValidaMarca(store::Database& db, const QString& cliente, const QString& obra) {
    static const QString dims = QStringLiteral(
        "L1, L2, L3, L4, L5, L6, L7, L8, L9, L10, L11, L12, L13, L14, L15");
    auto tx = db.transaction();
    db.execute(QStringLiteral("Delete From ValidaMarca"));
    db.execute(QStringLiteral("Insert Into ValidaMarca (Cliente, Obra, Marca, %1) Select Cliente, Obra, "
                              "MarcaL, %1 From ListaD Where Cliente = ? And Obra = ? And Tipo = 'FI' "
                              "Group By Cliente, Obra, MarcaL, %1")
                   .arg(dims),
               cliente, obra);

    QStringList marks;
    auto c = db.query(QStringLiteral("Select Marca From ValidaMarca Where Cliente = ? And Obra = ? "
                                     "Group By Cliente, Obra, Marca"),
                      cliente, obra);
    while (c.next()) {
        if (c.isNull(u"Marca")) continue;
        const QString m = c.text(u"Marca");
        if (!isPlainNumber(m) && markCounterDigits(m) > 0) marks << m;
    }
    for (const QString& m : marks) {
        const int digits = markCounterDigits(m);
        db.execute(QStringLiteral("Update ValidaMarca Set Marca = ?, Numero = ? Where Cliente = ? And "
                                  "Obra = ? And Marca = ?"),
                   m.chopped(digits), m.right(digits).toInt(), cliente, obra, m);
    }
    tx.commit();
}

} // namespace editor
