/*
 * Checks the exact command text that a manager sends to an appliance, and that it refuses values
 * which would break a command. Emulated appliances record the lines they receive, so the tests
 * compare with what really arrived. The order matters: add an emulator, log in, bind a manager
 * with setConnId(), call it, then let the event loop run until the line is recorded. One test runs
 * a table of calls and their lines; the other shows that refused calls send nothing.
 */
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/tests/EmulatedAppliances.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The emulators are a member, and each test gets a new fixture object, so commands recorded in one
// test are not counted in another.
class MonitorCmdMgrTest : public ::testing::Test
{
protected:
    // What the emulator received last after call, on a manager bound to a
    // logged-in connection of the emulator of index.
    std::string sent(appliance::ApplianceEmulator& emulator, int connId, const std::function<void(MonitorCmdMgr&)>& call)
    {
        MonitorCmdMgr manager;
        manager.setConnId(connId);
        // Commands from the login and from earlier cases are already recorded, so only growth past
        // this count shows that the call sent something.
        const size_t before = emulator.commands().size();
        call(manager);
        // The command arrives while events are processed, so a check right after the call could
        // come too early. The wait ends as soon as the count grows, or after 5000 ms; the text
        // returned then matches no expected line, and the case fails with a readable reason.
        if (!QTest::qWaitFor([&] { return emulator.commands().size() > before; }, 5000))
            return "<nothing sent>";
        // The last line is the right one as long as the call sends a single command and nothing
        // else talks to this emulator meanwhile.
        return emulator.commands().back().line;
    }

    EmulatedAppliances appliances;
};

} // namespace

