// The bar rows' shapes, dimensions and marks: the dimension grid beside the
// bar grid, shapes applied to a row, marks typed or composed.
#include "editor/Form3.h"

#include "aids/CirculosSg.h"
#include "editor/shapes/CustomHooks.h"
#include "editor/shapes/ShapeCatalogue.h"
#include "editor/shapes/ShapePages.h"
#include "editor/bars/bargrid.h"
#include "editor/shapes/dimensions.h"
#include "editor/shapes/formulas.h"
#include "editor/shapes/geometry.h"
#include "editor/bars/markregistry.h"
#include "editor/bars/marks.h"
#include "editor/checks/rules.h"
#include "editor/checks/transport.h"
#include "store/numbers.h"
#include "ui/SheetView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace editor {

namespace {
// Colours given to a dimension cell once it holds a typed positive value.
constexpr ui::Rgb kActiveTitle = ui::rgb(0, 84, 166);
constexpr ui::Rgb kWhiteText = ui::rgb(255, 255, 255);
} // namespace

// Creates the shape pages as a hidden popup, the catalogue beside the panel and the hidden hook
// choice whose button goes to the button row, then connects their choices to the active bar row.
void Form3::buildShapeChoice() {
    pages_ = new ShapePages(context_, this);
    pages_->hide();
    pages_->resize(pages_->sizeHint());
    catalogue_ = new ShapeCatalogue(context_, this);
    catalogue_->setFixedWidth(460);
    hooks_ = new CustomHooks(context_, this);
    hooks_->hide();
    gancho_ = hooks_->createButton(this);
    gancho_->setAutoDefault(false);
    connect(pages_, &ShapePages::shapeChosen, this, [this](const QString& code) {
        pages_->hide();
        // With no active row the shape goes to row 1.
        const int r = std::max(1, bars_.activeRow());
        bars_.setText(BarCol::Figura, r, code);
        guarded([&] { applyShape(r, code, false); });
    });
    connect(pages_, &ShapePages::exitRequested, this, [this] {
        const int r = std::max(1, bars_.activeRow());
        // The pages are told whether the row already has a shape. Emptying the row also recomputes
        // the quantity formulas, the weight sum and the weights so the totals drop it.
        const LeavePages leave = ShapePages::askLeave(*context_.prompter, !bars_.isEmpty(BarCol::Figura, r));
        if (leave != LeavePages::Stay) pages_->hide();
        if (leave == LeavePages::HideAndEmptyRow) {
            bars_.clearRow(r, 1, BarCol::Count);
            setQuantityFormulas(bars_, quantity());
            setWeightSum(bars_);
            refreshWeights();
        }
    });
    connect(catalogue_, &ShapeCatalogue::shapeClicked, this,
            [this](const QString& code) { guarded([&] { catalogueClicked(code); }); });
    // Only a right click on the shape-number column opens the pages, at the window's top-left.
    connect(barView_, &ui::SheetView::cellRightClicked, this, [this](int col, int) {
        if (col != BarCol::NFigura) return;
        pages_->move(0, 0);
        pages_->show();
        pages_->raise();
    });
}

void Form3::catalogueClicked(const QString& code) {
    // Ignored while an item grid replaces the bar view, or without a database.
    if (!barView_->isVisible() || !context_.db) return;
    const int r = std::max(1, bars_.activeRow());
    const QString typed = bars_.text(BarCol::Marca, r).toUpper();
    // A mark being typed ("567" and the shape to come) is completed with the
    // shape's letter group.
    if (typed.size() > 1 && typed.right(2).at(0).isDigit() && typed.right(1).at(0).isDigit()) {
        const QString forma = formaOfShape(*context_.db, code);
        bars_.userEdit(BarCol::Marca, r, forma.isEmpty() ? typed : typed + forma);
        return;
    }
    // A shape needs the row's diameter first; nothing is cleared when it is missing.
    if (bars_.isEmpty(BarCol::Diametro, r)) {
        context_.prompter->error(QStringLiteral("Debe seleccionar el Diametro para seleccionar la figura"));
        return;
    }
    // Clears the row from its first slot column on, so earlier columns such as the diameter stay.
    bars_.clearRow(r, BarCol::FirstSlot, BarCol::Count);
    bars_.setText(BarCol::Figura, r, code);
    applyShape(r, code, false);
}

