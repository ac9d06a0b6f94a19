// The dimension panel of the row being completed, the shapes applied to a
// row, and the marks typed or composed.
#include "editor/bars/BarEntry.h"

#include "aids/hookchoice.h"
#include "editor/bars/bargrid.h"
#include "editor/bars/markregistry.h"
#include "editor/bars/marks.h"
#include "editor/checks/rules.h"
#include "editor/checks/transport.h"
#include "editor/shapes/client/clientrow.h"
#include "editor/shapes/dimensions.h"
#include "editor/shapes/formulas.h"
#include "editor/shapes/geometry.h"
#include "editor/shapes/shapecatalog.h"
#include "store/numbers.h"

#include <QScopedValueRollback>

namespace editor {

namespace {
// Colours of a dimension value that has been given: colourValue paints the line's Dim cell white
// on blue. showRow uses it for every line above zero, and dimensionTyped uses it after a positive
// value is typed.
constexpr ui::Rgb kActiveTitle = ui::rgb(0, 84, 166);
constexpr ui::Rgb kWhiteText = ui::rgb(255, 255, 255);

void colourValue(ui::Sheet& dims, int line) {
    dims.setBackground(DimCol::Dim, line, kActiveTitle);
    dims.setForeground(DimCol::Dim, line, kWhiteText);
}
} // namespace

// While the panel is hidden the length is empty, so a window reading it after resetDimensions
// shows nothing.
QString BarEntry::lengthText() const { return panelShown_ ? editor::lengthText(dims_) : QString(); }

// The fields are all emptied before the single panelChanged, so a window reading back sees a
// consistent empty panel. With dimRow_ at 0, dimensionTyped, leaveDimensions and
// computeFormulas-driven checks find no row and return early.
void BarEntry::resetDimensions() {
    clearMedidas(dims_);
    valorMarca_.clear();
    dimRow_ = 0;
    panelShown_ = false;
    setPicture(QString());
    emit panelChanged();
}

void BarEntry::showPanel() {
    panelShown_ = true;
    emit panelChanged();
}

// The panel is emptied before the row is read, so lines of the previously shown row never remain.
// A row without a picture keeps the panel hidden but still becomes dimRow_.
void BarEntry::showRow(int row) {
    if (!db_ || row < 1 || row > bars_.rowCount()) return;
    resetDimensions();
    dimRow_ = row;
    const QString imagen = bars_.text(BarCol::Imagen, row);
    if (!imagen.isEmpty()) {
        setPicture(imagen);
        showRowDimensions(*db_, bars_, row, dims_, key().cliente);
        // The mark value comes from MarcaL decoded with the row's diameter and the metre setting.
        // When nothing decodes, valorMarca_ stays empty because resetDimensions cleared it.
        if (const auto v = markValueOfBarMark(bars_.text(BarCol::MarcaL, row),
                                              bars_.text(BarCol::Diametro, row), metreMarks_))
            valorMarca_ = store::formatNumber(*v);
        // The mark's formula derives one dimension from the others: a shape
        // with a single visible line has none to derive it from.
        if (supplierMarks_ && store::leadingNumber(valorMarca_) != 0 && visibleLineCount(dims_) > 1)
            applyValorFormula(*db_, bars_, row, dims_, store::leadingNumber(valorMarca_), true);
    }
    // The locks are set after the values and the mark formula are in place, so the formula can
    // still write lines that end up locked.
    lockGeometryLines(dims_, bars_.text(BarCol::Figura, row));
    // Only lines with a positive value are coloured; lines still at zero or empty stay plain and
    // show what is left to type.
    for (int l = 1; l <= dims_.rowCount(); ++l)
        if (dims_.number(DimCol::Dim, l) > 0) colourValue(dims_, l);
    panelShown_ = !imagen.isEmpty();
    emit panelChanged();
}

void BarEntry::computeFormulas(int row) {
    const int last = lastVisibleLine(dims_);
    const double mark = store::leadingNumber(valorMarca_);
    if (!valorMarca_.isEmpty() && last == 1) dims_.setNumber(DimCol::Dim, 1, mark);
    for (int l = 1; l <= dims_.rowCount(); ++l) dims_.lock(DimCol::Dim, l, false);
    if (!valorMarca_.isEmpty() && visibleLineCount(dims_) > 1)
        applyValorFormula(*db_, bars_, row, dims_, mark, false);
    lockGeometryLines(dims_, bars_.text(BarCol::Figura, row));
    emit lengthChanged();
}

// Only a shape with a letter group gets a composed MarcaL from size, quality, length and that
// group. For any other shape, MarcaL is left as it was.
void BarEntry::composeMark(int row) {
    const QString forma = formaOfShape(*db_, bars_.text(BarCol::Figura, row));
    if (forma.isEmpty()) return;
    bars_.setText(BarCol::MarcaL, row,
                  composeBarMark(bars_.text(BarCol::Diametro, row),
                                 bars_.text(BarCol::Calidad, row),
                                 bars_.number(BarCol::Longitud, row), forma));
}

// The mark is checked against the element's client and obra with the row's bar data. An empty
// answer keeps the MarcaL the row already has.
void BarEntry::registerMark(int row) {
    const ElementKey k = key();
    const QString mark = ValidarMarca(*db_, k.cliente, k.obra, barRowOf(bars_, row));
    if (!mark.isEmpty()) bars_.setText(BarCol::MarcaL, row, mark);
}

// firstZeroLine gives 0 when no line is zero, so a fully typed panel sends the focus back to the
// bar grid.
void BarEntry::focusFirstZero() {
    if (const int zero = firstZeroLine(dims_)) {
        dims_.setActiveCell(DimCol::Dim, zero);
        requestFocus(Focus::Dimensions);
    } else {
        requestFocus(Focus::Bars);
    }
}

// ---------------------------------------------------------------- shapes

void BarEntry::pageShapeChosen(const QString& code) {
    // The pages are hidden before the edit runs, so any prompt raised by the header or row checks
    // appears over the grid.
    emit pagesRequested(Pages::Hide);
    shapeChosen(code, false);
}

// With no active row, row 1 is used. runEdit checks the header and the previous row first and
// empties the cell if they fail. With emptySlots, the slot columns from FirstSlot on are cleared
// so values of the previous shape do not mix with the new one.
void BarEntry::shapeChosen(const QString& code, bool emptySlots) {
    const int r = std::max(1, bars_.activeRow());
    runEdit(BarCol::Figura, r, [&] {
        if (emptySlots) bars_.clearRow(r, BarCol::FirstSlot, BarCol::Count);
        bars_.setText(BarCol::Figura, r, code);
        applyShape(r, code, false);
    });
}

// The catalogue grid needs the store. Without one, the choice is ignored.
void BarEntry::catalogueShapeChosen(const QString& code) {
    if (!db_) return;
    guarded([&] {
        const int r = std::max(1, bars_.activeRow());
        const QString typed = bars_.text(BarCol::Marca, r).toUpper();
        // A mark being typed ("567" and the shape to come) is completed with
        // the shape's letter group.
        if (typed.size() > 1 && typed.right(2).at(0).isDigit() && typed.right(1).at(0).isDigit()) {
            const QString forma = formaOfShape(*db_, code);
            bars_.userEdit(BarCol::Marca, r, forma.isEmpty() ? typed : typed + forma);
            return;
        }
        // A shape needs a diameter first; without one, the choice is refused and the row is left
        // unchanged.
        if (bars_.isEmpty(BarCol::Diametro, r)) {
            prompter_.error(
                QStringLiteral("Debe seleccionar el Diametro para seleccionar la figura"));
            return;
        }
        shapeChosen(code, true);
    });
}

// When the row already has a shape, leaving just hides the pages. Otherwise a No keeps the pages
// open, and a Yes hides them and empties the whole row.
void BarEntry::leavePages() {
    const int r = std::max(1, bars_.activeRow());
    if (!bars_.isEmpty(BarCol::Figura, r)) {
        emit pagesRequested(Pages::Hide);
        return;
    }
    if (!prompter_.yes(kNoShapeChosen)) return;
    emit pagesRequested(Pages::Hide);
    emptyRow(r);
}

// A typed letter group is first turned into its shape code (upper-cased). If no shape matches, the
// code stays as typed. resolveCircleShape may ask the user and replace the code.
void BarEntry::applyShape(int row, QString code, bool typedAsCode) {
    if (!db_ || row < 1) return;
    dimRow_ = row;
    emit pagesRequested(Pages::Hide);
    if (const QString shape = shapeOfForma(*db_, code.toUpper()); !shape.isEmpty()) code = shape;
    code = aids::resolveCircleShape(prompter_, code);
    // Shape 502 offers 501 instead. The wording depends on whether the code was typed or picked,
    // and only a Yes changes the code.
    if (code == QLatin1String("502")) {
        const QString first =
            typedAsCode
                ? QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite estribos "
                                 "con ganchos a 90°.")
                : QStringLiteral("En zonas de riesgo sísmico el código NSR-10 no permite estribos "
                                 "sin ganchos .");
        if (prompter_.message(
                first + QStringLiteral("\n\nDesea cambiar por el estribo con ganchos a 135°"),
                ui::Icon::None, ui::Buttons::YesNo) == ui::Answer::Yes)
            code = QStringLiteral("501");
    }
    // The picture is cleared before loading, so the logo stays if the shape does not load.
    setPicture(QString());
    // A special shape is drawn by the user: its pages come first.
    if (code == QLatin1String("999") && !typedAsCode) emit pagesRequested(Pages::Show);
    const QString imagen = loadShapeIntoRow(*db_, bars_, row, code, dims_, key().cliente);
    // An empty Figura after loading means the shape was not applied. The panel stays hidden and no
    // mark is composed.
    if (bars_.text(BarCol::Figura, row).isEmpty()) return;
    setPicture(imagen);
    showPanel();
    composeMark(row);
    computeFormulas(row);
    // A regular shape with every line filled sends the focus to the bar grid. Shape 999, or any
    // remaining zero line, goes through focusFirstZero instead.
    if (code != QLatin1String("999") && firstZeroLine(dims_) == 0) requestFocus(Focus::Bars);
    else focusFirstZero();
}

