#pragma once
// The look-ups behind the pickers of the "Informes" window that the
// editor's header does not share: a project's fronts flag, the elements of
// a list, and whether a list has the mark "01".

#include "reports/selection.h"
#include "store/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace reports {

struct ProjectInfo {
    QString codigo;
    bool severalFronts = false; // Obras.Frentes = 1
};
std::optional<ProjectInfo> findProjectInfo(store::Database& db, const QString& client,
                                           const QString& name);
QString projectName(store::Database& db, const QString& client, const QString& code);

// The (element, number) pairs of a list, elements by name, numbers in
// numeric order.
std::vector<ElementPick> listElements(store::Database& db, const QString& client,
                                      const QString& project, const QString& front,
                                      const QString& list);

// True when the list has no line with the mark "01": the window then
// reminds the user of it before printing.
bool lacksMark01(store::Database& db, const QString& client, const QString& project,
                 const QString& list);
inline const QString kMark01Reminder = QStringLiteral(
    "No Olvide que antes de descargar el archivo .pdf, debe haber Generado el archivo Plano");

} // namespace reports
