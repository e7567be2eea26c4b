// The HTTP proxy window on an emulated appliance: the pages at command
// versions 6 and 7 with and without the modify right, the edits of each page
// and exactly the lines they send, moving between profiles (checked, and the
// edits of every profile kept until Send), renaming and resetting a profile,
// the checks that keep the window on their page, a refused send that keeps
// the window open, the block page's export, import and preview, and the
// objects shown for names no object carries. With PROXY_PICTURES set, the
// pages are saved there as pictures (scripts/render.sh proxy-http).

#include "firewall/modules/Proxy/src/FProxyHTTP.h"
#include "firewall/modules/Proxy/src/tests/ProxyWindowFixture.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include "compo/TavrikEdit.h"
#include "tests/support/RunUntil.h"
#include "tests/support/StandInOpener.h"

#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/file.h>
#include <sys/stat.h>

#include <functional>

namespace {

using proxytest::kActivate;
using proxytest::Lines;

// Drives the HTTP proxy window through its own widgets and compares the boxes it shows and the
// lines the emulated appliance receives with exact lists. The base fixture supplies Start, Open,
// ShowProfile, PressOK and Sent, and Choose, which puts an object into a button; this class adds
// the reading of the CONNECT grid and of the settings the appliance holds. A typical test edits a
// profile, presses OK and looks at the result, the lines sent and whether the window is still
// open. Edits wait in the window for that press, while a confirmed profile reset goes out at once.
class ProxyHttpWindowTest : public proxytest::ProxyWindowTest<TforConfigProxyHttp> {
public:
    std::vector<std::string> PortRows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < form->tlPortlist->topLevelItemCount(); ++i)
            rows.push_back(form->tlPortlist->topLevelItem(i)->text(0).toStdString());
        return rows;
    }
    // Downloads into a new model and returns a reference into it, so the reference ends with the
    // next Read or with the fixture. The mark moves past the download, which keeps it out of the
    // next Sent.
    TProxyHTTPProperty& Read(int profile)
    {
        reread = std::make_unique<proxytest::TModel>();
        TZELProxyCmd command(session.get());
        EXPECT_TRUE(command.LoadHttpProfiles(reread->http));
        EXPECT_TRUE(command.DownloadHTTPConfig(reread->httpList));
        mark = Received().size();
        return *reread->httpList.Items(profile);
    }

    // Kept in the fixture because Read's result points into it. The block page belongs to the list
    // and not to a profile, so it is taken from here.
    std::unique_ptr<proxytest::TModel> reread;
};

// Checks both directions of each conversion, so a value that is shown and stored again must come
// back unchanged.
TEST(ProxyHttpShownValuesTest, SizesAndBandwidthsShowInTheirUnits)
{
    struct Case {
        int64_t stored;
        TSizeLimitShown shown;
    };
    // Limits are stored in Kb, with 1024 to the Mb. 2048 shows as 2 Mb, while 1536 is no whole
    // number of Mb and stays 1536 Kb. A stored 0 means no limit; the field then holds 2048 Kb with
    // the box off.
    const Case limits[] = {
        { 2048, { true, 2, true } },
        { 1536, { true, 1536, false } },
        { 1048576, { true, 1024, true } },
        { 1024, { true, 1, true } },
        { 1023, { true, 1023, false } },
        { 0, { false, 2048, false } },
    };
    for (const Case& c : limits) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(SizeLimitShownOf(c.stored), c.shown);
        EXPECT_EQ(SizeLimitStoredOf(c.shown.Limited, c.shown.Value, c.shown.Mb), c.stored);
    }
    struct QosCase {
        int64_t stored;
        TQosShown shown;
    };
    // Bandwidths are stored in bits per second, in steps of 1000. 2000000 shows as 2 Mbit/s, but
    // 1500000 as 1500 Kbit/s because 1.5 is not whole. A stored 0 means no limit and shows as 10
    // Mbit/s.
    const QosCase bandwidths[] = {
        { 1500000, { 1500, false } },
        { 2000000, { 2, true } },
        { 5000000000, { 5000, true } },
        { 0, { 10, true } },
    };
    for (const QosCase& c : bandwidths) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(QosShownOf(c.stored), c.shown);
        // TQosShown has no flag for a missing limit, so it is taken from the stored value. Without
        // it the 0 case would come back as 10000000.
        EXPECT_EQ(QosStoredOf(c.stored > 0, c.shown.Value, c.shown.Mbit), c.stored);
    }
}

