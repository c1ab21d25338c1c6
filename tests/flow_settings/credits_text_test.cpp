// The credits text: its line structure, the facts it must name, and only reserved addresses.
#include "flow/credits_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace {

// A rule is a line of at least ten characters, all dashes. An empty line fails the length check,
// so the 24 empty lines are never also counted among the 6 rules.
bool IsRule(std::string_view line) {
    return line.size() >= 10 && line.find_first_not_of('-') == std::string_view::npos;
}

TEST(CreditsText, HasSixtySixLinesWithTwentyFourEmptyAndSixRules) {
    const auto& lines = CreditsLines();
    EXPECT_EQ(lines.size(), 66u);
    // Empty lines are counted by comparing each line with an empty string_view.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string_view{}), 24);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), IsRule), 6);
}

TEST(CreditsText, NamesTheTeamRolesInOrderThenTheRest) {
    // Each item must appear, and after the one before it.
    const char* order[] = {"Kerbwhack team",
                           "program",
                           "music",
                           "graphics",
                           "sounds",
                           "testing",
                           "kerbwhack.example.org",
                           "team@kerbwhack.example.org",
                           "main testers",
                           "web partner",
                           "kwfans.example.net",
                           "special thanks",
                           "music written with",
                           "developed with",
                           "thank you for playing",
                           "homepage",
                           "contact",
                           "2026 Kerbwhack team",
                           "freeware",
                           "not for commercial use"};
    std::ptrdiff_t previous = -1;
    for (const char* item : order) {
        SCOPED_TRACE(item);
        // Items match as substrings, so "music" would also match the later "music written with"
        // line. The ordering is what ties each item to its intended line.
        const auto& lines = CreditsLines();
        const auto from = lines.begin() + (previous + 1);
        const auto it = std::find_if(from, lines.end(), [&](std::string_view l) {
            return l.find(item) != std::string_view::npos;
        });
        ASSERT_NE(it, lines.end());
        previous = it - lines.begin();
    }
}

TEST(CreditsText, EachRoleIsCreditedToTheTeam) {
    // The game was made by its team and its own generators: the line under each role names the
    // team, not a person.
    const auto& lines = CreditsLines();
    for (std::string_view role : {"program", "music", "graphics", "sounds", "main testers"}) {
        SCOPED_TRACE(role);
        // Unlike the ordering test, the role must be a whole line. The line after it must exist
        // and be exactly "Kerbwhack team".
        const auto it = std::find(lines.begin(), lines.end(), role);
        ASSERT_NE(it, lines.end());
        ASSERT_NE(it + 1, lines.end());
        EXPECT_EQ(*(it + 1), "Kerbwhack team");
    }
}

TEST(CreditsText, WebAndMailAddressesUseOnlyReservedExampleDomains) {
    const std::regex address(R"((https?://|@)([A-Za-z0-9.-]+))");
    // The host must be example.org, .net or .com, either alone or after a dot.
    // "kwfans.example.net" passes, while "notexample.org" fails because nothing separates "not"
    // from "example".
    const std::regex reserved(R"((^|\.)example\.(org|net|com)$)");
    int found = 0;
    for (std::string_view line : CreditsLines()) {
        const std::string text(line);
        for (std::sregex_iterator it(text.begin(), text.end(), address), end; it != end; ++it) {
            ++found;
            EXPECT_TRUE(std::regex_search((*it)[2].str(), reserved)) << text;
        }
    }
    // At least four addresses must be found, so the domain check cannot pass by matching nothing.
    EXPECT_GE(found, 4);
    // The constants are checked directly as well. Each domain constant must also appear inside its
    // own URL.
    for (std::string_view url : {kMakerUrl, kPartnerUrl, kMakerMail}) {
        EXPECT_NE(url.find(".example."), std::string_view::npos) << url;
    }
    EXPECT_NE(kPartnerUrl.find(kPartnerDomain), std::string_view::npos);
    EXPECT_NE(kMakerUrl.find(kMakerDomain), std::string_view::npos);
}

}  // namespace
