#pragma once
// The bar-list editor: the header that identifies the list and element, the
// bar grid, and the weights. Rules and SQL live in the logic files beside it
// (identification, bargrid, persistence, weights); this class wires them.

#include "editor/Limpiar.h"
#include "editor/checks/Validaciones.h"
#include "editor/storage/lines.h"
#include "editor/notice.h"
#include "ui/Context.h"
#include "ui/Sheet.h"

#include <QSet>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class SheetView;
}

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

    ui::Sheet& bars() { return bars_; }
    ui::Sheet& medidas() { return medidas_; }
    ui::SheetView* medidasView() const { return medidasView_; }
    QString markValue() const { return valorMarca_; }
    QString lengthLabel() const;

    // The bar rows' shapes, dimensions and marks.
    void showRow(int row);
    void applyShape(int row, QString code, bool typedAsCode);
    void typeMark(int row);
    void piecesTyped(int row);
    void dimensionTyped(int line);
    void leaveDimensions();
    ui::SheetView* barView() const { return barView_; }
    ShapePages* shapePages() const { return pages_; }
    AStock* stockGrid() const { return stock_; }
    Mallas* meshGrid() const { return mallas_; }
    GridSwitch* gridSwitch() const { return switch_; }
    // The main window's row menu: grid name, row, and what "Borrar Fila" does.
    std::function<void(const QString& grid, int row, std::function<void()> borrar)> popRowMenu =
        [](const QString&, int, std::function<void()>) {};
    ElementKey key() const;
    LineKind visibleKind() const;
    bool supplierMarks() const;
    bool metreMarks() const { return metreMarks_; }

    // Header actions, as the fields' events run them (tests call them too).
    void chooseClient(const QString& name);
    bool enterClient();              // Enter or leaving with text: lookup, or offer to create
    void setClientCode(const QString& code); // another window chose the client
    void chooseProject(const QString& name);
    void leaveProject();
    void chooseFront(const QString& front);
    void chooseList(const QString& list);
    void chooseElement(const QString& name);
    void chooseTypedElement(const QString& item);
    void loadByNumber();
    void loadElement();
    void quantityChanged();
    void leaveQuantity();
    void leaveTextField(QComboBox* field, int maxChars);

    // "Borrar Fila" of the main window's row menu; `grid` is the row-menu state.
    void borrarFila(const QString& grid, int row);

    // The buttons.
    bool grabar();
    void eliminar();
    // The element weight and list weight labels from the grid.
    void refreshWeights();
    // Empties the element part of the screen (`LimpiarLista`).
    void limpiarLista();
    // "NUEVA CARTILLA" / "NUEVO ELEMENTO" of the "Limpiar" dialog.
    void newList();
    bool newElement();

    // Rows that fit the grid's height.
    int visibleRows() const;

    // The "Limpiar" dialog; tests answer it without showing it.
    std::function<LimpiarChoice(QWidget*)> chooseLimpiar = askLimpiar;
    // One message of the value rules' dialog; tests answer it too.
    std::function<RuleAnswer(const QString& text, bool yesNo, bool highlighted)> answerRule;
    // The grid's lines as the save reads them.
    std::vector<BarLine> barLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader();
    void buildGrid();
    void buildGridEvents();
    void buildDimensions();
    void buildShapeChoice();
    void buildItemGrids();
    // Shows the grid of an element kind and hides the others.
    void showGrid(LineKind kind);
    void catalogueClicked(const QString& code);
    // Shows notices in order; false when a question was answered No.
    bool showNotices(const std::vector<Notice>& notices);
    void completeRow(int row);
    void computeFormulas(int row);
    void showPicture(const QString& imagen);
    void focusFirstZero();
    // Moves the focus once the current event is over: handlers run while a
    // grid closes its cell editor, which would take the focus back.
    void focusLater(QWidget* widget);
    void refreshLength();
    void composeMark(int row);
    void checkValueRules(int row, int line, double value);
    // Offers to add a repeated bar's pieces to the row that has it already.
    void mergeIdenticalRow(int row);
    void pasted();
    bool isFreshGrid() const;
    void wireHeader();
    void loadPickers();
    void cellChanged(int col, int row);
    void cellEntered(int col, int row);
    void showLogo();
    void setHelp(const QString& text);
    bool checkHeader();
    void resetElementScreen(const QString& numero, const QString& plano);
    QString quantity() const;
    // Runs a handler; a database failure shows its description.
    void guarded(const std::function<void()>& handler);

    ui::Context& context_;
    ui::Sheet bars_;
    ui::SheetView* barView_ = nullptr;
    ui::Sheet medidas_;
    ui::SheetView* medidasView_ = nullptr;
    QLabel* total_ = nullptr;
    ShapePages* pages_ = nullptr;
    ShapeCatalogue* catalogue_ = nullptr;
    CustomHooks* hooks_ = nullptr;
    AStock* stock_ = nullptr;
    Mallas* mallas_ = nullptr;
    GridSwitch* switch_ = nullptr;
    QString valorMarca_;
    int dimRow_ = 0; // the bar row the dimension grid belongs to
    bool ruleDialogOpen_ = false;
    int rememberedRow_ = 0; // the bar grid's active row when it lost the focus
    QSet<QObject*> left_;   // header fields whose leaving was handled
    bool metreMarks_ = false;
    bool handling_ = false;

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
    QLineEdit* pesoT_;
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
