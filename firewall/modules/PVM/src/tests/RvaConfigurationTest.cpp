// The vulnerability-management window on an emulated appliance: its rubrics,
// the rights that allow OK, the checks before sending, the profile and rule
// edits and what OK sends. With PVM_PICTURES set its pages are saved there
// (scripts/render.sh pvm-dialogs).

#include "firewall/modules/PVM/src/FRvaConfiguration.h"
#include "firewall/modules/PVM/src/ODataSourceExcludedHost.h"
#include "firewall/modules/PVM/src/ODataSourceIncludedHosts.h"
#include "firewall/modules/PVM/src/ODataSourceProfiles.h"
#include "firewall/modules/frames/src/MFEdit.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/PVM/src/tests/PvmStore.h"

#include "commonlib/ZelConfig.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/bind/IPVM.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Each test gets its own emulated appliance session and its own window. Start brings up the
// appliance and the session, Open adds the loaded window, and a test then works the widgets
// directly and compares the commands the appliance received. The window is released before the
// members of the base fixture are destroyed, since it belongs to the derived one.
class RvaConfigurationTest : public sessiontest::ApplianceSessionTest {
protected:
    // Runs once before the first test of the suite, because Qt allows no widget before the
    // application object exists.
    static void SetUpTestSuite() { TestApp(); }
    // The session asks for the rights the window needs; the administrator may lack some.
    void Start(const std::string& pvm, const std::vector<std::string>& rights,
               const std::function<void(appliance::Config&)>& change = {})
    {
        // The names in these stores are relied on further down: the two mail groups are expected
        // in this order in the report lists, and mailhub is the object that the ellipsis test
        // picks in place of dmz and printer.
        StartApplianceAs(9, {{"pvm.txt", pvm}, {"mail.txt", "[group security]\n[group night shift]\n"},
                             {"objects.txt", "[network dmz]\nip=10.1.0.0\nmask=255.255.0.0\n[host printer]\n"
                                             "ip=10.2.0.9\n[host mailhub]\nip=10.1.0.25\n"}},
                         rights,
                         TforRvaConfiguration::kModifyRight | TforRvaConfiguration::kPvmRight, change);
    }
    // Returns what Load returned, so a test can also expect a failed reading. An empty rights list
    // still leaves OK usable, as the tests that send with the default show.
    bool Open(const std::string& pvm = kPvm, const std::vector<std::string>& rights = {},
              const std::function<void(appliance::Config&)>& change = {})
    {
        Start(pvm, rights, change);
        form = std::make_unique<TforRvaConfiguration>();
        const bool loaded = form->Load(session.get());
        // Taken after loading, so that ReceivedSince(mark) leaves out the reading commands and
        // holds just what the test itself caused to be sent.
        mark = Received().size();
        return loaded;
    }
    // The name must exist, since the result of the search is dereferenced unchecked. The reference
    // points into the window's own configuration, so edits made through the grids are visible
    // through it.
    TRvaProfile& Profile(const char* name) { return *form->Config().Profiles.FindByName(name); }
    QString Cell(QAbstractItemModel* model, int row, int column) { return model->index(row, column).data().toString(); }
    // Selecting the node is what brings up the rules page and fills its grid, so this comes before
    // any use of the rule grid's rows.
    void ShowProfile(int index) { form->tvRubrik->setCurrentItem(form->ProfileNode(index)); }

    // Converts to std::string so that the string matchers can be applied to the message texts.
    static std::vector<std::string> Texts(const TMessageBoxAnswers& answers)
    {
        std::vector<std::string> texts;
        for (const QString& text : answers.texts)
            texts.push_back(text.toStdString());
        return texts;
    }

    std::unique_ptr<TforRvaConfiguration> form;
    // Number of commands received when the window finished loading; Open sets it, Start does not.
    size_t mark = 0;
};