// Each broken rule opens a dialog and is asked in a loop until the dialog closes. "No" replaces
// the value with the dialog's one and recomputes length and slot; the flags gathered over all
// rules are written back at the end.
void Form3::checkValueRules(int row, int line, double value) {
    const QString size = bars_.text(BarCol::Diametro, row);
    const QString shape = bars_.text(BarCol::Figura, row);
    ProblemFlags flags = rowFlags(bars_, row);
    for (const Rule& rule : brokenRules(*context_.db, size, shape, medidas_.text(DimCol::Letra, line), value)) {
        RuleDialog dialog(*context_.db, size, shape, medidas_.text(DimCol::Cara, line), value);
        if (!dialog.open(rule)) continue;
        // While set, leaveDimensions returns at once, so focus moving into the rule dialog does
        // not run the leave checks; the old value returns when the scope ends.
        QScopedValueRollback<bool> open(ruleDialogOpen_, true);
        while (dialog.isOpen()) {
            switch (answerRule(dialog.text(), dialog.showsYesNo(), dialog.highlighted())) {
            case RuleAnswer::Si: dialog.yes(flags); break;
            case RuleAnswer::No:
                medidas_.setNumber(DimCol::Dim, line, dialog.no(flags));
                // The cut length is rewritten only when the panel's first line has a length.
                if (!medidas_.isEmpty(DimCol::Longitud, 1))
                    bars_.setNumber(BarCol::Longitud, row, store::roundHalfEven(cutLength(medidas_), 0));
                // Only the first kSlots lines have a slot in the bar row.
                if (line <= kSlots) bars_.setNumber(BarCol::slotValor(line), row, medidas_.number(DimCol::Dim, line));
                break;
            case RuleAnswer::Aceptar: dialog.accept(); break;
            }
        }
    }
    setRowFlags(bars_, row, flags);
}

void Form3::buildDimensions() {
    // The rule question goes through this callback, set here to the Validaciones dialog.
    answerRule = [this](const QString& text, bool yesNo, bool highlighted) {
        Validaciones dialog(this);
        return dialog.ask(text, yesNo, highlighted);
    };
    setupMedidas(medidas_);
    medidasView_->hide();
    medidas_.onChange = [this](int col, int line) {
        // Only edits in the Dim column start the dimension handling, under the database guard.
        if (col == DimCol::Dim) guarded([&] { dimensionTyped(line); });
    };
    medidas_.onValueChanged = [this](int col, int line) {
        if (col == DimCol::Longitud && line == 1) refreshLength();
    };
}

QString Form3::lengthLabel() const { return total_->text(); }

void Form3::refreshLength() { total_->setText(lengthText(medidas_)); }

void Form3::showPicture(const QString& imagen) {
    const QString path = context_.folder.file(QStringLiteral("Catalogo/") + imagen);
    if (!imagen.isEmpty() && QFile::exists(path)) picture_->setPixmap(QPixmap(path));
    else showLogo();
}

// Notices are shown in order; the first question not answered Yes stops the rest and returns
// false. Non-question answers are ignored, and an empty list returns true.
bool Form3::showNotices(const std::vector<Notice>& notices) {
    for (const Notice& n : notices) {
        const ui::Answer a = context_.prompter->message(n.text, n.icon, n.buttons, n.title);
        if (n.isQuestion() && a != ui::Answer::Yes) return false;
    }
    return true;
}

