#pragma once

#include <QDir>
#include <QString>

namespace pictures {

// "Logo.jpg", "Principal.jpg", "Principal1.jpg" and the "Imagenes/" slides.
bool drawBrandPictures(const QDir& out, QString* error);
// One picture per row of Figuras.tsv under "Catalogo/".
bool drawShapePictures(const QDir& catalog, const QDir& out, QString* error);

} // namespace pictures
