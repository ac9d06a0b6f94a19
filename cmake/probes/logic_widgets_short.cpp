// A logic file that includes a widget header the usual way: logic libraries
// have no path to it.
#include <QWidget>