// Resets the panel and shows this row's dimensions. dimRow_ is set first, so typing in the panel
// later goes to this row. Rows without an image keep the panel hidden.
void Form3::showRow(int row) {
    if (!context_.db || row < 1 || row > bars_.rowCount()) return;
    dimRow_ = row;
    showLogo();
    clearMedidas(medidas_);
    medidasView_->hide();
    total_->clear();
    valorMarca_.clear();
    const QString imagen = bars_.text(BarCol::Imagen, row);
    if (!imagen.isEmpty()) {
        showPicture(imagen);
        showRowDimensions(*context_.db, bars_, row, medidas_);
        medidasView_->show();
        // The mark value stays empty when the bar mark yields none.
        if (const auto v = markValueOfBarMark(bars_.text(BarCol::MarcaL, row), bars_.text(BarCol::Diametro, row),
                                              metreMarks_))
            valorMarca_ = store::formatNumber(*v);
        // With supplier marks, a nonzero leading number from the mark value drives the dimension
        // formulas.
        if (supplierMarks() && store::leadingNumber(valorMarca_) != 0)
            applyValorFormula(*context_.db, bars_, row, medidas_, store::leadingNumber(valorMarca_), true);
    }
    lockGeometryLines(medidas_, bars_.text(BarCol::Figura, row));
    // Every line with a positive value gets the typed-cell colours.
    for (int l = 1; l <= medidas_.rowCount(); ++l)
        if (medidas_.number(DimCol::Dim, l) > 0) {
            medidas_.setBackground(DimCol::Dim, l, kActiveTitle);
            medidas_.setForeground(DimCol::Dim, l, kWhiteText);
        }
    // Keeps the load of the row from being undone in the panel.
    medidasView_->clearUndo();
    refreshLength();
}

void Form3::computeFormulas(int row) {
    // A one-line shape takes the mark value directly. All lines are unlocked so the formula can
    // write, then the geometry lines are locked again. With an empty mark value no line is filled.
    const int last = lastVisibleLine(medidas_);
    const double mark = store::leadingNumber(valorMarca_);
    if (!valorMarca_.isEmpty() && last == 1) medidas_.setNumber(DimCol::Dim, 1, mark);
    for (int l = 1; l <= medidas_.rowCount(); ++l) medidas_.lock(DimCol::Dim, l, false);
    if (!valorMarca_.isEmpty() && visibleLineCount(medidas_) > 1)
        applyValorFormula(*context_.db, bars_, row, medidas_, mark, false);
    lockGeometryLines(medidas_, bars_.text(BarCol::Figura, row));
    refreshLength();
}

void Form3::composeMark(int row) {
    const QString forma = formaOfShape(*context_.db, bars_.text(BarCol::Figura, row));
    // Shapes without a letter group leave the bar mark as it is.
    if (forma.isEmpty()) return;
    bars_.setText(BarCol::MarcaL, row,
                  composeBarMark(bars_.text(BarCol::Diametro, row), bars_.text(BarCol::Calidad, row),
                                 bars_.number(BarCol::Longitud, row), forma));
}

void Form3::focusFirstZero() {
    // Zero means no line is left at zero, and the focus returns to the bar grid.
    const int zero = firstZeroLine(medidas_);
    if (zero) {
        medidasView_->setActiveCell(DimCol::Dim, zero);
        focusLater(medidasView_);
    } else {
        focusLater(barView_);
    }
}

// Maps a letter group to its shape code, lets the circle aid resolve 802 and offers 501 in place
// of 502, then loads the shape into the row and the panel. typedAsCode picks the 502 message and
// keeps the pages closed for 999.
void Form3::applyShape(int row, QString code, bool typedAsCode) {
    if (!context_.db || row < 1) return;
    dimRow_ = row;
    pages_->hide();
    if (const QString shape = shapeOfForma(*context_.db, code.toUpper()); !shape.isEmpty()) code = shape;
    if (code == QLatin1String("802")) code = aids::resolveCircleShape(code, this);
    if (code == QLatin1String("502")) {
        const QString first = typedAsCode
                                  ? QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite estribos "
                                                   "con ganchos a 90°.")
                                  : QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite estribos "
                                                   "sin ganchos .");
        if (context_.prompter->message(first + QStringLiteral("\n\nDesea cambiar por el estribo con ganchos a 135°"),
                                       ui::Icon::None, ui::Buttons::YesNo) == ui::Answer::Yes)
            code = QStringLiteral("501");
    }
    showLogo();
    if (code == QLatin1String("999") && !typedAsCode) {
        // A special shape is drawn by the user: its pages come first.
        pages_->show();
        pages_->raise();
    }
    const QString imagen = loadShapeIntoRow(*context_.db, bars_, row, code, medidas_);
    // The load can leave no shape in the row; then nothing is shown beyond the logo.
    if (bars_.text(BarCol::Figura, row).isEmpty()) return;
    showPicture(imagen);
    medidasView_->show();
    medidasView_->clearUndo();
    composeMark(row);
    // Formulas run after the mark is composed; typeMark sets valorMarca_ before calling here so
    // they use the decoded length.
    computeFormulas(row);
    // A 999 shape always goes through focusFirstZero, which still falls back to the bar grid when
    // no line is zero.
    if (code != QLatin1String("999") && firstZeroLine(medidas_) == 0) focusLater(barView_);
    else focusFirstZero();
}

