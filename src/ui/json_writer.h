// A small writer of one-line JSON: objects, arrays, strings, numbers, booleans and null, with
// commas and escaping taken care of. Strings are in the game's code page and come out as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the enclosing object.
    JsonWriter& Key(std::string_view name);

    JsonWriter& String(std::string_view codePageText);
    JsonWriter& Utf8String(std::string_view utf8);
    JsonWriter& Number(std::int64_t n);
    JsonWriter& Number(
        double d);  // shortest form that reads back the same; NaN and infinities are null
    JsonWriter& Bool(bool b);
    JsonWriter& Null();

    // Key and value in one call.
    JsonWriter& Field(std::string_view name, std::string_view codePageText) {
        return Key(name).String(codePageText);
    }
    JsonWriter& Field(std::string_view name, const char* codePageText) {
        return Key(name).String(codePageText);
    }
    JsonWriter& Field(std::string_view name, int n) { return Key(name).Number(std::int64_t{n}); }
    JsonWriter& Field(std::string_view name, std::int64_t n) { return Key(name).Number(n); }
    JsonWriter& Field(std::string_view name, std::uint64_t n) {
        return Key(name).Number(static_cast<std::int64_t>(n));
    }
    JsonWriter& Field(std::string_view name, double d) { return Key(name).Number(d); }
    JsonWriter& Field(std::string_view name, bool b) { return Key(name).Bool(b); }

    // The text so far; complete once every object and array is closed.
    const std::string& Text() const { return out_; }

    static std::string Escape(std::string_view utf8);  // quoted

  private:
    void BeforeValue();
    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace ui
