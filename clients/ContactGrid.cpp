/*
 * Shows a project's contacts in a ui::Sheet drawn by a SheetView. Sheet rows and columns start at
 * 1, and the fifth column, Tipo, is hidden. setContacts loads rows 1 to n and leaves row n+1
 * empty. The sheet's change handler adds a row whenever the last row gets a name, and contacts()
 * reads every row but the last.
 */
#include "clients/ContactGrid.h"

#include "ui/SheetView.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace clients {

ContactGrid::ContactGrid(QWidget* parent) : QWidget(parent), sheet_(Tipo, 1) {
    setObjectName(QStringLiteral("Contacto3"));
    sheet_.setColumnCaption(Nombre, QStringLiteral("Nombre"));
    sheet_.setColumnCaption(Cargo, QStringLiteral("Cargo"));
    sheet_.setColumnCaption(Telefono, QStringLiteral("Teléfono"));
    sheet_.setColumnCaption(Email, QStringLiteral("Email"));
    sheet_.setColumnHidden(Tipo);
    // Only the name column grows the sheet. For example, with two contacts (three rows), typing a
    // name in row 3 makes four rows, while typing a telephone there adds none.
    sheet_.onChange = [this](int col, int row) {
        if (col == Nombre && row == sheet_.rowCount() && !sheet_.isEmpty(Nombre, row))
            sheet_.addRows(1);
    };
    view_ = new ui::SheetView(sheet_, this);
    view_->setObjectName(QStringLiteral("Contacto3Vista"));
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view_->verticalHeader()->setDefaultSectionSize(22);
    // Enter goes on as a contact is typed: along the row, then to the next
    // row; on the empty last row it leaves the grid for the project button.
    view_->setEnterReported(true);
    // Enter moves right until Email, then to the next row's name. For example, Email in row 2 of 3
    // goes to the name in row 3. On the empty last row's name, or past the last row's Email, the
    // focus leaves the grid.
    connect(view_, &ui::SheetView::enterPressed, this, [this](int col, int row, bool) {
        const bool emptyLast = row == sheet_.rowCount() && sheet_.isEmpty(Nombre, row);
        if (emptyLast && col == Nombre) focusNextChild();
        else if (col < Email) view_->setActiveCell(col + 1, row);
        else if (row < sheet_.rowCount()) view_->setActiveCell(Nombre, row + 1);
        else focusNextChild();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void ContactGrid::setContacts(const QList<Contact>& contacts) {
    {
        const ui::Sheet::Batch batch(sheet_);
        sheet_.clear();
        // The maximum row count is one more than the contacts, so an empty list gives exactly one
        // empty row.
        sheet_.setMaxRows(int(contacts.size()) + 1);
        for (int i = 0; i < contacts.size(); ++i) {
            const Contact& c = contacts[i];
            const int row = i + 1;
            sheet_.setText(Nombre, row, c.nombre);
            sheet_.setText(Cargo, row, c.cargo);
            sheet_.setText(Telefono, row, c.telefono);
            sheet_.setText(Email, row, c.email);
            sheet_.setText(Tipo, row, c.tipo);
        }
    }
    // Undo history is cleared after the batch scope closes, so loading a list cannot be undone
    // into another project's contacts.
    view_->clearUndo();
}

// Rows 1 to rowCount-1 are read, which assumes the last row is the empty one. Tipo overwrites the
// Contact's own value only when the cell has text.
QList<Contact> ContactGrid::contacts() const {
    QList<Contact> out;
    for (int row = 1; row < rowCount(); ++row) {
        Contact c{text(row, Nombre), text(row, Cargo), text(row, Telefono), text(row, Email)};
        if (!text(row, Tipo).isEmpty()) c.tipo = text(row, Tipo);
        out << c;
    }
    return out;
}

} // namespace clients
