/*
 * Builds and owns the templates of one client and drives their refreshing. The constructor walks
 * the table of data kinds, calls the factory installed for each row, wires prerequisites between
 * the resulting templates and passes on the signals of their list. Factories are shared by all
 * containers and consulted only during construction, so a factory must be installed before the
 * container that needs it is built. Afterwards refreshInfos picks the templates to refresh by
 * their mode and last refresh.
 */
#include "crosspgui/data/ClientDataContainer.h"

#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientSessionsContainer.h"

#include <array>
#include <utility>

namespace {

constexpr int SessionsRow = 1;

// A function-local static exists from the first call on, even when that call comes from another
// file's static initialiser. The first use also installs the sessions factory, so a later
// setTemplateFactory for row 1 replaces it.
std::array<ClientDataContainer::TemplateFactory, ClientDataContainer::RowCount>& factories()
{
    static std::array<ClientDataContainer::TemplateFactory, ClientDataContainer::RowCount> installed = [] {
        std::array<ClientDataContainer::TemplateFactory, ClientDataContainer::RowCount> table;
        table[SessionsRow - 1] = [](const ClientId& client) { return new ClientSessionsContainer(client); };
        return table;
    }();
    return installed;
}

// Which kinds need which, in the order they are wired.
const std::pair<int, int> prerequisiteKinds[] = {
    {0, 1},   {2, 0},   {4, 10},  {4, 12},  {15, 10}, {15, 2},  {15, 13}, {14, 13}, {29, 13},
    {30, 13}, {19, 16}, {21, 16}, {24, 16}, {25, 0},  {27, 4},  {23, 3},  {22, 3},  {15, 3},
};

} // namespace

const QList<ClientDataContainer::DataKindRow>& ClientDataContainer::dataKinds()
{
    // Rows must run from 1 to RowCount without gaps: the constructor indexes the factory array by
    // row and appends one entry per table line, which templateAt then finds at row - 1. Kinds
    // follow no such order and may repeat, as 26 does in rows 27 to 29.
    static const QList<DataKindRow> table = {
        {1, 1, "ClientSessionsContainer"},
        {2, 0, "ClientFwContainer"},
        {3, 2, "ClientStatsContainer"},
        {4, 4, "ClientHostsContainer"},
        {5, 3, "ClientLogSpaceContainer"},
        {6, 10, "ClientInterfacesContainer"},
        {7, 11, "ClientQoSContainer"},
        {8, 5, "ClientHostConnectionsContainer"},
        {9, 6, "ClientRuleConnectionsContainer"},
        {10, 8, "ClientIntfConnectionsContainer"},
        {11, 7, "ClientIntfConnectionsContainer"},
        {12, 9, "ClientQosConnectionsContainer"},
        {13, 12, "ClientUsersContainer"},
        {14, 13, "ClientServicesContainer"},
        {15, 14, "ClientLivefeedContainer"},
        {16, 15, "ClientMonLogsContainer"},
        {17, 16, "ClientPropertiesContainer"},
        {18, 17, "ClientSAContainer"},
        {19, 18, "ClientSPDContainer"},
        {20, 19, "ClientHAContainer"},
        {21, 20, "ClientFilteringContainer"},
        {22, 21, "ClientRaidContainer"},
        {23, 22, "ClientVpnLogContainer"},
        {24, 23, "ClientSystemLogContainer"},
        {25, 24, "ClientCryptoCardContainer"},
        {26, 25, "ClientPvmDataContainer"},
        {27, 26, "ClientHostsByPvmIdContainer"},
        {28, 26, "ClientHostsByPvmIdContainer"},
        {29, 26, "ClientHostsBySoftwareContainer"},
        {30, 27, "ClientPvmHostContainer"},
        {31, 28, "ClientDynamicListContainer"},
        {32, 30, "ClientAntivirusContainer"},
        {33, 29, "ClientAntispamContainer"},
        {34, 32, "ClientSystemDiskContainer"},
        {35, 33, "ClientDhcpLeaseContainer"},
    };
    return table;
}

