#pragma once
// A fresh temporary program folder per test, holding the built templates
// (and, on request, the working database made from them).

#include "store/Database.h"
#include "support/QtPrinters.h"
#include "store/ProgramFolder.h"

#include <QTemporaryDir>
#include <memory>

namespace testing_support {

class TestFolder {
public:
    // withTemplates: copy "Corvantes.mdb" and "Envios" from the build.
    explicit TestFolder(bool withTemplates = true);
    store::ProgramFolder folder() const { return store::ProgramFolder(dir_.path()); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return folder().file(name); }
    // Copies the template to "Zafro.mdb" and opens it.
    std::unique_ptr<store::Database> openWorking();
    void write(const QString& name, const QByteArray& content);

private:
    QTemporaryDir dir_;
};

// The program folder of the build (templates, pictures).
QString builtProgramFolder();

} // namespace testing_support

class QWidget;
namespace testing_support {
// With ZAFRO_SHOTS=<folder> in the environment, saves what the widget looks
// like as <folder>/<name>.png, so a person can look at it; otherwise nothing.
void saveShot(QWidget* widget, const QString& name);
} // namespace testing_support
