// A logic file that reaches for a widget, spelled out past the missing
// include path: the build stops it.
#include <QtWidgets/QWidget>
