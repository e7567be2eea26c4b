// The PPTP window on an emulated appliance: only the changed groups are
// sent, then the activation; what keeps the window open; and the server
// limit, which needs a reboot; a server or pool name that is not one word is
// refused by its field before anything is sent.

#include "firewall/modules/Vpn/src/FPPTP.h"
#include "firewall/modules/Vpn/src/OPptpCmd.h"
#include "firewall/modules/Vpn/src/VpnExports.h"
#include "firewall/modules/Vpn/src/tests/VpnEditorFixture.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/ProgramLanguage.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace vpntest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

// The baseline from which the tests' expected commands follow: server on, encryption required,
// MPPE128 alone allowed, web and gw as resolvers. Changing a value here changes the lines expected
// below.
constexpr const char* kPptp = "[pptp]\nstate=1\npool=servers\ncryptorequired=1\nMPPE40=0\nMPPE56=0\nMPPE128=1\n"
                              "MPPESL=0\nDNS=web\nNBDNS=gw\n";

// The window's captions in French.
constexpr const char* kFrench
    = "forPPTPSetup::Caption=PPTP Configuration\r\nConfiguration PPTP\r\n"
      "forPPTPSetup::cbPPTPEnabled::Caption=Enable PPTP server\r\nActiver le serveur PPTP\r\n"
      "forPPTPSetup::labPool::Caption=Address pool (host group) :\r\nPlage d'adresses :\r\n"
      "forPPTPSetup::gbCrypto::Caption=Encryption\r\nChiffrement\r\n"
      "forPPTPSetup::cbCryptoReq::Caption=Encryption is required (disconnect if any)\r\nChiffrement obligatoire\r\n"
      "forPPTPSetup::bAdvancedOptions::Caption=Advanced options\r\nOptions avancees\r\n";

// Runs the real window against an emulated appliance and compares the commands that arrive there
// with the expected ones.
class PPTPWindowTest : public VpnEditorTest {
protected:
    // A fresh appliance (and session) holding the settings.
    void StartPptp(const char* pptp = kPptp)
    {
        // The old session goes before the appliance it talks to. Tests call this once per case, so
        // that settings applied by one case do not reach the next.
        session.reset();
        list.reset();
        emulator.reset();
        StartApplianceAs(9,
                         {{"pptp.txt", pptp},
                          {"objects.txt", ShippedArea("objects.txt")},
                          {"network.txt", ShippedArea("network.txt")}},
                         {}, 1);
        session->EnableErrorMessages(true);
    }
    // The window works on the current session, so it has to be gone before StartPptp is called
    // again; the loops below ensure this by declaring it inside the loop body.
    std::unique_ptr<TforPPTPSetup> Open()
    {
        auto form = std::make_unique<TforPPTPSetup>(session.get());
        EXPECT_TRUE(form->Load());
        form->show();
        QApplication::processEvents();
        // Set after loading and showing, so that Since() leaves out the commands that read the
        // settings.
        mark = Received().size();
        return form;
    }

public:
    // Public because the case lambdas call it through a PPTPWindowTest reference; from a test
    // class derived from it, C++ does not allow that for a protected member.
    TFWObjectV2* Host(const char* name) { return session->GetObjectList().FindObject(name, fwoHOST, false); }
};

