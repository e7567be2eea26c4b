/*
 * Answers a collector's text commands from a Config held in memory. The server passes each command
 * to State::handle, which splits it into a word and an argument, reads or changes the config under
 * the state's mutex, and replies with a three-digit code and a text. Files arrive in base64 parts
 * and are kept in the config by name, from where LOADFILE sends them back. A test can alter the
 * config with configure() while commands are being handled, and see their effect through
 * current(), commands() and loadedLogFiles().
 */
#include "tests/collector/CollectorEmulator.h"

#include "tests/autoreport/ServiceLinkServer.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"

#include <fstream>
#include <mutex>

namespace collector {

using servicelink::ServiceLinkServer;
using Connection = ServiceLinkServer::Connection;

struct CollectorEmulator::State : servicelink::ServiceState<Config> {
    // Arguments of the LOADLOGFILE commands whose file could be opened, in order of arrival with
    // repeats kept; guarded by mutex.
    std::vector<std::string> loadedLogFiles;

    void handle(Connection& connection, const std::string& command);
    void answer(Connection& connection, const char* code, const std::string& text)
    {
        server->answer(connection, code, text);
    }
    void pushFile(Connection& connection, const std::string& name, const std::string& bytes);
    bool receiveFile(const std::string& argument, bool first, std::string& name);
};

namespace {

// Packs the lines into one reply text; SETCONFCOLL unpacks its argument with the matching
// SetCommaText.
std::string commaText(const std::vector<std::string>& lines)
{
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list.CommaText();
}

// Only tries to open the file; no byte of it is read.
bool readable(const TPath& path)
{
    std::ifstream in(path.Bytes(), std::ios::binary);
    return static_cast<bool>(in);
}

} // namespace

void CollectorEmulator::State::pushFile(Connection& connection, const std::string& name, const std::string& bytes)
{
    size_t at = 0;
    // The test comes last so that an empty file still sends one part. A file of 2 * kFilePartSize
    // + 1 bytes goes in three parts, the last of one byte, and an exact multiple has no empty part
    // after it. The flag is false for the first part only.
    do {
        const std::string part = bytes.substr(at, kFilePartSize);
        server->pushFile(connection, name, part, at > 0);
        at += part.size();
    } while (at < bytes.size());
}

// "name64 content64": the first part replaces the file, the others append.
bool CollectorEmulator::State::receiveFile(const std::string& argument, bool first, std::string& name)
{
    // Without a blank the whole argument is the name and the content text is empty. A rejected
    // argument returns before the stored files are touched.
    const size_t blank = argument.find(' ');
    std::string content;
    if (!ServiceLinkServer::fromBase64(argument.substr(0, blank), name) || name.empty() ||
        !ServiceLinkServer::fromBase64(blank == std::string::npos ? std::string() : argument.substr(blank + 1),
                                       content))
        return false;
    // Takes the mutex itself, so the caller must have released it.
    std::lock_guard lock(mutex);
    // The lookup creates a missing entry, so a later part for an unknown name starts a new file.
    std::string& file = config.files[name];
    file = first ? content : file + content;
    return true;
}

void CollectorEmulator::State::handle(Connection& connection, const std::string& command)
{
    // Only the first blank separates: "SENDFILE abc def" gives the word "SENDFILE" and the
    // argument "abc def". Without a blank the whole command is the word.
    const size_t blank = command.find(' ');
    const std::string word = command.substr(0, blank);
    const std::string argument = blank == std::string::npos ? std::string() : command.substr(blank + 1);
    // Each branch copies what its reply needs, then unlocks before sending, so a slow connection
    // does not hold up configure() or other commands. The reference c must not be used after the
    // unlock.
    std::unique_lock lock(mutex);
    Config& c = config;
    if (word == "MASTERPASSWD") {
        const bool right = argument == c.masterPassword;
        lock.unlock();
        return right ? answer(connection, "112", "PASSMASTOK Address book unlocked")
                     : answer(connection, "206", "BADMASTERPASS");
    }
    if (word == "VERSION") {
        const std::string text = "VERSION Major=" + std::to_string(c.major) + " Minor=" + std::to_string(c.minor);
        lock.unlock();
        return answer(connection, "103", text);
    }
    if (word == "STATE") {
        if (c.addressesUnreadable) {
            lock.unlock();
            return answer(connection, "202", "FIREWALLS ADDRESSES UNREADABLE");
        }
        const std::string state = "OK " + c.state;
        std::vector<std::string> activity;
        // The swap empties the pending activity, so each line is reported by one STATE only; lines
        // added while these are sent wait for the next.
        activity.swap(c.activity);
        lock.unlock();
        answer(connection, "100", state);
        for (const std::string& line : activity)
            answer(connection, "102", "FW_REFRESH " + line);
        return;
    }
    if (word == "WAKEUP") {
        lock.unlock();
        return answer(connection, "100", "OK Scan started");
    }
    if (word == "GETCONFCOLL") {
        const std::string text = "GIVECOLLCONF " + commaText(c.configuration);
        lock.unlock();
        return answer(connection, "111", text);
    }
    if (word == "SETCONFCOLL") {
        if (c.refuseConfiguration) {
            lock.unlock();
            return answer(connection, "200", "NOK");
        }
        TStringList list;
        list.SetCommaText(argument);
        // Replaces the whole configuration; nothing is merged with the old lines.
        c.configuration = list.Lines();
        lock.unlock();
        return answer(connection, "100", "OK");
    }
    if (word == "WANTMYSQLPASSWORDS") {
        const std::string text = "SNDBDDPASS " + c.databasePasswords;
        lock.unlock();
        return answer(connection, "114", text);
    }
    if (word == "BDDSIZE") {
        const std::string text = "BDDSIZEIS CollDiskFree=" + c.diskFree + " SizeBDD=" + c.databaseSize;
        lock.unlock();
        return answer(connection, "116", text);
    }
    if (word == "CHNGMASTPASS") {
        // An empty new password is refused even when the config allows changes, and the old one
        // stays in force.
        const bool refused = c.refusePasswordChange || argument.empty();
        if (!refused)
            c.masterPassword = argument;
        lock.unlock();
        return refused ? answer(connection, "207", "CHNGMASTPNOK") : answer(connection, "115", "CHNGMASTPOK");
    }
    if (word == "LOADFILE") {
        std::string name;
        const bool decoded = ServiceLinkServer::fromBase64(argument, name);
        const auto file = c.files.find(name);
        if (!decoded || file == c.files.end()) {
            lock.unlock();
            return answer(connection, "203", "UNABLE TO LOAD FILE " + name);
        }
        // A copy, because the parts are sent after the unlock, when a SENDFILE on another
        // connection could replace the stored bytes.
        const std::string bytes = file->second;
        lock.unlock();
        return pushFile(connection, name, bytes);
    }
    if (word == "SENDFILE" || word == "SENDPARTFILE") {
        // Unlocked first because receiveFile locks the same mutex. It also fills name before the
        // chosen answer reads it.
        lock.unlock();
        std::string name;
        return receiveFile(argument, word == "SENDFILE", name) ? answer(connection, "150", "FILERCVD " + name)
                                                               : answer(connection, "200", "NOK");
    }
    if (word == "LOADLOGFILE") {
        // The collector reads the file from its own disk; the name comes as
        // the suite's 8-bit text.
        const bool loaded = readable(AnsiToPath(argument));
        if (loaded)
            loadedLogFiles.push_back(argument);
        lock.unlock();
        return loaded ? answer(connection, "101", "FILE LOADED " + argument)
                      : answer(connection, "203", "UNABLE TO LOAD FILE " + argument);
    }
    lock.unlock();
    answer(connection, "201", "COMMAND UNKNOWN");
}

CollectorEmulator::CollectorEmulator(Config config) : state_(std::make_unique<State>())
{
    state_->config = std::move(config);
}

CollectorEmulator::~CollectorEmulator()
{
    // The server's handler refers to the State, so the server is stopped before the State is
    // destroyed.
    stop();
}

bool CollectorEmulator::start(std::string* error)
{
    State& s = *state_;
    // The handler captures the State, which stays at one address on the heap, and not the
    // emulator.
    return s.startServer([&s](Connection& connection, const std::string& command) { s.handle(connection, command); },
                         masked, error);
}

void CollectorEmulator::stop()
{
    if (state_->server)
        state_->server->stop();
}

uint16_t CollectorEmulator::port() const
{
    return state_->config.port;
}

const std::string& CollectorEmulator::address() const
{
    return state_->config.address;
}

// The change runs with the mutex held, so it must not call current(), configure() or
// loadedLogFiles(), which lock it again.
void CollectorEmulator::configure(const std::function<void(Config&)>& change)
{
    std::lock_guard lock(state_->mutex);
    change(state_->config);
}

Config CollectorEmulator::current() const
{
    std::lock_guard lock(state_->mutex);
    return state_->config;
}

std::vector<std::string> CollectorEmulator::commands() const
{
    return state_->server ? state_->server->commands() : std::vector<std::string>();
}

std::vector<std::string> CollectorEmulator::loadedLogFiles() const
{
    std::lock_guard lock(state_->mutex);
    return state_->loadedLogFiles;
}

std::vector<std::string> CollectorEmulator::fixtureConfiguration()
{
    std::vector<std::string> lines;
    // The macro must be a string literal, since it is joined to the file name at compile time. A
    // file that does not open gives an empty list.
    std::ifstream in(COLLECTOR_FIXTURES "/LogCollector.ini");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Turns "MASTERPASSWD abc" into "MASTERPASSWD *". The blank belongs to the compared prefix, so the
// bare word and all other commands come back unchanged.
std::string CollectorEmulator::masked(const std::string& command)
{
    for (const char* word : {"MASTERPASSWD ", "CHNGMASTPASS "})
        if (command.rfind(word, 0) == 0)
            return std::string(word) + "*";
    return command;
}

} // namespace collector
