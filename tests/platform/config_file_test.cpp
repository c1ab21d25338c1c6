// The settings file: INI lines read and written back with only the changed keys rewritten
// (comments, other sections and unknown keys kept), malformed and unreadable files refused with
// a reason, the atomic rewrite keeping the file's mode, and a new file only its owner can read.
#include "platform/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/file_read.h"
#include "platform/ini_document.h"

namespace {

namespace fs = std::filesystem;
using platform::IniDocument;

// Parses text that is expected to be valid. On failure the test is marked failed with the parser's
// reason, and an empty document is returned so the caller can go on.
IniDocument Parsed(const std::string& text) {
    std::string error;
    auto doc = IniDocument::Parse(text, error);
    EXPECT_TRUE(doc) << error;
    return doc ? *doc : IniDocument{};
}

// The text covers: a key before any section (section ""), ';' and '#' comments, a blank line, a
// CRLF ending, spaces around key and value, and '=' and ';' inside a value. The display section
// also appears twice, and its later value wins.
TEST(IniDocument, ReadsSectionsKeysAndIgnoresComments) {
    const IniDocument doc = Parsed(
        "top = 1\n; a comment\n# another\n\n[display]\nfullscreen = true\r\n  scale=2  \n"
        "[mail]\npassword = a=b ; c\nscale = 5\n[display]\nscale = 3\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } const cases[] = {
        {"", "top", "1"},
        {"display", "fullscreen", "true"},
        {"display", "scale", "3"},  // the last one counts
        {"mail", "password", "a=b ; c"},
        {"mail", "scale", "5"},
        {"mail", "top", std::nullopt},
        {"sound", "scale", std::nullopt},
    };
    // The last two cases check that a key is found only in its own section and that an unknown
    // section gives nullopt.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "." + c.key);
        EXPECT_EQ(doc.Get(c.section, c.key), c.value);
    }
}

// The cases are an unclosed bracket, an empty section name, a key without '=', and '=' without a
// key. The error must name the offending line, counted from 1.
TEST(IniDocument, RefusesMalformedTextNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"[display\n", "line 1"},
        {"[]\n", "line 1"},
        {"[display]\nfullscreen\n", "line 2"},
        {"ok = 1\n= 2\n", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(IniDocument::Parse(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The cases cover: an empty document gaining a section; an existing key rewritten as "key = value"
// while the comment and an unknown key stay; a new key added at the end of its section, before the
// blank line; a missing section appended after a blank line; and a top-level key placed before the
// first section.
TEST(IniDocument, SetRewritesOnlyItsKeyAndKeepsEverythingElse) {
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } const cases[] = {
        {"", "display", "scale", "2", "[display]\nscale = 2\n"},
        {"; mine\n[display]\nscale=1\nodd = x\n", "display", "scale", "2",
         "; mine\n[display]\nscale = 2\nodd = x\n"},
        {"[display]\nscale = 1\n\n[mail]\npassword = p\n", "display", "fullscreen", "true",
         "[display]\nscale = 1\nfullscreen = true\n\n[mail]\npassword = p\n"},
        {"[mail]\npassword = p\n", "display", "scale", "2",
         "[mail]\npassword = p\n\n[display]\nscale = 2\n"},
        {"[mail]\n", "", "top", "1", "top = 1\n[mail]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        IniDocument doc = Parsed(c.before);
        doc.Set(c.section, c.key, c.value);
        EXPECT_EQ(doc.Text(), c.after);
        EXPECT_EQ(doc.Get(c.section, c.key), c.value);
        // Parsing Text again must give the same value, so what Set writes round-trips.
        EXPECT_EQ(Parsed(doc.Text()).Get(c.section, c.key), c.value);
    }
}

// The root is named after this process id under the temp directory and cleared first, in case an
// earlier run left it behind. path_ lies in a kerbwhack subfolder that does not exist yet, so the
// tests see that folder being made.
class ConfigFile : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kw-config-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        path_ = (root_ / "kerbwhack" / "kerbwhack.conf").string();
    }
    void TearDown() override {
        fs::permissions(root_, fs::perms::owner_all);
        fs::remove_all(root_);
    }
    void Write(const std::string& text) {
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << text;
    }
    // Returns only the permission bits. A failed stat is recorded as a test failure and gives 0.
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_mode & 0777;
    }
    fs::path root_;
    std::string path_;
};