// Handles a value typed on a panel line of row dimRow_: length question, zero check, copy to the
// row's slot, cut length, weights and rules, then the derived geometry, and completes the row when
// the last visible line gets a nonzero value.
void Form3::dimensionTyped(int line) {
    const int row = dimRow_;
    if (!context_.db || row < 1 || line < 1 || line > medidas_.rowCount()) return;
    // handling_ stays true until this returns, on every path.
    QScopedValueRollback<bool> busy(handling_, true);
    const QString size = bars_.text(BarCol::Diametro, row);
    const QString shape = bars_.text(BarCol::Figura, row);
    const double v = medidas_.number(DimCol::Dim, line);
    // Any change of the first line clears the row's Fabricacion cell.
    if (line == 1) bars_.clearCell(BarCol::Fabricacion, row);
    const Dimension typed{medidas_.text(DimCol::Letra, line), medidas_.text(DimCol::Tipo, line), v};
    if (const auto ask = dimensionLengthQuestion(shape, size, typed)) {
        // Declining the length question zeroes the line and stops; accepting marks the row's
        // transport as "3".
        if (!showNotices({*ask})) {
            medidas_.setNumber(DimCol::Dim, line, 0);
            return;
        }
        bars_.setText(BarCol::Transporte, row, QStringLiteral("3"));
    }
    if (!medidas_.isEmpty(DimCol::Dim, line)) {
        // A non-empty value of zero or less stops with a notice and keeps the focus on the panel.
        if (v <= 0) {
            showNotices({zeroDimensionNotice()});
            focusLater(medidasView_);
            return;
        }
        medidas_.setBackground(DimCol::Dim, line, kActiveTitle);
        medidas_.setForeground(DimCol::Dim, line, kWhiteText);
        if (line <= kSlots) {
            bars_.setNumber(BarCol::slotValor(line), row, v);
            bars_.setText(BarCol::slotTipo(line), row, typed.type);
        }
        if (medidas_.rowCount() >= 1 && !medidas_.isEmpty(DimCol::Longitud, 1))
            bars_.setNumber(BarCol::Longitud, row, store::roundHalfEven(cutLength(medidas_), 0));
        refreshWeights();
        checkValueRules(row, line, v);
    }
    // Angles and chords that follow from the typed sides.
    std::vector<double> lines;
    // Index l − 1 of the vector holds line l.
    for (int l = 1; l <= medidas_.rowCount(); ++l) lines.push_back(medidas_.number(DimCol::Dim, l));
    const Geometry g = computeGeometry(shape, lines);
    for (const GeometryValue& gv : g.values)
        if (gv.line <= medidas_.rowCount()) medidas_.setNumber(DimCol::Dim, gv.line, gv.value);
    if (g.notice) showNotices({*g.notice});
    if (g.transport) bars_.setText(BarCol::Transporte, row, QStringLiteral("3"));
    if (v != 0 && line == lastVisibleLine(medidas_)) completeRow(row);
    refreshLength();
}

