#include "tests/autoreport/AutoReportEmulator.h"

#include "tests/autoreport/ServiceLinkServer.h"

#include "commonlib/StringList.h"

#include <openssl/evp.h>

#include <memory>
#include <mutex>

namespace autoreport {

using servicelink::ServiceLinkServer;
using Connection = ServiceLinkServer::Connection;

struct AutoReportEmulator::State : servicelink::ServiceState<Config> {
    std::vector<std::string> pendingDefinitions;
    std::vector<std::string> pendingFilters;
    int reportHashesSent = 0;

    void answer(Connection& connection, const std::string& code, const std::string& text)
    {
        server->answer(connection, code, text);
    }
    void handle(Connection& connection, const std::string& command);
    void download(Connection& connection, const std::vector<std::string>& lines, const char* part, const char* last,
                  const char* hashCode);
};

void AutoReportEmulator::State::download(Connection& connection, const std::vector<std::string>& lines,
                                         const char* part, const char* last, const char* hashCode)
{
    int partLines;
    bool wrongHash = false;
    {
        std::lock_guard lock(mutex);
        partLines = std::max(1, config.partLines);
        if (std::string(hashCode) == "120") {
            wrongHash = config.reportHashMismatches < 0 || reportHashesSent < config.reportHashMismatches;
            ++reportHashesSent;
        }
    }
    size_t at = 0;
    do {
        size_t count = std::min(lines.size() - at, static_cast<size_t>(partLines));
        TStringList chunk;
        for (size_t i = at; i < at + count; ++i)
            chunk.Add(lines[i]);
        at += count;
        answer(connection, at < lines.size() ? part : last, chunk.CommaText());
    } while (at < lines.size());
    std::string hash = hashOf(lines);
    if (wrongHash)
        hash = hashOf({"damaged"});
    answer(connection, hashCode, hash);
}

void AutoReportEmulator::State::handle(Connection& connection, const std::string& command)
{
    const size_t blank = command.find(' ');
    const std::string word = command.substr(0, blank);
    const std::string argument = blank == std::string::npos ? std::string() : command.substr(blank + 1);
    auto linesOf = [](const std::string& commaText) {
        TStringList list;
        list.SetCommaText(commaText);
        return list.Lines();
    };
    auto append = [&](std::vector<std::string>& pending) {
        auto lines = linesOf(argument);
        pending.insert(pending.end(), lines.begin(), lines.end());
    };
    std::unique_lock lock(mutex);
    Documents& documents = config.documents;
    if (word == "STATE") {
        bool databaseError = config.databaseError;
        lock.unlock();
        return databaseError ? answer(connection, "210", "BDDACCESSERROR") : answer(connection, "100", "OK");
    }
    if (word == "VERSION") {
        std::string text = "Major=" + std::to_string(config.major) + " Minor=" + std::to_string(config.minor);
        lock.unlock();
        return answer(connection, "103", text);
    }
    if (word == "GETCONFSERV") {
        TStringList list;
        for (const std::string& line : documents.configuration)
            list.Add(line);
        lock.unlock();
        return answer(connection, "111", list.CommaText());
    }
    if (word == "GETACTIVITY") {
        TStringList list;
        for (const std::string& line : config.activity)
            list.Add(line);
        lock.unlock();
        return answer(connection, "113", list.CommaText());
    }
    if (word == "GETREPORTSERV" || word == "GETFILTERSSERV") {
        const bool reports = word == "GETREPORTSERV";
        std::vector<std::string> lines = reports ? documents.definitions : documents.filters;
        lock.unlock();
        return reports ? download(connection, lines, "115", "116", "120") : download(connection, lines, "118", "119", "121");
    }
    if (word == "SETCONFSERV") {
        documents.configuration = linesOf(argument);
    } else if (word == "SETPARTREPSERV") {
        append(pendingDefinitions);
    } else if (word == "SETENDREPSERV") {
        append(pendingDefinitions);
        documents.definitions = std::move(pendingDefinitions);
        pendingDefinitions.clear();
    } else if (word == "SETPARTFILTERSSERV") {
        append(pendingFilters);
    } else if (word == "SETENDFILTERSSERV") {
        append(pendingFilters);
        documents.filters = std::move(pendingFilters);
        pendingFilters.clear();
    } else if (word == "CRCSHAREPORT" || word == "CRCSHAFILTER") {
        const bool reports = word == "CRCSHAREPORT";
        const bool same = argument == hashOf(reports ? documents.definitions : documents.filters);
        lock.unlock();
        return same ? answer(connection, "100", "OK") : answer(connection, reports ? "204" : "205", "CRCERROR");
    } else if (word != "IMMEXE") {
        lock.unlock();
        return answer(connection, "201", "COMMAND UNKNOWN");
    }
    lock.unlock();
    answer(connection, "100", "OK");
}

AutoReportEmulator::AutoReportEmulator(Config config) : state_(std::make_unique<State>())
{
    state_->config = std::move(config);
}

AutoReportEmulator::~AutoReportEmulator()
{
    stop();
}

bool AutoReportEmulator::start(std::string* error)
{
    State& s = *state_;
    return s.startServer([&s](Connection& connection, const std::string& command) { s.handle(connection, command); },
                         {}, error);
}

void AutoReportEmulator::stop()
{
    if (state_->server)
        state_->server->stop();
}

uint16_t AutoReportEmulator::port() const
{
    return state_->config.port;
}

const std::string& AutoReportEmulator::address() const
{
    return state_->config.address;
}

void AutoReportEmulator::configure(const std::function<void(Config&)>& change)
{
    std::lock_guard lock(state_->mutex);
    change(state_->config);
}

std::vector<std::string> AutoReportEmulator::commands() const
{
    return state_->server ? state_->server->commands() : std::vector<std::string>();
}

std::vector<std::string> AutoReportEmulator::loginLines() const
{
    return state_->server ? state_->server->loginLines() : std::vector<std::string>();
}

Documents AutoReportEmulator::documents() const
{
    std::lock_guard lock(state_->mutex);
    return state_->config.documents;
}

int AutoReportEmulator::connectionsAccepted() const
{
    return state_->server ? state_->server->connectionsAccepted() : 0;
}

int AutoReportEmulator::connectionsLoggedIn() const
{
    return state_->server ? state_->server->connectionsLoggedIn() : 0;
}

bool AutoReportEmulator::pushFile(const std::string& name, const std::string& content, bool part,
                                  const std::string* rawContent)
{
    return state_->server && state_->server->pushFile(name, content, part, rawContent);
}

bool AutoReportEmulator::quit()
{
    return state_->server && state_->server->quit();
}

std::string AutoReportEmulator::answerLine(const std::string& code, const std::string& text) const
{
    return state_->server ? state_->server->answerLine(code, text) : std::string();
}

bool AutoReportEmulator::sendRaw(const std::string& bytes)
{
    return state_->server && state_->server->sendRaw(bytes);
}

std::vector<std::string> AutoReportEmulator::sessionKeys() const
{
    return state_->server ? state_->server->sessionKeys() : std::vector<std::string>();
}

std::string AutoReportEmulator::hashOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    return ServiceLinkServer::toHex(std::string(reinterpret_cast<char*>(digest), length));
}

} // namespace autoreport
