#pragma once
// What the user sees while an import runs: which file or list is being
// imported, and a way to stop. The windows side shows a progress dialog;
// the command line and the tests pass their own.

#include <QString>

namespace import {

class Progress {
public:
    virtual ~Progress() = default;
    // A file or list starts; `index` counts from 0 up to `count` - 1.
    virtual void begin(const QString& what, int index, int count) = 0;
    // Called often while copying; false when the user asked to stop.
    virtual bool keepGoing() = 0;
    // The import is over (also after a stop).
    virtual void end() = 0;
};

// For callers that show nothing and never stop.
class NoProgress : public Progress {
public:
    void begin(const QString&, int, int) override {}
    bool keepGoing() override { return true; }
    void end() override {}
};

} // namespace import
