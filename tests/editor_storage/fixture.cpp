/*
 * Implements the EditorData fixture shared by the storage tests. SetUp opens a working database
 * and replaces the Diametro and Items catalogues with a small known set, so weights and codes in
 * the tests do not depend on shipped data. The remaining helpers build element keys, bar lines and
 * save inputs, write ListaD rows directly, and read counts and stored rows back for checks.
 */
#include "fixture.h"

namespace editor_storage {

using namespace editor;

void EditorData::SetUp() {
    db_ = folder_.openWorking();
    // Our own catalogue rows, whatever the shipped catalogue holds.
    db_->execute(QStringLiteral("DELETE FROM Diametro"));
    db_->execute(QStringLiteral("DELETE FROM Items"));
    // Sizes 4, 5 and 6 weigh 0.994, 1.552 and 2.235 kg per metre. Each takes its code as its name,
    // and all three have Orden 1.
    for (const auto& [code, kg] : {std::pair{"4", 0.994}, {"5", 1.552}, {"6", 2.235}})
        db_->executeWith(
            QStringLiteral(
                "INSERT INTO Diametro (Codigo, Nombre, Orden, PesoU) VALUES (?, ?, 1, ?)"),
            {QString::fromLatin1(code), QString::fromLatin1(code), kg});
    const QString item = QStringLiteral("INSERT INTO Items (Tipo, Codigo, Nombre, Mostrar, Orden, "
                                        "Calidad, Longitud, Ancho, PesoUnitario, "
                                        "Unidad) VALUES (?, ?, ?, -1, ?, ?, ?, ?, ?, ?)");
    // Every item has Mostrar -1. An empty QVariant stores NULL where an item has no length or
    // width.
    db_->executeWith(item,
                     {"PS", "6010000", "Alambre negro", 3, "W60", QVariant(), QVariant(), 1, "KG"});
    db_->executeWith(item, {"PS", "7000025", "Puntilla 2 pulgadas", 2, "", 25, 25, 1, "KG"});
    db_->executeWith(
        item, {"PS", "6010032", "Varilla lisa 3/8", 1, "W60", QVariant(), QVariant(), 0.5, "UN"});
    db_->executeWith(item, {"MA", "M-100", "Malla D-84", 5, "A485", 6, 2.35, 3.2, "UN"});
}

// Only elemento, numero and frente vary. The client, site, list "Torre A" and plane "1" are fixed,
// so every default key is in the same list.
ElementKey EditorData::key(const QString& elemento, const QString& numero, const QString& frente) {
    return {QStringLiteral("C01"),
            QStringLiteral("O1"),
            frente,
            QStringLiteral("Torre A"),
            elemento,
            numero,
            QStringLiteral("1")};
}

BarLine EditorData::bar(const QString& marca, const QString& diametro, const QString& longitud,
                        const QString& cantidad, const QString& figura) {
    BarLine b;
    b.marca = marca;
    // MarcaL joins size, length and "L"; e.g. "5" and "600" give "5600L".
    b.marcaL = diametro + longitud + QStringLiteral("L");
    b.diametro = diametro;
    b.longitud = longitud;
    b.nFigura = QStringLiteral("Figura ") + figura;
    b.cantidad = cantidad;
    b.total = cantidad;
    b.calidad = QStringLiteral("W60");
    b.figura = figura;
    b.pesoU = QStringLiteral("1.5");
    b.pesoT = QStringLiteral("3");
    b.dims[0] = {QStringLiteral("A"), QStringLiteral("L"), longitud};
    return b;
}

SaveInput EditorData::barsInput(const ElementKey& k, std::vector<BarLine> rows) {
    SaveInput in;
    in.key = k;
    in.cantidadE = QStringLiteral("1");
    in.pesoE = QStringLiteral("12");
    in.visible = LineKind::Bars;
    // An empty line is appended last, like the empty entry row kept at the end of the grid.
    rows.emplace_back();
    in.bars = std::move(rows);
    return in;
}

void EditorData::storeLine(const QString& tipo, const ElementKey& k, const QString& marca,
                           const QString& marcaL, const QString& diametro, const QString& figura,
                           const QVariant& longitud, double pesoT, const QString& calidad) {
    // Every row gets Fila 1. An empty marcaL, diametro or figura is stored as NULL rather than as
    // an empty string.
    db_->executeWith(
        QStringLiteral("INSERT INTO ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, "
                       "Plano, Marca, Fila, MarcaL, Diametro, Calidad, Figura, Longitud, PesoT) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
        {tipo, k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano, marca,
         marcaL.isEmpty() ? QVariant() : QVariant(marcaL),
         diametro.isEmpty() ? QVariant() : QVariant(diametro), calidad,
         figura.isEmpty() ? QVariant() : QVariant(figura), longitud, pesoT});
}

std::vector<std::pair<int, QString>> EditorData::stored(const ElementKey& k, const QString& tipo) {
    std::vector<std::pair<int, QString>> out;
    // All seven key parts and the kind must match; rows come back ordered by Fila.
    store::Cursor c = db_->queryWith(
        QStringLiteral("SELECT Fila, Marca FROM ListaD WHERE Cliente = ? AND Obra = ? AND Frente = "
                       "? AND Lista = ? "
                       "AND Elemento = ? AND Numero = ? AND Plano = ? AND Tipo = ? ORDER BY Fila"),
        {k.cliente, k.obra, k.frente, k.lista, k.elemento, k.numero, k.plano, tipo});
    while (c.next()) out.emplace_back(int(c.number(u"Fila")), c.text(u"Marca"));
    return out;
}

int EditorData::count(const QString& sql, const QVariantList& values) {
    // The first value of the result becomes an int, and a NULL converts to 0.
    return db_->scalar(sql, values).toInt();
}

} // namespace editor_storage
