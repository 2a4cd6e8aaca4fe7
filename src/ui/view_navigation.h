#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

#include "ui/result_list_view.h"
#include "ui/view_range.h"

class QAction;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace schnittpunkt {

class MainWindow;

// Zoom and pan on the plot view. The wheel zooms about the point under the pointer (Ctrl: X
// only, Shift: Y only), the sideways wheel pans X by a tenth a notch, a drag with the left
// button moves the range, the arrow keys move it by a tenth, Ctrl++ and Ctrl+- zoom about the
// centre, Ctrl+0 brings back the texts that stood before the first change since the range was
// last typed. The bounds are kept as doubles from one change to the next and written within a
// thousandth of a pixel; the texts are read again only after a typed edit. A change writes the
// four range texts at once and redraws once the events waiting have been handled, so a burst of
// changes is one redraw; a change cancels the work of the one before, and the actions still
// waiting for it give way to those of the newest view. A list of intersections or of the
// analysis follows the view. A change to an unusable range is not made, and nothing happens
// while a message box is open.
class ViewNavigation final : public QObject {
    Q_OBJECT

  public:
    // One wheel notch (120 units) scales the range by this factor.
    static constexpr double kZoomStep = 1.25;
    // An arrow key moves the range by this share of its span.
    static constexpr double kPanShare = 0.1;

    explicit ViewNavigation(MainWindow& window);

    // About the centre: steps > 0 zooms in.
    void zoom_about_centre(double steps);
    // Moves by kPanShare of the span, columns to the right and rows up.
    void pan_by_share(int columns, int rows);
    // Back to the texts before the first change since the last typed range edit.
    void restore_view();

    // Ctrl++, Ctrl+- and Ctrl+0 with their menu texts.
    QAction* zoom_in_action() const { return zoom_in_; }
    QAction* zoom_out_action() const { return zoom_out_; }
    QAction* restore_action() const { return restore_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Texts = std::array<QString, 4>;

    bool on_wheel(const QWheelEvent& event);
    bool on_mouse(const QMouseEvent& event);
    bool on_key(const QKeyEvent& event);

    bool can_change() const;
    std::optional<PlotRange> current_range() const;
    void change_view(const PlotRange& next);
    void write_texts(const Texts& texts);
    Texts read_texts() const;
    void redraw();
    void select_row_with_x(const QString& x_text, const QString& kind);

    MainWindow& window_;
    QWidget* view_;  // the plot view, which is a child of the window
    std::optional<Texts> before_changes_;
    // The bounds of the last change, and the texts written for them: while the inputs still
    // hold those texts, the next change starts from these doubles.
    std::optional<PlotRange> kept_;
    Texts written_;
    bool redraw_queued_ = false;
    // A list of rows waits to be searched again for the view, with the x of its selected row
    // (and its Art, in a list of the analysis).
    bool following_ = false;
    ListContent followed_ = ListContent::Intersections;
    QString selected_x_;
    QString selected_kind_;
    QAction* zoom_in_;
    QAction* zoom_out_;
    QAction* restore_;
    struct Drag {
        QPointF start;
        PlotRange range;
    };
    std::optional<Drag> drag_;
};

}  // namespace schnittpunkt
