// The list's lines as the exports read them, and the spreadsheet files read
// back: the xlsx through openpyxl, the CSV through a parser of its own.
#include "support/ListFixture.h"
#include "support/WriteFault.h"

#include "editor/shapes/client/clientshapestore.h"
#include "exchange/listexport/csvexport.h"
#include "exchange/listexport/fileexport.h"
#include "exchange/listexport/sheettable.h"
#include "exchange/listexport/xlsxexport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// RFC 4180 with ";" between fields: quoted fields may hold ";", doubled
// quotes and line breaks.
std::vector<QStringList> parseCsv(const QString& text) {
    // lines holds finished records, fields the record being read, f the field being read, and
    // quoted is true from an opening quote until its closing quote.
    std::vector<QStringList> lines;
    QStringList fields;
    QString f;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote adds one literal quote and skips the second; a single
            // quote ends quoting; anything else, ";" and line breaks included, joins the field.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') f += text[++i];
            else if (c == u'"') quoted = false;
            else f += c;
        } else if (c == u'"') {
            // An opening quote is not kept, and characters after the closing quote still join the
            // same field, so a"b"c reads as abc.
            quoted = true;
        } else if (c == u';') {
            // A ";" outside quotes ends the field; an empty field between two separators is kept
            // as an empty string.
            fields << f;
            f.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // Only CR followed by LF ends a record outside quotes; a lone CR or LF is kept in the
            // field. The index skips the LF.
            fields << f;
            lines.push_back(fields);
            fields.clear();
            f.clear();
            ++i;
        } else {
            f += c;
        }
    }
    // A last line with no CRLF after it is not returned, so the exports' text must end with CRLF
    // for every line to be checked.
    return lines;
}

// Fixture whose fill writes four lines that test quoting, accents, formula-like marks, the
// transport flag, a merged summary row and a stock product.
class Sheets : public ListFixture {
protected:
    // All four lines go in one transaction. Any field not set keeps the fixture's Bar default.
    void fill() {
        auto t = db->transaction();
        Bar a;
        // The element name holds ";" and quotes so the CSV must quote it. The mark "=1+1" looks
        // like a spreadsheet formula, and transporte sets the transport problem column.
        a.elemento = QStringLiteral("Viga; eje \"A\"");
        a.numero = QStringLiteral("10");
        a.nFigura = QStringLiteral("ESCUADRA ÑANDÚ");
        a.marca = QStringLiteral("=1+1");
        a.transporte = 3;
        add(a);
        Bar b; // No. 3 stirrups in element Viga 2
        b.numero = QStringLiteral("2");
        b.diametro = QStringLiteral("3");
        b.figura = QStringLiteral("501");
        b.nFigura = QStringLiteral("ESTRIBO");
        b.longitud = 150;
        b.cantidad = 10;
        b.pesoU = 0.84;
        // Seven dimensions; the second, B, is an angle (type G) of 135, which the CSV shows as
        // Cota 2.
        b.dims = {{"A", {"L", 11}}, {"B", {"G", 135}}, {"C", {"L", 22}}, {"E", {"L", 42}},
                  {"G", {"L", 22}}, {"I", {"L", 42}},  {"K", {"L", 11}}};
        add(b);
        // c copies b's size, grade and dimensions, so the summary adds both into one No. 3 row: 10
        // + 5 = 15 pieces before the per-element factor.
        Bar c = b; // a second No. 3 line of the same grade, in Columna 1
        c.elemento = QStringLiteral("Columna");
        c.numero = QStringLiteral("1");
        c.cantidad = 5;
        add(c);
        Bar s; // a stock product
        // A stock line has type PS, keeps its product code in marca, and has no shape, dimensions
        // or length. Its weight is 2 × 25 = 50 kg.
        s.tipo = QStringLiteral("PS");
        s.elemento = QStringLiteral("Productos Stock");
        s.numero = QStringLiteral("PS001");
        s.marca = QStringLiteral("6010032");
        s.figura.clear();
        s.nFigura.clear();
        s.dims.clear();
        s.longitud = 0;
        s.cantidadE = 1;
        s.cantidad = 2;
        s.pesoU = 25;
        add(s);
        t.commit();
    }
};

} // namespace

