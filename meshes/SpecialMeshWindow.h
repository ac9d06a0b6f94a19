#pragma once
// "Mallas Especiales": the special meshes of the list on the editor's
// screen, one mesh element (a name) at a time: its lines in a grid, the
// drawing of the line the cursor is on, the element's totals. The rules
// and the saving are MeshDesigner's; this class wires them to widgets.

#include "meshes/MeshDesigner.h"
#include "ui/Context.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace ui {
class SheetView;
}

namespace meshes {

class MeshDrawing;

class SpecialMeshWindow : public QWidget {
    Q_OBJECT
public:
    explicit SpecialMeshWindow(ui::Context& context, QWidget* parent = nullptr);

    MeshDesigner& designer() { return designer_; }
    ui::SheetView* grid() const { return grid_; }
    MeshDrawing* drawing() const { return drawing_; }
    QComboBox* elementField() const { return element_; }

    // The list the meshes belong to; lines not saved of another list are
    // asked about first. False when the user stays with them.
    bool openList(const ui::ListChoice& list);

    // Wide enough for the line's columns and the drawing on a laptop.
    QSize sizeHint() const override { return {1240, 690}; }

signals:
    // The list's stored weight moved (a save or a delete of its meshes).
    void listWeightMoved(const ui::ListChoice& list, double kilos);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void openTyped();
    void showElement();
    void showLine(int row);
    void showTotals();
    void focusGrid(int col, int row);
    void run(const std::function<void()>& action);

    ui::Context& context_;
    MeshDesigner designer_;
    QLabel* title_ = nullptr;
    QComboBox* element_ = nullptr;
    ui::SheetView* grid_ = nullptr;
    MeshDrawing* drawing_ = nullptr;
    QLabel* totals_ = nullptr;
    QPushButton* grabar_ = nullptr;
    QPushButton* eliminar_ = nullptr;
    QPushButton* nueva_ = nullptr;
    QPushButton* cerrar_ = nullptr;
};

} // namespace meshes
