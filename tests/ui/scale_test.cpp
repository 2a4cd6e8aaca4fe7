// Crisp at any scale: run with QT_SCALE_FACTOR 1, 1.5 and 2. The picture has the screen's
// device pixels, while the layout, the search's columns and every mapped point stay in
// logical pixels.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <cmath>

#include "expr/to_int32.h"
#include "functions/engine_state.h"
#include "window_fixture.h"

using namespace schnittpunkt;
using namespace schnittpunkt::test;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);

// Stands in for the window's list and keeps nothing but the number of rows: cells and notes are
// dropped, and cell() answers the same text for any position.
class RowCount final : public ResultList {
  public:
    void append_row() override { ++rows; }
    int row_count() const override { return rows; }
    void set_cell(int, int, std::string_view) override {}
    std::string cell(int, int) const override { return "0"; }
    void add_note(NoteKind, std::string_view) override {}
    int rows = 0;
};

class Ignore final : public MessageSink {
  public:
    void show_message(std::string_view, std::string_view) override {}
};

// Works in device pixels. The box is clipped first, so one outside the image is empty and gives
// false instead of reading beyond the edge. The mask leaves out the alpha byte, so only red, green
// and blue are compared.
bool has_colour_in(const QImage& image, QRect box, QRgb colour) {
    box &= image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
        }
    }
    return false;
}

}  // namespace

class ScaleTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void picture_has_the_device_pixels();
    void curves_pass_through_the_scaled_points();
    void search_counts_logical_columns();
    void another_screen_redraws_at_its_ratio();

  private:
    qreal ratio_ = 1.0;
    RecordingSink sink_;
    std::unique_ptr<MainWindow> window_;
};

void ScaleTest::initTestCase() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    bool given = false;
    ratio_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given) ratio_ = 1.0;
}

void ScaleTest::init() {
    reset_engine();
    sink_ = RecordingSink();
    window_ = open_window(sink_);
    QVERIFY(window_ != nullptr);
    // All expected sizes are computed from ratio_, so a screen that adds a scale of its own has to
    // fail here and not in a confusing pixel count later.
    QCOMPARE(window_->devicePixelRatioF(), ratio_);
}

void ScaleTest::cleanup() {
    window_.reset();
}

void ScaleTest::picture_has_the_device_pixels() {
    const QSize view = window_->plot_view()->size();
    QCOMPARE(view.width(), 550);  // the layout is in logical pixels
    QCOMPARE(window_->form()->size(), QSize(560, 515));
    const QImage& picture = window_->plot_view()->image();
    QCOMPARE(picture.devicePixelRatio(), ratio_);
    // Rounded up, so a fractional size still covers the last logical pixel. At 1.5 the width is
    // 550 * 1.5 = 825.
    QCOMPARE(picture.width(), static_cast<int>(std::ceil(view.width() * ratio_)));
    QCOMPARE(picture.height(), static_cast<int>(std::ceil(view.height() * ratio_)));
    // A blanking covers every device pixel.
    type_into(*window_, WidgetId::F1Input, QStringLiteral("x"));
    QCOMPARE(count_pixels(picture, qRgb(50, 50, 50)), picture.width() * picture.height());
}

void ScaleTest::curves_pass_through_the_scaled_points() {
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    const QImage& picture = window_->plot_view()->image();
    const QSize view = window_->plot_view()->size();
    const double kx = view.width() / 6.0;
    const double ky = -view.height() / 11.0;
    // Rows count downwards from the top, so ky is negative and y = -1 lands on the bottom edge.
    // The conversion to whole numbers happens in logical pixels, before scaling.
    const auto row_of = [&](double y) { return view.height() + to_int32((y + 1) * ky); };
    // For x = 2 the logical column is 5 * 550 / 6, about 458.33, so 458; at a ratio of 1.5 that is
    // device column 687.
    const auto device = [&](int logical) { return static_cast<int>(std::floor(logical * ratio_)); };
    for (const double x : {-2.5, -1.0, 0.3, 2.0}) {
        const int column = to_int32((x + 3) * kx);
        const QPoint at(device(column), device(row_of(x * x)));
        // Accepts the curve within one device pixel around the computed point.
        QVERIFY2(has_colour_in(picture, QRect(at - QPoint(1, 1), QSize(3, 3)), kRed),
                 qPrintable(QStringLiteral("x^2 at x = %1").arg(x)));
    }
    // The line y = 2 is one device pixel thin, on the scaled row.
    const int green_column = device(100);
    int green = 0;
    for (int y = 0; y < picture.height(); ++y) {
        green += (picture.pixel(green_column, y) & 0xFFFFFF) == (kGreen & 0xFFFFFF);
    }
    QCOMPARE(green, 1);
    QVERIFY(has_colour_in(picture, QRect(green_column, device(row_of(2)) - 1, 1, 3), kGreen));
}

void ScaleTest::search_counts_logical_columns() {
    type_into(*window_, WidgetId::F1Input, QStringLiteral("sin(10*x)"));
    type_into(*window_, WidgetId::XMinInput, QStringLiteral("-10"));
    type_into(*window_, WidgetId::XMaxInput, QStringLiteral("10"));
    type_into(*window_, WidgetId::YMinInput, QStringLiteral("-2"));
    type_into(*window_, WidgetId::YMaxInput, QStringLiteral("2"));
    click(*window_, WidgetId::IntersectButton);
    RowCount expected;
    Ignore messages;
    // The same search with 550 columns, the logical width, at each scale. At a factor of 2 the
    // picture is 1100 pixels wide, and a search stepping through those could find a different
    // number of rows.
    find_intersections("sin(10*x)", "", RangeTexts{"-10", "10", "-2", "2"}, 550, expected,
                       messages);
    // Without this, two empty lists would count as agreement.
    QVERIFY(expected.rows > 0);
    QCOMPARE(window_->result_list()->rowCount(), expected.rows);
}

void ScaleTest::another_screen_redraws_at_its_ratio() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) QSKIP("one screen only");
    enter_parabola_and_line(*window_);
    click(*window_, WidgetId::PlotButton);
    // Takes the last screen if the window is on the first one, otherwise the first, so it is
    // always a different screen.
    QScreen* other = screens.first() == window_->screen() ? screens.last() : screens.first();
    window_->windowHandle()->setScreen(other);
    // The new ratio reaches the window through events, so it is waited for; only then does waiting
    // for the redraw make sense.
    QTRY_COMPARE(window_->devicePixelRatioF(), other->devicePixelRatio());
    QVERIFY(wait_for_work(*window_));
    const QImage& picture = window_->plot_view()->image();
    QCOMPARE(picture.devicePixelRatio(), other->devicePixelRatio());
    QCOMPARE(picture.width(), static_cast<int>(std::ceil(window_->plot_view()->width() *
                                                         other->devicePixelRatio())));
    // The right size alone could also be a blank picture; red pixels show that the curve was drawn
    // again.
    QVERIFY(count_pixels(picture, kRed) > 0);
}

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
