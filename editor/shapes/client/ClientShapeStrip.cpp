/*
 * Shows the chosen client's own shapes as icons and lets the user pick one for a bar or open the
 * designer. load rebuilds the list from the database, draws each shape, and sends namesLoaded with
 * the names of the shapes that could be drawn. Each item keeps its bar shape code in Qt::UserRole,
 * and shapeClicked sends that code. Shapes that cannot be drawn stay in the list but are disabled.
 */
#include "editor/shapes/client/ClientShapeStrip.h"

#include "editor/shapes/client/ShapeDrawing.h"
#include "editor/shapes/client/clientbending.h"
#include "editor/shapes/client/clientshapestore.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
const QSize kIcon(96, 72);
}

QPixmap clientShapePicture(store::Database& db, const QString& cliente, const QString& code,
                           const QSize& size) {
    // The bar code is turned back into the client's shape number. A code that yields none gets a
    // null picture, and so does a shape missing for this client or one for which designProblem
    // reports anything.
    const QString codigo = clientShapeNumber(code);
    if (codigo.isEmpty()) return {};
    const auto shape = loadClientShape(db, cliente, codigo);
    if (!shape || !designProblem(*shape).isEmpty()) return {};
    // The size is empty and the dimensions are sampleDimensions rather than a row's values, so the
    // picture shows the shape's form and letters and not any particular bar.
    return shapePixmap(clientBendingShape(*shape, QString(), sampleDimensions(*shape)), size);
}

ClientShapeStrip::ClientShapeStrip(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("FigurasDelCliente"));
    auto* title = new QLabel(QStringLiteral("Figuras del Cliente"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListaFigurasCliente"));
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(kIcon);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWordWrap(true);
    design_ = new QPushButton(QStringLiteral("Figuras del Clien&te"), this);
    design_->setObjectName(QStringLiteral("AbrirFigurasCliente"));
    design_->setAutoDefault(false);
    design_->setToolTip(
        QStringLiteral("Dibujar, copiar o cambiar las figuras propias del cliente"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(list_, 1);
    layout->addWidget(design_);
    // A click and activation (Enter or double-click) both land here. A null item or a disabled
    // one, meaning an undrawable shape, emits nothing.
    auto choose = [this](QListWidgetItem* item) {
        if (item && (item->flags() & Qt::ItemIsEnabled))
            emit shapeClicked(item->data(Qt::UserRole).toString());
    };
    connect(list_, &QListWidget::itemClicked, this, choose);
    connect(list_, &QListWidget::itemActivated, this, choose);
    connect(design_, &QPushButton::clicked, this, &ClientShapeStrip::designRequested);
}

void ClientShapeStrip::shapesChanged(const QString& cliente) {
    // A change to another client's shapes leaves the shown list alone.
    if (cliente == cliente_) load(cliente);
}

void ClientShapeStrip::load(const QString& cliente) {
    // The client is remembered before any early return, so a later shapesChanged for it still
    // reloads, even when this load found nothing.
    cliente_ = cliente;
    list_->clear();
    QStringList names;
    // With no database or no client, listeners still get an empty name list, so a list from an
    // earlier client is not kept.
    if (!context_.db || cliente.isEmpty()) {
        emit namesLoaded(names);
        return;
    }
    try {
        for (const ShapeListing& s : listClientShapes(*context_.db, cliente)) {
            const QString code = clientShapeCode(s.codigo);
            auto* item = new QListWidgetItem(s.nombre, list_);
            item->setData(Qt::UserRole, code);
            const QPixmap picture = clientShapePicture(*context_.db, cliente, code, kIcon);
            if (picture.isNull()) {
                // Shown, so the user knows it arrived, but not offered for bars.
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
                item->setToolTip(QStringLiteral("Esta figura no se puede dibujar: ábrala en "
                                                "Figuras del Cliente"));
            } else {
                item->setIcon(QIcon(picture));
                names << s.nombre;
            }
        }
    } catch (const store::Error&) {
        // A store error part way through drops the items already added, so neither the strip nor
        // the names show a partial list.
        list_->clear();
        names.clear();
    }
    emit namesLoaded(names);
}

} // namespace editor
