/*
 * Runs the refresh cycle of one data kind: tryRefresh checks the conditions, sets busy and calls
 * the subclass's refresh(), whose answer goes through takeAnswer and perhaps queueForDecoding to
 * endRefresh. Two flags guard the cycle: busy spans the refresh, while decoding spans the time the
 * decoder holds the object and can outlast busy after a reset. The ticket in awaited and the id in
 * m_decodingId tie late results to the refresh that asked for them. finish() closes a refresh,
 * whether by answer, error, time-out or reset.
 */
#include "crosspgui/data/ClientDataTemplate.h"

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/data/ThreadDecoder.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QTimer>

#include <atomic>

namespace {

constexpr int ForceRetryMs = 200;

} // namespace

ClientDataTemplate::ClientDataTemplate(const ClientId& client, int kind, int mode)
    : m_client(client)
    , m_mode(mode)
    , m_kind(kind)
{
    refreshTimer.setSingleShot(true);
    connect(&refreshTimer, &QTimer::timeout, this, &ClientDataTemplate::refreshTimedOut);
    ThreadDecoder* decoder = ThreadDecoder::instance();
    // The object is back before the template handles it (and may queue it again).
    connect(decoder, &ThreadDecoder::objectDecoded, this, &ClientDataTemplate::decoderDone, Qt::QueuedConnection);
    connect(decoder, &ThreadDecoder::objectDecodingFailed, this, &ClientDataTemplate::decoderDone,
            Qt::QueuedConnection);
    connect(decoder, &ThreadDecoder::objectDecoded, this, &ClientDataTemplate::objectDecoded, Qt::QueuedConnection);
    connect(decoder, &ThreadDecoder::objectDecodingFailed, this, &ClientDataTemplate::objectDecodingFailed,
            Qt::QueuedConnection);
}

void ClientDataTemplate::decoderDone(ThreadDecoderObject* object)
{
    // The decoder is shared by the templates, so the pointer picks out this one's object. busy
    // stays set, because the refresh itself ends in the handlers that run next.
    if (object == decodingObject) {
        decoding = false;
        decodingObject = nullptr;
    }
}

// Destroying the QObject drops its connections to the decoder thread.
ClientDataTemplate::~ClientDataTemplate() = default;

void ClientDataTemplate::forgetDecoding()
{
    if (decodingObject)
        ThreadDecoder::forget(decodingObject);
}

int ClientDataTemplate::connectionId() const
{
    return ClientIdManager::instance()->connectionId(m_client);
}

bool ClientDataTemplate::tryRefresh(bool force)
{
    if (connectionId() < 0 || !isReady() || !prerequisitesFed() || busy || decoding)
        return false;
    // Pausing holds back only a periodic template that already has data; its first load and a
    // forced refresh still go through.
    if (m_mode == Periodic && paused && !force && fed)
        return false;
    // With a period of 30, a refresh that ended 29 seconds ago blocks a new one and one that ended
    // 30 seconds ago does not. A null time skips the wait.
    if (!m_lastRefresh.isNull() && m_lastRefresh.secsTo(QDateTime::currentDateTime()) < period())
        return false;
    // Set before the signal and refresh(), because refresh() can end the refresh before it
    // returns, for example through sentQuery(0).
    busy = true;
    awaited = 0;
    const int timeout = DataSourceDirectory::params().connLimits.refreshTimeout;
    if (timeout > 0)
        refreshTimer.start(timeout * 1000);
    emit dataChanging();
    refresh();
    return true;
}

bool ClientDataTemplate::forceRefreshInfos(bool retry)
{
    m_lastRefresh = QDateTime();
    if (tryRefresh(true))
        return true;
    // For a busy or decoding template, true means that another try is scheduled, not that a
    // refresh has started; an idle one without a connection gives false at once.
    if ((busy || decoding) && retry) {
        QTimer::singleShot(ForceRetryMs, this, &ClientDataTemplate::repeatForceRefreshInfos);
        return true;
    }
    return false;
}

void ClientDataTemplate::repeatForceRefreshInfos()
{
    forceRefreshInfos(true);
}

// A refresh that already ended (timed out, or reset by a disconnection)
// does not end again when its answer comes late. Only a refresh that ended
// without an error feeds the template.
void ClientDataTemplate::endRefresh(int error, bool changed, const QString& message)
{
    if (!busy)
        return;
    m_lastError = error == 0 ? QString() : message.isEmpty() ? tr("The appliance refused the query") : message;
    finish(changed, error == 0);
}

