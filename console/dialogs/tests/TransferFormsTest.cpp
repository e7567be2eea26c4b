// The reading of a deployment's source from emulated appliances: the object
// base, the QoS queues cut to the destinations' capacity, the slot choice with
// its follow-up questions, and a source that refuses the login or a read.

#include "console/dialogs/FGenericTransfer.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"
#include "firewall/modules/src/bind/SlotHandler.h"
#include "firewall/modules/src/rules/OSlot.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

// Slots exist only under filter 2, nat 1 and url 4. The tests use number 7 for an empty slot.
constexpr const char* kSlots = "[filter]\nactive=1\n"
                               "[filter 2]\nname=web\ncomment=day rules\nline=[Filter]\n"
                               "line=pass from web to any  # out\nline=block from any to web\n"
                               "[nat 1]\nname=out\ncomment=outbound\nline=[NAT]\nline=map eth0 web to any -> fw\n"
                               "[url 4]\nname=surf\ncomment=web\nline=[Filter]\nline=Default=1\nline=[Rules]\n"
                               "line=web,adult=Block\n";
// The group holds one plain and one read-only host, so the number of its members tells whether
// protected objects were read.
constexpr const char* kObjects = "[host web]\nip=10.0.0.1\n[host db]\nip=10.0.0.2\nreadonly=1\n"
                                 "[group servers]\nmember=web\nmember=db\n";

// Runs the transfer forms against emulated appliances. Source sets up an appliance and makes its
// client the job's source, Destination adds a target for the QoS run, and the hooks in ui_ take
// the place of the message boxes and the slot dialogs. What the forms show or ask is collected for
// the checks.
class TransferForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        ASSERT_TRUE(state_.isValid());
        // Serial number and version are accepted without further questions, so a connection
        // depends on the appliance and the login alone.
        threads_.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        threads_.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        project_.WebSettings.TimeoutForConnection = 10;
        project_.WebSettings.TimeoutForRead = 20;
        ui_.Show = [this](const std::string& text, int kind) { shown_.push_back({kind, text}); };
        ui_.Ask = [this](const std::string& question) {
            asked_.push_back(question);
            // A question without a prepared answer gets no. Looking it up with count first keeps
            // the map free of entries for such questions.
            return answers_.count(question) ? answers_[question] : false;
        };
    }
    // Ends the connections while the project and the hooks still exist; the members are destroyed
    // only after TearDown.
    void TearDown() override { threads_.AbortAll(); }

    // An emulated source of that command version over the files of its store; the job's source.
    TClient* Source(int commandVersion, const std::map<std::string, std::string>& files,
                    const std::string& password = "admin", int index = 0)
    {
        // The files go into one folder shared by the appliances of a test. A later call overwrites
        // files of the same name and leaves the others where they are.
        for (const auto& [name, text] : files)
            std::ofstream(state_.filePath(QString::fromStdString(name)).toStdString()) << text;
        std::string error;
        // The index selects the appliance's address, so a test that needs several sources passes a
        // different one each time.
        EXPECT_TRUE(farm_.add(
            index,
            [&](appliance::Config& c) {
                c.state = state_.path().toStdString();
                c.commandVersion = commandVersion;
            },
            &error))
            << error;
        auto client = std::make_unique<TClient>("src");
        client->SetAddress(appliance::ApplianceFarm::address(index));
        client->SetLogin("admin");
        client->SetPassword(password);
        // The client is given the same command version as the appliance, as if it were known from
        // an earlier connection.
        client->Attributs().SetValue("CommandVersion", std::to_string(commandVersion));
        TClient* source = project_.AddClient(std::move(client));
        project_.Dispatching.SetSource(source);
        return source;
    }
    // A destination has a model but no login or address. The model decides its QoS capacity, and
    // the entry in the update list is what makes it part of the run.
    TClient* Destination(const std::string& name, const std::string& model)
    {
        auto client = std::make_unique<TClient>(name);
        client->Attributs().SetValue("Model", model);
        TClient* added = project_.AddClient(std::move(client));
        AddUpdateItem(project_.UpdateLists.GetList(ukQosDispatch))->ClientId = added->ID;
        return added;
    }
    // The slots the user picks, one a question, in order.
    void ChooseSlots(std::vector<int32_t> choices)
    {
        // The choices are kept in a member because the hook is called long after this function has
        // returned. Each question takes one off the front, so there must be at least as many
        // choices as questions.
        choices_ = std::move(choices);
        ui_.SelectSlot = [this](TSlotConfig&, const std::string&) {
            const int32_t chosen = choices_.front();
            choices_.erase(choices_.begin());
            return chosen;
        };
    }
    std::vector<std::string> Errors() const
    {
        // Kind 1 marks an error among the texts shown; other kinds are left out.
        std::vector<std::string> errors;
        for (const auto& [kind, text] : shown_)
            if (kind == 1)
                errors.push_back(text);
        return errors;
    }

    // Declared before the farm, so the folder is removed only after the appliances that work on
    // its files are gone.
    QTemporaryDir state_;
    appliance::ApplianceFarm farm_;
    TTCPClientList threads_;
    TProject project_;
    TTransferUi ui_;
    std::vector<std::pair<int, std::string>> shown_;
    std::vector<std::string> asked_;
    std::map<std::string, bool> answers_;
    std::vector<int32_t> choices_;
};

