/*
 * Drives the deployment dialogs and the client selection without a user, and checks what they
 * leave in a TDispatching job. SetUp builds a small project whose clients differ in command
 * version, firmware, enabled state and topology, so that a test picks the client that breaks just
 * the rule it is about. Most tests fill a job, load a dialog from it, work its widgets directly,
 * press OK and read the job back. Questions and errors go through replaceable callbacks such as
 * ChooseSource and ShowError, so no box waits for an answer; where a modal window does open, a
 * ModalScript plays the user. Dialogs hold the job and project by the test's own variables, so
 * these are declared first.
 */
#include "console/dialogs/FGeneralSelection.h"
#include "console/dialogs/FGenericDispatch.h"
#include "console/dialogs/FQosDispatch.h"
#include "console/dialogs/FSlotDispatch.h"
#include "console/dialogs/FWizardSlotFilterV9Dispatch.h"
#include "console/dialogs/FZelDispatch.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/ZelVirtualTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Sites (hq-1, hq-2, Lab (lab-1)), Branch (br-1, version 1), Empty (old-fw, disabled); spare outside.
class DispatchFormsTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so a test may change client attributes without
    // touching the next one.
    void SetUp() override
    {
        // Must come first: Qt widgets can't be created without a QApplication, and the tests build
        // their dialogs without another call.
        DialogTestApp();
        sites = project.AddTopology(project.Root(), "Sites");
        lab = project.AddTopology(*sites, "Lab");
        branch = project.AddTopology(project.Root(), "Branch");
        empty = project.AddTopology(project.Root(), "Empty");
        struct Made {
            const char* name;
            TTopology* where;
            const char* version;
            bool enabled;
            const char* firmware;
        };
        // The odd ones out each break one rule: br-1 has another command version and old firmware,
        // old-fw is disabled, and future has a firmware above what the dialogs accept. A null
        // topology leaves spare and future outside the tree, reachable by the flat list or the
        // pseudo entries alone.
        const Made made[] = {{"hq-1", sites, "9", true, "9.1.4"},      {"hq-2", sites, "9", true, "9.1.4"},
                             {"lab-1", lab, "9", true, "9.1.4"},       {"br-1", branch, "1", true, "5.0.2"},
                             {"old-fw", empty, "9", false, "9.1.4"},   {"spare", nullptr, "9", true, "9.1.4"},
                             {"future", nullptr, "9", true, "10.0.1"}};
        for (const Made& m : made) {
            auto client = std::make_unique<TClient>(m.name);
            client->SetObjectType(KindFromStoredName("TVU250"));
            // Count() is read before the client is added, so the last number grows with each turn:
            // 1 for hq-1, 2 for hq-2, up to 7 for future.
            client->SetAddress("10.0.0." + std::to_string(project.Clients().Count() + 1));
            client->Enabled = m.enabled;
            client->Attributs().SetValue("CommandVersion", m.version);
            client->Attributs().SetValue("Firmware", m.firmware);
            TClient* added = project.AddClient(std::move(client));
            if (m.where)
                m.where->Entities().Add(added);
            // The project owns the client after the move; the map keeps the plain pointer that
            // AddClient returned, for lookup by name.
            clients[m.name] = added;
        }
        // The ghost isn't put in the map. It is there to show up in a result if a selection
        // forgets to leave ghosts out.
        project.AddClient(std::make_unique<TClient>("ghost", true));
        // Building the project may count as a change. Cleared here, a later Modified() can be put
        // down to the dialog under test.
        project.SetModified(false);
    }

    // The job from hq-1 to hq-2.
    void FromHqToHq2(TDispatching& job)
    {
        // The map's operator[] adds a null entry for an unknown name, so a misspelt name gives a
        // null client here, not an error.
        job.SetSource(clients["hq-1"]);
        TClientList destinations;
        destinations.Add(clients["hq-2"]);
        job.SetDestinations(destinations);
    }

    // Keeps the list's order, so a comparison with the result checks the order of the clients as
    // well as which ones are there.
    std::vector<std::string> Names(const TClientList& list) const
    {
        std::vector<std::string> names;
        for (const TClient* client : list.Items())
            names.push_back(client->Name());
        return names;
    }

    TProject project;
    TTopology *sites, *lab, *branch, *empty;
    // Holds plain pointers into project, which is declared earlier and so outlives the map when
    // the fixture is destroyed.
    std::map<std::string, TClient*> clients;
};

