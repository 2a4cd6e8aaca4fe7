/*
 * Checks the plot command's options, draws the functions off screen through Qt and writes the
 * encoded picture. CLI11 fills a PlotCommand with texts; run_plot_command() turns them into
 * numbers and function texts, and plot() sets up Qt, encodes and writes. The drawing is one
 * callback over a Canvas, so the SVG, banded PNG and whole-image paths share the same drawing
 * code. Messages raised while drawing gather in one sink, whose count decides the exit status
 * after the file is written.
 */
#include "cli/plot_command.h"

#include <CLI/CLI.hpp>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/io_failure.h"
#include "cli/large_image.h"
#include "cli/number_fields.h"
#include "cli/stderr_message_sink.h"
#include "cli/usage.h"
#include "expr/decimal_text.h"
#include "messages/visible_text.h"
#include "picture/banded_png.h"
#include "picture/picture_file.h"
#include "picture/picture_fonts.h"
#include "picture/picture_format.h"
#include "picture/png_picture.h"
#include "picture/qimage_canvas.h"
#include "picture/svg_picture.h"
#include "plot/plot_driver.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kHelp =
    R"(Aufruf: schnittpunkt-cli plot [OPTIONEN] --output DATEI [--] [F1] [F2]

Zeichnet, was die Darstellung des Fensters nach "Darstellen" zeigt (F1 rot, F2 grün,
auf dunkelgrauem Grund), und schreibt das Bild nach DATEI. Die Endung wählt das
Format: DATEI.svg wird eine SVG-Grafik (Linien als Vektorpfade, Breite und Höhe in
Pixeln wie beim PNG), jeder andere Name ein PNG-Bild. F1 oder F2 darf "" sein.
Braucht keinen Bildschirm.

Optionen:
  --width B          Breite des Bilds in Pixeln (Vorgabe 545)
  --height H         Höhe des Bilds in Pixeln (Vorgabe 250)
  --x-min T          X min, als Text wie im Fenster (Dezimalkomma erlaubt); fehlt die
  --x-max T          Option, bleibt das Feld leer
  --y-min T          Y min
  --y-max T          Y max
  --mark X,Y         den Punkt (X, Y) gelb markieren, wie eine gewählte Zeile der Liste
  --derivatives      auch die Ableitungen f1' (hellrot) und f2' (hellgrün) gestrichelt
                     zeichnen, wie "Ansicht > Ableitung f1'" und "Ableitung f2'"
  --output DATEI     die Bilddatei, DATEI.png oder DATEI.svg (nötig)
  --f1-file DATEI    F1 aus DATEI lesen, "-" für die Standardeingabe
  --f2-file DATEI    F2 aus DATEI lesen; die Argumente füllen die übrigen Stellen
  -h, --help         diese Hilfe zeigen

Werte und Funktionen, die mit "-" beginnen, stehen hinter "--" oder direkt an der
Option: --x-min=-10, --mark=-1.5,2.
Eine Funktionsdatei ist UTF-8 wie die Argumente und hat höchstens 16777216 Zeichen
wie ein Eingabefeld des Fensters; ein LF oder CR LF am Ende gehört nicht dazu. Nur
eine der beiden kann "-" sein.
Jedes Meldungsfenster des Programms wird, in seiner Reihenfolge, zur Zeile
"Achtung!!!: <Text>" auf stderr; das Bild wird trotzdem geschrieben.

DATEI "-" schreibt das Bild auf die Standardausgabe. Eine vorhandene Datei wird erst
ersetzt, wenn das ganze Bild geschrieben ist; misslingt das, bleibt sie, wie sie war.

Rückgabewert: 1, wenn eine Meldung ausgegeben wurde, sonst 0; 2 bei einem falschen
Aufruf (auch einer zu langen Funktionsdatei); 3, wenn eine Funktionsdatei nicht gelesen
oder das Bild nicht geschrieben werden konnte.
)";

// Both usage messages repeat this limit as text, so the three change together. At 32767 x 32767 a
// whole RGB32 picture takes about 4.3 GB, more than a signed 32-bit integer can count.
constexpr int32_t kMaxSide = 32767;
constexpr Rgb kBlankColour{50, 50, 50};  // the blank plot

struct Marker {
    double x = 0.0;
    double y = 0.0;
};

