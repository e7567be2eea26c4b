// The address checked is the address reached: one host text is read the same
// way by the session's connection, the resolver helpers of the object model
// and of the secure channel library, and the ping thread.

#include "console/tasks/OPingTask.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OAddress.h"

#include "commonlib/DottedAddress.h"
#include "platform/HostAddress.h"
#include "securechannel/netaddr.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Answers every request and keeps the addresses asked.
class RecordingProbe : public TPingProbe {
public:
    RecordingProbe(std::mutex& mutex, std::vector<std::string>& asked) : mutex_(mutex), asked_(asked) {}
    bool Echo(const std::string& address, int) override
    {
        std::lock_guard lock(mutex_);
        asked_.push_back(address);
        return true;
    }

private:
    std::mutex& mutex_;
    std::vector<std::string>& asked_;
};

bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000 && !done(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(AddressReached, EveryReaderReachesTheAddressTheTextReadsAs)
{
    // Two appliances whose addresses a leading zero tells apart: read in
    // decimal, ".010" is the first; read as octal, it would be the second.
    appliance::ApplianceFarm farm;
    std::string error;
    appliance::ApplianceEmulator* ten = farm.add(9, {}, &error);
    ASSERT_TRUE(ten) << error;
    appliance::ApplianceEmulator* eight = farm.add(7, {}, &error);
    ASSERT_TRUE(eight) << error;
    const std::string tenAddress = appliance::ApplianceFarm::address(9);
    const std::string base = tenAddress.substr(0, tenAddress.rfind('.') + 1);
    ASSERT_EQ(appliance::ApplianceFarm::address(7), base + "8");

    TTCPClientList list;
    std::vector<std::string> serials;
    list.OnSerialCheck = [&](TTcpClientItem*, void*, const std::string& serial) {
        serials.push_back(serial);
        return true;
    };
    list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };

    struct Case {
        std::string text;
        std::string reaches;   // empty: refused, before any look-up
    };
    const Case cases[] = {
        {base + "10", base + "10"},
        {base + "010", base + "10"},
        {base + "0010", ""},   // a part has at most three digits
        {base + "256", ""},
        {"1.2.3", ""},
        {"0x7f.0.0.1", ""},
        {"0x7f000001", ""},
        {"2130706433", ""},
        {" 1.2.3.4", ""},
        {base + "10 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const bool refused = c.reaches.empty();
        const std::string refusal = platform::notAHostMessage(c.text);
        uint32_t value = 0;
        ASSERT_EQ(ParseIPv4(c.reaches, value), !refused);

        std::string resolved;
        EXPECT_EQ(ResolveHostName(c.text, resolved), !refused);
        EXPECT_EQ(resolved, refused ? refusal : c.reaches);

        std::string name, nameOfReached;
        EXPECT_EQ(ResolveAddress(c.text, name), refused ? false : ResolveAddress(c.reaches, nameOfReached));
        EXPECT_EQ(name, refused ? refusal : nameOfReached);

        EXPECT_EQ(net_resolve(c.text.c_str()), refused ? INADDR_NONE : htonl(value));

        std::mutex mutex;
        std::vector<std::string> echoed;
        std::atomic<bool> reported{false}, reachable{false};
        TCustomPingThread ping(
            c.text,
            [&](TCustomPingThread*, const std::string&, bool result) {
                reachable = result;
                reported = true;
            },
            1);
        ping.Start(std::make_unique<RecordingProbe>(mutex, echoed));
        ASSERT_TRUE(WaitUntil([&] { return reported.load(); }));
        EXPECT_EQ(reachable, !refused);
        {
            std::lock_guard lock(mutex);
            EXPECT_EQ(echoed, refused ? std::vector<std::string>{} : std::vector<std::string>{c.reaches});
        }

        serials.clear();
        const size_t tenHeard = ten->commands().size(), eightHeard = eight->commands().size();
        TFirewallSession session(
            &list, c.text, "admin", "admin", TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
        session.SetTimeOut(TTimeOutKind::Read, 10);
        session.SetTimeOut(TTimeOutKind::Connect, 10);
        std::vector<std::string> socketErrors;
        session.OnStatusChanged = [&](TTcpClientItem*, TConnectionStatus status, const std::string& text) {
            if (status == ConnectionStatus::SocketError)
                socketErrors.push_back(text);
        };
        EXPECT_EQ(session.Connect(), !refused);
        if (refused) {
            EXPECT_EQ(socketErrors, std::vector<std::string>{refusal});
            EXPECT_EQ(ten->commands().size(), tenHeard);
        } else {
            EXPECT_EQ(serials, std::vector<std::string>{appliance::ApplianceFarm::serialOf(9)});
            EXPECT_TRUE(session.Disconnect());
        }
        EXPECT_EQ(eight->commands().size(), eightHeard) << "the appliance of the octal reading was reached";
    }
}

} // namespace
