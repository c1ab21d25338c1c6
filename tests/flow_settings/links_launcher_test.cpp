// The web links: the default opener starts xdg-open, headless runs only record the request, and
// an injected opener receives every request.
#include "flow/links_launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/fake_browser.h"

namespace {

using kwtest::FakeBrowser;

TEST_F(FakeBrowser, MissingBrowserIsQuiet) {
    setenv("PATH", dir_.c_str(), 1);  // an empty directory: no xdg-open anywhere
    SetWebPageOpener({});
    EXPECT_NO_THROW(OpenWebPage("https://kerbwhack.example.org", false));
}

TEST_F(FakeBrowser, DefaultOpenerStartsXdgOpen) {
    InstallRecorder();
    SetWebPageOpener({});
    OpenWebPage("https://kwfans.example.net", false);
    EXPECT_EQ(AwaitOutput(), "https://kwfans.example.net\n");
}

TEST_F(FakeBrowser, HeadlessRunRecordsInsteadOfStartingABrowser) {
    InstallRecorder();
    SetWebPageOpener({});
    TakeRecordedWebPages();
    OpenWebPage("https://kerbwhack.example.org", true);
    OpenWebPage("https://kwfans.example.net", true);
    EXPECT_EQ(TakeRecordedWebPages(), (std::vector<std::string>{"https://kerbwhack.example.org",
                                                                "https://kwfans.example.net"}));
    EXPECT_TRUE(TakeRecordedWebPages().empty());
    // A windowed request afterwards is the first, and only, one the browser sees.
    OpenWebPage("https://after.example.org", false);
    EXPECT_EQ(AwaitOutput(), "https://after.example.org\n") << "a headless run started the browser";
    EXPECT_TRUE(TakeRecordedWebPages().empty());
}

TEST(WebPageOpener, InjectedOpenerReceivesTheRequest) {
    std::vector<std::string> seen;
    SetWebPageOpener([&](const std::string& url) { seen.push_back(url); });
    OpenWebPage("https://kerbwhack.example.org", false);
    OpenWebPage("https://kwfans.example.net", true);
    SetWebPageOpener({});
    EXPECT_EQ(seen, (std::vector<std::string>{"https://kerbwhack.example.org",
                                              "https://kwfans.example.net"}));
    EXPECT_TRUE(TakeRecordedWebPages().empty());
}

}  // namespace
