// A logic file that reaches for a colour: the build stops it.
#include <QtGui/QColor>
