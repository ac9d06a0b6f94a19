/*
 * Turns parsed text lines into list elements and typed bar rows, and reports the outcome. run
 * opens one store transaction, makes sure the list's header row exists, then passes each line in
 * order to runLine. Item lines insert element rows. Element headers save the grid's current
 * element and load the next element's key. Bar lines are typed into the grid through the editor's
 * own edit path. row_ is the shared cursor into the grid: it stays unset until a header matches an
 * element, and after that it holds the next free row. summary_ collects the counts and line
 * numbers that describe later turns into report lines.
 */
#include "import/text/ImportarTexto.h"

#include "editor/bars/bargrid.h"
#include "editor/shapes/dimensions.h"
#include "editor/storage/persistence.h"
#include "store/numbers.h"

#include <QFile>

namespace import::text {

namespace BarCol = editor::BarCol;

// Packs the grade question as a choice named kGradeDialog, with the six box names as options in
// the same bit order that gradesOfAnswer reads.
ui::Choice gradeChoice() {
    ui::Choice c;
    c.dialog = kGradeDialog;
    c.text = QStringLiteral("Calidad del acero");
    c.options = kGradeBoxes;
    return c;
}

GradeBoxes gradesOfAnswer(int answer) {
    GradeBoxes g{};
    // A negative answer (dialog closed) leaves all six boxes unticked, because the answer >= 0
    // test guards every bit. Otherwise box i is bit i, so an answer of 5 (binary 101) ticks boxes
    // 0 and 2.
    for (int i = 0; i < 6; ++i) g[i] = answer >= 0 && (answer & (1 << i));
    return g;
}

int answerOfGrades(const GradeBoxes& ticked) {
    // Inverse of gradesOfAnswer: ticking boxes 0, 2 and 4 gives 1 + 4 + 16 = 21.
    int answer = 0;
    for (int i = 0; i < 6; ++i)
        if (ticked[i]) answer |= 1 << i;
    return answer;
}

QString failedPrecondition(const editor::ElementKey& list,
                           const std::optional<GradeBoxes>& grades) {
    // Checks run in a fixed order and only the first failure is returned, so an empty client hides
    // an empty project or list.
    if (list.cliente.isEmpty())
        return QStringLiteral("Para poder grabar es necesario que el Cliente este selecionado");
    if (list.obra.isEmpty())
        return QStringLiteral("Para poder grabar es necesario que la Obra este selecionada");
    if (list.lista.isEmpty())
        return QStringLiteral(
            "Para poder grabar es necesario que la Lista de Hierros este digitada");
    // Boxes come in pairs per diameter group (2g and 2g+1), and a group with neither grade ticked
    // fails. An answer of 21 ticks boxes 0, 2 and 4, so every group has a box and the check
    // passes. An answer of 3 leaves groups 1 and 2 empty and returns kNoGrade.
    if (grades)
        for (int group = 0; group < 3; ++group)
            if (!(*grades)[2 * group] && !(*grades)[2 * group + 1]) return kNoGrade;
    return QString();
}

namespace {

// Unless all is set, the list stops after 20 numbers and ends with an ellipsis: 25 lines print as
// the first 20 followed by …, while exactly 20 lines print in full.
QString lineList(const std::vector<int>& lines, bool all) {
    QStringList numbers;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!all && i == 20) {
            numbers << QStringLiteral("…");
            break;
        }
        numbers << QString::number(lines[i]);
    }
    return numbers.join(QStringLiteral(", "));
}

QString linesInBrackets(const std::vector<int>& lines, bool all) {
    // The label is singular or plural by count: [7] gives " (línea 7)" and [3, 9] gives " (líneas
    // 3, 9)".
    return (lines.size() == 1 ? QStringLiteral(" (línea ") : QStringLiteral(" (líneas ")) +
           lineList(lines, all) + QStringLiteral(")");
}

void addCount(QStringList& out, const QString& what, const std::vector<int>& lines, bool all,
              const QString& after = QString()) {
    // An empty list adds nothing, so a category the import never hit is absent from the report.
    if (lines.empty()) return;
    out << what + QString::number(lines.size()) + linesInBrackets(lines, all) + after;
}

} // namespace