// Runs the transport checks on the finished row, copies the panel into it, recomputes length and
// mark, merges it with an identical row and moves the cursor on.
void Form3::completeRow(int row) {
    const QString size = bars_.text(BarCol::Diametro, row);
    const QString shape = bars_.text(BarCol::Figura, row);
    ProblemFlags flags = rowFlags(bars_, row);
    const TransportCheck check = checkTransport(shape, size, dimensionLines(medidas_), flags);
    for (const Notice& n : check.notices) {
        const ui::Answer a = context_.prompter->message(n.text, n.icon, n.buttons, n.title);
        // Refusing to keep a straight bar over twelve empties the row and the panel; later notices
        // are not shown.
        if (n.ask == Ask::KeepStraightOverTwelve && a != ui::Answer::Yes) {
            bars_.clearRow(row, 1, BarCol::Count);
            setQuantityFormulas(bars_, quantity());
            clearMedidas(medidas_);
            refreshWeights();
            return;
        }
    }
    setRowFlags(bars_, row, check.flags);
    copyLinesToRow(medidas_, bars_, row);
    bars_.setNumber(BarCol::Longitud, row, store::roundHalfEven(cutLength(medidas_), 0));
    composeMark(row);
    const QString mark = ValidarMarca(*context_.db, cCliente_->text(), cObra_->text(), barRowOf(bars_, row));
    // A mark returned by ValidarMarca replaces the one just composed; an empty one keeps it.
    if (!mark.isEmpty()) bars_.setText(BarCol::MarcaL, row, mark);
    paintRow(bars_, row, kWhite);
    refreshWeights();
    mergeIdenticalRow(row);
    // With a quantity the panel closes and the cursor goes to the next row's mark, clamped to the
    // last row; without one it waits on this row's quantity.
    if (!bars_.isEmpty(BarCol::Cantidad, row)) {
        showLogo();
        clearMedidas(medidas_);
        medidasView_->hide();
        total_->clear();
        barView_->setActiveCell(BarCol::Marca, std::min(row + 1, bars_.rowCount()));
    } else {
        barView_->setActiveCell(BarCol::Cantidad, row);
    }
    focusLater(barView_);
}

void Form3::typeMark(int row) {
    // Marks fill rows only when supplier marks are on.
    if (!context_.db || !supplierMarks()) return;
    dimRow_ = row;
    const TypedMark t = editor::typeMark(*context_.db, bars_.text(BarCol::Marca, row), metreMarks_);
    for (const Notice& n : t.notices) {
        const ui::Answer a = context_.prompter->message(n.text, n.icon, n.buttons, n.title);
        // Refusing a mark over twelve clears the mark and shows no further notices.
        if (n.ask == Ask::KeepMarkOverTwelve && a != ui::Answer::Yes) {
            bars_.clearCell(BarCol::Marca, row);
            return;
        }
    }
    if (t.refused) {
        bars_.clearCell(BarCol::Marca, row);
        return;
    }
    if (t.transporte) bars_.setText(BarCol::Transporte, row, *t.transporte);
    // A mark that does not fill the row stops after the transport was set.
    if (!t.fillsRow()) return;

    // Fill the row from the mark.
    const QString transporte = bars_.text(BarCol::Transporte, row);
    bars_.setText(BarCol::Marca, row, t.mark);
    bars_.setText(BarCol::Diametro, row, t.decoded.size);
    applySize(bars_, row, *context_.db);
    bars_.setText(BarCol::Transporte, row, transporte);
    valorMarca_ = store::formatNumber(t.decoded.length);
    bars_.setNumber(BarCol::Longitud, row, t.decoded.length);
    applyShape(row, t.shapeCode, true);
    if (bars_.text(BarCol::Figura, row).isEmpty()) return;
    // Shapes with fewer than four lines are filled from the decoded length; a mark ending in 'R'
    // is passed on to the fill.
    if (medidas_.rowCount() < 4) {
        const ShortShapeFill fill =
            fillShortShape(medidas_.rowCount(), medidas_.number(DimCol::Dim, 1),
                           medidas_.rowCount() >= 3 ? medidas_.number(DimCol::Dim, 3) : 0, t.decoded.length,
                           t.mark.endsWith(QLatin1Char('R')));
        if (fill.line1) medidas_.setNumber(DimCol::Dim, 1, *fill.line1);
        if (fill.line2 && medidas_.rowCount() >= 2) medidas_.setNumber(DimCol::Dim, 2, *fill.line2);
        if (fill.slot2) bars_.setNumber(BarCol::slotValor(2), row, *fill.slot2);
    }
    computeFormulas(row);
    // The panel's cut length wins when positive; otherwise the decoded length is used.
    bars_.setNumber(BarCol::Longitud, row, store::roundHalfEven(cutLength(medidas_) > 0 ? cutLength(medidas_)
                                                                                         : t.decoded.length, 0));
    // With every line filled the row is checked and validated now and the cursor goes to its shape
    // number; otherwise the focus goes to the first empty line.
    if (firstZeroLine(medidas_) == 0) {
        copyLinesToRow(medidas_, bars_, row);
        ProblemFlags flags = rowFlags(bars_, row);
        checkAllRules(*context_.db, t.decoded.size, bars_.text(BarCol::Figura, row), dimensionLines(medidas_), flags);
        const TransportCheck check =
            checkTransport(bars_.text(BarCol::Figura, row), t.decoded.size, dimensionLines(medidas_), flags);
        showNotices(check.notices);
        setRowFlags(bars_, row, check.flags);
        const QString mark = ValidarMarca(*context_.db, cCliente_->text(), cObra_->text(), barRowOf(bars_, row));
        if (!mark.isEmpty()) bars_.setText(BarCol::MarcaL, row, mark);
        barView_->setActiveCell(BarCol::NFigura, row);
    } else {
        focusFirstZero();
    }
    paintRow(bars_, row, kWhite);
    refreshWeights();
}