// Replaces the factory for containers built from now on; an empty function leaves the row without
// a template, and rows outside the table are ignored.
void ClientDataContainer::setTemplateFactory(int row, TemplateFactory factory)
{
    if (row < 1 || row > RowCount)
        return;
    factories()[row - 1] = std::move(factory);
}

ClientDataContainer::ClientDataContainer(const ClientId& client)
    : m_client(client)
{
    for (const DataKindRow& row : dataKinds()) {
        const TemplateFactory& factory = factories()[row.row - 1];
        ClientDataTemplate* dataTemplate = factory ? factory(client) : nullptr;
        // Prerequisites and isBusy find templates by kind, so one reporting a kind other than its
        // row's is logged, deleted and treated like a row without a factory.
        if (dataTemplate && dataTemplate->kind() != row.kind) {
            qWarning("The template built for row %d is of kind %d, not %d", row.row, dataTemplate->kind(), row.kind);
            delete dataTemplate;
            dataTemplate = nullptr;
        }
        // Null is appended too, to keep later rows at their index; list receives only real
        // templates and can be walked without null checks.
        rows.append(dataTemplate);
        if (dataTemplate)
            list.add(dataTemplate);
    }
    // Wired after the loop because a prerequisite may come from a later row: kind 4 in row 4 needs
    // kind 10 from row 6.
    wirePrerequisites();
    connect(&list, &ClientDataTemplateList::dataChanging, this, &ClientDataContainer::dataChanging);
    connect(&list, &ClientDataTemplateList::dataChanged, this, &ClientDataContainer::dataChanged);
    connect(&list, qOverload<>(&ClientDataTemplateList::dataFed), this, qOverload<>(&ClientDataContainer::dataFed));
    connect(&list, qOverload<const ClientDataTemplate*>(&ClientDataTemplateList::dataFed), this,
            qOverload<const ClientDataTemplate*>(&ClientDataContainer::dataFed));
}

ClientDataContainer::~ClientDataContainer()
{
    // The entries in rows are the same pointers, so deleting through list alone frees each
    // template once.
    for (int i = 0; i < list.size(); ++i) {
        list.at(i)->forgetDecoding();
        delete list.at(i);
    }
}

void ClientDataContainer::wirePrerequisites()
{
    // The pairs hold kinds, not rows: {2, 0} gives the template of row 3 the one of row 2 as
    // prerequisite. Both loops visit every match, since rows may share a kind, and a pair without
    // a template on either side has no effect.
    for (const auto& [kind, needed] : prerequisiteKinds) {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i)->kind() != kind)
                continue;
            for (int j = 0; j < list.size(); ++j) {
                if (list.at(j)->kind() == needed)
                    list.at(i)->addPrerequisite(list.at(j));
            }
        }
    }
}

void ClientDataContainer::refreshInfos()
{
    // Nothing is refreshed while the registry reports a negative connection id for the client.
    if (ClientIdManager::instance()->connectionId(m_client) < 0)
        return;
    for (int i = 0; i < list.size(); ++i) {
        ClientDataTemplate* t = list.at(i);
        // A once-per-connection template is tried again on every call while its last refresh is
        // null; templates in other modes are left alone here.
        if (t->mode() == ClientDataTemplate::Periodic
            || (t->mode() == ClientDataTemplate::OncePerConnection && t->lastRefresh().isNull()))
            t->tryRefresh(false);
    }
}

void ClientDataContainer::resetLastRefreshAll()
{
    for (int i = 0; i < list.size(); ++i)
        list.at(i)->resetLastRefresh();
}

void ClientDataContainer::resetAll()
{
    for (int i = 0; i < list.size(); ++i)
        list.at(i)->reset();
}

bool ClientDataContainer::isBusy(const QList<int>& kinds) const
{
    for (int i = 0; i < list.size(); ++i) {
        if (kinds.contains(list.at(i)->kind()) && list.at(i)->isBusy())
            return true;
    }
    return false;
}

ClientDataTemplate* ClientDataContainer::templateAt(int row) const
{
    return row < 1 || row > rows.size() ? nullptr : rows.at(row - 1);
}

ClientSessionsContainer* ClientDataContainer::sessions() const
{
    // The cast gives null when another factory put a template of a different class into this row.
    return qobject_cast<ClientSessionsContainer*>(templateAt(SessionsRow));
}
