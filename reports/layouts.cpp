/*
 * Turns gathered ReportData into a Document for each ReportKind. A Document is a flat run of rows
 * with heights in millimetres; a row may point into a table of columns, a bar sketch or a mesh
 * drawing, and there is one weight chart. A Builder appends the rows in page order. Each report
 * function adds section, heading, column-title, line, subtotal and total rows, marking the level
 * each opens or closes: sections open 0, headings 1 and titles 2; subtotals close 1. buildDocument
 * runs the chosen function and then sets the page header.
 */
#include "reports/layouts.h"

#include "exchange/listexport/listrows.h"
#include "reports/totals.h"
#include "store/numbers.h"

#include <cmath>
#include <map>

namespace reports {

namespace {

// Heights of the rows, millimetres.
constexpr double kSectionHeight = 9;
constexpr double kHeadingHeight = 8;
constexpr double kTitlesHeight = 9;
constexpr double kBentHeight = 18;     // a bar drawn with its bends
constexpr double kStraightHeight = 10; // a straight bar's sketch is one line
constexpr double kPlainHeight = 6.5;
constexpr double kSubtotalHeight = 7;
constexpr double kTotalHeight = 8;
constexpr double kChartHeight = 85;
constexpr double kDrawingHeight = 70; // a mesh to scale with its dimensions

// Numbers go through store::formatThousands, with no decimals by default; kilograms always get two
// decimals.
QString num(double v, int decimals = 0) { return store::formatThousands(v, decimals); }
QString kg(double v) { return num(v, 2); }

// A straight bar's sketch is one line: its row can be low.
bool isStraight(const ReportLine& l) { return l.figura == QLatin1String("000"); }

// add returns the new row so callers can set its sketch, tint, opens or closes; they use it before
// the next add.
struct Builder {
    Document doc;

