/*
 * Produces the formula strings that the dimension grid evaluates, plus the arithmetic for filling
 * short shapes from a mark; only readValorFormula reads the catalogue.
 */
#include "editor/shapes/formulas.h"

#include "store/numbers.h"

namespace editor {

QString lengthFormula(const QString& shapeCode) {
    if (shapeCode == QLatin1String("801")) return QStringLiteral("C4");
    if (shapeCode == QLatin1String("802")) return QStringLiteral("Round(PI()*C1+C2,0)");
    if (shapeCode == QLatin1String("803") || shapeCode == QLatin1String("804") ||
        shapeCode == QLatin1String("821"))
        return QStringLiteral("Round(PI()*C3+C4+(C1*2),0)");
    return QStringLiteral("sum(D1:D20)");
}

std::optional<ValorFormula> readValorFormula(store::Database& db, const QString& shapeCode,
                                             const QString& size) {
    // The standard-hook row (GanchoE 1) is tried first, and the first matching row wins.
    for (int hooks : {1, 0}) {
        auto c =
            db.query(QStringLiteral("Select Letra, Formula From MedidaFigura Where Figura = ? And "
                                    "Formula <> '' And GanchoE = ? And Diametro = ?"),
                     shapeCode, hooks, size);
        if (c.next()) return ValorFormula{c.text(u"Letra"), c.text(u"Formula")};
    }
    return std::nullopt;
}

QString withMarkValue(const QString& formula, double markValue) {
    QString out = formula;
    // The replacement is case-sensitive, so "valor" in lowercase is left as it is.
    return out.replace(QStringLiteral("Valor"), store::formatNumber(markValue), Qt::CaseSensitive);
}

ShortShapeFill fillShortShape(int lineCount, double line1, double line3, double markValue,
                              bool straight) {
    ShortShapeFill f;
    // Shapes of four or more lines get nothing.
    if (lineCount >= 4) return f;
    if (straight) {
        f.line1 = markValue;
        line1 = markValue;
    }
    // A one-line shape has no second slot to carry the rest.
    if (line1 != 0 && lineCount >= 2) {
        f.slot2 = markValue - line1;
        if (line3 != 0) {
            f.line2 = markValue - line1 - line3;
            f.slot2 = f.line2;
        }
    }
    return f;
}

} // namespace editor
