/*
 * Runs the send of one stored list. run wraps every step in one try block, so no exception leaves
 * it. checks asks the user through the prompter and stops at the first refusal or blocking error.
 * offerTieWire may add tie wire to the list, and writeAndSave builds the file in a scratch folder,
 * then copies it to the path the user chooses. Order data is recorded on the list before the file
 * is written, so the file's header carries it. Every failure path returns an empty SendResult,
 * whose saved flag is false.
 */
#include "exchange/SendSequence.h"

#include "exchange/exchangefile.h"
#include "exchange/sendchecks.h"
#include "exchange/tiewire.h"
#include "store/ScratchFolder.h"
#include "store/bootstrap.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <exception>

namespace exchange {

namespace {

// Tried rather than judged from permission bits, which a read-only disk or
// an access list can contradict.
bool canWriteIn(const QString& folder) {
    // A missing path or a plain file fails here, before any probe file is tried.
    if (!QFileInfo(folder).isDir()) return false;
    // The probe is a real file made in the folder; QTemporaryFile removes it again when it goes
    // out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zafro-XXXXXX")));
    return probe.open();
}

} // namespace

SendSequence::SendSequence(store::Database& db, const store::ProgramFolder& folder,
                           ui::Prompter& prompter, QDate today)
    : db_(db), folder_(folder), prompter_(prompter), today_(today) {}

QString SendSequence::workFolder() const {
    // The fallback order is the program folder, then the documents folder (created if missing),
    // then the system temporary folder, which is returned without a probe.
    if (canWriteIn(folder_.path())) return QFileInfo(folder_.path()).absoluteFilePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents) && canWriteIn(documents)) return documents;
    return QDir::tempPath();
}

SendResult SendSequence::run(const ui::ListChoice& list, SendOrigin origin, const OrderData* order,
                             bool sectorShown) {
    // Nothing may escape: each failure is told here and the caller goes on.
    try {
        // A refused question or a blocking error returns an empty result; checks has already told
        // the user.
        if (!checks(list, origin)) return {};
        // Only the send window records order data, and only when it passes some; the editor's run
        // leaves the stored header as it is.
        if (origin == SendOrigin::Pedidos && order) recordOrderData(db_, list, *order);
        return writeAndSave(list, order, sectorShown);
    } catch (const store::Error& e) {
        // Code 0 marks the program's own messages, as exchangefile throws them, and these are
        // shown as written; other codes are shown in their described form.
        prompter_.error(e.code() == 0 ? e.message() : e.described());
    } catch (const std::exception& e) { prompter_.error(QString::fromUtf8(e.what())); }
    return {};
}

bool SendSequence::checks(const ui::ListChoice& list, SendOrigin origin) {
    const QString missing = missingKeyMessage(list);
    if (!missing.isEmpty()) {
        prompter_.error(missing);
        return false;
    }
    if (!prompter_.yes(weightSummaryQuestion(elementWeights(db_, list)))) return false;

    const QString wording = problemWording(problemFlags(db_, list));
    if (!wording.isEmpty() && !prompter_.yes(problemQuestion(wording))) return false;

    // A project not in centimetres does not stop the send: the unit message is shown and the mark
    // comparison is skipped.
    if (projectInCentimetres(db_, list.cliente, list.obra)) {
        const QStringList differences = markDifferences(db_, list);
        if (!differences.isEmpty() && !prompter_.yes(markQuestion(differences))) return false;
    } else {
        prompter_.error(origin == SendOrigin::Editor ? kMetresMessage : kDecimetresMessage);
    }

    // Runs after the questions and before the zero checks; declining or cancelling the tie wire
    // does not stop the send.
    offerTieWire(list);

    if (hasZeroQuantities(db_, list)) {
        prompter_.error(kZeroQuantityMessage);
        return false;
    }
    const QString zero = zeroDimensionMessage(db_, list);
    if (!zero.isEmpty()) {
        prompter_.error(zero);
        return false;
    }
    return true;
}

void SendSequence::offerTieWire(const ui::ListChoice& list) {
    if (hasTieWire(db_, list)) return;
    if (!prompter_.yes(kTieWireQuestion)) return;
    const std::optional<double> weight = barWeight(db_, list);
    if (!weight) return;
    const TieWireOffer offer = tieWireOffer(*weight);
    // Asks again, with the same proposal, after a zero or a non-multiple answer, and leaves only
    // on an accepted answer or a cancel.
    for (;;) {
        int kilos = 0;
        switch (readTieWireAnswer(prompter_.input(tieWirePrompt(offer), ui::kDefaultTitle,
                                                  QString::number(offer.proposed)),
                                  &kilos)) {
        case TieWireAnswer::Cancelled: return;
        case TieWireAnswer::Zero: prompter_.error(kTieWireZero); break;
        case TieWireAnswer::NotMultiple: prompter_.error(kTieWireMultipleMessage); break;
        case TieWireAnswer::Accepted: addTieWire(db_, list, kilos); return;
        }
    }
}

SendResult SendSequence::writeAndSave(const ui::ListChoice& list, const OrderData* order,
                                      bool sectorShown) {
    QString name = defaultFileName(clientNameOf(db_, list.cliente),
                                   projectNameOf(db_, list.cliente, list.obra), list.lista,
                                   sectorShown ? list.frente : QString());
    // If every character of the name was filtered out, a fixed name is used instead.
    if (name.isEmpty()) name = QStringLiteral("Envio");
    const QDir work(workFolder());
    // Built in a private folder, so no typed name can collide with a file of
    // the user's or the program's; the chosen name gets it only whole.
    const store::ScratchFolder scratch;
    if (!scratch.ok()) {
        prompter_.error(scratch.problem());
        return {};
    }
    // The file is written under a fixed name in the scratch folder; only deliverExchangeFile gives
    // it the user's name.
    const QString made = scratch.file(QStringLiteral("envio.mdb"));
    // With order data, the header keeps the dates just recorded; without it, today is written into
    // the header's dates.
    writeExchangeFile(db_, folder_.file(store::kExchangeTemplate), made, list,
                      order ? std::nullopt : std::optional<QDate>(today_));

    const QString chosen = prompter_.saveFile(kSaveTitle, work.filePath(name),
                                              QStringLiteral("Archivos de envío (*)"));
    // An empty path from the dialog ends the send with no message.
    if (chosen.isEmpty()) return {};
    const store::WriteOutcome delivered = deliverExchangeFile(made, chosen);
    if (!delivered.written) {
        prompter_.error(delivered.error);
        return {};
    }
    // Only a delivered file gives saved = true, together with the mailbox looked up for the client
    // and project.
    SendResult result{true, chosen, mailboxFor(db_, list.cliente, list.obra)};
    prompter_.warning(finalMessage(result.path, result.mailbox));
    return result;
}

} // namespace exchange
