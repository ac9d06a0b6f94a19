// "mallas": the special meshes of a list with their weights.

#include "cli/common.h"
#include "cli/verb.h"

#include "meshes/listing.h"

#include <QJsonDocument>

namespace {

// Prints the meshes of one list either as text lines or, with --json, as one indented JSON
// document; a store error is printed and the verb refuses.
int mallas(const QStringList& arguments) {
    QCommandLineParser parser;
    cli::addCommonOptions(
        parser, QStringLiteral("Lista las mallas especiales de una cartilla con sus pesos."));
    cli::addListOptions(parser);
    parser.addOption({QStringLiteral("json"),
                      QStringLiteral("Escribe el resultado en JSON, con los nombres de columna de "
                                     "DigitaDMallas.")});
    if (!cli::parse(parser, arguments)) return cli::kUsage;
    auto db = cli::openWorking(cli::programFolder(parser));
    if (!db) return cli::kRefused;
    const std::optional<cli::ListKeys> keys = cli::resolveList(*db, parser);
    if (!keys) return cli::kRefused;
    // Only the four list keys are filled, the remaining three fields are empty, and the same key
    // is passed to both the reading and the listing.
    const editor::ElementKey list{keys->cliente, keys->obra, keys->frente, keys->lista, {}, {}, {}};
    try {
        const std::vector<meshes::MeshElement> elements = meshes::readMeshElements(*db, list);
        // The JSON bytes are turned back into a QString from UTF-8 so cli::out prints them like
        // any other line.
        if (parser.isSet(QStringLiteral("json")))
            cli::out(QString::fromUtf8(QJsonDocument(meshes::listingJson(list, elements))
                                           .toJson(QJsonDocument::Indented)));
        else
            for (const QString& line : meshes::listingText(list, elements)) cli::out(line);
    } catch (const store::Error& e) {
        cli::err(e.described());
        return cli::kRefused;
    }
    return cli::kOk;
}

const cli::Register reg(QStringLiteral("mallas"),
                        QStringLiteral("lista las mallas especiales de una cartilla"), mallas);

} // namespace