// The modify right decides over OK and the profile reset, the version over the infected-file
// choice and multi-user, and the engine over the antivirus state panel. The values of the first
// profile are expected to be the same in all four cases.
TEST_F(ProxyHttpWindowTest, OpensAtBothVersionsWithAndWithoutTheModifyRight)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        bool engineOn;
        bool modify;
    };
    const Case cases[] = {
        { 7, {}, true, true },
        { 6, {}, true, true },
        { 7, { "base", "other" }, false, false },
        { 6, { "base", "other" }, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.modify);
        Start(c.version, c.rights, c.engineOn);
        EXPECT_EQ(form->tvRubrik->topLevelItemCount(), 8);
        EXPECT_EQ(form->pcDetails->count(), 8);
        EXPECT_EQ(form->bOK->isEnabled(), c.modify);
        EXPECT_EQ(form->fraProfiles->butProfileReset->isEnabled(), c.modify);
        EXPECT_EQ(form->AntivirusPage->panAvState->isHidden(), c.engineOn);
        // The first profile: antivirus on, 2 Mb limit, 5000 Mbit/s, three CONNECT ports.
        EXPECT_TRUE(form->cbEnableHTTPProxy->isChecked());
        EXPECT_TRUE(form->AntivirusPage->cbCheckForVirus->isChecked());
        EXPECT_EQ(form->AntivirusPage->cbInfectedFileDetected->isEnabled(), c.version == 7);
        EXPECT_EQ(form->cbEnableMultiUser->isEnabled(), c.version == 7);
        EXPECT_TRUE(form->CbDataSizeLimit->isChecked());
        EXPECT_EQ(form->updoMaxData->value(), 2);
        EXPECT_EQ(form->edMaxDataUnit->currentText(), "Mb");
        EXPECT_EQ(form->Qos->ediQOS->text(), "5000");
        EXPECT_EQ(form->Qos->cbUnity->currentText(), "Mbit/s");
        EXPECT_EQ(PortRows(), (std::vector<std::string> { "443", "8443", "563" }));
        EXPECT_EQ(form->AntivirusPage->labPostProcessing->text(), "25% for each file");
        EXPECT_EQ(form->AntivirusPage->labPostProcAvailable->text(), "75% available for analysis");
        EXPECT_EQ(form->edHTMLBlock->toPlainText(), "<html><body>\n<h1>Blocked</h1>\n</body></html>");
        if (!c.modify) {
            // In Qt, click() on a disabled button does nothing, so OK must leave the window open
            // and the appliance without a line. WebDAV is clicked first, so that an edit would be
            // there to send if the session could change anything.
            TMessageBoxAnswers answers;
            form->cbWebDav->click();
            form->bOK->click();
            Settle();
            EXPECT_TRUE(form->isVisible()) << "a read-only session cannot send";
            EXPECT_TRUE(Sent().empty());
        }
    }
    Start(7);
    // The "Service name" title shows the service picture, in grey while the grid is disabled.
    const QIcon service = form->tlPortlist->headerItem()->icon(0);
    const QImage shown = service.pixmap(16, 16, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage grey = service.pixmap(16, 16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            // An empty picture would pass the grey check, since a fully transparent pixel has
            // equal channels, so the visible pixels of the normal picture are counted as well.
            drawn += qAlpha(shown.pixel(x, y)) != 0;
            const QRgb pixel = grey.pixel(x, y);
            EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x << "," << y;
        }
    EXPECT_GT(drawn, 0) << "a picture, not an empty place";
    Pictures("proxy-http", 8);
    ShowProfile(1);
    form->SelectRubric(3);
    Picture("proxy-http-staff-reqmod.png");
}

