#include "clients/ContactGrid.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clients {

ContactGrid::ContactGrid(QWidget* parent) : QWidget(parent), table_(new QTableWidget(1, 4, this)) {
    setObjectName(QStringLiteral("Contacto3"));
    table_->setObjectName(QStringLiteral("Contacto3Tabla"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Cargo"),
                                       QStringLiteral("Teléfono"), QStringLiteral("Email")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    connect(table_, &QTableWidget::cellChanged, this, &ContactGrid::growIfLastFilled);
}

void ContactGrid::setContacts(const QList<Contact>& contacts) {
    const QSignalBlocker block(table_);
    table_->clearContents();
    table_->setRowCount(int(contacts.size()) + 1);
    for (int r = 0; r < contacts.size(); ++r) {
        const Contact& c = contacts[r];
        const QString cells[] = {c.nombre, c.cargo, c.telefono, c.email};
        for (int col = 0; col < 4; ++col) table_->setItem(r, col, new QTableWidgetItem(cells[col]));
        table_->item(r, 0)->setData(Qt::UserRole, c.tipo);
    }
}

QList<Contact> ContactGrid::contacts() const {
    QList<Contact> out;
    for (int r = 1; r < rowCount(); ++r) {
        Contact c{text(r, Nombre), text(r, Cargo), text(r, Telefono), text(r, Email)};
        if (const QTableWidgetItem* first = table_->item(r - 1, 0)) {
            const QString tipo = first->data(Qt::UserRole).toString();
            if (!tipo.isEmpty()) c.tipo = tipo;
        }
        out << c;
    }
    return out;
}

int ContactGrid::rowCount() const { return table_->rowCount(); }

QString ContactGrid::text(int row, int col) const {
    const QTableWidgetItem* item = table_->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

void ContactGrid::setText(int row, int col, const QString& text) {
    if (row < 1 || col < 1 || col > 4) return;
    if (row > rowCount()) table_->setRowCount(row);
    if (QTableWidgetItem* item = table_->item(row - 1, col - 1)) item->setText(text);
    else table_->setItem(row - 1, col - 1, new QTableWidgetItem(text)); // emits cellChanged
}

void ContactGrid::growIfLastFilled(int row0, int col0) {
    if (col0 == Nombre - 1 && row0 == table_->rowCount() - 1 && !text(row0 + 1, Nombre).isEmpty())
        table_->setRowCount(table_->rowCount() + 1);
}

} // namespace clients
