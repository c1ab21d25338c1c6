// The JSON writer of state dumps.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "ui/codepage.h"
#include "ui/json_writer.h"

namespace {

// Every call returns the writer, so calls chain. Field is Key plus a value. The text has no
// whitespace, and integers and whole doubles print with no fractional part.
TEST(Json, NestedObjectsArraysAndScalars) {
    ui::JsonWriter j;
    j.BeginObject()
        .Field("t", 100)
        .Field("frame", std::uint64_t{6})
        .Field("carX", 200.5)
        .Field("gameRunning", false)
        .Key("surface")
        .BeginArray()
        .Number(std::int64_t{700})
        .Number(std::int64_t{900})
        .EndArray()
        .Key("timers")
        .BeginObject()
        .Key("Timer1")
        .BeginObject()
        .Field("enabled", true)
        .Field("interval", 500)
        .EndObject()
        .EndObject()
        .Key("messages")
        .BeginArray()
        .EndArray()
        .Key("none")
        .Null()
        .EndObject();
    EXPECT_EQ(j.Text(),
              "{\"t\":100,\"frame\":6,\"carX\":200.5,\"gameRunning\":false,\"surface\":[700,900],"
              "\"timers\":{\"Timer1\":{\"enabled\":true,\"interval\":500}},\"messages\":[],"
              "\"none\":null}");
}

TEST(Json, StringsAreEscapedAndConvertedFromTheCodePage) {
    std::string saved = ui::CodePage();
    ui::SetCodePage("CP1252");
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f", "\"\\u0001\\u001f\""},
        {"caf\xE9", "\"caf\xC3\xA9\""},  // code page 1252 e-acute out as UTF-8
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        ui::JsonWriter j;
        j.String(c.in);
        EXPECT_EQ(j.Text(), c.out);
    }
    ui::SetCodePage(saved);
}

// Each double prints as the shortest text that reads back as the same value, for example 0.1 as
// "0.1". NaN and infinity become null, since JSON has no literal for them.
TEST(Json, NumbersReadBackAndNonFiniteIsNull) {
    struct Case {
        double d;
        const char* out;
    } cases[] = {{0.0, "0"},        {-3.25, "-3.25"}, {0.1, "0.1"},
                 {1e300, "1e+300"}, {NAN, "null"},    {INFINITY, "null"}};
    for (const auto& c : cases) {
        ui::JsonWriter j;
        j.BeginArray().Number(c.d).EndArray();
        EXPECT_EQ(j.Text(), std::string("[") + c.out + "]");
    }
}

// Closing with nothing open throws, and so does closing an object while a key still waits for its
// value.
TEST(Json, MisplacedClosingIsRefused) {
    ui::JsonWriter a;
    EXPECT_THROW(a.EndObject(), std::logic_error);
    ui::JsonWriter b;
    b.BeginObject().Key("k");
    EXPECT_THROW(b.EndObject(), std::logic_error);
}

}  // namespace
