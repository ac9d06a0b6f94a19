#pragma once
// Sending a list without a window, for the order desk's command line: the
// same checks as the send sequence, with no questions asked. What the
// window would ask about becomes a warning; what it refuses is refused.

#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "ui/Context.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace exchange {

struct SendReport {
    QStringList summary;  // the weight lines and the total
    QStringList warnings; // problem rows, marks, unit of the project, tie wire
    QString refusal;      // why nothing was written; empty when written
    bool written = false;
};

// Writes the exchange file of the list (client and project by code) at
// `output`, with the header's own order dates. `tieWireKilos`: the tie wire
// to add when the list has none (a multiple of 25 of at least 25);
// none adds nothing.
SendReport sendList(store::Database& db, const store::ProgramFolder& folder,
                    const ui::ListChoice& list, const QString& output,
                    std::optional<QString> tieWireKilos);

} // namespace exchange
