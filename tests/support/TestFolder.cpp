/*
 * Sets up and uses a temporary program folder. The constructor copies the built templates in, and
 * openWorking makes the working database from them and opens it. write adds test files, creating
 * folders as needed, and saveShot saves widget pictures when asked to.
 */
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

QString builtProgramFolder() { return QStringLiteral(ZAFRO_TEMPLATE_DIR); }

TestFolder::TestFolder(bool withTemplates) {
    if (!withTemplates) return;
    for (const QString& name : {QStringLiteral("Corvantes.mdb"), QStringLiteral("Envios")})
        QFile::copy(builtProgramFolder() + QLatin1Char('/') + name, file(name));
    // The copies are made owner-readable and writable, so tests can change them whatever
    // permissions the built files carry.
    for (const QString& name : {QStringLiteral("Corvantes.mdb"), QStringLiteral("Envios")})
        QFile(file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

std::unique_ptr<store::Database> TestFolder::openWorking() {
    // The copy is made only when Zafro.mdb is absent, so a second call reopens the same database
    // with earlier changes kept.
    if (!QFile::exists(file(QStringLiteral("Zafro.mdb")))) {
        QFile::copy(file(QStringLiteral("Corvantes.mdb")), file(QStringLiteral("Zafro.mdb")));
        QFile(file(QStringLiteral("Zafro.mdb")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return store::Database::open(file(QStringLiteral("Zafro.mdb")));
}

void TestFolder::write(const QString& name, const QByteArray& content) {
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

} // namespace testing_support

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testing_support {

void saveShot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ZAFRO_SHOTS");
    if (folder.isEmpty() || !widget) return;
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace testing_support
