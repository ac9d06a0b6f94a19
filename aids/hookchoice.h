#pragma once
// The hook choice for a plain circle "802": asked through the prompter in the
// dialog `CirculosSg`, answered by the shape code to go on with.

#include "ui/Prompter.h"

#include <QString>

namespace aids {

inline const QString kCircleNoHooks = QStringLiteral("802");
inline const QString kCircleHooks180 = QStringLiteral("803");
inline const QString kCircleHooks135 = QStringLiteral("804");

// The question with its three options: "Ganchos 135°", "Ganchos 180°",
// "Sin Ganchos".
ui::Choice circleChoice();

// The shape code of an option of circleChoice(); the shape as it was when
// the dialog was closed without one (-1).
QString shapeOfCircleOption(const QString& shape, int option);

// For "802" asks the choice and returns the code chosen; any other shape is
// returned as it is, without asking.
QString resolveCircleShape(ui::Prompter& prompter, const QString& shape);

} // namespace aids
