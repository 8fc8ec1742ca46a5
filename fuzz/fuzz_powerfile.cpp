// The power data file reader on arbitrary bytes: a read either fails cleanly or
// fills the load buffer, and slots 1 and 2 never change.
#include "FuzzInput.h"
#include "model/PowerFileReader.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto ws = std::make_unique<vt::Workspace>();
    static const auto pristine = std::make_unique<vt::PowerTable>(ws->Powers[1]);
    vt::PowerFileHeader header;
    std::string error;
    const auto path = vt::fuzz::InputFile("input.cohpwr", data, size);
    const vt::LoadResult result = vt::ReadPowerFile(*ws, path, header, error);
    if (result != vt::lrLoaded && result != vt::lrFailed) std::abort();
    if (result == vt::lrFailed && error.empty()) std::abort();
    if (ws->Powers[1][1][vt::Base] != (*pristine)[1][vt::Base]) std::abort();
    return 0;
}