TEST_F(RvaConfigurationTest, TheRubricsShowTheConfigurationRead)
{
    ASSERT_TRUE(Open()) << Trace();
    EXPECT_EQ(form->windowTitle(), "Veyrac configuration");
    QTreeWidget* tree = form->tvRubrik;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "General");
    QTreeWidgetItem* profiles = tree->topLevelItem(1);
    EXPECT_EQ(profiles->text(0), "Profiles");
    ASSERT_EQ(profiles->childCount(), 2);
    EXPECT_EQ(profiles->child(0)->text(0), "servers");
    EXPECT_EQ(profiles->child(1)->text(0), "desktops");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "Included object");
    EXPECT_EQ(tree->topLevelItem(2)->child(0)->text(0), "Excluded object");
    EXPECT_TRUE(form->gbeState->isChecked());
    EXPECT_EQ(form->udTimeOut->value(), 7);
    EXPECT_EQ(form->GridProfileListTableView->item(0, 1)->text(), "the DMZ");

    // The custom rule counts its vulnerabilities and expands to them.
    ShowProfile(0);
    EXPECT_EQ(form->pcDetails->currentWidget(), form->tsProfileConfiguration);
    QAbstractItemModel* rules = form->cxTvProfiles->model();
    ASSERT_EQ(rules->rowCount(), 3);
    EXPECT_EQ(Cell(rules, 1, TProfilesDataSource::GridProfilesColFamily), "(2)");
    // Making the rule current fills the second grid with its vulnerabilities; the two rows
    // expected there match the "(2)" shown in the rule's family cell.
    form->cxTvProfiles->setCurrentIndex(rules->index(1, 1));
    QAbstractItemModel* vulns = form->cxTvProfileRules->model();
    ASSERT_EQ(vulns->rowCount(), 2);
    EXPECT_EQ(Cell(vulns, 1, 1), "Weak session cookie");
    // Row 1 of three has a neighbour on both sides, so it can move either way.
    EXPECT_TRUE(form->btProfileUpLine->isEnabled());
    EXPECT_TRUE(form->btProfileDownLine->isEnabled());

    if (const char* folder = std::getenv("PVM_PICTURES")) {
        form->show();
        // Events are processed between the selection and the grab, so that the page is laid out
        // and painted for the new node before it is saved.
        const auto save = [&](QTreeWidgetItem* node, const char* file) {
            form->tvRubrik->setCurrentItem(node);
            QApplication::processEvents();
            EXPECT_TRUE(form->grab().save(QDir(folder).filePath(file), "PNG"));
        };
        save(tree->topLevelItem(0), "pvm-general.png");
        save(profiles, "pvm-profiles.png");
        form->tvRubrik->setCurrentItem(profiles->child(0));
        form->cxTvProfiles->setCurrentIndex(rules->index(1, 1));
        save(profiles->child(0), "pvm-rules.png");
        save(tree->topLevelItem(2), "pvm-included.png");
    }
}

// One set of administrator rights and whether OK must be usable with it.
struct TRightsCase {
    std::vector<std::string> rights;
    bool ok;
};

class RvaConfigurationRightsTest : public RvaConfigurationTest, public testing::WithParamInterface<TRightsCase> {};