// Closes the form once done holds for it; the form's own work goes on meanwhile.
std::function<void(QWidget*)> CloseWhen(std::function<bool(QWidget* form)> done)
{
    // The returned step only starts a timer and comes back at once, so the form's event loop goes
    // on working. The condition is copied into the lambdas because it is polled after this
    // function has ended. The timer is a child of the form and dies with it.
    return [done](QWidget* modal) {
        auto* poll = new QTimer(modal);
        QObject::connect(poll, &QTimer::timeout, modal, [modal, done] {
            if (done(modal))
                static_cast<QDialog*>(modal)->reject();
        });
        poll->start(20);
    };
}

std::string StatusOf(QWidget* form)
{
    // The label is looked up by its object name and used at once, so the form must have a
    // panStatus label.
    return form->findChild<QLabel*>("panStatus")->text().toStdString();
}

// Closes the form once its status line tells of a failed connection.
std::function<void(QWidget*)> CloseOnFailedConnection(std::string* seen)
{
    // The text is written at each poll, which leaves the caller with the last one seen. The string
    // has to outlive the form.
    return CloseWhen([seen](QWidget* form) {
        *seen = StatusOf(form);
        return *seen == "Problems during the connection" || *seen == ConnectionStatusText(ConnectionStatus::AuthenticationFailed);
    });
}

