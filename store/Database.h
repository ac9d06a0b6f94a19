#pragma once
// One connection to a database file. SQL text is constant with "?"
// placeholders; every value is bound. Cursors are forward-only and
// independent of each other, so a query may run while another is walked.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <span>
#include <string>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;
namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace store {

namespace detail {
class StatementPool;
struct StatementEnd {
    void operator()(sqlite3_stmt* st) const noexcept;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementEnd>;
inline QVariant toVariant(const char* s) { return QString::fromUtf8(s); }
inline QVariant toVariant(const QString& s) { return s; }
inline QVariant toVariant(const QVariant& v) { return v; }
template <typename T> QVariant toVariant(const T& v) { return QVariant::fromValue(v); }
} // namespace detail

class Error : public std::runtime_error {
public:
    Error(const QString& message, int code);
    QString message() const { return message_; }
    int code() const { return code_; }
    // Description immediately followed by the number, as message boxes show it.
    QString described() const;

private:
    QString message_;
    int code_;
};

class Cursor {
public:
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    // Moves to the next row; false when there are no more rows.
    bool next();
    int columnCount() const;
    QString columnName(int index) const;
    QVariant value(int index) const;
    QVariant value(QStringView column) const; // throws Error for an unknown column
    bool isNull(QStringView column) const;
    QString text(QStringView column) const;  // null -> ""
    double number(QStringView column) const; // null -> 0, text read as a leading number
    // The same by position, for loops over many rows: look the position up
    // once with indexOf.
    int indexOf(QStringView column) const; // throws Error for an unknown column
    bool isNull(int index) const;
    QString text(int index) const;
    double number(int index) const;

private:
    friend class Database;
    Cursor(QString sql, detail::Statement statement, std::weak_ptr<detail::StatementPool> pool);
    void readColumns();
    void giveBack() noexcept;
    // The statement, on a row, with `index` one of its columns; throws Error otherwise.
    sqlite3_stmt* column(int index) const;
    QString sql_;
    detail::Statement statement_;
    QHash<QString, int> columns_;
    int prepares_ = 0;
    bool hasRow_ = false;
    bool done_ = false;
    // Where the statement goes back when the cursor ends, prepared for the
    // next query of the same text.
    std::weak_ptr<detail::StatementPool> pool_;
};

// A value in the form SQLite stores it, converted once by a writer that
// binds row after row (the Builder): null, whole number, real or UTF-8 text.
struct Bound {
    enum Type { Null, Integer, Real, Text } type = Null;
    qint64 integer = 0;
    double real = 0;
    std::string text;
};
// Replaces `out` with the UTF-8 form of a text.
void assignUtf8(std::string& out, QStringView text);

class Database;

// RAII transaction (a savepoint, so it nests). Rolls back unless committed:
// a guard that is not kept in a variable commits nothing, hence nodiscard.
class [[nodiscard]] Transaction {
public:
    [[nodiscard]] explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Database& db_;
    QString name_;
    bool outermost_; // no transaction was open when this one began
    bool done_ = false;
};

class Database {
public:
    enum class Mode { ReadWrite, Create, ReadOnlyUntrusted };

    // Throws Error when the file cannot be opened.
    [[nodiscard]] static std::unique_ptr<Database> open(const QString& path,
                                                        Mode mode = Mode::ReadWrite);
    ~Database();

    // A cursor that is not walked runs nothing.
    [[nodiscard]] Cursor queryWith(const QString& sql, const QVariantList& values = {});
    int executeWith(const QString& sql, const QVariantList& values = {});
    // The same with values already in stored form.
    int executeWith(const QString& sql, std::span<const Bound> values);

    template <typename... A> [[nodiscard]] Cursor query(const QString& sql, const A&... values) {
        return queryWith(sql, QVariantList{detail::toVariant(values)...});
    }
    template <typename... A> int execute(const QString& sql, const A&... values) {
        return executeWith(sql, QVariantList{detail::toVariant(values)...});
    }

    // Runs text that may hold several statements, with no values. Only for
    // our own schema text and for the patch script, whose job is to run SQL.
    void executeScript(const QString& sql);

    // A single value of the first row, or a null QVariant when no row.
    [[nodiscard]] QVariant scalar(const QString& sql, const QVariantList& values = {});

    [[nodiscard]] Transaction transaction() { return Transaction(*this); }
    [[nodiscard]] bool inTransaction() const;
    QString path() const { return path_; }
    sqlite3* handle() const;
    [[nodiscard]] int applicationId();
    [[nodiscard]] int userVersion();
    // "ok" when the file is sound.
    [[nodiscard]] QString quickCheck();
    [[nodiscard]] QStringList tableNames();
    [[nodiscard]] QStringList columnNames(const QString& table);

private:
    Database(std::unique_ptr<SQLite::Database> db, QString path);
    void registerFunctions();
    SQLite::Statement& cached(const QString& sql);
    // Runs a cached statement with the values `bind` gives it.
    template <typename Bind> int executeCached(const QString& sql, Bind bind);

    friend class Transaction;
    std::unique_ptr<SQLite::Database> db_;
    QString path_;
    QHash<QString, std::shared_ptr<SQLite::Statement>> cache_;
    // The statement run last, found without hashing when the same text (a
    // shared copy of it) comes again, as it does row after row of a save.
    QString lastSql_;
    std::shared_ptr<SQLite::Statement> last_;
    // Prepared queries no cursor is using, by text: the same look-up made
    // mark after mark is prepared once.
    std::shared_ptr<detail::StatementPool> pool_;
    // The texts bound to the statement being executed, kept between calls so
    // a save's rows do not each allocate them.
    std::string texts_;
    int savepoints_ = 0;
};

} // namespace store
