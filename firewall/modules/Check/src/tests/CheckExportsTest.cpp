// The exports called as the modules call them, on an emulated appliance
// whose store says where each object is used: the VPN module's certificate
// check and deletion, the mail setup module's group check, a failing check,
// Delete and Force from the window, OK once the uses are gone, the edit lock
// of a second window, and command lines that would add lines.

#include "firewall/modules/Check/src/CheckEditors.h"
#include "firewall/modules/Check/src/CheckExports.h"
#include "firewall/modules/Check/src/FCheck.h"

#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/bind/ICheck.h"
#include "firewall/modules/src/bind/SlotHandler.h"
#include "firewall/modules/src/tests/SessionHarness.h"
#include "tests/support/ModuleFolder.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// A section per object, with the lines its check answers. "cert c1" has four findings, one of them
// with a module word that the table doesn't know; "cert unused" has none, so its check succeeds
// with an empty answer.
constexpr const char* kCheck = R"(
[cert c1]
Group=vpn users
Configuration=module=VPNTunnel slot=3
Configuration=module=LogComm section=Mail
Configuration=module=Firewall
[cert unused]
[cert vpn-gateway.head-office.example]
Group=vpn users
Group=remote sites
Configuration=module=VPNTunnel slot=3
Configuration=module=GlobalFilter slot=1
Configuration=module=SSLVPN
Configuration=module=Authentication
Configuration=module=LogComm section=Systlog
Configuration=module=Gateway
[cert time-key]
Configuration=module=NTP
Configuration=module=SSLVPN
[mailgroup g]
Configuration=module=LogComm section=Mail
[cert slot-user]
Configuration=module=Filter slot=3
Configuration=module=GlobalFilter slot=1
)";

// The two slots that the findings of "slot-user" point to, so that the slot editors have something
// to download.
constexpr const char* kSlots = R"(
[filter 3]
name=Office
line=[Filter]
line=pass from any to any
[globalfilter 1]
name=Head office
line=[Filter]
line=block from any to any
)";

// The tests compare the received lines exactly, so the case and quoting of these commands are part
// of what is checked.
constexpr const char* kCertCheck = "config cert check name=\"c1\"";
constexpr const char* kCertRemove = "CONFIG CERT REMOVE c1";

// Answers the modal windows as they come: a message box is recorded and
// closed, a check window is handed to the next action of the script.
class ModalScript {
public:
    ModalScript()
    {
        // The exports block in the event loop of a modal window. A timer keeps firing inside that
        // loop, which lets the script act while the test itself waits for the call to return.
        timer_ = new QTimer(&TestApp());
        timer_->setInterval(1);
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Answer(); });
        timer_->start();
    }
    // The timer belongs to the application object and its handler uses this script, so it must not
    // outlive the script.
    ~ModalScript() { delete timer_; }

    std::vector<std::string> messages;
    std::vector<std::function<void(Tforcheck&)>> forms; // one action per check window, in order
    std::vector<std::vector<std::string>> rows; // what each check window showed: "heading/caption/edit"
    std::vector<bool> editColumn; // whether each window showed its Edit column
    std::vector<std::string> others; // the classes of the other windows, closed at once

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || std::find(answered_.begin(), answered_.end(), modal) != answered_.end())
            return;
        // Noted before anything is clicked: an action may run an event loop of its own, in which
        // this method is called again with the same window still on top.
        answered_.emplace_back(modal);
        if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal)) {
            // The text is read before the click, which closes the box.
            messages.push_back(box->LabMessage->toPlainText().toStdString());
            box->BitOk->click();
        } else if (auto* form = dynamic_cast<Tforcheck*>(modal); !form) {
            others.push_back(modal->metaObject()->className());
            QTimer::singleShot(0, modal, [modal] { modal->close(); });
        } else {
            Record(*form);
            // Fixed now, because a window opened by the action adds a row of its own. Window n
            // runs forms[n]; one without an action is simply closed.
            const size_t index = rows.size() - 1;
            // Out of this timer's call, so that the windows the action opens are answered too.
            QTimer::singleShot(0, form, [this, form, index] {
                if (index < forms.size())
                    forms[index](*form);
                else
                    form->close();
            });
        }
    }
    void Record(Tforcheck& form)
    {
        // Holds what the window showed when it was first seen; the refills of later checks are not
        // recorded.
        std::vector<std::string> shown;
        QTreeWidget* grid = form.cxGridResult;
        for (int i = 0; i < grid->topLevelItemCount(); ++i) {
            QTreeWidgetItem* heading = grid->topLevelItem(i);
            for (int j = 0; j < heading->childCount(); ++j)
                shown.push_back((heading->text(0) + "/" + heading->child(j)->text(0) + "/"
                                    + heading->child(j)->text(1))
                                    .toStdString());
        }
        rows.push_back(shown);
        editColumn.push_back(!grid->isColumnHidden(Tforcheck::colLaunchModule));
    }

    QTimer* timer_;
    // A QPointer turns null when its window is destroyed, so that a new window at the same address
    // isn't mistaken for an answered one.
    std::vector<QPointer<QWidget>> answered_; // a window is answered once, also when shown again on top
};

class CheckExportsTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        StartApplianceWithAreas(9, {{"check.txt", kCheck}, {"slots.txt", kSlots}});
        // Taken after the session has started, so that Sent() returns only the lines the test
        // causes.
        mark = Received().size();
    }
    std::vector<std::string> Sent() { return ReceivedSince(mark); }
    void Remove(const std::string& command) { ASSERT_TRUE(session->SendCommand(command, nullptr, 1, 0, 1)); }
    size_t mark = 0;
    ModalScript script;
};

TEST_F(CheckExportsTest, AnUnusedObjectIsReportedWithoutWindow)
{
    EXPECT_TRUE(CheckConfiguration(session.get(), 13, "unused", "config cert check name=\"unused\"", true));
    // A count of 0 gives the message with the object's name and true, and the window is never
    // displayed.
    EXPECT_EQ(script.messages, std::vector<std::string>{"unused is not used"});
    EXPECT_TRUE(script.rows.empty());

    // The deletion of an unused object goes at once, forced only when allowed, without a message.
    for (bool force : {false, true}) {
        // Each round starts with a full store, so that the second one finds the object which the
        // first deleted.
        TearDown();
        StartApplianceWithAreas(9, {{"check.txt", kCheck}, {"slots.txt", kSlots}});
        mark = Received().size();
        script.messages.clear();
        EXPECT_TRUE(CheckConfigurationAndDelete(session.get(), 13, "unused", "config cert check name=\"unused\"",
            "CONFIG CERT REMOVE unused", force, true));
        // The check goes first and the deletion follows it directly; force stands for allowForce
        // here and alone decides on the flag.
        EXPECT_EQ(Sent(), (std::vector<std::string>{"config cert check name=\"unused\"",
                              force ? "CONFIG CERT REMOVE unused force=1" : "CONFIG CERT REMOVE unused"}));
        EXPECT_TRUE(script.messages.empty());
        EXPECT_TRUE(script.rows.empty());
    }
}

