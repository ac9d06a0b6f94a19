#pragma once
// The stirrup calculator: cut length of a closed stirrup for bars No. 2 to
// No. 8 with 135º and 90º hooks, from the beam and its covers.

#include "aids/AidWindow.h"
#include "ui/Context.h"

#include <QMap>

class QLabel;

namespace aids {

class StirrupCalculator : public AidWindow {
    Q_OBJECT
public:
    explicit StirrupCalculator(ui::Context& context, QWidget* parent = nullptr);

signals:
    // The button beside "Recubrimiento Minimo": the main window opens the table.
    void minimumCoverRequested();

private:
    void recompute();
    void clearInputs();
    QWidget* buildInputs();
    QWidget* buildTable();

    ui::Context& context_;
    NumberField *fb_, *fh_, *r1_, *r2_, *r3_, *r4_;
    QMap<int, QLabel*> cells135_, cells90_;
};

} // namespace aids
