/*
 * Runs one parameterised test over a table of list models, each against a freshly added emulated
 * appliance. A table row says which data kinds to read first, which kind to publish again and how
 * the model behaves at that publication. The fixture installs the templates, logs in and finds the
 * client's data container; the test refreshes kinds through that container, binds the model to the
 * client, republishes and unbinds. A ModelCheck attached to the still empty model watches all of
 * it, and its failures are read at the end.
 */
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"
#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"
#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"
#include "crosspgui/kinds/pvm/InfoByHostModel.h"
#include "crosspgui/kinds/pvm/InfoListModel.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/pvm/SoftwareByHostModel.h"
#include "crosspgui/kinds/pvm/SoftwareListModel.h"
#include "crosspgui/kinds/pvm/VulnByHostModel.h"
#include "crosspgui/kinds/pvm/VulnListModel.h"
#include "crosspgui/kinds/system/DynamicListModel.h"
#include "crosspgui/kinds/system/LivefeedModel.h"
#include "crosspgui/kinds/system/MonLogsModel.h"
#include "crosspgui/kinds/system/ServicesModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/InterfacesModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/kinds/traffic/UsersModel.h"
#include "crosspgui/pvm/HostsByPvmIdModel.h"
#include "crosspgui/pvm/HostsBySoftwareModel.h"
#include "crosspgui/systemviews/SystemDiskModel.h"
#include "crosspgui/systemviews/SystemLogModel.h"
#include "crosspgui/systemviews/VpnLogModel.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "crosspgui/trafficviews/DhcpLeaseModel.h"
#include "crosspgui/trafficviews/QoSModel.h"
#include "tests/appliance/MonitorScenario.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr int ColumnNameRole = Qt::UserRole + 1;
// The host of the emulated appliance that its vulnerability manager watches.
const QString WatchedHost = QStringLiteral("10.0.0.0");

// A list model of the monitor, the kinds whose data it needs first and the
// kind whose publications it follows.
struct ListModelCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // A factory, not a model: the table is a static built before main(), while the model may be
    // made only after the appliance's data came.
    std::function<std::unique_ptr<ClientDataModel>()> make;
    // Refreshed in this order, each finished before the next, so a kind that needs another stands
    // after it: Hosts comes after Interfaces and Users.
    std::vector<int> fed;
    // Refreshed again while the model is bound. It need not be among the fed rows: VulnByHost is
    // fed pvmFed but follows PvmHostRow.
    int publisher;
    // For a model of what its owner selects: asks the appliance for it and
    // waits for the answer, then selects it in the model.
    bool (*prepare)(const ClientId& client) = nullptr;
    // Runs after setClientId(). The functions cast the reference down without a runtime check, so
    // each must be paired with a make that gives that very model type.
    void (*select)(ClientDataModel& model) = nullptr;
    // The model is reset at each publication instead of keeping its rows.
    bool resets = false;
    // The command set of the appliance, one that has the model's data.
    int commandVersion = 8;
    // What the appliance holds beyond its defaults.
    void (*stage)(appliance::MonitorScenario& scenario) = nullptr;
    // The appliance adds lines at each answer.
    bool grows = false;
};

// GoogleTest finds this through the namespace of the type when it prints a parameter; without it
// the struct would appear as raw bytes.
void PrintTo(const ListModelCase& c, std::ostream* out)
{
    *out << c.name;
}

// Gives the table one plain function per model type, its result already converted to the base
// pointer. It needs a default constructor, so models that take an argument use a lambda in the
// table instead.
template <typename Model>
std::unique_ptr<ClientDataModel> make()
{
    return std::make_unique<Model>();
}

// The vulnerability manager's hosts are those the hosts view knows.
const std::vector<int> pvmFed = {TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow,
                                 PvmViews::PvmDataRow};

// True once the container holds the host's data, so that a model selecting the host afterwards
// finds it at once. A missing container or an id that is not accepted ends it without waiting;
// otherwise it polls for up to 20 seconds.
bool watchedHostRead(const ClientId& client)
{
    ClientPvmHostContainer* hosts = PvmViews::pvmHostContainer(client);
    return hosts && hosts->setHostId(WatchedHost)
        && QTest::qWaitFor([&] { return hosts->host(WatchedHost).isValid(); }, 20000);
}

void selectWatchedHost(ClientDataModel& model)
{
    static_cast<PvmHostModel&>(model).setHostId(WatchedHost);
}

// The hosts of a vulnerability, of an information event and of a software.
constexpr int FoundVuln = 1000, FoundInfo = 5001;
const QString FoundSoftware = QStringLiteral("Apache_httpd");

// Asks for all three lists whichever model is tested, so one function serves HostsByVuln,
// HostsByInfo and HostsBySoftware. The && chain stops at the first key that is not accepted, and
// the three answers share one limit of 20 seconds.
bool findingHostsRead(const ClientId& client)
{
    ClientHostsByPvmIdContainer* vulnHosts = PvmViews::vulnHostsContainer(client);
    ClientHostsByPvmIdContainer* infoHosts = PvmViews::infoHostsContainer(client);
    ClientHostsBySoftwareContainer* softwareHosts = PvmViews::softwareHostsContainer(client);
    return vulnHosts->setPvmId(FoundVuln) && infoHosts->setPvmId(FoundInfo)
        && softwareHosts->setSoftware(FoundSoftware, ServerSoftware)
        && QTest::qWaitFor([&] {
               return vulnHosts->hosts(FoundVuln) && infoHosts->hosts(FoundInfo)
                   && softwareHosts->hosts(FoundSoftware, ServerSoftware);
           }, 20000);
}