QStringList describe(const TextImportSummary& s, bool all) {
    QStringList out;
    if (!s.problem.isEmpty()) out << s.problem;
    // A file that was never read, or a run the store failed, reports only its problem.
    if (!s.readFile) return out;
    QString created = QStringLiteral("Elementos creados: ") + QString::number(s.elementsCreated);
    if (!s.itemsKnown.empty())
        created += QStringLiteral(" (ya estaban en la cartilla: ") +
                   QString::number(s.itemsKnown.size()) + QStringLiteral(")");
    out << created;
    out << QStringLiteral("Elementos grabados: ") + QString::number(s.elementsSaved);
    QString typed = QStringLiteral("Barras digitadas: ") + QString::number(s.barsTyped);
    if (s.barsAdded > 0)
        typed += QStringLiteral(" (") + QString::number(s.barsAdded) +
                 QStringLiteral(" sumadas a la cantidad de una fila igual)");
    out << typed;
    // Refused bars carry more than a line number, so their lines are pulled out first to reuse
    // addCount.
    std::vector<int> refused;
    for (const BarRefused& r : s.barsRefused) refused.push_back(r.line);
    // Refused bars are the one category printed even at zero; addCount would skip an empty list.
    if (refused.empty()) out << QStringLiteral("Barras rechazadas: 0");
    addCount(out, QStringLiteral("Barras rechazadas: "), refused, all);
    addCount(out, QStringLiteral("Barras antes del primer elemento encontrado, no digitadas: "),
             s.barsWithoutElement, all);
    addCount(out, QStringLiteral("Elementos del archivo que no están entre los ítems: "),
             s.unknownHeaders, all, QStringLiteral("; sus barras siguen en el elemento anterior"));
    addCount(out, QStringLiteral("Barras omitidas por su código de figura (6 o 535): "),
             s.skippedCodes, all);
    addCount(
        out,
        QStringLiteral("Barras con un diámetro distinto al de su marca (queda el de la marca): "),
        s.otherSize, all);
    addCount(out, QStringLiteral("Barras con medidas que la marca no da, para completar: "),
             s.missingDimensions, all);
    addCount(out, QStringLiteral("Ítems sin identificador, no creados: "), s.itemsWithoutIdentifier,
             all);
    // stoppedAt is 0 after a full read, so either message appears only when the loop broke early;
    // cancelled tells the user's stop apart from a refused save.
    if (s.stoppedAt > 0 && s.cancelled)
        out << QStringLiteral("Importación detenida por el usuario en la línea ") +
                   QString::number(s.stoppedAt);
    else if (s.stoppedAt > 0)
        out << QStringLiteral("La importación se detuvo en la línea ") +
                   QString::number(s.stoppedAt) +
                   QStringLiteral(": el elemento anterior no se pudo grabar");
    if (s.elementOnScreen) out << kLastElementOnScreen;
    return out;
}

ImportarTexto::ImportarTexto(store::Database& db, ui::Prompter& prompter,
                             const TextImportSettings& settings)
    : db_(db), answers_(prompter), entry_(&db, answers_), key_(settings.key),
      cantidad_(settings.cantidad) {
    entry_.setVisibleRows(settings.visibleRows);
    entry_.loadCatalogue();
    // The file's marks are in the supplier's format whatever the project's
    // own marks are: decoding them is the only way a bar gets its length
    // and shape.
    entry_.setSupplierMarks(true);
    entry_.setMetreMarks(settings.metreMarks);
    entry_.setKey(key_);
    entry_.setQuantity(cantidad_);
    // The trimmed name is the Elemento that addItem writes for new item rows, until a Group line
    // replaces it.
    key_.elemento = key_.elemento.trimmed();
}

TextImportSummary ImportarTexto::runFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Either failure clears summary_ so a previous run's counts do not remain, leaves readFile
        // false and returns only the message.
        summary_ = {};
        summary_.problem = QStringLiteral("No se pudo abrir el archivo ") + path +
                           QStringLiteral(": ") + file.errorString();
        return summary_;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        summary_ = {};
        summary_.problem = QStringLiteral("No se pudo leer el archivo ") + path +
                           QStringLiteral(": ") + file.errorString();
        return summary_;
    }
    return run(parseText(bytes));
}