TEST_F(DispatchFormsTest, AChoiceStandsForTheClientsOfItsTopologiesAndEntries)
{
    // One selection as the dialog would hand it over: the chosen objects, the chosen texts and the
    // clients to leave out, with the names expected in order.
    struct Case {
        const char* what;
        std::vector<void*> objects;
        std::vector<std::string> texts;
        std::vector<const void*> excluded;
        std::vector<std::string> expected;
    };
    // In the second case hq-1 is chosen by itself and again through Sites, yet is listed once. In
    // the third, an object beside the pseudo entry wins, so spare comes alone. The two pseudo
    // entries differ by old-fw, which is disabled: kAllClientsText brings it,
    // kAllEnabledClientsText doesn't.
    const Case cases[] = {
        {"a topology with the one below it", {sites}, {"Sites"}, {}, {"hq-1", "hq-2", "lab-1"}},
        {"a client and a topology, each once", {clients["hq-1"], sites}, {}, {}, {"hq-1", "hq-2", "lab-1"}},
        {"the enabled entry with a client: the client only", {clients["spare"]}, {kAllEnabledClientsText, "spare"},
         {}, {"spare"}},
        {"every enabled client, never ghosts", {}, {kAllEnabledClientsText}, {},
         {"hq-1", "hq-2", "lab-1", "br-1", "spare", "future"}},
        {"every client", {}, {kAllClientsText}, {clients["future"]}, {"hq-1", "hq-2", "lab-1", "br-1", "old-fw", "spare"}},
        {"excluded ones taken out", {sites}, {}, {clients["hq-2"]}, {"hq-1", "lab-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, so that no client of the case before can be counted.
        TClientList chosen;
        ChosenClients(project, c.objects, c.texts, c.excluded, chosen);
        EXPECT_EQ(Names(chosen), c.expected);
    }
}

TEST_F(DispatchFormsTest, TheSelectionTreeTicksATopologyWithItsClients)
{
    // The last argument is the list of clients to leave out, here br-1.
    TforGeneralSelection dialog(project, kSelectClients, true, false, {clients["br-1"]});
    // Branch's only client is excluded: Branch does not show; Empty shows without its disabled client.
    ASSERT_EQ(dialog.tvTopology->topLevelItemCount(), 2);
    EXPECT_EQ(FindNodeByObject(dialog.tvTopology, branch), nullptr);
    EXPECT_EQ(FindNodeByObject(dialog.tvTopology, empty)->childCount(), 0);
    QTreeWidgetItem* sitesNode = dialog.tvTopology->topLevelItem(0);
    EXPECT_EQ(GetNodeObject(sitesNode), sites);
    QTreeWidgetItem* labNode = FindNodeByObject(dialog.tvTopology, lab);
    QTreeWidgetItem* labClient = FindNodeByObject(dialog.tvTopology, clients["lab-1"]);
    // Both nodes are used below, so the test stops here if the tree lacks one.
    ASSERT_TRUE(labNode && labClient);
    // A tick spreads both ways. Down, it ticks lab-1; up, it leaves Sites half ticked, because
    // hq-1 and hq-2 are still unticked.
    labNode->setCheckState(0, Qt::Checked);
    EXPECT_EQ(labClient->checkState(0), Qt::Checked);
    EXPECT_EQ(sitesNode->checkState(0), Qt::PartiallyChecked);
    // Brings the page with the topology tree to the front before Validate() collects the choice.
    dialog.pcMain->setCurrentIndex(1);
    ASSERT_TRUE(dialog.Validate());
    // Lab was ticked, but clients are asked for, so the result holds lab-1 and not the topology.
    EXPECT_EQ(dialog.SelectedObjects, (std::vector<void*>{clients["lab-1"]}));
    // The flat list offers the pseudo entry first; alone it has no object but still chooses.
    ASSERT_GE(dialog.tvFlat->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.tvFlat->topLevelItem(0)->text(0), kAllEnabledClientsText);
}

TEST_F(DispatchFormsTest, ASingleSelectionTakesOnlyWhatIsSelectable)
{
    TforGeneralSelection dialog(project, kSelectClients, false, true, {});
    dialog.pcMain->setCurrentIndex(1);
    // In a single selection the current row is the choice; no box is ticked.
    dialog.tvTopology->setCurrentItem(FindNodeByObject(dialog.tvTopology, sites));
    EXPECT_FALSE(dialog.Validate());   // a topology where a client is asked
    dialog.tvTopology->setCurrentItem(FindNodeByObject(dialog.tvTopology, clients["hq-2"]));
    ASSERT_TRUE(dialog.Validate());
    EXPECT_EQ(dialog.SelectedTexts, (std::vector<std::string>{"hq-2"}));
    // No pseudo entries in a single selection; the filter narrows the list.
    dialog.pcMain->setCurrentIndex(0);
    // The capitals find hq-1 and hq-2, so the filter ignores case. A count of exactly two also
    // shows that no pseudo entry is left in the list.
    dialog.edFlatFilter->setText("HQ");
    EXPECT_EQ(dialog.tvFlat->topLevelItemCount(), 2);
}

TEST_F(DispatchFormsTest, OkNeedsASourceAndAValidDestinationOtherThanTheSource)
{
    TDispatching job;
    TforGenericDispatch dialog(project, job);
    std::vector<std::string> errors;
    // Collects the messages where a box would otherwise wait for a click. The count is checked
    // after each step to see which step raised an error.
    dialog.ShowError = [&](const std::string& text) { errors.push_back(text); };
    // The callback below captures this by reference, so the test sets the next answer by assigning
    // it before ChooseSourceClicked().
    TClient* offered = nullptr;
    dialog.ChooseSource = [&](const std::vector<const void*>& excluded) {
        // The dialog passes on the clients it can't use as a source; old-fw must be among them
        // because it is disabled.
        EXPECT_NE(std::find(excluded.begin(), excluded.end(), clients["old-fw"]), excluded.end());
        return offered;
    };
    dialog.LoadFromJob();
    EXPECT_FALSE(dialog.bOK->isEnabled());
    // future isn't stopped by the exclusion in this callback, so the refusal has to come from the
    // dialog's own check of the answer. ChosenSource then stays null.
    offered = clients["future"];
    dialog.ChooseSourceClicked();
    EXPECT_EQ(dialog.ChosenSource, nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"future (10.0.1) : The client version is too high for this operation"}));
    offered = clients["hq-1"];
    dialog.ChooseSourceClicked();
    EXPECT_EQ(dialog.ChosenSource, clients["hq-1"]);
    // A source alone isn't enough; the destination list is still empty.
    EXPECT_FALSE(dialog.bOK->isEnabled());

    TClientList add;
    // Three kinds of bad destination: the source itself, a client with another command version,
    // and one whose firmware is too high.
    for (const char* name : {"hq-1", "br-1", "future"})
        add.Add(clients[name]);
    dialog.frmClientList->AddClients(add);
    EXPECT_EQ(errors.size(), 2u);   // "future" refused
    EXPECT_FALSE(dialog.bOK->isEnabled());   // the source itself and another command version only
    // br-1 has command version 1 and the source has 9. Such a client stays in the list but is
    // drawn in red, whereas future is refused with an error.
    EXPECT_EQ(FindNodeByObject(dialog.frmClientList->Tree, clients["br-1"])->foreground(0).color(), QColor(Qt::red));
    TClientList more;
    more.Add(clients["hq-2"]);
    dialog.frmClientList->AddClients(more);
    // One valid destination is enough, even with hq-1 and br-1 still in the list.
    EXPECT_TRUE(dialog.bOK->isEnabled());

    // click() runs the handler before it returns, so the result can be read on the next line. On a
    // disabled button it would do nothing.
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(job.SourceClient, clients["hq-1"]);
    std::vector<std::string> names;
    for (const TClient* client : job.Destinations)
        names.push_back(client->Name());
    // Of the three clients listed, hq-1, br-1 and hq-2, the job receives just the one that can be
    // deployed to.
    EXPECT_EQ(names, (std::vector<std::string>{"hq-2"}));
    EXPECT_TRUE(project.Modified());

    // Shown again, the job's source and destinations come back.
    TforGenericDispatch again(project, job);
    again.LoadFromJob();
    EXPECT_EQ(again.ChosenSource, clients["hq-1"]);
    EXPECT_EQ(Names(again.frmClientList->GetClients()), (std::vector<std::string>{"hq-2"}));
    EXPECT_TRUE(again.bOK->isEnabled());
}

