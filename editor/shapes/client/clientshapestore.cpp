/*
 * Database side of client shapes. Each shape is the set of FigurasP rows that share Empresa and
 * Codigo, one row per segment in Fila order. Loading reads the rows in that order and hands them
 * to readShape, and saving replaces the whole set in one transaction. Renaming updates the shape's
 * rows and the ListaD bars that use it together. ClientShapeBook caches one client's shapes by
 * number, misses included.
 */
#include "editor/shapes/client/clientshapestore.h"

#include <QSet>

#include <algorithm>

namespace editor {

namespace {

// Numbers in numeric order, then any other text in text order.
bool numberBefore(const QString& a, const QString& b) {
    // Numeric codes come before other text: "2" < "10" < "A". Equal numbers with different text,
    // such as "7" and "07", fall back to text order so the ordering stays strict.
    bool okA = false, okB = false;
    const qlonglong na = a.toLongLong(&okA), nb = b.toLongLong(&okB);
    if (okA != okB) return okA;
    if (okA && na != nb) return na < nb;
    return a < b;
}

} // namespace

std::vector<ShapeListing> listClientShapes(store::Database& db, const QString& cliente) {
    std::vector<ShapeListing> out;
    // Because every segment has its own row, a code repeats; seen keeps only the first row met for
    // each code, which is its lowest Fila. Empty codes are skipped, and the list is then re-sorted
    // by numberBefore.
    store::Cursor c =
        db.query(QStringLiteral(
                     "SELECT Codigo, Nombre FROM FigurasP WHERE Empresa = ? ORDER BY Fila, rowid"),
                 cliente);
    QSet<QString> seen;
    while (c.next()) {
        const QString codigo = c.text(u"Codigo");
        if (codigo.isEmpty() || seen.contains(codigo)) continue;
        seen.insert(codigo);
        out.push_back({codigo, c.text(u"Nombre")});
    }
    std::sort(out.begin(), out.end(), [](const ShapeListing& a, const ShapeListing& b) {
        return numberBefore(a.codigo, b.codigo);
    });
    return out;
}

std::optional<ClientShape> loadClientShape(store::Database& db, const QString& cliente,
                                           const QString& codigo) {
    store::Cursor c =
        db.query(QStringLiteral("SELECT Nombre, Medida, Tipo, Direccion FROM FigurasP "
                                "WHERE Empresa = ? AND Codigo = ? ORDER BY Fila, rowid"),
                 cliente, codigo);
    std::vector<ShapeRow> rows;
    QString nombre;
    bool found = false;
    while (c.next()) {
        // The name comes from the first row in Fila order; the names on the other rows are
        // ignored.
        if (!found) nombre = c.text(u"Nombre");
        found = true;
        rows.push_back({c.text(u"Medida"), c.text(u"Tipo"), c.text(u"Direccion")});
    }
    // No rows gives unset, whereas rows that don't parse still give a shape, one marked
    // unreadable.
    if (!found) return std::nullopt;
    return readShape(codigo, nombre, rows);
}

QString nextShapeNumber(store::Database& db, const QString& cliente) {
    qlonglong highest = 0;
    store::Cursor c =
        db.query(QStringLiteral("SELECT DISTINCT Codigo FROM FigurasP WHERE Empresa = ?"), cliente);
    // Non-numeric codes are ignored, so with no numeric code at all the next number is "1".
    while (c.next()) {
        bool ok = false;
        const qlonglong n = c.text(u"Codigo").trimmed().toLongLong(&ok);
        if (ok) highest = std::max(highest, n);
    }
    return QString::number(highest + 1);
}

int shapeUses(store::Database& db, const QString& cliente, const QString& codigo) {
    // Bars store the "P" form of the code, so the count is taken on that form.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM ListaD WHERE Cliente = ? AND Figura = ?"),
                {cliente, clientShapeCode(codigo)})
        .toInt();
}

