#pragma once
// A client's shapes in FigurasP: listing, reading and writing them, what
// uses them, and finding the shape of a bar row again.

#include "editor/shapes/client/clientshape.h"
#include "store/Database.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace editor {

struct ShapeListing {
    QString codigo, nombre;
};

// The client's shapes by number ("2" before "10"; other texts after).
std::vector<ShapeListing> listClientShapes(store::Database& db, const QString& cliente);
std::optional<ClientShape> loadClientShape(store::Database& db, const QString& cliente,
                                           const QString& codigo);
// One more than the client's highest number.
QString nextShapeNumber(store::Database& db, const QString& cliente);
// Bar rows of the client's lists drawn with the shape.
int shapeUses(store::Database& db, const QString& cliente, const QString& codigo);

// Why a shape cannot take this name: empty, used by another of the client's
// shapes, or the name of a catalogue shape (names find shapes in the bar
// grid). Empty when it can.
QString nameProblem(store::Database& db, const QString& cliente, const QString& codigo,
                    const QString& nombre);
// The bar's shape code ("P7") of the client's shape of this name; empty when
// none.
QString clientShapeCodeOfName(store::Database& db, const QString& cliente, const QString& nombre);

// Each writes in one transaction, or throws store::Error and leaves the
// store as it was.
// Replaces the shape's rows with the shape's chain.
void saveClientShape(store::Database& db, const QString& cliente, const ClientShape& shape);
// The bars drawn with it take the new name too.
void renameClientShape(store::Database& db, const QString& cliente, const QString& codigo,
                       const QString& nombre);
void deleteClientShape(store::Database& db, const QString& cliente, const QString& codigo);

// The shapes of one client's bars, read once each, for work over its lists.
class ClientShapeBook {
public:
    ClientShapeBook(store::Database& db, QString cliente);
    // The shape of a bar's shape code; null for a catalogue code and for a
    // shape the client does not have.
    std::shared_ptr<const ClientShape> find(const QString& figura);

private:
    store::Database& db_;
    QString cliente_;
    QHash<QString, std::shared_ptr<const ClientShape>> shapes_;
};

} // namespace editor
