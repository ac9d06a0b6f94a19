/*
 * Turns a stored list, picked by its client, project, front and list keys, into the checks and
 * messages shown before it is sent. Each check runs its own query against ListaD filtered by
 * kListWhere, and keyValues supplies the four bound values in the same order as its placeholders.
 * Most checks come in pairs: a finder that reads rows and a builder that words the question or
 * refusal, so a caller runs them in sequence and decides what stops the sending. The mailbox and
 * name lookups read Obras, Departamentos, Mensajes and Empresas, and no function here writes to
 * the database.
 */
#include "exchange/sendchecks.h"

#include "editor/storage/specialmeshes.h"
#include "store/numbers.h"

namespace exchange {

namespace {

// The four placeholders bind client, project, front and list in that order. Every query that
// appends this text must pass keyValues in the same order, after any placeholders that come
// earlier in the query.
const QString kListWhere = QStringLiteral("Cliente = ? And Obra = ? And Frente = ? And Lista = ?");

QVariantList keyValues(const ui::ListChoice& list) {
    return {list.cliente, list.obra, list.frente, list.lista};
}

// A stored number as the messages write it: "7", "12.5".
QString numberText(const store::Cursor& c, QStringView column) {
    // A null column gives an empty string rather than a formatted 0, so a missing row number stays
    // blank in the message.
    return c.isNull(column) ? QString() : store::formatNumber(c.number(column));
}

// Filled dimension letter k (1 to 12) at 0 that is not an angle. The editor
// leaves a 0 unstored and the exchange file writes an empty value as 0: an
// empty value is a 0 here too, or the supplier would get the bar unchecked.
QString zeroDimensionCondition() {
    // Twelve parenthesised terms are joined by Or and wrapped in one more pair of parentheses, so
    // the whole test stays a single operand when And-ed with the list filter. For k = 3 the term
    // reads (M3 <> '' And Coalesce(L3, 0) = 0 And T3 <> 'G').
    QStringList terms;
    for (int k = 1; k <= 12; ++k)
        terms << QStringLiteral("(M%1 <> '' And Coalesce(L%1, 0) = 0 And T%1 <> 'G')").arg(k);
    return QLatin1Char('(') + terms.join(QStringLiteral(" Or ")) + QLatin1Char(')');
}

} // namespace

QString missingKeyMessage(const ui::ListChoice& list) {
    // The keys are checked in order and only the first empty one is reported: with client and
    // project both empty, the message asks for the client.
    if (list.cliente.isEmpty()) return QStringLiteral("Debe seleccionar un Cliente");
    if (list.obra.isEmpty()) return QStringLiteral("Debe seleccionar una Obra");
    if (list.frente.isEmpty()) return QStringLiteral("Debe seleccionar el Frente");
    if (list.lista.isEmpty()) return QStringLiteral("Debe seleccionar la Lista de Hierros");
    return QString();
}

std::vector<ElementWeight> elementWeights(store::Database& db, const ui::ListChoice& list) {
    std::vector<ElementWeight> out;
    // Grouping by kind and element means one element name that appears under two kinds yields two
    // lines, sorted by kind first.
    store::Cursor c = db.queryWith(
        QStringLiteral("Select Tipo, Elemento, Sum(PesoT) As SumaDePesoT From ListaD "
                       "Where ") +
            kListWhere + QStringLiteral(" Group By Tipo, Elemento Order By Tipo, Elemento"),
        keyValues(list));
    while (c.next()) out.push_back({c.text(u"Elemento"), c.number(u"SumaDePesoT")});
    // The special meshes go to production with the list.
    const editor::ElementKey key{list.cliente, list.obra, list.frente, list.lista, {}, {}, {}};
    // The key leaves its last three parts empty, so the mesh lookup covers the whole list. The
    // mesh line, when present, always comes after the grouped lines.
    if (editor::hasSpecialMeshes(db, key))
        out.push_back({editor::kSpecialMeshElement, editor::specialMeshWeight(db, key)});
    return out;
}

QString weightSummaryQuestion(const std::vector<ElementWeight>& weights) {
    QString lines;
    double total = 0;
    for (const ElementWeight& w : weights) {
        // Each name is padded or cut to 20 characters, and each line ends with a carriage return.
        // The total is summed from the same weights, so it matches the lines shown.
        lines += QLatin1Char('\t') + w.elemento.leftJustified(20, QLatin1Char(' '), true) +
                 QLatin1Char('\t') + store::formatThousands(w.peso) + QStringLiteral(" Kg.") +
                 QLatin1Char('\r');
        total += w.peso;
    }
    // An empty weights list still gives the heading and a Total line.
    return QStringLiteral("En esta lista de Hierros esta enviando para produccion los siguientes "
                          "Elementos: ") +
           QLatin1Char('\r') + lines + QLatin1Char('\r') + QLatin1Char('\t') +
           QStringLiteral("Total               ") + QLatin1Char('\t') +
           store::formatThousands(total) + QStringLiteral(" Kg.");
}

ProblemFlags problemFlags(store::Database& db, const ui::ListChoice& list) {
    ProblemFlags f;
    // The Or filter keeps only rows that carry at least one flag value, and the grouping leaves
    // one row per distinct combination of the three columns.
    store::Cursor c = db.queryWith(
        QStringLiteral("Select Codigo, Fabricacion, Transporte From ListaD Where ") + kListWhere +
            QStringLiteral(" And (Codigo = 1 Or Fabricacion = 2 Or Transporte = 3) "
                           "Group By Codigo, Fabricacion, Transporte"),
        keyValues(list));
    while (c.next()) {
        // Each flag is Or-ed across rows, so one row with Codigo 1 and another with Transporte 3
        // set both code and transport. A null column is tested first and never counts.
        f.code = f.code || (!c.isNull(u"Codigo") && c.number(u"Codigo") == 1);
        f.fabrication =
            f.fabrication || (!c.isNull(u"Fabricacion") && c.number(u"Fabricacion") == 2);
        f.transport = f.transport || (!c.isNull(u"Transporte") && c.number(u"Transporte") == 3);
    }
    return f;
}

// Worked cases: code alone gives " de CODIGO". Code and transport without fabrication also give "
// de CODIGO", since no rule names that pair. Fabrication and transport without code give " de
// FABRICACION". No flags give an empty string.
QString problemWording(const ProblemFlags& f) {
    // Each later rule that applies replaces the earlier one.
    QString w;
    if (f.code) w = QStringLiteral(" de CODIGO");
    if (f.code && f.fabrication) w = QStringLiteral(" de CODIGO y FABRICACION");
    if (f.code && f.fabrication && f.transport)
        w = QStringLiteral(" de CODIGO, FABRICACION y TRANSPORTE");
    if (f.fabrication && !f.code) w = QStringLiteral(" de FABRICACION");
    if (f.transport && !f.code && !f.fabrication) w = QStringLiteral(" de TRANSPORTE");
    return w;
}

QString problemQuestion(const QString& wording) {
    return QStringLiteral("Se han detectado figuras con problemas ") + wording +
           QStringLiteral(", Usted esta seguro de producirlas como las esta enviando");
}

bool projectInCentimetres(store::Database& db, const QString& cliente, const QString& obra) {
    const QVariant v =
        db.scalar(QStringLiteral("Select Centimetros From Obras Where Empresa = ? And Codigo = ?"),
                  {cliente, obra});
    // A missing project and a null column both read as not centimetres; any text whose leading
    // number is 1 counts as centimetres.
    return !v.isNull() && store::leadingNumber(v.toString()) == 1;
}

QString expectedMarkStart(const QString& diametro, const QString& longitud) {
    QString size = diametro;
    size.replace(QStringLiteral("mm"), QStringLiteral("G"));
    // With "5mm" and a length whose leading number is 120, "mm" becomes "G" and the result is
    // "5G120". A diameter without "mm" is used unchanged.
    return size + store::formatNumber(store::roundHalfEven(store::leadingNumber(longitud)));
}

QStringList markDifferences(store::Database& db, const ui::ListChoice& list) {
    QStringList lines;
    // The Like filter already drops marks that start with the raw diameter and length text. Only
    // bar rows (Tipo FI) are read, in stored order.
    store::Cursor c = db.queryWith(
        QStringLiteral(
            "Select Elemento, Numero, Fila, MarcaL, Diametro, Longitud From ListaD Where ") +
            kListWhere +
            QStringLiteral(
                " And MarcaL Not Like Diametro || Longitud || '%' And Tipo = 'FI' Order By rowid"),
        keyValues(list));
    while (c.next()) {
        const QString mark = c.text(u"MarcaL");
        const QString expected = expectedMarkStart(c.text(u"Diametro"), c.text(u"Longitud"));
        // A mark that begins with the converted size and rounded length passes, whatever suffix
        // follows it.
        if (mark.left(expected.size()) == expected) continue;
        // Each line ends in "\n\r" so that markQuestion can join the lines with no separator.
        lines << QStringLiteral("En el Elemento ") + c.text(u"Elemento") + QStringLiteral("  ") +
                     c.text(u"Numero") + QStringLiteral(" La Marca ") + mark +
                     QStringLiteral(" En la Fila ") + numberText(c, u"Fila") +
                     QStringLiteral("\n\r");
    }
    return lines;
}

QString markQuestion(const QStringList& lines) {
    return QStringLiteral(
               "Se encuentran Figuras con diferencia entre la marca y la longitud total") +
           QStringLiteral("\n\r") + lines.join(QString()) + QStringLiteral("\n\r") +
           QStringLiteral("Usted esta seguro de producirlas como las esta enviando");
}

bool hasZeroQuantities(store::Database& db, const ui::ListChoice& list) {
    // Limit 1 stops at the first zero quantity, and the answer is read from whether the scalar
    // yields a valid value.
    return db
        .scalar(QStringLiteral("Select 1 From ListaD Where Cantidad = 0 And ") + kListWhere +
                    QStringLiteral(" Limit 1"),
                keyValues(list))
        .isValid();
}

QString zeroDimensionMessage(store::Database& db, const ui::ListChoice& list) {
    // The variable is static, so the twelve-term condition is built on the first call and reused;
    // it never depends on the list.
    static const QString sql =
        QStringLiteral("Select Elemento, Numero, Plano, Fila, Figura, L3 From ListaD Where ") +
        zeroDimensionCondition() + QStringLiteral(" And ") + kListWhere +
        QStringLiteral(" Order By rowid");
    store::Cursor c = db.queryWith(sql, keyValues(list));
    while (c.next()) {
        const QString figura = c.text(u"Figura");
        // Figures 803 and 804 pass with a zero leg unless L3 holds a negative number; a null L3
        // also lets them pass.
        const bool crossTie = figura == QLatin1String("803") || figura == QLatin1String("804");
        // Those two shapes may carry a zero leg; only a negative third one stops them.
        if (crossTie && !(!c.isNull(u"L3") && c.number(u"L3") < 0)) continue;
        // Only the first stopping row in stored order is reported; later rows are never read.
        return QStringLiteral("En el Elemento ") + c.text(u"Elemento") +
               QStringLiteral(" Numero ") + c.text(u"Numero") + QStringLiteral(" Plano ") +
               c.text(u"Plano") + QStringLiteral(" en la fila ") + numberText(c, u"Fila") +
               QStringLiteral(" hay medidas en 0, Por favor revise para porder enviarla");
    }
    return QString();
}

QString centralMailbox(store::Database& db) {
    // A missing Mensajes row gives an empty string after trimming.
    return db.scalar(QStringLiteral("Select Mensaje From Mensajes Where Codigo = 'CorreoPedidos'"))
        .toString()
        .trimmed();
}

QString mailboxFor(store::Database& db, const QString& cliente, const QString& obra) {
    const QString own =
        db.scalar(QStringLiteral("Select Departamentos.Correo From Obras Inner Join Departamentos "
                                 "On Obras.Departamento = Departamentos.Nombre "
                                 "Where Obras.Empresa = ? And Obras.Codigo = ?"),
                  {cliente, obra})
            .toString()
            .trimmed();
    // A project with no department, or a department with a blank mail, falls back to the central
    // mailbox, which may itself be empty.
    return own.isEmpty() ? centralMailbox(db) : own;
}

QString finalMessage(const QString& path, const QString& mailbox) {
    return QStringLiteral("Para enviar a Zafro el archivo ") + path +
           QStringLiteral(" Por favor cree un correo electronico con destino a ") + mailbox +
           QStringLiteral(" y adjuntelo");
}

QString clientNameOf(store::Database& db, const QString& cliente) {
    return db.scalar(QStringLiteral("Select Nombre From Empresas Where Codigo = ?"), {cliente})
        .toString();
}

QString projectNameOf(store::Database& db, const QString& cliente, const QString& obra) {
    return db
        .scalar(QStringLiteral("Select Nombre From Obras Where Empresa = ? And Codigo = ?"),
                {cliente, obra})
        .toString();
}

} // namespace exchange
