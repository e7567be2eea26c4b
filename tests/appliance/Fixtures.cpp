/*
 * Picks a prepared answer for a command line by matching the line against the patterns of fixture
 * files. FixtureTree::load reads a folder, parse turns each file into a Fixture, and add stores it
 * beside its pattern cut into tokens; find then returns the matching fixture with the most literal
 * text, along with the values its placeholders took. fixtures_ and patterns_ run in parallel, so a
 * fixture and its pattern share an index. matchPattern uses the same matcher for a single pattern,
 * and expandPlaceholders puts values into a text.
 */
#include "tests/appliance/Fixtures.h"

#include "tests/appliance/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace appliance {

namespace {

using Token = PatternToken;

// "SHOW {name} *" becomes Literal "SHOW ", Word "name", Literal " " and Any.
std::vector<Token> tokenize(const std::string& pattern)
{
    std::vector<Token> tokens;
    // Joins neighbouring characters into one token, so that add() finds the whole leading and
    // closing text in the first and last token.
    auto literal = [&](char c) {
        if (tokens.empty() || tokens.back().kind != Token::Literal)
            tokens.push_back({Token::Literal, {}});
        tokens.back().text += c;
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*') {
            tokens.push_back({Token::Any, {}});
        } else if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            // An unclosed brace and an empty "{}" are plain text; the characters after the brace
            // are then read as usual.
            if (close == std::string::npos || close == i + 1) {
                literal(pattern[i]);
                continue;
            }
            tokens.push_back({Token::Word, pattern.substr(i + 1, close - i - 1)});
            i = close;
        } else {
            literal(pattern[i]);
        }
    }
    return tokens;
}

// Compared from the end: the patterns of a command family share their first
// words, which most lines have too.
bool sameText(const std::string& line, size_t at, const std::string& literal)
{
    // Needs at to be no greater than the line's length, or the unsigned subtraction would wrap.
    // matchFrom() keeps to this by moving past a literal only once it has matched.
    if (line.size() - at < literal.size())
        return false;
    for (size_t i = literal.size(); i-- > 0;)
        if (asciiLower(line[at + i]) != asciiLower(literal[i]))
            return false;
    return true;
}

// The length test comes first so that the start position cannot wrap. Empty text ends every line,
// which lets patterns without closing text through in find().
bool endsWithText(const std::string& line, const std::string& literal)
{
    return line.size() >= literal.size() && sameText(line, line.size() - literal.size(), literal);
}

// Matches the tokens from t on against the line from at on, trying other lengths when the rest
// does not fit; the line must be used up when the tokens are. Values are written on the way back
// from a full match, so failed attempts leave none. A name used twice keeps its leftmost value:
// "{a} {a}" on "x y" gives a = "x".
bool matchFrom(const std::vector<Token>& tokens, size_t t, const std::string& line, size_t at,
               std::map<std::string, std::string>& values)
{
    if (t == tokens.size())
        return at == line.size();
    const Token& token = tokens[t];
    switch (token.kind) {
    case Token::Literal:
        return sameText(line, at, token.text) && matchFrom(tokens, t + 1, line, at + token.text.size(), values);
    case Token::Any:
        // Tries the longest stretch first and goes down to an empty one, so "*" also matches
        // nothing at all.
        for (size_t end = line.size() + 1; end-- > at;)
            if (matchFrom(tokens, t + 1, line, end, values))
                return true;
        return false;
    case Token::Word: {
        // A word ends at the next space and has at least one character. It starts at full length
        // and gives characters back until the rest fits: "{n}.txt" on "a.txt" first tries all five
        // characters and ends with n = "a".
        size_t longest = at;
        while (longest < line.size() && line[longest] != ' ')
            ++longest;
        for (size_t end = longest; end > at; --end) {
            if (matchFrom(tokens, t + 1, line, end, values)) {
                values[token.text] = line.substr(at, end - at);
                return true;
            }
        }
        return false;
    }
    }
    return false;
}

// The measure of how specific a pattern is: "SHOW {x}" counts 5, for "SHOW" and the space, and
// placeholders add nothing.
size_t literalLength(const std::vector<Token>& tokens)
{
    size_t n = 0;
    for (const auto& token : tokens)
        if (token.kind == Token::Literal)
            n += token.text.size();
    return n;
}

std::string trimmed(const std::string& text)
{
    // The casts are needed because std::isspace is undefined for negative char values.
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return text.substr(b, e - b);
}

