// Sets the locale variables for one test and puts the old values back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace kwtest {

// LC_ALL, LC_CTYPE and LANG as a test wants them; nullopt unsets the variable.
class LocaleEnv {
  public:
    LocaleEnv() {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            if (value) saved_[i] = value;
        }
    }
    ~LocaleEnv() {
        for (int i = 0; i < 3; ++i) Put(kNames[i], saved_[i]);
    }
    LocaleEnv(const LocaleEnv&) = delete;
    LocaleEnv& operator=(const LocaleEnv&) = delete;

    void Set(const std::optional<std::string>& all, const std::optional<std::string>& ctype,
             const std::optional<std::string>& lang) {
        Put("LC_ALL", all);
        Put("LC_CTYPE", ctype);
        Put("LANG", lang);
    }

  private:
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::optional<std::string> saved_[3];
};

}  // namespace kwtest
