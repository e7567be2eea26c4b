/*
 * Feeds short text answers to the decoders of the vulnerability records and checks the fields,
 * counters and display names that come out. The tests on DecoderThreadTest pass a whole answer
 * through decodeInThread and then read the container; the plain TESTs build records from a single
 * line or call the text helpers directly. Most are tables of cases, with SCOPED_TRACE naming the
 * row that failed. Repeated decoding differs by container: VulnList and PvmInfoList start afresh
 * with each answer, while PvmSoftwareList keeps its earlier rows, so the tests depend on the order
 * of their decode calls.
 */
#include "crosspgui/kinds/pvm/HostsByPvmId.h"
#include "crosspgui/kinds/pvm/HostsBySoftware.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmInfoList.h"
#include "crosspgui/kinds/pvm/PvmSoftwareList.h"
#include "crosspgui/kinds/pvm/PvmStats.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/VulnList.h"

#include "crosspgui/tests/DecodeInThread.h"

#include <gtest/gtest.h>

using PvmRecordsTest = DecoderThreadTest;

TEST_F(PvmRecordsTest, VulnerabilityLinesAndTheirCounters)
{
    struct Case {
        const char* line;
        int id;
        const char* name;
        int severity;
        bool remote;
        int affected;
    };
    // All rows go out as one answer, so a row's position here is the index of its record, and the
    // counters checked below are totals over the table. Severities 4, 2, 3 and 1 occur once each,
    // and remote is true in the first row and in the one with YES. A new row has to be added to
    // those totals.
    const Case cases[] = {
        {"id=12 name=\"HTTP server buffer overflow\" family=1 severity=4 date=\"2024-03-05 00:00:00\" remote=1 "
         "solution=yes affectedhost=3 targetclient=0 targetserver=OK",
         12, "HTTP server buffer overflow", 4, true, 3},
        {"severity=7 id=13 remote=no", 13, "", 0, false, 0},   // out of range
        {"severity=high id=x affectedhost=many", -1, "", 0, false, 0},
        {"severity=-1 remote=YES", -1, "", 0, true, 0},
        {"   ", -1, "", 0, false, 0},   // a line of blanks is a record of defaults
        {"severity=2", -1, "", 2, false, 0},
        {"severity=3", -1, "", 3, false, 0},
        {"severity=1", -1, "", 1, false, 0},
    };
    QStringList answer;
    for (const Case& c : cases)
        answer << QString::fromLatin1(c.line);
    VulnList list;
    // The extra line break leaves an empty line at the end, which must give no record. A line of
    // blanks does give one, so the size still equals the number of cases.
    ASSERT_TRUE(decodeInThread(list, answer.join('\n') + "\n\n"));
    ASSERT_EQ(list.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.line);
        const Vuln& v = list.at(qsizetype(i));
        EXPECT_EQ(v.id, c.id);
        EXPECT_EQ(v.name, c.name);
        EXPECT_EQ(v.severity, c.severity);
        EXPECT_EQ(v.remote, c.remote);
        EXPECT_EQ(v.affectedHosts, c.affected);
    }
    EXPECT_EQ(list.at(0).family, "1");
    EXPECT_EQ(list.at(0).date, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // Flags accept several spellings: 1, yes, YES and OK read as true in these lines, 0 and no as
    // false.
    EXPECT_TRUE(list.at(0).solution && list.at(0).targetServer && !list.at(0).targetClient);
    // The second line has no date, which leaves an invalid QDateTime rather than some default day.
    EXPECT_FALSE(list.at(1).date.isValid());
    EXPECT_EQ(list.lowCount, 1);
    EXPECT_EQ(list.moderateCount, 1);
    EXPECT_EQ(list.highCount, 1);
    EXPECT_EQ(list.criticalCount, 1);
    EXPECT_EQ(list.remoteCount, 2);

    // A new answer replaces the records and the counters.
    ASSERT_TRUE(decodeInThread(list, "id=1 severity=4\n"));
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(list.criticalCount, 1);
    // Counters carried over from the first answer would make this sum 1 + 1 + 1 + 2 = 5.
    EXPECT_EQ(list.lowCount + list.moderateCount + list.highCount + list.remoteCount, 0);
}

