// The start-up update check as the user sees it: "Checking for updates" while
// the version file is fetched, then the offer to close and start the updater.
#pragma once

#include "common/UpdateSource.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <string>

namespace vt {

class HttpClient;

// Asks a Yes/No question; true for Yes.
using UpdateQuestion = std::function<bool(const QString& question)>;
// Shows an information message with OK.
using UpdateNotice = std::function<void(const QString& text)>;
// Shows an information message with a Cancel button while task runs, and
// returns the task's answer. Cancel closes the message, not the task.
using TaskMessage = std::function<bool(const QString& text, const std::function<bool()>& task)>;

// Runs the check against the install record in the program folder and, when
// another version is announced that the updater would install, and the user agrees,
// starts the updater beside the program. True when the main window should now
// close without its close question. A program folder that cannot be written
// gets a notice instead of the question, and so does an updater that is
// missing or does not start; the program then goes on.
bool RunUpdateCheck(HttpClient& http, const UpdateSource& source, const std::filesystem::path& programFolder,
                    const TaskMessage& showWhile, const UpdateQuestion& ask, const UpdateNotice& tell);

} // namespace vt
