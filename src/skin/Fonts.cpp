#include "skin/Fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace vt {
namespace {

// Where Debian's fonts-wine puts its faces; they are not registered with the
// system's font configuration.
const char* const TahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

QFont WithFallback(QFont font) {
    font.setFamilies({TextFamily, FallbackFamily});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

void LoadProgramFonts() {
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(TextFamily, Qt::CaseInsensitive)) return true;
        for (const char* file : TahomaFiles)
            if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
        return true;
    }();
    (void)loaded;
}

QFont ProgramFont(int pointSize, bool bold) {
    LoadProgramFonts();
    QFont font(TextFamily, pointSize, bold ? QFont::Bold : QFont::Normal);
    return WithFallback(font);
}

QFont PictureFont(int pixelSize, bool bold) {
    LoadProgramFonts();
    QFont font(TextFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return WithFallback(font);
}

QFont MonoFont(int pointSize) {
    QFont font(MonoFamily, pointSize);
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace vt
