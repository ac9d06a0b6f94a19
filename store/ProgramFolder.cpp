#include "store/ProgramFolder.h"

#include "store/OutputFile.h"

#include <QDir>

namespace store {

ProgramFolder::ProgramFolder(const QString& path) : path_(QDir::cleanPath(path)) {
    while (path_.size() > 1 && path_.endsWith(QLatin1Char('/'))) path_.chop(1);
    // Known as a program folder, its own files are out of every writer's reach.
    protectProgramFiles(*this);
}

QString ProgramFolder::file(const QString& name) const {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (n.startsWith(QLatin1Char('/'))) n.remove(0, 1);
    return path_ == QLatin1String("/") ? path_ + n : path_ + QLatin1Char('/') + n;
}

} // namespace store
