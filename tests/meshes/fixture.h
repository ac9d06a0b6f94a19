#pragma once
// A working database made from the shipped template (its wire sizes: 6 mm
// weighs 0.222 kg/m, 8 mm 0.3946, 5 mm 0.1541), the list the meshes belong
// to, and typing a mesh line the way the user does, column after column.

#include "editor/model/lines.h"
#include "meshes/MeshDesigner.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QVariantList>

#include <memory>
#include <utility>
#include <vector>

namespace meshes_test {

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override;
    static editor::ElementKey list(const QString& lista = QStringLiteral("Losa 1"));
    // (column, text) typed in order into a row.
    static void type(meshes::MeshDesigner& d, int row,
                     const std::vector<std::pair<int, QString>>& cells);
    // 10 meshes 600 x 235, 6 mm at 15 both ways, longitudinal wires 7.5 cm
    // past the first transverse wire: 16 x 40 wires, 421.8 kg.
    static void typeStandardLike(meshes::MeshDesigner& d, int row);
    // 3 meshes 500 x 200, 8 mm at 10 along, 5 mm at 25 across, 20 wires each
    // way typed as counts: 136.872 kg.
    static void typeByCounts(meshes::MeshDesigner& d, int row);
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    testing_support::TestFolder folder_;
    std::unique_ptr<store::Database> db_;
    testing_support::ScriptedPrompter prompter_;
};

} // namespace meshes_test
