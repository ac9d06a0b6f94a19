#pragma once
// The program folder: where the working database, the templates and the
// pictures live. Production uses the executable's folder; tests pass a
// fresh temporary folder.

#include <QString>

namespace store {

class ProgramFolder {
public:
    explicit ProgramFolder(const QString& path);
    QString path() const { return path_; }
    // name may be written with a leading backslash and backslash separators,
    // as in "\Imagenes\Foto.jpg".
    QString file(const QString& name) const;

private:
    QString path_;
};

} // namespace store
