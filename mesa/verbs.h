#pragma once
// The verbs of "zafro-mesa", each in its own file; main.cpp lists them.

#include "cli/common.h"
#include "desk/server.h"

#include <QCommandLineParser>
#include <QStringList>

#include <memory>

namespace mesa {

int recibir(const QStringList& arguments);
int pedidos(const QStringList& arguments);
int estado(const QStringList& arguments);
int cambios(const QStringList& arguments);
int bvbs(const QStringList& arguments);
int corte(const QStringList& arguments);
int esquema(const QStringList& arguments);

// "--help", "--version" and "--servidor".
void addServerOptions(QCommandLineParser& parser, const QString& description);
// Connects to the server the command line or the PG* variables name and
// brings its schema up to date; null after printing why not.
std::unique_ptr<pqxx::connection> openDesk(const QCommandLineParser& parser);

} // namespace mesa
