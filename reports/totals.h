#pragma once
// The totals of a report: bars by size and grade, then stock products and
// meshes, adding up to the weight the list summary holds.

#include "reports/ReportData.h"

#include <QString>
#include <vector>

namespace reports {

struct SizeTotal {
    QString diametro, calidad;
    double piezas = 0;
    double metros = 0; // total pieces × cut length
    double peso = 0;
};

struct Totals {
    std::vector<SizeTotal> bySize; // bars, thinnest first, wire after bars
    double stockPeso = 0;
    double meshPeso = 0, meshPiezas = 0; // sheets
    double peso() const;
};

Totals totalsOf(const ReportData& data);
// Bar sizes in the order people read them: No. 2 to No. 10, then wire by
// its millimetres.
bool sizeBefore(const QString& a, const QString& b);
// "No. 4" for a bar, "5mm" for wire, as a chart or a table names a size.
QString sizeLabel(const QString& diametro);

} // namespace reports