// The lifetime is changed first so that there is something to send. Clicking a disabled Qt button
// does nothing, so with "base" and "modify" alone the list of commands stays empty, while with all
// three rights it must not.
TEST_P(RvaConfigurationRightsTest, OkNeedsTheVulnerabilityAndTheModifyRights)
{
    ASSERT_TRUE(Open(kPvm, GetParam().rights)) << Trace();
    EXPECT_EQ(form->bOK->isEnabled(), GetParam().ok);
    form->udTimeOut->setValue(9);
    form->bOK->click();
    EXPECT_EQ(ReceivedSince(mark).empty(), !GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Rights, RvaConfigurationRightsTest,
                         testing::Values(TRightsCase{{"base", "modify"}, false}, TRightsCase{{"base", "pvm"}, false},
                                         TRightsCase{{"base", "modify", "pvm"}, true}));

// Follows one value the whole way: from the group list read at loading, through the cell's combo
// box, into the rule and finally into the command that OK sends.
TEST_F(RvaConfigurationTest, TheReportListsOfferNoneThenTheMailGroups)
{
    ASSERT_TRUE(Open()) << Trace();
    EXPECT_THAT(Received(), testing::Contains("CONFIG COMMUNICATION EMAIL GROUP LIST"));
    form->show();
    ShowProfile(0);
    QAbstractItemModel* rules = form->cxTvProfiles->model();
    const QModelIndex cell = rules->index(0, TProfilesDataSource::GridProfilesColMail2);
    form->cxTvProfiles->setCurrentIndex(cell);
    // The combo box exists only while the cell is being edited, and item views create their
    // editors as children of the viewport, hence the search there.
    form->cxTvProfiles->edit(cell);
    QApplication::processEvents();
    auto* combo = form->cxTvProfiles->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"none", "security", "night shift"}));
    if (const char* folder = std::getenv("PVM_PICTURES")) {
        EXPECT_TRUE(form->grab().save(QDir(folder).filePath("pvm-rule-mail.png"), "PNG"));
    }
    combo->setCurrentText("night shift");
    QTest::keyClick(combo, Qt::Key_Return); // the editor closes and hands its value over
    QApplication::processEvents();
    EXPECT_EQ(Cell(rules, 0, TProfilesDataSource::GridProfilesColMail2), "night shift");
    form->bOK->click();
    const std::vector<std::string> sent = ReceivedSince(mark);
    ASSERT_FALSE(sent.empty());
    // The group name contains a blank, so it has to arrive in quotes. The activation must come
    // last, after the changes it puts into effect.
    EXPECT_THAT(sent.front(), HasSubstr("mail2=\"night shift\"")) << sent.front();
    EXPECT_EQ(sent.back(), "CONFIG PVM ACTIVATE");
}

TEST_F(RvaConfigurationTest, WithoutTheMailGroupsTheReportListsStayEmpty)
{
    // Only the answer with the mail groups is spoilt. Loading must still succeed, and the lists
    // then lack even the "none" entry.
    ASSERT_TRUE(Open(kPvm, {}, [](appliance::Config& c) {
        c.faults.push_back({"CONFIG COMMUNICATION EMAIL GROUP LIST", appliance::FaultKind::Malformed});
    })) << Trace();
    EXPECT_TRUE(form->MailItems.isEmpty());
}

TEST_F(RvaConfigurationTest, TheGridLayoutsComeBackInTheNextWindow)
{
    ASSERT_TRUE(Open()) << Trace();
    form->show();
    QApplication::processEvents();
    // Four different widths, so that a layout stored or restored under the wrong grid's name would
    // be noticed.
    const int widths[] = {61, 173, 211, 97};
    form->GridIncludedHostTableView->setColumnWidth(1, widths[0]);
    form->GridExcludedHostTableView->setColumnWidth(0, widths[1]);
    form->GridProfileListTableView->setColumnWidth(0, widths[2]);
    form->cxTvProfiles->setColumnWidth(1, widths[3]);
    // Destroying the first window without closing it must be enough for its widths to be kept for
    // the next one.
    form.reset();

    form = std::make_unique<TforRvaConfiguration>();
    ASSERT_TRUE(form->Load(session.get())) << Trace();
    // Loading alone does not apply the stored widths; they take effect with the show() that
    // follows.
    EXPECT_NE(form->GridIncludedHostTableView->columnWidth(1), widths[0]) << "restored when shown";
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->GridIncludedHostTableView->columnWidth(1), widths[0]);
    EXPECT_EQ(form->GridExcludedHostTableView->columnWidth(0), widths[1]);
    EXPECT_EQ(form->GridProfileListTableView->columnWidth(0), widths[2]);
    EXPECT_EQ(form->cxTvProfiles->columnWidth(1), widths[3]);
    // The window goes before its keys are erased, so it cannot write them again. Without the
    // erasing, these widths would carry over into later windows.
    form.reset();
    for (const char* name : {"GridIncludedHostTableView", "GridExcludedHostTableView", "GridProfileListTableView",
                             "cxTvProfiles"})
        TRegistry(std::string("\\Software\\Tavrik\\Manager\\grids\\") + name, HKEY_CURRENT_USER).EraseKey();
}