const std::vector<int> ipsecFed = {IpsecViews::SPDRow, IpsecViews::SARow};
// The log views wait for the services and the log space.
const std::vector<int> logsFed = {SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::SystemLogRow,
                                  SystemViews::VpnLogRow};

// Rows without member names follow the order of ListModelCase: in Services the true after two
// nullptr is resets. A new member therefore belongs at the end of the struct, or these rows shift.
// Where resets stays false, the model must also keep its persistent indexes.
const ListModelCase cases[] = {
    {"Services", make<ServicesModel>, {SystemViews::ServicesRow}, SystemViews::ServicesRow, nullptr, nullptr, true},
    {.name = "Livefeed", .make = make<LivefeedModel>, .fed = {SystemViews::ServicesRow, SystemViews::LivefeedRow},
     .publisher = SystemViews::LivefeedRow, .resets = true, .commandVersion = 9,
     .stage = [](appliance::MonitorScenario& scenario) {
         scenario.livefeed().setModules({{"ClamAV", "Uptodate"}, {"Patterns", "Running"}, {"Vendor_x", "weird"}});
     }},
    {.name = "SystemDisk", .make = make<SystemDiskModel>, .fed = {SystemViews::SystemDiskRow},
     .publisher = SystemViews::SystemDiskRow, .resets = true, .commandVersion = 9},
    {.name = "SystemLog", .make = make<SystemLogModel>, .fed = logsFed, .publisher = SystemViews::SystemLogRow,
     .resets = true, .grows = true},
    {.name = "VpnLog", .make = make<VpnLogModel>, .fed = logsFed, .publisher = SystemViews::VpnLogRow, .resets = true,
     .grows = true},
    {.name = "MonLogs", .make = make<MonLogsModel>,
     .fed = {TrafficViews::InterfacesRow, TrafficViews::StatsRow, SystemViews::ServicesRow, SystemViews::LogSpaceRow,
             SystemViews::PropertiesRow, SystemViews::MonLogsRow},
     .publisher = SystemViews::MonLogsRow, .resets = true},
    {"BlackList", [] { return std::unique_ptr<ClientDataModel>(new DynamicListModel(DynamicListModel::BlackList)); },
     {SystemViews::DynamicListRow}, SystemViews::DynamicListRow},
    {"Interfaces", make<InterfacesModel>, {TrafficViews::InterfacesRow}, TrafficViews::InterfacesRow},
    {"Users", make<UsersModel>, {TrafficViews::UsersRow}, TrafficViews::UsersRow},
    {"Hosts", make<HostsModel>, {TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow},
     TrafficViews::HostsRow},
    {.name = "DhcpLease", .make = make<DhcpLeaseModel>, .fed = {TrafficViews::UsersRow, TrafficViews::DhcpLeaseRow},
     .publisher = TrafficViews::DhcpLeaseRow, .commandVersion = 9},
    {"QoS", make<QoSModel>, {TrafficViews::InterfacesRow, TrafficViews::QoSRow}, TrafficViews::QoSRow},
    {"VPNTunnels", make<VPNTunnelsModel>, ipsecFed, IpsecViews::SARow},
    {"VpnPolicy", make<VpnPolicyModel>, ipsecFed, IpsecViews::SPDRow},
    {"VulnList", make<VulnListModel>, pvmFed, PvmViews::PvmDataRow},
    {"InfoList", make<InfoListModel>, pvmFed, PvmViews::PvmDataRow},
    {"SoftwareList", make<SoftwareListModel>, pvmFed, PvmViews::PvmDataRow},
    {"VulnByHost", make<VulnByHostModel>, pvmFed, PvmViews::PvmHostRow, watchedHostRead, selectWatchedHost, true},
    {"InfoByHost", make<InfoByHostModel>, pvmFed, PvmViews::PvmHostRow, watchedHostRead, selectWatchedHost, true},
    {"SoftwareByHost", make<SoftwareByHostModel>, pvmFed, PvmViews::PvmHostRow, watchedHostRead, selectWatchedHost, true},
    {"HostsByVuln", [] { return std::unique_ptr<ClientDataModel>(new HostsByPvmIdModel(HostsByPvmIdModel::Vulnerabilities)); },
     pvmFed, PvmViews::VulnHostsRow, findingHostsRead,
     [](ClientDataModel& model) { static_cast<HostsByPvmIdModel&>(model).setPvmId(FoundVuln); }, true},
    {"HostsByInfo", [] { return std::unique_ptr<ClientDataModel>(new HostsByPvmIdModel(HostsByPvmIdModel::Informations)); },
     pvmFed, PvmViews::InfoHostsRow, findingHostsRead,
     [](ClientDataModel& model) { static_cast<HostsByPvmIdModel&>(model).setPvmId(FoundInfo); }, true},
    {"HostsBySoftware", make<HostsBySoftwareModel>, pvmFed, PvmViews::SoftwareHostsRow, findingHostsRead,
     [](ClientDataModel& model) { static_cast<HostsBySoftwareModel&>(model).setSoftware(FoundSoftware, ServerSoftware); },
     true},
};

