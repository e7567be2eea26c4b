/*
 * Drives a bare view window with two registered appliances and reads back its title, refresh
 * button, appliance combo and hook calls. Connections are lost and regained through the registry
 * and ClientIdManager, and data refreshes are played by emitting the signals of ClientDataManager
 * directly, so no real data is fetched. The view counts its hooks instead of acting on them, which
 * lets a test tell a blocked refresh from one that ran.
 */
#include "crosspgui/data/CustomMDIChild.h"

#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/tests/ApplianceRegistry.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A view that counts its hooks.
class CountingView : public CustomMDIChild {
public:
    CountingView()
        : CustomMDIChild(6)
    {
        setTitle("Hosts");
        // Kind 4 is entered twice, yet the tests expect one hook call for each announcement of it.
        addDataKind(4);
        addDataKind(5);
        addDataKind(4);
    }
    int refreshes = 0;
    int firstShows = 0;
    int changing = 0;
    int changed = 0;

protected:
    void refreshData() override { ++refreshes; }
    void firstShown() override { ++firstShows; }
    void dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*) override { ++changing; }
    void dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool) override { ++changed; }
};

// A data kind of one appliance as the data framework announces it.
class KindTemplate : public ClientDataTemplate {
public:
    KindTemplate(const ClientId& client, int kind)
        : ClientDataTemplate(client, kind, 0)
    {
    }
    // The overrides are bare stubs: the tests only need an object that carries an appliance and a
    // kind.
    bool isReady() const override { return true; }
    int period() const override { return 0; }
    void objectDecoded(ThreadDecoderObject*, int) override { }
    void refresh() override { }
};

class CustomMDIChildTest : public ::testing::Test {
protected:
    // The initializers use registry, so it has to stay declared before a and b. The numbers 11 and
    // 12 are the connections that connectionLost() takes.
    CustomMDIChildTest()
        : a(registry.add("10.0.0.1", "fwA", 11))
        , b(registry.add("10.0.0.2", "fwB", 12))
    {
    }
    // Both widgets are found by object name; the result is null if the name changes, and the tests
    // use it unchecked.
    QPushButton* refresh() const { return view.findChild<QPushButton*>("refreshButton"); }
    QComboBox* combo() const { return view.findChild<QComboBox*>("clientCombo"); }

    ApplianceRegistry registry;
    ClientId a, b;
    CountingView view; // made after the registrations, as the main window makes its views
};

} // namespace

