/*
 * Renders a CuttingPlan for people and for files. planText gives a plain report, and planJson
 * gives a keyed document. planSheets builds the pattern and summary tables, plus a lapped-bar
 * table when there is any; planCsv and writePlanXlsx both lay out those tables. CSV and JSON reach
 * disk through savePlanFile, while the workbook is built in a scratch folder and then copied. Each
 * writer returns an empty string on success or a message. Lengths are millimetres inside and
 * metres with two decimals when shown; weights come from GroupPlan::kg.
 */
#include "cutting/planoutput.h"

#include "exchange/listexport/csvexport.h"
#include "store/OutputFile.h"
#include "store/ScratchFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <xlsxwriter.h>

namespace cutting {

namespace {

// 2500 mm gives "2.50".
QString m2(long long mm) { return QString::number(double(mm) / 1000.0, 'f', 2); }
QString kg(double v) { return QString::number(v, 'f', 1); }

using exchange::Cell;
Cell metresCell(long long mm) { return Cell::of(double(mm) / 1000.0, 2); }

} // namespace

// Count, mark and length per cut, joined with " + ": "2 x A (3.00) + 1 x B T1 (12.00)".
QString cutsText(const Pattern& pattern) {
    QStringList parts;
    for (const PatternCut& c : pattern.cuts)
        parts << QStringLiteral("%1 x %2 (%3)").arg(c.count).arg(c.mark, m2(c.length));
    return parts.join(QStringLiteral(" + "));
}

// "-" when no unit is known. When the group used a single stock length equal to the unit, the
// bound reads in bars: 36000 with unit 12000 gives "3 barras". Otherwise it reads in metres.
QString boundText(const GroupPlan& g) {
    if (g.boundUnit <= 0) return QStringLiteral("-");
    const bool bars = g.stockUse.size() == 1 && g.boundUnit == g.stockUse.front().length;
    if (bars) return QStringLiteral("%1 barras").arg(g.roundedBound / g.boundUnit);
    return QStringLiteral("%1 m").arg(m2(g.roundedBound));
}

// The heading and settings come first, then each group's block after a blank line: patterns, stock
// used, weights, bound and method, then lapped bars.
QStringList planText(const CuttingPlan& plan) {
    QStringList out;
    for (const QString& h : plan.heading) out << h;
    out << QStringLiteral("Sierra: %1 mm. Retazo mínimo: %2 m.")
               .arg(plan.kerf)
               .arg(m2(plan.minOffcut));
    for (const GroupPlan& g : plan.groups) {
        out << QString();
        out << QStringLiteral("Barra %1 %2: %3 piezas")
                   .arg(sizeLabel(g.diametro), g.calidad)
                   .arg(g.pieces);
        for (const Pattern& p : g.patterns)
            out << QStringLiteral("  %1 x barra de %2 m: %3; sobra %4 m%5")
                       .arg(p.times)
                       .arg(m2(p.stock), cutsText(p), m2(p.remainder),
                            p.remainder >= plan.minOffcut && p.remainder > 0
                                ? QStringLiteral(" (retazo)")
                                : QString());
        QStringList stock;
        for (const StockUse& s : g.stockUse)
            stock << QStringLiteral("%1 de %2 m").arg(s.bars).arg(m2(s.length));
        out << QStringLiteral("  Barras de stock: %1 (%2).")
                   .arg(g.bars)
                   .arg(stock.join(QStringLiteral(", ")));
        out << QStringLiteral(
                   "  Comprado: %1 kg. Desperdicio: %2 kg (%3 %). Retazos guardados: %4 (%5 kg).")
                   .arg(kg(g.kg(g.bought)), kg(g.kg(g.waste)),
                        QString::number(g.wastePercent(), 'f', 1))
                   .arg(g.offcuts)
                   .arg(kg(g.kg(g.kept)));
        // First fit is reported both as bars and as kilograms of the length it would have bought.
        out << QStringLiteral("  Cota inferior (LP): %1. Primer ajuste decreciente: %2 barras, %3 "
                              "kg. Método: %4%5.")
                   .arg(boundText(g))
                   .arg(g.firstFitBars)
                   .arg(kg(g.kg(g.firstFitBought)), methodName(g.method),
                        g.provenOptimal ? QStringLiteral(", óptimo") : QString());
        for (const LappedBar& b : g.lapped) {
            QStringList segments;
            for (int s : b.segments) segments << m2(s);
            out << QStringLiteral("  Traslapada: %1 x %2 de %3 m (%4), traslapo %5 m: tramos %6")
                       .arg(b.count)
                       .arg(b.mark, m2(b.length), b.origin, m2(b.lap),
                            segments.join(QStringLiteral(" + ")));
        }
    }
    return out;
}

// Key names are fixed Spanish identifiers that readers of the file depend on. Every group carries
// its totals, its stock use, its patterns with their cuts, and its lapped bars with their
// segments.
QByteArray planJson(const CuttingPlan& plan) {
    QJsonObject root;
    root[QStringLiteral("sierra_mm")] = plan.kerf;
    root[QStringLiteral("retazo_minimo_mm")] = plan.minOffcut;
    root[QStringLiteral("encabezado")] = QJsonArray::fromStringList(plan.heading);
    root[QStringLiteral("rechazadas")] = QJsonArray::fromStringList(plan.refused);
    QJsonArray groups;
    for (const GroupPlan& g : plan.groups) {
        QJsonObject o;
        o[QStringLiteral("diametro")] = g.diametro;
        o[QStringLiteral("calidad")] = g.calidad;
        o[QStringLiteral("kg_por_metro")] = g.kgPerMetre;
        o[QStringLiteral("piezas")] = double(g.pieces);
        o[QStringLiteral("barras")] = double(g.bars);
        o[QStringLiteral("comprado_mm")] = double(g.bought);
        o[QStringLiteral("kg_comprados")] = g.kg(g.bought);
        o[QStringLiteral("desperdicio_mm")] = double(g.waste);
        o[QStringLiteral("kg_desperdicio")] = g.kg(g.waste);
        o[QStringLiteral("desperdicio_pct")] = g.wastePercent();
        o[QStringLiteral("retazos")] = double(g.offcuts);
        o[QStringLiteral("retazos_mm")] = double(g.kept);
        o[QStringLiteral("cota_lp_mm")] = g.lpBound;
        o[QStringLiteral("cota_redondeada_mm")] = double(g.roundedBound);
        o[QStringLiteral("unidad_cota_mm")] = double(g.boundUnit);
        o[QStringLiteral("primer_ajuste_mm")] = double(g.firstFitBought);
        o[QStringLiteral("primer_ajuste_barras")] = double(g.firstFitBars);
        o[QStringLiteral("metodo")] = methodName(g.method);
        o[QStringLiteral("optimo_probado")] = g.provenOptimal;
        QJsonArray stock;
        for (const StockUse& s : g.stockUse)
            stock.append(QJsonObject{{QStringLiteral("longitud_mm"), s.length},
                                     {QStringLiteral("barras"), double(s.bars)}});
        o[QStringLiteral("stock")] = stock;
        QJsonArray patterns;
        for (const Pattern& p : g.patterns) {
            QJsonArray cuts;
            for (const PatternCut& c : p.cuts)
                cuts.append(QJsonObject{{QStringLiteral("marca"), c.mark},
                                        {QStringLiteral("longitud_mm"), c.length},
                                        {QStringLiteral("cantidad"), c.count}});
            patterns.append(QJsonObject{
                {QStringLiteral("stock_mm"), p.stock},
                {QStringLiteral("veces"), double(p.times)},
                {QStringLiteral("sobrante_mm"), p.remainder},
                {QStringLiteral("retazo"), p.remainder >= plan.minOffcut && p.remainder > 0},
                {QStringLiteral("cortes"), cuts}});
        }
        o[QStringLiteral("patrones")] = patterns;
        QJsonArray lapped;
        for (const LappedBar& b : g.lapped) {
            QJsonArray segments;
            for (int s : b.segments) segments.append(s);
            lapped.append(QJsonObject{{QStringLiteral("marca"), b.mark},
                                      {QStringLiteral("origen"), b.origin},
                                      {QStringLiteral("longitud_mm"), b.length},
                                      {QStringLiteral("traslapo_mm"), b.lap},
                                      {QStringLiteral("cantidad"), double(b.count)},
                                      {QStringLiteral("tramos_mm"), segments}});
        }
        o[QStringLiteral("traslapos")] = lapped;
        groups.append(o);
    }
    root[QStringLiteral("grupos")] = groups;
    // The document comes out indented, so it stays readable by hand.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// "Patrones" has one row per pattern, "Resumen" one per group, and "Traslapos" one per lapped bar.
// Each Cell carries its decimals, which both the CSV and the workbook honour.
std::vector<PlanSheet> planSheets(const CuttingPlan& plan) {
    PlanSheet patterns{QStringLiteral("Patrones"),
                       {QStringLiteral("Diámetro"), QStringLiteral("Calidad"),
                        QStringLiteral("Barra de stock (m)"), QStringLiteral("Veces"),
                        QStringLiteral("Cortes"), QStringLiteral("Sobrante (m)"),
                        QStringLiteral("Retazo")},
                       {}};
    PlanSheet summary{QStringLiteral("Resumen"),
                      {QStringLiteral("Diámetro"), QStringLiteral("Calidad"),
                       QStringLiteral("Piezas"), QStringLiteral("Barras de stock"),
                       QStringLiteral("Kg comprados"), QStringLiteral("Kg desperdicio"),
                       QStringLiteral("% desperdicio"), QStringLiteral("Retazos"),
                       QStringLiteral("Kg retazos"), QStringLiteral("Cota inferior"),
                       QStringLiteral("Primer ajuste (barras)"), QStringLiteral("Método")},
                      {}};
    PlanSheet lapped{QStringLiteral("Traslapos"),
                     {QStringLiteral("Diámetro"), QStringLiteral("Marca"), QStringLiteral("Fila"),
                      QStringLiteral("Cantidad"), QStringLiteral("Longitud (m)"),
                      QStringLiteral("Traslapo (m)"), QStringLiteral("Tramos (m)")},
                     {}};
    for (const GroupPlan& g : plan.groups) {
        // The printable size label is computed once per group and shared by every row it adds.
        const Cell size = Cell::of(sizeLabel(g.diametro));
        for (const Pattern& p : g.patterns)
            patterns.rows.push_back(
                {size, Cell::of(g.calidad), metresCell(p.stock), Cell::of(double(p.times), 0),
                 Cell::of(cutsText(p)), metresCell(p.remainder),
                 Cell::of(p.remainder >= plan.minOffcut && p.remainder > 0 ? QStringLiteral("Sí")
                                                                           : QString())});
        summary.rows.push_back(
            {size, Cell::of(g.calidad), Cell::of(double(g.pieces), 0), Cell::of(double(g.bars), 0),
             Cell::of(g.kg(g.bought), 1), Cell::of(g.kg(g.waste), 1), Cell::of(g.wastePercent(), 1),
             Cell::of(double(g.offcuts), 0), Cell::of(g.kg(g.kept), 1), Cell::of(boundText(g)),
             Cell::of(double(g.firstFitBars), 0), Cell::of(methodName(g.method))});
        for (const LappedBar& b : g.lapped) {
            QStringList segments;
            for (int s : b.segments) segments << m2(s);
            lapped.rows.push_back({size, Cell::of(b.mark), Cell::of(b.origin),
                                   Cell::of(double(b.count), 0), metresCell(b.length),
                                   metresCell(b.lap),
                                   Cell::of(segments.join(QStringLiteral(" + ")))});
        }
    }
    std::vector<PlanSheet> out{std::move(patterns), std::move(summary)};
    // The lapped sheet is left out entirely when no group lapped a bar.
    if (!lapped.rows.empty()) out.push_back(std::move(lapped));
    return out;
}

QByteArray planCsv(const CuttingPlan& plan) {
    // Output starts with the UTF-8 byte order mark, and lines end in CRLF with fields joined by
    // semicolons after exchange::csv::field quotes them.
    QByteArray out("\xEF\xBB\xBF");
    auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields) quoted << exchange::csv::field(f);
        out += quoted.join(QLatin1Char(';')).toUtf8() + "\r\n";
    };
    for (const QString& h : plan.heading) line({h});
    bool first = true;
    for (const PlanSheet& sheet : planSheets(plan)) {
        // A blank line comes before each sheet, except the first when there is no heading above
        // it.
        if (!first || !plan.heading.isEmpty()) out += "\r\n";
        first = false;
        line({sheet.name});
        line(sheet.headings);
        for (const auto& row : sheet.rows) {
            QStringList fields;
            for (const Cell& c : row)
                fields << (c.kind == Cell::Kind::Number
                               ? QString::number(c.number, 'f', std::max(0, c.decimals))
                               : c.text);
            line(fields);
        }
    }
    return out;
}

