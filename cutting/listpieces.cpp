/*
 * Builds a cutting request from the program's database and its settings file. listPieces turns the
 * bar rows of the chosen lists into piece lines. catalogueStock reads stock lengths per size and
 * grade from the names of visible stock items through stockBarOf. unitWeights and lapLengths
 * supply kilograms per metre and laps per size, and readCutSettings supplies kerf and least
 * offcut. listRequest calls these in turn to fill one CutRequest, while sectorLists and
 * listHeading pick and label the lists.
 */
#include "cutting/listpieces.h"

#include "aids/development.h"
#include "store/numbers.h"

#include <QRegularExpression>
#include <QSettings>

#include <cmath>

namespace cutting {

namespace {
// Reads and writes use the same file and keys, so what writeCutSettings stores is what
// readCutSettings finds.
const QString kSettingsFile = QStringLiteral("Zafro.ini");
const QString kKerfKey = QStringLiteral("Cortes/Sierra");
const QString kOffcutKey = QStringLiteral("Cortes/RetazoMinimo");
} // namespace

std::vector<PieceLine> listPieces(store::Database& db,
                                  const std::vector<exchange::ListKey>& lists) {
    std::vector<PieceLine> out;
    for (const exchange::ListKey& key : lists) {
        store::Cursor c = db.query(
            QStringLiteral("SELECT Elemento, Numero, Marca, MarcaL, Fila, Total, Diametro, "
                           "Calidad, Figura, Longitud FROM ListaD WHERE Tipo = 'FI' AND "
                           "Cliente = ? AND Obra = ? AND Frente = ? AND Lista = ? "
                           "ORDER BY Elemento, Numero, Fila"),
            key.cliente, key.obra, key.frente, key.lista);
        while (c.next()) {
            PieceLine p;
            p.diametro = c.text(u"Diametro").trimmed();
            p.calidad = c.text(u"Calidad").trimmed();
            // Lengths are whole centimetres in the list.
            p.length = int(std::lround(store::leadingNumber(c.text(u"Longitud")) * 10));
            // Counts are rounded to whole pieces; zero or negative counts pass through here and
            // the planner drops them.
            p.count = std::llround(c.number(u"Total"));
            const QString bar = c.text(u"MarcaL").trimmed();
            // MarcaL wins when present, otherwise the row's Marca.
            p.mark = bar.isEmpty() ? c.text(u"Marca").trimmed() : bar;
            // Only figure "000" counts as straight, and only straight bars may later be lapped.
            p.straight = c.text(u"Figura").trimmed() == QLatin1String("000");
            p.origin = QStringLiteral("Cartilla %1, %2 %3, fila %4")
                           .arg(key.lista, c.text(u"Elemento"), c.text(u"Numero"),
                                store::formatNumber(c.number(u"Fila")));
            if (p.diametro.isEmpty()) continue; // a row without a size is no bar yet
            out.push_back(std::move(p));
        }
    }
    return out;
}

std::optional<std::pair<QString, int>> stockBarOf(const QString& nombre) {
    // Case is ignored and the decimal may be a dot or a comma, so "barra no 5 6,5 m" gives "5" and
    // 6500 mm. Anything after the M is not read.
    static const QRegularExpression bar(
        QStringLiteral("^\\s*BARRA\\s+No\\.?\\s*(\\d+)\\s+(\\d+(?:[.,]\\d+)?)\\s*M\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bar.match(nombre);
    if (!m.hasMatch()) return std::nullopt;
    const double metres =
        QString(m.captured(2)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // Zero and anything over 100 m are refused, which keeps the millimetre value well inside an
    // int.
    if (metres <= 0 || metres > 100) return std::nullopt;
    return std::make_pair(m.captured(1), int(std::lround(metres * 1000)));
}

StockCatalogue catalogueStock(store::Database& db) {
    StockCatalogue out;
    store::Cursor c = db.query(QStringLiteral("SELECT Nombre, Calidad FROM Items WHERE Tipo = 'PS' "
                                              "AND Mostrar = -1 ORDER BY Orden DESC"));
    while (c.next()) {
        const auto bar = stockBarOf(c.text(u"Nombre"));
        if (!bar) continue;
        auto& lengths = out.bySize[StockCatalogue::key(bar->first, c.text(u"Calidad").trimmed())];
        // An empty limit leaves the length unlimited, as the solver reads a missing value. A name
        // listed twice gives a repeated length, which the planner removes per group.
        lengths.push_back({bar->second, {}});
    }
    return out;
}

QHash<QString, double> unitWeights(store::Database& db) {
    QHash<QString, double> out;
    store::Cursor c = db.query(QStringLiteral("SELECT Codigo, PesoU FROM Diametro"));
    while (c.next()) out.insert(c.text(u"Codigo").trimmed(), c.number(u"PesoU"));
    return out;
}

QHash<QString, int> lapLengths() {
    constexpr double kWeakestConcreteMpa = 21;
    QHash<QString, int> out;
    // A size for which the calculator gives no result gets no entry. The planner then uses a lap
    // of 0, which lapSegments refuses.
    for (const QString& bar : aids::developmentBars())
        if (const auto r = aids::developmentLengths(bar.toInt(), kWeakestConcreteMpa, true))
            out.insert(bar, int(r->lapB.suggested));
    return out;
}

CutSettings readCutSettings(const store::ProgramFolder& folder) {
    const QSettings ini(folder.file(kSettingsFile), QSettings::IniFormat);
    CutSettings s;
    bool ok = false;
    // Each value is kept only if it reads as an int within its range (kerf 0 to 100, offcut 0 to
    // 100000); otherwise the default stays. A missing key yields the default, which passes.
    const int kerf = ini.value(kKerfKey, s.kerf).toInt(&ok);
    if (ok && kerf >= 0 && kerf <= 100) s.kerf = kerf;
    const int offcut = ini.value(kOffcutKey, s.minOffcut).toInt(&ok);
    if (ok && offcut >= 0 && offcut <= 100000) s.minOffcut = offcut;
    return s;
}

void writeCutSettings(const store::ProgramFolder& folder, const CutSettings& settings) {
    QSettings ini(folder.file(kSettingsFile), QSettings::IniFormat);
    // QSettings writes pending values when the object is destroyed at the end of the function.
    ini.setValue(kKerfKey, settings.kerf);
    ini.setValue(kOffcutKey, settings.minOffcut);
}

std::vector<exchange::ListKey> sectorLists(store::Database& db, const QString& cliente,
                                           const QString& obra, const QString& frente) {
    std::vector<exchange::ListKey> out;
    // DISTINCT gives each list once, by name. Every key carries the client, project and sector
    // that were passed in.
    store::Cursor c = db.query(QStringLiteral("SELECT DISTINCT Lista FROM ListaD WHERE Cliente = ? "
                                              "AND Obra = ? AND Frente = ? ORDER BY Lista"),
                               cliente, obra, frente);
    while (c.next()) out.push_back({cliente, obra, frente, c.text(0)});
    return out;
}

QStringList listHeading(store::Database& db, const std::vector<exchange::ListKey>& lists) {
    if (lists.empty()) return {};
    // Names come from the first list only, and the sector comes from that list too. An empty name
    // falls back to the code.
    const exchange::ListNames names = exchange::listNames(db, lists.front());
    QStringList listNames;
    for (const exchange::ListKey& k : lists) listNames << k.lista;
    return {QStringLiteral("Cliente: %1")
                .arg(names.cliente.isEmpty() ? lists.front().cliente : names.cliente),
            QStringLiteral("Obra: %1").arg(names.obra.isEmpty() ? lists.front().obra : names.obra),
            QStringLiteral("Sector: %1").arg(lists.front().frente),
            (lists.size() == 1 ? QStringLiteral("Cartilla: ") : QStringLiteral("Cartillas: ")) +
                listNames.join(QStringLiteral(", "))};
}

// secondsPerGroup is not set here and stays at what CutRequest gives it.
CutRequest listRequest(store::Database& db, const std::vector<exchange::ListKey>& lists,
                       const CutSettings& settings) {
    CutRequest r;
    r.pieces = listPieces(db, lists);
    r.stock = catalogueStock(db);
    r.kerf = settings.kerf;
    r.minOffcut = settings.minOffcut;
    r.laps = lapLengths();
    r.kgPerMetre = unitWeights(db);
    return r;
}

} // namespace cutting
