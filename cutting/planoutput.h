#pragma once
// A cutting plan as the command line prints it, as JSON, and as tables for
// CSV and Excel (sheets "Patrones", "Resumen", "Traslapos"); and the one
// place where the plan's files are written.

#include "cutting/CuttingPlan.h"
#include "exchange/listexport/sheettable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace cutting {

QStringList planText(const CuttingPlan& plan);
QByteArray planJson(const CuttingPlan& plan);

struct PlanSheet {
    QString name;
    QStringList headings;
    std::vector<std::vector<exchange::Cell>> rows;
};
std::vector<PlanSheet> planSheets(const CuttingPlan& plan);

// The cuts of a pattern in one line: "2 x 4A1 (3.20) + 1 x 4B2 (1.05)".
QString cutsText(const Pattern& pattern);
// The bound as the user reads it: bars with one stock length, metres else.
QString boundText(const GroupPlan& group);

QByteArray planCsv(const CuttingPlan& plan);

// Each empty when written; otherwise why not, in Spanish. They write
// through store::writeFile: an existing file is replaced only once the new
// one is whole, and the program's own files are refused.
QString savePlanFile(const QString& path, const QByteArray& bytes);
QString writePlanCsv(const CuttingPlan& plan, const QString& path);
QString writePlanJson(const CuttingPlan& plan, const QString& path);
QString writePlanXlsx(const CuttingPlan& plan, const QString& path);

} // namespace cutting
