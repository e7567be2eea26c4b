// The SNMP configuration window on an emulated appliance: the settings shown
// (the community and passphrases masked), the rule of the send button, the
// checks before sending, a removed trap sent as its removal, and a window
// whose settings could not be read that never sends. With SNMP_PICTURES set,
// the pages and the trap editor are saved there as pictures
// (scripts/render.sh snmp). The trap editor and the trap wizard check their
// fields; a trap made in the wizard is sent as its addition.

#include "firewall/modules/Snmp/src/fSNMPConfiguration.h"
#include "firewall/modules/Snmp/src/FTrapConfigurationWizard.h"
#include "firewall/modules/Snmp/src/tests/SnmpFixture.h"

#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

namespace {

// Adds the window to the emulated appliance. A test calls Open, works on the widgets through form,
// and compares the lines received since mark. The form stays alive after it closes, so its result
// can still be read.
class SnmpWindowTest : public snmptest::SnmpTest {
protected:
    // The objects are loaded before the window is made, because trap destinations are host objects
    // and Host looks them up in the same list. The result of Fill is kept in loaded instead of
    // being asserted, since some tests need a window whose load failed.
    void Open(int version, const std::string& refused = {}, const std::vector<std::string>& rights = {})
    {
        TestApp();
        StartSnmpAppliance(version, refused, rights);
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        form = std::make_unique<TforSNMPConfiguration>(session.get());
        loaded = form->Fill();
        form->show();
        Settle();
        // Passes over the lines of the login, the object list and the load, so that later
        // comparisons hold just what the window sends.
        mark = Received().size();
    }
    void TearDown() override
    {
        // The window holds a pointer to the session, so it has to go before the base class ends
        // that session. Tests that loop over versions call this themselves between rounds.
        form.reset();
        SnmpTest::TearDown();
    }
    static void Settle() { sessiontest::RunEvents(30); }
    static void Picture(QWidget* widget, const char* name)
    {
        // Without the variable this does nothing, so ordinary runs write no files. With it,
        // pending events run first so that the widget is painted in its final state.
        if (const char* folder = std::getenv("SNMP_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    // Sends and answers the check's box, if any; the box's text.
    QString Send()
    {
        QString text;
        // The timer is set before the click because a message box runs its own event loop inside
        // click() and would otherwise wait for an answer. If no box opened, the timer is deleted
        // before text, which it fills, goes out of scope; if it is already gone, the QPointer is
        // null and the delete does nothing.
        QPointer<QTimer> answer = AcceptNextMessageBox(text);
        form->bOK->click();
        Settle();
        delete answer.data();
        return text;
    }
    TFWObjectV2* Host(const char* name) const
    {
        return session->GetObjectList().FindObjectOfKinds(name, KindSet({fwoHOST}));
    }
    // A complete v3 trap on nms5.
    TTrapRow V3Row() const
    {
        TTrapRow row;
        row.Version = "V3";
        row.Host = Host("nms5");
        row.HostName = "nms5";
        row.SecurityName = "watcher";
        row.EngineID = "80001F8880";
        row.SecurityLevel = "authPriv";
        row.AuthPass = "trap-pass-1";
        row.PrivPass = "trap-pass-2";
        return row;
    }
    // Fills each passphrase and its confirmation alike, so the two never differ here; a test of a
    // mismatch has to set one field by itself.
    static void SetTrapPassphrases(TTrapFields& f, const char* auth, const char* priv)
    {
        f.leEnterAuthPass->setText(auth);
        f.leConfirmAuthPass->setText(auth);
        f.leEnterPrivPass->setText(priv);
        f.leConfirmPrivPass->setText(priv);
    }
    void SetPassphrases(const char* auth, const char* priv)
    {
        form->leAuthenticationPassphrase->setText(auth);
        form->leConfirmAuthenticationPassphrase->setText(auth);
        form->lePrivPassphrase->setText(priv);
        form->leConfirmPrivPassphrase->setText(priv);
    }

    std::unique_ptr<TforSNMPConfiguration> form;
    bool loaded = false;
};

// The expected texts are the fixture's values. Masking shows in the echo mode alone: text() still
// returns the plain community.
TEST_F(SnmpWindowTest, ShowsTheSettingsWithTheSecretsMasked)
{
    Open(7);
    ASSERT_TRUE(loaded) << Trace();
    EXPECT_EQ(form->bOK->text(), "&Send");
    // Send is enabled although nothing was edited, since sending unchanged settings still
    // activates them.
    EXPECT_TRUE(form->bOK->isEnabled());
    EXPECT_TRUE(form->cbEnableSNMP->isChecked());
    EXPECT_TRUE(form->gbeV1andV2->isChecked());
    EXPECT_EQ(form->NeCommunity->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->NeCommunity->text(), "pub lic");
    EXPECT_EQ(form->leAuthenticationPassphrase->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form->gbeV3->isChecked());
    EXPECT_TRUE(form->RbMd5->isChecked());
    EXPECT_TRUE(form->rbAES->isChecked());
    EXPECT_EQ(form->NeLocation->text(), "Server room 2");
    Picture(form.get(), "snmp-global.png");
    form->pcMain->setCurrentWidget(form->tsTraps);
    // Fatal on purpose of the loop below, which dereferences topLevelItem(i) for the indexes 0 to
    // 3.
    ASSERT_EQ(form->grTrap->topLevelItemCount(), 4);
    // The list runs by version, v1 first, and a v2 trap is shown as V2c while its commands say V2.
    const char* rows[][3] = {{"nms1", "162", "V1"}, {"nms2", "1162", "V1"}, {"nms3", "162", "V2c"}, {"nms4", "162", "V3"}};
    for (int i = 0; i < 4; ++i)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(form->grTrap->topLevelItem(i)->text(column), rows[i][column]) << i << " " << column;
    Picture(form.get(), "snmp-traps.png");
    form->pcMain->setCurrentWidget(form->tsAlarms);
    EXPECT_TRUE(form->GbeZel->isChecked());
    EXPECT_TRUE(form->GbeZel->isEnabled());
    EXPECT_FALSE(form->gbeEvents->isChecked());
    Picture(form.get(), "snmp-alarms.png");
    // Starts as true so that the check passes only if IsModified really writes false.
    bool modified = true;
    form->IsModified(modified);
    EXPECT_FALSE(modified);
}

TEST_F(SnmpWindowTest, SendNeedsValidPassphrases)
{
    Open(6);
    // A passphrase needs at least eight characters: seven77 has seven and is refused, eight888 has
    // eight and is enough. The privacy passphrase may be empty, but once begun it falls under the
    // same limit, so p and priv777 disable Send.
    const struct {
        const char* auth;
        const char* priv;
        bool enabled;
    } cases[] = {
        {"seven77", "", false}, {"eight888", "", true}, {"eight888", "p", false},
        {"eight888", "priv777", false}, {"eight888", "priv8888", true},
    };
    for (const auto& c : cases) {
        SetPassphrases(c.auth, c.priv);
        EXPECT_EQ(form->bOK->isEnabled(), c.enabled) << c.auth << " / " << c.priv;
    }
    // The confirmation is long enough and both privacy fields are still valid from the last case,
    // so the one differing character is what disables Send.
    form->leConfirmAuthenticationPassphrase->setText("eight889");
    EXPECT_FALSE(form->bOK->isEnabled());
    // With the agent off nothing else is asked.
    form->cbEnableSNMP->click();
    EXPECT_TRUE(form->bOK->isEnabled());
    // Switching the agent off also disables the access fields, and the mismatch left in them no
    // longer counts.
    EXPECT_FALSE(form->NeCommunity->isEnabled());
}

TEST_F(SnmpWindowTest, EnablingTheAgentWithoutAccessChecksV3)
{
    Open(5);
    // The fixture's agent is on, so this first click switches it off and the click further down
    // switches it on again, with both kinds of access unchecked in between.
    form->cbEnableSNMP->click();
    form->gbeV1andV2->setChecked(false);
    form->gbeV3->setChecked(false);
    form->cbEnableSNMP->click();
    // An agent that is on needs some access; with neither chosen the window picks v3 rather than
    // the community.
    EXPECT_TRUE(form->gbeV3->isChecked());
    // Command set 5 has no AES.
    EXPECT_TRUE(form->rbDES->isChecked());
    EXPECT_FALSE(form->rbAES->isEnabled());
    EXPECT_FALSE(form->GbeZel->isEnabled());
}

TEST_F(SnmpWindowTest, UnchangedSettingsSendOnlyTheActivation)
{
    // On command set 5 the window shows DES where the appliance reports no algorithm.
    for (int version : {5, 7}) {
        SCOPED_TRACE(version);
        Open(version);
        // An empty text means that no message box opened, so the checks passed without a question.
        EXPECT_EQ(Send(), "");
        EXPECT_EQ(form->result(), QDialog::Accepted);
        // With version 5 the DES shown differs from the AES that was loaded, yet no USERV3 line
        // may follow from it: a default of the window is not an edit.
        EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG SNMP ACTIVATE"}));
        TearDown();
    }
}

TEST_F(SnmpWindowTest, ChecksBeforeSending)
{
    Open(6);
    form->NeContact->clear();
    // A failed check names the field and brings its page to the front, and the window stays open
    // for the correction.
    EXPECT_EQ(Send().toStdString(), "Contact : field cannot be empty.\nYou must correct error to validate");
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsGlobal);
    // The contact is put back because the checks stop at the first fault; otherwise the duplicate
    // below would not be reached.
    form->NeContact->setText("noc@example.net");
    // A second v1 destination on nms1.
    form->NewTrap = [this](TTrapRow& row) {
        row.Host = session->GetObjectList().FindObjectOfKinds("nms1", KindSet({fwoHOST}));
        row.Community = "again";
        return true;
    };
    form->AddTrap();
    EXPECT_EQ(Send(), "Duplicated Host/Trap version.");
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsTraps);
    // Mark has not moved since Open, so this covers both refused attempts.
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

TEST_F(SnmpWindowTest, ARemovedTrapIsSentAsItsRemoval)
{
    Open(6);
    // Row 1 is nms2, the second v1 trap. Removing it changes the window's rows only; the command
    // goes out with Send.
    form->grTrap->setCurrentItem(form->grTrap->topLevelItem(1));
    form->btRemove->click();
    EXPECT_EQ(Send(), "");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG SNMP TRAP V1 REMOVE host=nms2", "CONFIG SNMP ACTIVATE"}));
}

TEST_F(SnmpWindowTest, SettingsThatCannotBeReadAreNeverSent)
{
    Open(6, "CONFIG SNMP TRAP V1 SHOW");
    EXPECT_FALSE(loaded);
    // The appliance has the agent on, so the unchecked box is a default and not a setting. Sending
    // it would switch the agent off, which is why Send is disabled.
    EXPECT_FALSE(form->cbEnableSNMP->isChecked());
    EXPECT_FALSE(form->bOK->isEnabled());
}

TEST_F(SnmpWindowTest, WithoutTheModifyRightNothingCanBeSent)
{
    // The administrator holds the right base alone, which is enough to read the settings but not
    // to send them.
    Open(6, {}, {"base"});
    ASSERT_TRUE(loaded) << Trace();
    EXPECT_EQ(form->NeLocation->text(), "Server room 2");
    EXPECT_FALSE(form->bOK->isEnabled());
    // The edit is real, but it could not be sent, so it must not count as a modification.
    form->NeContact->setText("someone else");
    bool modified = true;
    form->IsModified(modified);
    EXPECT_FALSE(modified); // Cancel asks nothing
}

TEST_F(SnmpWindowTest, TheTrapEditorShowsTheFieldsOfItsVersion)
{
    Open(6);
    TTrapRow row;
    row.Host = Host("nms5");
    row.Version = "V1";
    TforTrap editor(session.get(), row, form.get());
    TTrapFields& f = *editor.Fields;
    editor.show();
    Settle();
    EXPECT_TRUE(f.neCommunity->isVisible());
    EXPECT_FALSE(f.gbAuth->isVisible());
    f.cbVersion->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is emitted by hand so that the editor switches its fields to V3, index 2.
    emit f.cbVersion->activated(2);
    Settle();
    // V3 selects authentication and privacy: both passphrase pairs are needed.
    EXPECT_TRUE(f.gbPriv->isVisible());
    EXPECT_FALSE(editor.bOK->isEnabled());
    f.neSecurityName->setText("watcher");
    f.neEngineID->setText("80001F8880");
    // The same passphrase for authentication and privacy is accepted; what enables OK is that both
    // pairs are filled and confirmed.
    SetTrapPassphrases(f, "trap-pass-1", "trap-pass-1");
    EXPECT_TRUE(editor.bOK->isEnabled());
    Picture(&editor, "snmp-trap-editor.png");
    EXPECT_TRUE(editor.CheckTrap());
    const TTrapRow edited = editor.Row();
    EXPECT_EQ(edited.SecurityLevel, "authPriv");
    EXPECT_EQ(edited.PrivPass, "trap-pass-1");
    EXPECT_EQ(edited.AuthType, "MD5");
    // Down to no authentication: both passphrases are dropped.
    f.rgSecurityLevel->button(0)->click();
    EXPECT_TRUE(editor.bOK->isEnabled());
    EXPECT_EQ(editor.Row().AuthPass, "");
    EXPECT_EQ(editor.Row().PrivPass, "");
}

TEST_F(SnmpWindowTest, TheTrapEditorChecksItsFields)
{
    Open(6);
    // The common end of the messages for an empty field; a case puts the name of the field in
    // front. Port 0 is reported this way too.
    const std::string empty = " field cannot be empty.\nYou must correct error to validate";
    const struct Case {
        const char* name;
        bool host;
        std::function<void(TTrapFields&)> change;
        std::string message; // empty: the trap is taken
    } cases[] = {
        {"valid v3", true, [](TTrapFields&) {}, ""},
        {"no host", false, [](TTrapFields&) {}, "You must select an host to collect trap"},
        {"port 0", true, [](TTrapFields& f) { f.neport->setValue(0); }, "Port" + empty},
        {"no authentication passphrase", true,
         [](TTrapFields& f) {
             // Button 1 is authentication without privacy, so the missing privacy passphrase is no
             // fault and the message has to be about authentication.
             f.rgSecurityLevel->button(1)->click();
             SetTrapPassphrases(f, "", "");
         },
         "You must enter an authentication passphrase"},
        {"no security name", true, [](TTrapFields& f) { f.neSecurityName->clear(); }, "Security name" + empty},
        {"no engine ID", true, [](TTrapFields& f) { f.neEngineID->clear(); }, "Engine ID" + empty},
        {"quote in the privacy passphrase", true,
         [](TTrapFields& f) { SetTrapPassphrases(f, "trap-pass-1", "trap\"pass"); },
         "Char \" is not allowed in password!"},
        {"tab in the authentication passphrase", true,
         [](TTrapFields& f) { SetTrapPassphrases(f, "trap\tpass", "trap-pass-1"); },
         "Char \t is not allowed in password!"},
        {"v1 without community", true,
         [](TTrapFields& f) {
             // Index 0 is V1. Setting it in code emits no activated signal, so ShowVersion is
             // called directly to bring up the community field, which V3Row leaves empty.
             f.cbVersion->setCurrentIndex(0);
             f.ShowVersion(true);
         },
         "Community" + empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTrapRow row = V3Row();
        if (!c.host)
            row.Host = nullptr;
        TforTrap editor(session.get(), row, form.get());
        editor.show();
        Settle();
        c.change(*editor.Fields);
        QString text;
        QPointer<QTimer> answer = AcceptNextMessageBox(text);
        // The check is called directly rather than through OK, which is disabled while passphrases
        // are missing. It must succeed exactly when the case expects no message.
        EXPECT_EQ(editor.CheckTrap(), c.message.empty());
        delete answer.data();
        EXPECT_EQ(text.toStdString(), c.message);
    }
}

TEST_F(SnmpWindowTest, TheTrapWizardAddsAV3Trap)
{
    Open(6);
    // AddTrap calls this function, so the whole wizard runs inside it. Row is taken into the
    // window's list only when it returns true.
    form->NewTrap = [this](TTrapRow& row) {
        TforTrapConfigurationWizard wizard(session.get(), row, form.get());
        TTrapFields& f = *wizard.Fields;
        // Stands in for the object picker that the host button opens, and answers with nms5 as if
        // it had been chosen there.
        f.SelectObjects = [this](TFWObjectV2Select& request) {
            request.Objects = {Host("nms5")};
            return true;
        };
        wizard.show();
        Settle();
        EXPECT_EQ(f.neport->value(), 162);
        f.cbVersion->setCurrentIndex(2);
        f.bhost->click();
        Picture(&wizard, "snmp-trap-wizard-main.png");
        wizard.bNext->click();
        Settle();
        EXPECT_EQ(wizard.PageIndex(), 1);
        // V3 starts at authentication and privacy, Finish waiting for both passphrases.
        EXPECT_EQ(f.rgSecurityLevel->checkedId(), 2);
        EXPECT_FALSE(wizard.bNext->isEnabled());
        f.neSecurityName->setText("watcher2");
        f.neEngineID->setText("80001F8881");
        f.rbAuthSha->setChecked(true);
        f.rbPrivAes->setChecked(true);
        // The blanks in the first passphrase are allowed, because it is sent between quotes and
        // arrives whole.
        SetTrapPassphrases(f, "auth pass 2", "priv-pass-2");
        EXPECT_TRUE(wizard.bNext->isEnabled());
        Picture(&wizard, "snmp-trap-wizard-detail.png");
        wizard.bNext->click();
        Settle();
        // A wizard that was not finished adds nothing, and the count of five rows below then
        // fails: four from the fixture and the new one.
        if (wizard.result() != QDialog::Accepted)
            return false;
        row = wizard.Row();
        return true;
    };
    form->AddTrap();
    ASSERT_EQ(form->grTrap->topLevelItemCount(), 5);
    EXPECT_EQ(Send(), "");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{
                                       "CONFIG SNMP TRAP V3 ADD host=nms5 Port=162 SecurityName=watcher2 "
                                       "engineID=80001F8881 SecurityLevel=authPriv authtype=SHA "
                                       "AuthPass=\"auth pass 2\" PrivType=AES PrivPass=\"priv-pass-2\"",
                                       "CONFIG SNMP ACTIVATE"}));
}

TEST_F(SnmpWindowTest, TheTrapWizardChecksEachPage)
{
    Open(6);
    const std::string empty = " field cannot be empty.\nYou must correct error to validate";
    // First is run after a host was picked on page 0, second only if the wizard moves on to page
    // 1. The page and the message together show which check stopped it.
    const struct Case {
        const char* name;
        bool host;
        std::function<void(TTrapFields&)> first;  // before Next on the first page
        std::function<void(TTrapFields&)> second; // before Finish
        int page;                                 // where the wizard stays (2: finished)
        std::string message;
    } cases[] = {
        {"no host", false, [](TTrapFields&) {}, [](TTrapFields&) {}, 0, "You must select an host to collect trap"},
        {"port 0", true, [](TTrapFields& f) { f.neport->setValue(0); }, [](TTrapFields&) {}, 0, "Port" + empty},
        {"v2c without community", true, [](TTrapFields& f) { f.cbVersion->setCurrentIndex(1); },
         [](TTrapFields&) {}, 1, "Community" + empty},
        {"v2c", true, [](TTrapFields& f) { f.cbVersion->setCurrentIndex(1); },
         [](TTrapFields& f) { f.neCommunity->setText("traps9"); }, 2, ""},
        {"v3 without security name", true, [](TTrapFields& f) { f.cbVersion->setCurrentIndex(2); },
         [](TTrapFields& f) {
             f.neEngineID->setText("80001F8881");
             SetTrapPassphrases(f, "trap-pass-1", "trap-pass-2");
         },
         1, "Security name" + empty},
        {"v3 without engine ID", true, [](TTrapFields& f) { f.cbVersion->setCurrentIndex(2); },
         [](TTrapFields& f) {
             f.neSecurityName->setText("watcher2");
             SetTrapPassphrases(f, "trap-pass-1", "trap-pass-2");
         },
         1, "Engine ID" + empty},
        {"v3 with a quote", true, [](TTrapFields& f) { f.cbVersion->setCurrentIndex(2); },
         [](TTrapFields& f) {
             f.neSecurityName->setText("watcher2");
             f.neEngineID->setText("80001F8881");
             SetTrapPassphrases(f, "trap\"pass", "trap-pass-2");
         },
         1, "Char \" is not allowed in password!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TforTrapConfigurationWizard wizard(session.get(), TTrapRow(), form.get());
        TTrapFields& f = *wizard.Fields;
        // Returning false acts as a cancelled choice: the object is filled in, but the wizard must
        // not take it.
        f.SelectObjects = [&](TFWObjectV2Select& request) {
            request.Objects = {Host("nms5")};
            return c.host;
        };
        wizard.show();
        Settle();
        f.bhost->click();
        c.first(f);
        QString text;
        // One prepared answer is enough for both pages, because a case meets one message box at
        // most: a fault on page 0 keeps the wizard from reaching page 1.
        QPointer<QTimer> answer = AcceptNextMessageBox(text);
        wizard.bNext->click();
        Settle();
        // A case that fails on the first page stays at index 0 and skips this part, so its second
        // step is not run on hidden fields.
        if (wizard.PageIndex() == 1) {
            c.second(f);
            wizard.bNext->click();
            Settle();
        }
        delete answer.data();
        EXPECT_EQ(text.toStdString(), c.message);
        // An accepted wizard counts as 2 whatever page it shows, since the pages themselves have
        // the indexes 0 and 1.
        EXPECT_EQ(wizard.result() == QDialog::Accepted ? 2 : wizard.PageIndex(), c.page);
        if (c.page == 2) {
            const TTrapRow row = wizard.Row();
            EXPECT_EQ(row.Version, "V2c");
            EXPECT_EQ(row.Community, "traps9");
            EXPECT_EQ(row.HostName, "nms5");
            EXPECT_EQ(row.Port, 162);
        }
    }
    // Back from the second page, Next is free again.
    TforTrapConfigurationWizard wizard(session.get(), TTrapRow(), form.get());
    wizard.Fields->SelectObjects = [this](TFWObjectV2Select& request) {
        request.Objects = {Host("nms5")};
        return true;
    };
    wizard.show();
    wizard.Fields->bhost->click();
    wizard.Fields->cbVersion->setCurrentIndex(2);
    wizard.bNext->click();
    // V3 asks for passphrases on the second page, so the button is disabled there. That state must
    // not be carried back, or the first page could not be left again.
    EXPECT_FALSE(wizard.bNext->isEnabled());
    wizard.bPrevious->click();
    EXPECT_EQ(wizard.PageIndex(), 0);
    EXPECT_TRUE(wizard.bNext->isEnabled());
}

} // namespace
