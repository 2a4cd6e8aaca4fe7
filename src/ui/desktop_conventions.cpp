#include "ui/desktop_conventions.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "ui/focus_ring.h"
#include "ui/main_window.h"
#include "ui/plot_accessibility.h"

namespace schnittpunkt {
namespace {

constexpr double kSmallestPointSize = 5.0;
constexpr double kPointSizeStep = 0.5;

// Only as much smaller as the label's fixed width needs; the other widgets keep the default.
void fit_font_to_width(QLabel& label) {
    QFont font = label.font();
    if (font.pointSizeF() <= 0) font.setPointSizeF(QFontInfo(font).pointSizeF());
    const int room = label.contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(label.text()) > room &&
           font.pointSizeF() - kPointSizeStep >= kSmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - kPointSizeStep);
    }
    label.setFont(font);
}

struct Mnemonic {
    WidgetId button;
    const char* text;
};

constexpr Mnemonic kMnemonics[] = {
    {WidgetId::PlotButton, "&Darstellen"},
    {WidgetId::QuitButton, "&BEENDEN"},
    {WidgetId::IntersectButton, "&Schnittpunkte/Nullstellen"},
};

// The installed icon where the desktop has it, else the same PNG set built into the program;
// every size listed, since the window manager is given only the sizes an icon lists, and an
// installed theme's icon lists only some of its own (no 16 x 16 one).
QIcon window_icon() {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("schnittpunkt"));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QSize at(size, size);
        const QPixmap from_theme = themed.isNull() ? QPixmap() : themed.pixmap(at, 1.0);
        if (from_theme.size() == at) {
            icon.addPixmap(from_theme);
        } else {
            icon.addFile(QStringLiteral(":/icons/schnittpunkt-%1.png").arg(size), at);
        }
    }
    return icon;
}

}  // namespace

void apply_desktop_conventions(MainWindow& window) {
    fit_font_to_width(*window.label(WidgetId::F1Label));
    fit_font_to_width(*window.label(WidgetId::F2Label));
    // The accessible names stay the plain texts, without the "&".
    for (const Mnemonic& m : kMnemonics)
        window.button(m.button)->setText(QString::fromUtf8(m.text));

    new FocusRing(window, *window.form());
    window.setWindowIcon(window_icon());
    describe_plot_for_screen_readers(window);
}

}  // namespace schnittpunkt
