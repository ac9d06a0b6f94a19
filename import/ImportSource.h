#pragma once
// A received database opened as untrusted input: on a private working copy,
// read-only, with SQLite's defensive settings, and only after its marks, its
// soundness and the shape of every table the import reads were checked.

#include "import/WorkingCopy.h"
#include "store/Database.h"
#include "store/ScratchFolder.h"

#include <QString>
#include <memory>
#include <optional>

namespace import {

enum class SourceKind {
    SingleFile, // one exchange file chosen by the user
    Folder,     // each file of a chosen folder
    Database,   // another installation's working database
};

class ImportSource {
public:
    // Copies `path` into a private scratch folder of its own and opens the
    // copy. On failure the source is not usable and problem() says why, in
    // Spanish. Two sources never share a copy.
    ImportSource(const QString& path, SourceKind kind);

    bool usable() const { return db_ != nullptr; }
    QString problem() const { return problem_; }
    store::Database& db() { return *db_; }
    SourceKind kind() const { return kind_; }
    QString path() const { return path_; }
    // The client-defined shapes travel only when the file has their table.
    bool hasFigurasP() const { return hasFigurasP_; }

private:
    QString check();

    QString path_;
    SourceKind kind_;
    store::ScratchFolder scratch_;
    std::optional<WorkingCopy> copy_; // made once the scratch folder is there
    std::unique_ptr<store::Database> db_;
    QString problem_;
    bool hasFigurasP_ = false;
};

} // namespace import
