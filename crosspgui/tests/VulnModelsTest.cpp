/*
 * Checks the item models of the vulnerability views, cell by cell and role by role, against data
 * read from two emulated appliances. The fixture logs in to both appliances and fills their data
 * containers, so the list and aggregate tables have rows as soon as a model gets its client.
 * Tables that depend on a host, a finding or a software need two more steps: the container is told
 * what to read and waited for, then the model gets its client and after that its selection. The
 * sort models are laid over filled models and judged by the order of their rows. In each test a
 * ModelCheck is attached to a model before it is filled, and its list of failures must be empty
 * when it is read.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/pvm/HostsByPvmIdModel.h"
#include "crosspgui/pvm/HostsBySoftwareModel.h"
#include "crosspgui/kinds/pvm/InfoByHostModel.h"
#include "crosspgui/kinds/pvm/InfoByHostSortModel.h"
#include "crosspgui/kinds/pvm/InfoListAggregateModel.h"
#include "crosspgui/kinds/pvm/InfoListModel.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/SoftwareByHostModel.h"
#include "crosspgui/kinds/pvm/SoftwareListAggregateModel.h"
#include "crosspgui/kinds/pvm/SoftwareListModel.h"
#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/pvm/VulnByHostModel.h"
#include "crosspgui/kinds/pvm/VulnByHostSortModel.h"
#include "crosspgui/kinds/pvm/VulnList.h"
#include "crosspgui/kinds/pvm/VulnListAggregateModel.h"
#include "crosspgui/kinds/pvm/VulnListAggregateSortModel.h"
#include "crosspgui/kinds/pvm/VulnListModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "tests/appliance/MonitorScenario.h"

#include <QIcon>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Role under which a header returns its column key, which can differ from the header text: section
// 5 of the vulnerability table has the key "Remote" but shows "Exploit".
constexpr int ColumnNameRole = Qt::UserRole + 1;
// Qt::AlignRight (2) plus Qt::AlignVCenter (128). The cell loops compare against this plain
// number, and expect an empty variant where a cell sets no alignment.
constexpr int RightAligned = 130;

// Two emulated appliances whose vulnerability managers report the same
// catalogue: the first of command set 8, the second of command set 6.
class VulnModelsTest : public TrafficViewsFixture
{
protected:
    // Indexed like the emulators and client(): index 0 speaks command set 8, index 1 command set
    // 6. Expectations that differ between the two sets rely on this order.
    static constexpr int Versions[2] = {8, 6};

    // Templates are installed before any container is fetched, because the rows refreshed below
    // are addressed through them. A fatal assertion here leaves SetUp at once; googletest then
    // skips the test body but still runs TearDown.
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        SystemViews::installTemplates();
        PvmViews::installTemplates();
        for (int index : {0, 1}) {
            emulators[index] = appliances.add(index, [&](appliance::Config& c) {
                c.monitorSize = 1;   // three hosts: the manager watches 10.0.0.0 and the printer
                c.commandVersion = Versions[index];
            });
            ASSERT_TRUE(emulators[index]);
            // A negative result means that the login failed; 0 already counts as success.
            ASSERT_GE(appliances.login(index, 0x3), 0);
            ClientDataContainer* container = ClientDataManager::instance()->container(client(index), false);
            ASSERT_TRUE(container);
            // The kinds are refreshed strictly one after the other, each being waited for before
            // the next starts. PvmDataRow comes last; the row number is printed to tell which kind
            // failed.
            for (int row : {1, SystemViews::FwRow, TrafficViews::InterfacesRow, TrafficViews::UsersRow,
                            TrafficViews::HostsRow, PvmViews::PvmDataRow})
                ASSERT_TRUE(refreshed(container->templateAt(row))) << row;
        }
    }
    // The base class is torn down first, while the templates are still installed; they are removed
    // only afterwards.
    void TearDown() override
    {
        TrafficViewsFixture::TearDown();
        SystemViews::removeTemplates();
        PvmViews::removeTemplates();
    }
    // Builds the id afresh from the index on each call, so tests can name an appliance by 0 or 1
    // without keeping its id.
    static ClientId client(int index)
    {
        return ClientId(EmulatedAppliances::address(index), EmulatedAppliances::serialOf(index));
    }
    // Forces a refresh and waits up to 20 seconds for it to end. False stands for a null kind, a
    // refresh that was not accepted or a timeout. qWaitFor keeps the event loop running meanwhile,
    // and both flags must be clear: data that has arrived but is still being decoded is not ready
    // to be compared.
    static bool refreshed(ClientDataTemplate* kind)
    {
        return kind && kind->forceRefreshInfos(true)
            && QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    // Display texts of one column in the model's current row order, so passing a sort model yields
    // the sorted order. Numbers come back as text: the id 1000 becomes "1000".
    static QStringList column(const QAbstractItemModel& model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }
    // QIcon has no comparison of its own, so both icons are rendered at 12 pixels and compared as
    // images; the 16x16 resources are scaled alike on both sides. A null icon is refused first, as
    // its empty image could equal another empty one.
    static bool showsIcon(const QModelIndex& index, const QString& path)
    {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        return !icon.isNull() && icon.pixmap(12).toImage() == QIcon(path).pixmap(12).toImage();
    }

    // A member of the fixture, so it outlives TearDown and is destroyed with the fixture object,
    // which googletest creates anew for each test.
    EmulatedAppliances appliances;
    appliance::ApplianceEmulator* emulators[2] = {nullptr, nullptr};
};

// One expected cell. The display value is a QVariant because some columns give numbers and others
// text: an id is expected as 1002, a severity as "Low".
struct Cell {
    int row;
    int column;
    QVariant display;
    const char* icon;   // nullptr: none
    bool right;
};

// Formats with the system locale, so the expected text follows the machine the test runs on
// instead of fixing one date format.
QString releaseOf(int year, int month, int day)
{
    return QLocale::system().toString(QDate(year, month, day), QLocale::ShortFormat);
}

} // namespace

// Walks the columns of the vulnerability table, then its headers, its answers outside the valid
// range and its state after a refresh.
TEST_F(VulnModelsTest, TheVulnerabilityTableColumnByRole)
{
    VulnListModel model;
    // Attached while the model is still empty, so that the first fill and the later refresh both
    // happen under its watch.
    ModelCheck check(&model);
    EXPECT_EQ(model.rowCount(), 0);   // no appliance yet
    // No wait is needed before counting: SetUp has already read this appliance's data, and the
    // model shows it at once.
    model.setClientId(client(0));
    ASSERT_EQ(model.rowCount(), appliance::MonitorPvm::VulnCount);
    ASSERT_EQ(model.columnCount(), 9);

    const QString name0 = "HTTP server buffer overflow (2019)";
    // A sample that covers the variants of each column rather than whole rows. For example, the
    // targets of rows 0, 1 and 5 show server, client and both together, and rows 0 and 2 show the
    // two exploit kinds.
    const Cell cells[] = {
        {0, VulnListModel::Severity, "Low", ":/Resources/12x12/level_1.png", false},
        {3, VulnListModel::Severity, "Critical", ":/Resources/12x12/level_4.png", false},
        {0, VulnListModel::Name, name0, nullptr, false},
        {0, VulnListModel::AffectedHosts, 1, nullptr, true},
        {1, VulnListModel::AffectedHosts, 0, nullptr, true},
        {0, VulnListModel::Family, "Web Servers", nullptr, false},
        {3, VulnListModel::Family, "Databases", nullptr, false},
        {4, VulnListModel::Family, "12", nullptr, false},   // not in the appliance's family table
        {0, VulnListModel::Target, "server", nullptr, false},
        {1, VulnListModel::Target, "client", nullptr, false},
        {5, VulnListModel::Target, "server, client", nullptr, false},
        {0, VulnListModel::Exploit, "Local", ":/Resources/12x12/local.png", false},
        {2, VulnListModel::Exploit, "Remote", ":/Resources/12x12/remote.png", false},
        {0, VulnListModel::Solution, "No", ":/Resources/16x16/cancel.png", false},
        {2, VulnListModel::Solution, "Yes", ":/Resources/16x16/ok.png", false},
        {2, VulnListModel::Release, releaseOf(2023, 1, 7), nullptr, true},
        {2, VulnListModel::Id, 1002, nullptr, true},
    };
    // Each entry also states what must be absent. {0, AffectedHosts, 1, nullptr, true} asks for
    // the number 1, no decoration, alignment 130 and no tooltip; an entry with right = false asks
    // for no alignment value at all.
    for (const Cell& c : cells) {
        // All entries fail on the same source lines, so the trace adds the row and column, such as
        // "4/3", to tell them apart.
        SCOPED_TRACE(testing::Message() << c.row << "/" << c.column);
        const QModelIndex index = model.index(c.row, c.column);
        EXPECT_EQ(index.data(), c.display);
        if (c.icon)
            EXPECT_TRUE(showsIcon(index, c.icon));
        else
            EXPECT_FALSE(index.data(Qt::DecorationRole).isValid());
        EXPECT_EQ(index.data(Qt::TextAlignmentRole), c.right ? QVariant(RightAligned) : QVariant());
        EXPECT_FALSE(index.data(Qt::ToolTipRole).isValid());
    }
    // Keys and shown headers are listed separately because they part at section 5: the key is
    // "Remote", the text "Exploit".
    const QStringList keys = {"Severity", "Name", "Affected host", "Family", "Target",
                              "Remote", "Solution", "Release", "Id"};
    const QStringList headers = {"Severity", "Name", "Affected host", "Family", "Target",
                                 "Exploit", "Solution", "Release", "Id"};
    for (int section = 0; section < model.columnCount(); ++section) {
        EXPECT_EQ(model.headerData(section, Qt::Horizontal, ColumnNameRole).toString(), keys.at(section));
        EXPECT_EQ(model.headerData(section, Qt::Horizontal).toString(), headers.at(section));
    }
    // For an invalid index the model still answers with a string variant. The next two lines probe
    // the first column and the first row past the end: valid columns run from 0 to 8, valid rows
    // from 0 to VulnCount - 1.
    EXPECT_EQ(model.data(QModelIndex()), QVariant(QString()));
    EXPECT_FALSE(model.index(0, 9).isValid());
    EXPECT_FALSE(model.index(appliance::MonitorPvm::VulnCount, 0).isValid());

    // A refresh publishes in place; the contract holds throughout.
    ASSERT_TRUE(refreshed(PvmViews::pvmDataContainer(client(0))));
    EXPECT_EQ(model.rowCount(), appliance::MonitorPvm::VulnCount);
    // Compared as a list rather than by size, so a mismatch prints the messages themselves.
    EXPECT_EQ(check.failures(), QStringList());
}

TEST_F(VulnModelsTest, TheVulnerabilitiesOfAHostColumnByRole)
{
    // The host is requested on both containers before either is waited for, so the two readings
    // can overlap. The models below only show what the containers hold, hence the wait until
    // host() is valid.
    for (int index : {0, 1})
        ASSERT_TRUE(PvmViews::pvmHostContainer(client(index))->setHostId("10.0.0.0"));
    for (int index : {0, 1})
        ASSERT_TRUE(QTest::qWaitFor([&] { return PvmViews::pvmHostContainer(client(index))->host("10.0.0.0").isValid(); },
                                    20000));
    VulnByHostModel models[2];
    // Declared after the models, so it is destroyed before the model it points to.
    std::unique_ptr<ModelCheck> check = std::make_unique<ModelCheck>(&models[0]);
    for (int index : {0, 1}) {
        // The client must come before the host: switching to another appliance clears the host, as
        // checked further down, and a host set first would be lost.
        models[index].setClientId(client(index));
        EXPECT_EQ(models[index].rowCount(), 0);   // no host yet
        models[index].setHostId("10.0.0.0");
        ASSERT_EQ(models[index].rowCount(), 4);
        ASSERT_EQ(models[index].columnCount(), 12);
    }
    const QString detected = formatDate(QDateTime(QDate(2023, 8, 5), QTime(8, 15)));
    // Adds the index of the model, and thereby the command set, to a cell: 0 for set 8, 1 for set
    // 6.
    struct HostCell {
        int model;
        Cell cell;
    };
    // Both command sets give four rows, but set 6 shows "<n/a>" where set 8 has a software name or
    // type. The port is text, since it can be empty as in row 1, yet it is aligned to the right
    // like the numeric id.
    const HostCell cells[] = {
        {0, {0, VulnByHostModel::Severity, "Low", ":/Resources/12x12/level_1.png", false}},
        {0, {0, VulnByHostModel::SoftwareName, "Apache httpd", nullptr, false}},
        {0, {1, VulnByHostModel::SoftwareName, "Firefox 115.3", nullptr, false}},
        {1, {0, VulnByHostModel::SoftwareName, "<n/a>", nullptr, false}},
        {0, {0, VulnByHostModel::Name, "HTTP server buffer overflow (2019)", nullptr, false}},
        {0, {0, VulnByHostModel::Family, "Web Servers", nullptr, false}},
        {0, {0, VulnByHostModel::SoftwareType, "Server", nullptr, false}},
        {0, {1, VulnByHostModel::SoftwareType, "Client", nullptr, false}},
        {1, {1, VulnByHostModel::SoftwareType, "<n/a>", nullptr, false}},
        {0, {0, VulnByHostModel::Target, "Apache httpd 2.4.57", nullptr, false}},
        {0, {0, VulnByHostModel::Detected, detected, nullptr, false}},
        {0, {0, VulnByHostModel::Exploit, "Local", ":/Resources/12x12/local.png", false}},
        {0, {1, VulnByHostModel::Exploit, "Remote", ":/Resources/12x12/remote.png", false}},
        {0, {1, VulnByHostModel::Solution, "Yes", ":/Resources/16x16/ok.png", false}},
        {0, {0, VulnByHostModel::Port, "80", nullptr, true}},
        {0, {1, VulnByHostModel::Port, "", nullptr, true}},
        {1, {0, VulnByHostModel::Port, "80", nullptr, true}},
        {0, {0, VulnByHostModel::InternetProtocol, "tcp", nullptr, false}},
        {0, {3, VulnByHostModel::Id, 1075, nullptr, true}},
    };
    for (const HostCell& h : cells) {
        const Cell& c = h.cell;
        SCOPED_TRACE(testing::Message() << h.model << ": " << c.row << "/" << c.column);
        const QModelIndex index = models[h.model].index(c.row, c.column);
        EXPECT_EQ(index.data(), c.display);
        if (c.icon)
            EXPECT_TRUE(showsIcon(index, c.icon));
        else
            EXPECT_FALSE(index.data(Qt::DecorationRole).isValid());
        EXPECT_EQ(index.data(Qt::TextAlignmentRole), c.right ? QVariant(RightAligned) : QVariant());
    }
    const QStringList keys = {"Severity", "Software Name", "Name", "Family", "Software Type", "Target",
                              "Detected", "Exploit", "Solution", "Port", "Internet Protocol", "Id"};
    for (int section = 0; section < 12; ++section)
        EXPECT_EQ(models[0].headerData(section, Qt::Horizontal, ColumnNameRole).toString(), keys.at(section));
    // Here key and header differ only in case: "Software Name" against "Software name".
    EXPECT_EQ(models[0].headerData(1, Qt::Horizontal).toString(), "Software name");

    // The same host again changes nothing; another host of which nothing is
    // known shows nothing; another appliance forgets the host.
    QSignalSpy resets(&models[0], &QAbstractItemModel::modelReset);
    // The spy was created after the table was filled and counts from 0, so this repeated host must
    // leave it at 0 and the next, different one must bring it to exactly 1.
    models[0].setHostId("10.0.0.0");
    EXPECT_EQ(resets.size(), 0);
    models[0].setHostId("10.9.9.9");
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(models[0].rowCount(), 0);
    // Selected again before the refresh, so that the new reading has rows to bring back.
    models[0].setHostId("10.0.0.0");
    // A new reading of the host resets the table with its rows.
    ASSERT_TRUE(refreshed(PvmViews::pvmHostContainer(client(0))));
    EXPECT_EQ(models[0].rowCount(), 4);
    // The host is dropped even though the second appliance has data for the same address; the
    // table stays empty until a host is set again.
    models[0].setClientId(client(1));
    EXPECT_TRUE(models[0].hostId().isEmpty());
    EXPECT_EQ(models[0].rowCount(), 0);
    EXPECT_EQ(check->failures(), QStringList());

    // The sort by severity and by detection date goes by the values.
    models[0].setClientId(client(0));
    // Needed again, because each change of appliance above cleared the host.
    models[0].setHostId("10.0.0.0");
    VulnByHostSortModel sorted;
    sorted.setSourceModel(&models[0]);
    // Sorted as text in descending order, "Moderate" would come first and "Critical" last; the
    // expected order only results from comparing the severity values.
    sorted.sort(VulnByHostModel::Severity, Qt::DescendingOrder);
    EXPECT_EQ(column(sorted, VulnByHostModel::Severity), QStringList({"Critical", "High", "Moderate", "Low"}));
    sorted.sort(VulnByHostModel::Detected);
    EXPECT_EQ(column(sorted, VulnByHostModel::Id), QStringList({"1000", "1025", "1050", "1075"}));
}

// Over two appliances the aggregate sorts by severity as a number and by
// release date, rows of both appliances mixed.
TEST_F(VulnModelsTest, TheAggregateSortsAcrossAppliances)
{
    // The selection starts with client 0 and adds client 1. This order decides the order of the
    // appliances in the aggregate's rows, which the check of column 0 relies on.
    ClientSelection both(client(0));
    both.add(client(1));
    VulnListAggregateModel aggregate;
    ModelCheck check(&aggregate);
    aggregate.setClientId(both);
    VulnListAggregateSortModel sorted;
    sorted.setSourceModel(&aggregate);
    const int rows = 2 * appliance::MonitorPvm::VulnCount;
    ASSERT_EQ(sorted.rowCount(), rows);
    const QString zero = client(0).toString(), one = client(1).toString();
    // Column 0 of the aggregate names the data source, so each column of the list model is shifted
    // by one.
    const int severityColumn = 1 + VulnListModel::Severity;

    sorted.sort(severityColumn, Qt::DescendingOrder);
    const QStringList severities = column(sorted, severityColumn);
    const QStringList order = {"Critical", "High", "Moderate", "Low"};
    // Expects blocks of 120 rows for each severity, both appliances together: rows 0 to 119 are
    // Critical, and row 250 gives 250 / 120 = 2, Moderate. With four names the division holds for
    // at most 480 rows.
    for (int row = 0; row < rows; ++row)
        ASSERT_EQ(severities.at(row), order.at(row / 120)) << row;
    const QStringList sources = column(sorted, 0);
    // Both appliances must occur within the Critical block. Sorting each appliance separately and
    // joining the results would fail here or in the loop above.
    EXPECT_TRUE(sources.mid(0, 120).contains(zero) && sources.mid(0, 120).contains(one));

    sorted.sort(1 + VulnListModel::Release);
    // Starts invalid, so the first row has no earlier date that it could fall below.
    QDateTime previous;
    for (int row = 0; row < rows; ++row) {
        // Two mappings lead back to the record: from the sorted row to the aggregate, then to the
        // list model of one appliance. Column 1 is used because it is the first that comes from a
        // list model. The record's date is compared instead of the cell's text, whose short format
        // need not sort by time.
        const QModelIndex source = aggregate.mapToSource(sorted.mapToSource(sorted.index(row, 1)));
        const Vuln* vuln = qobject_cast<const VulnListModel*>(source.model())->record(source.row());
        ASSERT_TRUE(vuln);
        ASSERT_LE(previous, vuln->date) << row;
        previous = vuln->date;
    }
    // The data-source column keeps the aggregate's order.
    sorted.sort(0, Qt::DescendingOrder);
    // Client 0 stays on top although a descending order was asked for.
    EXPECT_EQ(column(sorted, 0).first(), zero);
    EXPECT_EQ(column(sorted, 0).last(), one);
    sorted.sort(1 + VulnListModel::AffectedHosts, Qt::DescendingOrder);
    // The highest count in either list is 1, so it has to be in the first row.
    EXPECT_EQ(sorted.index(0, 1 + VulnListModel::AffectedHosts).data().toInt(), 1);
    EXPECT_EQ(check.failures(), QStringList());
}

// The software and events of an appliance, alone and over a selection.
TEST_F(VulnModelsTest, TheSoftwareAndEventTables)
{
    SoftwareListModel software;
    InfoListModel infos;
    ModelCheck softwareCheck(&software);
    // The columns are there before any client is set, unlike those of the aggregates below, which
    // start with none.
    EXPECT_EQ(software.columnCount(), 4);
    EXPECT_EQ(software.rowCount(), 0);
    software.setClientId(client(0));
    infos.setClientId(client(0));
    ASSERT_EQ(software.rowCount(), 13);
    ASSERT_EQ(infos.rowCount(), appliance::MonitorPvm::InfoCount);
    // Carries the model itself, so one list serves both tables. There is no icon field: the loop
    // expects no decoration in any of these cells.
    struct TableCell {
        const QAbstractItemModel* model;
        int row;
        int column;
        QVariant display;
        bool right;
    };
    // Row 7 shows the family as "12", the same fallback to the plain number as in the
    // vulnerability table. The instance and affected host counts are numbers and aligned to the
    // right.
    const TableCell cells[] = {
        {&software, 0, SoftwareListModel::Name, "Apache httpd", false},
        {&software, 0, SoftwareListModel::Family, "Web Servers", false},
        {&software, 0, SoftwareListModel::SoftwareType, "Server", false},
        {&software, 0, SoftwareListModel::Instance, 2, true},
        {&software, 5, SoftwareListModel::Name, "Firefox", false},
        {&software, 5, SoftwareListModel::Family, "Mail Clients", false},
        {&software, 5, SoftwareListModel::SoftwareType, "Client", false},
        {&software, 7, SoftwareListModel::Family, "12", false},
        {&software, 8, SoftwareListModel::Name, "VLC media player", false},
        {&software, 9, SoftwareListModel::Name, "Windows 10", false},
        {&software, 9, SoftwareListModel::SoftwareType, "Os", false},
        {&software, 9, SoftwareListModel::Instance, 1, true},
        {&infos, 0, InfoListModel::Name, "Open port 1", false},
        {&infos, 0, InfoListModel::Family, "Web Servers", false},
        {&infos, 0, InfoListModel::AffectedHosts, 1, true},
        {&infos, 3, InfoListModel::AffectedHosts, 0, true},
        {&infos, 3, InfoListModel::Id, 5003, true},
    };
    for (const TableCell& c : cells) {
        // Both models have cells with equal coordinates, so the trace also names the class.
        SCOPED_TRACE(testing::Message() << c.model->metaObject()->className() << " " << c.row << "/" << c.column);
        const QModelIndex index = c.model->index(c.row, c.column);
        EXPECT_EQ(index.data(), c.display);
        EXPECT_EQ(index.data(Qt::TextAlignmentRole), c.right ? QVariant(RightAligned) : QVariant());
        EXPECT_FALSE(index.data(Qt::DecorationRole).isValid());
    }
    EXPECT_EQ(software.headerData(3, Qt::Horizontal, ColumnNameRole).toString(), "Instance");
    EXPECT_EQ(infos.headerData(2, Qt::Horizontal, ColumnNameRole).toString(), "Affected host");

    // Command set 6 lists no software; the aggregates put one appliance after the other.
    ClientSelection both(client(0));
    both.add(client(1));
    SoftwareListAggregateModel softwareOfBoth;
    InfoListAggregateModel infosOfBoth;
    ModelCheck aggregateCheck(&infosOfBoth);
    // Without a selection the aggregate has no columns at all, not even the one for the data
    // source.
    EXPECT_EQ(infosOfBoth.columnCount(), 0);
    softwareOfBoth.setClientId(both);
    infosOfBoth.setClientId(both);
    // 13 rows from client 0 plus none from client 1; the next line expects the 4 columns of the
    // list plus the data source, 5 in all.
    EXPECT_EQ(softwareOfBoth.rowCount(), 13);
    EXPECT_EQ(softwareOfBoth.columnCount(), 5);
    ASSERT_EQ(infosOfBoth.rowCount(), 2 * appliance::MonitorPvm::InfoCount);
    // With the appliances one after the other, rows 0 to InfoCount - 1 belong to client 0, and row
    // InfoCount is the first of client 1.
    EXPECT_EQ(infosOfBoth.index(0, 0).data().toString(), client(0).toString());
    EXPECT_EQ(infosOfBoth.index(appliance::MonitorPvm::InfoCount, 0).data().toString(), client(1).toString());
    EXPECT_EQ(infosOfBoth.index(0, 1 + InfoListModel::Name).data().toString(), "Open port 1");
    EXPECT_EQ(softwareCheck.failures(), QStringList());
    EXPECT_EQ(aggregateCheck.failures(), QStringList());
}

// The hosts of a finding and of a software, as their containers last read them.
TEST_F(VulnModelsTest, TheHostsOfAFindingOrASoftware)
{
    ClientHostsByPvmIdContainer* vulnHosts = PvmViews::vulnHostsContainer(client(0));
    ClientHostsByPvmIdContainer* infoHosts = PvmViews::infoHostsContainer(client(0));
    ClientHostsBySoftwareContainer* softwareHosts = PvmViews::softwareHostsContainer(client(0));
    // The containers read hosts only for what they are told here, so each gets its selection
    // first. Software is selected by a name with an underscore, "Apache_httpd", while the tables
    // show "Apache httpd", and by its type.
    ASSERT_TRUE(vulnHosts->setPvmId(1000) && infoHosts->setPvmId(5001));
    ASSERT_TRUE(softwareHosts->setSoftware("Apache_httpd", ServerSoftware));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vulnHosts->hosts(1000) && infoHosts->hosts(5001)
                                             && softwareHosts->hosts("Apache_httpd", ServerSoftware); }, 20000));

    // One class serves both kinds of finding; the constructor argument decides which hosts it
    // shows.
    HostsByPvmIdModel byVuln(HostsByPvmIdModel::Vulnerabilities);
    HostsByPvmIdModel byInfo(HostsByPvmIdModel::Informations);
    HostsBySoftwareModel bySoftware;
    ModelCheck check(&byVuln);
    // The client is set on all three models before any selection, because a change of appliance
    // discards the selection.
    for (ClientDataModel* model : std::initializer_list<ClientDataModel*>{&byVuln, &byInfo, &bySoftware})
        model->setClientId(client(0));
    EXPECT_EQ(byVuln.rowCount(), 0);   // nothing selected
    // The columns exist before anything is selected. The software table has 7 instead of 9, as it
    // leaves out the date and the detected version.
    EXPECT_EQ(byVuln.columnCount(), 9);
    EXPECT_EQ(bySoftware.columnCount(), 7);
    byVuln.setPvmId(1000);
    byInfo.setPvmId(5001);
    bySoftware.setSoftware("Apache_httpd", ServerSoftware);
    ASSERT_EQ(byVuln.rowCount(), 1);
    ASSERT_EQ(byInfo.rowCount(), 1);
    ASSERT_EQ(bySoftware.rowCount(), 2);
    const QString affected = QLocale::system().toString(QDateTime(QDate(2023, 8, 5), QTime(8, 15)), QLocale::ShortFormat);
    const QStringList vulnRow = {affected, "host0", "10.0.0.0", "Apache httpd", "Server", "Apache httpd 2.4.57",
                                 "Windows 10", "80", "tcp"};
    const QStringList infoRow = {QLocale::system().toString(QDateTime(QDate(2023, 11, 22), QTime(9, 30)),
                                                            QLocale::ShortFormat),
                                 "printer", "10.250.0.9", "Apache httpd", "Server", "Apache httpd 2.4.57",
                                 "Debian 12", "80", "tcp"};
    // The printer again, as in infoRow, but without the date and "Apache httpd 2.4.57". It is row
    // 1 of the two hosts that have this software.
    const QStringList softwareRow = {"printer", "10.250.0.9", "Apache httpd", "Server", "Debian 12", "80", "tcp"};
    const struct {
        const QAbstractItemModel* model;
        int row;
        QStringList texts;
    } rows[] = {{&byVuln, 0, vulnRow}, {&byInfo, 0, infoRow}, {&bySoftware, 1, softwareRow}};
    // Compares whole rows, so a missing, extra or swapped column shows up as well. No cell sets an
    // alignment here, not even the port, which the tables for a single host align to the right.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.model->metaObject()->className());
        QStringList texts;
        for (int c = 0; c < r.model->columnCount(); ++c) {
            texts << r.model->index(r.row, c).data().toString();
            EXPECT_FALSE(r.model->index(r.row, c).data(Qt::TextAlignmentRole).isValid());
        }
        EXPECT_EQ(texts, r.texts);
    }
    EXPECT_EQ(byVuln.headerData(1, Qt::Horizontal, ColumnNameRole).toString(), "Host name");

    // The same selection again changes nothing; the same name of another type does.
    QSignalSpy resets(&bySoftware, &QAbstractItemModel::modelReset);
    // The name and the type together form the selection: the repeated pair causes no reset, while
    // the same name as OsSoftware causes one and finds no hosts.
    bySoftware.setSoftware("Apache_httpd", ServerSoftware);
    EXPECT_EQ(resets.size(), 0);
    bySoftware.setSoftware("Apache_httpd", OsSoftware);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(bySoftware.rowCount(), 0);
    // Another appliance forgets the selection.
    byVuln.setClientId(client(1));
    // -1 stands for no finding selected.
    EXPECT_EQ(byVuln.pvmId(), -1);
    EXPECT_EQ(byVuln.rowCount(), 0);
    EXPECT_EQ(check.failures(), QStringList());
}

// The software and events of one host, by command set.
TEST_F(VulnModelsTest, TheSoftwareAndEventsOfAHost)
{
    // As for the vulnerabilities of a host, both readings are requested first and then awaited,
    // before the models are filled from them.
    for (int index : {0, 1})
        ASSERT_TRUE(PvmViews::pvmHostContainer(client(index))->setHostId("10.0.0.0"));
    for (int index : {0, 1})
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return PvmViews::pvmHostContainer(client(index))->host("10.0.0.0").isValid(); }, 20000));
    SoftwareByHostModel software[2];
    InfoByHostModel infos[2];
    ModelCheck check(&software[0]);
    // Client first, then host, for each model; the other order would lose the host.
    for (int index : {0, 1}) {
        software[index].setClientId(client(index));
        infos[index].setClientId(client(index));
        software[index].setHostId("10.0.0.0");
        infos[index].setHostId("10.0.0.0");
    }
    // The counterpart of column(): the display texts of one row across all columns, so that a
    // whole row is compared at once.
    const auto texts = [](const QAbstractItemModel& model, int row) {
        QStringList shown;
        for (int c = 0; c < model.columnCount(); ++c)
            shown << model.index(row, c).data().toString();
        return shown;
    };
    // Each row reads name, instances, family, type, port and protocol. Firefox is a client without
    // a service, so its last two cells are empty.
    ASSERT_EQ(software[0].rowCount(), 3);
    EXPECT_EQ(texts(software[0], 0), QStringList({"Firefox 115.3", "2", "Mail Clients", "Client", "", ""}));
    EXPECT_EQ(texts(software[0], 1), QStringList({"Apache httpd", "1", "Web Servers", "Server", "80", "tcp"}));
    EXPECT_EQ(texts(software[0], 2), QStringList({"Postfix smtpd", "1", "Mail Clients", "Server", "25", "tcp"}));
    ASSERT_EQ(software[1].rowCount(), 2);   // command set 6: services only, no family
    EXPECT_EQ(texts(software[1], 0), QStringList({"Apache httpd", "1", "<n/a>", "Server", "80", "tcp"}));
    // A detected version that differs from the service's name is marked and told.
    EXPECT_TRUE(showsIcon(software[0].index(1, 0), ":/Resources/16x16/addrbook_edit.png"));
    // Row 1 is named "Apache httpd" while "Apache httpd 2.4.57" was detected, so it carries the
    // icon and this tooltip. Row 0 has neither.
    EXPECT_EQ(software[0].index(1, 0).data(Qt::ToolTipRole).toString(), "Detected software: Apache httpd 2.4.57");
    EXPECT_FALSE(software[0].index(0, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(software[0].index(0, 0).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(software[0].index(1, SoftwareByHostModel::Port).data(Qt::TextAlignmentRole), QVariant(RightAligned));

    const QString first = formatDate(QDateTime(QDate(2023, 11, 21), QTime(9, 30)));
    const QString second = formatDate(QDateTime(QDate(2023, 12, 13), QTime(9, 30)));
    ASSERT_EQ(infos[0].rowCount(), 2);
    EXPECT_EQ(texts(infos[0], 0), QStringList({"Apache httpd", "Web Servers", "Server", "Apache httpd 2.4.57", first,
                                               "80", "tcp", "5000"}));
    // Taken from the appliance with command set 6: its events do have a family, whereas its
    // software table shows "<n/a>" there.
    EXPECT_EQ(texts(infos[1], 1), QStringList({"Operating system detected 4", "Mail Clients", "Server", "Postfix smtpd 3.7",
                                               second, "25", "tcp", "5020"}));
    InfoByHostSortModel sorted;
    sorted.setSourceModel(&infos[0]);
    // The source lists 5000 (21 November) before 5020 (13 December), so the descending sort has to
    // reverse the rows; a sort that did nothing would be noticed.
    sorted.sort(InfoByHostModel::Detected, Qt::DescendingOrder);
    EXPECT_EQ(column(sorted, InfoByHostModel::Id), QStringList({"5020", "5000"}));
    EXPECT_EQ(check.failures(), QStringList());
}
