#pragma once

#include <QPointer>
#include <QWidget>

namespace schnittpunkt {

// A ring in the highlight colour around whichever widget of the window has the keyboard focus,
// so that the focus can be seen on every widget, also where the style shows none (an empty
// list, the default button). It lies over the area that holds the widgets (the window's form)
// and takes no input.
class FocusRing final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 2;  // drawn just outside the widget, in the gap around it

    FocusRing(QWidget& window, QWidget& area);

    // The widget the ring is around, nullptr while none of the window's has the focus.
    QWidget* target() const { return target_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow(QWidget* focused);
    void place();

    QWidget& window_;
    QWidget& area_;
    QPointer<QWidget> target_;
};

}  // namespace schnittpunkt
