// Nothing raised inside a module library's export crosses it: the shared
// guard answers the export's failure value, writes the failure to the debug
// log under the library's name and, for an export that opens a window, hides
// the wait window and shows the failure. The real module libraries are loaded
// from the program folder and their exports called on a session of an
// emulated appliance whose wait window fails as it is shown, or with an
// argument the export refuses by raising. The wait window also fails as a
// command hides its progress, so every export that sends raises.

#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/Qos/src/OQosCmd.h"
#include "firewall/modules/src/bind/OAutoUpdate.h"
#include "firewall/modules/src/bind/SlotHandler.h"
#include "firewall/modules/src/model/OXVpn.h"
#include "firewall/modules/src/network/ODDNS.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"
#include "firewall/modules/src/rules/OQos.h"
#include "firewall/modules/src/rules/OSlot.h"
#include "firewall/modules/src/rules/OUrl.h"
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
#include <vector>

using ::testing::HasSubstr;

namespace {

// A wait window that raises each time it is shown, and each time a command
// hides its progress, once armed.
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
    void SetProgressVisible(bool visible) override
    {
        if (armed_)
            throw std::runtime_error("the wait window failed");
        TestWaitForm::SetProgressVisible(visible);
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
    // A proxy window that reads the profiles itself.
    auto withProfiles = [](const char* name) {
        return [name](const TestPlugin& plugin, TFirewallSession* s) {
            return plugin.Get<bool (*)(TFirewallSession*, TProfileList*)>(name)(s, nullptr);
        };
    };
    const Case cases[] = {
        { "antispammod.so", "AntiSpamConfiguration", window("AntiSpamConfiguration") },
        { "antivirusmod.so", "AVConfig", window("AVConfig") },
        { "antivirusmod.so", "LaunchAntivirusConfiguration",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                plugin.Get<void (*)(TFirewallSession*)>("LaunchAntivirusConfiguration")(s);
                return false; // answers nothing: the log line and the message tell
            } },
        { "autoupdatemod.so", "SetupAutoUpdateConfiguration", window("SetupAutoUpdateConfiguration") },
        { "checkmod.so", "CheckConfiguration",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                using TCheck = bool (*)(TFirewallSession*, uint8_t, const std::string&, const std::string&, bool);
                return plugin.Get<TCheck>("CheckConfiguration")(s, 1, "web", "CONFIG OBJECT CHECK name=web", true);
            } },
        { "ddnsmod.so", "LaunchDynaDNSConfig", window("LaunchDynaDNSConfig") },
        { "dhcpmod.so", "LaunchDHCPConfiguration",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                plugin.Get<void (*)(TFirewallSession*)>("LaunchDHCPConfiguration")(s);
                return false; // answers nothing: the log line and the message tell
            } },
        { "dnsmod.so", "LaunchDNSConfiguration", window("LaunchDNSConfiguration") },
        { "networkmod.so", "NetworkConfiguration", window("NetworkConfiguration") },
        { "networkmod.so", "NetworkConfigV5",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                return plugin.Get<bool (*)(TFirewallSession*, uint8_t)>("NetworkConfigV5")(s, 0);
            } },
        { "ntpmod.so", "LaunchNTPConfiguration", window("LaunchNTPConfiguration") },
        { "proxymod.so", "ProxyGlobalConfiguration", window("ProxyGlobalConfiguration") },
        { "proxymod.so", "HttpProxyConfiguration", withProfiles("HttpProxyConfiguration") },
        { "proxymod.so", "LaunchProxyPop3", withProfiles("LaunchProxyPop3") },
        { "proxymod.so", "FTPProxyConfiguration", withProfiles("FTPProxyConfiguration") },
        { "proxymod.so", "LaunchProxySmtp", withProfiles("LaunchProxySmtp") },
        { "qosmod.so", "LaunchQosConfiguration", window("LaunchQosConfiguration") },
        { "slotsmod.so", "SlotManager",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                TSlotHandler handler;
                handler.Caption = "Filter slot selection";
                handler.Kind = kSlotKindFilter;
                int32_t changed = -1;
                using TManager = bool (*)(TFirewallSession*, TSlotHandler*, int32_t*);
                return plugin.Get<TManager>("SlotManager")(s, &handler, &changed);
            } },
        { "slotsmod.so", "SlotScheduler",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                return plugin.Get<bool (*)(TFirewallSession*, uint8_t)>("SlotScheduler")(s, kSlotKindFilter);
            } },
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

