// "Analyse > Flächen zwischen den Graphen" in the real window: the list of areas, the shade of a
// selected row in the picture and in the record that the SVG file and the print are made from,
// and the list following the view.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidgetItem>
#include <QtTest>

#include "functions/engine_state.h"
#include "plot/region_shade.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

namespace {

// Looks one level deep, at the entries directly below the menu bar's menus. The text must match
// exactly, including the & of the mnemonic; nullptr means no such entry.
QAction* menu_entry(MainWindow& window, const QString& text) {
    for (QAction* menu : window.menu_bar()->actions()) {
        if (menu->menu() == nullptr) continue;
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->text() == text) return entry;
        }
    }
    return nullptr;
}

// Counts the columns of the shade that a record would draw into the SVG file or the print.
class ShadeCounter final : public Canvas {
  public:
    int32_t width() const override { return 0; }
    int32_t height() const override { return 0; }
    // The colour stays in force until the next call, so rectangles count only while the shade is
    // set.
    void set_colour(Rgb colour) override { shade_ = colour == kShadeColour; }
    // Adds 1 or 0 for each rectangle, whatever its size.
    void fill_rect(int32_t, int32_t, int32_t, int32_t) override { columns += shade_; }
    void draw_line(int32_t, int32_t, int32_t, int32_t) override {}
    void fill_circle(int32_t, int32_t, int32_t) override {}
    void draw_text(int32_t, int32_t, std::string_view) override {}
    int32_t text_width(std::string_view) override { return 0; }
    int32_t text_height(std::string_view) override { return 0; }
    void set_transparent_text(bool) override {}
    void set_dashed(bool) override {}

    int columns = 0;

  private:
    bool shade_ = false;
};

// A cell without an item reads as an empty text, so a row can be compared as a whole, the sum row
// with its empty middle cell included.
QStringList row_texts(const ResultListView& list, int row) {
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts << (list.item(row, column) ? list.item(row, column)->text() : QString());
    return texts;
}

// The shade as an opaque QRgb, the form in which pixels are compared.
QRgb shade_pixel() {
    return qRgb(kShadeColour.r, kShadeColour.g, kShadeColour.b);
}

}  // namespace

class AreasWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Each test function has a window of its own. Without this, Qt could take the closing of one
    // as the end of the application while later tests still need its event loop.
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    void init();
    void cleanup() { window_.reset(); }

    void lists_the_areas_and_the_sum();
    void a_selected_row_shades_its_region();
    void the_list_follows_the_view();
    void the_search_brings_its_columns_back();

  private:
    void list_areas();

    // Declared before window_, so it is destroyed after the window that was opened with it.
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
};

void AreasWindowTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    type_into(*window_, WidgetId::F1Input, QStringLiteral("x^2"));
    type_into(*window_, WidgetId::F2Input, QStringLiteral("2"));
    type_into(*window_, WidgetId::XMinInput, QStringLiteral("-2"));
    type_into(*window_, WidgetId::XMaxInput, QStringLiteral("2"));
    type_into(*window_, WidgetId::YMinInput, QStringLiteral("-1"));
    type_into(*window_, WidgetId::YMaxInput, QStringLiteral("5"));
}

// Returns once the window's work is done, so callers can read the list at once.
void AreasWindowTest::list_areas() {
    QAction* entry = menu_entry(*window_, QStringLiteral("&Fl\u00e4chen zwischen den Graphen"));
    QVERIFY(entry != nullptr);
    entry->trigger();
    QVERIFY(wait_for_work(*window_));
}

// (4*sqrt(2) - 4)/3 on both sides of 8*sqrt(2)/3.
void AreasWindowTest::lists_the_areas_and_the_sum() {
    list_areas();
    const ResultListView& list = *window_->result_list();
    QCOMPARE(list.columnCount(), 3);
    QCOMPARE(list.horizontalHeaderItem(2)->text(), QStringLiteral("Fl\u00e4che"));
    // Three regions and the sum row.
    QCOMPARE(list.rowCount(), 4);
    QCOMPARE(row_texts(list, 0), (QStringList{"-2.0000000000", "-1.4142135624", "0.5522847498"}));
    QCOMPARE(row_texts(list, 1), (QStringList{"-1.4142135624", "1.4142135624", "3.771236166"}));
    QCOMPARE(row_texts(list, 3), (QStringList{"Summe", "", "4.875805666"}));
    QCOMPARE(list.accessibleDescription(), QStringLiteral("Fl\u00e4chen zwischen den Graphen"));
    // The texts stay whole; a narrow list scrolls sideways instead.
    for (int column = 0; column < 3; ++column) {
        // Strictly wider than the text, so some room is left beside it.
        QVERIFY(list.columnWidth(column) >
                list.fontMetrics().horizontalAdvance(list.item(0, column)->text()));
    }
    QVERIFY(sink_.messages.isEmpty());
}

