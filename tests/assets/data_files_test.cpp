// The files the game reads from data/ at run time: the effects, the tune, the intro, the font
// and the shipped hi-score table all decode with the libraries and readers the game uses; the
// intro also as any player sees it (ffprobe, ffmpeg).
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/wait.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/avi_reader.h"
#include "audio/jpeg_frame.h"

namespace {

std::string DataPath(const char* name) {
    return std::string(KW_SOURCE_DIR) + "/data/" + name;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

struct WavInfo {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::uint32_t dataBytes = 0;
    int peak = 0;  // largest absolute sample
};

// Walks the RIFF chunks; fails the test on anything a PCM reader would refuse.
WavInfo ParseWav(const std::vector<std::uint8_t>& b) {
    WavInfo w;
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) return w;
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVE", 4), 0);
    EXPECT_EQ(Le32(b.data() + 4), b.size() - 8) << "RIFF size";
    std::size_t pos = 12;
    bool fmt = false;
    while (pos + 8 <= b.size()) {
        const std::uint32_t size = Le32(b.data() + pos + 4);
        const std::uint8_t* body = b.data() + pos + 8;
        EXPECT_LE(pos + 8 + size, b.size()) << "chunk runs past the end";
        if (pos + 8 + size > b.size()) break;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            w.format = Le16(body);
            w.channels = Le16(body + 2);
            w.rate = int(Le32(body + 4));
            w.bits = Le16(body + 14);
            EXPECT_EQ(Le32(body + 8), std::uint32_t(w.rate * w.channels * w.bits / 8));
            fmt = true;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            EXPECT_TRUE(fmt) << "data before fmt";
            w.dataBytes = size;
            for (std::uint32_t i = 0; i + 1 < size; i += 2)
                w.peak = std::max(w.peak, std::abs(int(std::int16_t(Le16(body + i)))));
        }
        pos += 8 + size + (size & 1);
    }
    return w;
}

TEST(DataFiles, SoundEffectsArePcm16WithSensibleLengths) {
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"carstarst.wav", 1.0, 4.0},
        {"explosion.wav", 0.8, 4.0},
        {"click.wav", 0.01, 0.25},
        {"au.wav", 0.2, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = ReadFile(DataPath(c.file));
        ASSERT_FALSE(bytes.empty()) << "missing";
        const WavInfo w = ParseWav(bytes);
        EXPECT_EQ(w.format, 1) << "PCM";
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100 || w.rate == 48000) << w.rate;
        ASSERT_GT(w.rate * w.channels, 0);
        EXPECT_EQ(w.dataBytes % (2 * w.channels), 0u);
        const double seconds = double(w.dataBytes) / (2.0 * w.channels * w.rate);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        // Audible, and not clipped flat against the rails.
        EXPECT_GT(w.peak, 8000);
        EXPECT_LT(w.peak, 32767);
    }
}

TEST(DataFiles, MusicIsAStereoVorbisLoopWithoutASeam) {
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(DataPath("mainmusic.ogg").c_str(), &vf), 0);
    const vorbis_info* info = ov_info(&vf, -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->rate, 44100);
    ASSERT_EQ(info->channels, 2);
    const double seconds = ov_time_total(&vf, -1);
    EXPECT_GE(seconds, 40.0);
    EXPECT_LE(seconds, 90.0);

    std::vector<std::int16_t> pcm;
    pcm.reserve(std::size_t(ov_pcm_total(&vf, -1)) * 2);
    char buf[16384];
    int section = 0;
    for (;;) {
        const long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        ASSERT_GE(n, 0) << "decode error";
        if (n == 0) break;
        const auto* s = reinterpret_cast<const std::int16_t*>(buf);
        pcm.insert(pcm.end(), s, s + n / 2);
    }
    ov_clear(&vf);
    ASSERT_EQ(pcm.size() % 2, 0u);
    const std::size_t frames = pcm.size() / 2;
    ASSERT_GT(frames, 44100u * 40);

    // The step from the last frame back to the first must be an ordinary step of the tune:
    // no larger than what 99.9 % of its own sample-to-sample steps stay under.
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<int> steps;
        steps.reserve(frames);
        for (std::size_t i = 1; i < frames; ++i)
            steps.push_back(std::abs(pcm[2 * i + ch] - pcm[2 * (i - 1) + ch]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const int typical = steps[steps.size() * 999 / 1000];
        const int seam = std::abs(pcm[ch] - pcm[2 * (frames - 1) + ch]);
        EXPECT_LE(seam, typical) << "channel " << ch;
    }
    // No fade and no silence at either end: the last half second and the first are as loud as
    // the tune as a whole, so the loop runs on without a gap (and the seam test above is not
    // met merely because both ends are quiet).
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i) sum += double(pcm[i]) * pcm[i];
        return std::sqrt(sum / double(count));
    };
    const double whole = rms(0, pcm.size());
    const std::size_t half = 44100;  // half a second of stereo frames, as samples
    EXPECT_GT(whole, 1000.0);
    EXPECT_GT(rms(0, half), whole / 2);
    EXPECT_GT(rms(pcm.size() - half, half), whole / 2);
}

