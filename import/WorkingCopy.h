#pragma once
// A private copy of a received database file, made before anything opens it,
// so the user's file is never written (not even by SQLite's own recovery)
// and the engine reads a file nobody else changes. Removed when it goes.

#include <QString>

namespace import {

class WorkingCopy {
public:
    // Copies `source` to `target` (with the write-ahead log or rollback
    // journal that may lie beside it, settled into the copy). ok() tells
    // whether it worked; problem() says why not.
    WorkingCopy(const QString& source, const QString& target);
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    bool ok() const { return problem_.isEmpty(); }
    QString problem() const { return problem_; }
    QString path() const { return target_; }

private:
    void removeAll();
    QString target_;
    QString problem_;
    bool made_ = false; // only what we made is removed
};

} // namespace import
