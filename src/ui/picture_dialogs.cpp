#include "ui/picture_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStringList>
#include <array>

#include "picture/picture_format.h"

namespace schnittpunkt {
namespace {

struct FileType {
    const char* filter;
    const char* suffix;
};

// In the order of PictureFormat.
constexpr std::array<FileType, 2> kFileTypes{
    {{"PNG-Bilder (*.png)", "png"}, {"SVG-Grafiken (*.svg)", "svg"}}};

const FileType& file_type(PictureFormat format) {
    return kFileTypes[static_cast<size_t>(format)];
}

// Choosing the other type gives the typed name that type's suffix, as long as it has one of
// ours.
void follow_type(QFileDialog& dialog, const QString& filter) {
    for (const FileType& type : kFileTypes) {
        if (filter != QLatin1String(type.filter)) continue;
        const QString suffix = QLatin1String(type.suffix);
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.size() != 1) return;
        const QFileInfo file(chosen.first());
        const QString old_suffix = file.suffix().toLower();
        if (old_suffix == suffix || (old_suffix != u"png" && old_suffix != u"svg")) return;
        dialog.selectFile(file.completeBaseName() + u'.' + suffix);
    }
}

}  // namespace

QString ask_with_file_dialog(QWidget* owner) {
    QStringList filters;
    for (const FileType& type : kFileTypes) filters << QLatin1String(type.filter);
    const FileType& first = file_type(PictureFormat::Png);
    QFileDialog dialog(owner, QStringLiteral("Bild speichern"),
                       QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(QLatin1String(first.filter));
    dialog.setDefaultSuffix(QLatin1String(first.suffix));
    dialog.selectFile(QStringLiteral("schnittpunkt.") + QLatin1String(first.suffix));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { follow_type(dialog, filter); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    // A native dialog may not report the change of type; the chosen type still decides.
    const PictureFormat chosen =
        dialog.selectedNameFilter() == QLatin1String(file_type(PictureFormat::Svg).filter)
            ? PictureFormat::Svg
            : PictureFormat::Png;
    return with_picture_suffix(dialog.selectedFiles().first(), chosen);
}

bool ask_with_print_dialog(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    // One picture on one page: there is no range of pages to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace schnittpunkt
