// Which web page opens and when: headless runs only record it, otherwise the opener starts it.
#include "flow/links_launcher.h"

#include <mutex>
#include <utility>

#include "platform/url_opener.h"

namespace {

std::mutex gMutex;  // guards the opener and the record
WebPageOpener gOpener;
std::vector<std::string> gRecorded;

}  // namespace

void SetWebPageOpener(WebPageOpener opener) {
    std::lock_guard lock(gMutex);
    gOpener = std::move(opener);
}

void OpenWebPage(const std::string& url, bool headless) {
    WebPageOpener opener;
    {
        std::lock_guard lock(gMutex);
        opener = gOpener;
        if (!opener && headless) {
            gRecorded.push_back(url);
            return;
        }
    }
    if (opener) {
        opener(url);
        return;
    }
    platform::OpenUrl(url);  // a browser that cannot start shows nothing
}

std::vector<std::string> TakeRecordedWebPages() {
    std::lock_guard lock(gMutex);
    return std::exchange(gRecorded, {});
}
