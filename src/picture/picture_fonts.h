#pragma once

namespace schnittpunkt {

// Pictures drawn without a screen need only the face of their labels: these two calls set up
// Qt with that one file instead of fontconfig's reading of every installed font and rule. Before
// the QGuiApplication: where the face is installed, an empty font configuration and Qt's minimal
// platform; false (nothing changed: the caller's platform and the machine's fonts) where not.
bool prepare_label_font_only();
// After it: loads the face and makes it the default font, at the desktop's default size.
void load_label_font();

}  // namespace schnittpunkt
