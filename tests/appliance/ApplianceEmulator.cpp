/*
 * Serves emulated connections over TCP, one thread for each. start prepares the store, fixtures,
 * certificates and password file, then listen opens the socket and launches acceptLoop, which
 * hands each connection to a Session with its own copy of the configuration. Those threads, the
 * restart thread and the test's own calls share one State: mutex covers its records and connection
 * list, restartMutex the restart flags. Shutting down has a fixed order: end a pending restart,
 * stop accepting, then cut and join the connections. A restart repeats only the unlisten and
 * listen halves, so everything start prepared survives it.
 */
#include "tests/appliance/ApplianceEmulator.h"

#include "tests/appliance/EmulatorState.h"
#include "tests/appliance/Session.h"

#include "securechannel/crc32.h"
#include "securechannel/netsock.h"
#include "securechannel/srppasswd.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#if !defined(TAVRIK_APPLIANCE_FIXTURES) || !defined(TAVRIK_APPLIANCE_STATE)
#error "TAVRIK_APPLIANCE_FIXTURES and TAVRIK_APPLIANCE_STATE must name the shipped folders"
#endif

namespace appliance {

namespace {

// Always returns false, so a caller can report and give up in one return statement; a null error
// just drops the reason.
bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

// A name of a kept file that stays inside the files folder.
bool plainName(const std::string& name)
{
    // Refuses the empty name, "a/b", ".." and ".hidden"; "conf.tar" passes.
    return !name.empty() && name.find('/') == std::string::npos && name[0] != '.';
}

// The "[appliance]" record of the state's "system" area: what the state
// says of the appliance replaces the configuration's values.
bool applySystemArea(const Store& store, Config& config, std::string* error)
{
    auto system = store.areas().find("system");
    if (system == store.areas().end())
        return true;
    for (const Record& record : system->second) {
        if (record.header != std::vector<std::string>{"appliance"})
            return fail(error, "system.txt: unknown section " + record.header[0]);
        for (const auto& [key, value] : record.fields) {
            char* end = nullptr;
            long n = std::strtol(value.c_str(), &end, 10);
            // The whole text must be a number: "12" passes and "12a" does not. The empty text
            // needs its own test, because strtol leaves end on the terminator there too.
            const bool number = !value.empty() && *end == '\0';
            // A known key whose value is out of range falls through to the last branch, like an
            // unknown key: "generation=5" is an error, not a value to clamp.
            if (key == "firmware")
                config.firmware = value;
            else if (key == "model")
                config.model = value;
            else if (key == "serial")
                config.serial = value;
            else if (key == "commandVersion" && number && n >= 0 && n <= 99)
                config.commandVersion = static_cast<int>(n);
            else if (key == "generation" && number && n >= 1 && n <= 4)
                config.generation = static_cast<int>(n);
            else
                return fail(error, "system.txt: invalid " + key + "=" + value);
        }
    }
    return true;
}

void acceptLoop(ApplianceEmulator::State& state)
{
    // The second descriptor is the read end of the pipe unlisten writes to; without it, a poll
    // with no timeout would sleep on until the next client came.
    pollfd fds[2] = {{state.listenSocket, POLLIN, 0}, {state.wakePipe[0], POLLIN, 0}};
    while (!state.stopping) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        int socket = net_accept(state.listenSocket, nullptr, 0);
        if (socket < 0)
            continue;
        int noDelay = 1;   // answers go out at once, as an appliance sends them
        if (::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay) != 0) {
            ::close(socket);
            continue;
        }
        // Held to the end of the iteration, so the configuration is copied whole and
        // connection.thread is assigned before the new thread can mark itself done.
        std::lock_guard lock(state.mutex);
        // Threads of finished connections are joined as new ones come.
        for (auto it = state.connections.begin(); it != state.connections.end();) {
            // done is set under the mutex as the thread's last act, so joining here with the mutex
            // held cannot deadlock.
            if (it->done) {
                it->thread.join();
                it = state.connections.erase(it);
            } else {
                ++it;
            }
        }
        int id = ++state.accepted;
        // The new thread keeps a reference to this element, so the container must not move its
        // elements when others are added or erased.
        auto& connection = state.connections.emplace_back();
        connection.socket = socket;
        connection.thread = std::thread([&state, &connection, socket, id, config = state.config] {
            {
                // The inner block destroys the session and both Served objects before the shutdown
                // below, so the connection is no longer counted when that shutdown reaches the
                // client.
                ConnectionCount::Served served(state.connectionCount);
                std::optional<ConnectionCount::Served> together;
                if (config.sharedCount)
                    together.emplace(*config.sharedCount);
                Session(state, config, socket, id).run();
            }
            // Closing and setting the socket to -1 form one step under the mutex; otherwise
            // unlisten could shut down a descriptor number already reused for something else.
            std::lock_guard lock(state.mutex);
            ::shutdown(socket, SHUT_RDWR);
            ::close(socket);
            connection.socket = -1;
            connection.done = true;
        });
    }
}

} // namespace

