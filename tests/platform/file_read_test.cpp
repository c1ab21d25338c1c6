// Whole-file reads: the bytes as they are, and nothing for what is not a readable file or is
// larger than the reader wants.
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Without a limit, the exact bytes come back, including NUL, 0xFF and CR. An empty file gives an
// empty string rather than nullopt. A folder or a missing path gives nullopt.
TEST(FileRead, WholeFilesOrNothing) {
    char tmpl[] = "/tmp/kw-read-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    const std::string large(10000, 'z');  // more than one read
    std::ofstream(dir / "plain", std::ios::binary) << "Anna\r\n350\r\n";
    std::ofstream(dir / "binary", std::ios::binary) << std::string("\0\xFF", 2);
    std::ofstream(dir / "large", std::ios::binary) << large;
    std::ofstream(dir / "empty", std::ios::binary);
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
    } cases[] = {
        {"plain", "Anna\r\n350\r\n"},
        {"binary", std::string("\0\xFF", 2)},
        {"large", large},
        {"empty", ""},
        {"folder", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ReadWholeFile((dir / c.name).string()), c.bytes) << c.name;
    fs::remove_all(dir);
}

// A 10-byte file is read at a limit of 10 and refused at 9 and at 0, and only those refusals count
// as FileLargerThan. The FIFO has no writer and the link leads to the endless /dev/zero, so both
// must be refused without blocking, and neither counts as larger.
TEST(FileRead, ALimitRefusesLargerFilesAndPipesWithoutWaiting) {
    char tmpl[] = "/tmp/kw-read-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
    // Nothing ever opens the pipe for writing, so a blocking open or read of it would hang the
    // test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "endless").c_str()), 0);
    struct Case {
        const char* name;
        std::size_t limit;
        std::optional<std::string> bytes;
        bool larger;  // FileLargerThan the limit
    } cases[] = {
        {"ten", 10, "0123456789", false},      {"ten", 9, std::nullopt, true},
        {"ten", 0, std::nullopt, true},        {"pipe", 100, std::nullopt, false},
        {"endless", 100, std::nullopt, false}, {"missing", 100, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / c.name).string();
        SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limit));
        EXPECT_EQ(platform::ReadWholeFile(path, c.limit), c.bytes);
        EXPECT_EQ(platform::FileLargerThan(path, c.limit), c.larger);
    }
    fs::remove_all(dir);
}

}  // namespace
