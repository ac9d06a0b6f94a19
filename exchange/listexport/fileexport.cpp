/*
 * Runs a whole export of one list to a file in BVBS, CSV or Excel form, and words the outcome for
 * the user. exportToFile() reads the list twice inside one database transaction. The first pass
 * numbers positions over every line and measures the chosen part; the second, wrapped as a
 * RowSource, hands each chosen row with its position to the format's writer. BVBS and CSV go
 * through saveThrough(), which keeps the file only when the writer finishes and reports records;
 * the Excel writer saves by itself, and outcomeMessage() turns the outcome into the text shown
 * afterwards.
 */
#include "exchange/listexport/fileexport.h"
#include "exchange/listexport/specialmeshes.h"

#include "exchange/listexport/bvbs.h"
#include "exchange/listexport/csvexport.h"
#include "exchange/listexport/positions.h"
#include "exchange/listexport/xlsxexport.h"

#include "store/OutputFile.h"

#include <algorithm>

namespace exchange {

namespace {

constexpr int kListedSkips = 20;

// The older file stays until the new one is complete, and no file is made
// when it would hold nothing.
template <typename Write>
void saveThrough(const QString& path, ExportOutcome& outcome, Write write) {
    bool stopped = false;
    // The writer must set outcome.records before it returns, because the commit test reads it. The
    // BVBS writer counts its records; the CSV one copies the line count first.
    const store::WriteOutcome w = store::writeFile(path, [&](QIODevice& out) {
        stopped = !write(out);
        return !stopped && outcome.records > 0;
    });
    outcome.cancelled = stopped;
    outcome.written = w.written;
    outcome.error = w.error;
}

} // namespace

QString formatCaption(ExportFormat format) {
    switch (format) {
    case ExportFormat::Bvbs: return QStringLiteral("Exportar a Máquina (BVBS)");
    case ExportFormat::Xlsx: return QStringLiteral("Exportar a Excel");
    case ExportFormat::Csv: return QStringLiteral("Exportar a CSV");
    }
    return {};
}

QString formatFilter(ExportFormat format) {
    switch (format) {
    case ExportFormat::Bvbs: return QStringLiteral("Archivos BVBS (*.abs)");
    case ExportFormat::Xlsx: return QStringLiteral("Libros de Excel (*.xlsx)");
    case ExportFormat::Csv: return QStringLiteral("Archivos CSV (*.csv)");
    }
    return {};
}

QString suggestedFileName(const ListKey& key, ExportFormat format) {
    QString name = key.lista.trimmed();
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    if (name.isEmpty()) name = QStringLiteral("Cartilla");
    // Indexed by the format's value, so this array's order must follow ExportFormat's.
    static const char* const extensions[] = {".abs", ".xlsx", ".csv"};
    return name + QLatin1String(extensions[int(format)]);
}

ExportOutcome exportToFile(store::Database& db, ExportFormat format, const ListKey& key,
                           const std::vector<ElementRef>& elements, const QString& path,
                           const std::function<bool(int)>& progress) {
    ExportOutcome outcome;
    // Both passes read one state of the list.
    auto snapshot = db.transaction();
    // Counted inside the snapshot so it matches the rows both passes read. It is used only to
    // reserve space and to scale the first half of the progress.
    const int total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaD WHERE Cliente = ? AND Obra = ? AND "
                                 "Frente = ? AND Lista = ?"),
                  {key.cliente, key.obra, key.frente, key.lista})
            .toInt();
    // First pass, the first half of the progress: positions over the whole
    // list (a part of it gets the same positions), and the size of what is
    // written. Nothing of the rows is kept.
    Positions positions;
    std::vector<int> barOfLine; // a few bytes a line: the second pass skips the lookups
    barOfLine.reserve(size_t(total));
    // An empty selection means the whole list.
    auto chosen = [&](const ListRow& row) {
        return elements.empty() ||
               std::find(elements.begin(), elements.end(), ElementRef{row.elemento, row.numero}) !=
                   elements.end();
    };
    int lines = 0;
    size_t dimensions = 0;
    bool go = true;
    forEachListRow(db, key, {}, [&](const ListRow& row) {
        // Every row is numbered, chosen or not, so the positions do not depend on which elements
        // are exported.
        barOfLine.push_back(positions.add(row));
        if (chosen(row)) {
            ++lines;
            dimensions = std::max(dimensions, row.dims.size());
        }
        // Progress is reported every 500 rows: with 2000 rows, row 1000 reports 25.
        if (progress && barOfLine.size() % 500 == 0)
            go = progress(total > 0 ? int(barOfLine.size()) * 50 / total : 0);
        return go;
    });
    if (!go) {
        outcome.cancelled = true;
        return outcome;
    }
    // The special meshes belong to the whole list, not to a chosen element.
    const std::vector<meshes::MeshElement> specials =
        elements.empty() ? meshes::readMeshElements(
                               db, {key.cliente, key.obra, key.frente, key.lista, {}, {}, {}})
                         : std::vector<meshes::MeshElement>();
    int meshLines = 0;
    for (const meshes::MeshElement& e : specials) meshLines += int(e.lines.size());
    outcome.lines = lines + meshLines;
    // Returns before any file is opened, so outcomeMessage reports that the list has no lines.
    if (outcome.lines == 0) return outcome;
    // Positions are settled once every row has been added; only then are they read with at().
    positions.settle();
    const ListNames names = listNames(db, key);
    // Second pass: each line written as it is read.
    const RowSource rows = [&](const RowSink& sink) {
        size_t line = 0;
        int done = 0;
        forEachListRow(db, key, {}, [&](ListRow& row) {
            // The same lines in the same order as the first pass: one snapshot.
            const int bar = line < barOfLine.size() ? barOfLine[line] : -1;
            ++line;
            if (!chosen(row)) return true;
            row.posicion = positions.at(bar);
            sink(row);
            // The second half runs from 50 to 100 by chosen rows: 500 of 1000 reports 75. `go` is
            // shared with the first pass and becomes the source's result.
            if (progress && ++done % 500 == 0) go = progress(50 + done * 50 / lines);
            return go;
        });
        if (go && progress) go = progress(100);
        return go;
    };
    switch (format) {
    case ExportFormat::Bvbs:
        saveThrough(path, outcome, [&](QIODevice& out) {
            // The project falls back to the key's obra when the list has no name for it.
            const QString project = names.obra.isEmpty() ? key.obra : names.obra;
            const bvbs::Result r = bvbs::write(out, rows, project);
            outcome.records = r.written;
            outcome.skipped = r.skipped;
            // Special-mesh records follow the list's records once bvbs::write has finished. They
            // are counted and skipped the same way.
            for (const bvbs::MeshOrder& order : machineOrders(specials)) {
                const bvbs::Record record = bvbs::meshRecord(order, project);
                if (!record.refused.isEmpty()) {
                    outcome.skipped
                        << QStringLiteral("Mallas %1, línea %2: %3")
                               .arg(order.drawing, order.position.mid(1), record.refused);
                    continue;
                }
                out.write(record.text);
                out.write("\r\n", 2);
                ++outcome.records;
            }
            return !r.cancelled;
        });
        break;
    case ExportFormat::Csv:
        saveThrough(path, outcome, [&](QIODevice& out) {
            // Set before writing, so saveThrough sees records whenever the list has lines.
            outcome.records = outcome.lines;
            return csv::write(out, key, names, int(dimensions), rows, meshTable(specials));
        });
        break;
    case ExportFormat::Xlsx: {
        // The Excel writer opens and saves the file itself, so saveThrough is not used. The file
        // counts as written when the export neither stopped nor failed.
        const xlsx::Outcome x =
            xlsx::write(path, key, names, int(dimensions), rows, meshTable(specials));
        outcome.cancelled = x.cancelled;
        outcome.error = x.error;
        outcome.written = !x.cancelled && x.error.isEmpty();
        outcome.records = outcome.lines;
        break;
    }
    }
    return outcome;
}

