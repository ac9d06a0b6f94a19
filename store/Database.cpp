#include "store/Database.h"

#include "store/functions.h"
#include "store/numbers.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>

#include <string>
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
    case QMetaType::QDate: appendUtf8(out, v.toDate().toString(QStringLiteral("yyyy-MM-dd"))); break;
    case QMetaType::QDateTime: appendUtf8(out, v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"))); break;
    default: appendUtf8(out, v.toString()); break;
    }
}

// Binds every value. Texts go to SQLite as UTF-8, all of them first written
// into `texts`, which the caller keeps until the statement is reset (its
// execution) when `keep` is set, so SQLite need not copy them; otherwise
// SQLite keeps a copy.
void bindAll(SQLite::Statement& st, const QVariantList& values, std::string& texts, bool keep) {
    std::vector<size_t> starts;
    texts.clear();
    auto isText = [](const QVariant& v) {
        if (!v.isValid() || v.isNull()) return false;
        switch (v.typeId()) {
        case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long:
        case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort: case QMetaType::ULong:
        case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float: return false;
        default: return true;
        }
    };
    // Every text first, so the buffer no longer moves when they are bound.
    for (const QVariant& v : values)
        if (isText(v)) {
            starts.push_back(texts.size());
            appendText(texts, v);
            texts.push_back('\0'); // read up to the first nul, as SQLite reads a C string
        }
    size_t text = 0;
    int i = 1;
    for (const QVariant& v : values) {
        if (!v.isValid() || v.isNull()) {
            st.bind(i);
        } else if (isText(v)) {
            const char* bytes = texts.data() + starts[text++];
            if (keep) st.bindNoCopy(i, bytes);
            else st.bind(i, bytes);
        } else if (v.typeId() == QMetaType::Bool) {
            st.bind(i, v.toBool() ? -1 : 0);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            st.bind(i, v.toDouble());
        } else {
            st.bind(i, static_cast<int64_t>(v.toLongLong()));
        }
        ++i;
    }
}

} // namespace

// ---- Cursor

Cursor::Cursor(std::unique_ptr<SQLite::Statement> statement) : statement_(std::move(statement)) {
    for (int i = 0; i < statement_->getColumnCount(); ++i)
        columns_.insert(QString::fromUtf8(statement_->getColumnName(i)).toLower(), i);
}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::next() {
    try {
        return statement_->executeStep();
    } catch (const SQLite::Exception& e) {
        throw wrap(e);
    }
}

int Cursor::columnCount() const { return statement_->getColumnCount(); }
QString Cursor::columnName(int index) const { return QString::fromUtf8(statement_->getColumnName(index)); }

int Cursor::indexOf(QStringView column) const {
    auto it = columns_.constFind(column.toString().toLower());
    if (it == columns_.constEnd())
        throw Error(QStringLiteral("Columna desconocida: ") + column.toString(), 0);
    return *it;
}

QVariant Cursor::value(int index) const {
    SQLite::Column c = statement_->getColumn(index);
    switch (c.getType()) {
    case SQLITE_INTEGER: return QVariant(qlonglong(c.getInt64()));
    case SQLITE_FLOAT: return QVariant(c.getDouble());
    case SQLITE_TEXT: return QVariant(QString::fromUtf8(c.getText(), c.getBytes()));
    case SQLITE_BLOB: return QVariant(QByteArray(static_cast<const char*>(c.getBlob()), c.getBytes()));
    default: return QVariant();
    }
}

QVariant Cursor::value(QStringView column) const { return value(indexOf(column)); }
bool Cursor::isNull(QStringView column) const { return isNull(indexOf(column)); }
QString Cursor::text(QStringView column) const { return text(indexOf(column)); }
double Cursor::number(QStringView column) const { return number(indexOf(column)); }

bool Cursor::isNull(int index) const { return statement_->getColumn(index).isNull(); }

QString Cursor::text(int index) const {
    SQLite::Column c = statement_->getColumn(index);
    switch (c.getType()) {
    case SQLITE_NULL: return QString();
    case SQLITE_INTEGER: return QString::number(qlonglong(c.getInt64()));
    case SQLITE_FLOAT: return formatNumber(c.getDouble());
    case SQLITE_TEXT: return QString::fromUtf8(c.getText(), c.getBytes());
    default: return value(index).toString();
    }
}

double Cursor::number(int index) const {
    SQLite::Column c = statement_->getColumn(index);
    switch (c.getType()) {
    case SQLITE_NULL: return 0.0;
    case SQLITE_INTEGER: return double(c.getInt64());
    case SQLITE_FLOAT: return c.getDouble();
    case SQLITE_TEXT: return leadingNumber(QString::fromUtf8(c.getText(), c.getBytes()));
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
    : db_(std::move(db)), path_(std::move(path)) {
    registerFunctions();
}

Database::~Database() {
    last_.reset();
    cache_.clear();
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
    } catch (const SQLite::Exception& e) {
        throw wrap(e);
    }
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
        auto st = std::make_unique<SQLite::Statement>(*db_, sql.toStdString());
        std::string texts;
        bindAll(*st, values, texts, false);
        return Cursor(std::move(st));
    } catch (const SQLite::Exception& e) {
        throw wrap(e);
    }
}

template <typename Bind>
int Database::executeCached(const QString& sql, Bind bind) {
    try {
        SQLite::Statement& st = cached(sql);
        st.reset();
        st.clearBindings();
        bind(st);
        const int changed = st.exec();
        st.reset();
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
    return executeCached(sql, [&](SQLite::Statement& st) { bindAll(st, values, texts_, true); });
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
    try {
        db_->exec(sql.toStdString());
    } catch (const SQLite::Exception& e) {
        throw wrap(e);
    }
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
        while (c.next()) lines << c.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    } catch (const Error& e) {
        lines << e.message();
    }
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1String("***"))) problems << line;
    return (problems.isEmpty() ? lines : problems).join(QStringLiteral("; "));
}

QStringList Database::tableNames() {
    QStringList names;
    Cursor c = query(QStringLiteral("SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name"));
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