// Each case starts from a newly opened window and expects one line followed by the activation. A
// command carries its untouched fields too: the bandwidth case also sends webdav=on and
// multiuser=1. A stray line from another page fails the comparison.
TEST_F(ProxyHttpWindowTest, EachEditSendsExactlyItsLinesThenTheActivation)
{
    struct Case {
        const char* what;
        int profile;
        std::function<void(ProxyHttpWindowTest&)> edit;
        Lines sent;
    };
    const Case cases[] = {
        { "virus check off", 0, [](ProxyHttpWindowTest& t) { t.form->AntivirusPage->cbCheckForVirus->click(); },
            { "CONFIG PROXY HTTP ANTIVIRUS config=00 checkvirus=off OnFailedPolicy=Pass OnInfectedPolicy=Pass" } },
        { "analysis share", 0, [](ProxyHttpWindowTest& t) { t.form->AntivirusPage->tbPostProcessing->setValue(50); },
            { "CONFIG PROXY HTTP POSTPROC config=00 policy=Block size=20000" } },
        { "bandwidth in Kbit/s", 0,
            [](ProxyHttpWindowTest& t) {
                // Index 0 is Kbit/s, so 1500 goes out as 1500000.
                t.form->Qos->cbUnity->setCurrentIndex(0);
                t.form->Qos->ediQOS->setText("1500");
            },
            { "CONFIG PROXY HTTP ADVANCED config=00 webdav=on qos=1500000 PartialDownload=filter CheckEncoding=on "
              "multiuser=1" } },
        { "external proxy chosen", 0,
            [](ProxyHttpWindowTest& t) {
                t.form->ExternalProxy->gbExternalProxy->CheckBox().SetChecked(true);
                t.Choose(t.form->ExternalProxy->btExternalProxyObjectHost, "upstream");
                t.Choose(t.form->ExternalProxy->btExternalProxyObjectService, "http");
            },
            { "CONFIG PROXY HTTP EXTERNAL config=00 host=upstream port=http Auth=on" } },
        { "size limit 4 Mb", 0, [](ProxyHttpWindowTest& t) { t.form->updoMaxData->setValue(4); },
            { "CONFIG PROXY HTTP LIMIT config=00 maxdata=4096" } },
        { "size limit off", 0, [](ProxyHttpWindowTest& t) { t.form->CbDataSizeLimit->click(); },
            { "CONFIG PROXY HTTP LIMIT config=00 maxdata=0" } },
        { "a CONNECT port deleted", 0,
            [](ProxyHttpWindowTest& t) {
                // The grid holds 443, 8443 and 563, so row 1 is 8443 and 443,563 is left to send.
                // Deleting asks at once, before OK, so the answer has to be in place here.
                t.form->tlPortlist->setCurrentItem(t.form->tlPortlist->topLevelItem(1));
                TMessageBoxAnswers answers;
                t.form->bDeletePort->click();
                EXPECT_EQ(answers.texts, std::vector<QString> { "Remove 8443 service ?" });
            },
            { "CONFIG PROXY HTTP CONNECT config=00 state=on portlist=443,563" } },
        { "block page", 0, [](ProxyHttpWindowTest& t) { t.form->edHTMLBlock->setPlainText("<p>No</p>"); },
            { "CONFIG UPLOAD httpproxy_blockpage" } },
        { "X-Stop server replaced", 1, [](ProxyHttpWindowTest& t) { t.Choose(t.form->btXStopObjectHost, "filter-box"); },
            { "CONFIG PROXY HTTP XSTOP config=01 host=\"filter-box\" port=\"xstop_port\"" } },
        { "ICAP request: IP authentication off", 1,
            [](ProxyHttpWindowTest& t) {
                // The stored request port names no object, so a real service is chosen first.
                // Switching IP authentication off then leaves LDAP as the one method in Auth.
                t.Choose(t.form->Reqmod.Port, "icap");
                t.form->Reqmod.IpAuth->click();
            },
            { "CONFIG PROXY HTTP REQMOD config=01 state=on host=icap1 port=icap service=reqmod Auth=LDAP" } },
        { "ICAP response on", 1,
            [](ProxyHttpWindowTest& t) {
                t.form->Respmod.State->click();
                t.form->Respmod.ServiceName->setText("respmod");
                t.Choose(t.form->Respmod.Host, "icap2");
                t.Choose(t.form->Respmod.Port, "icap");
                t.form->Respmod.IpAuth->click();
            },
            { "CONFIG PROXY HTTP RESPMOD config=01 state=on host=icap2 port=icap service=respmod Auth=IP" } },
        { "proxy off", 0, [](ProxyHttpWindowTest& t) { t.form->cbEnableHTTPProxy->click(); },
            { "CONFIG PROXY HTTP STATE off" } },
    };
    Start(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        if (c.profile) {
            EXPECT_TRUE(ShowProfile(c.profile).empty());
        }
        c.edit(*this);
        const std::vector<QString> boxes = PressOK();
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(boxes.back().startsWith("Send this configuration to the Firewall ?")) << boxes.back().toStdString();
        // The warning goes with an enabled proxy, so the last case, which turns the proxy off,
        // gets the question without it.
        EXPECT_EQ(boxes.back().contains("Be careful"), form->cbEnableHTTPProxy->isChecked());
        EXPECT_EQ(form->result(), mrOk);
        Lines expected = c.sent;
        expected.push_back(kActivate);
        EXPECT_EQ(Sent(), expected);
    }
}