void AreasWindowTest::a_selected_row_shades_its_region() {
    list_areas();
    // With no row selected the shade colour is nowhere in the picture, so the counts below come
    // from the shade alone.
    QCOMPARE(count_pixels(window_->plot_view()->image(), shade_pixel()), 0);
    click_row(*window_->result_list(), 1);
    const QImage middle = window_->plot_view()->image();
    const int shaded = count_pixels(middle, shade_pixel());
    QVERIFY(shaded > 0);
    ShadeCounter record;
    // Pixels prove nothing about the SVG file and the print, so the record is replayed as well.
    window_->picture_record().replay(record);
    QVERIFY(record.columns > 0);
    // The left region lies left of the middle one, and is smaller.
    click_row(*window_->result_list(), 0);
    // An area of about 0.55 against 3.77. The count could not drop below the middle one's if the
    // earlier shade had stayed in the picture.
    const int left = count_pixels(window_->plot_view()->image(), shade_pixel());
    QVERIFY(left > 0 && left < shaded);
    // Row 3 is the sum; selecting it must shade more than the middle region alone.
    click_row(*window_->result_list(), 3);
    QVERIFY(count_pixels(window_->plot_view()->image(), shade_pixel()) > shaded);
    // A region has no tangent.
    QVERIFY(!menu_entry(*window_, QStringLiteral("&Tangente im markierten Punkt"))->isEnabled());
}

void AreasWindowTest::the_list_follows_the_view() {
    list_areas();
    click_row(*window_->result_list(), 1);
    // Follows the window only from here, so listing and selecting above leave no names in the log.
    ActionLog actions;
    actions.follow(*window_);
    // Zooms out: the left end of the view goes from -2 to -2.5.
    QTest::keyClick(window_.get(), Qt::Key_Minus, Qt::ControlModifier);
    // The order matters: the graphs are plotted anew, then the areas are listed, then the
    // selection is put back.
    QTRY_COMPARE(actions.names, (QStringList{"Plot", "Areas", "Selection"}));
    QVERIFY(wait_for_work(*window_));
    const ResultListView& list = *window_->result_list();
    QCOMPARE(list.horizontalHeaderItem(0)->text(), QStringLiteral("von"));
    QCOMPARE(list.item(0, 0)->text(), QStringLiteral("-2.5000000000"));
    // Only the outer ends move with the view, the crossings stay, so row 1 is still the middle
    // region.
    QCOMPARE(list.selected_row(), 1);
    QVERIFY(count_pixels(window_->plot_view()->image(), shade_pixel()) > 0);
}

void AreasWindowTest::the_search_brings_its_columns_back() {
    list_areas();
    // The search fills the same list widget, which must go from three columns to two and lose its
    // sum row.
    click(*window_, WidgetId::IntersectButton);
    const ResultListView& list = *window_->result_list();
    QCOMPARE(list.columnCount(), 2);
    QCOMPARE(list.horizontalHeaderItem(0)->text(), QStringLiteral("Schnittpunkt x"));
    QCOMPARE(list.rowCount(), 2);
    click_row(*window_->result_list(), 0);
    // A selected intersection is marked in yellow, and nothing of the area shade may be left.
    QCOMPARE(count_pixels(window_->plot_view()->image(), shade_pixel()), 0);
    QVERIFY(count_pixels(window_->plot_view()->image(), qRgb(255, 255, 0)) > 0);
}

// Supplies main() and runs the private slots in the order of their declaration. The .moc file is
// included below because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(AreasWindowTest)
#include "areas_window_test.moc"
