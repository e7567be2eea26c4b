// The NTP configuration window on an emulated appliance: the settings shown
// with the key data masked until revealed, the checks before sending, a
// changed key sent as its removal and addition, a refused command that keeps
// the window open with its edits, the key limit, a server chosen twice, and
// the key dialog's input rules. With NTP_PICTURES set, the window and the
// dialog are saved there as pictures (scripts/render.sh ntp).

#include "firewall/modules/Ntp/src/fNTPConfiguration.h"
#include "firewall/modules/Ntp/src/tests/NtpFixture.h"

#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>

namespace {

// Opens the window on the emulated appliance for each test. Tests act on its public controls, or
// replace SelectObjects and EnterKey to avoid the modal dialogs, then compare the edited settings
// and the lines received since mark.
class NtpWindowTest : public ntptest::NtpTest {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        TestApp();
        StartNtpAppliance();
        // The window works with the objects that its servers name, so the object list is loaded
        // before it opens.
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        Open();
    }
    void Open()
    {
        form = std::make_unique<TforNTPConfig>(session.get());
        ASSERT_TRUE(form->LoadConfiguration()) << Trace();
        form->show();
        Settle();
        // Taken after the load, so that a test's expected lines begin with what it sends itself.
        mark = Received().size();
    }
    void TearDown() override
    {
        // The window holds a plain pointer to the session, so it goes before the base class ends
        // that session.
        form.reset();
        NtpTest::TearDown();
    }
    static void Settle() { sessiontest::RunEvents(30); }
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("NTP_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    QComboBox* KeyCell(int row) const
    {
        // The key column shows a combo box set on the item, so the item's own text is not what the
        // user sees there.
        return qobject_cast<QComboBox*>(form->grServers->itemWidget(form->grServers->topLevelItem(row), 2));
    }
    TFWObjectV2* Object(const char* name) const
    {
        return session->GetObjectList().FindObjectOfKinds(name, KindSet({fwoHOST, fwoRANGE, fwoGROUP}));
    }
    // Sends and answers the check's box, if any; the box's text.
    QString Send()
    {
        QString text;
        // Armed before the click, because a modal box holds up the click until it is answered.
        QPointer<QTimer> answer = AcceptNextMessageBox(text);
        form->bOK->click();
        Settle();
        // Without a box the timer is still waiting and would later write to the local text, so it
        // is removed here. If it has already gone, the QPointer is null and the delete does
        // nothing.
        delete answer.data();
        return text;
    }

    std::unique_ptr<TforNTPConfig> form;
};

// The mask is eight bullets for data of six characters, and the one check box reveals all the
// rows.
TEST_F(NtpWindowTest, ShowsTheSettingsWithTheKeyDataMasked)
{
    EXPECT_EQ(form->bOK->text(), "&Send");
    EXPECT_TRUE(form->cbNTP->isChecked());
    EXPECT_FALSE(form->cbAllowUnauthentifiedServers->isChecked());
    ASSERT_EQ(form->grServers->topLevelItemCount(), 2);
    EXPECT_EQ(form->grServers->topLevelItem(0)->text(0), "ntp1");
    EXPECT_EQ(form->grServers->topLevelItem(1)->text(1), "host");
    EXPECT_EQ(KeyCell(0)->currentText(), "3");
    EXPECT_EQ(KeyCell(1)->currentText(), "none");
    Picture(form.get(), "ntp-servers.png");

    form->pcMain->setCurrentWidget(form->tsKeys);
    ASSERT_EQ(form->grKeys->topLevelItemCount(), 2);
    EXPECT_EQ(form->grKeys->topLevelItem(0)->text(1), QString(8, QChar(0x2022))); // not even its length
    Picture(form.get(), "ntp-keys.png");
    form->cbShowKeys->click();
    EXPECT_EQ(form->grKeys->topLevelItem(0)->text(1), "s3cr3t");
    EXPECT_EQ(form->grKeys->topLevelItem(1)->text(1), "k7data");
}

// Clears one fault after another until the settings can be sent: a server without a key, a server
// whose key is gone, then an empty server list. Each refusal leaves the window open, and nothing
// reaches the appliance before the last Send.
TEST_F(NtpWindowTest, SendChecksTheSettingsFirst)
{
    // As loaded, the pool server has no key and unauthenticated servers are refused.
    EXPECT_EQ(Send(), "You must select a key if the option \"Allow unauthenticated servers\" is not activated !");
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsServers);
    EXPECT_EQ(form->grServers->currentItem(), form->grServers->topLevelItem(1));
    EXPECT_TRUE(form->isVisible());

