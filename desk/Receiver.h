#pragma once
// "recibir": every exchange file of the inbox into the desk, by as many
// workers as run at once, on one machine or several. The database is the
// only place they agree through:
//   1. each worker records the inbox's files it does not know yet, by the
//      hash of their content (a file seen before, under any name, is not
//      read again);
//   2. it claims one pending file with a row lock that other workers skip
//      (FOR UPDATE SKIP LOCKED) and keeps it for the whole transaction that
//      writes the list and the file's outcome. A worker that dies drops its
//      connection; the server rolls its transaction back, the lock goes,
//      and the file is pending again for the next worker.
// Only after the commit is the file moved out of the inbox; a worker killed
// in between leaves it there, and the next scan moves it (it is known).

#include "desk/ListWriter.h"
#include "desk/Scratch.h"

#include <QSet>
#include <QString>

#include <pqxx/pqxx>

#include <functional>
#include <optional>
#include <vector>

namespace desk {

struct FileOutcome {
    enum class Kind {
        Ingested, // a new revision of a list
        Refused,  // moved to "rechazados" with its reason
        Repeated, // a copy of a file the desk had already read
    };
    Kind kind = Kind::Refused;
    QString name; // as it lay in the inbox
    QString hash;
    QString reason;
    QString cliente, obra, lista;
    int revision = 0;
    int rows = 0;
    QString movedTo; // empty when the file could not be moved
};

struct ReceiveReport {
    std::vector<FileOutcome> files;
    int count(FileOutcome::Kind kind) const;
    int rows() const;
};

class Receiver {
public:
    Receiver(pqxx::connection& connection, Scratch& scratch, const QString& inbox,
             const QString& worker);

    // Told of each file as it is done.
    std::function<void(const FileOutcome&)> each;

    // Records the inbox's new files; moves those the desk is done with.
    // Returns how many were recorded.
    int scan(ReceiveReport& report);
    // Claims one pending file and reads it; false when none is left that
    // this worker can read.
    bool takeOne(ReceiveReport& report);
    // Scans and takes until nothing is pending; then scans once more, for
    // what arrived meanwhile.
    ReceiveReport run();

private:
    void finish(FileOutcome& outcome, const QString& path, ReceiveReport& report);

    pqxx::connection& connection_;
    Scratch& scratch_;
    ListWriter writer_;
    QString inbox_;
    QString worker_;
    // Pending files this worker cannot read (gone from its inbox, or a path
    // of another machine): left to others for the rest of this run.
    QSet<QString> unreadable_;
};

} // namespace desk
