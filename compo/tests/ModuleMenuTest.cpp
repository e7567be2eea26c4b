// The module menu routines over a menu tree: a root item whose menu holds an
// item with sub-items (one of them with an empty menu) and an item without menu.

#include "firewall/modules/src/bind/ModuleMenu.h"

#include "compo/tests/TestApp.h"

#include "commonlib/ZelConfig.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <string>

namespace {

// The tree, each item in the opposite of the state its content gives.
struct TMenuTree {
    TMenuTree()
    {
        rootMenu.setTitle("root");
        a = rootMenu.addMenu("a")->menuAction();
        b = rootMenu.addAction("b");
        a1 = a->menu()->addAction("a1");
        a2 = a->menu()->addMenu("a2")->menuAction();
        for (QAction* item : { root, a, b, a1, a2 }) {
            item->setProperty(kMenuImageIndexProperty, -1);
            item->setEnabled(item == b || item == a2);
        }
    }

    // One character per item (root, a, b, a1, a2): whether read holds.
    std::string State(bool (*read)(QAction*)) const
    {
        std::string state;
        for (QAction* item : { root, a, b, a1, a2 })
            state += read(item) ? '1' : '0';
        return state;
    }

    QApplication& app = TestApp();
    QMenu rootMenu;
    QAction* root = rootMenu.menuAction();
    QAction *a = nullptr, *b = nullptr, *a1 = nullptr, *a2 = nullptr;
};

TEST(ModuleMenu, ImageIndexGoesAsDeepAsAsked)
{
    struct Case {
        int depth;
        const char* changed; // root, a, b, a1, a2
    };
    const Case cases[] = { { 0, "10000" }, { 1, "11100" }, { 2, "11111" }, { -1, "11111" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        TMenuTree tree;
        SetMenuImageIndex(tree.root, 12, c.depth);
        EXPECT_EQ(
            tree.State([](QAction* item) { return item->property(kMenuImageIndexProperty).toInt() == 12; }), c.changed);
    }
}

TEST(ModuleMenu, ItemsAreEnabledExactlyWhenTheyHoldSubItems)
{
    struct Case {
        int depth;
        const char* enabled; // root, a, b, a1, a2
    };
    const Case cases[] = {
        { 0, "10101" }, // only the root is looked at; the others keep their state
        { 1, "11001" },
        { 2, "11000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        TMenuTree tree;
        EnableMenuByContent(tree.root, c.depth);
        EXPECT_EQ(tree.State([](QAction* item) { return item->isEnabled(); }), c.enabled);
    }
}

TEST(ModuleMenu, GlobalConfigurationIsShownInGlobalModeOrBySetting)
{
    TestApp();
    struct Case {
        bool globalMode;
        int setting; // -1 absent (the first cases, before anything is written), else the value written
        bool shown;
    };
    const Case cases[] = {
        { false, -1, false },
        { true, -1, true },
        { false, 1, true },
        { false, 0, false },
        { true, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.globalMode) + " " + std::to_string(c.setting));
        if (c.setting >= 0)
            TTavrikConfiguration().WriteBool("ShowGlobalConfiguration", c.setting == 1);
        EXPECT_EQ(IsGlobalConfigurationShown(c.globalMode), c.shown);
    }
}

} // namespace