TEST_F(DispatchFormsTest, TheObjectsDialogFollowsTheSourcesVersionAndNeedsACategory)
{
    TDispatching job;
    FromHqToHq2(job);
    // With no category on, the first OK has nothing to deploy and must be turned down.
    job.ObjectKinds = {false, false, false, false, false, false, false};
    TforObjectsBaseDispatch dialog(project, job);
    std::vector<std::string> warnings;
    dialog.ShowWarning = [&](const std::string& text) { warnings.push_back(text); };
    dialog.LoadFromJob();
    // The page follows the source's command version: page 2 for hq-1 with version 9, and page 1
    // further down for br-1 with version 1.
    EXPECT_EQ(dialog.pcVersions->currentIndex(), 2);
    dialog.bOK->click();
    // The warning leaves the dialog unaccepted, so the same dialog can be corrected and confirmed
    // below.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(warnings, (std::vector<std::string>{"No object category selected for dispatch; please choose at least one."}));
    // The boxes and the job's ObjectKinds share their index: ticking box 4 sets entry 4 and leaves
    // entry 0 off.
    dialog.cbKinds[4]->setChecked(true);
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(job.ObjectKinds[4]);
    EXPECT_FALSE(job.ObjectKinds[0]);
    dialog.ChooseSource = [&](const std::vector<const void*>&) { return clients["br-1"]; };
    dialog.ChooseSourceClicked();
    EXPECT_EQ(dialog.pcVersions->currentIndex(), 1);
}

