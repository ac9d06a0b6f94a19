/*
 * Keeps one client shape on screen at a time: show() loads its number, name, unreadable note and
 * use count into the fields and its segments into the sheet, and lock() then freezes the grid
 * unless editable() holds. Each user action that reads or writes the store runs inside
 * storeAction, so a store::Error becomes an error message and a false result. The actions that
 * replace the shape on screen (setClient, choose, newShape, copyShape) first call leave(), so
 * unsaved edits are saved, dropped or kept. Typing reaches edited() through the sheet's onChange;
 * it normalises the cell, grows the grid and marks the shape dirty, and draft() reads the grid
 * back into the ClientShape that status(), drawing(), copyShape() and save() build on. The signals
 * ask for a redraw (changed), a refilled list (listChanged) or a catalogue update (shapesChanged).
 */
#include "editor/shapes/client/ShapeDesigner.h"

#include "editor/shapes/client/clientbending.h"

namespace editor {

namespace {

// Title of every message this file shows through the prompter.
const QString kTitle = QStringLiteral("Figuras del Cliente");

// True when any of the segment cells of the row holds text. draft() skips rows where it is false,
// and edited() uses it to decide whether the last row, once typed into, needs a fresh empty row
// below.
bool rowHasText(const ui::Sheet& s, int row) {
    for (int c = 1; c <= SegmentCol::Count; ++c)
        if (!s.isEmpty(c, row)) return true;
    return false;
}

} // namespace

// The constructor ends with lock(), so the grid starts locked: no shape is shown yet, and
// editable() is false while codigo_ is empty.
ShapeDesigner::ShapeDesigner(store::Database* db, ui::Prompter& prompter, QObject* parent)
    : QObject(parent), db_(db), prompter_(prompter), sheet_(SegmentCol::Count, 1) {
    sheet_.setColumnCaption(SegmentCol::Letra, QStringLiteral("Letra"));
    sheet_.setColumnCaption(SegmentCol::Tipo, QStringLiteral("Tipo"));
    sheet_.setColumnCaption(SegmentCol::Angulo, QStringLiteral("Ángulo"));
    // A plain cell, not a drop-down: a key typed over the usual "Recta"
    // replaces it, as "G" for a hook must.
    sheet_.setColumnWidth(SegmentCol::Letra, 50);
    sheet_.setColumnWidth(SegmentCol::Tipo, 90);
    sheet_.setColumnWidth(SegmentCol::Angulo, 80);
    // Every cell change goes through edited(), which ignores the changes made while show() fills
    // the grid.
    sheet_.onChange = [this](int col, int row) { edited(col, row); };
    lock();
}

// Empty without a database. Otherwise there is one entry per row of Empresas, sorted by name and
// then by code, so equal names keep a fixed order.
std::vector<ClientChoice> ShapeDesigner::clients() const {
    std::vector<ClientChoice> out;
    if (!db_) return out;
    store::Cursor c =
        db_->query(QStringLiteral("SELECT Codigo, Nombre FROM Empresas ORDER BY Nombre, Codigo"));
    while (c.next()) out.push_back({c.text(u"Codigo"), c.text(u"Nombre")});
    return out;
}

// All three conditions must hold: a shape is on screen, it was read without trouble, and no list
// row uses it. Example: a shape used by 3 rows has uses_ equal to 3 and stays locked.
bool ShapeDesigner::editable() const {
    return !codigo_.isEmpty() && unreadable_.isEmpty() && uses_ == 0;
}

// Every user action that touches the store: a failure is told and the
// screen stays as it was.
template <typename F> static bool storeAction(ui::Prompter& prompter, F&& action) {
    // A false returned by the action itself, such as a cancelled dialog or a failed check, passes
    // through unchanged. Only a store::Error is turned into a message and false.
    try {
        return action();
    } catch (const store::Error& e) {
        prompter.error(e.described(), kTitle);
        return false;
    }
}

// leave() runs before cliente_ changes, so a Cancel keeps both the old client and its unsaved
// shape. On success the new client's list is read and its first shape shown.
bool ShapeDesigner::setClient(const QString& cliente) {
    if (!db_) return false;
    return storeAction(prompter_, [&] {
        if (!leave()) return false;
        cliente_ = cliente;
        showFirst();
        return true;
    });
}

bool ShapeDesigner::choose(const QString& codigo) {
    // Choosing the shape already shown does nothing and returns true, unless that shape is an
    // unsaved new one. A number the store cannot load returns false with the current shape still
    // shown.
    if (!db_ || (codigo == codigo_ && !isNew_)) return true;
    return storeAction(prompter_, [&] {
        if (!leave()) return false;
        const auto shape = loadClientShape(*db_, cliente_, codigo);
        if (!shape) return false;
        show(*shape, false);
        return true;
    });
}

// Only rows with some text become segments. A row without a kind is read as Recta, and a row that
// segmentOf rejects is left out, so the draft can hold fewer segments than the grid has rows.
ClientShape ShapeDesigner::draft() const {
    ClientShape shape;
    shape.codigo = codigo_;
    shape.nombre = nombre_;
    shape.unreadable = unreadable_;
    for (int r = 1; r <= sheet_.rowCount(); ++r) {
        if (!rowHasText(sheet_, r)) continue;
        const QString kind = sheet_.text(SegmentCol::Tipo, r);
        const auto segment =
            segmentOf(sheet_.text(SegmentCol::Letra, r), kind.isEmpty() ? kRecta : kind,
                      sheet_.text(SegmentCol::Angulo, r));
        if (segment) shape.segments.push_back(*segment);
    }
    return shape;
}

// The checks run in a fixed order: no client, no shape, unreadable shape, shape in use, then the
// design check. Only a shape that passes all of them shows its letters as shapeLetters gives them,
// joined by commas.
QString ShapeDesigner::status() const {
    if (cliente_.isEmpty()) return QStringLiteral("Escoja el cliente");
    if (codigo_.isEmpty())
        return QStringLiteral("El cliente no tiene figuras propias: «Nueva» crea la primera");
    if (!unreadable_.isEmpty())
        return unreadable_ + QStringLiteral(". La figura se conserva como llegó.");
    if (uses_ > 0)
        return QStringLiteral("Se usa en %1 filas de las listas del cliente y no se puede "
                              "cambiar: «Copiar» hace una copia que sí")
            .arg(uses_);
    const ClientShape shape = draft();
    if (const QString p = designProblem(shape); !p.isEmpty()) return p;
    return QStringLiteral("Medidas: %1").arg(shapeLetters(shape).join(QStringLiteral(", ")));
}

// Sketched from the grid as it stands, with sample values, so unsaved edits show at once.
BendingShape ShapeDesigner::drawing() const {
    const ClientShape shape = draft();
    return draftSketch(shape);
}

// The number is taken before the name is asked, so askName can check the name against that shape.
// The new shape is shown unsaved and dirty, so leaving it without saving prompts.
bool ShapeDesigner::newShape() {
    if (!db_) return false;
    if (cliente_.isEmpty()) {
        prompter_.error(QStringLiteral("Escoja primero el cliente"), kTitle);
        return false;
    }
    return storeAction(prompter_, [&] {
        if (!leave()) return false;
        ClientShape shape;
        shape.codigo = nextShapeNumber(*db_, cliente_);
        shape.nombre =
            askName(QStringLiteral("Nombre de la nueva figura"), QString(), shape.codigo);
        if (shape.nombre.isEmpty()) return false;
        show(shape, true);
        dirty_ = true;
        return true;
    });
}

// The copy is drawn from the grid after leave() and is stored at once. It is then shown as a
// stored shape, with its use count read for the new number.
bool ShapeDesigner::copyShape() {
    if (!db_ || codigo_.isEmpty()) return false;
    return storeAction(prompter_, [&] {
        if (!leave()) return false;
        ClientShape copy = draft();
        if (const QString p = designProblem(copy); !p.isEmpty()) {
            prompter_.error(QStringLiteral("No se puede copiar: ") + p, kTitle);
            return false;
        }
        copy.codigo = nextShapeNumber(*db_, cliente_);
        copy.nombre = askName(QStringLiteral("Nombre de la copia"),
                              QStringLiteral("Copia de ") + nombre_, copy.codigo);
        if (copy.nombre.isEmpty()) return false;
        saveClientShape(*db_, cliente_, copy);
        reloadList();
        show(copy, false);
        emit listChanged();
        emit shapesChanged(cliente_);
        return true;
    });
}

// Renaming does not go through leave(), so the segments on screen stay as they are. An unsaved new
// shape only changes its name in memory; the store and the catalogue are told only for a stored
// shape.
bool ShapeDesigner::renameShape() {
    if (!db_ || codigo_.isEmpty()) return false;
    return storeAction(prompter_, [&] {
        const QString name = askName(QStringLiteral("Nuevo nombre de la figura"), nombre_, codigo_);
        // A cancelled or unchanged name returns false without any signal.
        if (name.isEmpty() || name == nombre_) return false;
        if (!isNew_) renameClientShape(*db_, cliente_, codigo_, name);
        nombre_ = name;
        reloadList();
        emit listChanged();
        if (!isNew_) emit shapesChanged(cliente_);
        emit changed();
        return true;
    });
}

// A shape in use is refused before the confirmation is asked.
bool ShapeDesigner::deleteShape() {
    if (!db_ || codigo_.isEmpty()) return false;
    return storeAction(prompter_, [&] {
        if (uses_ > 0) {
            prompter_.error(QStringLiteral("La figura %1 se usa en %2 filas de las listas del "
                                           "cliente: no se puede borrar")
                                .arg(nombre_)
                                .arg(uses_),
                            kTitle);
            return false;
        }
        if (!prompter_.yes(QStringLiteral("¿Desea borrar la figura %1?").arg(nombre_),
                           ui::Icon::Question, kTitle))
            return false;
        // An unsaved new shape exists only on screen, so it is dropped without touching the store
        // and without shapesChanged. In both cases the client's first shape, or none, takes its
        // place.
        const bool stored = !isNew_;
        if (stored) deleteClientShape(*db_, cliente_, codigo_);
        dirty_ = false;
        showFirst();
        if (stored) emit shapesChanged(cliente_);
        return true;
    });
}

// editable() is checked first, so a locked shape reports the reason given by status(). Then the
// design and the name are checked in that order, and the first problem found is shown. A
// successful save turns a new shape into a stored one, clears dirty_ and refreshes the list.
bool ShapeDesigner::save() {
    if (!db_ || codigo_.isEmpty()) return false;
    return storeAction(prompter_, [&] {
        if (!editable()) {
            prompter_.error(status(), kTitle);
            return false;
        }
        const ClientShape shape = draft();
        for (const QString& p :
             {designProblem(shape), nameProblem(*db_, cliente_, codigo_, nombre_)})
            if (!p.isEmpty()) {
                prompter_.error(p, kTitle);
                return false;
            }
        saveClientShape(*db_, cliente_, shape);
        isNew_ = false;
        dirty_ = false;
        reloadList();
        emit listChanged();
        emit shapesChanged(cliente_);
        emit changed();
        return true;
    });
}

// Yes succeeds only if save() does, so a shape that fails its checks stops the caller from moving
// on. No drops the edits by clearing dirty_ without touching the grid. Any other answer returns
// false.
bool ShapeDesigner::leave() {
    if (!dirty_) return true;
    const ui::Answer a =
        prompter_.message(QStringLiteral("¿Desea grabar los cambios de la figura %1?").arg(nombre_),
                          ui::Icon::Question, ui::Buttons::YesNoCancel, kTitle);
    if (a == ui::Answer::Yes) return save();
    if (a == ui::Answer::No) {
        dirty_ = false;
        return true;
    }
    return false;
}

// Example: from (Tipo, 4) Enter goes to (Angulo, 4); from (Angulo, 4) it goes to (Letra, 5).
std::pair<int, int> ShapeDesigner::nextCell(int col, int row) {
    if (col < SegmentCol::Angulo) return {col + 1, row};
    return {SegmentCol::Letra, row + 1};
}

// Changes made while show() loads the grid, and any row below 1, are ignored.
void ShapeDesigner::edited(int col, int row) {
    if (loading_ || row < 1) return;
    const QString typed = sheet_.text(col, row).trimmed();
    switch (col) {
    case SegmentCol::Letra: {
        // After upper-casing, only an empty cell or a single letter A to Z is accepted, so "b"
        // becomes "B". Anything else gets a warning and the cell is cleared.
        const QString letter = typed.toUpper();
        if (!letter.isEmpty() &&
            (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0) > u'Z')) {
            prompter_.warning(
                QStringLiteral("La letra de un tramo es una sola letra de la A a la Z"), kTitle);
            sheet_.clearCell(col, row);
            break;
        }
        sheet_.setText(col, row, letter);
        // What a segment usually is, so that Enter takes it: a leg, the
        // first drawn to the right, the others turning left.
        if (!letter.isEmpty() && sheet_.isEmpty(SegmentCol::Tipo, row))
            sheet_.setText(SegmentCol::Tipo, row, kRecta);
        if (!letter.isEmpty() && sheet_.isEmpty(SegmentCol::Angulo, row))
            sheet_.setText(SegmentCol::Angulo, row,
                           row == 1 ? QStringLiteral("0") : QStringLiteral("90"));
        break;
    }
    case SegmentCol::Tipo:
        // An emptied kind is left empty; draft() reads it as Recta.
        if (typed.isEmpty()) break;
        // The typed text is replaced by the kind's standard spelling, so a short form such as
        // those in the warning becomes the full word.
        if (const auto kind = kindOf(typed)) {
            sheet_.setText(col, row, kindText(*kind));
        } else {
            prompter_.warning(
                QStringLiteral("El tipo de un tramo es Recta, Gancho o Arco (R, G o A)"), kTitle);
            sheet_.clearCell(col, row);
        }
        break;
    case SegmentCol::Angulo:
        if (typed.isEmpty()) break;
        // The angle is checked by reading it as a straight segment with no letter. It is then
        // written back in the form directionText gives, so every accepted angle is shown one way.
        if (const auto segment = segmentOf(QString(), kRecta, typed)) {
            sheet_.setText(col, row, directionText(*segment));
        } else {
            prompter_.warning(QStringLiteral("El ángulo es un número de grados, positivo a la "
                                             "izquierda y negativo a la derecha, o Derecha, "
                                             "Arriba, Izquierda o Abajo"),
                              kTitle);
            sheet_.clearCell(col, row);
        }
        break;
    default: break;
    }
    // Once the last row holds text, an empty row is added below it, so there is always a free row
    // for the next segment.
    if (row == sheet_.rowCount() && rowHasText(sheet_, row)) sheet_.addRows(1);
    // Any edit, even a rejected one that cleared its cell, marks the shape dirty and asks for a
    // redraw.
    dirty_ = true;
    emit changed();
}

