/*
 * Generates a run of bar marks of one size and shape and types them into the bar grid.
 * generarSecuencia checks the grid and the header, gathers the answers with askSequence and turns
 * them into lengths with planSequence. It asks before writing over taken rows. Then, in one
 * transaction, it types each mark, its custom hooks and its pieces through the rowtyping helpers.
 * The grid's active row decides where the run starts, and the active cell is left after the last
 * row written.
 */
#include "editor/listops/sequence.h"

#include "editor/bars/bargrid.h"
#include "editor/listops/rowtyping.h"
#include "editor/shapes/dimensions.h"
#include "store/numbers.h"

#include <cmath>

namespace editor {

namespace {

// The first empty header value stops the run with its message.
bool headerReady(const ElementKey& k, ui::Prompter& p) {
    const QString start = QStringLiteral("Para poder generar la secuencia es necesario que ");
    const std::pair<const QString*, const char*> needed[] = {
        {&k.cliente, "el Cliente este selecionado"},     {&k.obra, "la Obra este selecionada"},
        {&k.lista, "la Lista de Hierros este digitada"}, {&k.elemento, "el Elemento este digitado"},
        {&k.numero, "el Numero este digitado"},          {&k.plano, "el Plano este digitado"},
    };
    // The checks run in the listed order; the front is not checked.
    for (const auto& [value, message] : needed) {
        if (value->isEmpty()) {
            p.error(start + QString::fromUtf8(message));
            return false;
        }
    }
    return true;
}

// The custom hooks of one row, as a user types them into the dimension
// panel: hook 1 into line 1 and hook 2 into the last length line, when the
// shape derives line 2 (or 3) from the mark's length; that line then keeps
// the bar at its length. Other shapes have no hook legs to set: the mark
// alone gives them.
void typeHooks(BarEntry& entry, const SequenceInputs& in) {
    if (in.gancho1.isEmpty()) return;
    ui::Sheet& dims = entry.dimensions();
    // A line is a length line when its unit is "cm"; a line past the panel's end never is.
    const auto isLength = [&](int line) {
        return line <= dims.rowCount() && dims.text(DimCol::Unidad, line) == QLatin1String("cm");
    };
    const int derived = isLength(2) ? 2 : isLength(3) ? 3 : 0;
    const int last = lastVisibleLine(dims);
    if (derived == 0 || !dims.hasFormula(DimCol::Dim, derived) || derived > last) return;
    dims.userEdit(DimCol::Dim, 1, in.gancho1);
    // Hook 2 goes into the last visible line only if that line is a length line after the derived
    // one. Otherwise Enter on the last line closes the panel with hook 1 alone.
    if (!in.gancho2.isEmpty() && last > derived && isLength(last))
        dims.userEdit(DimCol::Dim, last, in.gancho2);
    else entry.dimensionEnter(last);
}

} // namespace

SequencePlan planSequence(const SequenceInputs& in, int firstRow) {
    const double start = store::leadingNumber(in.inicial);
    const double end = store::leadingNumber(in.final);
    // Examples: "2.5" rounds to 2, "3.5" to 4, and "0.4" to 0, which is refused below.
    const double step = store::roundHalfEven(store::leadingNumber(in.intervalo), 0);
    if (step == 0)
        return {
            {},
            QStringLiteral("El Valor del Intervalo ") + in.intervalo +
                QStringLiteral(" redondeado a un número entero es 0 y la secuencia no tendría fin. "
                               "Digite un intervalo distinto de 0")};
    // Far past any bar: also keeps the lengths within whole numbers.
    constexpr double kLongest = 1e9;
    if (std::fabs(start) >= kLongest || std::fabs(end) >= kLongest)
        return {{}, QStringLiteral("Revise la Longitud Inicial y la Longitud Final")};
    // With start 100, end 150 and step 20, span is 2.5, count is 3, and the lengths are 100, 120
    // and 140. A negative span means the step leads away from the end: the plan is empty with no
    // refusal.
    const double span = (end - start) / step;
    if (span < 0) return {};
    // The small epsilon keeps a span such as 2.9999999, produced by floating-point division, from
    // losing its last length.
    const double count = std::floor(span + 1e-9) + 1;
    // Starting at firstRow 995 leaves room for 6 rows (995 to 1000).
    const int room = kLastSequenceRow - std::max(firstRow, 1) + 1;
    if (count > room)
        return {{},
                QStringLiteral("La secuencia daría ") + store::formatNumber(count) +
                    QStringLiteral(" filas desde la fila ") + QString::number(firstRow) +
                    QStringLiteral(" y el elemento admite hasta la fila ") +
                    QString::number(kLastSequenceRow) +
                    QStringLiteral(". Revise las longitudes y el intervalo")};
    SequencePlan plan;
    for (long long k = 0; k < static_cast<long long>(count); ++k)
        plan.lengths.push_back(
            static_cast<long long>(store::roundHalfEven(start + double(k) * step, 0)));
    return plan;
}

QString sequenceMark(const SequenceInputs& in, long long length) {
    return in.diametro + QString::number(length) + in.figura;
}

std::optional<SequenceInputs> askSequence(ui::Prompter& p) {
    struct Box {
        QString SequenceInputs::*field;
        const char* prompt;
        const char* title;
        const char* proposed;
    };
    static const Box boxes[] = {
        {&SequenceInputs::diametro, "Digite El Diametro", "Secuencias Diametro", ""},
        {&SequenceInputs::figura, "Digite la Figura use C,L,U,E,R,S", "Secuencias Figura", "U"},
        {&SequenceInputs::inicial, "Digite la Longitud Inicial", "Secuencias Longitud Inicial", ""},
        {&SequenceInputs::final, "Digite la Longitud Final", "Secuencias Longitud Final", ""},
        {&SequenceInputs::intervalo, "Digite el Valor del Intervalo",
         "Secuencias Valor del Intervalo", ""},
        {&SequenceInputs::cantidad, "Digite la cantidad unitaria de cada item",
         "Secuencias Cantidad de Items", ""},
        {&SequenceInputs::gancho1, "Digite el Gancho 1 Personalizado", "Secuencias Gancho 1", ""},
        {&SequenceInputs::gancho2, "Digite el Gancho 2 Personalizado", "Secuencias Gancho 2", ""},
    };
    SequenceInputs in;
    int asked = 0;
    for (const Box& b : boxes) {
        in.*b.field = p.input(QString::fromUtf8(b.prompt), QString::fromUtf8(b.title),
                              QString::fromUtf8(b.proposed))
                          .trimmed();
        // Only the first six answers are required, so the two hooks may be left empty. An empty
        // required answer stops the questions at once.
        if (++asked <= 6 && (in.*b.field).isEmpty()) return std::nullopt;
    }
    return in;
}

int generarSecuencia(store::Database& db, BarEntry& entry, ui::Prompter& p, bool barsVisible,
                     const SequenceProgress& progress) {
    if (!barsVisible || !headerReady(entry.key(), p)) return 0;
    const std::optional<SequenceInputs> in = askSequence(p);
    if (!in) return 0;
    // The supplier marks are ticked before planning, so they stay ticked even when the plan is
    // refused or the user declines.
    entry.setSupplierMarks(true);
    ui::Sheet& bars = entry.bars();
    // An active row below 1 means none is active, and the run starts at row 1.
    const int first = std::max(1, bars.activeRow());
    const SequencePlan plan = planSequence(*in, first);
    if (!plan.refusal.isEmpty()) {
        p.error(plan.refusal);
        return 0;
    }
    if (plan.lengths.empty()) {
        p.info(QStringLiteral(
            "Con ese Valor del Intervalo la Longitud Inicial no llega a la Longitud Final: la "
            "secuencia no da ninguna fila"));
        return 0;
    }
    if (!confirmOverwrite(bars, first, int(plan.lengths.size()), p)) return 0;

    auto tx = db.transaction();
    int row = first;
    int written = 0;
    for (const long long length : plan.lengths) {
        const QString mark = sequenceMark(*in, length);
        // A refused mark ends the loop. The rows already typed stay, and the transaction still
        // commits.
        if (!enterMark(entry, row, mark)) break;
        typeHooks(entry, *in);
        enterPieces(entry, row, in->cantidad);
        ++written;
        // A row merged into an equal one above is empty again: the next
        // length takes it.
        if (!bars.isEmpty(BarCol::Marca, row)) ++row;
        // progress is called after each written row, with the number written so far and the
        // planned count.
        if (progress && !progress(written, int(plan.lengths.size()))) break;
    }
    tx.commit();
    entry.resetDimensions();
    // The active cell moves to the row after the last one written, capped at the grid's last row.
    bars.setActiveCell(BarCol::Marca, std::min(row, bars.rowCount()));
    return written;
}

} // namespace editor