    // A sketch column of -1 means the table has no sketch column. The return value is the new
    // table's index, which rows store.
    int table(std::vector<Column> columns, int sketchColumn = -1) {
        doc.tables.push_back({std::move(columns), sketchColumn});
        return int(doc.tables.size()) - 1;
    }
    // A table of -1 is for rows outside any table, such as sections, headings, notes and spaces.
    Row& add(RowKind kind, double height, QStringList cells = {}, int table = -1) {
        Row r;
        r.kind = kind;
        r.height = height;
        r.cells = std::move(cells);
        r.table = table;
        doc.rows.push_back(std::move(r));
        return doc.rows.back();
    }
    void section(const QString& text) { add(RowKind::Section, kSectionHeight, {text}).opens = 0; }
    // The titles are copied from the table's columns, so one column list serves both the titles
    // and the lines.
    void titles(int t) {
        QStringList cells;
        for (const Column& c : doc.tables[size_t(t)].columns) cells << c.title;
        add(RowKind::ColumnTitles, kTitlesHeight, cells, t).opens = 2;
    }
    // withWeight false leaves out the "Peso" cell.
    void heading(const ReportElement& e, bool withWeight = true) {
        QString text = QStringLiteral("Elemento: %1    Número: %2    Plano: %3    Cantidad: %4")
                           .arg(e.elemento, e.numero, e.plano, num(e.cantidadE));
        QStringList cells{text};
        if (withWeight) cells << QStringLiteral("Peso: %1 kg").arg(kg(e.weight()));
        add(RowKind::Heading, kHeadingHeight, cells).opens = 1;
    }
    // Copies the bar's shape values and returns their index, which the caller stores in
    // Row::sketch.
    int sketch(const ReportLine& l) {
        doc.sketches.push_back(
            {l.figura, l.nFigura, l.diametro, l.longitud, l.dims, l.clientShape});
        return int(doc.sketches.size()) - 1;
    }
    void note(const QString& text) { add(RowKind::Note, kPlainHeight, {text}); }
    void space(double height = 4) { add(RowKind::Space, height); }
};

PageHeader pageHeader(ReportKind kind, const ReportHeader& h) {
    PageHeader p;
    p.title = captionOf(kind);
    // A name and code give "Norte (C01)"; a missing name leaves only the code.
    auto named = [](const QString& name, const QString& code) {
        return name.isEmpty() ? code : QStringLiteral("%1 (%2)").arg(name, code);
    };
    p.lines << QStringLiteral("Cliente: %1    Obra: %2")
                   .arg(named(h.clienteNombre, h.clienteCodigo), named(h.obraNombre, h.obraCodigo));
    QString second = QStringLiteral("Sector: %1    Cartilla: %2")
                         .arg(h.frente.isEmpty() ? kAllLists : h.frente, h.lista);
    if (kind == ReportKind::Problemas && h.problem) {
        // The array is indexed by the problem's integer value, so the four names must follow the
        // enum's order.
        static const char* const names[] = {"Todos", "Código", "Fabricación", "Transporte"};
        second += QStringLiteral("    Problemas: ") + QString::fromUtf8(names[int(*h.problem)]);
    }
    p.lines << second;
    p.date = h.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    return p;
}

// The elements, with a section for each list when the report covers several.
template <typename PerElement>
void eachElement(Builder& b, const ReportData& data, PerElement perElement) {
    // Sections appear when all lists are shown or no sector is set. The key joins sector and list
    // with a newline. A section is added for the first element and whenever the pair differs from
    // the previous element's, so elements must arrive grouped by list, or the same list opens
    // again.
    const bool sections = data.header.lista == kAllLists || data.header.frente.isEmpty();
    QString current;
    bool first = true;
    for (const ReportElement& e : data.elements) {
        const QString key = e.frente + QLatin1Char('\n') + e.lista;
        if (sections && (first || key != current))
            b.section(QStringLiteral("Cartilla: %1    Sector: %2").arg(e.lista, e.frente));
        current = key;
        first = false;
        perElement(e);
    }
    if (data.elements.empty()) b.note(QStringLiteral("No hay elementos en la selección."));
}

// Each flag is compared with its own code text, and several may apply, one per line in the cell;
// "3" and "33" both live in transporte, so only one of them can show.
QString problemsOf(const editor::ProblemFlags& f) {
    QStringList out;
    if (f.codigo == QLatin1String("1")) out << QStringLiteral("Código");
    if (f.fabricacion == QLatin1String("2")) out << QStringLiteral("Fabricación");
    if (f.transporte == QLatin1String("3")) out << QStringLiteral("Transporte");
    if (f.transporte == QLatin1String("33")) out << QStringLiteral("Transporte (revisar)");
    return out.join(QLatin1Char('\n'));
}

// withCode false is used by the distribution report, whose table has no code column, so code
// problems stay untinted there.
Tint tintOf(const editor::ProblemFlags& f, bool withCode = true) {
    // As the editor paints its rows: fabrication wins over transport.
    if (f.fabricacion == QLatin1String("2")) return Tint::Fabrication;
    if (f.transporte == QLatin1String("3")) return Tint::Transport;
    if (f.transporte == QLatin1String("33")) return Tint::TransportConcern;
    if (withCode && f.codigo == QLatin1String("1")) return Tint::Code;
    return Tint::None;
}

// A product's quantity: whole units plain, fractions of a kilo with two decimals.
QString amount(double quantity) { return num(quantity, quantity == std::round(quantity) ? 0 : 2); }
// With its unit of sale ("25 KG").
QString quantityOf(const ReportLine& l, double quantity) {
    return l.unidad.isEmpty() ? amount(quantity) : amount(quantity) + QLatin1Char(' ') + l.unidad;
}

// Falls back to marcaL when the product has no description.
QString productName(const ReportLine& l) {
    return l.descripcion.isEmpty() ? l.marcaL : l.descripcion;
}

// The sum by size and grade, stock products and meshes, and the total.
void sizeTable(Builder& b, const Totals& t, bool withShare) {
    std::vector<Column> cols = {{QStringLiteral("Diámetro"), 34, Align::Left},
                                {QStringLiteral("Calidad"), 26, Align::Center},
                                {QStringLiteral("Piezas"), 30, Align::Right},
                                {QStringLiteral("Longitud (m)"), 36, Align::Right},
                                {QStringLiteral("Peso (kg)"), 36, Align::Right}};
    if (withShare) cols.push_back({QStringLiteral("% del peso"), 30, Align::Right});
    const int table = b.table(cols);
    b.titles(table);
    // A share is 100·peso/total with one decimal, so 250 of 1000 kg gives 25.0. A zero total
    // leaves the cell empty rather than dividing by zero.
    const double total = t.peso();
    auto row = [&](RowKind kind, double height, QStringList cells, double peso) {
        cells << kg(peso);
        if (withShare) cells << (total > 0 ? num(100.0 * peso / total, 1) : QString());
        b.add(kind, height, cells, table);
    };
    // Pieces and metres are summed only over the size rows. Meshes add their pieces in the total
    // row; stock adds only weight, and the total weight comes from t.peso().
    double piezas = 0, metros = 0;
    for (const SizeTotal& s : t.bySize) {
        row(RowKind::Line, kPlainHeight,
            {sizeLabel(s.diametro), s.calidad, num(s.piezas), num(s.metros, 2)}, s.peso);
        piezas += s.piezas;
        metros += s.metros;
    }
    // The stock row shows only when its weight is nonzero; the mesh row shows when either its
    // weight or its pieces are nonzero.
    if (t.stockPeso != 0)
        row(RowKind::Line, kPlainHeight,
            {QStringLiteral("Productos de stock"), QString(), QString(), QString()}, t.stockPeso);
    if (t.meshPeso != 0 || t.meshPiezas != 0)
        row(RowKind::Line, kPlainHeight,
            {QStringLiteral("Mallas"), QString(), num(t.meshPiezas), QString()}, t.meshPeso);
    row(RowKind::Total, kTotalHeight,
        {QStringLiteral("Total"), QString(), num(piezas + t.meshPiezas), num(metros, 2)}, total);
    // The total row closes level 0.
    b.doc.rows.back().closes = 0;
}

Document verification(const ReportData& data) {
    Builder b;
    // Column 11, "Figura", is the sketch column. Bar rows are tall and get a sketch and a tint;
    // other lines are short, with the product name and unit in that column.
    const int table = b.table({{QStringLiteral("Marca"), 13, Align::Left},
                               {QStringLiteral("Marca\nZafro"), 19, Align::Left},
                               {QStringLiteral("Pos."), 14, Align::Left},
                               {QStringLiteral("Diám."), 10, Align::Center},
                               {QStringLiteral("Calidad"), 13, Align::Center},
                               {QStringLiteral("Cant.\nElem."), 11, Align::Right},
                               {QStringLiteral("Cant.\nTotal"), 12, Align::Right},
                               {QStringLiteral("Long.\nCorte\n(cm)"), 15, Align::Right},
                               {QStringLiteral("Peso\nUnit.\n(kg)"), 15, Align::Right},
                               {QStringLiteral("Peso\nTotal\n(kg)"), 17, Align::Right},
                               {QStringLiteral("Fig."), 9, Align::Center},
                               {QStringLiteral("Figura"), 44, Align::Left}},
                              11);
    eachElement(b, data, [&](const ReportElement& e) {
        b.heading(e);
        b.titles(table);
        for (const ReportLine& l : e.lines) {
            if (l.isBar()) {
                Row& r = b.add(RowKind::Line, isStraight(l) ? kStraightHeight : kBentHeight,
                               {l.marca, l.marcaL, l.posicion, l.diametro, l.calidad,
                                num(l.cantidad), num(l.total), num(l.longitud), kg(l.pesoU),
                                kg(l.pesoT), l.figura, l.nFigura},
                               table);
                r.sketch = b.sketch(l);
                r.tint = tintOf(l.flags);
            } else {
                b.add(RowKind::Line, kPlainHeight,
                      {l.marca, QString(), l.posicion, QString(), l.calidad, amount(l.cantidad),
                       amount(l.total), QString(), kg(l.pesoU), kg(l.pesoT), QString(),
                       l.unidad.isEmpty()
                           ? productName(l)
                           : QStringLiteral("%1 (%2)").arg(productName(l), l.unidad)},
                      table);
            }
        }
        // The element's subtotal closes the level its heading opened.
        b.add(RowKind::Subtotal, kSubtotalHeight,
              {QStringLiteral("Total elemento"), QString(), QString(), QString(), QString(),
               QString(), QString(), QString(), QString(), kg(e.weight()), QString(), QString()},
              table)
            .closes = 1;
    });
    b.space();
    b.section(QStringLiteral("Total por diámetro y calidad"));
    sizeTable(b, totalsOf(data), false);
    return std::move(b.doc);
}

Document summary(const ReportData& data) {
    Builder b;
    // The table includes weight shares. The chart merges grades of one diameter, ordered by
    // sizeBefore: 12 mm at 100 kg in one grade and 50 kg in another gives a single 150 kg bar. No
    // sizes means no chart row.
    const Totals t = totalsOf(data);
    sizeTable(b, t, true);
    std::map<QString, double, bool (*)(const QString&, const QString&)> bySize(sizeBefore);
    for (const SizeTotal& s : t.bySize) bySize[s.diametro] += s.peso;
    if (!bySize.empty()) {
        b.space(8);
        b.doc.chartTitle = QStringLiteral("Peso por diámetro (kg)");
        for (const auto& [size, peso] : bySize) b.doc.chart.push_back({sizeLabel(size), peso});
        b.add(RowKind::Chart, kChartHeight);
    }
    return std::move(b.doc);
}

Document distribution(const ReportData& data) {
    Builder b;
    const int table = b.table({{QStringLiteral("Marca"), 18, Align::Left},
                               {QStringLiteral("Marca\nZafro"), 22, Align::Left},
                               {QStringLiteral("Pos."), 14, Align::Left},
                               {QStringLiteral("Diám."), 14, Align::Center},
                               {QStringLiteral("Calidad"), 16, Align::Center},
                               {QStringLiteral("Piezas"), 18, Align::Right},
                               {QStringLiteral("Long.\n(cm)"), 20, Align::Right},
                               {QStringLiteral("Peso (kg)"), 22, Align::Right},
                               {QStringLiteral("Fabricación"), 22, Align::Center},
                               {QStringLiteral("Transporte"), 26, Align::Center}});
    // Grand totals gather across all elements. Pieces count only lines sold by unit, so an element
    // with none leaves its subtotal's pieces cell empty.
    double piezas = 0, peso = 0;
    eachElement(b, data, [&](const ReportElement& e) {
        b.heading(e);
        b.titles(table);
        double elementPiezas = 0;
        for (const ReportLine& l : e.lines) {
            // "PS" lines show their total with the unit of sale; other lines show a plain number.
            const bool product = l.tipo == QLatin1String("PS");
            const QString transporte =
                l.flags.transporte == QLatin1String("3")    ? QStringLiteral("Sí")
                : l.flags.transporte == QLatin1String("33") ? QStringLiteral("Revisar")
                                                            : QString();
            Row& r =
                b.add(RowKind::Line, kPlainHeight,
                      {l.marca, l.isBar() ? l.marcaL : productName(l), l.posicion,
                       l.isBar() ? l.diametro : QString(), l.calidad,
                       product ? quantityOf(l, l.total) : num(l.total),
                       l.isBar() ? num(l.longitud) : QString(), kg(l.pesoT),
                       l.flags.fabricacion == QLatin1String("2") ? QStringLiteral("Sí") : QString(),
                       transporte},
                      table);
            r.tint = tintOf(l.flags, false);
            // Pieces add with pieces: stock sold by the kilo or the metre does not count.
            if (exchange::saleOf(l.tipo, l.unidad) == exchange::Sale::ByUnit)
                elementPiezas += l.total;
        }
        b.add(RowKind::Subtotal, kSubtotalHeight,
              {QStringLiteral("Total elemento"), QString(), QString(), QString(), QString(),
               elementPiezas > 0 ? num(elementPiezas) : QString(), QString(), kg(e.weight()),
               QString(), QString()},
              table)
            .closes = 1;
        piezas += elementPiezas;
        peso += e.weight();
    });
    b.space();
    b.add(RowKind::Total, kTotalHeight,
          {QStringLiteral("Total a despachar"), QString(), QString(), QString(), QString(),
           num(piezas), QString(), kg(peso), QString(), QString()},
          table);
    b.note(QStringLiteral(
        "Fabricación: la barra pasa de la longitud comercial.    Transporte: la barra no cabe en "
        "el camión (Revisar: medidas al límite)."));
    return std::move(b.doc);
}

Document problems(const ReportData& data) {
    Builder b;
    const int table = b.table({{QStringLiteral("Marca"), 15, Align::Left},
                               {QStringLiteral("Marca\nZafro"), 22, Align::Left},
                               {QStringLiteral("Diám."), 10, Align::Center},
                               {QStringLiteral("Calidad"), 12, Align::Center},
                               {QStringLiteral("Cant.\nTotal"), 12, Align::Right},
                               {QStringLiteral("Long.\nCorte\n(cm)"), 15, Align::Right},
                               {QStringLiteral("Peso\nTotal\n(kg)"), 17, Align::Right},
                               {QStringLiteral("Problema"), 26, Align::Left},
                               {QStringLiteral("Fig."), 9, Align::Center},
                               {QStringLiteral("Figura"), 52, Align::Left}},
                              9);
    eachElement(b, data, [&](const ReportElement& e) {
        // There is no subtotal row here: the element's last row closes level 1. Sketches are only
        // made for bars, though every line gets a tall row.
        b.heading(e, false); // only some of its lines are shown
        b.titles(table);
        for (const ReportLine& l : e.lines) {
            Row& r = b.add(RowKind::Line, isStraight(l) ? kStraightHeight : kBentHeight,
                           {l.marca, l.marcaL, l.diametro, l.calidad, num(l.total), num(l.longitud),
                            kg(l.pesoT), problemsOf(l.flags), l.figura, l.nFigura},
                           table);
            if (l.isBar()) r.sketch = b.sketch(l);
            r.tint = tintOf(l.flags);
        }
        b.doc.rows.back().closes = 1;
    });
    b.space();
    b.note(QStringLiteral(
        "Código: una medida no cumple las reglas del catálogo.    Fabricación: la barra pasa de la "
        "longitud comercial."));
    b.note(QStringLiteral("Transporte: la barra no cabe en el camión."));
    return std::move(b.doc);
}

// The special meshes: each mesh element with its lines, each line drawn
// under it, the element's weight and the total.
Document meshSchedule(const ReportData& data) {
    Builder b;
    const int table = b.table({{QStringLiteral("Línea"), 10, Align::Center},
                               {QStringLiteral("Cantidad"), 19, Align::Right},
                               {QStringLiteral("Largo x Ancho (cm)"), 29, Align::Center},
                               {QStringLiteral("Longitudinal"), 22, Align::Center},
                               {QStringLiteral("Transversal"), 22, Align::Center},
                               {QStringLiteral("Alambres"), 18, Align::Center},
                               {QStringLiteral("Cuantía (mm²/m)"), 30, Align::Center},
                               {QStringLiteral("Peso Malla (kg)"), 24, Align::Right},
                               {QStringLiteral("Área (m²)"), 18, Align::Right},
                               {QStringLiteral("Peso (kg)"), 20, Align::Right}});
    // Same rule as eachElement. current starts empty while every key holds a newline, so the first
    // mesh always opens a section when sections are on.
    const bool sections = data.header.lista == kAllLists || data.header.frente.isEmpty();
    QString current;
    double kilos = 0, area = 0;
    for (const ReportMeshes& m : data.meshes) {
        const QString key = m.frente + QLatin1Char('\n') + m.lista;
        if (sections && key != current)
            b.section(QStringLiteral("Cartilla: %1    Sector: %2").arg(m.lista, m.frente));
        current = key;
        const meshes::MeshElement& e = m.element;
        b.add(RowKind::Heading, kHeadingHeight,
              {QStringLiteral("Mallas: %1    Cantidad: %2").arg(e.numero, num(e.meshes())),
               QStringLiteral("Peso: %1 kg").arg(kg(e.kilos()))})
            .opens = 1;
        b.titles(table);
        int fila = 0;
        for (const meshes::SpecialMeshLine& l : e.lines) {
            // formatNumber is used for dimensions and bar sizes, without the fixed decimals of num
            // and kg.
            auto n = [](double v) { return store::formatNumber(v); };
            b.add(RowKind::Line, kPlainHeight,
                  {QString::number(++fila), num(l.cantidad), n(l.dimLong) + " x " + n(l.dimTrans),
                   QStringLiteral("Ø%1 c/%2").arg(n(l.grafilLong), n(l.sepLong)),
                   QStringLiteral("Ø%1 c/%2").arg(n(l.grafilTrans), n(l.sepTrans)),
                   n(l.numGrafLong) + " x " + n(l.numGrafTrans),
                   n(l.cuantiaLongitudinal) + " / " + n(l.cuantiaTransversal),
                   kg(l.pesoUnitarioMalla), num(l.areaTotalMallas, 2), kg(l.pesoTotalMallas)},
                  table);
            // Each mesh line is followed by a Drawing row that points at its drawing by index.
            b.doc.drawings.push_back(meshes::sketchOf(l));
            b.add(RowKind::Drawing, kDrawingHeight).drawing = int(b.doc.drawings.size()) - 1;
        }
        b.add(RowKind::Subtotal, kSubtotalHeight,
              {QString(), num(e.meshes()), QString(), QString(), QString(), QString(), QString(),
               QString(), num(e.area(), 2), kg(e.kilos())},
              table)
            .closes = 1;
        kilos += e.kilos(), area += e.area();
    }
    // With no special meshes there is only the note, and no total row.
    if (data.meshes.empty()) {
        b.note(QStringLiteral("La selección no tiene mallas especiales."));
        return std::move(b.doc);
    }
    b.add(RowKind::Total, kTotalHeight,
          {QStringLiteral("Total"), QString(), QString(), QString(), QString(), QString(),
           QString(), QString(), num(area, 2), kg(kilos)},
          table);
    return std::move(b.doc);
}

} // namespace

// Any value outside the enum gives an empty caption.
QString captionOf(ReportKind kind) {
    switch (kind) {
    case ReportKind::Verificacion: return QStringLiteral("Listado De Verificación");
    case ReportKind::Resumen: return QStringLiteral("Resumen Por Diametro y Calidad");
    case ReportKind::Distribucion: return QStringLiteral("Listado de Distribucion");
    case ReportKind::Problemas: return QStringLiteral("Figuras con Problemas");
    case ReportKind::Mallas: return QStringLiteral("Mallas Especiales");
    }
    return QString();
}

// The name is matched after trimming and lowering, so " Resumen " works, but the accented
// "verificación" returns nullopt.
std::optional<ReportKind> reportKindNamed(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("verificacion")) return ReportKind::Verificacion;
    if (n == QLatin1String("resumen")) return ReportKind::Resumen;
    if (n == QLatin1String("distribucion")) return ReportKind::Distribucion;
    if (n == QLatin1String("problemas")) return ReportKind::Problemas;
    if (n == QLatin1String("mallas")) return ReportKind::Mallas;
    return std::nullopt;
}

Document buildDocument(ReportKind kind, const ReportData& data) {
    Document doc;
    switch (kind) {
    case ReportKind::Verificacion: doc = verification(data); break;
    case ReportKind::Resumen: doc = summary(data); break;
    case ReportKind::Distribucion: doc = distribution(data); break;
    case ReportKind::Problemas: doc = problems(data); break;
    case ReportKind::Mallas: doc = meshSchedule(data); break;
    }
    // The header is set after the body, so the report functions never need to fill it in.
    doc.header = pageHeader(kind, data.header);
    return doc;
}

} // namespace reports
