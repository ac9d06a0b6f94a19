/*
 * Reads one tab-separated file and inserts its rows, one insert per line, into the table named
 * like the file. The first meaningful line maps header names to the table's columns and kinds.
 * Each later line must have exactly that many fields, and it is handed to a Builder together with
 * those names and kinds.
 */
#include "store/seed.h"

#include "store/Builder.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>

namespace store {

int loadSeedFile(Database& db, const QString& tsvPath) {
    // completeBaseName drops only the last suffix, so "ListaD.tsv" gives ListaD, and findTable
    // then matches it ignoring case.
    const QString tableName = QFileInfo(tsvPath).completeBaseName();
    const Table* table = findTable(tableName);
    if (!table) throw Error(QStringLiteral("%1: tabla desconocida").arg(tsvPath), 0);

    QFile file(tsvPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("%1: no se puede leer").arg(tsvPath), 0);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    QStringList header;
    std::vector<Kind> kinds;
    int rows = 0, lineNo = 0;
    for (QString line : lines) {
        ++lineNo;
        line.remove(QLatin1Char('\r'));
        // lineNo has already counted blank and # lines, so error messages name the physical line
        // in the file.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (header.isEmpty()) {
            for (const QString& name : fields) {
                // Header names are trimmed, matched ignoring case, then stored in the table's own
                // spelling. A trailing tab gives an empty name, which is rejected as an unknown
                // column.
                const int i = table->indexOf(name.trimmed());
                if (i < 0)
                    throw Error(QStringLiteral("%1:%2: columna desconocida %3")
                                    .arg(tsvPath)
                                    .arg(lineNo)
                                    .arg(name),
                                0);
                header << table->columns[i].name;
                kinds.push_back(table->columns[i].kind);
            }
            continue;
        }
        if (fields.size() != header.size())
            throw Error(QStringLiteral("%1:%2: se esperaban %3 campos y hay %4")
                            .arg(tsvPath)
                            .arg(lineNo)
                            .arg(header.size())
                            .arg(fields.size()),
                        0);
        Builder b;
        for (int i = 0; i < fields.size(); ++i)
            b.add(header[i], fields[i], kinds[i], Builder::Insert);
        try {
            b.run(db, table->name, Builder::Insert);
        } catch (const Error& e) {
            // Rethrows with file and line put in front of the message. Rows inserted from earlier
            // lines are not undone here.
            throw Error(QStringLiteral("%1:%2: %3").arg(tsvPath).arg(lineNo).arg(e.message()), 0);
        }
        ++rows;
    }
    return rows;
}

} // namespace store
