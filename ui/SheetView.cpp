/*
 * Converts Qt's 0-based model indexes into the sheet's 1-based columns and rows, and forwards
 * clicks, right clicks and cell leaving both to the sheet and as signals. Edits reported by the
 * model become EditCommand steps on the undo stack. runUndoable and SnapshotCommand restore
 * whole-sheet snapshots and raise keepUndo_ meanwhile, so the model's row-shift and clear signals
 * do not wipe the stack mid-step. A private delegate gives list columns a combo editor and draws
 * cached pictures in picture columns. commitData and closeEditor cooperate to delay closing an
 * editor until its commit returns.
 */
#include "ui/SheetView.h"

#include "ui/SheetModel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <set>

namespace ui {

namespace {

// Drop-down editors for list columns and pictures for picture columns.
class SheetDelegate : public QStyledItemDelegate {
public:
    explicit SheetDelegate(SheetView* view) : QStyledItemDelegate(view), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Model column 0 is sheet column 1, so every sheet call adds one.
        const int col = index.column() + 1;
        if (view_->sheet().columnType(col) != CellType::List)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Typed text is not added to the list, but setModelData reads currentText, so free text
        // still reaches the model.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(view_->sheet().listItems(col));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentText(index.data(Qt::EditRole).toString());
        else QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText());
        else QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base draws background, text and selection first; the picture is drawn over them.
        QStyledItemDelegate::paint(painter, option, index);
        if (view_->sheet().columnType(index.column() + 1) != CellType::Picture) return;
        const QPixmap picture = pixmap(index.data(SheetModel::PathRole).toString());
        if (picture.isNull()) return;
        // Two pixels are taken off for a margin; a 200x100 picture in a 100x40 cell fits 98x38 and
        // scales to 76x38.
        const QSize size =
            picture.size().scaled(option.rect.size() - QSize(2, 2), Qt::KeepAspectRatio);
        QRect target(QPoint(), size);
        // The scaled picture is centred in the cell rect.
        target.moveCenter(option.rect.center());
        painter->drawPixmap(target, picture);
    }

private:
    QPixmap pixmap(const QString& name) const {
        // A blank name gives a null pixmap, and paint then draws nothing.
        if (name.trimmed().isEmpty()) return {};
        QString path = QDir::fromNativeSeparators(name);
        // A relative name is joined to the picture folder; a name starting with '/' that does not
        // exist as given is appended to the folder instead.
        if (QDir::isRelativePath(path) && !view_->pictureFolder().isEmpty())
            path = QDir(view_->pictureFolder()).filePath(path);
        else if (path.startsWith(u'/') && !view_->pictureFolder().isEmpty() && !QFile::exists(path))
            path = view_->pictureFolder() + path; // the program's "\Catalogo\..." names
        QPixmap p;
        // The cache is keyed by the resolved path; a failed load is not cached, so it is tried
        // again on each paint.
        if (!QPixmapCache::find(path, &p) && p.load(path)) QPixmapCache::insert(path, p);
        return p;
    }

    SheetView* view_;
};

// One user edit and the writes made in reaction to it; pushed after the
// edit was applied, so the first redo does nothing.
class EditCommand : public QUndoCommand {
public:
    EditCommand(Sheet& sheet, EditStep step, std::function<void(int, int)> restored)
        : sheet_(sheet), step_(std::move(step)), restored_(std::move(restored)) {}
    void undo() override {
        // The second argument is true when undoing and false when redoing the same step.
        sheet_.applyStep(step_, true);
        // The callback lets the view emit restored with the step's cell.
        restored_(step_.col, step_.row);
    }
    void redo() override {
        // QUndoStack::push calls redo at once, and the edit is already in the sheet, so that first
        // call is skipped; otherwise the step would be applied twice.
        if (fresh_) {
            fresh_ = false;
            return;
        }
        sheet_.applyStep(step_, false);
        restored_(step_.col, step_.row);
    }

private:
    Sheet& sheet_;
    EditStep step_;
    std::function<void(int, int)> restored_;
    bool fresh_ = true;
};

