// The font families of both programs, named once so every window, test and
// screenshot renders the same on every machine.
#pragma once

#include <QFont>
#include <QString>

namespace vt {

// The windows are laid out for Tahoma 8 pt; DejaVu Sans stands in where Tahoma
// is missing and wherever a wider sans face was wanted.
inline const QString TextFamily = QStringLiteral("Tahoma");
inline const QString FallbackFamily = QStringLiteral("DejaVu Sans");
inline const QString MonoFamily = QStringLiteral("Liberation Mono");

// The bullet of lists drawn in the text font.
inline const QString Bullet = QStringLiteral("\u25A0");

// Registers Tahoma from the Debian font folder when the system's font
// configuration does not list it. Safe to call more than once.
void LoadProgramFonts();

// The text face at a point size, bold or not, with the fallback family set.
QFont ProgramFont(int pointSize = 8, bool bold = false);
// The same face sized in pixels, for the generated pictures, which must not
// depend on the screen's resolution.
QFont PictureFont(int pixelSize, bool bold = false);
QFont MonoFont(int pointSize = 8);

} // namespace vt