void ClientDataTemplate::refreshTimedOut()
{
    if (!busy)
        return;
    // start() without an argument runs the same interval again, so a long decoding is checked anew
    // each time it elapses.
    if (decoding) {
        refreshTimer.start();
        return;
    }
    endRefresh(1, false, tr("The appliance did not answer within %1 seconds").arg(refreshTimer.interval() / 1000));
}

void ClientDataTemplate::finish(bool changed, bool dataArrived)
{
    busy = false;
    refreshTimer.stop();
    // Failures are stamped too, so a failing template waits a full period before its next try
    // unless the time is cleared.
    m_lastRefresh = QDateTime::currentDateTime();
    lastFailed = !dataArrived;
    // dataFed goes out once until reset() clears fed, and ahead of dataChanged; an on-demand
    // template is marked fed silently.
    if (dataArrived && !fed) {
        fed = true;
        if (m_mode == Periodic || m_mode == OncePerConnection)
            emit dataFed();
    }
    emit dataChanged(changed);
}

void ClientDataTemplate::resetLastRefresh()
{
    m_lastRefresh = QDateTime();
}

// A connection that went away brings no data: the refresh under way ends
// without announcing the template as fed, so that "fed" always means that
// data arrived.
void ClientDataTemplate::reset()
{
    // finish() marks the refresh as failed, so lastFailed has to be cleared after it. decoding is
    // left alone: the decoder may still hold the object, and tryRefresh waits for it.
    finish(false, false);
    awaited = 0;
    fed = false;
    lastFailed = false;
    m_lastError.clear();
}

void ClientDataTemplate::objectDecodingFailed(ThreadDecoderObject*, int id, const QString& message)
{
    // Failures of other templates arrive here too and differ in id; after a reset busy is false,
    // which drops a late one of this template.
    if (!busy || id != m_decodingId)
        return;
    m_decodingId = -1;
    endRefresh(1, false, message);
}

bool ClientDataTemplate::queueForDecoding(ThreadDecoderObject* object, const QString& text)
{
    return queueForDecoding(object, text, makeDecodingId());
}

bool ClientDataTemplate::queueForDecoding(ThreadDecoderObject* object, const QString& text, int id)
{
    m_decodingId = id;
    if (object->queueDecoding(text, m_decodingId)) {
        decodingObject = object;
        decoding = true;
        return true;
    }
    m_decodingId = -1;
    endRefresh(1, false, tr("The decoder is stopping"));
    return false;
}

void ClientDataTemplate::sentQuery(quint32 ticket)
{
    awaited = ticket;
    if (ticket == 0)
        endRefresh(1, false, tr("The command was refused: the connection is not logged in"));
}

bool ClientDataTemplate::isAwaitedAnswer(quint32 answered)
{
    if (answered != awaited || awaited == 0 || !busy)
        return false;
    awaited = 0;
    return true;
}

bool ClientDataTemplate::takeAnswer(const TavrikResponse& response, quint32 answered, FailedAnswer failed)
{
    if (!isAwaitedAnswer(answered))
        return false;
    if (response.isOk())
        return true;
    endRefresh(1, failed == FailedAnswer::Changed, response.errorLines().join(QLatin1Char('\n')));
    return false;
}

void ClientDataTemplate::publish(const std::function<void()>& swap)
{
    emit publishing();
    swap();
    emit published();
}

void ClientDataTemplate::addPrerequisite(ClientDataTemplate* prerequisite)
{
    prerequisites.append(prerequisite);
}

bool ClientDataTemplate::prerequisitesFed() const
{
    for (const ClientDataTemplate* prerequisite : prerequisites) {
        // A prerequisite counts once a refresh of it has ended, even with an error; fed covers one
        // whose time was cleared to have it refreshed again.
        if (prerequisite->m_lastRefresh.isNull() && !prerequisite->fed)
            return false;
    }
    return true;
}

void ClientDataTemplate::setPaused(bool paused)
{
    if (m_mode == Periodic)
        this->paused = paused;
}

// One counter for the whole program, so that two templates never hand out
// the same id at once; wrapped to a non-negative int, so never -1.
int ClientDataTemplate::makeDecodingId()
{
    static std::atomic<quint32> next{0};
    // The mask drops the top bit: after 0x7fffffff, the counter value 0x80000000 gives 0.
    return int(next.fetch_add(1, std::memory_order_relaxed) & 0x7fffffffu);
}
