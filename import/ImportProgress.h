#pragma once
// The progress dialog of an import: the file or list being imported, how
// many of how many, and "Cancelar", which stops after rolling back the list
// in progress. Keeps the program painting while the import runs.

#include "import/Progress.h"

#include <QElapsedTimer>
#include <QProgressDialog>

namespace import {

class ImportProgress : public Progress {
public:
    explicit ImportProgress(QWidget* parent);
    void begin(const QString& what, int index, int count) override;
    bool keepGoing() override;
    void end() override;
    QProgressDialog& dialog() { return dialog_; }

private:
    QProgressDialog dialog_;
    QElapsedTimer started_;
    QElapsedTimer painted_;
};

} // namespace import
