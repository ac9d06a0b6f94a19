// Builds "Corvantes.mdb" (every table, catalogue rows from catalog/*.tsv) and
// "Envios" (the exchange tables, no rows) into the program folder.
#include "store/files.h"
#include "store/schema.h"
#include "store/seed.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: zafro-mkdata CARPETA_CATALOGO CARPETA_PROGRAMA\n");
        return 2;
    }
    const QDir catalog(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());
    try {
        const QString templ = out.filePath(QStringLiteral("Corvantes.mdb"));
        // The catalogue is built in a ".nuevo" file and only replaces Corvantes.mdb after the
        // commit and VACUUM succeed, so a failed load leaves any earlier Corvantes.mdb in place.
        const QString partial = templ + QStringLiteral(".nuevo");
        {
            // db and tx are destroyed at the closing brace below, before the file is removed and
            // renamed.
            auto db = store::createDatabase(partial, store::allTables(), store::kWorkingVersion);
            auto tx = db->transaction();
            // entryList sorts by name, so the seed files load in the same order on every run.
            for (const QString& name :
                 catalog.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
                const int rows = store::loadSeedFile(*db, catalog.filePath(name));
                std::printf("%s: %d filas\n", qPrintable(name), rows);
            }
            tx.commit();
            // VACUUM runs after the commit, outside the transaction.
            db->executeScript(QStringLiteral("VACUUM"));
        }
        // QFile::rename does not overwrite an existing file, so the old template is removed first.
        QFile::remove(templ);
        QFile::rename(partial, templ);

        const QString envios = out.filePath(QStringLiteral("Envios"));
        store::createDatabase(envios, store::exchangeTables(), store::kExchangeVersion);
    } catch (const store::Error& e) {
        std::fprintf(stderr, "zafro-mkdata: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
