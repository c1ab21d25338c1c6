// The web link launcher: the address reaches xdg-open as one argument (no shell), the child is
// reaped, a missing program is quiet, and headless runs only record the request.
#include "flow/links_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A temporary PATH holding a fake `xdg-open` that writes its arguments, one per line, to a file.
class FakeBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kw_links_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        out_ = dir_ / "args.txt";
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    void InstallProgram(const std::string& name, const std::string& body) {
        const fs::path p = dir_ / name;
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        chmod(p.c_str(), 0755);
        setenv("PATH", dir_.c_str(), 1);
    }
    void InstallRecorder() {
        InstallProgram("xdg-open", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                       out_.string() + ".tmp'; /bin/mv '" + out_.string() +
                                       ".tmp' '" + out_.string() + "'");
    }

    // Waits (a few seconds at most) for the child to write its file; returns its text.
    std::string AwaitOutput() {
        for (int i = 0; i < 500 && !fs::exists(out_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(out_).rdbuf();
        return text.str();
    }

    // Whether the process is gone from the process table (a zombie stays there, state Z).
    static bool AwaitReaped(int pid) {
        const fs::path stat = "/proc/" + std::to_string(pid);
        for (int i = 0; i < 500; ++i) {
            if (!fs::exists(stat)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    fs::path dir_;
    fs::path out_;
    std::string oldPath_;
};

TEST_F(FakeBrowser, AddressArrivesAsOneLiteralArgument) {
    InstallRecorder();
    // Characters a shell would act on must reach the program untouched.
    const std::string url = "https://kerbwhack.example.org/a b?x=1&y=$(touch pwned);'\"`id`";
    const int pid = SpawnBrowser(url);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(AwaitOutput(), url + "\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_TRUE(AwaitReaped(pid)) << "the finished xdg-open was left as a zombie";
}

TEST_F(FakeBrowser, FailingProgramIsReapedAndQuiet) {
    InstallProgram("xdg-open", "exit 3");
    const int pid = SpawnBrowser("https://kwfans.example.net");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(AwaitReaped(pid));
}

TEST_F(FakeBrowser, MissingProgramReportsFailureWithoutThrowing) {
    setenv("PATH", dir_.c_str(), 1);  // an empty directory: no xdg-open anywhere
    EXPECT_EQ(SpawnBrowser("https://kerbwhack.example.org"), -1);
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
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(out_)) << "a headless run started the browser";
}

TEST(WebPageOpener, InjectedOpenerReceivesTheRequest) {
    std::vector<std::string> seen;
    SetWebPageOpener([&](const std::string& url) { seen.push_back(url); });
    OpenWebPage("https://kerbwhack.example.org", false);
    OpenWebPage("https://kwfans.example.net", true);
    SetWebPageOpener({});
    EXPECT_EQ(seen, (std::vector<std::string>{"https://kerbwhack.example.org",
                                              "https://kwfans.example.net"}));
}

}  // namespace
