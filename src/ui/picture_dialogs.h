#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace schnittpunkt {

// The file dialog of "Bild speichern": PNG or SVG. The chosen file, whose suffix is that of the
// chosen type unless the name already ends in ".png" or ".svg"; an empty text when cancelled.
QString ask_with_file_dialog(QWidget* owner);

// Qt's print dialog for the printer; true when the user asked to print.
bool ask_with_print_dialog(QWidget* owner, QPrinter& printer);

}  // namespace schnittpunkt