// OK with nothing to send closes the window with mrAbort and asks nothing; looking at another
// profile is not an edit.
TEST_F(ProxyHttpWindowTest, NothingChangedClosesWithoutSending)
{
    Start(7);
    EXPECT_TRUE(ShowProfile(1).empty());
    EXPECT_FALSE(form->ProfilesSwitched()) << "moving without a change switches nothing";
    EXPECT_TRUE(PressOK().empty());
    EXPECT_EQ(form->result(), mrAbort);
    EXPECT_TRUE(Sent().empty());
}

// Moving to profile 1 keeps the unticked WebDAV in the window's settings and sends nothing; the
// way back shows it again. OK then sends a line for each changed profile, 00 before 01, and a
// single activation for both.
TEST_F(ProxyHttpWindowTest, EveryProfileKeepsItsEditsUntilSend)
{
    Start(7);
    form->cbWebDav->click();
    EXPECT_TRUE(ShowProfile(1).empty());
    EXPECT_TRUE(form->ProfilesSwitched());
    EXPECT_TRUE(form->cbWebDav->isChecked() == false);
    form->cbEnableMultiUser->click();
    EXPECT_TRUE(ShowProfile(0).empty());
    EXPECT_FALSE(form->cbWebDav->isChecked()) << "the edit of the first profile is kept";
    PressOK();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Sent(),
        (Lines { "CONFIG PROXY HTTP ADVANCED config=00 webdav=off qos=5000000000 PartialDownload=filter "
                 "CheckEncoding=on multiuser=1",
            "CONFIG PROXY HTTP ADVANCED config=01 webdav=off qos=0 PartialDownload=block CheckEncoding=off multiuser=1",
            kActivate }));
}

// Leaving a profile checks its pages first. An external proxy without a host fails, so the list
// goes back to index 0, the current profile stays and the page with the missing host comes up.
TEST_F(ProxyHttpWindowTest, AFailedCheckKeepsTheOldProfile)
{
    Start(7);
    form->ExternalProxy->gbExternalProxy->CheckBox().SetChecked(true);
    const std::vector<QString> boxes = ShowProfile(1);
    EXPECT_EQ(boxes, std::vector<QString> { "Select a host." });
    EXPECT_EQ(form->fraProfiles->cbProfiles->currentIndex(), 0);
    EXPECT_EQ(form->CurrentProfile(), form->Settings().Items(0)->Profile);
    EXPECT_EQ(form->pcDetails->currentWidget(), form->tsExternalProxy);
}

// The message has to be the one box shown, which also proves that the closing question was not
// reached. The page is a pointer to a member because Open makes a new window for each case, and a
// widget pointer taken earlier would be stale.
TEST_F(ProxyHttpWindowTest, ChecksKeepTheWindowOnTheirPage)
{
    struct Case {
        const char* what;
        std::function<void(ProxyHttpWindowTest&)> edit;
        QString message;
        QWidget* TforConfigProxyHttp::*page;
    };
    const Case cases[] = {
        { "CONNECT without a port",
            [](ProxyHttpWindowTest& t) {
                // Rows move up after a deletion, so taking row 0 three times removes 443, 8443 and
                // 563. CONNECT itself stays switched on, which is what the check objects to.
                for (int i = 0; i < 3; ++i) {
                    t.form->tlPortlist->setCurrentItem(t.form->tlPortlist->topLevelItem(0));
                    TMessageBoxAnswers answers;
                    t.form->DeleteConnectPort();
                }
            },
            "Could not enable Connect method without services !!!", &TforConfigProxyHttp::tsHTTPExt },
        { "external proxy without a port",
            [](ProxyHttpWindowTest& t) {
                t.form->ExternalProxy->gbExternalProxy->CheckBox().SetChecked(true);
                t.Choose(t.form->ExternalProxy->btExternalProxyObjectHost, "upstream");
                // Empties the service button, so that the host passes and the port is what the
                // check stops at.
                t.form->Objects().Show(t.form->ExternalProxy->btExternalProxyObjectService, nullptr);
            },
            "Select a service.", &TforConfigProxyHttp::tsExternalProxy },
        { "ICAP request without a host",
            [](ProxyHttpWindowTest& t) {
                t.form->Reqmod.State->click();
                t.form->Reqmod.ServiceName->setText("reqmod");
            },
            "Select a host.", &TforConfigProxyHttp::tsReqmodConfiguration },
        { "bandwidth left empty",
            [](ProxyHttpWindowTest& t) { t.form->Qos->ediQOS->setText(""); },
            "Bandwidth limit (min 1Mbit/s)", &TforConfigProxyHttp::tsAdvanced },
    };
    Start(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        c.edit(*this);
        EXPECT_EQ(PressOK(), std::vector<QString> { c.message });
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->pcDetails->currentWidget(), (*form).*c.page);
        EXPECT_TRUE(Sent().empty());
    }
}