// No action is scripted, so both windows are just closed. That is not an OK, and both calls return
// false.
TEST_F(CheckExportsTest, FindingsAreShownGrouped)
{
    // As the mail setup module asks for a group, and the VPN module for a certificate.
    EXPECT_FALSE(CheckConfiguration(session.get(), 12, "g", "CONFIG COMMUNICATION EMAIL GROUP CHECK mailgroup=\"g\"", true));
    EXPECT_FALSE(CheckConfiguration(session.get(), 13, "c1", kCertCheck, true));
    ASSERT_EQ(script.rows.size(), 2u);
    EXPECT_EQ(script.rows[0], std::vector<std::string>{"Configurations/Mails/Edit configuration"});
    // Groups come before configurations, whatever the module. The group has an empty Edit cell,
    // "module=VPNTunnel slot=3" gets its slot number, and the unknown "Firewall" keeps its word in
    // the caption and has the unknown text in place of the edit text.
    EXPECT_EQ(script.rows[1], (std::vector<std::string>{"Groups/vpn users/",
                                  "Configurations/VPN Slot #3/Edit configuration",
                                  "Configurations/Mails/Edit configuration",
                                  "Configurations/Module unknown : Firewall/Module unknown : "}));
    // The second window has its column too, because the first released the edit lock when its call
    // returned.
    EXPECT_EQ(script.editColumn, (std::vector<bool>{true, true}));
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(CheckExportsTest, AFailedCheckShowsItsErrorOnceAndDeletesNothing)
{
    // The appliance refuses the empty name, so ExecuteCheck returns -1, which must not be taken
    // for an unused object.
    EXPECT_FALSE(CheckConfiguration(session.get(), 13, "", "config cert check name=\"\"", true));
    EXPECT_FALSE(CheckConfigurationAndDelete(session.get(), 13, "", "config cert check name=\"\"", kCertRemove, true, true));
    // Two calls with one message each.
    EXPECT_EQ(script.messages.size(), 2u);
    for (const std::string& message : script.messages)
        EXPECT_NE(message.find("Missing object name"), std::string::npos) << message;
    EXPECT_TRUE(script.rows.empty());
    // Only the two checks went out: no removal is sent after a failed check, even with forcing
    // allowed.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"config cert check name=\"\"", "config cert check name=\"\""}));
}

TEST_F(CheckExportsTest, DeleteSendsTheLineAsGivenAndForceAddsTheFlag)
{
    // Delete of a used certificate: refused, the window stays until closed.
    script.forms.push_back([](Tforcheck& form) {
        EXPECT_TRUE(form.bDelete->isVisible());
        EXPECT_TRUE(form.bForce->isVisible());
        // The refusal is shown in a message box inside this click; the script's timer closes it,
        // and only then does the click return.
        form.bDelete->click();
        EXPECT_FALSE(form.Deleted);
        // The forced deletion succeeds and closes the window with Deleted set, which makes the
        // export return true.
        form.bForce->click();
    });
    EXPECT_TRUE(CheckConfigurationAndDelete(session.get(), 13, "c1", kCertCheck, kCertRemove, true, true));
    // No check comes between the two removals: a refused deletion leaves the rows as they are.
    EXPECT_EQ(Sent(), (std::vector<std::string>{kCertCheck, kCertRemove, "CONFIG CERT REMOVE c1 force=1"}));
    // Only the refusal is reported; the successful deletion shows nothing.
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("Certificate in use"), std::string::npos);

    // Removed: no findings left.
    mark = Received().size();
    script.messages.clear();
    // The forced removal took the findings with it, so the same check now counts 0.
    EXPECT_TRUE(CheckConfiguration(session.get(), 13, "c1", kCertCheck, true));
    EXPECT_EQ(script.messages, std::vector<std::string>{"c1 is not used"});
}

TEST_F(CheckExportsTest, WithoutForcingTheWindowOffersOnlyDelete)
{
    script.forms.push_back([](Tforcheck& form) {
        EXPECT_TRUE(form.bDelete->isVisible());
        EXPECT_FALSE(form.bForce->isVisible());
        form.close();
    });
    // Closed without deleting, so Deleted is still false, and so is the result.
    EXPECT_FALSE(CheckConfigurationAndDelete(session.get(), 13, "c1", kCertCheck, kCertRemove, false, true));
    EXPECT_EQ(Sent(), std::vector<std::string>{kCertCheck});
}

TEST_F(CheckExportsTest, OkChecksAgain)
{
    // Uses left: the window closes with Cancel; the uses removed meanwhile: OK.
    script.forms.push_back([](Tforcheck& form) {
        // CheckConfiguration sets the window up without the deletion variant, which hides Delete.
        EXPECT_FALSE(form.bDelete->isVisible());
        // The fresh check still finds the four uses of c1, so the window is rejected.
        form.bOK->click();
    });
    script.forms.push_back([this](Tforcheck& form) {
        // Removes the certificate behind the window's back; the rows shown are then out of date,
        // and only the check made by OK notices.
        session->SendCommand("CONFIG CERT REMOVE c1 force=1", nullptr, 1, 0, 1);
        form.bOK->click();
    });
    EXPECT_FALSE(CheckConfiguration(session.get(), 13, "c1", kCertCheck, true));
    EXPECT_TRUE(CheckConfiguration(session.get(), 13, "c1", kCertCheck, true));
    // The first window checks on opening and on OK. The second checks on opening, then comes the
    // removal of the script, then the check on OK.
    EXPECT_EQ(Sent(), (std::vector<std::string>{kCertCheck, kCertCheck, kCertCheck, "CONFIG CERT REMOVE c1 force=1",
                          kCertCheck}));
}

