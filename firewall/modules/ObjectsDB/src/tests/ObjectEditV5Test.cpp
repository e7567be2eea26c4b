// The object edition window of firmware-5 appliances, opened through the
// module's export against the emulator at command version 1: the grids' cell
// checks, OK refused on an incomplete row, Send of the four files with the
// renames carried into the filter slots and only the chosen kinds
// reactivated, Cancel leaving the base as loaded, the group pages, and the
// import and export of text files.

#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/GX_Outlook.h"
#include "compo/ZelMessageDlg.h"

#include "tests/support/Plugin.h"

#include <QComboBox>
#include <QDir>
#include <QTextEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using OFWObjectsV5_0::TFWObjectConfig;

// Made on the first call and kept until the program ends, so the module is not loaded again for
// each test and the function addresses taken from it stay usable.
TestPlugin& Module()
{
    static TestPlugin module("objectsmod.so");
    return module;
}

// Answers the boxes, the reactivation choice and the file dialogs that open
// while the window runs, in order; each answer names the start of the text
// it expects (or "reactivation" or "file") and the button or value to give.
class Answers {
public:
    // An expected box and the reply to it. The text is compared as a beginning, so an entry may
    // leave out the rest of a long message.
    struct TAnswer {
        std::string text;
        std::string button; // "Yes", "No", "OK"; the ticked rows ("0,2") or a file name
    };
    // Must be built before the window is run and live until it returns. The window's action blocks
    // inside a box while this timer goes on ticking in the box's own loop, which is how the box
    // gets its answer.
    explicit Answers(std::vector<TAnswer> answers) : answers_(std::move(answers))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(10);
    }
    // Each text met, in order, including those no answer was given for; these start with
    // "unexpected: ".
    Lines shown;
    // Tells that every answer was used. A surplus box does not change it but leaves its mark in
    // shown.
    bool Done() const { return next_ == answers_.size(); }
    std::string Shown() const
    {
        std::string all;
        for (const std::string& text : shown)
            all += text + " | ";
        return all;
    }

private:
    // Takes the next answer if the text begins with what it expects. On a mismatch the position
    // stays, so the same answer can still serve a later box. The pointer stays valid because the
    // list does not change after construction.
    const TAnswer* Next(const std::string& text)
    {
        if (next_ >= answers_.size() || text.rfind(answers_[next_].text, 0) != 0) {
            shown.push_back("unexpected: " + text);
            return nullptr;
        }
        shown.push_back(text);
        return &answers_[next_++];
    }
    void Step()
    {
        // Handles at most one dialog per tick. The edition window itself is modal as well but
        // matches none of the branches, so it is left alone.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal)) {
            // The box shows each "\r" of a message as a line break; its text as shown, in UTF-8.
            const TAnswer* answer = Next(box->LabMessage->toPlainText().replace('\n', '\r').toStdString());
            // A box nobody expected is declined, which keeps the test from hanging in it and from
            // changing anything by accident.
            const std::string button = answer ? answer->button : "No";
            // A visible Yes button marks a question. Any other box has just OK, which is clicked
            // whatever the answer says.
            if (box->BitYes->isVisible())
                (button == "Yes" ? box->BitYes : box->BitNo)->click();
            else
                box->BitOk->click();
        } else if (modal && modal->objectName() == "forReactivation") {
            auto* form = static_cast<TforBasic*>(modal);
            auto* kinds = modal->findChild<QListWidget*>("lvKinds");
            std::string text = "reactivation";
            // Writes the ticks into the text, as in "reactivation +Filter activated slot -Nat
            // activated slot", so an answer can check the preset choice. An answer that says just
            // "reactivation" accepts any ticks.
            for (int i = 0; i < kinds->count(); ++i)
                text += std::string(" ") + (kinds->item(i)->checkState() == Qt::Checked ? "+" : "-")
                        + QStringToAnsi(kinds->item(i)->text());
            const TAnswer* answer = Next(text);
            if (!answer) {
                form->bCancel->click();
                return;
            }
            // The row number is searched for as text: "0,2" ticks rows 0 and 2 and an empty answer
            // unticks all. This works for rows 0 to 9, since the digits of a longer number would
            // also match single rows.
            for (int i = 0; i < kinds->count(); ++i)
                kinds->item(i)->setCheckState(answer->button.find(std::to_string(i)) != std::string::npos
                                                  ? Qt::Checked
                                                  : Qt::Unchecked);
            form->bOK->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            const TAnswer* answer = Next("file");
            if (!answer) {
                // Called through QDialog, because QFileDialog makes its own accept protected. The
                // call is virtual, so the file dialog's handling still runs.
                static_cast<QDialog*>(dialog)->reject();
                return;
            }
            dialog->selectFile(PathToQString(TPath(answer->button)));   // a file dialog's answer is a file name
            static_cast<QDialog*>(dialog)->accept();
        }
    }
    std::vector<TAnswer> answers_;
    // Index of the next answer to use; it equals the number of answers when none is left.
    size_t next_ = 0;
    // Declared last and so destroyed first: no tick can reach the answers once they are gone.
    QTimer timer_;
};

// A wrong name is reported here but cannot end the test, as a function that returns a value cannot
// use ASSERT. The caller then gets null.
QTreeWidget* Grid(QWidget& window, const char* name)
{
    auto* grid = window.findChild<QTreeWidget*>(name);
    EXPECT_TRUE(grid) << name;
    return grid;
}

// Looks at top-level rows only, so members of a group are not found. An empty name finds a blank
// row, and null means absent, which several tests check for.
QTreeWidgetItem* Row(QTreeWidget* grid, const std::string& name)
{
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        if (grid->topLevelItem(i)->text(0).toStdString() == name)
            return grid->topLevelItem(i);
    return nullptr;
}

