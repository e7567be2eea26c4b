/*
 * Writes an HTML report on one appliance into a folder of its own, with the chart pictures and
 * style sheets beside the page. makeReport runs a temporary maker whose generate creates the
 * folder, streams head and body, and copies the styles last. Each section takes its data from the
 * client's container or from a short-lived model, and goes out through the shared section and
 * table helpers. The client, the start time and the folder are common to all steps, and folder has
 * to be set before any file path is built. A folder or page that cannot be written ends the
 * report, whereas a missing chart, sheet or picture is only logged.
 */
#include "crosspgui/report/ReportMaker.h"

#include "crosspgui/common/ApplicationDebug.h"
#include "crosspgui/common/BrowserOpener.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientDataTemplateList.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/data/SessionListModel.h"
#include "crosspgui/data/SessionListSortAggregateModel.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsSortModel.h"
#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/InfoListAggregateModel.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/pvm/SoftwareListAggregateModel.h"
#include "crosspgui/kinds/pvm/VulnListAggregateModel.h"
#include "crosspgui/kinds/pvm/VulnListAggregateSortModel.h"
#include "crosspgui/kinds/pvm/VulnListModel.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/ProductInfo.h"
#include "crosspgui/common/ReportSettings.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/DynamicListModel.h"
#include "crosspgui/kinds/system/LivefeedModel.h"
#include "crosspgui/kinds/system/MonLogsAggregateModel.h"
#include "crosspgui/kinds/system/MonLogsAggregateSortModel.h"
#include "crosspgui/kinds/system/MonLogsModel.h"
#include "crosspgui/kinds/system/ServicesModel.h"
#include "crosspgui/kinds/system/ServicesSortModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/kinds/traffic/ClientUsersContainer.h"
#include "crosspgui/kinds/traffic/FilteringModel.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/HostsSortModel.h"
#include "crosspgui/kinds/traffic/IfStatsModel.h"
#include "crosspgui/kinds/traffic/IfStatsChart.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/kinds/traffic/UsersModel.h"
#include "crosspgui/kinds/traffic/UsersSortModel.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// In pixels. writeChart uses the same size for the chart's geometry and for the image, so the
// scene is drawn without scaling.
constexpr int ChartWidth = 568;
constexpr int ChartHeight = 481;
// From this command set on the appliance reports the data-tracking and
// dynamic memory figures.
constexpr int DetailedMemoryAfterVersion = 5;

// These names are repeated in the links of writeHead. A sheet added here alone would be copied but
// not used by the page.
const char* const StyleSheets[] = {"global.css", "Monitor.css", "Monitor_print.css"};

// Nothing is escaped here, because most calls pass markup. A value that may hold special
// characters has to be escaped by the caller first.
void line(QTextStream& out, const QString& indent, const QString& text)
{
    out << indent << text << '\n';
}

// A cell or title as HTML text; an empty one keeps its cell open.
QString cellText(const QString& text)
{
    // Null and empty strings are treated alike. Text made of blanks only is not empty and goes
    // through the escaping.
    return text.isEmpty() ? QStringLiteral("&nbsp;") : text.toHtmlEscaped();
}

// The serial number as it can stand in a file name on any desktop.
QString fileNamePart(const QString& text)
{
    QString part;
    for (const QChar c : text) {
        // Leaves out control characters and the nine characters Windows forbids in file names:
        // "AB:12/C" becomes "AB12C". Nothing is put in their place, so an empty text, or one made
        // of such characters only, gives an empty part.
        if (c.unicode() >= 32 && !QStringLiteral("\\/:*?\"<>|").contains(c))
            part.append(c);
    }
    return part;
}

// What the report calls each kind it needs, for the kinds the appliance
// refused or did not answer.
QString reportKindName(int kind)
{
    // Each kind listed in requiredDataKinds has a case of its own. One added there but not here
    // would still be reported, only by its number, as in "Data kind 30".
    switch (kind) {
    case 1: return ReportMaker::tr("Administrator sessions");
    case 2: return ReportMaker::tr("Statistics (memory, CPU, uptime)");
    case 4: return ReportMaker::tr("Hosts");
    case 12: return ReportMaker::tr("Users");
    case 13: return ReportMaker::tr("Services");
    case 14: return ReportMaker::tr("Livefeed");
    case 15: return ReportMaker::tr("Alarms and activity");
    case 16: return ReportMaker::tr("System properties and active slots");
    case 17: return ReportMaker::tr("VPN tunnels");
    case 18: return ReportMaker::tr("IPSec policy");
    case 19: return ReportMaker::tr("High availability");
    case 20: return ReportMaker::tr("Filtering");
    case 21: return ReportMaker::tr("RAID");
    case 25: return ReportMaker::tr("Vulnerabilities");
    case 28: return ReportMaker::tr("Black and white lists");
    default: return ReportMaker::tr("Data kind %1").arg(kind);
    }
}

QString percent(int value)
{
    // Only %1 is a place marker; the last percent sign stays as text, so 42 gives "42%".
    return ReportMaker::tr("%1%").arg(value);
}

