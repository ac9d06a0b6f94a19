#include "store/Database.h"

#include "store/functions.h"
#include "store/numbers.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>

#include <string>
#include <unordered_map>
#include <vector>

namespace store {

Error::Error(const QString& message, int code)
    : std::runtime_error(message.toStdString()), message_(message), code_(code) {}

QString Error::described() const { return message_ + QString::number(code_); }

namespace {

Error wrap(const SQLite::Exception& e) {
    return Error(QString::fromUtf8(e.what()), e.getErrorCode());
}

// Appends a text's UTF-8 form. Plain ASCII, most of what is stored, is
// copied as it is; anything else goes through Qt's converter.
void appendUtf8(std::string& out, QStringView text) {
    const size_t start = out.size();
    out.resize(start + size_t(text.size()));
    char* to = out.data() + start;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            out.resize(start);
            const QByteArray utf8 = text.toUtf8();
            out.append(utf8.constData(), size_t(utf8.size()));
            return;
        }
        *to++ = char(c.unicode());
    }
}

} // namespace

void assignUtf8(std::string& out, QStringView text) {
    out.clear();
    appendUtf8(out, text);
}

namespace {

// A value bound as text, in the form it is stored.
void appendText(std::string& out, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString: appendUtf8(out, *static_cast<const QString*>(v.constData())); break;
    case QMetaType::QDate:
        appendUtf8(out, v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        break;
    case QMetaType::QDateTime:
        appendUtf8(out, v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        break;
    default: appendUtf8(out, v.toString()); break;
    }
}

// Whether a value is bound as text (anything but null, a number or a yes/no).
bool isText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return false;
    default: return true;
    }
}

// Binds every value through `to` (null, text, integer, real). Texts go as
// UTF-8, all of them first written into `texts`, so the buffer no longer
// moves when they are bound; each is read up to its first nul, as SQLite
// reads a C string.
template <typename Binder>
void bindAll(const QVariantList& values, std::string& texts, Binder&& to) {
    std::vector<size_t> starts;
    texts.clear();
    for (const QVariant& v : values)
        if (isText(v)) {
            starts.push_back(texts.size());
            appendText(texts, v);
            texts.push_back('\0');
        }
    size_t text = 0;
    int i = 1;
    for (const QVariant& v : values) {
        if (!v.isValid() || v.isNull()) to.null(i);
        else if (isText(v)) to.text(i, texts.data() + starts[text++]);
        else if (v.typeId() == QMetaType::Bool) to.integer(i, v.toBool() ? -1 : 0);
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            to.real(i, v.toDouble());
        else to.integer(i, static_cast<int64_t>(v.toLongLong()));
        ++i;
    }
}

// An executed statement's texts stay in the caller's buffer until the
// statement is reset, so SQLite need not copy them.
struct ExecuteBinder {
    SQLite::Statement& st;
    void null(int i) { st.bind(i); }
    void text(int i, const char* bytes) { st.bindNoCopy(i, bytes); }
    void integer(int i, int64_t v) { st.bind(i, v); }
    void real(int i, double v) { st.bind(i, v); }
};

Error lastError(sqlite3* db, int code) {
    return Error(QString::fromUtf8(sqlite3_errmsg(db)), code);
}

// A cursor outlives the call that binds it: SQLite keeps its own copy of
// each text.
struct QueryBinder {
    sqlite3_stmt* st;
    void check(int rc) const {
        if (rc != SQLITE_OK) throw lastError(sqlite3_db_handle(st), rc);
    }
    void null(int i) const { check(sqlite3_bind_null(st, i)); }
    void text(int i, const char* bytes) const {
        check(sqlite3_bind_text(st, i, bytes, -1, SQLITE_TRANSIENT));
    }
    void integer(int i, int64_t v) const { check(sqlite3_bind_int64(st, i, v)); }
    void real(int i, double v) const { check(sqlite3_bind_double(st, i, v)); }
};

} // namespace

// ---- Statement pool

