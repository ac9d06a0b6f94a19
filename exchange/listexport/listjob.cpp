/*
 * Builds the list-window job for each export format. The job carries a fixed object name, a
 * caption, a save filter and a file-name callback. Its run callback calls exportToFile and turns
 * the outcome into the message and icon the window shows.
 */
#include "exchange/listexport/listjob.h"

namespace exchange {

namespace {

QString keyOf(ExportFormat format) {
    switch (format) {
    case ExportFormat::Bvbs: return QStringLiteral("ExportarBVBS");
    case ExportFormat::Xlsx: return QStringLiteral("ExportarExcel");
    case ExportFormat::Csv: return QStringLiteral("ExportarCSV");
    }
    return {};
}

} // namespace

ListJob exportJob(ExportFormat format) {
    ListJob job;
    job.key = keyOf(format);
    job.caption = formatCaption(format);
    job.filter = formatFilter(format);
    job.fileName = [format](const ListKey& key) { return suggestedFileName(key, format); };
    // The unnamed int is the job's extra choice. exportJob sets no choices, so it is ignored here.
    job.run = [format](store::Database& db, const ListKey& list,
                       const std::vector<ElementRef>& elements, const QString& path, int,
                       const std::function<bool(int)>& progress) {
        const ExportOutcome outcome = exportToFile(db, format, list, elements, path, progress);
        ListJob::Told told;
        told.message = outcomeMessage(outcome, format, path);
        // Any error is critical. A written file with no skipped bars is information. Anything
        // else, a file written with skipped bars or a cancel, is a warning.
        told.icon = !outcome.error.isEmpty()                       ? ui::Icon::Critical
                    : outcome.written && outcome.skipped.isEmpty() ? ui::Icon::Information
                                                                   : ui::Icon::Warning;
        return told;
    };
    return job;
}

} // namespace exchange