// A sort proxy over its source, ordered on one column.
template <typename Sort = GenericSortModel>
std::unique_ptr<Sort> sorted(QAbstractItemModel* source, int column = 0, Qt::SortOrder order = Qt::AscendingOrder)
{
    // The proxy refers to its source without owning it, so the source has to live longer. The
    // callers keep the model in a local variable declared before the proxy. Where the proxy is a
    // temporary in a call, it lasts until that whole statement has ended, which covers the writing
    // of the section.
    auto proxy = std::make_unique<Sort>();
    proxy->setSourceModel(source);
    proxy->sort(column, order);
    return proxy;
}

} // namespace

// The time is taken once, so the folder, the page, the pictures and the report date agree even
// when the writing takes several seconds.
ReportMaker::ReportMaker(const ClientId& client)
    : client(client)
    , startTime(QDateTime::currentDateTime())
{
}

const QList<int>& ReportMaker::requiredDataKinds()
{
    // notAnswered ignores a kind that is not in this list, so a new section needs its kind here to
    // be able to show a refusal. The summary gives the refusals in this order. Kinds 19 and 21
    // have no section of their own, so the summary is the one place where their refusal shows.
    static const QList<int> kinds{1, 2, 4, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25, 28};
    return kinds;
}

QString ReportMaker::styleFolder()
{
    // Relative to the folder of the executable, so the working directory the program was started
    // from does not matter.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Documents/Style"));
}

// The outcome holds either the path of the page or the text of the failure, with the other one
// empty. Its last member tells whether the page was passed on for opening.
ReportMaker::Outcome ReportMaker::makeReport(const ClientId& client, QWidget* parent)
{
    ReportMaker maker(client);
    if (!maker.generate())
        return {QString(), maker.failure(), false};
    // Read after the page is complete, so the browser is not given a half-written file. With the
    // setting off, the report is still made and its path returned.
    const bool handed = MonitorConfig::instance()->reportSettings()->openReport();
    if (handed)
        openInBrowser(QUrl::fromLocalFile(maker.reportFile()), parent);
    return {maker.reportFile(), QString(), handed};
}

bool ReportMaker::fail(const QString& why)
{
    // Keeps the text for makeReport to hand out and always returns false, so that generate can
    // log, record and leave in a single return statement.
    failureText = why;
    ApplicationDebug::log(why);
    return false;
}

QString ReportMaker::timestamp() const
{
    // Without an AM/PM marker hh runs from 00 to 23, so names sort by time. The separators are
    // underscores and a dash because the text goes into file names, where a colon is not allowed
    // everywhere.
    return startTime.toString(QStringLiteral("yyyy_MM_dd-hh_mm_ss"));
}

QString ReportMaker::filePath(const QString& name) const
{
    // Depends on folder, which generate sets once the directory exists. Before that the result
    // would be relative to the working directory.
    return QDir(folder).filePath(name);
}

const ClientDataContainer* ReportMaker::container() const
{
    // Looked up again on each call instead of being kept in the maker. The result can be null,
    // which notAnswered and writeSessions test for before they use it.
    return ClientDataManager::instance()->container(client, false);
}

