// A small window of every kind of control, for the real-window test under Xvfb: it prints the
// keys it sees in the keyboard state, clicks, typed text and activation notices, one per line.
// With --headless it only writes a screenshot of the same screen.
#include <SDL_scancode.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ui/application.h"
#include "ui/font_cache.h"

namespace {

// Flushing after every line lets whatever reads this probe's output see each notice as it happens,
// not only when the buffer fills or the process ends.
void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Fills a w by h bitmap with 8 by 8 checks whose colour follows the parity of x / 8 + y / 8; pixel
// (10, 3) gives 1 + 0 = 1, odd, so it takes the first colour. The top-left w / 3 by h / 3 block is
// then overwritten with the key colour, so a 96 by 64 bitmap gets a keyed block of 32 by 21.
std::shared_ptr<ui::Bitmap> Checker(int w, int h) {
    auto b = std::make_shared<ui::Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->Row(y)[x] = ((x / 8 + y / 8) % 2) ? 0xD08020 : 0x3070C0;
    for (int y = 0; y < h / 3; ++y)
        for (int x = 0; x < w / 3; ++x) b->Row(y)[x] = 0xFF00FF;  // key colour
    return b;
}

void Build(ui::Application& app) {
    ui::RegisterFontFile("nonnix", "data/nonnix.ttf");
    ui::Control& root = app.Root();
    auto& panel = root.Make<ui::Panel>("panel");
    panel.SetBounds(20, 20, 360, 260);
    panel.bevel = ui::Bevel::LoweredInner;
    auto& title = panel.Make<ui::Label>("title");
    // Zero width and height leave the label to size itself to its caption, as the render test's
    // auto-size check shows.
    title.SetBounds(10, 10, 0, 0);
    title.caption = "Kerbwhack controls";
    title.font = {"nonnix", 20, ui::kYellow, true, false};
    title.transparent = true;
    auto& link = panel.Make<ui::Label>("link");
    link.SetBounds(10, 40, 0, 0);
    link.caption = "www.example.org";
    link.font = {"Arial", 11, ui::kWhite, false, true};
    link.transparent = true;
    link.cursor = ui::Cursor::Hand;
    link.hint = "A link";
    auto& picture = panel.Make<ui::Picture>("picture");
    picture.SetBounds(10, 70, 96, 64);
    // The picture's transparentColor matches the key colour Checker writes, so its top-left block
    // is left undrawn and the panel shows through.
    picture.picture = Checker(96, 64);
    picture.transparent = true;
    picture.transparentColor = 0xFF00FF;
    picture.hint = "Keyed picture";
    auto& edit = panel.Make<ui::Edit>("edit");
    edit.SetBounds(130, 70, 113, 21);
    edit.maxLength = 14;
    auto& button = panel.Make<ui::Button>("button");
    button.SetBounds(130, 100, 105, 33);
    button.caption = "SAVE HI-SCORE";
    button.color = ui::kButtonFace;
    button.cursor = ui::Cursor::Hand;
    auto& bar = panel.Make<ui::TrackBar>("bar");
    bar.SetBounds(10, 150, 92, 23);
    bar.maximum = 3;
    bar.SetPosition(1);
    bar.tickMarks = false;
    bar.cursor = ui::Cursor::Hand;
    // bar is a reference into the control tree, so the handler reads the position current when it
    // fires, printing for example "track 2".
    bar.onChange = [&bar] { Say("track " + std::to_string(bar.Position())); };
    auto& speed = panel.Make<ui::Label>("speed");
    speed.caption = "normal";
    speed.alignment = ui::Align::Center;
    speed.font = {"Arial", 11, ui::kWhite};
    speed.alignBottom = true;
    speed.transparent = true;
    auto& list = panel.Make<ui::ListBox>("list");
    list.SetBounds(250, 150, 100, 60);
    list.color = ui::kWhite;
    list.items = {"KESTREL  STUDIO", "10000"};
    auto& box = root.Make<ui::ScrollBox>("box");
    box.SetBounds(400, 20, 300, 200);
    // The first field is the scroll range, the one the render test sets as horz.range; the content
    // here is 1000 wide and 600 tall.
    box.horz = {1000, true, 1, ui::kBlack};
    box.vert = {600, true, 1, ui::kBlack};
    box.color = 0x101830;
    auto& far = box.Make<ui::Picture>("far");
    far.SetBounds(120, 60, 96, 64);
    far.picture = Checker(96, 64);
    // With the box scrolled 50 right and 20 down, the picture's top-left lands near 400 + 120 - 50
    // = 470 and 20 + 60 - 20 = 60 in the window, by the offset rule the render test checks.
    box.SetHorzPosition(50);
    box.SetVertPosition(20);
    // Each handler captures its own control pointer by value, so it prints that control's name,
    // for example "click button"; the edit and the list print no clicks.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&picture, &button, &link}) {
        c->onClick = [c] { Say("click " + c->Name()); };
    }
}

