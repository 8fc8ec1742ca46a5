#include "updater/Codec.h"

#include "updater/Lzhuf.h"
#include "updater/Lzrw1kh.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <new>
#include <system_error>
#include <unistd.h>

namespace vt {

namespace {

constexpr std::uint32_t FastSignature = 0x4C5A5257;
constexpr std::uint32_t GoodSignature = 0x4C5A4821;
// No archive we publish comes near this; a larger header size means a damaged
// or hostile file.
constexpr std::uint64_t MaxFileSize = std::uint64_t{1} << 30;
constexpr std::uint64_t AdviseGoodUpTo = 98303;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

InputFile OpenInput(const std::filesystem::path& path) {
    return InputFile(std::fopen(path.c_str(), "rb"));
}

// Opened for writing without following a symbolic link in the file's place.
std::FILE* OpenOutput(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    return file;
}

using OutputObserver = std::function<void(const std::uint8_t* data, std::size_t count)>;

// The output is deleted unless Commit succeeds.
class OutputFile {
  public:
    explicit OutputFile(const std::filesystem::path& path, OutputObserver observer = nullptr)
        : path_(path), file_(OpenOutput(path)), created_(file_ != nullptr), observer_(std::move(observer)) {}
    // A file the caller opened and removes itself when coding fails.
    OutputFile(std::FILE* file, OutputObserver observer)
        : file_(file), created_(false), observer_(std::move(observer)) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() {
        if (file_) std::fclose(file_);
        if (created_ && !committed_) {
            std::error_code ec;
            std::filesystem::remove(path_, ec);
        }
    }

    bool IsOpen() const { return file_ != nullptr; }

    bool Write(const std::uint8_t* data, std::size_t count) {
        if (count == 0) return true;
        if (std::fwrite(data, 1, count, file_) != count) return false;
        if (observer_) observer_(data, count);
        written_ += count;
        return true;
    }

    bool Commit() {
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        committed_ = closed;
        return closed;
    }

    std::int64_t Written() const { return static_cast<std::int64_t>(written_); }