// "X,Y", each read like a cell of the result list.
bool read_marker(std::string_view text, Marker& marker) {
    // The first comma separates the coordinates, so X itself needs a decimal point: "1.5,2" splits
    // into "1.5" and "2", but "1,5,2" into "1" and "5,2".
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    marker.x = read_decimal(text.substr(0, comma));
    marker.y = read_decimal(text.substr(comma + 1));
    return true;
}

// The blank picture, the plot and the marker, as the window draws them.
void draw_picture(const PlotInputs& inputs, int32_t width, int32_t height, const Marker* marker,
                  StderrMessageSink& messages, Canvas& canvas) {
    // The order is the stacking order: the background covers the whole canvas, so it comes first,
    // and the marker comes last to lie on top of the curves.
    canvas.set_colour(kBlankColour);
    canvas.fill_rect(0, 0, width, height);
    draw_plot(inputs, width, height, canvas, messages);
    if (marker != nullptr) {
        mark_point(inputs.range, width, height, marker->x, marker->y, canvas);
    }
}

// Qt's own notes (a missing runtime directory, font caches) are not messages of the program;
// stderr carries the program's lines only, and Qt's serious errors. A fatal one would abort
// with an English text; it ends the program with a German one.
void keep_serious_qt_messages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Qt aborts the process once a handler returns from a fatal message, so this branch must not
    // return. _Exit() leaves at once, without running destructors or exit handlers.
    if (type == QtFatalMsg) {
        static constexpr std::string_view kLine =
            "schnittpunkt-cli plot: Qt kann nicht zeichnen (zu wenig Speicher oder ein fehlender "
            "Teil von Qt)\n";
        std::fwrite(kLine.data(), 1, kLine.size(), stderr);
        std::_Exit(1);
    }
    if (type != QtCriticalMsg) return;
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

