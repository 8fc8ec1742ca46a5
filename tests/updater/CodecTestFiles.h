// File bytes and sample data for the codec tests.
#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace vt::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// Text with the repetition of a power data file: keys, numbers and recurring names.
inline Bytes SampleText(std::size_t size, std::uint32_t seed) {
    static const char* const words[] = {"Power",  "Recharge", "Endurance", "Defense", "Resistance", "Smash",
                                        "Lethal", "Fire",     "Cold",      "Toxic",   "Psionic",    "Heal",
                                        "=",      "\r\n",     "[",         "]",       ",",          " "};
    std::mt19937 rng(seed);
    Bytes bytes;
    bytes.reserve(size + 16);
    while (bytes.size() < size) {
        if (rng() % 4 == 0) {
            const std::string number = std::to_string(rng() % 1000);
            bytes.insert(bytes.end(), number.begin(), number.end());
        } else {
            const std::string word = words[rng() % std::size(words)];
            bytes.insert(bytes.end(), word.begin(), word.end());
        }
    }
    bytes.resize(size);
    return bytes;
}

} // namespace vt::test
