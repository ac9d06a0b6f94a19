#include "desk/Receiver.h"

#include "desk/arrays.h"
#include "desk/inbox.h"
#include "desk/server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace desk {

namespace {

using Kind = FileOutcome::Kind;

// What the server refuses because of what the file holds (a text that is
// not UTF-8, a number out of range): the file is refused, like any other
// value the import does not take. Anything else is the desk's own trouble
// and leaves the file pending.
bool dueToFile(const pqxx::sql_error& e) {
    return dynamic_cast<const pqxx::data_exception*>(&e) ||
           dynamic_cast<const pqxx::integrity_constraint_violation*>(&e);
}

} // namespace

int ReceiveReport::count(Kind kind) const {
    int n = 0;
    for (const FileOutcome& f : files) n += f.kind == kind ? 1 : 0;
    return n;
}

int ReceiveReport::rows() const {
    int n = 0;
    for (const FileOutcome& f : files) n += f.rows;
    return n;
}

Receiver::Receiver(pqxx::connection& connection, Scratch& scratch, const QString& inbox,
                   const QString& worker)
    : connection_(connection), scratch_(scratch), writer_(connection),
      inbox_(QDir(inbox).absolutePath()), worker_(worker) {}

void Receiver::finish(FileOutcome& outcome, const QString& path, ReceiveReport& report) {
    const bool refused = outcome.kind == Kind::Refused ||
                         (outcome.kind == Kind::Repeated && !outcome.reason.isEmpty());
    outcome.movedTo = moveInto(path, refused ? kRefusedFolder : kReceivedFolder);
    if (refused && !outcome.movedTo.isEmpty()) writeReason(outcome.movedTo, outcome.reason);
    report.files.push_back(outcome);
    if (each) each(outcome);
}

int Receiver::scan(ReceiveReport& report) {
    int recorded = 0;
    for (const QString& name : inboxFiles(inbox_)) {
        const QString path = QDir(inbox_).filePath(name);
        const std::optional<QByteArray> hash = fileHash(path);
        if (!hash) continue;
        pqxx::nontransaction tx(connection_);
        const pqxx::result added = tx.exec_params(
            "INSERT INTO archivos (hash, nombre, ruta, remitente, tamano) VALUES ($1, $2, $3, "
            "$4, $5) ON CONFLICT (hash) DO NOTHING RETURNING hash",
            hash->toStdString(), utf8(name), utf8(path), utf8(senderOf(path)),
            static_cast<long long>(QFileInfo(path).size()));
        if (!added.empty()) {
            ++recorded;
            continue;
        }
        const pqxx::result known = tx.exec_params(
            "SELECT estado, motivo, ruta FROM archivos WHERE hash = $1", hash->toStdString());
        if (known.empty()) continue;
        const QString estado = fromUtf8(known[0][0]);
        if (estado == QLatin1String("pendiente")) continue;
        FileOutcome o;
        o.name = name;
        o.hash = QString::fromLatin1(*hash);
        o.reason = fromUtf8(known[0][1]);
        if (fromUtf8(known[0][2]) == path) {
            // Its worker committed and stopped before moving it.
            if (estado == QLatin1String("ingresado")) {
                moveInto(path, kReceivedFolder);
            } else {
                const QString moved = moveInto(path, kRefusedFolder);
                if (!moved.isEmpty()) writeReason(moved, o.reason);
            }
            continue;
        }
        o.kind = Kind::Repeated;
        finish(o, path, report);
    }
    return recorded;
}

bool Receiver::takeOne(ReceiveReport& report) {
    pqxx::work tx(connection_);
    ArrayLiteral skip;
    for (const QString& h : unreadable_) skip.addText(h.toStdString());
    const pqxx::result claimed =
        tx.exec_params("SELECT hash, ruta, nombre FROM archivos WHERE estado = 'pendiente' AND "
                       "NOT (hash = ANY ($1::text[])) ORDER BY recibido, hash LIMIT 1 "
                       "FOR UPDATE SKIP LOCKED",
                       skip.take());
    if (claimed.empty()) {
        tx.commit(); // a rollback here would count among the interrupted claims
        return false;
    }
    FileOutcome o;
    o.hash = fromUtf8(claimed[0][0]);
    const QString path = fromUtf8(claimed[0][1]);
    o.name = fromUtf8(claimed[0][2]);

    // The worker's own copy is what is read, so what was hashed is what is read.
    const QString staged = scratch_.privateFile(QStringLiteral("entrante"));
    QFile::remove(staged);
    if (!QFile::copy(path, staged)) {
        unreadable_.insert(o.hash);
        return true;
    }
    const bool changed = fileHash(staged) != std::optional<QByteArray>(o.hash.toLatin1());

    Written written;
    ListOutcome list;
    if (changed) {
        o.reason = QStringLiteral("El archivo cambió en la bandeja antes de leerlo.");
    } else {
        // The list is written under a savepoint: refused half-way, it goes,
        // and the claim and the refusal stay in the same transaction.
        tx.exec("SAVEPOINT lista");
        try {
            list = scratch_.read(staged, [&](const ListOutcome& l, store::Database& db) {
                written = writer_.write(tx, db, l, o.hash);
            });
            if (list.status != import::ListStatus::Imported) o.reason = list.reason;
        } catch (const Error& e) { o.reason = e.message(); } catch (const pqxx::sql_error& e) {
            if (!dueToFile(e)) throw;
            o.reason = describe(e);
        }
        tx.exec(o.reason.isEmpty() ? "RELEASE SAVEPOINT lista" : "ROLLBACK TO SAVEPOINT lista");
    }
    QFile::remove(staged);
    if (list.status == import::ListStatus::Imported && o.reason.isEmpty()) {
        o.kind = Kind::Ingested;
        o.cliente = list.cliente;
        o.obra = list.obra;
        o.lista = list.lista;
        o.revision = written.revision;
        o.rows = written.rows;
        tx.exec_params("UPDATE archivos SET estado = 'ingresado', trabajador = $2, terminado = "
                       "now(), cliente = $3, obra = $4, lista = $5, revision = $6 WHERE hash = $1",
                       utf8(o.hash), utf8(worker_), utf8(o.cliente), utf8(o.obra), utf8(o.lista),
                       o.revision);
    } else {
        o.kind = Kind::Refused;
        if (o.reason.isEmpty()) o.reason = QStringLiteral("El archivo no trae ninguna lista.");
        tx.exec_params("UPDATE archivos SET estado = 'rechazado', motivo = $2, trabajador = $3, "
                       "terminado = now() WHERE hash = $1",
                       utf8(o.hash), utf8(o.reason), utf8(worker_));
    }
    tx.commit();
    // A changed file is not the one refused: its new content is recorded on the next scan.
    if (changed) {
        report.files.push_back(o);
        if (each) each(o);
    } else {
        finish(o, path, report);
    }
    return true;
}

ReceiveReport Receiver::run() {
    ReceiveReport report;
    scan(report);
    for (;;) {
        for (;;) {
            try {
                if (!takeOne(report)) break;
            } catch (const pqxx::transaction_rollback&) {
                // A deadlock or a serialization failure: the work was rolled
                // back whole; take a file again.
            }
        }
        if (scan(report) == 0) break;
    }
    return report;
}

} // namespace desk
