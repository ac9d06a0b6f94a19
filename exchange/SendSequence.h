#pragma once
// Sending a stored list to the supplier: the checks with their questions,
// the tie-wire offer, the order data (send window only), the exchange file
// written and saved where the user wants it, and where to e-mail it. Talks
// to the user through the Prompter only, so the editor's "Descargar", the
// send window and the tests run the same steps.

#include "exchange/orderdata.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "ui/Context.h"
#include "ui/Prompter.h"

#include <QDate>
#include <QString>

namespace exchange {

enum class SendOrigin { Editor, Pedidos };

struct SendResult {
    bool saved = false;
    QString path;    // where the file was saved
    QString mailbox; // where it is to be e-mailed
};

class SendSequence {
public:
    SendSequence(store::Database& db, const store::ProgramFolder& folder, ui::Prompter& prompter,
                 QDate today);

    // Runs every step on the list (client and project by code). `order`: the
    // send window's order data, recorded on the list header before the file
    // is written; the editor passes none and the header dates become today.
    // `sectorShown`: the sector joins the file name. Never throws.
    SendResult run(const ui::ListChoice& list, SendOrigin origin, const OrderData* order = nullptr,
                   bool sectorShown = true);

    // Where the file is made and the save dialog starts: the program folder,
    // or the user's documents folder when the program folder cannot be
    // written.
    QString workFolder() const;

private:
    bool checks(const ui::ListChoice& list, SendOrigin origin);
    void offerTieWire(const ui::ListChoice& list);
    SendResult writeAndSave(const ui::ListChoice& list, const OrderData* order, bool sectorShown);

    store::Database& db_;
    store::ProgramFolder folder_;
    ui::Prompter& prompter_;
    QDate today_;
};

inline const QString kSaveTitle = QStringLiteral("Guardar Archivo Como");

} // namespace exchange