// One lock covers both the list and the log, so they keep the same order. Only the masked text
// reaches the log, flushed line by line.
void ApplianceEmulator::State::record(int connection, const std::string& line, const std::string& masked)
{
    std::lock_guard lock(mutex);
    commands.push_back({connection, line, masked});
    if (log.is_open())
        log << connection << " " << masked << std::endl;
}

// True when the full time passed, false when the emulator is stopping: sleepFor(500) returns false
// after about 200 ms if unlisten runs then.
bool ApplianceEmulator::State::sleepFor(int ms)
{
    std::unique_lock lock(mutex);
    return !stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping.load(); });
}

bool ApplianceEmulator::State::storePassword(const User& user, const std::string& replacement, std::string* error)
{
    // For a user who must change the password, the file gets the replacement, which is what that
    // login will prove, while the entry in users still holds the old one.
    const std::string& password = user.mustChangePassword ? replacement : user.password;
    std::lock_guard lock(passwdMutex);
    int result = srp_local_update_passwd(user.login.c_str(), password.c_str(), passwdPath.c_str());
    return result == 0 || fail(error, "cannot store the password of " + user.login + " (" + std::to_string(result) + ")");
}

// The CRC is taken from content because bytes has been moved from by then; this relies on content
// being declared before crc.
KeptFile::KeptFile(std::string bytes) : content(std::move(bytes)), crc(compute_crc32(content.data(), content.size()))
{
}

// Takes the caller's CRC as it is, without comparing it with the bytes.
KeptFile::KeptFile(std::string bytes, uint32_t knownCrc) : content(std::move(bytes)), crc(knownCrc)
{
}

// Content held in memory hides a fixture file of the same name. A file from disk is read again at
// each call and not added to files; null means neither source has it.
std::shared_ptr<const KeptFile> ApplianceEmulator::State::keptFile(const std::string& name)
{
    std::string folder;
    {
        std::lock_guard lock(mutex);
        auto it = files.find(name);
        if (it != files.end())
            return it->second;
        // Copied under the lock so that the disk can be read without blocking the other threads.
        folder = config.fixtures;
    }
    if (folder.empty() || !plainName(name))
        return nullptr;
    std::ifstream in(folder + "/files/" + name, std::ios::binary);
    if (!in)
        return nullptr;
    return std::make_shared<const KeptFile>(std::string(std::istreambuf_iterator<char>(in), {}));
}

ApplianceEmulator::ApplianceEmulator(Config config) : state_(std::make_unique<State>())
{
    state_->config = std::move(config);
}

ApplianceEmulator::~ApplianceEmulator()
{
    stop();
    if (state_->ownWorkFolder) {
        // The error_code overload keeps a failed removal from throwing out of the destructor. A
        // folder named by the configuration is left in place.
        std::error_code ec;
        std::filesystem::remove_all(state_->workFolder, ec);
    }
}

