// The [display] keys of the settings file and when they are read and written.
#include "app/display_settings.h"

#include <charconv>
#include <cstdio>

#include "platform/config_file.h"

namespace kw {
namespace {

constexpr const char* kSection = "display";
constexpr int kMaxRememberedScale = 16;

}  // namespace

DisplayChoice ChooseDisplay(const CommandLine& cl, const platform::IniDocument& settings) {
    DisplayChoice choice;
    // Only the exact words "true" and "false" count; anything else leaves the default, which is
    // windowed.
    if (auto v = settings.Get(kSection, "fullscreen"); v && (*v == "true" || *v == "false"))
        choice.fullscreen = *v == "true";
    if (auto v = settings.Get(kSection, "scale")) {
        int scale = 0;
        // The whole value must be digits within 1 to 16, so "2x", "0" and "17" are all ignored.
        auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), scale);
        if (ec == std::errc() && p == v->data() + v->size() && scale >= 1 &&
            scale <= kMaxRememberedScale)
            choice.scale = scale;
    }
    // These run after the remembered keys and so override them. A cl.scale of 0 means --scale was
    // not given.
    if (cl.fullscreen) choice.fullscreen = *cl.fullscreen;
    if (cl.scale > 0) choice.scale = cl.scale;
    return choice;
}

void RememberDisplay(platform::IniDocument& settings, const DisplayChoice& choice) {
    settings.Set(kSection, "fullscreen", choice.fullscreen ? "true" : "false");
    settings.Set(kSection, "scale", std::to_string(choice.scale));
}

DisplaySettings::DisplaySettings() : path_(platform::ConfigFilePath()) {
    // With no path, loaded_ stays empty and Save does nothing.
    if (path_.empty()) return;
    platform::LoadedConfig loaded = platform::LoadConfig(path_);
    if (!loaded.warning.empty()) {
        std::fprintf(stderr, "kerbwhack: warning: %s; the window starts as by default\n",
                     loaded.warning.c_str());
        // Save checks this flag, so a file that could not be read is never overwritten.
        usable_ = false;
        return;
    }
    loaded_ = std::move(loaded.document);
}

void DisplaySettings::Save(const ui::Display& display) {
    if (!usable_ || path_.empty()) return;
    // The values go in field order: scale first, then fullscreen.
    RememberDisplay(loaded_, {display.WindowScale(), display.Fullscreen()});
    const std::string error = platform::SaveConfig(path_, loaded_);
    if (!error.empty())
        std::fprintf(stderr, "kerbwhack: warning: the window's settings not kept: %s\n",
                     error.c_str());
}

}  // namespace kw
