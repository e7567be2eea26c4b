// The directory lists and group forms of firmware-5 appliances against the
// stateful emulator at command version 1: letter tabs and typed prefixes,
// the search key kept in the settings, a group created with every selected
// user, a group's members edited, and a group removed.

#include "firewall/modules/ObjectsDB/src/FUserGroupFormsV5.h"
#include "firewall/modules/ObjectsDB/src/FUserListsV5.h"
#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"

#include <QDir>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Saves the widget as name.png when pictures are asked for.
void Picture(QWidget& widget, const char* name)
{
    // Without the variable getenv returns null and nothing happens, so tests can call this at any
    // point. With it, a folder that does not exist makes the save, and so the test, fail.
    if (const char* folder = std::getenv("OBJECTS_PICTURES")) {
        sessiontest::RunEvents(30);
        EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(QString(name) + ".png"), "PNG"));
    }
}

// Sam, Tom and Vic fall under the tab "S, T, U, V" by last name as well as by common name. Nobody
// starts with U, so that search finds no one. Ann is outside the tab and is the only member of the
// group.
constexpr const char* kDirectory = R"(
[user uid=sam,ou=users,o=corp]
Sn=Sampson
GivenName=Sam
cn=Sam Sampson
Uid=sam
[user uid=tom,ou=users,o=corp]
Sn=Taylor
GivenName=Tom
cn=Tom Taylor
Uid=tom
[user uid=vic,ou=users,o=corp]
Sn=Vance
GivenName=Vic
cn=Vic Vance
Uid=vic
[user uid=ann,ou=users,o=corp]
Sn=Archer
GivenName=Ann
cn=Ann Archer
Uid=ann
[usergroup cn=admins,ou=groups,o=corp]
description=Administrators
member=uid=ann,ou=users,o=corp
)";

