/*
 * Checks the Livefeed data at three levels: decoding answers into record lists, the container that
 * asks the appliance, and the model that shows the container's modules. The record tests hand
 * literal answers to decodeInThread() and need no appliance. The container tests stage modules in
 * an emulated monitor, refresh the container and compare both the commands sent and the lists
 * held. There, mark() notes a place in the recorded commands and polled() reads on from it.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/kinds/system/Livefeed.h"
#include "crosspgui/kinds/system/LivefeedModel.h"
#include "crosspgui/tests/DecodeInThread.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QIcon>
#include <QSignalSpy>

#include <gtest/gtest.h>

using LivefeedRecordsTest = DecoderThreadTest;

// Labels by module name in any case, states by text in any case (unknown
// ones disabled), the summaries of a list.
TEST_F(LivefeedRecordsTest, ModulesTheirStatesAndTheSummaries)
{
    struct Case {
        const char* name;
        const char* state;
        const char* label;
        int code;
    };
    const Case cases[] = {
        {"ClamAV", "UpToDate", "Tavrik antivirus database", Livefeed::UpToDate},
        {"Patterns", "never start", "Zel pattern database", Livefeed::NeverStarted},
        {"Pvm", "NEVER STARTED", "Veyrac database", Livefeed::NeverStarted},
        {"custom_db", "sleeping", "custom_db", Livefeed::Disabled},
        {"RootCertificates", "Broken", "Root Certificates", Livefeed::Broken},
        {"Antispam", "not available", "Tavrik antispam database", Livefeed::NotAvailable},
    };
    QString answer;
    // The day is the number of '[' already in the answer plus one, so the six modules are dated 1
    // to 6 December and the last one has the latest date. The first arg() call fills name and
    // state together and leaves %3 for the second.
    for (const Case& c : cases)
        answer += QStringLiteral("[%1]\nstate=%2\nlast=2026-12-0%3 04:30:00\n").arg(c.name, c.state).arg(answer.count('[') + 1);
    LivefeedList modules;
    ASSERT_TRUE(decodeInThread(modules, answer, 1));
    ASSERT_EQ(modules.size(), int(std::size(cases)));
    for (int i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The key is the name in upper case however it was sent: custom_db gives CUSTOM_DB, while
        // its label stays custom_db.
        EXPECT_EQ(modules.at(i).key, QString::fromLatin1(cases[i].name).toUpper());
        EXPECT_EQ(modules.at(i).label, cases[i].label);
        EXPECT_EQ(modules.at(i).state, cases[i].code);
    }
    // Two wordings mean the same state: "never start" of Patterns and "NEVER STARTED" of Pvm.
    EXPECT_EQ(modules.countInState(Livefeed::NeverStarted), 2);
    EXPECT_EQ(modules.lastUpdate(), QDateTime(QDate(2026, 12, 6), QTime(4, 30)));
    EXPECT_FALSE(modules.allDisabled());
    EXPECT_EQ(modules.find("clamav").label, "Tavrik antivirus database");
    // A miss gives a record with an empty name, so callers test the name.
    EXPECT_TRUE(modules.find("nothing").name.isEmpty());
    // An empty list counts as wholly disabled and has no latest date.
    EXPECT_TRUE(LivefeedList().allDisabled());
    EXPECT_TRUE(LivefeedList().lastUpdate().isNull());

    DnsList servers;
    ASSERT_TRUE(decodeInThread(servers, "[SERVER]\n1=192.0.2.53\n2=198.51.100.53\nx=dns.example.test\n", 2));
    ASSERT_EQ(servers.size(), 3);
    EXPECT_EQ(servers.at(1).address, "198.51.100.53");
    // The index comes from the key and not from the position: the entry at position 1 was sent as
    // 2=.
    EXPECT_EQ(servers.at(1).index, 2);
    EXPECT_EQ(servers.at(2).index, 0);   // not a number
}

// Every state word, missing or unreadable dates (which never win the
// latest update), and an answer decoded twice.
TEST_F(LivefeedRecordsTest, StatesDatesAndARepeatedDecode)
{
    // Pvm has no state line and must read as Disabled; Patterns has no date line and must give an
    // invalid date, as the unreadable "yesterday" of ClamAV does.
    const char* const answer = "[Antispam]\nstate=uptodate\nlast=2026-12-03 04:30:00\n"
                               "[ClamAV]\nstate=FAILED\nlast=yesterday\n"
                               "[Patterns]\nstate=Running\n"
                               "[Pvm]\nlast=2026-12-05 10:00:00\n"
                               "[UrlFiltering]\nstate=not available\n";
    LivefeedList modules;
    ASSERT_TRUE(decodeInThread(modules, answer, 1));
    // Decoding into a filled list must replace its records; appending would give 10 instead of 5.
    ASSERT_TRUE(decodeInThread(modules, answer, 2));
    ASSERT_EQ(modules.size(), 5);
    const struct {
        const char* name;
        int state;
        bool dated;
    } expected[] = {
        {"Antispam", Livefeed::UpToDate, true},   {"ClamAV", Livefeed::Failed, false},
        {"Patterns", Livefeed::Running, false},   {"Pvm", Livefeed::Disabled, true},
        {"UrlFiltering", Livefeed::NotAvailable, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const Livefeed module = modules.find(QString::fromLatin1(e.name).toLower());
        EXPECT_EQ(module.name, e.name);
        EXPECT_EQ(module.state, e.state);
        EXPECT_EQ(module.lastUpdate.isValid(), e.dated);
    }
    // Pvm's 5 December wins over Antispam's 3 December although Pvm is disabled: the state has no
    // say in the latest date.
    EXPECT_EQ(modules.lastUpdate(), QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
    EXPECT_EQ(modules.countInState(Livefeed::Failed) + modules.countInState(Livefeed::Broken), 1);
    LivefeedList undated;
    ASSERT_TRUE(decodeInThread(undated, "[ClamAV]\nstate=Disabled\n[Pvm]\nstate=sleeping\nlast=bad\n", 3));
    EXPECT_TRUE(undated.lastUpdate().isNull());
    EXPECT_TRUE(undated.allDisabled());
}

namespace {

// Each test starts with the services already read and two DNS servers staged, so a refresh of the
// container can go ahead at once.
class LivefeedContainerTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        livefeed = kind<ClientLivefeedContainer>(SystemViews::LivefeedRow);
        ASSERT_TRUE(livefeed);
        ASSERT_TRUE(fed({SystemViews::ServicesRow}));   // it waits for the services
        scenario().livefeed().setDnsServers({"192.0.2.53", "198.51.100.53"});
    }
    // Keeps only the two commands under test, in the order sent, so that other traffic after the
    // mark does not disturb the comparison.
    std::vector<std::string> polled(size_t from) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : commandsSince(from)) {
            if (line == "monitor autoupdate" || line == "config dns server list")
                lines.push_back(line);
        }
        return lines;
    }

    ClientLivefeedContainer* livefeed = nullptr;
};

} // namespace

// The DNS servers are asked only when every module failed, or none is listed.
TEST_P(LivefeedContainerTest, TheDnsServersAreAskedWhenEveryModuleFailed)
{
    EXPECT_EQ(livefeed->kind(), 14);
    EXPECT_EQ(livefeed->period(), 180);
    using Module = appliance::MonitorLivefeed::Module;
    struct Case {
        const char* what;
        std::vector<Module> modules;
        bool asksDns;
    };
    // The cases share one container, so their order matters: "none" leaves two DNS servers behind,
    // and the last case then shows that a refresh which does not ask for them empties the list.
    const Case cases[] = {
        {"one failed of two", {{"Antispam", "Failed"}, {"ClamAV", "Uptodate"}}, false},
        {"all failed", {{"Antispam", "Failed"}, {"ClamAV", "FAILED"}}, true},
        {"none", {}, true},
        {"broken is no failure here", {{"Antispam", "Broken"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario().livefeed().setModules(c.modules);
        const size_t from = mark();
        ASSERT_TRUE(refreshed(livefeed));
        // The modules are asked first because their states decide whether the servers are asked at
        // all.
        std::vector<std::string> expected = {"monitor autoupdate"};
        if (c.asksDns)
            expected.push_back("config dns server list");
        EXPECT_EQ(polled(from), expected);
        EXPECT_EQ(livefeed->modules().size(), qsizetype(c.modules.size()));
        EXPECT_EQ(livefeed->dnsServers().size(), c.asksDns ? 2 : 0);
    }

    // A refused answer keeps both lists and ends the refresh as changed.
    scenario().livefeed().setModules({{"Antispam", "Failed"}});
    // This refresh succeeds and leaves one module and two servers. The refused one below stages
    // two modules, so a size still at 1 proves that the old list stayed.
    ASSERT_TRUE(refreshed(livefeed));
    scenario().refuse("config dns server list", true);
    scenario().livefeed().setModules({{"Antispam", "Failed"}, {"ClamAV", "Failed"}});
    // Made after the successful refresh, so the single signal counted belongs to the refused one.
    QSignalSpy changed(livefeed, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(livefeed));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_EQ(livefeed->modules().size(), 1);
    EXPECT_EQ(livefeed->dnsServers().size(), 2);
}

// The model is bound before the modules are staged, so its rows must follow the container's
// publications, first to three and then down to one, with ModelCheck watching each change.
TEST_P(LivefeedContainerTest, TheModelShowsEachModule)
{
    LivefeedModel model;
    ModelCheck check(&model);
    EXPECT_EQ(model.rowCount(), 0);   // no appliance yet
    model.setClientId(client());
    scenario().livefeed().setModules({{"ClamAV", "Uptodate"}, {"Patterns", "Running"}, {"Vendor_x", "weird"}});
    ASSERT_TRUE(refreshed(livefeed));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 0).data().toString(), "Up to date");
    EXPECT_EQ(model.index(1, 0).data().toString(), "Update running...");
    EXPECT_EQ(model.index(2, 0).data().toString(), "Disabled");
    EXPECT_EQ(model.index(2, 1).data().toString(), "Vendor_x");
    EXPECT_EQ(model.index(0, 1).data().toString(), "Tavrik antivirus database");
    // The state code itself is given under Qt::UserRole, beside the text shown.
    EXPECT_EQ(model.index(1, 0).data(Qt::UserRole).toInt(), Livefeed::Running);
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model.index(0, 2).data().toString(), formatDate(QDateTime(QDate(2026, 12, 1), QTime(4, 30))));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Last update");
    // A code without a text gives an empty string.
    EXPECT_EQ(LivefeedModel::stateText(9), "");
    scenario().livefeed().setModules({{"ClamAV", "Uptodate"}});
    ASSERT_TRUE(refreshed(livefeed));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(check.failures(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(CommandSets, LivefeedContainerTest, ::testing::Values(9));
