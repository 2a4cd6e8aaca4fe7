#pragma once

namespace schnittpunkt {

class MainWindow;

// What a desktop user expects beyond the window as laid out, none of it changing its geometry:
// the two function labels in a font small enough for their whole text, Alt mnemonics on the
// three buttons, Ctrl+Q doing what "BEENDEN" does, a visible focus on every widget, the window
// icon, and the picture described for screen readers.
void apply_desktop_conventions(MainWindow& window);

}  // namespace schnittpunkt
