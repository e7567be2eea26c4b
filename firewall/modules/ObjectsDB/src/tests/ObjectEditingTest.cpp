// Editing the appliance's objects in the objects database window against the
// stateful emulator: deletions with their questions and usage checks, group
// members, adding to groups, creation and modification through the wizards,
// the export file, and the activation at close.

#include "firewall/modules/ObjectsDB/src/FInterDeletion.h"
#include "firewall/modules/ObjectsDB/src/FObjectCheck.h"
#include "firewall/modules/ObjectsDB/src/FAuthPassword.h"
#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/ObjectsDB/src/FUserEditShared.h"
#include "firewall/modules/ObjectsDB/src/FUserEditV2.h"
#include "firewall/modules/ObjectsDB/src/ObjectCSV.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"
#include "tests/support/ModuleFolder.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/FCustomWizard.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <sys/file.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;
using sessiontest::RunEventsUntil;
using Lines = std::vector<std::string>;

// What a modal question or check window gets: the start of its text (or
// "check" for the usage window), the button pressed, and the "Do not display
// this message again" tick.
struct TAnswer {
    // Compared as a prefix of the text that the script builds for the box, so "check &Force
    // &Cancel" accepts the usage window whatever rows follow its buttons.
    std::string text;
    // Names that decide something are "Yes" for a question, "OK" or "Force" for the usage window,
    // and "Delete unused" or "Force" for the window that sorts used from unused objects. Any other
    // name presses No or Cancel.
    std::string button;
    bool tick = false;
};

// Answers the modal boxes as they come, in order, and records what each
// showed; a box beyond the script is recorded as unexpected and declined.
class TModalScript {
public:
    // A click that opens a modal box does not return until the box is closed, so the answers have
    // to come from a timer that runs in the box's own event loop. The script must therefore be
    // built before that click and live until it returns.
    explicit TModalScript(std::vector<TAnswer> answers) : answers_(std::move(answers))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(5);
    }
    // Lets a test write its answers in braces straight after the variable name. The vector
    // constructor is explicit and does the work.
    TModalScript(std::initializer_list<TAnswer> answers) : TModalScript(std::vector<TAnswer>(answers)) {}

    // Tests compare its size with the number of answers: a box too many adds an "unexpected: "
    // entry, and a box that did not come leaves the list short.
    Lines shown; // the text of each box ("check ..." for the usage window)
    // With OBJECTS_PICTURES set, each box is saved there as <picture><n>.png.
    std::string picture;

private:
    // Gives the answer for a box and moves on only when the box matches. A mismatch returns null
    // and keeps the same answer waiting, so one surprising box does not shift the later answers.
    // The pointer stays valid because answers_ is not changed after construction.
    const TAnswer* Next(const std::string& text)
    {
        // rfind with position 0 tries only the start of the text, so a result of 0 means that the
        // text begins with the scripted one.
        if (next_ >= answers_.size() || text.rfind(answers_[next_].text, 0) != 0) {
            shown.push_back("unexpected: " + text);
            return nullptr;
        }
        shown.push_back(text);
        return &answers_[next_++];
    }

    void Save(QWidget* modal)
    {
        // Without the variable, or with no picture name set by the test, nothing is saved and the
        // wait for painting is skipped.
        const char* folder = std::getenv("OBJECTS_PICTURES");
        if (!folder || picture.empty())
            return;
        sessiontest::RunEvents(30);
        // next_ has not moved yet when the picture is taken, so the first box of a script with the
        // picture name "question-" becomes question-0.png.
        const QString file = QDir(folder).filePath(QString::fromStdString(picture + std::to_string(next_) + ".png"));
        EXPECT_TRUE(modal->grab().save(file, "PNG"));
    }

    // One tick of the timer: finds the modal window on top, turns what it shows into a text, has
    // Next() match it and presses a button. With no modal window all the casts give null and
    // nothing happens. A modal window of another type, such as a wizard, is left to whoever drives
    // it.
    void Step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (dynamic_cast<TForZelMessageDlg*>(modal) || qobject_cast<TformCheck*>(modal)
                      || qobject_cast<TforInterDeletion*>(modal)))
            Save(modal);
        if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal)) {
            const TAnswer* answer = Next(QStringToAnsi(box->LabMessage->toPlainText()));
            // The tick has to be set before the click, because the click ends the box. It is also
            // cleared when the answer does not ask for it.
            box->cbDoNotDisplayAgain->setChecked(answer && answer->tick);
            (answer && answer->button == "Yes" ? box->BitYes : box->BitNo)->click();
        } else if (auto* check = qobject_cast<TformCheck*>(modal)) {
            // The text starts with the captions of the visible buttons, "&" included, then takes
            // the first column of each row. For the host "used" at deletion this gives "check
            // &Force &Cancel | Modules | Filter | Route | VPN-SSL | Logs".
            std::string text = "check";
            for (QPushButton* button : {check->bOK, check->bForce, check->bCancel})
                if (button->isVisible())
                    text += " " + QStringToAnsi(button->text());
            // The iterator goes depth first, so a heading such as "Modules" comes just before its
            // own rows in the flat text.
            for (QTreeWidgetItemIterator it(check->vtModules); *it; ++it)
                text += " | " + QStringToAnsi((*it)->text(0));
            const TAnswer* answer = Next(text);
            const std::string button = answer ? answer->button : "Cancel";
            // The buttons are looked up by object name. Cancel is the default, so a box that the
            // script does not know cannot go ahead with a deletion.
            check->findChild<QPushButton*>(button == "Force" ? "bForce" : button == "OK" ? "bOK" : "bCancel")->click();
        } else if (auto* deletion = qobject_cast<TforInterDeletion*>(modal)) {
            // Each name gets a space in front, so an empty list adds nothing: no used host with h5
            // and h6 unused reads "used: | unused: h5 h6".
            auto names = [](QListWidget* list) {
                std::string text;
                for (int i = 0; i < list->count(); ++i)
                    text += " " + QStringToAnsi(list->item(i)->text());
                return text;
            };
            const std::string text = "used:" + names(deletion->lvUsed) + " | unused:" + names(deletion->lvUnused);
            const TAnswer* answer = Next(text);
            const std::string button = answer ? answer->button : "Cancel";
            (button == "Delete unused" ? deletion->btnDeleteUnused
             : button == "Force"       ? deletion->btnDeleteAll
                                       : deletion->bCancel)
                ->click();
        }
    }

    std::vector<TAnswer> answers_;
    // Index of the answer that the next box must match. Once it reaches the end of answers_, every
    // further box is unexpected.
    size_t next_ = 0;
    QTimer timer_;
};

// Hosts h1 to h6 (h2 global), a used host, one whose check the appliance
// refuses, a range, a network, services and nested groups: "outer" holds
// "inner" and h3, "inner" holds h1, "loop" holds h1 and itself.
constexpr const char* kObjects = R"(
[host h1]
ip=10.0.0.1
[global host h2]
ip=10.0.0.2
[host h3]
ip=10.0.0.3
comment=front door, #3
[host h4]
ip=10.0.0.4
mac=00:11:22:33:44:55
type=server
[host h5]
ip=10.0.0.5
[host h6]
ip=10.0.0.6
[host used]
ip=10.0.1.1
used=module=Filter slot=2
used=module=LogComm section=Syslog level=5
used=module=Route slot=1
used=module=SSLVPN
[host unsure]
ip=10.0.1.2
check=refused
[range pool]
begin=10.1.0.10
end=10.1.0.99
[network lan]
ip=10.0.0.0
mask=16
comment=say hi there
[service http]
port=80
proto=tcp
[service games]
port=27000
toport=27015
proto=udp
[protocol gre]
protonumber=47
[servicegroup webs]
member=http
[group outer]
member=inner
member=h3
[group inner]
member=h1
[group loop]
member=h1
member=loop
)";

