// Whole-file reads: the bytes as they are, and nothing for what is not a readable file.
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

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

}  // namespace