// ---------------------------------------------------------------- dimensions

void BarEntry::checkValueRules(int row, int line, double value) {
    // Each broken rule opens a dialog that is answered through the prompter until it closes. Si
    // only updates the flags, No replaces the value, and Aceptar closes the dialog. The flags are
    // gathered across all rules and written once at the end.
    const QString size = bars_.text(BarCol::Diametro, row);
    const QString shape = bars_.text(BarCol::Figura, row);
    ProblemFlags flags = rowFlags(bars_, row);
    for (const Rule& rule :
         brokenRules(*db_, size, shape, dims_.text(DimCol::Letra, line), value)) {
        RuleDialog dialog(*db_, size, shape, dims_.text(DimCol::Cara, line), value);
        if (!dialog.open(rule)) continue;
        // While a rule question is on screen, leaveDimensions does nothing, so the focus change
        // the prompt causes cannot start the leave checks. The previous value is restored when
        // each rule is done.
        QScopedValueRollback<bool> open(ruleDialogOpen_, true);
        while (dialog.isOpen()) {
            switch (ruleAnswer(dialog, prompter_.choose(ruleChoice(dialog)))) {
            case RuleAnswer::Si: dialog.yes(flags); break;
            case RuleAnswer::No:
                dims_.setNumber(DimCol::Dim, line, dialog.no(flags));
                if (!dims_.isEmpty(DimCol::Longitud, 1))
                    bars_.setNumber(BarCol::Longitud, row,
                                    store::roundHalfEven(cutLength(dims_), 0));
                if (line <= kSlots)
                    bars_.setNumber(BarCol::slotValor(line), row, dims_.number(DimCol::Dim, line));
                break;
            case RuleAnswer::Aceptar: dialog.accept(); break;
            }
        }
    }
    setRowFlags(bars_, row, flags);
}