// Fixture that puts the objects window on top of a session with the emulated appliance. A test
// selects rows by path, presses the window's buttons and then compares what Sent() collected with
// the exact commands it expects.
class ObjectEditingTest : public ApplianceSessionTest {
protected:
    // Can be called several times in one test. Each call starts a fresh emulator with the given
    // objects, so what one case deleted is back for the next one.
    void Open(int commandVersion = 9, const std::string& objects = kObjects)
    {
        // The window works on the raw session pointer it was given, so it has to go before the
        // session, and the session goes before the emulator it talks to.
        window.reset();
        session.reset();
        list.reset();
        emulator.reset();
        StartApplianceWithAreas(commandVersion, {{"objects.txt", objects.c_str()}});
        // Again with the object, user and global-object rights.
        session.reset();
        session = NewSession("admin", "admin");
        // The level has to be set before Connect().
        session->RequestedLevel = kLevelModify | kLevelUser | kLevelObject | kLevelCkObject;
        ASSERT_TRUE(session->Connect()) << Trace();
        session->EnableErrorMessages(true);
        // Asks for all four things the tests use: several rows at once, editing, full editing, and
        // both local and global objects.
        request = std::make_unique<TFWObjectV2Select>(0x7FF, sboMultiSelect | sboAllowEdition | sboFullEdition, 0,
                                                      ssLocal | ssGlobal);
        window = std::make_unique<TforObjectSelectV2>(session.get(), TObjectFilterEvent(), *request, false);
        window->show();
        tree = window->vstObjectDB;
        // Taken after the login and the first display, so that Sent() starts with the first
        // command the test itself causes.
        mark = Received().size();
    }

    void TearDown() override
    {
        // The window goes first here too, because the base class's TearDown takes care of the
        // session that the window points to.
        window.reset();
        ApplianceSessionTest::TearDown();
    }

    // The row of a name below a kind root ("Hosts"), or below a row of it ("Groups/outer/h3").
    QModelIndex RowOf(const std::string& path) const
    {
        // An invalid index stands for the root of the model. Each round goes down one level, so
        // "Groups/outer/h3" takes three rounds: the kind root, then the group, then its member.
        QModelIndex at;
        size_t from = 0;
        for (;;) {
            const size_t slash = path.find('/', from);
            // On the last part slash is npos, and the huge length that results is cut by substr to
            // the rest of the string.
            const std::string part = path.substr(from, slash - from);
            // Rows can load their children on demand. Without this the member rows of a group
            // could not be found before someone expands the group.
            if (at.isValid() && tree->model()->canFetchMore(at))
                tree->model()->fetchMore(at);
            QModelIndex found;
            for (int r = 0; r < tree->model()->rowCount(at); ++r)
                if (QStringToAnsi(tree->model()->index(r, 0, at).data().toString()) == part)
                    found = tree->model()->index(r, 0, at);
            // Does not stop the test, but names the whole path. When the last part is not found,
            // the returned index is invalid.
            EXPECT_TRUE(found.isValid()) << "no row " << path;
            at = found;
            if (slash == std::string::npos)
                return at;
            from = slash + 1;
        }
    }

    // Replaces the selection with the rows named, in that order, and makes the first one the
    // current row. An empty list leaves nothing selected.
    void Select(const std::vector<std::string>& paths)
    {
        QItemSelectionModel* selection = tree->selectionModel();
        selection->clear();
        for (const std::string& path : paths)
            selection->select(RowOf(path), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current row without touching the selection just built.
        if (!paths.empty())
            selection->setCurrentIndex(RowOf(paths.front()), QItemSelectionModel::NoUpdate);
    }

    // What the window sent since the last call, the lists and reads aside.
    Lines Sent()
    {
        // Drops the lowercase list commands, anything with " SHOW " in it and the date query.
        // CHECK commands are kept although they change nothing, so a test can see that the usage
        // was asked for before the deletion.
        Lines changes;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("config object list", 0) != 0 && line.find(" SHOW ") == std::string::npos
                && line != "SYSTEM DATE")
                changes.push_back(line);
        return changes;
    }

    // Declared before the window, so it is destroyed after it.
    std::unique_ptr<TFWObjectV2Select> request;
    std::unique_ptr<TforObjectSelectV2> window;
    // Not owned. It points into the fixture's window, or into the module's own editor in the tests
    // that let the module open one, and is valid only while that window lives.
    QTreeView* tree = nullptr;
    // Position in the emulator's log where the next call of Sent() starts.
    size_t mark = 0;
};

