#pragma once

// The authentication module's test host: the library loaded from the program
// folder as a host loads it, and a session on the stateful emulator whose
// "auth" area starts from a given text.

#include "firewall/modules/src/tests/SessionHarness.h"

#include "tests/support/Plugin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace authtest {

// The objects the servers and ports of the windows are chosen from.
inline constexpr const char* kObjects = R"(
[host radius1]
ip=192.168.30.5
[host radius2]
ip=192.168.30.8
[host kdc1]
ip=192.168.30.6
[host dc1]
ip=192.168.30.7
[service radius]
port=1812
proto=udp
[service kerberos]
port=88
proto=udp
)";

// An internal directory that answers, and two time objects in it.
inline constexpr const char* kDirectory = "[directory]\nkind=internal\nState=1\no=corp\ndc=example\nMethod=SRP\n";
inline constexpr const char* kCalendars = R"([calendar office]
dn=cn=office,ou=calendars,o=corp
hours=1;2;3;4;5;6;7
[calendar weekend]
dn=cn=weekend,ou=calendars,o=corp
hours=1;2;3;4;5;6;7
)";

inline TestPlugin& Module()
{
    static TestPlugin module("authmod.so");
    return module;
}

class AuthAreaTest : public sessiontest::ApplianceSessionTest {
protected:
    void Open(int commandVersion, const char* auth = "", const std::function<void(appliance::Config&)>& change = {})
    {
        StartApplianceWithAreas(commandVersion, {{"auth.txt", auth}}, change);
        mark_ = Received().size();
    }
    // The commands received since the last call (or the opening).
    std::vector<std::string> Sent() { return ReceivedSince(mark_); }
    // The "auth" area as the emulator keeps it.
    std::string StoredArea()
    {
        QTemporaryDir folder;
        std::string error;
        EXPECT_TRUE(emulator->saveState(folder.path().toStdString(), &error)) << error;
        QFile file(QDir(folder.path()).filePath("auth.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }
    // Every command as the emulator logs it, secrets masked.
    std::string Logged()
    {
        std::string logged;
        for (const auto& command : emulator->commands())
            logged += command.masked + "\n";
        return logged;
    }

    size_t mark_ = 0;
};

} // namespace authtest
