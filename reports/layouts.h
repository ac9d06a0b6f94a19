#pragma once
// The four reports of the "Informes" window, each turned from the rows it
// covers into a document: what goes in which column, headings, totals.

#include "reports/Document.h"
#include "reports/ReportData.h"

#include <QString>
#include <optional>

namespace reports {

enum class ReportKind { Verificacion, Resumen, Distribucion, Problemas, Mallas };

// The option's caption, which is also the report's title.
QString captionOf(ReportKind kind);
// The command line's name of a report ("verificacion", "resumen",
// "distribucion", "problemas", "mallas").
std::optional<ReportKind> reportKindNamed(const QString& name);

Document buildDocument(ReportKind kind, const ReportData& data);

} // namespace reports
