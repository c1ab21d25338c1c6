// Flattening the dump's JSON into the digest's fields.
#include "app/journal_fields.h"

namespace kw {
namespace {

// Reads the JSON in one forward pass: pos_ only moves ahead, each method consumes what it
// recognizes, and every field found is appended to out_ at once, so a failure keeps the fields
// already read. No whitespace is skipped, so any space between tokens makes the next Eat fail and
// ends the reading there.
class Flattener {
  public:
    Flattener(std::string_view json, ui::JournalFields& out) : s_(json), out_(out) {}

    // An object at pos_, its fields named below `prefix`; false on malformed input.
    bool Object(const std::string& prefix) {
        if (!Eat('{')) return false;
        // An empty object adds no fields; a nested empty object therefore leaves no trace of its
        // key.
        if (Eat('}')) return true;
        for (;;) {
            const std::size_t keyStart = pos_;
            if (!SkipString()) return false;
            // keyStart is at the opening quote and pos_ is just past the closing one, so two
            // characters are cut off. For "ab" at 0, pos_ is 4 and substr(1, 2) gives ab. Escapes
            // stay as written.
            const std::string key(s_.substr(keyStart + 1, pos_ - keyStart - 2));
            if (!Eat(':')) return false;
            // Only objects recurse and extend the prefix; an array is taken whole by SkipValue, so
            // it becomes a single field.
            if (pos_ < s_.size() && s_[pos_] == '{') {
                if (!Object(prefix + key + ".")) return false;
            } else {
                const std::size_t valueStart = pos_;
                if (!SkipValue()) return false;
                out_.emplace_back(prefix + key,
                                  std::string(s_.substr(valueStart, pos_ - valueStart)));
            }
            if (Eat('}')) return true;
            if (!Eat(',')) return false;
        }
    }

  private:
    bool Eat(char c) {
        if (pos_ >= s_.size() || s_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool SkipString() {
        if (!Eat('"')) return false;
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            // A backslash consumes the following character too, so an escaped quote does not end
            // the string.
            if (c == '\\') {
                ++pos_;
            } else if (c == '"') {
                return pos_ <= s_.size();
            }
        }
        // The text ended before a closing quote.
        return false;
    }
    // A string, an array, an object or a literal.
    bool SkipValue() {
        if (pos_ >= s_.size()) return false;
        const char c = s_[pos_];
        if (c == '"') return SkipString();
        if (c == '[' || c == '{') {
            const char close = c == '[' ? ']' : '}';
            ++pos_;
            if (Eat(close)) return true;
            for (;;) {
                // Inside a skipped object, every member needs its key string and a colon before
                // its value.
                if (c == '{' && (!SkipString() || !Eat(':'))) return false;
                if (!SkipValue()) return false;
                if (Eat(close)) return true;
                if (!Eat(',')) return false;
            }
        }
        // A number, true, false or null runs up to the next comma or closing bracket. In 12} the
        // literal is 12. An empty literal fails.
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '}' && s_[pos_] != ']') ++pos_;
        return pos_ > start;
    }

    std::string_view s_;
    ui::JournalFields& out_;
    std::size_t pos_ = 0;
};

}  // namespace

ui::JournalFields FlattenJson(std::string_view json) {
    ui::JournalFields fields;
    // The result of Object is ignored, so malformed input yields the fields read before the fault,
    // and any text after the closing brace is not read.
    Flattener(json, fields).Object("");
    return fields;
}

}  // namespace kw
