/*
 * Holds a ten-row grid of locked bar sizes beside editable hook lengths, shown and hidden by
 * toggle. Opening reads the stored hooks through loadCustomHooks and puts each length beside its
 * matching size. Closing passes every row's size and length text to saveCustomHooks, and the grid
 * stays open when that call reports a problem or throws. The widget sizes itself to show the whole
 * grid without scrolling.
 */
#include "editor/shapes/CustomHooks.h"

#include "editor/shapes/shapecatalog.h"
#include "ui/SheetView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {
constexpr int kRows = 10;
// Column numbers in the two-column sheet.
constexpr int kSize = 1, kLength = 2;
constexpr int kRowHeight = 22;
} // namespace

CustomHooks::CustomHooks(ui::Context& context, QWidget* parent)
    : QWidget(parent), context_(context), sheet_(2, kRows) {
    sheet_.setColumnCaption(kSize, QStringLiteral("Diametro"));
    sheet_.setColumnCaption(kLength, QStringLiteral("Medida"));
    sheet_.lockColumn(kSize);
    sheet_.setColumnWidth(kSize, 70);
    sheet_.setColumnWidth(kLength, 70);
    const QStringList& sizes = hookSizes();
    for (int r = 1; r <= kRows; ++r) {
        // Sizes past the tenth get no row; rows past the end of the size list have their length
        // cell locked.
        if (r <= sizes.size()) sheet_.setText(kSize, r, sizes[r - 1]);
        else sheet_.lock(kLength, r); // no size, no hook
    }

    view_ = new ui::SheetView(sheet_, this);
    view_->setObjectName(QStringLiteral("MGanchoP"));
    view_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // The whole grid, with no scrolling.
    const int frame = 2 * view_->frameWidth();
    // Width is the row header plus the two 70-pixel columns (140) plus the frame on both sides;
    // height is the column header plus ten 22-pixel rows plus the frame.
    setFixedSize(view_->verticalHeader()->sizeHint().width() + 140 + frame,
                 view_->horizontalHeader()->sizeHint().height() + kRowHeight * kRows + frame);
    hide();
}

// The view watches the sheet: it must go first.
CustomHooks::~CustomHooks() { delete view_; }

QPushButton* CustomHooks::createButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Gancho"), parent);
    button->setObjectName(QStringLiteral("Gancho"));
    button->setToolTip(QStringLiteral("Gancho Persoanalizado"));
    connect(button, &QPushButton::clicked, this, &CustomHooks::toggle);
    return button;
}

void CustomHooks::toggle() {
    // Without a database, toggle neither opens nor closes the grid.
    if (!context_.db) return;
    if (isHidden()) {
        loadHooks();
        show();
        raise();
    } else if (storeHooks()) {
        hide();
    }
}

void CustomHooks::loadHooks() {
    // Lengths are cleared first, so a size with no stored hook shows empty instead of the value
    // from the previous opening.
    for (int r = 1; r <= kRows; ++r) sheet_.clearCell(kLength, r);
    try {
        for (const CustomHook& hook : loadCustomHooks(*context_.db))
            for (int r = 1; r <= kRows; ++r)
                if (!hook.size.isEmpty() && sheet_.text(kSize, r) == hook.size) {
                    sheet_.setNumber(kLength, r, hook.length);
                    break;
                }
    } catch (const store::Error& e) { context_.prompter->error(e.described()); }
    // Drops the view's undo history, so undo starts from the loaded lengths.
    view_->clearUndo();
}

bool CustomHooks::storeHooks() {
    std::vector<std::pair<QString, QString>> typed;
    for (int r = 1; r <= kRows; ++r)
        typed.emplace_back(sheet_.text(kSize, r), sheet_.text(kLength, r));
    QString problem;
    try {
        problem = saveCustomHooks(*context_.db, typed);
    } catch (const store::Error& e) { problem = e.described(); }
    if (problem.isEmpty()) return true;
    context_.prompter->message(problem, ui::Icon::Critical);
    return false;
}

} // namespace editor
