// appliance-emulator: the emulated appliance as a program, for trying a
// client by hand. Logs every command it receives (secrets masked) and runs
// until it is interrupted; a configuration store given with --state is
// written back to its folder then.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/ApplianceLogs.h"
#include "tests/appliance/MonitorScenario.h"
#include "tests/appliance/TestCa.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: appliance-emulator --port N --fixtures DIR [--address A] [--generation G]\n"
                 "         [--protocol TEXT] [--serial S] [--command-version N] [--users FILE]\n"
                 "         [--must-change LOGIN] [--drop-after N] [--log FILE] [--work DIR] [--state DIR]\n"
                 "         [--monitor-size N] [--monitor-seed N] [--monitor-cfg FILE] [--ca-copy FILE]\n"
                 "         [--log-lines N]\n"
                 "  --users: one \"login:password\" per line (default: admin:admin)\n"
                 "  --state: the configuration store's state folder, written back at the end\n"
                 "  --monitor-size: the monitoring scenario of that size (made from --monitor-seed)\n"
                 "                  answers the monitoring commands, the update modules' too\n"
                 "  --log-lines: N lines in every log family, answered by the log commands, the last one\n"
                 "               at the emulator's start (so that the log analyser's \"Today\" shows them)\n"
                 "  --monitor-cfg: writes the trust values into the [Trust] group of the monitor's settings FILE\n"
                 "  --ca-copy: copies \"tavrik.ca\" to FILE (beside the monitor program: <folder>/tavrik.ca)\n");
}

bool number(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text && end && *end == '\0' && out >= low && out <= high;
}

// The users file: "login:password" per line; empty lines are skipped.
bool readUsers(const char* path, std::vector<appliance::User>& users)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "appliance-emulator: cannot read %s\n", path);
        return false;
    }
    users.clear();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            std::fprintf(stderr, "appliance-emulator: %s:%d: not \"login:password\"\n", path, number);
            return false;
        }
        users.emplace_back(line.substr(0, colon), line.substr(colon + 1));
    }
    return true;
}

// The [Trust] group of the monitor's settings for this emulator's certificates.
std::string trustGroup(const appliance::TestCa& ca)
{
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", ca.rootNameHash());
    return "[Trust]\nCaSha1=" + ca.caSha1() + "\nRootNameHash=" + hash + "\nSignerCn=" +
           appliance::TestCa::signerCn() + "\nSignerOu=" + appliance::TestCa::signerOu() + "\n";
}

// Replaces the [Trust] group of an INI file (made with its folders when
// missing) and keeps every other line.
bool writeTrustGroup(const std::string& path, const std::string& group)
{
    std::string kept;
    {
        std::ifstream in(path);
        bool inTrust = false;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == '[')
                inTrust = line.rfind("[Trust]", 0) == 0;
            if (!inTrust)
                kept += line + "\n";
        }
    }
    if (kept.size() >= 2 && kept.compare(kept.size() - 2, 2, "\n\n") != 0)
        kept += "\n";
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::trunc);
    out << kept << group;
    out.close();
    if (!out) {
        std::fprintf(stderr, "appliance-emulator: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool copyCaFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        std::fprintf(stderr, "appliance-emulator: cannot copy %s to %s: %s\n", from.c_str(), to.c_str(),
                     ec.message().c_str());
    return !ec;
}

} // namespace