TEST_F(CheckExportsTest, ASecondWindowOfTheProgramOffersNoEditors)
{
    bool inner = false;
    script.forms.push_back([&](Tforcheck& form) {
        // Called while the outer window still holds the edit lock, so the inner TCheckLock finds
        // it taken. The inner window has index 1 and no action, and is closed at once.
        inner = CheckConfiguration(session.get(), 12, "g", "CONFIG COMMUNICATION EMAIL GROUP CHECK mailgroup=\"g\"", true);
        form.close();
    });
    EXPECT_FALSE(CheckConfiguration(session.get(), 13, "c1", kCertCheck, true));
    EXPECT_FALSE(inner);
    // The outer window comes first, as it is recorded before its action opens the inner one.
    EXPECT_EQ(script.editColumn, (std::vector<bool>{true, false}));

    // The lock is free again once the window went; editing not allowed hides the column all the same.
    script.forms.clear();
    EXPECT_FALSE(CheckConfiguration(session.get(), 13, "c1", kCertCheck, true));
    EXPECT_FALSE(CheckConfiguration(session.get(), 13, "c1", kCertCheck, false));
    // The third window gets the column back, since the lock is free. The fourth holds the lock
    // too, but allowEdit is false, and CanEdit() needs both.
    EXPECT_EQ(script.editColumn, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CheckExportsTest, LinesThatWouldAddLinesAreNotSent)
{
    // A second command after CR LF, a lone LF at the end, and a NUL inside. The last needs its
    // length given, as a plain literal would end at the NUL, at index 17.
    for (const std::string& bad : {std::string("config cert check name=\"c1\"\r\nCONFIG CERT REMOVE c1"),
             std::string("config cert check name=\"c1\"\n"), std::string("config cert check\0 name=x", 24)}) {
        EXPECT_FALSE(CheckConfiguration(session.get(), 13, "c1", bad, true));
        // The check command is fine here and only the delete command is bad; the call must still
        // stop before the check.
        EXPECT_FALSE(CheckConfigurationAndDelete(session.get(), 13, "c1", kCertCheck, bad, true, true));
    }
    EXPECT_TRUE(Sent().empty());
    // Three bad strings with two calls each, and one message for each refusal.
    EXPECT_EQ(script.messages.size(), 6u);
}

TEST_F(CheckExportsTest, TheWindowShowsTheLastAnswer)
{
    // The deletion variant with every button; saved as a picture with CHECK_PICTURES set.
    const std::string check = "config cert check name=\"vpn-gateway.head-office.example\"";
    script.forms.push_back([](Tforcheck& form) {
        // Lets pending layout and paint events run before the window is grabbed.
        sessiontest::RunEvents(30);
        if (const char* folder = std::getenv("CHECK_PICTURES")) {
            EXPECT_TRUE(form.grab().save(QDir(folder).filePath("check-window.png"), "PNG"));
        }
        // Opens a message box with the raw answer; the script records its text for the
        // expectations below.
        form.bCmdResult->click();
        form.close();
    });
    EXPECT_FALSE(CheckConfigurationAndDelete(
        session.get(), 13, "vpn-gateway.head-office.example", check, "CONFIG CERT REMOVE vpn-gateway.head-office.example", true, true));
    ASSERT_EQ(script.rows.size(), 1u);
    // Two groups and six places, the unknown Gateway included.
    EXPECT_EQ(script.rows[0].size(), 8u);
    EXPECT_EQ(script.rows[0][1], "Groups/remote sites/");
    // Index 3 is the second place: the two groups take 0 and 1, the VPN slot 2.
    EXPECT_EQ(script.rows[0][3], "Configurations/Global Filter Slot #1/Edit configuration");
    ASSERT_EQ(script.messages.size(), 1u);
    // The section name and the unknown module word show that the box holds the answer as received
    // and not the captions of the rows.
    EXPECT_NE(script.messages[0].find("[Group]"), std::string::npos);
    EXPECT_NE(script.messages[0].find("module=Gateway"), std::string::npos);
}

// The row of a caption in a check window.
QTreeWidgetItem* RowOf(Tforcheck& form, const QString& caption)
{
    // Findings are children of headings, so the search has to be recursive. Call this again after
    // each check, because the refill deletes the old rows and leaves pointers to them dangling.
    const auto found = form.cxGridResult->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

TEST_F(CheckExportsTest, EditOpensTheModuleEditorAndChecksAgain)
{
    // Takes sslvpnmod.so out of reach, so that binding it fails while the NTP library still loads.
    const TModuleFolderWithout modules({"sslvpnmod.so"});
    const std::string check = "config cert check name=\"time-key\"";
    script.forms.push_back([&](Tforcheck& form) {
        // The NTP window of the module library in the program folder; the check runs again once it closed.
        emit form.cxGridResult->itemClicked(RowOf(form, "Ntp"), Tforcheck::colLaunchModule);
        // The click only starts a timer. The window is enabled again once the editor has closed
        // and the check has been repeated, so both conditions together mark the end of the whole
        // path.
        EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return !script.others.empty() && form.isEnabled(); }));
        EXPECT_TRUE(LastReceivedBecomes(check));
        // A library that is not there: its error once, its row disabled, the program goes on.
        emit form.cxGridResult->itemClicked(RowOf(form, "VPN-SSL"), Tforcheck::colLaunchModule);
        // Binding errors arrive in ui.messages and not in the messages of the script.
        EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return !ui.messages.empty() && form.isEnabled(); }));
        // Looked up anew, as the check after the failed editor rebuilt the rows; that same refill
        // disabled this one.
        QTreeWidgetItem* missing = RowOf(form, "VPN-SSL");
        ASSERT_NE(missing, nullptr);
        EXPECT_TRUE(missing->isDisabled());
        // Emitting the signal bypasses the disabled state of the row, so it is CellClick that has
        // to refuse. The events run afterwards would bring up a second error if it didn't.
        emit form.cxGridResult->itemClicked(missing, Tforcheck::colLaunchModule);
        sessiontest::RunEvents(50);
        form.close();
    });
    EXPECT_FALSE(CheckConfiguration(session.get(), 13, "time-key", check, true));
    EXPECT_EQ(script.others, std::vector<std::string>{"TforNTPConfig"});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("sslvpnmod.so"), std::string::npos) << ui.messages[0].text;
    std::vector<std::string> editorLines;
    for (const std::string& line : Received())
        if (line.rfind("CONFIG NTP", 0) == 0)
            editorLines.push_back(line);
    // At least one such line shows that the editor worked over the session it was given.
    EXPECT_FALSE(editorLines.empty());
}

