// Nothing raised inside a module library's export crosses it: the shared
// guard answers the export's failure value, writes the failure to the debug
// log under the library's name and, for an export that opens a window, hides
// the wait window and shows the failure. The real module libraries are loaded
// from the program folder and their exports called on a session of an
// emulated appliance whose wait window fails as it is shown, or with an
// argument the export refuses by raising. The wait window also fails as a
// command hides its progress, so every export that sends raises; a window
// that opens before anything is sent raises as it asks for its texts.

#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/Qos/src/OQosCmd.h"
#include "firewall/modules/filter/src/FilterCmd.h"
#include "firewall/modules/src/bind/OAutoUpdate.h"
#include "firewall/modules/src/bind/SlotHandler.h"
#include "firewall/modules/src/model/OXVpn.h"
#include "firewall/modules/src/network/ODDNS.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"
#include "firewall/modules/src/rules/OQos.h"
#include "firewall/modules/src/rules/OSlot.h"
#include "firewall/modules/src/rules/OUrl.h"
#include "firewall/modules/src/rules/OUrlV5_0.h"
#include "firewall/modules/src/ZELVersion.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/model/DefCertificate.h"
#include "firewall/modules/src/model/DefPKI.h"
#include "firewall/modules/src/model/DefUserRequest.h"
#include "firewall/modules/src/model/OAuth.h"
#include "firewall/modules/src/model/OAuthentication.h"
#include "firewall/modules/src/model/OCalendar.h"
#include "firewall/modules/src/model/OFWUserV2.h"
#include "firewall/modules/src/model/OCertificate.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/network/OFWObjectSelectV5.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OHA.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/ONat.h"
#include "firewall/modules/src/rules/ONatV5_0.h"
#include "firewall/modules/src/rules/OProfils.h"
#include "firewall/modules/src/rules/OZEL.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"
#include "tests/support/Plugin.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

using ::testing::AnyOf;
using ::testing::HasSubstr;

namespace {

// A wait window that raises each time it is shown, and each time a command
// hides its progress, once armed.
class TRaisingWaitForm : public sessiontest::TestWaitForm {
public:
    // The flag is taken by reference, so a window the session already holds starts or stops
    // raising as soon as a test changes the flag; nothing has to be made again.
    explicit TRaisingWaitForm(const bool& armed)
        : armed_(armed)
    {
    }
    void ShowWait(const std::optional<std::string>& text) override
    {
        // The throw comes before the call of the base class, so a show that fails leaves the base
        // window's own record of shows untouched.
        if (armed_)
            throw std::runtime_error("the wait window failed");
        TestWaitForm::ShowWait(text);
    }
    void SetProgressVisible(bool visible) override
    {
        // The text is the same as in ShowWait, so a test can expect one message whether the export
        // fails as it shows the wait window or as its command hides the progress.
        if (armed_)
            throw std::runtime_error("the wait window failed");
        TestWaitForm::SetProgressVisible(visible);
    }

private:
    // Refers to the armed member of the TRaisingUi that made this window, so that object has to
    // outlive the window.
    const bool& armed_;
};

// The session layer's user interface of the test: it records the messages
// shown and makes the raising wait windows.
class TRaisingUi : public sessiontest::TestUi {
public:
    // Hands its own armed member to the window by reference; a copy of the value would freeze the
    // window in the state it was made in. The bool parameter does not matter here.
    std::unique_ptr<IWaitForm> CreateWaitForm(bool) override { return std::make_unique<TRaisingWaitForm>(armed); }
    // Off at first, so that starting the appliance and connecting work as usual. The tests turn it
    // on just before an export is called and off again right after, which keeps their own checks
    // and the next preparation clear of the fault.
    bool armed = false;
};

// The base class supplies the session and the emulated appliance; this fixture adds the user
// interface that raises on demand. Tests follow one order: start the appliance with the fault off,
// arm it, call the export, disarm it, then read the debug log and the messages.
class ExportGuardTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        // Called for its effect: Qt needs the application object before any widget is made, and
        // the session's windows as well as the message boxes are widgets.
        TestApp();
        // The tests find out what an export raised by reading the debug log back through
        // DebugLogText, so the log has to be on before the first call.
        EnableDebugLog();
    }
    // Serves as the switch of the fault and as the record of what the user was shown; both are
    // read and set directly by the tests.
    TRaisingUi raising;
};

// Calls the guard directly with functions that raise, without an appliance or a module library, to
// cover the result kinds bool, number, pointer and void and to check that a normal result passes
// through.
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
                // The lambda names its result type because a body that only throws would be
                // deduced as void. No failure value is given, so the guard is expected to answer
                // the empty value of the type: false here and a null pointer for PointerExport.
                return !GuardedExport("guardtest", "BoolExport", []() -> bool { throw std::runtime_error("no list"); });
            },
            "BoolExport: no list" },
        { "NumberExport",
            [] {
                // A failure value is passed here because the empty value of a number, 0, could be
                // a real answer. The guard must give back the -1 it was handed.
                return GuardedExport("guardtest", "NumberExport", int32_t(-1), []() -> int32_t {
                    throw std::out_of_range("row 7");
                }) == -1;
            },
            "NumberExport: row 7" },
        { "PointerExport",
            [] {
                // The expected log text "std::bad_alloc" is what the standard library's what()
                // answers for this exception, so this case depends on the library's wording and
                // not on a text of the test.
                return GuardedExport("guardtest", "PointerExport", []() -> const char* { throw std::bad_alloc(); })
                    == nullptr;
            },
            "PointerExport: std::bad_alloc" },
        { "VoidExport",
            [] {
                // An int is not derived from std::exception and has no what(), so the guard can
                // log just "unknown error". There is no result to compare either: reaching the
                // return below shows that nothing came out of the guard.
                GuardedExport("guardtest", "VoidExport", [] { throw 42; });
                return true;
            },
            "VoidExport: unknown error" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.call());
        // The log is not emptied between the cases. Each expected text therefore begins with the
        // export's own name, so that a line left by an earlier case cannot satisfy it.
        EXPECT_THAT(DebugLogText(), HasSubstr(c.logged));
    }
    EXPECT_TRUE(raising.messages.empty()) << "an export without a window shows nothing";
    // The path without a failure: 5 comes back unchanged, although -1 was given as the failure
    // value.
    EXPECT_EQ(GuardedExport("guardtest", "Passed", int32_t(-1), [] { return int32_t(5); }), 5);
}

// Checks the window form of the guard. It takes the session as well, since besides logging it has
// to bring down the session's wait window and show the message through the session's user
// interface.
TEST_F(ExportGuardTest, AWindowExportShowsItsFailureAndHidesTheWaitWindow)
{
    StartAppliance();
    // The cast relies on the wait window coming from TRaisingUi, whose windows derive from
    // TestWaitForm. It gives the test access to level, which the interface does not offer here.
    auto* wait = static_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    // Shown twice on purpose: with nested shows, the level of 0 expected below is reached only if
    // the guard undoes them both and not just the last one. The fault is not armed, so these calls
    // succeed.
    wait->ShowWait(std::nullopt);
    wait->ShowWait(std::nullopt);
    EXPECT_FALSE(GuardedWindow("guardtest", "WindowExport", session.get(), [] {
        throw std::runtime_error("the form could not be made");
        // Not reached, but it gives the lambda its bool result type; with the throw alone the
        // result would be deduced as void and there would be no answer to test.
        return true;
    }));
    EXPECT_EQ(wait->level, 0);
    // An assertion that stops the test, because the next lines read messages[0], which does not
    // exist when nothing was shown.
    ASSERT_EQ(raising.messages.size(), 1u);
    EXPECT_EQ(raising.messages[0].kind, 1);
    EXPECT_EQ(raising.messages[0].text, "the form could not be made");
    // The library name given to the guard appears in brackets in the log, and the export name
    // stands before the text of the failure. The two are checked apart, so what lies between them
    // on the line is left open.
    EXPECT_THAT(DebugLogText(), HasSubstr("[guardtest]"));
    EXPECT_THAT(DebugLogText(), HasSubstr("WindowExport: the form could not be made"));
}

