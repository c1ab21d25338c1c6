// One-line JSON output for the state dumps of scripted runs.
#include "ui/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "ui/codepage.h"

namespace ui {

// After a key, the value follows the colon with no comma. Otherwise, every value except the first
// in the innermost open container gets a comma before it. At top level, with nothing open, no
// comma is written.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    // Pushing true keeps the first member from getting a comma.
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    // Throws if nothing is open or a key is still waiting for its value.
    if (first_.empty() || afterKey_) throw std::logic_error("JSON object closed out of place");
    first_.pop_back();
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    if (first_.empty() || afterKey_) throw std::logic_error("JSON array closed out of place");
    first_.pop_back();
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    // Two keys in a row throw. The key counts as a value for the comma logic, and afterKey_ then
    // stops the value that follows from adding another comma.
    if (afterKey_) throw std::logic_error("JSON key without a value");
    BeforeValue();
    out_ += Escape(FromCodePage(name));
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view codePageText) {
    return Utf8String(FromCodePage(codePageText));
}

JsonWriter& JsonWriter::Utf8String(std::string_view utf8) {
    BeforeValue();
    out_ += Escape(utf8);
    return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t n) {
    BeforeValue();
    out_ += std::to_string(n);
    return *this;
}

JsonWriter& JsonWriter::Number(double d) {
    BeforeValue();
    if (!std::isfinite(d)) {
        out_ += "null";
        return *this;
    }
    char buffer[32];
    // to_chars with no format argument gives the shortest text that reads back as the same double,
    // and that fits in 32 characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    out_.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
    BeforeValue();
    out_ += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

std::string JsonWriter::Escape(std::string_view utf8) {
    std::string out = "\"";
    for (char ch : utf8) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace ui
