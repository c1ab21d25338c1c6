// Where the game finds its files and keeps the hi-score: each source present or absent, a folder
// named explicitly without the files, and the message when nothing holds them.
#include "app/data_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch folder as the working folder, with helpers to lay out data folders in it.
class DataLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kw-data-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        saved_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override {
        fs::current_path(saved_);
        fs::remove_all(root_);
    }
    // A folder holding every required file (or all but `leaveOut`).
    std::string DataFolder(const std::string& relative, const std::string& leaveOut = "") {
        const fs::path folder = root_ / relative;
        fs::create_directories(folder);
        for (const std::string& name : kw::RequiredDataFiles())
            if (name != leaveOut) std::ofstream(folder / name) << "x";
        std::ofstream(folder / "score.dat") << "KESTREL\r\n2000\r\n";
        return folder.string();
    }
    fs::path root_, saved_;
};

TEST_F(DataLocationTest, EachSourceInItsOrder) {
    struct Case {
        const char* what;
        bool option, environment, checkout, installed;
        kw::DataSource expected;
    };
    const Case cases[] = {
        {"--data wins over everything", true, true, true, true, kw::DataSource::Option},
        {"KERBWHACK_DATA comes next", false, true, true, true, kw::DataSource::Environment},
        {"./data of a checkout", false, false, true, true, kw::DataSource::Checkout},
        {"the installed folder last", false, false, false, true, kw::DataSource::Installed},
    };
    const std::string option = DataFolder("named");
    const std::string environment = DataFolder("from-env");
    const std::string installed = DataFolder("prefix/share/kerbwhack");
    fs::create_directories(root_ / "prefix/bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_ / "data");
        if (c.checkout) DataFolder("data");
        kw::DataSearch search;
        if (c.option) search.option = option;
        if (c.environment) search.environment = environment;
        if (c.installed) search.executableFolder = (root_ / "prefix/bin").string();
        search.dataHome = (root_ / "home/.local/share").string();
        const kw::DataLocation d = kw::FindGameData(search);
        ASSERT_TRUE(d.found) << d.error;
        EXPECT_EQ(d.source, c.expected);
    }
}

// The hi-score stays in a folder named explicitly or in ./data (named as the game always named
// it); the installed game keeps it in the player's own folder, started from the shipped one.
TEST_F(DataLocationTest, TheScoreFilesPlace) {
    const std::string named = DataFolder("named");
    const std::string installed = DataFolder("usr/share/kerbwhack");
    fs::create_directories(root_ / "usr/bin");
    const std::string home = (root_ / "home/.local/share").string();

    kw::DataSearch byOption;
    byOption.option = named;
    byOption.dataHome = home;
    EXPECT_EQ(kw::FindGameData(byOption).scoreFile, named + "/score.dat");
    EXPECT_EQ(kw::FindGameData(byOption).scoreTemplate, "");

    DataFolder("data");
    kw::DataSearch checkout;
    checkout.dataHome = home;
    checkout.executableFolder = (root_ / "usr/bin").string();
    const kw::DataLocation c = kw::FindGameData(checkout);
    EXPECT_EQ(c.folder, "data");
    EXPECT_EQ(c.scoreFile, "data/score.dat");

    fs::remove_all(root_ / "data");
    const kw::DataLocation i = kw::FindGameData(checkout);
    EXPECT_EQ(i.source, kw::DataSource::Installed);
    EXPECT_EQ(i.folder, installed);  // "bin/../share" written plainly
    EXPECT_EQ(i.scoreFile, home + "/kerbwhack/score.dat");
    EXPECT_EQ(i.scoreTemplate, installed + "/score.dat");

    kw::DataSearch noHome = checkout;
    noHome.dataHome.clear();
    EXPECT_EQ(kw::FindGameData(noHome).scoreFile, installed + "/score.dat");
}

TEST_F(DataLocationTest, AFolderNamedExplicitlyMustHoldTheFiles) {
    DataFolder("data");  // a good ./data is not a fallback for a folder named explicitly
    const std::string incomplete = DataFolder("incomplete", "intro.avi");
    struct Case {
        const char* what;
        bool viaOption;
        std::string expected;
    };
    const Case cases[] = {
        {"--data", true,
         "the folder " + incomplete +
             " named by --data does not hold the game's files (intro.avi is missing)"},
        {"KERBWHACK_DATA", false,
         "the folder " + incomplete +
             " named by KERBWHACK_DATA does not hold the game's files (intro.avi is missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kw::DataSearch search;
        (c.viaOption ? search.option : search.environment) = incomplete;
        const kw::DataLocation d = kw::FindGameData(search);
        EXPECT_FALSE(d.found);
        EXPECT_EQ(d.error, c.expected);
    }
    kw::DataSearch missing;
    missing.option = (root_ / "nowhere").string();
    EXPECT_FALSE(kw::FindGameData(missing).found);
}

TEST_F(DataLocationTest, NothingFoundNamesTheFoldersTried) {
    DataFolder("data", "mainmusic.ogg");  // an incomplete ./data does not count
    fs::create_directories(root_ / "opt/bin");
    kw::DataSearch search;
    search.executableFolder = (root_ / "opt/bin").string();
    search.environment = "";  // set but empty: as if unset
    const kw::DataLocation d = kw::FindGameData(search);
    EXPECT_FALSE(d.found);
    EXPECT_EQ(d.error,
              "cannot find the game's files; looked in ./data (mainmusic.ogg is missing), " +
                  (root_ / "opt/share/kerbwhack").string() +
                  " (--data DIR or KERBWHACK_DATA names another folder)");
}

}  // namespace