class UserListsV5Test : public sessiontest::ApplianceSessionTest {
protected:
    // Every test gets its own appliance with this directory. The harness's session is replaced by
    // one whose level is set before it connects, and the mark then skips the login.
    void SetUp() override
    {
        StartApplianceWithAreas(1, {{"users.txt", kDirectory},
                                    {"ldap.txt", "[directory]\nkind=internal\nState=1\nMethod=PLAIN\n"}});
        session.reset();
        session = NewSession("admin", "admin");
        session->RequestedLevel = 0x1 | 0x2 | 0x4 | 0x40;
        ASSERT_TRUE(session->Connect()) << Trace();
        session->EnableErrorMessages(true);
        mark = Received().size();
    }
    // Each call starts where the previous one ended. Lines without the prefix are used up as well,
    // so a later call with another prefix does not find them.
    Lines Sent(const std::string& prefix)
    {
        Lines lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.starts_with(prefix))
                lines.push_back(line);
        return lines;
    }
    // Reads one column over all top-level rows in their shown order. Column 0 holds the short
    // name, column 1 of the user list the directory name and column 2 of the group list the
    // description.
    static Lines Column(QTreeWidget* grid, int column)
    {
        Lines texts;
        for (int i = 0; i < grid->topLevelItemCount(); ++i)
            texts.push_back(grid->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // Sets the selection to exactly the rows whose directory name is in the list; all others are
    // deselected. One row is made the current one separately, because group creation treats it
    // differently from the rest.
    static void Select(QTreeWidget* grid, const Lines& dns, const std::string& focused)
    {
        for (int i = 0; i < grid->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = grid->topLevelItem(i);
            const std::string dn = item->text(1).toStdString();
            item->setSelected(std::find(dns.begin(), dns.end(), dn) != dns.end());
            // NoUpdate moves the current row without touching the selection; a plain
            // setCurrentItem could replace the selected rows by this one.
            if (dn == focused)
                grid->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        }
    }
    size_t mark = 0;
};

TEST_F(UserListsV5Test, TabsAndTypedPrefixesLoadOnlyTheMatchingUsers)
{
    // Stored before the list is set up, which takes its search key from the settings: 4 selects
    // the last name, sent as "sn".
    TTavrikConfiguration().SetUserListFilterIndex(4);
    TfrmUserListV5 list;
    list.Setup(session.get(), session->GetUserConfigV5(), true, true, true);
    list.show();
    // Only the pseudo rows, nothing asked yet.
    EXPECT_EQ(Column(list.Grid, 0), (Lines{"<Any>", "<No Auth>"}));
    // Showing the list must not load the directory; a search starts only with a tab or a typed
    // prefix.
    EXPECT_TRUE(Sent("USER LIST").empty());
    EXPECT_TRUE(list.rbLastName->isChecked());

    list.Tabs->setCurrentIndex(7); // "S, T, U, V"
    // A tab with four letters sends one search per letter, including the one for U that finds
    // nobody.
    EXPECT_EQ(Sent("USER LIST"), (Lines{"USER LIST sn=\"S*\"", "USER LIST sn=\"T*\"", "USER LIST sn=\"U*\"",
                                        "USER LIST sn=\"V*\""}));
    EXPECT_EQ(Column(list.Grid, 1), (Lines{"<Any>", "<No Auth>", "uid=sam,ou=users,o=corp", "uid=tom,ou=users,o=corp",
                                           "uid=vic,ou=users,o=corp"}));
    // Two pseudo rows and three users make five.
    EXPECT_EQ(list.labCount->text().toStdString(), "5 users displayed.") << "the pseudo rows count";
    list.resize(520, 320);
    Picture(list, "userlist-v5");

    // The key is kept in the settings and the tab loaded again with it.
    list.rbCn->click();
    EXPECT_EQ(TTavrikConfiguration().GetUserListFilterIndex(), 1);
    // The first line is enough to show that the same tab was loaded again, now searching by "cn".
    EXPECT_EQ(Sent("USER LIST").front(), "USER LIST cn=\"S*\"");

    // Typed prefixes: each ends in exactly one star.
    list.edCustomFilter->setText("Sa*, ta");
    // The text is split at the comma and the blank dropped. "Sa*" keeps its star and "ta" gets
    // one, and the letters keep their case.
    list.bFilterRefresh->click();
    // A typed filter takes the tabs back to the first one.
    EXPECT_EQ(list.Tabs->currentIndex(), 0);
    EXPECT_EQ(Sent("USER LIST"), (Lines{"USER LIST cn=\"Sa*\"", "USER LIST cn=\"ta*\""}));
}

// Covers the group's whole life: a refused finish without a name, the creation, the row in the
// group list and the removal.
TEST_F(UserListsV5Test, AGroupIsCreatedWithEverySelectedUserAndRemovedAsAGroup)
{
    // Shows that the wizard's steps really ran, since the checks inside them would otherwise be
    // skipped unnoticed.
    bool ran = false;
    OnWizard("forUserGroupWizard", [&](TforCustomWizard& base) {
        ran = true;
        auto& wizard = static_cast<TforUserGroupWizard&>(base);
        wizard.bNext->click();
        EXPECT_EQ(wizard.PageIndex(), 1) << "the name is checked at the end";
        wizard.bNext->click(); // finish without a name
        EXPECT_EQ(wizard.PageIndex(), 0);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().kind, 1);
        wizard.edGroupName->setText("staff");
        wizard.edDescription->setText("Front desk");
        wizard.bNext->click();
        wizard.frmUserList->Tabs->setCurrentIndex(7);
        // Three users are selected and Tom is the current row. He therefore goes into the CREATE
        // line, and Sam and Vic follow as ADDUSER lines in the order of the list.
        Select(wizard.frmUserList->Grid, {"uid=sam,ou=users,o=corp", "uid=tom,ou=users,o=corp", "uid=vic,ou=users,o=corp"},
               "uid=tom,ou=users,o=corp");
        // Set after the user list was loaded, so only the lines of the finish are compared.
        mark = Received().size();
        Picture(wizard, "groupwizard-v5-users");
        wizard.bNext->click();
    });
    std::unique_ptr<OFWUsersV5_0::TFWUserGroup> group;
    ASSERT_TRUE(ExecuteUserGroupWizard(session.get(), group));
    ASSERT_TRUE(ran);
    ASSERT_TRUE(group);
    EXPECT_EQ(Sent("USER GROUP"),
              (Lines{"USER GROUP CREATE \"staff\" \"uid=tom,ou=users,o=corp\"",
                     "USER GROUP DESCRIPTION \"staff\" \"Front desk\"",
                     "USER GROUP ADDUSER \"staff\" \"uid=sam,ou=users,o=corp\"",
                     "USER GROUP ADDUSER \"staff\" \"uid=vic,ou=users,o=corp\"", "USER GROUP LIST \"staff\""}));
    // The wizard was given "staff"; the record handed back holds the full directory name.
    EXPECT_EQ(group->Name, "cn=staff,ou=groups,o=corp");
    // Tom comes first because the group was created with him, not because of his place in the
    // list.
    EXPECT_EQ(group->Members.Lines(), (Lines{"uid=tom,ou=users,o=corp", "uid=sam,ou=users,o=corp", "uid=vic,ou=users,o=corp"}));

    // The group list shows it; a removal is the group's own command.
    TfrmUserGroupListV5 groups;
    groups.Setup(session.get(), session->GetUserConfigV5(), true);
    groups.show();
    groups.edCustomFilter->setText("staff");
    groups.bFilterRefresh->click();
    ASSERT_EQ(Column(groups.Grid, 0), Lines{"staff"});
    EXPECT_EQ(Column(groups.Grid, 2), Lines{"Front desk"});
    // The removal works on the current row, so it has to be set before the button is clicked.
    groups.Grid->setCurrentItem(groups.Grid->topLevelItem(0));
    mark = Received().size();
    // The question is asked during the click, so the answer must be ready by then.
    ui.confirmAnswer = true;
    groups.bRemoveUserGroup->click();
    EXPECT_EQ(ui.questions.back().text, "Do you want to remove user group staff?");
    // The wide prefix "USER" would also catch a command that removes a user. The question shows
    // the short name, the command takes the full one.
    EXPECT_EQ(Sent("USER"), Lines{"USER GROUP REMOVE \"cn=staff,ou=groups,o=corp\""});
    EXPECT_EQ(groups.Grid->topLevelItemCount(), 0);
}