TEST_F(Sheets, LinesInElementOrderAndTheChosenElementsOnly) {
    fill();
    const auto all = rows();
    QStringList order;
    // Only the first seven characters of the element are kept, so "Viga; eje \"A\"" shows as
    // "Viga; e" and "Productos Stock" as "Product".
    for (const auto& r : all) order << r.elemento.left(7) + QLatin1Char(' ') + r.numero;
    // Numbers in numeric order, stock after the bars.
    EXPECT_EQ(order, (QStringList{"Columna 1", "Viga 2", "Viga; e 10", "Product PS001"}));
    // all[1] is Viga 2's stirrup. Its seven dimensions keep their order, with the angle second.
    EXPECT_EQ(all[1].dims.size(), 7u);
    EXPECT_EQ(all[1].dims[1].type, u"G");
    // all[2] is the line with the quoted element name, the only one with transporte set.
    EXPECT_TRUE(all[2].transporte);
    EXPECT_FALSE(all[2].codigo);

    // An element filter keeps only the named elements. listElements still counts all four elements
    // of the list.
    const auto chosen = rows({{QStringLiteral("Viga"), QStringLiteral("2")},
                              {QStringLiteral("Columna"), QStringLiteral("1")}});
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(exchange::listElements(*db, key).size(), 4u);

    // By size and grade: 15 x 4 stirrups of No. 3 (150 cm), 12 L bars of No. 4.
    const auto summary = exchange::summarize(all);
    // Three rows: No. 3 bars, No. 4 bars, and the stock product.
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0].diametro, u"3");
    // 60 pieces at 1.5 m each gives 90 m, and 60 × 0.84 kg gives 50.4 kg.
    EXPECT_DOUBLE_EQ(summary[0].piezas, 60);
    EXPECT_DOUBLE_EQ(summary[0].metros, 90);
    EXPECT_NEAR(summary[0].peso, 60 * 0.84, 1e-9);
    EXPECT_EQ(summary[1].diametro, u"4");
    EXPECT_DOUBLE_EQ(summary[1].piezas, 12);
    // For stock the diameter column carries the product code from marca, and the weight is 2 × 25
    // kg.
    EXPECT_EQ(summary[2].kind, u"Productos stock");
    EXPECT_EQ(summary[2].diametro, u"6010032");
    EXPECT_DOUBLE_EQ(summary[2].peso, 50);
}

