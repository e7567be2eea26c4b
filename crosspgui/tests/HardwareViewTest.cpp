/*
 * Checks the hardware view against an emulated appliance: a test changes what the appliance
 * reports, feeds the answers of chosen kinds to the client's data, opens a dialog and compares its
 * widgets, found by object name, with the expected texts, pictures and visibility. The order
 * matters, because a changed emulator setting reaches the view through a later feed. The test
 * parameter is the command set, which decides what the appliance reports and which of two
 * high-availability presentations appears. The second fixture builds on the first and adds
 * firmware cases loaded from folders. One test of each fixture saves a picture.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/systemviews/HardwareDialog.h"
#include "crosspgui/systemviews/HardwareWidget.h"
#include "crosspgui/tests/SystemViewsFixture.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QTreeView>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace {

// The hardware view over one emulated appliance with the system views'
// kinds and the interfaces (which carry the 3G modem).
class HardwareViewTest : public SystemViewsFixture
{
protected:
    // Both template sets are needed because hardwareFed mixes rows of SystemViews with the
    // InterfacesRow of TrafficViews.
    void installKinds() override
    {
        SystemViews::installTemplates();
        TrafficViews::installTemplates();
    }
    // The dialog goes first, while the base fixture is still up. A test that has already deleted
    // it leaves the QPointer null, and deleting null does nothing.
    void TearDown() override
    {
        delete dialog;
        SystemViewsFixture::TearDown();
    }
    // The properties first (the RAID and card kinds wait for them), then
    // the hardware kinds.
    bool hardwareFed() const
    {
        // HaRow is not in this list, so a test that depends on the high-availability answer feeds
        // that kind itself.
        return fed({SystemViews::PropertiesRow, SystemViews::RaidRow, SystemViews::CryptoCardRow,
                    TrafficViews::InterfacesRow, SystemViews::SystemDiskRow});
    }
    // Expects that no dialog is open: the pointer is simply replaced, so a test that opens twice
    // must delete the first dialog, as the case loop and reopen do.
    void open()
    {
        dialog = new HardwareDialog;
        dialog->setClientId(ClientSelection(client()));
        dialog->show();
    }
    // Looks a widget up by object name and type, with QLabel as the default. findChild returns
    // null when the name exists but the type does not match, so boxes and trees need their own
    // type as the template argument.
    template <typename Widget = QLabel>
    Widget* part(const char* name) const
    {
        return dialog->hardwareWidget()->findChild<Widget*>(QLatin1String(name));
    }
    // isHidden reports the box's own hide state. isVisible would also depend on the parents being
    // on screen.
    bool shown(const char* name) const { return !part<QGroupBox>(name)->isHidden(); }
    // Expected pictures go through QIcon at the size the label uses, so that they can be compared
    // with the label's pixmap pixel by pixel.
    static QImage imageOf(const char* path, int size) { return QIcon(QLatin1String(path)).pixmap(size, size).toImage(); }
    QImage pictureOf(const char* name) const { return part(name)->pixmap().toImage(); }

    // A QPointer turns null by itself when the dialog is deleted, which lets the tests, reopen and
    // TearDown all delete it without keeping track of who was first.
    QPointer<HardwareDialog> dialog;
};

} // namespace

// The boxes follow the properties and the answers: a missing modem, card,
// RAID or disk list hides its box; the card's error shows in red with the
// warning picture; the modem shows its operator and level.
TEST_P(HardwareViewTest, EachBoxShowsItsHardwareOrHides)
{
    // In the second row the operator "unknown" makes the modem count as unplugged, so the level 0
    // picture is expected although the quality is 3. The third row gives an error to a card that
    // is absent, and the box must stay hidden all the same. The null picture in the last row is
    // never read, because the modem checks are skipped when no modem is present.
    const struct {
        const char* raid;
        const char* card;
        const char* stateError;
        const char* symError;
        const char* modemOperator;
        const char* quality;
        bool modem;
        const char* operatorText;
        const char* signal;
    } cases[] = {
        {"1", "1", "", "", "TestNet", "4", true, "TestNet", ":/Resources/16x16/3g-signal-4.png"},
        {"0", "1", "DMA timeout", "AES engine stalled", "unknown", "3", true, "Gprs device is unplugged",
         ":/Resources/16x16/3g-signal-0.png"},
        {"1", "0", "", "AES engine stalled", "Roamer", "5", true, "Roamer", ":/Resources/16x16/3g-signal-5.png"},
        {"0", "0", "", "", "", "", false, "", nullptr},
    };
    for (const auto& c : cases) {
        // Names the failing row by its inputs: the first row reads "11TestNet".
        SCOPED_TRACE(std::string(c.raid) + c.card + c.symError + c.modemOperator);
        scenario().properties().setProperty("Raid", c.raid);
        scenario().properties().setProperty("CryptoCard", c.card);
        scenario().cryptoCard().setErrors(c.stateError, c.symError);
        // An empty operator leaves the modem's values from the row before. The last row therefore
        // still holds "Roamer" at level 5, and the absence of the modem alone has to hide the box.
        if (*c.modemOperator)
            scenario().modem().set(c.modemOperator, c.quality);
        scenario().modem().setPresent(c.modem);
        ASSERT_TRUE(hardwareFed());
        open();

        const bool raid = std::string(c.raid) == "1";
        const bool card = std::string(c.card) == "1";
        // Either text counts as an error. In the rows with a card both are set or both are empty.
        const bool error = *c.stateError || *c.symError;
        EXPECT_EQ(shown("gbRaid"), raid);
        if (raid) {
            const auto* tree = part<QTreeView>("tvRaid");
            // Stops here if the tree is empty, since the next check needs a first row to ask
            // about.
            ASSERT_GT(tree->model()->rowCount(), 0);
            EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0)));
        }
        EXPECT_EQ(shown("gbCryptocard"), card);
        if (card) {
            EXPECT_EQ(shown("gbCryptoCardError"), error);
            const QString state = part("labCryptoState")->text();
            // The emulated card is disabled while it reports a state error.
            EXPECT_TRUE(state.startsWith(*c.stateError ? "Cryptographic card is disabled." : "Cryptographic card is enabled."))
                << state.toStdString();
            // Checked in both directions: with "DMA timeout" the sentence must be there with that
            // text in it, and without an error it must be missing altogether.
            EXPECT_EQ(state.contains(QStringLiteral("Error occured ! (state error: %1)").arg(c.stateError)), error);
            EXPECT_EQ(state.contains("#ff0000"), error);
            // The two pictures differ in size as well as in content, 16 pixels for the warning and
            // 12 for the green light, so each is rendered at its own size.
            EXPECT_EQ(pictureOf("imgCryptoState"), error ? imageOf(":/Resources/16x16/warning.png", 16)
                                                         : imageOf(":/Resources/12x12/led_green.png", 12));
            EXPECT_EQ(part("labDESRequestValue")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
            EXPECT_EQ(part("labSymErrorValue")->text(), c.symError);
            EXPECT_EQ(part("labLibVersionValue")->text(), "4.2.1");
            // 250 DES requests more at each query.
            const int requests = part("labDESRequestValue")->text().toInt();
            // The exact count depends on how often the card was queried up to this row, so the
            // test asks for a positive multiple of 250: 250 or 750 pass, 0 or 300 do not.
            EXPECT_TRUE(requests > 0 && requests % 250 == 0) << requests;
        }
        EXPECT_EQ(shown("gbGprs"), c.modem);
        if (c.modem) {
            EXPECT_EQ(part("labOperatorValue")->text(), c.operatorText);
            EXPECT_EQ(pictureOf("labGprsSignalQualityIcon"), imageOf(c.signal, 16));
        }
        // Command set 9 reports two disks, 8 none.
        EXPECT_EQ(shown("gbDisks"), GetParam() >= 9);
        // Clears the way for the next row's open, which would otherwise lose track of this dialog.
        delete dialog;
    }
}

// A notice whose changed flag is false leaves the box as it was; the
// interfaces' notice always redraws the modem.
TEST_P(HardwareViewTest, UnchangedNoticesLeaveTheBoxes)
{
    scenario().properties().setProperty("Raid", "1");
    ASSERT_TRUE(hardwareFed());
    open();
    ASSERT_TRUE(shown("gbRaid"));
    // The appliance changes while the dialog is open. The RAID property is fed at once, whereas
    // the modem's absence stays unseen until the interfaces are fed at the end.
    scenario().properties().setProperty("Raid", "0");
    scenario().modem().setPresent(false);
    ASSERT_TRUE(fed({SystemViews::PropertiesRow}));
    HardwareWidget* widget = dialog->hardwareWidget();
    // The data already says that there is no RAID, so a box that is still shown proves that the
    // flag, not the data, held the redraw back.
    widget->updateRaid(false);
    EXPECT_TRUE(shown("gbRaid"));
    widget->updateRaid(true);
    EXPECT_FALSE(shown("gbRaid"));
    // No update method is called here: the notice that follows the answer has to reach the widget
    // and hide the modem box.
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow}));
    EXPECT_FALSE(shown("gbGprs"));
}

// Refresh asks the appliance what the five kinds ask and nothing else.
TEST_P(HardwareViewTest, RefreshAsksTheFiveKinds)
{
    scenario().properties().setProperty("Raid", "1");
    scenario().properties().setProperty("CryptoCard", "1");
    ASSERT_TRUE(hardwareFed());
    open();
    // Opening the dialog can start queries of its own. Waiting until the title stops saying
    // "updating" keeps them out of the commands counted after the mark.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->windowTitle().contains("updating"); }, 20000));
    // Position in the appliance's command log; commandsSince returns what came after it.
    const size_t from = mark();
    dialog->refreshButtonClick();
    // The high-availability kind asks in the form of its command set.
    std::set<std::string> expected = {"config ha show", "ha info",    "ha checksync",     "monitor raid",
                                      "monitor cryptocard all", "monitor interface", "monitor gprs"};
    // The log disks are asked for from command set 9 on, so set 8 must not send these two.
    if (GetParam() >= 9) {
        expected.insert("SYSTEM LOGDISK LIST");
        expected.insert("SYSTEM LOGDISK STATE");
    }
    // Waits until the expected commands have all arrived, whatever else came with them.
    // std::includes needs sorted ranges, which std::set provides, and the sets also make the order
    // and the repetition of commands irrelevant.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            std::set<std::string> got;
            for (const std::string& line : commandsSince(from))
                got.insert(line);
            return std::includes(got.begin(), got.end(), expected.begin(), expected.end());
        },
        20000));
    std::vector<std::string> lines = commandsSince(from);
    std::set<std::string> got(lines.begin(), lines.end());
    // The wait above accepts additional commands; this comparison does not, and it prints both
    // sets when they differ.
    EXPECT_EQ(got, expected);
}

// The picture of the view: the cluster, a modem at level 4, a card in error,
// an array being rebuilt and two log disks (scripts/render.sh system-views).
TEST_P(HardwareViewTest, DrawsTheView)
{
    // Command set 8 reports no disks, so its picture would lack that box.
    if (GetParam() < 9)
        GTEST_SKIP() << "drawn with the log disks of command set 9";
    scenario().properties().setProperty("Raid", "1");
    scenario().properties().setProperty("CryptoCard", "1");
    scenario().cryptoCard().setErrors("DMA timeout", "AES engine stalled");
    scenario().raid().setReconstruction(42);
    ASSERT_TRUE(hardwareFed());
    // Fed separately because hardwareFed leaves this kind out; without it the pane would have no
    // answer to draw.
    ASSERT_TRUE(fed({SystemViews::HaRow}));
    open();
    // A fixed size keeps the picture's dimensions the same from run to run.
    dialog->resize(760, 1180);
    // Runs the event loop for a moment so that layout and painting after the resize are done
    // before the grab.
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("hardware-view.png")));
}

// The two sets differ in the log disks: 8 has none, 9 has two.
INSTANTIATE_TEST_SUITE_P(CommandSets, HardwareViewTest, ::testing::Values(8, 9));

namespace {

// The high-availability pane of the view, the emulated appliance answering
// one firmware case of the emulator's fixtures at a time.
class HighAvailabilityPaneTest : public HardwareViewTest
{
protected:
    // Command sets 8 and 9 give the cluster, 7 and -1 the pair. GetParam can be called from a
    // static method, but only while a parameterized test is running.
    static bool clusterShown() { return GetParam() > 7; }
    // Reports the emulator's error text and returns the result as well, because a gtest ASSERT
    // needs a function returning void. The callers assert on the result and so stop before feeding
    // the answers of a wrong case.
    bool loadCase(const char* name) const
    {
        std::string error;
        const bool loaded = scenario().ha().loadCase(appliance::MonitorHa::caseFolder(name), &error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }
    // Gives a pane built from the data as it stands now, with nothing left over from the previous
    // case. The first call finds a null pointer, which delete accepts.
    void reopen()
    {
        delete dialog;
        open();
    }
    // A label's text or a box's title.
    QString textOf(const char* name) const
    {
        // The box is tried first because the cluster shows a member's serial as the title of its
        // box, while the pair shows it in a label. One list of names and texts can thus cover
        // both.
        if (auto* box = part<QGroupBox>(name))
            return box->title();
        const QLabel* label = part(name);
        // A missing label fails here by name. The empty text returned afterwards could otherwise
        // match a row that expects an empty value, such as labPHBFailedValue.
        EXPECT_TRUE(label) << name;
        return label ? label->text() : QString();
    }
    // Takes a widget of any type, and a name that is not found fails the test. Without that check
    // a mistyped name in a list of hidden pictures would pass.
    bool visible(const char* name) const
    {
        const QWidget* widget = part<QWidget>(name);
        EXPECT_TRUE(widget) << name;
        return widget && !widget->isHidden();
    }
    // Builds the expected date with the program's own parser instead of a fixed string, so the
    // tests do not spell out Qt's text format.
    static QString dateOf(const char* text) { return textToDateTime(QLatin1String(text)).toString(Qt::TextDate); }
    // Messages are compared as whole strings with their colour markup, so a message that loses its
    // red fails too.
    static QString red(const QString& text) { return formatColored(text, QColor(Qt::red)); }
};

// Both marks rows that run under every command set; the other two run under the sets that show
// their presentation.
enum Presentation { Pair, Cluster, Both };

// One expected state of the pane.
struct PaneCase {
    // A row checks just the widgets it lists: a label or picture that appears in none of its lists
    // is not looked at.
    Presentation presentation;
    const char* folder;   // the emulator's firmware case; none: its built-in answers
    // Becomes the HighAvail property, "1" or "0", before the properties are fed.
    bool highAvailability;
    bool fed;             // kind 19 answered before the view opens
    QString message;      // empty: no message line
    bool warning;         // imgWarning
    bool boxes;           // the member boxes of the presentation
    std::vector<std::pair<const char*, QString>> texts;
    std::vector<const char*> picturesShown;
    std::vector<const char*> picturesHidden;
    std::vector<const char*> enabled;
    std::vector<const char*> disabled;
};

} // namespace

// Every case of both presentations by the object names of the pane: the
// message, the warning pictures, the values, the boxes shown and enabled.
TEST_P(HighAvailabilityPaneTest, ShowsEachCaseOfItsPresentation)
{
    // The rows are chosen by the parameter, so the client must really have that command version.
    // Otherwise the pane would show one presentation and be compared with the other.
    ASSERT_EQ(ClientIdManager::instance()->commandVersion(client()), GetParam());
    const QString lastSync = dateOf("2026-12-01 02:00:00");
    const QString notSupported = "Your hardware and/or software does not support High Availability.";
    const QString notInitialized = "High Availability is available but is not initialized.";
    const QString notActivated = "High Availability available but not activated.";
    const QString cannotCommunicate
        = red(QString("High Availability peers are not able to communicate (last sync: %1).").arg(lastSync));
    const std::vector<PaneCase> cases = {
        // Before the first answer, then without the feature.
        {Both, nullptr, true, false, "Updating...", false, false, {}, {}, {}, {}, {}},
        {Both, nullptr, false, true, notSupported, true, false, {}, {}, {}, {}, {}},
        {Pair, "pair-synchronized", true, true, QString(), false, true,
         {{"labASerialValue", EmulatedAppliances::serialOf(0)},
          {"labAStatusValue", "Active"},
          {"labAQualityValue", "100%"},
          {"labASessionsSentValue", "1200"},
          {"labASessionsReceivValue", "15"},
          {"labALinkDurationValue", "1d 1h 1m 1s"},
          {"labAHBFailedValue", dateOf("2026-12-01 03:00:00")},
          {"labAHBStatusValue", "Ok"},
          {"labPSerialValue", "U50XXA0000002"},
          {"labPVersionValue", "7.1.3"},
          {"labPActivePartValue", "Backup"},
          {"labPBackupPartValue", "<None>"},
          {"labPStatusValue", "Passive"},
          {"labPQualityValue", "99%"},
          {"labPSessionsSentValue", "8"},
          {"labPLastLinkDurValue", "0"},
          {"labPHBFailedValue", ""},
          {"labPHBStatusValue", "Unreachable"}},
         {"imgPQualityWarning"},
         {"imgAQualityWarning", "imgAStatusWarning", "imgPStatusWarning"},
         {"gbPassiveFw"},
         {}},
        {Pair, "pair-both-active", true, true, QString(), false, true, {{"labPStatusValue", "Active"}},
         {"imgAStatusWarning", "imgPStatusWarning"}, {"imgPQualityWarning"}, {}, {}},
        {Pair, "pair-peer-away", true, true, red("Peer firewall is not reachable."), true, true,
         {{"labAStatusValue", "Active"},
          {"labPSerialValue", ""},
          {"labPActivePartValue", ""},
          {"labPStatusValue", ""},
          {"labPQualityValue", ""},
          {"labPHBStatusValue", ""}},
         {},
         {"imgPQualityWarning", "imgAStatusWarning", "imgPStatusWarning"},
         {"gbActiveFw"},
         {"gbPassiveFw"}},
        {Pair, "pair-not-synchronized", true, true, red("Firewalls are not synchronized."), true, true,
         {{"labPStatusValue", "Passive"}}, {}, {}, {"gbPassiveFw"}, {}},
        // Activated but stopped while the peer answers: said so, not left stale.
        {Pair, "pair-stopped", true, true, red("High Availability is activated but not running."), true, true,
         {{"labPSerialValue", "U50XXA0000002"}}, {}, {}, {"gbPassiveFw"}, {}},
        {Pair, "pair-reboot-needed", true, true, red("High Availability is initialized but reboot is needed."), true,
         false, {}, {}, {}, {}, {}},
        {Pair, "pair-not-activated", true, true, notActivated, true, false, {}, {}, {}, {}, {}},
        {Pair, "pair-not-initialized", true, true, notInitialized, false, false, {}, {}, {}, {}, {}},
        {Cluster, "cluster-synchronized", true, true, QString("Last sync: %1").arg(lastSync), false, true,
         {{"gbV2ActiveFw", "U50XXA0000001"},
          {"labHAV2ModelValue", "EMU-500"},
          {"labHAV2VersionValue", "9.1.2"},
          {"labHAV2ModeValue", "Active"},
          {"labHAV2ActivePartitionValue", "Main"},
          {"labHAV2BackupPartitionVersionValue", "9.0.4"},
          {"labHAV2BackupPartitionDateValue", dateOf("2026-11-02 10:30:00")},
          {"labHAV2QualityValue", "100%"},
          {"labHAV2PriorityValue", "100"},
          {"labHAV2UptimeValue", "1d 1h 1m 1s"},
          {"labHAV2StateValue", "Running"},
          {"labHAV2MainLinkValue", "10.255.0.1: Ok"},
          {"labHAV2BackupLinkValue", "No backup link configured"},
          {"labHAV2SupervisorValue", "Yes"},
          {"labHAV2ZELDumpVersionValue", "3"},
          {"labHAV2ConnectionSyncVersionValue", "2"},
          {"labHAV2BalancingVersionValue", "1"},
          {"gbV2PassiveFw", "U50XXA0000002"},
          {"labHAV2PModeValue", "Passive"},
          {"labHAV2PQualityValue", "99%"},
          {"labHAV2PStateValue", "Ready"},
          {"labHAV2PMainLinkValue", "10.255.0.2: N/A"},
          {"labHAV2PBackupLinkValue", "10.254.0.2: Failing"},
          {"labHAV2PSupervisorValue", "No"}},
         {"imgHAV2PQualityWarning", "imgHAV2PBackupLinkWarning"},
         {"imgHAV2AQualityWarning", "imgHAV2StateWarning", "imgHAV2AMainLinkWarning", "imgHAV2ABackupLinkWarning",
          "imgHAV2PStateWarning", "imgHAV2PMainLinkWarning"},
         {"gbV2ActiveFw", "gbV2PassiveFw"},
         {}},
        {Cluster, "cluster-not-synchronized", true, true,
         red(QString("Firewalls are not synchronized (last sync: %1).").arg(lastSync)), true, true,
         {{"gbV2PassiveFw", "U50XXA0000002"}}, {}, {}, {"gbV2PassiveFw"}, {}},
        // Only the passive member answers: it fills the active box, the
        // passive box shows an empty member.
        {Cluster, "cluster-passive-only", true, true, cannotCommunicate, true, true,
         {{"gbV2ActiveFw", "U50XXA0000002"},
          {"labHAV2ModeValue", "Passive"},
          {"labHAV2StateValue", "Reboot"},
          {"labHAV2QualityValue", "80%"},
          {"labHAV2MainLinkValue", "10.255.0.2: Faulty"},
          {"gbV2PassiveFw", " (unreachable)"},
          {"labHAV2PModeValue", "Unknown"},
          {"labHAV2PActivePartitionValue", "Unknown"},
          {"labHAV2PStateValue", "None"},
          {"labHAV2PQualityValue", "0%"},
          {"labHAV2PMainLinkValue", ": Unknown"},
          {"labHAV2PBackupLinkValue", ": Unknown"}},
         {"imgHAV2AQualityWarning", "imgHAV2StateWarning", "imgHAV2AMainLinkWarning", "imgHAV2PQualityWarning",
          "imgHAV2PStateWarning", "imgHAV2PMainLinkWarning", "imgHAV2PBackupLinkWarning"},
         {},
         {"gbV2ActiveFw"},
         {"gbV2PassiveFw"}},
        // The passive member is away: a member without a mode takes its box.
        {Cluster, "cluster-active-only", true, true, cannotCommunicate, true, true,
         {{"gbV2ActiveFw", "U50XXA0000001"},
          {"gbV2PassiveFw", "U50XXA0000003"},
          {"labHAV2PModeValue", "Unknown"},
          {"labHAV2PStateValue", "Down"},
          {"labHAV2PBackupLinkValue", "10.254.0.3: Unknown"}},
         {"imgHAV2PStateWarning", "imgHAV2PBackupLinkWarning"},
         {"imgHAV2AQualityWarning"},
         {"gbV2PassiveFw"},
         {}},
        {Cluster, "cluster-not-activated", true, true, notActivated, true, false, {}, {}, {}, {}, {}},
        {Cluster, "cluster-not-initialized", true, true, notInitialized, false, false, {}, {}, {}, {}, {}},
    };
    for (const PaneCase& c : cases) {
        // Skips the rows of the other presentation. With command set -1 clusterShown is false, so
        // a Cluster row gives true != false and is skipped, while a Pair row gives false != false
        // and runs.
        if (c.presentation != Both && (c.presentation == Cluster) != clusterShown())
            continue;
        SCOPED_TRACE(c.folder ? c.folder : c.fed ? "no high availability" : "not answered yet");
        // The property and the case have to be set before the feeds below, which fetch whatever
        // the emulator holds at that moment.
        scenario().properties().setProperty("HighAvail", c.highAvailability ? "1" : "0");
        if (c.folder) {
            ASSERT_TRUE(loadCase(c.folder));
        }
        ASSERT_TRUE(fed({SystemViews::PropertiesRow}));
        // Left out for the row that expects "Updating...", which needs a kind that has not
        // answered yet.
        if (c.fed) {
            ASSERT_TRUE(fed({SystemViews::HaRow}));
        }
        // Opened after the feeds, so the pane is drawn from stored data; redrawing on a notice has
        // its own test.
        reopen();

        EXPECT_EQ(visible("labHA"), !c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(textOf("labHA"), c.message);
        }
        EXPECT_EQ(visible("imgWarning"), c.warning);
        const bool cluster = clusterShown();
        // The member boxes of the other presentation must stay hidden even when this one shows its
        // own. With command set 8, "cluster-synchronized" shows the two gbV2 boxes and neither of
        // these.
        for (const char* box : {"gbActiveFw", "gbPassiveFw"})
            EXPECT_EQ(visible(box), c.boxes && !cluster) << box;
        for (const char* box : {"gbV2ActiveFw", "gbV2PassiveFw"})
            EXPECT_EQ(visible(box), c.boxes && cluster) << box;
        for (const auto& [name, text] : c.texts)
            EXPECT_EQ(textOf(name), text) << name;
        // A quality below 100% brings its warning picture: the passive member at 99% has one, the
        // active member at 100% does not. Two active members mark the status of both.
        for (const char* name : c.picturesShown)
            EXPECT_TRUE(visible(name)) << name;
        // Values that look like trouble but raise no picture are listed here: a main link that is
        // "N/A", or the blank quality of a pair's unreachable peer.
        for (const char* name : c.picturesHidden)
            EXPECT_FALSE(visible(name)) << name;
        // An unreachable member's box stays visible but is disabled, so being enabled is checked
        // apart from being shown.
        for (const char* name : c.enabled)
            EXPECT_TRUE(part<QWidget>(name)->isEnabled()) << name;
        for (const char* name : c.disabled)
            EXPECT_FALSE(part<QWidget>(name)->isEnabled()) << name;
    }
}

// The pane's values are bold and those of the figures right-aligned; every
// warning picture is the warning sign.
TEST_P(HighAvailabilityPaneTest, FormsItsValuesAsTheOtherPanes)
{
    // Nothing is fed by the test, so the format must not depend on a case. Labels of the pair and
    // of the cluster are looked up under each command set, which means that both groups exist
    // whichever one is shown.
    open();
    for (const char* name : {"labAQualityValue", "labPHBStatusValue", "labHAV2QualityValue", "labHAV2PUptimeValue",
                             "labHAV2PBalancingVersionValue"}) {
        EXPECT_TRUE(part(name)->font().bold()) << name;
        EXPECT_EQ(part(name)->alignment(), Qt::AlignRight | Qt::AlignVCenter) << name;
    }
    // Serials, states and links are words, not figures: bold as well, but without the right
    // alignment.
    for (const char* name : {"labASerialValue", "labPStatusValue", "labHAV2ModeValue", "labHAV2PMainLinkValue"}) {
        EXPECT_TRUE(part(name)->font().bold()) << name;
        EXPECT_FALSE(part(name)->alignment() & Qt::AlignRight) << name;
    }
    // Hidden pictures are compared too, since a label keeps its pixmap while it is hidden.
    const QImage warning = QIcon(":/Resources/16x16/warning.png").pixmap(16, 16).toImage();
    for (const char* name : {"imgWarning", "imgAStatusWarning", "imgPQualityWarning", "imgHAV2StateWarning",
                             "imgHAV2PBackupLinkWarning"})
        EXPECT_EQ(part(name)->pixmap().toImage(), warning) << name;
}

// A notice whose changed flag is false leaves the pane as it was; an
// answer of the kind redraws it.
TEST_P(HighAvailabilityPaneTest, FollowsTheNoticesOfItsKind)
{
    ASSERT_TRUE(loadCase(clusterShown() ? "cluster-synchronized" : "pair-synchronized"));
    ASSERT_TRUE(fed({SystemViews::PropertiesRow, SystemViews::HaRow}));
    open();
    // The pair says nothing when all is well, the cluster its last sync.
    ASSERT_EQ(visible("labHA"), clusterShown());
    ASSERT_TRUE(loadCase(clusterShown() ? "cluster-not-initialized" : "pair-not-initialized"));
    // The dialog stays open and no update method is called, so the new text can only come from the
    // notice of this answer.
    ASSERT_TRUE(fed({SystemViews::HaRow}));
    EXPECT_EQ(textOf("labHA"), "High Availability is available but is not initialized.");

    scenario().properties().setProperty("HighAvail", "0");
    ASSERT_TRUE(fed({SystemViews::PropertiesRow}));
    HardwareWidget* widget = dialog->hardwareWidget();
    // The feature is already gone from the properties, yet the old message has to stay until a
    // notice says that something changed.
    widget->updateHighAvailability(false);
    EXPECT_EQ(textOf("labHA"), "High Availability is available but is not initialized.");
    widget->updateHighAvailability(true);
    EXPECT_EQ(textOf("labHA"), "Your hardware and/or software does not support High Availability.");
}

// The pictures of both presentations (scripts/render.sh system-views).
TEST_P(HighAvailabilityPaneTest, DrawsThePane)
{
    // Command sets -1 and 8 would draw the same two presentations again and write over the same
    // two files.
    if (GetParam() != 7 && GetParam() != 9)
        GTEST_SKIP() << "drawn once per presentation";
    ASSERT_TRUE(loadCase(clusterShown() ? "cluster-synchronized" : "pair-synchronized"));
    scenario().modem().set("TestNet", "4");
    // The interfaces are fed as well so that the modem set above appears in the picture.
    ASSERT_TRUE(fed({SystemViews::PropertiesRow, SystemViews::HaRow, TrafficViews::InterfacesRow}));
    open();
    dialog->resize(760, 720);
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(
        artefacts.filePath(clusterShown() ? "hardware-ha-cluster.png" : "hardware-ha-pair.png")));
}

// A TEST_P belongs to the fixture it names, so the tests written for HardwareViewTest are not
// repeated here although this fixture derives from it. Two sets show the pair and two the cluster.
INSTANTIATE_TEST_SUITE_P(CommandSets, HighAvailabilityPaneTest, ::testing::Values(7, -1, 8, 9));
