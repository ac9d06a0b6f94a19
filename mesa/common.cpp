/*
 * Holds what every verb shares: the --servidor option, added next to the common ones, and
 * openDesk, which connects and brings the schema up to date before a verb runs its own query.
 */
#include "desk/migrations.h"
#include "mesa/verbs.h"

namespace mesa {

void addServerOptions(QCommandLineParser& parser, const QString& description) {
    cli::addCommonOptions(parser, description);
    parser.addOption(
        {QStringLiteral("servidor"),
         QStringLiteral("Servidor PostgreSQL de la mesa, como cadena de conexión de libpq "
                        "(\"host=... dbname=... user=...\"); sin ella, las variables PGHOST, "
                        "PGPORT, PGDATABASE, PGUSER y PGPASSWORD del entorno."),
         QStringLiteral("CONEXION")});
}

// Each migration that runs is reported on stderr. Any failure is printed here and gives nullptr,
// so callers only need to return kRefused.
std::unique_ptr<pqxx::connection> openDesk(const QCommandLineParser& parser) {
    try {
        auto c = desk::connect(parser.value(QStringLiteral("servidor")));
        for (const QString& ran : desk::migrate(*c))
            cli::err(QStringLiteral("esquema actualizado: %1").arg(ran));
        return c;
    } catch (const std::exception& e) {
        cli::err(desk::describe(e));
        return nullptr;
    }
}

} // namespace mesa