// Returns the status it was given, so that a caller can report and return in one statement. The
// line end is added after visible_text(), which therefore sees the message alone.
int write_error(const std::string& message, int status) {
    const std::string line = "schnittpunkt-cli plot: " + visible_text(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return status;
}

int cannot_write(const std::string& file, int error) {
    if (error == EPIPE) return kExitIo;  // nobody reads any more: end quietly
    const std::string name = file == "-" ? "die Standardausgabe" : "die Datei \"" + file + "\"";
    return write_error(name + " kann nicht geschrieben werden: " + german_reason(error), kExitIo);
}

// The picture in the file's format; when it cannot be made, empty, and `failure` says what the
// memory did not hold.
QByteArray encoded_picture(const QString& path, int32_t width, int32_t height,
                           const std::function<void(Canvas&)>& draw, std::string& failure) {
    // SVG has no second way: running out of memory here ends the attempt, while a PNG can still be
    // drawn whole when no bands are available.
    if (picture_format_of(path) == PictureFormat::Svg) {
        try {
            return svg_picture(width, height, draw);
        } catch (const std::bad_alloc&) {
            failure = "kein Speicher für die SVG-Grafik";
            return {};
        }
    }
    try {
        // Three results are possible: no value leads on to the whole image below, an empty array
        // means that encoding failed, and anything else is the finished file. A bad_alloc does not
        // lead to the second way, it ends the attempt.
        if (auto banded = banded_png_picture(width, height, draw)) {
            // A picture in memory that libpng cannot encode is one it had no memory for.
            if (banded->isEmpty()) failure = "kein Speicher für die PNG-Datei";
            return *banded;
        }
    } catch (const std::bad_alloc&) {
        failure = "kein Speicher zum Zeichnen";
        return {};
    }
    // Where no memory for bands can be mapped, the picture is drawn whole.
    QImage image = large_image(width, height);
    if (image.isNull()) {
        failure = "kein Speicher für ein Bild von " + std::to_string(width) + " x " +
                  std::to_string(height) + " Pixeln";
        return {};
    }
    // The canvas lives only inside this block, so it is destroyed before png_picture() reads the
    // image.
    try {
        QImageCanvas canvas(image);
        draw(canvas);
    } catch (const std::bad_alloc&) {
        failure = "kein Speicher zum Zeichnen";
        return {};
    }
    // A picture in memory that libpng cannot encode is one it had no memory for.
    failure = "kein Speicher für die PNG-Datei";
    // The reason is already set, so an empty result and a bad_alloc both report the same text.
    try {
        return png_picture(image);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

int plot(const PlotCommand& command, const FunctionTexts& functions, int32_t width, int32_t height,
         const Marker* marker) {
    // The picture is drawn off screen; no display is needed, and no fonts but the labels' face.
    const bool label_font_only = prepare_label_font_only();
    // Must be set before the QGuiApplication is constructed, because Qt chooses its platform
    // plugin there.
    if (!label_font_only) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application exists, so that messages from Qt's start-up pass through
    // the filter too.
    qInstallMessageHandler(keep_serious_qt_messages);
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are
    // locals declared before it and destroyed after it.
    int argc = 1;
    char name[] = "schnittpunkt-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    if (label_font_only) load_label_font();
    StderrMessageSink messages;
    // The single --derivatives flag switches both curves, f1' and f2', and the range texts are
    // converted once here for every use of the callback.
    const PlotInputs inputs{functions.f1,
                            functions.f2,
                            engine_range(command.range),
                            {command.derivatives, command.derivatives}};
    // Captures by reference, which holds because encoded_picture() runs the callback before plot()
    // returns.
    const auto draw = [&](Canvas& canvas) {
        draw_picture(inputs, width, height, marker, messages, canvas);
    };
    // The suffix only picks the format; the file itself is named by the bytes as given.
    std::string failure = "das Bild kann nicht erstellt werden";
    const QByteArray picture =
        encoded_picture(QFile::decodeName(command.output.c_str()), width, height, draw, failure);
    // An empty array is the sign of failure. Returning here leaves an existing output file
    // untouched; the general text set above remains when no more precise reason was given.
    if (picture.isEmpty()) return write_error(failure, 1);
    const int error = write_picture_file(
        command.output, std::string_view(picture.constData(), static_cast<size_t>(picture.size())));
    if (error != 0) return cannot_write(command.output, error);
    // Status 1 does not mean that the picture is missing: it has been written by now, but at least
    // one message was counted.
    return messages.count() == 0 ? 0 : 1;
}

}  // namespace

CLI::App* add_plot_command(CLI::App& program, PlotCommand& command) {
    CLI::App* plot =
        program.add_subcommand("plot", "die Darstellung als PNG-Bild oder SVG-Grafik schreiben");
    plot->add_option("--width", command.width);
    plot->add_option("--height", command.height);
    add_range_options(*plot, command.range);
    // A callback instead of a plain binding, because has_mark must record that the option was
    // present; the text is split later, in run_plot_command().
    plot->add_option_function<std::string>("--mark", [&command](const std::string& text) {
        command.has_mark = true;
        command.mark = text;
    });
    plot->add_option("--output", command.output);
    plot->add_flag("--derivatives", command.derivatives);
    add_function_options(*plot, command.functions);
    // The range options are not in this list because add_range_options() attaches the same check
    // to them itself.
    for (const char* option : {"--width", "--height", "--mark", "--output"}) {
        plot->get_option(option)->check(value_given());
    }
    use_help_text(*plot, kHelp);
    return plot;
}

int run_plot_command(const PlotCommand& command) {
    int32_t width = 0;
    int32_t height = 0;
    // The whole text must be a number: "545" passes, while "545px", "+545", "0" and "32768" are
    // usage errors.
    if (!read_int32(command.width, 1, kMaxSide, width)) {
        return usage_error("plot", "--width erwartet eine ganze Zahl von 1 bis 32767, nicht \"" +
                                       command.width + "\"");
    }
    if (!read_int32(command.height, 1, kMaxSide, height)) {
        return usage_error("plot", "--height erwartet eine ganze Zahl von 1 bis 32767, nicht \"" +
                                       command.height + "\"");
    }
    Marker marker;
    if (command.has_mark && !read_marker(command.mark, marker)) {
        return usage_error("plot", "--mark erwartet X,Y, etwa --mark 1.5,2");
    }
    if (command.output.empty()) return usage_error("plot", "--output DATEI fehlt");
    int status = 0;
    // Comes after the other checks, so that a wrong option is reported before any function file or
    // standard input is read. Without a result, status holds the exit status to return.
    const auto functions = function_texts(command.functions, "plot", status);
    if (!functions) return status;
    // A null pointer stands for a missing --mark; otherwise marker outlives the call, as plot()
    // finishes drawing before it returns.
    return plot(command, *functions, width, height, command.has_mark ? &marker : nullptr);
}

}  // namespace schnittpunkt