TEST_F(RvaConfigurationTest, TheNameCellsEllipsisChoosesTheObjectAgain)
{
    ASSERT_TRUE(Open()) << Trace();
    ASSERT_TRUE(session->GetObjectList().LoadAll(true));
    struct Case {
        QTableView* grid;
        int column;
        bool chosen;
        const char* shown;
    };
    // The order matters: the second case works on the same cell as the first and therefore starts
    // from mailhub, which the first put there. That is why mailhub is the second name expected in
    // preset.
    const Case cases[] = {
        {form->GridIncludedHostTableView, TIncludedHostsDataSource::GridIncludedColName, true, "mailhub"},
        {form->GridIncludedHostTableView, TIncludedHostsDataSource::GridIncludedColName, false, "mailhub"},
        {form->GridExcludedHostTableView, TExcludedHostsDataSource::GridExcludedHostColHost, true, "mailhub"},
    };
    std::vector<std::string> preset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid->objectName().toStdString() + (c.chosen ? " chosen" : " cancelled"));
        // Takes the place of the selection dialog. It notes the object offered before overwriting
        // the request, and its return value plays the user's OK or Cancel. It refers to the
        // current case, so it is set anew in each round.
        form->SelectObjects = [&](TFWObjectV2Select& request) {
            preset.push_back(request.Objects.empty() ? "" : request.Objects.front()->GetDisplayName());
            request.Objects = {session->GetObjectList().FindObjectAnyKind("mailhub")};
            return c.chosen;
        };
        const QModelIndex cell = c.grid->model()->index(0, c.column);
        c.grid->setCurrentIndex(cell);
        c.grid->edit(cell);
        auto* editor = c.grid->findChild<TMFButtonEdit*>();
        ASSERT_NE(editor, nullptr);
        // The name cannot be typed, only chosen through the button, so a line cannot get a name
        // from free text.
        EXPECT_TRUE(editor->isReadOnly());
        if (const char* folder = std::getenv("PVM_PICTURES"); folder && c.chosen) {
            form->show();
            form->tvRubrik->setCurrentItem(c.grid == form->GridIncludedHostTableView ? form->tvRubrik->topLevelItem(2)
                                                                                     : form->tvRubrik->topLevelItem(2)->child(0));
            QApplication::processEvents();
            const QString file = "pvm-ellipsis-" + c.grid->objectName() + ".png";
            EXPECT_TRUE(form->grab().save(QDir(folder).filePath(file), "PNG"));
        }
        editor->Button()->click();
        QApplication::processEvents();
        EXPECT_EQ(cell.data().toString().toStdString(), c.shown);
    }
    // The object of the line is offered first; a name the list lacks offers none.
    EXPECT_THAT(preset, ElementsAre("dmz", "mailhub", "printer"));
    // The choice must have reached the configuration as well, since a changed cell text alone
    // would not show that.
    EXPECT_EQ(form->Config().IncludedHosts.GetItem(0)->Host, "mailhub");
    EXPECT_EQ(form->Config().ExcludedHosts.GetItem(0)->Host, "mailhub");
}

TEST_F(RvaConfigurationTest, GridsAndRubricsTakeTheUsersColoursAndPictures)
{
    TTavrikConfiguration settings;
    const TColor odd = settings.GetColorOdd();
    // The colour is stored as blue, green, red from the high byte down, while the style sheet
    // wants red first: 0x204080 has red 80, green 40 and blue 20, which gives the "#804020"
    // expected below.
    settings.WriteInteger("ColorOdd", 0x204080);
    ASSERT_TRUE(Open()) << Trace();
    // The user's own colour is put back as soon as the window has loaded; the checks that follow
    // look at the window, not at the setting.
    settings.WriteInteger("ColorOdd", odd);
    for (QAbstractItemView* grid : std::initializer_list<QAbstractItemView*>{form->GridIncludedHostTableView,
             form->GridExcludedHostTableView, form->GridProfileListTableView, form->cxTvProfiles}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_TRUE(grid->alternatingRowColors());
        EXPECT_THAT(grid->styleSheet().toStdString(), HasSubstr("#804020"));
    }
    // The iterator walks the whole tree, so the profile nodes and the excluded objects below the
    // top level are checked too.
    for (QTreeWidgetItemIterator it(form->tvRubrik); *it; ++it) {
        SCOPED_TRACE((*it)->text(0).toStdString());
        EXPECT_FALSE((*it)->icon(0).isNull());
    }
}

