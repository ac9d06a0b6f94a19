#pragma once
// "Etiquetas": the bundle tags of a list as a PDF, on a label printer's roll
// or on A4 sheets, from the same list window as the exports.

#include "exchange/listexport/listjob.h"

namespace reports {

inline const QString kTagsKey = QStringLiteral("Etiquetas");

exchange::ListJob tagsJob();

} // namespace reports