// Every library whose window export shows the wait window as it loads: the
// export answers false, the failure is logged and shown, no window stays open.
TEST_F(ExportGuardTest, WindowExportsOfTheModuleLibrariesFailCleanly)
{
    // In this table call hands back the export's own answer, so the expected value is false. The
    // command tables further down use the opposite sense, where true means that the failure value
    // was answered.
    struct Case {
        const char* library;
        const char* name;
        std::function<bool(const TestPlugin&, TFirewallSession*)> call;
    };
    using TWindow = bool (*)(TFirewallSession*);
    auto window = [](const char* name) {
        // The export is found by name alone, so the type given to Get has to be its real
        // signature; a wrong one would still compile and then call the function with the wrong
        // arguments. Capturing name by value copies a pointer to a string literal, which stays
        // valid for the whole run.
        return [name](const TestPlugin& plugin, TFirewallSession* s) { return plugin.Get<TWindow>(name)(s); };
    };
    // A proxy window that reads the profiles itself.
    auto withProfiles = [](const char* name) {
        return [name](const TestPlugin& plugin, TFirewallSession* s) {
            // The null profile list is what makes these windows fetch the profiles from the
            // appliance; that sends a command, and the command meets the armed wait window.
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
                // The handler and the changed variable are passed by address, so they are locals
                // of the lambda that live until the export has returned.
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
    // One connected session serves the whole table. An export that left it unusable after its
    // failure would therefore show up in the cases that follow it, so the order of the rows can
    // matter when a failure is traced.
    StartStatefulAppliance(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestPlugin plugin(c.library);
        // Emptied for each case, so that the message checked at the end belongs to this export and
        // not to the one before.
        raising.messages.clear();
        raising.armed = true;
        // A window left open would be a window the failure did not stop.
        QString opened;
        // A modal window runs its own event loop and would block the test for good. The timer
        // notes the window's name and closes it, which turns a window that should not be there
        // into a failed expectation instead of a test that hangs.
        const QPointer<QTimer> answer = AnswerNextModal([&](QWidget* shown) {
            opened = shown->objectName();
            shown->close();
        });
        EXPECT_FALSE(c.call(plugin, session.get()));
        // Disarmed before anything is checked, so that the fault touches nothing but the export's
        // own call.
        raising.armed = false;
        // The lambda refers to opened, a local of this pass, so a timer that is still waiting must
        // not outlive the pass. If the timer is already gone, the QPointer gives null and the
        // delete does nothing.
        delete answer.data();
        EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
        EXPECT_THAT(DebugLogText(), HasSubstr(std::string(c.name) + ": the wait window failed"));
        // Stops the test when no message came, since back() on an empty vector is undefined.
        ASSERT_FALSE(raising.messages.empty());
        // The last message is compared, so an export may show something else before the failure
        // itself.
        EXPECT_EQ(raising.messages.back().text, "the wait window failed");
    }
}

// The exports of the other module libraries that take the session alone and
// send or show the wait window before any window of theirs opens: false and
// the log line, no window left open.
TEST_F(ExportGuardTest, SessionExportsOfTheOtherModuleLibrariesFailCleanly)
{
    // A library comes with a list of names because these exports share one signature, a session in
    // and a bool out. An export with any other parameter cannot be added here; it needs a table
    // whose rows carry their own call.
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
        // The library is opened once for its whole list of names, whereas the watch for a modal
        // window below is set up again for each export.
        const TestPlugin plugin(c.library);
        for (const char* name : c.names) {
            SCOPED_TRACE(name);
            QString opened;
            // A timer of its own for each export: one that had already answered a window would not
            // notice the next, and opened has to start empty to tell which export was at fault.
            const QPointer<QTimer> answer = AnswerNextModal([&](QWidget* shown) {
                opened = shown->objectName();
                shown->close();
            });
            raising.armed = true;
            EXPECT_FALSE(plugin.Get<bool (*)(TFirewallSession*)>(name)(session.get()));
            // Switched off before the checks, and on again only for the next name, although the
            // same library stays loaded in between.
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
    // Builds a table entry for exports that differ only in the type they fill.
    // Filling<bool>("Proxy_SMTP_State"), for example, calls the export with the address of a bool
    // and gives true when the export answered false.
    return [name](const TestPlugin& plugin, TFirewallSession* s) {
        // Made afresh in each call and value-initialised, so that even a plain type such as bool
        // starts from a known value.
        T object {};
        return !plugin.Get<bool (*)(TFirewallSession*, T*)>(name)(s, &object);
    };
}

// Exports without a window whose commands raise: the failure value and the
// log line, nothing shown.
TEST_F(ExportGuardTest, CommandExportsOfTheModuleLibrariesFailCleanly)
{
    // The exports here do not agree on a failure value: most answer false, AVGetCurrentAvSolution
    // answers 0. Each call therefore does its own comparison and gives true for the expected
    // failure, which lets the loop treat the rows alike.
    struct Case {
        const char* library;
        const char* name;
        std::function<bool(const TestPlugin&, TFirewallSession*)> call; // whether the failure value was answered
    };
    // These locals are captured by reference in the rows below. The std::function copies the
    // lambda but not what it refers to, so they must stay in scope until the loop is done.
    const std::string slotName = "Office", slotComment = "day";
    const TStringList slotText = { "[Filter]" };
    TQosConfig qos;
    // The queue is obtained from qos, which must therefore outlive it. Cmd_QosSet is given the
    // whole configuration, while Cmd_QidAdd and Cmd_QidRemove are given this one queue.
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
    // Started after the table is built but before any row runs; the rows merely store calls, so
    // the session they use is the one passed to them in the loop.
    StartStatefulAppliance(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestPlugin plugin(c.library);
        // Armed after the library is loaded, so loading runs without the fault and the failure can
        // come only from the export itself.
        raising.armed = true;
        EXPECT_TRUE(c.call(plugin, session.get()));
        raising.armed = false;
        EXPECT_THAT(DebugLogText(), HasSubstr(std::string(c.name) + ": the wait window failed"));
    }
    // The messages are not emptied inside the loop, so this one check after it speaks for every
    // row of the table.
    EXPECT_TRUE(raising.messages.empty()) << "an export without a window shows nothing";
}

// Exports without a window that raise on what they are given.
TEST_F(ExportGuardTest, ExportsThatRaiseOnTheirArgumentsAnswerTheirFailureValue)
{
    // The wait window stays unarmed in this test: what raises is the argument, and an armed window
    // could hide that behind its own failure.
    StartStatefulAppliance(9);
    {
        const TestPlugin plugin("qosmod.so");
        using TDecode = void (*)(const TStringList*, void*, TFirewallSession*);
        // The missing list is the argument refused. The export answers nothing, so the test rests
        // on two things: the call returns normally, and the reason stands in the log under the
        // export's name.
        plugin.Get<TDecode>("DecodeQIdList")(nullptr, nullptr, session.get());
        EXPECT_THAT(DebugLogText(), HasSubstr("DecodeQIdList: StringList is not assigned"));
    }
    EXPECT_TRUE(raising.messages.empty());
}


// An answer handler that ignores the answers.
const TAnswerHandler& IgnoredAnswers()
{
    // Static because callers pass its address on as a TModuleCallback. The address stays valid for
    // the rest of the program, however long the receiver keeps it.
    static const TAnswerHandler ignored
        = [](TTcpClientItem*, void*, int32_t, const std::string&, const std::string&, TResponseCategory) {};
    return ignored;
}

// One argument of a module export's call, made from its type: the session for
// the session (and for the variable that holds it), an answer handler that
// ignores the answers when kHandled (else none: the export waits for its
// answers itself), no filter, a plain word for a text, 1 for a number, false
// for a flag, a widget for a host window, the first profile for a profile, a
// named plugin for a plugin and an empty object for any other object (one of
// no other object when it needs one).
template <class P, bool kHandled> class TArgument {
    using V = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;
    // True for the parameter types that need no object of their own: void, the session, the
    // variable holding the session, and a pointer to an answer handler. V is P without reference,
    // const and one pointer level: const std::string* gives std::string, while TFirewallSession**
    // gives TFirewallSession*. A handler taken by reference is not covered, since a reference must
    // have an object to bind to; it gets an empty handler.
    static constexpr bool kNoValue = std::is_void_v<V> || std::is_same_v<V, TFirewallSession>
        || std::is_same_v<V, TFirewallSession*> || (std::is_pointer_v<P> && std::is_same_v<V, TAnswerHandler>);

public:
    // The branches use if constexpr because Reset and Name exist only in these two types; with a
    // plain if, the constructor would not compile for the other ones.
    explicit TArgument(TFirewallSession* session)
        : session_(session)
    {
        // A profile and a plugin are sent by their key and name: the first
        // profile's and a plugin's, so that the command gets as far as the
        // appliance.
        if constexpr (std::is_same_v<V, TProfile>)
            value_.Reset(0);
        else if constexpr (std::is_same_v<V, OZEL::TPluginProperty>)
            value_.Name = "http";
    }
    // Gives exactly the type P, so a reference parameter refers to value_ itself. The order of the
    // tests matters: TFirewallSession* is also a pointer with kNoValue and would become null if
    // that branch came first, and bool is also arithmetic and would become true instead of false.
    P Get()
    {
        if constexpr (std::is_same_v<P, TFirewallSession*>)
            return session_;
        else if constexpr (std::is_same_v<P, TFirewallSession**>)
            return &session_;
        else if constexpr (kHandled && std::is_same_v<P, TModuleCallback>)
            return &IgnoredAnswers();
        else if constexpr (std::is_pointer_v<P> && kNoValue)
            return nullptr;
        else if constexpr (std::is_pointer_v<P>)
            return &value_;
        else if constexpr (std::is_reference_v<P>)
            return value_;
        else if constexpr (std::is_same_v<P, bool>)
            return false;
        else if constexpr (std::is_arithmetic_v<P>)
            return P(1);
        else
            return P {};
    }

private:
    // The branches return different types under one auto. That works because just one of them is
    // compiled for a given V, and its type is then the one value_ is declared with.
    static auto Initial()
    {
        if constexpr (kNoValue)
            return char(0);
        else if constexpr (std::is_same_v<V, std::string>)
            return std::string("web");
        else if constexpr (!std::is_default_constructible_v<V>)
            return V(nullptr); // an object of no other object
        else
            return V {};
    }
    TFirewallSession* session_;
    // Initialised before the constructor's body runs, which then puts the profile's key or the
    // plugin's name into the ready-made object.
    std::conditional_t<kNoValue, char, V> value_ = Initial();
};

// Declared without a body: only the specialisation for function types below exists, so a row whose
// Sig is not of the form R(P...) does not compile. The specialisation splits the signature into
// the result R and the parameters P.
template <class Sig, bool kHandled> struct TExport;
template <class R, class... P, bool kHandled> struct TExport<R(P...), kHandled> {
    // Calls the export with the arguments its types give; whether it answered
    // R(failure...) (an export that answers nothing: whether it returned).
    template <class... F>
    static bool Answers(const TestPlugin& plugin, const char* name, TFirewallSession* session, F... failure)
    {
        // Makes one TArgument per parameter, each from the same session. The sizeof is there just
        // to name P, without which the pack could not be expanded; the comma then yields session.
        // The tuple keeps the objects alive during the call, as Get may hand out addresses inside
        // them.
        std::tuple<TArgument<P, kHandled>...> arguments { ((void)sizeof(P), session)... };
        const auto proc = plugin.Get<R (*)(P...)>(name);
        // The arguments are taken by reference, so the addresses the export receives are those of
        // the objects in the tuple and not of copies.
        return std::apply(
            [&](TArgument<P, kHandled>&... argument) {
                // A void result cannot be compared, so this case is split off at compile time.
                // Coming back from the call counts as success, because an exception that crossed
                // the export would skip the return.
                if constexpr (std::is_void_v<R>) {
                    proc(argument.Get()...);
                    return true;
                } else {
                    // With no failure value given, R() is the empty value: false for bool, 0 for a
                    // number. ObjectEditV5 passes 3 and SlotSelector -1, so their answers are
                    // compared with int32_t(3) and int32_t(-1).
                    return proc(argument.Get()...) == R(failure...);
                }
            },
            arguments);
    }
};

// A row's call: the export named with the signature Sig and made arguments
// (no answer handler); whether it answered its failure value (the empty value
// of its result unless given).
using TExportCall = bool (*)(const TestPlugin&, const char*, TFirewallSession*);
template <class Sig, auto... failure> bool Fails(const TestPlugin& plugin, const char* name, TFirewallSession* session)
{
    // The failure value is a template argument and not a parameter, so each instance has the plain
    // type TExportCall and fits as a function pointer into the constexpr tables below.
    return TExport<Sig, false>::Answers(plugin, name, session, failure...);
}
// The same with an answer handler that ignores the answers.
template <class Sig> bool FailsHandled(const TestPlugin& plugin, const char* name, TFirewallSession* session)
{
    // Passes no failure value on, so the export's answer is compared with the empty value of its
    // result.
    return TExport<Sig, true>::Answers(plugin, name, session);
}

// Closes every modal window shown while it lives and keeps its name (and a
// message box's text), so that no export under test waits for a user.
class TModalCloser {
public:
    // While an export is stuck in a modal window, that window's event loop still runs timers, and
    // that is how the closer gets its turn. The timer repeats, so a second window that opens after
    // the first was closed is dealt with too.
    TModalCloser()
        : timer_(new QTimer(&TestApp()))
    {
        timer_->setInterval(5);
        // The timer is also the context object of the connection. Deleting it ends the connection,
        // so the lambda cannot run with a this that is gone.
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            std::string seen = modal->objectName().toStdString();
            if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal))
                seen += ": " + box->LabMessage->toPlainText().toStdString();
            // Recorded before the window is closed, while its name and text can still be read. A
            // window that survives one attempt is noted again at the next tick, so the list may
            // name it more than once.
            shown.push_back(seen);
            // reject() ends a dialog's exec() with the answer of a cancelled dialog, so the export
            // goes on as if the user had declined. Other windows have no such answer and are
            // simply closed.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer_->start();
    }
    // The application is the timer's parent and would keep it until the end of the run, so the
    // closer deletes it here; from then on no window is closed or recorded.
    ~TModalCloser() { delete timer_; }
    // Not copyable: the timer's lambda holds the address of this object, and two copies would
    // delete the same timer.
    TModalCloser(const TModalCloser&) = delete;
    TModalCloser& operator=(const TModalCloser&) = delete;

    // Filled during the export's call and read afterwards. An entry means that a window opened
    // which a user would have had to answer, even though it was closed at once.
    std::vector<std::string> shown;

private:
    QTimer* timer_;
};

// A translator that raises, once armed, as a window of the system asks for
// its texts (Qt's own classes, whose code is not written to be unwound, get
// theirs).
class TRaisingTranslator : public QTranslator {
public:
    // Kept as a constant because the expectations in ExpectEachExportFails compare with the very
    // text thrown here.
    static constexpr const char* kRaised = "the translation failed";
    // No translation file is loaded, for which the base class would answer that the translator is
    // empty. The texts are decided in code, so it declares itself filled.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char*, const char*, int) const override
    {
        // The context is normally the name of the class that asks. "QDialogButtonBox" begins with
        // Q and is let through, while "TForZelMessageDlg" raises once the translator is armed. A
        // null context is let through as well.
        if (armed && context && context[0] != 'Q')
            throw std::runtime_error(kRaised);
        // A null string tells Qt that this translator has no translation, and Qt goes on to the
        // source text. Disarmed, the translator thus changes nothing in the windows.
        return {};
    }
    bool armed = false;
};

// Consists of pointers alone, so that the large tables can be constexpr. The two last fields may
// be left out; a row that needs just the logging name writes nullptr for raised.
struct TExportRow {
    const char* library;
    const char* name;
    // Receives the library and the name from the loop, so the name in the row serves for the
    // lookup, for the trace and for the log check alike.
    TExportCall call;
    const char* raised = nullptr; // what the export raises, when not the failing window's text
    const char* logged = nullptr; // the export that logs it, when the row's export hands the work to another
};

// Calls each row's export on the session while the wait window raises (and
// the translation, when translator is given): the failure value, the log
// line, the failure shown when window, and no window left for a user.
void ExpectEachExportFails(TRaisingUi& ui, TFirewallSession* session, std::span<const TExportRow> rows,
    const std::string& raised, bool window = false, TRaisingTranslator* translator = nullptr)
{
    for (const TExportRow& row : rows) {
        // The library belongs in the trace because a name alone does not tell the rows apart:
        // EditSlot is an export of filtermod.so, natmod.so, urlmod.so and vpnmod.so.
        SCOPED_TRACE(std::string(row.library) + " " + row.name);
        const TestPlugin plugin(row.library);
        // One closer per row, in place before the export is called, so that the windows it has
        // seen can be charged to this export.
        const TModalCloser closer;
        // Notes how long the log is before the call. If it holds 1200 characters now, substr(1200)
        // below gives just what this row added. Without that, the rows logged as ObjectExists
        // could each pass on the line of an earlier one.
        const size_t logged = DebugLogText().size();
        ui.messages.clear();
        ui.armed = true;
        if (translator)
            translator->armed = true;
        // The answer is stored and not checked at once, so that both faults are switched off
        // before any expectation runs.
        const bool failed = row.call(plugin, row.name, session);
        ui.armed = false;
        if (translator)
            translator->armed = false;
        const std::string log = DebugLogText().substr(logged);
        const std::string what = row.raised ? row.raised : raised;
        // Some exports hand their work to another one whose guard catches the failure first.
        // EditSlot of filtermod.so, for instance, is expected in the log as ManageFilterRules.
        const std::string logger = row.logged ? row.logged : row.name;
        EXPECT_TRUE(failed) << log;
        // Fails for any modal window that appeared, even if the closer got rid of it in time.
        EXPECT_THAT(closer.shown, ::testing::IsEmpty());
        // With the translator armed there are two possible failures, depending on whether the
        // window asks for its texts or the wait window is used first, and either is accepted. A
        // row with a text of its own must fail with that text, so it takes the strict branch.
        if (translator && !row.raised) {
            EXPECT_THAT(log,
                AnyOf(HasSubstr(logger + ": " + what), HasSubstr(logger + ": " + TRaisingTranslator::kRaised)));
        } else {
            EXPECT_THAT(log, HasSubstr(logger + ": " + what));
        }
        if (window) {
            EXPECT_FALSE(ui.messages.empty()) << "the failure is shown";
            // An expectation does not stop the function, so the emptiness is tested again before
            // back() is read. An assertion would avoid this test but would also skip the rows that
            // remain.
            if (!ui.messages.empty()) {
                // Compares the whole text of the last message, unlike the log check, which looks
                // for a part of the new lines. The user must see the failure's own text with
                // nothing added.
                EXPECT_THAT(ui.messages.back().text, AnyOf(what, std::string(TRaisingTranslator::kRaised)));
            }
        }
    }
}

// A small file of the test's own to send (an update, a certificate, a backup
// to restore), named in 8-bit text as the exports take it.
const std::string& FileToSend()
{
    // The file is written on the first call and its path reused afterwards. If the lambda raises,
    // the static stays uninitialised and the next call tries again.
    static const std::string path = [] {
        const QString name = QDir::home().filePath("sent.bin");
        QFile file(name);
        // A file that cannot be written raises here, with its name, before an export is called;
        // otherwise the export would fail for a reason the test is not about.
        if (!file.open(QIODevice::WriteOnly) || file.write("a file to send\n") < 0)
            throw std::runtime_error("cannot write " + name.toStdString());
        // The QFile is destroyed as the lambda ends, which closes it and writes out its buffer, so
        // the content is on disk before an export opens the path.
        return QStringToPath(name).Bytes();   // the exports take the disk's name
    }();
    return path;
}

using TCb = TModuleCallback;
using S = TFirewallSession*;
using Str = const std::string&;
using StrP = const std::string*;
using Path = const TPath&;

// The exports without a window of every module library that send: each
// raises with the wait window, answers its failure value and logs it.
TEST_F(ExportGuardTest, CommandExportsOfEveryModuleLibraryFailCleanly)
{
    using namespace OZEL;
    // Most rows need just the signature, from which the arguments are made. ZELAlarmShow, for
    // example, is called with the session, the address of an empty TZELConfig, the number 1 and a
    // profile reset to 0. Rows with a lambda supply what a type cannot tell; the lambdas capture
    // nothing and so convert to TExportCall. The order counts at the end, where the session is
    // lost.
    static constexpr TExportRow rows[] = {
        { "zelmod.so", "PluginList", Fails<bool(S, TStringList*)> },
        { "zelmod.so", "PluginListByProtocol", Fails<bool(S, TStringList*, Str)> },
        { "zelmod.so", "ZELActivate", Fails<bool(S)> },
        { "zelmod.so", "ZELActivateCallBack", Fails<bool(S, TCb)> },
        { "zelmod.so", "ZELAddressListAdd", Fails<bool(S, TAddressListProperty*, TAddressListKind, TCb)> },
        { "zelmod.so", "ZELAddressListRemove", Fails<bool(S, TAddressListProperty*, TAddressListKind, TCb)> },
        { "zelmod.so", "ZELAddressListShow", Fails<bool(S, TZELConfig*, TAddressListKind)> },
        { "zelmod.so", "ZELAddressListShowCallBack", Fails<bool(S, TZELConfig*, TAddressListKind, TCb)> },
        { "zelmod.so", "ZELAlarmActivateCallBack", Fails<bool(S, TCb)> },
        { "zelmod.so", "ZELAlarmSetCallBack", Fails<bool(TZELConfig*, S, TAlarmProperty*, TProfile*, TCb)> },
        { "zelmod.so", "ZELAlarmShow", Fails<bool(S, TZELConfig*, int32_t, TProfile*)> },
        { "zelmod.so", "ZELAlarmShowCallBack", Fails<bool(S, TZELConfig*, int32_t, TProfile*, TCb)> },
        { "zelmod.so", "ZELConnection", Fails<bool(S, TZELConfig*, TProfile*)> },
        { "zelmod.so", "ZELConnectionCallBack", Fails<bool(S, TZELConfig*, TProfile*, TCb)> },
        { "zelmod.so", "ZELDownloadAlarmClassicationList", Fails<bool(S, TZELConfig*, TProfile*)> },
        { "zelmod.so", "ZELDownloadConfig", Fails<bool(S, TZELConfig*, TProfile*)> },
        { "zelmod.so", "ZELFragment", Fails<bool(S, TZELConfig*)> },
        { "zelmod.so", "ZELHostCallBack", Fails<bool(S, TZELConfig*, TCb)> },
        { "zelmod.so", "ZELFragmentCallBack", Fails<bool(S, TZELConfig*, TCb)> },
        { "zelmod.so", "ZELIPCallBack", Fails<bool(S, TZELConfig*, TCb)> },
        { "zelmod.so", "ZELNatCallBack", Fails<bool(S, TZELConfig*, TCb)> },
        { "zelmod.so", "ZELTcpCallBack", Fails<bool(S, TZELConfig*, TCb)> },
        { "zelmod.so", "ZELHost", Fails<bool(S, TZELConfig*)> },
        { "zelmod.so", "ZELIcmp", Fails<bool(S, TZELConfig*, TProfile*)> },
        { "zelmod.so", "ZELIcmpCallBack", Fails<bool(S, TZELConfig*, TProfile*, TCb)> },
        { "zelmod.so", "ZELInitialize", Fails<bool(S, TZELConfig*)> },
        { "zelmod.so", "ZELInitializeCallBack", Fails<bool(S, TZELConfig*, TCb)> },
        { "zelmod.so", "ZELIP", Fails<bool(S, TZELConfig*)> },
        { "zelmod.so", "ZELUserCallBack", Fails<bool(S, TZELConfig*, TCb)> },
        { "zelmod.so", "ZELNat", Fails<bool(S, TZELConfig*)> },
        { "zelmod.so", "ZELPluginSetCallBack", Fails<bool(S, TPluginProperty*, TZELConfig*, TProfile*, TCb)> },
        { "zelmod.so", "ZELPluginShowCallBack", Fails<bool(S, TProfile*, TCb)> },
        { "zelmod.so", "ZELPluginUploadCallBack", Fails<bool(S, TPluginList*, TZELConfig*, TProfile*, TCb)> },
        { "zelmod.so", "ZELPortProbeAddCallBack", Fails<bool(S, TPortProbeProperty*, TCb)> },
        { "zelmod.so", "ZELPortProbeModifyCallBack", Fails<bool(S, TPortProbeProperty*, TCb)> },
        { "zelmod.so", "ZELPortProbeRemoveCallBack", Fails<bool(S, TPortProbeProperty*, TCb)> },
        { "zelmod.so", "ZELPortProbeShowCallBack", Fails<bool(S, TCb)> },
        { "zelmod.so", "ZELSetAuthorizationBufferSize", Fails<bool(S, int32_t)> },
        { "zelmod.so", "ZELSetLBConnection", Fails<bool(S, bool, TProfile*)> },
        { "zelmod.so", "ZELShow", Fails<bool(S, TZELConfig*, TProfile*)> },
        { "zelmod.so", "ZELShowCallBack", Fails<bool(S, TProfile*, TCb)> },
        { "zelmod.so", "ZELStateful", Fails<bool(S, TZELConfig*)> },
        { "zelmod.so", "ZELStatefulCallBack", Fails<bool(S, TZELConfig*, TCb)> },
        { "zelmod.so", "ZELTCP", Fails<bool(S, TZELConfig*)> },
        { "zelmod.so", "ZELUser", Fails<bool(S, TZELConfig*)> },
        { "zelmod.so", "ZELUploadConfig", Fails<bool(S, TZELConfig*, TProfile*)> },
        { "zelmod.so", "ZELUploadConfigCallBack", Fails<bool(S, TZELConfig*, TProfile*, TCb)> },
        { "authmod.so", "Download", Fails<bool(S, OAuthentication::TAuthProperties*)> },
        { "authmod.so", "Upload", Fails<bool(S, OAuthentication::TAuthProperties*, bool)> },
        { "authmod.so", "DownloadAuthConfig", Fails<bool(S, OAuth::TAuth*)> },
        { "firmwaremod.so", "UpdateActivateCallback", FailsHandled<bool(S, TCb)> },
        { "firmwaremod.so", "UpdateUpload",
            [](const TestPlugin& plugin, const char* name, S s) {
                // A text made from its type would be "web", which names no file of the test. The
                // row gives the path of a real file instead, so that the export has something to
                // send.
                return !plugin.Get<bool (*)(S, StrP)>(name)(s, &FileToSend());
            } },
        { "firmwaremod.so", "UpdateUploadCallback",
            [](const TestPlugin& plugin, const char* name, S s) {
                // Takes the file like the row before, but with the handler that ignores the
                // answers, so the export does not have to wait for them itself.
                return !plugin.Get<bool (*)(S, StrP, TCb)>(name)(s, &FileToSend(), &IgnoredAnswers());
            } },
        { "maintmod.so", "FirewallBackup",
            [](const TestPlugin& plugin, const char* name, S s) {
                const IMaintce::TBackupCategories everything { { 1 } };
                const std::string comment = "nightly", password = "secret";
                // Held in a named variable because the export is given the address of its bytes,
                // which must stay valid during the call.
                const TPath fileName = QStringToPath(QDir::home().filePath("backup.na"));
                using TBackup = bool (*)(S, IMaintce::TBackupCategories, StrP, StrP, StrP, TCb);
                return !plugin.Get<TBackup>(name)(s, everything, &comment, &password, &fileName.Bytes(), nullptr);
            } },
        { "maintmod.so", "FirewallRestore",
            [](const TestPlugin& plugin, const char* name, S s) {
                const IMaintce::TBackupCategories everything { { 1 } };
                const std::string password = "secret";
                using TRestore = bool (*)(S, IMaintce::TBackupCategories, StrP, StrP, TCb);
                return !plugin.Get<TRestore>(name)(s, everything, &password, &FileToSend(), nullptr);
            } },
        { "maintmod.so", "FirewallBackupRaw", Fails<bool(S, StrP, StrP, StrP, StrP, TCb)> },
        { "maintmod.so", "FirewallRestoreRaw",
            [](const TestPlugin& plugin, const char* name, S s) {
                const std::string categories = "all", password = "secret";
                using TRestore = bool (*)(S, StrP, StrP, StrP, TCb);
                return !plugin.Get<TRestore>(name)(s, &categories, &password, &FileToSend(), nullptr);
            } },
        { "pkimod.so", "CertificateAdd",
            [](const TestPlugin& plugin, const char* name, S s) {
                using TAdd = bool (*)(S, TCertificateKind, Str, const TPath&, const TPath&);
                // The kind, the name and the paths are written out because the first path has to
                // lead to an existing file; the second is left empty.
                return !plugin.Get<TAdd>(name)(s, ckCA, "authority", TPath(FileToSend()), TPath());
            } },
        { "hamod.so", "HAHalt", Fails<bool(S)> },
        { "hamod.so", "HAInfo", Fails<bool(S, uint8_t, THAInformation*)> },
        { "hamod.so", "HAInfoCallback", FailsHandled<bool(S, uint8_t, TCb)> },
        { "hamod.so", "PassiveUpdate", Fails<bool(S, uint8_t)> },
        { "hamod.so", "PassiveUpdateCallBack", Fails<bool(S, uint8_t, TCb)> },
        { "hamod.so", "PeerProperties", Fails<bool(S, THAPeer*)> },
        { "hamod.so", "PeerPropertiesCallback", FailsHandled<bool(S, TCb)> },
        { "hamod.so", "Properties", Fails<bool(S, THAProperties*)> },
        { "hamod.so", "StateGet", Fails<bool(S, TCb)> },
        { "hamod.so", "Synchronize", Fails<bool(S, TCb)> },
        { "ldapmod.so", "Check", Fails<bool(S, bool)> },
        { "ldapmod.so", "CheckEx", Fails<bool(S, std::string&, bool, bool)> },
        { "ldapmod.so", "LDAPDownloadConfig", Fails<bool(S, TLdapInfo*, uint8_t)> },
        { "ldapmod.so", "LDAPShow", Fails<bool(S, TLdapInfo*)> },
        { "ldapmod.so", "State", Fails<bool(S, bool&)> },
        { "logmod.so", "LogSMTPServerState", Fails<bool(S, bool&)> },
        { "objectsmod.so", "ObjectsDBLoadV5", Fails<bool(S, OFWObjectsV5_0::TFWObjectConfig*, bool)> },
        { "objectsmod.so", "ObjectsDBSaveV5", Fails<bool(S, OFWObjectsV5_0::TFWObjectConfig*)> },
        { "objectsmod.so", "LoadObjectsCallbackV5", Fails<bool(S, const TAnswerHandler&)> },
        { "objectsmod.so", "SaveHostGroupsCallbackV5",
            Fails<bool(S, OFWObjectsV5_0::TFWObjectConfig*, const TAnswerHandler&)> },
        { "objectsmod.so", "ActivateServiceGroupsCallbackV5", Fails<bool(S, const TAnswerHandler&)> },
        { "objectsmod.so", "DownloadCalendarList", Fails<bool(TCalendarList*, S)> },
        { "objectsmod.so", "DownloadCalendarListV5", Fails<bool(TCalendarList*, S)> },
        { "objectsmod.so", "UserCreate", Fails<bool(S, Str, Str, Str)> },
        { "objectsmod.so", "UserCreateV5", Fails<bool(S, Str, Str, Str)> },
        { "objectsmod.so", "UserShow", Fails<bool(S, Str, TStringList*)> },
        { "objectsmod.so", "UserShowV5", Fails<bool(S, Str, TStringList*)> },
        { "objectsmod.so", "UserList", Fails<bool(S, uint8_t, Str, TStringList*)> },
        { "objectsmod.so", "UserListV5", Fails<bool(S, uint8_t, Str, TSections*)> },
        { "objectsmod.so", "UserUpdate", Fails<bool(S, Str, uint8_t, Str, Str)> },
        { "objectsmod.so", "UserUpdateV5", Fails<bool(S, Str, uint8_t, Str, Str)> },
        { "objectsmod.so", "UserPassword", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserPasswordV5", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserRemove", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserRemoveV5", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserGroupCreate", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserGroupCreateV5", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserGroupRemove", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserGroupRemoveV5", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserGroupAddUser", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserGroupDelUserV5", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserGroupShow", Fails<bool(S, Str, TStringList*)> },
        { "objectsmod.so", "UserGroupList", Fails<bool(S, Str, TStringList*)> },
        { "objectsmod.so", "UserGroupDescription", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserCertificateShow", Fails<bool(S, Str, TStringList*)> },
        { "objectsmod.so", "UserCertificateRevokeAll", Fails<bool(S)> },
        { "objectsmod.so", "UserRequestApprove", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserRequestRemoveV5", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserRequestShow", Fails<bool(S, Str, TStringList*)> },
        { "objectsmod.so", "UserUpdateOptionsV5", Fails<bool(S, Str, Str, Str, Str)> },
        { "objectsmod.so", "UserGroupDescriptionV5", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserGroupAddUserV5", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserGroupDelUser", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserGroupListV5", Fails<bool(S, Str, TSections*)> },
        { "objectsmod.so", "UserGroupShowV5", Fails<bool(S, Str, TStringList*)> },
        { "objectsmod.so", "UserRequestShowV5", Fails<bool(S, Str, TUserRequest*)> },
        { "objectsmod.so", "UserRequestApproveV5", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserRequestRemove", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserRequestUpdate", Fails<bool(S, Str, Str, Str)> },
        { "objectsmod.so", "UserRequestUpdateV5", Fails<bool(S, Str, Str, Str)> },
        { "objectsmod.so", "UserCertificateShowV5", Fails<bool(S, Str, TStringList*)> },
        { "objectsmod.so", "UserCertificateGet", Fails<bool(S, Str, Path, bool)> },
        { "objectsmod.so", "UserCertificateGetV5", Fails<bool(S, Str, Path, bool)> },
        { "objectsmod.so", "UserCertificateRevoke", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserCertificateRevokeV5", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserCertificateRevokeAllV5", Fails<bool(S)> },
        { "objectsmod.so", "UserCertificateSign", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserCertificateSignV5", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserCertificateCreateRequest", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserCertificateCreateRequestV5", Fails<bool(S, Str)> },
        { "objectsmod.so", "UserCertificateCreatePKCS12", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserCertificateCreatePKCS12V5", Fails<bool(S, Str, Str)> },
        { "objectsmod.so", "UserPasswordWithMethodAndHashV5", Fails<bool(S, Str, Str, uint8_t, uint8_t)> },
        { "objectsmod.so", "LoadHostGroupsCallbackV5", Fails<bool(S, const TAnswerHandler&)> },
        { "objectsmod.so", "SaveObjectsCallbackV5",
            Fails<bool(S, OFWObjectsV5_0::TFWObjectConfig*, const TAnswerHandler&)> },
        { "objectsmod.so", "ActivateNetworkGroupsCallbackV5", Fails<bool(S, const TAnswerHandler&)> },
        { "objectsmod.so", "UserExists", Fails<bool(Str, S)>, nullptr, "ObjectExists" },
        { "objectsmod.so", "HostExists", Fails<bool(Str, S)>, nullptr, "ObjectExists" },
        { "objectsmod.so", "ServiceGroupExists", Fails<bool(Str, S)>, nullptr, "ObjectExists" },
        { "objectsmod.so", "RangeExists", Fails<bool(Str, S)>, nullptr, "ObjectExists" },
        { "objectsmod.so", "NetworkExists", Fails<bool(Str, S)>, nullptr, "ObjectExists" },
        { "objectsmod.so", "ProtocolExists", Fails<bool(Str, S)>, nullptr, "ObjectExists" },
        { "objectsmod.so", "UserGroupExists", Fails<bool(Str, S)>, nullptr, "ObjectExists" },
        { "objectsmod.so", "GroupExists", Fails<bool(Str, S)>, nullptr, "ObjectExists" },
        { "objectsmod.so", "LoadNetworkGroupsCallbackV5", Fails<bool(S, const TAnswerHandler&)> },
        { "objectsmod.so", "LoadServiceGroupsCallbackV5", Fails<bool(S, const TAnswerHandler&)> },
        { "objectsmod.so", "ActivateObjectsCallbackV5", Fails<bool(S, const TAnswerHandler&)> },
        { "objectsmod.so", "ActivateHostGroupsCallbackV5", Fails<bool(S, const TAnswerHandler&)> },
        { "objectsmod.so", "SaveNetworkGroupsCallbackV5",
            Fails<bool(S, OFWObjectsV5_0::TFWObjectConfig*, const TAnswerHandler&)> },
        { "objectsmod.so", "SaveServiceGroupsCallbackV5",
            Fails<bool(S, OFWObjectsV5_0::TFWObjectConfig*, const TAnswerHandler&)> },
        { "pkimod.so", "CertificateInternal", Fails<bool(S, Str)> },
        { "pkimod.so", "PKICRLGet", Fails<bool(S, Path)> },
        { "pkimod.so", "PKIGetCACertificate", Fails<bool(S, Path)> },
        { "pkimod.so", "CertificateInternalRevoke", Fails<bool(S)> },
        { "pkimod.so", "CertificateList", Fails<bool(S, TCertificateKind, TStringList*)> },
        { "pkimod.so", "CertificateRemove", Fails<bool(S, Str)> },
        { "pkimod.so", "CertificateShow", Fails<bool(S, Str, TStringList*)> },
        { "pkimod.so", "PKICRLCreate", Fails<bool(S, Str)> },
        { "pkimod.so", "PKICRLShow", Fails<bool(S, TStringList*)> },
        { "pkimod.so", "PKIInitialize",
            Fails<bool(S, Str, Str, Str, Str, Str, Str, int32_t, int32_t, int32_t, int32_t, int32_t, Str)> },
        { "pkimod.so", "PKIProperties", Fails<bool(S, TPKIProperties*)> },
        { "pkimod.so", "PKIRemove", Fails<bool(S, Str, bool)> },
        { "pkimod.so", "PKIRequestApprove", Fails<bool(S, Str, Str)> },
        { "pkimod.so", "PKIRequestRemove", Fails<bool(S, Str)> },
        { "pkimod.so", "PKIRequestRemoveIfExists", Fails<bool(S, Str)> },
        { "pkimod.so", "PKIRequestShow", Fails<bool(S, Str, TStringList*)> },
        { "pkimod.so", "PKIShowCACertificate", Fails<bool(S, TStringList*)> },
        { "pkimod.so", "PKIShowConfiguration", Fails<bool(S, TStringList*)> },
        { "pkimod.so", "PKIUpdate", Fails<bool(S, int32_t, int32_t, int32_t)> },
        { "systemmod.so", "SystemProp", Fails<bool(S, TCb)> },
        { "systemmod.so", "SystemReboot", Fails<bool(S, TCb)> },
        { "systemmod.so", "SystemCloneCallBack", FailsHandled<bool(S, TCb)> },
        { "systemmod.so", "SystemCloneDump", Fails<bool(S, uint8_t, TCb)> },
        { "systemmod.so", "SystemDate", Fails<bool(S, TCb)> },
        { "systemmod.so", "SystemDateGet", Fails<bool(S, TDateTime*)> },
        { "systemmod.so", "SystemTimeZoneGet", Fails<bool(S, std::string*, std::string*, std::string*)> },
        { "systemmod.so", "SystemTimeZoneGetCallBack", FailsHandled<bool(S, TCb)> },
        { "urlmod.so", "ActivateUrlGroupConfigCallBack", Fails<bool(S, TCb)> },
        { "urlmod.so", "DownloadUrlGroupConfigCallBackV5", Fails<bool(S, TCb)> },
        { "urlmod.so", "UploadUrlGroupConfig", Fails<bool(S, TUrlGroupConfig*)> },
        { "urlmod.so", "UploadUrlGroupConfigV5", Fails<bool(S, TUrlGroupConfig*)> },
        { "urlmod.so", "UploadUrlGroupConfigCallBack", Fails<bool(S, TUrlGroupConfig*, TCb)> },
        { "urlmod.so", "UploadUrlGroupConfigCallBackV5", Fails<bool(S, TUrlGroupConfig*, TCb)> },
        // Last: these end the session as their command goes out.
        { "systemmod.so", "SystemClone", Fails<bool(S)> },
        { "systemmod.so", "SystemHalt", Fails<bool(S)> },
    };
    // An administrator with every right.
    StartAppliance([](appliance::Config& c) {
        c.commandVersion = 9;
        c.state = appliance::ApplianceEmulator::defaultState();
        c.users = { appliance::User("admin", "admin", {}) };
    });
    // Connecting happens before the fault is armed. The test stops if it fails, since without a
    // connection the exports could answer their failure value for quite another reason than the
    // wait window; the trace is printed to tell why.
    ASSERT_TRUE(session->Connect()) << Trace();
    ExpectEachExportFails(raising, session.get(), rows, "the wait window failed");
    EXPECT_TRUE(raising.messages.empty()) << "an export without a window shows nothing";
}


// The exports of every module library that open a window: each raises with
// the wait window or, when its window opens before anything is sent, with
// the window's texts; it answers its failure value, logs the failure and shows
// it, and no window stays open.
TEST_F(ExportGuardTest, WindowExportsOfEveryModuleLibraryFailCleanly)
{
    using namespace OZEL;
    using Text = std::string*;
    using Host = QWidget*;
    using Slot = TStringList*;
    using Object = TFWObjectV2**;
    using TShowWebUpdate = bool (*)(S, int32_t, StrP, bool, StrP, const TVersion*);
    // Rows with a fifth field name the export that logs the failure in place of the one called.
    // Where a fourth field is given, the export is expected to raise on its arguments with that
    // text, and the translator's text is not accepted for it.
    static constexpr TExportRow rows[] = {
        { "authmod.so", "LaunchAuthConfigClient", Fails<bool(Host, S)> },
        { "checkmod.so", "CheckConfigurationAndDelete", Fails<bool(S, uint8_t, Str, Str, Str, bool, bool)> },
        { "filtermod.so", "EditSlot", Fails<bool(S, Text, Text, int32_t, Slot, uint8_t)>, nullptr, "ManageFilterRules" },
        { "filtermod.so", "ManageFilterRules", Fails<bool(S, Text, Text, uint8_t, uint8_t, TFilterConfig*, int32_t, uint8_t)> },
        { "filtermod.so", "FilterShow", Fails<bool(S, OFilterV5_0::TFilterServiceList*)> },
        { "hamod.so", "LaunchHighAvailabilitySetup", Fails<bool(S, TNetworkConfig*, Text)> },
        { "ldapmod.so", "SetupLDAPConfiguration", Fails<bool(S*)> },
        { "natmod.so", "EditSlot", Fails<bool(S, Text, Text, int32_t, Slot, uint8_t)>, nullptr, "ManageNatRules" },
        { "natmod.so", "ManageNatRules", Fails<bool(S, Text, Text, uint8_t, uint8_t, TNatConfig*, int32_t)> },
        { "objectsmod.so", "ObjectSelect",
            [](const TestPlugin& plugin, const char* name, S s) {
                // The request is built by hand because it has to say what is selected, here
                // networks. No filter is involved in this export; the row expects the failure to
                // be logged by ObjectSelectCustom, which the next row calls directly.
                TFWObjectV2Select request(skNetworks, 0, 0, ssLocal);
                return !plugin.Get<bool (*)(S, TFWObjectV2Select*)>(name)(s, &request);
            },
            nullptr, "ObjectSelectCustom" },
        { "objectsmod.so", "ObjectSelectCustom",
            [](const TestPlugin& plugin, const char* name, S s) {
                TFWObjectV2Select request(skNetworks, 0, 0, ssLocal);
                // The filter answers through its reference parameter, and this one lets each
                // object be shown. It is a named variable because the export takes its address.
                const TObjectFilterEvent everything = [](TFWObjectV2&, bool& show) { show = true; };
                using TSelect = bool (*)(S, TFWObjectV2Select*, const TObjectFilterEvent*);
                return !plugin.Get<TSelect>(name)(s, &request, &everything);
            } },
        // A caller that gives no slot for the object or no request gets a refusal, not an abort.
        { "objectsmod.so", "HostCreationWizardV2",
            [](const TestPlugin& plugin, const char* name, S s) {
                // Fails would not do here: for a parameter of type TFWObjectV2** it passes the
                // address of a null pointer, which is a usable slot. The null slot itself has to
                // be written out.
                return !plugin.Get<bool (*)(S, Object)>(name)(s, nullptr);
            },
            "the object slot is missing" },
        { "objectsmod.so", "ObjectSelectCustom",
            [](const TestPlugin& plugin, const char* name, S s) {
                using TSelect = bool (*)(S, TFWObjectV2Select*, const TObjectFilterEvent*);
                // The same holds for the request, for which a made argument would be the address
                // of an object. This is the second row for this export: the one above has it fail
                // at its window, this one at its argument.
                return !plugin.Get<TSelect>(name)(s, nullptr, nullptr);
            },
            "the selection request is missing" },
        { "objectsmod.so", "HostObjectSelectV5", Fails<bool(S, TFWObjectSelectConfig*, uint8_t, const void*)> },
        { "objectsmod.so", "ServiceObjectSelectV5", Fails<bool(S, TFWObjectSelectConfig*)>, nullptr,
            "ServiceObjectSelectFilterV5" },
        { "objectsmod.so", "ServiceObjectSelectFilterV5", Fails<bool(S, TFWObjectSelectConfig*, const TStringList*)> },
        { "objectsmod.so", "ObjectEditV5",
            Fails<int32_t(S, uint8_t, uint8_t, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool),
                3> },
        { "objectsmod.so", "ConfigCalendarsV5", Fails<bool(S)> },
        { "pkimod.so", "LaunchRequestList", Fails<bool(S, int32_t)> },
        { "routemod.so", "RouteConfiguration", Fails<bool(S)> },
        { "slotsmod.so", "SlotSelector", Fails<int32_t(TSlotConfig*, StrP, int32_t), -1> },
        { "slotsmod.so", "ReactivateRules", Fails<bool(uint8_t, uint8_t*)> },
        { "systemmod.so", "EditBootPartition", Fails<bool(S, int32_t*)> },
        { "urlmod.so", "EditSlot", Fails<bool(S, Text, Text, int32_t, Slot, uint8_t)>, nullptr, "ManageUrlRules" },
        { "urlmod.so", "ManageUrlRules", Fails<bool(S, Text, Text, uint8_t, uint8_t, TUrlConfig*, int32_t)> },
        { "urlmod.so", "EditUrlConfigV5", Fails<bool(S, OUrlV5_0::TUrlConfig*, TUrlGroupConfig*, Text)> },
        { "urlmod.so", "UrlGroupSelect", Fails<bool(S, Text, bool*, bool, bool, int32_t, int32_t)> },
        { "vpnmod.so", "Edit", Fails<bool(S, Text, Text, int32_t, Slot, uint8_t, void*, int32_t, Slot)> },
        { "vpnmod.so", "EditSlot", Fails<bool(S, Text, Text, int32_t, Slot, uint8_t)>, nullptr, "Edit" },
        { "vpnmod.so", "PreSharedKeyConfiguration", Fails<bool(S)> },
        { "vpnmod.so", "CertificatesConfiguration", Fails<bool(S)> },
        { "vpnmod.so", "CertificatesConfigurationClient", Fails<bool(Host, S)> },
        { "vpnmod.so", "CertificateChoose", Fails<bool(int32_t, TCertificate*, S, StrP)> },
        { "vpnmod.so", "PPTPConfiguration", Fails<bool(S)> },
        { "vulnmod.so", "PVMConfiguration", Fails<bool(S)> },
        { "webupdatemod.so", "WebUpdateCK",
            [](const TestPlugin& plugin, const char* name, S s) {
                // A number made from its type would be 1. The row passes 99 so that the export
                // refuses the kind, and the expected text repeats the number, which shows that the
                // value given reached the check.
                return !plugin.Get<TShowWebUpdate>(name)(s, 99, nullptr, false, nullptr, nullptr);
            },
            "unknown update kind 99" },
        { "zelmod.so", "LaunchZELConfiguration", Fails<bool(S, int32_t)> },
        { "zelmod.so", "LaunchZELConfigurationClient", Fails<bool(Host, S)> },
        { "zelmod.so", "LaunchZELConfigurationWithoutSend", Fails<bool(S, TZELConfig*)> },
    };
    TRaisingTranslator translator;
    // Installed while it is still disarmed, so that starting the appliance and connecting see
    // ordinary texts. Qt asks the translator installed last first, so once armed this one is
    // reached before any other.
    QCoreApplication::installTranslator(&translator);
    StartAppliance([](appliance::Config& c) {
        c.commandVersion = 9;
        c.state = appliance::ApplianceEmulator::defaultState();
        c.users = { appliance::User("admin", "admin", {}) };
    });
    // As in the command test, a failed connection ends the test here, before the wait window and
    // the translator are armed.
    ASSERT_TRUE(session->Connect()) << Trace();
    // Passing true for window makes a shown message part of each row's check, and passing the
    // translator lets the helper arm it together with the wait window and accept the text of
    // either.
    ExpectEachExportFails(raising, session.get(), rows, "the wait window failed", true, &translator);
    // Taken out before the local translator goes out of scope, so that the application does not
    // ask an object of this test for the texts of later ones.
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