// handling_ blocks re-entry: the geometry values dimensionTyped writes into the grid would
// otherwise be handled as new edits. Only the outer edit is counted.
void BarEntry::dimensionEdited(int line) {
    if (handling_) return;
    ++dimensionEdits_;
    guarded([&] {
        QScopedValueRollback<bool> busy(handling_, true);
        dimensionTyped(line);
    });
}

void BarEntry::dimensionEnter(int line) {
    // Enter re-runs the edit only on the last visible line, the one whose value completes the row;
    // Enter elsewhere is ignored.
    if (line >= 1 && line == lastVisibleLine(dims_)) dimensionEdited(line);
}

// Only locked lines of type "L" refuse typing; any other locked line lets the key through.
bool BarEntry::typingRefused(int line) {
    if (line < 1 || !dims_.isLocked(DimCol::Dim, line) ||
        dims_.text(DimCol::Tipo, line) != QLatin1String("L"))
        return false;
    prompter_.warning(QStringLiteral("Esta trabajando con Gancho Estandar. Si desea cambiar la "
                                     "medida del gancho debe deshabilitar la "
                                     "casilla de Gancho Estandar"));
    return true;
}

// The row comes from dimRow_. After a reset it is 0, so nothing runs.
void BarEntry::dimensionTyped(int line) {
    const int row = dimRow_;
    if (!db_ || row < 1 || line < 1 || line > dims_.rowCount()) return;
    const QString size = bars_.text(BarCol::Diametro, row);
    const QString shape = bars_.text(BarCol::Figura, row);
    const double v = dims_.number(DimCol::Dim, line);
    if (line == 1) bars_.clearCell(BarCol::Fabricacion, row);
    const Dimension typed{dims_.text(DimCol::Letra, line), dims_.text(DimCol::Tipo, line), v};
    // A No puts the value back to 0 and stops. A Yes marks the row for transport "3".
    if (const auto ask = dimensionLengthQuestion(shape, size, typed)) {
        if (!showNotices({*ask})) {
            dims_.setNumber(DimCol::Dim, line, 0);
            return;
        }
        bars_.setText(BarCol::Transporte, row, QStringLiteral("3"));
    }
    // An empty cell skips the value checks but still recomputes the geometry. A value of zero or
    // below shows the notice, returns the focus to the dimension grid, and writes nothing to the
    // bar row.
    if (!dims_.isEmpty(DimCol::Dim, line)) {
        if (v <= 0) {
            showNotices({zeroDimensionNotice()});
            requestFocus(Focus::Dimensions);
            return;
        }
        colourValue(dims_, line);
        if (line <= kSlots) {
            bars_.setNumber(BarCol::slotValor(line), row, v);
            bars_.setText(BarCol::slotTipo(line), row, typed.type);
        }
        if (!dims_.isEmpty(DimCol::Longitud, 1))
            bars_.setNumber(BarCol::Longitud, row, store::roundHalfEven(cutLength(dims_), 0));
        checkValueRules(row, line, v);
    }
    // Angles and chords that follow from the typed sides.
    std::vector<double> values;
    for (int l = 1; l <= dims_.rowCount(); ++l) values.push_back(dims_.number(DimCol::Dim, l));
    const Geometry g = computeGeometry(shape, values);
    // Results for lines beyond the grid are dropped.
    for (const GeometryValue& gv : g.values)
        if (gv.line <= dims_.rowCount()) dims_.setNumber(DimCol::Dim, gv.line, gv.value);
    if (g.notice) showNotices({*g.notice});
    if (g.transport) bars_.setText(BarCol::Transporte, row, QStringLiteral("3"));
    if (v != 0 && line == lastVisibleLine(dims_)) completeRow(row);
    emit lengthChanged();
}

