/*
 * Follows interface monitoring from one answer line up to a live refresh. MonInterface decodes a
 * line, MonInterfaces holds the decoded list and a history of samples for each interface, and
 * ClientInterfacesContainer fills both from an emulated appliance and reads the modem state as
 * well. An answer is decoded into a separate list and then taken over by the published one, which
 * carries its histories on. The history tests replace the clock, and the container tests wait for
 * a refresh to end before they compare, except for the reader that runs during refreshes on
 * purpose.
 */
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/MonInterfaces.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/MonitorScenario.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <limits>

#include <gtest/gtest.h>

namespace {

using Data = MonInterface::VariableData;

constexpr quint64 Max64 = std::numeric_limits<quint64>::max();

// Flattens the counters so that a whole line can be compared at once. The order has to match the
// slices joined in DecodesItsLine: 4 + 4 + 6 + 4 + 4 values and four single ones make 26.
std::vector<quint64> countersOf(const Data& d)
{
    std::vector<quint64> all;
    all.insert(all.end(), std::begin(d.throughput), std::end(d.throughput));
    all.insert(all.end(), std::begin(d.throughputOut), std::end(d.throughputOut));
    all.insert(all.end(), std::begin(d.packets), std::end(d.packets));
    all.insert(all.end(), std::begin(d.bytesIn), std::end(d.bytesIn));
    all.insert(all.end(), std::begin(d.bytesOut), std::end(d.bytesOut));
    for (quint64 single : {d.tcpConn, d.udpConn, d.tcpConnCount, d.udpConnCount})
        all.push_back(single);
    return all;
}

// The 26 counters in order, each above 2^32, the last the largest 64-bit number.
std::vector<quint64> wideCounters()
{
    std::vector<quint64> values;
    // The high and the low half both depend on i. The first value is 8589934593, which would read
    // as 1 if cut to 32 bits, and no two values are equal, so swapped fields show up too.
    for (quint64 i = 1; i <= 25; ++i)
        values.push_back((quint64(1) << 33) * i + i);
    values.push_back(Max64);
    return values;
}

// Joins the values from "from" up to but not including from + count. The caller has to keep that
// range inside the vector, as the index is not checked.
QString join(const std::vector<quint64>& values, size_t from, size_t count)
{
    QStringList parts;
    for (size_t i = from; i < from + count; ++i)
        parts << QString::number(values[i]);
    return parts.join(',');
}

} // namespace