namespace detail {

void StatementEnd::operator()(sqlite3_stmt* st) const noexcept { sqlite3_finalize(st); }

class StatementPool {
public:
    Statement take(const QString& sql) {
        auto it = idle_.find(sql);
        if (it == idle_.end() || it->second.empty()) return nullptr;
        auto st = std::move(it->second.back());
        it->second.pop_back();
        --count_;
        return st;
    }
    void give(const QString& sql, Statement st) noexcept {
        // A statement whose last step failed is not kept; neither is one
        // past the bounds, so texts built at run time cannot grow the pool.
        if (sqlite3_reset(st.get()) != SQLITE_OK || count_ >= kMaxStatements) return;
        sqlite3_clear_bindings(st.get());
        try {
            auto& list = idle_[sql];
            if (list.size() >= kMaxPerText) return;
            list.push_back(std::move(st));
            ++count_;
        } catch (...) {}
    }
    void clear() {
        idle_.clear();
        count_ = 0;
    }

private:
    static constexpr int kMaxStatements = 256;
    static constexpr size_t kMaxPerText = 4;
    std::unordered_map<QString, std::vector<Statement>> idle_;
    int count_ = 0;
};

} // namespace detail

namespace {

// Statements after which a kept query may name tables that are gone or
// belong to another file: it is prepared afresh, so a missing table fails
// where the query is made, as it always did.
bool changesSchema(const QString& sql) {
    static const QLatin1String words[] = {QLatin1String("ALTER"), QLatin1String("ATTACH"),
                                          QLatin1String("DETACH"), QLatin1String("DROP")};
    const QStringView text = QStringView(sql).trimmed();
    for (const QLatin1String& w : words)
        if (text.startsWith(w, Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

// ---- Cursor

// Columns are read again after SQLite prepares a kept statement anew (the
// tables changed): its columns may have changed with them.
Cursor::Cursor(QString sql, detail::Statement statement, std::weak_ptr<detail::StatementPool> pool)
    : sql_(std::move(sql)), statement_(std::move(statement)), pool_(std::move(pool)) {
    readColumns();
}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&& other) noexcept {
    if (this != &other) {
        giveBack();
        sql_ = std::move(other.sql_);
        statement_ = std::move(other.statement_);
        columns_ = std::move(other.columns_);
        prepares_ = other.prepares_;
        hasRow_ = other.hasRow_;
        done_ = other.done_;
        pool_ = std::move(other.pool_);
    }
    return *this;
}
Cursor::~Cursor() { giveBack(); }

void Cursor::giveBack() noexcept {
    if (!statement_) return;
    if (auto pool = pool_.lock()) pool->give(sql_, std::move(statement_));
    statement_.reset();
}

void Cursor::readColumns() {
    sqlite3_stmt* st = statement_.get();
    prepares_ = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    columns_.clear();
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        columns_.insert(QString::fromUtf8(sqlite3_column_name(st, i)).toLower(), i);
}

bool Cursor::next() {
    // SQLite would start a finished statement over: the end stays the end.
    if (done_) return false;
    sqlite3_stmt* st = statement_.get();
    const int rc = sqlite3_step(st);
    hasRow_ = rc == SQLITE_ROW;
    done_ = rc != SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw lastError(sqlite3_db_handle(st), rc);
    if (sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0) != prepares_) readColumns();
    return hasRow_;
}

sqlite3_stmt* Cursor::column(int index) const {
    if (!hasRow_) throw Error(QStringLiteral("No hay fila que leer"), SQLITE_MISUSE);
    if (index < 0 || index >= columnCount())
        throw Error(QStringLiteral("Columna fuera de rango: ") + QString::number(index),
                    SQLITE_RANGE);
    return statement_.get();
}

namespace {
QString columnText(sqlite3_stmt* st, int index) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, index)),
                             sqlite3_column_bytes(st, index));
}
} // namespace

int Cursor::columnCount() const { return sqlite3_column_count(statement_.get()); }
QString Cursor::columnName(int index) const {
    if (index < 0 || index >= columnCount())
        throw Error(QStringLiteral("Columna fuera de rango: ") + QString::number(index),
                    SQLITE_RANGE);
    return QString::fromUtf8(sqlite3_column_name(statement_.get(), index));
}

int Cursor::indexOf(QStringView column) const {
    auto it = columns_.constFind(column.toString().toLower());
    if (it == columns_.constEnd())
        throw Error(QStringLiteral("Columna desconocida: ") + column.toString(), 0);
    return *it;
}

QVariant Cursor::value(int index) const {
    sqlite3_stmt* st = column(index);
    switch (sqlite3_column_type(st, index)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, index)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, index));
    case SQLITE_TEXT: return QVariant(columnText(st, index));
    case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(st, index);
        return QVariant(
            QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(st, index)));
    }
    default: return QVariant();
    }
}

