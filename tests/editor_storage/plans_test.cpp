#include "fixture.h"

#include "editor/bars/markregistry.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <set>
#include <string>

using namespace editor;

namespace editor_storage {
namespace {

// Every statement the connection prepares while tracing is on.
class StatementLog {
public:
    explicit StatementLog(sqlite3* h) : h_(h) {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &StatementLog::note, this);
    }
    ~StatementLog() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    const std::set<std::string>& statements() const { return statements_; }

private:
    static int note(unsigned, void* self, void* stmt, void*) {
        if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)))
            static_cast<StatementLog*>(self)->statements_.insert(sql);
        return 0;
    }
    sqlite3* h_;
    std::set<std::string> statements_;
};

// The plan lines of a statement, parameters unbound.
QStringList plan(sqlite3* h, const std::string& sql) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("unprepared: ") + QString::fromUtf8(sqlite3_errmsg(h))};
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return out;
}

// The names a statement reads the list lines and the list summary by: the
// tables and their aliases.
QStringList listTableNames(const QString& sql) {
    QStringList names{QStringLiteral("ListaD"), QStringLiteral("ResumenListaD")};
    static const QRegularExpression alias(
        QStringLiteral("\\b(?:ListaD|ResumenListaD)\\s+As\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto m = alias.globalMatch(sql); m.hasNext();) names << m.next().captured(1);
    return names;
}

// A plan line that reads ListaD or ResumenListaD rows other than one list's:
// a scan, or an index search not keyed down to the list.
bool readsOtherLists(const QString& line, const QStringList& names) {
    for (const QString& name : names) {
        const QRegularExpression table(QStringLiteral("^(SCAN|SEARCH) %1\\b(.*)$").arg(name),
                                       QRegularExpression::CaseInsensitiveOption);
        const auto m = table.match(line);
        if (!m.hasMatch()) continue;
        if (m.captured(1).compare(QLatin1String("SCAN"), Qt::CaseInsensitive) == 0) return true;
        return !m.captured(2).contains(QRegularExpression(QStringLiteral("\\bLista[=>]")));
    }
    return false;
}

class QueryPlans : public EditorData {};

// The statements of a save (with the list summary), a load, a delete and
// the used marks, on a project of several lists, are planned through an
// index down to one list: their cost does not grow with the project.
TEST_F(QueryPlans, ListStatementsReadOnlyTheirListsRows) {
    for (const char* lista : {"Torre B", "Torre C"}) {
        ElementKey other = key(QStringLiteral("Muro"));
        other.lista = QString::fromLatin1(lista);
        ASSERT_TRUE(grabaLista(*db_, barsInput(other, {bar("1", "4", "300")})).saved);
    }
    db_->execute(QStringLiteral("DELETE FROM Marca WHERE Figura = '100'"));
    db_->execute(QStringLiteral("INSERT INTO Marca (Figura, Forma) VALUES ('100', 'L')"));
    sqlite3* h = db_->handle();
    std::set<std::string> statements;
    {
        StatementLog log(h);
        const ElementKey viga = key();
        ASSERT_TRUE(grabaLista(*db_, barsInput(viga, {bar("1", "4", "300"),
                                                      bar("2", "5", "1200", "2", "000")}))
                        .saved);
        EXPECT_EQ(traerLista(*db_, viga, LoadMode::Bars).bars.size(), 2u);
        rebuildValidaMarca(*db_, QStringLiteral("C01"), QStringLiteral("O1"));
        BarRow row;
        row.size = QStringLiteral("4");
        row.grade = QStringLiteral("W60");
        row.shapeCode = QStringLiteral("100");
        row.cutLength = 300;
        row.values[0] = 280;
        EXPECT_FALSE(
            ValidarMarca(*db_, QStringLiteral("C01"), QStringLiteral("O1"), row).isEmpty());
        borrarElemento(*db_, key(QStringLiteral("Losa")));
        statements = log.statements();
    }
    static const QRegularExpression readsList(QStringLiteral("\\b(ListaD|ResumenListaD)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    int checked = 0;
    for (const std::string& s : statements) {
        const QString sql = QString::fromStdString(s);
        if (!sql.contains(readsList) ||
            sql.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
            continue;
        ++checked;
        const QStringList names = listTableNames(sql);
        for (const QString& line : plan(h, s))
            EXPECT_FALSE(readsOtherLists(line, names)) << line.toStdString() << "\n  in: " << s;
    }
    // The save's delete and summary, the load's reads, the marks' read.
    EXPECT_GE(checked, 8);
}

// The check itself: a statement keyed by project only is caught.
TEST_F(QueryPlans, AProjectWideReadIsCaught) {
    const std::string sql = "SELECT Sum(PesoT) FROM ListaD WHERE Cliente = ? AND Obra = ?";
    const QStringList lines = plan(db_->handle(), sql);
    ASSERT_FALSE(lines.isEmpty());
    bool caught = false;
    for (const QString& line : lines)
        caught = caught || readsOtherLists(line, listTableNames(QString::fromStdString(sql)));
    EXPECT_TRUE(caught) << lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace editor_storage
