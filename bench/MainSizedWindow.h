// The window both start-up yardsticks end with: a bare window of the main
// window's outer size (WIDTH HEIGHT from the command line, else the default
// layout's), shown the way the program shows its own.
#pragma once

#include <QWidget>

#include <cstdlib>

inline void ShowMainSizedWindow(QWidget& window, int argc, char* argv[]) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 939;
    const int height = argc > 2 ? std::atoi(argv[2]) : 675;
    window.setFixedSize(width, height);
    window.show();
}
