// The category choice of a restore: the tree a description gives for each
// kind, the propagation of checks (categories that may not be chosen stay
// unchecked), "all", and the choice each kind keeps.

#include "compo/FRBackupCateg.h"
#include "compo/tests/TestApp.h"

#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each section becomes a root. "list" serves the simple kind and "list_adv" the advanced one; a
// name with a line of its own, such as object, becomes a branch with the names on that line below
// it.
const char* const kDescription = "[Config]\n"
                                 "list=network,object,filter,all\n"
                                 "list_adv=network,object,filter,vpn\n"
                                 "object=host,group,service\n"
                                 "vpn=vpn-ipsec,vpn-ssl\n"
                                 "[Data]\n"
                                 "list=data\n"
                                 "list_adv=urlgroup,pattern\n";

TSections Description(const char* text)
{
    TSections sections;
    sections.SetTextStr(text);
    return sections;
}

// Finds a node by the name kept in its user data, not by the text shown; the comparison is exact.
// Null when the tree has no such node, so callers must ask for names the current kind contains.
QTreeWidgetItem* Node(TfrBackupRestoreCategories& frame, const char* name)
{
    for (QTreeWidgetItemIterator it(frame.vstCategories); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == name)
            return *it;
    return nullptr;
}

// Each node as "<indent><name> <state>", state 0 unchecked, 1 mixed, 2 checked, "-" disabled.
std::vector<std::string> Tree(TfrBackupRestoreCategories& frame)
{
    std::vector<std::string> lines;
    // The iterator visits a parent before its children, so the lines read from top to bottom like
    // the tree. Two spaces are added per ancestor: host lies under object and Config and gets
    // four.
    for (QTreeWidgetItemIterator it(frame.vstCategories); *it; ++it) {
        std::string indent;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            indent += "  ";
        lines.push_back(indent + (*it)->data(0, Qt::UserRole).toString().toStdString() + " " +
                        std::to_string((*it)->checkState(0)) +
                        ((*it)->flags() & Qt::ItemIsEnabled ? "" : "-"));
    }
    return lines;
}

class BackupCategories : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both kinds get their description before Init, and neither drops the data section.
        for (int kind : {BackupChoice::Simple, BackupChoice::Advanced})
            frame.SetCategorySource(Description(kDescription), kind, false);
        frame.Init("help");
    }
    // Members are built in the order of their declaration, so this one creates the application
    // before the frame, a widget, is constructed.
    struct TApplicationFirst {
        TApplicationFirst() { TestApp(); }
    } application;
    TfrBackupRestoreCategories frame;
};

TEST_F(BackupCategories, EachKindShowsTheCategoriesOfItsList)
{
    // Until a kind is chosen the selection is "all" and the tree is disabled.
    EXPECT_EQ(frame.GetSelection(), "all");
    EXPECT_FALSE(frame.vstCategories->isEnabled());
    frame.ChooseKind(BackupChoice::Simple);
    EXPECT_TRUE(frame.vstCategories->isEnabled());
    // "all" and "data" are no categories of their own: the data root has none and goes.
    EXPECT_EQ(Tree(frame), (std::vector<std::string>{"Config 0", "  network 0", "  object 0", "    host 0",
                                                      "    group 0", "    service 0", "  filter 0"}));
    frame.ChooseKind(BackupChoice::Advanced);
    EXPECT_EQ(Tree(frame), (std::vector<std::string>{"Config 0", "  network 0", "  object 0", "    host 0",
                                                      "    group 0", "    service 0", "  filter 0", "  vpn 0",
                                                      "    vpn-ipsec 0", "    vpn-ssl 0", "Data 0", "  urlgroup 0",
                                                      "  pattern 0"}));
    // With true the data section is left out. The kind is chosen again so that the tree is built
    // from the new source.
    frame.SetCategorySource(Description(kDescription), BackupChoice::Advanced, true);
    frame.ChooseKind(BackupChoice::Advanced);
    EXPECT_EQ(frame.vstCategories->topLevelItemCount(), 1) << "the data section dropped";

    TfrBackupRestoreCategories empty;
    empty.SetCategorySource(Description("[Config]\nlist=all\n"), BackupChoice::Simple, false);
    empty.Init("help");
    // isVisible() is false for children of a window that was never shown, so without this the
    // check on the advanced button would fail and the one on the simple button would prove
    // nothing.
    empty.show();
    empty.ChooseKind(BackupChoice::Simple);
    EXPECT_EQ(empty.vstCategories->topLevelItemCount(), 0);
    EXPECT_FALSE(empty.rbCategorySimple->isVisible()) << "a kind without categories is hidden";
    EXPECT_TRUE(empty.rbCategoryAdvanced->isVisible());
}

