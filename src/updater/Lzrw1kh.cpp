#include "updater/Lzrw1kh.h"

#include <array>
#include <cstring>

namespace vt {

namespace {

constexpr std::size_t kItemsPerControlWord = 16;
constexpr std::size_t kMinRun = 16;
constexpr std::size_t kMaxRun = 4095;
constexpr std::size_t kMinCopy = 3;
constexpr std::size_t kMaxCopy = 18;
constexpr std::size_t kMaxOffset = 4095;
constexpr std::size_t kHashSize = 4096;

std::uint32_t Hash(const std::uint8_t* p) {
    const std::uint32_t k = ((static_cast<std::uint32_t>(p[0]) << 4 ^ p[1]) << 4) ^ p[2];
    return ((k * 40543u) >> 4) & (kHashSize - 1);
}

void PutControlWord(std::uint8_t* at, std::uint32_t control) {
    at[0] = static_cast<std::uint8_t>(control >> 8);
    at[1] = static_cast<std::uint8_t>(control);
}

} // namespace

std::size_t LzrwCompressChunk(std::span<const std::uint8_t> chunk,
                              std::span<std::uint8_t, kLzrwBlockCapacity> block) {
    const std::uint8_t* in = chunk.data();
    const std::size_t s = chunk.size();
    std::uint8_t* out = block.data();

    std::array<std::int32_t, kHashSize> table;
    table.fill(-1);

    out[0] = kLzrwCompressedFlag;
    std::size_t controlAt = 1;
    std::size_t w = 3;
    std::uint32_t control = 0;
    std::size_t items = 0;
    std::size_t x = 0;
    while (x < s && w <= s) {
        if (items == kItemsPerControlWord) {
            PutControlWord(out + controlAt, control);
            controlAt = w;
            w += 2;
            control = 0;
            items = 0;
        }
        ++items;

        std::size_t run = 1;
        while (x + run < s && run < kMaxRun && in[x + run] == in[x]) ++run;
        if (run >= kMinRun) {
            const std::size_t extra = run - kMinRun;
            out[w] = 0;
            out[w + 1] = static_cast<std::uint8_t>(extra >> 8);
            out[w + 2] = static_cast<std::uint8_t>(extra);
            out[w + 3] = in[x];
            w += 4;
            x += run;
            control = control << 1 | 1;
            continue;
        }

        // Fewer than three bytes left can never give a copy; the hash would read
        // past the chunk.
        if (x + 2 < s) {
            const std::uint32_t h = Hash(in + x);
            const std::int32_t candidate = table[h];
            table[h] = static_cast<std::int32_t>(x);
            if (candidate >= 0 && x - static_cast<std::size_t>(candidate) <= kMaxOffset) {
                const std::size_t from = static_cast<std::size_t>(candidate);
                std::size_t length = 0;
                while (length < kMaxCopy && x + length < s && in[from + length] == in[x + length]) ++length;
                if (length >= kMinCopy) {
                    const std::uint32_t word =
                        static_cast<std::uint32_t>((x - from) << 4 | (length - kMinCopy));
                    out[w] = static_cast<std::uint8_t>(word >> 8);
                    out[w + 1] = static_cast<std::uint8_t>(word);
                    w += 2;
                    x += length;
                    control = control << 1 | 1;
                    continue;
                }
            }
        }

        out[w++] = in[x++];
        control <<= 1;
    }
    PutControlWord(out + controlAt, control << (kItemsPerControlWord - items));

    if (w > s) {
        out[0] = kLzrwStoredFlag;
        if (s > 0) std::memcpy(out + 1, in, s);
        return s + 1;
    }
    return w;
}

std::optional<std::size_t> LzrwDecompressBlock(std::span<const std::uint8_t> block,
                                               std::span<std::uint8_t, kLzrwChunkSize> chunk) {
    const std::uint8_t* in = block.data();
    const std::size_t n = block.size();
    std::uint8_t* out = chunk.data();
    if (n == 0) return std::nullopt;

    if (in[0] == kLzrwStoredFlag) {
        if (n - 1 > kLzrwChunkSize) return std::nullopt;
        if (n > 1) std::memcpy(out, in + 1, n - 1);
        return n - 1;
    }
    // Too short to hold a control word: no items.
    if (n < 3) return 0;

    std::uint32_t control = static_cast<std::uint32_t>(in[1]) << 8 | in[2];
    std::size_t items = 0;
    std::size_t p = 3;
    std::size_t o = 0;
    while (p < n) {
        if (items == kItemsPerControlWord) {
            if (n - p < 2) return std::nullopt;
            control = static_cast<std::uint32_t>(in[p]) << 8 | in[p + 1];
            p += 2;
            items = 0;
            continue;
        }
        ++items;
        const bool literal = (control & 0x8000u) == 0;
        control <<= 1;

        if (literal) {
            if (o == kLzrwChunkSize) return std::nullopt;
            out[o++] = in[p++];
            continue;
        }
        if (n - p < 2) return std::nullopt;
        const std::size_t word = static_cast<std::size_t>(in[p]) << 8 | in[p + 1];
        const std::size_t offset = word >> 4;
        if (offset == 0) {
            if (n - p < 4) return std::nullopt;
            const std::size_t length = (static_cast<std::size_t>(in[p + 1]) << 8 | in[p + 2]) + kMinRun;
            if (length > kLzrwChunkSize - o) return std::nullopt;
            std::memset(out + o, in[p + 3], length);
            o += length;
            p += 4;
            continue;
        }
        const std::size_t length = (word & 15) + kMinCopy;
        if (offset > o || length > kLzrwChunkSize - o) return std::nullopt;
        const std::uint8_t* from = out + o - offset;
        if (offset >= kMaxCopy && kLzrwChunkSize - o >= kMaxCopy) {
            // Far enough back not to overlap: copy the longest length at once; the
            // bytes past this copy's end are overwritten by the items that follow.
            std::memcpy(out + o, from, 16);
            std::memcpy(out + o + 16, from + 16, kMaxCopy - 16);
        } else {
            // Overlapping copies repeat bytes, so the copy runs forward byte by byte.
            for (std::size_t i = 0; i < length; ++i) out[o + i] = from[i];
        }
        o += length;
        p += 2;
    }
    return o;
}

} // namespace vt
