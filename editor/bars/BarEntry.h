#pragma once
// Typing bar rows, with or without a window: the bar grid `Lista`, the
// dimension grid `Medidas` of the row being completed, the mark value, the
// element's weights, and every rule that runs when a mark, size, shape,
// dimension or piece count is typed. It asks and tells the user only through
// the prompter; what a window must show (the dimension panel, a picture, a
// focus move, the help line) it reports with its signals, and the window
// reads the state back from here.
//
//   BarEntry entry(&db, prompter);
//   entry.setKey(key);                            // the element being typed
//   entry.bars().userEdit(BarCol::Marca, 1, "5300L");
//   entry.dimensions().userEdit(DimCol::Dim, 1, "25");
//   entry.bars().userEdit(BarCol::Cantidad, 1, "4");
//   entry.save();

#include "editor/model/barrow.h"
#include "editor/model/notice.h"
#include "editor/storage/persistence.h"
#include "store/Database.h"
#include "ui/Prompter.h"
#include "ui/Sheet.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace editor {

// Where the keyboard focus goes once the event being handled is over.
enum class Focus { Bars, Dimensions, Header };

// What the shape pages do after a cell of the shape-name column was entered
// or right-clicked.
enum class Pages { Hide, Show, ShowBesideGrid, ShowTopLeft };

class BarEntry : public QObject {
    Q_OBJECT
public:
    // Without a store (db null) the rules that read the catalogue do nothing.
    BarEntry(store::Database* db, ui::Prompter& prompter, QObject* parent = nullptr);
    ~BarEntry() override;

    ui::Sheet& bars() { return bars_; }
    const ui::Sheet& bars() const { return bars_; }
    ui::Sheet& dimensions() { return dims_; }
    const ui::Sheet& dimensions() const { return dims_; }

    // ---- what is being typed
    // Reads the size and shape names of the grid's drop-downs from the
    // catalogue and empties the grid.
    void loadCatalogue();
    // The client's own shape names, offered in the shape-name column before
    // the catalogue's.
    void setClientShapeNames(const QStringList& names);
    // Rows the empty grid gets (as many as fit its view).
    void setVisibleRows(int rows) { visibleRows_ = rows; }
    int visibleRows() const { return visibleRows_; }
    // The element being typed: set, or read from a window's header.
    void setKey(const ElementKey& key) { key_ = key; }
    void setKeySource(std::function<ElementKey()> source) { keySource_ = std::move(source); }
    ElementKey key() const { return keySource_ ? keySource_() : key_; }
    // "Cantidad": the number of identical elements; column 7 of every row follows.
    void setQuantity(const QString& quantity);
    const QString& quantity() const { return quantity_; }
    // "Marca Zafro": marks follow the supplier's system.
    void setSupplierMarks(bool on) { supplierMarks_ = on; }
    bool supplierMarks() const { return supplierMarks_; }
    // The length inside a supplier mark is in metres.
    void setMetreMarks(bool on) { metreMarks_ = on; }
    bool metreMarks() const { return metreMarks_; }

    // ---- the dimension panel
    int panelRow() const { return dimRow_; }
    bool panelShown() const { return panelShown_; }
    QString lengthText() const;
    QString markValue() const { return valorMarca_; }
    // The shape picture under "Catalogo/"; empty: the logo.
    QString picture() const { return picture_; }

    // ---- weights
    // "Peso Elemento": the grid's sum rounded to whole kilograms, or empty.
    QString elementWeight() const;
    // FPesoT, the stored weight of the rest of the list.
    void setRestOfList(const QString& kilos);
    const QString& restOfList() const { return restOfList_; }
    // "Peso Cartilla" with the given element weight.
    QString listWeight(const QString& elementWeight) const;

    // ---- the user's actions that are not cell edits
    // A cell of the grid was clicked or arrived at.
    void cellEntered(int col, int row);
    void rightClicked(int col, int row);
    // Shows the dimensions of a row.
    void showRow(int row);
    // A shape picked on the shape pages or in the catalogue grid.
    void pageShapeChosen(const QString& code);
    void catalogueShapeChosen(const QString& code);
    // "Salir" of the shape pages.
    void leavePages();
    // Enter on a line of the dimension grid (not while its cell is edited).
    void dimensionEnter(int line);
    // A key typed into a locked hook leg: the warning is shown and the key
    // refused (true).
    bool typingRefused(int line);
    // Dimension values the user changed so far.
    int dimensionEdits() const { return dimensionEdits_; }
    // The focus left the dimension grid.
    void leaveDimensions();
    // The bar grid got or lost the focus.
    void barsFocused();
    void barsLeft();
    // Ctrl+C on these rows: the computed columns are unlocked to be copied,
    // and the rows' every column kept for a paste.
    void copyPressed(const QList<int>& rows = {});
    // After the grid's own paste of `clipboard` at the active cell: each
    // pasted row is completed as if typed (rows copied from this grid get
    // every column back).
    void pasted(const QString& clipboard);
    // "Borrar Fila" of the row menu.
    void deleteRows(const QList<int>& rows);