// Standard output and error of a command line, and its exit status.
std::pair<std::string, int> Capture(const std::string& commandLine) {
    std::string out;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return {"", -1};
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// What a player sees: a Motion-JPEG video for the panel at 25 frames a second with a mono
// PCM track, every frame decoding without a complaint.
TEST(DataFiles, IntroIsAMotionJpegAviAnyPlayerPlays) {
    const std::string path = DataPath("intro.avi");
    const auto [probe, probeStatus] = Capture(
        "ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,"
        "r_frame_rate,sample_rate,channels,bits_per_sample -of compact=nk=0 '" +
        path + "'");
    ASSERT_EQ(probeStatus, 0) << probe;
    EXPECT_EQ(probe,
              "stream|codec_name=mjpeg|codec_type=video|width=568|height=196|r_frame_rate=25/1\n"
              "stream|codec_name=pcm_s16le|codec_type=audio|sample_rate=44100|channels=1|"
              "bits_per_sample=16|r_frame_rate=0/0\n");
    const auto [decode, decodeStatus] =
        Capture("ffmpeg -nostdin -v error -i '" + path + "' -f null -");
    EXPECT_EQ(decodeStatus, 0);
    EXPECT_EQ(decode, "");
}

TEST(DataFiles, IntroDecodesWithTheGamesReader) {
    const std::vector<std::uint8_t> file = audio::ReadAviFile(DataPath("intro.avi"));
    const audio::AviContents avi = audio::ParseAvi(file);
    EXPECT_TRUE(avi.indexed);
    EXPECT_EQ(avi.video.width, 568);
    EXPECT_EQ(avi.video.height, 196);
    ASSERT_EQ(avi.video.frames.size(), 250u) << "ten seconds at 25 frames a second";
    audio::JpegFrame frame;
    std::string error;
    for (std::uint32_t i = 0; i < 250; ++i) {
        SCOPED_TRACE(i);
        const audio::AviFrame& f = avi.video.frames[i];
        EXPECT_EQ(f.position, i);
        EXPECT_EQ(avi.video.PositionMs(f.position), 40 * std::int64_t(i));
        ASSERT_TRUE(audio::DecodeJpegFrame(std::span(file).subspan(f.chunk.offset, f.chunk.size),
                                           4096, frame, error))
            << error;
        EXPECT_EQ(frame.width, 568);
        EXPECT_EQ(frame.height, 196);
    }

    // The sound track: silent under the titles, the engine from 3 s, the cry at 6.4 s.
    ASSERT_TRUE(avi.sound);
    EXPECT_EQ(avi.sound->sampleRate, 44100);
    EXPECT_EQ(avi.sound->channels, 1);
    EXPECT_EQ(avi.sound->bitsPerSample, 16);
    const std::vector<std::uint8_t> pcm = audio::JoinSoundBlocks(file, *avi.sound);
    ASSERT_EQ(pcm.size(), 10u * 44100 * 2);
    auto peak = [&](double from, double to) {
        int p = 0;
        for (auto i = std::size_t(from * 44100); i < std::size_t(to * 44100); ++i)
            p = std::max(p, std::abs(int(std::int16_t(Le16(pcm.data() + 2 * i)))));
        return p;
    };
    // Audible means above -40 dBFS; the effects leave the music headroom, so they are not loud.
    EXPECT_EQ(peak(0.0, 2.99), 0);
    EXPECT_GT(peak(3.0, 3.5), 328);
    EXPECT_GT(peak(6.4, 6.9), 328);
}

// Every printable character of the code pages the game's Latin texts come in (1250 for Czech,
// Slovak, Polish, Hungarian; 1252 for the West), as Unicode, through the C library's iconv.
std::vector<Uint32> CodePageCharacters() {
    std::vector<Uint32> out;
    for (const char* page : {"CP1250", "CP1252"}) {
        iconv_t cd = iconv_open("UTF-32LE", page);
        EXPECT_NE(cd, iconv_t(-1)) << page;
        if (cd == iconv_t(-1)) continue;
        for (int b = 0x20; b <= 0xFF; ++b) {
            if (b == 0x7F) continue;
            char in = char(b);
            unsigned char u[4] = {};
            char* ip = &in;
            char* op = reinterpret_cast<char*>(u);
            std::size_t il = 1, ol = 4;
            if (iconv(cd, &ip, &il, &op, &ol) == std::size_t(-1)) continue;  // unassigned
            const Uint32 c = u[0] | u[1] << 8 | u[2] << 16 | Uint32(u[3]) << 24;
            if (c >= 0x80 && c < 0xA0) continue;  // control characters
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
        iconv_close(cd);
    }
    return out;
}

class GameFont : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(GameFont, IsTheNonnixFamilyWithEveryLetterTheGameWrites) {
    for (int size : {13, 20, 40}) {
        SCOPED_TRACE(size);
        TTF_Font* font = TTF_OpenFont(DataPath("nonnix.ttf").c_str(), size);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        ASSERT_NE(TTF_FontFaceFamilyName(font), nullptr);
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Nonnix");
        const std::vector<Uint32> wanted = CodePageCharacters();
        ASSERT_GT(wanted.size(), 250u);
        for (Uint32 c : wanted) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << std::hex << c;
        // The captions of the game render to ink of a sensible size.
        for (const char* text :
             {"level completed", "you have lost one life", "0123456789", "high  score",
              "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBEluou\xC4\x8Dk\xC3\xBD"}) {
            SDL_Surface* s = TTF_RenderUTF8_Solid(font, text, SDL_Color{255, 255, 255, 255});
            ASSERT_NE(s, nullptr) << TTF_GetError();
            EXPECT_GT(s->w, size * int(std::strlen(text)) / 6) << text;
            EXPECT_LE(s->h, size * 2) << text;
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
}

TEST(DataFiles, ShippedHiScoreTableHoldsTheMakersEntry) {
    const auto bytes = ReadFile(DataPath("score.dat"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "KESTREL  STUDIO\r\n2000\r\n");
}

}  // namespace