TEST(ObjectDispatchOptionsTest, TheOptionsNeedTheCopy)
{
    // This test needs no project and so has no fixture; it has to create the application itself
    // before the widget.
    DialogTestApp();
    TfrmObjectDispatchOptions options;
    EXPECT_FALSE(options.cbMerge->isEnabled());
    options.cbCopyObjects->setChecked(true);
    for (QCheckBox* box : {options.cbCleanCopy, options.cbMerge, options.cbCopyProtectedObjectsContainedInGroups,
                           options.cbOnlyUsedObjects})
        EXPECT_TRUE(box->isEnabled());
}

TEST_F(DispatchFormsTest, TheObjectsDeploymentKeepsItsOptionsInTheJob)
{
    TDispatching job;
    FromHqToHq2(job);
    // Each value is the opposite of what the second step will choose, so an option that isn't
    // written back fails the checks at the end.
    job.ReplaceDuplicates = true;
    job.DeleteMissing = false;
    job.IncludeProtectedMembers = false;
    // Has to exist before the call below, which doesn't return until its windows are closed. The
    // first step confirms the objects dialog, the second changes the options in the validation
    // window that follows.
    ModalScript script({[](QWidget* objects) { static_cast<QDialog*>(objects)->findChild<QPushButton*>("bOK")->click(); },
                        [](QWidget* validation) {
                            auto* form = static_cast<TforObjectsDispatchValidation*>(validation);
                            // cbMerge is the reverse of DeleteMissing: false in the job shows as a
                            // ticked box, and unticking it below must give true.
                            EXPECT_TRUE(form->frmOptions->cbMerge->isChecked());
                            form->frmOptions->cbCleanCopy->setChecked(false);
                            form->frmOptions->cbMerge->setChecked(false);
                            form->frmOptions->cbCopyProtectedObjectsContainedInGroups->setChecked(true);
                            form->bOK->click();
                        }});
    ASSERT_TRUE(RunObjectsDispatchDialog(project, job, nullptr));
    EXPECT_FALSE(job.ReplaceDuplicates);
    EXPECT_TRUE(job.DeleteMissing);
    EXPECT_TRUE(job.IncludeProtectedMembers);   // ticked: protected members included
}

} // namespace

