// The update archives' file codec: "Fast" (LZRW1/KH blocks) and "Good" (LZHUF).
// The decompressor accepts both; a 4-byte signature tells them apart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vt {

enum class CompressMode { Good, Fast, Auto };

struct CodecResult {
    bool Ok = false;
    std::int64_t BytesWritten = 0;
    std::string Error; // the codec's message text when !ok
};

// Compresses input into output. Auto asks Advise first. On error the output
// file is deleted.
CodecResult CompressFile(const std::filesystem::path& input, const std::filesystem::path& output,
                         CompressMode mode);

// Decompresses an archive of either method. On error the output file is deleted.
// The output is never opened through a symbolic link.
CodecResult DecompressFile(const std::filesystem::path& input, const std::filesystem::path& output);

struct DecompressLimits {
    // An archive whose header announces more than this fails before anything
    // is decoded.
    std::uint64_t MaxSize = 0;
    // Sees every decoded byte in order, as it is written.
    std::function<void(const std::uint8_t* data, std::size_t count)> OnOutput;
};
CodecResult DecompressFile(const std::filesystem::path& input, const std::filesystem::path& output,
                           const DecompressLimits& limits);

// The same between two open files: the caller keeps both descriptors and
// removes the output when it fails, so the file decoded into is the one the
// caller made, never one reopened by name.
CodecResult DecompressDescriptors(int input, int output, const DecompressLimits& limits);

// The method the compressor would choose for this file in Auto mode.
CompressMode Advise(const std::filesystem::path& input);

} // namespace vt