QVariant Cursor::value(QStringView column) const { return value(indexOf(column)); }
bool Cursor::isNull(QStringView column) const { return isNull(indexOf(column)); }
QString Cursor::text(QStringView column) const { return text(indexOf(column)); }
double Cursor::number(QStringView column) const { return number(indexOf(column)); }

bool Cursor::isNull(int index) const {
    return sqlite3_column_type(column(index), index) == SQLITE_NULL;
}

QString Cursor::text(int index) const {
    sqlite3_stmt* st = column(index);
    switch (sqlite3_column_type(st, index)) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(qlonglong(sqlite3_column_int64(st, index)));
    case SQLITE_FLOAT: return formatNumber(sqlite3_column_double(st, index));
    case SQLITE_TEXT: return columnText(st, index);
    default: return value(index).toString();
    }
}

double Cursor::number(int index) const {
    sqlite3_stmt* st = column(index);
    switch (sqlite3_column_type(st, index)) {
    case SQLITE_NULL: return 0.0;
    case SQLITE_INTEGER: return double(sqlite3_column_int64(st, index));
    case SQLITE_FLOAT: return sqlite3_column_double(st, index);
    case SQLITE_TEXT: return leadingNumber(columnText(st, index));
    default: return value(index).toDouble();
    }
}

// ---- Transaction

Transaction::Transaction(Database& db) : db_(db), outermost_(!db.inTransaction()) {
    name_ = QStringLiteral("sp%1").arg(++db_.savepoints_);
    db_.executeScript(QStringLiteral("SAVEPOINT ") + name_);
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        // Releasing the outermost savepoint would commit the restored pages
        // and bump the file's change counter: a plain rollback leaves the
        // file exactly as it was.
        if (outermost_) {
            db_.executeScript(QStringLiteral("ROLLBACK"));
        } else {
            db_.executeScript(QStringLiteral("ROLLBACK TO ") + name_);
            db_.executeScript(QStringLiteral("RELEASE ") + name_);
        }
    } catch (...) {
        // A failed rollback leaves SQLite to roll back on close; nothing else to do here.
    }
    --db_.savepoints_;
}

void Transaction::commit() {
    if (done_) return;
    db_.executeScript(QStringLiteral("RELEASE ") + name_);
    done_ = true;
    --db_.savepoints_;
}

// ---- Database

Database::Database(std::unique_ptr<SQLite::Database> db, QString path)
    : db_(std::move(db)), path_(std::move(path)), pool_(std::make_shared<detail::StatementPool>()) {
    registerFunctions();
}

Database::~Database() {
    last_.reset();
    cache_.clear();
    pool_.reset();
}

std::unique_ptr<Database> Database::open(const QString& path, Mode mode) {
    try {
        int flags = SQLite::OPEN_READWRITE;
        if (mode == Mode::Create) flags |= SQLite::OPEN_CREATE;
        // A received file is never followed through a link to somewhere else.
        if (mode == Mode::ReadOnlyUntrusted) flags = SQLite::OPEN_READONLY | SQLITE_OPEN_NOFOLLOW;
        auto raw = std::make_unique<SQLite::Database>(path.toStdString(), flags);
        sqlite3* h = raw->getHandle();
        if (mode == Mode::ReadOnlyUntrusted) {
            // A file from outside may be crafted: keep SQLite from trusting it.
            sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
            sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
            sqlite3_limit(h, SQLITE_LIMIT_LENGTH, 1000000);
            sqlite3_limit(h, SQLITE_LIMIT_SQL_LENGTH, 100000);
            sqlite3_limit(h, SQLITE_LIMIT_COLUMN, 200);
            sqlite3_limit(h, SQLITE_LIMIT_EXPR_DEPTH, 100);
            sqlite3_limit(h, SQLITE_LIMIT_ATTACHED, 0);
            sqlite3_limit(h, SQLITE_LIMIT_COMPOUND_SELECT, 10);
            sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, 200);
            sqlite3_limit(h, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100);
            sqlite3_limit(h, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
            sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
            sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
            raw->exec("PRAGMA cell_size_check=ON");
            raw->exec("PRAGMA mmap_size=0");
            raw->exec("PRAGMA query_only=ON");
        } else {
            sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            raw->exec("PRAGMA foreign_keys=OFF");
            raw->exec("PRAGMA synchronous=FULL");
        }
        raw->setBusyTimeout(2000);
        // A file that is not a database fails here rather than at first use.
        raw->exec("SELECT count(*) FROM sqlite_schema");
        return std::unique_ptr<Database>(new Database(std::move(raw), path));
    } catch (const SQLite::Exception& e) { throw wrap(e); }
}

