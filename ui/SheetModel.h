#pragma once
// The Qt item model over a ui::Sheet: row r, column c of the sheet is model
// index (r - 1, c - 1). Edits arrive through setData and go to
// Sheet::userEdit only when the shown text changed; each resulting step is
// announced with edited() so the view can make it an undo command.

#include "ui/Sheet.h"

#include <QAbstractTableModel>
#include <QHash>

namespace ui {

class SheetModel : public QAbstractTableModel, private SheetListener {
    Q_OBJECT
public:
    // Picture cells give their file name under this role.
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit SheetModel(Sheet& sheet, QObject* parent = nullptr);
    ~SheetModel() override;

    Sheet& sheet() const { return sheet_; }
    // False once the sheet was destroyed; the model then shows nothing.
    bool hasSheet() const { return alive_; }
    void setColumnToolTip(int col, const QString& tip) { tips_.insert(col, tip); }
    // Numbers of the column are shown with thousands separators and this
    // many decimals, right-aligned; the cell's own text is what edits and
    // the logic see.
    void setColumnDecimals(int col, int decimals) { decimals_.insert(col, decimals); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void edited(const ui::EditStep& step);
    void layoutSettingsChanged(); // hidden rows or columns, widths
    void activeCellMoved(int col, int row);
    void sheetCleared();
    void rowsShifted(); // rows inserted before the end or removed

private:
    QString shown(int col, int row) const;
    void cellsChanged(const CellBlock& cells) override;
    void beginRowChange(RowChange kind, int row, int count) override;
    void endRowChange(RowChange kind) override;
    void layoutChanged() override;
    void cleared() override { emit sheetCleared(); }
    void activeCellChanged(int col, int row) override { emit activeCellMoved(col, row); }
    void sheetDestroyed() override;

    Sheet& sheet_;
    QHash<int, QString> tips_;
    QHash<int, int> decimals_;
    bool shifting_ = false;
    bool alive_ = true;
};

} // namespace ui