// Every row of a sheet: contents and colours.
struct Snapshot {
    struct Cell {
        CellContent content;
        Rgb back = kDefaultColour, fore = kDefaultColour;
    };
    int rows = 0;
    std::vector<Cell> cells; // row by row

    // Copies content and both colours of each cell, row by row, for rows and columns 1..count.
    static Snapshot of(const Sheet& sheet) {
        Snapshot s;
        s.rows = sheet.rowCount();
        // The product is formed in size_t so a large sheet does not overflow int.
        s.cells.reserve(size_t(s.rows) * size_t(sheet.columnCount()));
        for (int r = 1; r <= s.rows; ++r)
            for (int c = 1; c <= sheet.columnCount(); ++c)
                s.cells.push_back(
                    {sheet.content(c, r), sheet.background(c, r), sheet.foreground(c, r)});
        return s;
    }
    void restore(Sheet& sheet) const {
        Sheet::Batch batch(sheet);
        // The row count is set first, so rows added or removed since the capture are put back
        // before their cells are written.
        sheet.setMaxRows(rows);
        // Indexing uses today's column count, so a snapshot holds only while the columns match
        // those at capture.
        const int columns = sheet.columnCount();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c) {
                // With 5 columns, row 3 column 2 sits at (3-1)*5 + (2-1) = 11.
                const Cell& cell = cells[size_t(r - 1) * size_t(columns) + size_t(c - 1)];
                // Only differing values are written, so matching cells are left alone.
                if (sheet.content(c, r) != cell.content) sheet.setContent(c, r, cell.content);
                if (sheet.background(c, r) != cell.back) sheet.setBackground(c, r, cell.back);
                if (sheet.foreground(c, r) != cell.fore) sheet.setForeground(c, r, cell.fore);
            }
    }
};

// The undo step of runUndoable: undo writes the before snapshot, later redos the after snapshot.
class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(Sheet& sheet, Snapshot before, Snapshot after, bool& restoring)
        : sheet_(sheet), before_(std::move(before)), after_(std::move(after)),
          restoring_(restoring) {}
    void undo() override { put(before_); }
    void redo() override {
        if (fresh_) {
            fresh_ = false;
            return;
        }
        put(after_);
    }

private:
    void put(const Snapshot& s) {
        // restoring_ is the view's keepUndo_; raising it stops the model's clear and row-shift
        // handlers from clearing the stack while it runs this command, and the rollback restores
        // the old value.
        const QScopedValueRollback<bool> keep(restoring_, true);
        s.restore(sheet_);
    }
    Sheet& sheet_;
    Snapshot before_, after_;
    // A reference to the view's flag; the stack, which owns the commands, is a child of the view.
    bool& restoring_;
    bool fresh_ = true;
};

} // namespace

