/*
 * Loads Qt's Spanish catalogue from Qt's translations folder and installs it, at most once.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool loadQtSpanish(QCoreApplication& app) {
    const QString name = QStringLiteral("qtbase_es");
    // The object name marks an installed translator, so repeated calls return true without loading
    // again.
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (!translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted so the failed translator cannot be found by a later call.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace ui