// The exports of the other module libraries that take the session alone and
// send or show the wait window before any window of theirs opens: false and
// the log line, no window left open.
TEST_F(ExportGuardTest, SessionExportsOfTheOtherModuleLibrariesFailCleanly)
{
    struct Case {
        const char* library;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        { "authmod.so", { "LaunchAuthConfig" } },
        { "filtermod.so", { "EditImplicitRules" } },
        { "firmwaremod.so", { "UpdateActivate" } },
        { "hamod.so", { "HARunning", "HASynchronize" } },
        { "ldapmod.so", { "LDAPInitialized" } },
        { "logmod.so", { "LogConfiguration" } },
        { "mailsetupmod.so", { "LaunchMailConfiguration" } },
        { "objectsmod.so", { "ObjectDBEditor", "UserRequestList", "UserRequestListV5" } },
        { "pkimod.so", { "LaunchPKIConfiguration", "PKIInitialized", "PKIRequestList" } },
        { "routemod.so", { "RouteActivateCancel", "RouteConfiguration" } },
        { "systemmod.so", { "LoadSystemDatas", "SystemClearLed" } },
    };
    StartStatefulAppliance(9);
    for (const Case& c : cases) {
        const TestPlugin plugin(c.library);
        for (const char* name : c.names) {
            SCOPED_TRACE(name);
            QString opened;
            const QPointer<QTimer> answer = AnswerNextModal([&](QWidget* shown) {
                opened = shown->objectName();
                shown->close();
            });
            raising.armed = true;
            EXPECT_FALSE(plugin.Get<bool (*)(TFirewallSession*)>(name)(session.get()));
            raising.armed = false;
            delete answer.data();
            EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
            EXPECT_THAT(DebugLogText(), HasSubstr(std::string(name) + ": the wait window failed"));
        }
    }
}

// An export of the session and one object it fills, false on failure.
template <class T> std::function<bool(const TestPlugin&, TFirewallSession*)> Filling(const char* name)
{
    return [name](const TestPlugin& plugin, TFirewallSession* s) {
        T object {};
        return !plugin.Get<bool (*)(TFirewallSession*, T*)>(name)(s, &object);
    };
}

