#pragma once
// Whole lists and elements copied or renamed with set statements, each in
// one transaction. A name that is already taken is refused, so two lists or
// two elements never mix their rows.

#include "editor/model/lines.h"
#include "store/Database.h"

#include <QString>
#include <QVariantList>

namespace editor {

// What an operation did: done, or refused with the message to show (error
// icon): the name is taken, or nothing of the source is stored. A new name
// equal to the current one (letter case aside) renames in place.
struct CopyResult {
    bool done = false;
    QString refusal;
};

// The list of `from` (client, project, front, list) under `name`: header,
// rows of every kind and special meshes.
CopyResult renombrarLista(store::Database& db, const ElementKey& from, const QString& name);
// A header with the four key values and a copy of every row and special
// mesh of the list.
CopyResult copiarLista(store::Database& db, const ElementKey& from, const QString& name);
// The rows of the element of `from` (element, number and plan, every kind)
// as element `name` number "1" of the same list; plan, marks and weights kept.
CopyResult copiarElemento(store::Database& db, const ElementKey& from, const QString& name);
// The element of `from` renamed to `name`, its number set to "1".
CopyResult renombrarElemento(store::Database& db, const ElementKey& from, const QString& name);
// The element of `from` moved to plan `plan`.
CopyResult cambiarPlano(store::Database& db, const ElementKey& from, const QString& plan);

// The refusals.
QString listTakenMessage(const QString& name);
QString elementTakenMessage(const QString& elemento, const QString& numero);
QString planTakenMessage(const ElementKey& from, const QString& plan);
// Nothing of the list (wholeList) or of the element is stored yet.
QString nothingStoredMessage(const ElementKey& from, bool wholeList);

// The rows of element `elemento` number `numero` (any plan, any kind) in
// the list of `list`.
bool elementExists(store::Database& db, const ElementKey& list, const QString& elemento,
                   const QString& numero);
bool listExists(store::Database& db, const ElementKey& list);
// Rows of the element of `element` (element, number and plan).
bool elementStored(store::Database& db, const ElementKey& element);

// The ListaD columns a copy carries, in order.
const QStringList& copiedColumns();

// " WHERE" with the four list key columns, and the values of a key for it.
const QString& listKeyWhere();
QVariantList listKeyValues(const ElementKey& key);

} // namespace editor
