#pragma once
// The window "Plan de Corte": the cutting plan of the list the editor or the
// reports window hands over (every list of the sector for "Todos"), with
// the stock lengths, kerf and least offcut the user may change; the plan
// shown as its summary, patterns and lapped bars, and written to PDF, Excel
// or CSV. The plan is worked out on a thread of its own, with a progress
// dialog that can stop it.

#include "cutting/CuttingPlan.h"
#include "cutting/planoutput.h"
#include "exchange/listexport/listrows.h"
#include "ui/Context.h"

#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace cutting {

class CuttingPlanWindow : public QWidget {
    Q_OBJECT
public:
    explicit CuttingPlanWindow(ui::Context& context, QWidget* parent = nullptr);

    // The lists of the choice; "Todos" (or no list) takes every list of the
    // sector. Works the plan out at once.
    void choose(const ui::ListChoice& choice);
    // Works the plan out with the lengths, kerf and offcut on screen.
    void calcular();
    const CuttingPlan& plan() const { return plan_; }

private:
    void display(const CuttingPlan& plan);
    void fill(QTableWidget* table, const PlanSheet& sheet);
    void save(const QString& caption, const QString& extension, const QString& filter);

    ui::Context& context_;
    std::vector<exchange::ListKey> lists_;
    CuttingPlan plan_;
    QLabel* heading_;
    QLineEdit* stock_;
    QSpinBox* kerf_;
    QDoubleSpinBox* offcut_;
    QPushButton* calcular_;
    QTabWidget* tabs_;
    QTableWidget* resumen_;
    QTableWidget* patrones_;
    QTableWidget* traslapos_;
    QPushButton* pdf_;
    QPushButton* excel_;
    QPushButton* csv_;
};

} // namespace cutting
