// Nothing raised inside a module library's export crosses it: the shared
// guard answers the export's failure value, writes the failure to the debug
// log under the library's name and, for an export that opens a window, hides
// the wait window and shows the failure. The real module libraries are loaded
// from the program folder and their exports called on a session of an
// emulated appliance whose wait window fails as it is shown, or with an
// argument the export refuses by raising.

#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/StringList.h"
#include "compo/tests/TestApp.h"
#include "tests/support/Plugin.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using ::testing::HasSubstr;

namespace {

// A wait window that raises each time it is shown once armed.
class TRaisingWaitForm : public sessiontest::TestWaitForm {
public:
    explicit TRaisingWaitForm(const bool& armed)
        : armed_(armed)
    {
    }
    void ShowWait(const std::optional<std::string>& text) override
    {
        if (armed_)
            throw std::runtime_error("the wait window failed");
        TestWaitForm::ShowWait(text);
    }

private:
    const bool& armed_;
};

// The session layer's user interface of the test: it records the messages
// shown and makes the raising wait windows.
class TRaisingUi : public sessiontest::TestUi {
public:
    std::unique_ptr<IWaitForm> CreateWaitForm(bool) override { return std::make_unique<TRaisingWaitForm>(armed); }
    bool armed = false;
};

class ExportGuardTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        EnableDebugLog();
    }
    TRaisingUi raising;
};

TEST_F(ExportGuardTest, TheGuardAnswersTheFailureValueAndLogsWhatWasRaised)
{
    struct Case {
        const char* name;
        std::function<bool()> call; // whether the failure value was answered
        const char* logged;
    };
    const Case cases[] = {
        { "BoolExport",
            [] {
                return !GuardedExport("guardtest", "BoolExport", []() -> bool { throw std::runtime_error("no list"); });
            },
            "BoolExport: no list" },
        { "NumberExport",
            [] {
                return GuardedExport("guardtest", "NumberExport", int32_t(-1), []() -> int32_t {
                    throw std::out_of_range("row 7");
                }) == -1;
            },
            "NumberExport: row 7" },
        { "PointerExport",
            [] {
                return GuardedExport("guardtest", "PointerExport", []() -> const char* { throw std::bad_alloc(); })
                    == nullptr;
            },
            "PointerExport: std::bad_alloc" },
        { "VoidExport",
            [] {
                GuardedExport("guardtest", "VoidExport", [] { throw 42; });
                return true;
            },
            "VoidExport: unknown error" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.call());
        EXPECT_THAT(DebugLogText(), HasSubstr(c.logged));
    }
    EXPECT_TRUE(raising.messages.empty()) << "an export without a window shows nothing";
    EXPECT_EQ(GuardedExport("guardtest", "Passed", int32_t(-1), [] { return int32_t(5); }), 5);
}

TEST_F(ExportGuardTest, AWindowExportShowsItsFailureAndHidesTheWaitWindow)
{
    StartAppliance();
    auto* wait = static_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    wait->ShowWait(std::nullopt);
    wait->ShowWait(std::nullopt);
    EXPECT_FALSE(GuardedWindow("guardtest", "WindowExport", session.get(), [] {
        throw std::runtime_error("the form could not be made");
        return true;
    }));
    EXPECT_EQ(wait->level, 0);
    ASSERT_EQ(raising.messages.size(), 1u);
    EXPECT_EQ(raising.messages[0].kind, 1);
    EXPECT_EQ(raising.messages[0].text, "the form could not be made");
    EXPECT_THAT(DebugLogText(), HasSubstr("[guardtest]"));
    EXPECT_THAT(DebugLogText(), HasSubstr("WindowExport: the form could not be made"));
}

// Every library whose window export shows the wait window as it loads: the
// export answers false, the failure is logged and shown, no window stays open.
TEST_F(ExportGuardTest, WindowExportsOfTheModuleLibrariesFailCleanly)
{
    struct Case {
        const char* library;
        const char* name;
        std::function<bool(const TestPlugin&, TFirewallSession*)> call;
    };
    using TWindow = bool (*)(TFirewallSession*);
    auto window = [](const char* name) {
        return [name](const TestPlugin& plugin, TFirewallSession* s) { return plugin.Get<TWindow>(name)(s); };
    };
    const Case cases[] = {
        { "antispammod.so", "AntiSpamConfiguration", window("AntiSpamConfiguration") },
        { "antivirusmod.so", "AVConfig", window("AVConfig") },
        { "autoupdatemod.so", "SetupAutoUpdateConfiguration", window("SetupAutoUpdateConfiguration") },
        { "checkmod.so", "CheckConfiguration",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                using TCheck = bool (*)(TFirewallSession*, uint8_t, const std::string&, const std::string&, bool);
                return plugin.Get<TCheck>("CheckConfiguration")(s, 1, "web", "CONFIG OBJECT CHECK name=web", true);
            } },
        { "ddnsmod.so", "LaunchDynaDNSConfig", window("LaunchDynaDNSConfig") },
        { "dnsmod.so", "LaunchDNSConfiguration", window("LaunchDNSConfiguration") },
        { "networkmod.so", "NetworkConfiguration", window("NetworkConfiguration") },
        { "ntpmod.so", "LaunchNTPConfiguration", window("LaunchNTPConfiguration") },
        { "proxymod.so", "ProxyGlobalConfiguration", window("ProxyGlobalConfiguration") },
        { "qosmod.so", "LaunchQosConfiguration", window("LaunchQosConfiguration") },
        { "snmpmod.so", "LaunchSnmpConfiguration", window("LaunchSnmpConfiguration") },
        { "urlmod.so", "UrlGroupsEdit", window("UrlGroupsEdit") },
    };
    StartStatefulAppliance(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestPlugin plugin(c.library);
        raising.messages.clear();
        raising.armed = true;
        // A window left open would be a window the failure did not stop.
        QString opened;
        const QPointer<QTimer> answer = AnswerNextModal([&](QWidget* shown) {
            opened = shown->objectName();
            shown->close();
        });
        EXPECT_FALSE(c.call(plugin, session.get()));
        raising.armed = false;
        delete answer.data();
        EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
        EXPECT_THAT(DebugLogText(), HasSubstr(std::string(c.name) + ": the wait window failed"));
        ASSERT_FALSE(raising.messages.empty());
        EXPECT_EQ(raising.messages.back().text, "the wait window failed");
    }
}

// Exports without a window that raise on what they are given.
TEST_F(ExportGuardTest, ExportsThatRaiseOnTheirArgumentsAnswerTheirFailureValue)
{
    StartStatefulAppliance(9);
    {
        const TestPlugin plugin("qosmod.so");
        using TDecode = void (*)(const TStringList*, void*, TFirewallSession*);
        plugin.Get<TDecode>("DecodeQIdList")(nullptr, nullptr, session.get());
        EXPECT_THAT(DebugLogText(), HasSubstr("DecodeQIdList: StringList is not assigned"));
    }
    EXPECT_TRUE(raising.messages.empty());
}

} // namespace
