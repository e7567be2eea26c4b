// The port-probe file: what is exported imports back the same, every field
// of an imported line is checked and a bad line is listed and left out, and
// the list's own limits before a Send.

#include "firewall/modules/Zel/src/ZelProbeFile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace OZEL;

// Builds a list from rows of state, port, protocol, category number and message, in that order.
// Values are set directly and not checked, so a test can also build lists that CheckPortProbes
// must refuse.
TPortProbeList Probes(std::initializer_list<std::tuple<bool, int, const char*, int, const char*>> rows)
{
    TPortProbeList list;
    for (const auto& [state, port, proto, category, msg] : rows) {
        TPortProbeProperty* p = list.Add();
        p->State = state;
        p->Port = port;
        p->Proto = proto;
        p->Category = category;
        p->Msg = msg;
    }
    return list;
}

// Compares the text itself as well as the way back, since a mistake made alike in writing and
// reading would cancel out in the round trip.
TEST(ZelProbeFile, AnExportedFileImportsBackTheSame)
{
    const TPortProbeList probes = Probes({ { true, 21, "TCP", 1, "FTP server" }, { false, 53, "UDP", 0, "DNS, zone" },
        { true, 6346, "TCP", 4, "Gnutella peer" } });
    const std::string text = FormatProbeFile(probes);
    // Fields are parted by tabs, so the comma in "DNS, zone" needs no quoting. Categories are
    // written as words: 0 is Misc, 1 Information and 4 P2P.
    EXPECT_EQ(text, "1\t21\tTCP\tInformation\tFTP server\r\n0\t53\tUDP\tMisc\tDNS, zone\r\n1\t6346\tTCP\tP2P\tGnutella peer\r\n");
    QTemporaryDir folder;
    const TPath path = QStringToPath(QDir(folder.path()).filePath("probes_list.txt"));
    ASSERT_TRUE(ExportProbes(probes, path));
    TPortProbeList read;
    TProbeImport result;
    ASSERT_TRUE(ImportProbes(path, read, result));
    EXPECT_TRUE(result.Complete());
    ASSERT_EQ(read.Count(), probes.Count());
    for (int i = 0; i < read.Count(); ++i)
        EXPECT_TRUE(read.GetItem(i)->Equals(*probes.GetItem(i))) << i;
    // The folder "missing" does not exist and is not created, so the export fails.
    EXPECT_FALSE(ExportProbes(probes, QStringToPath(QDir(folder.path()).filePath("missing/probes.txt"))));
    EXPECT_FALSE(ImportProbes(QStringToPath(QDir(folder.path()).filePath("none.txt")), read, result));
    EXPECT_EQ(read.Count(), probes.Count()) << "an unreadable file changes nothing";
}

TEST(ZelProbeFile, BadLinesAreListedAndLeftOut)
{
    struct Case {
        const char* line;
        bool kept;
    };
    // A line needs exactly five non-empty fields: state 0 or 1, a decimal port from 1 to 65535,
    // TCP or UDP, a known category and a message without quotes. Case does not matter for words. A
    // # is ordinary text within a message, and a line with only a comment counts as bad.
    const Case cases[] = {
        { "1\t80\tTCP\tExploit\tweb # the usual", true },
        { "0\t443\ttcp\tworm\ttls", true },
        { "1\t80\tTCP\tExploit\t\tweb", true }, // empty fields are dropped
        { "1\teighty\tTCP\tExploit\tweb", false },
        { "1\t0\tTCP\tExploit\tweb", false },
        { "1\t65536\tTCP\tExploit\tweb", false },
        { "1\t-5\tTCP\tExploit\tweb", false },
        { "1\t0x50\tTCP\tExploit\tweb", false },
        { "2\t80\tTCP\tExploit\tweb", false },
        { "1\t80\tICMP\tExploit\tweb", false },
        { "1\t80\tTCP\tVirus\tweb", false },
        { "1\t80\tTCP\tExploit\tsay \"hi\"", false },
        { "1\t80\tTCP\tExploit", false },
        { "1\t80\tTCP\tExploit\tweb\textra", false },
        { "# only a comment", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TPortProbeList probes = Probes({ { true, 1, "TCP", 0, "old" } });
        const TProbeImport result = ParseProbeFile(std::string("0\t22\tTCP\tMisc\tssh\r\n") + c.line + "\r\n", probes);
        EXPECT_EQ(probes.Count(), c.kept ? 2 : 1);
        EXPECT_EQ(result.BadLines, c.kept ? std::vector<int> {} : std::vector<int> { 2 });
        EXPECT_EQ(probes.GetItem(0)->Port, 22) << "the old list is replaced";
    }
    TPortProbeList probes;
    // The last line needs no line end. The protocol is stored in capitals and "worm" becomes
    // category 3.
    ParseProbeFile("0\t443\ttcp\tworm\ttls", probes);
    EXPECT_EQ(probes.GetItem(0)->Proto, "TCP");
    EXPECT_EQ(probes.GetItem(0)->Category, 3);
}

TEST(ZelProbeFile, TheListTakesEachPortAndProtocolOnceAndAtMost1024Probes)
{
    EXPECT_EQ(CheckPortProbes(Probes({ { true, 80, "TCP", 0, "a" }, { true, 80, "UDP", 0, "b" } })), "");
    // The category and message differ, yet the pair is a duplicate: only port and protocol count.
    EXPECT_EQ(CheckPortProbes(Probes({ { true, 80, "TCP", 0, "a" }, { true, 80, "TCP", 2, "b" } })),
        "Port/Protocol duplicated in the port probe configuration : 80/TCP");
    TPortProbeList many;
    // Each probe gets its own port, so only the limit can be the cause of a refusal.
    for (int port = 1; port <= kMaxPortProbes; ++port)
        many.Add()->Port = port;
    EXPECT_EQ(CheckPortProbes(many), "");
    many.Add()->Port = kMaxPortProbes + 1;
    // rfind with position 0 returns 0 only if the message starts with this text; what follows is
    // left open.
    EXPECT_EQ(CheckPortProbes(many).rfind("Port probe list can not exceed 1024.", 0), 0u);
}

} // namespace
