#pragma once
// A received database opened as untrusted input: on a private working copy,
// read-only, with SQLite's defensive settings, and only after its marks, its
// soundness and the shape of every table the import reads were checked.

#include "import/WorkingCopy.h"
#include "store/Database.h"

#include <QString>
#include <memory>

namespace import {

enum class SourceKind {
    SingleFile, // one exchange file chosen by the user
    Folder,     // each file of a chosen folder
    Database,   // another installation's working database
};

class ImportSource {
public:
    // Copies `path` to `workingPath` and opens the copy. On failure the
    // source is not usable and problem() says why, in Spanish.
    ImportSource(const QString& path, const QString& workingPath, SourceKind kind);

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
    WorkingCopy copy_;
    std::unique_ptr<store::Database> db_;
    QString problem_;
    bool hasFigurasP_ = false;
};

} // namespace import
