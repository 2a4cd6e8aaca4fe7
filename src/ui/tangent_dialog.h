#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace schnittpunkt {

struct Tangent;

// "Tangente": the line y = m*x+b at a marked point, with buttons to copy it and to put it into
// f2. exec() gives Accepted when it is to go into f2.
class TangentDialog final : public QDialog {
    Q_OBJECT
  public:
    // function_name "f1" or "f2"; the texts of the tangent in Windows-1252, as the engine's.
    TangentDialog(QWidget* parent, const QString& function_name, const QString& x_text,
                  const Tangent& tangent);

    QString equation() const { return equation_; }  // "y = 2*x-1"
    QString line() const { return line_; }          // "2*x-1", as it is put into f2
    QPushButton* copy_button() const { return copy_; }
    QPushButton* into_f2_button() const { return into_f2_; }

  private:
    QString equation_;
    QString line_;
    QLineEdit* shown_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* into_f2_ = nullptr;
};

}  // namespace schnittpunkt
