/*
 * Reads and writes a client's projects in Obras and their contacts in ContactosObras, and looks up
 * cities in Ciudades. New project codes come from nextProjectCode, which starts from the client's
 * Empresas.Consecutivo and passes over codes already in Obras. saveProject and createProject store
 * the new code back into Consecutivo in the same transaction as the insert. saveProject checks the
 * typed data, writes the row through writeProject, then deletes and reinserts the contacts through
 * replaceContacts. deleteProject removes a project and its contacts together.
 */
#include "clients/projects.h"

#include "store/Builder.h"
#include "store/names.h"

namespace clients {

namespace {

const QString kObras = QStringLiteral("Obras");
const QString kContactos = QStringLiteral("ContactosObras");

// A contact is blank only when all four typed fields are empty; its type is not looked at.
bool blank(const Contact& c) {
    return c.nombre.isEmpty() && c.cargo.isEmpty() && c.telefono.isEmpty() && c.email.isEmpty();
}

// The code is checked within this client only, so a code used by another client does not count.
bool projectExists(store::Database& db, const QString& client, const QString& code) {
    return !db.scalar(QStringLiteral("Select Codigo From Obras Where Empresa= ? And  Codigo = ?"),
                      {client, code})
                .isNull();
}

void writeProject(store::Database& db, const QString& client, const Project& p, bool exists) {
    using store::Builder;
    using store::Kind;
    // One mode serves every column: update when the row exists, insert otherwise.
    const int mode = exists ? Builder::Update : Builder::Insert;
    Builder b;
    // Empresa and Codigo are written only on insert; on update they are the row's key in the Where
    // clause and stay unchanged.
    if (!exists) {
        b.add(QStringLiteral("Empresa"), client, Kind::Text, mode);
        b.add(QStringLiteral("Codigo"), p.codigo, Kind::Text, mode);
    }
    b.add(QStringLiteral("Nombre"), p.nombre, Kind::Text, mode);
    b.add(QStringLiteral("Direccion"), p.direccion, Kind::Text, mode);
    b.add(QStringLiteral("Ciudad"), p.ciudad, Kind::Text, mode);
    b.add(QStringLiteral("Departamento"), p.departamento, Kind::Text, mode);
    b.add(QStringLiteral("Propietario"), p.propietario, Kind::Text, mode);
    b.add(QStringLiteral("ContratistaO"), p.unidad, Kind::Text, mode);
    // Centimetros is written only for the two known units, 1 for "Centimetros" and 0 for "Metros";
    // any other text leaves the column unwritten.
    if (p.unidad == kCentimetros || p.unidad == kMetros)
        b.add(QStringLiteral("Centimetros"), p.unidad == kCentimetros ? 1 : 0, Kind::Number, mode);
    b.add(QStringLiteral("Marca"), 1, Kind::Number, mode);
    if (exists) b.setWhere(QStringLiteral(" Where Empresa= ? And Codigo= ?"), {client, p.codigo});
    b.run(db, kObras, mode);
}

void replaceContacts(store::Database& db, const QString& client, const QString& project,
                     const QList<Contact>& contacts) {
    using store::Builder;
    using store::Kind;
    // Every type is replaced: the grid shows them all, so keeping the others
    // would store them twice.
    Builder del;
    del.setWhere(QStringLiteral(" Where Empresa= ? And Obra=?"), {client, project});
    del.run(db, kContactos, Builder::Delete);
    // Numbers are given after blank rows are skipped, so they stay consecutive: rows A, blank, B
    // are stored as 1 and 2.
    int number = 0;
    for (const Contact& c : contacts) {
        if (blank(c)) continue; // a row emptied in the middle of the grid
        Builder b;
        b.add(QStringLiteral("Empresa"), client, Kind::Text, Builder::Insert);
        b.add(QStringLiteral("Obra"), project, Kind::Text, Builder::Insert);
        b.add(QStringLiteral("Codigo"), QString::number(++number), Kind::Text, Builder::Insert);
        // A contact with no type is stored as type 2.
        b.add(QStringLiteral("Tipo"), c.tipo.isEmpty() ? QStringLiteral("2") : c.tipo, Kind::Text,
              Builder::Insert);
        b.add(QStringLiteral("Nombre"), c.nombre, Kind::Text, Builder::Insert);
        b.add(QStringLiteral("Cargo"), c.cargo, Kind::Text, Builder::Insert);
        b.add(QStringLiteral("Telefono"), c.telefono, Kind::Text, Builder::Insert);
        b.add(QStringLiteral("Email"), c.email, Kind::Text, Builder::Insert);
        b.run(db, kContactos, Builder::Insert);
    }
}

} // namespace

// None, and any value outside the enum, fall through to the caption for starting a new project.
QString projectCaption(ProjectState state) {
    switch (state) {
    case ProjectState::Creating: return QStringLiteral("Grabar Obra");
    case ProjectState::Existing: return QStringLiteral("Actualizar Obra");
    case ProjectState::None: break;
    }
    return QStringLiteral("Nueva Obra");
}

// Every project name of the client, sorted by name; an empty list when the client has none.
QStringList projectNames(store::Database& db, const QString& client) {
    QStringList names;
    auto c = db.query(QStringLiteral("Select Nombre From Obras Where Empresa=? Order By Nombre"),
                      client);
    while (c.next()) names << c.text(u"Nombre");
    return names;
}

QString nextProjectCode(store::Database& db, const QString& client) {
    // A client with no Consecutivo, or no such client, yields a null value that converts to 0, so
    // numbering starts at 1. Example: Consecutivo 41 with projects 42 and 43 present gives 44.
    const QVariant last =
        db.scalar(QStringLiteral("Select Consecutivo From Empresas Where Codigo = ?"), {client});
    qlonglong code = last.toLongLong() + 1;
    // A code in use would make the save overwrite that project.
    while (projectExists(db, client, QString::number(code))) ++code;
    return QString::number(code);
}

std::optional<Project> findProject(store::Database& db, const QString& client,
                                   const QString& name) {
    // The name comparison comes from store::sameName; when several rows match, only the first one
    // read is returned.
    auto c = db.query(QStringLiteral("Select * From Obras Where Empresa = ? And ") +
                          store::sameName(QStringLiteral("Nombre")),
                      client, name);
    if (!c.next()) return std::nullopt;
    Project p;
    p.codigo = c.text(u"Codigo");
    p.nombre = c.text(u"Nombre");
    p.direccion = c.text(u"Direccion");
    p.ciudad = c.text(u"Ciudad");
    p.departamento = c.text(u"Departamento");
    p.propietario = c.text(u"Propietario");
    // The unit is read back from ContratistaO, the column writeProject stores it in; Centimetros
    // is not read.
    p.unidad = c.text(u"ContratistaO");
    return p;
}

QList<Contact> projectContacts(store::Database& db, const QString& client, const QString& project) {
    QList<Contact> out;
    // Numbers are texts; ordered as numbers so that 10 follows 9.
    auto c = db.query(QStringLiteral("Select * From ContactosObras Where Empresa= ? And Obra = ? "
                                     "Order by Tipo, Cast(Codigo As Integer), Codigo"),
                      client, project);
    // Each row keeps its Tipo, so saving this list back keeps types other than the window's own.
    while (c.next())
        out << Contact{c.text(u"Nombre"), c.text(u"Cargo"), c.text(u"Telefono"), c.text(u"Email"),
                       c.text(u"Tipo")};
    return out;
}

ProjectSave saveProject(store::Database& db, const QString& client, Project project,
                        const QList<Contact>& contacts) {
    ProjectSave out;
    // Checks run in this order and the first failure wins; only the first contact must have a name
    // and a telephone.
    if (contacts.isEmpty() || contacts.first().nombre.isEmpty()) {
        out.message = kNeedContact;
        return out;
    }
    if (contacts.first().telefono.isEmpty()) {
        out.message = kNeedTelephone;
        return out;
    }
    // A missing unit is the only refusal marked RefusedAsked; the others keep the default Refused.
    if (project.unidad.isEmpty()) {
        out.result = ProjectSave::RefusedAsked;
        out.message = kNeedUnit;
        return out;
    }
    // The name is trimmed only for this test; the untrimmed name is what gets saved.
    if (project.nombre.trimmed().isEmpty()) {
        out.message = kNeedProjectName;
        return out;
    }
    auto tx = db.transaction();
    // The client is looked up inside the transaction; when it is missing, the result stays Refused
    // with an empty message and commit is never reached.
    if (db.scalar(QStringLiteral("Select Codigo From Empresas Where Codigo = ?"), {client})
            .isNull())
        return out;
    // A typed code is kept; only an empty one gets the next number.
    if (project.codigo.isEmpty()) project.codigo = nextProjectCode(db, client);
    const bool exists = projectExists(db, client, project.codigo);
    writeProject(db, client, project, exists);
    // Only an insert moves Consecutivo, and it is set to the code itself, not incremented: a typed
    // code 500 over Consecutivo 20 makes the next generated code 501.
    if (!exists) {
        db.execute(QStringLiteral("Update Empresas Set Consecutivo=? Where Codigo= ?"),
                   project.codigo.toLongLong(), client);
    }
    // Contacts are replaced on insert and update alike, after the project row is written.
    replaceContacts(db, client, project.codigo, contacts);
    tx.commit();
    out.result = exists ? ProjectSave::Updated : ProjectSave::Inserted;
    out.code = project.codigo;
    return out;
}

QString createProject(store::Database& db, const QString& client, const QString& name) {
    auto tx = db.transaction();
    // The new row gets only the name, Marca and Centimetros; address, city, owner and unit are not
    // written, and no contacts are added.
    const QString code = nextProjectCode(db, client);
    db.execute(QStringLiteral("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) "
                              "Values (?, ?, ?, 1, 1)"),
               client, code, name);
    // Consecutivo becomes the new code, so the next call starts after it.
    db.execute(QStringLiteral("Update Empresas Set Consecutivo=? Where Codigo= ?"),
               code.toLongLong(), client);
    tx.commit();
    return code;
}

void deleteProject(store::Database& db, const QString& client, const QString& code) {
    // With no project chosen, nothing is deleted and no transaction is opened.
    if (code.isEmpty()) return;
    auto tx = db.transaction();
    store::Builder b;
    b.setWhere(QStringLiteral(" Where Empresa= ? And Codigo = ?"), {client, code});
    b.run(db, kObras, store::Builder::Delete);
    // Contacts name their project in Obra rather than Codigo, hence the second condition.
    b.setWhere(QStringLiteral(" Where Empresa= ? And Obra = ?"), {client, code});
    b.run(db, kContactos, store::Builder::Delete);
    tx.commit();
}

QStringList cityNames(store::Database& db) {
    QStringList names;
    // Rows with a null name are left out.
    auto c = db.query(
        QStringLiteral("Select Nombre From Ciudades Where Nombre Is Not Null Order By Nombre"));
    while (c.next()) names << c.text(u"Nombre");
    return names;
}

QString cityCode(store::Database& db, const QString& name) {
    // An empty name returns empty without a query; an unknown name also gives empty, since a null
    // value converts to an empty string.
    if (name.isEmpty()) return {};
    return db
        .scalar(QStringLiteral("Select Codigo From Ciudades Where ") +
                    store::sameName(QStringLiteral("Nombre")),
                {name})
        .toString();
}

QString cityName(store::Database& db, const QString& code) {
    // An empty code returns empty without a query.
    if (code.isEmpty()) return {};
    return db.scalar(QStringLiteral("Select Nombre From Ciudades Where Codigo= ?"), {code})
        .toString();
}

QString cityDepartment(store::Database& db, const QString& cityName) {
    if (cityName.isEmpty()) return {};
    // The left join keeps a city whose department code matches nothing; the department name is
    // then null and converts to an empty string.
    return db
        .scalar(QStringLiteral("SELECT Departamentos.Nombre FROM Ciudades LEFT JOIN Departamentos "
                               "ON Ciudades.Depatamento = Departamentos.Codigo "
                               "WHERE ") +
                    store::sameName(QStringLiteral("Ciudades.Nombre")),
                {cityName})
        .toString();
}

} // namespace clients
