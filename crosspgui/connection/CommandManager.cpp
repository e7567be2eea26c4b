/*
 * Sends commands over one connection and matches the answers by order id. send() records the id
 * and returns, and the answer comes later as a signal; the blocking sends run a nested event loop
 * until the answer or a disconnection ends it. pendingIds keeps the sending order and only its
 * first id is compared, so answers have to arrive in that order. The dispatcher's signals are
 * queued, so no answer is handled before its id is recorded.
 */
#include "crosspgui/connection/CommandManager.h"

#include "crosspgui/connection/ConnDispatcher.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"

#include <QEventLoop>
#include <QStringList>

namespace {

// The command's own first words (at most three), before its values.
QString commandName(const QString& command)
{
    // Stops at the first word that looks like a value: "A B name=x C" gives "A B".
    QStringList words;
    for (const QString& word : command.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (words.size() == 3 || word.contains(QLatin1Char('=')) || word.contains(QLatin1Char('"'))
            || !AnsiLackedLetters(word).isEmpty())
            break;
        words << word;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

CommandManager::CommandManager(int connId, QObject* parent)
    : QObject(parent)
    , m_connId(connId)
{
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    connect(dispatcher, &ConnDispatcher::commandResponse, this, &CommandManager::dispatcherCommandResponse,
            Qt::QueuedConnection);
    connect(dispatcher, &ConnDispatcher::socketStateChanged, this, &CommandManager::dispatcherSocketStateChanged,
            Qt::QueuedConnection);
}

void CommandManager::setConnId(int connId)
{
    if (connId == m_connId)
        return;
    m_connId = connId;
    pendingIds.clear();
    // Releases a blocked waitFor() with an empty answer, since its id has just been forgotten.
    if (busy) {
        lastResponse = TavrikResponse();
        answerArrived();
    }
}

int CommandManager::commandVersion() const
{
    return ConnDispatcher::instance()->commandVersion(m_connId);
}

quint32 CommandManager::dispatch(const QString& command)
{
    const quint32 id = ConnDispatcher::instance()->sendCommand(m_connId, command);
    const QString field = tr("The command \"%1\"").arg(commandName(command));
    lastRefusal = id != 0 ? QString() : AnsiToQString(AnsiFieldRefusal(command, field));
    return id;
}

quint32 CommandManager::send(const QString& command)
{
    const quint32 id = dispatch(command);
    if (id != 0)
        pendingIds.append(id);
    return id;
}

void CommandManager::dispatcherCommandResponse(int connId, const TavrikResponse& response)
{
    if (connId != m_connId || pendingIds.isEmpty() || response.orderId() != pendingIds.first())
        return;
    pendingIds.removeFirst();
    // The answer a blocking send waits for goes to waitFor() only and is not emitted.
    if (response.orderId() == waitingId && busy) {
        lastResponse = response;
        answerArrived();
        return;
    }
    emit commandResponse(response, response.orderId());
}

void CommandManager::dispatcherSocketStateChanged(int connId, QAbstractSocket::SocketState socketState,
                                                  Authentication_n::State)
{
    if (connId != m_connId || socketState != QAbstractSocket::UnconnectedState)
        return;
    pendingIds.clear();
    lastResponse = TavrikResponse();
    answerArrived();
}

void CommandManager::answerArrived()
{
    responseArrived = true;
    if (waitLoop)
        waitLoop->quit();
}

template <typename Send>
TavrikResponse CommandManager::waitFor(Send send)
{
    // Slots still run inside the wait and may send again; a second wait would overwrite waitingId
    // and waitLoop.
    if (busy)
        return TavrikResponse();
    if (!ConnDispatcher::instance()->isConnected(m_connId))
        return TavrikResponse();
    busy = true;
    // Reset before sending: a disconnection outside any wait also sets this flag, and a leftover
    // would end the new wait at once.
    responseArrived = false;
    waitingId = send();
    if (waitingId != 0) {
        pendingIds.append(waitingId);
        QEventLoop loop;
        waitLoop = &loop;
        // The flag decides, not the return of exec(). User input is held back meanwhile.
        while (!responseArrived)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        waitLoop = nullptr;
    }
    TavrikResponse result = lastResponse;
    // Cleared so that a later refused send, which skips the loop, cannot return this answer again.
    lastResponse = TavrikResponse();
    waitingId = 0;
    busy = false;
    return result;
}

TavrikResponse CommandManager::sendAndWait(const QString& command)
{
    lastRefusal.clear();
    return waitFor([&] { return dispatch(command); });
}

TavrikResponse CommandManager::sendFileAndWait(const QString& filePath, const QString& label)
{
    lastRefusal.clear();
    return waitFor([&] { return ConnDispatcher::instance()->sendFile(m_connId, filePath, label); });
}
