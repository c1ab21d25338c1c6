// The hi-score file: line ends, extra lines kept, the failed-save message, and its numbers.
#include "world/score_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/file_size_limit.h"
#include "window_fixture.h"
#include "world/game_state.h"

namespace {

namespace fs = std::filesystem;

class ScoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kw-score-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "score.dat").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    void WriteRaw(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string ReadRaw() {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
    std::string path_;
};

TEST_F(ScoreFileTest, EveryLineEndEndsALine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", "KESTREL  STUDIO\r\n10000\r\n", {"KESTREL  STUDIO", "10000"}},
        {"lone LF", "Anna\n350\n", {"Anna", "350"}},
        {"lone CR", "Anna\r350\r", {"Anna", "350"}},
        {"mixed, last line without an end",
         "Anna\r\n350\nextra\rlast",
         {"Anna", "350", "extra", "last"}},
        {"empty name", "\r\n0\r\n", {"", "0"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitScoreLines(c.bytes), c.lines) << c.name;
    }
}

TEST_F(ScoreFileTest, ReadsTheFileOrSaysItCannot) {
    WriteRaw("Anna\n350\n");
    ScoreRead r = ReadScoreFile(path_);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"Anna", "350"}));
    EXPECT_FALSE(ReadScoreFile((dir_ / "missing.dat").string()).ok);
    EXPECT_FALSE(ReadScoreFile(dir_.string()).ok) << "a directory is not a score file";
}

TEST_F(ScoreFileTest, SaveWritesCrLfAndKeepsExtraLines) {
    WriteRaw("Old\n100\nthird line\n\nfifth");
    ScoreRead r = ReadScoreFile(path_);
    r.lines[0] = "";
    r.lines[1] = "2450";
    ASSERT_TRUE(WriteScoreFile(path_, r.lines));
    EXPECT_EQ(ReadRaw(), "\r\n2450\r\nthird line\r\n\r\nfifth\r\n");
    EXPECT_EQ(ReadScoreFile(path_).lines,
              (std::vector<std::string>{"", "2450", "third line", "", "fifth"}));
    // Nothing left beside it.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// The same failure from the game-over box: the player is told and keeps the old best.
using ScoreSaveTest = GameWindowTest;

TEST_F(ScoreSaveTest, AFailedWriteShowsCannotCreateAndKeepsTheOldFile) {
    WriteScoreFile("Old\r\n100\r\n");
    gameRunning = true;
    level = 2;
    lives = 0;
    ::score = 500;
    Frame();  // the game-over box opens with save enabled
    ASSERT_TRUE(gc().save->enabled);
    gc().Edit1->text = "New";
    {
        kwtest::FileSizeLimit limit(4);  // the new file breaks off
        ASSERT_TRUE(limit.Active());
        saveClick(gc());
    }
    const auto messages = app_->TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot create file " + scoreFilePath);
    EXPECT_TRUE(gc().Panel16->Visible()) << "the box stays open for another try";
    EXPECT_EQ(ScoreFileBytes(), "Old\r\n100\r\n");
}

TEST_F(ScoreFileTest, ScoreNumbers) {
    struct Case {
        std::string text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"10000", 10000},
        {"0", 0},
        {"-50", -50},
        {"+7", 7},
        {"  42", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"42 ", std::nullopt},
        {"abc", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseScore(c.text), c.value) << "'" << c.text << "'";
}

TEST_F(ScoreFileTest, MessagesAsTheGameWordsThem) {
    EXPECT_EQ(CannotOpenMessage("data/score.dat"), "Cannot open file data/score.dat");
    EXPECT_EQ(CannotCreateMessage("data/score.dat"), "Cannot create file data/score.dat");
    EXPECT_EQ(ListIndexMessage(1), "List index out of bounds (1)");
    EXPECT_EQ(NotAnIntegerMessage("abc"), "'abc' is not a valid integer value");
}

}  // namespace