TextImportSummary ImportarTexto::run(const std::vector<TextLine>& lines) {
    // The summary and row cursor are reset, so one importer can run more than once.
    summary_ = {};
    summary_.readFile = true;
    row_.reset();
    try {
        auto tx = db_.transaction();
        const bool hasHeader =
            db_.scalar(QStringLiteral("Select 1 From Lista Where Cliente = ? And Obra = ? And "
                                      "Frente = ? And Lista = ?"),
                       {key_.cliente, key_.obra, key_.frente, key_.lista})
                .isValid();
        // The list header row is inserted only when missing, so importing into an existing list
        // does not duplicate it.
        if (!hasHeader)
            db_.execute(QStringLiteral(
                            "Insert Into Lista (Cliente, Obra, Frente, Lista) Values (?, ?, ?, ?)"),
                        key_.cliente, key_.obra, key_.frente, key_.lista);
        const int total = int(lines.size());
        for (int i = 0; i < total; ++i) {
            const TextLine& line = lines[size_t(i)];
            // progress is asked before each line; a false answer records the line not yet handled
            // as stoppedAt.
            if (progress && !progress(i, total)) {
                summary_.cancelled = true;
                summary_.stoppedAt = line.number;
                break;
            }
            if (!runLine(line)) {
                summary_.stoppedAt = line.number;
                break;
            }
        }
        if (progress) progress(total, total);
        // The commit also follows an early stop, so elements saved before a cancel or a refused
        // save are kept.
        tx.commit();
    } catch (const store::Error& e) {
        // A store failure becomes the summary's problem. readFile is cleared so the caller treats
        // it as a failed import, and row_ is cleared so no element is reported on screen.
        summary_.problem = e.described();
        summary_.readFile = false;
        row_.reset();
    }
    // row_ is set only in openElement, so this is true once any header matched an element.
    summary_.elementOnScreen = row_.has_value();
    summary_.said = answers_.said();
    return summary_;
}

bool ImportarTexto::runLine(const TextLine& line) {
    // Returns false only when openElement cannot save the previous element; every other kind
    // records into state or summary_ and goes on.
    switch (line.kind) {
    case TextLineKind::ItemsMarker:
    case TextLineKind::ElementsMarker: return true;
    case TextLineKind::Group: key_.elemento = editor::collapseBlanks(line.name); return true;
    case TextLineKind::Item: addItem(line); return true;
    case TextLineKind::ElementHeader: return openElement(line);
    case TextLineKind::Bar:
        if (row_) typeBar(line);
        else summary_.barsWithoutElement.push_back(line.number);
        return true;
    case TextLineKind::SkippedBar: summary_.skippedCodes.push_back(line.number); return true;
    }
    return true;
}

void ImportarTexto::addItem(const TextLine& line) {
    // The editor's own save collapses double blanks in the number: the row
    // written here must be the one that save replaces.
    const QString id = editor::collapseBlanks(line.name);
    if (id.isEmpty()) {
        summary_.itemsWithoutIdentifier.push_back(line.number);
        return;
    }
    // The identifier fills both Numero and Plano, and the same pair is checked first, so rerunning
    // the same file counts its items as known instead of inserting them again.
    const QVariantList where{key_.cliente,  key_.obra, key_.frente, key_.lista,
                             key_.elemento, id,        id};
    const bool known =
        db_.scalar(QStringLiteral("Select 1 From ListaD Where Tipo = 'FI' And Cliente = ? And "
                                  "Obra = ? And Frente = ? And Lista = ? And Elemento = ? And "
                                  "Numero = ? And Plano = ? Limit 1"),
                   where)
            .isValid();
    if (known) {
        summary_.itemsKnown.push_back(line.number);
        return;
    }
    // New element rows get mark '1', row 1, and the leading number of the file's quantity as
    // CantidadE.
    db_.execute(
        QStringLiteral(
            "Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, "
            "Marca, Fila, CantidadE) Values ('FI', ?, ?, ?, ?, ?, ?, ?, '1', 1, ?)"),
        key_.cliente, key_.obra, key_.frente, key_.lista, key_.elemento, id, id,
        store::leadingNumber(line.quantity));
    ++summary_.elementsCreated;
}

