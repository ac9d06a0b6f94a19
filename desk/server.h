#pragma once
// The order desk's connection to its PostgreSQL server, through libpqxx.
// Where the server is comes from a libpq connection string (`--servidor`)
// or, when that is empty, from the PG* environment variables, as every
// PostgreSQL tool reads them. Values always travel as bound parameters.

#include <QString>

#include <pqxx/pqxx>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace pqxx {
// A text that may be null, as a statement parameter.
template <> struct string_traits<std::optional<std::string>> {
    static constexpr const char* name() noexcept { return "optional<string>"; }
    static constexpr bool has_null() noexcept { return true; }
    static bool is_null(const std::optional<std::string>& v) { return !v; }
    static std::optional<std::string> null() { return std::nullopt; }
    static void from_string(const char text[], std::optional<std::string>& v) {
        v = std::string(text);
    }
    static std::string to_string(const std::optional<std::string>& v) { return *v; }
};
} // namespace pqxx

namespace desk {

// A failure of the desk told in Spanish: what went wrong, with the server's
// own words after it when it spoke.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// Opens a connection; throws Error when the server cannot be reached.
std::unique_ptr<pqxx::connection> connect(const QString& connection);

// A libpqxx or libpq failure as one Spanish sentence.
QString describe(const std::exception& e);

// True for failures that say nothing about the data: the connection was
// lost, the server is shutting down or a deadlock chose this transaction.
// The work is simply done again.
bool transient(const std::exception& e);

inline std::string utf8(const QString& text) { return text.toStdString(); }
inline QString fromUtf8(const pqxx::field& f) {
    return f.is_null() ? QString() : QString::fromUtf8(f.c_str(), int(f.size()));
}

} // namespace desk
