// The player's data folder from the environment, the program's own folder, and private folders.
#include "platform/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or unsets a variable for the length of a test.
class ScopedEnv {
  public:
    // Remembers the old value, if there was one, before changing the variable. A nullopt value
    // unsets it.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Restores the old value, or unsets the variable when there was none.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// A non-empty XDG_DATA_HOME wins. An unset or empty one falls back to HOME plus /.local/share. An
// unset or empty HOME then gives an empty string.
TEST(UserFolders, DataHomeFromTheEnvironment) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data"},       {std::nullopt, "/home/p", "/home/p/.local/share"},
        {"", "/home/p", "/home/p/.local/share"},  // set but empty counts as unset
        {std::nullopt, std::nullopt, ""},        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)") + " " + c.home.value_or("(unset)"));
        // Both guards are destroyed at the end of each iteration, so no case's environment reaches
        // the next.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::DataHome(), c.expected);
    }
}

TEST(UserFolders, ExecutableFolderHoldsThisProgram) {
    const std::string folder = platform::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // The folder must contain this test binary, named platform_tests.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "platform_tests"));
}

TEST(UserFolders, PrivateFoldersAreMadeWithMode700AndOldOnesKept) {
    char tmpl[] = "/tmp/kw-folders-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::filesystem::path root = tmpl;
    ::chmod(tmpl, 0755);
    const std::string deep = (root / "a/b/c").string();
    EXPECT_TRUE(platform::MakePrivateFolders(deep));
    for (const char* part : {"a", "a/b", "a/b/c"}) {
        struct stat st {};
        ASSERT_EQ(::stat((root / part).c_str(), &st), 0) << part;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << part;
    }
    struct stat st {};
    ASSERT_EQ(::stat(tmpl, &st), 0);
    // The three new levels must each be 0700. A second call on folders that already exist
    // succeeds, and an empty path fails.
    EXPECT_EQ(st.st_mode & 0777, 0755u);              // a folder that was there keeps its mode
    EXPECT_TRUE(platform::MakePrivateFolders(deep));  // already there: fine
    EXPECT_FALSE(platform::MakePrivateFolders(""));
    std::filesystem::remove_all(root);
}

}  // namespace