namespace {

TEST_F(DispatchFormsTest, TheQosDialogTakesFirmwareFrom61AndNoticesTheSmallestCapacity)
{
    clients["hq-2"]->Attributs().SetValue("Model", "S");    // 18 elements
    clients["lab-1"]->Attributs().SetValue("Model", "M");   // 198
    // Raised to the source's command version, so that its firmware 5.0.2 is the one thing that
    // rules br-1 out.
    clients["br-1"]->Attributs().SetValue("CommandVersion", "9");
    TDispatching job;
    job.OnlyUsedQosItems = true;
    TforQosDispatch dialog(project, job);
    std::vector<std::string> errors;
    dialog.ShowError = [&](const std::string& text) { errors.push_back(text); };
    dialog.ChooseSource = [&](const std::vector<const void*>& excluded) {
        EXPECT_NE(std::find(excluded.begin(), excluded.end(), clients["br-1"]), excluded.end());   // 5.0.2
        return clients["hq-1"];
    };
    dialog.LoadFromJob();
    EXPECT_TRUE(dialog.frmQosDispatchOptions->cbOnlyUsedQosItems->isChecked());
    // The dialog is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the label would appear with its dialog.
    EXPECT_FALSE(dialog.lblCapacity->isVisibleTo(&dialog));
    dialog.ChooseSourceClicked();

    TClientList add;
    for (const char* name : {"lab-1", "br-1"})
        add.Add(clients[name]);
    dialog.frmClientList->AddClients(add);
    // The three-part firmware attribute 5.0.2 is written with four parts in the message.
    EXPECT_EQ(errors, (std::vector<std::string>{"br-1 (5.0.2.0) : The client version is too low for this operation"}));
    EXPECT_TRUE(dialog.lblCapacity->isVisibleTo(&dialog));
    // br-1 was refused, so lab-1 with its 198 elements is the only destination that counts.
    EXPECT_EQ(dialog.lblCapacity->text().toStdString(),
              "Notice: the QoS element list will be reduced to the first 198 elements.");
    TClientList small;
    small.Add(clients["hq-2"]);
    dialog.frmClientList->AddClients(small);
    // The smallest destination decides: with 198 and 18 in the list, the notice drops to 18.
    EXPECT_EQ(dialog.lblCapacity->text().toStdString(),
              "Notice: the QoS element list will be reduced to the first 18 elements.");

    dialog.frmQosDispatchOptions->cbOnlyUsedQosItems->setChecked(false);
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(job.OnlyUsedQosItems);
    std::vector<std::string> destinations;
    for (const TClient* client : job.Destinations)
        destinations.push_back(client->Name());
    // The destinations keep the order in which they were added, not the order of the project.
    EXPECT_EQ(destinations, (std::vector<std::string>{"lab-1", "hq-2"}));
}

} // namespace

// ---- Slot, script and version-9 slot deployments

