#pragma once

// A command line as the stateful handlers read it: words separated by blanks,
// where a word "key=value" is a pair. A value in double quotes may hold
// blanks and commas; after a value a comma followed by "key=" starts a new
// pair (the older forms join "value=10.0.0.1,type=router"), other commas stay
// in the value ("list=object,filter"). Keys compare without regard to case.

#include <optional>
#include <string>
#include <vector>

namespace appliance {

// A letter of a command in lower case. Commands are ASCII: their letters are
// compared without the locale, which every comparison would otherwise consult.
inline char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

struct CommandToken {
    std::string key;     // empty for a bare word
    std::string value;   // the word itself for a bare word, quotes removed
    bool pair = false;
};

class CommandLine {
public:
    // Nothing when a double quote is not closed.
    static std::optional<CommandLine> parse(const std::string& line);

    // The bare words before the first pair.
    const std::vector<std::string>& head() const { return head_; }
    // The head's words from index first on, joined by blanks (a name sent
    // bare, blanks included, or quoted); empty when there are none.
    std::string headFrom(size_t first) const;
    // True when the head starts with words (any letter case).
    bool startsWith(const std::vector<std::string>& words) const;
    const std::vector<CommandToken>& tokens() const { return tokens_; }

    bool has(const std::string& key) const;
    std::string value(const std::string& key, const std::string& fallback = {}) const;
    // The keys of the pairs that are not among known (for "unknown parameter").
    std::vector<std::string> unknownKeys(const std::vector<std::string>& known) const;

private:
    std::vector<std::string> head_;
    std::vector<CommandToken> tokens_;
};

} // namespace appliance
