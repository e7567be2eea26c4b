// The Livefeed configuration window on an emulated appliance: one changed
// component sends one server line, "apply to all" asks first and is kept for
// the next opening, command version 2 has one address and no proxy page,
// version 4 sends back what it does not show, the signature check is only
// cleared after a confirmation, and a proxy that is no object blocks OK.
// With AUTOUPDATE_PICTURES set, the pages are saved there as pictures
// (scripts/render.sh autoupdate).

#include "firewall/modules/AutoUpdate/src/FAutoUpdateConfiguration.h"

#include "commonlib/ZelConfig.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/ProgramLanguage.h"
#include "firewall/modules/AutoUpdate/src/tests/AutoUpdateFixture.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>

namespace {

// The names proxy1 and http-proxy are those the Antispam settings refer to, so the window can find
// their objects. The host proxy2 is used by no module and serves as another choice.
constexpr const char* kObjects = R"(
[host proxy1]
ip=192.168.10.8
comment=proxy of the head office
[host proxy2]
ip=192.168.10.9
[service http-proxy]
port=8080
proto=tcp
)";

// Each test opens the real window on an emulated appliance, works its controls and looks at the
// lines sent after OK. Message boxes are answered by a helper object that also collects their
// texts.
class AutoUpdateWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    // These two settings outlive a test, and one test leaves the apply-to-all choice switched on,
    // so both are written anew before each test.
    void SetUp() override
    {
        TestApp();
        TTavrikConfiguration settings;
        settings.WriteString(kDefaultUpdateUrls, "http://a.example.net/1,http://b.example.net/1,"
                                                 "http://c.example.net/1,http://d.example.net/1");
        TRegistry("\\Software\\Tavrik", HKEY_CURRENT_USER).WriteBool(kApplySameConfigurationForAll, false);
    }
    // The object list is loaded before the window reads its settings, because proxies are stored
    // by name and looked up there. The mark comes last, so that nothing sent while opening counts
    // as sent by OK.
    void Open(int version, const std::string& modules = autoupdatetest::kModules)
    {
        StartApplianceWithAreas(version, { { "autoupdate.txt", modules.c_str() }, { "objects.txt", kObjects } });
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        form = std::make_unique<TForAutoUpdateConfiguration>(session.get());
        ASSERT_TRUE(form->LoadSettings()) << Trace();
        form->show();
        Settle();
        mark = Received().size();
    }
    // The window was built on the session and must go first. Resetting an empty pointer does
    // nothing, so tests may call this themselves between two openings and the framework can still
    // call it at the end.
    void TearDown() override
    {
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    static void Settle() { sessiontest::RunEvents(30); }
    // Does nothing unless the environment variable names a folder, so normal runs write no files.
    void Picture(const char* name)
    {
        if (const char* folder = std::getenv("AUTOUPDATE_PICTURES")) {
            Settle();
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    // The answering object has to exist before the click and until the events have run, or a
    // message box would wait for a user. An empty result means that OK raised no message.
    std::vector<QString> PressOK(bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        Settle();
        return answers.texts;
    }
    // Keeps only the automatic-update lines, as other commands may lie between them. The mark
    // moves on with each call, so a test that needs the lines twice must store the result.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG AUTOUPDATE", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    QStringList Urls() const
    {
        QStringList urls;
        for (int i = 0; i < form->lbUrls->count(); ++i)
            urls << form->lbUrls->item(i)->text();
        return urls;
    }
    // The fallback is true, so a false result proves that false is really stored and not merely
    // that the value is missing.
    static bool ApplyAllStored()
    {
        return TTavrikConfiguration().ReadBool(kApplySameConfigurationForAll, true);
    }

    std::unique_ptr<TForAutoUpdateConfiguration> form;
    size_t mark = 0;
};

// Antispam is shown first: period 1d selects the first frequency, retries=0 means until success,
// and both proxy names are found as objects.
TEST_F(AutoUpdateWindowTest, ShowsEachComponentWithItsProxy)
{
    Open(6);
    EXPECT_EQ(form->cbUpdateType->count(), 3);
    EXPECT_TRUE(form->gbEnable->isChecked());
    EXPECT_EQ(Urls(), QStringList { "http://updates.example.net/1" });
    EXPECT_TRUE(form->rbFrequency[0]->isChecked());
    EXPECT_TRUE(form->rbUntilSuccess->isChecked());
    EXPECT_TRUE(form->gbProxy->isChecked());
    ASSERT_NE(form->obServer->Object(), nullptr);
    EXPECT_EQ(form->obServer->Object()->GetName(), "proxy1");
    ASSERT_NE(form->obPort->Object(), nullptr);
    EXPECT_EQ(form->edLogin->text(), "bob");
    EXPECT_EQ(form->edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->tpStart->time().toString("HH:mm"), "02:30");
    EXPECT_FALSE(form->cbApplyAll->isChecked()) << "as the setting keeps it";
    EXPECT_TRUE(form->cbUpdateType->isEnabled());
    Picture("livefeed-configuration.png");
    form->pcPages->setCurrentWidget(form->tsAdvanced);
    Picture("livefeed-advanced.png");
    form->pcPages->setCurrentWidget(form->tsConfiguration);
    // UrlFiltering is the opposite case: state=0 greys the addresses, retries=5 selects the
    // counted choice, 12h is the second frequency and the absent proxy clears its group.
    form->SelectComponent(1);
    EXPECT_FALSE(form->gbEnable->isChecked());
    EXPECT_FALSE(form->gbUrls->isEnabled());
    EXPECT_TRUE(form->rbRetries->isChecked());
    EXPECT_EQ(form->seRetries->value(), 5);
    EXPECT_TRUE(form->rbFrequency[1]->isChecked());
    EXPECT_FALSE(form->gbProxy->isChecked());
    Picture("livefeed-disabled-type.png");
}

// Leaving Antispam stores its shown values, so passing through the controls must not alter them:
// only ContextualSignatures, changed from 1h to 12h, may be sent, followed by the activation.
TEST_F(AutoUpdateWindowTest, OneChangedComponentSendsOneServerLine)
{
    Open(6);
    form->SelectComponent(2);
    form->rbFrequency[1]->setChecked(true);
    EXPECT_TRUE(PressOK().empty());
    EXPECT_EQ(form->result(), mrOk);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u) << Trace();
    EXPECT_EQ(sent[0].rfind("CONFIG AUTOUPDATE SERVER update=ContextualSignatures ", 0), 0u) << sent[0];
    EXPECT_NE(sent[0].find("period=12h"), std::string::npos) << sent[0];
    EXPECT_EQ(sent[1].rfind("CONFIG AUTOUPDATE ACTIVATE", 0), 0u) << sent[1];
    EXPECT_FALSE(ApplyAllStored());
}

// A translation of the captions and of the texts the window shows of the
// appliance (its component names) changes nothing of what OK sends; the
// addresses are shown as the appliance holds them.
TEST_F(AutoUpdateWindowTest, ATranslatedWindowSendsWhatTheEnglishOneSends)
{
    // Each entry gives an English text and its translation. The entry for the address list must
    // have no effect, or a translated address could be sent back. For the component names the
    // Message entry is the one that counts: the test expects "Anti-pourriel", not "Pourriel". The
    // object must live as long as the windows opened below.
    const TProgramLanguage french(
        "Application::ResourceString::Message=Antispam\r\nAnti-pourriel\r\n"
        "ForAutoUpdateConfiguration::lbUrls::Items=http://updates.example.net/1\r\nhttp://mises-a-jour.example.fr/1\r\n"
        "ForAutoUpdateConfiguration::cbUpdateType::Items=Antispam,UrlFiltering,ContextualSignatures\r\n"
        "Pourriel,Filtrage,Signatures\r\n"
        "ForAutoUpdateConfiguration::gbUrls::Caption=URL for update\r\nAdresses de mise a jour\r\n");
    struct Case {
        const char* what;
        std::function<void(TForAutoUpdateConfiguration&)> change;
        size_t lines;
    };
    // The untouched case sends nothing, which shows that a translated text is not mistaken for an
    // edit.
    const Case cases[] = {{"untouched", [](TForAutoUpdateConfiguration&) {}, 0},
                          {"the first component every 12 hours",
                           [](TForAutoUpdateConfiguration& f) { f.rbFrequency[1]->setChecked(true); }, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(6);
        EXPECT_EQ(form->gbUrls->title(), "Adresses de mise a jour");
        EXPECT_EQ(form->cbUpdateType->itemText(0), "Anti-pourriel");
        EXPECT_EQ(Urls(), QStringList{"http://updates.example.net/1"});
        c.change(*form);
        EXPECT_TRUE(PressOK().empty());
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), c.lines) << Trace();
        if (!sent.empty()) {
            // The list shows "Anti-pourriel", yet the line must carry the appliance's own name for
            // the component.
            EXPECT_EQ(sent[0].rfind("CONFIG AUTOUPDATE SERVER update=Antispam ", 0), 0u) << sent[0];
            EXPECT_NE(sent[0].find("url=\"http://updates.example.net/1\""), std::string::npos) << sent[0];
        }
        TearDown();
    }
}

