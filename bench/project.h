#pragma once
// A working database holding one project of a given number of list lines,
// opened as the program opens it, for the storage benchmarks. Each size is
// made once per process in a temporary folder: one transaction, one prepared
// insert, so even 500,000 rows take a few seconds. When ZAFRO_BENCH_FIXTURES
// names a folder (`make bench` sets one for its run), each size is made once
// per run there and the programs after the first copy it.
//
// Layout: client "C01", project "O1". The list "Torre A" (sector "Unico")
// holds one element, "E0" number "1" sheet "1", of kElementRows bar rows: the
// element the benchmarks save and load; a bigger list (listRows) adds
// elements "E1", "E2", ... after it. The other lines fill lists "L1", "L2",
// ... of 2,000 rows. Past the saved element, every 2,000 rows of a list are
// elements of 50 rows over two sectors, then stock products and meshes. Bar
// marks repeat with counters ("5567L", "5567L1", ...) as a project's marks do.

#include "editor/storage/persistence.h"
#include "store/bootstrap.h"
#include "store/files.h"
#include "store/schema.h"
#include "store/seed.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace bench {

constexpr int kElementRows = 1000;
constexpr int kRowsPerList = 2000, kRowsPerElement = 50;
inline const editor::ElementKey kSavedElement{"C01", "O1", "Unico", "Torre A", "E0", "1", "1"};

// Bar row r of an element as the editor's grid holds it. Every kind of bar
// row the list summary tells apart: bent, straight of a stock length,
// straight of another length, ribbed wire; marks with counters.
inline editor::BarLine barLine(int r) {
    editor::BarLine b;
    const bool straight = r % 10 < 3;
    const bool wire = r % 25 == 7;
    const int size = 3 + r % 6;
    const int length = straight && r % 10 == 0   ? 1200
                       : straight && r % 10 == 1 ? 600
                                                 : 150 + (r * 7) % 1000;
    const int variant = (r / 11) % 4;
    const QString forma = straight ? QStringLiteral("R") : QStringLiteral("L");
    b.marca = QStringLiteral("%1%2%3").arg(size).arg(length).arg(forma);
    b.diametro = wire ? QStringLiteral("5.5mm") : QString::number(size);
    b.calidad = wire ? QStringLiteral("A485") : QStringLiteral("W60");
    b.marcaL = (wire ? QStringLiteral("5.5G") : QString::number(size)) + QString::number(length) +
               forma + (variant ? QString::number(variant) : QString());
    b.longitud = QString::number(length);
    b.nFigura = straight ? QStringLiteral("Recta") : QStringLiteral("Gancho");
    b.figura = straight ? QStringLiteral("000") : QStringLiteral("101");
    b.cantidad = QString::number(1 + r % 7);
    b.total = QString::number(3 * (1 + r % 7));
    const double kgPerMetre = 0.25 * size * size / 4;
    b.pesoU = QString::number(kgPerMetre * length / 100, 'g', 12);
    b.pesoT = QString::number(kgPerMetre * length / 100 * 3 * (1 + r % 7), 'g', 12);
    b.imagen = straight ? QStringLiteral("000.jpg") : QStringLiteral("101.jpg");
    b.dims[0] = {QStringLiteral("A"), QStringLiteral("L"),
                 QString::number(straight ? length : length - 15 - variant)};
    if (!straight)
        b.dims[1] = {QStringLiteral("B"), QStringLiteral("L"), QString::number(15 + variant)};
    if (r % 50 == 3) b.transporte = QStringLiteral("3");
    return b;
}

// The element the benchmarks save: kElementRows rows and the grid's empty
// entry row.
inline editor::SaveInput savedElement(int seed = 0) {
    editor::SaveInput in;
    in.key = kSavedElement;
    in.cantidadE = QStringLiteral("3");
    in.pesoE = QStringLiteral("5000");
    for (int r = 0; r < kElementRows; ++r) in.bars.push_back(barLine(r + seed));
    in.bars.emplace_back();
    return in;
}

class ProjectFiles {
public:
    // The database of a project of `rows` list lines, `listRows` of them in
    // the saved element's list, made on first use.
    store::Database& project(int rows, int listRows = kElementRows) {
        auto& db = dbs_[{rows, listRows}];
        if (!db) db = make(rows, listRows);
        return *db;
    }

private:
    std::unique_ptr<store::Database> make(int rows, int listRows) {
        const QString name = listRows == kElementRows
                                 ? QStringLiteral("p%1.mdb").arg(rows)
                                 : QStringLiteral("p%1-l%2.mdb").arg(rows).arg(listRows);
        const QString path = dir_.filePath(name);
        const QString shared = sharedFixtures();
        if (shared.isEmpty() || !QFile::copy(QDir(shared).filePath(name), path)) {
            build(path, rows, listRows);
            // Under a temporary name first: a program stopped halfway leaves
            // no half-copied fixture behind.
            if (!shared.isEmpty() &&
                QFile::copy(path, QDir(shared).filePath(name + QStringLiteral(".part"))))
                QFile::rename(QDir(shared).filePath(name + QStringLiteral(".part")),
                              QDir(shared).filePath(name));
        }
        // Reopened as the program opens its working file.
        auto db = store::Database::open(path);
        store::prepareWorkingConnection(*db);
        return db;
    }

