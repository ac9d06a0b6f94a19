// Bundle tags as the yard gets them: the PDF rendered to images by poppler,
// every barcode read back by an independent decoder (ZXing), each holding
// exactly the machine file's record of its position with a sound checksum;
// the tag's text; sheets of eight; a list with nothing to tag.
#include "support/ListFixture.h"

#include "editor/shapes/client/clientshapestore.h"
#include "exchange/listexport/fileexport.h"
#include "reports/sketches.h"
#include "reports/tags/TagPainter.h"
#include "reports/tags/tags.h"
#include "support/MachineRecord.h"
#include "support/WriteFault.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <iostream>
#include <tuple>

namespace {

// The barcodes of one page image, as ZXing reads them.
std::vector<QByteArray> decode(const QString& png) {
    // EXPECT_FALSE does not stop the test, so a missing image just yields no barcodes.
    QImage image(png);
    EXPECT_FALSE(image.isNull()) << qPrintable(png);
    // Grayscale8 gives one byte per pixel, which matches ZXing's Lum format. bytesPerLine is
    // passed as the row stride because Qt pads each scanline to a 32-bit boundary.
    image = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(),
                                ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Only PDF417 is searched for, with the slower, more thorough search turned on.
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    std::vector<QByteArray> out;
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints)) {
        // Results that did not decode are dropped. The raw bytes are kept, not text, so they
        // compare byte for byte with the machine file's records.
        if (!r.isValid()) continue;
        const ZXing::ByteArray& bytes = r.bytes();
        out.emplace_back(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    return out;
}

// Page images of a PDF at 300 dpi, in page order.
QStringList render(const QString& pdf, const QString& folder) {
    QProcess p;
    // pdftoppm writes one grayscale PNG per page at 300 dpi, named from the "page" prefix as
    // page-N.png. The wait is up to 300000 ms.
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
             QStringLiteral("-png"), pdf, QDir(folder).filePath(QStringLiteral("page"))});
    EXPECT_TRUE(p.waitForFinished(300000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QStringList pages = QDir(folder).entryList({QStringLiteral("page-*.png")}, QDir::Files);
    // "page-01.png" ... sort by number, not by text.
    std::sort(pages.begin(), pages.end(), [](const QString& a, const QString& b) {
        // Compares the number between '-' and '.'. For example, "page-9" sorts before "page-10"
        // whatever the zero padding, though text order would put "page-10" first.
        return a.section('-', 1).section('.', 0, 0).toInt() <
               b.section('-', 1).section('.', 0, 0).toInt();
    });
    // Turns the bare names from entryList into full paths inside the folder.
    for (QString& page : pages) page = QDir(folder).filePath(page);
    return pages;
}

QString pdfText(const QString& pdf) {
    QProcess p;
    // "-layout" keeps the page layout and "-" sends the text to standard output. The exit code is
    // not checked, so a failed run gives empty text and the later contains checks fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds on ListFixture, which supplies db, key, folder, add and Bar.
class Tags : public ListFixture {
protected:
    // Bars of every form a machine takes (straight, hooks, stirrup, crank,
    // arc, ring, spiral), a special shape it does not, a mesh and stock.
    void fill() {
        // All the rows commit together at t.commit().
        auto t = db->transaction();
        // Each entry holds a shape code, a shape name, a size, dimensions keyed by letter to a
        // letter and value pair, and a length.
        const struct {
            const char* figura;
            const char* nombre;
            const char* size;
            QMap<QString, std::pair<QString, double>> dims;
            double longitud;
        } bars[] = {
            {"000", "RECTA", "5", {{"A", {"L", 600}}}, 600},
            {"101", "ESCUADRA", "4", {{"A", {"L", 20}}, {"C", {"L", 180}}}, 200},
            {"201", "U", "4", {{"A", {"L", 20}}, {"C", {"L", 150}}, {"E", {"L", 20}}}, 190},
            {"501",
             "ESTRIBO",
             "3",
             {{"A", {"L", 11}},
              {"B", {"G", 135}},
              {"C", {"L", 22}},
              {"E", {"L", 42}},
              {"G", {"L", 22}},
              {"I", {"L", 42}},
              {"K", {"L", 11}}},
             150},
            {"208",
             "BAYONETA",
             "5",
             {{"A", {"L", 100}},
              {"B", {"G", 15}},
              {"C", {"L", 30}},
              {"D", {"G", 15}},
              {"E", {"L", 200}}},
             330},
            {"801",
             "ARCO",
             "5",
             {{"A", {"L", 100}}, {"B", {"L", 141.4}}, {"C", {"L", 29.3}}, {"D", {"L", 157}}},
             157},
            {"802", "ANILLO", "3", {{"A", {"L", 40}}, {"B", {"L", 50}}, {"C", {"L", 40}}}, 176},
            {"805", "ESPIRAL", "3", {{"A", {"L", 1199}}, {"B", {"D", 40}}}, 1199},
            {"999", "FIGURA ESPECIAL", "4", {{"A", {"L", 50}}, {"B", {"G", 45}}}, 120},
        };
        // fila counts across both elements, so the 9 shapes twice give rows and marks 1 to 18,
        // each bar's mark being its row number as text.
        int fila = 0;
        for (const char* element : {"Viga 1", "Viga 2"}) {
            for (const auto& s : bars) {
                Bar b;
                b.elemento = QString::fromLatin1(element).section(' ', 0, 0);
                b.numero = QString::fromLatin1(element).section(' ', 1);
                b.fila = ++fila;
                b.marca = QString::number(fila);
                b.figura = QString::fromLatin1(s.figura);
                b.nFigura = QString::fromLatin1(s.nombre);
                b.diametro = QString::fromLatin1(s.size);
                b.dims = s.dims;
                b.longitud = s.longitud;
                // Unit weight is length divided by 100, so the 600 straight bar gets 6.
                b.pesoU = s.longitud / 100;
                add(b);
            }
        }
        Bar mesh;
        mesh.tipo = QStringLiteral("MA");
        mesh.elemento = QStringLiteral("Malla Estandar");
        mesh.numero = QStringLiteral("MA001");
        mesh.plano = QStringLiteral("001");
        mesh.marca = mesh.figura = QStringLiteral("M131");
        mesh.nFigura = QStringLiteral("UN");
        mesh.calidad = QStringLiteral("A485");
        mesh.longitud = 6;
        mesh.ancho = 2.35;
        mesh.pesoU = 28.98;
        mesh.cantidadE = 1;
        mesh.cantidad = 10;
        // Clearing dims leaves the mesh with no dimensions, whatever a Bar starts with.
        mesh.dims.clear();
        add(mesh);
        Bar stock;
        stock.tipo = QStringLiteral("PS");
        stock.elemento = QStringLiteral("Productos Stock");
        stock.numero = QStringLiteral("PS001");
        // The stock row gets mark "01" and no dimensions.
        stock.marca = QStringLiteral("01");
        stock.dims.clear();
        add(stock);
        t.commit();
    }

    // The machine file's records of the same list, in order.
    std::vector<QByteArray> machineRecords() {
        const QString path = folder.file(QStringLiteral("lista.abs"));
        // Exports the list in the Bvbs format to lista.abs.
        EXPECT_TRUE(
            exchange::exportToFile(*db, exchange::ExportFormat::Bvbs, key, {}, path).written);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        std::vector<QByteArray> out;
        // Each line is trimmed and blank lines are dropped, so a trailing newline or carriage
        // return neither adds a record nor breaks equality.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty()) out.push_back(line.trimmed());
        return out;
    }
};

} // namespace

TEST_F(Tags, EveryBarcodeScansBackToItsPositionsRecord) {
    fill();
    const QString pdf = folder.file(QStringLiteral("etiquetas.pdf"));
    const auto outcome = reports::writeTags(pdf, reports::TagSheet::Roll, *db, key, {});
    ASSERT_TRUE(outcome.written) << qPrintable(outcome.error);
    // Two elements of nine bars, one mesh; the special shape has no code.
    EXPECT_EQ(outcome.tags, 19);
    EXPECT_EQ(outcome.coded, 17);

    QTemporaryDir images;
    const QStringList pages = render(pdf, images.path());
    // The roll puts one tag on each page, so the page count must equal the tag count.
    ASSERT_EQ(pages.size(), outcome.tags); // one tag a page on the roll
    const std::vector<QByteArray> expected = machineRecords();
    ASSERT_EQ(int(expected.size()), outcome.coded);
    const QString text = pdfText(pdf);
    int decoded = 0, equal = 0;
    size_t next = 0;
    for (const QString& page : pages) {
        const std::vector<QByteArray> found = decode(page);
        // A page may hold at most one barcode. Pages without one, the special shape tags, are
        // skipped without moving next.
        ASSERT_LE(found.size(), 1u) << qPrintable(page);
        if (found.empty()) continue;
        ++decoded;
        // readMachineRecord lists anything wrong with the record's structure in problems.
        const testing_support::MachineRecord r = testing_support::readMachineRecord(found[0]);
        EXPECT_TRUE(r.problems.isEmpty()) << found[0].constData();
        ASSERT_LT(next, expected.size());
        // next walks the machine records in page order, so the coded tags must come out in the
        // same order as the export. A mismatch prints both records.
        if (found[0] == expected[next]) ++equal;
        else
            ADD_FAILURE() << found[0].constData() << "\n  expected\n" << expected[next].constData();
        ++next;
    }
    std::cout << "tags made " << outcome.tags << ", with a barcode " << outcome.coded
              << ", decoded " << decoded << ", equal to the machine file " << equal << '\n';
    // Every coded tag must decode, and every decoded record must equal its machine record.
    EXPECT_EQ(decoded, outcome.coded);
    EXPECT_EQ(equal, outcome.coded);
    // What the yard reads without a scanner.
    for (const char* shown : {"Constructora Ñandú", "Edificio Ñandú", "Viga 2", "Plano E-3",
                              "No. 4", "W60", "12 piezas", "Long. 200 cm", "Peso 24.00 kg",
                              "Malla M131", "10 mallas", "Sin código de barras"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
}

// A bar of the client's own shape: the tag draws that shape with the bar's
// values, and its barcode bends the chain's legs.
TEST_F(Tags, AClientShapesBarIsDrawnWithItsShapeAndCoded) {
    // Stores a two-leg shape named "Escuadra propia" under the key's client. The bar below refers
    // to it by code P1 and that name.
    editor::saveClientShape(
        *db, key.cliente,
        editor::readShape("1", "Escuadra propia", {{"A", "Recta", "0"}, {"B", "Recta", "90"}}));
    Bar b;
    b.figura = QStringLiteral("P1");
    b.nFigura = QStringLiteral("Escuadra propia");
    b.dims = {{"A", {"L", 100}}, {"B", {"L", 50}}};
    b.longitud = 147;
    add(b);

    std::vector<reports::Tag> tags;
    // The callback returns true after each tag to keep going, collecting every tag the list
    // yields.
    const reports::TagRun run = reports::forEachTag(*db, key, {}, [&](const reports::Tag& t) {
        tags.push_back(t);
        return true;
    });
    ASSERT_EQ(run.tags, 1);
    // On failure the tag's refused text is printed to show why it got no code.
    EXPECT_EQ(run.coded, 1) << qPrintable(tags[0].refused);
    const reports::Sketch sketch = reports::sketchOf(tags[0].sketch);
    EXPECT_TRUE(sketch.drawn());
    QStringList labels;
    for (const reports::SketchText& t : sketch.labels) labels << t.text;
    // The sketch labels come from the bar's dimensions, A=100 and B=50.
    EXPECT_EQ(labels.join(' '), "A=100 B=50");
    EXPECT_TRUE(tags[0].record.contains("@Gl1000@w90@l500@w0@")) << tags[0].record.constData();
    // The tag's record must equal the first record of the machine file, so the tag and the export
    // agree for a client shape.
    EXPECT_EQ(tags[0].record, machineRecords().at(0));
}

TEST_F(Tags, ASheetHoldsEightTagsThatAllScan) {
    fill();
    const QString pdf = folder.file(QStringLiteral("hojas.pdf"));
    const auto outcome = reports::writeTags(pdf, reports::TagSheet::A4, *db, key, {});
    ASSERT_TRUE(outcome.written) << qPrintable(outcome.error);
    QTemporaryDir images;
    const QStringList pages = render(pdf, images.path());
    // Eight tags a sheet rounded up: (19 + 7) / 8 = 26 / 8 = 3 pages.
    EXPECT_EQ(pages.size(), (outcome.tags + 7) / 8);
    std::vector<QByteArray> read;
    for (const QString& page : pages)
        for (const QByteArray& r : decode(page)) read.push_back(r);
    std::vector<QByteArray> expected = machineRecords();
    // Read in any order on a sheet; the same records, once each.
    std::sort(read.begin(), read.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(read, expected);
}

TEST_F(Tags, OnlyTheChosenElementsAndNothingForAListWithoutBars) {
    fill();
    const QString pdf = folder.file(QStringLiteral("viga2.pdf"));
    // Limiting the run to Viga 2 leaves only its 9 bars, with no mesh or Viga 1 tag.
    const auto outcome = reports::writeTags(pdf, reports::TagSheet::Roll, *db, key,
                                            {{QStringLiteral("Viga"), QStringLiteral("2")}});
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(outcome.tags, 9);
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("Viga 1")));

    const QString none = folder.file(QStringLiteral("nada.pdf"));
    // The same client, project and frente with list L9, which has no bars, writes no file and
    // yields the "nothing to tag" message.
    const auto empty =
        reports::writeTags(none, reports::TagSheet::Roll, *db,
                           {key.cliente, key.obra, key.frente, QStringLiteral("L9")}, {});
    EXPECT_FALSE(empty.written);
    EXPECT_EQ(empty.tags, 0);
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_EQ(reports::tagsMessage(empty, none),
              u"La cartilla no tiene barras ni mallas para etiquetar.");

    // A disk that fills up half way keeps the older file and says so.
    folder.write(QStringLiteral("lleno.pdf"), "before");
    reports::TagsOutcome full;
    {
        // The fault limits file size only while in scope, so it ends before the checks below.
        // GTEST_SKIP here skips the rest of the test where the limit is not available.
        testing_support::WriteFault fault(4096);
        if (!fault.active()) GTEST_SKIP() << "file sizes cannot be limited here";
        full = reports::writeTags(folder.file(QStringLiteral("lleno.pdf")), reports::TagSheet::Roll,
                                  *db, key, {});
    }
    EXPECT_FALSE(full.written);
    EXPECT_TRUE(reports::tagsMessage(full, QStringLiteral("lleno.pdf"))
                    .startsWith(QStringLiteral("No se pudo escribir el archivo")))
        << qPrintable(full.error);
    QFile kept(folder.file(QStringLiteral("lleno.pdf")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("before"));

    int calls = 0;
    const auto stopped = reports::writeTags(pdf, reports::TagSheet::Roll, *db, key, {},
                                            [&](int, int) { return ++calls < 1; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.written);
    EXPECT_TRUE(reports::tagsMessage(stopped, pdf).isEmpty());
}

TEST_F(Tags, TheCommandLineWritesThemAndSaysHow) {
    fill();
    // The command-line program is looked for under ZAFRO_TEMPLATE_DIR, and the test stops early if
    // it is not built.
    const QString cli = QStringLiteral(ZAFRO_TEMPLATE_DIR "/zafro-cli");
    ASSERT_TRUE(QFileInfo::exists(cli)) << "build zafro-cli first";
    // Each run prepends the "etiquetas" subcommand and returns the exit code, standard output and
    // standard error as a tuple.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(cli, QStringList{QStringLiteral("etiquetas")} + args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return std::tuple{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                          QString::fromUtf8(p.readAllStandardError())};
    };
    const auto [helpCode, help, helpErr] = run({QStringLiteral("--help")});
    EXPECT_EQ(helpCode, 0) << qPrintable(helpErr);
    for (const char* option : {"etiquetas", "--formato", "rollo", "a4", "--salida", "--elemento",
                               "PDF417", "--cartilla"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;

    const QString pdf = folder.file(QStringLiteral("cli.pdf"));
    const QStringList list = {
        QStringLiteral("--carpeta"), folder.path(), QStringLiteral("--cliente"),  key.cliente,
        QStringLiteral("--obra"),    key.obra,      QStringLiteral("--cartilla"), key.lista};
    const auto [code, out, err] =
        run(list + QStringList{QStringLiteral("--formato"), QStringLiteral("a4"),
                               QStringLiteral("--salida"), pdf});
    ASSERT_EQ(code, 0) << qPrintable(err);
    // The A4 run of the filled list reports 19 tags, and mentions the ones without a barcode.
    EXPECT_TRUE(out.startsWith(QStringLiteral("Etiquetas escritas: 19, en el archivo")))
        << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("sin código de barras"))) << qPrintable(out);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Viga 2")));

    const auto [badCode, badOut, badErr] =
        run(list + QStringList{QStringLiteral("--formato"), QStringLiteral("carta"),
                               QStringLiteral("--salida"), pdf});
    // An unknown format is expected to exit with code 2 and explain why on standard error.
    EXPECT_EQ(badCode, 2);
    EXPECT_TRUE(badErr.contains(QStringLiteral("Formato desconocido"))) << qPrintable(badErr);
}