// Transport notices are shown in order. A KeepStraightOverTwelve notice answered with anything but
// Yes empties the row and the panel, and the later notices are skipped.
void BarEntry::completeRow(int row) {
    const QString size = bars_.text(BarCol::Diametro, row);
    const QString shape = bars_.text(BarCol::Figura, row);
    const TransportCheck check =
        checkTransport(shape, size, dimensionLines(dims_), rowFlags(bars_, row));
    for (const Notice& n : check.notices) {
        const ui::Answer a = prompter_.message(n.text, n.icon, n.buttons, n.title);
        if (n.ask == Ask::KeepStraightOverTwelve && a != ui::Answer::Yes) {
            emptyRow(row);
            resetDimensions();
            return;
        }
    }
    ProblemFlags flags = check.flags;
    if (const auto made =
            clientBarNotice(*db_, key().cliente, shape, size, dimensionLines(dims_))) {
        showNotices({*made});
        // A notice from the client's own bars raises problem flag 2 on top of the transport flags.
        flags.raise(2);
    }
    setRowFlags(bars_, row, flags);
    copyLinesToRow(dims_, bars_, row);
    bars_.setNumber(BarCol::Longitud, row, store::roundHalfEven(cutLength(dims_), 0));
    composeMark(row);
    registerMark(row);
    paint(row);
    // A row merged into an earlier identical one is emptied, so the panel is reset and the cursor
    // stays where it is.
    if (mergeIdenticalRow(row)) {
        resetDimensions();
        return;
    }
    if (!bars_.isEmpty(BarCol::Cantidad, row)) {
        resetDimensions();
        // With a piece count, the cursor moves to the next row's mark; on the last row it stays on
        // that row. Without one, it waits in Cantidad.
        bars_.setActiveCell(BarCol::Marca, std::min(row + 1, bars_.rowCount()));
    } else {
        bars_.setActiveCell(BarCol::Cantidad, row);
    }
    requestFocus(Focus::Bars);
}