// Each case runs one deletion from the click to the close of the window, and checks both the boxes
// shown and the full command list. A refusal at any question must leave only the CHECK commands,
// with no DELETE, no group change and no activation.
TEST_F(ObjectEditingTest, DeletionsAskEveryQuestionBeforeAnythingChanges)
{
    struct Case {
        const char* name;
        // Paths for RowOf(). The same host can appear under "Hosts", where it is deleted, or under
        // a group, where it is only taken out of that group.
        std::vector<std::string> rows;
        std::vector<TAnswer> answers;
        // Compared whole and in order, so an additional command fails the case just as an absent
        // one does.
        Lines sent; // closing included
    };
    // A lone unused host is deleted without force, while hosts deleted through the used/unused
    // window get force=1. That path checks from first to last but asks and deletes from last to
    // first: h5 and h6 are checked in that order, then the question names h6 and its DELETE comes
    // first. A refused check counts as used, which is why "unsure" stands beside "used". The
    // removal of h3 from "outer" is sent only after the final Yes, so a late No leaves the group
    // as it was.
    const Case cases[] = {
        {"an unused host", {"Hosts/h5"}, {{"Do you confirm the deletion of object \"h5\"", "Yes"}},
         {"CONFIG OBJECT HOST CHECK name=h5", "CONFIG OBJECT HOST DELETE name=\"h5\"", "CONFIG OBJECT ACTIVATE"}},
        {"a host kept at the final question", {"Hosts/h5"}, {{"Do you confirm the deletion of object \"h5\"", "No"}},
         {"CONFIG OBJECT HOST CHECK name=h5"}},
        {"a grouped host kept at the group question", {"Hosts/h3"},
         {{"Object \"h3\" is in one or more groups", "No"}}, {"CONFIG OBJECT HOST CHECK name=h3"}},
        {"a grouped host kept at the final question stays in its groups", {"Hosts/h3"},
         {{"Object \"h3\" is in one or more groups", "Yes"}, {"Do you confirm the deletion of object \"h3\"", "No"}},
         {"CONFIG OBJECT HOST CHECK name=h3"}},
        {"a grouped host leaves its groups, then goes", {"Hosts/h3"},
         {{"Object \"h3\" is in one or more groups", "Yes"}, {"Do you confirm the deletion of object \"h3\"", "Yes"}},
         {"CONFIG OBJECT HOST CHECK name=h3", "CONFIG OBJECT GROUP new name=outer comment=\"\" update=1",
          "CONFIG OBJECT GROUP REMOVEFROM group=outer node=h3",
          "CONFIG OBJECT HOST DELETE name=\"h3\"", "CONFIG OBJECT ACTIVATE"}},
        {"a used host forced", {"Hosts/used"},
         {{"check &Force &Cancel | Modules | Filter | Route | VPN-SSL | Logs", "Force"},
          {"Do you confirm the deletion of object \"used\"", "Yes"}},
         {"CONFIG OBJECT HOST CHECK name=used", "CONFIG OBJECT HOST DELETE name=\"used\" force=1",
          "CONFIG OBJECT ACTIVATE"}},
        {"a used host cancelled at its check", {"Hosts/used"}, {{"check &Force &Cancel", "Cancel"}},
         {"CONFIG OBJECT HOST CHECK name=used"}},
        {"a host whose check failed is asked about, not deleted", {"Hosts/unsure"},
         {{"check &Force &Cancel", "Cancel"}}, {"CONFIG OBJECT HOST CHECK name=unsure"}},
        {"a member leaves its group", {"Groups/loop/h1"},
         {{"Do you confirm removing object h1 from group loop", "Yes"}},
         {"CONFIG OBJECT GROUP new name=loop comment=\"\" update=1", "CONFIG OBJECT GROUP REMOVEFROM group=loop node=h1",
          "CONFIG OBJECT ACTIVATE"}},
        {"a No ticked for the members keeps every member", {"Groups/loop/h1", "Groups/inner/h1"},
         {{"Do you confirm removing object h1 from group inner", "No", true}}, {}},
        {"a No ticked for the deletions keeps every host", {"Hosts/h5", "Hosts/h6"},
         {{"used: | unused: h5 h6", "Delete unused"}, {"Do you confirm the deletion of object \"h6\"", "No", true}},
         {"CONFIG OBJECT HOST CHECK name=h5", "CONFIG OBJECT HOST CHECK name=h6"}},
        {"a Yes ticked deletes every host without asking again", {"Hosts/h5", "Hosts/h6"},
         {{"used: | unused: h5 h6", "Delete unused"}, {"Do you confirm the deletion of object \"h6\"", "Yes", true}},
         {"CONFIG OBJECT HOST CHECK name=h5", "CONFIG OBJECT HOST CHECK name=h6",
          "CONFIG OBJECT HOST DELETE name=\"h6\" force=1", "CONFIG OBJECT HOST DELETE name=\"h5\" force=1",
          "CONFIG OBJECT ACTIVATE"}},
        {"several objects: only the unused ones go", {"Hosts/h5", "Hosts/unsure", "Hosts/used"},
         {{"used: unsure used | unused: h5", "Delete unused"}, {"Do you confirm the deletion of object \"h5\"", "Yes"}},
         {"CONFIG OBJECT HOST CHECK name=h5", "CONFIG OBJECT HOST CHECK name=unsure",
          "CONFIG OBJECT HOST CHECK name=used", "CONFIG OBJECT HOST DELETE name=\"h5\" force=1",
          "CONFIG OBJECT ACTIVATE"}},
        {"several objects: all of them forced", {"Hosts/h5", "Hosts/used"},
         {{"used: used | unused: h5", "Force"}, {"Do you confirm the deletion of object \"used\"", "Yes", true}},
         {"CONFIG OBJECT HOST CHECK name=h5", "CONFIG OBJECT HOST CHECK name=used",
          "CONFIG OBJECT HOST DELETE name=\"used\" force=1", "CONFIG OBJECT HOST DELETE name=\"h5\" force=1",
          "CONFIG OBJECT ACTIVATE"}},
        {"several objects: cancelled", {"Hosts/h5", "Hosts/used"}, {{"used: used | unused: h5", "Cancel"}},
         {"CONFIG OBJECT HOST CHECK name=h5", "CONFIG OBJECT HOST CHECK name=used"}},
        {"a global host with the right to delete globals", {"Hosts/h2"},
         {{"Do you confirm the deletion of object \"h2\"", "Yes"}},
         {"CONFIG GLOBAL OBJECT HOST CHECK name=h2", "CONFIG GLOBAL OBJECT HOST DELETE name=\"h2\"",
          "CONFIG OBJECT ACTIVATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs the full set of objects again, since many of them delete or regroup
        // some.
        Open();
        Select(c.rows);
        // Clicking a disabled button does nothing, which would show up below only as questions
        // that never came.
        ASSERT_TRUE(window->bDelete->isEnabled());
        Lines expectedShown;
        for (const TAnswer& a : c.answers)
            expectedShown.push_back(a.text);
        {
            // Lives in its own block, so its timer has stopped before the window is closed and
            // only the boxes of the deletion are counted.
            TModalScript script(c.answers);
            window->bDelete->click();
            // Fatal on purpose of the loop below, which indexes shown by the positions of
            // expectedShown.
            ASSERT_EQ(script.shown.size(), expectedShown.size()) << ::testing::PrintToString(script.shown);
            for (size_t i = 0; i < expectedShown.size(); ++i)
                EXPECT_EQ(script.shown[i].rfind(expectedShown[i], 0), 0u) << script.shown[i];
        }
        // Closing with OK is what sends the activation, and only in the cases where something was
        // changed.
        window->bOK->click();
        EXPECT_EQ(Sent(), c.sent);
    }
}

// The same usage window as in a deletion, but opened only to look: it offers OK where the deletion
// offers Force.
TEST_F(ObjectEditingTest, TheUsageCheckListsGroupsAndModulesWithOkAndCancel)
{
    // One window serves both cases, because a usage check leaves the objects as they are.
    Open();
    struct Case {
        const char* row;
        const char* shown;
    };
    const Case cases[] = {
        {"Hosts/h3", "check &OK &Cancel | Groups | outer"},
        {"Hosts/used", "check &OK &Cancel | Modules | Filter | Route | VPN-SSL | Logs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Select({c.row});
        ASSERT_TRUE(window->bCheck->isEnabled());
        TModalScript script({{c.shown, "OK"}});
        window->bCheck->click();
        // Compares the complete text, not just its start, so a module or group too many fails as
        // well.
        EXPECT_EQ(script.shown, (Lines{c.shown}));
    }
    window->bOK->click();
    // Looking changes nothing: no activation.
    EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT HOST CHECK name=h3", "CONFIG OBJECT HOST CHECK name=used"}));
}

// Works on the module table alone, with neither session nor window.
TEST_F(ObjectEditingTest, ModulesAreMarkedByTheStartOfTheAnswerLines)
{
    struct Case {
        Lines configuration;
        Lines captions;
    };
    // The match is on the start of the line and respects case: "module=filter" marks nothing, and
    // "module=GlobalFilter slot=1" marks Global Filter but not Filter. LogComm counts only with
    // its section, so the bare "module=LogComm" gives no caption. Both Route and Dodovoz lead to
    // "Route". The captions come in the table's order, so Filter precedes Global Filter although
    // the answer had them the other way round.
    const Case cases[] = {
        {{"module=LogComm section=Syslog level=5"}, {"Logs"}},
        {{"module=LogComm"}, {}},
        {{"module=Route slot=1"}, {"Route"}},
        {{"module=Dodovoz"}, {"Route"}},
        {{"module=GlobalFilter slot=1", "module=Filter slot=3"}, {"Filter", "Global Filter"}},
        {{"module=filter"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.configuration));
        TZelModules modules;
        // The order matters: Fill() sets up the table, Mark() goes through the answer lines, and
        // Collect() comes last, before UsedCount() and Used() are read.
        modules.Fill();
        TStringList lines;
        for (const std::string& line : c.configuration)
            lines.Add(line);
        modules.Mark(lines);
        modules.Collect();
        Lines captions;
        // Caption is a message number, so it is turned into text before it is compared.
        for (int i = 0; i < modules.UsedCount(); ++i)
            captions.push_back(GlobalTranslationContainer().GetMessage(modules.Used(i).Caption));
        EXPECT_EQ(captions, c.captions);
    }
}

// Exports the whole database, compares the file byte for byte and then reads it back with the CSV
// class.
TEST_F(ObjectEditingTest, ExportWritesTheHeaderAndOneRowPerObjectGroupsAfterTheirMembers)
{
    Open();
    QTemporaryDir folder;
    const TPath file = QStringToPath(folder.filePath("objects.csv"));
    // Stands in for the file dialog, which would otherwise wait for a user.
    window->ChooseExportFile = [&] { return file; };
    // With nothing selected the window asks whether to export everything, and the script answers
    // that question.
    tree->selectionModel()->clear();
    {
        TModalScript script({{"No object selected, do you want to export the whole database", "Yes"}});
        window->bExport->click();
        EXPECT_EQ(script.shown.size(), 1u);
    }
    QFile written(PathToQString(file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Rows go kind by kind and by name within a kind, with groups last so that their members are
    // already there. The last field of a host is -1 for the global h2 and 0 for the local ones.
    // Comments with a comma, "#" or spaces are quoted. "inner" comes before "outer", which holds
    // it, and "loop" may name itself.
    const std::string expected = ObjectFileHeader() + "\r\n"
        "Host,h1,10.0.0.1,,,Static,Host,0\r\n"
        "Host,h2,10.0.0.2,,,Static,Host,-1\r\n"
        "Host,h3,10.0.0.3,,\"front door, #3\",Static,Host,0\r\n"
        "Host,h4,10.0.0.4,00:11:22:33:44:55,,Static,Server,0\r\n"
        "Host,h5,10.0.0.5,,,Static,Host,0\r\n"
        "Host,h6,10.0.0.6,,,Static,Host,0\r\n"
        "Host,unsure,10.0.1.2,,,Static,Host,0\r\n"
        "Host,used,10.0.1.1,,,Static,Host,0\r\n"
        "Range,pool,10.1.0.10,10.1.0.99,,0\r\n"
        "Network,lan,10.0.0.0,16,\"say hi there\",0\r\n"
        "Protocol,gre,47,,0\r\n"
        "Service,games,27000,27015,udp,,,0\r\n"
        "Service,http,80,,tcp,,,0\r\n"
        "ServiceGroup,webs,0,http\r\n"
        "Group,inner,,0,h1\r\n"
        "Group,loop,,0,h1,loop\r\n"
        "Group,outer,,0,h3,inner\r\n";
    // The file was opened without text mode, so the "\r\n" line ends are compared as they were
    // written.
    EXPECT_EQ(written.readAll().toStdString(), expected);
    // The header must end with "Format: " and its trailing space, directly followed by the line
    // end.
    EXPECT_TRUE(expected.find("; Format: \r\n") != std::string::npos);

    // Read back, the quoted "#" stays in its field.
    TZelCSV back;
    // "#" can start a comment in this format, so reading back shows whether the quotes protect it.
    ASSERT_TRUE(back.LoadFromFile(file));
    bool found = false;
    // The count is tested first because a line such as the header need not have a second field.
    for (int i = 0; i < back.Count(); ++i)
        if (back.GetItem(i)->Count() > 1 && (*back.GetItem(i))[1] == "h3") {
            // Field 4 is the comment of a host row: kind, name, address, MAC address, comment. The
            // comma inside the quotes must not split it.
            EXPECT_EQ((*back.GetItem(i))[4], "front door, #3");
            EXPECT_TRUE(back.GetItem(i)->Comment.empty());
            found = true;
        }
    // Without this the test would pass even if no row for h3 had been read.
    EXPECT_TRUE(found);
}

TEST_F(ObjectEditingTest, ExportOfASelectionAndItsRefusals)
{
    Open();
    QTemporaryDir folder;
    // The chooser hands these out in turn: the first is refused because of the lock, the second is
    // accepted.
    std::vector<TPath> choices{QStringToPath(folder.filePath("locked.csv")),
                                     QStringToPath(folder.filePath("chosen.csv"))};
    // Another program holds the first file locked.
    QFile locked(PathToQString(choices[0]));
    // Opening for writing also creates the file, which gives flock() something to lock.
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    // A flock() lock belongs to this open handle, so another open of the same file conflicts with
    // it even within this process. LOCK_NB makes the call fail at once instead of waiting.
    ASSERT_EQ(flock(locked.handle(), LOCK_EX | LOCK_NB), 0);
    size_t asked = 0;
    // After the two choices it returns an empty path, so a window that kept asking would not be
    // given a file for ever.
    window->ChooseExportFile = [&] { return asked < choices.size() ? choices[asked++] : TPath(); };
    // "outer" is picked before "inner", which it holds, and a host stands between them, so the
    // order in the file cannot simply be the order of selection.
    Select({"Groups/outer", "Hosts/h5", "Groups/inner"});
    {
        // "No" means the selection only. "Yes" would export the whole database.
        TModalScript script({{"Do you want to export the whole database ? if not", "No"}});
        window->bExport->click();
    }
    // Exactly one message: the locked file is reported, and the second choice goes through without
    // a word.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "File " + PathToAnsi(choices[0]) + " is readonly or locked by another application.");
    QFile written(PathToQString(choices[1]));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), ObjectFileHeader() + "\r\n"
                                                   "Host,h5,10.0.0.5,,,Static,Host,0\r\n"
                                                   "Group,inner,,0,h1\r\n"
                                                   "Group,outer,,0,h3,inner\r\n");
}

// Calls the ordering function directly, on a cycle of two groups as well as on a group that holds
// itself.
TEST_F(ObjectEditingTest, GroupsAreOrderedAfterTheGroupsTheyHoldWhateverTheCycles)
{
    Open();
    TFWObjectV2List& objects = session->GetObjectList();
    TFWGroupsV2& groups = objects.GetGroups();
    // FindItem() returns the general object type, hence the cast below before AddMember() can be
    // called.
    auto group = [&](const char* name) { return groups.FindItem(name); };
    TFWObjectV2* h5 = objects.GetHosts().FindItem("h5");
    TFWGroupV2* inner = static_cast<TFWGroupV2*>(group("inner"));
    // Done on the model itself, because the window refuses to build such a cycle.
    ASSERT_TRUE(inner->AddMember(*group("outer"))); // outer holds inner, inner now holds outer
    const std::vector<TFWObjectV2*> ordered = OrderForExport({group("outer"), h5, group("loop"), inner});
    std::vector<std::string> names;
    for (TFWObjectV2* object : ordered)
        names.push_back(object->GetName());
    // h5 comes first as it is no group. "inner" goes before "outer", the group asked for first,
    // although each now holds the other. "loop" follows in spite of holding itself. Each object
    // appears once, so the cycles neither repeat an entry nor hang the ordering.
    EXPECT_EQ(names, (Lines{"h5", "inner", "outer", "loop"}));
}

// A refused addition must be stopped before anything is sent, and must tell the user once.
TEST_F(ObjectEditingTest, AddingToAGroupRefusesItselfAndCycles)
{
    Open();
    struct Case {
        std::vector<std::string> rows;
        const char* group;
        Lines sent;
        size_t errors;
    };
    // Two members need one update of the group and then one ADDTO each. Adding "inner" to itself
    // is refused, and so is adding "outer" to "inner", because "outer" already holds "inner" and
    // the two would contain each other.
    const Case cases[] = {
        {{"Hosts/h5", "Ranges/pool"}, "inner",
         {"CONFIG OBJECT GROUP new name=inner comment=\"\" update=1", "CONFIG OBJECT GROUP ADDTO group=inner node=h5",
          "CONFIG OBJECT GROUP ADDTO group=inner node=pool"},
         0},
        {{"Groups/inner"}, "inner", {}, 1},
        {{"Groups/outer"}, "inner", {}, 1},
    };
    // All cases share this window and session, so the members added by the first case are still
    // there in the later ones.
    TFWGroupsV2& groups = session->GetObjectList().GetGroups();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group + ::testing::PrintToString(c.rows));
        // Cleared for each case, so that the count below covers this case alone.
        ui.messages.clear();
        Select(c.rows);
        window->AddToGroup(*groups.FindItem(c.group));
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(ui.messages.size(), c.errors);
    }
    window->bOK->click();
    // The two refusals add nothing: the one activation is owed to the first case.
    EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT ACTIVATE"}));
}

// The number of hosts deleted depends on timing, so the checks compare the appliance, the progress
// form and the window with each other rather than with a fixed number.
TEST_F(ObjectEditingTest, DeletingAThousandHostsShowsProgressAndStopsAtCancelBetweenHosts)
{
    std::string objects;
    for (int i = 1; i <= 1000; ++i)
        objects += "[host n" + std::to_string(i) + "]\nip=10.2." + std::to_string(i / 250) + "."
                   + std::to_string(i % 250) + "\n";
    // With command version 2 the script below expects the final question as the very first box,
    // with no window sorting used from unused hosts before it.
    Open(2, objects);
    tree->selectionModel()->clear();
    const QModelIndex hosts = RowOf("Hosts");
    // Selects the thousand rows as one range. Select() would search the list by name for each of
    // them.
    QItemSelection all(tree->model()->index(0, 0, hosts), tree->model()->index(999, 0, hosts));
    tree->selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree->selectionModel()->setCurrentIndex(tree->model()->index(0, 0, hosts), QItemSelectionModel::NoUpdate);
    // The cast relies on the test harness giving its sessions a TestWaitForm, which records the
    // progress and exposes the cancel action.
    auto* wait = static_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    // Cancel once the appliance has seen 40 deletions.
    QTimer cancel;
    // cancel is empty while no command offers it, so it is tested before it is called. The
    // deletion has to keep handling events for this timer to run at all.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (wait->cancel && ReceivedStartingWith("CONFIG OBJECT HOST DELETE").size() >= 40)
            wait->cancel();
    });
    cancel.start(1);
    // Forgets the steps recorded while the window was opening.
    wait->progress.clear();
    wait->maxima.clear();
    {
        // The question names n1000 because deletion runs from the last row to the first. The tick
        // makes this one Yes cover all the other hosts.
        TModalScript script({{"Do you confirm the deletion of object \"n1000\"", "Yes", true}});
        window->bDelete->click();
    }
    // Stopped before counting, since the lambda uses local variables and has no more work to do.
    cancel.stop();
    const size_t deleted = ReceivedStartingWith("CONFIG OBJECT HOST DELETE").size();
    // At least 40, because the cancel waits for them, and fewer than 1000, because it must take
    // effect before the end.
    EXPECT_GE(deleted, 40u);
    EXPECT_LT(deleted, 1000u);
    // One step per host done, out of the thousand.
    std::vector<int64_t> steps, expected;
    ASSERT_EQ(wait->progress.size(), wait->maxima.size());
    // Keeps only the steps counted out of 1000, as other work may report its progress on the same
    // form.
    for (size_t i = 0; i < wait->progress.size(); ++i)
        if (wait->maxima[i] == 1000)
            steps.push_back(wait->progress[i]);
    // With 43 hosts deleted, for example, the steps have to be exactly 1 to 43, with none skipped
    // or repeated.
    for (size_t i = 1; i <= deleted; ++i)
        expected.push_back(int64_t(i));
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(wait->cancel); // the button goes with the command
    // Every host the appliance deleted left the window, the others stayed.
    EXPECT_EQ(tree->model()->rowCount(RowOf("Hosts")), int(1000 - deleted));
    window->bOK->click();
    // A cancelled deletion still changed the appliance, so the close activates it, once.
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").size(), 1u);
}

} // namespace

