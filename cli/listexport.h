#pragma once
// What the "bvbs", "excel" and "csv" verbs share: the list's keys, the
// chosen elements and the output file, then one export.

#include "exchange/listexport/fileexport.h"

#include <QStringList>

namespace cli {

int runListExport(const QStringList& arguments, exchange::ExportFormat format,
                  const QString& description);

} // namespace cli