TEST(MonInterface, DecodesItsLine)
{
    const std::vector<quint64> wide = wideCounters();
    const QString allCounters = QString("throughput=%1 throughput_out=%2 packet=%3 byte=%4 byte_out=%5 tcpconn=%6 "
                                        "udpconn=%7 tcpconncount=%8 udpconncount=%9")
                                    .arg(join(wide, 0, 4), join(wide, 4, 4), join(wide, 8, 6), join(wide, 14, 4),
                                         join(wide, 18, 4), QString::number(wide[22]), QString::number(wide[23]),
                                         QString::number(wide[24]), QString::number(wide[25]));
    struct Case {
        QString line;
        const char* name;
        const char* systemName;
        const char* address;
        const char* historyKey;
        QColor color;
        std::vector<quint64> counters;   // empty: all 0
    };
    const Case cases[] = {
        {"name=out,eth0 addr=10.0.0.1/255.0.0.0 type=ETHERNET color=ff0000 protected=1", "out", "eth0",
         "10.0.0.1/255.0.0.0", "eth0", QColor(255, 0, 0), {}},
        // No comma: neither name; shown, without history.
        {"name=out addr=10.0.0.1/255.0.0.0", "", "", "10.0.0.1/255.0.0.0", "", QColor(), {}},
        // The address of an interface without address: no history.
        {"name=pptp,pptp0 addr=0.0.0.0/0.0.0.0 color=zzzzzz", "pptp", "pptp0", "0.0.0.0/0.0.0.0", "", QColor(), {}},
        {"name=a,b,c", "a", "b", "", "b", QColor(), {}},
        // Short counter lists read as 0.
        {"name=in,eth1 throughput=1000000,2000 packet=1,2,3,4,5 byte=1,2,3", "in", "eth1", "", "eth1", QColor(), {}},
        {"name=w,eth9 " + allCounters, "w", "eth9", "", "eth9", QColor(), wide},
        {"   ", "", "", "", "", QColor(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Trimming turns the blank line into an empty text, so that case covers an interface built
        // from nothing.
        const MonInterface itf(c.line.trimmed());
        EXPECT_EQ(itf.name, c.name);
        EXPECT_EQ(itf.systemName, c.systemName);
        EXPECT_EQ(itf.address, c.address);
        EXPECT_EQ(itf.historyKey(), c.historyKey);
        EXPECT_EQ(itf.color, c.color);
        EXPECT_EQ(countersOf(itf.values), c.counters.empty() ? std::vector<quint64>(26, 0) : c.counters);
    }
}

TEST(MonInterface, RatesSpeedsAndTypes)
{
    struct Case {
        const char* line;
        quint64 mediaSpeed;
        quint64 percent;
        bool up;
        const char* typeText;
    };
    // The fourth throughput value, if not 0, replaces the first as media speed: 1500 of 1000 gives
    // 150 %. The link of an Ethernet interface follows the first value alone, so that interface
    // still counts as down. A media speed of 0 gives 0 % and no division by zero. In the last case
    // 3000000000 of 10000000000 gives 30 %.
    const Case cases[] = {
        {"type=ETHERNET throughput=0,0,0,0", 0, 0, false, "ETHERNET"},
        // The override counts for the media speed, not for the link.
        {"type=ethernet throughput=0,1500,0,1000", 1000, 150, false, "ethernet"},
        {"type=VLAN throughput=1000,500,0,0 protected=yes", 1000, 50, true, "VLAN (protected)"},
        {"type=PPTP throughput=0,5,0,0", 0, 0, true, "PPTP"},
        // Rates above 2^31 and 2^32 do not wrap.
        {"type=ETHERNET throughput=10000000000,3000000000,0,0", 10000000000, 30, true, "ETHERNET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MonInterface itf{QString(c.line)};
        EXPECT_EQ(itf.values.mediaSpeed(), c.mediaSpeed);
        EXPECT_EQ(itf.values.bandwidthPercent(), c.percent);
        EXPECT_EQ(itf.isUp(), c.up);
        EXPECT_EQ(itf.typeText(), c.typeText);
    }
}

namespace {

// A list decoded as the decoder thread does and taken over as the
// user-interface thread does.
void feed(MonInterfaces& published, const QString& answer)
{
    // The decoded list is a temporary without a clock or histories of its own. What lasts from one
    // answer to the next, such as the samples and the clock set by HistoryTest, belongs to the
    // published list.
    MonInterfaces decoded;
    decoded.decode(answer, true);
    published.takeDecoded(decoded);
}

// Three interfaces: pptp0 is hidden for its address, the blank line adds nothing, and "out" and
// "Out" are the same name when case is ignored.
const char TwoShownOneHidden[] = "name=out,eth0 addr=1.1.1.1/255.0.0.0 color=ff0000 tcpconncount=3\n"
                                 "name=pptp,pptp0 addr=0.0.0.0/0.0.0.0\n"
                                 "\n"
                                 "name=Out,eth5 addr=2.2.2.2/255.0.0.0 color=00ff00\n";

} // namespace

TEST(MonInterfaces, ShowsTheInterfacesWithAnAddress)
{
    MonInterfaces list;
    feed(list, TwoShownOneHidden);
    EXPECT_EQ(list.size(), 3);
    // size() counts every decoded interface, count() the shown ones. at() numbers the shown ones
    // too, so at(1) is eth5 although pptp0 stands before it in the answer.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0).systemName, "eth0");
    EXPECT_EQ(list.at(1).systemName, "eth5");
    // Outside the shown rows: the empty interface.
    for (int outside : {-1, 2, 1000})
        EXPECT_TRUE(list.at(outside).systemName.isEmpty()) << outside;
    // Lookups over all interfaces, in any case, the first of a name.
    EXPECT_EQ(list.findByName("OUT").systemName, "eth0");
    // pptp0 has no row, yet the lookup finds it.
    EXPECT_EQ(list.findBySystemName("PPTP0").name, "pptp");
    EXPECT_TRUE(list.findByName("none").systemName.isEmpty());

    EXPECT_TRUE(list.colorIcon("").isNull());
    EXPECT_TRUE(list.colorIcon("none").isNull());
    const QPixmap swatch = list.colorIcon("out");
    ASSERT_EQ(swatch.size(), QSize(16, 16));
    // The middle of the swatch has the interface's colour, while the pixel near the right edge
    // belongs to a black frame.
    EXPECT_EQ(swatch.toImage().pixelColor(7, 7), QColor(255, 0, 0));
    EXPECT_EQ(swatch.toImage().pixelColor(14, 7), QColor(Qt::black));
    EXPECT_EQ(list.colorIcon("OUT").cacheKey(), swatch.cacheKey());   // the first of the name
}

// The swatches outlive the lists, which every refresh replaces.
TEST(MonInterfaces, SwatchesAreKeptPerColour)
{
    qint64 key = 0;
    {
        MonInterfaces list;
        feed(list, TwoShownOneHidden);
        key = list.colorIcon("out").cacheKey();
    }
    MonInterfaces other;
    feed(other, TwoShownOneHidden);
    // Equal cache keys mean the very same pixmap and not just a similar picture. The list that
    // first asked for it has been destroyed by now, so the pixmap has to be kept outside the
    // lists.
    EXPECT_EQ(other.colorIcon("out").cacheKey(), key);
    EXPECT_EQ(MonInterfaces::colorSwatch(QColor(255, 0, 0)).cacheKey(), key);
    EXPECT_NE(MonInterfaces::colorSwatch(QColor(0, 255, 0)).cacheKey(), key);
}

namespace {

// Runs the histories on a clock the test sets by hand, so that samples minutes apart need no
// waiting and their ages come out exact.
class HistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // qgetenv() gives a null array for an unset variable and an empty one for a variable set
        // to nothing. TearDown() relies on that difference to restore either state.
        savedTz = qgetenv("TZ");
        qputenv("TZ", "UTC");
        // The C library keeps the zone it has read, so tzset() has to follow each change of TZ,
        // here and in TearDown().
        tzset();
        // The clock reads "now" at each call and not once here, so moving "now" is enough to move
        // the list's time.
        list.setClock([this] { return now; });
    }
    void TearDown() override
    {
        if (savedTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", savedTz);
        tzset();
    }
    // The time has to be set before the feed, because the sample is stamped while the decoded list
    // is taken over.
    void sampleAt(int seconds, const QString& answer = TwoShownOneHidden)
    {
        now = start.addSecs(seconds);
        feed(list, answer);
    }
    // Gives the sample times as seconds after "start". The default window is far wider than the
    // times used here, so it returns the complete history. A key without a history gives an empty
    // list.
    QList<int> agesOf(const QString& key, int from = -100000, int to = 100000) const
    {
        QList<int> ages;
        const auto window = list.statsBetween(start.addSecs(from), start.addSecs(to));
        for (const auto& sample : window.value(key))
            ages << int(start.secsTo(sample.time));
        return ages;
    }

    QByteArray savedTz;
    const QDateTime start{QDate(2026, 3, 29), QTime(0, 30)};   // a daylight-saving change day elsewhere
    QDateTime now;
    MonInterfaces list;
};

} // namespace

TEST_F(HistoryTest, FirstSightAddsAZeroSampleAndOldSamplesGo)
{
    sampleAt(0);
    // A window of no width still finds both samples, since the zero sample carries the same time
    // as the first real one.
    const auto first = list.statsBetween(start, start);
    // Only the shown interfaces with a system name have a history.
    EXPECT_EQ(first.size(), 2);
    EXPECT_TRUE(first.contains("eth0") && first.contains("eth5"));
    ASSERT_EQ(first.value("eth0").size(), 2);
    EXPECT_EQ(first.value("eth0").at(0).values.tcpConnCount, 0u);
    EXPECT_EQ(first.value("eth0").at(1).values.tcpConnCount, 3u);

    // The default chart duration of 900 s keeps 930 s.
    sampleAt(929);
    // After 929 s the samples at 0 are still within the 930 s.
    EXPECT_EQ(agesOf("eth0"), QList<int>({0, 0, 929}));
    // The limit is now 931 - 930 = 1, so both samples at 0 go while 929 stays.
    sampleAt(931);
    EXPECT_EQ(agesOf("eth0"), QList<int>({929, 931}));

    // A key missing from an answer keeps its samples as they are.
    sampleAt(2000, "name=out,eth0 addr=1.1.1.1/255.0.0.0\n");
    // Old samples are dropped only when their key gets a new one: the limit is 2000 - 930 = 1070
    // here, yet eth5 keeps 929 and 931.
    EXPECT_EQ(agesOf("eth5"), QList<int>({929, 931}));
    // All earlier samples of eth0 have expired, but its key is already known, so no second zero
    // sample is added.
    EXPECT_EQ(agesOf("eth0"), QList<int>({2000}));
}

TEST_F(HistoryTest, StatsBetweenGivesTheWindowAskedFor)
{
    for (int seconds : {0, 30, 60, 90})
        sampleAt(seconds);
    struct Case {
        int from;
        int to;
        QList<int> ages;
    };
    // Both ends belong to the window, so 30 to 60 gives both samples. The age 0 appears twice
    // because of the zero sample. A window whose end lies before its start is empty.
    const Case cases[] = {
        {30, 60, {30, 60}},
        {31, 59, {}},
        {-10, 100, {0, 0, 30, 60, 90}},
        {90, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(agesOf("eth5", c.from, c.to), c.ages);
        // Every key is there, with or without samples.
        EXPECT_EQ(list.statsBetween(start.addSecs(c.from), start.addSecs(c.to)).size(), 2);
    }
    // The stored histories are not changed by a copy.
    EXPECT_EQ(agesOf("eth5").size(), 5);
}

namespace {

constexpr quint32 AllRights = 0x4 | 0x2 | 0x10 | 0x400000;

// An emulated appliance monitoring its interfaces, logged in through the
// data framework, the traffic views' templates installed.
class InterfacesContainerTest : public TrafficViewsFixture
{
protected:
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        // The tests below count on what these settings yield: five interfaces, of which eth0,
        // eth1, eth2 and vlan0 have an address. The pointer is kept to make the appliance refuse
        // queries or change its modem, and is not deleted here.
        emulator = appliances.add(0, [](appliance::Config& c) {
            c.monitorSize = 1;
            c.monitorSeed = 3;
        });
        ASSERT_TRUE(emulator);
        ASSERT_GE(appliances.login(0, AllRights), 0);
        const ClientDataContainer* container = ClientDataManager::instance()->container(
            ClientId(EmulatedAppliances::address(0), EmulatedAppliances::serialOf(0)), false);
        ASSERT_TRUE(container);
        interfaces = qobject_cast<ClientInterfacesContainer*>(container->templateAt(TrafficViews::InterfacesRow));
        ASSERT_TRUE(interfaces);
    }
    // False when the refresh does not start or is not finished within 10 s. The wait runs the
    // event loop, so signals and timers are delivered meanwhile. It ends only when the decoding is
    // over too, so the data read afterwards belongs to this refresh.
    bool refreshed()
    {
        return interfaces->forceRefreshInfos(true)
            && QTest::qWaitFor([&] { return !interfaces->isBusy() && !interfaces->isDecoding(); }, 10000);
    }
    // The interface and modem queries received, in order.
    std::vector<std::string> queries() const
    {
        // Goes through everything received since the appliance was started, not just since the
        // last refresh, so two refreshes give four lines.
        std::vector<std::string> lines;
        for (const std::string& line : EmulatedAppliances::linesOf(*emulator)) {
            if (line == "monitor interface" || line == "monitor gprs")
                lines.push_back(line);
        }
        return lines;
    }
    // An unknown name gives the empty interface and so a rate of 0, not an error.
    quint64 incomingOf(const QString& systemName) const
    {
        return interfaces->interfaces().findBySystemName(systemName).values.throughput[1];
    }

    EmulatedAppliances appliances;
    appliance::ApplianceEmulator* emulator = nullptr;
    ClientInterfacesContainer* interfaces = nullptr;
};

} // namespace

TEST_F(InterfacesContainerTest, EveryRefreshAsksForTheInterfacesThenTheModem)
{
    QSignalSpy changed(interfaces, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed());
    const MonInterfaces& list = interfaces->interfaces();
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.count(), 4);   // one interface without address
    EXPECT_EQ(list.at(0).systemName, "eth0");
    EXPECT_EQ(list.at(0).color, QColor(255, 0, 0));
    EXPECT_EQ(interfaces->gprs().state(), GprsPlugged);
    EXPECT_EQ(interfaces->gprs().operatorName(), "TestNet");
    EXPECT_EQ(interfaces->gprs().signalQuality(), 4);
    // Copied as a number, since the next refresh replaces the list it comes from.
    const quint64 firstRate = incomingOf("eth0");

    ASSERT_TRUE(refreshed());
    EXPECT_EQ(queries(), std::vector<std::string>({"monitor interface", "monitor gprs", "monitor interface",
                                                   "monitor gprs"}));
    // Two queries are sent for each refresh, but the change is announced once.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_TRUE(changed.at(1).at(0).toBool());
    // The counters moved; each history holds its zero sample and two answers.
    EXPECT_NE(incomingOf("eth0"), firstRate);
    // The window reaches one second ahead so that a sample taken just now cannot fall outside it.
    const auto histories = interfaces->interfaces().statsBetween(QDateTime::currentDateTime().addSecs(-60),
                                                                  QDateTime::currentDateTime().addSecs(1));
    EXPECT_EQ(histories.size(), 4);
    ASSERT_EQ(histories.value("eth0").size(), 3);
    EXPECT_EQ(histories.value("eth0").at(0).values.throughput[1], 0u);
    EXPECT_EQ(histories.value("eth0").at(1).values.throughput[1], firstRate);
    // An interface hidden for lack of an address is left out of the histories as well.
    EXPECT_FALSE(histories.contains("pptp0"));
}

TEST_F(InterfacesContainerTest, ARefusedInterfaceQueryKeepsTheTableAndStillAsksTheModem)
{
    ASSERT_TRUE(refreshed());
    const quint64 rate = incomingOf("eth1");
    emulator->monitor()->refuse("monitor interface", true);
    QSignalSpy publishing(interfaces, &ClientDataTemplate::publishing);
    QSignalSpy changed(interfaces, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed());
    // Two queries from the first refresh and two from this one: the refusal of the first query
    // does not stop the second.
    EXPECT_EQ(queries().size(), 4u);
    EXPECT_EQ(queries().back(), "monitor gprs");
    EXPECT_EQ(interfaces->interfaces().count(), 4);
    EXPECT_EQ(incomingOf("eth1"), rate);
    EXPECT_EQ(interfaces->gprs().state(), GprsPlugged);
    EXPECT_EQ(publishing.size(), 1);   // the modem state only
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
}

TEST_F(InterfacesContainerTest, ARefusedModemQueryClearsTheModemState)
{
    ASSERT_TRUE(refreshed());
    ASSERT_EQ(interfaces->gprs().state(), GprsPlugged);
    emulator->monitor()->refuse("monitor gprs", true);
    QSignalSpy changed(interfaces, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed());
    // A refused modem query resets the modem state, unlike a refused interface query, after which
    // the last list stays.
    EXPECT_EQ(interfaces->gprs().state(), GprsNone);
    EXPECT_TRUE(interfaces->gprs().operatorName().isEmpty());
    EXPECT_EQ(interfaces->interfaces().count(), 4);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
}

// A reader on the user-interface thread, running all along while answers
// are decoded, only ever sees complete lists: never an empty or partly
// written list, and histories sampled together.
TEST_F(InterfacesContainerTest, AReaderNeverSeesAListBeingDecoded)
{
    // The first refresh fills the list before the reader starts; otherwise its first reads would
    // find no interfaces and count as faults.
    ASSERT_TRUE(refreshed());
    int reads = 0;
    QStringList faults;
    const auto read = [&] {
        const MonInterfaces& list = interfaces->interfaces();
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.at(i).systemName;
        // Each answer adds one sample to all four histories, so their lengths have to be equal. A
        // second length in the set would mean that the reader saw some histories extended and
        // others not yet.
        QSet<qsizetype> lengths;
        const auto histories = list.statsBetween(QDateTime::currentDateTime().addSecs(-3600),
                                                 QDateTime::currentDateTime().addSecs(1));
        for (const auto& samples : histories)
            lengths.insert(samples.size());
        if (names.join(',') != "eth0,eth1,eth2,vlan0" || histories.size() != 4 || lengths.size() != 1)
            faults << names.join(',') + QString(" with %1 histories").arg(histories.size());
        ++reads;
    };
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, read);
    // An interval of 0 fires whenever the event loop has nothing else to do, which here means
    // again and again while refreshed() waits.
    reader.start(0);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(refreshed());
    reader.stop();
    // Without this check the test would also pass if the reader had hardly run.
    EXPECT_GT(reads, 10);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The modem state the appliance reports reaches the kind as decoded: an
// unplugged modem, and qualities beyond the scale held to it.
TEST_F(InterfacesContainerTest, TheModemStateFollowsTheAppliance)
{
    // The operator "unknown" marks the modem as unplugged, though its quality of 3 is still passed
    // on. Qualities are held to 0 to 5, so "9" becomes 5 and "-2" becomes 0; a text that is no
    // number gives 0 as well.
    const struct {
        const char* operatorName;
        const char* quality;
        GprsState state;
        int shownQuality;
    } cases[] = {
        {"TestNet", "4", GprsPlugged, 4},
        {"unknown", "3", GprsUnplugged, 3},
        {"TestNet", "9", GprsPlugged, 5},
        {"TestNet", "-2", GprsPlugged, 0},
        {"TestNet", "strong", GprsPlugged, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operatorName) + " " + c.quality);
        // Set before the refresh, since the new state reaches the container with the next answer.
        emulator->monitor()->modem().set(c.operatorName, c.quality);
        ASSERT_TRUE(refreshed());
        const MonGprs modem = interfaces->gprs();
        EXPECT_EQ(modem.state(), c.state);
        EXPECT_EQ(modem.operatorName(), c.operatorName);
        EXPECT_EQ(modem.signalQuality(), c.shownQuality);
    }
}