    form->cbAllowUnauthentifiedServers->click();
    form->pcMain->setCurrentWidget(form->tsKeys);
    form->grKeys->setCurrentItem(form->grKeys->topLevelItem(0));
    // Removing key 3 does not touch ntp1, which still names it. The fault is therefore found on
    // the servers tab, although the edit was made on the keys tab.
    form->bKeysRemove->click();
    EXPECT_EQ(KeyCell(0)->currentText(), "3 (invalid)");
    EXPECT_EQ(Send(), "This key is invalid! (key length must be between 1 and 8)");
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsServers);

    for (int i = 0; i < 2; ++i) {
        // Row 0 both times, since the second server moves up once the first is removed.
        form->grServers->setCurrentItem(form->grServers->topLevelItem(0));
        form->bServersRemove->click();
    }
    EXPECT_EQ(Send(), "You cannot activate NTP with an empty server list!");
    // An empty server list is a fault only while NTP is enabled, so switching it off lets the
    // settings go.
    form->cbNTP->click();
    EXPECT_FALSE(form->bServersAdd->isEnabled());
    EXPECT_EQ(Send(), "");
    EXPECT_EQ(form->result(), mrOk);
    // The differences of all the edits go out in the fixed order of Apply, not in the order of the
    // clicks. Key 7 was not touched and has no line.
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG NTP ADVANCED allowUnauth=on", "CONFIG NTP KEY REMOVE 3",
                                        "CONFIG NTP SERVER REMOVE ntp1", "CONFIG NTP SERVER REMOVE Global_pool",
                                        "CONFIG NTP STATE off", "CONFIG NTP ACTIVATE"}));
}

TEST_F(NtpWindowTest, AChangedKeyIsRemovedAndAddedAgain)
{
    // The pool server has no key, so without this the check would stop the sending before any key
    // command.
    form->cbAllowUnauthentifiedServers->click();
    form->EnterKey = [](const TNTPProperty&, const TNTPKey* key) {
        EXPECT_EQ(key->KeyNum, 3);
        return std::optional<TNTPKey>(TNTPKey{3, "n3wKey"});
    };
    // The row's present key is handed to EnterKey, and the answer replaces it in the edited
    // settings. ntp1 uses the same number 3 and is not sent again.
    form->EditKey(0);
    EXPECT_TRUE(form->windowTitle().endsWith(" *"));
    EXPECT_EQ(Send(), "");
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG NTP ADVANCED allowUnauth=on", "CONFIG NTP KEY REMOVE 3",
                                        "CONFIG NTP KEY ADD md5-ascii=\"n3wKey\" keynum=3", "CONFIG NTP ACTIVATE"}));
}

TEST_F(NtpWindowTest, ARefusedCommandKeepsTheWindowAndItsEdits)
{
    // Meanwhile key 5 was made on the appliance.
    TNTPCmd other(session.get());
    // Goes straight to the appliance, so the open window does not know of it and still offers 5 as
    // a free number.
    ASSERT_TRUE(other.AddKey({5, "theirs"}));
    form->cbAllowUnauthentifiedServers->click();
    form->EnterKey = [](const TNTPProperty& property, const TNTPKey*) {
        EXPECT_TRUE(property.HasKeyNum(3));
        return std::optional<TNTPKey>(TNTPKey{5, "mine"});
    };
    form->AddKey();
    mark = Received().size();
    // An empty text says only that the check found no fault. The refusal shows in the window
    // staying open and in its result.
    EXPECT_EQ(Send(), "");
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->result(), mrOk);
    EXPECT_TRUE(form->Edited().HasKey({5, "mine"}));
    EXPECT_TRUE(form->Edited().AllowUnauth);

    // What went out stays out; sending again sends the rest.
    EXPECT_EQ(Send(), "");
    EXPECT_EQ(form->result(), mrOk);
    // This start also matches the key lists read by the loads and the refused addition, so only
    // the last two lines are compared.
    const std::vector<std::string> sent = ReceivedStartingWith("CONFIG NTP KEY");
    EXPECT_EQ(std::vector<std::string>(sent.end() - 2, sent.end()),
              (std::vector<std::string>{"CONFIG NTP KEY REMOVE 5", "CONFIG NTP KEY ADD md5-ascii=\"mine\" keynum=5"}));
}