TEST_F(PvmRecordsTest, SoftwareIsNamedByTheStrongestKeyAndTheListsAppend)
{
    struct Case {
        const char* line;
        const char* name;
        int type;
        const char* typeText;
    };
    // When a line has several name keys, osname beats servicename, and servicename beats
    // productname, wherever they stand in the line. The last row has the productname key but no
    // value: it is still recorded, with type -1 and no type text, because an empty name does not
    // make it a client.
    const Case cases[] = {
        {"productname=Firefox family=2 count=7", "Firefox", ClientSoftware, "Client"},
        {"servicename=Apache_httpd count=4", "Apache_httpd", ServerSoftware, "Server"},
        {"osname=Debian_12 servicename=OpenSSH", "Debian_12", OsSoftware, "Os"},
        {"servicename=OpenSSH productname=Firefox", "OpenSSH", ServerSoftware, "Server"},
        {"productname= count=1", "", -1, ""},
    };
    // One list serves all the cases. Since decoding appends, last() is the record of the line just
    // decoded, and the final size equals the number of cases.
    PvmSoftwareList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(decodeInThread(list, c.line));
        const PvmSoftware& s = list.last();
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.typeText, c.typeText);
    }
    EXPECT_EQ(list.size(), std::size(cases));
    // Only the display name has its underscores turned into blanks; name keeps Apache_httpd as it
    // was received.
    EXPECT_EQ(list.at(1).displayName, "Apache httpd");
    EXPECT_EQ(list.at(0).count, 7);
    EXPECT_EQ(list.at(0).family, "2");
}

TEST_F(PvmRecordsTest, StatisticsAndInformationEvents)
{
    PvmStats stats;
    // Section and key names are matched without regard to case, as [vuln] with TOTAL and [Info]
    // with total show. A value that is no number, such as total=x, reads as 0, and so does a key
    // that is absent, such as less1d.
    ASSERT_TRUE(decodeInThread(stats, "[LastQuarter]\nvuln=240\ninfo=60\nhost=5\n[vuln]\nTOTAL=240\nless12h=3\n"
                                      "less30d=121\n[Info]\ntotal=x\nless7d=17\n"));
    EXPECT_EQ(stats.quarterVulns, 240);
    EXPECT_EQ(stats.quarterInfos, 60);
    EXPECT_EQ(stats.quarterHosts, 5);
    EXPECT_EQ(stats.vulns.total, 240);
    EXPECT_EQ(stats.vulns.less12h, 3);
    EXPECT_EQ(stats.vulns.less1d, 0);
    EXPECT_EQ(stats.vulns.less30d, 121);
    EXPECT_EQ(stats.infos.total, 0);
    EXPECT_EQ(stats.infos.less7d, 17);

    PvmInfoList infos;
    // The second line has no id but is kept as a record with id -1.
    ASSERT_TRUE(decodeInThread(infos, "id=5000 name=\"Open port 1\" family=9 affectedhost=2\nname=x\n"));
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos.at(0).id, 5000);
    EXPECT_EQ(infos.at(0).name, "Open port 1");
    EXPECT_EQ(infos.at(0).family, "9");
    EXPECT_EQ(infos.at(0).affectedHosts, 2);
    EXPECT_EQ(infos.at(1).id, -1);
    // An empty answer decodes successfully and clears the two records of the previous one.
    ASSERT_TRUE(decodeInThread(infos, ""));
    EXPECT_TRUE(infos.isEmpty());
}

