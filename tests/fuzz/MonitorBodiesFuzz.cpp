// The monitor's readers of answer bodies, run as the monitor runs them: in
// the decoder thread, over any text. The first byte chooses the reader and
// the answer it takes it for (and, with bit 7, UTF-8 instead of Latin-1); the
// second chooses the id the sender would give. Each body ends decoded or as a
// reported failure, twice in a row on the same object (a refresh decodes
// into the object the first answer filled), without a memory or undefined
// behaviour fault.

#include "tests/fuzz/FuzzTarget.h"

#include "crosspgui/data/ThreadDecoder.h"
#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/ipsec/MonVPNSAs.h"
#include "crosspgui/kinds/ipsec/MonVPNSPDs.h"
#include "crosspgui/kinds/pvm/PvmDataFamilies.h"
#include "crosspgui/kinds/pvm/PvmForceList.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmInfoList.h"
#include "crosspgui/kinds/pvm/PvmSoftwareList.h"
#include "crosspgui/kinds/pvm/PvmStats.h"
#include "crosspgui/kinds/pvm/VulnList.h"
#include "crosspgui/kinds/system/CryptoCard.h"
#include "crosspgui/kinds/system/DynamicList.h"
#include "crosspgui/kinds/system/HA.h"
#include "crosspgui/kinds/system/HAV2.h"
#include "crosspgui/kinds/system/Livefeed.h"
#include "crosspgui/kinds/system/MonGprs.h"
#include "crosspgui/kinds/system/MonLog.h"
#include "crosspgui/kinds/system/MonLogs.h"
#include "crosspgui/kinds/system/MonSystemDisk.h"
#include "crosspgui/kinds/system/MonSystemLog.h"
#include "crosspgui/kinds/system/MonVpnLog.h"
#include "crosspgui/kinds/system/MonitorPolicies.h"
#include "crosspgui/kinds/system/RaidItem.h"
#include "crosspgui/kinds/system/Services.h"
#include "crosspgui/kinds/system/SlotList.h"
#include "crosspgui/kinds/system/SystemClone.h"
#include "crosspgui/kinds/system/SystemProperties.h"
#include "crosspgui/kinds/system/ZelAlarmClassificationHash.h"
#include "crosspgui/kinds/traffic/DhcpLeaseList.h"
#include "crosspgui/kinds/traffic/MonConnections.h"
#include "crosspgui/kinds/traffic/MonFiltering.h"
#include "crosspgui/kinds/traffic/MonHosts.h"
#include "crosspgui/kinds/traffic/MonInterfaces.h"
#include "crosspgui/kinds/traffic/MonQoS.h"
#include "crosspgui/kinds/traffic/MonUsers.h"
#include "crosspgui/kinds/traffic/MonitorStats.h"

#include <QObject>
#include <QSemaphore>

#include <functional>
#include <memory>
#include <vector>

