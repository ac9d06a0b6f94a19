#pragma once
// Reads the built template's catalogue for the consistency tests.

#include "store/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace catalog_test {

struct Dimension {
    QString letter, type, equivalent, formula;
    double medida = 0;
    bool shown = true;
    bool standardHook = false; // GanchoE = 1
};

// The template database of the build, opened on a private copy.
store::Database& templateDb();

QStringList column(const QString& sql, const QVariantList& values = {});
// Dimension rows of a shape in one bar size, in letter order.
std::vector<Dimension> dimensions(const QString& shape, const QString& size);

} // namespace catalog_test
