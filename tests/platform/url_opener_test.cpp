// The URL opener: the address reaches the program as one argument (no shell), the child is
// reaped, and a missing program is reported, not thrown.
#include "platform/url_opener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fake_browser.h"

namespace {

using kwtest::FakeBrowser;

TEST_F(FakeBrowser, AddressArrivesAsOneLiteralArgument) {
    InstallRecorder();
    // Characters a shell would act on must reach the program untouched.
    const std::string url = "https://kerbwhack.example.org/a b?x=1&y=$(touch pwned);'\"`id`";
    const int pid = platform::OpenUrl(url);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(AwaitOutput(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
    EXPECT_TRUE(AwaitReaped(pid)) << "the finished xdg-open was left as a zombie";
}

TEST_F(FakeBrowser, FailingProgramIsReapedAndQuiet) {
    InstallProgram("xdg-open", "exit 3");
    const int pid = platform::OpenUrl("https://kwfans.example.net");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(AwaitReaped(pid));
}

TEST_F(FakeBrowser, AnotherProgramCanBeNamed) {
    InstallProgram("sensible-browser", "printf '%s\\n' \"$0 $1\" > '" + out_.string() +
                                           ".tmp'; /bin/mv '" + out_.string() + ".tmp' '" +
                                           out_.string() + "'");
    const int pid = platform::OpenUrl("https://kwfans.example.net", "sensible-browser");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(AwaitOutput(),
              (dir_ / "sensible-browser").string() + " https://kwfans.example.net\n");
}

TEST_F(FakeBrowser, MissingProgramReportsFailure) {
    setenv("PATH", dir_.c_str(), 1);  // an empty directory: no xdg-open anywhere
    EXPECT_EQ(platform::OpenUrl("https://kerbwhack.example.org"), -1);
}

}  // namespace
