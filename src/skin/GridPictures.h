// The power grid's and the tray's pictures: power backgrounds, icons and
// captions, slot bases by grade and origin, enhancement symbols, level numbers,
// the unique star, set markers and the tray's frames, grade and level icons.
#pragma once

#include <QImage>
#include <QString>

namespace vt {

class PictureLibrary;

// A null image when the name (lower case) is not one of these pictures; the
// library supplies the caption texts.
QImage GridPicture(const QString& lowerName, const PictureLibrary& library);

} // namespace vt
