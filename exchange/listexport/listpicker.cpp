/*
 * Runs the queries behind the export window's four choices, each narrowing the next: clients, a
 * client's projects, a project's sectors and a sector's lists, all returned sorted.
 */
#include "exchange/listexport/listpicker.h"

namespace exchange {

namespace {

// Reads Codigo and Nombre by column name from every row left in the cursor.
std::vector<Named> named(store::Cursor c) {
    std::vector<Named> out;
    while (c.next()) out.push_back({c.text(u"Codigo"), c.text(u"Nombre")});
    return out;
}

// Takes the first column of every row as text, whatever the column is called.
QStringList column(store::Cursor c) {
    QStringList out;
    while (c.next()) out << c.value(0).toString();
    return out;
}

} // namespace

std::vector<Named> pickClients(store::Database& db) {
    return named(db.query(QStringLiteral("SELECT Codigo, Nombre FROM Empresas ORDER BY Nombre")));
}

std::vector<Named> pickProjects(store::Database& db, const QString& client) {
    return named(db.query(
        QStringLiteral("SELECT Codigo, Nombre FROM Obras WHERE Empresa = ? ORDER BY Nombre"),
        client));
}

// Sectors come from Lista, grouped so each name appears once. A project with no sectors still
// offers the single sector "Unico", so the window always has one to choose.
QStringList pickSectors(store::Database& db, const QString& client, const QString& project) {
    QStringList sectors =
        column(db.query(QStringLiteral("SELECT Frente FROM Lista WHERE Cliente = ? AND Obra = ? "
                                       "GROUP BY Frente ORDER BY Frente"),
                        client, project));
    if (sectors.isEmpty()) sectors << QStringLiteral("Unico");
    return sectors;
}

QStringList pickLists(store::Database& db, const QString& client, const QString& project,
                      const QString& sector) {
    // Grouping on Lista yields each list name once, however many lines it holds.
    return column(db.query(
        QStringLiteral("SELECT Lista FROM ListaD WHERE Cliente = ? AND Obra = ? AND Frente = ? "
                       "GROUP BY Lista ORDER BY Lista"),
        client, project, sector));
}

} // namespace exchange
