/*
 * Checks the queue and filter rule data from the parsing of single lines up to the models that
 * display them. The plain TESTs decode fixed text with MonQid and MonFiltering. The
 * QosFilteringTest cases refresh the containers from an emulated appliance, read the result
 * through the container or the tree model, and then make the appliance refuse the command to see
 * what is kept.
 */
#include "crosspgui/kinds/traffic/ClientFilteringContainer.h"
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"
#include "crosspgui/kinds/traffic/FilteringModel.h"
#include "crosspgui/trafficviews/FilteringSortModel.h"
#include "crosspgui/kinds/traffic/MonFiltering.h"
#include "crosspgui/kinds/traffic/MonQoS.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include "crosspgui/common/FilterValue.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(MonQid, ReadsColoursAndThroughputPairs)
{
    struct Case {
        const char* line;
        QColor color;
        quint64 in, inSecond, out;
    };
    // A throughput needs at least two numbers: 300 alone leaves both values at 0, while 1,2,3 uses
    // the first two. An unreadable part counts as 0, as in x,7. A colour that is not hexadecimal,
    // such as blue, or a missing one gives opaque black.
    const Case cases[] = {
        {"qid=voice color=ff0000 throughput=300,400 throughput_out=5,6", QColor(255, 0, 0), 300, 400, 5},
        {"qid=web color=00a000 throughput=300", QColor(0, 160, 0), 0, 0, 0},
        {"qid=bulk color=blue throughput=1,2,3 throughput_out=x,7", QColor(0, 0, 0), 1, 2, 0},
        {"qid=none", QColor(0, 0, 0), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MonQid queue(QString::fromLatin1(c.line));
        EXPECT_EQ(queue.color, c.color);
        EXPECT_EQ(queue.color.alpha(), 255);
        EXPECT_EQ(queue.values.throughputIn, c.in);
        EXPECT_EQ(queue.values.throughputInSecond, c.inSecond);
        EXPECT_EQ(queue.values.throughputOut, c.out);
    }
    // The byte count is the largest quint64, so reading it through a signed or 32-bit type would
    // fail here.
    const MonQid counters(QStringLiteral("qid=q packet=1 packet_out=2 drops=3 drops_out=4 byte=18446744073709551615 "
                                         "byte_out=6"));
    EXPECT_EQ(counters.values.packetsOut, 2u);
    EXPECT_EQ(counters.values.dropsOut, 4u);
    EXPECT_EQ(counters.values.bytesIn, 18446744073709551615ull);
}

TEST(MonFiltering, KeepsTheLinesOfTheSixGroups)
{
    MonFiltering rules;
    // A line is kept when it starts, after optional blanks, with a group number from 0 to 5 and a
    // colon; the text after that colon is stored unchanged. So 2:4 : spaced is stored in group 2
    // as "4 : spaced", while 6:1, x1:2 and the line without a colon are dropped.
    rules.decode("1:7: pass from a to b\n"
                 "  2:3:block\n"
                 "6:1: too high\n"
                 "x1:2: a letter first\n"
                 "4 no colon\n"
                 "\n"
                 "2:4 : spaced\n"
                 "5:1:nat\n");
    EXPECT_EQ(rules.rules(1), QStringList({"7: pass from a to b"}));
    EXPECT_EQ(rules.rules(2), QStringList({"3:block", "4 : spaced"}));
    EXPECT_EQ(rules.rules(5), QStringList({"1:nat"}));
    EXPECT_TRUE(rules.rules(6).isEmpty());
    // Counts only the groups that have rules, here 1, 2 and 5.
    EXPECT_EQ(rules.groupCount(), 3);

    struct IdCase {
        const char* line;
        const char* id;
    };
    // The id is the number at the very start of the text. Blanks may stand between it and the
    // colon but not before it.
    const IdCase ids[] = {{"12: rule", "12"}, {"4 : spaced", "4"}, {" 3: blank first", ""}, {"rule", ""}};
    for (const IdCase& c : ids)
        EXPECT_EQ(MonFiltering::ruleIdOf(QString::fromLatin1(c.line)), QString::fromLatin1(c.id)) << c.line;
    EXPECT_EQ(MonFiltering::priorityName(-1), "Unknown");
    EXPECT_EQ(MonFiltering::priorityName(4), "Global nat");
    EXPECT_EQ(MonFiltering::validPriority(6), -1);
}

TEST(MonFiltering, NumbersTheRulesAcrossTheGroups)
{
    // Groups 0 and 3 empty, two rules in each other group.
    MonFiltering rules;
    rules.decode("1:1:a\n1:2:b\n2:1:c\n2:2:d\n4:1:e\n4:2:f\n5:1:g\n5:2:h\n");
    EXPECT_EQ(rules.groupCount(), 4);
    const int groups[] = {1, 2, 4, 5};
    for (int row = 0; row < 4; ++row) {
        // With true, rows run over the filled groups only, so row 2 is group 4. With false, as
        // below, the row is the group number itself, empty groups included, and 9 is limited to
        // the last group, 5.
        EXPECT_EQ(rules.groupNumber(row, true), groups[row]);
        EXPECT_EQ(rules.groupRuleCount(row, true), 2);
    }
    EXPECT_EQ(rules.groupNumber(3, false), 3);
    EXPECT_EQ(rules.groupNumber(9, false), 5);
    // Groups 1 and 2 hold four rules before group 4, so its row 1 has index 4 + 1 = 5. The calls
    // below go back from 5 to group 4, row 1 and the text 2:f.
    EXPECT_EQ(rules.globalIndex(4, 1), 5);
    EXPECT_EQ(rules.globalIndex(7, 0), -1);
    EXPECT_EQ(rules.groupOfIndex(5), 4);
    EXPECT_EQ(rules.rowOfIndex(5), 1);
    EXPECT_EQ(rules.ruleText(5), "2:f");
    // An index past the end is assigned to the last group, yet it has no text, so a group number
    // alone does not prove that the rule exists.
    EXPECT_EQ(rules.groupOfIndex(40), 5);
    EXPECT_TRUE(rules.ruleText(40).isEmpty());
    EXPECT_TRUE(rules.ruleText(-1).isEmpty());
}

TEST(MonFiltering, TheRulesOfAnIdStopAfterFifteen)
{
    QString answer;
    // The ids 3 and 31 alternate so that a comparison by prefix would mix their rules.
    for (int i = 0; i < 20; ++i)
        answer += QStringLiteral("2:3: rule line %1\n2:31: another rule\n").arg(i);
    MonFiltering rules;
    rules.decode(answer);
    const QStringList found = rules.rulesOf(2, 3);
    // Fifteen rules and one closing line that counts the other 20 - 15 = 5.
    ASSERT_EQ(found.size(), 16);
    EXPECT_EQ(found.at(14), "3: rule line 14");
    EXPECT_EQ(found.last(), "And 5 rule(s) more...");
    EXPECT_EQ(rules.rulesOf(2, 31).size(), 16);
    EXPECT_TRUE(rules.rulesOf(1, 3).isEmpty());
    EXPECT_TRUE(rules.rulesOf(-1, 3).isEmpty());
}

namespace {

class QosFilteringTest : public SystemViewsFixture
{
protected:
    void installKinds() override { TrafficViews::installTemplates(); }
};

} // namespace

TEST_P(QosFilteringTest, QueuesKeepAHistoryOfTheirCounters)
{
    auto* qos = kind<ClientQoSContainer>(TrafficViews::QoSRow);
    ASSERT_TRUE(qos);
    // The containers are filled by the refresh, so nothing can be read from them before it has
    // succeeded.
    ASSERT_TRUE(refreshed(qos));
    const MonQoS& queues = qos->qos();
    ASSERT_EQ(queues.count(), 4);
    EXPECT_EQ(queues.queueAt(0).name, "voice");
    EXPECT_EQ(queues.queueAt(0).color, QColor(Qt::red));
    // An index outside 0 to 3 gives a queue without a name instead of failing.
    EXPECT_TRUE(queues.queueAt(4).name.isEmpty());
    EXPECT_TRUE(queues.queueAt(-1).name.isEmpty());
    // Copied as a number because queues refers to the container's own data, which the next refresh
    // changes.
    const quint64 firstBytes = queues.findByName("web").values.bytesIn;
    // The end lies a day ahead so that samples taken during the test fall inside the range.
    const QDateTime all = QDateTime::currentDateTime().addDays(1);
    auto history = queues.statsBetween(QDateTime::fromSecsSinceEpoch(0), all).value("web");
    // A new queue starts from zero, at the time of its first sample.
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.at(0).values.bytesIn, 0u);
    EXPECT_EQ(history.at(1).values.bytesIn, firstBytes);

    ASSERT_TRUE(refreshed(qos));
    EXPECT_GT(qos->qos().findByName("web").values.bytesIn, firstBytes);
    // Each refresh adds one sample to the starting zero and the first one.
    EXPECT_EQ(qos->qos().statsBetween(QDateTime::fromSecsSinceEpoch(0), all).value("web").size(), 3);

    // A refused answer keeps the queues.
    scenario().refuse("monitor qos", true);
    // Created after the earlier refreshes, so it records only the signal of the refused answer.
    // That signal carries false, unlike the one for the filter rules in the next test.
    QSignalSpy changed(qos, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(qos));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(qos->qos().count(), 4);
}

