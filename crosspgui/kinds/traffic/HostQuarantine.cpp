/*
 * Sends blacklist requests and deals with their answers later. send() checks the address, points
 * the command manager at the client's connection and files the request under its ticket;
 * answered() takes the entry out by ticket and either shows the refusal or refreshes the lists.
 * The sent table links the two and holds requests of the current connection.
 */
#include "crosspgui/kinds/traffic/HostQuarantine.h"

#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace {

// In the order of Seconds: entry i names duration i, so both arrays must change together.
const char* const durationTexts[] = {
    QT_TRANSLATE_NOOP("Quarantine context menu", "1 minute"),
    QT_TRANSLATE_NOOP("Quarantine context menu", "5 minutes"),
    QT_TRANSLATE_NOOP("Quarantine context menu", "30 minutes"),
    QT_TRANSLATE_NOOP("Quarantine context menu", "3 hours"),
};

} // namespace

HostQuarantine::HostQuarantine(QWidget* parent, const QString& title)
    : QObject(parent)
    , window(parent)
    , title(title)
    , commands(new MonitorCmdMgr(this))
{
    connect(commands, &CommandManager::commandResponse, this, &HostQuarantine::answered);
}

QMenu* HostQuarantine::durationsMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menuQuarantine"));
    // The entries are made without text; retranslateDurations() below fills them in by position.
    for (int seconds : Seconds)
        menu->addAction(QString())->setData(seconds);
    menu->menuAction()->setObjectName(QStringLiteral("actionQuarantine"));
    retranslateDurations(menu);
    return menu;
}

// The menu may hold just the duration entries, as each action's position picks its text.
void HostQuarantine::retranslateDurations(QMenu* menu)
{
    const QList<QAction*> durations = menu->actions();
    for (int i = 0; i < durations.size(); ++i)
        durations.at(i)->setText(QCoreApplication::translate("Quarantine context menu", durationTexts[i]));
}

bool HostQuarantine::isAddress(const QString& text)
{
    return !MonitorCmdMgr::addressValue(text).isEmpty();
}

void HostQuarantine::send(const ClientId& client, const QString& address, int seconds)
{
    if (!isAddress(address)) {
        MessageDialogs::information(window, tr("%1 is not an address: it cannot be sent to quarantine.").arg(address),
                                    title);
        return;
    }
    const int connection = ClientIdManager::instance()->connectionId(client);
    if (connection != commands->connId()) {
        commands->setConnId(connection);
        // Requests of the former connection are forgotten, so a late answer to one finds no entry.
        sent.clear();
    }
    const quint32 ticket = commands->addToBlacklist(address, seconds);
    if (ticket == 0) {
        MessageDialogs::information(
            window, tr("%1 could not be sent to quarantine: the appliance is not connected.").arg(address), title);
        return;
    }
    sent.insert(ticket, {client, address});
}

void HostQuarantine::answered(const TavrikResponse& response, quint32 ticket)
{
    // take() yields an empty entry for an unknown ticket, and removes a known one so that it is
    // handled once.
    const Sent done = sent.take(ticket);
    if (done.address.isEmpty())
        return;
    if (!response.isOk()) {
        // A failure without error lines is reported as no answer.
        const QString lines = response.errorLines().join(QLatin1Char(' '));
        MessageDialogs::information(window,
                                    tr("%1 could not be sent to quarantine: %2")
                                        .arg(done.address, lines.isEmpty() ? tr("no answer from the appliance") : lines),
                                    title);
        return;
    }
    if (ClientDynamicListContainer* lists = SystemViews::dynamicListContainer(done.client))
        lists->forceRefreshInfos(true);
}