Lines Names(QTreeWidget* grid)
{
    Lines names;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        names.push_back(grid->topLevelItem(i)->text(0).toStdString());
    return names;
}

// Gives an empty list both for a group without members and for a group that does not exist.
Lines Members(QTreeWidget* grid, const std::string& group)
{
    Lines names;
    if (QTreeWidgetItem* row = Row(grid, group))
        for (int i = 0; i < row->childCount(); ++i)
            names.push_back(row->child(i)->text(0).toStdString());
    return names;
}

// Types the text into the cell as its user would and ends the edit with Return.
void Edit(QTreeWidget* grid, QTreeWidgetItem* row, int column, const QString& text)
{
    // Works for top-level rows only, because the editor is looked up through the row's top-level
    // position.
    grid->setFocus();
    grid->setCurrentItem(row, column);
    grid->editItem(row, column);
    QWidget* editor = grid->indexWidget(grid->model()->index(grid->indexOfTopLevelItem(row), column));
    // Ends this function alone; the calling test goes on with the cell unchanged.
    ASSERT_TRUE(editor) << "the cell is editable";
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentText(text);
    // Return makes the grid's delegate commit and close the editor through queued calls, so the
    // cell keeps its old text until the events below are processed.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

QPushButton* Button(QWidget& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(name);
    EXPECT_TRUE(button) << name;
    return button;
}

// The page of an outlook item, as a click shows it.
void Show(QWidget& window, int section, int item)
{
    // Both numbers count from 0. Section 0 holds the object pages, with users, hosts, networks and
    // services as items 0 to 3; section 1 holds the group pages, with host groups as item 1.
    auto* bar = static_cast<TGXCustomOutlookBar*>(window.findChild<QWidget*>("obObject"));
    bar->SetSelectedButton(section);
    bar->SetSelectedItem(item);
}

std::string PageShown(QWidget& window)
{
    return window.findChild<QStackedWidget*>("pcObjectEdit")->currentWidget()->objectName().toStdString();
}

// The filter rule names the host web, the network office and the service http, so renaming web
// touches this slot. The filter kind alone has an active slot, which decides the tick offered when
// the files are sent.
constexpr const char* kSlots = R"(
[filter 1]
name=Office
line=[Filter]
line=pass from web to office port http
[filter]
active=1
[url 1]
name=Web
line=[Filter]
line=Default=1
[vpn 1]
name=Sites
line=[Tunnel]
)";

// The names come back in this order in the service grid's plugin list.
constexpr const char* kPlugins = "[plugin 00 HTTP]\nproto=tcp\n[plugin 00 FTP]\nproto=tcp\n";

// Starts an appliance of command version 1 before each test, runs the edition window through the
// module's export and offers the commands received for checking. A test normally builds its
// Answers, calls Run and then looks at what was sent.
class ObjectEditV5Test : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        home_ = std::make_unique<QTemporaryDir>();
        StartApplianceWithAreas(1, {{"slots.txt", kSlots}, {"zel.txt", kPlugins}});
        session->EnableErrorMessages(true);
    }
    void Start(const std::vector<appliance::Fault>& faults)
    {
        // Ends the appliance that SetUp began before another is started with the faults. Session
        // fields such as the product tag are therefore to be set after this call.
        TearDown();
        StartApplianceWithAreas(1, {{"slots.txt", kSlots}, {"zel.txt", kPlugins}},
                                [&](appliance::Config& c) { c.faults = faults; });
    }
    // Runs the window through the export (the console's arguments, or the
    // rule editors' when existing objects may not change) with act on it.
    int32_t Run(const std::function<void(TforBasic&)>& act, bool allowModifyExisting = true)
    {
        // Armed before the export is called, since that call blocks until the window closes. A
        // window that act leaves open is cancelled without a question, which is why tests that
        // never click OK expect 2. The tests expect 1 after OK and 3 when the base cannot be
        // loaded.
        OnModal("forObjectEdit", [&](TforBasic& window) {
            // A fixed size, so that the drop points and pictures do not depend on the size the
            // window would open with.
            window.resize(860, 520);
            act(window);
        });
        // The function is found by its name, so the type written here has to agree with the export
        // by hand. AFailedLoadShowsNothing repeats the same type and must change with it.
        auto* edit = Module().Get<int32_t (*)(TFirewallSession*, uint8_t, uint8_t, bool, bool, bool, bool, bool, bool,
                                               bool, bool, bool, bool, bool, bool)>("ObjectEditV5");
        const uint8_t allow = allowModifyExisting ? 1 : 0;
        return edit(session.get(), allow, 1, true, true, true, true, true, true, true, true, true, true, true, true);
    }
    Lines Sent(const std::string& prefix, size_t from = 0) const
    {
        // With the number of commands received so far as from, the commands of the login and of
        // earlier runs are left out.
        Lines lines;
        for (const std::string& line : ReceivedSince(from))
            if (line.starts_with(prefix))
                lines.push_back(line);
        return lines;
    }
    TPath File(const char* name) const { return QStringToPath(QDir(home_->path()).filePath(name)); }
    void Picture(QWidget& window, const char* name)
    {
        // Pictures are taken only when the environment names a folder; otherwise this does
        // nothing. Events run first so that the page just shown is painted before it is grabbed.
        if (const char* folder = std::getenv("OBJECTS_PICTURES")) {
            sessiontest::RunEvents(50);
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QString(name) + ".png"), "PNG"));
        }
    }
    // Folder for the files a test writes or exports; a new one is made for each test and removed
    // with it.
    std::unique_ptr<QTemporaryDir> home_;
};