TEST_F(CustomMDIChildTest, TheTitleTellsTheSelection)
{
    EXPECT_EQ(view.windowTitle(), "Hosts");
    EXPECT_EQ(view.size(), QSize(500, 300));
    struct Case {
        const char* what;
        ClientSelection selection;
        const char* title;
    };
    ClientSelection both(a);
    both.add(b);
    // Only a selection of one appliance or of all gets a suffix. An unregistered appliance is
    // shown by its address, as there is no name to look up.
    const Case cases[] = {
        { "one connected", ClientSelection(a), "Hosts (fwA)" },
        { "all", ClientSelection(), "Hosts (all)" },
        { "several", both, "Hosts" },
        { "an empty name", ClientSelection(ClientId("", "x")), "Hosts" },
        { "not registered", ClientSelection(ClientId("10.9.9.9", "x")), "Hosts (10.9.9.9) (offline)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy retitled(&view, &MDIChild::windowTitleChanged);
        view.setClientId(c.selection);
        EXPECT_EQ(view.windowTitle(), c.title);
        // "several" and "an empty name" both give "Hosts", but the signal is still expected: it
        // follows the selection, not a difference in the text.
        EXPECT_EQ(retitled.count(), 1);
    }
}

TEST_F(CustomMDIChildTest, ALostConnectionMarksTheWindowOfflineAndDisablesRefresh)
{
    view.setClientId(ClientSelection(a));
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_TRUE(refresh()->isEnabled());
    ClientIdManager::instance()->connectionLost(12); // another appliance
    EXPECT_EQ(view.windowTitle(), "Hosts (fwA)");
    EXPECT_TRUE(refresh()->isEnabled());
    EXPECT_EQ(combo()->currentIndex(), 0);

    ClientIdManager::instance()->connectionLost(11);
    // Once the connection is gone the title falls back from the name to the address.
    EXPECT_EQ(view.windowTitle(), "Hosts (10.0.0.1) (offline)");
    EXPECT_FALSE(refresh()->isEnabled());
    // The appliance returns under connection 13 instead of 11, and the view takes it up again
    // without a new setClientId().
    registry.add("10.0.0.1", "fwA", 13);
    EXPECT_EQ(view.windowTitle(), "Hosts (fwA)");
    EXPECT_TRUE(refresh()->isEnabled());
}

TEST_F(CustomMDIChildTest, TheComboChoosesTheApplianceWithOrWithoutTheAllRow)
{
    view.setClientId(ClientSelection(a));
    // Without the "all" row, row 0 is a and row 1 is b. With it, "all" takes row 0 and a moves to
    // row 1.
    combo()->setCurrentIndex(1);
    EXPECT_EQ(view.clientSelection(), ClientSelection(b));
    view.setAllClientsEntry(true);
    combo()->setCurrentIndex(0);
    EXPECT_TRUE(view.clientSelection().isAll());
    EXPECT_EQ(view.windowTitle(), "Hosts (all)");
    combo()->setCurrentIndex(1);
    EXPECT_EQ(view.clientSelection(), ClientSelection(a));
    // Index -1 means that no row is current; the selection has to survive it.
    view.topComboCurrentIndexChanged(-1); // an emptied model
    EXPECT_EQ(view.clientSelection(), ClientSelection(a));
}

TEST_F(CustomMDIChildTest, RefreshesOfFollowedKindsShowUpdatingAndBlockRefresh)
{
    view.setClientId(ClientSelection(a));
    QSignalSpy updating(&view, &CustomMDIChild::updating);
    QSignalSpy updated(&view, &CustomMDIChild::updated);
    const KindTemplate followed(a, 4);
    const KindTemplate otherKind(a, 9);
    const KindTemplate otherAppliance(b, 4);

    // Appliance and kind both have to match: kind 9 is not followed, and b is not selected.
    emit ClientDataManager::instance()->dataChanging(nullptr, &otherKind);
    emit ClientDataManager::instance()->dataChanging(nullptr, &otherAppliance);
    EXPECT_FALSE(view.isUpdating());
    EXPECT_EQ(view.changing, 0);

    emit ClientDataManager::instance()->dataChanging(nullptr, &followed);
    // A second start calls the hook again but does not repeat the updating signal, and a single
    // dataChanged below ends the update, so starts are not counted.
    emit ClientDataManager::instance()->dataChanging(nullptr, &followed);
    EXPECT_EQ(view.windowTitle(), "Hosts (fwA) - updating...");
    EXPECT_EQ(updating.count(), 1);
    EXPECT_EQ(view.changing, 2);
    // While updating, neither the button nor the shortcut may reach refreshData(); afterwards each
    // does so once, which makes 2.
    refresh()->click();
    view.shortcutActivated();
    EXPECT_EQ(view.refreshes, 0);

    emit ClientDataManager::instance()->dataChanged(nullptr, &otherAppliance, true);
    EXPECT_TRUE(view.isUpdating());
    emit ClientDataManager::instance()->dataChanged(nullptr, &followed, true);
    EXPECT_FALSE(view.isUpdating());
    EXPECT_EQ(view.windowTitle(), "Hosts (fwA)");
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(view.changed, 1);
    refresh()->click();
    view.shortcutActivated();
    EXPECT_EQ(view.refreshes, 2);
}

TEST_F(CustomMDIChildTest, TheFirstShowHookRunsOnce)
{
    view.show();
    view.hide();
    view.show();
    EXPECT_EQ(view.firstShows, 1);
}
