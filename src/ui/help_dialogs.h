#pragma once

class QWidget;

namespace schnittpunkt {

// "Funktionen und Operatoren": the operators, a line for each function, the constants and
// examples, as the README's section on the language gives them. Not modal: the window stays
// usable beside it.
void show_language_help(QWidget& parent);

// "Über Schnittpunkt": the version, the licence and what the program is.
void show_about(QWidget& parent);

}  // namespace schnittpunkt