// The first answer is No and the second Yes on the same open window, so a refusal must leave the
// appliance, the stored choice and the ticked box as they were.
TEST_F(AutoUpdateWindowTest, ApplyToAllAsksFirstAndIsKept)
{
    Open(6);
    form->cbApplyAll->click();
    EXPECT_FALSE(form->cbUpdateType->isEnabled());
    // No: nothing sent, the window stays open.
    EXPECT_EQ(PressOK(false).size(), 1u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Sent(), std::vector<std::string> {});
    EXPECT_FALSE(ApplyAllStored());
    const std::vector<QString> asked = PressOK(true);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].startsWith("Do you really want to apply"));
    // No setting was edited, but the shown component's settings differ from those of the others,
    // so applying them to all is a change by itself.
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty()) << Trace();
    EXPECT_EQ(sent.front().find("update="), std::string::npos) << "one line for every module: " << sent.front();
    EXPECT_TRUE(ApplyAllStored());
    // The next opening starts with the box as it was left.
    form.reset();
    // Only the appliance is started again. SetUp does not run a second time, so the choice stored
    // by OK is still there for the new window.
    TearDown();
    Open(6);
    EXPECT_TRUE(form->cbApplyAll->isChecked());
}

// The stored setting already has its single address, so adding is possible only after emptying the
// list. Of the four default addresses only the first is taken.
TEST_F(AutoUpdateWindowTest, TheGlobalSettingHasOneAddressAndNoProxyPage)
{
    Open(2, autoupdatetest::kGlobal);
    EXPECT_FALSE(form->bAdvanced->isVisible());
    EXPECT_FALSE(form->cbUpdateType->isEnabled());
    EXPECT_FALSE(form->cbApplyAll->isEnabled());
    EXPECT_FALSE(form->bAdd->isEnabled()) << "one address at most";
    form->bEmpty->click();
    EXPECT_TRUE(form->bAdd->isEnabled());
    form->bDefaultUrls->click();
    EXPECT_EQ(Urls(), QStringList { "http://a.example.net/1" });
    Picture("livefeed-global.png");
    form->gbEnable->setChecked(false);
    // With updates switched off, an empty address list is no fault: OK raises no message and sends
    // the state alone, without the emptied list.
    form->bEmpty->click();
    EXPECT_TRUE(PressOK().empty());
    EXPECT_EQ(Sent(), (std::vector<std::string> { "CONFIG AUTOUPDATE STATE state=off" }));
}