// Exports without a window whose commands raise: the failure value and the
// log line, nothing shown.
TEST_F(ExportGuardTest, CommandExportsOfTheModuleLibrariesFailCleanly)
{
    struct Case {
        const char* library;
        const char* name;
        std::function<bool(const TestPlugin&, TFirewallSession*)> call; // whether the failure value was answered
    };
    const std::string slotName = "Office", slotComment = "day";
    const TStringList slotText = { "[Filter]" };
    TQosConfig qos;
    TQosId* queue = qos.AddQId("web", qtPriq);
    const std::string components = "Antispam";
    const Case cases[] = {
        { "antivirusmod.so", "AVGetCurrentAvState",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                return !plugin.Get<bool (*)(TFirewallSession*)>("AVGetCurrentAvState")(s);
            } },
        { "antivirusmod.so", "AVGetCurrentAvSolution",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                return plugin.Get<uint8_t (*)(TFirewallSession*)>("AVGetCurrentAvSolution")(s) == 0; // none
            } },
        { "autoupdatemod.so", "GetAutoUpdateStatus", Filling<TAutoUpdateMonitoring>("GetAutoUpdateStatus") },
        { "autoupdatemod.so", "LaunchAutoUpdate",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                return !plugin.Get<bool (*)(TFirewallSession*, const std::string*)>("LaunchAutoUpdate")(s, &components);
            } },
        { "ddnsmod.so", "LoadConfigList", Filling<TDDNSConfigList>("LoadConfigList") },
        { "networkmod.so", "NetworkLoad",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                TNetworkConfig config;
                using TLoad = bool (*)(TFirewallSession*, TNetworkConfig*, TModuleCallback);
                return !plugin.Get<TLoad>("NetworkLoad")(s, &config, nullptr);
            } },
        { "networkmod.so", "NetworkLoadV5",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                ONetworkV5_0::TNetworkConfig config;
                using TLoad = bool (*)(TFirewallSession*, ONetworkV5_0::TNetworkConfig*, TModuleCallback);
                return !plugin.Get<TLoad>("NetworkLoadV5")(s, &config, nullptr);
            } },
        { "networkmod.so", "NetworkInterfaceLimitSetPPTP",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                using TLimit = bool (*)(TFirewallSession*, int32_t);
                return !plugin.Get<TLimit>("NetworkInterfaceLimitSetPPTP")(s, 4);
            } },
        { "mailpolicymod.so", "LoadMailGroupsAsString",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                std::string text;
                using TLoad = bool (*)(TFirewallSession*, std::string&);
                return !plugin.Get<TLoad>("LoadMailGroupsAsString")(s, text);
            } },
        { "proxymod.so", "Proxy_SMTP_State", Filling<bool>("Proxy_SMTP_State") },
        { "sslvpnmod.so", "GetXvpConfig", Filling<TXVpnConfig>("GetXvpConfig") },
        { "urlmod.so", "UrlGroupList", Filling<TUrlGroupConfig>("UrlGroupList") },
        { "urlmod.so", "DownloadUrlGroupConfig", Filling<TUrlGroupConfig>("DownloadUrlGroupConfig") },
        { "urlmod.so", "DownloadUrlGroupConfigV5", Filling<TUrlGroupConfig>("DownloadUrlGroupConfigV5") },
        { "urlmod.so", "UrlGroupSetBaseInfos", Filling<std::string>("UrlGroupSetBaseInfos") },
        { "urlmod.so", "DownloadUrlGroupConfigCallBack",
            [](const TestPlugin& plugin, TFirewallSession* s) {
                using TDownload = bool (*)(TFirewallSession*, TModuleCallback);
                return !plugin.Get<TDownload>("DownloadUrlGroupConfigCallBack")(s, nullptr);
            } },
        { "slotsmod.so", "SlotList",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                TSlotConfig slotList;
                using TList = bool (*)(TFirewallSession*, TSlotConfig*, uint8_t, uint8_t);
                return !plugin.Get<TList>("SlotList")(s, &slotList, kSlotKindFilter, 0);
            } },
        { "slotsmod.so", "SlotUpload",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                using TUpload = bool (*)(TFirewallSession*, uint8_t, int32_t, const std::string*, const std::string*,
                    const TStringList*, TModuleCallback, uint8_t, uint8_t);
                return !plugin.Get<TUpload>("SlotUpload")(
                    s, kSlotKindFilter, 3, &slotName, &slotComment, &slotText, nullptr, 0, 0);
            } },
        { "slotsmod.so", "SlotActivate",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                using TActivate = bool (*)(TFirewallSession*, uint8_t, int32_t, TModuleCallback, uint8_t);
                return !plugin.Get<TActivate>("SlotActivate")(s, kSlotKindFilter, 1, nullptr, 0);
            } },
        { "slotsmod.so", "SlotReactivate",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                return !plugin.Get<bool (*)(TFirewallSession*, uint8_t, uint8_t)>("SlotReactivate")(
                    s, kSlotKindFilter, 0);
            } },
        { "qosmod.so", "LoadQosConfiguration",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                TQosConfig config;
                using TLoad = bool (*)(TFirewallSession*, TQosConfig*, uint8_t);
                return !plugin.Get<TLoad>("LoadQosConfiguration")(s, &config, cmMinimal);
            } },
        { "qosmod.so", "Cmd_QosActivate",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                return !plugin.Get<bool (*)(TFirewallSession*, TModuleCallback)>("Cmd_QosActivate")(s, nullptr);
            } },
        { "qosmod.so", "Cmd_QosSet",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                using TSet = bool (*)(TFirewallSession*, TQosConfig*, TModuleCallback);
                return !plugin.Get<TSet>("Cmd_QosSet")(s, &qos, nullptr);
            } },
        { "qosmod.so", "Cmd_QidList",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                return !plugin.Get<bool (*)(TFirewallSession*, TModuleCallback)>("Cmd_QidList")(s, nullptr);
            } },
        { "qosmod.so", "Cmd_QidAdd",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                using TAdd = bool (*)(TFirewallSession*, TQosId*, bool, TModuleCallback);
                return !plugin.Get<TAdd>("Cmd_QidAdd")(s, queue, false, nullptr);
            } },
        { "qosmod.so", "Cmd_QidRemove",
            [&](const TestPlugin& plugin, TFirewallSession* s) {
                using TRemove = bool (*)(TFirewallSession*, TQosId*, bool, TModuleCallback);
                return !plugin.Get<TRemove>("Cmd_QidRemove")(s, queue, false, nullptr);
            } },
    };
    StartStatefulAppliance(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestPlugin plugin(c.library);
        raising.armed = true;
        EXPECT_TRUE(c.call(plugin, session.get()));
        raising.armed = false;
        EXPECT_THAT(DebugLogText(), HasSubstr(std::string(c.name) + ": the wait window failed"));
    }
    EXPECT_TRUE(raising.messages.empty()) << "an export without a window shows nothing";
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
