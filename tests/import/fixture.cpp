/*
 * Sets up each import test: a fresh program folder with its working database, a Recibidos folder
 * for incoming files, and an Importar wired to the scripted prompter and a progress that never
 * stops. Tests write exchange files or whole installation databases into Recibidos, run the
 * import, then query the working database through count and value. SetUp must run before any
 * helper, since the helpers use folder_, db_ and importar_.
 */
#include "fixture.h"

#include "store/files.h"
#include "store/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace import_test {

// received(QString()) is the Recibidos folder with a trailing slash; it is created before the
// import is built, and documentsFolder points at it so a file name can simply be appended.
void ImportTest::SetUp() {
    db_ = folder_.openWorking();
    QDir().mkpath(received(QString()));
    importar_ = std::make_unique<import::Importar>(*db_, folder_.folder(), prompter_, progress_);
    importar_->documentsFolder = received(QString());
}

// Hidden files are listed too; Recibidos is a folder and not counted. Any name left after removing
// the program's own three files was left behind.
QStringList ImportTest::strayFiles() const {
    QStringList files = QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
    for (const char* own : {"Zafro.mdb", "Corvantes.mdb", "Envios"}) files.removeAll(own);
    return files;
}

QString ImportTest::received(const QString& name) const {
    return folder_.path() + QStringLiteral("/Recibidos/") + name;
}

// The program folder's Envios file is handed to writeExchange together with the destination.
QString ImportTest::sent(const QString& name, const fixture::ExchangeContent& c) {
    fixture::writeExchange(folder_.file(QStringLiteral("Envios")), received(name), c);
    return received(name);
}

// Builds the database at received(name), not in the program folder.
QString ImportTest::installation(const QString& name,
                                 const std::vector<fixture::ExchangeContent>& lists) {
    const QString path = received(name);
    auto db = store::createDatabase(path, store::allTables(), store::kWorkingVersion);
    for (const auto& c : lists) {
        // Client and project rows are written once per installation.
        if (!db->query(QStringLiteral("SELECT 1 FROM Empresas WHERE Codigo=?"), c.empresa["Codigo"])
                 .next())
            fixture::insertRow(*db, QStringLiteral("Empresas"), c.empresa);
        // If the project was already written for an earlier list, its contacts are dropped so they
        // are not inserted twice; shapes are never written.
        fixture::ExchangeContent rest = c;
        if (db->query(QStringLiteral("SELECT 1 FROM Obras WHERE Empresa=? AND Codigo=?"),
                      c.obra["Empresa"], c.obra["Codigo"])
                .next())
            rest.contactos.clear();
        else fixture::insertRow(*db, QStringLiteral("Obras"), c.obra);
        rest.figuras.clear();
        // Each list's rows go in under one transaction, committed before the next list.
        auto tx = db->transaction();
        if (rest.lista) fixture::insertRow(*db, QStringLiteral("Lista"), *rest.lista);
        for (const auto& r : rest.filas) fixture::insertRow(*db, QStringLiteral("ListaD"), r);
        if (rest.malla) fixture::insertRow(*db, QStringLiteral("DigitaMallas"), *rest.malla);
        for (const auto& r : rest.mallasD)
            fixture::insertRow(*db, QStringLiteral("DigitaDMallas"), r);
        for (const auto& r : rest.contactos)
            fixture::insertRow(*db, QStringLiteral("ContactosObras"), r);
        tx.commit();
    }
    return path;
}

import::ImportReport ImportTest::importFile(const QString& path){return importar_->importFile(path);
} // namespace import_test

// toInt() turns a null or non-numeric result into 0.
int ImportTest::count(const QString& sql, const QVariantList& values) {
    return value(sql, values).toInt();
}

QVariant ImportTest::value(const QString& sql, const QVariantList& values) {
    return db_->scalar(sql, values);
}

// A file that cannot be opened hashes to an empty array, so two missing files compare equal.
QByteArray ImportTest::hash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace import_test