namespace {

// A branch office: servers in a group, the mail relay used by a filter slot
// and the log settings.
constexpr const char* kOffice = R"(
[host web]
ip=10.0.0.1
comment=web server
[host mail]
ip=10.0.0.25
type=server
comment=mail relay
used=module=Filter slot=2
used=module=LogComm section=Syslog level=5
used=module=SMTPProxy
[host dc1]
ip=10.0.0.10
type=server
comment=domain controller
[global host ntp]
ip=192.168.100.123
comment=head office time
[range dhcp-pool]
begin=10.0.2.100
end=10.0.2.199
comment=workstations
[network lan]
ip=10.0.0.0
mask=24
comment=servers
[service smtp]
port=25
proto=tcp
[group servers]
comment=server farm
member=web
member=mail
member=dc1
[group dmz]
member=mail
)";

} // namespace

// Runs as an ordinary test too. The pictures are saved only when OBJECTS_PICTURES names a folder.
TEST_F(ObjectEditingTest, PicturesOfTheEditorTheUsageWindowAndTheQuestions)
{
    Open(9, kOffice);
    // The module's wizards are not run here; offered, they enable New and Modify.
    window->SetWizards(KindSet({fwoHOST, fwoNETWORK, fwoGROUP}), [](TFWObjectType, TFWObjectV2*&) { return false; });
    // A fixed size keeps the pictures comparable from run to run.
    window->resize(900, 560);
    tree->expandAll();
    Select({"Hosts/mail"});
    EXPECT_TRUE(window->bModify->isEnabled());
    EXPECT_TRUE(window->bDelete->isEnabled());
    EXPECT_TRUE(window->bCheck->isEnabled());
    if (const char* folder = std::getenv("OBJECTS_PICTURES")) {
        sessiontest::RunEvents(50);
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath("editor-host-selected.png"), "PNG"));
    }
    // Groups come before modules, and the modules follow the table's order, not the appliance's:
    // Smtp Proxy is listed before Logs although kOffice has the log settings first.
    const std::string used = "check &OK &Cancel | Groups | dmz | servers | Modules | Filter | Smtp Proxy | Logs";
    {
        TModalScript script({{used, "OK"}});
        // Setting the name after construction is early enough, as the timer can fire only once an
        // event loop runs.
        script.picture = "check-usage-";
        window->bCheck->click();
        EXPECT_EQ(script.shown, (Lines{used}));
    }
    {
        // All three stages of deleting a used and grouped host: the usage, the groups, the final
        // question. The No at the end keeps the host and its groups, which the selection below
        // needs.
        TModalScript script({{"check &Force &Cancel | Groups | dmz | servers", "Force"},
                             {"Object \"mail\" is in one or more groups", "Yes"},
                             {"Do you confirm the deletion of object \"mail\"", "No"}});
        script.picture = "question-";
        window->bDelete->click();
        EXPECT_EQ(script.shown.size(), 3u) << ::testing::PrintToString(script.shown);
    }
    Select({"Hosts/dc1", "Hosts/mail", "Hosts/web"});
    {
        // The picture shows both lists filled. Cancel then leaves all three hosts in place.
        TModalScript script({{"used: mail | unused: dc1 web", "Cancel"}});
        script.picture = "deletion-";
        window->bDelete->click();
        EXPECT_EQ(script.shown.size(), 1u) << ::testing::PrintToString(script.shown);
    }
    window->bOK->click();
    // One check for the usage window, one for the single deletion and three for the multiple one.
    // No DELETE and no activation, as each deletion was declined.
    EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT HOST CHECK name=mail", "CONFIG OBJECT HOST CHECK name=mail",
                             "CONFIG OBJECT HOST CHECK name=dc1", "CONFIG OBJECT HOST CHECK name=mail",
                             "CONFIG OBJECT HOST CHECK name=web"}));
}