// ADVANCED goes out before LIMIT, and the activation still follows although LIMIT is refused. The
// limit of 8 Mb is sent as 8192 Kb.
TEST_F(ProxyHttpWindowTest, ARefusedSendKeepsTheWindowOpenWithTheEdits)
{
    Start(7, {}, true, "CONFIG PROXY HTTP LIMIT");
    form->updoMaxData->setValue(8);
    form->cbWebDav->click();
    PressOK();
    EXPECT_TRUE(form->isVisible()) << "the edits are not lost";
    EXPECT_NE(form->result(), mrOk);
    EXPECT_FALSE(form->cbWebDav->isChecked());
    EXPECT_EQ(form->updoMaxData->value(), 8);
    EXPECT_EQ(Sent(),
        (Lines { "CONFIG PROXY HTTP ADVANCED config=00 webdav=off qos=5000000000 PartialDownload=filter "
                 "CheckEncoding=on multiuser=1",
            "CONFIG PROXY HTTP LIMIT config=00 maxdata=8192", kActivate }));
}

// A new name alone sends just the RENAME line, with neither settings nor an activation.
TEST_F(ProxyHttpWindowTest, ARenamedProfileIsSentAfterTheSettings)
{
    Start(7);
    ShowProfile(2);
    form->fraProfiles->ediProfileName->setText("Guests");
    // setText does not emit textEdited, which Qt keeps for edits by the user, so typing is
    // imitated by emitting it here.
    emit form->fraProfiles->ediProfileName->textEdited("Guests");
    PressOK();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Sent(), (Lines { "CONFIG PROXY HTTP RENAME config=02 name=\"Guests\"" }));
}

// A reset goes out as soon as it is confirmed, without OK: the defaults are set, activated and
// read back with SHOW, and the page then shows them. The name Staff survives. Answered No, it
// sends nothing.
TEST_F(ProxyHttpWindowTest, ResetAsksThenReloadsTheProfile)
{
    Start(7);
    ShowProfile(1);
    EXPECT_TRUE(form->ExternalProxy->gbExternalProxy->CheckBox().Checked());
    {
        TMessageBoxAnswers no(false);
        form->fraProfiles->butProfileReset->click();
        Settle();
        EXPECT_EQ(no.texts, std::vector<QString> { "Reset profile Staff to default ?" });
    }
    EXPECT_TRUE(Sent().empty());
    TMessageBoxAnswers yes;
    form->fraProfiles->butProfileReset->click();
    Settle();
    EXPECT_EQ(Sent(), (Lines { "CONFIG PROXY HTTP DEFAULT config=01", kActivate, "CONFIG PROXY HTTP SHOW config=01" }));
    EXPECT_FALSE(form->ExternalProxy->gbExternalProxy->CheckBox().Checked()) << "the page shows the defaults";
    EXPECT_EQ(form->fraProfiles->ediProfileName->text(), "Staff");
}

