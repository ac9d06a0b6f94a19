/*
 * Runs the send checks in the window's order without asking anything, collecting the results in a
 * SendReport. Any refusal ends the run at once and leaves written false, while the questions the
 * window would ask become warnings instead. Only when every check passes is the exchange file
 * built in a scratch folder and handed on to the output path.
 */
#include "exchange/sendlist.h"

#include "exchange/exchangefile.h"
#include "exchange/sendchecks.h"
#include "exchange/tiewire.h"
#include "store/ScratchFolder.h"
#include "store/bootstrap.h"
#include "store/numbers.h"

namespace exchange {

namespace {

// If the list already orders the wire, a warning is added, not a refusal, and no row is added.
void addTieWireAsked(store::Database& db, const ui::ListChoice& list, const QString& kilos,
                     SendReport& r) {
    if (hasTieWire(db, list)) {
        r.warnings << QStringLiteral(
            "La lista ya pide Alambre Recocido en rollo: no se agrega otro.");
        return;
    }
    int kg = 0;
    switch (readTieWireAnswer(kilos, &kg)) {
    case TieWireAnswer::Accepted: addTieWire(db, list, kg); return;
    case TieWireAnswer::Zero: r.refusal = kTieWireZero; return;
    case TieWireAnswer::Cancelled:
    // A cancelled answer is refused with the same multiples message as a wrong number, so the
    // report carries one wording for both.
    case TieWireAnswer::NotMultiple: r.refusal = kTieWireMultipleMessage; return;
    }
}

} // namespace

SendReport sendList(store::Database& db, const store::ProgramFolder& folder,
                    const ui::ListChoice& list, const QString& output,
                    std::optional<QString> tieWireKilos) {
    SendReport r;
    r.refusal = missingKeyMessage(list);
    if (!r.refusal.isEmpty()) return r;
    double total = 0;
    // These are the same weights as the window's summary, but with one string per line and a tab
    // between the 20-character name and the weight.
    for (const ElementWeight& w : elementWeights(db, list)) {
        r.summary << w.elemento.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char('\t') +
                         store::formatThousands(w.peso) + QStringLiteral(" Kg.");
        total += w.peso;
    }
    r.summary << QStringLiteral("Total               \t") + store::formatThousands(total) +
                     QStringLiteral(" Kg.");

    const QString wording = problemWording(problemFlags(db, list));
    if (!wording.isEmpty())
        r.warnings << QStringLiteral("Se han detectado figuras con problemas ") + wording;
    // Marks are compared only for projects in centimetres; for other projects the metres warning
    // is added and no mark is checked. Mark lines lose their "\n\r" endings so that each warning
    // is a single line.
    if (projectInCentimetres(db, list.cliente, list.obra)) {
        for (QString line : markDifferences(db, list))
            r.warnings << line.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    } else {
        r.warnings << kMetresMessage;
    }
    if (tieWireKilos) {
        // addTieWire commits the wire row before the zero checks run, so a later refusal still
        // leaves the row stored.
        addTieWireAsked(db, list, *tieWireKilos, r);
        if (!r.refusal.isEmpty()) return r;
    }
    if (hasZeroQuantities(db, list)) {
        // The message is trimmed to drop the trailing space that the window's version carries.
        r.refusal = kZeroQuantityMessage.trimmed();
        return r;
    }
    r.refusal = zeroDimensionMessage(db, list);
    if (!r.refusal.isEmpty()) return r;

    // Built in a private folder: no name given for the output can make the
    // work file collide with a file there.
    const store::ScratchFolder scratch;
    if (!scratch.ok()) {
        r.refusal = scratch.problem();
        return r;
    }
    const QString made = scratch.file(QStringLiteral("envio.mdb"));
    writeExchangeFile(db, folder.file(store::kExchangeTemplate), made, list, std::nullopt);
    // A failed delivery gives its error as the refusal; written becomes true only after delivery
    // succeeds.
    const store::WriteOutcome delivered = deliverExchangeFile(made, output);
    if (!delivered.written) {
        r.refusal = delivered.error;
        return r;
    }
    r.written = true;
    return r;
}

} // namespace exchange