bool ImportarTexto::openElement(const TextLine& line) {
    const QString id = editor::collapseBlanks(line.name);
    // The lookup omits Elemento, so a header matches its item whichever group line created it.
    store::Cursor found =
        db_.query(QStringLiteral("Select Elemento, Numero, Plano, CantidadE From ListaD Where "
                                 "Tipo = 'FI' And Cliente = ? And Obra = ? And Frente = ? And "
                                 "Lista = ? And Numero = ? And Plano = ? Limit 1"),
                  key_.cliente, key_.obra, key_.frente, key_.lista, id, id);
    if (!found.next()) {
        // Its bars go on into the element on screen, unsaved.
        summary_.unknownHeaders.push_back(line.number);
        return true;
    }
    editor::ElementKey next = key_;
    next.elemento = found.text(u"Elemento");
    next.numero = found.text(u"Numero");
    next.plano = found.text(u"Plano");
    const QString cantidad = store::formatNumber(found.number(u"CantidadE"));
    const ui::Sheet& bars = entry_.bars();
    // The grid's element is saved only when row 1 has both a mark and a diameter. A refused save
    // returns false, which stops run at this header with the previous element still in the grid.
    if (!bars.isEmpty(BarCol::Marca, 1) && !bars.isEmpty(BarCol::Diametro, 1)) {
        answers_.setLine(line.number);
        if (!entry_.save()) return false;
        ++summary_.elementsSaved;
    }
    // Dimensions and grid are cleared before the new key and quantity are set, so the new element
    // starts at row 1 with none of the previous element's bars.
    entry_.resetDimensions();
    entry_.reset();
    entry_.setKey(next);
    entry_.setQuantity(cantidad);
    row_ = 1;
    return true;
}

bool ImportarTexto::storable(int row) const {
    const ui::Sheet& bars = entry_.bars();
    for (int c : {BarCol::Marca, BarCol::Diametro, BarCol::NFigura, BarCol::Cantidad})
        if (bars.isEmpty(c, row)) return false;
    // A row counts as kept only with mark, diameter, shape number and quantity filled and a
    // positive length.
    return bars.number(BarCol::Longitud, row) > 0;
}

// Types the mark as a user would and lets the editor fill the row from it. There are three
// outcomes. In the first, the editor merges the row into an equal one above, shown by the mark
// emptying after the quantity is entered. In the second, the row is storable and the cursor moves
// down. In the third, it is refused and deleted, so the next bar reuses the same row.
void ImportarTexto::typeBar(const TextLine& line) {
    ui::Sheet& bars = entry_.bars();
    const int row = *row_;
    answers_.setLine(line.number);
    // Counting the messages before typing lets a refusal take only a message this bar raised.
    const size_t before = answers_.said().size();
    bars.setActiveCell(BarCol::Marca, row);
    bars.userEdit(BarCol::Marca, row, line.mark);
    // Only when decoding the mark also gave a shape are the size and dimension checks made;
    // otherwise the row goes straight to the storable test.
    const bool filled = !bars.isEmpty(BarCol::Marca, row) && !bars.isEmpty(BarCol::Figura, row);
    bool missing = false;
    if (filled) {
        // The grid keeps the mark's diameter; the file's size is only compared, for the report.
        if (bars.text(BarCol::Diametro, row) != line.size)
            summary_.otherSize.push_back(line.number);
        // This is read before the quantity is entered. It is reported only if the row is then
        // kept.
        missing = editor::firstZeroLine(entry_.dimensions()) != 0;
        // The file gives no piece count: each of its bar lines is one bar.
        bars.setActiveCell(BarCol::Cantidad, row);
        bars.userEdit(BarCol::Cantidad, row, QStringLiteral("1"));
        if (bars.isEmpty(BarCol::Marca, row)) {
            // Added to the quantity of an equal row above: this row is free again.
            ++summary_.barsTyped;
            ++summary_.barsAdded;
            entry_.resetDimensions();
            return;
        }
    }
    if (storable(row)) {
        if (filled && missing) summary_.missingDimensions.push_back(line.number);
        ++summary_.barsTyped;
        // A bar kept in row 3 moves the cursor to row 4, and the dimensions are reset so the next
        // mark starts from none.
        row_ = row + 1;
        entry_.resetDimensions();
        return;
    }
    BarRefused refused{line.number, line.mark, QString()};
    // Only a message raised by this bar becomes the reason; otherwise the reason stays empty.
    if (answers_.said().size() > before) refused.reason = answers_.said().back().text;
    summary_.barsRefused.push_back(refused);
    // As the user removes a row the editor would not keep ("Borrar Fila").
    entry_.deleteRows({row});
}

} // namespace import::text