TEST_F(AutoUpdateWindowTest, EnablingAComponentWithoutAddressesFillsTheDefaults)
{
    // Removes the address line of UrlFiltering only; the pattern includes the mirror address,
    // which the other two components do not have.
    const std::string modules
        = std::regex_replace(autoupdatetest::kModules, std::regex("url=http://updates.example.net/1,http://mirror.example.net/1\n"), "");
    Open(6, modules);
    form->SelectComponent(1);
    EXPECT_TRUE(Urls().isEmpty());
    // As a click on the group's box does it.
    form->gbEnable->setChecked(true);
    // In Qt setChecked does not emit clicked, so the signal is sent by hand to reach the code that
    // fills in the addresses.
    emit form->gbEnable->clicked(true);
    EXPECT_EQ(Urls().size(), 4);
    EXPECT_EQ(Urls().front(), "http://a.example.net/1");
    EXPECT_FALSE(form->bAdd->isEnabled()) << "four addresses at most";
}

// A changed component is sent with all its settings, including those without a control at this
// version. They must be kept from the load, or OK would overwrite them with blanks.
TEST_F(AutoUpdateWindowTest, VersionFourSendsBackWhatItDoesNotShow)
{
    Open(4);
    EXPECT_FALSE(form->edLogin->isVisibleTo(form.get()));
    EXPECT_FALSE(form->cbCheckSignature->isVisibleTo(form.get()));
    EXPECT_FALSE(form->tpStart->isVisibleTo(form.get()));
    form->rbFrequency[2]->setChecked(true);
    EXPECT_TRUE(PressOK().empty());
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u) << Trace();
    // Only period=1h comes from the edit; the other three must be exactly what the appliance held.
    for (const char* kept : { "secure=1", "start=02:30", "proxyuser=\"bob\"", "period=1h" })
        EXPECT_NE(sent[0].find(kept), std::string::npos) << kept << " in " << sent[0];
}

