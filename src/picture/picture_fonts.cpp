#include "picture/picture_fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

namespace schnittpunkt {
namespace {

// DejaVu Sans, which fontconfig gives for the default "Sans Serif" where it is installed, at the
// default font's 9 points.
constexpr char kLabelFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kLabelPointSize = 9;

// A configuration of no folders and no rules: fontconfig reads nothing, and the face comes in as
// the program's own font.
bool use_empty_font_configuration() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return false;
    static const FcChar8 kNoFolders[] = "<fontconfig></fontconfig>";
    if (!FcConfigParseAndLoadFromMemory(config, kNoFolders, FcTrue) ||
        !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return false;
    }
    FcConfigDestroy(config);  // the current configuration keeps its own reference
    return true;
}

}  // namespace

bool prepare_label_font_only() {
    if (::access(kLabelFontFile, R_OK) != 0 || !use_empty_font_configuration()) return false;
    // The minimal platform starts quicker than the offscreen one; with fonts, it draws the same.
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    return true;
}

void load_label_font() {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kLabelFontFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) QGuiApplication::setFont(QFont(families.first(), kLabelPointSize));
}

}  // namespace schnittpunkt
