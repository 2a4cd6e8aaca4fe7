#pragma once

namespace schnittpunkt {

class MainWindow;
class ViewNavigation;

// The menus above the form: Datei, Ansicht, Analyse, Hilfe. Their entries run the same actions
// as the buttons, the picture's context menu and the view's keys, with the same shortcuts.
void fill_menu_bar(MainWindow& window, ViewNavigation& navigation);

}  // namespace schnittpunkt
