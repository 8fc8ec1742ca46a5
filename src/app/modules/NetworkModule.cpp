// The module the program's HTTP client lives in, loaded when the update check
// first asks for an address.
#include "common/ui/ModuleHttpClient.h"
#include "common/ui/QtHttpClient.h"

#include <type_traits>

extern "C" vt::HttpClient* VeltraneMakeHttpClient() {
    return new vt::QtHttpClient();
}

// The entry has the type the program calls it by.
static_assert(std::is_same_v<decltype(&VeltraneMakeHttpClient), vt::MakeHttpClientEntry>);
