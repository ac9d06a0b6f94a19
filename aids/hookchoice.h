#pragma once
// The hook choice for a plain circle: a shared value written by the dialog
// and read by its caller.

#include <QString>

namespace aids {

inline const QString kCircleNoHooks = QStringLiteral("802");
inline const QString kCircleHooks180 = QStringLiteral("803");
inline const QString kCircleHooks135 = QStringLiteral("804");

// Empty, "804" (135º hooks), "803" (180º hooks) or "802" (no hooks).
QString& hookChoice();

// The shape code to go on with: the choice when one was made, else the shape.
inline QString shapeAfterChoice(const QString& shape, const QString& choice) {
    return choice.isEmpty() ? shape : choice;
}

} // namespace aids
