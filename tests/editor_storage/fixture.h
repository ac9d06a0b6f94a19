#pragma once
// A working database per test with the few catalogue rows the editor's data
// rules read, and helpers to build grid lines and read ListaD back.

#include "editor/model/lines.h"
#include "editor/storage/persistence.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QVariantList>
#include <memory>
#include <vector>

namespace editor_storage {

class EditorData : public ::testing::Test {
public:
    static editor::ElementKey key(const QString& elemento = QStringLiteral("Viga"),
                                  const QString& numero = QStringLiteral("1"),
                                  const QString& frente = QStringLiteral("Unico"));
    // A complete bar row of a size, cut length, shape and pieces per element.
    static editor::BarLine bar(const QString& marca, const QString& diametro,
                               const QString& longitud,
                               const QString& cantidad = QStringLiteral("2"),
                               const QString& figura = QStringLiteral("100"));
    // Grid rows plus the empty entry row at the end.
    static editor::SaveInput barsInput(const editor::ElementKey& k,
                                       std::vector<editor::BarLine> rows);

protected:
    void SetUp() override;

    // Inserts a stored line directly: kind, key, Marca, Fila, MarcaL,
    // Diametro, Calidad, Figura, Longitud, PesoT.
    void storeLine(const QString& tipo, const editor::ElementKey& k, const QString& marca,
                   const QString& marcaL, const QString& diametro, const QString& figura,
                   const QVariant& longitud, double pesoT,
                   const QString& calidad = QStringLiteral("W60"));
    // (Fila, Marca) of the element's rows of a kind, in Fila order.
    std::vector<std::pair<int, QString>> stored(const editor::ElementKey& k,
                                                const QString& tipo = QStringLiteral("FI"));
    int count(const QString& sql, const QVariantList& values = {});

    testing_support::TestFolder folder_;
    std::unique_ptr<store::Database> db_;
};

} // namespace editor_storage
