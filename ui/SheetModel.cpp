/*
 * Adapts a Sheet to Qt's table model, shifting 1-based sheet cells to 0-based model indexes. It
 * registers as a listener on construction and turns sheet notifications (cell blocks, begin/end
 * row pairs, layout changes) into the matching Qt signals. Reads go straight to the sheet; column
 * decimals and tool tips live only in the model. Edits pass through setData to Sheet::userEdit and
 * come back as edited(). After sheetDestroyed, alive_ is false, every query answers as an empty
 * model would, and the destructor no longer unregisters.
 */
#include "ui/SheetModel.h"

#include "store/numbers.h"

#include <QBrush>
#include <QColor>

#include <exception>

namespace ui {

SheetModel::SheetModel(Sheet& sheet, QObject* parent) : QAbstractTableModel(parent), sheet_(sheet) {
    sheet_.addListener(this);
}

SheetModel::~SheetModel() {
    // After sheetDestroyed the sheet reference is dangling, so it must not be touched here.
    if (alive_) sheet_.removeListener(this);
}

void SheetModel::sheetDestroyed() {
    // The reset brackets the flip of alive_, so views re-read the counts, which are now 0.
    beginResetModel();
    alive_ = false;
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !alive_ ? 0 : sheet_.rowCount();
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !alive_ ? 0 : sheet_.columnCount();
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !alive_) return {};
    const int col = index.column() + 1, row = index.row() + 1;
    // Picture columns leave DisplayRole empty; their file name is still given under EditRole and
    // PathRole.
    const bool picture = sheet_.columnType(col) == CellType::Picture;
    switch (role) {
    case Qt::DisplayRole: return picture ? QVariant() : QVariant(shown(col, row));
    case Qt::TextAlignmentRole:
        if (decimals_.contains(col)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::EditRole:
    case PathRole: return sheet_.text(col, row);
    case Qt::BackgroundRole:
        // A colour of 0 (kDefaultColour) returns nothing, so the view's own brush applies.
        if (const Rgb c = sheet_.background(col, row)) return QBrush(QColor::fromRgba(c));
        return {};
    case Qt::ForegroundRole:
        if (const Rgb c = sheet_.foreground(col, row)) return QBrush(QColor::fromRgba(c));
        return {};
    case Qt::ToolTipRole:
        if (auto it = tips_.constFind(col); it != tips_.constEnd()) return *it;
        return {};
    default: return {};
    }
}

QString SheetModel::shown(int col, int row) const {
    const QString text = sheet_.text(col, row);
    const auto format = decimals_.constFind(col);
    if (format == decimals_.constEnd()) return text;
    bool number = false;
    // With decimals 2, the text "1234.5" is shown through formatThousands(1234.5, 2); text that is
    // not a number, such as "abc", is shown as is.
    const double value = text.toDouble(&number);
    return number ? store::formatThousands(value, *format) : text;
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !alive_) return false;
    const int col = index.column() + 1, row = index.row() + 1;
    if (sheet_.isLocked(col, row)) return false;
    const QString text = value.toString();
    // Leaving a cell with what it already shows is no edit (and keeps a formula).
    if (text == sheet_.text(col, row)) return true;
    EditStep step;
    try {
        step = sheet_.userEdit(col, row, text);
    } catch (const std::exception& e) {
        // Nothing may leave through Qt's event handling; the step is lost.
        qWarning("Cell edit (%d, %d) failed: %s", col, row, e.what());
        step = EditStep{col, row, {}, false};
    }
    // A step with no writes is still emitted when it is not undoable, as with the failed edit
    // above.
    if (!step.empty() || !step.undoable) emit edited(step);
    return true;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !alive_) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int col = index.column() + 1;
    // Locked cells and picture cells get no editor.
    if (!sheet_.isLocked(col, index.row() + 1) && sheet_.columnType(col) != CellType::Picture)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !alive_)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers show the 1-based sheet row number.
    if (orientation == Qt::Vertical) return section + 1;
    const QString caption = sheet_.columnCaption(section + 1);
    return caption.isEmpty() ? columnName(section + 1) : caption;
}

void SheetModel::cellsChanged(const CellBlock& b) {
    emit dataChanged(index(b.row1 - 1, b.col1 - 1), index(b.row2 - 1, b.col2 - 1));
}

void SheetModel::beginRowChange(RowChange kind, int row, int count) {
    switch (kind) {
    case RowChange::Insert:
        // Appending, e.g. 3 rows at row 11 of 10, moves no existing row, so rowsShifted is not
        // emitted; inserting at row 5 does emit it. Those 3 rows at row 5 are model rows 4 to 6.
        shifting_ = row <= sheet_.rowCount();
        beginInsertRows({}, row - 1, row + count - 2);
        break;
    case RowChange::Remove:
        shifting_ = true;
        beginRemoveRows({}, row - 1, row + count - 2);
        break;
    case RowChange::Reset:
        shifting_ = true;
        beginResetModel();
        break;
    }
}

void SheetModel::endRowChange(RowChange kind) {
    switch (kind) {
    case RowChange::Insert: endInsertRows(); break;
    case RowChange::Remove: endRemoveRows(); break;
    case RowChange::Reset: endResetModel(); break;
    }
    emit layoutSettingsChanged();
    // Emitted after the end call, so receivers already see the new row count.
    if (shifting_) emit rowsShifted();
    shifting_ = false;
}

void SheetModel::layoutChanged() {
    // Skipped when there are no columns (also after sheetDestroyed), since the range 0..-1 would
    // be invalid.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit layoutSettingsChanged();
}

} // namespace ui