TEST_F(Sheets, CsvReadsBackWithQuotesSemicolonsAndAccents) {
    fill();
    const auto all = rows();
    // An in-memory buffer; csv::write needs only an open QIODevice.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(exchange::csv::write(out, key, exchange::listNames(*db, key), all));
    const QByteArray bytes = out.data();
    // The UTF-8 byte order mark opens the file, and mid(3) drops it before parsing.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Every LF belongs to a CRLF, so no line ends with a bare LF.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    const auto lines = parseCsv(QString::fromUtf8(bytes.mid(3)));
    // 7 matches the stirrup's seven dimensions, which fill the Cota n and Valor n column pairs.
    const QStringList headings = exchange::listHeadings(7);
    ASSERT_GE(lines.size(), 1 + all.size());
    EXPECT_EQ(lines[0], headings);
    const int marca = int(headings.indexOf("Marca")), figura = int(headings.indexOf("Figura"));
    const int elemento = int(headings.indexOf("Elemento")),
              longitud = int(headings.indexOf("Longitud corte (cm)"));
    const int peso = int(headings.indexOf("Peso total (kg)")),
              transporte = int(headings.indexOf("Problema transporte"));
    // Data lines follow rows() order, so lines[3] is the third data line, Viga; eje "A" 10.
    const QStringList& viga10 = lines[3];
    ASSERT_EQ(viga10.size(), headings.size());
    EXPECT_EQ(viga10[elemento], u"Viga; eje \"A\"");
    EXPECT_EQ(viga10[figura], u"ESCUADRA ÑANDÚ");
    // A leading apostrophe keeps the mark from being read as a formula.
    EXPECT_EQ(viga10[marca], u"'=1+1"); // not a formula for the spreadsheet
    EXPECT_EQ(viga10[longitud], u"200");
    EXPECT_EQ(viga10[peso], u"23.856");
    EXPECT_EQ(viga10[transporte], u"Sí");
    // lines[1] is Columna 1's copy of the stirrup.
    EXPECT_EQ(lines[1][headings.indexOf("Cota 2")], u"B");
    EXPECT_EQ(lines[1][headings.indexOf("Valor 2 (cm / °)")], u"135");

    // After a blank line: identification, title, headings, summary, total.
    ASSERT_EQ(lines.size(), 1 + all.size() + 1 + 4 + 2 + 3 + 1);
    size_t at = 1 + all.size();
    EXPECT_EQ(lines[at++], QStringList{""});
    EXPECT_EQ(lines[at++], (QStringList{"Cliente", "Constructora Ñandú"}));
    EXPECT_EQ(lines[at++], (QStringList{"Obra", "Edificio Ñandú"}));
    // The other two identification lines are skipped unchecked.
    at += 2;
    EXPECT_EQ(lines[at++], QStringList{"Resumen por diámetro y calidad"});
    EXPECT_EQ(lines[at++].first(), u"Tipo");
    EXPECT_EQ(lines[at++], (QStringList{"Barras", "3", "W60", "60", "90", "", "50.4"}));
    // The No. 4 row is skipped. Its 12 bars of 2 m give 24 m and 23.856 kg.
    at += 1;
    // Wire sold by the metre adds to the metres, never to the pieces.
    EXPECT_EQ(lines[at++], (QStringList{"Productos stock", "6010032", "W60", "", "2", "", "50"}));
    // Pieces 60 + 12 = 72; metres 90 + 24 + 2 = 116; kilograms 50.4 + 23.856 + 50 = 124.256.
    EXPECT_EQ(lines[at], (QStringList{"Total", "", "", "72", "116", "0", "124.256"}));
}