bool ApplianceEmulator::start(std::string* error)
{
    State& s = *state_;
    // Also waits for a running restart thread, so nothing else changes the listening socket during
    // the checks below.
    s.endRestart();
    if (s.listenSocket >= 0)
        return fail(error, "already started");
    const Config& config = s.config;
    // Loaded on the first start only: changes made to the store survive a stop and a start. The
    // store is kept only once its system area is accepted, so a start that failed here loads it
    // again.
    if (!config.state.empty() && !s.store) {
        auto store = std::make_unique<Store>();
        if (!store->load(config.state, error) || !applySystemArea(*store, s.config, error))
            return false;
        s.store = std::move(store);
    }
    if (config.generation < 1 || config.generation > 4)
        return fail(error, "generation must be 1 to 4");
    // Unlike the store, the fixtures are read afresh at each start.
    s.fixtures = FixtureTree();
    if (!config.fixtures.empty() && !s.fixtures.load(config.fixtures, error))
        return false;
    // Each start replaces the scenario, so a pointer obtained from monitor() before it is no
    // longer valid.
    s.monitor = config.monitorSize > 0 ? std::make_unique<MonitorScenario>(config.monitorSeed, config.monitorSize)
                                       : nullptr;
    // The login checks the serial that "system property" reports.
    if (s.monitor) {
        s.monitor->properties().setProperty("SerialNumber", config.serial);
        s.monitor->hostActions().setCommandVersion(config.commandVersion);
        s.monitor->ha().setCommandVersion(config.commandVersion);
        s.monitor->pvm().setCommandVersion(config.commandVersion);
    }

    if (s.workFolder.empty()) {
        s.workFolder = config.workFolder;
        if (s.workFolder.empty()) {
            // mkdtemp writes the final name over the X's in place, hence the writable buffer.
            std::string tmpl = (std::filesystem::temp_directory_path() / "appliance-XXXXXX").string();
            if (!::mkdtemp(tmpl.data()))
                return fail(error, "cannot make a temporary folder");
            s.workFolder = tmpl;
            s.ownWorkFolder = true;
        }
    }
    // The certificates live as long as the emulator: clients that trusted
    // them before a stop trust them after a start.
    try {
        if (!s.ca)
            s.ca = config.issuer ? std::make_unique<TestCa>(*config.issuer, config.serial)
                                 : std::make_unique<TestCa>(s.workFolder, config.serial);
    } catch (const std::exception& e) {
        return fail(error, std::string("certificates: ") + e.what());
    }
    s.passwdPath = s.workFolder + "/passwd";
    // The password file and users are rebuilt from the configuration, so a start undoes password
    // changes; restartAfter does not come through here and keeps them.
    std::filesystem::remove(s.passwdPath);
    s.users.clear();
    for (const auto& user : config.users) {
        s.users[user.login] = user;
        if (!s.storePassword(user, config.replacementPassword, error))
            return false;
    }
    if (!config.logPath.empty()) {
        s.log.open(config.logPath, std::ios::app);
        if (!s.log)
            return fail(error, "cannot open the log " + config.logPath);
    }

    {
        std::lock_guard lock(s.restartMutex);
        // Cleared before listening, because restartAfter refuses while ended is set and clients
        // can connect as soon as listen succeeds.
        s.ended = false;
    }
    return s.listen(config.port, error);
}

bool ApplianceEmulator::State::listen(uint16_t on, std::string* error)
{
    net_bound_t* bound = net_bind(config.address.c_str(), on);
    if (!bound)
        return fail(error, "cannot listen on " + config.address + ":" + std::to_string(on));
    listenSocket = bound->socket;
    // The port really bound: with 0 requested, this is the one the system chose, and a restart
    // asks for it again.
    port = bound->port;
    bound->socket = -1;
    net_boundfree(bound);
    if (::pipe(wakePipe) != 0) {
        ::close(listenSocket);
        // A negative listenSocket means "not listening" to start and unlisten, so a failed listen
        // must restore it.
        listenSocket = -1;
        return fail(error, "cannot make a pipe");
    }
    // Must come before the thread starts, or acceptLoop would leave at its first test.
    stopping = false;
    acceptThread = std::thread(acceptLoop, std::ref(*this));
    return true;
}

