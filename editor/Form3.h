#pragma once
// The bar-list editor window: the header that identifies the list and
// element, the bar grid with its dimension panel, the stock and mesh grids,
// the shape choice and the buttons. Typing bars is BarEntry's; the header's
// rules and the saving are in the logic files beside it; this class wires
// them to the widgets and shows what they report.

#include "editor/bars/BarEntry.h"
#include "editor/storage/lines.h"
#include "ui/Context.h"

#include <QSet>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class QtPrompter;
class SheetView;
} // namespace ui

namespace editor {

class ShapePages;
class ShapeCatalogue;
class CustomHooks;
class AStock;
class Mallas;
class GridSwitch;

class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(ui::Context& context, QWidget* parent = nullptr);
    ~Form3() override;

    // The editor's own dialogs ("Limpiar", "Validaciones", and the hook
    // choice "CirculosSg" it asks) for the real prompter.
    static void addDialogs(ui::QtPrompter& prompter);

    BarEntry& entry() { return entry_; }
    ui::Sheet& bars() { return entry_.bars(); }
    ui::Sheet& medidas() { return entry_.dimensions(); }
    ui::SheetView* barView() const { return barView_; }
    ui::SheetView* medidasView() const { return medidasView_; }
    QString lengthLabel() const;
    ShapePages* shapePages() const { return pages_; }
    AStock* stockGrid() const { return stock_; }
    Mallas* meshGrid() const { return mallas_; }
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

    // Header actions, as the fields' events run them (tests call them too).
    void chooseClient(const QString& name);
    bool enterClient();              // Enter or leaving with text: lookup, or offer to create
    void setClientCode(const QString& code); // another window chose the client
    // The client window hands back the client and project shown when it
    // closes: the project being typed keeps what is typed.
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
    // "NUEVA CARTILLA" / "NUEVO ELEMENTO" of the "Limpiar" dialog.
    void newList();
    bool newElement();

    // Rows that fit the grid's height.
    int visibleRows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader();
    void buildGrid();
    void wireEntry();
    void buildShapeChoice();
    void buildItemGrids();
    // Shows the grid of an element kind and hides the others.
    void showGrid(LineKind kind);
    void showPicture();
    void showPanel();
    void focus(Focus target, const QString& headerField);
    // Moves the focus once the current event is over: handlers run while a
    // grid closes its cell editor, which would take the focus back.
    void focusLater(QWidget* widget);
    void refreshWeights();
    // "Peso Cartilla" for an element not stored: the list as stored.
    void restOfListFromStore();
    void showPages(Pages pages);
    // Enter on a line of the dimension grid: the next line, or on the last
    // one the row's completion. editsBefore: the dimension edits counted
    // when the key came while the line was edited (-1: it was not).
    void dimensionEnter(int line, int editsBefore);
    bool isFreshGrid() const;
    void wireHeader();
    void completeProject(const QString& name);
    void loadPickers();
    void showLogo();
    void setHelp(const QString& text);
    void resetElementScreen(const QString& numero, const QString& plano);
    void setQuantityText(const QString& quantity);
    QString quantity() const;
    // Runs a handler; a database failure shows its description.
    void guarded(const std::function<void()>& handler);

    ui::Context& context_;
    BarEntry entry_;
    ui::SheetView* barView_ = nullptr;
    ui::SheetView* medidasView_ = nullptr;
    QLabel* total_ = nullptr;
    ShapePages* pages_ = nullptr;
    ShapeCatalogue* catalogue_ = nullptr;
    CustomHooks* hooks_ = nullptr;
    AStock* stock_ = nullptr;
    Mallas* mallas_ = nullptr;
    GridSwitch* switch_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QSet<QObject*> left_;   // header fields whose leaving was handled

    QComboBox* cliente_;
    QLineEdit* cCliente_;
    QComboBox* obra_;
    QLineEdit* cObra_;
    QComboBox* frente_;
    QComboBox* lista_;
    QComboBox* elemento_;
    QLineEdit* numero_;
    QComboBox* plano_;
    QLineEdit* cantidad_;
    QComboBox* elementos_;
    QLabel* pesoL_;
    QLabel* pesoE_;
    QLabel* ayuda_;
    QCheckBox* marca_;
    QLabel* picture_;
    QPushButton* grabar_;
    QPushButton* eliminar_;
    QPushButton* nuevo_;
    QPushButton* cerrar_;
    QPushButton* gancho_ = nullptr;
};

} // namespace editor
