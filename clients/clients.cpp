/*
 * Reads and writes clients in the Empresas table. Single lookups by code or name go through
 * readClient, which takes the first row. The code and name lists go through readLists, with prefix
 * searches escaped by likePrefix. saveClient checks the name, number and identification and then
 * inserts or updates inside a transaction. The remaining functions build captions and messages.
 */
#include "clients/clients.h"

#include "store/Builder.h"
#include "store/names.h"

namespace clients {

namespace {

const QString kSelectByCode = QStringLiteral("Select * From Empresas Where Codigo = ?");
const QString kSelectByName =
    QStringLiteral("Select * From Empresas Where ") + store::sameName(QStringLiteral("Nombre"));

// Only the first row is read. No row gives std::nullopt.
std::optional<Client> readClient(store::Cursor cursor) {
    if (!cursor.next()) return std::nullopt;
    Client c;
    c.codigo = cursor.text(u"Codigo");
    c.nombre = cursor.text(u"Nombre");
    c.numeroT = cursor.text(u"NumeroT");
    c.telefono = cursor.text(u"Telefono");
    c.fax = cursor.text(u"Fax");
    c.direccion = cursor.text(u"Direccion");
    c.email = cursor.text(u"Email");
    c.ciudad = cursor.text(u"Ciudad");
    c.comentario = cursor.text(u"Comentario");
    // Only a client marked as "Cedula" alone is one; everything else keeps
    // the window's default.
    const bool cc = cursor.number(u"Cc") != 0;
    const bool nit = cursor.number(u"Nit") != 0;
    // For example, Cc 1 with Nit 1 gives Nit, and Cc 0 with Nit 0 also gives Nit.
    c.type = (cc && !nit) ? IdType::Cedula : IdType::Nit;
    return c;
}

// Null codes and null names are skipped separately, so the two lists can differ in length and
// their positions need not match.
ClientLists readLists(store::Cursor cursor) {
    ClientLists lists;
    while (cursor.next()) {
        if (!cursor.isNull(u"Codigo")) lists.codes << cursor.text(u"Codigo");
        if (!cursor.isNull(u"Nombre")) lists.names << cursor.text(u"Nombre");
    }
    return lists;
}

// The identification check by type; an empty text when it passes.
QString identificationProblem(const QString& identification, IdType type) {
    // size() counts every character, digits or not. For example, a Nit "90012345" has 8 characters
    // and is refused.
    if (type == IdType::Nit && identification.size() < 9) return kNitInvalid;
    if (type == IdType::Cedula && identification.size() < 6) return kCedulaInvalid;
    return {};
}

void addFields(store::Builder& b, const Client& c, int mode) {
    using store::Kind;
    b.add(QStringLiteral("Nombre"), c.nombre, Kind::Text, mode);
    b.add(QStringLiteral("NumeroT"), c.codigo, Kind::Text, mode);
    b.add(QStringLiteral("Telefono"), c.telefono, Kind::Text, mode);
    b.add(QStringLiteral("Fax"), c.fax, Kind::Text, mode);
    b.add(QStringLiteral("Direccion"), c.direccion, Kind::Text, mode);
    b.add(QStringLiteral("Email"), c.email, Kind::Text, mode);
    b.add(QStringLiteral("Ciudad"), c.ciudad, Kind::Text, mode);
    b.add(QStringLiteral("Comentario"), c.comentario, Kind::Text, mode);
    // Both flags follow the visible type, so changing it never leaves both set.
    b.add(QStringLiteral("Nit"), c.type == IdType::Nit ? 1 : 0, Kind::Number, mode);
    b.add(QStringLiteral("Cc"), c.type == IdType::Cedula ? 1 : 0, Kind::Number, mode);
    // Usuario is written empty on every insert and update.
    b.add(QStringLiteral("Usuario"), QString(), Kind::Text, mode);
}

} // namespace

QString clientExistsMessage(const QString& code) {
    return QStringLiteral("Ya existe un cliente con el numero ") + code;
}

QString saveCaption(ClientState state) {
    switch (state) {
    case ClientState::Creating: return QStringLiteral("&Grabar");
    case ClientState::Existing: return QStringLiteral("&Actualizar");
    // Blank falls through to the general caption below.
    case ClientState::Blank: break;
    }
    return QStringLiteral("&Grabar Cliente");
}

QString idTypeText(IdType type) {
    return type == IdType::Cedula ? QStringLiteral("Cedula") : QStringLiteral("Nit");
}

IdType idTypeOf(const QString& text) {
    return text == QLatin1String("Cedula") ? IdType::Cedula : IdType::Nit;
}

std::optional<Client> findClientByCode(store::Database& db, const QString& code) {
    return readClient(db.query(kSelectByCode, code));
}

std::optional<Client> findClientByName(store::Database& db, const QString& name) {
    return readClient(db.query(kSelectByName, name));
}

ClientLists allClients(store::Database& db) {
    return readLists(
        db.query(QStringLiteral("Select Codigo,Nombre From Empresas Order By Codigo")));
}

// Backslash, '%' and '_' are escaped with a backslash to match the queries' ESCAPE clause, and '%'
// is appended. For example, "A_1" becomes "A\_1%".
QString likePrefix(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_') escaped += u'\\';
        escaped += ch;
    }
    return escaped + u'%';
}

