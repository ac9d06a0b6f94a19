#include "editor/storage/summary.h"

#include <QVariantList>

#include <iterator>

namespace editor {

namespace {

// The list's lines are read once, through the list index, into a work table
// of the connection; the statements below group that copy instead of each
// searching the project's lines again. Text columns compare as ListaD's do.
const QString kCreateLines = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS ResumenLineas (Tipo TEXT COLLATE NOCASE, Cliente TEXT COLLATE NOCASE, "
    "Obra TEXT COLLATE NOCASE, Frente TEXT COLLATE NOCASE, Lista TEXT COLLATE NOCASE, "
    "Elemento TEXT COLLATE NOCASE, Numero TEXT COLLATE NOCASE, Marca TEXT COLLATE NOCASE, "
    "MarcaL TEXT COLLATE NOCASE, Calidad TEXT COLLATE NOCASE, Diametro TEXT COLLATE NOCASE, "
    "Figura TEXT COLLATE NOCASE, Longitud TEXT COLLATE NOCASE, PesoT NUMERIC)");
const QString kColumns = QStringLiteral(
    "Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Marca, MarcaL, Calidad, Diametro, Figura, "
    "Longitud, PesoT");
const QString kCopyLines = QStringLiteral("INSERT INTO temp.ResumenLineas (") + kColumns +
                           QStringLiteral(") SELECT ") + kColumns +
                           QStringLiteral(" FROM ListaD WHERE Cliente = ? AND Obra = ? AND Lista = ?");

const QString kInsert = QStringLiteral(
    "INSERT INTO ResumenListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Diametro, "
    "Calidad, Marca, Peso) ");
const QString kOfList = QStringLiteral(" FROM temp.ResumenLineas WHERE 1 ");

// Stock products of ordinary length, by element and item code.
const QString kStockProducts = kInsert + QStringLiteral(
    "SELECT Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, 'PS', 'W60', Marca, "
    "Sum(Round(PesoT, 3))") + kOfList + QStringLiteral(
    "AND Tipo = 'PS' AND (Figura <> '000' OR Figura IS NULL) "
    "AND (Longitud NOT IN ('600', '900', '1200') OR Longitud IS NULL) "
    "GROUP BY Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Marca, Longitud");

// Bent bars, by element, size and grade.
const QString kBentBars = kInsert + QStringLiteral(
    "SELECT Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Diametro, Calidad, Diametro, "
    "Sum(Round(PesoT, 3))") + kOfList + QStringLiteral(
    "AND Tipo = 'FI' AND Figura <> '000' "
    "GROUP BY Tipo, Cliente, Frente, Obra, Lista, Elemento, Numero, Diametro, Calidad");

// Straight bars of a stock length are sold as stock items, whatever element
// they were typed in.
const QString kStockBars = kInsert + QStringLiteral(
    "SELECT 'PS', Cliente, Obra, Frente, Lista, 'Productos Stock', 'PS002', 'PS', Calidad, MarcaL, "
    "Sum(Round(PesoT, 3))") + kOfList + QStringLiteral(
    "AND Figura = '000' AND Longitud IN ('1200', '900', '600') "
    "GROUP BY Cliente, Obra, Frente, Lista, Calidad, MarcaL");

const QString kMeshes = kInsert + QStringLiteral(
    "SELECT 'MA', Cliente, Obra, Frente, Lista, 'Productos Stock', 'MA002', '', Calidad, Marca, "
    "Sum(PesoT)") + kOfList + QStringLiteral(
    "AND Tipo = 'MA' GROUP BY Cliente, Obra, Frente, Lista, Diametro, Calidad, Marca");

// Straight bars of other lengths join their element's row of the same size.
const QString kOtherStraight = QStringLiteral(
    "(SELECT Tipo, Cliente, Frente, Obra, Lista, Elemento, Numero, Diametro, Calidad, "
    "Sum(Round(PesoT, 3)) AS Peso") + kOfList + QStringLiteral(
    "AND Tipo = 'FI' AND Figura = '000' AND Longitud NOT IN ('1200', '900', '600') "
    "GROUP BY Tipo, Cliente, Frente, Obra, Lista, Elemento, Numero, Diametro, Calidad) AS s ");
const QString kSameRow = QStringLiteral(
    "r.Cliente = s.Cliente AND r.Obra = s.Obra AND r.Lista = s.Lista AND r.Frente IS s.Frente "
    "AND r.Elemento IS s.Elemento AND r.Numero IS s.Numero AND r.Tipo = s.Tipo "
    "AND r.Diametro IS s.Diametro AND r.Calidad IS s.Calidad");
const QString kAddStraight = QStringLiteral(
    "UPDATE ResumenListaD AS r SET Peso = coalesce(r.Peso, 0) + coalesce(s.Peso, 0) FROM ") +
    kOtherStraight + QStringLiteral("WHERE ") + kSameRow;
const QString kNewStraight = kInsert + QStringLiteral(
    "SELECT s.Tipo, s.Cliente, s.Obra, s.Frente, s.Lista, s.Elemento, s.Numero, s.Diametro, "
    "s.Calidad, s.Diametro, s.Peso FROM ") + kOtherStraight +
    QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM ResumenListaD AS r WHERE ") + kSameRow +
    QStringLiteral(")");

// Marks of straight stock bars (long and short form) and the item codes the
// supplier sells them under.
struct StockMark {
    const char* longMark;
    const char* shortMark;
    const char* code;
};
constexpr StockMark kMarks[] = {
    {"31200R", "312R", "110000476"},  {"41200R", "412R", "110000477"},
    {"51200R", "512R", "110000478"},  {"61200R", "612R", "110000479"},
    {"71200R", "712R", "110000480"},  {"81200R", "812R", "110000481"},
    {"101200R", "1012R", "110000482"}, {"10600R", "106R", "110000496"},
    {"8600R", "86R", "110000494"},    {"7600R", "76R", "110000492"},
    {"6600R", "66R", "110000490"},    {"5600R", "56R", "110000488"},
    {"4600R", "46R", "110000486"},    {"3600R", "36R", "110000484"},
    {"2600R", "26R", "110000483"},    {"10900R", "109R", "110000497"},
    {"8900R", "89R", "110000495"},    {"7900R", "79R", "110000493"},
    {"6900R", "69R", "110000491"},    {"5900R", "59R", "110000489"},
    {"4900R", "49R", "110000487"},    {"3900R", "39R", "110000485"},
};

const QString& stockMarkStatement() {
    static const QString sql = [] {
        QStringList pairs;
        for (size_t i = 0; i < 2 * std::size(kMarks); ++i) pairs << QStringLiteral("(?, ?)");
        return QStringLiteral("UPDATE ResumenListaD SET Marca = m.column2 FROM (VALUES ") +
               pairs.join(QStringLiteral(", ")) +
               QStringLiteral(") AS m WHERE ResumenListaD.Cliente = ? AND ResumenListaD.Obra = ? "
                              "AND ResumenListaD.Lista = ? AND ResumenListaD.Marca = m.column1");
    }();
    return sql;
}

} // namespace

QString stockBarItemCode(const QString& marca) {
    for (const StockMark& m : kMarks)
        if (marca.compare(QLatin1String(m.longMark), Qt::CaseInsensitive) == 0 ||
            marca.compare(QLatin1String(m.shortMark), Qt::CaseInsensitive) == 0)
            return QLatin1String(m.code);
    return QString();
}

QStringList stockBarMarks() {
    QStringList out;
    for (const StockMark& m : kMarks) out << QLatin1String(m.longMark) << QLatin1String(m.shortMark);
    return out;
}

void rebuildSummary(store::Database& db, const QString& cliente, const QString& obra,
                    const QString& lista) {
    const QVariantList list{cliente, obra, lista};
    auto tx = db.transaction();
    db.executeScript(kCreateLines);
    db.execute(QStringLiteral("DELETE FROM temp.ResumenLineas"));
    db.executeWith(kCopyLines, list);
    db.executeWith(QStringLiteral("DELETE FROM ResumenListaD WHERE Cliente = ? AND Obra = ? AND Lista = ?"),
                   list);
    for (const QString* sql : {&kStockProducts, &kBentBars, &kStockBars, &kMeshes, &kAddStraight,
                               &kNewStraight})
        db.executeWith(*sql);

    QVariantList marks;
    for (const StockMark& m : kMarks)
        marks << QString::fromLatin1(m.longMark) << QString::fromLatin1(m.code)
              << QString::fromLatin1(m.shortMark) << QString::fromLatin1(m.code);
    db.executeWith(stockMarkStatement(), marks + list);
    db.execute(QStringLiteral("DELETE FROM temp.ResumenLineas"));
    tx.commit();
}

} // namespace editor
