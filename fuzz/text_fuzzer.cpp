// libFuzzer targets over the fixed-column text import. Built twice:
// text_parser_fuzzer reads the bytes into a table of lines;
// text_import_fuzzer also imports them into a list of a working database
// (a copy of the template in shared memory), typing every bar as a user
// would, and rolls back, so each input meets the same store.
//
// ZAFRO_WRITE_SEEDS=<folder> <fuzzer>   writes the seed corpus and exits.

#include "import/text/ImportarTexto.h"
#include "store/Database.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Joins four fields, each right-aligned in 5 columns, into a 20-character bar line: bar("4", "4",
// "350", "0") is "    4    4  350    0". A field longer than 5 characters is kept whole and shifts
// the later columns.
QByteArray bar(const char* size, const char* first, const char* second, const char* code) {
    QByteArray line;
    for (const char* f : {size, first, second, code}) line += QByteArray(f).rightJustified(5, ' ');
    return line;
}

bool writeSeeds(const QString& folder) {
    QDir().mkpath(folder);
    // This seed has carriage-return line endings, an element (X-9) not listed under items, an
    // element listed with no bars (V-102), repeated bar lines, and codes of one to three digits.
    const QByteArray list =
        "VALDRO\r\nITEMS\r\nVIGAS\r\n    3V-101\r\n    2V-102\r\nCOLUMNAS\r\n    4C-1\r\n"
        "ELEMENTOS\r\nV-101\r\n" +
        bar("4", "4", "350", "0") + "\r\n" + bar("4", "4", "350", "1") + "\r\n" +
        bar("3", "3", "100", "5") + "\r\n" + bar("3", "3", "101", "5") + "\r\n" +
        bar("4", "4", "350", "0") + "\r\n" + bar("5", "5", "600", "2") + "\r\nX-9\r\n" +
        bar("5", "5", "600", "12") + "\r\nV-102\r\nC-1\r\n" + bar("6", "6", "1300", "7") + "\r\n" +
        bar("3", "3", "100", "535") + "\r\n" + bar("4", "4", "300", "4") + "\r\n";
    // This seed uses plain newline endings and has a byte above 127 in the group, item and element
    // names. Its last line has no line ending.
    const QByteArray latin = "ITEMS\nLOSAS A\xD1O\n    1L-\xD1\nELEMENTOS\nL-\xD1\n" +
                             bar("3", "3", "80", "3") + "\n" + bar("4", "4", "200", "6") + "\n" +
                             bar("2", "2", "90", "501");
    // This seed has a second ITEMS section after the elements, and a closing line that names A1
    // again.
    const QByteArray reopened = "ITEMS\nA\n    1A1\nELEMENTOS\nA1\n" + bar("4", "4", "100", "0") +
                                "\nITEMS\n    1A2\nELEMENTOS\nA2\n" + bar("5", "5", "200", "3") +
                                "\nA1\n";
    for (const auto& [name, bytes] : {std::pair{"lista.txt", list}, std::pair{"latin1.txt", latin},
                                      std::pair{"reabierto.txt", reopened}}) {
        // A short write fails just like a failed open, so each seed is written whole or the run
        // exits with 1.
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

#ifdef ZAFRO_TEXT_IMPORT
struct Bench {
    QTemporaryDir dir{QFile::exists(QStringLiteral("/dev/shm"))
                          ? QStringLiteral("/dev/shm/zafro-text-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/zafro-text-XXXXXX")};
    std::unique_ptr<store::Database> db;
    import::text::FixedAnswers answers;
};
Bench* bench = nullptr;
#endif

} // namespace

// When the seed variable is set, the process writes the seeds and exits before any bench exists;
// this holds in both builds.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("ZAFRO_WRITE_SEEDS"))
        std::exit(writeSeeds(QString::fromLocal8Bit(seeds)) ? 0 : 1);
#ifdef ZAFRO_TEXT_IMPORT
    bench = new Bench;
    const QString working = bench->dir.filePath(QStringLiteral("Zafro.mdb"));
    // ZAFRO_TEXT_IMPORT is the template's path. No input can run without the copy, so a failed
    // copy aborts.
    if (!QFile::copy(QStringLiteral(ZAFRO_TEXT_IMPORT), working)) std::abort();
    bench->db = store::Database::open(working);
    // Client 900 and project 9002, marked as centimetres, match the first two parts of
    // settings.key below.
    bench->db->execute(QStringLiteral(
        "Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'C', 9002)"));
    bench->db->execute(
        QStringLiteral("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                       "Values ('900', '9002', 'O', 1, 1)"));
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<import::text::TextLine> lines = import::text::parseText(bytes);
#ifdef ZAFRO_TEXT_IMPORT
    store::Database& db = *bench->db;
    auto everything = db.transaction();
    import::text::TextImportSettings settings;
    settings.key = {QStringLiteral("900"),
                    QStringLiteral("9002"),
                    QStringLiteral("Unico"),
                    QStringLiteral("L"),
                    QString(),
                    QStringLiteral("1"),
                    QStringLiteral("1")};
    import::text::ImportarTexto importer(db, bench->answers, settings);
    const import::text::TextImportSummary summary = importer.run(lines);
    // What the import reports adds up: each bar line is counted once.
    size_t bars = 0;
    // Each bar line adds 1 through the bool's conversion to an integer.
    for (const auto& l : lines) bars += l.kind == import::text::TextLineKind::Bar;
    // The sum is checked only when the import finished without a problem and did not stop part
    // way. In that case, typed, refused and element-less bars must add up to the bar lines parsed.
    if (summary.problem.isEmpty() && summary.stoppedAt == 0 &&
        size_t(summary.barsTyped) + summary.barsRefused.size() +
                summary.barsWithoutElement.size() !=
            bars)
        std::abort();
#else
    // Lines come in file order, and no field outgrows its columns.
    using K = import::text::TextLineKind;
    // Starting at 0 requires line numbers to be 1 or more and to rise strictly.
    int previous = 0;
    for (const auto& l : lines) {
        if (l.number <= previous) std::abort();
        previous = l.number;
        // Group names must fit in 30 characters and item names in 20, and every bar line must have
        // a mark.
        if ((l.kind == K::Group && l.name.size() > 30) ||
            (l.kind == K::Item && l.name.size() > 20) || (l.kind == K::Bar && l.mark.isEmpty()))
            std::abort();
    }
#endif
    return 0;
}