// Each case gets a fresh row, types one value and reads the cells back. A refused value leaves the
// new row's cell empty, so an empty expectation means the value was not taken.
TEST_F(ObjectEditV5Test, CellsTakeOnlyValidValues)
{
    // More than one expected cell shows that an entry also filled the cell to its right, as a
    // network address does with the mask.
    struct Case {
        const char* grid;
        int column;
        const char* typed;
        Lines cells; // the row's cells afterwards, from the column on
        const char* message = "";
    };
    const Case cases[] = {
        {"grHost", 0, "10 servers", {"obj_10_servers"}},
        {"grHost", 0, "_db", {"db"}},
        {"grHost", 0, "a=b [x]", {"a_b__x_"}},
        {"grHost", 0, "MAIL", {""}},        // the name of another host, in another case
        {"grHost", 0, "office", {""}},      // a network's name
        {"grHost", 0, "servers", {""}},     // a host group's name
        {"grHost", 0, "firewall_x", {""}},
        {"grHost", 0, "broadcast", {""}},
        {"grHost", 1, "10.0.0.300", {""}},
        {"grHost", 1, "0.0.0.0", {""}},
        {"grHost", 1, "10.0.0", {""}},
        {"grHost", 1, " 10.0.0.9 ", {"10.0.0.9"}},
        {"grNetwork", 1, "10.1.0.0", {"10.1.0.0", "255.255.0.0"}},
        {"grNetwork", 1, "10.1.2.3", {"10.1.2.3", "255.255.255.255"}},
        {"grNetwork", 2, "255.0.255.0", {""}, "Your Netmask must be a continuous series of bits"},
        {"grNetwork", 2, "255.255.240.0", {"255.255.240.0"}},
        {"grService", 2, "80:79", {""}},
        {"grService", 2, "0", {""}},
        {"grService", 2, "65536", {""}},
        {"grService", 2, "79:80", {"79:80"}},
        {"grService", 1, "udp", {"udp"}},
        {"grService", 0, "proxy", {""}},
        {"grService", 0, "ssh", {""}},
        {"grProtocol", 1, "89", {""}}, // ospf has it
        {"grProtocol", 1, "256", {""}},
        {"grProtocol", 1, "88", {"88"}},
        {"grProtocol", 0, "tcp", {""}},
    };
    // Of the refused values just the broken mask brings up a box; the others are dropped silently,
    // which the comparison with shown at the end proves.
    Answers answers(std::vector<Answers::TAnswer>{{"Your Netmask must be a continuous series of bits", "OK"}});
    EXPECT_EQ(Run([&](TforBasic& window) {
                  for (const Case& c : cases) {
                      SCOPED_TRACE(std::string(c.grid) + " " + c.typed);
                      QTreeWidget* grid = Grid(window, c.grid);
                      // Derives the button from the grid's name: "grHost" loses its first two
                      // letters and becomes "btAddHost".
                      const std::string add = "btAdd" + std::string(c.grid).substr(2);
                      Button(window, add.c_str())->click();
                      // Adding a row makes it the current one, which is how the tests get hold of
                      // it.
                      QTreeWidgetItem* row = grid->currentItem();
                      ASSERT_TRUE(row);
                      EXPECT_TRUE(row->text(0).isEmpty()) << "a new row";
                      Edit(grid, row, c.column, c.typed);
                      Lines cells;
                      for (size_t i = 0; i < c.cells.size(); ++i)
                          cells.push_back(row->text(c.column + int(i)).toStdString());
                      EXPECT_EQ(cells, c.cells);
                      // Deleting the item takes it out of the grid, so a name or number accepted
                      // in one case cannot make a later case fail as a duplicate.
                      delete row;
                  }
              }),
              2);
    EXPECT_EQ(answers.shown, Lines{"Your Netmask must be a continuous series of bits (as 255.0.0.0 or 255.255.0.0)!"});
}