TEST_F(UserListsV5Test, TheEditDialogChangesMembersAndACancelKeepsTheGroup)
{
    OFWUsersV5_0::TFWUserGroup group;
    // Built by hand to match the group in kDirectory, so the dialog's additions are differences
    // from what the appliance holds.
    group.Name = "cn=admins,ou=groups,o=corp";
    group.Description = "Administrators";
    group.Members.Add("uid=ann,ou=users,o=corp");
    struct Case {
        bool ok;
        Lines members;
    };
    // The cancelled case comes first and must leave the group alone, because the second case
    // starts from the same object.
    const Case cases[] = {{false, {"uid=ann,ou=users,o=corp"}},
                          {true, {"uid=ann,ou=users,o=corp", "uid=sam,ou=users,o=corp"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ok);
        OnModal<TdlgUserGroupEditV5>("dlgUserGroupEditV5", [&](TdlgUserGroupEditV5& dialog) {
            EXPECT_EQ(dialog.labIconName->text().toStdString(), "admins");
            // Replaces the form that picks users. Ann is already a member, so two picked names
            // lead to two rows and not three.
            dialog.ChooseMembers = [] { return TStringList{"uid=sam,ou=users,o=corp", "uid=ann,ou=users,o=corp"}; };
            dialog.bAddMember->click();
            EXPECT_EQ(dialog.grMembers->topLevelItemCount(), 2);
            if (c.ok)
                Picture(dialog, "groupedit-v5");
            mark = Received().size();
            (c.ok ? dialog.bOK : dialog.bCancel)->click();
        });
        EXPECT_EQ(ExecuteUserGroupEditV5(session.get(), group), c.ok);
        EXPECT_EQ(group.Members.Lines(), c.members);
        // Only Sam is new, so OK sends one line and nothing for Ann; a cancel sends nothing.
        EXPECT_EQ(Sent("USER GROUP ADDUSER"),
                  c.ok ? Lines{"USER GROUP ADDUSER \"cn=admins,ou=groups,o=corp\" \"uid=sam,ou=users,o=corp\""} : Lines{});
    }
}

// Needs no appliance, as it checks a plain text function.
TEST(CommonNameTest, EachRuleTakesTheCommonNameOfADirectoryName)
{
    struct Case {
        const char* dn;
        const char* firstPairOnly;
        const char* anyPairOrWhole;
    };
    // The key "cn" is matched in any case and blanks around key and value are dropped. In the
    // third name the first pair is a uid, so the first rule gives nothing while the second finds
    // "Bob Smith". With no cn at all the second rule returns the whole text.
    const Case cases[] = {
        {"CN=staff, ou=groups", "staff", "staff"},
        {"uid=bob,ou=users", "", "uid=bob,ou=users"},
        {"uid=bob, cn = Bob Smith ,ou=users", "", "Bob Smith"},
        {"Bob Smith", "", "Bob Smith"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dn);
        EXPECT_EQ(CommonNameOf(c.dn, TCommonNameRule::FirstPairOnly), c.firstPairOnly);
        EXPECT_EQ(CommonNameOf(c.dn, TCommonNameRule::AnyPairOrWhole), c.anyPairOrWhole);
    }
}

} // namespace