QString nameProblem(store::Database& db, const QString& cliente, const QString& codigo,
                    const QString& nombre) {
    const QString name = nombre.trimmed();
    if (name.isEmpty()) return QStringLiteral("Digite el nombre de la figura");
    // A name clashes with a catalogue shape or another shape of the client regardless of case.
    if (db.scalar(QStringLiteral("SELECT 1 FROM Figuras WHERE Nombre = ? COLLATE NOCASE"), {name})
            .isValid())
        return QStringLiteral("Ya hay una figura del catálogo llamada %1: escoja otro nombre")
            .arg(name);
    // Codigo <> ? leaves the shape itself out, so saving it again under its own name passes.
    if (db.scalar(QStringLiteral("SELECT 1 FROM FigurasP WHERE Empresa = ? AND Codigo <> ? "
                                 "AND Nombre = ? COLLATE NOCASE"),
                  {cliente, codigo, name})
            .isValid())
        return QStringLiteral("El cliente ya tiene una figura llamada %1: escoja otro nombre")
            .arg(name);
    return {};
}

QString clientShapeCodeOfName(store::Database& db, const QString& cliente, const QString& nombre) {
    if (nombre.trimmed().isEmpty()) return {};
    // When several shapes share the name, the earliest row by rowid wins. The result is in the
    // bar-code form.
    const QVariant codigo =
        db.scalar(QStringLiteral("SELECT Codigo FROM FigurasP WHERE Empresa = ? "
                                 "AND Nombre = ? COLLATE NOCASE ORDER BY rowid"),
                  {cliente, nombre.trimmed()});
    return codigo.isValid() ? clientShapeCode(codigo.toString()) : QString();
}

void saveClientShape(store::Database& db, const QString& cliente, const ClientShape& shape) {
    Q_ASSERT(!shape.codigo.isEmpty());
    auto tx = db.transaction();
    // The old rows are deleted and every row is inserted again, with Fila counting from 1 and the
    // name trimmed. The whole step happens inside one transaction that is committed at the end.
    db.execute(QStringLiteral("DELETE FROM FigurasP WHERE Empresa = ? AND Codigo = ?"), cliente,
               shape.codigo);
    const std::vector<ShapeRow> rows = rowsOf(shape);
    for (size_t i = 0; i < rows.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO FigurasP (Empresa, Codigo, Nombre, Fila, Medida, "
                                  "Tipo, Direccion) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   cliente, shape.codigo, shape.nombre.trimmed(), int(i + 1), rows[i].medida,
                   rows[i].tipo, rows[i].direccion);
    tx.commit();
}

void renameClientShape(store::Database& db, const QString& cliente, const QString& codigo,
                       const QString& nombre) {
    auto tx = db.transaction();
    // Both updates share one transaction, so bar rows keep showing the shape's current name.
    db.execute(QStringLiteral("UPDATE FigurasP SET Nombre = ? WHERE Empresa = ? AND Codigo = ?"),
               nombre.trimmed(), cliente, codigo);
    db.execute(QStringLiteral("UPDATE ListaD SET NFigura = ? WHERE Cliente = ? AND Figura = ?"),
               nombre.trimmed(), cliente, clientShapeCode(codigo));
    tx.commit();
}

void deleteClientShape(store::Database& db, const QString& cliente, const QString& codigo) {
    auto tx = db.transaction();
    // Only the shape's rows are removed; bars in ListaD keep their "P" code, and shapeUses counts
    // them.
    db.execute(QStringLiteral("DELETE FROM FigurasP WHERE Empresa = ? AND Codigo = ?"), cliente,
               codigo);
    tx.commit();
}

ClientShapeBook::ClientShapeBook(store::Database& db, QString cliente)
    : db_(db), cliente_(std::move(cliente)) {}

std::shared_ptr<const ClientShape> ClientShapeBook::find(const QString& figura) {
    // Catalogue codes return null and are not cached.
    const QString codigo = clientShapeNumber(figura);
    if (codigo.isEmpty()) return nullptr;
    if (const auto it = shapes_.constFind(codigo); it != shapes_.constEnd()) return *it;
    std::shared_ptr<const ClientShape> shape;
    if (auto loaded = loadClientShape(db_, cliente_, codigo))
        shape = std::make_shared<const ClientShape>(std::move(*loaded));
    // Misses are cached as null too, so a shape saved later under that number stays unseen by this
    // book. Callers share one const copy of each shape.
    shapes_.insert(codigo, shape);
    return shape;
}

} // namespace editor
