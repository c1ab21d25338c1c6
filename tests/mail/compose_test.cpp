// Composition of the score message: folding, the Date field, the header block and its order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "mail/header_encoding.h"
#include "mail/mail_date.h"
#include "mail/mail_message.h"
#include "mail/mime_part.h"

namespace {

using Lines = std::vector<std::string>;

// Concatenates the segments with no separator. A fold that neither drops nor adds a character
// therefore joins back to the original line, and every folding test checks this.
std::string Join(const Lines& segments) {
    std::string joined;
    for (const std::string& s : segments) joined += s;
    return joined;
}

TEST(FoldHeaderLine, Cases) {
    struct Case {
        const char* name;
        std::string line;
        Lines segments;
    };
    // "Subject: " is 9 characters, so with 69 x's the line is 78 long. The first case uses 68 x's,
    // giving 77 characters, and expects the line to stay whole. So 78 is the first length at which
    // a line with a blank folds.
    const std::string word69(69, 'x');
    const std::string subject78 = "Subject: " + word69;
    // "Content-Type: text/plain; charset=" is 34 characters, plus 40 c's makes 74. Adding ";
    // name=" and ten n's makes 91. The expected split falls right after that last semicolon, not
    // at the earlier blanks after the field name or after "text/plain;".
    const std::string long74 = "Content-Type: text/plain; charset=" + std::string(40, 'c');
    const Case cases[] = {
        {"77 characters stay whole",
         "Subject: " + std::string(68, 'x'),
         {"Subject: " + std::string(68, 'x')}},
        {"78 characters with a blank are folded", subject78, {"Subject:", " " + word69}},
        {"78 characters without a blank stay whole", std::string(78, 'x'), {std::string(78, 'x')}},
        {"any length without a blank stays whole", std::string(300, 'y'), {std::string(300, 'y')}},
        {"a blank only in front stays whole",
         " " + std::string(100, 'z'),
         {" " + std::string(100, 'z')}},
        {"a semicolon break wins",
         long74 + "; name=" + std::string(10, 'n'),
         {long74 + ";", " name=" + std::string(10, 'n')}},
        {"a comma break wins over a blank",
         "To: aaaaaaaaaaaaaaaaaa@example.org , bbbbbbbbbbbbbbbbbbbbbbb@example.org , cc@x.org",
         {"To: aaaaaaaaaaaaaaaaaa@example.org , bbbbbbbbbbbbbbbbbbbbbbb@example.org ,",
          " cc@x.org"}},
        {"no break point after the first character: cut at the next blank",
         "X" + std::string(90, 'y') + " tail",
         {"X" + std::string(90, 'y'), " tail"}},
        {"empty line gives nothing", "", {}},
    };
    // Each case is checked twice: for the exact segments, and for joining back to its input. The
    // empty line must give an empty vector, not a single empty segment.
    for (const Case& c : cases) {
        const Lines segments = mail::FoldHeaderLine(c.line);
        EXPECT_EQ(segments, c.segments) << c.name;
        EXPECT_EQ(Join(segments), c.line) << c.name;
    }
}

// Sixty blank-separated words run far past 78 characters. The fold must give more than three
// segments, each under 78 characters. Every continuation must start with the blank it was split
// before, so no blank is lost.
TEST(FoldHeaderLine, LongTextOfWordsFoldsIntoShortContinuationLines) {
    std::string line = "Organization:";
    for (int i = 0; i < 60; ++i) line += " word" + std::to_string(i);
    const Lines segments = mail::FoldHeaderLine(line);
    ASSERT_GT(segments.size(), 3u);
    EXPECT_EQ(Join(segments), line);
    for (size_t i = 0; i < segments.size(); ++i) {
        EXPECT_LT(segments[i].size(), 78u) << i;
        if (i > 0) {
            EXPECT_EQ(segments[i].front(), ' ') << i;
        }
    }
}

TEST(MailDate, Format) {
    struct Case {
        double sentAt;
        std::string zone;
        std::string text;
    };
    // sentAt counts days, with the fraction as the time of day: 0.0 is midnight on 30 Dec 1899.
    // The value 1.0 - 1e-10 is a hair short of one day, yet the expected text is midnight of the
    // next day. So formatting rounds to the nearest second rather than truncating.
    const Case cases[] = {
        {mail::MakeDateTime(2003, 1, 5, 9, 4, 7), "+0100", "Sun, 5 Jan 2003 09:04:07 +0100"},
        {mail::MakeDateTime(2026, 12, 12, 23, 59, 59), "-0330", "Sat, 12 Dec 2026 23:59:59 -0330"},
        {mail::MakeDateTime(2000, 2, 29, 0, 0, 0), "+0000", "Tue, 29 Feb 2000 00:00:00 +0000"},
        {mail::MakeDateTime(1999, 10, 31, 12, 30, 0), "+0545", "Sun, 31 Oct 1999 12:30:00 +0545"},
        {0.0, "+0000", "Sat, 30 Dec 1899 00:00:00 +0000"},
        {1.0 - 1e-10, "+0000", "Sun, 31 Dec 1899 00:00:00 +0000"},  // rounds to the next day
    };
    // The zone text is passed in, so none of these cases depends on the machine's own zone.
    for (const Case& c : cases) EXPECT_EQ(mail::FormatMailDate(c.sentAt, c.zone), c.text);
}

TEST(MailDate, ZoneOffsets) {
    struct Case {
        int minutes;
        const char* text;
    };
    // Offsets are minutes east of UTC. -210 is three and a half hours west and gives "-0330". -30
    // gives "-0030", so the sign is kept even when the hour part is zero.
    const Case cases[] = {{-210, "-0330"}, {60, "+0100"},  {-300, "-0500"},
                          {0, "+0000"},    {345, "+0545"}, {-30, "-0030"}};
    for (const Case& c : cases) EXPECT_EQ(mail::FormatZoneOffset(c.minutes), c.text);
}

TEST(MailDate, ZoneSuffixFollowsTheLocalZone) {
    struct Case {
        const char* tz;
        const char* suffix;
    };
    // POSIX TZ strings give the offset west of UTC. So "XST3:30" must yield "-0330" and "NPT-5:45"
    // must yield "+0545": the suffix carries the opposite sign to the number in TZ.
    const Case cases[] = {{"XST3:30", "-0330"}, {"UTC0", "+0000"}, {"NPT-5:45", "+0545"}};
    // The current TZ is copied into a std::string before any setenv, because later setenv calls
    // may invalidate the pointer getenv returned. After the loop it is restored, or removed if it
    // was unset, and tzset runs again so later tests see the original zone.
    const char* saved = std::getenv("TZ");
    const std::string savedText = saved ? saved : "";
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        // tzset makes the C library reread TZ. Without it, the zone cached by an earlier call
        // could still be in effect.
        tzset();
        EXPECT_EQ(mail::ZoneSuffix(), c.suffix) << c.tz;
    }
    if (saved) {
        setenv("TZ", savedText.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// The fixture: a message as the score form fills it, on a fixed date.
mail::MailMessage ScoreLikeMessage(const std::string& subject) {
    mail::MailMessage message;
    // The charset and date are fixed, so the encoding of the subject does not follow the machine's
    // locale. Only the zone suffix of the Date line varies from machine to machine.
    message.headerRecord.systemCharset = "WINDOWS-1252";
    message.headerRecord.sender = "mail";
    message.headerRecord.recipients.push_back("scores@kerbwhack.example.org");
    message.headerRecord.subjectText = subject;
    message.headerRecord.sentAt = mail::MakeDateTime(2003, 1, 5, 9, 4, 7);
    return message;
}

TEST(MailMessage, ShortMessageHasSixHeaderLinesAndTheEmptyLine) {
    mail::MailMessage message = ScoreLikeMessage("hello there");
    message.ComposeText();
    // The block ends with the empty string that separates header from body. The Date line takes
    // the running machine's zone through ZoneSuffix, so the expectation holds in any zone.
    const Lines expected = {
        "From: mail",
        "To: scores@kerbwhack.example.org",
        "Subject: hello there",
        "Date: Sun, 5 Jan 2003 09:04:07 " + mail::ZoneSuffix(),
        "MIME-Version: 1.0 (produced by Kerbwhack mail)",
        "X-mailer: Kerbwhack mail 1.0",
        "",
    };
    EXPECT_EQ(message.textLines, expected);
}

// The text of Q-encoded words as a reader joins them: blanks between words dropped.
std::string DecodeQWords(const std::string& folded, const std::string& charset) {
    // Finds each "=?charset?Q?" opening in turn and decodes "=XX" hex escapes, with "_" read as a
    // blank, up to the closing "?=". Text between words is skipped. A word with no closing "?="
    // returns a marker string that none of the test subjects equals.
    const std::string opening = "=?" + charset + "?Q?";
    std::string decoded;
    size_t at = 0;
    while ((at = folded.find(opening, at)) != std::string::npos) {
        const size_t end = folded.find("?=", at + opening.size());
        if (end == std::string::npos) return "<unclosed word>";
        const std::string word = folded.substr(at + opening.size(), end - at - opening.size());
        for (size_t i = 0; i < word.size(); ++i) {
            // An escape needs two hex digits after the '='. A '=' too near the end of the word is
            // copied as it stands.
            if (word[i] == '=' && i + 2 < word.size()) {
                decoded += static_cast<char>(std::stoi(word.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                decoded += word[i] == '_' ? ' ' : word[i];
            }
        }
        // The search resumes after the closing "?=", so the blanks and line breaks between encoded
        // words are passed over by the next find.
        at = end + 2;
    }
    return decoded;
}

TEST(MailMessage, LongSubjectsBecomeShortEncodedWordsOnShortLines) {
    const std::string local64(64, 'j');
    const std::string longDomain = std::string(63, 'd') + "." + std::string(63, 'e') + "." +
                                   std::string(57, 'f') + ".example";  // 254 octets in all
    struct Case {
        const char* name;
        std::string subject;
    } cases[] = {
        {"ordinary", "yqx7937384-KESTREL  STUDIO10000-jo.player@mail.example.com"},
        {"accented name", "yqx7937384-J\xE9r\xF4me 10000-jo@example.com"},
        {"254-octet address", "yqx7937384-KESTREL  STUDIO10000-" + local64 + "@" + longDomain},
        {"every byte escaped", "yqx7937384-" + std::string(300, '.')},
    };
    // For each subject, the Subject line and its continuations are joined, and every physical line
    // is held to 78 characters. The Date line must follow directly. The joined text must split
    // into words that each open with the ISO-8859-1 Q prefix, close with "?=", fit
    // kMaxEncodedWord, and decode back to the subject.
    for (const Case& c : cases) {
        mail::MailMessage message = ScoreLikeMessage(c.subject);
        message.ComposeText();
        const Lines& lines = message.textLines;
        ASSERT_GE(lines.size(), 7u) << c.name;
        ASSERT_EQ(lines[2].rfind("Subject:", 0), 0u) << c.name;
        // Drops the 8 characters of "Subject:" but keeps the blank after them, so the stream below
        // splits on it.
        std::string folded = lines[2].substr(8);
        size_t line = 3;
        // A continuation is any non-empty line that starts with a blank. The loop stops at the
        // first other line, which the check below requires to be Date.
        for (; line < lines.size() && !lines[line].empty() && lines[line][0] == ' '; ++line) {
            folded += lines[line];
        }
        for (size_t i = 2; i < line; ++i)
            EXPECT_LE(lines[i].size(), 78u) << c.name << ": " << lines[i];
        EXPECT_EQ(lines[line].substr(0, 6), "Date: ") << c.name;
        // Blank-separated encoded words of at most 75 characters, nothing else.
        std::istringstream words(folded);
        std::string word;
        while (words >> word) {
            EXPECT_LE(word.size(), mail::kMaxEncodedWord) << c.name;
            EXPECT_EQ(word.rfind("=?ISO-8859-1?Q?", 0), 0u) << c.name << ": " << word;
            EXPECT_EQ(word.substr(word.size() - 2), "?=") << c.name;
        }
        EXPECT_EQ(DecodeQWords(folded, "ISO-8859-1"), c.subject) << c.name;
    }
}

TEST(MailMessage, ComposingTwiceKeepsOneHeaderBlockAndOneDate) {
    mail::MailMessage message = ScoreLikeMessage("x");
    // A sentAt of 0 is replaced by ComposeText with a non-zero value. The second compose must then
    // reproduce the first text exactly, Date line included, and must not add a second header
    // block.
    message.headerRecord.sentAt = 0;
    // Of these three part lines, the expected output keeps the two content fields, content-type
    // first whatever its case and position, and drops X-Other.
    message.topPart.headerLines = {"Content-Transfer-Encoding: 7bit", "X-Other: dropped",
                                   "content-type: text/plain"};
    message.ComposeText();
    const Lines first = message.textLines;
    EXPECT_NE(message.headerRecord.sentAt, 0.0);
    message.ComposeText();
    EXPECT_EQ(message.textLines, first);
    // The part's content fields follow the message fields, in their fixed order.
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[6], "content-type: text/plain");
    EXPECT_EQ(first[7], "Content-Transfer-Encoding: 7bit");
    EXPECT_EQ(first[8], "");
}

// All optional fields are set. The expected order is From, To, Subject, Date, CC, Organization,
// MIME-Version, X-mailer, then the extra lines with the empty one dropped. Recipients are joined
// with " , ", and the underscore in the organization forces an encoded word. The line already in
// the vector ends up last, so the header lines go in front of existing content.
TEST(MailHeader, EveryFieldInItsPlace) {
    mail::MailHeader header;
    header.systemCharset = "WINDOWS-1252";
    header.sender = "Jo <jo@example.com>";
    header.recipients = {"a@example.org", "B <b@example.org>"};
    header.copyRecipients = {"c@example.org"};
    header.subjectText = "plain";
    header.organizationText = "Kestrel_Studio";
    header.extraHeaderLines = {"X-One: 1", "", "X-Two: 2"};
    header.sentAt = mail::MakeDateTime(2003, 1, 5, 9, 4, 7);
    header.mailerName = "Test mailer";
    Lines lines = {"already there"};
    header.WriteHeaderLines(lines);
    const Lines expected = {
        "From: Jo <jo@example.com>",
        "To: a@example.org , B <b@example.org>",
        "Subject: plain",
        "Date: Sun, 5 Jan 2003 09:04:07 " + mail::ZoneSuffix(),
        "CC: c@example.org",
        "Organization: =?ISO-8859-1?Q?Kestrel=5FStudio?=",
        "MIME-Version: 1.0 (produced by Kerbwhack mail)",
        "X-mailer: Test mailer",
        "X-One: 1",
        "X-Two: 2",
        "already there",
    };
    EXPECT_EQ(lines, expected);
}

// With only the date set, From is still written with an empty value while To and Subject are left
// out. That puts Date second of the four lines.
TEST(MailHeader, OnlyTheSenderWhenNothingElseIsSet) {
    mail::MailHeader header;
    header.sentAt = mail::MakeDateTime(2003, 1, 5, 9, 4, 7);
    Lines lines;
    header.WriteHeaderLines(lines);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "From: ");
    EXPECT_EQ(lines[1].substr(0, 6), "Date: ");
}

}  // namespace
