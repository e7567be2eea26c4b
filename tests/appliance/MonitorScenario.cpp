#include "tests/appliance/MonitorScenario.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <random>

namespace appliance {

namespace {

const char* const firstNames[] = {"alice", "bob",   "carol",  "dave",  "erin",   "frank", "grace",
                                  "heidi", "ivan",  "judy",   "mallory", "niaj", "olivia", "peggy",
                                  "rupert", "sybil", "trent", "victor", "walter", "yvonne"};
const char* const groups[] = {"staff", "sales", "it", "guests", "\"Domain Users\"", "research"};
const char* const methods[] = {"PLAIN", "SPNEGO", "SSL", "RADIUS", "KERBEROS", "AGENT"};

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string ScenarioUser::line() const
{
    return "name=" + name + " group=" + group + " addr=" + address + " timeout=" + std::to_string(timeout) +
           " authmethod=" + authMethod + " multiuser=" + (multiUser ? "yes" : "no") +
           " admin=" + (administrator ? "1" : "0");
}

MonitorScenario::MonitorScenario(uint32_t seed, int size)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int count) { return int(std::uniform_int_distribution<int>(0, count - 1)(random)); };
    const int nameCount = int(std::size(firstNames));
    for (int i = 0; i < size; ++i) {
        ScenarioUser user;
        user.name = firstNames[i % nameCount] + (i >= nameCount ? std::to_string(i / nameCount) : std::string());
        user.group = groups[pick(int(std::size(groups)))];
        // One user in five shares the address of the user before.
        if (i > 0 && pick(5) == 0)
            user.address = users_.back().address;
        else
            user.address = "10." + std::to_string(pick(4)) + "." + std::to_string(pick(256)) + "." +
                           std::to_string(1 + pick(254));
        user.timeout = 60 * (1 + pick(600));
        user.authMethod = methods[pick(int(std::size(methods)))];
        user.multiUser = pick(3) == 0;
        user.administrator = pick(8) == 0;
        users_.push_back(user);
    }
}

std::vector<ScenarioUser> MonitorScenario::users() const
{
    std::lock_guard lock(mutex_);
    return users_;
}

std::optional<AnswerLines> MonitorScenario::answer(const std::string& line)
{
    const std::string command = lower(trimmed(line));
    if (command == "monitor user") {
        std::vector<std::string> body;
        for (const ScenarioUser& user : users())
            body.push_back(user.line());
        return withBody(101, "Begin", body);
    }
    const std::string flush = "monitor flush user ";
    if (command.compare(0, flush.size(), flush) == 0)
        return flushUser(trimmed(trimmed(line).substr(flush.size())));
    return std::nullopt;
}

// The name in double quotes, as the monitor sends it, or bare.
AnswerLines MonitorScenario::flushUser(const std::string& argument)
{
    std::string name = argument;
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    std::lock_guard lock(mutex_);
    const auto found =
        std::find_if(users_.begin(), users_.end(), [&](const ScenarioUser& user) { return user.name == name; });
    if (name.empty() || found == users_.end())
        return singleLine(200, kCodeError, "Unknown user");
    users_.erase(found);
    return singleLine(100, kCodeOk, "Ok");
}

} // namespace appliance