namespace {

// Fills the wizard of that name once it is shown and finishes it; a wizard
// that does not come within five seconds is not waited for.
void FinishWizard(const char* name, std::function<void(TforCustomWizard&)> fill)
{
    // This function returns before the wizard is even opened, so the timer belongs to the
    // application and deletes itself. It must be armed before the action that opens the wizard,
    // because that action blocks. The name is kept as a bare pointer, so callers pass string
    // literals.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    // Shared, because the count must outlive this function together with the lambda.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, fill, ticks] {
        auto* wizard = qobject_cast<TforCustomWizard*>(QApplication::activeModalWidget());
        // 500 ticks of 10 ms make the five seconds.
        if (++*ticks > 500) {
            ADD_FAILURE() << name << " did not open";
            timer->stop();
            timer->deleteLater();
            return;
        }
        // Another modal window, or a wizard of another name, is left alone until the right one
        // comes up.
        if (!wizard || wizard->objectName() != name)
            return;
        // Stopped before the wizard is filled, so that an event loop run by the wizard's own code
        // cannot start this step a second time.
        timer->stop();
        timer->deleteLater();
        fill(*wizard);
        // Next through the pages, the last one finishing.
        for (int page = 0; page < wizard->PageCount() && wizard->isVisible(); ++page)
            wizard->bNext->click();
    });
    timer->start();
}