SheetView::SheetView(Sheet& sheet, QWidget* parent)
    : QTableView(parent), sheet_(sheet), model_(new SheetModel(sheet, this)),
      undo_(new QUndoStack(this)) {
    setModel(model_);
    setItemDelegate(new SheetDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Long captions ("Marca del Usuario") wrap over two lines.
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));

    // Each user edit the model reports is announced and then turned into an undo step.
    connect(model_, &SheetModel::edited, this, &SheetView::pushStep);
    connect(model_, &SheetModel::layoutSettingsChanged, this, &SheetView::applyLayout);
    connect(model_, &SheetModel::activeCellMoved, this, &SheetView::setActiveCell);
    // Outside runUndoable and snapshot restores, a cleared sheet or shifted rows leave old steps
    // pointing at wrong cells, so the stack is emptied.
    connect(model_, &SheetModel::sheetCleared, this, [this] {
        if (!keepUndo_) clearUndo();
    });
    connect(model_, &SheetModel::rowsShifted, this, [this] {
        if (!keepUndo_) clearUndo();
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        sheet_.fireClick(index.column() + 1, index.row() + 1);
        emit cellClicked(index.column() + 1, index.row() + 1);
    });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Column 0 stands for the row header.
        sheet_.fireClick(0, section + 1);
        emit cellClicked(0, section + 1);
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = indexAt(pos);
        // Right clicks on empty space below or beside the cells are ignored.
        if (!index.isValid()) return;
        sheet_.fireRightClick(index.column() + 1, index.row() + 1);
        emit cellRightClicked(index.column() + 1, index.row() + 1);
    });
    connect(verticalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                const int section = verticalHeader()->logicalIndexAt(pos);
                if (section < 0) return;
                // A right click outside the selection acts on that row alone.
                if (!selectedRows().contains(section + 1)) {
                    const QModelIndex first = model_->index(section, 0),
                                      last = model_->index(section, model_->columnCount() - 1);
                    selectionModel()->select(QItemSelection(first, last),
                                             QItemSelectionModel::ClearAndSelect);
                    // The current cell moves to the clicked row, keeping its column (0 when there
                    // was none); NoUpdate keeps the whole-row selection just made.
                    selectionModel()->setCurrentIndex(
                        model_->index(section, std::max(currentIndex().column(), 0)),
                        QItemSelectionModel::NoUpdate);
                }
                sheet_.fireRightClick(0, section + 1);
                emit rowHeaderRightClicked(section + 1);
            });
    // Watches application-wide focus; the connection is kept so the destructor can drop it.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // isAncestorOf counts cell editors, which live inside the viewport.
        const bool inside = now && (now == this || isAncestorOf(now));
        // Only crossings emit: moving between the grid and its own editor emits nothing.
        if (inside == focusInside_) return;
        focusInside_ = inside;
        if (inside) emit focusEntered();
        else emit focusLeft();
    });
    // Widths, hidden rows and columns and header height are taken from the sheet once at start and
    // again on each layoutSettingsChanged.
    applyLayout();
}

// QWidget's destructor moves the focus away after this part is gone.
SheetView::~SheetView() { disconnect(focusWatch_); }

void SheetView::clearUndo() { undo_->clear(); }

void SheetView::runUndoable(const std::function<void()>& change) {
    // The sheet is captured before the change and again after it; push then skips the first redo,
    // as the change is already applied.
    Snapshot before = Snapshot::of(sheet_);
    {
        // Row moves inside change keep the undo stack; the flag returns to its old value even if
        // change throws.
        const QScopedValueRollback<bool> keep(keepUndo_, true);
        change();
    }
    undo_->push(new SnapshotCommand(sheet_, std::move(before), Snapshot::of(sheet_), keepUndo_));
}

void SheetView::setColumnToolTip(int col, const QString& tip) {
    model_->setColumnToolTip(col, tip);
}

void SheetView::setColumnDecimals(int col, int decimals) {
    model_->setColumnDecimals(col, decimals);
    // Repaints so cells show the new number of decimals at once.
    viewport()->update();
}

void SheetView::pushStep(const EditStep& step) {
    // cellChanged is emitted before the step is pushed.
    emit cellChanged(step.col, step.row);
    pushUndo(step);
}

void SheetView::pushUndo(const EditStep& step) {
    // A step that cannot be undone empties the stack, so earlier steps are not replayed over it;
    // an empty step pushes nothing.
    if (!step.undoable) clearUndo();
    else if (!step.empty())
        undo_->push(
            new EditCommand(sheet_, step, [this](int col, int row) { emit restored(col, row); }));
}

void SheetView::applyLayout() {
    // Nothing is laid out while the model has no sheet.
    if (!model_->hasSheet()) return;
    for (int c = 1; c <= sheet_.columnCount(); ++c) {
        setColumnHidden(c - 1, sheet_.isColumnHidden(c));
        // A width of zero or less keeps the view's width; equal widths are not set again.
        if (const int w = sheet_.columnWidth(c); w > 0 && columnWidth(c - 1) != w)
            setColumnWidth(c - 1, w);
    }
    for (int r = 1; r <= sheet_.rowCount(); ++r)
        if (isRowHidden(r - 1) != sheet_.isRowHidden(r)) setRowHidden(r - 1, sheet_.isRowHidden(r));
    // Room for two lines when a caption does not fit its column.
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    int lines = 1;
    // A caption 120 px wide in a 100 px column exceeds 100-8, so two lines are needed; with 16 px
    // line spacing the header gets at least 2*16+8 = 40 px.
    for (int c = 1; c <= sheet_.columnCount(); ++c)
        if (!sheet_.isColumnHidden(c) &&
            metrics.horizontalAdvance(sheet_.columnCaption(c)) > columnWidth(c - 1) - 8)
            lines = 2;
    horizontalHeader()->setMinimumHeight(lines * metrics.lineSpacing() + 8);
}

