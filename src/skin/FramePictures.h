// The pieces of the skinned frame, the label frames, the button faces and the
// spin glyphs, drawn by name (lower case).
#pragma once

#include <QImage>
#include <QString>

namespace vt {

// A null image when the name is not one of these pieces.
QImage FramePicture(const QString& lowerName);

} // namespace vt
