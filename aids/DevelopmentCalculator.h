/*
 * Declares the calculator window. It holds pointers to its inputs, to the hidden value fields and
 * to results_, the list of cells recompute clears. The build functions the constructor calls set
 * these pointers before any signal is connected.
 */
#pragma once
// The development and lap length calculator for grade 60 deformed bars.

#include "aids/AidWindow.h"
#include "ui/Context.h"

class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace aids {

struct DevelopmentResults;

class DevelopmentCalculator : public AidWindow {
    Q_OBJECT
public:
    explicit DevelopmentCalculator(ui::Context& context, QWidget* parent = nullptr);

private:
    void chooseConcrete();
    void recompute();
    void display(const DevelopmentResults& r);
    QWidget* buildInputs();
    QWidget* buildDevelopment();
    QWidget* buildLaps();
    QWidget* resultBlock(const QString& title, const QString& rowHead, const QStringList& rows,
                         const QStringList& names);
    QWidget* buildLapTypes();
    QWidget* buildNotes();
    QLabel* result(const QString& name);

    ui::Context& context_;
    QComboBox* bar_;
    QListWidget* concrete_;
    QRadioButton *topYes_, *topNo_;
    QLineEdit *mpa_, *kg_, *fy_;
    QList<QLabel*> results_;
};

} // namespace aids