// Follows one rename, web to www, through the whole way out: the grids, the group members, the
// uploaded files and the filter slot. The dialogs are answered in the order the window opens them.
TEST_F(ObjectEditV5Test, SendUploadsTheFourFilesCarriesRenamesAndActivatesOnlyTheChosenKinds)
{
    // Commands up to here belong to the start of the session and are not counted below.
    const size_t mark = Received().size();
    Answers answers(std::vector<Answers::TAnswer>{{"Send this configuration to the Firewall ?", "Yes"},
                     {"Objects names have been changed", "Yes"},
                     {"The new names were not carried into these rules, which still name the old ones: Url, Vpn.", "OK"},
                     // The filter kind comes ticked (its slot was rewritten); only it is kept.
                     {"reactivation +Filter activated slot -Nat activated slot -Url activated slot -Vpn activated slot",
                      "0"}});
    EXPECT_EQ(Run([&](TforBasic& window) {
                  QTreeWidget* hosts = Grid(window, "grHost");
                  EXPECT_EQ(PageShown(window), "tsUser") << "the first visible item";
                  EXPECT_TRUE(hosts->isColumnHidden(3)) << "the ID column";
                  // Built-in objects come with the loaded base, read-only.
                  QTreeWidget* services = Grid(window, "grService");
                  // Built-in objects are in the grid but, as the uploaded text below shows, are
                  // not written back to the appliance.
                  QTreeWidgetItem* builtIn = Row(services, "firewall_srv");
                  ASSERT_TRUE(builtIn);
                  Show(window, 0, 3);
                  EXPECT_EQ(PageShown(window), "tsService");
                  services->setCurrentItem(builtIn);
                  EXPECT_FALSE(Button(window, "btRemoveService")->isEnabled());
                  Picture(window, "objectedit-v5-services");
                  // The plugin pick list: the intrusion-prevention module's names after "<none>", which empties the cell.
                  QTreeWidgetItem* proxy = Row(services, "proxy");
                  services->setCurrentItem(proxy, 3);
                  // Opened by hand, not through Edit, so that the entries of the list can be read
                  // before one is chosen.
                  services->editItem(proxy, 3);
                  auto* plugins = qobject_cast<QComboBox*>(services->indexWidget(services->currentIndex()));
                  ASSERT_TRUE(plugins);
                  Lines items;
                  for (int i = 0; i < plugins->count(); ++i)
                      items.push_back(plugins->itemText(i).toStdString());
                  EXPECT_EQ(items, (Lines{"<none>", "HTTP", "FTP"}));
                  // Closed without a choice, so that the next call opens an editor of its own on
                  // the same cell.
                  services->closePersistentEditor(proxy, 3);
                  Edit(services, proxy, 3, "<none>");
                  EXPECT_EQ(proxy->text(3).toStdString(), "");
                  Show(window, 0, 1);
                  EXPECT_EQ(PageShown(window), "tsHost");

                  Edit(hosts, Row(hosts, "web"), 0, "www");
                  Button(window, "btAddHost")->click();
                  // Stored as obj_10_servers, the name that appears in the uploaded file.
                  Edit(hosts, hosts->currentItem(), 0, "10 servers");
                  Edit(hosts, hosts->currentItem(), 1, "10.0.0.10");
                  Edit(hosts, Row(hosts, "mail"), 2, "relay");
                  QTreeWidget* networks = Grid(window, "grNetwork");
                  Button(window, "btAddNetwork")->click();
                  Edit(networks, networks->currentItem(), 0, "lab");
                  // The mask is not typed: it follows from the two closing zeros, and the file
                  // below shows lab with 255.255.0.0.
                  Edit(networks, networks->currentItem(), 1, "10.1.0.0");
                  // The group members follow the renamed host and the new comment.
                  EXPECT_EQ(Members(Grid(window, "grHostGroup"), "servers"), (Lines{"www", "mail"}));
                  EXPECT_EQ(Row(Grid(window, "grHostGroup"), "servers")->child(1)->text(1).toStdString(), "relay");
                  Show(window, 1, 1);
                  EXPECT_EQ(PageShown(window), "tsHostGroup");
                  Picture(window, "objectedit-v5-hostgroups");
                  Show(window, 0, 1);
                  Picture(window, "objectedit-v5-hosts");
                  // The click returns after the four dialogs have been answered and the files
                  // sent, so the window is already closed on the next line.
                  window.bOK->click();
                  EXPECT_FALSE(window.isVisible());
              }),
              1);
    EXPECT_EQ(answers.shown, (Lines{"Send this configuration to the Firewall ?",
                                    "Objects names have been changed\r\rDo you want to update all config files ?",
                                    "The new names were not carried into these rules, which still name the old ones: Url, Vpn.",
                                    "reactivation +Filter activated slot -Nat activated slot -Url activated slot "
                                    "-Vpn activated slot"}));
    // Complete file contents, with order, blank lines and tabs. Old rows keep their place and new
    // ones follow them, and a comment stands after a tab and a # sign.
    const std::map<std::string, std::string> expected{
        {"object", "[Host]\nwww=192.168.1.80\t# the web server\nFirewall_lan=192.168.1.1\nmail=192.168.1.25\t# relay\n"
                   "obj_10_servers=10.0.0.10\n\n[Network]\noffice=192.168.1.0/255.255.255.0\nlab=10.1.0.0/255.255.0.0\n\n"
                   "[Service]\nhttp=80/tcp\nproxy=8080/tcp\n\n[Protocol]\nospf=89\n"},
        {"hostgroup", "[servers]\t# every server\nwww\nmail\n\n[nested]\nservers\nFirewall_lan\n"},
        {"networkgroup", "[sites]\t# every site\noffice\n"},
        {"servicegroup", "[web]\nhttp\nproxy\n"},
    };
    for (const auto& [file, text] : expected) {
        SCOPED_TRACE(file);
        // Stops here if the file was never uploaded, since the next line reads through the
        // pointer.
        ASSERT_TRUE(emulator->file(file));
        EXPECT_EQ(*emulator->file(file), text);
    }
    // The Office rule names the renamed host, so its slot is rewritten and sent back to position
    // 1.
    EXPECT_EQ(Sent("CONFIG SLOT UPLOAD", mark), Lines{"CONFIG SLOT UPLOAD \"filter\" 1 \"Office\""});
    EXPECT_EQ(Sent("CONFIG SLOT ACTIVATE", mark), Lines{"CONFIG SLOT ACTIVATE \"filter\" 1"})
        << "only the chosen kind";
}

