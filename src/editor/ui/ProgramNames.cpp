#include "editor/ui/ProgramNames.h"

#include "common/ProgramVersion.h"
#include "skin/QtText.h"

#include <QGuiApplication>

namespace vt {

void NameApplication() {
    QGuiApplication::setApplicationName(QStringLiteral("Veltrane"));
    QGuiApplication::setApplicationVersion(Q(ProgramVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.veltrane.Veltrane"));
}

} // namespace vt