namespace {

TEST_F(DispatchFormsTest, TheSlotDialogCopiesObjectsByDefaultAndKeepsItsAnswersInTheJob)
{
    struct Case {
        const char* name;
        bool cleanCopy, merge, copyProtected, onlyUsed;
    };
    // The two rows set each option to opposite values, so a box that is ignored or tied to the
    // wrong field fails in one of them.
    const Case cases[] = {
        {"defaults", true, true, false, true},
        {"no merge, protected members copied", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDispatching job;
        FromHqToHq2(job);
        // Start values that the dialog must override on loading: copying objects, used objects
        // only and all kinds come out on, whatever the job said.
        job.CopyObjects = false;
        job.OnlyUsedObjects = false;
        job.ObjectKinds.fill(false);
        TforSlotDispatch dialog(project, job, 1, false);
        dialog.LoadFromJob();
        // Loading writes this into the job at once, before OK is pressed.
        EXPECT_TRUE(job.CopyObjects);
        EXPECT_TRUE(dialog.frmOptions->cbCopyObjects->isChecked());
        EXPECT_TRUE(dialog.frmOptions->cbMerge->isChecked());
        // The job's value isn't set above, so the box is compared with whatever the job holds by
        // default.
        EXPECT_EQ(dialog.frmOptions->cbCleanCopy->isChecked(), job.ReplaceDuplicates);
        EXPECT_TRUE(dialog.frmOptions->cbOnlyUsedObjects->isChecked());
        dialog.frmOptions->cbCleanCopy->setChecked(c.cleanCopy);
        dialog.frmOptions->cbMerge->setChecked(c.merge);
        dialog.frmOptions->cbCopyProtectedObjectsContainedInGroups->setChecked(c.copyProtected);
        dialog.frmOptions->cbOnlyUsedObjects->setChecked(c.onlyUsed);
        dialog.bOK->click();
        EXPECT_EQ(job.ReplaceDuplicates, c.cleanCopy);
        // Reversed on purpose: to merge is to keep what the destination has, so merge true gives
        // DeleteMissing false.
        EXPECT_EQ(job.DeleteMissing, !c.merge);
        EXPECT_EQ(job.IncludeProtectedMembers, c.copyProtected);   // ticked: protected members included
        EXPECT_EQ(job.OnlyUsedObjects, c.onlyUsed);
        EXPECT_TRUE(job.CopyObjects);
        EXPECT_EQ(job.ObjectKinds, (std::array<bool, 7>{true, true, true, true, true, true, true}));
    }
}

TEST_F(DispatchFormsTest, TheZelDialogOffersProfileAndObjectsOnlyBeyondTheOlderFirmware)
{
    struct Case {
        const char* source;
        bool options;   // the profile and the object deployment, else the version-5 pane
    };
    // hq-1 has firmware 9.1.4 and br-1 5.0.2, one on each side of the limit.
    for (const Case c : {Case{"hq-1", true}, Case{"br-1", false}}) {
        SCOPED_TRACE(c.source);
        TDispatching job;
        job.SetSource(clients[c.source]);
        // Set so that the load can be seen to clear it; the slot dialog does the reverse and turns
        // it on.
        job.OnlyUsedObjects = true;
        TforZelDispatch dialog(project, job);
        dialog.LoadFromJob();
        EXPECT_EQ(dialog.windowTitle(), "ZEL dispatching");
        EXPECT_EQ(dialog.cbProfileList->currentText(), "00");
        // isHidden() tells the widget's own state and so works although the dialog isn't on
        // screen.
        EXPECT_EQ(dialog.panProfile->isHidden(), !c.options);
        EXPECT_EQ(dialog.gbObjects->isEnabled(), c.options);
        EXPECT_EQ(dialog.labVersion5->isHidden(), c.options);
        EXPECT_TRUE(job.CopyObjects);
        EXPECT_FALSE(job.OnlyUsedObjects);
        EXPECT_TRUE(dialog.frmOptions->cbCopyObjects->isChecked());
    }
}

TEST_F(DispatchFormsTest, TheZelDialogKeepsItsProfileAndOptionsInTheJob)
{
    TDispatching job;
    FromHqToHq2(job);
    job.ObjectKinds.fill(false);
    // Shows as an unticked merge box after loading; the tick below must turn it back to false.
    job.DeleteMissing = true;
    TforZelDispatch dialog(project, job);
    dialog.LoadFromJob();
    EXPECT_FALSE(dialog.frmOptions->cbMerge->isChecked());
    dialog.cbProfileList->setCurrentText("02");
    dialog.frmOptions->cbMerge->setChecked(true);
    dialog.frmOptions->cbCleanCopy->setChecked(false);
    dialog.frmOptions->cbCopyProtectedObjectsContainedInGroups->setChecked(true);
    // Source and destination come from the job, so OK is enabled at once. Without it the click
    // would do nothing and the checks below would mislead.
    ASSERT_TRUE(dialog.bOK->isEnabled());
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // One choice in the list fills both profiles of the job.
    EXPECT_EQ(job.AlarmProfile.Key, "02");
    EXPECT_EQ(job.ConfigProfile.Key, "02");
    EXPECT_EQ(job.ObjectKinds, (std::array<bool, 7>{true, true, true, true, true, true, true}));
    EXPECT_TRUE(job.CopyObjects);
    EXPECT_FALSE(job.ReplaceDuplicates);
    EXPECT_FALSE(job.DeleteMissing);
    EXPECT_TRUE(job.IncludeProtectedMembers);
    EXPECT_EQ(job.Destinations, std::vector<TClient*>{clients["hq-2"]});
    EXPECT_TRUE(project.Modified());
}

TEST_F(DispatchFormsTest, EachSlotDialogHasItsCaptionAndGlobalFilterSlotsNeedFirmware61)
{
    struct Case {
        uint8_t kind;
        bool global;
        const char* caption;
        bool branchOffered;   // br-1 has firmware 5.0.2
    };
    // Kind 1 comes twice: the global flag alone changes the caption and raises the firmware
    // needed, which shuts out br-1.
    const Case cases[] = {
        {0, false, "Translation slot deployment", true},
        {1, false, "Filtering slot deployment", true},
        {1, true, "Global filtering slot deployment", false},
        {3, false, "URLs filtering slot deployment", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TDispatching job;
        TforSlotDispatch dialog(project, job, c.kind, c.global);
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dialog.IsUsableSource(*clients["br-1"]), c.branchOffered);
        EXPECT_TRUE(dialog.IsUsableSource(*clients["hq-1"]));
    }
}

TEST_F(DispatchFormsTest, TheScriptDialogNeedsAnExistingScriptAndAWorkableAppliance)
{
    QTemporaryDir folder;
    const QString script = folder.filePath("night.txt");
    TDispatching job;
    TforScriptDispatch dialog(project, job);
    // Stands in for the file dialog and answers with the same path wherever the search would
    // start.
    dialog.ChooseScript = [&](const TPath&) { return QStringToPath(script); };
    dialog.LoadFromJob();
    EXPECT_FALSE(dialog.bClient->isVisibleTo(&dialog));
    TClientList add;
    // Command version 1 doesn't matter here, since there is no source to match; br-1 is the one
    // workable appliance of the two.
    for (const char* name : {"old-fw", "br-1"})
        add.Add(clients[name]);
    dialog.frmClientList->AddClients(add);
    dialog.ediScript->setText(folder.filePath("missing.txt"));
    EXPECT_FALSE(dialog.bOK->isEnabled());   // no such file
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement. It must exist before the browse click, which checks OK again.
    QFile(script).open(QIODevice::WriteOnly);
    dialog.bBrowse->click();
    EXPECT_EQ(dialog.ediScript->text(), script);
    EXPECT_TRUE(dialog.bOK->isEnabled());
    dialog.bOK->click();
    // The script's path is kept in the project, while the destinations go to the job.
    EXPECT_EQ(project.ScriptFileName, QStringToPath(script));
    EXPECT_EQ(job.Destinations, std::vector<TClient*>{clients["br-1"]});   // old-fw is disabled
}

TEST(SlotFilterV9, TheWizardTakesAppliancesFrom908Or912)
{
    DialogTestApp();
    struct Case {
        const char* commandVersion;
        const char* firmware;
        bool eligible;
    };
    // The lowest firmware depends on the command version: 9.0.8 for 8, and 9.1.2 for 9. The rows
    // with 10 and 10.0.0 need a comparison by number, since as text "10" sorts before "9".
    const Case cases[] = {
        {"7", "9.1.4", false}, {"8", "9.0.7", false}, {"8", "9.0.8", true},  {"9", "9.1.1", false},
        {"9", "9.1.2", true},  {"10", "9.5.0", true}, {"9", "10.0.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.commandVersion) + " " + c.firmware);
        TClient client("fw");
        client.SetObjectType(KindFromStoredName("TVU250"));
        client.Attributs().SetValue("CommandVersion", c.commandVersion);
        client.Attributs().SetValue("Firmware", c.firmware);
        EXPECT_EQ(IsSlotFilterV9Eligible(client), c.eligible);
        EXPECT_EQ(IsSlotFilterV9Client(client), c.eligible);
    }
    // The slot number is padded to two digits, so 3 gives 03 and 10 stays 10. For the global slot
    // the number plays no part in the name.
    EXPECT_EQ(SlotFilterBackupCategories(false, 3), "filterslot03");
    EXPECT_EQ(SlotFilterBackupCategories(false, 10), "filterslot10");
    EXPECT_EQ(SlotFilterBackupCategories(true, 3), "global_filterslot");
}

TEST_F(DispatchFormsTest, TheSlotFilteringWizardPutsItsChoicesIntoTheJob)
{
    clients["hq-2"]->Attributs().SetValue("Firmware", "9.1.2");
    clients["lab-1"]->Attributs().SetValue("Firmware", "9.1.2");
    clients["spare"]->Attributs().SetValue("Firmware", "9.1.1");   // not eligible
    // A reference to the project's own job, because the wizard is given no job and reads this one.
    // The values below must therefore be set before it is constructed.
    TDispatching& job = project.Dispatching;
    job.DestinationSlotNumber = 3;
    job.OnlyUsedObjects = true;
    TforWizardSlotFilterV9Dispatch wizard(project, nullptr, nullptr, false);
    wizard.show();
    EXPECT_EQ(wizard.cbSlot->currentText(), "3");
    EXPECT_EQ(wizard.bSource->text(), "<No client selected>");
    EXPECT_TRUE(wizard.Destinations().empty());
    wizard.ChooseSource = [&](const std::vector<const void*>& excluded) {
        EXPECT_NE(std::find(excluded.begin(), excluded.end(), clients["spare"]), excluded.end());
        EXPECT_EQ(std::find(excluded.begin(), excluded.end(), clients["hq-2"]), excluded.end());
        return clients["hq-2"];
    };
    wizard.bSource->click();
    TClientList add;
    for (const char* name : {"lab-1", "spare", "br-1"})
        add.Add(clients[name]);
    wizard.frmClientList->AddClients(add);
    // spare and br-1 stay in the list but aren't eligible, so they are left out of the
    // destinations. Row 1 is spare, the second one added.
    EXPECT_EQ(wizard.Destinations(), std::vector<TClient*>{clients["lab-1"]});
    EXPECT_EQ(wizard.frmClientList->Tree->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
    wizard.cbCopyProtected->setChecked(false);
    wizard.cbMerge->setChecked(false);
    wizard.cbReplaceDuplicates->setChecked(true);
    wizard.cbRestoreSsl->setChecked(false);
    wizard.cbActivate->setChecked(true);
    // Switched off and on again to show that the options depend on it, and that the merge choice
    // made before survives: DeleteMissing still comes out true.
    wizard.cbCopyObjects->setChecked(false);
    EXPECT_FALSE(wizard.cbMerge->isEnabled());
    wizard.cbCopyObjects->setChecked(true);
    wizard.SaveToJob(job);
    EXPECT_EQ(job.SourceClient, clients["hq-2"]);
    EXPECT_EQ(job.BackupCategories, "filterslot03");
    EXPECT_EQ(job.DestinationSlotNumber, 3);
    EXPECT_TRUE(job.ActivateSlot);
    EXPECT_TRUE(job.CopyObjects);
    EXPECT_TRUE(job.ReplaceDuplicates);
    EXPECT_TRUE(job.DeleteMissing);
    EXPECT_FALSE(job.IncludeProtectedMembers);   // unticked: protected members left out
    // It was true in the job and no box was touched for it, so the wizard itself clears it.
    EXPECT_FALSE(job.OnlyUsedObjects);
    // More is restored than the slot that is backed up: three further categories follow it.
    EXPECT_EQ(job.RestoreCategories(), "filterslot03,qos,urlfiltering,mailfiltering");
    EXPECT_EQ(job.Destinations, std::vector<TClient*>{clients["lab-1"]});
}

} // namespace

TEST_F(DispatchFormsTest, TheDestinationsAddressesStayWholeBesideALongName)
{
    // Ninety letters ask for more width than the name column can get beside the address.
    auto client = std::make_unique<TClient>(std::string(90, 'n'));
    client->SetObjectType(KindFromStoredName("TVU250"));
    client->SetAddress("203.0.113.254");
    client->Attributs().SetValue("CommandVersion", "9");
    client->Attributs().SetValue("Firmware", "9.1.4");
    TClientList add;
    add.Add(project.AddClient(std::move(client)));
    TDispatching job;
    TforGenericDispatch dialog(project, job);
    dialog.show();
    // Column widths mean something once the window has its real size, so the test waits for it and
    // stops if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.frmClientList->AddClients(add);
    // Lets pending layout and resize events run before the columns are measured.
    QCoreApplication::processEvents();
    QTreeWidget* tree = dialog.frmClientList->Tree;
    // sizeHintForColumn() is protected in QTreeView but public in QAbstractItemView, hence the
    // cast; the call is virtual and still reaches the tree's own version.
    EXPECT_GE(tree->columnWidth(1), static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(1));
    // Both columns together must fit the visible width, so the name is the one to give way and the
    // address isn't pushed out of sight.
    EXPECT_LE(tree->columnWidth(0) + tree->columnWidth(1), tree->viewport()->width());
}