void BarEntry::leaveDimensions() {
    const int row = dimRow_;
    // Nothing happens without a row or lines, or while a rule question is open.
    if (!db_ || row < 1 || dims_.rowCount() == 0 || ruleDialogOpen_) return;
    guarded([&] {
        // Zero lines only bring a reminder. The lines are still copied to the row and it is
        // painted below.
        if (firstZeroLine(dims_) != 0) {
            prompter_.info(QStringLiteral("Recuerde que no se deben dejar valores en 0"));
        } else {
            ProblemFlags flags = rowFlags(bars_, row);
            checkAllRules(*db_, bars_.text(BarCol::Diametro, row), bars_.text(BarCol::Figura, row),
                          dimensionLines(dims_), flags);
            setRowFlags(bars_, row, flags);
            const MarkOnLeave check = checkMarkOnLeave(
                *db_, bars_.text(BarCol::Diametro, row), bars_.text(BarCol::Calidad, row),
                bars_.text(BarCol::Figura, row), bars_.number(BarCol::Longitud, row),
                bars_.text(BarCol::Marca, row), supplierMarks_);
            showNotices(check.notices);
            // When the leave check rejects the mark, the row and the panel are both emptied and
            // nothing is copied.
            if (check.emptyRow) {
                emptyRow(row);
                resetDimensions();
                return;
            }
            // A registered counter stays: "5300L1" is another bar than "5300L".
            if (check.barMark && !isCountedMark(bars_.text(BarCol::MarcaL, row), *check.barMark))
                bars_.setText(BarCol::MarcaL, row, *check.barMark);
        }
        copyLinesToRow(dims_, bars_, row);
        paint(row);
    });
}

// ---------------------------------------------------------------- marks

