// Fuzzes the command line: any arguments (split at NUL bytes) are understood or refused with one
// printable line, and what is understood reads the same when written out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (size > 0) args.push_back(arg);
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kw::CommandLine cl = kw::ParseCommandLine(Arguments(data, size));
    if (!cl.error.empty()) {
        for (const unsigned char ch : cl.error) Check(ch >= 0x20 && ch < 0x7F);
        return 0;
    }
    Check(cl.script.empty() || cl.headless);
    std::vector<std::string> again;
    if (cl.help) again.push_back("--help");
    if (cl.headless) again.push_back("--headless");
    if (cl.seed) again.insert(again.end(), {"--seed", std::to_string(*cl.seed)});
    if (!cl.script.empty()) again.insert(again.end(), {"--script", cl.script});
    const kw::CommandLine reread = kw::ParseCommandLine(again);
    Check(reread.error.empty() && reread.help == cl.help && reread.headless == cl.headless &&
          reread.seed == cl.seed && reread.script == cl.script);
    return 0;
}