void SetText(TforCustomWizard& wizard, const char* name, const char* text)
{
    // The name must be that of a line edit in the wizard, as findChild() returns null for any
    // other.
    wizard.findChild<QLineEdit*>(name)->setText(text);
}

} // namespace

TEST_F(ObjectEditingTest, TheEditorCreatesModifiesAndGroupsThroughTheWizardsAndActivatesAtClose)
{
    Open();
    window.reset(); // the module's own window, with its wizards
    // The checks sit in a callback that would be passed over in silence if the editor never
    // opened, so this is verified at the end.
    bool ran = false;
    // Registered before ObjectDBEditor() is called, since that call returns only when the editor
    // has been closed.
    OnModal("forObjectSelectV2", [&](TforBasic& window) {
        TforBasic* editor = &window;
        ran = true;
        // Lets RowOf() and Select() work on the module's own window from here on.
        tree = editor->findChild<QTreeView*>("vstObjectDB");
        auto* bmNew = editor->findChild<QPushButton*>("bmNew");
        ASSERT_TRUE(bmNew->isEnabled());
        FinishWizard("forNetworkWizardV2", [](TforCustomWizard& w) {
            SetText(w, "edName", "dmz");
            w.findChild<TZELIPEdit*>("ipNetwork")->SetIpAddress("172.16.5.0");
        });
        editor->findChild<QAction*>("miNewNetwork")->trigger();
        EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT NETWORK NEW name=\"dmz\" ip=172.16.5.0 mask=255.255.255.0"}));
        // The new network is shown and selected.
        EXPECT_TRUE(tree->selectionModel()->isSelected(RowOf("Networks/dmz")));

        Select({"Hosts/h5"});
        FinishWizard("forHostWizardV2", [](TforCustomWizard& w) { SetText(w, "edDescription", "backup"); });
        editor->findChild<QPushButton*>("bModify")->click();
        // A modification is sent as NEW with update=1 and carries the whole host, not only the new
        // comment.
        EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT HOST NEW name=\"h5\" ip=10.0.0.5 resolve=static comment=\"backup\" "
                                 "update=1"}));

        Select({"Hosts/h5", "Hosts/h6"});
        FinishWizard("forGroupWizardV2", [](TforCustomWizard& w) { SetText(w, "edName", "backups"); });
        QAction* newGroup = nullptr;
        // "New Group" sits in a submenu of the "add to" menu, so it is found by its text among the
        // entries of each submenu.
        for (QAction* item : editor->findChild<QMenu*>("miAddTo")->actions())
            if (item->menu())
                for (QAction* entry : item->menu()->actions())
                    if (entry->text() == "New Group")
                        newGroup = entry;
        ASSERT_NE(newGroup, nullptr);
        newGroup->trigger();
        // The new group is created empty, and the two selected hosts then follow as separate ADDTO
        // commands.
        EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT GROUP NEW name=backups",
                                 "CONFIG OBJECT GROUP new name=backups comment=\"\" update=1",
                                 "CONFIG OBJECT GROUP new name=backups comment=\"\" update=1",
                                 "CONFIG OBJECT GROUP ADDTO group=backups node=h5",
                                 "CONFIG OBJECT GROUP ADDTO group=backups node=h6"}));
        // Ends the modal editor, which lets ObjectDBEditor() below return.
        editor->findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_TRUE(IObjectsDB::ObjectDBEditor(session.get(), nullptr));
    EXPECT_TRUE(ran);
    // Three separate changes, yet a single activation, sent at the close.
    EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT ACTIVATE"}));
}

TEST_F(ObjectEditingTest, ResolvingManualHostsIsSavedOrDroppedAtClose)
{
    constexpr const char* kManual = R"(
[host localhost]
ip=10.9.9.9
resolve=manual
[host no-such-host.invalid]
ip=10.8.8.8
resolve=manual
[host web]
ip=10.0.0.1
)";
    struct Case {
        const char* what;
        // Both ways must give the same message and the same display. The cases differ only in the
        // start and in the answer at the close.
        bool everyHost; // the button, or the menu item on the selection
        bool save;
        Lines sent;
        std::string address; // of localhost afterwards, in the session's model
    };
    const Case cases[] = {
        {"the selection, saved", false, true,
         {"CONFIG OBJECT HOST NEW name=\"localhost\" ip=127.0.0.1 resolve=manual update=1", "CONFIG OBJECT ACTIVATE"},
         "127.0.0.1"},
        {"every manual host, dropped", true, false, {}, "10.9.9.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(9, kManual);
        ui.messages.clear();
        ui.questions.clear();
        // The answer that the test interface gives when the window asks at its close whether to
        // save.
        ui.confirmAnswer = c.save;
        Select({"Hosts/localhost", "Hosts/no-such-host.invalid"});
        if (c.everyHost) {
            ASSERT_TRUE(window->bIPResolve->isEnabled());
            window->bIPResolve->click();
        } else {
            // Triggered straight from the popup menu's action, without opening the menu.
            QAction* item = window->pmEditors->findChild<QAction*>("miIPResolve");
            ASSERT_TRUE(item->isVisible());
            item->trigger();
        }
        // The host that failed is the only one reported. The resolved one goes through without a
        // message.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Can't resolve hostname for no-such-host.invalid");
        // The second column shows the new address at once, before anything is saved.
        EXPECT_EQ(QStringToAnsi(tree->model()->index(RowOf("Hosts/localhost").row(), 1, RowOf("Hosts")).data().toString()),
                  "127.0.0.1, Host");
        EXPECT_EQ(Sent(), Lines{}) << "nothing is sent before the close";
        window->bOK->click();
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].text, "Your changes need to be saved. Proceed ?");
        // Dropping the changes sends neither a NEW nor an activation.
        EXPECT_EQ(Sent(), c.sent);
        auto* host = static_cast<TFWHostV2*>(session->GetObjectList().GetHosts().FindItem("localhost"));
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->GetAddress(), c.address);
    }
}

