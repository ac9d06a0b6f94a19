// Found before Qt's own header by logic libraries only: every QtGui and
// QtWidgets header includes this one, so a logic file that reaches for a
// widget or a colour stops here.
#error "logic files use QtCore only; move this code to a file listed in WINDOWS"