// loading_ stays true for the whole fill, so the setText calls below do not reach edited() and
// mark the shape dirty.
void ShapeDesigner::show(const ClientShape& shape, bool isNew) {
    loading_ = true;
    codigo_ = shape.codigo;
    nombre_ = shape.nombre;
    unreadable_ = shape.unreadable;
    isNew_ = isNew;
    // The use count is looked up only for a stored shape; a new or empty one counts 0.
    uses_ = (isNew || codigo_.isEmpty() || !db_) ? 0 : shapeUses(*db_, cliente_, codigo_);
    {
        ui::Sheet::Batch batch(sheet_);
        // Shrinking to 0 rows first drops the previous shape's rows. The grid is then sized to the
        // shape's rows plus one empty row, where the cursor waits for the next segment. Example: 3
        // rows give 4, with the cursor on the letter of row 4.
        sheet_.setMaxRows(0);
        const std::vector<ShapeRow> rows = rowsOf(shape);
        sheet_.setMaxRows(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = int(i + 1);
            sheet_.setText(SegmentCol::Letra, r, rows[i].medida);
            sheet_.setText(SegmentCol::Tipo, r, rows[i].tipo);
            sheet_.setText(SegmentCol::Angulo, r, rows[i].direccion);
        }
        sheet_.setActiveCell(SegmentCol::Letra, int(rows.size()) + 1);
    }
    // The lock follows editable() for the new shape, whose fields were set above.
    lock();
    dirty_ = false;
    loading_ = false;
    emit changed();
}

// With an empty list a default ClientShape is shown; its empty number makes status() say that the
// client has no shapes.
void ShapeDesigner::showFirst() {
    reloadList();
    std::optional<ClientShape> first;
    if (!shapes_.empty()) first = loadClientShape(*db_, cliente_, shapes_.front().codigo);
    show(first.value_or(ClientShape{}), false);
    emit listChanged();
}

void ShapeDesigner::reloadList() { shapes_ = listClientShapes(*db_, cliente_); }

// All columns lock or unlock together.
void ShapeDesigner::lock() {
    for (int c = 1; c <= SegmentCol::Count; ++c) sheet_.lockColumn(c, !editable());
}

// After each rejected name it asks again, offering the last text typed. The answer is trimmed, so
// an answer of only spaces counts as a cancel and returns empty.
QString ShapeDesigner::askName(const QString& prompt, const QString& suggested,
                               const QString& codigo) {
    QString typed = suggested;
    for (;;) {
        typed = prompter_.input(prompt, kTitle, typed).trimmed();
        if (typed.isEmpty()) return {};
        const QString problem = nameProblem(*db_, cliente_, codigo, typed);
        if (problem.isEmpty()) return typed;
        prompter_.error(problem, kTitle);
    }
}

} // namespace editor
