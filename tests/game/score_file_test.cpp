// The hi-score file: line ends, extra lines kept, the failed-save message, and its numbers.
#include "world/score_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/file_size_limit.h"
#include "window_fixture.h"
#include "world/game_state.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own mkdtemp folder under /tmp, removed with its contents in TearDown. path_
// names score.dat inside it without creating the file.
class ScoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kw-score-XXXXXX";
        // mkdtemp fills in the XXXXXX of tmpl itself and returns null on failure, which stops the
        // test before dir_ is used.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "score.dat").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Binary mode writes line ends unchanged; the temporary stream is closed at the end of the
    // statement.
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

// CR LF, lone LF and lone CR each end a line, and a last line without an end still counts. LF
// followed by CR is two ends with an empty line between, and empty input gives no lines.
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

// A readable file gives ok and its lines; a path with no file and a directory both give ok false.
TEST_F(ScoreFileTest, ReadsTheFileOrSaysItCannot) {
    WriteRaw("Anna\n350\n");
    ScoreRead r = ReadScoreFile(path_);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"Anna", "350"}));
    EXPECT_FALSE(ReadScoreFile((dir_ / "missing.dat").string()).ok);
    EXPECT_FALSE(ReadScoreFile(dir_.string()).ok) << "a directory is not a score file";
}

