/*
 * Keeps a bar's three problem flags as text: raising type 1, 2 or 3 stores that type's number in
 * its flag, clearing it empties the flag, and other types do nothing. Sizes containing "mm", in
 * any case, map to grade A485 and class G; all other sizes map to W60 and A.
 */
#include "editor/barrow.h"

namespace editor {

namespace {
QString* flagOf(ProblemFlags& f, int type) {
    switch (type) {
    case 1: return &f.codigo;
    case 2: return &f.fabricacion;
    case 3: return &f.transporte;
    default: return nullptr;
    }
}
} // namespace

void ProblemFlags::raise(int type) {
    if (QString* flag = flagOf(*this, type)) *flag = QString::number(type);
}

void ProblemFlags::clear(int type) {
    if (QString* flag = flagOf(*this, type)) flag->clear();
}

QString gradeOfSize(const QString& size) {
    return size.contains(QLatin1String("mm"), Qt::CaseInsensitive) ? QStringLiteral("A485")
                                                                    : QStringLiteral("W60");
}

QString classOfSize(const QString& size) {
    return size.contains(QLatin1String("mm"), Qt::CaseInsensitive) ? QStringLiteral("G")
                                                                    : QStringLiteral("A");
}

} // namespace editor
