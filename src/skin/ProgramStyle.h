// The toolkit's own style for every control the skin does not draw, less one
// cost: the menu bar's overflow button gets no icon. That button only shows
// when a menu bar is too narrow for its menus, which no window of ours is, and
// looking its icon up would load every image format plugin (SVG, JPEG, GIF,
// ICO and their libraries) while the main window is being made.
#pragma once

#include <QProxyStyle>

namespace vt {

class ProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace vt
