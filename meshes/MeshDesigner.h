#pragma once
// Designing the special meshes of a list, with or without a window: one
// mesh element (a name) at a time, its lines in a grid, the rules that run
// when a value is typed, and saving, loading and deleting the element. It
// talks to the user only through the prompter; a window shows the grid and
// follows the signals.
//
//   MeshDesigner designer(&db, prompter);
//   designer.setList(list);                   // client, project, front, list
//   designer.open("Losa N2");
//   designer.lines().userEdit(SpecialCol::Cantidad, 1, "4");
//   ...                                       // sizes, wires, spacings
//   designer.save();

#include "editor/model/lines.h"
#include "meshes/SpecialMeshLine.h"
#include "meshes/WireSizes.h"
#include "store/Database.h"
#include "ui/Prompter.h"
#include "ui/Sheet.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace meshes {

class MeshDesigner : public QObject {
    Q_OBJECT
public:
    // Without a store (db null) there are no wire sizes and nothing is saved.
    MeshDesigner(store::Database* db, ui::Prompter& prompter, QObject* parent = nullptr);

    ui::Sheet& lines() { return sheet_; }
    const ui::Sheet& lines() const { return sheet_; }
    const WireSizes& wires() const { return wires_; }
    void setWires(WireSizes wires) { wires_ = std::move(wires); }

    // ---- the list and its mesh elements
    // The list on screen (client, project, front and list of the key): its
    // element names are read and the grid emptied.
    void setList(const editor::ElementKey& list);
    const editor::ElementKey& list() const { return list_; }
    const QStringList& elements() const { return elements_; }
    const QString& element() const { return element_; }
    // Shows the stored lines of the named element, or an empty grid for a
    // new name. Lines not saved are asked about first (leave()); false when
    // the user stays.
    bool open(const QString& name);
    // Lines typed since the last load or save.
    bool modified() const { return modified_; }
    // Asks whether to save lines typed and not saved: Yes saves, No drops
    // them, Cancel stays. True when the element may be left.
    bool leave();

    // ---- the element's lines
    // A line whose given values are all there, with its derived columns.
    std::optional<SpecialMeshLine> line(int row) const;
    // What is typed of a line so far, 0 for what is not (for its drawing).
    SpecialMeshLine typedSoFar(int row) const;
    // Where the cursor goes after a value of (col, row): the next given
    // column, after the last one the next row's first.
    std::pair<int, int> nextCell(int col, int row) const;
    struct Totals {
        double meshes = 0, kilos = 0, area = 0;
        int lines = 0;
    };
    // Over the complete lines.
    Totals totals() const;
    // Empties the rows (a line deleted from the grid); the grid keeps its size.
    void deleteLines(QList<int> rows);

    // ---- storing
    // Checks the list, the name and that every line with something typed is
    // complete, then saves the element; a refusal or a store error is shown.
    bool save();
    // Asks, then deletes the stored element and empties the grid.
    bool remove();

signals:
    // A line's values changed: its drawing and the totals follow.
    void lineChanged(int row);
    // Another element or list is on screen, or the names changed.
    void elementChanged();
    // The list's stored weight moved by `kilos` (a save or a delete).
    void listWeightMoved(double kilos);

private:
    void edited(int col, int row);
    // Lays out the wires of the direction whose columns hold `col`; a
    // refusal's text, or empty.
    QString layOut(int col, int row);
    void refuse(int col, int row, const QString& text);
    void recompute(int row);
    void clearGrid();
    bool hasTyped(int row) const;
    // The first given value a line with something typed lacks (a column),
    // 0 when it has them all.
    int missing(int row) const;
    // A stored line: every column, its overhangs taken as typed.
    void show(int row, const SpecialMeshLine& line);
    void showDerived(int row, const SpecialMeshLine& line);

    store::Database* db_;
    ui::Prompter& prompter_;
    ui::Sheet sheet_;
    WireSizes wires_;
    editor::ElementKey list_;
    QStringList elements_;
    QString element_;
    bool modified_ = false;
};

} // namespace meshes
