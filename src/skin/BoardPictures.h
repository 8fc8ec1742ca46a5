// The pictures around the powers: grid backgrounds, column and title
// pictures, set captions, logos and the loading banners.
#pragma once

#include <QImage>
#include <QString>

namespace vt {

class PictureLibrary;

// A null image when the name (lower case) is not one of these pictures.
QImage BoardPicture(const QString& lowerName, const PictureLibrary& library);

} // namespace vt
