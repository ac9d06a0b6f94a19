#pragma once
// The bar-list editor window: the header that identifies the list and
// element, the bar grid with its dimension panel, the stock and mesh grids,
// the shape choice and the buttons. Typing bars is BarEntry's; the header's
// rules and the saving are in the logic files beside it; this class wires
// them to the widgets and shows what they report.

#include "editor/bars/BarEntry.h"
#include "editor/ListHeader.h"
#include "editor/listops/ElementActions.h"
#include "editor/model/lines.h"
#include "ui/Context.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace ui {
class QtPrompter;
class SheetView;
} // namespace ui

namespace editor {

class ShapePages;
class ShapeCatalogue;
class ClientShapeStrip;
class CustomHooks;
class StockGrid;
class MeshGrid;
class GridSwitch;

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(ui::Context& context, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The editor's own dialogs ("Limpiar", "Validaciones", and the hook
    // choice "CirculosSg" it asks) for the real prompter.
    static void addDialogs(ui::QtPrompter& prompter);

    BarEntry& entry() { return entry_; }
    ElementActions& actions() { return actions_; }
    ui::Sheet& bars() { return entry_.bars(); }
    ui::Sheet& medidas() { return entry_.dimensions(); }
    ui::SheetView* barView() const { return barView_; }
    ui::SheetView* medidasView() const { return medidasView_; }
    QString lengthLabel() const;
    ShapePages* shapePages() const { return pages_; }
    StockGrid* stockGrid() const { return stock_; }
    MeshGrid* meshGrid() const { return mallas_; }
    GridSwitch* gridSwitch() const { return switch_; }
    // The button row, where other subsystems' buttons ("Descargar",
    // "Importar", "&Informes") are added.
    QHBoxLayout* buttonRow() const { return buttons_; }
    // The list and element on screen, for work started by name.
    ui::ListChoice listChoice() const;

    // The main window's row menu: grid name, row, and what "Borrar Fila" does.
    std::function<void(const QString& grid, int row, std::function<void()> borrar)> popRowMenu =
        [](const QString&, int, std::function<void()>) {};
    ElementKey key() const;
    LineKind visibleKind() const;
    bool supplierMarks() const;
    // Ticks or clears "Marca Zafro".
    void setSupplierMarks(bool on);
    bool metreMarks() const { return entry_.metreMarks(); }

    ListHeader* header() const { return header_; }
    // The header's choices (see ListHeader), for the editor's callers.
    void chooseClient(const QString& name);
    bool enterClient();
    void setClientCode(const QString& code);
    void takeBack(const QString& clientCode, const QString& projectName);
    void chooseProject(const QString& name);
    void leaveProject();
    void chooseFront(const QString& front);
    void chooseList(const QString& list);
    void chooseElement(const QString& name);
    void chooseTypedElement(const QString& item);
    void loadByNumber();
    void loadElement();
    void leaveQuantity();
    void leaveTextField(QComboBox* field, int maxChars);

    // "Borrar Fila" of the main window's row menu for the bar grid.
    void borrarFila(int row);

    // The buttons.
    bool grabar();
    void eliminar();
    // Empties the element part of the screen (`LimpiarLista`).
    void limpiarLista();
    // The element on screen holds typed rows (asked about before they go).
    bool hasTypedRows() const;
    // "NUEVA CARTILLA" / "NUEVO ELEMENTO" of the "Limpiar" dialog.
    void newList();
    bool newElement();

    // Rows that fit the grid's height.
    int visibleRows() const;

    // The stored weight of a list moved by `kilos` from outside the editor
    // (its special meshes were saved): "Peso Cartilla" follows when the
    // list is the one on screen.
    void listWeightMoved(const ui::ListChoice& list, double kilos);

    // The panel of the shape picture and catalogue ("Ver Figuras"); the
    // user's choice is kept in the program folder for the next time.
    bool shapePanelShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    void buildButtons();
    void wireHeader();
    void wireEntry();
    void buildShapeChoice();
    // "Figuras del Cliente" for the client on screen.
    void openClientShapes();
    void buildItemGrids();
    // Shows the grid of an element kind and hides the others.
    void showGrid(LineKind kind);
    // An element chosen by name in the header: its grid, emptied or loaded.
    void showElement(const PseudoElement& element);
    void showPicture();
    void setShapePanelShown(bool on);
    bool shapePanelChoice() const;
    void rememberShapePanel(bool on) const;
    void showPanel();
    void focus(Focus target, const QString& headerField);
    // Moves the focus once the current event is over: handlers run while a
    // grid closes its cell editor, which would take the focus back.
    void focusLater(QWidget* widget);
    // The weight of the element on screen, from the grid on screen.
    QString elementWeight() const;
    void refreshWeights();
    void showPages(Pages pages);
    // Enter on a line of the dimension grid: the next line, or on the last
    // one the row's completion. editsBefore: the dimension edits counted
    // when the key came while the line was edited (-1: it was not).
    void dimensionEnter(int line, int editsBefore);
    // Enter at a cell of the bar grid, once the edit it ended is done.
    void barEnter(int col, int row, bool edited);
    void loadPickers();
    void showLogo();
    void setHelp(const QString& text);
    // The help line follows the focus, and the current cell of the grids.
    void followFocus();
    // Tab order: header, grids, buttons.
    void setKeyboardPath();
    // Enter in "Cantidad": the bar grid's first row still to be typed.
    void focusFirstOpenRow();
    QString helpFor(QWidget* focused) const;
    // The element part of the header and the bar sheet emptied.
    void resetElementScreen();
    // The stock and mesh grids as the element's actions read them.
    ItemRows itemRows() const;
    // Runs a handler; a database failure shows its description.
    void guarded(const std::function<void()>& handler);

    ui::Context& context_;
    BarEntry entry_;
    ElementActions actions_;
    ListHeader* header_ = nullptr;
    ui::SheetView* barView_ = nullptr;
    ui::SheetView* medidasView_ = nullptr;
    QLabel* total_ = nullptr;
    ShapePages* pages_ = nullptr;
    ShapeCatalogue* catalogue_ = nullptr;
    ClientShapeStrip* clientShapes_ = nullptr;
    CustomHooks* hooks_ = nullptr;
    StockGrid* stock_ = nullptr;
    MeshGrid* mallas_ = nullptr;
    GridSwitch* switch_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QHBoxLayout* moreButtons_ = nullptr;
    QMetaObject::Connection focusWatch_;
    QLabel* ayuda_ = nullptr;
    QLabel* picture_ = nullptr;
    QPushButton* grabar_ = nullptr;
    QPushButton* eliminar_ = nullptr;
    QPushButton* nuevo_ = nullptr;
    QPushButton* cerrar_ = nullptr;
    QPushButton* gancho_ = nullptr;
    QToolButton* figuras_ = nullptr;
    QWidget* shapePanel_ = nullptr;
};

} // namespace editor
