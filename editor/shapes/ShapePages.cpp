/*
 * A panel of fifteen shape slots, each a bold name label over a clickable picture, with a hidden
 * label holding the slot's code. The panel pages through the catalogue using firstPage, pageAfter
 * and pageBefore. Paging keys on the codes already shown: next asks for the page after the last
 * slot's code, and previous for the page before the first slot's. An empty result or an error
 * leaves the page unchanged. fill writes a page into the slots and blanks those past the page's
 * end, and a left click on a picture, caught by eventFilter, emits that slot's code.
 */
#include "editor/shapes/ShapePages.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace editor {

namespace {
// 2310 by 2010 twips.
constexpr QSize kPictureSize(154, 134);
// Each picture label carries its slot index under this property; eventFilter reads it to tell
// picture clicks from other events.
const char* const kSlotProperty = "shapeSlot";

// A name that needs more than the label's two lines gets a smaller font.
void fitName(QLabel& label) {
    // Starts from the parent's font in bold each time, so every fill measures from full size
    // instead of shrinking further from the last name.
    QFont f = label.parentWidget()->font();
    f.setBold(true);
    // A very tall box of the label's width makes boundingRect wrap the text as the label does and
    // report the height the text really needs.
    const QRect room(0, 0, label.width(), 10000);
    // Shrinks by half a point until the wrapped text fits the label's height or the size reaches 6
    // points; e.g. from 9 points this takes at most six steps.
    while (f.pointSizeF() > 6 &&
           QFontMetrics(f).boundingRect(room, Qt::TextWordWrap, label.text()).height() >
               label.height())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label.setFont(f);
}
} // namespace

ShapePages::ShapePages(ui::Context& context, QWidget* parent) : QFrame(parent), context_(context) {
    setObjectName(QStringLiteral("FiguraPaginas"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < kShapesPerPage; ++i) {
        Slot& s = slots_[size_t(i)];
        s.name = new QLabel(this);
        s.name->setObjectName(QStringLiteral("NombreFigura%1").arg(i));
        s.name->setFont(bold);
        s.name->setFixedWidth(kPictureSize.width());
        s.name->setWordWrap(true); // long names take a second line
        // Two lines of the bold font is the room that fitName shrinks long names into.
        s.name->setFixedHeight(2 * QFontMetrics(bold).lineSpacing());
        s.name->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        s.picture = new QLabel(this);
        s.picture->setObjectName(QStringLiteral("Figura%1").arg(i));
        s.picture->setFixedSize(kPictureSize);
        s.picture->setFrameShape(QFrame::Box);
        s.picture->setAlignment(Qt::AlignCenter);
        s.picture->setCursor(Qt::PointingHandCursor);
        s.picture->setProperty(kSlotProperty, i);
        s.picture->installEventFilter(this);
        s.code = new QLabel(this);
        s.code->setObjectName(QStringLiteral("CodigoFigura%1").arg(i));
        // The code label is never shown or laid out; it only stores the slot's code for paging and
        // clicks.
        s.code->hide();
        // Five slots per row, each taking two grid rows (name, then picture): slot 7 sits in grid
        // rows 2 and 3, column 2.
        const int row = (i / 5) * 2, col = i % 5;
        grid->addWidget(s.name, row, col);
        grid->addWidget(s.picture, row + 1, col);
    }

    auto* exit = new QPushButton(QStringLiteral("Salir"), this);
    exit->setObjectName(QStringLiteral("Salir"));
    auto* next = new QPushButton(QStringLiteral("Siguiente >"), this);
    next->setObjectName(QStringLiteral("Siguiente"));
    auto* previous = new QPushButton(QStringLiteral("Anterior <"), this);
    previous->setObjectName(QStringLiteral("Anterior"));
    auto* note = new QLabel(
        QStringLiteral("Para Seleccionar una Figura de un solo click encima de la misma"), this);
    note->setObjectName(QStringLiteral("NotaFiguras"));
    connect(exit, &QPushButton::clicked, this, &ShapePages::exitRequested);
    connect(next, &QPushButton::clicked, this, &ShapePages::nextPage);
    connect(previous, &QPushButton::clicked, this, &ShapePages::previousPage);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void ShapePages::fill(const std::vector<ShapeEntry>& shapes) {
    for (int i = 0; i < kShapesPerPage; ++i) {
        Slot& s = slots_[size_t(i)];
        // Slots past the end of the list are blanked, so a short page shows nothing left over from
        // the page before.
        const ShapeEntry* shape = i < int(shapes.size()) ? &shapes[size_t(i)] : nullptr;
        s.code->setText(shape ? shape->code : QString());
        s.name->setText(shape ? shape->name : QString());
        // Fitted after the text is set, because the needed height depends on the text.
        fitName(*s.name);
        s.picture->setToolTip(shape ? shape->name : QString());
        const QString file = shape ? shapePicture(context_.folder, shape->image) : QString();
        QPixmap picture;
        // An empty file name or a picture that fails to load leaves the slot blank. Otherwise the
        // picture is scaled to 4 pixels inside the label, keeping its proportions.
        if (!file.isEmpty() && picture.load(file))
            s.picture->setPixmap(picture.scaled(kPictureSize - QSize(4, 4), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation));
        else s.picture->clear();
    }
}

// Paging ignores every error: the page stays as it was.
template <typename F> void ShapePages::page(F&& read) {
    // Without a database, paging does nothing.
    if (!context_.db) return;
    try {
        const std::vector<ShapeEntry> shapes = read(*context_.db);
        // An empty result, e.g. a request past either end, leaves the current page and its codes
        // in place for the next request.
        if (!shapes.empty()) fill(shapes);
    } catch (const std::exception&) {}
}

void ShapePages::load() {
    page([](store::Database& db) { return firstPage(db); });
}

void ShapePages::nextPage() {
    // An empty last slot means a short page or nothing loaded, so no following page is asked for.
    const QString last = slots_.back().code->text();
    if (last.isEmpty()) return;
    // The lambda captures last by reference; page calls it before returning, so the reference is
    // still valid.
    page([&](store::Database& db) { return pageAfter(db, last); });
}

void ShapePages::previousPage() {
    // An empty first slot means nothing is loaded, so there is no code to page back from.
    const QString first = slots_.front().code->text();
    if (first.isEmpty()) return;
    page([&](store::Database& db) { return pageBefore(db, first); });
}

QStringList ShapePages::slotCodes() const {
    QStringList out;
    for (const Slot& s : slots_) out << s.code->text();
    return out;
}

QStringList ShapePages::slotNames() const {
    QStringList out;
    for (const Slot& s : slots_) out << s.name->text();
    return out;
}

bool ShapePages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QVariant slot = watched->property(kSlotProperty);
        // Objects without the slot property fall through to QFrame's own handling.
        if (slot.isValid()) {
            const QString code = slots_[size_t(slot.toInt())].code->text();
            if (!code.isEmpty()) emit shapeChosen(code);
            // A release on a picture is consumed even when its slot is empty, so the label gets no
            // further handling of it.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace editor