TEST_F(Sheets, XlsxReadsBackWithRealNumbers) {
    fill();
    const auto all = rows();
    const QString path = folder.file(QStringLiteral("lista.xlsx"));
    // The workbook is written straight to a path. Success means no error text and not cancelled.
    const auto outcome = exchange::xlsx::write(path, key, exchange::listNames(*db, key), all);
    ASSERT_TRUE(outcome.error.isEmpty()) << qPrintable(outcome.error);
    ASSERT_FALSE(outcome.cancelled);

    // openpyxl comes from the system's package, for the system's python.
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                    ? QStringLiteral("/usr/bin/python3")
                                    : QStringLiteral("python3");
    // The script prints one JSON object mapping each sheet title to its rows of cell values. Empty
    // cells come out as null.
    QProcess python;
    python.start(
        interpreter,
        {QStringLiteral("-c"),
         QStringLiteral(
             "import json, sys, openpyxl\n"
             "wb = openpyxl.load_workbook(sys.argv[1])\n"
             "print(json.dumps({ws.title: [list(r) for r in ws.iter_rows(values_only=True)]"
             " for ws in wb.worksheets}))"),
         path});
    // Waits up to 60 s. A non-zero exit, for example openpyxl not installed or a workbook it
    // cannot load, fails with the interpreter's stderr.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    const QJsonObject book = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // QJsonObject keys come sorted, so this checks that exactly these two sheets exist, whatever
    // their order in the workbook.
    ASSERT_EQ(book.keys(), (QStringList{"Lista", "Resumen"}));

    const QJsonArray list = book["Lista"].toArray();
    // The Lista sheet has one headings row plus one row per line.
    ASSERT_EQ(list.size(), qsizetype(all.size() + 1));
    const QStringList headings = exchange::listHeadings(7);
    QStringList read;
    for (const auto& h : list[0].toArray()) read << h.toString();
    EXPECT_EQ(read, headings);
    // For each line listCells rebuilds the expected cells, reusing the vector. Each workbook value
    // must match the cell's kind: numbers stored as real numbers, text as text, empty as null.
    std::vector<exchange::Cell> cells;
    for (size_t i = 0; i < all.size(); ++i) {
        const QJsonArray row = list[qsizetype(i + 1)].toArray();
        exchange::listCells(all[i], 7, cells);
        ASSERT_EQ(row.size(), qsizetype(cells.size()));
        for (size_t c = 0; c < cells.size(); ++c) {
            const QJsonValue v = row[qsizetype(c)];
            switch (cells[c].kind) {
            case exchange::Cell::Kind::Number:
                ASSERT_TRUE(v.isDouble()) << i << ' ' << qPrintable(headings[qsizetype(c)]);
                EXPECT_DOUBLE_EQ(v.toDouble(), cells[c].number);
                break;
            case exchange::Cell::Kind::Text: EXPECT_EQ(v.toString(), cells[c].text); break;
            case exchange::Cell::Kind::Empty: EXPECT_TRUE(v.isNull()); break;
            }
        }
    }
    // In the workbook the mark is kept exactly, with no apostrophe, because the cell is typed as
    // text.
    EXPECT_EQ(list[3].toArray()[1].toString(), u"Viga; eje \"A\"");
    EXPECT_EQ(list[3].toArray()[5].toString(), u"=1+1"); // a text cell, never a formula

    // The Resumen sheet opens with the client's name. Its last row is the same total as the CSV.
    const QJsonArray summary = book["Resumen"].toArray();
    EXPECT_EQ(summary[0].toArray()[1].toString(), u"Constructora Ñandú");
    const QJsonArray total = summary.last().toArray();
    EXPECT_EQ(total[0].toString(), u"Total");
    EXPECT_DOUBLE_EQ(total[3].toDouble(), 72);
    EXPECT_DOUBLE_EQ(total[6].toDouble(), 124.256);
}

// A bar of the client's own shape shows the shape's number and name; a row
// written without the name (another program's list) takes it from the shape.
TEST_F(Sheets, AClientShapesBarShowsTheShapesName) {
    // Saves shape 3 for the fixture's client. The bars below refer to it as figura "P3".
    editor::saveClientShape(
        *db, key.cliente,
        editor::readShape("3", "Gancho doble", {{"A", "Recta", "0"}, {"B", "Recta", "90"}}));
    Bar named;
    named.figura = QStringLiteral("P3");
    named.nFigura = QStringLiteral("Gancho doble");
    named.dims = {{"A", {"L", 100}}, {"B", {"L", 50}}};
    // unnamed is the same bar under number 2 with its shape name cleared. other points to P9,
    // which the client has no shape under.
    Bar unnamed = named;
    unnamed.numero = QStringLiteral("2");
    unnamed.nFigura.clear();
    Bar other = named; // a number the client has no shape under
    other.numero = QStringLiteral("3");
    other.figura = QStringLiteral("P9");
    other.nFigura.clear();
    add(named);
    add(unnamed);
    add(other);

    const auto all = rows();
    ASSERT_EQ(all.size(), 3u);
    // Two dimension columns, as many as these bars have.
    const QStringList headings = exchange::listHeadings(2);
    const auto code = headings.indexOf("Código figura"), name = headings.indexOf("Figura");
    std::vector<exchange::Cell> cells;
    QStringList shown;
    for (const auto& r : all) {
        exchange::listCells(r, 2, cells);
        shown << cells[size_t(code)].text + QLatin1Char(' ') + cells[size_t(name)].text;
    }
    // The unnamed line takes "Gancho doble" from the client's shape. P9 finds no shape and shows
    // an empty name.
    EXPECT_EQ(shown, (QStringList{"P3 Gancho doble", "P3 Gancho doble", "P9 "}));
    // clientShape is set only on rows whose code matched a saved client shape.
    EXPECT_NE(all[0].clientShape, nullptr);
    EXPECT_EQ(all[2].clientShape, nullptr);
}