// Two runs on one session: the first leaves at once by OK, the second edits and removes rows and
// is then cancelled. Neither may upload anything.
TEST_F(ObjectEditV5Test, OkWithoutChangeSendsNothingAndCancelRestoresTheBaseAsLoaded)
{
    size_t mark = Received().size();
    {
        // Lives in a block of its own, so its timer is gone before the second list of answers is
        // made; two of them at a time would both try to answer the same box.
        Answers answers(std::vector<Answers::TAnswer>{});
        // OK counts as accepted, with result 1, even when there was nothing to send.
        EXPECT_EQ(Run([](TforBasic& window) { window.bOK->click(); }), 1);
        EXPECT_TRUE(answers.shown.empty()) << "no question";
    }
    EXPECT_TRUE(Sent("CONFIG UPLOAD", mark).empty());
    // A separate copy, because the session's own base is the one the window works on and comparing
    // it with itself would prove nothing.
    const std::unique_ptr<TFWObjectConfig> loaded = session->GetObjectConfigV5().Clone();

    mark = Received().size();
    Answers answers(std::vector<Answers::TAnswer>{{"Delete all references of this object from group?", "Yes"}});
    EXPECT_EQ(Run([](TforBasic& window) {
                  QTreeWidget* hosts = Grid(window, "grHost");
                  Edit(hosts, Row(hosts, "web"), 1, "192.168.1.81");
                  hosts->setCurrentItem(Row(hosts, "mail"));
                  Button(window, "btRemoveHost")->click();
                  EXPECT_FALSE(Row(hosts, "mail"));
                  // Answering Yes removes mail from its groups along with the host.
                  EXPECT_EQ(Members(Grid(window, "grHostGroup"), "servers"), Lines{"web"});
                  window.bCancel->click();
              }),
              2);
    EXPECT_TRUE(answers.Done()) << answers.Shown();
    EXPECT_TRUE(Sent("CONFIG UPLOAD", mark).empty());
    const TFWObjectConfig& base = session->GetObjectConfigV5();
    EXPECT_TRUE(base.IsEqual(*loaded));
    // The loaded values are back: .80 and not the typed .81, and both web and mail in the group.
    EXPECT_EQ(base.FindHost("web")->Address, "192.168.1.80");
    EXPECT_EQ(base.FindHostGroup("servers")->Members.Count(), 2);
}

// Two attempts in one window: first a host without an address, then a group without members. Each
// must keep the window open and lead the user to the row at fault.
TEST_F(ObjectEditV5Test, OkIsRefusedOnAnIncompleteRowWhichIsFocused)
{
    const size_t mark = Received().size();
    Answers answers(std::vector<Answers::TAnswer>{{"The object \"srv\" is not complete", "OK"}, {"A group must not be empty", "OK"}});
    EXPECT_EQ(Run([](TforBasic& window) {
                  QTreeWidget* hosts = Grid(window, "grHost");
                  Button(window, "btAddHost")->click();
                  QTreeWidgetItem* srv = hosts->currentItem();
                  Edit(hosts, srv, 0, "srv");
                  // The page and the current row are moved away first; otherwise the checks after
                  // OK would hold even if the window did not go back to the row.
                  Show(window, 0, 2); // the networks page
                  hosts->setCurrentItem(Row(hosts, "web"));
                  window.bOK->click();
                  EXPECT_TRUE(window.isVisible());
                  EXPECT_EQ(PageShown(window), "tsHost");
                  EXPECT_EQ(hosts->currentItem(), srv);
                  // Takes the incomplete host away, so that the second OK gets past the hosts and
                  // reaches the groups.
                  delete srv;

                  QTreeWidget* groups = Grid(window, "grNetworkGroup");
                  Button(window, "btAddNetworkGroup")->click();
                  Edit(groups, groups->currentItem(), 0, "empty");
                  window.bOK->click();
                  EXPECT_TRUE(window.isVisible());
                  EXPECT_EQ(PageShown(window), "tsNetworkGroup");
              }),
              2);
    EXPECT_TRUE(answers.Done()) << answers.Shown();
    EXPECT_TRUE(Sent("CONFIG UPLOAD", mark).empty());
}

// The rule protects objects that were loaded, not those added since the window opened. The second
// half of the action shows this with a host of its own.
TEST_F(ObjectEditV5Test, ExistingObjectsStayWhenTheyMayNotBeModified)
{
    Answers answers(std::vector<Answers::TAnswer>{{"Cannot delete read only object!", "OK"}});
    EXPECT_EQ(Run(
                  [](TforBasic& window) {
                      QTreeWidget* hosts = Grid(window, "grHost");
                      Show(window, 0, 1);
                      hosts->setCurrentItem(Row(hosts, "web"));
                      EXPECT_FALSE(Button(window, "btRemoveHost")->isEnabled());
                      hosts->editItem(Row(hosts, "web"), 0);
                      // Where a cell may not be edited the grid opens no editor, so there is no
                      // widget on the current cell.
                      EXPECT_FALSE(hosts->indexWidget(hosts->currentIndex())) << "not editable";
                      // The button is enabled by force to reach the check behind it: the removal
                      // itself must refuse as well and not depend on the button's state.
                      Button(window, "btRemoveHost")->setEnabled(true);
                      Button(window, "btRemoveHost")->click();
                      EXPECT_TRUE(Row(hosts, "web"));
                      // A host added in the window can change and go.
                      Button(window, "btAddHost")->click();
                      Edit(hosts, hosts->currentItem(), 0, "fresh");
                      EXPECT_TRUE(Button(window, "btRemoveHost")->isEnabled());
                      Button(window, "btRemoveHost")->click();
                      EXPECT_FALSE(Row(hosts, "fresh"));
                  },
                  false),
              2);
    EXPECT_TRUE(answers.Done()) << answers.Shown();
}