TEST_F(NtpWindowTest, ANewKeyNumberLeavesItsServersInvalid)
{
    auto* number = qobject_cast<QComboBox*>(form->grKeys->itemWidget(form->grKeys->topLevelItem(0), 0));
    ASSERT_NE(number, nullptr);
    // The row's own number, then the free ones.
    EXPECT_EQ(number->itemText(0), "3");
    EXPECT_EQ(number->itemText(1), "1");
    // Its own number 3 and the 13 that neither key uses: 15 - 2 + 1 = 14.
    EXPECT_EQ(number->count(), 14);
    number->setCurrentIndex(2);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit number->activated(2);
    Settle();
    EXPECT_EQ(form->Edited().Keys[0], (TNTPKey{2, "s3cr3t"}));
    // The server does not follow its key to number 2: it keeps 3, which no key has any more.
    EXPECT_EQ(KeyCell(0)->currentText(), "3 (invalid)");
    EXPECT_TRUE(form->windowTitle().endsWith(" *"));
}

TEST_F(NtpWindowTest, FifteenKeysAreTheLimit)
{
    int asked = 0;
    // front() needs at least one free number. The limit must therefore be checked before EnterKey
    // is called, which the count of 13 confirms at the end.
    form->EnterKey = [&asked](const TNTPProperty& property, const TNTPKey*) {
        ++asked;
        return std::optional<TNTPKey>(TNTPKey{property.FreeKeyNums().front(), "k"});
    };
    // Two keys are loaded, so 13 more make 15.
    for (int i = 0; i < 13; ++i)
        form->AddKey();
    EXPECT_EQ(asked, 13);
    EXPECT_EQ(form->Edited().Keys.size(), 15u);
    QString refusal;
    AcceptNextMessageBox(refusal);
    form->AddKey();
    EXPECT_EQ(refusal, "The NTP keys number is limited to 15");
    EXPECT_EQ(asked, 13);
}

// Three objects are chosen, the first already a server. It is refused with a message while the
// other two are added, each without a key and with a type taken from its object. The group is
// accepted although ntp1 is one of its members.
TEST_F(NtpWindowTest, AServerChosenTwiceIsRefusedAndTheOthersAdded)
{
    std::vector<TFWObjectV2*> hidden;
    form->SelectObjects = [&](TFWObjectV2Select& request) {
        // The objects of both present servers are passed as hidden, yet the answer names one of
        // them, so AddServers has to check the choice itself.
        hidden = request.HiddenObjects;
        request.Objects = {Object("NTP1"), Object("lab"), Object("timeservers")};
        return true;
    };
    // The existing object in another case: the appliance names it "ntp1".
    Object("ntp1")->SetName("NTP1");
    QString refusal;
    AcceptNextMessageBox(refusal);
    form->AddServers();
    Settle();
    EXPECT_EQ(refusal, "This server is already used. You must pick another one.");
    EXPECT_EQ(hidden.size(), 2u);
    ASSERT_EQ(form->Edited().Servers.size(), 4u);
    EXPECT_EQ(form->Edited().Servers[2], (TNTPServer{"lab", -1, "range"}));
    EXPECT_EQ(form->Edited().Servers[3], (TNTPServer{"timeservers", -1, "group"}));
    EXPECT_EQ(KeyCell(3)->currentText(), "none");
}

TEST_F(NtpWindowTest, TheKeyDialogTakesOneToEightCharactersWithoutQuote)
{
    TNTPProperty property = form->Edited();
    // Fills every number but 9, so that the dialog has a single one left to offer.
    for (int n = 1; n <= 15; ++n)
        if (n != 9 && !property.HasKeyNum(n))
            property.Keys.push_back({n, "x"});
    TdlgNTPKeyModify dialog(property, nullptr);
    dialog.show();
    ASSERT_EQ(dialog.cbKeyNum->count(), 1);
    EXPECT_EQ(dialog.cbKeyNum->currentText(), "9");
    EXPECT_FALSE(dialog.bOK->isEnabled());
    EXPECT_EQ(dialog.edDatas->echoMode(), QLineEdit::Password);
    // The quote is dropped as it is typed and does not count towards the eight characters, so "i"
    // and "j" are what is cut off.
    QTest::keyClicks(dialog.edDatas, "ab\"cdefghij");
    EXPECT_EQ(dialog.edDatas->text(), "abcdefgh");
    EXPECT_TRUE(dialog.bOK->isEnabled());
    Picture(&dialog, "ntp-key.png");
    dialog.cbReveal->click();
    EXPECT_EQ(dialog.edDatas->echoMode(), QLineEdit::Normal);
    dialog.bOK->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.Key(), (TNTPKey{9, "abcdefgh"}));
}

} // namespace
