// Atomic file replacement: the whole new file or the old one, no temporary left behind, and the
// temporaries of killed saves cleared away.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder from mkdtemp, with path_ naming score.dat inside it. TearDown
// removes the folder and everything left in it, so Entries can compare the whole listing against
// exactly the names a test expects.
class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the six X characters in place, so the template has to be a writable
        // array.
        char tmpl[] = "/tmp/kw-atomic-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "score.dat").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    void WriteRaw(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string ReadRaw() {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Returns bare file names as a sorted set, so comparisons ignore directory order and any
    // temporary left beside score.dat shows up as an extra name.
    std::set<std::string> Entries() {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
        return names;
    }
    // The id of a process that has ended and been reaped, so no process has it now.
    static pid_t EndedProcess() {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }
    fs::path dir_;
    std::string path_;
};

// Each case starts either with no file or with a 10000-byte file of 'o'. A shorter content then
// proves the old tail is gone: the "x" case must read back as one byte, not "x" followed by 9999
// 'o'.
TEST_F(AtomicFileTest, ReplacesOrCreatesTheWholeFile) {
    struct Case {
        const char* name;
        bool existing;
        std::string bytes;
    } cases[] = {
        {"new file", false, "Anna\r\n350\r\n"},
        {"over a longer file", true, "x"},
        {"empty content", true, ""},
        {"binary bytes", true, std::string("\0\xFF\r\n\x80", 5)},
    };
    for (const Case& c : cases) {
        fs::remove(path_);
        if (c.existing) WriteRaw(path_, std::string(10000, 'o'));
        ASSERT_TRUE(platform::ReplaceFileAtomically(path_, c.bytes)) << c.name;
        EXPECT_EQ(ReadRaw(), c.bytes) << c.name;
        // A set holding only score.dat means no temporary was left beside it.
        EXPECT_EQ(Entries(), std::set<std::string>{"score.dat"}) << c.name << ": nothing beside it";
    }
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileIntact) {
    WriteRaw(path_, "Old\r\n100\r\n");
    bool replaced = true;
    {
        // The guard sits in its own block, so the size cap and the ignored SIGXFSZ are undone
        // before the checks below read the file.
        kwtest::FileSizeLimit limit(4);  // the new file breaks off after "New\r"
        // If setrlimit failed, no write would break off and the outcome would say nothing about
        // the failure path, so the test stops here.
        ASSERT_TRUE(limit.Active());
        replaced = platform::ReplaceFileAtomically(path_, "New\r\n999\r\n");
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadRaw(), "Old\r\n100\r\n");
    EXPECT_EQ(Entries(), std::set<std::string>{"score.dat"}) << "the broken temporary is removed";
}

// A folder named score.dat cannot be replaced by a file: the call must report failure and leave
// the folder and its content where they are.
TEST_F(AtomicFileTest, AFolderInTheWayFailsAndIsLeftAlone) {
    fs::create_directory(path_);
    WriteRaw(fs::path(path_) / "inside", "x");
    EXPECT_FALSE(platform::ReplaceFileAtomically(path_, "New"));
    EXPECT_TRUE(fs::exists(fs::path(path_) / "inside"));
    EXPECT_EQ(Entries(), std::set<std::string>{"score.dat"}) << "no temporary left beside it";
}

TEST_F(AtomicFileTest, AMissingFolderFails) {
    // The parent folder does not exist, and the call must fail without creating it.
    EXPECT_FALSE(platform::ReplaceFileAtomically((dir_ / "nope" / "score.dat").string(), "a"));
    EXPECT_FALSE(fs::exists(dir_ / "nope"));
}

TEST_F(AtomicFileTest, TheFileIsReadableByOthersWhateverTheUmask) {
    // Under umask 077 a plainly created file would get 0600, so reading 0644 back shows the mode
    // is set explicitly rather than taken from the creation mask.
    const mode_t old = ::umask(077);
    const bool replaced = platform::ReplaceFileAtomically(path_, "a");
    ::umask(old);
    // The umask is put back before this assertion, because a failing ASSERT returns from the test
    // and would leave 077 in force for the tests after it.
    ASSERT_TRUE(replaced);
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Temporaries are named "score.dat.<pid>.tmp". The one whose pid has been reaped is removed. The
// one whose pid is alive is kept. Names without a pid, with a non-numeric pid, for another file or
// with another suffix are also kept.
TEST_F(AtomicFileTest, TemporariesOfEndedSavesAreRemovedAndLiveOnesKept) {
    const std::string dead = "score.dat." + std::to_string(EndedProcess()) + ".tmp";
    // getppid names a process that is running while the test runs, so this temporary counts as a
    // save still in progress.
    const std::string live = "score.dat." + std::to_string(::getppid()) + ".tmp";
    const std::string others[] = {"score.dat.tmp", "score.dat.12x.tmp",
                                  "other.dat." + std::to_string(EndedProcess()) + ".tmp",
                                  "score.dat.bak"};
    WriteRaw(dir_ / dead, "half a sa");
    WriteRaw(dir_ / live, "being written");
    for (const std::string& name : others) WriteRaw(dir_ / name, "not ours");
    ASSERT_TRUE(platform::ReplaceFileAtomically(path_, "new"));
    std::set<std::string> expected(std::begin(others), std::end(others));
    // Expected: every unrelated name, the live temporary and score.dat itself, with only the dead
    // temporary absent.
    expected.insert({"score.dat", live});
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(ReadRaw(), "new");
}

}  // namespace
