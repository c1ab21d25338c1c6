// Scripted headless runs: reads the words of a script (at, wait, wait mail, frames, key, type,
// move, click, mouse, focus, pad, dump, screenshot, quit) and drives a headless Application with
// them.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "ui/application.h"

namespace ui {

struct ScriptHooks {
    // The state as one JSON line (without the newline), for "dump"; when unset a dump holds only
    // "t" and "frame".
    std::function<std::string()> dump;
    // Closes the window as the game's quit button does, for "quit"; when unset the window closes.
    std::function<void()> quit;
    // Waits in real time, the virtual clock standing, until no e-mail send is in flight, and
    // lets its result reach the window, for "wait mail"; when unset only the handlers already
    // posted to the window run.
    std::function<void()> waitMail;
};

class ScriptRunner {
  public:
    static constexpr int kScriptError = 2;  // exit code of a malformed script
    static constexpr int kRunError = 1;     // exit code when a screenshot cannot be written

    ScriptRunner(Application& app, ScriptHooks hooks, std::ostream& out, std::ostream& err);

    // Runs the script to its end or to "quit"; returns the exit code of the run: 0, or
    // kScriptError after printing "<name>:<line>: <what is wrong>" to the error stream.
    int Run(std::istream& script, const std::string& name);
    int RunFile(const std::string& path);

  private:
    // Carries out one line; throws ScriptError for a malformed one.
    void Execute(const std::string& line);
    Application& app_;
    ScriptHooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    bool quit_ = false;
};

}  // namespace ui
