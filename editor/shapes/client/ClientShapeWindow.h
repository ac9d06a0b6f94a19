#pragma once
// The window "Figuras del Cliente": the client's shapes on the left, the
// segments of the one on screen in a grid typed by keyboard, and its drawing
// following what is typed. ShapeDesigner holds what it does.

#include "editor/shapes/client/ShapeDesigner.h"
#include "ui/Context.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ui {
class SheetView;
}

namespace editor {

class ShapeDrawing;

class ClientShapeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClientShapeWindow(ui::Context& context, QWidget* parent = nullptr);

    ShapeDesigner& designer() { return designer_; }
    // Shows the client's shapes (the editor opens the window for its client).
    void setClient(const QString& cliente);

signals:
    void shapesChanged(const QString& cliente);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void fillClients();
    void fillList();
    void redraw();
    void enterAt(int col, int row);
    // Runs a button's action; the grid takes the keys afterwards.
    void act(bool (ShapeDesigner::*action)());

    ui::Context& context_;
    ShapeDesigner designer_;
    QComboBox* cliente_ = nullptr;
    QListWidget* list_ = nullptr;
    ui::SheetView* tramos_ = nullptr;
    ShapeDrawing* dibujo_ = nullptr;
    QLabel* nombre_ = nullptr;
    QLabel* estado_ = nullptr;
    QPushButton* grabar_ = nullptr;
    bool filling_ = false;
};

} // namespace editor