namespace {

// One row of the table: how to build a fresh object, so that nothing decoded from one input is
// left for the next, and the ids to decode with. The ids must not be empty, as the target takes a
// remainder by their number.
struct TReader {
    std::function<std::unique_ptr<ThreadDecoderObject>()> make;
    std::vector<int> ids; // the ids its senders give
};

// Fits classes derived from ThreadDecoderObject that can be built without arguments; others need a
// maker of their own.
template <typename T>
std::function<std::unique_ptr<ThreadDecoderObject>()> Make()
{
    return [] { return std::make_unique<T>(); };
}

// A reader that depends on the command set of its appliance.
template <typename T>
std::function<std::unique_ptr<ThreadDecoderObject>()> MakeForVersion(int commandVersion)
{
    // The version is captured by value, because the function is called long after MakeForVersion
    // has returned.
    return [commandVersion] { return std::make_unique<T>(commandVersion); };
}

std::unique_ptr<ThreadDecoderObject> RaidRoot()
{
    return std::make_unique<RaidItem>(nullptr, true);
}

// The same class stands in the table without this step as well; here the object is told which
// answer comes next before any body is queued.
std::unique_ptr<ThreadDecoderObject> AntivirusServices()
{
    auto services = std::make_unique<ServicesV2>();
    services->setNextAnswer(Services::AntivirusAnswer);
    return services;
}

// The first input byte picks a row by its position, so a row inserted in the middle makes kept
// inputs reach other readers. A row added at the end moves only the bytes from the old row count
// upwards. Seven bits choose, so rows past the 128th would not be reached.
const std::vector<TReader>& Readers()
{
    static const std::vector<TReader> readers {
        { Make<PvmForceList>(), { 0 } },
        { Make<PvmDataFamilies>(), { 0 } },
        { Make<MonGprs>(), { 0 } },
        { Make<MonLogs>(),
            { LogOldAlarm, LogAlarm, LogConnection, LogPlugin, LogWeb, LogSmtp, LogFtp, LogPop3, LogFilter, LogSsl,
                LogAuth, LogXvpn } },
        { Make<MonitorPolicies>(), { 0 } },
        { Make<SlotList>(), { 0 } },
        { Make<SystemProperties>(), { 0 } },
        { Make<ZelAlarmClassificationHash>(), { 0 } },
        { Make<Services>(), { 0 } },
        { Make<ServicesV2>(), { 0 } },
        { AntivirusServices, { 0 } },
        { Make<SystemClone>(), { 0 } },
        { Make<MonHosts>(), { MonHosts::HostAnswer, MonHosts::PvmAnswer } },
        { Make<MonInterfaces>(), { 0 } },
        { Make<MonUsers>(), { 0 } },
        { Make<MonConnections>(), { 0 } },
        { Make<MonQoS>(), { 0 } },
        { Make<MonFiltering>(), { 0 } },
        { Make<HA>(), { HA::ConfigShow, HA::PeerProperty, HA::Info, HA::InfoPeer } },
        { Make<HAV2>(), { HAV2::ConfigShow, HAV2::Info, HAV2::CheckSync } },
        { RaidRoot, { 0 } },
        { Make<CryptoCard>(), { 0 } },
        { Make<LivefeedList>(), { 0 } },
        { Make<DnsList>(), { 0 } },
        { Make<MonVPNSAs>(), { 0 } },
        { Make<MonVPNSPDs>(), { 0 } },
        { Make<VulnList>(), { 0 } },
        { Make<PvmInfoList>(), { 0 } },
        { Make<PvmSoftwareList>(), { 0 } },
        { Make<PvmStats>(), { 0 } },
        { Make<PvmHost>(), { 0 } },
        { Make<MonitorStats>(), { 0 } },
        { MakeForVersion<MonVpnLogs>(7), { 0 } },
        { MakeForVersion<MonVpnLogs>(9), { 0 } },
        { MakeForVersion<MonSystemLogs>(7), { 0 } },
        { MakeForVersion<MonSystemLogs>(9), { 0 } },
        { Make<MonSystemDisk>(), { MonSystemDisk::ListAnswer, MonSystemDisk::StateAnswer } },
        { MakeForVersion<DynamicList>(8), { 0 } },
        { MakeForVersion<DynamicList>(9), { 0 } },
        { Make<DhcpLeaseList>(), { 0 } },
    };
    return readers;
}

// Told by the decoder thread when it is done with an object.
struct TDecoderWatch {
    // Starts at zero and gains one permit for each object the decoder reports, which
    // DecodeInThread takes again.
    QSemaphore done;
    // Ties both connections to the life of the watch. Declared after the semaphore, it is
    // destroyed first, so the connections are cut before the semaphore they release is gone.
    QObject receiver;

    TDecoderWatch()
    {
        ThreadDecoder* decoder = ThreadDecoder::instance();
        // The direct connection runs the lambda in the thread that emits the signal. A queued one
        // would need an event loop in the receiver's thread, which is blocked in tryAcquire at
        // that time, and the wait would run out.
        QObject::connect(decoder, &ThreadDecoder::objectDecoded, &receiver,
            [this](ThreadDecoderObject*, int) { done.release(); }, Qt::DirectConnection);
        // A refused body has to release the semaphore too, or it would look like a decoder that
        // hangs.
        QObject::connect(decoder, &ThreadDecoder::objectDecodingFailed, &receiver,
            [this](ThreadDecoderObject*, int, const QString&) { done.release(); }, Qt::DirectConnection);
    }
};

// Turns the decoder's queue into a plain call: one body is queued and waited for before the next,
// so the permit taken belongs to this object, and the object is not destroyed while its decoding
// is pending.
void DecodeInThread(ThreadDecoderObject& object, const QString& text, int id)
{
    // Built on the first call, before anything is queued, so the first signal is not missed; later
    // calls use the same connections.
    static TDecoderWatch watch;
    FUZZ_CHECK(object.queueDecoding(text, id), "the decoder thread takes no more work");
    FUZZ_CHECK(watch.done.tryAcquire(1, 60000), "a body was neither decoded nor refused within a minute");
}

} // namespace

TAVRIK_FUZZ_TARGET(monitorbodies)
{
    // Two bytes are the choices alone, so an input of exactly two decodes an empty body.
    if (size < 2)
        return;
    EnsureQtApplication();
    // Bit 7 is masked off, as it chooses the encoding below. With the 40 rows of the table, 0xAA
    // gives 0x2A, which is 42, and 42 % 40 is row 2, MonGprs, read as UTF-8.
    const TReader& reader = Readers()[(data[0] & 0x7F) % Readers().size()];
    // For MonLogs with its twelve ids a second byte of 13 gives index 1, LogAlarm; a reader with
    // one id gets that id whatever the byte is.
    const int id = reader.ids[data[1] % reader.ids.size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    // Latin-1 turns each byte into one character, so byte values reach the reader unchanged; UTF-8
    // can give characters beyond that range, and replaces malformed sequences.
    const QString text = (data[0] & 0x80) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    const std::unique_ptr<ThreadDecoderObject> object = reader.make();
    DecodeInThread(*object, text, id);
    DecodeInThread(*object, text, id);
}
