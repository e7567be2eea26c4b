/*
 * Splits a command line into tokens in one left-to-right pass, then answers lookups from the
 * result. parse fills two lists: every token in order, and the head, which holds the bare words
 * before the first pair. headFrom and startsWith read the head, the key lookups read the pairs,
 * and neither changes the object.
 */
#include "tests/appliance/CommandLine.h"

#include <algorithm>
#include <strings.h>

namespace appliance {

namespace {

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

std::optional<CommandLine> CommandLine::parse(const std::string& line)
{
    CommandLine out;
    size_t at = 0;
    const size_t n = line.size();
    auto readText = [&](const char* stops, std::string& text) {
        if (at < n && line[at] == '"') {
            size_t close = line.find('"', at + 1);
            // There is no escape for a quote inside quotes: the next one ends the text, and
            // without one the whole parse fails.
            if (close == std::string::npos)
                return false;
            text = line.substr(at + 1, close - at - 1);
            at = close + 1;
            return true;
        }
        // A comma ends the value only when a pair follows it ("a,b" stays one value).
        size_t end = at;
        while ((end = line.find_first_of(stops, end)) != std::string::npos && line[end] == ',') {
            size_t next = line.find_first_of(" \t,", end + 1);
            size_t eq = line.find('=', end + 1);
            if (eq != std::string::npos && (next == std::string::npos || eq < next))
                break;
            ++end;
        }
        end = end == std::string::npos ? n : end;
        text = line.substr(at, end - at);
        at = end;
        return true;
    };
    while (at < n) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        CommandToken token;
        size_t eq = line.find('=', at);
        size_t blank = line.find_first_of(" \t\"", at);
        // The equals sign must come before any blank or quote, and after at least one key
        // character, so "=x" and a quoted "a=b" are bare words.
        if (line[at] != '"' && eq != std::string::npos && (blank == std::string::npos || eq < blank) && eq > at) {
            token.pair = true;
            token.key = line.substr(at, eq - at);
            at = eq + 1;
            if (!readText(" \t,", token.value))
                return std::nullopt;
            if (at < n && line[at] == ',')
                ++at;
        } else if (!readText(" \t", token.value)) {
            return std::nullopt;
        }
        // Checked before this token is stored; a bare word after a pair reaches only tokens_.
        if (!token.pair && std::none_of(out.tokens_.begin(), out.tokens_.end(), [](const auto& t) { return t.pair; }))
            out.head_.push_back(token.value);
        out.tokens_.push_back(std::move(token));
    }
    return out;
}

std::string CommandLine::headFrom(size_t first) const
{
    std::string text;
    // Several blanks between unquoted words come back as one.
    for (size_t i = first; i < head_.size(); ++i)
        text += (text.empty() ? "" : " ") + head_[i];
    return text;
}

bool CommandLine::startsWith(const std::vector<std::string>& words) const
{
    if (words.size() > head_.size())
        return false;
    for (size_t i = 0; i < words.size(); ++i)
        if (!same(words[i], head_[i]))
            return false;
    return true;
}

bool CommandLine::has(const std::string& key) const
{
    return std::any_of(tokens_.begin(), tokens_.end(), [&](const auto& t) { return t.pair && same(t.key, key); });
}

std::string CommandLine::value(const std::string& key, const std::string& fallback) const
{
    // The first of duplicate keys wins, and "key=" gives an empty value, not the fallback.
    for (const auto& token : tokens_)
        if (token.pair && same(token.key, key))
            return token.value;
    return fallback;
}

std::vector<std::string> CommandLine::unknownKeys(const std::vector<std::string>& known) const
{
    std::vector<std::string> out;
    for (const auto& token : tokens_)
        if (token.pair && std::none_of(known.begin(), known.end(), [&](const auto& k) { return same(k, token.key); }))
            out.push_back(token.key);
    return out;
}

} // namespace appliance
