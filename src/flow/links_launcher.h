// Opens the web links of the heads-up panel in the desktop's browser (xdg-open, never a shell).
#pragma once

#include <functional>
#include <string>
#include <vector>

// Starts `program url`, the program looked up on PATH, in a session of its own with stdin from
// /dev/null; a small waiter thread reaps it when it ends, so no zombie is left behind.
// Returns the child's process id, or -1 when it could not be started (no such program).
int SpawnBrowser(const std::string& url, const std::string& program = "xdg-open");

// Who opens a web page: by default SpawnBrowser. Tests put a recorder here; an empty function
// brings the default back.
using WebPageOpener = std::function<void(const std::string& url)>;
void SetWebPageOpener(WebPageOpener opener);

// Opens `url` through the opener. In a headless run no browser is started: the request is only
// recorded (TakeRecordedWebPages). A failure shows nothing; the game goes on.
void OpenWebPage(const std::string& url, bool headless);

// The pages requested in headless runs since the last call.
std::vector<std::string> TakeRecordedWebPages();