TEST_P(QosFilteringTest, TheRuleTreeShowsTheGroupsThatHaveRules)
{
    auto* filtering = kind<ClientFilteringContainer>(TrafficViews::FilteringRow);
    ASSERT_TRUE(filtering);
    FilteringModel model;
    FilteringSortModel sorted;
    sorted.setSourceModel(&model);
    EXPECT_EQ(model.rowCount(), 0);   // no appliance yet
    // The checks are attached while both models are still empty, so that they cover the first
    // filling as well as the filtering and the refused answer. Their failures are read at the end.
    const ModelCheck checkModel(&model);
    const ModelCheck checkSorted(&sorted);
    model.setClientId(client());
    ASSERT_TRUE(refreshed(filtering));

    // The emulated appliance has no implicit translation rules.
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.groupRow(MonFiltering::ImplicitNat), -1);
    // Rows skip empty groups: Global nat is priority 4 but stands in row 3, because the implicit
    // translation group before it has no rules.
    EXPECT_EQ(model.groupRow(MonFiltering::GlobalNat), 3);
    EXPECT_EQ(model.groupRow(7), -1);
    EXPECT_FALSE(model.groupIndex(MonFiltering::ImplicitNat).isValid());
    const QModelIndex local = model.groupIndex(MonFiltering::LocalFiltering);
    ASSERT_EQ(model.rowCount(local), 10);
    const QModelIndex rule = model.index(2, 0, local);
    EXPECT_EQ(rule.data().toString(), "3: pass from admins to Network_dmz1 proto tcp port ssh");
    EXPECT_EQ(model.parent(rule), local);
    const QModelIndex lastNat = model.index(2, 0, model.groupIndex(MonFiltering::LocalNat));
    // The parent must be found by its row among the visible groups, where Local nat is the fifth.
    EXPECT_EQ(model.parent(lastNat).row(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Rules");

    // Maps the index anew at each call, because a changed filter can move or renew the sorted
    // model's rows.
    const auto title = [&](int group) {
        return sorted.mapFromSource(model.groupIndex(group)).data().toString();
    };
    EXPECT_EQ(title(MonFiltering::LocalFiltering), "Local filtering rules (10)");
    EXPECT_EQ(title(MonFiltering::GlobalNat), "Global nat rules (2)");
    sorted.setTextFilter(QStringLiteral("Network_in"), FilterValue::Contains);
    // With a filter the title shows matching and total rules; without one it shows the total
    // alone.
    EXPECT_EQ(title(MonFiltering::LocalFiltering), "Local filtering rules (5/10)");
    // A group none of whose rules match stays, with 0 shown.
    EXPECT_EQ(title(MonFiltering::ImplicitFiltering), "Implicit filtering rules (0/3)");
    EXPECT_EQ(sorted.rowCount(), 5);
    EXPECT_FALSE(sorted.showFilterIcons());

    // A refused answer keeps the rules but reports a change.
    scenario().refuse("monitor filter", true);
    QSignalSpy changed(filtering, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(filtering));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_EQ(model.rowCount(), 5);
    for (const ModelCheck* check : {&checkModel, &checkSorted})
        EXPECT_TRUE(check->failures().isEmpty()) << check->failures().join('\n').toStdString();
}

// The TEST_P cases run only through this instantiation, here once with the parameter 9.
INSTANTIATE_TEST_SUITE_P(CommandSets, QosFilteringTest, ::testing::Values(9));