// The new address ends in 100, which text order would put before 25 and 80; by octets it comes
// last.
TEST_F(ObjectEditV5Test, GridsSortAddressesByOctetsAndTextWithoutCase)
{
    EXPECT_EQ(Run([](TforBasic& window) {
                  QTreeWidget* hosts = Grid(window, "grHost");
                  Button(window, "btAddHost")->click();
                  Edit(hosts, hosts->currentItem(), 0, "Backup");
                  Edit(hosts, hosts->currentItem(), 1, "192.168.1.100");
                  QHeaderView* header = hosts->header();
                  // The header's signal is sent directly. The first one on a column sorts upwards,
                  // the next on the same column reverses it, and going to another column starts
                  // upwards again.
                  emit header->sectionClicked(1);
                  EXPECT_EQ(Names(hosts), (Lines{"Firewall_lan", "mail", "web", "Backup"}));
                  emit header->sectionClicked(1);
                  EXPECT_EQ(Names(hosts), (Lines{"Backup", "web", "mail", "Firewall_lan"}));
                  emit header->sectionClicked(0);
                  EXPECT_EQ(Names(hosts), (Lines{"Backup", "Firewall_lan", "mail", "web"}));
              }),
              2);
}

// The directory is external and just its groups container is filled in here. The click on the add
// button must then end in the message and not in an entry form.
TEST_F(ObjectEditV5Test, UsersAreNotAddedWhileTheExternalDirectoryLacksTheirContainer)
{
    TLdapInfo& directory = session->GetLdapInfo();
    directory.External = true;
    directory.ExternalDirectory.GroupsDN = "ou=groups";
    Answers answers(std::vector<Answers::TAnswer>{{"Cannot add a user! (See your LDAP configuration)", "OK"}});
    EXPECT_EQ(Run([](TforBasic& window) {
                  Show(window, 0, 0);
                  EXPECT_EQ(PageShown(window), "tsUser");
                  Button(window, "bAddUser")->click();
              }),
              2);
    EXPECT_TRUE(answers.Done()) << answers.Shown();
}

// web2 gets the address of web, which makes the two twins. The same window is then used for taking
// members out, for removing mixed selections and for naming a new group, each step starting from
// the groups the last one left.
TEST_F(ObjectEditV5Test, GroupPagesAddMembersOnceAndAskBeforeTwinObjects)
{
    // The first attempt to add web2 is declined and the second accepted, which is why web2 stands
    // twice in the list of names below.
    Answers answers(std::vector<Answers::TAnswer>{{"The object \"web\" has the same parameters than \"web2\".\rDo you want to continue?", "No"},
                     {"The object \"web\" has the same parameters than \"web2\".", "Yes"}});
    EXPECT_EQ(Run([](TforBasic& window) {
                  QTreeWidget* hosts = Grid(window, "grHost");
                  Button(window, "btAddHost")->click();
                  Edit(hosts, hosts->currentItem(), 0, "web2");
                  Edit(hosts, hosts->currentItem(), 1, "192.168.1.80");
                  Show(window, 1, 1);
                  QTreeWidget* groups = Grid(window, "grHostGroup");
                  QTreeWidget* selection = Grid(window, "grHostSel");
                  EXPECT_EQ(Names(groups), (Lines{"servers", "nested"}));
                  ASSERT_TRUE(Row(selection, "web2")) << "the selection grid is rebuilt from the hosts";
                  EXPECT_FALSE(Row(selection, "")) << "blank rows are not offered";
                  groups->setCurrentItem(Row(groups, "servers"));
                  // The first web2 is dropped by the answer No and the second one joins. mail is a
                  // member already, so its button is disabled and the click does nothing, leaving
                  // one mail in the group.
                  for (const char* name : {"web2", "web2", "mail"}) {
                      selection->clearSelection();
                      Row(selection, name)->setSelected(true);
                      Button(window, "btHostToGroup")->click();
                  }
                  EXPECT_EQ(Members(groups, "servers"), (Lines{"web", "mail", "web2"}));
                  Row(selection, "mail")->setSelected(true);
                  EXPECT_FALSE(Button(window, "btHostToGroup")->isEnabled()) << "every selected host is a member";

                  // From group removes the selected members, never a selected group.
                  groups->clearSelection();
                  // A group row and one of its members are selected together. Only the member,
                  // web, leaves; the group stays.
                  Row(groups, "servers")->setSelected(true);
                  Row(groups, "servers")->child(0)->setSelected(true);
                  Button(window, "btGroupToHost")->click();
                  EXPECT_EQ(Names(groups), (Lines{"servers", "nested"}));
                  EXPECT_EQ(Members(groups, "servers"), (Lines{"mail", "web2"}));
                  // Several rows removed at once: a group with its members, and a member of another.
                  groups->clearSelection();
                  Row(groups, "nested")->setSelected(true);
                  // This member goes with its parent, which is selected too, so the removal must
                  // not touch it a second time once the group is gone. From servers the first
                  // member, mail, is removed, and web2 remains.
                  Row(groups, "nested")->child(1)->setSelected(true);
                  Row(groups, "servers")->child(0)->setSelected(true);
                  Button(window, "btRemoveHostGroup")->click();
                  EXPECT_EQ(Names(groups), Lines{"servers"});
                  EXPECT_EQ(Members(groups, "servers"), Lines{"web2"});
                  // A new group takes its name's check.
                  Button(window, "btAddHostGroup")->click();
                  // Group names share one space with the hosts, so a host's name is refused, while
                  // the blank in the next name is turned into an underscore.
                  Edit(groups, groups->currentItem(), 0, "web");
                  EXPECT_EQ(groups->currentItem()->text(0).toStdString(), "") << "a host has that name";
                  Edit(groups, groups->currentItem(), 0, "dmz hosts");
                  EXPECT_EQ(groups->currentItem()->text(0).toStdString(), "dmz_hosts");
              }),
              2);
    EXPECT_TRUE(answers.Done()) << answers.Shown();
}

