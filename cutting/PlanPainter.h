#pragma once
// Paints a cutting plan on pages: per size a heading with its figures, then
// each pattern as a bar drawn to scale, its pieces marked, its remainder
// hatched (kept offcuts in green), and the lapped bars.

#include "cutting/CuttingPlan.h"

#include <QDate>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace cutting {

// Paints every page; returns the page count.
int paintPlan(const CuttingPlan& plan, QPagedPaintDevice& device, const QDate& date);

// Writes the plan as a PDF (landscape); empty when written, else why not.
QString writePlanPdf(const CuttingPlan& plan, const QString& path, const QDate& date,
                     const QPageSize& size = QPageSize(QPageSize::Letter));

} // namespace cutting
