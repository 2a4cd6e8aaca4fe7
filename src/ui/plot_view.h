#pragma once

#include <QAction>
#include <QImage>
#include <QWidget>

namespace schnittpunkt {

// Shows the plot picture at its natural size from the top-left corner, without a border. The
// picture's context menu offers to save it (Ctrl+S, as PNG or SVG) and to print it (Ctrl+P).
class PlotView final : public QWidget {
    Q_OBJECT
  public:
    explicit PlotView(QWidget* parent);

    // The view takes the picture's size, as when a picture is handed to an image view.
    void set_image(const QImage& image);
    const QImage& image() const { return image_; }
    QAction* save_action() const { return save_action_; }
    QAction* print_action() const { return print_action_; }

  signals:
    void save_requested();
    void print_requested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QAction* add_window_action(const QString& text, const QKeySequence& shortcut);

    QImage image_;
    QAction* save_action_;
    QAction* print_action_;
};

}  // namespace schnittpunkt
