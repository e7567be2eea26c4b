/*
 * Builds clients and plain items in memory and checks the selection predicates, the list helpers
 * that apply them, and the menu module that hands out the current selection. One table runs a
 * range of entities through the predicates, and the list test then uses some of these predicates
 * on vectors. The last test asks two modules for their selection, one with callbacks and one
 * without, and inserts the entries of one popup into another menu by tag. The vectors hold raw
 * pointers, valid only while the unique pointers local to each test live.
 */
#include "console/shell/DBasic.h"
#include "console/shell/UContextSelection.h"

#include "console/project/OObjects.h"
#include "console/shell/tests/ShellTestApp.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TClient> Client(uint8_t kind, const char* address, bool enabled, const char* partition = nullptr)
{
    auto client = std::make_unique<TClient>("fw");
    client->SetObjectType(kind);
    client->SetAddress(address);
    client->Enabled = enabled;
    // A null partition leaves CurrentPartition unset, which is not the same state as a partition
    // whose text is None; the table below covers both.
    if (partition != nullptr)
        client->Attributs().SetValue("CurrentPartition", partition);
    return client;
}

// Makes a plain TEntity and not a TClient, so IsClientEntity is expected to refuse it whatever
// kind it carries.
std::unique_ptr<TEntity> Item(uint8_t kind, const char* address)
{
    auto item = std::make_unique<TEntity>(kind, "item");
    item->SetAddress(address);
    return item;
}

