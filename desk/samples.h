#pragma once
// Exchange files made up the way a customer's installation writes them (a
// copy of the "Envios" template with one list), for trying the desk without
// customers: its tests, its benchmark and its fault run read these.

#include "store/ProgramFolder.h"

#include <QString>

namespace desk {

struct SampleList {
    QString cliente = QStringLiteral("C001");
    QString clienteNombre = QStringLiteral("Constructora 1");
    QString obra = QStringLiteral("1");
    QString obraNombre = QStringLiteral("Obra 1");
    QString lista = QStringLiteral("Lista 1");
    int rows = 50; // bar rows, in elements of 25, plus one stock and one mesh row
    // 0 for the list as first sent; each later variant changes the pieces of
    // some bars, drops some and adds `variant` new ones.
    int variant = 0;
};

// The sample's `n`-th list of a set: clients, projects and lists spread as
// a desk sees them (many clients, a few projects each), `rows` bar rows.
SampleList sampleNumber(int n, int rows);

// Writes the file at `path` from the program folder's template. Throws
// store::Error when it cannot.
void writeSample(const store::ProgramFolder& program, const QString& path, const SampleList& s);

} // namespace desk