TEST_F(MonitorCmdMgrTest, BuildsEveryCommandLine)
{
    appliance::ApplianceEmulator* current = appliances.add(0);
    // The second emulator gets a lower command version, because haState() and
    // alarmClassification() word their commands differently for older appliances.
    appliance::ApplianceEmulator* older = appliances.add(1, [](appliance::Config& c) { c.commandVersion = 7; });
    ASSERT_TRUE(current && older);
    const int currentId = appliances.login(0);
    const int olderId = appliances.login(1);
    // Without a connection each case would wait out its full five seconds, so a failed login ends
    // the test here.
    ASSERT_GT(currentId, 0);
    ASSERT_GT(olderId, 0);

    // The single-digit parts show that the command pads with zeros: 2026-03-04 05:06:07. The
    // logDownload case captures both moments by reference, and they live until the table has been
    // run.
    const QDateTime first(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QDateTime last(QDate(2026, 3, 5), QTime(23, 59, 0));
    // A row ties a call to the complete line it must produce, so a changed word, letter case,
    // quote or blank fails it.
    struct Case {
        const char* method;
        int version;   // 9 or 7
        // Stored as a function so that sent() can run it later, on a manager that is already
        // bound.
        std::function<void(MonitorCmdMgr&)> call;
        // Quoting is part of the expected text and differs by command: connections() puts the host
        // address in quotes, flushState() sends its address bare.
        const char* line;
    };
    // Special values change the shape of a line. connections() leaves out empty arguments and also
    // drops a slot level without a rule, which leaves "monitor connection " with its blank at the
    // end. For alarmGet() -1 means no number while 0 is sent, and logGet() turns -1 into all. An
    // empty name makes flushBlacklist() flush all. pvmForceList() takes 0 as os and 1 as service;
    // 2 leaves type= empty. The id 3405691582 is above 2^31 = 2147483648 and must be printed
    // unsigned, not as a negative number.
    const Case cases[] = {
        {"monitorHost", 9, [](MonitorCmdMgr& m) { m.monitorHost(); }, "monitor host"},
        {"monitorConnection", 9, [](MonitorCmdMgr& m) { m.monitorConnection("host=\"10.0.0.1\""); },
         "monitor connection host=\"10.0.0.1\""},
        {"connections all", 9,
         [](MonitorCmdMgr& m) { m.connections("10.0.0.1", "in", "out", "2", "7", "rt1", "q1"); },
         "monitor connection host=\"10.0.0.1\" srcifname=\"in\" dstifname=\"out\" slotlevel=2 ruleid=7 "
         "rtidname=\"rt1\" qidname=\"q1\""},
        {"connections slot level without rule", 9, [](MonitorCmdMgr& m) { m.connections("", "", "", "2", "", "", ""); },
         "monitor connection "},
        {"connections queue only", 9, [](MonitorCmdMgr& m) { m.connections("", "", "", "", "", "", "q 1"); },
         "monitor connection qidname=\"q 1\""},
        {"monitorUser", 9, [](MonitorCmdMgr& m) { m.monitorUser(); }, "monitor user"},
        {"monitorServices", 9, [](MonitorCmdMgr& m) { m.monitorServices(); }, "monitor services"},
        {"monitorAutoupdate", 9, [](MonitorCmdMgr& m) { m.monitorAutoupdate(); }, "monitor autoupdate"},
        {"monitorInterface", 9, [](MonitorCmdMgr& m) { m.monitorInterface(); }, "monitor interface"},
        {"monitorGprs", 9, [](MonitorCmdMgr& m) { m.monitorGprs(); }, "monitor gprs"},
        {"monitorQos", 9, [](MonitorCmdMgr& m) { m.monitorQos(); }, "monitor qos"},
        {"alarmGet -1", 9, [](MonitorCmdMgr& m) { m.alarmGet(-1); }, "monitor alarm get"},
        {"alarmGet 0", 9, [](MonitorCmdMgr& m) { m.alarmGet(0); }, "monitor alarm get 0"},
        {"alarmGetLastId", 9, [](MonitorCmdMgr& m) { m.alarmGetLastId(); }, "monitor alarm get lastid"},
        {"logLastId", 9, [](MonitorCmdMgr& m) { m.logLastId("filter"); }, "monitor log filter lastid"},
        {"logGet all", 9, [](MonitorCmdMgr& m) { m.logGet("vpn", -1); }, "monitor log vpn all"},
        {"logGet from", 9, [](MonitorCmdMgr& m) { m.logGet("vpn", 1200); }, "monitor log vpn 1200"},
        {"logDownload", 9, [&](MonitorCmdMgr& m) { m.logDownload("alarm", first, last); },
         "log download name=alarm first=\"2026-03-04 05:06:07\" last=\"2026-03-05 23:59:00\""},
        {"vpnDownLimit", 9, [](MonitorCmdMgr& m) { m.vpnDownLimit(500); }, "log downlimit name=vpn number=500"},
        {"systemDownLimit", 9, [](MonitorCmdMgr& m) { m.systemDownLimit(20); }, "log downlimit name=system number=20"},
        {"monitorStat", 9, [](MonitorCmdMgr& m) { m.monitorStat(); }, "monitor stat"},
        {"systemProperty", 9, [](MonitorCmdMgr& m) { m.systemProperty(); }, "system property"},
        {"systemIdent", 9, [](MonitorCmdMgr& m) { m.systemIdent(); }, "system ident"},
        {"systemClone", 9, [](MonitorCmdMgr& m) { m.systemClone(); }, "system clone"},
        {"monitorPolicy", 9, [](MonitorCmdMgr& m) { m.monitorPolicy(); }, "monitor policy"},
        {"securityInspectionConfigList", 9, [](MonitorCmdMgr& m) { m.securityInspectionConfigList(); },
         "CONFIG SECURITYINSPECTION CONFIG LIST"},
        {"mailFilteringList", 9, [](MonitorCmdMgr& m) { m.mailFilteringList(); }, "CONFIG MAILFILTERING LIST"},
        {"sslFilteringList", 9, [](MonitorCmdMgr& m) { m.sslFilteringList(); }, "CONFIG SSLFILTERING LIST"},
        {"urlFilteringList", 9, [](MonitorCmdMgr& m) { m.urlFilteringList(); }, "CONFIG URLFILTERING LIST"},
        {"monitorGetSa", 9, [](MonitorCmdMgr& m) { m.monitorGetSa(); }, "monitor getsa"},
        {"monitorGetSpd", 9, [](MonitorCmdMgr& m) { m.monitorGetSpd(); }, "monitor getspd"},
        {"monitorAntivirus", 9, [](MonitorCmdMgr& m) { m.monitorAntivirus(); }, "monitor antivirus"},
        {"haPeerProperty", 9, [](MonitorCmdMgr& m) { m.haPeerProperty(); }, "ha peerproperty"},
        {"haInfo peer", 9, [](MonitorCmdMgr& m) { m.haInfo(true); }, "ha info peer"},
        {"haInfo", 9, [](MonitorCmdMgr& m) { m.haInfo(false); }, "ha info"},
        {"haState newer", 9, [](MonitorCmdMgr& m) { m.haState(); }, "config ha state"},
        {"haState older", 7, [](MonitorCmdMgr& m) { m.haState(); }, "ha state"},
        {"configHaShow", 9, [](MonitorCmdMgr& m) { m.configHaShow(); }, "config ha show"},
        {"haCheckSync", 9, [](MonitorCmdMgr& m) { m.haCheckSync(); }, "ha checksync"},
        {"monitorFilter", 9, [](MonitorCmdMgr& m) { m.monitorFilter(); }, "monitor filter"},
        {"monitorRaid", 9, [](MonitorCmdMgr& m) { m.monitorRaid(); }, "monitor raid"},
        {"cryptoCardAll", 9, [](MonitorCmdMgr& m) { m.cryptoCardAll(); }, "monitor cryptocard all"},
        {"pvmState", 9, [](MonitorCmdMgr& m) { m.pvmState(); }, "config pvm state"},
        {"pvmVuln", 9, [](MonitorCmdMgr& m) { m.pvmVuln(); }, "monitor pvm vuln"},
        {"pvmInfo", 9, [](MonitorCmdMgr& m) { m.pvmInfo(); }, "monitor pvm info"},
        {"pvmService", 9, [](MonitorCmdMgr& m) { m.pvmService(); }, "monitor pvm service"},
        {"pvmOs", 9, [](MonitorCmdMgr& m) { m.pvmOs(); }, "monitor pvm os"},
        {"pvmProduct", 9, [](MonitorCmdMgr& m) { m.pvmProduct(); }, "monitor pvm product"},
        {"pvmStat", 9, [](MonitorCmdMgr& m) { m.pvmStat(); }, "monitor pvm stat"},
        {"pvmHost", 9, [](MonitorCmdMgr& m) { m.pvmHost(); }, "monitor pvm host"},
        {"pvmDataFamily", 9, [](MonitorCmdMgr& m) { m.pvmDataFamily(); }, "config pvm data family"},
        {"pvmForceList os", 9, [](MonitorCmdMgr& m) { m.pvmForceList(0); }, "monitor pvm force list type=os"},
        {"pvmForceList service", 9, [](MonitorCmdMgr& m) { m.pvmForceList(1); },
         "monitor pvm force list type=service"},
        {"pvmForceList other", 9, [](MonitorCmdMgr& m) { m.pvmForceList(2); }, "monitor pvm force list type="},
        {"pvmHostByPvmId", 9, [](MonitorCmdMgr& m) { m.pvmHostByPvmId(1234); }, "monitor pvm hostbypvmid pvmid=1234"},
        {"pvmHostByProduct", 9, [](MonitorCmdMgr& m) { m.pvmHostByProduct("openssh"); },
         "monitor pvm hostbyproduct productname=openssh"},
        {"pvmHostByService", 9, [](MonitorCmdMgr& m) { m.pvmHostByService("ssh"); },
         "monitor pvm hostbyservice servicename=ssh"},
        {"pvmHostByOs", 9, [](MonitorCmdMgr& m) { m.pvmHostByOs("Linux"); }, "monitor pvm hostbyos osname=Linux"},
        {"pvmHostData", 9, [](MonitorCmdMgr& m) { m.pvmHostData("42"); }, "monitor pvm hostdata hostid=42"},
        {"blackListShow", 9, [](MonitorCmdMgr& m) { m.blackListShow(); }, "monitor addresslist show Type=BlackList"},
        {"whiteListShow", 9, [](MonitorCmdMgr& m) { m.whiteListShow(); }, "monitor addresslist show Type=WhiteList"},
        {"antispamVrShow", 9, [](MonitorCmdMgr& m) { m.antispamVrShow(); }, "config antispam vr show"},
        {"antispamDnsblShow", 9, [](MonitorCmdMgr& m) { m.antispamDnsblShow(); }, "config antispam dnsbl show"},
        {"dnsServerList", 9, [](MonitorCmdMgr& m) { m.dnsServerList(); }, "config dns server list"},
        {"alarmClassification newer", 9, [](MonitorCmdMgr& m) { m.alarmClassification(); },
         "config securityinspection common alarm list type=classification"},
        {"alarmClassification older", 7, [](MonitorCmdMgr& m) { m.alarmClassification(); },
         "config zel alarm list type=classification"},
        {"timezoneGet", 9, [](MonitorCmdMgr& m) { m.timezoneGet(); }, "system timezone get"},
        {"logDiskList", 9, [](MonitorCmdMgr& m) { m.logDiskList(); }, "SYSTEM LOGDISK LIST"},
        {"logDiskState", 9, [](MonitorCmdMgr& m) { m.logDiskState(); }, "SYSTEM LOGDISK STATE"},
        {"monitorDhcp", 9, [](MonitorCmdMgr& m) { m.monitorDhcp(); }, "MONITOR DHCP"},
        {"addToBlacklist", 9, [](MonitorCmdMgr& m) { m.addToBlacklist("10.0.0.66", 3600); },
         "monitor addresslist add type=blacklist name1=10.0.0.66 timeout=3600"},
        {"flushBlacklist name", 9, [](MonitorCmdMgr& m) { m.flushBlacklist("10.0.0.66"); },
         "monitor flush addresslist type=BlackList Name1=10.0.0.66"},
        {"flushBlacklist all", 9, [](MonitorCmdMgr& m) { m.flushBlacklist(""); },
         "monitor flush addresslist type=BlackList Name1=all"},
        {"flushSa", 9, [](MonitorCmdMgr& m) { m.flushSa(17); }, "monitor flush sa 17"},
        {"flushSa above 2^31", 9, [](MonitorCmdMgr& m) { m.flushSa(3405691582u); }, "monitor flush sa 3405691582"},
        {"flushSaAll", 9, [](MonitorCmdMgr& m) { m.flushSaAll(); }, "monitor flush sa all"},
        {"pvmForceSetName", 9, [](MonitorCmdMgr& m) { m.pvmForceSetName("42", "mail server"); },
         "monitor pvm force set HostId=42 Name=\"mail server\""},
        {"pvmForceSetPortName", 9, [](MonitorCmdMgr& m) { m.pvmForceSetPortName("42", "25", "tcp", "smtp"); },
         "monitor pvm force set HostId=42 Port=25/tcp Name=\"smtp\""},
        {"pvmForceCheckOs", 9, [](MonitorCmdMgr& m) { m.pvmForceCheckOs("Windows 10"); },
         "monitor pvm force check Type=os Name=\"Windows 10\""},
        {"flushState", 9, [](MonitorCmdMgr& m) { m.flushState("10.0.0.5"); }, "monitor flush state 10.0.0.5"},
        {"flushUser", 9, [](MonitorCmdMgr& m) { m.flushUser("John Smith"); }, "monitor flush user \"John Smith\""},
        {"flushPvmHost", 9, [](MonitorCmdMgr& m) { m.flushPvmHost("10.0.0.42"); }, "monitor flush pvm hostid=10.0.0.42"},
        {"autoupdateNow", 9, [](MonitorCmdMgr& m) { m.autoupdateNow(); }, "monitor autoupdate update=on"},
        {"modifyMonitor on", 9, [](MonitorCmdMgr& m) { m.modifyMonitor(true, false); }, "modify monitor on"},
        {"modifyMonitor off force", 9, [](MonitorCmdMgr& m) { m.modifyMonitor(false, true); },
         "modify monitor off force"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Any version other than 9 goes to the older emulator. haState() shows the difference:
        // "config ha state" for 9, "ha state" for 7.
        appliance::ApplianceEmulator& emulator = c.version == 9 ? *current : *older;
        // The id must come from the same choice as the emulator: with the other id the command
        // would reach the other emulator and sent() would report that nothing was sent. A failed
        // expectation, unlike an assertion, lets the remaining rows run.
        EXPECT_EQ(sent(emulator, c.version == 9 ? currentId : olderId, c.call), c.line);
    }
}

// Commands are lines of text, so a line feed inside a value could begin a second command, and a
// quote or blank could add a word or key to the first. Such values must be refused as a whole, not
// cut or escaped.
TEST_F(MonitorCmdMgrTest, RefusesValuesThatWouldEndTheCommand)
{
    appliance::ApplianceEmulator* emulator = appliances.add(0);
    ASSERT_TRUE(emulator);
    const int id = appliances.login(0);
    ASSERT_GT(id, 0);
    MonitorCmdMgr manager;
    // The manager is bound to a live connection, so a refusal below is due to the value and not to
    // a missing login. The monitorStat() call after the loop confirms that it can send.
    manager.setConnId(id);
    struct Case {
        const char* what;
        // True when the call was refused. Methods that return a number signal this with 0, and the
        // flush methods with a result whose hasAnswer() is false.
        std::function<bool(MonitorCmdMgr&)> refused;
    };
    // What is refused depends on where the value goes. flushUser() accepts a blank, since it
    // quotes the name, but a quote inside would give: monitor flush user "a" all "b". flushState()
    // sends a bare address, so even a leading blank is refused and not trimmed. The NUL is
    // appended as QChar(0) because a C string would end at it.
    const Case cases[] = {
        {"line feed in a log name", [](MonitorCmdMgr& m) { return m.logGet("vpn\nQUIT", 1) == 0; }},
        {"carriage return in a host", [](MonitorCmdMgr& m) { return m.connections("a\rb", "", "", "", "", "", "") == 0; }},
        {"NUL in a product", [](MonitorCmdMgr& m) { return m.pvmHostByProduct(QString("x") + QChar(0)) == 0; }},
        {"quote inside a quoted user", [](MonitorCmdMgr& m) { return !m.flushUser("a\" all \"b").hasAnswer(); }},
        {"quote inside a quoted name", [](MonitorCmdMgr& m) { return m.pvmForceSetName("1", "x\" HostId=2") == 0; }},
        {"line feed in an address", [](MonitorCmdMgr& m) { return m.addToBlacklist("1.2.3.4\nmodify monitor on", 5) == 0; }},
        {"a host name to quarantine", [](MonitorCmdMgr& m) { return m.addToBlacklist("pc1 timeout=0", 5) == 0; }},
        {"a word after the address", [](MonitorCmdMgr& m) { return !m.flushState("10.0.0.5 all").hasAnswer(); }},
        {"a blank before the address", [](MonitorCmdMgr& m) { return !m.flushState(" 10.0.0.5").hasAnswer(); }},
        {"another key after the host", [](MonitorCmdMgr& m) { return !m.flushPvmHost("10.0.0.5 all=1").hasAnswer(); }},
        {"another name after the listed address",
         [](MonitorCmdMgr& m) { return !m.flushBlacklist("10.0.0.5 Name2=10.0.0.6").hasAnswer(); }},
        {"a quoted listed address", [](MonitorCmdMgr& m) { return !m.flushBlacklist("\"10.0.0.5\"").hasAnswer(); }},
        {"a line feed after the listed address",
         [](MonitorCmdMgr& m) { return !m.flushBlacklist("10.0.0.5\nmodify monitor on").hasAnswer(); }},
    };
    const size_t before = emulator->commands().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.refused(manager));
    }
    // Nothing reached the appliance; an ordinary command still does.
    EXPECT_NE(manager.monitorStat(), 0u);
    // That nothing arrives cannot be waited for, so an ordinary command marks the end: once it is
    // recorded, the count can be judged.
    ASSERT_TRUE(QTest::qWaitFor([&] { return emulator->commands().size() > before; }, 5000));
    // Exactly one more line than before the loop; a refused call that had sent its command after
    // all would raise the count further.
    EXPECT_EQ(emulator->commands().size(), before + 1);
    EXPECT_EQ(emulator->commands().back().line, "monitor stat");
}
