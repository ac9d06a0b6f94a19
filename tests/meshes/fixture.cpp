/*
 * Builds each test's working database from the test folder and types mesh lines the way the user
 * does. Each cell goes through the designer's lines model one at a time, so every edit sets off
 * the same derivations and refusals as in the window.
 */
#include "fixture.h"

#include "meshes/columns.h"

namespace meshes_test {

using namespace meshes::SpecialCol;

void MeshTest::SetUp() { db_ = folder_.openWorking(); }

editor::ElementKey MeshTest::list(const QString& lista) {
    // The key names client C01, work O1, front Unico and the given list; its last three parts stay
    // empty.
    return {
        QStringLiteral("C01"), QStringLiteral("O1"), QStringLiteral("Unico"), lista, {}, {}, {}};
}

void MeshTest::type(meshes::MeshDesigner& d, int row,
                    const std::vector<std::pair<int, QString>>& cells) {
    // Order matters, since each edit is derived and checked as it lands, against the cells typed
    // before it.
    for (const auto& [col, text] : cells) d.lines().userEdit(col, row, text);
}

void MeshTest::typeStandardLike(meshes::MeshDesigner& d, int row) {
    type(d, row,
         {{Cantidad, "10"},
          {DimLong, "600"},
          {DimTrans, "235"},
          {GrafilLong, "6"},
          {SepLong, "15"},
          {GrafilTrans, "6"},
          {SepTrans, "15"},
          {PeloLongSup, "7.5"}});
}

void MeshTest::typeByCounts(meshes::MeshDesigner& d, int row) {
    type(d, row,
         {{Cantidad, "3"},
          {DimLong, "500"},
          {DimTrans, "200"},
          {GrafilLong, "8"},
          {SepLong, "10"},
          {GrafilTrans, "5"},
          {SepTrans, "25"},
          {NumGrafLong, "20"},
          {NumGrafTrans, "20"}});
}

QVariant MeshTest::scalar(const QString& sql, const QVariantList& values) {
    return db_->scalar(sql, values);
}

} // namespace meshes_test