QString savePlanFile(const QString& path, const QByteArray& bytes) {
    const store::WriteOutcome w =
        store::writeFile(path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); });
    return w.written ? QString() : w.error;
}

QString writePlanCsv(const CuttingPlan& plan, const QString& path) {
    return savePlanFile(path, planCsv(plan));
}

QString writePlanJson(const CuttingPlan& plan, const QString& path) {
    return savePlanFile(path, planJson(plan));
}

QString writePlanXlsx(const CuttingPlan& plan, const QString& path) {
    // The library writes to a file of its own naming: a private scratch
    // folder, then the bytes go through the one writer.
    QTemporaryDir scratch;
    // QTemporaryDir removes the folder and its workbook when it goes out of scope, on every return
    // below.
    if (!scratch.isValid())
        return QStringLiteral("No se pudo crear una carpeta temporal: %1")
            .arg(scratch.errorString());
    const QString work = scratch.filePath(QStringLiteral("plan.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(work).constData());
    // workbook_new returns null when the file cannot be opened.
    if (!book) return QStringLiteral("No se pudo crear el libro %1").arg(path);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    // Three number formats, for 0, 1 and 2 decimals, indexed by a cell's decimals; any other value
    // writes unformatted.
    lxw_format* decimals[3];
    const char* patterns[] = {"0", "0.0", "0.00"};
    for (int i = 0; i < 3; ++i) {
        decimals[i] = workbook_add_format(book);
        format_set_num_format(decimals[i], patterns[i]);
    }
    auto text = [&](lxw_worksheet* s, int r, int c, const QString& t, lxw_format* f = nullptr) {
        worksheet_write_string(s, lxw_row_t(r), lxw_col_t(c), t.toUtf8().constData(), f);
    };
    for (const PlanSheet& sheet : planSheets(plan)) {
        lxw_worksheet* s = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        int r = 0;
        // Each sheet repeats the plan heading in bold, then a blank row, the bold column headings,
        // and the data rows below them.
        for (const QString& h : plan.heading) text(s, r++, 0, h, bold);
        if (r > 0) ++r;
        for (int c = 0; c < sheet.headings.size(); ++c) text(s, r, c, sheet.headings[c], bold);
        // Every heading column is set to width 14.
        worksheet_set_column(s, 0, lxw_col_t(sheet.headings.size() - 1), 14, nullptr);
        for (const auto& row : sheet.rows) {
            ++r;
            for (int c = 0; c < int(row.size()); ++c) {
                const Cell& cell = row[size_t(c)];
                if (cell.kind == Cell::Kind::Text) text(s, r, c, cell.text);
                else if (cell.kind == Cell::Kind::Number)
                    worksheet_write_number(s, lxw_row_t(r), lxw_col_t(c), cell.number,
                                           cell.decimals >= 0 && cell.decimals < 3
                                               ? decimals[cell.decimals]
                                               : nullptr);
            }
        }
    }
    // workbook_close writes the file and frees the book, so nothing may touch book after it.
    const lxw_error e = workbook_close(book);
    if (e != LXW_NO_ERROR)
        return QStringLiteral("No se pudo escribir el libro %1: %2")
            .arg(path, QString::fromUtf8(lxw_strerror(e)));
    // Only the finished workbook is copied to the requested path; a failed build never reaches it.
    const store::WriteOutcome w = store::copyFile(work, path);
    return w.written ? QString() : w.error;
}

} // namespace cutting