// Does nothing when not listening, so stop can be called repeatedly.
void ApplianceEmulator::State::unlisten()
{
    if (listenSocket < 0)
        return;
    {
        // Setting the flag under the mutex keeps sleepFor from missing the notification between
        // testing stopping and going to sleep.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    char wake = 1;
    [[maybe_unused]] ssize_t n = ::write(wakePipe[1], &wake, 1);
    acceptThread.join();
    ::close(listenSocket);   // refused from now on, before the connections go
    listenSocket = -1;
    {
        std::lock_guard lock(mutex);
        // Shutdown wakes threads blocked on their sockets; each thread still closes its own
        // descriptor.
        for (auto& connection : connections)
            if (connection.socket >= 0)
                ::shutdown(connection.socket, SHUT_RDWR);
    }
    // No lock here: each connection thread needs the mutex to finish, and with the accept thread
    // joined nothing alters the list.
    for (auto& connection : connections)
        connection.thread.join();
    connections.clear();
    ::close(wakePipe[0]);
    ::close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
}

bool ApplianceEmulator::State::restartAfter(int ms)
{
    std::lock_guard lock(restartMutex);
    if (ended || restarting)
        return false;
    restarting = true;
    // Assigning to a thread that is still joinable would terminate the program. The previous one
    // cleared restarting under restartMutex as its last act, so this join cannot deadlock.
    if (restartThread.joinable())
        restartThread.join();   // the previous restart, finished
    // A separate thread lets even a connection's thread request the restart: unlisten joins those
    // threads, and none can join itself.
    restartThread = std::thread([this, ms] {
        unlisten();
        std::unique_lock wait(restartMutex);
        // With ms at 1000 and a stop after 400, the wait returns true and the port stays closed;
        // only a full timeout leads to listen.
        if (!restartWake.wait_for(wait, std::chrono::milliseconds(ms), [this] { return ended; })) {
            std::string why;
            if (!listen(port, &why)) {
                std::lock_guard recordLock(mutex);
                restartError = why;
            }
        }
        restarting = false;
    });
    return true;
}

void ApplianceEmulator::State::endRestart()
{
    {
        std::lock_guard lock(restartMutex);
        ended = true;
    }
    restartWake.notify_all();
    // Joined after releasing restartMutex, which the restart thread needs to wake up. With ended
    // set, restartAfter cannot start another.
    if (restartThread.joinable())
        restartThread.join();
}

void ApplianceEmulator::stop()
{
    State& s = *state_;
    // Ending the restart first keeps it from listening again after unlisten; the log closes last,
    // once no connection thread can write to it.
    s.endRestart();
    s.unlisten();
    if (s.log.is_open())
        s.log.close();
}

bool ApplianceEmulator::restartAfter(int ms)
{
    return state_->restartAfter(ms);
}

bool ApplianceEmulator::serving() const
{
    std::lock_guard lock(state_->restartMutex);
    // Just after restartAfter returns, the old socket may still be open, so restarting has to be
    // tested as well.
    return state_->listenSocket >= 0 && !state_->restarting;
}

std::string ApplianceEmulator::restartError() const
{
    std::lock_guard lock(state_->mutex);
    return state_->restartError;
}

uint16_t ApplianceEmulator::port() const
{
    return state_->port;
}

const std::string& ApplianceEmulator::address() const
{
    return state_->config.address;
}

void ApplianceEmulator::configure(const std::function<void(Config&)>& change)
{
    std::lock_guard lock(state_->mutex);
    // Runs with the mutex held, so change must not call methods that lock it, such as config().
    change(state_->config);
}

MonitorScenario* ApplianceEmulator::monitor() const
{
    return state_->monitor.get();
}

Config ApplianceEmulator::config() const
{
    std::lock_guard lock(state_->mutex);
    return state_->config;
}

const TestCa& ApplianceEmulator::ca() const
{
    return *state_->ca;
}

std::optional<std::string> ApplianceEmulator::password(const std::string& login) const
{
    std::lock_guard lock(state_->mutex);
    auto it = state_->users.find(login);
    if (it == state_->users.end())
        return std::nullopt;
    return it->second.password;
}

std::vector<ReceivedCommand> ApplianceEmulator::commands() const
{
    std::lock_guard lock(state_->mutex);
    return state_->commands;
}

size_t ApplianceEmulator::commandCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->commands.size();
}

std::vector<UploadedFile> ApplianceEmulator::uploads() const
{
    std::lock_guard lock(state_->mutex);
    std::vector<UploadedFile> files;
    files.reserve(state_->uploads.size());
    // The contents are copied under the lock, so the result stays valid whatever is uploaded
    // later.
    for (const UploadRecord& upload : state_->uploads)
        files.push_back(UploadedFile{upload.name, *upload.content, upload.crcOk});
    return files;
}

std::optional<std::string> ApplianceEmulator::file(const std::string& name) const
{
    std::shared_ptr<const KeptFile> kept = state_->keptFile(name);
    return kept ? std::optional<std::string>(kept->content) : std::nullopt;
}

void ApplianceEmulator::setFile(const std::string& name, const std::string& content)
{
    std::lock_guard lock(state_->mutex);
    // Swaps the pointer rather than editing the bytes: a reader that already holds the old content
    // keeps it intact.
    state_->files[name] = std::make_shared<const KeptFile>(content);
}

int ApplianceEmulator::connectionsOpen() const
{
    return state_->connectionCount.open();
}

int ApplianceEmulator::connectionsPeak() const
{
    return state_->connectionCount.peak();
}

int ApplianceEmulator::connectionsAccepted() const
{
    std::lock_guard lock(state_->mutex);
    return state_->accepted;
}

bool ApplianceEmulator::saveState(const std::string& folder, std::string* error) const
{
    std::lock_guard lock(state_->storeMutex);
    // The store outlives stop, so it can be saved while the emulator is down.
    if (!state_->store)
        return fail(error, "the emulator keeps no configuration store");
    return state_->store->save(folder, error);
}

std::string ApplianceEmulator::defaultFixtures()
{
    return TAVRIK_APPLIANCE_FIXTURES;
}

std::string ApplianceEmulator::defaultState()
{
    return TAVRIK_APPLIANCE_STATE;
}

} // namespace appliance
