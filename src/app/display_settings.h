// The window's size and fullscreen choice: from the command line, else as remembered in the
// settings file's [display] section, else the defaults; written back when the game ends.
#pragma once

#include <string>

#include "app/command_line.h"
#include "platform/ini_document.h"
#include "ui/display.h"

namespace kw {

struct DisplayChoice {
    int scale = 0;  // 0: the desktop's default
    bool fullscreen = false;
    bool operator==(const DisplayChoice&) const = default;
};

// The command line first, then the remembered keys; a key that makes no sense is ignored.
DisplayChoice ChooseDisplay(const CommandLine& cl, const platform::IniDocument& settings);
// Writes the display's keys into the settings, leaving everything else as it is.
void RememberDisplay(platform::IniDocument& settings, const DisplayChoice& choice);

// The settings file around one run of the real window: read at start (a file that cannot be
// used gives one warning on standard error and the defaults), rewritten at the end.
class DisplaySettings {
  public:
    DisplaySettings();
    DisplayChoice Choose(const CommandLine& cl) const { return ChooseDisplay(cl, loaded_); }
    // Remembers how the display was left; a file that could not be used is left alone.
    void Save(const ui::Display& display);

  private:
    std::string path_;
    platform::IniDocument loaded_;
    bool usable_ = true;
};

}  // namespace kw