TEST_F(RvaConfigurationTest, OkSendsOnlyTheChangedLifetime)
{
    ASSERT_TRUE(Open()) << Trace();
    // Starts as true, so that the false expected next proves that IsModified writes its argument
    // even when nothing has changed.
    bool modified = true;
    form->IsModified(modified);
    EXPECT_FALSE(modified);
    form->udTimeOut->setValue(10);
    form->IsModified(modified);
    EXPECT_TRUE(modified) << "the lifetime alone counts";
    form->bOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The window counts in days and the command in seconds: 10 * 86400 = 864000. No profile, rule
    // or object command may appear, because none of those were touched.
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("CONFIG PVM TIMEOUT EventTTL=864000", "CONFIG PVM ACTIVATE"));
}

TEST_F(RvaConfigurationTest, TheConsoleBindingOpensTheWindowOfTheLibrary)
{
    // Uses Start instead of Open because the binding builds and loads its own window. The macro is
    // needed since a fatal failure inside a helper only leaves the helper, not the test.
    ASSERT_NO_FATAL_FAILURE(Start(kPvm, {}));
    QString title;
    // Has to be prepared before the call below, which returns only when the modal window has
    // closed. The widgets are found by object name, so renaming them in the form breaks this test.
    AnswerNextModal([&](QWidget* window) {
        title = window->windowTitle();
        window->findChild<QSpinBox*>("udTimeOut")->setValue(10);
        window->findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_TRUE(IPVM::PVMConfiguration(session.get())) << Trace();
    EXPECT_EQ(title, "Veyrac configuration");
    // Without Open there is no mark, so the count starts at the beginning and includes the reading
    // commands. Just the last two lines are therefore compared, after making sure that there are
    // two.
    size_t first = 0;
    const std::vector<std::string> lines = ReceivedSince(first);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(std::vector(lines.end() - 2, lines.end()),
                ElementsAre("CONFIG PVM TIMEOUT EventTTL=864000", "CONFIG PVM ACTIVATE"));
}

TEST_F(RvaConfigurationTest, AReadingThatFailsOpensNothing)
{
    // The appended section alone causes the failure, as the same store without it loads in the
    // other tests.
    EXPECT_FALSE(Open(std::string(kPvm) + "[family x3]\nname=Broken\n"));
}

// Covers three places where a name is checked: typing into the cell, which repairs blanks;
// ValidateProfileName, which refuses them; and OK, which validates the profiles again before
// anything is sent.
TEST_F(RvaConfigurationTest, ProfileNamesAreCheckedBeforeSending)
{
    ASSERT_TRUE(Open()) << Trace();
    // A typed blank becomes "_" and the objects follow the new name.
    form->GridProfileListTableView->item(0, 0)->setText("web server");
    EXPECT_EQ(form->Config().Profiles.GetItem(0)->Name, "web_server");
    EXPECT_EQ(form->GridProfileListTableView->item(0, 0)->text(), "web_server");
    EXPECT_EQ(form->ProfileNode(0)->text(0), "web_server");
    EXPECT_EQ(form->Config().IncludedHosts.GetItem(0)->Profile, "web_server");
    // An empty name is refused in the cell.
    form->GridProfileListTableView->item(1, 0)->setText("");
    EXPECT_EQ(form->Config().Profiles.GetItem(1)->Name, "desktops");

    struct Case {
        const char* name;
        bool valid;
    };
    // The blank is invalid here although the cell accepts it, because the replacement by "_"
    // belongs to the cell edit and not to the validation.
    const Case cases[] = {{"web_server", true}, {"web server", false}, {"", false}, {"a=b", false},
                          {"x\"y", false},      {"lab[1]", false},     {"ops@hq", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so it holds that case's messages only. A refused name is
        // quoted in brackets, for example " (a=b)", and the empty one gives " ()".
        TMessageBoxAnswers answers;
        EXPECT_EQ(TforRvaConfiguration::ValidateProfileName(c.name), c.valid);
        if (!c.valid) {
            EXPECT_THAT(Texts(answers), ElementsAre(HasSubstr(std::string(" (") + c.name + ")")));
        }
    }

    // A duplicate keeps its blank until OK refuses it.
    TRvaProfile* duplicate = form->Config().Profiles.Add();
    // Set directly in the model, which bypasses the replacement made in the cell, so the blank
    // survives until OK.
    duplicate->Name = "web server";
    form->AddProfileToView(*duplicate);
    TMessageBoxAnswers answers;
    form->bOK->click();
    EXPECT_THAT(Texts(answers), ElementsAre(HasSubstr("(web server)")));
    // Refusing also leads the user to the culprit: the new profile is the third one and its row 2
    // becomes current.
    EXPECT_EQ(form->GridProfileListTableView->currentRow(), 2);
    EXPECT_THAT(ReceivedSince(mark), IsEmpty()) << "nothing sent";
}

TEST_F(RvaConfigurationTest, AnObjectNeedsAnExistingProfile)
{
    ASSERT_TRUE(Open()) << Trace();
    // The first profile cannot be deleted; the second can, though an object uses it.
    form->GridProfileListTableView->setCurrentCell(0, 0);
    EXPECT_FALSE(form->BtProfileDelete->isEnabled());
    form->GridProfileListTableView->setCurrentCell(1, 0);
    ASSERT_TRUE(form->BtProfileDelete->isEnabled());
    form->BtProfileDelete->click();
    EXPECT_EQ(form->Config().Profiles.Count(), 1);
    EXPECT_EQ(form->tvRubrik->topLevelItem(1)->childCount(), 1);
    // Deleting a profile leaves the objects that use it alone. This one now names a profile that
    // is gone, which is what OK refuses below.
    EXPECT_EQ(form->Config().IncludedHosts.GetItem(1)->Profile, "desktops");
    TMessageBoxAnswers answers;
    form->bOK->click();
    EXPECT_THAT(Texts(answers), ElementsAre("You must select a valid profile"));
    EXPECT_THAT(ReceivedSince(mark), IsEmpty()) << "nothing sent";
}

TEST_F(RvaConfigurationTest, ProfilesAndRulesAreEditedInTheWindow)
{
    ASSERT_TRUE(Open()) << Trace();
    form->btProfileAdd->click();
    // Two profiles were loaded, so the new one takes index 2 and is called Profile3.
    EXPECT_EQ(form->Config().Profiles.GetItem(2)->Name, "Profile3");
    EXPECT_EQ(form->GridProfileListTableView->currentRow(), 2);

    ShowProfile(0);
    QAbstractItemModel* rules = form->cxTvProfiles->model();
    // A rule switched to custom forgets its criteria; back to predefined, its list.
    TRvaProfileInformation& first = *Profile("servers").GetItem(0);
    // The switch is made through the model, as an editor would do it, with the text of the choice
    // as the value.
    rules->setData(rules->index(0, TProfilesDataSource::GridProfilesColAdvanced), "Custom", Qt::EditRole);
    EXPECT_TRUE(first.Custom);
    EXPECT_EQ(first.FamilyId, -1);
    EXPECT_EQ(first.Where, rwAny);
    TRvaProfileInformation& custom = *Profile("servers").GetItem(1);
    rules->setData(rules->index(1, TProfilesDataSource::GridProfilesColAdvanced), "Predefined", Qt::EditRole);
    EXPECT_EQ(custom.VulnList.Count(), 0);

    form->cxTvProfiles->setCurrentIndex(rules->index(2, 1));
    form->btProfileUpLine->click();
    // The client rule started in row 2. After the move it is in row 1 and the selection has
    // followed it, so the delete button that comes next removes this rule and not the one it
    // changed places with.
    EXPECT_TRUE(Profile("servers").GetItem(1)->Target == rtClient) << "moved up with its contents";
    EXPECT_EQ(form->cxTvProfiles->currentIndex().row(), 1);
    form->btProfileDeleteLine->click();
    ASSERT_EQ(Profile("servers").Count(), 2);
    EXPECT_EQ(Profile("servers").GetItem(1)->LineId, 2);
    form->btProfileNewLine->click();
    EXPECT_EQ(Profile("servers").GetItem(2)->LineId, 3);
}

} // namespace