TEST_F(CheckExportsTest, SlotRowsOpenTheSlotEditorGlobalOnlyForTheGlobalFilter)
{
    const std::string check = "config cert check name=\"slot-user\"";
    std::vector<std::string> downloads;
    script.forms.push_back([&](Tforcheck& form) {
        // The filter module's slot editor from the program folder reads the slot it is given.
        for (const char* caption : {"Filter Slot #3", "Global Filter Slot #1"}) {
            // Counted before the click, so that the wait below ends with the window of this click
            // and not with that of the previous round.
            const size_t opened = script.others.size();
            size_t from = Received().size();
            emit form.cxGridResult->itemClicked(RowOf(form, caption), Tforcheck::colLaunchModule);
            EXPECT_TRUE(sessiontest::RunEventsUntil([&] { return script.others.size() > opened && form.isEnabled(); }))
                << caption;
            for (const std::string& line : ReceivedSince(from))
                if (line.rfind("CONFIG SLOT DOWNLOAD", 0) == 0)
                    downloads.push_back(line);
        }
        form.close();
    });
    EXPECT_FALSE(CheckConfiguration(session.get(), 13, "slot-user", check, true));
    EXPECT_EQ(script.others, (std::vector<std::string>{"TforFilterRulesManager", "TforFilterRulesManager"}));
    // Both rows open the same window class, so only the download lines tell the two apart: the
    // type follows the module word, the number the slot of the finding.
    EXPECT_EQ(downloads, (std::vector<std::string>{"CONFIG SLOT DOWNLOAD type=filter config=3",
                             "CONFIG SLOT DOWNLOAD type=globalfilter config=1"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CheckExportsTest, ASlotExportTheLibraryLacksIsShownAndTheProgramGoesOn)
{
    // Only InitModule is asked for, so the library loads although it has no EditSlot; the lack
    // shows only when the slot handler is filled.
    static constexpr TModuleExport kExports[] = {{"InitModule"}};
    static constexpr TModuleDescription kNtp {"ntpmod.so", kExports, false, true};
    TModuleBinding binding(kNtp);
    ASSERT_TRUE(binding.LoadWithoutHalt(ProgramModuleHost(nullptr)));
    TSlotHandler handler;
    EXPECT_FALSE(FillSlotHandler(binding, handler, 326, kSlotKindFilter, TLookup::Shown));
    EXPECT_EQ(handler.EditSlot, nullptr);
    std::string name, comment;
    // Calling through the unfilled handler has to return false and not jump through the null
    // EditSlot.
    EXPECT_FALSE(EditSlotOf(handler, session.get(), name, comment, 3, nullptr));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages[0].text.find("Failed to map \"ntpmod.so.EditSlot\" procedure!"), std::string::npos)
        << ui.messages[0].text;
}

TEST_F(CheckExportsTest, TheDynamicDnsEditorGoesThroughItsBinding)
{
    // ddnsmod.so in the program folder binds without an error; a library
    // that is missing is covered by the test below.
    EXPECT_TRUE(CheckEditorAvailable(TCheckEditor::DynamicDNS));
    EXPECT_FALSE(CheckEditorDisabled(TCheckEditor::DynamicDNS));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CheckExportsTest, TheCallersBindingReachesTheLibrary)
{
    // As the mail setup module asks, through the library in the program folder.
    EXPECT_TRUE(ICheck::CheckConfiguration(
        session.get(), 12, "sales", "CONFIG COMMUNICATION EMAIL GROUP CHECK mailgroup=\"sales\"", true));
    // The store has no section for this group, and the check still succeeds with an empty answer.
    EXPECT_EQ(script.messages, std::vector<std::string>{"sales is not used"});
    // allowForce is false, so the removal goes out without the flag.
    EXPECT_TRUE(ICheck::CheckConfigurationAndDelete(
        session.get(), 13, "unused", "config cert check name=\"unused\"", "CONFIG CERT REMOVE unused", false, true));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG COMMUNICATION EMAIL GROUP CHECK mailgroup=\"sales\"",
                          "config cert check name=\"unused\"", "CONFIG CERT REMOVE unused"}));
}