QString outcomeMessage(const ExportOutcome& outcome, ExportFormat format, const QString& path) {
    // A stopped export shows no message at all.
    if (outcome.cancelled) return {};
    if (!outcome.error.isEmpty())
        return QStringLiteral("No se pudo escribir el archivo %1:\n%2").arg(path, outcome.error);
    QString text;
    if (outcome.lines == 0) text = QStringLiteral("La cartilla no tiene líneas para exportar.");
    else if (!outcome.written)
        text = QStringLiteral(
            "La cartilla no tiene barras que la máquina pueda recibir; no se escribió el archivo.");
    else if (format == ExportFormat::Bvbs)
        text = QStringLiteral("Barras escritas para la máquina: %1, en el archivo\n%2")
                   .arg(outcome.records)
                   .arg(path);
    else
        text = QStringLiteral("Líneas de la cartilla exportadas: %1, en el archivo\n%2")
                   .arg(outcome.records)
                   .arg(path);
    if (!outcome.skipped.isEmpty()) {
        text += QStringLiteral("\n\nBarras que la máquina no puede recibir y no se escribieron: %1")
                    .arg(outcome.skipped.size());
        // At most 20 skips are listed: with 25, the message lists 20 and ends with "... y 5 más".
        for (int i = 0; i < outcome.skipped.size() && i < kListedSkips; ++i)
            text += QStringLiteral("\n") + outcome.skipped[i];
        if (outcome.skipped.size() > kListedSkips)
            text += QStringLiteral("\n... y %1 más").arg(outcome.skipped.size() - kListedSkips);
    }
    return text;
}

} // namespace exchange