void SheetView::setActiveCell(int col, int row) {
    const QModelIndex index = model_->index(row - 1, col - 1);
    // Out-of-range cells, such as row 0, give an invalid index and are ignored, as is a move to
    // the cell already current.
    if (!index.isValid() || index == currentIndex()) return;
    // Moves made by the program are no user's leaving of a cell.
    programMove_ = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    programMove_ = false;
    sheet_.setActiveCell(col, row);
}

void SheetView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (programMove_ || !model_->hasSheet()) return;
    // An invalid current cell is reported to the leave handlers as column 0, row 0.
    const int col = current.isValid() ? current.column() + 1 : 0,
              row = current.isValid() ? current.row() + 1 : 0;
    if (previous.isValid() && current != previous) {
        sheet_.fireLeaveCell(previous.column() + 1, previous.row() + 1, col, row);
        emit cellLeft(previous.column() + 1, previous.row() + 1, col, row);
    }
    if (current.isValid()) sheet_.setActiveCell(col, row);
}

bool SheetView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // edited_ records the cell so closeEditor can report Enter for it.
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened) {
        edited_ = index;
        // Installed after the delegate's own filter, so it sees Ctrl+Tab
        // before the delegate takes it for a plain Tab to the next cell.
        if (QWidget* editor = indexWidget(index)) editor->installEventFilter(this);
    }
    return opened;
}

void SheetView::commitData(QWidget* editor) {
    // A commit started during another commit is ignored.
    if (committing_) return;
    committing_ = true;
    QTableView::commitData(editor);
    committing_ = false;
    // A close requested during the commit runs now with its saved hint; the QPointer is null if
    // the editor was deleted meanwhile.
    if (QWidget* pending = closeAfterCommit_) {
        closeAfterCommit_ = nullptr;
        closeEditor(pending, closeHint_);
    }
}

bool SheetView::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are examined; other events go to the base filter.
    auto* editor = event->type() == QEvent::KeyPress ? qobject_cast<QWidget*>(watched) : nullptr;
    if (editor) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            // What was typed in the cell is kept before the grid is left.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            // Ctrl+Tab moves forward; Ctrl+Shift+Tab, which may arrive as Backtab, moves back.
            QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab &&
                                        !key->modifiers().testFlag(Qt::ShiftModifier));
            // Consuming the key keeps the delegate from also moving to the next cell.
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void SheetView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Closing now would delete the editor under Qt's running commit; commitData closes it when the
    // commit returns.
    if (committing_) {
        closeAfterCommit_ = editor;
        closeHint_ = hint;
        return;
    }
    // Copied before closing, as a persistent index, so it follows the cell if rows move during the
    // close.
    const QPersistentModelIndex at = edited_;
    // Tab out of a cell being typed reaches here, not focusNextPrevChild.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    // Tab at the last visible cell of the last row (Shift+Tab at the first) leaves the grid
    // instead of wrapping.
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && atTabEdge(next)) {
        // NoHint stops the base class from moving to another cell.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(next);
        return;
    }
    QTableView::closeEditor(editor, hint);
    // The delegate ends an edit with this hint on Enter; the edit's reaction
    // has run already (its commit came first).
    if (enterReported_ && hint == QAbstractItemDelegate::SubmitModelCache && at.isValid())
        emit enterPressed(at.column() + 1, at.row() + 1, true);
}

QList<int> SheetView::selectedRows() const {
    std::set<int> rows;
    // The set removes duplicates and sorts: cells selected in rows 3, 1 and 3 give {1, 3}.
    for (const QModelIndex& i : selectionModel()->selectedIndexes()) rows.insert(i.row() + 1);
    return QList<int>(rows.begin(), rows.end());
}

