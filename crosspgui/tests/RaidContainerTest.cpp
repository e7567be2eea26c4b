/*
 * Tests how the answer about RAID arrays becomes a tree of items, and how the container and the
 * tree model pass that tree on. The first test decodes texts straight into a root item and reads
 * back structure, status and progress; the other two run the container in a fixture where the
 * scenario plays the appliance. There the properties must be fed first, because they tell whether
 * there is RAID and so whether the appliance is asked at all.
 */
#include "crosspgui/kinds/system/ClientRaidContainer.h"
#include "crosspgui/kinds/system/RaidItem.h"
#include "crosspgui/systemviews/RaidModel.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// "name:child,child" per item of a level, depth first.
QString shape(const RaidItem& item)
{
    QStringList parts;
    for (int row = 0; row < item.childCount(); ++row) {
        const RaidItem* child = item.child(row);
        // An item with children is followed by them in parentheses, so an array of two disks
        // beside a single disk gives "RAID_ARRAY_1(D0,D1),D2". A root without children gives an
        // empty text.
        parts << (child->childCount() ? child->name + QLatin1Char('(') + shape(*child) + QLatin1Char(')')
                                      : child->name);
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

// Arrays take the disks their Children name (unknown names skipped); a
// status word is the first of the table it contains; a rebuild tells its
// progress.
TEST(RaidItem, ArraysBecomeParentsOfTheirDisks)
{
    struct Case {
        const char* answer;
        const char* shape;
    };
    // In the first answer D1 comes after the array that names it: a disk may follow its array in
    // the text and still end up below it.
    const Case cases[] = {
        {"[D0]\nType=RAID_DISK\n[RAID_ARRAY_1]\nType=RAID-1\nChildren=D0,D1\n[D1]\n[D2]\n", "RAID_ARRAY_1(D0,D1),D2"},
        {"[RAID_ARRAY_1]\nChildren=D0,GONE,,D1\n[D0]\n[D1]\n", "RAID_ARRAY_1(D0,D1)"},
        {"[raid_array_1]\nChildren=D0\n[D0]\n", "raid_array_1,D0"},   // the marker is case-sensitive
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        RaidItem root(nullptr, true);
        // Another answer is decoded ahead of the tested one to prove that decoding replaces the
        // tree: OLD must not turn up in a result, not even after an empty answer.
        root.decodeText("[OLD]\nType=RAID_DISK\n");
        root.decodeText(c.answer);
        EXPECT_EQ(shape(root), c.shape);
    }

    struct Status {
        const char* text;
        int status;
        int progress;
        const char* shown;
    };
    // A text may hold several status words: "Optimal, was Degraded" counts as Optimal. The
    // progress is 0 unless a rebuild gives a percentage.
    const Status statuses[] = {
        {"Reconstruct 45%", RaidItem::Reconstructing, 45, "Reconstructing (45%)"},
        {"Optimal, was Degraded", RaidItem::Optimal, 0, "Optimal"},
        {"Replaced Drive", RaidItem::Replaced, 0, "Replaced disk"},
        {"Failed", RaidItem::Failed, 0, "Failure (disk not found ?)"},
        {"optimal", RaidItem::StatusUnknown, 0, "Unknown"},   // case-sensitive
    };
    for (const Status& s : statuses) {
        SCOPED_TRACE(s.text);
        RaidItem root(nullptr, true);
        root.decodeText(QStringLiteral("[D0]\nStatus=%1\n").arg(s.text));
        ASSERT_EQ(root.childCount(), 1);
        EXPECT_EQ(root.child(0)->status, s.status);
        EXPECT_EQ(root.child(0)->progress, s.progress);
        EXPECT_EQ(RaidItem::statusText(root.child(0)->status, root.child(0)->progress), s.shown);
    }

    RaidItem root(nullptr, true);
    root.decodeText("[RAID_ARRAY_0]\nStatus=Degraded\nChildren=D0\n[D0]\nStatus=Degraded\n[D1]\nStatus=Optimal\n");
    // Counts through the levels: the array and D0 below it make two, while D1 beside them is
    // optimal.
    EXPECT_EQ(root.countInStatus(RaidItem::Degraded), 2);
    EXPECT_EQ(root.countInStatus(RaidItem::StatusUnknown), 0);   // never the root
}

namespace {

class RaidContainerTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the container is looked up in what it prepares. A
        // fatal failure here keeps the test body from running.
        SystemViewsFixture::SetUp();
        raid = kind<ClientRaidContainer>(SystemViews::RaidRow);
        ASSERT_TRUE(raid);
    }
    bool propertiesSay(bool hasRaid)
    {
        // Changing the scenario alone is not enough: the client learns of it when the properties
        // are fed again.
        scenario().properties().setProperty("Raid", hasRaid ? "1" : "0");
        return fed({SystemViews::PropertiesRow});
    }

    ClientRaidContainer* raid = nullptr;
};

} // namespace

