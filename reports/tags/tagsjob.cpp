/*
 * Describes the "Etiquetas" list job: its caption, its PDF file filter, its suggested file name
 * and the two sheet formats. Its run writes the tags with writeTags, then turns the outcome into a
 * message and an icon.
 */
#include "reports/tags/tagsjob.h"

#include "reports/tags/TagPainter.h"

namespace reports {

exchange::ListJob tagsJob() {
    exchange::ListJob job;
    job.key = kTagsKey;
    job.caption = QStringLiteral("Etiquetas");
    job.filter = QStringLiteral("Archivos PDF (*.pdf)");
    job.fileName = [](const exchange::ListKey& key) {
        QString name = exchange::suggestedFileName(key, exchange::ExportFormat::Csv);
        // Drops the last four characters of the CSV suggestion, so that "X.csv" becomes "X
        // etiquetas.pdf".
        name.chop(4); // ".csv"
        return name + QStringLiteral(" etiquetas.pdf");
    };
    job.choiceLabel = QStringLiteral("Formato");
    job.choices = {QStringLiteral("Rollo de etiquetas de 100 × 60 mm"),
                   QStringLiteral("Hojas A4 de 8 etiquetas")};
    job.run = [](store::Database& db, const exchange::ListKey& list,
                 const std::vector<exchange::ElementRef>& elements, const QString& path, int choice,
                 const std::function<bool(int)>& progress) {
        // Choice 1 selects A4 sheets, and any other choice selects the roll.
        const TagsOutcome outcome =
            writeTags(path, choice == 1 ? TagSheet::A4 : TagSheet::Roll, db, list, elements,
                      progress ? std::function<bool(int, int)>([&](int done, int total) {
                          // Turns done and total into a percentage capped at 100: 250 of 1000
                          // gives 25. A total of zero reports 0 rather than dividing by it.
                          return progress(total > 0 ? std::min(100, done * 100 / total) : 0);
                      })
                               : std::function<bool(int, int)>());
        exchange::ListJob::Told told;
        told.message = tagsMessage(outcome, path);
        // Any error gives a critical icon. Information is shown only when the file was written and
        // every tag got a barcode; everything else gets a warning.
        told.icon = !outcome.error.isEmpty()                           ? ui::Icon::Critical
                    : outcome.written && outcome.coded == outcome.tags ? ui::Icon::Information
                                                                       : ui::Icon::Warning;
        return told;
    };
    return job;
}

} // namespace reports