// The exclusion works from both sides: whichever is on, ticking the other brings up one box and
// the tick is taken back. The first profile starts with the antivirus on, so it is switched off
// before the response service can be switched on.
TEST_F(ProxyHttpWindowTest, AntivirusAndIcapResponsesExcludeEachOther)
{
    Start(7);
    {
        TMessageBoxAnswers answers;
        form->Respmod.State->click();
        EXPECT_EQ(answers.texts, std::vector<QString> { "Antivirus on HTTP proxy and Icap Respmod are not compatible." });
        EXPECT_FALSE(form->Respmod.State->isChecked());
    }
    form->AntivirusPage->cbCheckForVirus->click();
    form->Respmod.State->click();
    TMessageBoxAnswers answers;
    form->AntivirusPage->cbCheckForVirus->click();
    EXPECT_EQ(answers.texts.size(), 1u);
    EXPECT_FALSE(form->AntivirusPage->cbCheckForVirus->isChecked());
    EXPECT_FALSE(form->AntivirusPage->gbBehavior->isEnabled());
}

// Starts from the three stored ports and adds https until there are twenty; the same service may
// stand in the grid more than once.
TEST_F(ProxyHttpWindowTest, ConnectPortsStopAtTwenty)
{
    Start(7);
    for (int i = form->tlPortlist->topLevelItemCount(); i < TforConfigProxyHttp::kMaxConnectPorts; ++i) {
        choice = { "https" };
        form->AddConnectPort();
    }
    choice.clear();
    EXPECT_EQ(form->tlPortlist->topLevelItemCount(), 20);
    EXPECT_FALSE(form->bAddPort->isEnabled());
    // The button is disabled by now, so the method is called directly to show that it checks the
    // count itself. The chooser is not opened, so the last request on record is still the one for
    // the twentieth port.
    const size_t asked = requests.size();
    choice = { "http" };
    form->AddConnectPort();
    EXPECT_EQ(requests.size(), asked) << "a full grid asks nothing";
    EXPECT_EQ(form->tlPortlist->topLevelItemCount(), 20);
    EXPECT_EQ(requests.back().ObjectKinds, kServiceChoice);
}

// insert puts the text in as a whole, as a paste does, so one forbidden character refuses all of
// it: req mod leaves the field empty and does not become reqmod.
TEST_F(ProxyHttpWindowTest, ServiceNamesRefuseBlanksAndForbiddenCharactersWhole)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        { "reqmod2", "reqmod2" },
        { "req mod", "" },
        { "re;q", "" },
        { "a|b", "" },
        { "icap-1.svc", "icap-1.svc" },
    };
    Start(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->Respmod.ServiceName->clear();
        form->Respmod.ServiceName->insert(c.typed);
        EXPECT_EQ(form->Respmod.ServiceName->text(), c.shown);
    }
}

// A stored name that matches no object is shown by a placeholder, marked Virtual and owned by the
// window's Objects(). Choosing a real host frees one, hence shown - 1, and going back to the first
// profile brings the count to its starting value.
TEST_F(ProxyHttpWindowTest, UnknownNamesShowPlaceholdersFreedWhenReplaced)
{
    Start(7);
    const int before = form->Objects().PlaceholderCount();
    ShowProfile(1);
    // X-Stop host and port and the ICAP request port name no object.
    ASSERT_NE(form->btXStopObjectHost->Object(), nullptr);
    EXPECT_TRUE(form->btXStopObjectHost->Object()->Virtual);
    EXPECT_TRUE(form->Objects().Owns(form->btXStopObjectHost->Object()));
    const int shown = form->Objects().PlaceholderCount();
    EXPECT_GT(shown, 0);
    Choose(form->btXStopObjectHost, "filter-box");
    EXPECT_EQ(form->Objects().PlaceholderCount(), shown - 1);
    EXPECT_FALSE(form->btXStopObjectHost->Object()->Virtual);
    EXPECT_EQ(requests.back().ObjectKinds, kHostChoice);
    Choose(form->Reqmod.Host, "icap2");
    EXPECT_EQ(requests.back().ObjectKinds, kHostOrGroupChoice);
    ShowProfile(0);
    EXPECT_EQ(form->Objects().PlaceholderCount(), before) << "showing another profile releases the shown ones";
}