TEST_F(BackupCategories, ChecksGoDownToEveryCategoryAndUpAsMixed)
{
    frame.ChooseKind(BackupChoice::Advanced);
    struct Step {
        const char* node;
        Qt::CheckState state;
        std::vector<std::string> tree;
        std::string selection;
    };
    // The steps build on each other. Unchecking group after object was checked leaves host and
    // service checked and turns object to mixed, 1, as Config already is; checking Config then
    // fills the whole branch and leaves Data alone. The selection names the lowest categories and
    // not their parents, so object appears as host,group,service.
    const Step steps[] = {
        {"object", Qt::Checked,
         {"Config 1", "  network 0", "  object 2", "    host 2", "    group 2", "    service 2", "  filter 0",
          "  vpn 0", "    vpn-ipsec 0", "    vpn-ssl 0", "Data 0", "  urlgroup 0", "  pattern 0"},
         "host,group,service"},
        {"group", Qt::Unchecked,
         {"Config 1", "  network 0", "  object 1", "    host 2", "    group 0", "    service 2", "  filter 0",
          "  vpn 0", "    vpn-ipsec 0", "    vpn-ssl 0", "Data 0", "  urlgroup 0", "  pattern 0"},
         "host,service"},
        {"Config", Qt::Checked,
         {"Config 2", "  network 2", "  object 2", "    host 2", "    group 2", "    service 2", "  filter 2",
          "  vpn 2", "    vpn-ipsec 2", "    vpn-ssl 2", "Data 0", "  urlgroup 0", "  pattern 0"},
         "network,host,group,service,filter,vpn-ipsec,vpn-ssl"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.node);
        Node(frame, step.node)->setCheckState(0, step.state);   // as a click does
        EXPECT_EQ(Tree(frame), step.tree);
        EXPECT_EQ(frame.GetSelection(), step.selection);
    }
}

TEST_F(BackupCategories, AllLeavesTheDataBranchAndDisabledCategoriesUnchecked)
{
    frame.ChooseKind(BackupChoice::Advanced);
    // Everything not named becomes disabled. vpn is missing from the text, and so are its
    // children, group, service and pattern.
    frame.SetEnabledCategories(BackupChoice::Advanced, "Config,network,object,host,filter,Data,urlgroup");
    frame.CheckCategory("all");
    // object shows 2 although group and service are unchecked: disabled children do not count
    // towards mixed. Data stays at 0 although it may be chosen, because "all" leaves that branch
    // out.
    EXPECT_EQ(Tree(frame), (std::vector<std::string>{"Config 2", "  network 2", "  object 2", "    host 2",
                                                      "    group 0-", "    service 0-", "  filter 2", "  vpn 0-",
                                                      "    vpn-ipsec 0-", "    vpn-ssl 0-", "Data 0", "  urlgroup 0",
                                                      "  pattern 0-"}));
    // A category that may not be chosen cannot be checked, not even through its parent.
    Node(frame, "Data")->setCheckState(0, Qt::Checked);
    // Checking Data reaches urlgroup and passes over pattern, which is disabled.
    EXPECT_EQ(Node(frame, "pattern")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Node(frame, "urlgroup")->checkState(0), Qt::Checked);
    // Nothing disabled gets into the selection, although object and Data, the parents, are
    // checked.
    EXPECT_EQ(frame.GetSelection(), "network,host,filter,urlgroup");
    frame.CheckCategory("VPN-SSL");   // not to be chosen: stays unchecked
    EXPECT_EQ(frame.GetSelection(), "network,host,filter,urlgroup");
}

TEST_F(BackupCategories, EachKindKeepsItsOwnChoice)
{
    frame.ChooseKind(BackupChoice::Simple);
    frame.CheckCategory("filter");
    frame.ChooseKind(BackupChoice::Advanced);
    // Checking a branch checks what lies below it, so the selection gives vpn-ipsec and vpn-ssl
    // and not vpn.
    frame.CheckCategory("vpn");
    EXPECT_EQ(frame.GetSelection(), "vpn-ipsec,vpn-ssl");
    // Changing the kind brings back its own checks: filter for simple here, the two vpn categories
    // for advanced after the next click.
    frame.rbCategorySimple->click();
    EXPECT_TRUE(frame.rbCategorySimple->isChecked());
    EXPECT_FALSE(frame.rbCategoryAdvanced->isChecked());
    EXPECT_EQ(frame.GetSelection(), "filter");
    frame.rbCategoryAdvanced->click();
    EXPECT_EQ(frame.GetSelection(), "vpn-ipsec,vpn-ssl");
    // The "all" button overrides the kept choices and disables the tree again.
    frame.rbCategoryALL->click();
    EXPECT_EQ(frame.GetSelection(), "all");
    EXPECT_FALSE(frame.vstCategories->isEnabled());
}

} // namespace
