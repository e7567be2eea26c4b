/*
 * Tests the IPsec containers and the windows built on them, from the emulated appliance's answers
 * up to the actions of the context menu. A test starts an appliance, logs in and refreshes the
 * policy and SA kinds; the containers pair the SAs into tunnels, and the models, proxies and
 * dialogs read from there. Actions travel the other way, and the tests check them by reading the
 * command lines that the emulator received. The order of refreshes matters, because tunnels get
 * their names only once policies are known. The second fixture adds an open tunnels window to the
 * first one's appliances and helpers.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/ipsec/VPNTunnelsDialog.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsSortModel.h"
#include "crosspgui/ipsec/VPNTunnelsWidget.h"
#include "crosspgui/ipsec/VpnPolicyDialog.h"
#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"
#include "crosspgui/ipsec/VpnPolicySortModel.h"
#include "crosspgui/ipsec/VpnPolicyWidget.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/systemviews/LogDialog.h"
#include "crosspgui/systemviews/LogWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "tests/appliance/MonitorScenario.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QTimer>
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace {

// Bits of the mask that a login asks for. What a client may then do also depends on the rights of
// the emulated user, which the tests vary.
constexpr quint32 Base = 0x4, MonWrite = 0x2, Vpn = 0x40, LogRead = 0x400000, VpnRead = 0x800000;
constexpr quint32 AllAsked = Base | MonWrite | Vpn | LogRead | VpnRead;
// A header asked with this role gives a column name that can differ from the displayed title, for
// example "Out ReqId" for the title "Out Reqid".
constexpr int ColumnNameRole = Qt::UserRole + 1;

// Emulated appliances with their IPsec SAs and policies, logged in with the
// data framework, the IPsec and system views' templates installed.
class IpsecViewsTest : public TrafficViewsFixture
{
protected:
    // The base comes first, and the templates are in place before a test body can log in.
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        SystemViews::installTemplates();
        IpsecViews::installTemplates();
    }
    // The monitor is shut down while the templates are still installed. They are then removed in
    // the reverse order of SetUp(), with the base last.
    void TearDown() override
    {
        shutdownMonitor();
        IpsecViews::removeTemplates();
        SystemViews::removeTemplates();
        TrafficViewsFixture::TearDown();
    }
    // Adds an appliance with a single user. An empty rights list does not take rights away: the
    // tests that pass none read both tables and flush tunnels.
    appliance::ApplianceEmulator* start(int index, int version = 9, std::vector<std::string> rights = {})
    {
        return appliances.add(index, [&](appliance::Config& c) {
            c.commandVersion = version;
            c.users = {appliance::User("admin", "admin", rights)};
            c.monitorSize = 2;
        });
    }
    // Turns the negative result of a failed login into a null pointer, so one ASSERT_TRUE covers
    // both the login and the container.
    ClientDataContainer* loggedIn(int index, quint32 rights = AllAsked)
    {
        if (appliances.login(index, rights) < 0)
            return nullptr;
        return ClientDataManager::instance()->container(client(index), false);
    }
    static ClientId client(int index)
    {
        return ClientId(EmulatedAppliances::address(index), EmulatedAppliances::serialOf(index));
    }
    // Runs the event loop for up to 20 seconds until the kind is neither fetching nor decoding.
    // Both flags are needed, since an answer that has arrived may still have to be decoded.
    static bool idle(ClientDataTemplate* kind)
    {
        return QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    // Waits for a refresh that may be running, forces a new one and waits for its end. True means
    // that the refresh finished, not that the appliance accepted it: a refused "monitor getspd"
    // still returns true here. A null kind gives false.
    static bool refreshed(ClientDataTemplate* kind)
    {
        return kind && idle(kind) && kind->forceRefreshInfos(false) && idle(kind);
    }
    // Policies are fetched first, so the tunnels can be named as soon as the SAs arrive.
    static bool ipsecFed(int index)
    {
        return refreshed(IpsecViews::spdContainer(client(index))) && refreshed(IpsecViews::saContainer(client(index)));
    }
    // Returns the IPsec commands among the lines received after the first mark ones, in order of
    // arrival. Other traffic of the session is left out, so tests can count exactly.
    static std::vector<std::string> ipsecLinesSince(const appliance::ApplianceEmulator& emulator, size_t mark)
    {
        const std::vector<std::string> lines = EmulatedAppliances::linesOf(emulator);
        std::vector<std::string> ipsec;
        for (size_t i = mark; i < lines.size(); ++i) {
            // Searching backwards from position 0 is a prefix test: the flush command is followed
            // by an SPI or "all", while the two list commands have no argument and are compared
            // whole.
            if (lines[i].rfind("monitor flush sa", 0) == 0 || lines[i] == "monitor getsa" || lines[i] == "monitor getspd")
                ipsec.push_back(lines[i]);
        }
        return ipsec;
    }
    // Texts of one column in the row order of the given model, so passing a proxy shows its
    // sorting and filtering.
    static QStringList column(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data(role).toString();
        return texts;
    }

    EmulatedAppliances appliances;
};

} // namespace

// SAs before the first policies pair without names; the policies name them;
// both kinds end changed and fed on two appliances.
TEST_F(IpsecViewsTest, BothKindsPublishAndPairTheTunnels)
{
    // Both appliances are logged in before either is examined, so the containers exist side by
    // side and must not mix their data.
    ASSERT_TRUE(start(0) && start(1));
    ASSERT_TRUE(loggedIn(0) && loggedIn(1));
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        ClientSAContainer* sa = IpsecViews::saContainer(client(index));
        ClientSPDContainer* spd = IpsecViews::spdContainer(client(index));
        ASSERT_TRUE(sa && spd);
        EXPECT_EQ(sa->kind(), 17);
        EXPECT_EQ(spd->kind(), 18);
        EXPECT_EQ(sa->mode(), ClientDataTemplate::Periodic);
        EXPECT_EQ(spd->period(), 180);
        // The spies are created before the first refresh, so the counts below start from zero.
        QSignalSpy saChanged(sa, &ClientDataTemplate::dataChanged);
        QSignalSpy spdChanged(spd, &ClientDataTemplate::dataChanged);
        QSignalSpy saPublished(sa, &ClientDataTemplate::published);

        // The SAs go first on purpose, the reverse of ipsecFed(), to see the tunnels while no
        // policy is known.
        ASSERT_TRUE(refreshed(sa));
        ASSERT_EQ(sa->saList().size(), 7);
        // This SPI is above 2^31 and the byte count, 5 * 2^30, is above 2^32, so a signed or
        // 32-bit step on the way would change them.
        EXPECT_EQ(sa->saList().at(0).spi, 3000000001u);
        EXPECT_EQ(sa->saList().at(0).bytes, 5368709120ull);
        // Seven SAs give two pairs and three single ones, hence five tunnels.
        ASSERT_EQ(sa->tunnels().size(), 5);
        EXPECT_EQ(sa->tunnels().at(0).localName(), "");

        ASSERT_TRUE(refreshed(spd));
        EXPECT_EQ(spd->spdList().size(), 10);
        // The names appear without another SA refresh; the new policy list alone made the
        // container pair its SAs again.
        EXPECT_EQ(sa->tunnels().at(0).localName(), "Firewall_out");
        EXPECT_EQ(sa->tunnels().at(0).remoteName(), "headoffice_gw");
        EXPECT_EQ(saPublished.size(), 2);   // the new SAs, then the tunnels named
        ASSERT_EQ(saChanged.size(), 1);     // a new policy list is no refresh of kind 17
        // The signal's first argument is true for an answer that was taken. The test of a refused
        // answer below expects false.
        EXPECT_TRUE(saChanged.at(0).at(0).toBool());
        ASSERT_EQ(spdChanged.size(), 1);
        EXPECT_TRUE(spdChanged.at(0).at(0).toBool());
        EXPECT_TRUE(sa->isFed() && spd->isFed());
    }
}

// A failed "monitor getspd" keeps the policies and the named tunnels; a kind
// whose first refresh failed is not fed, and its window says it updates.
TEST_F(IpsecViewsTest, AFailedPolicyAnswerKeepsWhatWasThere)
{
    appliance::ApplianceEmulator* emulator = start(0);
    ASSERT_TRUE(emulator && loggedIn(0));
    ClientSAContainer* sa = IpsecViews::saContainer(client(0));
    ClientSPDContainer* spd = IpsecViews::spdContainer(client(0));
    ASSERT_TRUE(ipsecFed(0));

    // Set only after a good refresh, so there are policies and names to keep.
    emulator->monitor()->refuse("monitor getspd", true);
    QSignalSpy changed(spd, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(spd));
    // A failed refresh is still announced once, which lets listeners tell it from one that never
    // ended.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(spd->spdList().size(), 10);
    EXPECT_EQ(sa->tunnels().at(1).remoteName(), "branch_lyon");
    // Having been fed once is enough: a later refusal does not take the state back.
    EXPECT_TRUE(spd->isFed());

    // Refused from the first answer on: never fed.
    appliance::ApplianceEmulator* other = start(1);
    ASSERT_TRUE(other);
    // The refusal is set before the login, so no good policy answer can come in beforehand.
    other->monitor()->refuse("monitor getspd", true);
    ClientDataContainer* second = loggedIn(1);
    ASSERT_TRUE(second);
    ClientSPDContainer* refused = IpsecViews::spdContainer(client(1));
    ASSERT_TRUE(refreshed(refused));
    EXPECT_FALSE(refused->isFed());
    ASSERT_TRUE(refreshed(IpsecViews::saContainer(client(1))));
    // The SA kind is fed by its own answer and does not depend on the policies; only the names are
    // missing.
    EXPECT_TRUE(IpsecViews::saContainer(client(1))->isFed());
    EXPECT_EQ(IpsecViews::saContainer(client(1))->tunnels().at(0).localName(), "");   // no policy to name it
}

// The tunnel table: names from the policies, SPIs in hexadecimal (above
// 2^31 too), reqids, byte counts beyond 32 bits, the state of single SAs.
TEST_F(IpsecViewsTest, TheTunnelTableShowsEachTunnel)
{
    ASSERT_TRUE(start(0) && loggedIn(0));
    ASSERT_TRUE(ipsecFed(0));
    VPNTunnelsModel model;
    VPNTunnelsSortModel proxy;
    // The proxy is connected while the model is still empty, so the rows arrive later through the
    // model's own signals.
    proxy.setSourceModel(&model);
    EXPECT_EQ(model.rowCount(), 0);   // no appliance yet
    model.setClientId(client(0));
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 13);

    struct Case {
        // Expected display texts of one row. A missing SA gives empty SPI and reqid texts but a
        // byte count of 0.
        const char* source;
        const char* destination;
        const char* state;
        const char* outSpi;
        const char* inSpi;
        const char* outReqid;
        const char* inReqid;
        quint64 outBytes;
        quint64 inBytes;
    };
    // The SPIs are hexadecimal without leading zeros: 3000000001 shows as 0xb2d05e01 and 12345678
    // as 0xbc614e. The last row has no policy and thus no known direction; its SA is shown in the
    // "In" columns, and its ends stay blank.
    const Case cases[] = {
        {"Firewall_out", "headoffice_gw", "mature", "0xb2d05e01", "0x1a2b3c4d", "1", "2", 5368709120ull, 2147483999ull},
        {"Firewall_out", "branch_lyon", "mature", "0xabcdef01", "0x1003", "3", "4", 0, 1048576},
        {"Firewall_out", "branch_nantes", "larval", "0x77359403", "", "5", "", 0, 0},
        {"Firewall_out", "roadwarrior", "dying", "", "0xd09dc304", "", "6", 0, 73400320},
        {"", "", "mature", "", "0xbc614e", "", "7", 0, 0},   // no policy of its reqid
    };
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const Case& c = cases[row];
        const auto text = [&](int column, int role = Qt::DisplayRole) {
            return model.index(row, column).data(role).toString();
        };
        EXPECT_EQ(text(VPNTunnelsModel::Source), c.source);
        EXPECT_EQ(text(VPNTunnelsModel::Destination), c.destination);
        EXPECT_EQ(text(VPNTunnelsModel::State), c.state);
        EXPECT_EQ(text(VPNTunnelsModel::OutSpi), c.outSpi);
        EXPECT_EQ(text(VPNTunnelsModel::InSpi), c.inSpi);
        EXPECT_EQ(text(VPNTunnelsModel::OutReqid), c.outReqid);
        EXPECT_EQ(text(VPNTunnelsModel::InReqid), c.inReqid);
        EXPECT_EQ(text(VPNTunnelsModel::Bytes), formatBytes(c.outBytes) + "/" + formatBytes(c.inBytes));
        // The user role carries the plain numbers behind the formatted text, so no precision is
        // lost to rounding.
        EXPECT_EQ(text(VPNTunnelsModel::Bytes, Qt::UserRole),
                  QString::number(c.outBytes) + "/" + QString::number(c.inBytes));
    }
    EXPECT_EQ(model.index(0, VPNTunnelsModel::Bytes).data(Qt::ToolTipRole).toString(),
              "Coding: Firewall_out -> headoffice_gw\nDecoding: headoffice_gw -> Firewall_out");
    EXPECT_EQ(model.index(0, VPNTunnelsModel::Lifetime).data(Qt::UserRole).toString(), "1520/3600");
    EXPECT_EQ(model.index(0, VPNTunnelsModel::Source).data(Qt::ToolTipRole).toString(), "192.168.1.254");

    // Single SAs: the state's explanation and colour; paired ones neither.
    struct Shade {
        int row;
        QColor colour;
        bool explained;
    };
    // A default QColor stands for no background. Row 0 is a mature pair and gets no shade, while
    // row 4 is also mature but single and does, so the state alone does not decide.
    const Shade shades[] = {
        {0, QColor(), false},
        {2, QColor(217, 240, 255), true},
        {3, QColor(255, 200, 140), true},
        {4, QColor(200, 255, 200), true},
    };
    for (const Shade& shade : shades) {
        SCOPED_TRACE(shade.row);
        // The colour is asked from the proxy and the explanation from the model. Their rows agree
        // here because the proxy is not sorted until later in the test.
        EXPECT_EQ(proxy.index(shade.row, 3).data(Qt::BackgroundRole).value<QColor>(), shade.colour);
        EXPECT_EQ(!model.index(shade.row, VPNTunnelsModel::State).data(Qt::ToolTipRole).toString().isEmpty(),
                  shade.explained);
    }

    EXPECT_EQ(model.headerData(VPNTunnelsModel::OutReqid, Qt::Horizontal).toString(), "Out Reqid");
    EXPECT_EQ(model.headerData(VPNTunnelsModel::OutReqid, Qt::Horizontal, ColumnNameRole).toString(), "Out ReqId");
    // The order is by number: sorted as text, "1520/3600" would come before "300/28800".
    proxy.sort(VPNTunnelsModel::Lifetime);
    EXPECT_EQ(column(proxy, VPNTunnelsModel::Lifetime, Qt::UserRole),
              QStringList({"5/3600", "300/28800", "900/3600", "1520/3600", "3400/3600"}));
}

// The policy table: levels with their reqid, the SAs counted per reqid,
// the direction icon, no maximum lifetime for 0, which sorts first.
TEST_F(IpsecViewsTest, ThePolicyTableCountsTheNegotiatedSas)
{
    ASSERT_TRUE(start(0) && loggedIn(0));
    ASSERT_TRUE(ipsecFed(0));
    VpnPolicyModel model;
    VpnPolicySortModel proxy;
    proxy.setSourceModel(&model);
    model.setClientId(client(0));
    ASSERT_EQ(model.rowCount(), 10);
    // Only levels of "unique" carry a reqid; "require" and "default" stand alone.
    EXPECT_EQ(column(model, VpnPolicyModel::Level),
              QStringList({"unique:1", "unique:2", "unique:3", "unique:4", "unique:5", "unique:6", "require",
                           "default", "unique:10", "unique:21"}));
    // The seven SAs have the reqids 1 to 7. Each of 1 to 6 meets one policy, while 7 has none, so
    // six rows count one SA and the other four none.
    EXPECT_EQ(column(model, VpnPolicyModel::NegotiatedSas),
              QStringList({"1", "1", "1", "1", "1", "1", "0", "0", "0", "0"}));
    EXPECT_EQ(model.index(0, VpnPolicyModel::Source).data().toString(), "Network_in");
    EXPECT_EQ(model.index(0, VpnPolicyModel::SourceAddress).data().toString(), "10.0.0.0/8");
    EXPECT_EQ(model.index(5, VpnPolicyModel::Destination).data().toString(), "intranet [443]");
    EXPECT_EQ(model.index(0, VpnPolicyModel::MaxLifetime).data().toString(), formatDurationLong(3600, "0"));
    // The cell holds no value at all rather than the text "0", so the view leaves it blank.
    EXPECT_FALSE(model.index(6, VpnPolicyModel::MaxLifetime).data().isValid());
    EXPECT_FALSE(model.index(0, VpnPolicyModel::Way).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model.headerData(VpnPolicyModel::NegotiatedSas, Qt::Horizontal).toString(), "Negociated SAs");
    EXPECT_EQ(model.headerData(VpnPolicyModel::NegotiatedSas, Qt::Horizontal, ColumnNameRole).toString(),
              "Negociated SA");
    proxy.sort(VpnPolicyModel::MaxLifetime);
    // The blank cell sorts as the smallest value, and the longest lifetime, 28800, ends in the
    // last row.
    EXPECT_EQ(proxy.index(0, VpnPolicyModel::MaxLifetime).data().toString(), "");
    EXPECT_EQ(proxy.index(9, VpnPolicyModel::MaxLifetime).data().toString(), formatDurationLong(28800, "0"));

    // A flushed SA counts no more, at the next look, without a policy refresh.
    MonitorCmdMgr commands;
    // The command goes straight to the client's connection, without a window, so the connection
    // has to be set before the flush.
    commands.setConnId(ClientIdManager::instance()->connectionId(client(0)));
    ASSERT_TRUE(commands.flushSa(3000000001u).isOk());
    // The flushed SA is the one counted for reqid 1 in row 0. Only the SA kind is refreshed, so
    // the 0 below shows that the model looks up the count when it is asked.
    ASSERT_TRUE(refreshed(IpsecViews::saContainer(client(0))));
    EXPECT_EQ(model.index(0, VpnPolicyModel::NegotiatedSas).data().toString(), "0");
}

// Which appliances see which table: by command-set version and rights.
TEST_F(IpsecViewsTest, EachViewShowsItsTableOrWhyNot)
{
    const QString tunnelsRefused = "You do not have the right to display VPN tunnels.";
    const QString policyRefused = "You do not have the right to display VPN policy.";
    const QString policyTooOld = "Your firewall firmware do not support VPN policy.";
    struct Case {
        int version;
        std::vector<std::string> rights;
        QString tunnels;   // empty: the table
        QString policy;
    };
    // Version 2 has tunnels but no policy view, and version 3 has both. Up to version 7 the right
    // is "vpn", from 8 on "vpn_read", and each name is refused on the other side of that limit.
    const Case cases[] = {
        {2, {"base", "vpn"}, "", policyTooOld},
        {3, {"base", "vpn"}, "", ""},
        {3, {"base"}, tunnelsRefused, policyRefused},
        {7, {"base", "vpn"}, "", ""},
        {7, {"base", "vpn_read"}, tunnelsRefused, policyRefused},
        {8, {"base", "vpn"}, tunnelsRefused, policyRefused},
        {8, {"base", "vpn_read"}, "", ""},
        {9, {"base", "vpn_read", "log_read"}, "", ""},
        {9, {"base", "log_read"}, tunnelsRefused, policyRefused},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // A separate appliance per case keeps the version and rights of one case out of the next.
        ASSERT_TRUE(start(index, c.version, c.rights));
        ASSERT_TRUE(loggedIn(index));
        VPNTunnelsDialog tunnels;
        tunnels.setClientId(ClientSelection(client(index)));
        VpnPolicyDialog policy;
        policy.setClientId(ClientSelection(client(index)));
        // The casts give both widgets their common base type, which the braced list needs in order
        // to hold them together.
        for (VpnTableWidget* widget : {static_cast<VpnTableWidget*>(tunnels.tunnelsWidget()),
                                       static_cast<VpnTableWidget*>(policy.policyWidget())}) {
            const QString expected = widget == tunnels.tunnelsWidget() ? c.tunnels : c.policy;
            EXPECT_EQ(widget->form().stackedWidget->currentWidget(),
                      expected.isEmpty() ? widget->form().pageWork : widget->form().pageMsg);
            // Also checked when the table is shown: the message must then be empty, not merely
            // hidden.
            EXPECT_EQ(widget->form().labMessage->text(), expected);
        }
        ++index;
    }
    // An appliance without a command-set version (not connected): the rights are missing.
    VPNTunnelsDialog tunnels;
    tunnels.setClientId(ClientSelection(ClientId("192.0.2.200", "U00000000000000")));
    EXPECT_EQ(tunnels.tunnelsWidget()->form().labMessage->text(), tunnelsRefused);
    VpnPolicyDialog policy;
    policy.setClientId(ClientSelection(ClientId("192.0.2.200", "U00000000000000")));
    // Both the version and the rights are missing here, and the policy view reports the version.
    // It is therefore checked before the rights.
    EXPECT_EQ(policy.policyWidget()->form().labMessage->text(), policyTooOld);
}

// The VPN log view: the log right of the command-set version, then the log
// disk, decide between the lines and the reason.
TEST_F(IpsecViewsTest, TheVpnLogShowsItsLinesOrWhyNot)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        const char* said;   // empty: the lines
    };
    // Version 7 shows the log to a user with "base" alone, while version 8 refuses the same user.
    // From there on "log_read" is required, and "vpn_read" does not replace it.
    const Case cases[] = {
        {7, {"base"}, ""},
        {8, {"base"}, "Not enough level"},
        {9, {"base", "log_read"}, ""},
        {9, {"base", "vpn_read"}, "Not enough level"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(start(index, c.version, c.rights));
        ClientDataContainer* container = loggedIn(index);
        ASSERT_TRUE(container);
        LogDialog log(MainMenu::VpnLog);
        log.setClientId(ClientSelection(client(index)));
        // Before the log disk is known: not supported (or no right).
        EXPECT_EQ(log.logWidget()->stackedWidget()->currentIndex(), 1);
        // Tests for the empty string, which marks the cases that end with lines.
        if (*c.said == 0) {
            EXPECT_EQ(log.logWidget()->labelNoLogs()->text(), "Logs are not supported on this firewall model");
        }
        // The view is already open and is not given its client again, so the page must change
        // because the log space became known.
        ASSERT_TRUE(refreshed(container->templateAt(SystemViews::LogSpaceRow)));
        EXPECT_EQ(log.logWidget()->stackedWidget()->currentIndex(), *c.said ? 1 : 0);
        if (*c.said) {
            EXPECT_EQ(log.logWidget()->labelNoLogs()->text(), c.said);
        }
        ++index;
    }
}

namespace {

// Answers every message box while it lives: Yes where there is one, else
// accepted; keeps their texts.
class BoxAnswers
{
public:
    BoxAnswers()
    {
        // A modal box blocks its caller inside an event loop of its own. The timer still fires
        // there, which is how a box can be answered while the test's call has not returned.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box can stay active for several ticks after its answer; comparing with last keeps
            // it from being answered and recorded twice.
            if (!box || !box->isVisible() || box == last)
                return;
            last = box;
            // The text is taken before the click, because the click may close the box.
            texts << box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        });
        timer.start(10);
    }

    QStringList texts;

private:
    QTimer timer;
    // Becomes null when the box is destroyed, so a later box at the same address is not mistaken
    // for one already answered.
    QPointer<QMessageBox> last;
};

// The tunnels view of one appliance, its SAs and policies fetched.
class TunnelsViewTest : public IpsecViewsTest
{
protected:
    // The window goes first, while the containers and templates that its models read still exist.
    void TearDown() override
    {
        delete dialog;
        IpsecViewsTest::TearDown();
    }
    // Starts a version 9 appliance, fetches both kinds and opens the window through the main form.
    // The first step that fails gives false, so a test asserts on open() before it uses widget or
    // tree.
    bool open(const std::vector<std::string>& rights = {})
    {
        emulator = start(0, 9, rights);
        if (!emulator || !loggedIn(0) || !ipsecFed(0))
            return false;
        MainForm::instance();
        dialog = qobject_cast<VPNTunnelsDialog*>(
            MainForm::instance()->openView(MainMenu::VpnTunnels, ClientSelection(client(0))));
        if (!dialog)
            return false;
        widget = dialog->tunnelsWidget();
        tree = widget->form().treeView;
        // Fixes the starting order. Tests still find their rows by SPI through choose(), so they
        // do not depend on it.
        tree->sortByColumn(VPNTunnelsModel::Lifetime, Qt::DescendingOrder);
        return true;
    }
    // Makes the tunnel of these SPI texts current and prepares the menu.
    bool choose(const char* outSpi, const char* inSpi)
    {
        // Compares the SPI texts as displayed, where an empty text stands for a missing SA. Rows
        // hidden by a filter are not found, and without a match the current row stays as it was.
        const QAbstractItemModel* model = tree->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, VPNTunnelsModel::OutSpi).data().toString() == outSpi
                && model->index(row, VPNTunnelsModel::InSpi).data().toString() == inSpi) {
                tree->setCurrentIndex(model->index(row, 0));
                // The slot is called directly because it sets which actions are enabled, and no
                // real menu has to open for that.
                widget->on_treeView_beforeContextMenuPopup(QPoint());
                return true;
            }
        }
        return false;
    }
    // Looks an action up by object name; an unknown name gives null.
    QAction* action(const char* name) const { return widget->findChild<QAction*>(name); }
    // Position in the received lines, to be taken just before an action and passed to
    // ipsecLinesSince() afterwards.
    size_t mark() const { return EmulatedAppliances::linesOf(*emulator).size(); }
    // The flushes sent since from, then both kinds fetched again.
    bool flushedAndRefreshed(size_t from, size_t flushes) const
    {
        // The two extra lines are "monitor getsa" and "monitor getspd", so flushing a pair means
        // waiting for 2 + 2 = 4 lines. The lines only show that the requests arrived; waiting for
        // both kinds to be idle covers the answers.
        return QTest::qWaitFor([&] { return ipsecLinesSince(*emulator, from).size() >= flushes + 2; }, 10000)
            && idle(IpsecViews::saContainer(client(0))) && idle(IpsecViews::spdContainer(client(0)));
    }

    appliance::ApplianceEmulator* emulator = nullptr;
    QPointer<VPNTunnelsDialog> dialog;
    VPNTunnelsWidget* widget = nullptr;
    TreeView* tree = nullptr;
};

} // namespace

// Flushing a tunnel sends its SPIs as received, once confirmed, and fetches
// both kinds again; one SA sends one line; a refusal is shown.
TEST_F(TunnelsViewTest, FlushingATunnelSendsEachSpiAndRefreshes)
{
    ASSERT_TRUE(open());
    EXPECT_TRUE(dialog->windowTitle().startsWith("VPN tunnels"));
    ASSERT_EQ(tree->model()->rowCount(), 5);
    ASSERT_TRUE(choose("0xb2d05e01", "0x1a2b3c4d"));
    ASSERT_TRUE(action("actionFlushTunnel")->isEnabled());

    // Marked before the first attempt, so the same mark serves the declined and the confirmed
    // flush.
    size_t from = mark();
    {
        // The answer holds as long as this object lives. The braces end it before the next
        // question gets the other answer.
        auto no = answering(QMessageBox::No);
        widget->flushTunnel();
    }
    EXPECT_TRUE(ipsecLinesSince(*emulator, from).empty());   // declined: nothing sent

    QString asked;
    {
        auto yes = answering(QMessageBox::Yes, &asked);
        widget->flushTunnel();
    }
    EXPECT_EQ(asked, "Do you want to flush this tunnel?");
    ASSERT_TRUE(flushedAndRefreshed(from, 2));
    std::vector<std::string> sent = ipsecLinesSince(*emulator, from);
    ASSERT_EQ(sent.size(), 4u);
    // The outgoing SA is flushed first, then the incoming one, with the SPIs in decimal:
    // 0xb2d05e01 is 3000000001 and 0x1a2b3c4d is 439041101.
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 2),
              std::vector<std::string>({"monitor flush sa 3000000001", "monitor flush sa 439041101"}));
    // Compared as a set because the order of the two list requests does not matter.
    EXPECT_EQ(std::set<std::string>(sent.begin() + 2, sent.end()),
              std::set<std::string>({"monitor getsa", "monitor getspd"}));
    // Waits for the table itself, which must lose exactly the flushed pair.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount() == 4; }, 10000));

    // A tunnel of one SA: one line.
    ASSERT_TRUE(choose("0x77359403", ""));
    from = mark();
    {
        auto yes = answering(QMessageBox::Yes);
        widget->flushTunnel();
    }
    ASSERT_TRUE(flushedAndRefreshed(from, 1));
    sent = ipsecLinesSince(*emulator, from);
    // 0x77359403 in decimal; no line is sent for the missing incoming SA.
    EXPECT_EQ(sent.front(), "monitor flush sa 2000000003");
    EXPECT_EQ(sent.size(), 3u);   // and the two lists

    // Refused: the appliance's text.
    emulator->monitor()->refuse("monitor flush sa 12345678", true);
    // The SPI 0xbc614e is the 12345678 that the appliance was just told to refuse.
    ASSERT_TRUE(choose("", "0xbc614e"));
    // One call brings up two boxes, the question and then the refusal, so an answer for a single
    // box would not be enough.
    BoxAnswers boxes;
    widget->flushTunnel();
    EXPECT_EQ(boxes.texts, QStringList({"Do you want to flush this tunnel?", "Refused"}));
}

// "Flush all" asks first, is offered only with a current row and the
// monitor write right, and sends one line.
TEST_F(TunnelsViewTest, FlushAllAsksFirst)
{
    ASSERT_TRUE(open());
    // An invalid index leaves no current row, and the slot is then called as if the menu opened
    // beside the rows.
    tree->setCurrentIndex(QModelIndex());
    widget->on_treeView_beforeContextMenuPopup(QPoint());
    EXPECT_FALSE(action("actionFlushAll")->isEnabled());
    EXPECT_FALSE(action("actionViewOutPolicy")->isEnabled());
    // The log action stays available without a row, unlike the flush and policy actions.
    EXPECT_TRUE(action("actionViewOutSpiLog")->isEnabled());
    ASSERT_TRUE(choose("0xb2d05e01", "0x1a2b3c4d"));
    EXPECT_TRUE(action("actionFlushAll")->isEnabled());

    const size_t from = mark();
    BoxAnswers boxes;
    action("actionFlushAll")->trigger();
    // The box is answered inside trigger(), so the text is already recorded when the call returns.
    EXPECT_EQ(boxes.texts, QStringList({"Do you want to flush all the tunnels?"}));
    ASSERT_TRUE(flushedAndRefreshed(from, 1));
    // One line covers all the tunnels; no SPI is sent one by one.
    EXPECT_EQ(ipsecLinesSince(*emulator, from).front(), "monitor flush sa all");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount() == 0; }, 10000));
}

// The user may read the tables but lacks the monitor write right. Both flush actions must be off,
// while moving on to the policies stays possible.
TEST_F(TunnelsViewTest, FlushingNeedsTheMonitorWriteRight)
{
    ASSERT_TRUE(open({"base", "vpn_read"}));
    ASSERT_TRUE(choose("0xb2d05e01", "0x1a2b3c4d"));
    EXPECT_FALSE(action("actionFlushTunnel")->isEnabled());
    EXPECT_FALSE(action("actionFlushAll")->isEnabled());
    EXPECT_TRUE(action("actionViewInPolicy")->isEnabled());
}

// From a tunnel to the policy of its outgoing or incoming SA and back; a
// reqid of 0 filters nothing.
TEST_F(TunnelsViewTest, TunnelsAndPoliciesLeadToEachOther)
{
    ASSERT_TRUE(open());
    // This tunnel's outgoing SA has reqid 3 and its incoming one reqid 4, so the two actions must
    // lead to different policies.
    ASSERT_TRUE(choose("0xabcdef01", "0x1003"));
    action("actionViewOutPolicy")->trigger();
    auto* policies = qobject_cast<VpnPolicyDialog*>(
        MainForm::instance()->findView(MainMenu::VpnPolicy, ClientSelection(client(0))));
    ASSERT_TRUE(policies);
    TreeView* policyTree = policies->policyWidget()->form().treeView;
    EXPECT_EQ(column(*policyTree->model(), VpnPolicyModel::Level), QStringList({"unique:3"}));
    // The second action filters the window that is already open again, so policyTree stays valid
    // and shows the new row.
    action("actionViewInPolicy")->trigger();
    EXPECT_EQ(column(*policyTree->model(), VpnPolicyModel::Level), QStringList({"unique:4"}));

    // The policy of an incoming SA leads to the tunnels by In Reqid.
    policyTree->setCurrentIndex(policyTree->model()->index(0, 0));
    // Prepares the policy menu for the single row left by the filter, as choose() does for
    // tunnels.
    policies->policyWidget()->on_treeView_beforeContextMenuPopup(QPoint());
    QAction* viewTunnels = policies->policyWidget()->findChild<QAction*>("actionViewTunnels");
    ASSERT_TRUE(viewTunnels->isEnabled());
    viewTunnels->trigger();
    ASSERT_EQ(tree->model()->rowCount(), 1);
    // The policy "unique:4" is an incoming one, so its reqid is matched against the incoming SAs
    // and finds the tunnel the test started from.
    EXPECT_EQ(tree->model()->index(0, VPNTunnelsModel::InReqid).data().toString(), "4");

    // The tunnel without policy: its outgoing SA is empty, reqid 0, no filter.
    widget->filterByReqid(0, true);
    // The filter on reqid 4 had to be lifted first, since choose() searches only the rows that are
    // shown.
    ASSERT_TRUE(choose("", "0xbc614e"));
    action("actionViewOutPolicy")->trigger();
    // All ten policies are back, although the window was filtered on reqid 4 before the action.
    EXPECT_EQ(policyTree->model()->rowCount(), 10);

    // A reqid keeps its own policy only, not those whose reqid holds its digits.
    const std::pair<int, const char*> reqids[] = {{1, "unique:1"}, {10, "unique:10"}, {21, "unique:21"}};
    for (const auto& [reqid, level] : reqids) {
        // A search for the digit 1 in the text would also keep "unique:10" and "unique:21"; the
        // filter has to compare the whole number.
        policies->filterByReqid(reqid);
        EXPECT_EQ(column(*policyTree->model(), VpnPolicyModel::Level), QStringList({level})) << reqid;
    }
}

// The SPI log: the VPN log view shows the lines of the tunnel's incoming
// SPI only.
TEST_F(TunnelsViewTest, TheSpiLogShowsTheLinesOfThatSpi)
{
    // At version 9 the log view needs "log_read", so that right is listed along with those for the
    // tunnels.
    ASSERT_TRUE(open({"base", "mon_write", "vpn_read", "log_read"}));
    ClientDataContainer* container = ClientDataManager::instance()->container(client(0), false);
    // The log space must be known for the view to show its lines page, and the lines themselves
    // must be fetched for the filter to have something to keep.
    ASSERT_TRUE(refreshed(container->templateAt(SystemViews::LogSpaceRow)));
    ASSERT_TRUE(refreshed(container->templateAt(SystemViews::VpnLogRow)));
    ASSERT_TRUE(choose("0xabcdef01", "0x1003"));
    action("actionViewInSpiLog")->trigger();
    auto* log = qobject_cast<LogDialog*>(MainForm::instance()->findView(MainMenu::VpnLog, ClientSelection(client(0))));
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->windowTitle().startsWith("VPN log"));
    const QAbstractItemModel* lines = log->logWidget()->treeView()->model();
    EXPECT_EQ(log->logWidget()->stackedWidget()->currentIndex(), 0);
    // The single remaining line shows the tunnel's incoming SPI, in the same hexadecimal form as
    // the tunnel table.
    EXPECT_EQ(column(*lines, 9), QStringList({"0x1003"}));
    // An SPI of 0 lifts the filter. More than one line then shows that the others had only been
    // hidden.
    log->showInSpi(0);
    EXPECT_GT(lines->rowCount(), 1);
}

// The tunnels (all columns shown, the second tunnel selected), the
// policies (with their Negociated SAs column) and the VPN log, drawn for
// looking at.
TEST_F(TunnelsViewTest, DrawsTheViews)
{
    ASSERT_TRUE(open());
    ClientDataContainer* container = ClientDataManager::instance()->container(client(0), false);
    ASSERT_TRUE(refreshed(container->templateAt(SystemViews::LogSpaceRow)));
    ASSERT_TRUE(refreshed(container->templateAt(SystemViews::VpnLogRow)));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    for (int column : {VPNTunnelsModel::OutSpi, VPNTunnelsModel::InSpi, VPNTunnelsModel::OutReqid})
        tree->showColumn(column);
    // The windows live in the main window's area: their frames set the size.
    const auto sized = [](QWidget* view, int height) {
        // Uses the parent frame when there is one and the view itself otherwise. showNormal() ends
        // a maximised state, in which the new size would not hold, and the returned widget is the
        // one to grab.
        QWidget* frame = view->parentWidget() ? view->parentWidget() : view;
        frame->showNormal();
        frame->resize(1100, height);
        return frame;
    };
    tree->sortByColumn(VPNTunnelsModel::Source, Qt::DescendingOrder);
    for (int column = 0; column < VPNTunnelsModel::ColumnCount; ++column)
        tree->resizeColumnToContents(column);
    ASSERT_TRUE(choose("0xabcdef01", "0x1003"));
    QWidget* frame = sized(dialog, 300);
    // Gives the event loop time to carry out the resize and paint before the picture is taken.
    QTest::qWait(100);
    EXPECT_TRUE(frame->grab().save(artefacts.filePath("vpn-tunnels-view.png")));

    action("actionViewOutPolicy")->trigger();
    auto* policies = qobject_cast<VpnPolicyDialog*>(
        MainForm::instance()->findView(MainMenu::VpnPolicy, ClientSelection(client(0))));
    ASSERT_TRUE(policies);
    // The action opened the window filtered on one reqid; 0 brings every policy into the picture.
    policies->filterByReqid(0);
    TreeView* policyTree = policies->policyWidget()->form().treeView;
    policyTree->showColumn(VpnPolicyModel::NegotiatedSas);
    frame = sized(policies, 330);
    for (int column = 0; column < VpnPolicyModel::ColumnCount; ++column)
        policyTree->resizeColumnToContents(column);
    QTest::qWait(100);
    EXPECT_TRUE(frame->grab().save(artefacts.filePath("vpn-policy-view.png")));

    // The tunnel chosen earlier is still current, so this action needs no new choice.
    action("actionViewInSpiLog")->trigger();
    auto* log = qobject_cast<LogDialog*>(MainForm::instance()->findView(MainMenu::VpnLog, ClientSelection(client(0))));
    ASSERT_TRUE(log);
    // Shows the whole log again, since the action filtered it on the tunnel's incoming SPI.
    log->showInSpi(0);
    frame = sized(log, 420);
    QTest::qWait(100);
    EXPECT_TRUE(frame->grab().save(artefacts.filePath("vpn-log-view.png")));
}
