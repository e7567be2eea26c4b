// The SNMP configuration window on an emulated appliance: the settings shown
// (the community and passphrases masked), the rule of the send button, the
// checks before sending, a removed trap sent as its removal, and a window
// whose settings could not be read that never sends. With SNMP_PICTURES set,
// the pages and the trap editor are saved there as pictures
// (scripts/render-snmp.sh).

#include "firewall/modules/Snmp/src/fSNMPConfiguration.h"
#include "firewall/modules/Snmp/src/tests/SnmpFixture.h"

#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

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

namespace {

class SnmpWindowTest : public snmptest::SnmpTest {
protected:
    void Open(int version, const std::string& refused = {}, const std::vector<std::string>& rights = {})
    {
        TestApp();
        StartSnmpAppliance(version, refused, rights);
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        form = std::make_unique<TforSNMPConfiguration>(session.get());
        loaded = form->Fill();
        form->show();
        Settle();
        mark = Received().size();
    }
    void TearDown() override
    {
        form.reset();
        SnmpTest::TearDown();
    }
    static void Settle() { sessiontest::RunEvents(30); }
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("SNMP_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    // Sends and answers the check's box, if any; the box's text.
    QString Send()
    {
        QString text;
        QPointer<QTimer> answer = AcceptNextMessageBox(text);
        form->bOK->click();
        Settle();
        delete answer.data();
        return text;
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

TEST_F(SnmpWindowTest, ShowsTheSettingsWithTheSecretsMasked)
{
    Open(7);
    ASSERT_TRUE(loaded) << Trace();
    EXPECT_EQ(form->bOK->text(), "&Send");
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
    ASSERT_EQ(form->grTrap->topLevelItemCount(), 4);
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
    bool modified = true;
    form->IsModified(modified);
    EXPECT_FALSE(modified);
}

TEST_F(SnmpWindowTest, SendNeedsValidPassphrases)
{
    Open(6);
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
    form->leConfirmAuthenticationPassphrase->setText("eight889");
    EXPECT_FALSE(form->bOK->isEnabled());
    // With the agent off nothing else is asked.
    form->cbEnableSNMP->click();
    EXPECT_TRUE(form->bOK->isEnabled());
    EXPECT_FALSE(form->NeCommunity->isEnabled());
}

TEST_F(SnmpWindowTest, EnablingTheAgentWithoutAccessChecksV3)
{
    Open(5);
    form->cbEnableSNMP->click();
    form->gbeV1andV2->setChecked(false);
    form->gbeV3->setChecked(false);
    form->cbEnableSNMP->click();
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
        EXPECT_EQ(Send(), "");
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG SNMP ACTIVATE"}));
        TearDown();
    }
}

TEST_F(SnmpWindowTest, ChecksBeforeSending)
{
    Open(6);
    form->NeContact->clear();
    EXPECT_EQ(Send().toStdString(), "Contact : field cannot be empty.\nYou must correct error to validate");
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsGlobal);
    form->NeContact->setText("noc@example.net");
    // A second v1 destination on nms1.
    form->EnterTrap = [this](TTrapRow& row) {
        row.Host = session->GetObjectList().FindObjectOfKinds("nms1", KindSet({fwoHOST}));
        row.Community = "again";
        return true;
    };
    form->AddTrap();
    EXPECT_EQ(Send(), "Duplicated Host/Trap version.");
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsTraps);
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

TEST_F(SnmpWindowTest, ARemovedTrapIsSentAsItsRemoval)
{
    Open(6);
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
    EXPECT_FALSE(form->cbEnableSNMP->isChecked());
    EXPECT_FALSE(form->bOK->isEnabled());
}

TEST_F(SnmpWindowTest, WithoutTheModifyRightNothingCanBeSent)
{
    Open(6, {}, {"base"});
    ASSERT_TRUE(loaded) << Trace();
    EXPECT_EQ(form->NeLocation->text(), "Server room 2");
    EXPECT_FALSE(form->bOK->isEnabled());
    form->NeContact->setText("someone else");
    bool modified = true;
    form->IsModified(modified);
    EXPECT_FALSE(modified); // Cancel asks nothing
}

TEST_F(SnmpWindowTest, TheTrapEditorShowsTheFieldsOfItsVersion)
{
    Open(6);
    TTrapRow row;
    row.Host = session->GetObjectList().FindObjectOfKinds("nms5", KindSet({fwoHOST}));
    row.Version = "V1";
    TforTrap editor(session.get(), row, form.get());
    editor.show();
    Settle();
    EXPECT_TRUE(editor.neCommunity->isVisible());
    EXPECT_FALSE(editor.gbAuth->isVisible());
    editor.cbVersion->setCurrentIndex(2);
    emit editor.cbVersion->activated(2);
    Settle();
    // V3 selects authentication and privacy: both passphrase pairs are needed.
    EXPECT_TRUE(editor.gbPriv->isVisible());
    EXPECT_FALSE(editor.bOK->isEnabled());
    editor.neSecurityName->setText("watcher");
    editor.neEngineID->setText("80001F8880");
    for (QLineEdit* edit : {editor.leEnterAuthPass, editor.leConfirmAuthPass, editor.leEnterPrivPass,
                            editor.leConfirmPrivPass})
        edit->setText("trap-pass-1");
    EXPECT_TRUE(editor.bOK->isEnabled());
    Picture(&editor, "snmp-trap-editor.png");
    EXPECT_TRUE(editor.CheckTrap());
    const TTrapRow edited = editor.Row();
    EXPECT_EQ(edited.SecurityLevel, "authPriv");
    EXPECT_EQ(edited.PrivPass, "trap-pass-1");
    EXPECT_EQ(edited.AuthType, "MD5");
    QString text;
    QPointer<QTimer> answer = AcceptNextMessageBox(text);
    editor.leEnterAuthPass->setText("trap\"pass");
    editor.leConfirmAuthPass->setText("trap\"pass");
    EXPECT_FALSE(editor.CheckTrap());
    delete answer.data();
    EXPECT_EQ(text, "Char \" is not allowed in password!");
}

} // namespace
