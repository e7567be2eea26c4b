/*
 * Answers the two "monitor pvm force" commands, keeping no state between them. The prefix is
 * matched on the lowered command, but the name is read from the line as received to keep its case.
 * The check returns a confirmed spelling, while the set stores nothing.
 */
#include "tests/appliance/MonitorPvmForce.h"

#include "tests/appliance/MonitorReference.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

std::string blanksAsUnderscores(std::string text)
{
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

// At least one character, and no blanks: "7.1-p2" passes, "7 p2" does not.
bool isVersion(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

// The value of Name="..." at the end of the line; none when it is missing.
std::optional<std::string> quotedName(const std::string& line)
{
    const std::string key = "Name=\"";
    // The size test stops the opening quote from also counting as the closing one. Name="" passes
    // and gives an empty name.
    const size_t start = line.find(key);
    if (start == std::string::npos || line.size() < start + key.size() + 1 || line.back() != '"')
        return std::nullopt;
    return line.substr(start + key.size(), line.size() - start - key.size() - 1);
}

// The confirmed form of "<family> <version>"; none for another name.
std::optional<std::string> confirmed(const std::string& name)
{
    for (const std::string& family : MonitorReference::forcedFamilies()) {
        // Replacing blanks one for one keeps the length, so offsets found in typed also fit name.
        const std::string typed = blanksAsUnderscores(name);
        if (typed.size() > family.size() + 1 && typed.compare(0, family.size(), family) == 0
            && typed[family.size()] == '_' && isVersion(name.substr(family.size() + 1)))
            return family + " " + name.substr(family.size() + 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<AnswerLines> MonitorPvmForce::answer(const std::string& command, const std::string& line)
{
    if (command.rfind("monitor pvm force check type=os name=\"", 0) == 0) {
        const std::optional<std::string> name = quotedName(line);
        const std::optional<std::string> known = name ? confirmed(*name) : std::nullopt;
        if (!known)
            return singleLine(200, kCodeError, "Unknown name");
        return withBody(101, "Begin", {*known});
    }
    if (command.rfind("monitor pvm force set hostid=", 0) == 0) {
        // Only the presence of a quoted name is checked, not the name or the host id.
        if (!quotedName(line))
            return singleLine(200, kCodeError, "Missing name");
        return singleLine(100, kCodeOk, "Ok");
    }
    return std::nullopt;
}

} // namespace appliance