    static QString sharedFixtures() {
        return QString::fromLocal8Bit(qgetenv("ZAFRO_BENCH_FIXTURES"));
    }

    static void build(const QString& path, int rows, int listRows) {
        auto db = store::createDatabase(path, store::allTables(), store::kWorkingVersion);
        {
            auto tx = db->transaction();
            const QDir catalog(QStringLiteral(ZAFRO_CATALOG_DIR));
            for (const QString& name : catalog.entryList({QStringLiteral("*.tsv")}, QDir::Files))
                store::loadSeedFile(*db, catalog.filePath(name));
            tx.commit();
        }
        fill(db->handle(), rows, listRows);
    }

    static void fill(sqlite3* h, int rows, int listRows) {
        static const char* sql = "INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, "
                                 "Elemento, Numero, Plano, Marca, Fila, MarcaL, "
                                 "CantidadE, PesoE, Cantidad, Total, Calidad, Diametro, Figura, "
                                 "NFigura, Longitud, PesoU, PesoT, "
                                 "Imagen, M1, T1, L1, M2, T2, L2, Transporte) "
                                 "VALUES (?, 'C01', 'O1', ?, ?, ?, ?, '1', ?, ?, ?, 3, 5000, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        auto text = [&](int i, const QString& v) {
            if (v.isEmpty()) sqlite3_bind_null(st, i);
            else sqlite3_bind_text(st, i, v.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        };
        auto number = [&](int i, const QString& v) {
            if (v.isEmpty()) sqlite3_bind_null(st, i);
            else sqlite3_bind_double(st, i, v.toDouble());
        };
        for (int i = 0; i < rows; ++i) {
            // Rows past the saved element: the rest of its list, then lists of
            // 2,000 rows; elements of 50.
            const bool saved = i < kElementRows, inList = i < listRows;
            const int j = inList ? i - kElementRows : i - listRows;
            const int r = saved ? i : j % kRowsPerList;
            const int list = inList ? 0 : 1 + j / kRowsPerList;
            const int element = saved ? 0 : inList ? 1 + j / kRowsPerElement : r / kRowsPerElement;
            QString tipo = QStringLiteral("FI"), elemento = QStringLiteral("E%1").arg(element);
            QString numero = QStringLiteral("1");
            editor::BarLine b = barLine(i);
            if (!saved && r >= kRowsPerList - 100) {
                // A list ends in stock products and meshes.
                const bool mesh = r >= kRowsPerList - 50;
                tipo = mesh ? QStringLiteral("MA") : QStringLiteral("PS");
                elemento =
                    mesh ? QStringLiteral("Malla Estandar") : QStringLiteral("Productos Stock");
                numero = mesh ? QStringLiteral("MA001") : QStringLiteral("PS001");
                b = editor::BarLine{};
                b.marca = mesh ? QStringLiteral("M-%1").arg(100 + r % 5)
                               : QStringLiteral("60100%1").arg(r % 9);
                b.marcaL = b.marca;
                b.cantidad = b.total = QString::number(1 + r % 4);
                b.calidad = QStringLiteral("W60");
                b.pesoU = QStringLiteral("12.5");
                b.pesoT = QString::number(12.5 * (1 + r % 4));
            }
            int k = 1;
            sqlite3_bind_text(st, k++, tipo.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            text(k++, saved         ? kSavedElement.frente
                      : element % 2 ? QStringLiteral("Norte")
                                    : QStringLiteral("Unico"));
            text(k++, inList ? kSavedElement.lista : QStringLiteral("L%1").arg(list));
            text(k++, elemento);
            text(k++, numero);
            text(k++, b.marca);
            sqlite3_bind_int(st, k++, r + 1);
            text(k++, b.marcaL);
            number(k++, b.cantidad);
            number(k++, b.total);
            text(k++, b.calidad);
            text(k++, b.diametro);
            text(k++, b.figura);
            text(k++, b.nFigura);
            text(k++, b.longitud);
            number(k++, b.pesoU);
            number(k++, b.pesoT);
            text(k++, b.imagen);
            for (int d = 0; d < 2; ++d) {
                text(k++, b.dims[size_t(d)].letra);
                text(k++, b.dims[size_t(d)].tipo);
                number(k++, b.dims[size_t(d)].valor);
            }
            number(k++, b.transporte);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }

    QTemporaryDir dir_;
    std::map<std::pair<int, int>, std::unique_ptr<store::Database>> dbs_;
};

inline ProjectFiles& projectFiles() {
    static ProjectFiles files;
    return files;
}

} // namespace bench