TEST(ContextSelection, PredicatesOnOneItem)
{
    // The flags stand in the order of the checks in the loop below; the appliance flag serves both
    // IsApplianceClient and IsManageableAppliance.
    struct Case {
        const char* what;
        std::unique_ptr<TEntity> entity;
        bool client, enabledClient, usable, appliance, partition, placed, reachable;
    };
    // Switching the appliance off keeps client and placed but clears usable, although its address
    // is still set. The note shows the reverse: its address is usable, yet it is neither placed
    // nor reachable.
    Case cases[] = {
        {"none", nullptr, false, false, false, false, false, false, false},
        {"enabled appliance", Client(3, "10.0.0.1", true), true, true, true, true, false, true, true},
        {"appliance with partition", Client(3, "10.0.0.1", true, "main"), true, true, true, true, true, true, true},
        {"partition None in other case", Client(3, "10.0.0.1", true, "nONe"), true, true, true, true, false, true, true},
        {"disabled appliance", Client(3, "10.0.0.1", false), true, false, false, false, false, true, false},
        {"appliance without address", Client(3, "", true), true, false, false, false, false, true, false},
        {"client of a foreign kind", Client(kKindVpnClient, "10.0.0.2", true), true, true, true, false, false, true, false},
        {"server with address", Item(kKindCollector, "10.0.0.3"), false, false, true, false, false, true, true},
        {"server without address", Item(kKindCollector, ""), false, false, false, false, false, true, false},
        {"note with address", Item(kKindNote, "10.0.0.4"), false, false, true, false, false, false, false},
        {"sub-topology with address", Item(kKindTopology, "10.0.0.5"), false, false, true, false, false, false, false},
        {"kindless item", Item(kKindNone, "10.0.0.6"), false, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row gives a null pointer here, so each predicate must answer false for null
        // instead of reading through it.
        const TEntity* e = c.entity.get();
        EXPECT_EQ(IsClientEntity(e), c.client);
        EXPECT_EQ(IsEnabledClient(e), c.enabledClient);
        EXPECT_EQ(HasUsableAddress(e), c.usable);
        EXPECT_EQ(IsApplianceClient(e), c.appliance);
        EXPECT_EQ(IsManageableAppliance(e), c.appliance);
        EXPECT_EQ(HasCurrentPartition(e), c.partition);
        EXPECT_EQ(IsPlacedItem(e), c.placed);
        EXPECT_EQ(IsReachableItem(e), c.reachable);
    }
}

TEST(ContextSelection, ListHelpers)
{
    auto a = Client(3, "10.0.0.1", true);
    auto b = Client(3, "10.0.0.2", true);
    auto off = Client(3, "10.0.0.3", false);
    auto note = Item(kKindNote, "");
    const TEntityVector none;
    const TEntityVector one{a.get()};
    const TEntityVector two{a.get(), b.get()};
    // The positions matter for the searches below: note 0, a 1, off 2, b 3, of which only 1 and 3
    // are enabled clients.
    const TEntityVector mixed{note.get(), a.get(), off.get(), b.get()};

    struct AtMost { const TEntityVector* list; int maximum; TEntityPredicate predicate; bool expected; };
    // Count and predicate must both hold: two clients exceed a maximum of 1, while mixed fits a
    // maximum of 4 but contains a note and a disabled client. An empty list, a negative maximum
    // and a null predicate give false too.
    for (const AtMost& c : {AtMost{&two, 1, IsEnabledClient, false}, AtMost{&one, 1, IsEnabledClient, true},
                            AtMost{&two, 2, IsEnabledClient, true}, AtMost{&mixed, 4, IsEnabledClient, false},
                            AtMost{&none, 1, IsEnabledClient, false}, AtMost{&one, -1, IsEnabledClient, false},
                            AtMost{&one, 1, nullptr, false}})
        EXPECT_EQ(AllMatchAtMost(*c.list, c.maximum, c.predicate), c.expected) << c.maximum;

    const TEntityVector halfMatching{a.get(), off.get()};
    EXPECT_FALSE(HasAtLeast(halfMatching, 2, IsEnabledClient));
    EXPECT_TRUE(HasAtLeast(halfMatching, 1, IsEnabledClient));
    EXPECT_TRUE(HasAtLeast(mixed, 2, IsEnabledClient));
    EXPECT_FALSE(HasAtLeast(mixed, 3, IsEnabledClient));
    // Even a minimum of 0 is refused on an empty list.
    EXPECT_FALSE(HasAtLeast(none, 0, IsEnabledClient));
    EXPECT_FALSE(HasAtLeast(mixed, 1, nullptr));

    EXPECT_EQ(FindFirstMatch(mixed, 0, IsEnabledClient), 1);
    // Starting at 2 passes over off and finds b at 3; starting at 4, one past the last position,
    // gives -1.
    EXPECT_EQ(FindFirstMatch(mixed, 2, IsEnabledClient), 3);
    EXPECT_EQ(FindFirstMatch(mixed, 4, IsEnabledClient), -1);
    EXPECT_EQ(FindFirstMatch(mixed, 0, nullptr), -1);

    EXPECT_EQ(FilterList(mixed, IsEnabledClient), two);
    TEntityVector kept = mixed;
    // Works in place and keeps the order; off stays because IsClientEntity does not depend on
    // Enabled.
    KeepMatching(kept, IsClientEntity);
    EXPECT_EQ(kept, (TEntityVector{a.get(), off.get(), b.get()}));
    TEntityVector target{note.get()};
    // The former content of the target is replaced, so the note is gone. A null predicate copies
    // the whole list, whereas the counts and searches above take it as no match.
    CopyMatching(mixed, target, IsEnabledClient);
    EXPECT_EQ(target, two);
    CopyMatching(mixed, target, nullptr);
    EXPECT_EQ(target, mixed);
}

TEST(MenuModules, NamesSelectionAndCopiedEntries)
{
    App();
    auto a = Client(3, "10.0.0.1", true);
    auto note = Item(kKindNote, "");
    // The owners are declared before the modules and are therefore destroyed after them.
    QObject ownerA, ownerB;
    TdmGenericMenus first(&ownerA, [&](TEntityVector& items) { items = {note.get(), a.get()}; },
                          [&]() -> TEntity* { return note.get(); });
    // Without callbacks this module has no selection to give, and its getters must return false.
    TdmGenericMenus second(&ownerB, nullptr, nullptr);
    EXPECT_TRUE(first.objectName().startsWith("DataModule_"));
    EXPECT_NE(first.objectName(), second.objectName());

    TEntityVector clients;
    EXPECT_TRUE(first.GetSelectedClients(clients));
    EXPECT_EQ(clients, TEntityVector{a.get()});
    TClient* client = nullptr;
    EXPECT_FALSE(first.GetSelectedClient(client));   // the selected item is a note
    TEntity* item = nullptr;
    EXPECT_FALSE(second.GetSelectedItem(item));
    EXPECT_FALSE(second.GetSelectedItems(clients));
    QAction probe("x");
    EXPECT_FALSE(second.OwnerHandles(probe));

    QMenu popup;
    QAction* connect = popup.addAction("Connect");
    SetMenuTag(connect, 3);
    popup.addSeparator();
    QMenu* tools = popup.addMenu("Tools");
    SetMenuTag(tools->menuAction(), 7);
    SetMenuTag(tools->addAction("Ping"), 8);
    int clicked = 0;
    // The counter hangs on the popup's own action, so triggering the inserted entry below proves
    // that the click still reaches this handler.
    QObject::connect(connect, &QAction::triggered, [&] { ++clicked; });

    QMenu target;
    target.addAction("Open");
    TMenuItemList tags;
    // Inserting at 0 puts Connect, the separator and Tools before Open, hence four actions.
    // Refusing tag 7 only keeps Tools out of the tag list: the submenu still stands at index 2,
    // and its inner entry Ping is recorded under 8.
    InsertPopupItems(target, 0, popup, [](int tag) { return tag != 7; }, tags);
    ASSERT_EQ(target.actions().size(), 4);
    EXPECT_EQ(target.actions()[3]->text(), "Open");
    ASSERT_NE(tags.Item(3), nullptr);
    EXPECT_EQ(tags.Item(7), nullptr);   // refused by the filter
    ASSERT_NE(tags.Item(8), nullptr);
    EXPECT_EQ(tags.Item(8)->text(), "Ping");
    tags.Item(3)->trigger();
    EXPECT_EQ(clicked, 1);
    int index = -1;
    EXPECT_TRUE(FindItemByTag(target, 7, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindItemByTag(target, 9, index));
}

} // namespace
