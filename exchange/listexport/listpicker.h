#pragma once
// What the export window offers to choose: clients, their projects, the
// project's sectors and the sector's lists.

#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace exchange {

struct Named {
    QString code;
    QString name;
};

// Clients and a client's projects, by name.
std::vector<Named> pickClients(store::Database& db);
std::vector<Named> pickProjects(store::Database& db, const QString& client);
// The sectors of a project's lists; "Unico" when it has none.
QStringList pickSectors(store::Database& db, const QString& client, const QString& project);
// The lists of a sector that have lines.
QStringList pickLists(store::Database& db, const QString& client, const QString& project,
                      const QString& sector);

} // namespace exchange
