/*
 * Checks how log entries become the texts, colours and rows of a table model. The first test needs
 * no appliance: it feeds hand-written key=value lines through entry() and compares the model's
 * texts with tables of expected strings. The second changes the logs of an emulated appliance, has
 * refreshed() bring them into the container, and expects the model, bound by client id, to follow.
 */
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/MonLog.h"
#include "crosspgui/kinds/system/MonLogsModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// The given keys follow a fixed id, time and zone, so a case spells out only what it tests.
MonLog entry(const QString& keys, int category = LogAlarm)
{
    return MonLog(QStringLiteral("id=firewall time=\"2024-05-01 10:00:00\" tz=+0000 ") + keys, category);
}

} // namespace

TEST(MonLogsModelTexts, RuleDetailsAndIcmpTexts)
{
    const MonLogsModel model;   // no appliance: no slot names
    struct RuleCase {
        const char* keys;
        const char* rule;
    };
    // Levels 0 to 2 are filter rules and 3 to 5 NAT rules, each group running implicit, global,
    // plain. The implicit ones drop the number: slotlevel=0 ruleid=3 shows no 3. Without a slot
    // level the bare rule number is shown.
    const RuleCase rules[] = {
        {"slotlevel=0 ruleid=3", "Implicit filter"}, {"slotlevel=1 ruleid=3", "Global filter: 3"},
        {"slotlevel=2 ruleid=3", "Filter: 3"},       {"slotlevel=3", "Implicit nat"},
        {"slotlevel=4 ruleid=9", "Global nat: 9"},   {"slotlevel=5 ruleid=9", "Nat: 9"},
        {"ruleid=12", "12"},                         {"", ""},
    };
    for (const RuleCase& c : rules) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(model.ruleText(entry(c.keys)), c.rule);
    }

    struct DetailsCase {
        int category;
        const char* keys;
        QString details;
    };
    // The category picks the fields and their separators. Zero values are left out: sent=0 and
    // duration=0 vanish from the connection case while rcvd=2048 stays. The POP3 case ignores its
    // contentpolicy, which the web case shows. Config ends empty because no appliance supplies a
    // name for confid=3. A date change replaces the message.
    const DetailsCase details[] = {
        {LogAlarm, "msg=\"Port scan\" repeat=2 slotlevel=2 ruleid=4 confid=3",
         "Port scan; Copy 2; Filter Rule; Rule id: 4; Config: "},
        {LogConnection, "sent=0 rcvd=2048 duration=0", formatBytes(2048) + " received"},
        {LogPlugin, "caller=101 callee=202 duration=1.5", "VOIP: 101 phone 202; duration: 1s 500ms"},
        {LogWeb, "msg=GET cat_site=News virus=clean contentpolicy=2 sent=10",
         "GET;  Web site category: News;  Antivirus: clean; " + formatBytes(10) + " sent; Content policy: 2"},
        {LogPop3, "msg=RETR spamlevel=3 contentpolicy=2", "RETR;  Spam level: 3"},
        {LogAuth, "msg=Login method=PLAIN ruleid=1", "Login; Method: PLAIN; Rule id: 1"},
        {LogXvpn, "msg=Open dst=10.0.0.9 arg=portal", "Open; 10.0.0.9; portal"},
        {LogAlarm, "datechange=yes msg=Anything", "Firewall date changed"},
        {0, "msg=Nothing", ""},
    };
    for (const DetailsCase& c : details) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(model.detailsText(entry(c.keys, c.category)), c.details);
    }

    struct IcmpCase {
        int type;
        int code;
        const char* typeText;
        const char* codeText;
    };
    // A known type can have an unknown code: 3 with 20 gives the type's text and the plain number.
    // Type 42 shows as its number, and -1, an absent value, as an empty string.
    const IcmpCase icmp[] = {
        {3, 3, "Dest unreachable", "Bad port"}, {3, 20, "Dest unreachable", "20"},
        {11, 1, "Time exceeded", "TTL==0 in reass "}, {8, 0, "Echo service", "0"},
        {42, -1, "42", ""}, {-1, -1, "", ""},
    };
    for (const IcmpCase& c : icmp) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MonLogsModel::icmpTypeText(c.type), c.typeText);
        EXPECT_EQ(MonLogsModel::icmpCodeText(c.type, c.code), c.codeText);
    }
    EXPECT_EQ(MonLogsModel::antivirusTokenText("infected"), "infected");
    EXPECT_EQ(MonLogsModel::antivirusTokenText("EICAR"), "EICAR");
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 53);
    EXPECT_EQ(model.headerData(28, Qt::Horizontal, Qt::UserRole + 1).toString(), "Details");
    EXPECT_EQ(model.headerData(9, Qt::Horizontal).toString(), "Config");
}

