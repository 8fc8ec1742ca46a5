// The readers under test take file paths: each input is written to a file of
// this process's own before it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vt::fuzz {

inline std::filesystem::path InputFile(const char* name, const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / ("veltrane-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = InputFile(".keep", nullptr, 0).parent_path();
    return folder;
}

} // namespace vt::fuzz