// Runs after the pieces of a row are typed: copies the panel when it shows this row, then
// validates, merges and moves on. Without supplier marks the cursor only moves to the row's
// length.
void Form3::piecesTyped(int row) {
    if (!context_.db) return;
    if (row == dimRow_) copyLinesToRow(medidas_, bars_, row);
    if (!supplierMarks()) {
        barView_->setActiveCell(BarCol::Longitud, row);
        return;
    }
    bool negative = false;
    // Any length line below zero makes the mark invalid.
    for (const Dimension& d : dimensionLines(medidas_)) negative = negative || (d.isLength() && d.number() < 0);
    if (negative) {
        context_.prompter->error(
            QStringLiteral("Esta marca genera un valor negativo por lo tanto no es valida, la Fila se borrara"));
        bars_.clearRow(row, 1, BarCol::Count);
        setQuantityFormulas(bars_, quantity());
    } else if (row == dimRow_ && firstZeroLine(medidas_) != 0) {
        context_.prompter->error(QStringLiteral("Se encuentran cotas sin valores por favor revise"));
        focusFirstZero();
        return;
    } else if (!bars_.isEmpty(BarCol::Figura, row)) {
        const QString mark = ValidarMarca(*context_.db, cCliente_->text(), cObra_->text(), barRowOf(bars_, row));
        if (!mark.isEmpty()) bars_.setText(BarCol::MarcaL, row, mark);
        mergeIdenticalRow(row);
        // The row is done: the next one starts at its mark.
        if (row < bars_.rowCount()) barView_->setActiveCell(BarCol::Marca, row + 1);
    }
    // Every other path ends with the panel closed and the logo shown.
    showLogo();
    clearMedidas(medidas_);
    medidasView_->hide();
    total_->clear();
}

void Form3::leaveDimensions() {
    const int row = dimRow_;
    // Skipped while a rule dialog is open, since focus moving into it is not the user leaving.
    if (!context_.db || row < 1 || medidas_.rowCount() == 0 || ruleDialogOpen_) return;
    // Lines at zero only bring a reminder; the lines are still copied to the row below.
    if (firstZeroLine(medidas_) != 0) {
        context_.prompter->info(QStringLiteral("Recuerde que no se deben dejar valores en 0"));
    } else {
        ProblemFlags flags = rowFlags(bars_, row);
        checkAllRules(*context_.db, bars_.text(BarCol::Diametro, row), bars_.text(BarCol::Figura, row),
                      dimensionLines(medidas_), flags);
        setRowFlags(bars_, row, flags);
        const MarkOnLeave check = checkMarkOnLeave(
            *context_.db, bars_.text(BarCol::Diametro, row), bars_.text(BarCol::Calidad, row),
            bars_.text(BarCol::Figura, row), bars_.number(BarCol::Longitud, row), bars_.text(BarCol::Marca, row),
            supplierMarks());
        showNotices(check.notices);
        // The mark check can empty the row, which also clears the panel and refreshes the weights.
        if (check.emptyRow) {
            bars_.clearRow(row, 1, BarCol::Count);
            setQuantityFormulas(bars_, quantity());
            clearMedidas(medidas_);
            refreshWeights();
            return;
        }
        if (check.barMark) bars_.setText(BarCol::MarcaL, row, *check.barMark);
    }
    copyLinesToRow(medidas_, bars_, row);
    paintRow(bars_, row, kWhite);
}

} // namespace editor
