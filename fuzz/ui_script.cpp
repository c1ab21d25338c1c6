// Fuzzes the reader of scripted runs: any text must end in a clean run or a script error, never
// a crash, on a small headless window with an edit box, a track bar, a scroll box and timers.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ui/application.h"
#include "ui/script_runner.h"

namespace {

// The virtual time the script's "at" and "wait" lines may ask for: their valid numbers added up.
// Timers fire all along (one every 2 ms), so days of virtual time are a slow input, not a fault.
std::uint64_t RequestedMs(const std::string& text) {
    std::istringstream lines(text);
    std::uint64_t total = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, number;
        words >> word >> number;
        if ((word == "at" || word == "wait") && !number.empty() && number.size() < 12 &&
            number.find_first_not_of("0123456789") == std::string::npos) {
            const std::uint64_t ms = std::stoull(number);
            if (ms <= 0xFFFFFFFFu) total += ms;  // larger ones are refused as bad times
        }
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find("screenshot") != std::string::npos) return 0;  // would write files
    if (RequestedMs(text) > 10 * 60 * 1000) return 0;
    ui::WindowOptions options;
    options.headless = true;
    ui::Application app(options);
    auto& edit = app.Root().Make<ui::Edit>("Edit1");
    edit.SetBounds(10, 10, 113, 21);
    edit.maxLength = 14;
    auto& bar = app.Root().Make<ui::TrackBar>("TrackBar1");
    bar.SetBounds(10, 40, 92, 23);
    bar.maximum = 3;
    auto& box = app.Root().Make<ui::ScrollBox>("ScrollBox1");
    box.SetBounds(200, 0, 300, 200);
    box.horz.range = 3050;
    auto& inner = box.Make<ui::Picture>("inner");
    inner.SetBounds(1000, 10, 50, 50);
    inner.onClick = [&] { box.SetHorzPosition(box.HorzPosition() + 100); };
    app.AddTimer("Timer1", 500, true, [&] { bar.SetPosition(bar.Position() + 1); });
    app.AddTimer("mizi", 2, true, nullptr);
    std::uint64_t frames = 0;
    // The frame tick stops after a virtual minute so "frames" and far "at" stay quick.
    app.SetIdleHandler([&] { return ++frames < 3600; });
    std::ostringstream out, err;
    ui::ScriptRunner runner(app, {}, out, err);
    std::istringstream in(text);
    runner.Run(in, "fuzz");
    return 0;
}