TEST_F(TransferForms, TheObjectBaseIsReadWithTheJobsChoiceOfProtectedMembers)
{
    struct Case {
        bool includeProtected;
        size_t members;
    };
    // The group has a plain member and a read-only one: 1 is left without protected members, 2
    // with them.
    const Case cases[] = {{false, 1}, {true, 2}};
    Source(9, {{"objects.txt", kObjects}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.includeProtected);
        project_.Dispatching.IncludeProtectedMembers = c.includeProtected;
        // Empties the result of the round before, so that the objects found below come from this
        // read.
        project_.Dispatching.ObjectSnapshot.FreeAll();
        ASSERT_TRUE(StartObjectsTransfer(project_, &threads_, ui_));
        EXPECT_EQ(project_.Dispatching.SourceCommandVersion, 9);
        ASSERT_TRUE(project_.Dispatching.ObjectSnapshot.FindHost("web"));
        const TVirtualGroup* group = project_.Dispatching.ObjectSnapshot.FindHostGroup("servers");
        ASSERT_TRUE(group);
        EXPECT_EQ(group->Members.size(), c.members);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TransferForms, OlderFirmwareGivesItsObjectBase)
{
    Source(1, {{"objects.txt", kObjects}});
    int offers = 0;
    ui_.Ask = [&](const std::string& question) {
        EXPECT_EQ(question, "Do you want to edit the object base before sending it?");
        // Counts the offer, then answers no. The hook replaces the fixture's because the number of
        // offers matters here.
        return ++offers, false;
    };
    ASSERT_TRUE(StartObjectsTransfer(project_, &threads_, ui_));
    EXPECT_EQ(project_.Dispatching.SourceCommandVersion, 1);
    // Command version 1 fills the older object configuration, not the snapshot that version 9
    // fills.
    EXPECT_TRUE(project_.Dispatching.ObjectConfigV5.FindHost("web"));
    EXPECT_EQ(offers, 1);
}

TEST_F(TransferForms, ASourceThatRefusesTheLoginLeavesTheFormOpenAndTransfersNothing)
{
    Source(9, {{"objects.txt", kObjects}}, "wrong");
    std::string status;
    // After a refused login the form stays open, and the call would not return unless the script
    // closed it.
    ModalScript script({CloseOnFailedConnection(&status)});
    EXPECT_FALSE(StartObjectsTransfer(project_, &threads_, ui_));
    EXPECT_FALSE(status.empty());
    EXPECT_FALSE(project_.Dispatching.ObjectSnapshot.FindHost("web"));
}

TEST_F(TransferForms, WithoutAValidSourceNothingIsRead)
{
    // The id belongs to none of the project's clients, so there is nothing to connect to and the
    // form reports a failed connection.
    project_.Dispatching.SourceClientId = 42;   // no such client
    std::string status;
    ModalScript script({CloseOnFailedConnection(&status)});
    EXPECT_FALSE(StartQosTransfer(project_, &threads_, ui_));
    EXPECT_EQ(status, "Problems during the connection");
}

TEST_F(TransferForms, TheQosQueuesAreCutToTheSmallestCapacityOfTheDestinations)
{
    // Builds 30 queues, q0 to q29, more than the smaller destination can hold. The rules in the
    // two filter slots use only q21 and q25.
    std::string qos = "[qos]\nbandwidth=1000\ndrop=0\nmax_qids=300\npolicy=RED\npolicy=TailDrop\n";
    for (int i = 0; i < 30; ++i)
        qos += "[qid q" + std::to_string(i) + "]\ntype=PRIQ\npri=1\ncolor=FF0000\ncomment=\n";
    const std::string slotText = "[filter 1]\nname=qos\nline=[Filter]\nline=pass from any to any qid q21\n"
                              "[filter 2]\nname=more\nline=[Filter]\nline=pass from any to any qid q25\n";
    struct Case {
        int commandVersion;
        bool onlyUsed;
        bool transferred;
        std::vector<std::string> kept;   // the first and the last queue kept
    };
    // The smallest destination sets the limit. Without the filter the first 18 of the 30 queues
    // stay, q0 to q17. With only used queues, q21 and q25 remain and fit. A source of command
    // version 2 transfers nothing.
    const Case cases[] = {
        {9, false, true, {"q0", "q17"}},
        {9, true, true, {"q21", "q25"}},
        {2, false, false, {}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.commandVersion) + (c.onlyUsed ? " only used" : ""));
        // Each round takes a new appliance, since the command version belongs to the appliance.
        Source(c.commandVersion, {{"qos.txt", qos}, {"slots.txt", slotText}}, "admin", index++);
        // The two destinations are added again in each round; the smallest capacity among them
        // remains 18.
        Destination("small", "S");    // 18 elements
        Destination("medium", "M");   // 198
        project_.Dispatching.QosConfig.Clear();
        project_.Dispatching.OnlyUsedQosItems = c.onlyUsed;
        EXPECT_EQ(StartQosTransfer(project_, &threads_, ui_), c.transferred);
        const TQosConfig& read = project_.Dispatching.QosConfig;
        std::vector<std::string> kept;
        if (read.Count())
            kept = {read.GetItem(0)->Name, read.GetItem(read.Count() - 1)->Name};
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(TransferForms, TheChosenSlotIsReadAndGoesToTheChosenDestinationSlot)
{
    struct Case {
        uint8_t kind;
        int32_t slot;
        const char* name;
        const char* comment;
        std::function<int(const TDispatching&)> rules;
        const char* lastQuestion;
    };
    // The kind also decides the last question: a filter slot ends with the QoS ids, a url slot
    // with the url groups, while a nat slot has no question after the one about editing.
    const Case cases[] = {
        {1, 2, "web", "day rules", [](const TDispatching& job) { return job.FilterConfig.Count(); },
         "Do you want to replace the destinations Qos Ids with the source Qos Ids? (Warning! It's not a merge)"},
        {0, 1, "out", "outbound", [](const TDispatching& job) { return job.NatConfig.Count(); },
         "Do you want to edit the slot before sending it?"},
        {3, 4, "surf", "web", [](const TDispatching& job) { return job.UrlConfig.Count(); },
         "Do you want to merge the destination url groups with the source url groups?"},
    };
    Source(9, {{"slots.txt", kSlots},
               {"objects.txt", kObjects},
               {"urlgroups.txt", "[group adult]\nmodify=1\ncomment=\nurl=*.adult.test\n"}});
    TDispatching& job = project_.Dispatching;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The three rounds share one job, so the object options and the snapshot are set afresh
        // before each run.
        job.CopyObjects = true;
        job.OnlyUsedObjects = true;
        job.ObjectSnapshot.FreeAll();
        asked_.clear();
        std::vector<std::string> captions;
        // The first number answers the question for the source slot, the second the one for the
        // destination. The hooks below refer to these variables of the current round and are
        // therefore replaced in the next one.
        std::vector<int32_t> choices = {c.slot, 5};
        ui_.SelectSlot = [&](TSlotConfig& listed, const std::string& caption) {
            // Notes whether the chosen slot is in the list handed over. It is for the source; the
            // destination question comes with a list that does not contain it.
            captions.push_back(caption + (listed.FindSlot(c.slot) ? " (listed)" : ""));
            const int32_t chosen = choices.front();
            choices.erase(choices.begin());
            return chosen;
        };
        ui_.SlotOptions = [](bool& activate) {
            // Activation is offered as on. Turning it off here has to arrive in the job as
            // ActivateSlot false.
            EXPECT_TRUE(activate);
            activate = false;
            return true;
        };
        int edited = 0;
        ui_.EditSlot = [&](TFirewallSession&, TDispatching&, uint8_t, bool) { return ++edited, true; };
        ASSERT_TRUE(RunSlotChoice(project_, &threads_, c.kind, false, ui_));
        EXPECT_EQ(captions, (std::vector<std::string>{"Choose a slot on the source client (listed)",
                                                      "Choose a slot on destination clients"}));
        EXPECT_EQ(job.SourceSlotNumber, c.slot);
        EXPECT_FALSE(job.SourceSlotEmpty);
        EXPECT_EQ(job.SlotName, c.name);
        EXPECT_EQ(job.SlotComment, c.comment);
        EXPECT_EQ(job.DestinationSlotNumber, 5);
        EXPECT_FALSE(job.ActivateSlot);
        EXPECT_GE(c.rules(job), 1);
        EXPECT_EQ(edited, 0);   // the question was answered no
        ASSERT_FALSE(asked_.empty());
        EXPECT_EQ(asked_.front(), "Do you want to edit the slot before sending it?");
        EXPECT_EQ(asked_.back(), c.lastQuestion);
        // Only the objects the rules use: "web", not the group.
        EXPECT_TRUE(job.ObjectSnapshot.FindHost("web"));
        EXPECT_FALSE(job.ObjectSnapshot.FindHostGroup("servers"));
        // The question about the QoS ids was answered no, or never came for this kind.
        EXPECT_FALSE(job.DispatchQos);
        if (c.kind == 3) {
            // The url rule names the group adult, the only one in the source's file.
            EXPECT_EQ(job.UrlGroupConfig.Count(), 1);
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TransferForms, AnEmptySourceSlotGoesToTheEditorWithoutAsking)
{
    struct Case {
        const char* name;
        bool confirmed;
        std::string edited;   // the slot name the editor gives
        bool ready;
        size_t errors;
    };
    // Slot 7 does not exist on the source, so its content has to come from the editor. The third
    // name contains quotes: the edit is confirmed, but the name is refused with one error and the
    // job is not ready.
    const Case cases[] = {
        {"confirmed", true, "new", true, 0},
        {"cancelled", false, "new", false, 0},
        {"a name that cannot go into a command line", true, "new \"web\" rules", false, 1},
    };
    Source(9, {{"slots.txt", kSlots}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        // Refilled in each round, because the hook uses the choices up.
        ChooseSlots({7, 7});
        ui_.SlotOptions = [](bool&) { return true; };
        int edited = 0;
        ui_.EditSlot = [&](TFirewallSession&, TDispatching& job, uint8_t kind, bool) {
            EXPECT_EQ(kind, 0);
            job.SlotName = c.edited;
            return ++edited, c.confirmed;
        };
        asked_.clear();
        EXPECT_EQ(RunSlotChoice(project_, &threads_, 0, false, ui_), c.ready);
        EXPECT_TRUE(project_.Dispatching.SourceSlotEmpty);
        EXPECT_EQ(edited, 1);
        EXPECT_TRUE(asked_.empty());
        EXPECT_EQ(Errors().size(), c.errors);
        // After a cancelled edit the name the editor had set is not kept. A confirmed one stays in
        // the job even when it is then refused, which is why it is cleared before the next round.
        EXPECT_EQ(project_.Dispatching.SlotName, c.confirmed ? c.edited : "");
        project_.Dispatching.SlotName.clear();
    }
}

// An older source of an empty slot 7 with one interface in its network file;
// the first interface the editor sees, "(not opened)" without the editor.
class OlderSlotSource : public TransferForms {
protected:
    // Runs the choice of the empty slot 7 and returns the interface name the editor would work
    // with. The refusals are written to the appliance's file and make it reject the commands
    // listed there; an empty text rejects none.
    std::string ChooseEmptySlotAndEdit(const std::string& refusals, bool expectedReady)
    {
        Source(1, {{"slots.txt", kSlots},
                   {"objects.txt", kObjects},
                   {"refusals.txt", refusals},
                   {"networkfile.txt", "[file]\nline=[Ethernet0]\nline=Name=out\nline=Address=198.51.100.2\n"
                                       "line=Mask=255.255.255.0\n"}});
        project_.Dispatching.CopyObjects = true;
        ChooseSlots({7, 7});
        ui_.SlotOptions = [](bool&) { return true; };
        // Stays like this if the hook is never called, which tells a choice that ended early from
        // an editor without interfaces.
        std::string firstInterface = "(not opened)";
        ui_.EditSlot = [&](TFirewallSession& session, TDispatching&, uint8_t, bool) {
            firstInterface = session.GetNetworkConfigV5().FirstRealInterfaceName();
            return true;
        };
        // Closes the form only after an error has been shown. In a run without errors the
        // condition never holds and the form ends by itself.
        ModalScript script({CloseWhen([this](QWidget*) { return !Errors().empty(); })});
        EXPECT_EQ(RunSlotChoice(project_, &threads_, 1, false, ui_), expectedReady);
        // A successful run asks for the source and the destination slot and uses both numbers. A
        // failed read ends after the first question.
        EXPECT_EQ(choices_.size(), expectedReady ? 0u : 1u);   // no destination asked after a failed read
        return firstInterface;
    }
};

TEST_F(OlderSlotSource, TheNetworkIsReadWithItsInterfacesBeforeTheEditor)
{
    // The name is taken from the Name entry of the Ethernet0 section, so the network file was read
    // before the editor opened.
    EXPECT_EQ(ChooseEmptySlotAndEdit("", true), "out");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OlderSlotSource, AFailedObjectReadIsReportedAndEndsTheChoice)
{
    // The download of the objects is refused, so the editor must not open and the choice is not
    // ready.
    EXPECT_EQ(ChooseEmptySlotAndEdit("[refuse list]\nwords=CONFIG DOWNLOAD object\n", false), "(not opened)");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Refused on demand"), std::string::npos);
}

// An empty slot of an older source goes to the module's own older editor of
// its kind (the real module libraries); cancelling it ends the choice.
TEST_F(TransferForms, AnOlderSourcesEmptySlotOpensTheModulesOlderEditor)
{
    struct Case {
        uint8_t kind;
        const char* window;
    };
    const Case cases[] = {{kSlotKindFilter, "forFilterEdit"}, {kSlotKindNat, "forNatEdit"},
                          {kSlotKindUrl, "forUrlFilterEdit"}};
    // The position in the table serves as the appliance index, which gives each kind its own
    // source.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.window);
        Source(1, {{"slots.txt", kSlots}, {"objects.txt", kObjects}}, "admin", int(i));
        ChooseSlots({7, 7});
        // EditSlot is left unset in this test, so the module's editor opens instead of a hook.
        ui_.SlotOptions = [](bool&) { return true; };
        bool opened = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // The transfer form can be modal as well. The check by object name makes sure that
            // only the expected editor is rejected, and the timer simply tries again until it
            // appears.
            if (editor && editor->objectName() == c.window) {
                opened = true;
                editor->reject();
            }
        });
        answer.start(20);
        EXPECT_FALSE(RunSlotChoice(project_, &threads_, c.kind, false, ui_));
        EXPECT_TRUE(opened);
        EXPECT_TRUE(project_.Dispatching.SourceSlotEmpty);
        // Cancelling the editor ends the choice without counting as an error.
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(TransferForms, ARefusedSlotListIsReportedWithTheAppliancesText)
{
    Source(9, {{"slots.txt", kSlots}, {"refusals.txt", "[refuse list]\nwords=CONFIG SLOT LIST\n"}});
    ui_.SelectSlot = [](TSlotConfig&, const std::string&) {
        // The hook must not be reached: without a slot list there is nothing to choose from.
        ADD_FAILURE() << "no choice without a list";
        return -1;
    };
    ModalScript script({CloseWhen([this](QWidget*) { return !Errors().empty(); })});
    EXPECT_FALSE(RunSlotChoice(project_, &threads_, 1, false, ui_));
    ASSERT_EQ(Errors().size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // beginning of the text; the appliance's own words follow it.
    EXPECT_EQ(Errors()[0].rfind("An error occured during the gathering of information from src:\r\r", 0), 0u);
    EXPECT_NE(Errors()[0].find("Refused on demand"), std::string::npos);
    // No slot was chosen, and the job must say so with -1.
    EXPECT_EQ(project_.Dispatching.SourceSlotNumber, -1);
}

TEST_F(TransferForms, TheIntrusionPreventionSettingsComeWithTheirAlarmsPluginsAndAddressLists)
{
    // Profile 01 has one alarm in classification 3 and two in classification 5. Of the address
    // lists, three have a section here.
    const char* const zel = "[profile 01]\nname=office\n"
                            "[classification 3]\nname=Web\n[classification 5]\nname=Mail\n"
                            "[alarm 01 3 1207]\nAction=pass\nLevel=minor\nMsg=web probe\n"
                            "[alarm 01 5 2001]\nAction=block\nLevel=major\nMsg=mail flood\n"
                            "[alarm 01 5 2002]\nAction=pass\nLevel=minor\nMsg=mail probe\n"
                            "[addresslist BlackList]\nentry=web\n"
                            "[addresslist WhiteList]\nentry=db\n"
                            "[addresslist WhiteListExclude]\nentry=web\n";
    // The refusal is narrowed by the Type line, so that the other address lists can still be read.
    Source(9, {{"objects.txt", kObjects},
               {"zel.txt", zel},
               {"refusals.txt", "[refuse white]\nwords=CONFIG ZEL ADDRESSLIST SHOW\nType=WhiteList\n"}});
    TDispatching& job = project_.Dispatching;
    // Selects the profile whose alarms are read; the key is the first part of the alarm section
    // names.
    job.AlarmProfile.Key = "01";
    ASSERT_TRUE(StartZelTransfer(project_, &threads_, ui_));
    ASSERT_EQ(job.ZelConfig.Classifications.Count(), 2);
    ASSERT_EQ(job.AlarmsByClassification.size(), 2u);
    // Each list beside its classification, in the settings' order.
    const std::map<int32_t, int> alarms = {{3, 1}, {5, 2}};
    // The alarm lists are matched by position, so entry i must belong to classification i. The
    // expected count is looked up by the classification's number and does not depend on the order.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(job.AlarmsByClassification[size_t(i)]->Count(),
                  alarms.at(job.ZelConfig.Classifications.GetItem(i)->Number));
    // One zero is the refused list, the other the list that has no section in the settings.
    const std::array<int, 4> entries = {1, 0, 0, 1};   // the white list could not be read
    for (size_t kind = 0; kind < entries.size(); ++kind) {
        SCOPED_TRACE(kind + 1);
        EXPECT_EQ(job.SourceAddressLists[kind].Count(), entries[kind]);
    }
    EXPECT_TRUE(job.ObjectSnapshot.FindHost("web"));
    // The refused list just stays empty: the transfer still succeeds and no error is shown.
    EXPECT_TRUE(Errors().empty());
}

} // namespace
