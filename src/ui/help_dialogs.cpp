/*
 * Builds the two help windows from HTML texts through one shared function, which creates the
 * dialog, shows it and returns at once. Nothing is kept here: the dialog owns its label and
 * buttons and deletes itself when closed.
 */
#include "ui/help_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace schnittpunkt {
namespace {

// UTF-8 rich text, so "<", ">" and "&" meant literally have to be written as entities. The raw
// string ends at the first closing parenthesis followed by a double quote, a pair the text must
// not contain. The order of the operator rows carries meaning, as the heading says: the sign
// stands above the power, hence -2^2 is -(2^2) = -4, and 2^3^2 is 2^9 = 512.
const char kLanguage[] = R"(<h3>Operatoren (lockerste zuerst)</h3>
<table>
<tr><td><tt>&lt; = &gt; &lt;&gt; &lt;= &gt;=</tt></td><td>Vergleich: 1 oder 0</td></tr>
<tr><td><tt>+ -</tt></td><td>Summe und Differenz, von links nach rechts</td></tr>
<tr><td><tt>* / :</tt></td><td>Produkt und Quotient (<tt>:</tt> teilt wie <tt>/</tt>), von links nach rechts</td></tr>
<tr><td><tt>+ -</tt> vor einem Operanden</td><td>Vorzeichen</td></tr>
<tr><td><tt>^</tt></td><td>Potenz, von rechts nach links: <tt>2^3^2</tt> = 512, <tt>-2^2</tt> = -4</td></tr>
</table>
<h3>Funktionen</h3>
<table>
<tr><td><tt>sqrt(x)</tt>, <tt>sqr(x)</tt></td><td>Quadratwurzel</td></tr>
<tr><td><tt>cbrt(x)</tt></td><td>Kubikwurzel, auch negativer Zahlen: <tt>cbrt(-8)</tt> = -2</td></tr>
<tr><td><tt>log(x)</tt>, <tt>ln(x)</tt></td><td>natürlicher Logarithmus</td></tr>
<tr><td><tt>log(b, x)</tt></td><td>Logarithmus zur Basis b</td></tr>
<tr><td><tt>exp(x)</tt></td><td>e hoch x</td></tr>
<tr><td><tt>pow(a, b)</tt></td><td>a hoch b</td></tr>
<tr><td><tt>sin(x)</tt>, <tt>cos(x)</tt>, <tt>tan(x)</tt></td><td>Winkelfunktionen im Bogenmaß</td></tr>
<tr><td><tt>asin(x)</tt>, <tt>acos(x)</tt>, <tt>atan(x)</tt></td><td>Umkehrfunktionen im Bogenmaß</td></tr>
<tr><td><tt>sinh(x)</tt>, <tt>cosh(x)</tt>, <tt>tanh(x)</tt></td><td>Hyperbelfunktionen</td></tr>
<tr><td><tt>grad(x)</tt>, <tt>rad(x)</tt></td><td>Bogenmaß in Grad, Grad in Bogenmaß</td></tr>
<tr><td><tt>abs(x)</tt></td><td>Betrag</td></tr>
<tr><td><tt>sign(x)</tt></td><td>Vorzeichen: -1, 0 oder 1</td></tr>
<tr><td><tt>int(x)</tt></td><td>ganzzahliger Teil, zur Null hin</td></tr>
<tr><td><tt>floor(x)</tt>, <tt>ceil(x)</tt></td><td>nächste ganze Zahl darunter, darüber</td></tr>
<tr><td><tt>round(x)</tt></td><td>gerundet, Hälften von der Null weg: <tt>round(-2.5)</tt> = -3</td></tr>
<tr><td><tt>min(a, ...)</tt>, <tt>max(a, ...)</tt>, <tt>sum(a, ...)</tt></td><td>kleinstes, größtes Argument, Summe</td></tr>
</table>
<h3>Konstanten und Zahlen</h3>
<p><tt>pi</tt> = 3.141592653589793, <tt>e</tt> = 2.7182818284590455; Zahlen wie <tt>12</tt>,
<tt>1.5</tt>, <tt>2e5</tt>, <tt>1.5e-3</tt>, hexadezimal <tt>$ff</tt>. Die Variable heißt
<tt>x</tt>; Multiplikation wird immer geschrieben (<tt>2*x</tt>, nicht <tt>2x</tt>).</p>
<h3>Beispiele</h3>
<p><tt>x^2-4</tt> &nbsp; <tt>sin(2*x)+cos(x)</tt> &nbsp; <tt>sqrt(4-x^2)</tt></p>)";

void show_text_dialog(QWidget& parent, const QString& title, const QString& html) {
    // On the heap because show() returns while the dialog is still open. Closing it frees it, and
    // so does destroying the parent. Each call makes a new dialog, so asking twice gives two.
    auto* dialog = new QDialog(&parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QLabel(html, dialog);
    // Set outright, so that the label does not have to guess from the content whether it is HTML.
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    // Lets the user select an example with the mouse and copy it into an input.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // The Close button has the reject role, so its click arrives as rejected; close() then
    // triggers the deletion set above.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->show();
}

}  // namespace

void show_language_help(QWidget& parent) {
    // The array holds bytes with umlauts and "ß", so it is decoded explicitly as UTF-8.
    show_text_dialog(parent, QStringLiteral("Funktionen und Operatoren"),
                     QString::fromUtf8(kLanguage));
}

void show_about(QWidget& parent) {
    // The version fills the single %1. Its macro must expand to a string literal, since
    // QStringLiteral accepts nothing else.
    show_text_dialog(
        parent, QStringLiteral("Über Schnittpunkt"),
        QStringLiteral("<h3>Schnittpunkt %1</h3><p>Funktionen einer Variablen darstellen und "
                       "untersuchen: Graphen, Schnittpunkte und Nullstellen.</p><p>MIT-Lizenz</p>")
            .arg(QStringLiteral(SCHNITTPUNKT_VERSION)));
}

}  // namespace schnittpunkt