// An absolute XDG_CONFIG_HOME is used as given. A relative or unset one falls back to
// $HOME/.config. Both variables are saved first and restored at the end.
TEST_F(ConfigFile, LivesUnderXdgConfigHomeOrHome) {
    const std::string xdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(platform::ConfigFilePath(), "/cfg/kerbwhack/kerbwhack.conf");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(platform::ConfigFilePath(), "/home/player/.config/kerbwhack/kerbwhack.conf");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::ConfigFilePath(), "/home/player/.config/kerbwhack/kerbwhack.conf");
    ::setenv("HOME", home.c_str(), 1);
    // XDG_CONFIG_HOME is set again only when it had a non-empty value; otherwise it stays unset
    // after the test.
    if (!xdg.empty()) ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
}

// A missing file, an empty file or unknown keys load silently. Malformed text, or a folder at the
// path, must give a warning naming the path together with an empty document.
TEST_F(ConfigFile, MissingAndEmptyFilesGiveNoWarningMalformedAndUnreadableOnes) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nothing: no file
        bool folderInstead;
        bool warned;
    } const cases[] = {
        {"missing", std::nullopt, false, false},
        {"empty", "", false, false},
        {"unknown keys", "[display]\nzoom = 9\n[other]\nx = y\n", false, false},
        {"malformed", "[display\n", false, true},
        {"a folder", std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole kerbwhack folder is removed, so each case starts with nothing at the path.
        fs::remove_all(fs::path(path_).parent_path());
        if (c.text) Write(*c.text);
        if (c.folderInstead) fs::create_directories(path_);
        const platform::LoadedConfig loaded = platform::LoadConfig(path_);
        EXPECT_EQ(!loaded.warning.empty(), c.warned) << loaded.warning;
        if (c.warned) {
            EXPECT_NE(loaded.warning.find(path_), std::string::npos);
            EXPECT_EQ(loaded.document.Text(), "");
        }
    }
}

// The first save makes the folder with mode 0700 and the file with 0600. The second part writes a
// file by hand, with a comment, another section and an unknown key, and sets its mode to 0640.
// Saving then keeps 0640, rewrites scale in place and appends fullscreen at the end of its
// section.
TEST_F(ConfigFile, ANewFileIsTheOwnersAloneAnOldOneKeepsItsModeAndItsOtherLines) {
    IniDocument doc;
    doc.Set("display", "scale", "2");
    ASSERT_EQ(platform::SaveConfig(path_, doc), "");
    EXPECT_EQ(Mode(path_), 0600u);
    EXPECT_EQ(Mode(fs::path(path_).parent_path().string()), 0700u);
    EXPECT_EQ(platform::ReadWholeFile(path_), "[display]\nscale = 2\n");

    Write("# keep me\n[mail]\npassword = secret\n[display]\nscale = 1\nfuture = yes\n");
    ::chmod(path_.c_str(), 0640);
    platform::LoadedConfig loaded = platform::LoadConfig(path_);
    ASSERT_EQ(loaded.warning, "");
    loaded.document.Set("display", "scale", "3");
    loaded.document.Set("display", "fullscreen", "true");
    ASSERT_EQ(platform::SaveConfig(path_, loaded.document), "");
    EXPECT_EQ(Mode(path_), 0640u);
    EXPECT_EQ(platform::ReadWholeFile(path_),
              "# keep me\n[mail]\npassword = secret\n[display]\nscale = 3\nfuture = yes\n"
              "fullscreen = true\n");
    // The rewrite went through a temporary beside the file, which is gone.
    int entries = 0;
    // A single entry in the folder means the temporary used for the rewrite was removed.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(path_).parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(ConfigFile, AFolderThatCannotBeWrittenIsReportedAndTheFileLeftAsItWas) {
    // root passes directory permission checks, so it cannot produce this refusal.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    Write("[display]\nscale = 1\n");
    // With read and search rights only, the file can still be read, but nothing new can be created
    // in the folder. The save therefore has no place for its temporary and must return a non-empty
    // message.
    fs::permissions(fs::path(path_).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    IniDocument doc;
    doc.Set("display", "scale", "4");
    EXPECT_NE(platform::SaveConfig(path_, doc), "");
    // Write rights are given back here, so the folder and its file can be removed at the end.
    fs::permissions(fs::path(path_).parent_path(), fs::perms::owner_all);
    EXPECT_EQ(platform::ReadWholeFile(path_), "[display]\nscale = 1\n");
}

}  // namespace