ClientLists clientsWithCodePrefix(store::Database& db, const QString& prefix) {
    return readLists(db.query(QStringLiteral("Select Codigo,Nombre From Empresas "
                                             "Where Codigo Like ? ESCAPE '\\' Order By Codigo"),
                              likePrefix(prefix)));
}

ClientLists clientsWithNamePrefix(store::Database& db, const QString& prefix) {
    return readLists(db.query(QStringLiteral("Select Codigo,Nombre From Empresas Where ") +
                                  store::nameLike(QStringLiteral("Nombre")) +
                                  QStringLiteral(" Order By Nombre"),
                              likePrefix(prefix)));
}

// The first ten digits are kept and a '1' is appended. For example, "900.123.456-7" gives
// 90012345671, and an identification without digits gives 1. Eleven digits at most always fit a
// qlonglong.
qlonglong initialConsecutivo(const QString& identification) {
    QString digits;
    for (const QChar ch : identification) {
        if (ch >= u'0' && ch <= u'9') digits += ch;
        if (digits.size() == 10) break;
    }
    return (digits + u'1').toLongLong();
}

ClientSave saveClient(store::Database& db, Client typed, const QString& identification,
                      ClientState state) {
    ClientSave out;
    if (typed.nombre.trimmed().isEmpty()) {
        out.result = ClientSave::Refused;
        out.message = kNameRequired;
        return out;
    }
    const QString id = identification.trimmed();
    typed.codigo = typed.codigo.trimmed();
    // A client typed without a number is numbered by its identification, as
    // one started with "&Nuevo Cliente" is.
    if (!id.isEmpty() && (state == ClientState::Creating || typed.codigo.isEmpty()))
        typed.codigo = id;
    // With neither a number nor an identification, this returns with out's default result and no
    // message, before touching the database.
    if (typed.codigo.isEmpty()) return out;

    // The existence check and the write share one transaction. Every early return below leaves
    // without calling commit.
    auto tx = db.transaction();
    const bool exists = findClientByCode(db, typed.codigo).has_value();
    // Only a client that was chosen is updated; a new one with a number in use
    // (a proposed "Con18" can repeat) would overwrite another client.
    if (exists && state != ClientState::Existing) {
        out.result = ClientSave::Refused;
        out.message = clientExistsMessage(typed.codigo);
        return out;
    }
    // The identification is checked when it names a client being created; a
    // saved client's number is its code and is not typed again.
    if (!exists && !id.isEmpty()) {
        out.message = identificationProblem(id, typed.type);
        if (!out.message.isEmpty()) {
            out.result = ClientSave::Refused;
            return out;
        }
    }

    store::Builder b;
    if (exists) {
        addFields(b, typed, store::Builder::Update);
        b.setWhere(QStringLiteral(" Where Codigo= ?"), {typed.codigo});
        b.run(db, QStringLiteral("Empresas"), store::Builder::Update);
        out.result = ClientSave::Updated;
    } else {
        b.add(QStringLiteral("Codigo"), typed.codigo, store::Kind::Text, store::Builder::Insert);
        addFields(b, typed, store::Builder::Insert);
        // Only an insert sets Consecutivo, derived from the trimmed identification.
        b.add(QStringLiteral("Consecutivo"), initialConsecutivo(id), store::Kind::Number,
              store::Builder::Insert);
        b.run(db, QStringLiteral("Empresas"), store::Builder::Insert);
        out.result = ClientSave::Inserted;
    }
    tx.commit();
    out.code = typed.codigo;
    return out;
}

QString deleteQuestion(const QString& name) {
    return QStringLiteral("Esta seguro de borrar el cliente  ") + name.toUpper() +
           QStringLiteral("\nSus obras, los contactos de las obras y sus cartillas no se borran.");
}

void deleteClient(store::Database& db, const QString& code) {
    // An empty code deletes nothing.
    if (code.isEmpty()) return;
    store::Builder b;
    b.setWhere(QStringLiteral(" Where Codigo = ?"), {code});
    b.run(db, QStringLiteral("Empresas"), store::Builder::Delete);
}

} // namespace clients
