#pragma once
// The steel-grade boxes the text import asks for: "W 60" and "A 37" for each
// of the three bar groups. They keep their ticks from one import to the next.

#include "ui/Prompter.h"

#include <QDialog>

class QCheckBox;

namespace import::text {

class SteelGradeDialog : public QDialog {
    Q_OBJECT
public:
    explicit SteelGradeDialog(QWidget* parent = nullptr);
    // The boxes ticked, bit i for box i of the choice's options.
    int ticked() const;

private:
    QList<QCheckBox*> boxes_;
};

// The choice "CalidadAcero" as the real prompter shows it: the set of boxes
// ticked, or -1 when the dialog was closed.
int askCalidadAcero(QWidget* parent, const ui::Choice& choice);

} // namespace import::text