TEST_F(AutoUpdateWindowTest, WesternTextOfTheApplianceIsShownAndSentBackUnchanged)
{
    // The appliance's text is Windows-1252: byte E9 is "é", byte 80 is "€".
    std::string modules = autoupdatetest::kModules;
    // The line end in each search text makes it match a whole value: the address of Antispam is
    // found, not the list of UrlFiltering that begins the same way. In the new texts the blank or
    // dot after E9 also ends the hexadecimal escape, which would otherwise take in further hex
    // digits.
    const std::pair<const char*, const char*> stored[] = {
        { "proxyuser=bob\n", "proxyuser=Caf\xE9 \x80\n" },
        { "proxyauth=pr0xy pw\n", "proxyauth=pr\xE9 \x80\n" },
        { "url=http://updates.example.net/1\n", "url=http://caf\xE9.example.net/\x80\n" },
    };
    // Each old text must occur in the fixture. If it is changed there, find fails and replace
    // throws, which ends the test at once.
    for (const auto& [was, now] : stored)
        modules.replace(modules.find(was), std::strlen(was), now);
    Open(6, modules);
    // Without an edit OK would send nothing, and there would be no line to look at.
    form->rbFrequency[1]->setChecked(true);
    // This appliance is spoken to in UTF-8: the session re-encodes each line.
    const struct Case {
        const char* key;
        // Taken from the controls before OK, so the shown and the sent text are checked
        // separately.
        QString shown;
        QString expected;
    } cases[] = {
        { "proxyuser", form->edLogin->text(), QStringLiteral(u"Caf\u00E9 \u20AC") },
        { "proxyauth", form->edPassword->text(), QStringLiteral(u"pr\u00E9 \u20AC") },
        { "url", form->lbUrls->item(0)->text(), QStringLiteral(u"http://caf\u00E9.example.net/\u20AC") },
    };
    EXPECT_TRUE(PressOK().empty());
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty()) << Trace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.shown, c.expected);
        // The bytes sent differ from those stored although the text is the same: "é" arrives as E9
        // and leaves as C3 A9, "€" arrives as 80 and leaves as E2 82 AC.
        const std::string field = c.key + ("=\"" + c.expected.toUtf8().toStdString()) + "\"";
        EXPECT_NE(sent[0].find(field), std::string::npos) << sent[0];
    }
}

TEST_F(AutoUpdateWindowTest, TheSignatureCheckIsClearedOnlyAfterAConfirmation)
{
    Open(6);
    form->pcPages->setCurrentWidget(form->tsAdvanced);
    {
        // The click has already cleared the box when the question appears, so answering No must
        // tick it again, and without asking a second time.
        TMessageBoxAnswers answers(false);
        form->cbCheckSignature->click();
        Settle();
        EXPECT_EQ(answers.texts.size(), 1u);
    }
    EXPECT_TRUE(form->cbCheckSignature->isChecked());
    {
        TMessageBoxAnswers answers(true);
        form->cbCheckSignature->click();
        Settle();
    }
    EXPECT_FALSE(form->cbCheckSignature->isChecked());
    // The confirmation belongs to the click; OK itself asks nothing more and sends secure=0.
    EXPECT_TRUE(PressOK().empty());
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent[0].find("secure=0"), std::string::npos) << sent[0];
}

// The name "gone" matches no object, so the button stays empty while the proxy group remains
// ticked. OK must then stop, show the advanced page and send nothing, because the user has to
// choose an object or clear the group.
TEST_F(AutoUpdateWindowTest, AProxyThatIsNoObjectBlocksOK)
{
    const std::string modules = std::regex_replace(autoupdatetest::kModules, std::regex("proxy=proxy1"), "proxy=gone");
    Open(6, modules);
    EXPECT_EQ(form->obServer->Object(), nullptr);
    EXPECT_TRUE(form->gbProxy->isChecked());
    // Choosing a host object puts it on the button.
    form->SelectObjects = [this](TFWObjectV2Select& request) {
        request.Objects = { session->GetObjectList().FindObjectAnyKind("proxy2") };
        return true;
    };
    const std::vector<QString> texts = PressOK();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Invalid host !");
    EXPECT_EQ(form->pcPages->currentWidget(), form->tsAdvanced);
    EXPECT_EQ(Sent(), std::vector<std::string> {});
    form->obServer->Click();
    ASSERT_NE(form->obServer->Object(), nullptr);
    EXPECT_TRUE(PressOK().empty());
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent[0].find("proxy=\"proxy2\""), std::string::npos) << sent[0];
}

// An empty or unknown period such as "2w" falls back to the first choice, 1d. The three known
// texts must survive the way from index to text and back.
TEST(AutoUpdatePeriodTest, ChoicesAndTextsMatch)
{
    const std::pair<const char*, int> cases[] = { { "1d", 0 }, { "12h", 1 }, { "1h", 2 }, { "", 0 }, { "2w", 0 } };
    for (const auto& [text, index] : cases)
        EXPECT_EQ(PeriodIndex(text), index) << text;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PeriodIndex(PeriodText(i)), i);
}

} // namespace