void BarEntry::typeMark(int row) {
    // dimRow_ is set even when the mark is refused.
    dimRow_ = row;
    const TypedMark t = editor::typeMark(*db_, bars_.text(BarCol::Marca, row), metreMarks_);
    // Notices are shown in order. KeepMarkOverTwelve answered with anything but Yes clears the
    // mark and skips the rest.
    for (const Notice& n : t.notices) {
        const ui::Answer a = prompter_.message(n.text, n.icon, n.buttons, n.title);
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
    // When the mark does not fill the row, only its transport value may have changed.
    if (!t.fillsRow()) return;

    // Fill the row from the mark.
    const QString transporte = bars_.text(BarCol::Transporte, row);
    bars_.setText(BarCol::Marca, row, t.mark);
    bars_.setText(BarCol::Diametro, row, t.decoded.size);
    applySize(bars_, row, *db_);
    bars_.setText(BarCol::Transporte, row, transporte);
    // valorMarca_ is set before applyShape so the formulas run inside it use the mark's length.
    valorMarca_ = store::formatNumber(t.decoded.length);
    bars_.setNumber(BarCol::Longitud, row, t.decoded.length);
    applyShape(row, t.shapeCode, true);
    if (bars_.text(BarCol::Figura, row).isEmpty()) return;
    // Shapes with fewer than four lines get their first lines from the decoded length; a mark
    // ending in 'R' is passed as such.
    if (dims_.rowCount() < 4) {
        const ShortShapeFill fill =
            fillShortShape(dims_.rowCount(), dims_.number(DimCol::Dim, 1),
                           dims_.rowCount() >= 3 ? dims_.number(DimCol::Dim, 3) : 0,
                           t.decoded.length, t.mark.endsWith(QLatin1Char('R')));
        if (fill.line1) dims_.setNumber(DimCol::Dim, 1, *fill.line1);
        if (fill.line2 && dims_.rowCount() >= 2) dims_.setNumber(DimCol::Dim, 2, *fill.line2);
        if (fill.slot2) bars_.setNumber(BarCol::slotValor(2), row, *fill.slot2);
    }
    // Line 1 is checked as a typed dimension: its value rules ask.
    if (!bars_.text(BarCol::NFigura, row).contains(QLatin1String("mm")) && dims_.rowCount() >= 1 &&
        dims_.number(DimCol::Dim, 1) > 0)
        checkValueRules(row, 1, dims_.number(DimCol::Dim, 1));
    computeFormulas(row);
    // The cut length is used when positive, otherwise the decoded length, rounded half-even to
    // whole units.
    bars_.setNumber(
        BarCol::Longitud, row,
        store::roundHalfEven(cutLength(dims_) > 0 ? cutLength(dims_) : t.decoded.length, 0));
    // With no zero line the row is complete: it is checked, its flags written, its mark
    // registered, and the cursor moves to NFigura. Otherwise the focus goes to the first zero
    // line.
    if (firstZeroLine(dims_) == 0) {
        copyLinesToRow(dims_, bars_, row);
        ProblemFlags flags = rowFlags(bars_, row);
        checkAllRules(*db_, t.decoded.size, bars_.text(BarCol::Figura, row), dimensionLines(dims_),
                      flags);
        const TransportCheck check = checkTransport(bars_.text(BarCol::Figura, row), t.decoded.size,
                                                    dimensionLines(dims_), flags);
        showNotices(check.notices);
        setRowFlags(bars_, row, check.flags);
        registerMark(row);
        bars_.setActiveCell(BarCol::NFigura, row);
    } else {
        focusFirstZero();
    }
    paint(row);
}

void BarEntry::piecesTyped(int row) {
    // Lines are copied only when the panel belongs to this row.
    if (row == dimRow_) copyLinesToRow(dims_, bars_, row);
    // Without supplier marks, the cursor goes to Longitud and the panel is kept.
    if (!supplierMarks_) {
        bars_.setActiveCell(BarCol::Longitud, row);
        return;
    }
    bool negative = false;
    // Any negative length line makes the mark invalid and empties the row.
    for (const Dimension& d : dimensionLines(dims_))
        negative = negative || (d.isLength() && d.number() < 0);
    if (negative) {
        prompter_.error(QStringLiteral(
            "Esta marca genera un valor negativo por lo tanto no es valida, la Fila se borrara"));
        emptyRow(row);
    } else if (row == dimRow_ && firstZeroLine(dims_) != 0) {
        prompter_.error(QStringLiteral("Se encuentran cotas sin valores por favor revise"));
        focusFirstZero();
        return;
    } else if (!bars_.isEmpty(BarCol::Figura, row)) {
        registerMark(row);
        // The row is done: the next one starts at its mark.
        if (!mergeIdenticalRow(row) && row < bars_.rowCount())
            bars_.setActiveCell(BarCol::Marca, row + 1);
    }
    // Every other branch ends here with the panel emptied.
    resetDimensions();
}

} // namespace editor