std::pair<int, int> SheetView::selectedRowSpan() const {
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? std::pair{0, 0} : std::pair{rows.first(), rows.last()};
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        undo_->undo();
    } else if (event->matches(QKeySequence::Redo) ||
               (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        undo_->redo();
    } else if (event->matches(QKeySequence::Copy)) {
        emit copyPressed();
        copySelection();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
        emit pastePressed();
    } else if (enterReported_ &&
               (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               state() != EditingState && currentIndex().isValid()) {
        emit enterPressed(currentIndex().column() + 1, currentIndex().row() + 1, false);
    } else if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
               event->modifiers().testFlag(Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                    !event->modifiers().testFlag(Qt::ShiftModifier));
    } else {
        // Unhandled keys return here so the base class decides whether they are accepted.
        QTableView::keyPressEvent(event);
        return;
    }
    // Handled keys are accepted so they do not reach the window.
    event->accept();
}

// Tab past the last cell (Shift+Tab before the first) and Ctrl+Tab leave the
// grid, so the buttons after it stay within reach of the keyboard.
bool SheetView::focusNextPrevChild(bool next) {
    if (atTabEdge(next)) return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

bool SheetView::atTabEdge(bool next) const {
    const QModelIndex c = currentIndex();
    // Without tab navigation or a current cell the grid is never at its edge.
    if (!tabKeyNavigation() || !c.isValid() || !model()) return false;
    // The edge is the last visible column going forward and the first visible going back; with 5
    // columns and the last two hidden, the forward edge is model column 2 on the last row.
    int edge = next ? model()->columnCount() - 1 : 0;
    // If every column is hidden the edge leaves the range and no cell matches.
    while (edge >= 0 && edge < model()->columnCount() && isColumnHidden(edge))
        edge += next ? -1 : 1;
    const int edgeRow = next ? model()->rowCount() - 1 : 0;
    return c.row() == edgeRow && c.column() == edge;
}

void SheetView::copySelection() {
    const QModelIndexList indexes = selectionModel()->selectedIndexes();
    if (indexes.isEmpty()) return;
    // The bounding box of the selection, 1-based; cells inside it that are not selected are copied
    // too.
    int top = INT_MAX, bottom = 0, left = INT_MAX, right = 0;
    for (const QModelIndex& i : indexes) {
        top = std::min(top, i.row() + 1), bottom = std::max(bottom, i.row() + 1);
        left = std::min(left, i.column() + 1), right = std::max(right, i.column() + 1);
    }
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        // Hidden rows and columns are left out of the copied text.
        if (sheet_.isRowHidden(r)) continue;
        QStringList fields;
        for (int c = left; c <= right; ++c)
            if (!sheet_.isColumnHidden(c)) fields << sheet_.text(c, r);
        lines << fields.join(u'\t');
    }
    // Each row ends with a newline; paste chops one trailing newline.
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void SheetView::paste() {
    QString text = QApplication::clipboard()->text();
    // Carriage returns are removed so CRLF text splits into the same lines.
    text.remove(u'\r');
    if (text.endsWith(u'\n')) text.chop(1);
    if (text.isEmpty()) return;
    // Pasting starts at the current cell, or at 1,1 when there is none.
    const int col0 = currentIndex().isValid() ? currentIndex().column() + 1 : 1;
    const int row0 = currentIndex().isValid() ? currentIndex().row() + 1 : 1;
    const QStringList lines = text.split(u'\n');
    // All writes land in one recorded step; "a\tb\nc" pasted at column 2, row 3 writes a to (2,3),
    // b to (3,3) and c to (2,4), skipping locked cells.
    const EditStep step = sheet_.recordStep(col0, row0, [&] {
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(u'\t');
            for (int j = 0; j < fields.size(); ++j)
                if (!sheet_.isLocked(col0 + j, row0 + i))
                    sheet_.setText(col0 + j, row0 + i, fields[j]);
        }
    });
    // The step goes straight to pushUndo, so no cellChanged is emitted for a paste.
    pushUndo(step);
}

} // namespace ui
