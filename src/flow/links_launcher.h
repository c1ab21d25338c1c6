// Opens the web links of the heads-up panel in the desktop's browser, except in headless runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Who opens a web page: by default platform::OpenUrl (xdg-open). Tests put a recorder here; an
// empty function brings the default back.
using WebPageOpener = std::function<void(const std::string& url)>;
void SetWebPageOpener(WebPageOpener opener);

// Opens `url` through the opener. In a headless run no browser is started: the request is only
// recorded (TakeRecordedWebPages). A failure shows nothing; the game goes on.
void OpenWebPage(const std::string& url, bool headless);

// The pages requested in headless runs since the last call.
std::vector<std::string> TakeRecordedWebPages();
