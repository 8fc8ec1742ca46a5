// The strip shown while the program starts: one of the two games' banners.
#pragma once

#include <QWidget>

namespace vt {

class PictureLibrary;

class LoadingWindow : public QWidget {
  public:
    // Shows the villains' banner when the current time's milliseconds are 500
    // or more, else the heroes'.
    LoadingWindow(PictureLibrary& library, int milliseconds);
};

} // namespace vt