// Declining the offer must leave the editor open and the appliance untouched.
TEST_F(ObjectEditingTest, ANewUserGroupWithoutTheDirectoryOffersToConfigureItFirst)
{
    Open();
    window.reset();
    // The premise of the test: with the directory enabled there would be nothing to offer.
    ASSERT_FALSE(session->GetLdapInfo().Enabled);
    ui.confirmAnswer = false;
    bool ran = false;
    OnModal("forObjectSelectV2", [&](TforBasic& editor) {
        ran = true;
        editor.findChild<QAction*>("miNewUsersGroup")->trigger();
        // The editor itself is still the active modal window, so no wizard is waiting on top of
        // it.
        EXPECT_EQ(QApplication::activeModalWidget(), &editor) << "no wizard without the directory";
        editor.findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_TRUE(IObjectsDB::ObjectDBEditor(session.get(), nullptr));
    EXPECT_TRUE(ran);
    ASSERT_EQ(ui.questions.size(), 1u);
    // Compared through the message table, so the test does not repeat the wording.
    EXPECT_EQ(ui.questions[0].text, GlobalTranslationContainer().GetMessage(1730));
    EXPECT_EQ(Sent(), Lines{});
}

namespace {

QTreeWidgetItem* ModuleRow(QTreeWidget* tree, const char* caption)
{
    // Only rows with a parent count, which skips the headings. Returns null when no module has
    // that caption.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->parent() && (*it)->text(0) == caption)
            return *it;
    return nullptr;
}

} // namespace

TEST_F(ObjectEditingTest, ModuleRowsOpenTheirEditorsOneWindowAtATimeAndAMissingOneIsGreyed)
{
    // Has to exist before the modules are looked for and stay until the test ends, so that
    // "VPN-SSL" finds no module to load.
    const TModuleFolderWithout modules({"sslvpnmod.so"});
    Open();
    TFWObjectV2* used = session->GetObjectList().GetHosts().FindItem("used");
    ASSERT_NE(used, nullptr);
    bool looked = false;
    // CheckObjectUsage() at the end blocks in its window, so all the checks run from this timer
    // while the window is open. The locals it captures by reference outlive that call.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
        auto* check = qobject_cast<TformCheck*>(QApplication::activeModalWidget());
        if (!check)
            return;
        // Stopped first, because the steps below open further modal windows whose event loops
        // would run this lambda again.
        timer->stop();
        timer->deleteLater();
        looked = true;
        EXPECT_TRUE(check->CanOpenEditors());
        QTreeWidgetItem* logs = ModuleRow(check->vtModules, "Logs");
        ASSERT_NE(logs, nullptr);
        // The underline is what shows a row that can be opened.
        EXPECT_TRUE(logs->font(0).underline());
        {
            // A second window, as an editor of the first would open it, offers no editors.
            TFWObjectUsage again = used->CheckUsage();
            TformCheck second(*used, again, false, true, true);
            EXPECT_FALSE(second.CanOpenEditors());
            QTreeWidgetItem* its = ModuleRow(second.vtModules, "Logs");
            ASSERT_NE(its, nullptr);
            EXPECT_FALSE(its->font(0).underline());
            // The click is ignored: the row stays enabled, whereas a tried module that did not
            // open would be greyed.
            second.vtModulesClick(its);
            EXPECT_TRUE(ModuleRow(second.vtModules, "Logs")->flags() & Qt::ItemIsEnabled) << "nothing was tried";
        }
        // The log module opens its window; closed without OK, its row is greyed as well.
        QString opened;
        // A second timer, armed before the click, because the log module's window blocks until
        // someone closes it.
        auto* close = new QTimer(qApp);
        close->setInterval(10);
        QObject::connect(close, &QTimer::timeout, close, [&opened, close, check] {
            QWidget* modal = QApplication::activeModalWidget();
            // Waits for a modal window other than the usage window itself.
            if (!modal || modal == check)
                return;
            close->stop();
            close->deleteLater();
            opened = modal->windowTitle();
            modal->close();
        });
        close->start();
        // Returns only after the timer above has closed the log module's window.
        check->vtModulesClick(logs);
        EXPECT_EQ(opened, "Log configuration");
        EXPECT_FALSE(ModuleRow(check->vtModules, "Logs")->flags() & Qt::ItemIsEnabled);
        // The SSL VPN module is missing from the module folder: its row is greyed and nothing opens.
        QTreeWidgetItem* missing = ModuleRow(check->vtModules, "VPN-SSL");
        ASSERT_NE(missing, nullptr);
        check->vtModulesClick(missing);
        EXPECT_EQ(QApplication::activeModalWidget(), check);
        EXPECT_FALSE(ModuleRow(check->vtModules, "VPN-SSL")->flags() & Qt::ItemIsEnabled);
        // Only the rows that were tried are greyed. Filter was not clicked and keeps its editor.
        EXPECT_TRUE(ModuleRow(check->vtModules, "Filter")->flags() & Qt::ItemIsEnabled);
        check->bOK->click();
    });
    timer->start();
    TFWObjectUsage usage;
    EXPECT_EQ(CheckObjectUsage(*used, usage, 2, true), coConfirmed);
    EXPECT_TRUE(looked);
    // The first check comes from CheckObjectUsage(), the second from the CheckUsage() call made
    // for the second window.
    EXPECT_EQ(Sent(), (Lines{"CONFIG OBJECT HOST CHECK name=used", "CONFIG OBJECT HOST CHECK name=used"}));
}

namespace {

constexpr const char* kDirectory = R"(
[user uid=bob,ou=users,o=corp]
cn=Bob Builder
sn=Builder
givenName=Bob
uid=bob
mail=bob@corp.example
telephoneNumber=555 0100
TavrikAuth-method=SRP
TavrikAllowed-manage=base,log
)";

} // namespace

