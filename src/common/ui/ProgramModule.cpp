#include "common/ui/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace vt {

QString ProgramModuleFile(const char* name) {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromLatin1(name) + QStringLiteral(".so"));
}

QFunctionPointer ProgramModuleEntry(const QString& file, const char* entry, QString& error) {
    QLibrary module(file);
    // Every symbol now: a module that does not fit the program fails here, not
    // in the middle of a later call.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.load()) {
        error = module.errorString();
        return nullptr;
    }
    const QFunctionPointer found = module.resolve(entry);
    if (!found) error = QStringLiteral("%1 has no entry %2").arg(file, QString::fromLatin1(entry));
    return found;
}

} // namespace vt
