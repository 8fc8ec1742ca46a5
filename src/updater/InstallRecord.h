// The installed version, kept in install.cohini in the program folder (section
// "Uninstall", key "DisplayVersion"), with the highest sequence number of an
// update description installed (key "Update Sequence") and the SHA-256 of that
// description (key "Update Description").
#pragma once

#include "updater/UpdaterServices.h"

namespace vt {

inline constexpr std::string_view InstallRecordFileName = "install.cohini";

class InstallRecord : public InstalledVersionStore {
  public:
    explicit InstallRecord(std::filesystem::path programFolder);

    // A missing file reads as empty text; an unreadable one fails.
    bool Read(InstalledUpdate& installed) override;
    // Rewrites the values in place; a missing file is created.
    bool Write(const InstalledUpdate& installed) override;

  private:
    std::filesystem::path file_;
};

} // namespace vt