int main(int argc, char** argv)
{
    appliance::Config config;
    config.logPath = "/dev/stdout";
    bool havePort = false;
    std::string monitorCfg;
    std::string caCopy;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        const char* value = argv[++i];
        long n = 0;
        if (option == "--port" && number(value, 0, 65535, n)) {
            config.port = static_cast<uint16_t>(n);
            havePort = true;
        } else if (option == "--fixtures") {
            config.fixtures = value;
        } else if (option == "--address") {
            config.address = value;
        } else if (option == "--generation" && number(value, 1, 4, n)) {
            config.generation = static_cast<int>(n);
        } else if (option == "--protocol") {
            config.protocol = value;
        } else if (option == "--serial") {
            config.serial = value;
        } else if (option == "--command-version" && number(value, 0, 99, n)) {
            config.commandVersion = static_cast<int>(n);
        } else if (option == "--users") {
            if (!readUsers(value, config.users))
                return 2;
        } else if (option == "--must-change") {
            bool found = false;
            for (auto& user : config.users)
                if (user.login == value)
                    found = user.mustChangePassword = true;
            if (!found) {
                std::fprintf(stderr, "appliance-emulator: no user %s\n", value);
                return 2;
            }
        } else if (option == "--drop-after" && number(value, 0, 1000000, n)) {
            config.dropAfterCommands = static_cast<int>(n);
        } else if (option == "--log") {
            config.logPath = value;
        } else if (option == "--work") {
            config.workFolder = value;
        } else if (option == "--state") {
            config.state = value;
        } else if (option == "--monitor-size" && number(value, 0, 100000, n)) {
            config.monitorSize = static_cast<int>(n);
        } else if (option == "--log-lines" && number(value, 0, 10000000, n)) {
            config.logLines = n;
        } else if (option == "--monitor-seed" && number(value, 0, 2147483647, n)) {
            config.monitorSeed = static_cast<uint32_t>(n);
        } else if (option == "--monitor-cfg") {
            monitorCfg = value;
        } else if (option == "--ca-copy") {
            caCopy = value;
        } else {
            usage();
            return 2;
        }
    }
    if (!havePort || config.fixtures.empty()) {
        usage();
        return 2;
    }

    // Lines of a by-hand emulator end when it starts, so that they are today's.
    config.logStart = appliance::logStartEndingAt(config, static_cast<long long>(std::time(nullptr)));

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);   // its terminal closed: it ends as interrupted, its work folder removed
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);   // every thread started below inherits the mask

    appliance::ApplianceEmulator emulator(config);
    std::string error;
    if (!emulator.start(&error)) {
        std::fprintf(stderr, "appliance-emulator: %s\n", error.c_str());
        return 1;
    }
    // Run by hand, the monitoring scenario also has its update modules, so
    // that a monitor shows the whole appliance.
    if (appliance::MonitorScenario* monitor = emulator.monitor()) {
        monitor->livefeed().setModules(
            {{"Antispam", "Uptodate"}, {"Antivirus", "Uptodate"}, {"Pvm", "Uptodate"}, {"Urlfiltering", "Uptodate"}});
        monitor->livefeed().setDnsServers({"192.0.2.53"});
    }
    const appliance::TestCa& ca = emulator.ca();
    std::string logins;
    for (const auto& user : config.users)
        logins += (logins.empty() ? "" : ", ") + user.login + " (password \"" + user.password + "\")";
    std::ostringstream group;
    std::istringstream lines(trustGroup(ca));
    for (std::string line; std::getline(lines, line);)
        group << "      " << line << "\n";
    // Everything is in place before the banner, which says the emulator is ready.
    std::string done;
    if (!caCopy.empty()) {
        if (!copyCaFile(ca.caPath(), caCopy))
            return 1;
        done += "  CA file copied to " + caCopy + "\n";
    }
    if (!monitorCfg.empty()) {
        if (!writeTrustGroup(monitorCfg, trustGroup(ca)))
            return 1;
        done += "  trust values written into " + monitorCfg + "\n";
    }
    std::fprintf(stderr,
                 "appliance-emulator: listening on %s:%u, generation %d, serial %s\n"
                 "  CA file %s (SHA-1 %s, root name hash %08x, signer CN \"%s\" OU \"%s\")\n"
                 "  for the monitor: that file as \"tavrik.ca\" beside the monitor program, and in monitor.cfg\n%s"
                 "%s  logins: %s\n",
                 emulator.address().c_str(), emulator.port(), config.generation, config.serial.c_str(),
                 ca.caPath().c_str(), ca.caSha1().c_str(), ca.rootNameHash(), appliance::TestCa::signerCn(),
                 appliance::TestCa::signerOu(), group.str().c_str(), done.c_str(), logins.c_str());
    int signal = 0;
    sigwait(&signals, &signal);
    emulator.stop();
    if (!config.state.empty() && !emulator.saveState(config.state, &error)) {
        std::fprintf(stderr, "appliance-emulator: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