TEST(PvmTexts, PortsSplitAtTheirFirstSlash)
{
    struct Case {
        const char* value;
        const char* port;
        const char* protocol;
    };
    // The protocol ends at the next slash, so 53/udp/extra gives 53 and udp and drops the rest.
    // Without a slash the whole value is the port, and /tcp gives an empty port.
    const Case cases[] = {
        {"80/tcp", "80", "tcp"}, {"443", "443", ""}, {"", "", ""}, {"53/udp/extra", "53", "udp"}, {"/tcp", "", "tcp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const PortAndProtocol split = splitPort(c.value);
        EXPECT_EQ(split.port, c.port);
        EXPECT_EQ(split.protocol, c.protocol);
    }
    EXPECT_EQ(underscoresToBlanks("VLC_media_player"), "VLC media player");
    // A number without a type text gives an empty string.
    EXPECT_EQ(softwareTypeText(3), "");
    EXPECT_EQ(severityText("VulnListModel", 4), "Critical");
    EXPECT_EQ(severityIcon(0), ":/Resources/12x12/information.png");
}

// What a host's finding counts under, and the type of software it concerns,
// by command-set version.
TEST(PvmRecords, HostFindingsBySoftwareAndCommandSet)
{
    struct Case {
        int version;
        const char* line;
        const char* key;
        int type;
        const char* softwareName;
    };
    // In version 8 a line with a product is a client, keyed by its service if it names one and by
    // the product otherwise. A service without a product on 80/tcp is a server, keyed by port and
    // protocol joined without the slash: 80tcp. In version 6 the port key wins even when a product
    // is present. The line with port=443 has no protocol, so its key falls back on the service and
    // its type stays client.
    const Case cases[] = {
        {8, "port=80/tcp product=Firefox_115 service=Apache_httpd", "Apache_httpd", ClientSoftware, "Apache httpd"},
        {8, "port=80/tcp service=Apache_httpd", "80tcp", ServerSoftware, "Apache httpd"},
        {8, "port=80/tcp product=Firefox_115", "Firefox_115", ClientSoftware, "Firefox 115"},
        {8, "port=80/tcp", "", ClientSoftware, ""},
        {6, "port=80/tcp product=Firefox_115 service=Apache_httpd", "80tcp", ServerSoftware, "Apache httpd"},
        {6, "port=443 service=Apache_httpd", "Apache_httpd", ClientSoftware, "Apache httpd"},
        {6, "product=Firefox_115", "Firefox_115", ClientSoftware, "Firefox 115"},
        {6, "", "", ClientSoftware, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.line);
        const PvmHostVuln vuln(c.line, c.version);
        EXPECT_EQ(vuln.softwareKey(), c.key);
        EXPECT_EQ(vuln.softwareType(), c.type);
        EXPECT_EQ(vuln.softwareName(), c.softwareName);
    }
    // An information event falls back on its own name.
    EXPECT_EQ(PvmHostInfo("name=Open_port product=Firefox", 8).softwareName(), "Firefox");
    EXPECT_EQ(PvmHostInfo("name=Open_port", 8).softwareName(), "Open_port");
}

TEST_F(PvmRecordsTest, AHostWithItsFindingsAndSoftwareRows)
{
    // The findings 1000 and 1001 share port 80/tcp and the Apache service, 1002 concerns only the
    // product Firefox_115, and OpenSSH is mentioned by an information event alone. The expected
    // counts of 2, 1 and 0 follow from this, since information events do not add to a software's
    // vulnerability count.
    const QString answer = "[Host]\nhostid=10.0.0.3\naddr=10.0.0.3\nname=host3\nvuln=3\nos=Debian_12\n"
                           "[Vuln]\nid=1000 severity=4 port=80/tcp detail=Apache_httpd_2.4 "
                           "affecteddate=\"2024-01-02 08:15:00\" remote=1 service=Apache_httpd\n"
                           "id=1001 severity=2 port=80/tcp service=Apache_httpd\n"
                           "id=1002 severity=1 product=Firefox_115\n"
                           "[Info]\nid=5000 name=Open_port port=22/tcp detail=OpenSSH_9 service=OpenSSH\n"
                           "[Service]\nservice=Apache_httpd detectedservice=Apache_httpd_2.4 port=80/tcp "
                           "servicename=Apache_httpd family=1\n"
                           "service=OpenSSH detectedservice=OpenSSH_9 port=22/tcp servicename=OpenSSH family=5\n"
                           "[Product]\nproductname=Firefox family=2 product=Firefox_115\n";
    struct Case {
        int version;
        QStringList rows;   // kind, software name, vulnerability count
    };
    // The order of the rows is part of the expectation: products come before services, and
    // services keep the order of the answer.
    const Case cases[] = {
        {8, {"2 Firefox 1", "1 Apache httpd 2", "1 OpenSSH 0"}},
        // Before command set 7 the products give no row and the counts go by port.
        {6, {"1 Apache httpd 2", "1 OpenSSH 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        PvmHost host;
        // The version must be set before decoding, because each PvmHostVuln takes it when it is
        // built and derives its key and type from it.
        host.commandVersion = c.version;
        ASSERT_TRUE(decodeInThread(host, answer));
        EXPECT_TRUE(host.isValid());
        EXPECT_EQ(host.name, "host3");
        EXPECT_EQ(host.vulnCount, 3);
        EXPECT_EQ(host.os, "Debian_12");
        ASSERT_EQ(host.vulnerabilities().size(), 3);
        EXPECT_EQ(host.vulnerabilities().commandVersion, c.version);
        // The display detail changes underscores only, so the version number 2.4 keeps its dot.
        EXPECT_EQ(host.vulnerabilities().at(0).displayDetail, "Apache httpd 2.4");
        EXPECT_EQ(host.vulnerabilities().at(0).detectionDate, QDateTime(QDate(2024, 1, 2), QTime(8, 15)));
        ASSERT_EQ(host.infos().size(), 1);
        EXPECT_EQ(host.infos().at(0).displayDetail, "OpenSSH 9");
        EXPECT_EQ(host.services().size(), 2);
        EXPECT_EQ(host.products().size(), 1);
        QStringList rows;
        for (const PvmHostSoftware& s : host.softwares())
            rows << QStringLiteral("%1 %2 %3").arg(s.kind).arg(s.displaySoftwareName).arg(s.vulnCount);
        // In version 6 the finding 1002 counts under no row, though it is still among the three
        // vulnerabilities checked above.
        EXPECT_EQ(rows, c.rows);
    }
    PvmHost unknown;
    // A host id of blanks alone counts as none: the answer decodes, but the host is not valid.
    ASSERT_TRUE(decodeInThread(unknown, "[Host]\nhostid=  \n"));
    EXPECT_FALSE(unknown.isValid());
    EXPECT_TRUE(unknown.softwares().isEmpty());
}

// The software of a host list line: a product wins over a service; a line
// with neither is an operating system in the lists by software and a client
// in the lists by finding.
TEST(PvmRecords, HostListTypesByKindOfList)
{
    struct Case {
        const char* line;
        const char* software;
        int bySoftware;
        int byFinding;
    };
    // An os key beside a service or a product does not make the line an operating system, as the
    // first row shows. Only the last row, with neither, gives the two classes different types.
    const Case cases[] = {
        {"hostid=h1 addr=10.0.0.1 name=a port=80/tcp service=Apache_httpd os=Debian_12", "Apache_httpd",
         ServerSoftware, ServerSoftware},
        {"hostid=h1 service=Apache_httpd product=Firefox", "Firefox", ClientSoftware, ClientSoftware},
        {"hostid=h1 os=Debian_12", "", OsSoftware, ClientSoftware},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const HostBySoftware bySoftware(c.line);
        const HostByPvmId byFinding(c.line);
        EXPECT_EQ(bySoftware.software, c.software);
        EXPECT_EQ(bySoftware.type, c.bySoftware);
        EXPECT_EQ(byFinding.type, c.byFinding);
        EXPECT_EQ(byFinding.typeText, softwareTypeText(c.byFinding));
    }
    // One line with every field filled checks that the port is split at its slash and that the
    // software, system and detail each get a display text with blanks.
    const HostByPvmId host("hostid=h1 addr=10.0.0.1 name=a port=80/tcp service=Apache_httpd os=Debian_12 "
                           "vulndetail=Apache_httpd_2.4 affecteddate=\"2024-01-02 08:15:00\"");
    EXPECT_EQ(host.hostId, "h1");
    EXPECT_EQ(host.address, "10.0.0.1");
    EXPECT_EQ(host.port, "80");
    EXPECT_EQ(host.protocol, "tcp");
    EXPECT_EQ(host.displaySoftware, "Apache httpd");
    EXPECT_EQ(host.displayOs, "Debian 12");
    EXPECT_EQ(host.displayVulnDetail, "Apache httpd 2.4");
    EXPECT_TRUE(host.detectionDate.isValid());

    HostsByPvmId list;
    // The line of blanks in the middle gives a host record of its own, hence three, while the line
    // break at the end adds none.
    list.decode("hostid=a\n  \nhostid=b\n", true);
    EXPECT_EQ(list.size(), 3);
}