// A run through the user forms in one editor session. The steps build on each other: bob's new
// description, for instance, turns up again in his copy.
TEST_F(ObjectEditingTest, UsersAreCreatedChangedDuplicatedAndGroupedThroughTheUserForms)
{
    // Does not go through Open(), because the appliance also needs a directory of users and the
    // session other rights. The window is the one the module opens itself.
    StartApplianceWithAreas(9, {{"objects.txt", kObjects}, {"users.txt", kDirectory}});
    session.reset();
    session = NewSession("admin", "admin");
    session->RequestedLevel = kLevelModify | 0x2 | 0x4 | kLevelUser | kLevelObject;
    ASSERT_TRUE(session->Connect()) << Trace();
    session->EnableErrorMessages(true);
    // The directory settings are put straight into the session. The base DN becomes the end of
    // each new user's DN, and the method is the one a new user starts with.
    session->GetLdapInfo().Enabled = true;
    session->GetLdapInfo().BaseDN = "ou=users,o=corp";
    session->GetLdapInfo().Method = "PLAIN";
    mark = Received().size();
    // Narrows Sent() further by dropping the reads that the user forms cause. It also moves the
    // mark, so each call covers one step.
    auto changes = [this] {
        Lines sent;
        for (const std::string& line : Sent())
            if (line.rfind("USER LIST", 0) != 0 && line.rfind("CONFIG CALENDAR", 0) != 0
                && line.rfind("USER CERTIFICATE SHOW", 0) != 0 && line.rfind("CA PROPERTY", 0) != 0
                && line.rfind("USER GROUP LIST", 0) != 0)
                sent.push_back(line);
        return sent;
    };
    bool ran = false;
    OnModal("forObjectSelectV2", [&](TforBasic& editor) {
        ran = true;
        tree = editor.findChild<QTreeView*>("vstObjectDB");
        editor.findChild<QPushButton*>("bApplyFilter")->click(); // the users are listed
        // The result is thrown away on purpose: the call only moves the mark past the listing.
        changes();

        // A new user: the wizard, then the edit dialog with the directory's
        // method shown and authentication not yet allowed.
        FinishWizard("forUserWizardV2", [](TforCustomWizard& w) {
            // The name and the login go to different places: "Carter" is the name given to USER
            // CREATE, while "carl" is the login that forms the uid.
            SetText(w, "edName", "Carter");
            SetText(w, "edLogin", "carl");
        });
        // Both start with the opposite of what is expected, so they fail as well if the dialog
        // never opens.
        bool allowed = true, plain = false;
        OnModal<TdlgUserEditV2>("dlgUserEditV2", [&](TdlgUserEditV2& d) {
            allowed = d.Authentication->cbAuthAllowed->isChecked();
            plain = d.Authentication->rbLDAP->isChecked();
            d.edPhone->setText("555 0199");
            d.Authentication->cbAuthAllowed->setChecked(true);
            // The access page is brought to the front first, because a field on a hidden page does
            // not get the focus.
            d.pcUser->setCurrentWidget(d.tsAccess);
            d.cbPPTP->setChecked(true);
            d.edPPTPPassword->setFocus();
            d.edPPTPPassword->insert("pptp-pass");
            // The directory's password is asked at Send.
            OnModal<TdlgAuthPassword>("dlgAuthPasswordV2", [](TdlgAuthPassword& p) {
                p.edPassword->setText("carl-pass");
                p.edPasswordConfirm->setText("carl-pass");
                p.bOK->click();
            });
            d.bOK->click();
        });
        editor.findChild<QAction*>("miNewUser")->trigger();
        EXPECT_FALSE(allowed);
        EXPECT_TRUE(plain);
        const std::string carl = "\"uid=carl,ou=users,o=corp\"";
        // The user is created first, the attributes follow, and the password goes last with the
        // directory's method. The DN in USER PASSWORD is expected with a space before its closing
        // quote.
        EXPECT_EQ(changes(), (Lines{"USER CREATE \"carl\" \"Carter\" \"\"",
                                    "USER UPDATE " + carl + " MOD telephoneNumber \"555 0199\"",
                                    "USER UPDATE " + carl + " MOD TavrikAllowed-access \"pptp\"",
                                    "USER UPDATE " + carl + " MOD TavrikAuth-pptp-password \"pptp-pass\"",
                                    "USER PASSWORD dn=\"uid=carl,ou=users,o=corp \" password=\"carl-pass\" method=PLAIN"}));

        // bob's description, in the edit dialog.
        Select({"Users/uid=bob"});
        OnModal<TdlgUserEditV2>("dlgUserEditV2", [](TdlgUserEditV2& d) {
            d.edDescription->setText("site lead");
            d.bOK->click();
        });
        editor.findChild<QPushButton*>("bModify")->click();
        // Only the attribute that was edited is sent, not the whole user.
        EXPECT_EQ(changes(), (Lines{"USER UPDATE \"uid=bob,ou=users,o=corp\" MOD description \"site lead\""}));

        // A copy of bob: a new name and login, his rights and method, no mail, first name or phone.
        Select({"Users/uid=bob"});
        // Starts as "?", so that an empty field read from the dialog can be told from a dialog
        // that never came.
        std::string mail = "?", phone = "?";
        OnModal<TdlgUserEditV2>("dlgUserEditV2", [&](TdlgUserEditV2& d) {
            mail = QStringToAnsi(d.edMail->text());
            phone = QStringToAnsi(d.edPhone->text());
            EXPECT_TRUE(d.edName->isEnabled()) << "a new user's name can be typed";
            d.edName->setText("Bauer");
            d.edLogin->setText("bea");
            OnModal<TdlgAuthPassword>("dlgAuthPasswordV2", [](TdlgAuthPassword& p) {
                p.edPassword->setText("first-pass");
                p.edPasswordConfirm->setText("first-pass");
                p.bOK->click();
            });
            d.bOK->click();
        });
        ASSERT_TRUE(editor.findChild<QPushButton*>("bDuplicate")->isEnabled());
        editor.findChild<QPushButton*>("bDuplicate")->click();
        EXPECT_EQ(mail, "");
        EXPECT_EQ(phone, "");
        const std::string bea = "\"uid=bea,ou=users,o=corp\"";
        // Description and management rights come from bob, and so does SRP in place of the
        // directory's PLAIN. He has no access rights, so that attribute is deleted rather than
        // set.
        EXPECT_EQ(changes(), (Lines{"USER CREATE \"bea\" \"Bauer\" \"\"", "USER UPDATE " + bea + " MOD description \"site lead\"",
                                    "USER UPDATE " + bea + " DEL TavrikAllowed-access",
                                    "USER UPDATE " + bea + " MOD TavrikAllowed-manage \"base,log\"",
                                    "USER PASSWORD dn=\"uid=bea,ou=users,o=corp \" password=\"first-pass\" method=SRP"}));

        // A cancelled copy leaves no user behind.
        const size_t users = session->GetObjectList().GetUsers().Users.size();
        Select({"Users/uid=bob"});
        // The handler presses nothing, so the dialog ends without OK.
        OnModal<TdlgUserEditV2>("dlgUserEditV2", [](TdlgUserEditV2&) {});
        editor.findChild<QPushButton*>("bDuplicate")->click();
        // The copy must not stay in the session's list of users either, not even before a refresh.
        EXPECT_EQ(session->GetObjectList().GetUsers().Users.size(), users);
        EXPECT_EQ(changes(), Lines{});

        // A new user group with bob as its first member.
        Select({"Users/uid=bob"});
        FinishWizard("forUserGroupWizardV2", [](TforCustomWizard& w) { SetText(w, "edName", "crew"); });
        QAction* newGroup = nullptr;
        for (QAction* item : editor.findChild<QMenu*>("miAddTo")->actions())
            if (item->menu())
                for (QAction* entry : item->menu()->actions())
                    if (entry->text() == "New User group")
                        newGroup = entry;
        ASSERT_NE(newGroup, nullptr);
        ASSERT_TRUE(newGroup->isEnabled());
        newGroup->trigger();
        // Kept in a variable, because a second call of changes() would return only what came after
        // the first.
        const Lines grouped = changes();
        // Fatal when empty, because front() is used next.
        ASSERT_FALSE(grouped.empty());
        EXPECT_EQ(grouped.front().rfind("USER GROUP CREATE", 0), 0u) << grouped.front();
        editor.findChild<QPushButton*>("bOK")->click();
    });
    EXPECT_TRUE(IObjectsDB::ObjectDBEditor(session.get(), nullptr));
    EXPECT_TRUE(ran);
    EXPECT_EQ(changes(), (Lines{"CONFIG OBJECT ACTIVATE"}));
    // The emulator's log never holds the new users' secrets.
    bool logged = false;
    // Each command is held in two forms, the line as received and the masked one for the log. The
    // search goes through the received lines for passwords, which in this test all end in "pass"
    // before the closing quote.
    for (const appliance::ReceivedCommand& command : emulator->commands())
        if (command.line.find("pass\"") != std::string::npos) {
            logged = true;
            for (const char* secret : {"carl-pass", "pptp-pass", "first-pass"})
                EXPECT_EQ(command.masked.find(secret), std::string::npos) << command.masked;
        }
    // Proves that passwords were really sent. Otherwise the loop would have had nothing to
    // compare.
    EXPECT_TRUE(logged);
}
