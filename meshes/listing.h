#pragma once
// A list's special meshes as the command line prints them: a readable
// schedule, or JSON for scripts (keys as the table's column names).

#include "editor/model/lines.h"
#include "meshes/meshstore.h"

#include <QJsonObject>
#include <QStringList>

#include <vector>

namespace meshes {

QStringList listingText(const editor::ElementKey& list, const std::vector<MeshElement>& elements);
QJsonObject listingJson(const editor::ElementKey& list, const std::vector<MeshElement>& elements);

} // namespace meshes