// The save writes every line with CR LF, including a last line that had none. It keeps every line
// after the name and score, the empty fourth one too.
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
    // Regular files are counted, so anything the save left beside score.dat would make a second
    // one.
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// What the game-over box makes of every kind of hi-score file, and what its save does to it:
// the game's own messages, never a crash or a long wait, and a file it cannot read whole is
// never replaced by the little it read.
struct GameOverCase {
    // Also names the instantiated test, through the generator below.
    const char* name;
    void (*make)(const std::string& path);      // puts the file (or what stands in its place) there
    std::vector<std::string> gameOverMessages;  // "%s" stands for the file's path
    // True when the save must write "New", 500 and savedTail; false when it must report that it
    // cannot create the file and leave the file as it was.
    bool saves;
    std::string savedTail = "";  // what follows the new name and score in a saved file
    rlim_t fileSizeLimit = 0;    // a full disk: no file beyond this many bytes during the save
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const GameOverCase& c, std::ostream* out) {
    *out << c.name;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The extra lines of a file of exactly kMaxScoreFileBytes that starts "Old", "100".
std::string PaddingToTheLimit() {
    // The 10 bytes of "Old\r\n100\r\n".
    const std::size_t head = std::string("Old\r\n100\r\n").size();
    std::string tail;
    while (tail.size() + head + 10 <= kMaxScoreFileBytes) tail += "123456789\n";
    // 'z' fills the rest, so head plus tail is exactly kMaxScoreFileBytes.
    return tail + std::string(kMaxScoreFileBytes - head - tail.size(), 'z');
}

// Each case pairs a way of making the file with the messages the box must show and the save's
// outcome. AtTheSizeLimit is read without complaint, but its save fails because CR LF would push
// the rewrite past the limit.
const GameOverCase kGameOverCases[] = {
    {"Missing", [](const std::string&) {}, {"Cannot open file %s"}, true},
    {"Stored",
     [](const std::string& p) { Write(p, "Old\r\n100\r\nkept\r\n"); },
     {},
     true,
     "kept\r\n"},
    {"NoLineEnds",
     [](const std::string& p) { Write(p, "Anna"); },
     {"List index out of bounds (1)"},
     true},
    {"BinaryJunk",
     [](const std::string& p) { Write(p, std::string("\0\xFF\n\x02\x1B", 5)); },
     {std::string("'\x02\x1B' is not a valid integer value")},
     true},
    {"AtTheSizeLimit",
     [](const std::string& p) { Write(p, "Old\r\n100\r\n" + PaddingToTheLimit()); },
     {},
     false /* CR LF ends make the padding's lines longer than a score file may be */},
    {"JustOverTheSizeLimit",
     [](const std::string& p) {
         // The file is kMaxScoreFileBytes + 10 bytes, just over the limit.
         Write(p, "Old\r\n100\r\n" + std::string(kMaxScoreFileBytes, 'z'));
     },
     {"Cannot open file %s"},
     false},
    {"OneGigabyteSparse",
     [](const std::string& p) {
         Write(p, "Old\r\n100\r\n");
         // Grows the file to 2^30 bytes without writing them, so it is sparse and costs little
         // disk space.
         std::filesystem::resize_file(p, std::uintmax_t{1} << 30);
     },
     {"Cannot open file %s"},
     false},
    {"AFolder",
     [](const std::string& p) { std::filesystem::create_directory(p); },
     {"Cannot open file %s"},
     false},
    {"APipeNobodyWrites",
     [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     {"Cannot open file %s"},
     true},
    {"FullDisk", [](const std::string& p) { Write(p, "Old\r\n100\r\n"); }, {}, false, "", 4},
};

// Runs once per case on the game window fixture, using the global scoreFilePath.
class GameOverScoreFileTest : public GameWindowTest,
                              public ::testing::WithParamInterface<GameOverCase> {
  protected:
    // What must not change when a save fails: the kind and size of the file, and its bytes when
    // they are few enough to compare.
    std::string Fingerprint() {
        namespace fs = std::filesystem;
        // With an error_code, a path with no file gives the not_found type instead of throwing.
        std::error_code error;
        // symlink_status looks at the entry itself, so a link in the file's place is not followed.
        const fs::file_status status = fs::symlink_status(scoreFilePath, error);
        // The file type as a number starts the print; size and bytes are added only for regular
        // files.
        std::string print = std::to_string(static_cast<int>(status.type()));
        if (fs::is_regular_file(status)) {
            const std::uintmax_t size = fs::file_size(scoreFilePath);
            print += " " + std::to_string(size);
            // Bytes are read only up to twice the limit, so the sparse 1 GiB case compares type
            // and size alone.
            if (size <= 2 * kMaxScoreFileBytes) print += " " + ScoreFileBytes();
        }
        return print;
    }
};

// Opens the game-over box with 500 points over whatever file the case made and checks its
// messages. It then saves the name "New" under an optional file size limit and checks the outcome.
TEST_P(GameOverScoreFileTest, TheBoxSaysWhatTheGameAlwaysSaidAndTheSaveLosesNothing) {
    const GameOverCase& c = GetParam();
    // The file is made before the frame, so the box reads it as it opens.
    c.make(scoreFilePath);
    gameRunning = true;
    level = 2;
    lives = 0;
    ::score = 500;
    Frame();  // the game-over box opens
    std::vector<std::string> expected;
    for (std::string message : c.gameOverMessages) {
        // Only the first "%s" is replaced by the real path.
        if (const auto at = message.find("%s"); at != std::string::npos)
            message.replace(at, 2, scoreFilePath);
        expected.push_back(message);
    }
    // The list must match exactly, so an empty one means the box opened without a message.
    EXPECT_EQ(app_->TakeMessages(), expected);
    ASSERT_TRUE(gc().Panel16->Visible());
    ASSERT_TRUE(gc().save->enabled) << "500 beats every best these files hold";

    const std::string before = Fingerprint();
    gc().Edit1->text = "New";
    {
        // A 0 in the case means RLIM_INFINITY. The limit lasts to the closing brace, so the checks
        // after it run unrestricted. FullDisk's 4 bytes are fewer than "New\r\n500\r\n".
        kwtest::FileSizeLimit limit(c.fileSizeLimit ? c.fileSizeLimit : RLIM_INFINITY);
        ASSERT_TRUE(limit.Active());
        saveClick(gc());
    }
    const auto messages = app_->TakeMessages();
    if (c.saves) {
        EXPECT_EQ(messages, std::vector<std::string>{});
        EXPECT_FALSE(gc().Panel16->Visible());
        // For example, Stored gives "New\r\n500\r\nkept\r\n".
        EXPECT_EQ(ScoreFileBytes(), "New\r\n500\r\n" + c.savedTail);
    } else {
        EXPECT_EQ(messages, std::vector<std::string>{"Cannot create file " + scoreFilePath});
        EXPECT_TRUE(gc().Panel16->Visible()) << "the box stays open for another try";
        // Compared with the print taken before the save.
        EXPECT_EQ(Fingerprint(), before);
    }
    int others = 0;
    // Any entry other than the score file counts, whatever its type.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        others += entry.path() != scoreFilePath;
    EXPECT_EQ(others, 0) << "nothing left beside the file";
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(EveryKindOfFile, GameOverScoreFileTest,
                         ::testing::ValuesIn(kGameOverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Accepted are an optional sign, leading spaces and the full int32 range. Rejected are one past
// the maximum, empty text, a lone sign, trailing letters or spaces, letters only, and 20 digits.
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
