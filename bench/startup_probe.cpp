// Launch-to-mapped timing and peak memory of windowed programs on the X
// display in DISPLAY (bench/run.sh gives it a virtual one):
//
//   startup_probe WIDTHxHEIGHT RUNS PROGRAM [ARGUMENTS...] [-- PROGRAM [ARGUMENTS...]]...
//
// Each run starts a program, waits until a top-level window of the given size
// is mapped (a loading strip of another size does not count), lets the program
// run on for a moment so that the first paint is part of the figure, ends it
// and reads its peak resident memory from the kernel. Several programs take
// turns run by run, so that a machine getting busier or quieter weighs on all
// of them alike. One warm-up run of each (font and shader caches) is not
// counted. Prints the medians, one JSON object a line, in the order given.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto MapTimeout = std::chrono::seconds(20);
constexpr auto AfterMapped = std::chrono::milliseconds(300);

struct Run {
    double MappedMs = 0;
    long PeakKiB = 0;
};

bool HasSize(xcb_connection_t* x, xcb_window_t window, int width, int height) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &std::free);
    return geometry && geometry->width == width && geometry->height == height;
}

// Waits for the window's MapNotify on the root; false on time-out or when the
// child ended first.
bool WaitForMapped(xcb_connection_t* x, pid_t child, int width, int height) {
    const auto deadline = Clock::now() + MapTimeout;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped =
                (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                HasSize(x, reinterpret_cast<xcb_map_notify_event_t*>(event)->window, width, height);
            std::free(event);
            if (mapped) return true;
        }
        if (xcb_connection_has_error(x)) return false;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return false;
        poll(&fd, 1, 5);
    }
    return false;
}

// Drops what earlier runs left in the queue.
void Drain(xcb_connection_t* x) {
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);
}

std::optional<Run> Measure(xcb_connection_t* x, int width, int height, char** command) {
    Drain(x);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        execvp(command[0], command);
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    const bool mapped = WaitForMapped(x, child, width, height);
    const auto mappedAt = Clock::now();
    if (mapped) {
        const auto until = mappedAt + AfterMapped;
        while (Clock::now() < until && waitpid(child, nullptr, WNOHANG) == 0) usleep(5000);
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!mapped) {
        std::fprintf(stderr, "startup_probe: no %dx%d window from %s\n", width, height, command[0]);
        return std::nullopt;
    }
    return Run{std::chrono::duration<double, std::milli>(mappedAt - start).count(), usage.ru_maxrss};
}

template <typename T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 0;
    if (argc < 4 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || runs < 1) {
        std::fprintf(
            stderr,
            "usage: startup_probe WIDTHxHEIGHT RUNS PROGRAM [ARGUMENTS...] [-- PROGRAM [ARGUMENTS...]]...\n");
        return 2;
    }
    // One connection for all runs: it also keeps the display from resetting
    // between them.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                            &xcb_disconnect);
    xcb_connection_t* x = connection.get();
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // The commands, split at "--".
    std::vector<char**> commands{argv + 3};
    for (int i = 3; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) {
            argv[i] = nullptr;
            if (i + 1 < argc) commands.push_back(argv + i + 1);
        }
    std::vector<std::vector<double>> ms(commands.size());
    std::vector<std::vector<long>> kib(commands.size());
    for (int n = 0; n <= runs; ++n)
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const std::optional<Run> run = Measure(x, width, height, commands[c]);
            if (!run) return 1;
            if (n == 0) continue; // warm-up
            ms[c].push_back(run->MappedMs);
            kib[c].push_back(run->PeakKiB);
        }
    for (std::size_t c = 0; c < commands.size(); ++c)
        std::printf(
            "{\"program\": \"%s\", \"runs\": %d, \"launch_to_mapped_ms\": %.1f, \"peak_rss_kib\": %ld}\n",
            commands[c][0], runs, Median(ms[c]), Median(kib[c]));
    return 0;
}