    // ---- element
    // An empty grid of visibleRows() rows, "1" in row 1, the panel emptied.
    void reset();
    // Empties the dimension panel: no lines, hidden, no length, no mark value,
    // the logo. The only way the panel is emptied.
    void resetDimensions();
    // Fills the grid with an element's stored bars, quantity and rest of list.
    void load(const LoadedElement& loaded);
    // Loads the bars stored under key().
    void loadElement();
    // Saves the grid as the element's bars (or the given input, for the
    // other grids) through `GrabaLista`; a refusal is shown. True when saved.
    bool save();
    bool save(SaveInput input);
    SaveInput saveInput() const;
    // Rows of `bars` (1-based) with something typed that a save does not
    // store: an incomplete row, or the grid's last one.
    static QList<int> rowsNotStored(const std::vector<BarLine>& bars);
    // Every row of the grid as the save reads it.
    std::vector<BarLine> lines() const;
    BarLine line(int row) const;
    // True while the grid holds nothing the user typed.
    bool isFresh() const;

signals:
    void panelChanged();
    void pictureChanged();
    void weightsChanged();
    void focusRequested(editor::Focus focus, const QString& headerField = QString());
    void helpChanged(const QString& text);
    void pagesRequested(editor::Pages pages);
    void lengthChanged();
    void saved(const editor::ElementKey& key);
    // A load or reset set the number of identical elements.
    void quantityChanged(const QString& quantity);

private:
    // Runs a handler of the user's; a store error is shown. False then.
    bool guarded(const std::function<void()>& handler);
    void edited(int col, int row);
    // An edit of a cell of the grid: the header and the previous row are
    // checked first (the cell is emptied when they fail), the grid grows
    // when its last row is typed or completed.
    void runEdit(int col, int row, const std::function<void()>& action);
    // A shape chosen from a picture for the active row, as its code typed.
    void shapeChosen(const QString& code, bool emptySlots);
    void dimensionEdited(int line);
    void dimensionTyped(int line);
    bool checkHeader();
    void applyShape(int row, QString code, bool typedAsCode);
    void typeMark(int row);
    void piecesTyped(int row);
    void completeRow(int row);
    void computeFormulas(int row);
    void composeMark(int row);
    void registerMark(int row);
    void checkValueRules(int row, int line, double value);
    // True when the row was added to an earlier one and emptied.
    bool mergeIdenticalRow(int row);
    void focusFirstZero();
    // Empties columns 1 to lastCol of a row; its formulas and the element's
    // sum stay.
    void emptyRow(int row, int lastCol = BarCol::Count);
    void paint(int row);
    void showPanel();
    void setPicture(const QString& imagen);
    // Shows notices in order; false when a question was answered No.
    bool showNotices(const std::vector<Notice>& notices);
    void show(const Notice& notice);

    void requestFocus(Focus focus, const QString& headerField = QString());

    // The prompter, counting the prompts: after a message raised by an edit
    // the focus goes back to the grid it came from.
    class Counted : public ui::Prompter {
    public:
        explicit Counted(ui::Prompter& p) : p_(p) {}
        int count() const { return count_; }
        ui::Answer message(const QString& t, ui::Icon i = ui::Icon::None,
                           ui::Buttons b = ui::Buttons::Ok,
                           const QString& title = ui::kDefaultTitle) override {
            ++count_;
            return p_.message(t, i, b, title);
        }
        QString input(const QString& prompt, const QString& title, const QString& text) override {
            ++count_;
            return p_.input(prompt, title, text);
        }
        QString openFile(const QString& t, const QString& f, const QString& filter) override {
            return p_.openFile(t, f, filter);
        }
        QString saveFile(const QString& t, const QString& s, const QString& filter) override {
            return p_.saveFile(t, s, filter);
        }
        QString chooseFolder(const QString& t, const QString& f) override {
            return p_.chooseFolder(t, f);
        }
        int choose(const ui::Choice& c) override {
            ++count_;
            return p_.choose(c);
        }

    private:
        ui::Prompter& p_;
        int count_ = 0;
    };

    store::Database* db_;
    Counted prompter_;
    ui::Sheet bars_;
    ui::Sheet dims_;
    std::unique_ptr<ui::SheetListener> watch_;
    ElementKey key_;
    std::vector<QStringList> copied_;
    std::function<ElementKey()> keySource_;
    QString quantity_ = QStringLiteral("1");
    QString restOfList_;
    QString valorMarca_;
    QString picture_;
    int visibleRows_ = 12;
    QStringList catalogueShapes_, clientShapeNames_;
    int dimRow_ = 0;        // the bar row the dimension grid belongs to
    int rememberedRow_ = 0; // the bar grid's active row when it lost the focus
    bool panelShown_ = false;
    bool supplierMarks_ = true;
    bool metreMarks_ = false;
    bool ruleDialogOpen_ = false;
    bool handling_ = false;
    int dimensionEdits_ = 0;
    bool focusAsked_ = false;
};

} // namespace editor
