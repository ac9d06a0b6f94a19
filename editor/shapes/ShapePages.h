#pragma once
// The shape pages: a frame of 15 shape pictures (three rows of five) with
// paging buttons. A click on a picture chooses that shape; what the choice
// does to the bar row is the editor's.

#include "editor/shapes/shapecatalog.h"
#include "ui/Context.h"

#include <QFrame>
#include <QStringList>
#include <array>

class QLabel;

namespace editor {

class ShapePages : public QFrame {
    Q_OBJECT
public:
    ShapePages(ui::Context& context, QWidget* parent = nullptr);

    // The first page (at each editor load). Errors leave the page as it was.
    void load();
    // "Siguiente >" and "Anterior <".
    void nextPage();
    void previousPage();

    // The code of each slot, 0 to 14; "" for an empty slot.
    QStringList slotCodes() const;
    QStringList slotNames() const;

signals:
    void shapeChosen(const QString& code);
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        QLabel* name = nullptr;
        QLabel* picture = nullptr;
        QLabel* code = nullptr; // hidden
    };
    void fill(const std::vector<ShapeEntry>& shapes);
    template <typename F> void page(F&& read);

    ui::Context& context_;
    std::array<Slot, kShapesPerPage> slots_;
};

} // namespace editor