TEST_P(RaidContainerTest, AnApplianceWithoutRaidIsAskedNothing)
{
    EXPECT_EQ(raid->kind(), 21);
    ASSERT_TRUE(propertiesSay(false));
    // Taken after the properties were fed, so the commands looked at are those of the RAID refresh
    // alone.
    const size_t from = mark();
    ASSERT_TRUE(refreshed(raid));
    for (const std::string& line : commandsSince(from))
        EXPECT_NE(line, "monitor raid");
    EXPECT_EQ(raid->root().childCount(), 0);
    // Having nothing to ask still completes the refresh: the tree is empty, yet the kind counts as
    // fed.
    EXPECT_TRUE(raid->isFed());
}

// The tree in the model, reset at every answer with a view attached; a
// refused answer keeps it.
TEST_P(RaidContainerTest, TheModelFollowsEveryRefresh)
{
    ASSERT_TRUE(propertiesSay(true));
    RaidModel model;
    ModelCheck check(&model);
    QTreeView view;
    view.setModel(&model);
    model.setClientId(client());
    for (int percent : {45, 80, 100}) {
        SCOPED_TRACE(percent);
        scenario().raid().setReconstruction(percent);
        ASSERT_TRUE(refreshed(raid));
        // A model reset closes the tree, so it is opened again after each answer.
        view.expandAll();
        ASSERT_EQ(model.rowCount(), 3);   // the array, the backup disk, the disk of no array
        const QModelIndex array = model.index(0, 0);
        EXPECT_EQ(array.data().toString(), "Mirrored array (Raid 1)");
        // 45 and 80 show as a rebuild with its percentage, 100 as Optimal.
        EXPECT_EQ(model.index(0, 2).data().toString(),
                  percent < 100 ? QStringLiteral("Reconstructing (%1%)").arg(percent) : QStringLiteral("Optimal"));
        ASSERT_EQ(model.rowCount(array), 2);
        EXPECT_EQ(model.index(0, 1, array).data().toString(), "TOP");
        EXPECT_EQ(model.index(1, 1, array).data().toString(), "BOTTOM");   // written in lower case
        EXPECT_EQ(model.parent(model.index(1, 0, array)), array);
        EXPECT_EQ(model.index(1, 1).data().toString(), "BOTTOM");
        EXPECT_EQ(model.index(2, 1).data().toString(), "");   // another position
        EXPECT_EQ(model.index(0, 1).data().toString(), "");   // an array has none
        EXPECT_FALSE(model.index(2, 2).data(Qt::DecorationRole).value<QIcon>().isNull());
    }
    scenario().refuse("monitor raid", true);
    QSignalSpy changed(raid, &ClientDataTemplate::dataChanged);
    // The refresh ends normally even when refused; what tells the refusal is the signal's
    // argument, which is false.
    ASSERT_TRUE(refreshed(raid));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(raid->root().countInStatus(RaidItem::Degraded), 1);
    EXPECT_EQ(check.failures(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(CommandSets, RaidContainerTest, ::testing::Values(9));