TEST_F(PPTPWindowTest, HostileNamesAreRefusedByFieldBeforeAnythingIsSent)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TPttpInfo&, const std::string&)> edit;
    };
    const Field fields[] = {
        {"DNS", [](TPttpInfo& i, const std::string& v) { i.DNS = v; }},
        {"NBDNS", [](TPttpInfo& i, const std::string& v) { i.NBDNS = v; }},
        {"pool", [](TPttpInfo& i, const std::string& v) { i.Pool = v; }},
    };
    StartPptp();
    TPptpCmd command(session.get());
    // Read once and copied for each value, so edits do not pile up. One read is enough because
    // each Apply is expected to be refused and to leave the appliance as it was.
    TPttpInfo read;
    ASSERT_TRUE(command.Read(read)) << Trace();
    hostile::ForEach(fields, hostile::Words(false), [&](const Field& field, const std::string& value) {
        TPttpInfo edited = read;
        // The state and the methods would go first.
        edited.State = !edited.State;
        // With these groups changed too, a name checked only when its own command is built would
        // be caught after STATE and METHOD had gone out, and the check for an empty trace would
        // fail.
        edited.MPPE40 = !edited.MPPE40;
        field.edit(edited, value);
        ui.messages.clear();
        // The mark and the cleared messages limit the checks below to this one field and value.
        mark = Received().size();
        EXPECT_FALSE(command.Apply(edited));
        EXPECT_THAT(ReceivedSince(mark), IsEmpty());
        // Guards the access to messages[0]. A failed ASSERT leaves only this lambda, so the
        // remaining values are still tried.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    });
}

TEST_F(PPTPWindowTest, OnlyTheChangedGroupsAreSentThenActivated)
{
    const Lines activate{"CONFIG PPTP ACTIVATE"};
    // The lines in sent must match in full and in order; an empty list means that OK sends nothing
    // at all.
    struct Case {
        const char* what;
        std::function<void(PPTPWindowTest&, TforPPTPSetup&)> edit;
        Lines sent;
        // The window in French.
        bool french = false;
    };
    // A changed group goes out whole, its untouched values included: ticking MPPE40 sends
    // MPPE40,MPPE128, since MPPE128 was loaded, and clearing the DNS server sends an empty DNS
    // together with NBDNS=gw. Groups that did not change stay out, and ACTIVATE comes last.
    const Case cases[] = {
        {"the encryption flags only", [](PPTPWindowTest&, TforPPTPSetup& f) { f.cbMPPE40->setChecked(true); },
         {"CONFIG PPTP METHOD allowed=MPPE40,MPPE128", "CONFIG PPTP ACTIVATE"}},
        {"every encryption",
         [](PPTPWindowTest&, TforPPTPSetup& f) {
             // MPPE128 is already ticked from kPptp, so these three complete the four methods.
             for (QCheckBox* box : {f.cbMPPE40, f.cbMPPE56, f.cbMPPESL})
                 box->setChecked(true);
         },
         {"CONFIG PPTP METHOD allowed=MPPE40,MPPE56,MPPE128,MPPESL", "CONFIG PPTP ACTIVATE"}},
        {"no encryption required", [](PPTPWindowTest&, TforPPTPSetup& f) { f.cbCryptoReq->setChecked(false); },
         {"CONFIG PPTP METHOD allowed=none", "CONFIG PPTP ACTIVATE"}},
        {"no DNS server", [](PPTPWindowTest&, TforPPTPSetup& f) { f.BDnsServer->SetObject(&ObjectNone()); },
         {"CONFIG PPTP ADVANCED DNS= NBDNS=gw", "CONFIG PPTP ACTIVATE"}},
        {"a global NetBIOS resolver keeps its qualified name",
         [](PPTPWindowTest& t, TforPPTPSetup& f) { f.BNetBiosResolver->SetObject(t.Host("Global_dns")); },
         {"CONFIG PPTP ADVANCED DNS=web NBDNS=Global_dns", "CONFIG PPTP ACTIVATE"}},
        {"the server disabled", [](PPTPWindowTest&, TforPPTPSetup& f) { f.cbPPTPEnabled->setChecked(false); },
         {"CONFIG PPTP STATE OFF", "CONFIG PPTP ACTIVATE"}},
        {"nothing changed", [](PPTPWindowTest&, TforPPTPSetup&) {}, {}},
        {"nothing changed, in French", [](PPTPWindowTest&, TforPPTPSetup&) {}, {}, true},
        {"no encryption required, in French",
         [](PPTPWindowTest&, TforPPTPSetup& f) { f.cbCryptoReq->setChecked(false); },
         {"CONFIG PPTP METHOD allowed=none", "CONFIG PPTP ACTIVATE"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPptp();
        // Has to be in force before the window is built, and being declared first it also outlives
        // the window.
        const TProgramLanguage language(c.french ? kFrench : nullptr);
        auto form = Open();
        // Shows that the translation really took effect; otherwise the French cases could pass on
        // an English window.
        if (c.french)
            EXPECT_EQ(form->cbCryptoReq->text(), "Chiffrement obligatoire");
        c.edit(*this, *form);
        // Created after the edit, so that it collects only the boxes raised by OK. Its default
        // answer agrees to the question, as the mrOk result shows.
        TMessageBoxAnswers boxes;
        form->bOKClick();
        EXPECT_EQ(Since(), c.sent);
        EXPECT_EQ(form->result(), mrOk);
        // The question about reactivating goes with the cases that have something to send.
        if (!c.sent.empty()) {
            EXPECT_THAT(boxes.texts, ElementsAre(QString("Reactivating configuration. If you are connected on a "
                                                         "dialup you will lose the connection. Do you want to "
                                                         "continue?")));
        }
    }
    // Cancel on the untouched window asks nothing, in either language.
    for (const bool inFrench : {false, true}) {
        SCOPED_TRACE(inFrench ? "Cancel in French" : "Cancel in English");
        StartPptp();
        const TProgramLanguage language(inFrench ? kFrench : nullptr);
        auto form = Open();
        TMessageBoxAnswers boxes;
        // Clicks the button itself, so its connection is tested too, whereas the OK cases call the
        // handler directly.
        form->bCancel->click();
        EXPECT_THAT(boxes.texts, IsEmpty());
        EXPECT_EQ(form->result(), mrCancel);
        EXPECT_THAT(Since(), IsEmpty());
    }
    // The loaded encryption flags stay when encryption is no longer required.
    StartPptp();
    auto form = Open();
    form->cbCryptoReq->setChecked(false);
    // Dropping the requirement disables the method boxes without clearing them. The flag stays in
    // Edited(), although the command for this state is allowed=none, as in the cases above.
    EXPECT_TRUE(form->Edited().MPPE128);
    EXPECT_FALSE(form->cbMPPE128->isEnabled());
}

TEST_F(PPTPWindowTest, WhatKeepsTheWindowOpen)
{
    struct Case {
        const char* what;
        const char* pptp;
        std::function<void(TforPPTPSetup&)> edit;
        const char* message;
    };
    // The first case starts from a valid setup and unticks its only method. The second starts from
    // a disabled server with no pool at all, which is accepted until the server is enabled.
    const Case cases[] = {
        {"encryption required without method", kPptp, [](TforPPTPSetup& f) { f.cbMPPE128->setChecked(false); },
         "You must choose an encryption"},
        {"an enabled server without pool", "[pptp]\nstate=0\n",
         [](TforPPTPSetup& f) { f.cbPPTPEnabled->setChecked(true); },
         "You must select a Pool to active the PPTP configuration."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPptp(c.pptp);
        auto form = Open();
        c.edit(*form);
        TMessageBoxAnswers boxes;
        form->bOKClick();
        EXPECT_THAT(boxes.texts, ElementsAre(QString(c.message)));
        EXPECT_THAT(Since(), IsEmpty());
        // Still 0, so the click gave the window no result and it stays open for a correction.
        EXPECT_EQ(form->result(), 0);
    }
    // Takes a picture only when VPN_PICTURES names a folder; without it this block does nothing.
    if (const char* folder = std::getenv("VPN_PICTURES")) {
        StartPptp();
        auto form = Open();
        ASSERT_TRUE(form->grab().save(QDir(folder).filePath("vpn-pptp.png"), "PNG"));
    }
}

TEST_F(PPTPWindowTest, TheServerLimitIsSetAfterTheRebootQuestion)
{
    StartPptp();
    auto form = Open();
    EXPECT_TRUE(form->bAdvancedOptions->isEnabled());
    // The current maximum again: nothing to send.
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TforPPTPAdvanced*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->tbPPTP->maximum(), 32);
        EXPECT_EQ(dialog->edCurrentMax->value(), 4);
        dialog->bOK->click();
        // OK on an unchanged value ends like Cancel, which tells the calling window that there is
        // nothing to apply.
        EXPECT_EQ(dialog->result(), mrCancel);
    });
    // The dialog runs inside this call, so its answer has to be registered beforehand, and the
    // checks in the lambda are done by the time it returns.
    form->bAdvancedOptionsClick();
    Lines sent;
    // Counts only lines that begin with the limit command; other commands sent in the meantime do
    // not matter here.
    for (const std::string& line : Since())
        if (line.rfind("CONFIG NETWORK INTERFACE LIMIT SET", 0) == 0)
            sent.push_back(line);
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_TRUE(form->isVisible());

    TMessageBoxAnswers boxes(true, true);
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TforPPTPAdvanced*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->tbPPTP->setValue(8);
        // Only the slider was moved; the number field has to follow it by itself.
        EXPECT_EQ(dialog->edCurrentMax->value(), 8);
        if (const char* folder = std::getenv("VPN_PICTURES"))
            dialog->grab().save(QDir(folder).filePath("vpn-pptp-limit.png"), "PNG");
        dialog->bOK->click();
    });
    form->bAdvancedOptionsClick();
    // One command carries the new limit, and no ACTIVATE follows it, unlike the changes made in
    // the window itself.
    EXPECT_THAT(Since(), ElementsAre("CONFIG NETWORK INTERFACE LIMIT SET type=pptp currentmax=8"));
    EXPECT_THAT(boxes.texts, ElementsAre(QString("To validate this action, your firewall will need to be rebooted, "
                                                 "do you really want to continue?")));
    EXPECT_TRUE(session->RebootNeeded);
    // The session's own copy must follow the command, or it would still hold the old limit of 4.
    EXPECT_EQ(session->GetNetworkConfig().Interfaces().PptpLimits.CurrentMax, 8);
    // A changed limit closes the PPTP window as well, while the unchanged one above left it open.
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PPTPWindowTest, TheExportReportsWhatCannotBeRead)
{
    // The appliance gets no pptp.txt here, so reading the PPTP settings is what fails.
    StartApplianceAs(9, {{"objects.txt", ShippedArea("objects.txt")}}, {}, 1);
    session->EnableErrorMessages(true); // as the session pool leaves a session
    TMessageBoxAnswers boxes;
    EXPECT_FALSE(PPTPConfiguration(session.get()));
    // One box: the appliance's own refusal, no second message of the window.
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front().toStdString();
    // The session's refusal is counted in ui.boxes and a message of the window in boxes.texts, so
    // the two checks tell the sources apart.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

} // namespace
} // namespace vpntest