// One emulated appliance with the data kinds of every family, logged in with
// the rights every view needs.
class ListModelsCheckTest : public TrafficViewsFixture, public ::testing::WithParamInterface<ListModelCase>
{
protected:
    // The client's container is looked up last, after the login. A fatal failure here makes
    // GoogleTest skip the test body but still run TearDown(), which does not touch the container.
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        SystemViews::installTemplates();
        IpsecViews::installTemplates();
        PvmViews::installTemplates();
        appliance::ApplianceEmulator* emulator = appliances.add(0, [](appliance::Config& c) {
            c.monitorSize = 1;
            c.commandVersion = GetParam().commandVersion;
        });
        ASSERT_TRUE(emulator);
        // Staged before the login, so that the first answer read already holds the case's data.
        if (GetParam().stage)
            GetParam().stage(*emulator->monitor());
        ASSERT_GE(appliances.login(0, 0x3 | 0x400000 | 0x80000), 0);   // with the log and vulnerability rights
        container = ClientDataManager::instance()->container(client(), false);
        ASSERT_TRUE(container);
    }
    // Undoes this class's part before the base class's. The emulated appliances are a member and
    // so outlive this call.
    void TearDown() override
    {
        IpsecViews::removeTemplates();
        PvmViews::removeTemplates();
        SystemViews::removeTemplates();
        TrafficViewsFixture::TearDown();
    }
    static ClientId client() { return ClientId(EmulatedAppliances::address(0), EmulatedAppliances::serialOf(0)); }
    // Forces a refresh and runs the event loop until the kind is neither asking nor decoding, for
    // at most 20 seconds. Both flags count: a request may be over while its answer is still being
    // decoded. False also when the row has no template or the refresh is not accepted.
    bool refreshed(int row) const
    {
        ClientDataTemplate* kind = container->templateAt(row);
        return kind && kind->forceRefreshInfos(true)
            && QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }

    EmulatedAppliances appliances;
    ClientDataContainer* container = nullptr;
};

} // namespace

// Every list model, from no appliance through its appliance's data and a
// publication of it back to no appliance, under Qt's model checker.
TEST_P(ListModelsCheckTest, StaysConsistentOverItsAppliancesData)
{
    const ListModelCase& c = GetParam();
    for (int row : {1, SystemViews::FwRow})
        ASSERT_TRUE(refreshed(row)) << row;
    for (int row : c.fed)
        ASSERT_TRUE(refreshed(row)) << row;
    // Done before the model exists, so the rows can be checked right after select() without
    // another wait.
    if (c.prepare) {
        ASSERT_TRUE(c.prepare(client()));
    }

    const std::unique_ptr<ClientDataModel> model = c.make();
    // Declared after the model, so it is destroyed before the model it watches.
    const ModelCheck check(model.get());
    EXPECT_EQ(model->rowCount(), 0);
    model->setClientId(client());
    if (c.select)
        c.select(*model);
    // No event loop runs between binding and this check: a model bound to a client whose data is
    // there must fill itself within the call. The check is fatal because index(rows - 1, 0) below
    // needs a row.
    ASSERT_GT(model->rowCount(), 0);
    for (int column = 0; column < model->columnCount(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(model->headerData(column, Qt::Horizontal).toString().isEmpty());
        EXPECT_FALSE(model->headerData(column, Qt::Horizontal, ColumnNameRole).toString().isEmpty());
    }
    // The counts are one past the last valid position: with 3 rows, row 3 must give an invalid
    // index.
    EXPECT_FALSE(model->index(model->rowCount(), 0).isValid());
    EXPECT_FALSE(model->index(0, model->columnCount()).isValid());

    const int rows = model->rowCount();
    // A persistent index survives inserted, removed and moved rows but not a model reset, which is
    // how the test tells below whether the rows were kept.
    const QPersistentModelIndex last = model->index(rows - 1, 0);
    const QString lastText = last.data().toString();
    ASSERT_TRUE(refreshed(c.publisher));
    if (c.grows)
        EXPECT_GT(model->rowCount(), rows);
    else
        EXPECT_EQ(model->rowCount(), rows);   // the same data published again
    if (!c.resets) {
        EXPECT_TRUE(last.isValid());   // the rows a view holds are kept
        EXPECT_EQ(last.data().toString(), lastText);
    }

    // A default ClientId stands for no appliance; the model must empty itself although the
    // container still has the data.
    model->setClientId(ClientId());
    EXPECT_EQ(model->rowCount(), 0);
    // Compared with an empty list instead of by size, so that a failing run prints the texts of
    // the failures.
    EXPECT_EQ(check.failures(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryListModel, ListModelsCheckTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<ListModelCase>& info) { return info.param.name; });