// A linear search over ten scancodes that returns nullptr for any other, so the idle loop reports
// changes of only these keys.
const char* KeyName(int scancode) {
    static const std::array<std::pair<int, const char*>, 10> names{{
        {SDL_SCANCODE_A, "A"},
        {SDL_SCANCODE_LEFT, "Left"},
        {SDL_SCANCODE_RIGHT, "Right"},
        {SDL_SCANCODE_UP, "Up"},
        {SDL_SCANCODE_DOWN, "Down"},
        {SDL_SCANCODE_RETURN, "Return"},
        {SDL_SCANCODE_SPACE, "Space"},
        {SDL_SCANCODE_ESCAPE, "Escape"},
        {SDL_SCANCODE_LSHIFT, "Shift"},
        {SDL_SCANCODE_F1, "F1"},
    }};
    for (const auto& [code, name] : names)
        if (code == scancode) return name;
    return nullptr;
}

// Adds user and system CPU time of the whole process. The microseconds are summed before dividing,
// so 1 s 600000 us plus 0 s 700000 us gives 1000 + 1300 = 2300 ms.
long CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000L +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000L;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string shot;
    int seconds = 20;
    // --screenshot and --seconds take the next argument only when one exists and are otherwise
    // ignored; atoi yields 0 for text that is not a number.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) headless = true;
        if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) shot = argv[++i];
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atoi(argv[++i]);
    }
    ui::WindowOptions options;
    options.headless = headless;
    options.icons.push_back(Checker(32, 32));
    try {
        ui::Application app(options);
        Build(app);
        if (headless) {
            app.InjectMouseMove(70, 110);  // rest on the picture so its hint shows
            // By 1000 ms of run time the pointer has rested past the 600 ms the render test waits
            // for a hint, so the screenshot includes the tooltip.
            app.RunUntil(1000);
            if (!shot.empty()) app.SaveScreenshot(shot);
            return 0;
        }
        // Holds the last state seen for each scancode, all up at the start, so only changes are
        // printed.
        std::array<bool, ui::KeyboardState::kScancodes> seen{};
        std::string lastText;
        bool ready = false;
        auto* edit = static_cast<ui::Edit*>(app.Find("edit"));
        app.SetActivationHandler([](bool active) { Say(active ? "focus in" : "focus out"); });
        app.SetIdleHandler([&] {
            // Printed once, on the first idle pass, as a sign that the loop is running and reading
            // input.
            if (!ready) Say("ready"), ready = true;
            for (int code = 0; code < ui::KeyboardState::kScancodes; ++code) {
                bool down = app.Keyboard().IsDown(code);
                if (down == seen[code]) continue;
                seen[code] = down;
                if (const char* name = KeyName(code))
                    Say(std::string(down ? "down " : "up ") + name);
                // The key's "down" line is printed before Escape closes the window.
                if (down && code == SDL_SCANCODE_ESCAPE) app.Close();
            }
            // The assignment updates lastText while building the line, so typing "a" then "b"
            // prints "text a" and then "text ab".
            if (edit->text != lastText) Say("text " + (lastText = edit->text));
            // Returning true keeps the frame tick going; the script test shows a false return
            // stops it.
            return true;
        });
        // With the default of 20 seconds this fires after 20000 ms and ends the run if nothing
        // else has.
        app.AddTimer("limit", seconds * 1000, true, [&] {
            Say("time limit");
            app.Close();
        });
        auto start = std::chrono::steady_clock::now();
        long cpuStart = CpuMs();
        int code = app.Run();
        long wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
        // Taken after the loop ends, so it shows the window's final state.
        if (!shot.empty()) app.SaveScreenshot(shot);
        // The frame count is printed beside wall-clock and CPU milliseconds measured around Run,
        // so one run gives frames, elapsed time and CPU use together.
        Say("frames " + std::to_string(app.FrameTicks()) + " wall_ms " + std::to_string(wall) +
            " cpu_ms " + std::to_string(CpuMs() - cpuStart));
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_probe: %s\n", e.what());
        return 1;
    }
}