namespace {

// The model over the alarms of an emulated appliance, with its slot names
// and classifications.
class MonLogsModelTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        // Feeds the other kinds before any log is fetched; the log container itself stays empty
        // until a test refreshes it. A fatal failure here keeps the test body from running with a
        // null logs.
        ASSERT_TRUE(fed({1, SystemViews::FwRow, SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::PropertiesRow}));
        logs = kind<ClientMonLogsContainer>(SystemViews::MonLogsRow);
        ASSERT_TRUE(logs);
    }
    ClientMonLogsContainer* logs = nullptr;
};

} // namespace

TEST_P(MonLogsModelTest, ShowsTheEntriesWhileTheApplianceAddsThem)
{
    MonLogsModel model;
    // Attached before the client is set, so that it is there for the row changes that follow.
    const ModelCheck check(&model);
    model.setClientId(client());
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_TRUE(refreshed(logs));
    ASSERT_EQ(model.rowCount(), logs->monLogs().size());
    ASSERT_GT(model.rowCount(), 0);
    scenario().logs().appendLines("alarm", 5, 1);
    ASSERT_TRUE(refreshed(logs));
    ASSERT_EQ(model.rowCount(), logs->monLogs().size());
    // The emulated alarms: "Port scan" from 10.0.0.12, classification 7 on
    // every fourth source.
    int row = -1;
    // Takes the first entry of classification 7 under either alarm category. With none found row
    // stays -1, and the assertion stops the test before that is used as an index.
    for (int r = 0; r < model.rowCount(); ++r) {
        if ((model.record(r)->category() & (LogOldAlarm | LogAlarm)) && model.record(r)->classification() == 7) {
            row = r;
            break;
        }
    }
    ASSERT_GE(row, 0);
    EXPECT_EQ(model.data(model.index(row, MonLogsModel::Log)).toString(), "Alarm");
    EXPECT_EQ(model.data(model.index(row, MonLogsModel::AlarmClassification)).toString(), "Malware");
    EXPECT_EQ(model.data(model.index(row, MonLogsModel::Source)).toString(), "10.0.0.12");
    EXPECT_EQ(model.data(model.index(row, MonLogsModel::Destination)).toString(), "gateway");
    EXPECT_EQ(model.data(model.index(row, MonLogsModel::Source), Qt::UserRole).toString(), "10.0.0.12");
    EXPECT_TRUE(model.data(model.index(row, MonLogsModel::Details)).toString().startsWith("Port scan"));
    // Below command set 7 the column reads <n/a>, otherwise an entry without the flag is blank.
    // The suite's values 5 and 9 take one branch each.
    EXPECT_EQ(model.data(model.index(row, MonLogsModel::Sensible)).toString(), GetParam() < 7 ? "<n/a>" : "");
    // The appliance's clock was set: a row of its own colour, the date and the text.
    scenario().logs().appendDateChange("alarm");
    ASSERT_TRUE(refreshed(logs));
    int changed = -1;
    // There is no break, so the last date change in the list is the one examined.
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.record(r)->dateChanged())
            changed = r;
    }
    ASSERT_GE(changed, 0);
    for (int column : {int(MonLogsModel::Details), int(MonLogsModel::Message)})
        EXPECT_EQ(model.data(model.index(changed, column)).toString(), "Firewall date changed");
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_EQ(model.data(model.index(changed, column), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 159))
            << column;
    // This row was found before the last refresh and still has to be an ordinary entry, which has
    // no background of its own.
    EXPECT_FALSE(model.data(model.index(row, 0), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
    // Emptied by the view's action.
    logs->clearLogs();
    // Clearing the container must empty the model at once, with no refresh in between.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommandSets, MonLogsModelTest, ::testing::Values(5, 9));
