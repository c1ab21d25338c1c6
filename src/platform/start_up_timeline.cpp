// The start-up timeline: times from the process's start (the kernel's record of it) on the
// monotonic clock, each line printed at once so a crash still shows how far the start got.
#include "platform/start_up_timeline.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {

double ClockMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// When the process started, on the monotonic clock in ms: the kernel keeps the start in clock
// ticks since boot (/proc/self/stat, field 22), which the boot-time clock also counts from.
// The tick is 10 ms, so the origin may lie up to 10 ms early. NaN when it cannot be read.
double ProcessStartMs() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return 0.0 / 0.0;
    char buf[1024];
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    // The program's name may hold blanks and parentheses; the fields after it do not.
    const char* p = std::strrchr(buf, ')');
    if (!p) return 0.0 / 0.0;
    unsigned long long startTicks = 0;
    // After ") ": state (3) ... starttime (22), so 19 fields to skip.
    if (std::sscanf(p + 2,
                    "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d "
                    "%*d %llu",
                    &startTicks) != 1)
        return 0.0 / 0.0;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double sinceStart = ClockMs(CLOCK_BOOTTIME) - startTicks * 1e3 / ticksPerSecond;
    return ClockMs(CLOCK_MONOTONIC) - sinceStart;
}

struct Timeline {
    bool on = false;
    double originMs = 0;
    bool stepSincePresent = false;
    bool anyPresent = false;
};

Timeline& TheTimeline() {
    static Timeline t = [] {
        Timeline made;
        const char* value = std::getenv("KERBWHACK_TIMINGS");
        made.on = value && std::strcmp(value, "1") == 0;
        if (made.on) {
            made.originMs = ProcessStartMs();
            std::fprintf(stderr,
                         "kerbwhack timings: ms since the process started (to its 10 ms "
                         "tick), step, monotonic clock in ms, processor time used in ms\n");
        }
        return made;
    }();
    return t;
}

// The processor time the process has used so far shows the work of each step apart from the
// waits for a busy machine's other programs.
void Print(const Timeline& t, const char* what) {
    const double now = ClockMs(CLOCK_MONOTONIC);
    std::fprintf(stderr, "kerbwhack timings: %8.1f  %-32s %.3f  cpu %.1f\n", now - t.originMs, what,
                 now, ClockMs(CLOCK_PROCESS_CPUTIME_ID));
}

}  // namespace

bool StartUpTimelineOn() {
    return TheTimeline().on;
}

void StartUpStep(const char* step) {
    Timeline& t = TheTimeline();
    if (!t.on) return;
    Print(t, step);
    t.stepSincePresent = true;
}

void StartUpFramePresented() {
    Timeline& t = TheTimeline();
    if (!t.on || !t.stepSincePresent) return;
    Print(t, t.anyPresent ? "frame presented" : "first frame presented");
    t.stepSincePresent = false;
    t.anyPresent = true;
}

}  // namespace platform