// Drops the rows selected in the grid named source onto the row (or the empty
// part) of target, as a drag between the window's grids does.
void DropRows(QTreeWidget* target, const char* source, QTreeWidgetItem* onto)
{
    QMimeData data;
    // The data carries just the name of the source grid. Which rows are meant comes from that
    // grid's selection, so it must be set before the drop.
    data.setData("application/x-tavrik-object-rows", source);
    // Without a row the point lies 5 pixels inside the lower left corner, which is below the last
    // row as long as the list does not fill the grid.
    const QPoint point = onto ? target->visualItemRect(onto).center() : QPoint(5, target->viewport()->height() - 5);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, where a scrolling view receives its drag events. Events sent this way
    // are handled before the call returns, so the result can be checked at once.
    QApplication::sendEvent(target->viewport(), &enter);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &drop);
}

// Each drop works on the groups the one before it left. What a drop means depends on the source
// grid and on the row below the pointer.
TEST_F(ObjectEditV5Test, DraggedRowsJoinLeaveOrMoveBetweenGroups)
{
    EXPECT_EQ(Run([](TforBasic& window) {
                  Show(window, 1, 1);
                  QTreeWidget* groups = Grid(window, "grHostGroup");
                  QTreeWidget* selection = Grid(window, "grHostSel");
                  // From the selection onto a group.
                  selection->clearSelection();
                  Row(selection, "web")->setSelected(true);
                  Row(selection, "mail")->setSelected(true);
                  DropRows(groups, "grHostSel", Row(groups, "nested"));
                  // Hosts dropped on a group are added after the members it already has.
                  EXPECT_EQ(Members(groups, "nested"), (Lines{"servers", "Firewall_lan", "web", "mail"}));
                  // A member of one group dropped onto a member of another moves to that group.
                  groups->clearSelection();
                  Row(groups, "nested")->child(1)->setSelected(true); // Firewall_lan
                  // The target is a member row; its parent group receives the host. The host
                  // leaves nested although the event speaks of copying.
                  DropRows(groups, "grHostGroup", Row(groups, "servers")->child(0));
                  EXPECT_EQ(Members(groups, "servers"), (Lines{"web", "mail", "Firewall_lan"}));
                  EXPECT_EQ(Members(groups, "nested"), (Lines{"servers", "web", "mail"}));
                  // One already in the target stays where it was.
                  groups->clearSelection();
                  Row(groups, "servers")->child(0)->setSelected(true); // web
                  // web is in both groups by now. Moving it would just take it out of servers, so
                  // the drop changes nothing.
                  DropRows(groups, "grHostGroup", Row(groups, "nested"));
                  EXPECT_EQ(Members(groups, "servers"), (Lines{"web", "mail", "Firewall_lan"}));
                  // Members dropped on the selection leave their group; a group row is no member.
                  groups->clearSelection();
                  Row(groups, "nested")->setSelected(true);
                  Row(groups, "nested")->child(1)->setSelected(true); // web
                  // With no row given the drop lands on the empty part of the selection grid,
                  // where the target row does not matter.
                  DropRows(selection, "grHostGroup", nullptr);
                  // web has left; the group row selected with it is passed over, so nested itself
                  // remains.
                  EXPECT_EQ(Members(groups, "nested"), (Lines{"servers", "mail"}));
                  EXPECT_EQ(Names(groups), (Lines{"servers", "nested"}));
                  // Rows of another grid are not taken.
                  Row(Grid(window, "grHost"), "web")->setSelected(true);
                  // The source name is that of the host page's grid, which the group grid does not
                  // accept, so even a valid host is not added.
                  DropRows(groups, "grHost", Row(groups, "nested"));
                  EXPECT_EQ(Members(groups, "nested"), (Lines{"servers", "mail"}));
              }),
              2);
}

