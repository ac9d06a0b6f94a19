#pragma once
// The table view over a ui::Sheet, the grid every editor window shows.
//
// Columns and rows in its signals and calls are the sheet's (1-based; 0 is a
// header). Each event is sent both to the sheet's callbacks (Sheet::onChange,
// onLeaveCell, onClick, onRightClick) and as a signal, so logic written
// against a Sheet runs the same with or without a view.
//
// - Drop-down columns (Sheet::setColumnList) edit with a combo box that also
//   takes typing; picture columns (Sheet::setColumnPicture) show the picture
//   whose file name the cell holds (relative names under pictureFolder()).
// - Locked cells cannot be edited. Colours, captions, widths and hidden rows
//   and columns follow the sheet.
// - A cell that leaves edit mode with a changed text is a user edit: the
//   sheet's onChange runs and cellChanged is emitted. The edit, with every
//   write made in reaction to it, is one undo step (Ctrl+Z, Ctrl+Y). The
//   undo stack is cleared when rows move or the sheet is cleared; call
//   clearUndo() after any other wholesale rewrite (loading a list, say).
// - Event handlers must not throw: they run inside Qt's event handling. An
//   exception out of Sheet::onChange during a view edit is caught, logged,
//   and clears the undo stack.
// - Ctrl+C copies the selection as tab-separated text after emitting
//   copyPressed(); Ctrl+V pastes such text from the current cell into the
//   unlocked cells (one undo step) and then emits pastePressed().

#include "ui/Sheet.h"

#include <QPointer>
#include <QTableView>

class QUndoStack;

namespace ui {

class SheetModel;

class SheetView : public QTableView {
    Q_OBJECT
public:
    explicit SheetView(Sheet& sheet, QWidget* parent = nullptr);
    ~SheetView() override;

    Sheet& sheet() const { return sheet_; }
    SheetModel* sheetModel() const { return model_; }
    QUndoStack* undoStack() const { return undo_; }
    void clearUndo();
    // Runs a change of the program's that may move rows (deleting a row,
    // say) as one undo step: undo puts back every row as it was before.
    void runUndoable(const std::function<void()>& change);

    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }
    QString pictureFolder() const { return pictureFolder_; }
    void setColumnToolTip(int col, const QString& tip);
    // See SheetModel::setColumnDecimals.
    void setColumnDecimals(int col, int decimals);

    // Enter in a cell, or Enter that ended the edit of a cell, is reported by
    // enterPressed() and taken; without it Enter goes on to the window.
    void setEnterReported(bool on) { enterReported_ = on; }

    // Moves the current cell (also Sheet::setActiveCell does).
    void setActiveCell(int col, int row);
    // Rows with a selected cell, ascending; {first, last} of them or {0, 0}.
    QList<int> selectedRows() const;
    std::pair<int, int> selectedRowSpan() const;

signals:
    void cellChanged(int col, int row);
    void cellLeft(int col, int row, int newCol, int newRow);
    void cellClicked(int col, int row);
    void cellRightClicked(int col, int row);
    void rowHeaderRightClicked(int row);
    void copyPressed();
    // Enter at a cell; edited: it ended an edit of the cell (whose reaction
    // has run by now).
    void enterPressed(int col, int row, bool edited);
    void pastePressed();
    // After an undo or redo put a step's cells back.
    void restored(int col, int row);
    // The keyboard focus came into the grid (or its cell editor) from
    // elsewhere, or went elsewhere.
    void focusEntered();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool atTabEdge(bool next) const;
    void pushStep(const EditStep& step);
    void pushUndo(const EditStep& step);
    void applyLayout();
    void copySelection();
    void paste();

    Sheet& sheet_;
    SheetModel* model_;
    QUndoStack* undo_;
    QString pictureFolder_;
    bool programMove_ = false;
    bool enterReported_ = false;
    QPersistentModelIndex edited_; // the cell whose editor is open
    // A commit's reaction may show a message, whose event loop would delete
    // an editor closed meanwhile under Qt's commit: the close waits for it.
    bool committing_ = false;
    QPointer<QWidget> closeAfterCommit_;
    QAbstractItemDelegate::EndEditHint closeHint_ = QAbstractItemDelegate::NoHint;
    bool keepUndo_ = false; // rows move inside a step of runUndoable
    bool focusInside_ = false;
    QMetaObject::Connection focusWatch_;
};

} // namespace ui
