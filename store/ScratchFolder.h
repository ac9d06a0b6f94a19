#pragma once
// A private folder for the program's work files: the exchange file while it
// is built, a workbook while the library writes it, the working copy of a
// received database. Nobody else can read it, every run gets its own, and it
// goes with everything in it when the object goes. Folders left by a run
// that was killed are removed when the next run makes its first one.
//
// Work files never live beside the user's files or the program's own, so no
// name typed by the user can make one collide with them.

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QLockFile;

namespace store {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when the system's temporary folder cannot be written; problem()
    // then says so in Spanish.
    bool ok() const { return problem_.isEmpty(); }
    QString problem() const { return problem_; }
    QString path() const { return dir_.path(); }
    // A file inside; `name` must be a plain name without folders.
    QString file(const QString& name) const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<QLockFile> owner_;
    QString problem_;
};

// Removes the scratch folders of runs that ended without removing theirs.
// Returns how many were removed.
int removeAbandonedScratchFolders();

} // namespace store