TEST_F(CheckExportsTest, AModuleThatCannotBeBoundIsReportedOnceAndTheProgramGoesOn)
{
    static constexpr TModuleExport kMissingLibrary[] = {{"InitModule"}};
    // Asks for one more export than ntpmod.so has; the error has to name that one, as
    // "ntpmod.so.NoSuchExport".
    static constexpr TModuleExport kMissingExport[] = {{"InitModule"}, {"LaunchNTPConfiguration"}, {"NoSuchExport"}};
    struct Case {
        TModuleDescription description;
        const char* message;
    };
    const Case cases[] = {
        {{"nosuchmod.so", kMissingLibrary, false, true}, "Error loading module"},
        {{"ntpmod.so", kMissingExport, false, true}, "Failed to map \"ntpmod.so.NoSuchExport\" procedure!"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count below belongs to one binding.
        ui.messages.clear();
        TModuleBinding binding(c.description);
        EXPECT_FALSE(binding.LoadWithoutHalt(ProgramModuleHost(nullptr)));
        // The second attempt must fail as well, but without a message: the count of 1 below covers
        // both calls.
        EXPECT_FALSE(binding.LoadWithoutHalt(ProgramModuleHost(nullptr)));
        EXPECT_FALSE(binding.IsLoaded());
        EXPECT_TRUE(binding.Disabled());
        ASSERT_EQ(ui.messages.size(), 1u) << c.message;
        EXPECT_NE(ui.messages[0].text.find(c.message), std::string::npos) << ui.messages[0].text;
    }
}

} // namespace
