// The toolkit's widget style as the program uses it: the style the toolkit
// picks (or the user names), except for the menu bar's extension arrows. The
// toolkit reads those from picture files when a menu bar is made, and reading
// any picture file loads every image format plugin, Qt SVG among them; drawn
// here instead, the main window's menu bar loads none of them at start-up.
#pragma once

#include <QProxyStyle>

namespace vt {

class ProgramStyle : public QProxyStyle {
  public:
    // key: the style wrapped, as QStyleFactory names it.
    explicit ProgramStyle(const QString& key);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Wraps the application's current style in a ProgramStyle (once).
void UseProgramStyle();

} // namespace vt