// SQL sums round like the screens do, and names match whatever their case.
void Database::registerFunctions() { store::registerFunctions(db_->getHandle()); }

SQLite::Statement& Database::cached(const QString& sql) {
    if (last_ && sql.constData() == lastSql_.constData()) return *last_;
    auto it = cache_.find(sql);
    if (it == cache_.end())
        it = cache_.insert(sql, std::make_shared<SQLite::Statement>(*db_, sql.toStdString()));
    lastSql_ = sql;
    last_ = *it;
    return **it;
}

Cursor Database::queryWith(const QString& sql, const QVariantList& values) {
    try {
        detail::Statement st = pool_->take(sql);
        if (!st) {
            const QByteArray text = sql.toUtf8();
            sqlite3_stmt* raw = nullptr;
            const int rc = sqlite3_prepare_v2(db_->getHandle(), text.constData(), int(text.size()),
                                              &raw, nullptr);
            st.reset(raw);
            if (rc != SQLITE_OK) throw lastError(db_->getHandle(), rc);
            if (!st) throw Error(QStringLiteral("Consulta vacía"), SQLITE_MISUSE);
        }
        std::string texts;
        bindAll(values, texts, QueryBinder{st.get()});
        return Cursor(sql, std::move(st), pool_);
    } catch (const SQLite::Exception& e) { throw wrap(e); }
}

template <typename Bind> int Database::executeCached(const QString& sql, Bind bind) {
    try {
        SQLite::Statement& st = cached(sql);
        st.reset();
        st.clearBindings();
        bind(st);
        const int changed = st.exec();
        st.reset();
        if (changesSchema(sql)) pool_->clear();
        return changed;
    } catch (const SQLite::Exception& e) {
        // A statement that failed may leave its cached copy mid-step.
        cache_.remove(sql);
        last_.reset();
        lastSql_.clear();
        throw wrap(e);
    }
}

int Database::executeWith(const QString& sql, const QVariantList& values) {
    return executeCached(
        sql, [&](SQLite::Statement& st) { bindAll(values, texts_, ExecuteBinder{st}); });
}

int Database::executeWith(const QString& sql, std::span<const Bound> values) {
    return executeCached(sql, [&](SQLite::Statement& st) {
        int i = 1;
        for (const Bound& v : values) {
            switch (v.type) {
            case Bound::Null: st.bind(i); break;
            case Bound::Integer: st.bind(i, static_cast<int64_t>(v.integer)); break;
            case Bound::Real: st.bind(i, v.real); break;
            // Read up to the first nul, as every bound text is.
            case Bound::Text: st.bindNoCopy(i, v.text.c_str()); break;
            }
            ++i;
        }
    });
}

void Database::executeScript(const QString& sql) {
    if (changesSchema(sql)) pool_->clear();
    try {
        db_->exec(sql.toStdString());
    } catch (const SQLite::Exception& e) { throw wrap(e); }
}

QVariant Database::scalar(const QString& sql, const QVariantList& values) {
    Cursor c = queryWith(sql, values);
    return c.next() ? c.value(0) : QVariant();
}

bool Database::inTransaction() const { return sqlite3_get_autocommit(db_->getHandle()) == 0; }
sqlite3* Database::handle() const { return db_->getHandle(); }
int Database::applicationId() { return scalar(QStringLiteral("PRAGMA application_id")).toInt(); }
int Database::userVersion() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

QString Database::quickCheck() {
    // The first answer about a damaged file is only a heading ("*** in
    // database main ***"); the problems follow it, and the check itself may
    // stop on one of them.
    QStringList lines, problems;
    try {
        Cursor c = query(QStringLiteral("PRAGMA quick_check(5)"));
        while (c.next())
            lines << c.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    } catch (const Error& e) { lines << e.message(); }
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1String("***"))) problems << line;
    return (problems.isEmpty() ? lines : problems).join(QStringLiteral("; "));
}

QStringList Database::tableNames() {
    QStringList names;
    Cursor c =
        query(QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name"));
    while (c.next()) names << c.value(0).toString();
    return names;
}

QStringList Database::columnNames(const QString& table) {
    QStringList names;
    Cursor c = query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), table);
    while (c.next()) names << c.value(0).toString();
    return names;
}

} // namespace store
