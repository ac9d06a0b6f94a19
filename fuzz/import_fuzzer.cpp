// libFuzzer target: the fuzzer's bytes as a received file, imported into a
// local store. An exchange file goes through the single-file import; a file
// marked as a working database also through the database import. Every
// change is rolled back, so each input meets the same store.
//
// ZAFRO_WRITE_SEEDS=<folder> import_fuzzer   writes the seed corpus and exits.

#include "import/Importar.h"
#include "seeds.h"
#include "store/files.h"
#include "store/schema.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Every question is answered "no"; nothing is shown.
class SilentPrompter : public ui::Prompter {
public:
    ui::Answer message(const QString&, ui::Icon, ui::Buttons buttons, const QString&) override {
        return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int choose(const ui::Choice&) override { return -1; }
};

// Shared memory when there is one: the working copies are made at every input.
QString scratch() {
    return QFile::exists(QStringLiteral("/dev/shm"))
               ? QStringLiteral("/dev/shm/zafro-fuzz-XXXXXX")
               : QDir::tempPath() + QStringLiteral("/zafro-fuzz-XXXXXX");
}

struct Bench {
    QTemporaryDir dir{scratch()};
    std::unique_ptr<store::Database> local;
    SilentPrompter prompter;
    import::NoProgress progress;
};

Bench* bench = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seeds = std::getenv("ZAFRO_WRITE_SEEDS"))
        std::exit(fuzz::writeSeeds(QString::fromLocal8Bit(seeds)) ? 0 : 1);
    bench = new Bench;
    // The local store lives in memory: what the import writes is rolled back anyway.
    bench->local = store::createDatabase(QStringLiteral(":memory:"), store::allTables(),
                                         store::kWorkingVersion);
    bench->local->execute(QStringLiteral(
        "INSERT INTO Diametro (Codigo, Nombre, Orden, PesoU) VALUES ('4', '4', 80, 0.994)"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = bench->dir.filePath(QStringLiteral("recibido"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    store::Database& local = *bench->local;
    auto everything = local.transaction();
    import::Importar importar(local, store::ProgramFolder(bench->dir.path()), bench->prompter,
                              bench->progress);
    importar.importFile(path);
    if (size >= 64 && qFromBigEndian<qint32>(data + 60) == store::kWorkingVersion)
        importar.importDatabase(path);
    return 0;
}
