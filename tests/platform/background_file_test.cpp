// The background file: everything appended reaches the file, also before it is closed; a file
// that cannot be made or written is told once and the caller goes on; the kept sessions' folder.
#include "platform/background_file.h"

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

namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes. A missing file gives an empty string, which the polling loop below
// treats as "not written yet".
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets a fresh mkdtemp folder, removed with its contents afterwards.
class BackgroundFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kw-background-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(BackgroundFileTest, EverythingAppendedIsInTheFileOnceClosed) {
    const fs::path path = dir_ / "j.kwreplay";
    std::string expected;
    {
        platform::BackgroundFile file(path.string(), "the journal");
        // 20000 short lines are appended, and the expected text is built alongside in the same
        // order, so any lost, repeated or reordered piece shows in the comparison made after the
        // destructor has run.
        for (int i = 0; i < 20000; ++i) {
            const std::string line = std::to_string(i) + " f\n";
            file.Append(line);
            expected += line;
        }
        EXPECT_TRUE(file.Ok());
    }
    EXPECT_EQ(ReadAll(path), expected);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // it may hold what the player typed
}

// A kill leaves what was appended before it: the writer hands it over without being closed.
TEST_F(BackgroundFileTest, AppendedTextReachesTheFileWhileItIsOpen) {
    // The file stays open for the whole test, so text found here must have been written before any
    // close.
    const fs::path path = dir_ / "j.kwreplay";
    platform::BackgroundFile file(path.string(), "the journal");
    file.Append("kwreplay 1\n");
    std::string seen;
    // Polls at most 400 times at 25 ms, about ten seconds, stopping at the first non-empty read.
    for (int i = 0; i < 400 && seen.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        seen = ReadAll(path);
    }
    EXPECT_EQ(seen, "kwreplay 1\n");
}

// The parent folder is missing, so the open fails and Ok is false at once. Append must still be
// callable, and stderr must hold a single line naming the file's description and "cannot be
// written".
TEST_F(BackgroundFileTest, AFileThatCannotBeMadeIsToldAndIgnored) {
    testing::internal::CaptureStderr();
    {
        platform::BackgroundFile file((dir_ / "missing" / "j.kwreplay").string(), "the journal");
        EXPECT_FALSE(file.Ok());
        file.Append("dropped\n");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the journal"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
    // The first newline being the last character means exactly one line, however many appends were
    // dropped.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
}

TEST_F(BackgroundFileTest, AWriteThatFailsIsToldOnceAndTheCallerGoesOn) {
    // Writes to /dev/full fail with ENOSPC. The test is skipped where that device is absent or not
    // writable.
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    testing::internal::CaptureStderr();
    {
        platform::BackgroundFile file("/dev/full", "the journal");
        // Appends 4 KB pieces 20 ms apart, at most 50 times, until the background writer reports
        // failure. The loop after it waits up to ten more seconds for Ok to fall.
        for (int i = 0; i < 50 && file.Ok(); ++i) {
            file.Append(std::string(4096, 'x'));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (int i = 0; i < 400 && file.Ok(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_FALSE(file.Ok());
        // An append after the failure must not produce a second message.
        file.Append("more\n");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("/dev/full cannot be written"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

// With XDG_STATE_HOME pointed at the test folder, the kept folder is <dir>/kerbwhack. The first
// start returns last.kwreplay. The second start moves that file to previous.kwreplay and returns
// the same, now free, path again. The folder must be 0700.
TEST_F(BackgroundFileTest, KeptSessionsMoveLastToPrevious) {
    const char* oldState = std::getenv("XDG_STATE_HOME");
    // The value is copied because the pointer returned by getenv may not survive the setenv below.
    const std::string saved = oldState ? oldState : "";
    ::setenv("XDG_STATE_HOME", dir_.c_str(), 1);
    EXPECT_EQ(platform::KeptSessionFolder(), (dir_ / "kerbwhack").string());
    const std::string first = platform::StartKeptSession();
    EXPECT_EQ(first, (dir_ / "kerbwhack" / "last.kwreplay").string());
    std::ofstream(first) << "one";
    EXPECT_EQ(platform::StartKeptSession(), first);
    EXPECT_EQ(ReadAll(dir_ / "kerbwhack" / "previous.kwreplay"), "one");
    EXPECT_FALSE(fs::exists(first));
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "kerbwhack").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    if (oldState)
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
