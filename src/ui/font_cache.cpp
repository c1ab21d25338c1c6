// Opening faces through SDL2_ttf and fontconfig, and caching rendered and measured text.
#include "ui/font_cache.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <map>
#include <tuple>
#include <unordered_map>

#include "text/ascii_case.h"
#include "ui/codepage.h"

namespace ui {
namespace {

// True only when stat succeeds and the path is a regular file, so a directory or a vanished file
// at a registered path counts as missing.
bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Fontconfig's configuration, loaded on first use and released at exit.
struct FontconfigSession {
    bool ok = FcInit();
    ~FontconfigSession() {
        if (ok) FcFini();
    }
};

std::string MatchFontconfig(const char* family) {
    // As a function-local static, the session runs FcInit on the first match and FcFini at exit.
    // If FcInit fails, every match returns empty.
    static FontconfigSession session;
    if (!session.ok) return {};
    std::string result;
    // The name is parsed as a fontconfig pattern and filled by the configuration's and default
    // substitutions, then FcFontMatch picks the closest installed face. Only its file path is
    // kept, and both patterns are destroyed before returning. The result is empty when parsing,
    // matching or the path lookup fails.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult r;
    FcPattern* match = FcFontMatch(nullptr, pattern, &r);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

class FontCache {
  public:
    ~FontCache() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (initialised_) TTF_Quit();
    }

    // Forgets what was found and drawn for a family whose file has changed.
    void Forget(const std::string& family) {
        // Images and sizes are keyed by family name rather than by file, so all of them are
        // dropped. Opened faces stay in fonts_ under their old path, and a new path gets its own
        // entry.
        files_.erase(family);
        images_.clear();
        sizes_.clear();
    }

    // The face for the font with its style set, or null when no face can be opened.
    TTF_Font* Open(const Font& font) {
        // SDL_ttf starts on the first Open. A failed TTF_Init returns null and is retried on the
        // next call.
        if (!initialised_) {
            if (TTF_Init() != 0) return nullptr;
            initialised_ = true;
        }
        // Lookups are cached by exact name, empty results included, so an unknown family asks
        // fontconfig only once until Forget erases it.
        auto fileIt = files_.find(font.name);
        if (fileIt == files_.end())
            fileIt = files_.emplace(font.name, FontFileFor(font.name)).first;
        const std::string& file = fileIt->second;
        if (file.empty()) return nullptr;
        int height = font.height > 0 ? font.height : 1;
        auto key = std::make_pair(file, height);
        auto it = fonts_.find(key);
        // A failed open is stored as null, so the same file and height are not tried again.
        if (it == fonts_.end()) it = fonts_.emplace(key, TTF_OpenFont(file.c_str(), height)).first;
        TTF_Font* face = it->second;
        if (face) {
            // One face serves every style of a file and height, so the style is set on each Open.
            // Only the bold and underline bits are ever set.
            int style =
                (font.bold ? TTF_STYLE_BOLD : 0) | (font.underline ? TTF_STYLE_UNDERLINE : 0);
            if (TTF_GetFontStyle(face) != style) TTF_SetFontStyle(face, style);
        }
        return face;
    }

    const TextImage& Render(std::string_view text, const Font& font) {
        TextKey key{std::string(text), font.name, font.height, font.bold, font.underline};
        auto it = images_.find(key);
        if (it != images_.end()) return it->second;
        // The cache is emptied wholesale at 512 entries, which invalidates every reference handed
        // out before. Empty text or an unopenable face is cached as an empty image.
        if (images_.size() >= kMaxImages) images_.clear();
        TextImage image;
        TTF_Font* face = Open(font);
        if (face && !text.empty()) {
            std::string utf8 = FromCodePage(text);
            SDL_Surface* s =
                TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                if (argb) {
                    image.width = argb->w;
                    image.height = argb->h;
                    image.alpha.resize(static_cast<std::size_t>(argb->w) * argb->h);
                    for (int y = 0; y < argb->h; ++y) {
                        const auto* row = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                        for (int x = 0; x < argb->w; ++x)
                            image.alpha[static_cast<std::size_t>(y) * argb->w + x] = row[x] >> 24;
                    }
                    SDL_FreeSurface(argb);
                }
            }
        }
        return images_.emplace(std::move(key), std::move(image)).first->second;
    }

    void Measure(std::string_view text, const Font& font, int& w, int& h) {
        TextKey key{std::string(text), font.name, font.height, font.bold, font.underline};
        auto it = sizes_.find(key);
        if (it != sizes_.end()) {
            w = it->second.first, h = it->second.second;
            return;
        }
        if (sizes_.size() >= kMaxImages) sizes_.clear();
        // Without a face, the width stays 0 and the height is the requested one. With a face,
        // empty text or a failed TTF_SizeUTF8 takes the font's line height. These fallbacks are
        // cached too.
        w = 0;
        h = font.height;
        if (TTF_Font* face = Open(font)) {
            h = TTF_FontHeight(face);
            if (!text.empty()) {
                std::string utf8 = FromCodePage(text);
                int tw = 0, th = 0;
                if (TTF_SizeUTF8(face, utf8.c_str(), &tw, &th) == 0) w = tw, h = th;
            }
        }
        sizes_.emplace(std::move(key), std::make_pair(w, h));
    }

  private:
    static constexpr std::size_t kMaxImages = 512;
    using TextKey = std::tuple<std::string, std::string, int, bool, bool>;
    bool initialised_ = false;
    std::unordered_map<std::string, std::string> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<TextKey, TextImage> images_;
    std::map<TextKey, std::pair<int, int>> sizes_;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

// Families served from a program's own files: family -> file.
std::vector<std::pair<std::string, std::string>>& RegisteredFiles() {
    static std::vector<std::pair<std::string, std::string>> files;
    return files;
}

std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

}  // namespace

// Callers compare this with a value kept alongside earlier measurements; any registration since
// then makes them differ.
std::uint64_t FontFilesGeneration() {
    return Generation();
}

void RegisterFontFile(const std::string& family, const std::string& path) {
    // An earlier entry for the family, compared ignoring ASCII case, is replaced, so at most one
    // entry matches any family.
    ++Generation();
    auto& files = RegisteredFiles();
    std::erase_if(files,
                  [&](const auto& f) { return text::EqualsIgnoringAsciiCase(f.first, family); });
    files.emplace_back(family, path);
    Cache().Forget(family);
}

std::string FontFileFor(const std::string& family) {
    const char* query = family.c_str();
    // A registered file that exists wins; if it is missing, the query becomes sans-serif. Arial
    // and MS Sans Serif then map to Liberation Sans even in that case. A failed match retries
    // sans-serif.
    for (const auto& [registered, file] : RegisteredFiles()) {
        if (!text::EqualsIgnoringAsciiCase(registered, family)) continue;
        if (FileExists(file)) return file;
        query = "sans-serif";  // the substitute face of a missing file
    }
    if (text::EqualsIgnoringAsciiCase(family, "Arial") ||
        text::EqualsIgnoringAsciiCase(family, "MS Sans Serif"))
        query = "Liberation Sans";
    std::string file = MatchFontconfig(query);
    if (file.empty()) file = MatchFontconfig("sans-serif");
    return file;
}

const TextImage& RenderText(std::string_view text, const Font& font) {
    return Cache().Render(text, font);
}

void MeasureText(std::string_view text, const Font& font, int& w, int& h) {
    Cache().Measure(text, font, w, h);
}

}  // namespace ui