// The order matters: the directory comes first, then the page with its charts, which
// writeStatistics saves into the same directory while the body is being written, and the styles
// last. htmlFile is set only at the very end, after every check has passed.
bool ReportMaker::generate()
{
    // A relative path in the settings is made absolute here, so messages and the returned file
    // name show the full place.
    const QString exportFolder = QFileInfo(MonitorConfig::instance()->reportSettings()->filePath()).absoluteFilePath();
    const auto* properties = templateOf<const ClientPropertiesContainer>(container(), SystemViews::PropertiesRow);
    // Both values are filled in by one arg call, so a percent sign in the serial number is not
    // mistaken for a place marker. Without properties the name ends after the dash, and the report
    // is made all the same.
    const QString name = QStringLiteral("%1 - %2").arg(
        timestamp(), fileNamePart(properties ? properties->properties().serialNumber : QString()));
    // Each report has a folder of its own, so that its style sheets and
    // pictures never replace a file of the user's; a second report of the
    // same second gets the next free number.
    QString candidate = QDir(exportFolder).filePath(name);
    // Counting starts at 2 because the plain name stands for the first report: if "name" and "name
    // (2)" exist, "name (3)" is taken. Any existing file or folder of that name counts as taken.
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = QDir(exportFolder).filePath(QStringLiteral("%1 (%2)").arg(name, QString::number(number)));
    std::error_code made;
    // Creates missing parent folders as well. With the error code passed in, a refusal by the file
    // system comes back in made instead of as an exception, and can be turned into a message.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(candidate).toStdString()), made);
    if (made)
        return fail(tr("The folder %1 could not be created: %2")
                        .arg(QDir::toNativeSeparators(candidate), QString::fromLocal8Bit(made.message().c_str())));
    // From here on filePath is usable. The page keeps the name without the number, even if its
    // folder is "name (2)".
    folder = candidate;
    QFile file(filePath(name + QStringLiteral(".html")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(tr("The file %1 could not be written: %2")
                        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    {
        // The stream has a buffer of its own, which is written to the file when the stream is
        // destroyed. The inner block makes that happen before the file is closed; otherwise the
        // end of the page could be lost.
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        out.setGenerateByteOrderMark(false);
        line(out, QString(), QStringLiteral("<html>"));
        writeHead(out, QStringLiteral("  "));
        writeBody(out, QString());
        line(out, QString(), QStringLiteral("</html>"));
    }
    file.close();
    // Closing writes out what the file still buffers, so a full disk may not show until now. The
    // check therefore has to follow the close.
    if (file.error() != QFileDevice::NoError)
        return fail(tr("The file %1 could not be written: %2")
                        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    copyStyles();
    htmlFile = file.fileName();
    return true;
}

void ReportMaker::writeHead(QTextStream& out, const QString& indent)
{
    const QString inner = indent + QStringLiteral("  ");
    line(out, indent, QStringLiteral("<head>"));
    // Has to name the encoding set on the stream in generate, or characters outside ASCII would be
    // shown wrongly.
    line(out, inner, QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"));
    // The links are relative, so the report folder can be moved or copied as a whole. Two sheets
    // apply on screen and the third one when printing.
    line(out, inner, QStringLiteral("<link rel=\"stylesheet\" href=\"./global.css\" type=\"text/css\" media=\"screen\" /> "));
    line(out, inner, QStringLiteral("<link rel=\"stylesheet\" href=\"./Monitor.css\" type=\"text/css\" media=\"screen\" /> "));
    line(out, inner,
         QStringLiteral("<link rel=\"stylesheet\" href=\"./Monitor_print.css\" type=\"text/css\" media=\"print\" /> "));
    line(out, inner, QStringLiteral("<title>"));
    line(out, inner + QStringLiteral("  "), QStringLiteral("Synthesis Report"));
    line(out, inner, QStringLiteral("</title>"));
    line(out, indent, QStringLiteral("</head>"));
}

void ReportMaker::writeBody(QTextStream& out, const QString& indent)
{
    const QString level1 = indent + QStringLiteral("  ");
    const QString level2 = level1 + QStringLiteral("  ");
    const QString level3 = level2 + QStringLiteral("  ");
    line(out, indent, QStringLiteral("<body>"));
    // The target of the "Top" link that beginSection puts into each section.
    line(out, indent, QStringLiteral("<a name=\"top\"></a>"));
    line(out, indent, QStringLiteral("<div class=\"hack-center\">"));
    line(out, level1, QStringLiteral("<div id=\"xhtml\">"));
    line(out, level2, QStringLiteral("<div id=\"head\">"));
    line(out, level3, QStringLiteral("<h1 class=\"hidden\">%1</h1>").arg(productTitle().toHtmlEscaped()));
    line(out, level2, QStringLiteral("</div>"));
    line(out, level2, QStringLiteral("<div id=\"body\">"));
    line(out, level3, QStringLiteral("<div class=\"hack-minHeight\"></div>"));
    line(out, level3, QStringLiteral("<h2 id=\"header-content\">Firewall %1:</h2>").arg(client.toString().toHtmlEscaped()));
    line(out, level3, QStringLiteral("<div class=\"hack-minHeight\"></div>"));
    // The sections follow in the order of the summary's links. Moving one here calls for the same
    // move in the links table, or the two lists no longer run in parallel.
    writeSummary(out, level3);
    writeSystem(out, level3);
    writeMemory(out, level3);
    writeCpu(out, level3);
    writeSessions(out, level3);
    writeServices(out, level3);
    writeLivefeed(out, level3);
    writeStatistics(out, level3);
    writeVulnerabilities(out, level3);
    writeSoftware(out, level3);
    writeEvents(out, level3);
    writeHosts(out, level3);
    writeUsers(out, level3);
    writeActivity(out, level3);
    writeBlackList(out, level3);
    writeWhiteList(out, level3);
    writeTunnels(out, level3);
    writeFiltering(out, level3);
    writeVpnPolicy(out, level3);
    line(out, level2, QStringLiteral("</div>"));
    line(out, level2, QStringLiteral("<div id=\"tail\">"));
    line(out, level3, tr("Report date: ") + startTime.toString(Qt::TextDate));
    line(out, level3, rightsNotice().toHtmlEscaped());
    line(out, level2, QStringLiteral("</div>"));
    line(out, level1, QStringLiteral("</div>"));
    line(out, indent, QStringLiteral("</div>"));
    line(out, indent, QStringLiteral("</body>"));
}

// Opens two nested div elements and leaves them open, so each call needs its endSection, on early
// returns too. The title is escaped, but the anchor is inserted as it stands and must be plain
// text that fits an attribute. The joined flag only decides whether a blank stands between the two
// div elements, and bloc adds an empty one below the title.
void ReportMaker::beginSection(QTextStream& out, const QString& indent, const QString& anchor, const QString& title,
                               bool joined, bool bloc)
{
    line(out, indent, QStringLiteral("<hr class=\"hidden\" />"));
    line(out, indent,
         joined ? QStringLiteral("<div class=\"bloc\"><div class=\"report-section\">")
                : QStringLiteral("<div class=\"bloc\"> <div class=\"report-section\">"));
    line(out, indent, QStringLiteral("<a name=\"%1\"></a><a class=\"top-link\" href=\"#top\">Top</a>").arg(anchor));
    line(out, indent, QStringLiteral("<h4>%1</h4>").arg(cellText(title)));
    if (bloc)
        line(out, indent, QStringLiteral("<div class=\"bloc\"></div>"));
}

void ReportMaker::endSection(QTextStream& out, const QString& indent)
{
    line(out, indent, QStringLiteral("</div></div>"));
}

// Leaves the table body open for writeRow until endTable closes it. The number of columns is given
// by the headers alone; a header without text still gets its cell.
void ReportMaker::beginTable(QTextStream& out, const QString& indent, const QStringList& headers)
{
    line(out, indent, QStringLiteral("  <table border=0 cellpadding=0 cellspacing=0 width=\"100%\">"));
    line(out, indent, QStringLiteral("  <thead>"));
    line(out, indent, QStringLiteral("  <tr>"));
    for (const QString& header : headers)
        line(out, indent, QStringLiteral("    <th class=\"col1\">%1</th>").arg(cellText(header)));
    line(out, indent, QStringLiteral("  </tr>"));
    line(out, indent, QStringLiteral("  </thead>"));
    line(out, indent, QStringLiteral("  <tbody>"));
}

void ReportMaker::endTable(QTextStream& out, const QString& indent)
{
    line(out, indent, QStringLiteral("  </tbody>"));
    line(out, indent, QStringLiteral("  </table>"));
}

// The number of cells is not compared with the headers, so callers have to pass as many as they
// gave to beginTable. Cells are escaped here and should arrive as plain text, since escaping them
// twice would show the entities on the page.
void ReportMaker::writeRow(QTextStream& out, const QString& indent, const QStringList& cells)
{
    line(out, indent, QStringLiteral("  <tr>"));
    for (const QString& cell : cells)
        out << indent << "    <td class=\"col-shortname\">" << cellText(cell) << "</td>\n";
    line(out, indent, QStringLiteral("  </tr>"));
}

void ReportMaker::writeKeyValueRow(QTextStream& out, const QStringList& texts)
{
    // The empty indent affects only the layout of the HTML source, not the page.
    writeRow(out, QString(), texts);
}

// Gives the reason why a kind is missing, or an empty text when there is nothing to tell: no
// container, a kind outside requiredDataKinds such as 0, or no failed refresh. An empty result is
// therefore no proof that data has arrived.
QString ReportMaker::notAnswered(int kind) const
{
    const ClientDataContainer* data = container();
    // The null test comes first in the condition, so without a container the loop ends before
    // templates is called.
    for (int row = 0; data && requiredDataKinds().contains(kind) && row < data->templates().size(); ++row) {
        const ClientDataTemplate* candidate = data->templates().at(row);
        // The first template of this kind whose last refresh failed supplies the text. For kind 4
        // it reads "Not answered by the appliance: Hosts", followed by the error in brackets.
        if (candidate->kind() == kind && candidate->lastRefreshFailed())
            return tr("Not answered by the appliance: %1 (%2)").arg(reportKindName(kind), candidate->lastError());
    }
    return QString();
}

// Returns true when it wrote the refusal. The caller then leaves out the table but still has to
// close its section.
bool ReportMaker::writeNotAnswered(QTextStream& out, const QString& indent, int kind) const
{
    const QString text = notAnswered(kind);
    if (text.isEmpty())
        return false;
    // The text contains the error message of the template, which may hold any character, hence the
    // escaping.
    line(out, indent, QStringLiteral("<p class=\"refused\">%1</p>").arg(text.toHtmlEscaped()));
    return true;
}

// Turns a flat model into one table, using the display texts of its headers and cells. The model
// has to be filled and sorted beforehand, since rows are written in the order it gives them. Only
// top-level rows are read, which is why writeFiltering walks its two-level model itself.
void ReportMaker::writeModelSection(QTextStream& out, const QString& indent, const QString& anchor,
                                    const QString& title, int kind, const QAbstractItemModel& model,
                                    int rowLimit) const
{
    beginSection(out, indent, anchor, title, false, true);
    if (writeNotAnswered(out, indent, kind)) {
        endSection(out, indent);
        return;
    }
    const int columns = model.columnCount();
    QStringList headers;
    for (int column = 0; column < columns; ++column)
        headers.append(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    beginTable(out, indent, headers);
    // A negative limit means all rows. A limit of 100 on a model of 30 rows writes 30, and a limit
    // of 0 leaves the header without rows. The rows kept are the first ones, so the sort order
    // decides which entries are dropped.
    const int rows = rowLimit < 0 ? model.rowCount() : std::min(rowLimit, model.rowCount());
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells.append(model.index(row, column).data(Qt::DisplayRole).toString());
        writeRow(out, indent, cells);
    }
    endTable(out, indent);
    endSection(out, indent);
}

void ReportMaker::writeSummary(QTextStream& out, const QString& indent)
{
    const ClientDataContainer* data = container();
    const auto* pvm = PvmViews::pvmDataContainer(client);
    const auto* hosts = templateOf<const ClientHostsContainer>(data, TrafficViews::HostsRow);
    const auto* users = templateOf<const ClientUsersContainer>(data, TrafficViews::UsersRow);
    const auto* logs = templateOf<const ClientMonLogsContainer>(data, SystemViews::MonLogsRow);
    const auto* lists = templateOf<const ClientDynamicListContainer>(data, SystemViews::DynamicListRow);
    const auto* tunnels = IpsecViews::saContainer(client);
    // A list that is not there counts as empty, so the links can be built without further tests.
    const auto listSize = [](const std::shared_ptr<const DynamicList>& list) {
        return list ? int(list->entries().size()) : 0;
    };
    // This count and those below fall back to 0 when their container is missing. Where the kind
    // was refused, the loop over the links shows "not answered" in place of the misleading zero.
    const int vulnerabilities = pvm ? int(pvm->vulnList().size()) : 0;
    const int software = pvm ? int(pvm->softwareList().size()) : 0;
    const int events = pvm ? int(pvm->infoList().size()) : 0;
    const int hostCount = hosts ? int(hosts->hosts().size()) : 0;
    const int userCount = users ? int(users->users().size()) : 0;
    const int tunnelCount = tunnels ? int(tunnels->tunnels().size()) : 0;
    // The two calls differ only in their third argument, 1 for the major and 4 for the minor
    // alarms. Without logs both are 0.
    const int major = logs ? logs->monLogs().countMatching(3, QDateTime(), 1, -1) : 0;
    const int minor = logs ? logs->monLogs().countMatching(3, QDateTime(), 4, -1) : 0;
    // Each link: its anchor, the kind its section shows (0: none the report
    // needs), its text, and what it is called when that kind was not
    // answered (its text when it holds no count).
    const struct {
        // Has to equal the anchor the section passes to beginSection, letter for letter. Nothing
        // checks this, and a link with a different spelling would lead nowhere.
        const char* anchor;
        int kind;
        QString text;
        QString name;
    } links[] = {
        {"System", 16, tr("System"), QString()},
        {"Memory", 2, tr("Memory"), QString()},
        {"CPU", 2, tr("CPU"), QString()},
        {"Connected_users", 1, tr("Connected users"), QString()},
        {"Running_services", 13, tr("Running services"), QString()},
        {"Livefeed_status", 14, tr("Livefeed status"), QString()},
        {"Statistics_bandwidth", 0, tr("Statistics, bandwidth"), QString()},
        {"Statistics_connections", 0, tr("Statistics, connections"), QString()},
        {"Veyrac_Vulnerabilities", 25, tr("VEYRAC: %n vulnerabilities", nullptr, vulnerabilities),
         tr("VEYRAC vulnerabilities")},
        {"Veyrac_Softwares", 25, tr("VEYRAC: %n softwares", nullptr, software), tr("VEYRAC softwares")},
        {"Veyrac_Events", 25, tr("VEYRAC: %n events", nullptr, events), tr("VEYRAC events")},
        {"Hosts", 4, tr("%n hosts", nullptr, hostCount), tr("Hosts")},
        {"Users", 12, tr("%n authenticated users", nullptr, userCount), tr("Authenticated users")},
        {"Alarms", 15, tr("Alarms: MAJOR=%1, minor=%2").arg(major).arg(minor), tr("Alarms")},
        {"BlackList", 28, tr("Black List (%1)").arg(listSize(lists ? lists->blackList() : nullptr)),
         tr("Black List")},
        {"WhiteList", 28, tr("White List (%1)").arg(listSize(lists ? lists->whiteList() : nullptr)),
         tr("White List")},
        {"VPN_tunnels", 17, tr("%n VPN Tunnels", nullptr, tunnelCount), tr("VPN Tunnels")},
        {"Filtering", 20, tr("Slots Filtering"), QString()},
        {"Vpn_policy", 18, tr("Slots IPSec"), QString()},
    };
    beginSection(out, indent, QStringLiteral("000"), tr("Summary"), true, true);
    for (const auto& link : links) {
        // If the hosts were refused, the link reads "Hosts: not answered" instead of "0 hosts". A
        // link whose text has no count, such as "Memory", leaves name empty and uses its text for
        // both. The link is written in either case, as the section exists and gives the reason.
        // Kind 0 never counts as refused.
        const QString text = notAnswered(link.kind).isEmpty()
            ? link.text
            : tr("%1: not answered").arg(link.name.isEmpty() ? link.text : link.name);
        line(out, indent,
             QStringLiteral("<a href=\"#%1\">%2</a><br>").arg(QLatin1String(link.anchor), text.toHtmlEscaped()));
    }
    // What the report could not take from the appliance, and why.
    for (int kind : requiredDataKinds())
        writeNotAnswered(out, indent, kind);
    endSection(out, indent);
}

// Draws on three containers, but only a refusal of kind 16 replaces the table. When the clock or
// the statistics are missing, just their own rows stay blank.
void ReportMaker::writeSystem(QTextStream& out, const QString& indent)
{
    const ClientDataContainer* data = container();
    const auto* properties = templateOf<const ClientPropertiesContainer>(data, SystemViews::PropertiesRow);
    const auto* clock = templateOf<const ClientFwContainer>(data, SystemViews::FwRow);
    const auto* stats = templateOf<const ClientStatsContainer>(data, TrafficViews::StatsRow);
    // The appliance's own clock, as the appliance reported it last and the
    // time elapsed since.
    const QDateTime applianceTime = clock ? clock->fwInfo().currentFirewallTime() : QDateTime();
    // A value of -1 stands for an unknown uptime and leaves the cell blank, so that it is not
    // confused with 0, an appliance that has just started. The cast to an unsigned number below is
    // reached only for values from 0 up.
    const qint64 uptime = stats ? stats->stats().uptimeSeconds() : -1;
    beginSection(out, indent, QStringLiteral("System"), QStringLiteral("System"), true, true);
    if (writeNotAnswered(out, indent, 16)) {
        endSection(out, indent);
        return;
    }
    beginTable(out, indent, {tr("Key"), tr("Value")});
    writeKeyValueRow(out, {tr("Serial number"), properties ? properties->properties().serialNumber : QString()});
    writeKeyValueRow(out, {tr("Firewall date and time"),
                           applianceTime.isValid() ? applianceTime.toString(Qt::TextDate) : QString()});
    writeKeyValueRow(out, {tr("Active partition"), properties ? properties->clone().activePartitionText() : QString()});
    writeKeyValueRow(out, {tr("Firewall Uptime"),
                           uptime < 0 ? QString() : formatDuration(quint32(uptime), QStringLiteral("0"))});
    endTable(out, indent);
    endSection(out, indent);
}

void ReportMaker::writeMemory(QTextStream& out, const QString& indent)
{
    const auto* statsKind = templateOf<const ClientStatsContainer>(container(), TrafficViews::StatsRow);
    // Without a container a default-constructed set of figures takes its place, so the rows can be
    // built before the refusal is tested.
    const MonitorStats stats = statsKind ? statsKind->stats() : MonitorStats();
    std::vector<std::pair<QString, int>> rows{{tr("Host"), stats.memHost},
                                              {tr("Fragmented"), stats.memFragmented},
                                              {tr("ICMP"), stats.memIcmp},
                                              {tr("Connections"), stats.memConnections}};
    // The comparison is strict: command version 5 gets the four basic rows, version 6 and later
    // get six.
    if (ClientIdManager::instance()->commandVersion(client) > DetailedMemoryAfterVersion) {
        rows.emplace_back(tr("Data tracking"), stats.memDataTracking);
        rows.emplace_back(tr("Dynamic"), stats.memDynamic);
    }
    beginSection(out, indent, QStringLiteral("Memory"), QStringLiteral("Memory"), true, true);
    if (writeNotAnswered(out, indent, 2)) {
        endSection(out, indent);
        return;
    }
    beginTable(out, indent, {tr("Key"), tr("Value")});
    for (const auto& [key, value] : rows)
        writeKeyValueRow(out, {key, percent(value)});
    endTable(out, indent);
    endSection(out, indent);
}

// Uses the same kind as writeMemory, so one refused request leaves both sections without a table.
void ReportMaker::writeCpu(QTextStream& out, const QString& indent)
{
    const auto* statsKind = templateOf<const ClientStatsContainer>(container(), TrafficViews::StatsRow);
    const MonitorStats stats = statsKind ? statsKind->stats() : MonitorStats();
    beginSection(out, indent, QStringLiteral("CPU"), QStringLiteral("CPU"), true, true);
    if (writeNotAnswered(out, indent, 2)) {
        endSection(out, indent);
        return;
    }
    beginTable(out, indent, {tr("Key"), tr("Value")});
    writeKeyValueRow(out, {tr("User"), percent(stats.cpuUser)});
    writeKeyValueRow(out, {tr("Kernel"), percent(stats.cpuKernel)});
    writeKeyValueRow(out, {tr("Interruption"), percent(stats.cpuInterrupt)});
    endTable(out, indent);
    endSection(out, indent);
}

void ReportMaker::writeSessions(QTextStream& out, const QString& indent)
{
    const ClientDataContainer* data = container();
    // Unlike most other models here, this one is given the sessions directly and not a client to
    // look up. Without a container it receives null.
    SessionListModel model(data ? data->sessions() : nullptr);
    writeModelSection(out, indent, QStringLiteral("Connected_users"), tr("Connected users"), 1,
                      *sorted<SessionListSortAggregateModel>(&model));
}

void ReportMaker::writeServices(QTextStream& out, const QString& indent)
{
    ServicesModel model;
    model.setClientId(client);
    writeModelSection(out, indent, QStringLiteral("Running_services"), tr("Running services"), 13,
                      *sorted<ServicesSortModel>(&model));
}

void ReportMaker::writeLivefeed(QTextStream& out, const QString& indent)
{
    LivefeedModel model;
    model.setClientId(client);
    // No sort class is named, so the generic proxy orders the rows by the first column, ascending.
    writeModelSection(out, indent, QStringLiteral("Livefeed_status"), tr("Livefeed"), 14, *sorted(&model));
}

// Draws both charts from a single model, which is set up once with the client, the time window and
// the interfaces and then only switched from one kind to the other. The charts have no refusal
// text; their links in the summary carry kind 0.
void ReportMaker::writeStatistics(QTextStream& out, const QString& indent)
{
    IfStatsModel model(IfStatsModel::BandwidthPercent);
    model.setClientId(client);
    // Read once and used for both ends, so the window is exactly 3600 seconds, the last hour by
    // the clock of this computer.
    const QDateTime now = QDateTime::currentDateTime();
    model.setTimeWindow(now.addSecs(-3600), now);
    QStringList names;
    // Without an interfaces container the list of names stays empty, and the charts are still made
    // and linked.
    if (const auto* interfaces =
            templateOf<const ClientInterfacesContainer>(container(), TrafficViews::InterfacesRow)) {
        for (const MonInterface& itf : interfaces->interfaces())
            names.append(itf.systemName);
    }
    model.setInterfaces(names);
    // No line drawn wide.
    model.setHighlighted({QString()});
    const struct {
        int kind;
        const char* file;
        const char* anchor;
        QString title;
    } charts[] = {
        {IfStatsModel::BandwidthPercent, "%1-chbandwidth.png", "Statistics_bandwidth", tr("Statistics, bandwidth")},
        {IfStatsModel::Connections, "%1-chconns.png", "Statistics_connections", tr("Statistics, connections")},
    };
    for (const auto& chart : charts) {
        // Has to come before writeChart, which draws whatever kind the model is set to at that
        // moment.
        model.setKind(chart.kind);
        // The bare file name goes into the image link and the full path into writeChart. This
        // keeps the link valid when the folder is moved.
        const QString picture = QString::fromLatin1(chart.file).arg(timestamp());
        writeChart(&model, filePath(picture));
        beginSection(out, indent, QLatin1String(chart.anchor), chart.title, false, false);
        line(out, indent, QStringLiteral("<img src=\"./%1\" alt=\"\">").arg(picture));
        endSection(out, indent);
    }
}

void ReportMaker::writeChart(IfStatsModel* model, const QString& filePath)
{
    // The chart is drawn through its scene alone: the view is never shown,
    // so it would not lay the chart out.
    const std::unique_ptr<QChartView> view(IfStatsChart::make(model, nullptr, true));
    QChart* chart = view->chart();
    const QRectF area(0, 0, ChartWidth, ChartHeight);
    chart->setGeometry(area);
    // Activating the layout places axes, legend and plot area at once. Otherwise this would wait
    // for the event loop, which does not run between here and the drawing.
    if (QGraphicsLayout* layout = chart->layout())
        layout->activate();
    QImage picture(ChartWidth, ChartHeight, QImage::Format_RGB32);
    // The pixels of a new QImage are not initialised, so areas the chart does not paint would show
    // random colours without this fill.
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is saved, so that all drawing is
        // complete and the image is no longer in use by it.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The source rectangle has to be in scene coordinates, while area is in those of the
        // chart, hence the mapping. Source and target have the same size.
        chart->scene()->render(&painter, area, chart->mapRectToScene(area));
    }
    // A failure is logged and does not stop the report; the section with its image link is written
    // regardless.
    if (!picture.save(filePath, "PNG"))
        ApplicationDebug::log(QStringLiteral("The chart %1 could not be saved.").arg(QDir::toNativeSeparators(filePath)));
}

void ReportMaker::writeVulnerabilities(QTextStream& out, const QString& indent)
{
    VulnListAggregateModel model;
    // The aggregate models take a selection of several clients; here it holds just the one the
    // report is about.
    model.setClientId(ClientSelection(client));
    // The most severe first: the severity follows the data-source column.
    writeModelSection(out, indent, QStringLiteral("Veyrac_Vulnerabilities"), tr("VEYRAC Vulnerability List"), 25,
                      *sorted<VulnListAggregateSortModel>(&model, VulnListModel::Severity + 1, Qt::DescendingOrder));
}

// Vulnerabilities, software and events share kind 25, so a single refusal puts the same reason
// into all three sections.
void ReportMaker::writeSoftware(QTextStream& out, const QString& indent)
{
    SoftwareListAggregateModel model;
    model.setClientId(ClientSelection(client));
    writeModelSection(out, indent, QStringLiteral("Veyrac_Softwares"), tr("VEYRAC Software List"), 25, *sorted(&model));
}

void ReportMaker::writeEvents(QTextStream& out, const QString& indent)
{
    InfoListAggregateModel model;
    model.setClientId(ClientSelection(client));
    writeModelSection(out, indent, QStringLiteral("Veyrac_Events"), tr("VEYRAC Event List"), 25, *sorted(&model));
}

void ReportMaker::writeHosts(QTextStream& out, const QString& indent)
{
    HostsModel model;
    model.setClientId(client);
    // HostsSortModel supplies the comparison, applied to the first column in ascending order, as
    // the defaults of sorted have it.
    writeModelSection(out, indent, QStringLiteral("Hosts"), tr("Hosts"), 4, *sorted<HostsSortModel>(&model));
}

void ReportMaker::writeUsers(QTextStream& out, const QString& indent)
{
    UsersModel model;
    model.setClientId(client);
    writeModelSection(out, indent, QStringLiteral("Users"), tr("Users"), 12, *sorted<UsersSortModel>(&model));
}

void ReportMaker::writeActivity(QTextStream& out, const QString& indent)
{
    ClientSelection selection = ClientSelection::none();
    selection.add(client);
    MonLogsAggregateModel model;
    model.setClientId(selection);
    // The newest entries by log date (the column after the data source),
    // as many as the settings allow.
    const auto proxy = sorted<MonLogsAggregateSortModel>(&model, MonLogsModel::DateLog + 1, Qt::DescendingOrder);
    // The limit cuts off the end of the table, so the rows must already be sorted newest first. On
    // an unsorted model it would drop entries regardless of their age. With a limit of 50 and 400
    // entries, the 50 latest are written.
    writeModelSection(out, indent, QStringLiteral("Alarms"), tr("Activity"), 15, *proxy,
                      MonitorConfig::instance()->reportSettings()->eventLimit());
}

void ReportMaker::writeBlackList(QTextStream& out, const QString& indent)
{
    DynamicListModel model(DynamicListModel::BlackList);
    model.setClientId(client);
    // No proxy is used, so the entries keep the order the model gives them. The black and white
    // lists come from the same kind, 28, and are refused together.
    writeModelSection(out, indent, QStringLiteral("BlackList"), tr("Black list"), 28, model);
}

void ReportMaker::writeWhiteList(QTextStream& out, const QString& indent)
{
    DynamicListModel model(DynamicListModel::WhiteList);
    model.setClientId(client);
    writeModelSection(out, indent, QStringLiteral("WhiteList"), tr("White list"), 28, model);
}

void ReportMaker::writeTunnels(QTextStream& out, const QString& indent)
{
    VPNTunnelsModel model;
    model.setClientId(client);
    writeModelSection(out, indent, QStringLiteral("VPN_tunnels"), tr("VPN tunnels"), 17,
                      *sorted<VPNTunnelsSortModel>(&model));
}

// The model is a tree: its top rows are groups, and the children of a group are the rules. Each
// group becomes a table with the group's text as its only header and one rule per row.
void ReportMaker::writeFiltering(QTextStream& out, const QString& indent)
{
    FilteringModel model;
    model.setClientId(client);
    beginSection(out, indent, QStringLiteral("Filtering"), QStringLiteral("Filtering"), false, true);
    // Tested as part of the loop condition instead of returning early, so both cases reach the one
    // endSection at the bottom.
    const bool answered = !writeNotAnswered(out, indent, 20);
    for (int group = 0; answered && group < model.rowCount(); ++group) {
        const QModelIndex groupIndex = model.index(group, 0);
        beginTable(out, indent, {groupIndex.data(Qt::DisplayRole).toString()});
        // Children are counted and fetched through groupIndex; without it the calls would refer to
        // the groups again. A group without rules gives a table with a header only.
        for (int rule = 0; rule < model.rowCount(groupIndex); ++rule)
            writeRow(out, indent, {model.index(rule, 0, groupIndex).data(Qt::DisplayRole).toString()});
        endTable(out, indent);
    }
    endSection(out, indent);
}

void ReportMaker::writeVpnPolicy(QTextStream& out, const QString& indent)
{
    VpnPolicyModel model;
    model.setClientId(client);
    // Written in the model's own order, without a sort proxy, so the rows are not rearranged.
    writeModelSection(out, indent, QStringLiteral("Vpn_policy"), tr("Slots IPSec"), 18, model);
}

void ReportMaker::copyStyles()
{
    const QDir style(styleFolder());
    for (const char* sheet : StyleSheets) {
        const QString name = QLatin1String(sheet);
        // QFile::copy does not overwrite an existing file, which suits a folder created just for
        // this report. If a sheet is missing, the page can still be read, only without its
        // formatting, so the loop goes on with the next one.
        if (!QFile::copy(style.filePath(name), filePath(name)))
            ApplicationDebug::log(QStringLiteral("The style sheet %1 could not be copied.").arg(name));
    }
    copyImages();
}

void ReportMaker::copyImages()
{
    const QDir style(styleFolder());
    // No message here: without the folder, copyStyles has already logged each sheet it could not
    // copy.
    if (!style.exists())
        return;
    static const QStringList pictureSuffixes{"JPG", "JPEG", "GIF", "PNG"};
    // Covers only files lying directly in the style folder; subfolders and unreadable files are
    // passed over.
    for (const QFileInfo& entry : style.entryInfoList(QDir::Files | QDir::Readable)) {
        // The suffix is what follows the last dot, compared in upper case: "logo.old.png" gives
        // "PNG" and is copied, while the style sheets are skipped.
        if (!pictureSuffixes.contains(entry.suffix().toUpper()))
            continue;
        if (!QFile::copy(entry.filePath(), filePath(entry.fileName())))
            ApplicationDebug::log(QStringLiteral("The picture %1 could not be copied.").arg(entry.fileName()));
    }
}