TEST_F(Sheets, AFailedOrStoppedXlsxKeepsWhatWasThere) {
    fill();
    const auto all = rows();
    const QString path = folder.file(QStringLiteral("lista.xlsx"));
    // An older file is put at the target, and the folder's listing, hidden files included, is
    // taken so a leftover temporary file would show.
    folder.write(QStringLiteral("lista.xlsx"), "before");
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // A progress callback that returns false stops the write. The old file's bytes and the folder
    // listing must both be unchanged.
    const auto stopped = exchange::xlsx::write(path, key, {}, all, [](int, int) { return false; });
    EXPECT_TRUE(stopped.cancelled);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("before"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);

    // A target in a folder that does not exist must end with error text.
    const auto failed =
        exchange::xlsx::write(folder.file(QStringLiteral("no/such/folder.xlsx")), key, {}, all);
    EXPECT_FALSE(failed.error.isEmpty());
}

// Stopped half way through (the progress bar's "Cancelar"), no format
// touches the file that was there.
TEST_F(Sheets, AStoppedExportOfAnyFormatKeepsTheOldFile) {
    fill();
    for (auto format : {exchange::ExportFormat::Bvbs, exchange::ExportFormat::Xlsx,
                        exchange::ExportFormat::Csv}) {
        // suggestedFileName gives each format its own name, so each format checks its own old
        // file.
        const QString name = exchange::suggestedFileName(key, format);
        folder.write(name, "before");
        int calls = 0;
        const auto outcome =
            exchange::exportToFile(*db, format, key, {}, folder.file(name), [&](int percent) {
                ++calls;
                return percent < 50; // reading done, stop while writing
            });
        EXPECT_TRUE(outcome.cancelled) << qPrintable(name);
        EXPECT_GT(calls, 0);
        // A cancelled outcome has no message for the user.
        EXPECT_TRUE(exchange::outcomeMessage(outcome, format, name).isEmpty());
        QFile f(folder.file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("before")) << qPrintable(name);
    }
    // The name comes from the key's fourth field, with "/" and ":" each turned into "_" and the
    // format's extension added.
    EXPECT_EQ(exchange::suggestedFileName({{}, {}, {}, QStringLiteral("Torre 1/2: losa")},
                                          exchange::ExportFormat::Csv),
              u"Torre 1_2_ losa.csv");
}

// A disk that fills while the file is written: no format reports it done,
// the older file stays, and nothing is left beside it.
TEST_F(Sheets, AnExportOfAnyFormatOnAFullDiskKeepsTheOldFileAndSaysSo) {
    fill();
    for (auto format : {exchange::ExportFormat::Bvbs, exchange::ExportFormat::Xlsx,
                        exchange::ExportFormat::Csv}) {
        const QString name = exchange::suggestedFileName(key, format);
        folder.write(name, "before");
        const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        exchange::ExportOutcome outcome;
        {
            // WriteFault limits file sizes while it is in scope, and its limit is lifted when the
            // block ends. The test is skipped where no limit can be set.
            testing_support::WriteFault full(64);
            if (!full.active()) GTEST_SKIP() << "file sizes cannot be limited here";
            outcome = exchange::exportToFile(*db, format, key, {}, folder.file(name));
        }
        // Neither written nor silent: the outcome carries an error, and the message starts with
        // the write failure text.
        EXPECT_FALSE(outcome.written) << qPrintable(name);
        EXPECT_FALSE(outcome.error.isEmpty()) << qPrintable(name);
        EXPECT_TRUE(exchange::outcomeMessage(outcome, format, folder.file(name))
                        .startsWith("No se pudo escribir el archivo"))
            << qPrintable(name);
        QFile f(folder.file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("before")) << qPrintable(name);
        // No partial or temporary file is left beside the old one.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
    }
}