// "{name}" of a header value: the placeholder's name.
std::string placeholderName(const std::string& value)
{
    // A name without braces is taken as it stands, and so is "{}", which holds no name.
    if (value.size() > 2 && value.front() == '{' && value.back() == '}')
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

// An empty map is still a match, of a pattern without named placeholders; only nullopt means that
// the line does not fit.
std::optional<std::map<std::string, std::string>> matchPattern(const std::string& pattern, const std::string& line)
{
    std::map<std::string, std::string> values;
    if (!matchFrom(tokenize(pattern), 0, line, 0, values))
        return std::nullopt;
    return values;
}

// Inserted values are not searched for placeholders again. A brace whose name is unknown is copied
// alone and the scan goes on right after it, so "{x{n}}" with n = "1" gives "{x1}".
std::string expandPlaceholders(const std::string& text, const std::map<std::string, std::string>& values)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            if (close != std::string::npos) {
                auto it = values.find(text.substr(i + 1, close - i - 1));
                if (it != values.end()) {
                    out += it->second;
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// Headers come first, among blank lines and "#" comments. The first line that is none of these
// begins the answer, and from there on every line is kept as it is, even one that looks like a
// header or a comment.
std::optional<Fixture> FixtureTree::parse(const std::string& name, const std::string& text, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<Fixture> {
        if (error)
            *error = name + ": " + why;
        return std::nullopt;
    };
    Fixture fixture;
    fixture.file = name;
    std::istringstream in(text);
    std::string line;
    bool inAnswer = false;
    while (std::getline(in, line)) {
        // Files are read in binary, so a CRLF line still has its carriage return here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inAnswer) {
            if (line.empty() || line[0] == '#')
                continue;
            size_t colon = line.find(':');
            // Only letters may stand before the colon, so an answer line starting with a digit is
            // no header. An answer that opens with a line like "Error: x" would fail as an unknown
            // header.
            bool header = colon != std::string::npos && colon > 0 &&
                          std::all_of(line.begin(), line.begin() + static_cast<long>(colon),
                                      [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
            if (header) {
                std::string key = line.substr(0, colon);
                std::string value = trimmed(line.substr(colon + 1));
                // Keys are compared exactly, in lower case. A files value that is no number or is
                // below 1 counts as 1.
                if (key == "command")
                    fixture.pattern = value;
                else if (key == "upload")
                    fixture.upload = value;
                else if (key == "files")
                    fixture.files = std::max(1, std::atoi(value.c_str()));
                else if (key == "download")
                    fixture.download = value;
                else if (key == "secret")
                    fixture.secrets.push_back(placeholderName(value));
                else
                    return fail("unknown header \"" + key + "\"");
                continue;
            }
            inAnswer = true;
        }
        fixture.answer.push_back(line);
    }
    // Blank lines at the end of the file are not part of the answer; those inside it stay.
    while (!fixture.answer.empty() && fixture.answer.back().empty())
        fixture.answer.pop_back();
    if (fixture.pattern.empty())
        return fail("no \"command:\" header");
    if (!fixture.upload.empty() && !fixture.download.empty())
        return fail("both an upload and a download");
    // An upload or a download may do without answer lines, any other fixture may not.
    if (fixture.answer.empty() && fixture.download.empty() && fixture.upload.empty())
        return fail("no answer");
    return fixture;
}

// Stops at the first file that does not parse; the fixtures added before it stay in the tree.
bool FixtureTree::load(const std::string& folder, std::string* error)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // A folder that cannot be opened gives an empty loop and sets ec, so the failure shows only
    // here.
    if (ec) {
        if (error)
            *error = folder + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified. Sorting fixes which of two equally specific patterns find()
    // meets first, and with it which one wins.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        auto fixture = parse(path.filename().string(), text, error);
        if (!fixture)
            return false;
        add(std::move(*fixture));
    }
    return true;
}

void FixtureTree::add(Fixture fixture)
{
    Pattern pattern;
    pattern.tokens = tokenize(fixture.pattern);
    pattern.literalLength = literalLength(pattern.tokens);
    // Stays empty when the pattern opens with a placeholder or "*", and then rules out no line in
    // find().
    if (!pattern.tokens.empty() && pattern.tokens.front().kind == Token::Literal)
        pattern.lead = pattern.tokens.front().text;
    if (!pattern.tokens.empty() && pattern.tokens.back().kind == Token::Literal)
        pattern.tail = pattern.tokens.back().text;
    fixtures_.push_back(std::move(fixture));
    patterns_.push_back(std::move(pattern));
}

// On equal literal length the fixture added first stays, since a later one must be strictly
// longer. best.fixture is tested as well so that a pattern without literal text, such as "*", can
// still be taken while nothing else has matched.
FixtureMatch FixtureTree::find(const std::string& line) const
{
    FixtureMatch best;
    size_t bestLength = 0;
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        const Pattern& pattern = patterns_[i];
        // Neither a pattern that could not beat the best so far nor one whose
        // leading or closing text the line lacks is worth matching.
        if ((best.fixture && pattern.literalLength <= bestLength) || !sameText(line, 0, pattern.lead) ||
            !endsWithText(line, pattern.tail))
            continue;
        std::map<std::string, std::string> values;
        if (!matchFrom(pattern.tokens, 0, line, 0, values))
            continue;
        // Points into the tree's own list, so the result must not outlive the tree.
        best.fixture = &fixtures_[i];
        best.values = std::move(values);
        bestLength = pattern.literalLength;
    }
    return best;
}

} // namespace appliance