TEST_F(ProxyHttpWindowTest, TheBlockPageIsExportedImportedAndPreviewed)
{
    Start(7);
    QTemporaryDir folder;
    const TPath exported = QStringToPath(folder.filePath("page.html"));
    const TPath locked = QStringToPath(folder.filePath("locked.html"));
    // Another program holds a lock on that file.
    QFile holder(PathToQString(locked));
    ASSERT_TRUE(holder.open(QIODevice::WriteOnly));
    // flock ties the lock to the open file and not to the process, so the window's attempt from
    // this same process meets it too. The lock lasts while holder is open.
    ASSERT_EQ(flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    std::vector<TPath> choices = { locked, exported };
    // One click asks twice: the locked file is refused with a message, then the next choice is
    // taken and written. The list needs an answer for each call, since front() on an empty vector
    // is undefined.
    form->ChooseExportFile = [&] {
        const TPath file = choices.front();
        choices.erase(choices.begin());
        return file;
    };
    {
        TMessageBoxAnswers answers;
        form->bExport->click();
        EXPECT_EQ(answers.texts,
            std::vector<QString> { AnsiToQString("File " + PathToAnsi(locked) + " is readonly or locked by another application.") });
    }
    QFile page(PathToQString(exported));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The editor shows bare line feeds, while the exported file has CR LF after each line, the
    // last one included.
    EXPECT_EQ(page.readAll().toStdString(), "<html><body>\r\n<h1>Blocked</h1>\r\n</body></html>\r\n");

    // Another page, with an accented byte, imported and sent as it stands.
    const TPath other = QStringToPath(folder.filePath("other.htm"));
    {
        QFile file(PathToQString(other));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes E8 and E9 do not form valid UTF-8 here, so a change of encoding on the way
        // would show in the later comparisons. A hexadecimal escape runs on through further
        // hexadecimal digits; here the s and the < end it.
        file.write("<html>\r\n<p>Acc\xE8s refus\xE9</p>\r\n</html>\r\n");
    }
    form->ChooseImportFile = [&] { return other; };
    form->bImport->click();
    PressOK();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Sent(), (Lines { "CONFIG UPLOAD httpproxy_blockpage", kActivate }));
    Read(0);
    EXPECT_EQ(reread->httpList.BlockPage.Text(), "<html>\r\n<p>Acc\xE8s refus\xE9</p>\r\n</html>\r\n");

    // The preview: a private file of the window, gone when it closes.
    // It is handed to the desktop's opener, and a browser that does not come up is said, with the file.
    Open();
    QString preview;
    for (const int status : { 0, 3 }) {
        SCOPED_TRACE(status);
        const TStandInOpener opener(status);
        TMessageBoxAnswers answers;
        form->bPreview->click();
        preview = form->PreviewFileName();
        ASSERT_FALSE(preview.isEmpty());
        EXPECT_EQ(opener.Opened(1), std::vector<std::string> { QFile::encodeName(preview).toStdString() });
        if (status == 0) {
            EXPECT_TRUE(answers.texts.empty());
            continue;
        }
        // The box can come after the click has returned, so the test waits for it, at most 10000
        // milliseconds.
        ASSERT_TRUE(RunUntil([&] { return !answers.texts.empty(); }, 10000));
        EXPECT_TRUE(answers.texts[0].startsWith("No web browser could be started to show the block page"))
            << answers.texts[0].toStdString();
        // The box names the file whole, as the disk does.
        EXPECT_TRUE(answers.texts[0].endsWith(preview)) << answers.texts[0].toStdString();
    }
    struct stat mode {};
    ASSERT_EQ(stat(preview.toLocal8Bit().constData(), &mode), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(mode.st_mode & 0777, 0600u);
    QFile previewed(preview);
    ASSERT_TRUE(previewed.open(QIODevice::ReadOnly));
    EXPECT_EQ(previewed.readAll().toStdString(), "<html>\r\n<p>Acc\xE8s refus\xE9</p>\r\n</html>\r\n");
    // The file has to outlive the opener, which is handed just its name, so it is removed with the
    // window and not right after the click.
    form->Finalize();
    EXPECT_FALSE(QFile::exists(preview));

    // On the other profiles the page can be exported and previewed, not edited.
    Open();
    // The lines for the block page and the proxy's state carry no config number, so both are
    // common to the profiles. With profile 2 shown, the controls that change them are locked.
    ShowProfile(2);
    form->SelectRubric(7);
    EXPECT_TRUE(form->edHTMLBlock->isReadOnly());
    EXPECT_FALSE(form->bImport->isEnabled());
    EXPECT_FALSE(form->bClear->isEnabled());
    EXPECT_TRUE(form->bExport->isEnabled());
    EXPECT_TRUE(form->bPreview->isEnabled());
    EXPECT_FALSE(form->cbEnableHTTPProxy->isEnabled());
    Picture("proxy-http-blockpage-staff.png");
}

} // namespace