  private:
    std::filesystem::path path_;
    std::FILE* file_;
    bool created_;
    OutputObserver observer_;
    bool committed_ = false;
    std::uint64_t written_ = 0;
};

struct Buffers {
    std::array<std::uint8_t, LzrwBlockCapacity> input;
    std::array<std::uint8_t, LzrwBlockCapacity> output;
};

// One file being coded into another.
struct Transfer {
    std::FILE* in;
    std::uint64_t size; // of the uncompressed data
    std::string inName;
    OutputFile& out;
    std::string outName;
};

LzhufWrite WriterTo(OutputFile& out) {
    return [&out](const std::uint8_t* data, std::size_t count) { return out.Write(data, count); };
}

CodecResult Failure(std::string text) {
    return CodecResult{false, 0, std::move(text)};
}

CodecResult Success(std::int64_t written) {
    return CodecResult{true, written, {}};
}

// Compressing a file onto itself would destroy it before it is read.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

std::uint32_t ReadLittleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutLittleEndian32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct Sample {
    std::uint64_t read = 0;
    std::uint64_t coded = 0;
};

Sample CompressSample(std::FILE* in, long offset, Buffers& buffers) {
    if (std::fseek(in, offset, SEEK_SET) != 0) return {};
    const std::size_t got = std::fread(buffers.input.data(), 1, LzrwChunkSize, in);
    return {got, LzrwCompressChunk(std::span(buffers.input.data(), got), buffers.output)};
}

// The codec's messages.
std::string ReadError(const std::string& file) {
    return "Lzrw1 : ERROR READING FROM " + file + " !";
}
std::string WriteError(const std::string& file) {
    return "Lzrw1 : ERROR WRITING TO " + file + " !";
}
std::string FastReadError(const std::string& file) {
    return "Lzrw1/KH : READ ERROR ON " + file + " !";
}
std::string GoodReadError(const std::string& file) {
    return "Lzrw1/LZH : READ ERROR ON " + file + " !";
}
std::string OutputError(const std::string& file) {
    return "Lzrw1 : Outputfile " + file + " can not be opened !";
}
const char* const FastCorruption = "Lzrw1/KH : Sizes do not match !! Corruption";
const char* const GoodCorruption = "Lzrw1/LZH : Sizes do not match !! Corruption";
const char* const NoTableMemory = "LZH : Cannot get memory for dictionary tables";

CodecResult CompressFast(const Transfer& t) {
    auto buffers = std::make_unique<Buffers>();
    std::uint64_t total = 0;
    for (;;) {
        const std::size_t got = std::fread(buffers->input.data(), 1, LzrwChunkSize, t.in);
        total += got;
        if (std::ferror(t.in) || total > t.size) return Failure(FastReadError(t.inName));
        const std::size_t length = LzrwCompressChunk(std::span(buffers->input.data(), got), buffers->output);
        const std::uint8_t lengthBytes[2] = {static_cast<std::uint8_t>(length),
                                             static_cast<std::uint8_t>(length >> 8)};
        if (!t.out.Write(lengthBytes, 2) || !t.out.Write(buffers->output.data(), length)) {
            return Failure(WriteError(t.outName));
        }
        if (got < LzrwChunkSize) break;
    }
    if (total != t.size) return Failure(FastReadError(t.inName));
    return Success(t.out.Written());
}

CodecResult CompressGood(const Transfer& t) {
    std::uint64_t total = 0;
    const LzhufRead read = [&](std::uint8_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
        const std::size_t got = std::fread(buffer, 1, capacity, t.in);
        total += got;
        // A file that grows while it is read would no longer match its header.
        if (std::ferror(t.in) || total > t.size) return -1;
        return static_cast<std::ptrdiff_t>(got);
    };
    const LzhufWrite write = WriterTo(t.out);
    const LzhufEncoded encoded = LzhufEncode(read, write);
    switch (encoded.Status) {
    case LzhufStatus::Ok:
        break;
    case LzhufStatus::WriteError:
        return Failure(WriteError(t.outName));
    case LzhufStatus::NoMemory:
        return Failure(NoTableMemory);
    default:
        return Failure(GoodReadError(t.inName));
    }
    if (encoded.BytesRead != t.size) return Failure(GoodReadError(t.inName));
    return Success(t.out.Written());
}

CodecResult DecompressFast(const Transfer& t) {
    auto buffers = std::make_unique<Buffers>();
    std::uint64_t total = 0;
    for (;;) {
        std::uint8_t lengthBytes[2];
        if (std::fread(lengthBytes, 1, 2, t.in) != 2) return Failure(ReadError(t.inName));
        const std::size_t length = static_cast<std::size_t>(lengthBytes[0] | lengthBytes[1] << 8);
        if (length == 0 || length > LzrwMaxBlockSize) return Failure(FastCorruption);
        if (std::fread(buffers->input.data(), 1, length, t.in) != length) return Failure(ReadError(t.inName));
        const auto decoded = LzrwDecompressBlock(
            std::span(buffers->input.data(), length),
            std::span<std::uint8_t, LzrwChunkSize>(buffers->output.data(), LzrwChunkSize));
        if (!decoded || *decoded > t.size - total) return Failure(FastCorruption);
        if (!t.out.Write(buffers->output.data(), *decoded)) return Failure(WriteError(t.outName));
        total += *decoded;
        if (*decoded < LzrwChunkSize) break;
    }
    if (total != t.size) return Failure(FastCorruption);
    return Success(t.out.Written());
}

CodecResult DecompressGood(const Transfer& t) {
    const LzhufRead read = [&](std::uint8_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
        const std::size_t got = std::fread(buffer, 1, capacity, t.in);
        if (std::ferror(t.in)) return -1;
        return static_cast<std::ptrdiff_t>(got);
    };
    const LzhufWrite write = WriterTo(t.out);
    switch (LzhufDecode(read, write, t.size)) {
    case LzhufStatus::Ok:
        break;
    case LzhufStatus::ReadError:
        return Failure(GoodReadError(t.inName));
    case LzhufStatus::WriteError:
        return Failure(WriteError(t.outName));
    case LzhufStatus::NoMemory:
        return Failure(NoTableMemory);
    case LzhufStatus::Truncated:
    case LzhufStatus::Overrun:
        return Failure(GoodCorruption);
    }
    if (static_cast<std::uint64_t>(t.out.Written()) != t.size) return Failure(GoodCorruption);
    return Success(t.out.Written());
}

CodecResult Compress(const std::filesystem::path& input, const std::filesystem::path& output,
                     CompressMode mode) {
    const std::string inName = input.string();
    const std::string outName = output.string();
    if (mode == CompressMode::Auto) mode = Advise(input);

    // The size comes first: a missing input is reported as one without a size.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(input, ec);
    if (ec) return Failure("Lzrw1 : Cannot obtain size of " + inName);
    const InputFile in = OpenInput(input);
    if (!in) return Failure("LZRWKH1 : Inputfile " + inName + " not found !");
    // The header holds the size as a signed 32-bit number, and the decompressor
    // refuses anything above the ceiling.
    if (size > MaxFileSize) return Failure("Lzrw1 : " + inName + " is too large !");
    if (SameFile(input, output)) return Failure(OutputError(outName));
    OutputFile out(output);
    if (!out.IsOpen()) return Failure(OutputError(outName));

    std::uint8_t header[8];
    PutLittleEndian32(header, mode == CompressMode::Fast ? FastSignature : GoodSignature);
    PutLittleEndian32(header + 4, static_cast<std::uint32_t>(size));
    if (!out.Write(header, sizeof header)) return Failure(WriteError(outName));

    const Transfer transfer{in.get(), size, inName, out, outName};
    CodecResult result = mode == CompressMode::Fast ? CompressFast(transfer) : CompressGood(transfer);
    if (result.Ok && !out.Commit()) return Failure(WriteError(outName));
    return result;
}

CodecResult Decode(std::FILE* in, OutputFile& out, const std::string& inName, const std::string& outName,
                   const DecompressLimits& limits) {
    std::uint8_t header[8];
    if (std::fread(header, 1, 4, in) != 4) return Failure(ReadError(inName));
    const std::uint32_t signature = ReadLittleEndian32(header);
    if (signature != FastSignature && signature != GoodSignature) {
        return Failure("Lzrw1 : " + inName + " : NOT A COMPRESSED FILE !");
    }
    if (std::fread(header + 4, 1, 4, in) != 4) return Failure(ReadError(inName));
    const auto size = static_cast<std::int32_t>(ReadLittleEndian32(header + 4));
    const bool fast = signature == FastSignature;
    if (size < 0 || static_cast<std::uint64_t>(size) > std::min(MaxFileSize, limits.MaxSize)) {
        return Failure(fast ? FastCorruption : GoodCorruption);
    }

    const Transfer transfer{in, static_cast<std::uint64_t>(size), inName, out, outName};
    CodecResult result = fast ? DecompressFast(transfer) : DecompressGood(transfer);
    if (result.Ok && !out.Commit()) return Failure(WriteError(outName));
    return result;
}

CodecResult Decompress(const std::filesystem::path& input, const std::filesystem::path& output,
                       const DecompressLimits& limits) {
    const std::string inName = input.string();
    const std::string outName = output.string();
    const InputFile in = OpenInput(input);
    if (!in) return Failure("Lzrw1 : Inputfile " + inName + " not found !");
    if (SameFile(input, output)) return Failure(OutputError(outName));
    OutputFile out(output, limits.OnOutput);
    if (!out.IsOpen()) return Failure(OutputError(outName));
    return Decode(in.get(), out, inName, outName, limits);
}

// Streams of their own over the caller's descriptors, which stay open.
std::FILE* StreamOver(int fd, const char* mode) {
    const int own = ::dup(fd);
    if (own < 0) return nullptr;
    std::FILE* file = ::fdopen(own, mode);
    if (!file) ::close(own);
    return file;
}

} // namespace

CodecResult CompressFile(const std::filesystem::path& input, const std::filesystem::path& output,
                         CompressMode mode) {
    try {
        return Compress(input, output, mode);
    } catch (const std::bad_alloc&) {
        return Failure("Lzrw1 : Cannot get memory for I/O Buffers");
    }
}

CodecResult DecompressFile(const std::filesystem::path& input, const std::filesystem::path& output) {
    return DecompressFile(input, output, DecompressLimits{MaxFileSize, nullptr});
}

CodecResult DecompressFile(const std::filesystem::path& input, const std::filesystem::path& output,
                           const DecompressLimits& limits) {
    try {
        return Decompress(input, output, limits);
    } catch (const std::bad_alloc&) {
        return Failure("Lzrw1 : no memory for I/O Buffers !!");
    }
}

CodecResult DecompressDescriptors(int input, int output, const DecompressLimits& limits) {
    const std::string inName = "archive";
    const std::string outName = "output";
    try {
        const InputFile in(StreamOver(input, "rb"));
        if (!in) return Failure("Lzrw1 : Inputfile " + inName + " not found !");
        OutputFile out(StreamOver(output, "wb"), limits.OnOutput);
        if (!out.IsOpen()) return Failure(OutputError(outName));
        return Decode(in.get(), out, inName, outName, limits);
    } catch (const std::bad_alloc&) {
        return Failure("Lzrw1 : no memory for I/O Buffers !!");
    }
}

CompressMode Advise(const std::filesystem::path& input) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(input, ec);
    if (ec || size <= AdviseGoodUpTo || size > MaxFileSize) return CompressMode::Good;
    const InputFile in = OpenInput(input);
    if (!in) return CompressMode::Good;
    try {
        auto buffers = std::make_unique<Buffers>();
        const auto first = static_cast<long>(size / 3 / LzrwChunkSize * LzrwChunkSize);
        const auto second = static_cast<long>(2 * size / 3 / LzrwChunkSize * LzrwChunkSize);
        const Sample a = CompressSample(in.get(), first, *buffers);
        const Sample b = CompressSample(in.get(), second, *buffers);
        const std::uint64_t read = a.read + b.read;
        const std::uint64_t sum = a.coded + b.coded;
        return sum < read * 40 / 100 ? CompressMode::Fast : CompressMode::Good;
    } catch (const std::bad_alloc&) {
        return CompressMode::Good;
    }
}

} // namespace vt
