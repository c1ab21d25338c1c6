// The installed game's hi-score in the player's own folder: made from the shipped table the
// first time it is needed, in folders only the player may look into, and never overwritten.
#include "world/score_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "world/score_file.h"

namespace {

namespace fs = std::filesystem;

// Builds a layout under a temp root, with share/score.dat as the shipped table and the player path
// under home/.local/share/kerbwhack. Both globals are saved in SetUp and put back in TearDown.
class ScorePlaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kw-score-place-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        // Kept before they are overwritten, so TearDown can restore them.
        savedPath_ = scoreFilePath;
        savedTemplate_ = scoreFileTemplate;
        fs::create_directories(root_ / "share");
        std::ofstream(root_ / "share/score.dat", std::ios::binary) << "Kerbwhack team\r\n2000\r\n";
        scoreFileTemplate = (root_ / "share/score.dat").string();
        // None of the player path's folders exist yet; PreparePlayerScoreFile must create them.
        scoreFilePath = (root_ / "home/.local/share/kerbwhack/score.dat").string();
    }
    void TearDown() override {
        scoreFilePath = savedPath_;
        scoreFileTemplate = savedTemplate_;
        fs::remove_all(root_);
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        // Only the permission bits, or 0 when stat fails.
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
    fs::path root_;
    std::string savedPath_, savedTemplate_;
};

// The first call copies the shipped bytes unchanged, and the copy reads back as a valid score
// file.
TEST_F(ScorePlaceTest, TheFirstNeedCopiesTheShippedTableIntoPrivateFolders) {
    PreparePlayerScoreFile();
    EXPECT_EQ(Bytes(scoreFilePath), "Kerbwhack team\r\n2000\r\n");
    // Every folder created, home included, must have mode 0700, owner only.
    for (const char* folder :
         {"home", "home/.local", "home/.local/share", "home/.local/share/kerbwhack"})
        EXPECT_EQ(Mode(root_ / folder), 0700u) << folder;
    const ScoreRead read = ReadScoreFile(scoreFilePath);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.lines[1], "2000");
}

// An existing player file keeps its bytes even though the shipped table differs.
TEST_F(ScorePlaceTest, ThePlayersOwnTableIsNeverReplaced) {
    fs::create_directories(fs::path(scoreFilePath).parent_path());
    std::ofstream(scoreFilePath, std::ios::binary) << "ME\r\n150\r\n";
    PreparePlayerScoreFile();
    EXPECT_EQ(Bytes(scoreFilePath), "ME\r\n150\r\n");
}

// An empty template, then a template naming a file that does not exist: neither creates the player
// file.
TEST_F(ScorePlaceTest, NoTemplateOrNoShippedTableMakesNothing) {
    scoreFileTemplate.clear();
    PreparePlayerScoreFile();
    EXPECT_FALSE(fs::exists(scoreFilePath));
    scoreFileTemplate = (root_ / "share/missing.dat").string();
    PreparePlayerScoreFile();
    EXPECT_FALSE(fs::exists(scoreFilePath));  // the read that follows shows its usual message
}

}  // namespace
