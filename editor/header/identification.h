#pragma once
// The lookups and rules behind the editor's header: client, project, front,
// list, element, sheet and the quantity of identical elements.

#include "editor/model/lines.h"
#include "store/Database.h"
#include "ui/Prompter.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace editor {

// Trims, turns every single quote into "´" and, with maxChars > 0, keeps the
// first maxChars characters (the list name keeps 30).
QString cleanHeaderText(const QString& text, int maxChars = 0);
// The code proposed for a client created from the editor: its first three
// characters and its length in characters ("Constructora" -> "Con12").
QString proposedClientCode(const QString& name);

QStringList clientNames(store::Database& db);
std::optional<QString> findClientCode(store::Database& db, const QString& name);
QString clientName(store::Database& db, const QString& code);
QStringList projectNames(store::Database& db, const QString& client);

struct ProjectChoice {
    QString codigo;
    bool marcaZafro = true;  // FMarca
    bool metreMarks = false; // Marca = 1 and Centimetros = 0
};
std::optional<ProjectChoice> findProject(store::Database& db, const QString& client,
                                         const QString& name);

QStringList fronts(store::Database& db, const QString& client, const QString& project);
QStringList lists(store::Database& db, const QString& client, const QString& project,
                  const QString& front);
// Items of "Elementos Digitados": element name trimmed, two blanks, number.
QStringList typedElements(store::Database& db, const QString& client, const QString& project,
                          const QString& front, const QString& list);
// Splits an "Elementos Digitados" item at its first two blanks.
std::pair<QString, QString> splitTypedElement(const QString& item);
QStringList elementNames(store::Database& db);
// The sheets of an element of one kind, in order.
QStringList sheetsOf(store::Database& db, const ElementKey& key, LineKind kind);

// The three elements that are not structural elements: their number and
// sheet are fixed and the sheet is locked.
struct PseudoElement {
    LineKind kind = LineKind::Bars;
    QString numero, plano;
    bool fixed = false;           // number and sheet locked
    bool meshSizesLocked = false; // "Malla Estandar": columns 3 and 4 locked
};
PseudoElement pseudoElement(const QString& elemento);

// Leaving "Cantidad": the message to show (none when fine) and the text the
// field keeps.
struct QuantityCheck {
    QString message;
    ui::Icon icon = ui::Icon::None;
    QString value;
    // A question: No keeps the quantity the field had before.
    bool confirm = false;
};
QuantityCheck checkQuantity(const QString& text);

// The messages of the header, in the order the bar grid checks them before
// an edit; which field gets the focus. Empty message: all present.
struct HeaderValues {
    QString obra, frente, lista, elemento, numero, cantidad, plano;
};
struct HeaderProblem {
    QString message;
    QString field; // objectName of the field to focus
};
HeaderProblem checkHeaderForEdit(const HeaderValues& h);

} // namespace editor
