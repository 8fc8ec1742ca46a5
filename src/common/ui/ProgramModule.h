// Code the program loads from a module beside its executable when it is first
// needed, so that the libraries behind it (Qt Charts, Qt Network) are not
// loaded at start-up. A module takes the program's own code from the program
// (the executable exports its symbols) and is never unloaded.
#pragma once

#include <QString>

namespace vt {

// The module file of that name in the program folder.
QString ProgramModuleFile(const char* name);

// The entry of the module file, with every symbol of the module resolved; null
// with the reason in error when the file is missing, does not load, lacks a
// symbol or lacks the entry.
QFunctionPointer ProgramModuleEntry(const QString& file, const char* entry, QString& error);

} // namespace vt