// Three files are dropped on the window, one for each page, and the host grid is then exported.
// The exported text thus also shows which imported rows were kept.
TEST_F(ObjectEditV5Test, ImportedLinesGetValidNamesAndExportWritesTheGrid)
{
    const TPath hostsFile = File("hosts.txt"), networksFile = File("networks.txt"),
                servicesFile = File("services.txt"), exported = File("Hosts.txt");
    std::ofstream(hostsFile.Bytes()) << "# our hosts\n10.0.0.1 mail2 # relay\n10.0.0.2 mail3 extra\n10.0.0.3\ta=b\r\n"
                                "10.0.0.4 web\n\n300.0.0.1 bad\n";
    std::ofstream(networksFile.Bytes()) << "lan 192.168.1\nlan2 10.0.0.0/8\nlan3 172.16.0.0/20 # branch\nlan4 10.0.0.0/33\n";
    std::ofstream(servicesFile.Bytes()) << "www 8080/tcp\nwww2 80:90/tcp\nweb 81/tcp\n";
    // The files named as the disk names them (the tests' home holds letters the 8-bit page lacks).
    Answers answers(std::vector<Answers::TAnswer>{{"Some lines of " + hostsFile.Bytes()
                          + " were changed or left out:\rLine 4: \"a=b\" is imported as "
                      "\"a_b\".\rLine 5: \"web\" is reserved or already used; the line is not imported.",
                      "OK"},
                     {"Some lines of " + servicesFile.Bytes(), "OK"},
                     {"file", exported.Bytes()}});
    // The file is dropped on the window as a whole, and the page being shown decides how its lines
    // are read. Show must therefore come before each drop.
    const auto drop = [](QWidget& window, const TPath& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(PathToQString(file))});
        // The drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
        EXPECT_TRUE(event.isAccepted());
    };
    EXPECT_EQ(Run([&](TforBasic& window) {
                  Show(window, 0, 1);
                  QTreeWidget* hosts = Grid(window, "grHost");
                  drop(window, hostsFile);
                  ASSERT_TRUE(Row(hosts, "mail2"));
                  // The comment is kept as it stands after the # sign, with its leading blank. The
                  // export puts "# " in front again, which gives the two blanks expected in the
                  // text at the end.
                  EXPECT_EQ(Row(hosts, "mail2")->text(2).toStdString(), " relay");
                  EXPECT_EQ(Row(hosts, "a_b")->text(1).toStdString(), "10.0.0.3");
                  EXPECT_FALSE(Row(hosts, "mail3"));
                  EXPECT_FALSE(Row(hosts, "bad"));
                  // Column 3 is the hidden ID; rows added by one import must not share it.
                  EXPECT_NE(Row(hosts, "mail2")->text(3), Row(hosts, "a_b")->text(3)) << "each row its own ID";

                  Show(window, 0, 2);
                  drop(window, networksFile);
                  QTreeWidget* networks = Grid(window, "grNetwork");
                  // Name, then the cells address, mask and comment; the comment keeps its leading
                  // blank as for hosts.
                  const std::pair<const char*, Lines> rows[] = {{"lan", {"192.168.1.0", "255.255.255.0", ""}},
                                                                {"lan2", {"10.0.0.0", "255.0.0.0", ""}},
                                                                {"lan3", {"172.16.0.0", "255.255.240.0", " branch"}}};
                  for (const auto& [name, cells] : rows) {
                      SCOPED_TRACE(name);
                      ASSERT_TRUE(Row(networks, name));
                      EXPECT_EQ((Lines{Row(networks, name)->text(1).toStdString(), Row(networks, name)->text(2).toStdString(),
                                       Row(networks, name)->text(3).toStdString()}),
                                cells);
                  }
                  EXPECT_FALSE(Row(networks, "lan4"));

                  Show(window, 0, 3);
                  drop(window, servicesFile);
                  QTreeWidget* services = Grid(window, "grService");
                  ASSERT_TRUE(Row(services, "www"));
                  EXPECT_EQ(Row(services, "www")->text(1).toStdString(), "tcp");
                  EXPECT_EQ(Row(services, "www")->text(2).toStdString(), "8080");
                  EXPECT_FALSE(Row(services, "www2")) << "ranges are not read";

                  Show(window, 0, 1);
                  // Opens the file dialog, which is answered with the path given under "file"
                  // above.
                  Button(window, "bExportHost")->click();
              }),
              2);
    EXPECT_TRUE(answers.Done()) << answers.Shown();
    std::ifstream in(exported.Bytes());
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    // The rest of the first line changes from run to run, so its beginning alone is checked and
    // the comparison starts after the line break.
    ASSERT_TRUE(written.starts_with("# Exported the ")) << written;
    const std::string body = written.substr(written.find('\n') + 1);
    // Address first, then the name, then the comment if there is one. Firewall_lan belongs to the
    // loaded base and is written.
    EXPECT_EQ(body, "\n192.168.1.80\tweb\t# the web server\n192.168.1.1\tFirewall_lan\n192.168.1.25\tmail\n"
                    "10.0.0.1\tmail2\t#  relay\n10.0.0.3\ta_b\n")
        << "no built-in host";
}

// Two appliances in turn: one that fails while the base is being loaded, and one whose product tag
// leaves it without groups.
TEST_F(ObjectEditV5Test, AFailedLoadShowsNothingAndKeelgateAppliancesHaveNoGroupPages)
{
    // The base consists of several files, so the failure of one of the later ones must be enough
    // to give up the whole load.
    Start({{"CONFIG DOWNLOAD networkgroup", appliance::FaultKind::Drop, 0}});
    auto* edit = Module().Get<int32_t (*)(TFirewallSession*, uint8_t, uint8_t, bool, bool, bool, bool, bool, bool,
                                           bool, bool, bool, bool, bool, bool)>("ObjectEditV5");
    // Called directly and not through Run, since no window is expected and nothing has to be armed
    // for it. Result 3 stands for the failed load.
    EXPECT_EQ(edit(session.get(), 1, 1, true, true, true, true, true, true, true, true, true, true, true, true), 3);
    EXPECT_TRUE(Sent("CONFIG UPLOAD").empty());

    Start({});
    // Set after the restart and before the window opens, as it decides what is loaded and which
    // pages are offered.
    session->ProductTag = "Keelgate";
    const size_t mark = Received().size();
    // The empty value unticks each kind, so no slot is activated after the upload.
    Answers answers(std::vector<Answers::TAnswer>{{"Send this configuration to the Firewall ?", "Yes"}, {"reactivation", ""}});
    EXPECT_EQ(Run([](TforBasic& window) {
                  auto* bar = static_cast<TGXCustomOutlookBar*>(window.findChild<QWidget*>("obObject"));
                  EXPECT_FALSE(bar->GetSection(1)->Visible());
                  QTreeWidget* hosts = Grid(window, "grHost");
                  // A change is needed here: without one, OK would send nothing and the upload
                  // check below would have nothing to see.
                  Edit(hosts, Row(hosts, "mail"), 1, "192.168.1.26");
                  window.bOK->click();
              }),
              1);
    EXPECT_TRUE(answers.Done()) << answers.Shown();
    // The group files are neither read nor written for this product: one download and one upload,
    // both of the object file.
    EXPECT_EQ(Sent("CONFIG UPLOAD", mark), Lines{"CONFIG UPLOAD object"});
    EXPECT_EQ(Sent("CONFIG DOWNLOAD", mark), Lines{"CONFIG DOWNLOAD object"});
}

} // namespace
