#pragma once

// The fixture tree: a folder of plain files, one per command. A file starts
// with header lines "key: value" and goes on with the answer lines as they
// travel (without line ends):
//
//   command: SYSTEM PROPERTY          the command line it answers (required)
//   upload: {name}                    the command announces an upload (102), kept under that name
//   files: 2                          the upload takes that many files, a "102" after each but the last
//   download: {name}                  the answer is the file kept under that name, as a payload
//   secret: {name}                    the placeholder's value is masked in the log
//
// In the command pattern "*" matches any text and "{name}" one word (no
// blank), whose value "{name}" in the answer lines and headers stands for.
// Literal text matches without regard to case. Lines starting with "#"
// before the answer are comments. The answer lines may also use {serial},
// {model}, {date}, {protocol}, {command_version} and the hardware flags {watchdog},
// {led} and {clone} of Config::options.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace appliance {

struct Fixture {
    std::string file;                   // the fixture's file name, for messages
    std::string pattern;                // the command pattern
    std::string upload;                 // name template of an upload, or empty
    std::string download;               // name template of a download, or empty
    std::vector<std::string> secrets;   // placeholders masked in the log
    std::vector<std::string> answer;    // answer lines
    int files = 1;                      // files of the upload, one after the other
};

// A fixture matched against a command line, with its placeholder values.
struct FixtureMatch {
    const Fixture* fixture = nullptr;
    std::map<std::string, std::string> values;
};

// Matches pattern against line: "*" any text, "{name}" one non-empty word,
// literal text without regard to case. The values of the placeholders, or
// nothing when the line does not match.
std::optional<std::map<std::string, std::string>> matchPattern(const std::string& pattern,
                                                               const std::string& line);

// Replaces every "{name}" that values holds; other braces stay as they are.
std::string expandPlaceholders(const std::string& text, const std::map<std::string, std::string>& values);

// A command pattern split into its parts: literal text, "*" and "{name}".
struct PatternToken {
    enum Kind { Literal, Any, Word } kind;
    std::string text;   // the literal, or the placeholder's name
};

class FixtureTree {
public:
    // Reads every regular file of folder (not its sub-folders). A file without
    // a "command:" header or with an unknown header is an error.
    bool load(const std::string& folder, std::string* error);
    // Parses one fixture file's text.
    static std::optional<Fixture> parse(const std::string& name, const std::string& text, std::string* error);

    void add(Fixture fixture);
    // The fixture whose pattern matches the line with the most literal
    // characters (the first such one in file-name order); none: null fixture.
    FixtureMatch find(const std::string& line) const;
    size_t size() const { return fixtures_.size(); }

private:
    // A fixture's pattern, split once when the fixture is added: every
    // command line is tried against all of them.
    struct Pattern {
        std::vector<PatternToken> tokens;
        size_t literalLength = 0;   // characters of its literal parts
        std::string lead;           // the literal it starts with, or empty
        std::string tail;           // the literal it ends with, or empty
    };

    std::vector<Fixture> fixtures_;
    std::vector<Pattern> patterns_;   // one per fixture, in the same order
};

} // namespace appliance
