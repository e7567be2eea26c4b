// How the data-source model follows the connections of its sources.
#include "crosspgui/datasource/DataSourceModel.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/common/CommandLine.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/connection/FwConns.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/datasource/KnownSerials.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/TrustSettings.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTime>

namespace {

QString coloured(const QString& text)
{
    return formatColored(text, QColor(255, 102, 0));
}

QString levelTitle()
{
    return DataSourceModel::tr("Session level modification");
}

// Run after the session's own rights were changed, to have the session list fetched again. Does
// nothing for a source without data or sessions.
void refreshSessions(const DataSource& source)
{
    if (source.dataContainer && source.dataContainer->sessions())
        source.dataContainer->sessions()->forceRefreshInfos(true);
}

} // namespace

// One null answer stands for no book, no file and a book not loaded, so callers need a single
// test. It never opens the book; autoConnectAtStartup does that itself.
AddressBook* DataSourceModel::loadedAddressBook()
{
    AddressBook* book = AddressBook::instance();
    return book && book->fileExists() && book->isLoaded() ? book : nullptr;
}

// Asks for every known right except the three masked out here, and without RightMonWrite for a
// read-only source. Each login this model opens passes through it, so a right to be left out
// belongs in this mask.
quint32 DataSourceModel::requestedRights(bool readOnly)
{
    quint32 rights = Authentication_n::knownRights(0) & ~(RightModify | RightHa | RightReport);
    if (readOnly)
        rights &= ~RightMonWrite;
    return rights;
}

void DataSourceModel::logLine(const DataSource& source, const QString& message)
{
    // Gives "14:05:09:[admin@fw1] Authenticated". The four values are passed in one arg() call:
    // chained calls would take a "%1" inside a login or a message for a marker.
    logConnectionEvent(
        QStringLiteral("%1:[%2@%3] %4")
            .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), source.login, source.name, message));
}

// Turns each change of a connection into a LED state, a log line and a refresh of the row. The
// order at the end matters: the line is logged first, then the row is refreshed, and a box comes
// last.
void DataSourceModel::socketStateChanged(
    int connId, QAbstractSocket::SocketState socketState, Authentication_n::State authState)
{
    // This reference keeps the source alive through the function, also when it is removed from the
    // model below and its name and login are still needed for the log line. An id that belongs to
    // no source is ignored.
    const DataSourcePtr found = dataSourceById(connId);
    if (!found)
        return;
    DataSource& source = *found;
    QString message;
    // A box about a refused login comes once its line is logged, so that the
    // line bears the time of the refusal, not the time the box was closed.
    QString trustBox;
    // Disconnected is the starting value; only the cases that are under way or logged in change
    // it.
    source.ledState = LedDisconnected;
    switch (socketState) {
    case QAbstractSocket::UnconnectedState:
        message = tr("The socket is not connected.");
        // A source marked for removal leaves the model only now, when its socket is down. The
        // registry is told of the loss in either case.
        if (source.removeOnDisconnect)
            removeDataSource(rowOf(&source));
        ClientIdManager::instance()->connectionLost(connId);
        break;
    case QAbstractSocket::HostLookupState:
        message = tr("The socket is performing a host name lookup.");
        source.ledState = LedConnecting;
        break;
    case QAbstractSocket::ConnectingState:
        message = tr("The socket has started establishing a connection.");
        source.ledState = LedConnecting;
        break;
    case QAbstractSocket::ConnectedState:
        // Connected at the socket is not yet logged in, so the LED stays yellow. A refused login
        // sets it back to red and authenticated() moves it to green; the other refusals leave it
        // until the next state arrives.
        source.ledState = LedConnecting;
        switch (authState) {
        case Authentication_n::NotAuthenticated:
            message = tr("A connection is established.");
            break;
        case Authentication_n::Authenticating:
            message = tr("Authenticating");
            break;
        case Authentication_n::LoginRefused:
            // The appliance refused the login or the password: it is asked again.
            message = coloured(tr("Authentication login or password failed."));
            source.password.clear();
            source.ledState = LedDisconnected;
            break;
        case Authentication_n::AuthenticationError:
            message = coloured(authenticationError(&trustBox));
            break;
        case Authentication_n::SignatureRefused:
            message = coloured(signatureRefused(&trustBox));
            break;
        case Authentication_n::UnknownProtocol:
            message = coloured(tr("Unknown protocol version."));
            break;
        case Authentication_n::Authenticated:
            // Does the whole work of a login, the question about the serial included, before its
            // line is logged below.
            message = authenticated(source, connId);
            break;
        case Authentication_n::MultipleConnection:
            message = coloured(tr("Multiple connection on the same data source is not allowed."));
            break;
        case Authentication_n::NotEnoughPrivilege:
            message = coloured(tr("Not enough privilege."));
            break;
        default:
            message = coloured(tr("Unknown authentication state."));
            break;
        }
        break;
    case QAbstractSocket::BoundState:
        message = tr("The socket is bound to an address and port (for servers).");
        break;
    case QAbstractSocket::ListeningState:
        message = tr("For internal use only.");
        break;
    case QAbstractSocket::ClosingState:
        // A connection that ends before the login did is no refused password:
        // the password is kept for the next attempt.
        if (authState == Authentication_n::Authenticating) {
            message = coloured(tr("The connection was lost while authenticating."));
        } else {
            message = tr("The socket is about to close (data may still be waiting to be written).");
        }
        source.ledState = LedDisconnecting;
        break;
    }
    if (!message.isEmpty())
        logLine(source, message);
    sourceChanged(&source);
    // Comes after the log line and the refreshed row, as it holds this function until the user
    // closes it.
    if (!trustBox.isEmpty())
        MessageDialogs::error(QApplication::activeWindow(), trustBox, tr("Trust values"));
}

// Returns the text for the log and fills box only when there is something new to show; the caller
// takes an untouched box as "no box".
QString DataSourceModel::authenticationError(QString* box)
{
    // A login that fails for want of trust values would otherwise look like
    // any other: the reason goes into the log line, and into a box the first
    // time it is seen.
    QSettings* settings = MonitorConfig::instance()->settings();
    const QString problem = TrustSettings::load(*settings).problem(TrustSettings::caFile());
    if (problem.isEmpty())
        return tr("Authentication error.");
    // Compared by its text: the same problem at the next attempt is only logged, while a different
    // one brings a box again.
    if (problem != shownTrustProblem) {
        shownTrustProblem = problem;
        *box = tr("The appliance's certificate cannot be checked: %1").arg(problem) + QStringLiteral("\n\n")
            + TrustSettings::advice(settings->fileName());
    }
    return tr("Authentication error: %1").arg(problem);
}

QString DataSourceModel::signatureRefused(QString* box)
{
    // Values that cannot fit the file are the reason to name first.
    QSettings* settings = MonitorConfig::instance()->settings();
    const QString caFile = QDir::toNativeSeparators(TrustSettings::caFile());
    // Any problem with the stored trust values takes over here, so the text below is used only
    // when they raise none.
    if (!TrustSettings::load(*settings).problem(TrustSettings::caFile()).isEmpty())
        return authenticationError(box);
    const QString text =
        tr("The appliance's login signature was refused: its certificate does not verify against the certificate "
           "authority %1 (trust values: the group [Trust] of %2). The password was not tried.")
            .arg(caFile, QDir::toNativeSeparators(settings->fileName()));
    // One box for a row of refusals: three failed attempts write three lines and show one box.
    // authenticated() clears the flag, so a refusal after a good login is shown again.
    if (!signatureRefusalShown) {
        signatureRefusalShown = true;
        *box = text + QStringLiteral("\n\n")
            + tr("If the appliance's certificate authority changed, put its new tavrik.ca in place of %1, set "
                 "CaSha1 and RootNameHash in [Trust] to its values, and connect again.")
                  .arg(caFile);
    }
    return text;
}

// Completes a login: checks the serial, registers the clients, creates the link to their data and
// starts the alarms afresh. Returns the line to log. The trust check has to stay ahead of
// everything that registers or stores.
QString DataSourceModel::authenticated(DataSource& source, int connId)
{
    signatureRefusalShown = false;
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    QString message = tr("Authenticated");
    // Any difference between the level asked for and the level received colours the line, but the
    // login goes on with what it got.
    if (dispatcher->requestedLevel(connId) != dispatcher->sessionLevel(connId))
        message = coloured(message + QStringLiteral(": ") + tr("required user level not get."));
    source.ledState = LedConnected;
    const QString serial = dispatcher->identity(connId);
    // Stops before anything is registered or remembered: a serial the user declines is not stored
    // and is questioned again at the next login.
    if (!trusted(source, serial)) {
        dispatcher->closeConnection(connId);
        return message;
    }
    ClientIdManager* registry = ClientIdManager::instance();
    ClientDataManager* data = ClientDataManager::instance();
    registry->registerClient(dispatcher->peerAddress(connId).toString(), serial, connId);
    // A connection can stand for more than one client, so each of them is passed to the data
    // manager; the source itself shows the data of the first.
    for (const ClientId& client : registry->clientsWithConnection(connId))
        data->container(client, true);
    storeSerial(source, serial);
    const ClientId first = registry->firstClientWithConnection(connId);
    // A client without a name yields no container, and the source then keeps the one it had.
    if (!first.name().isEmpty())
        source.dataContainer = data->container(first, false);
    // The alarms of a connection start from the appliance's last alarm id
    // (it may have been restarted with lower ranks meanwhile).
    if (source.dataContainer) {
        if (auto* alarms = templateOf<ClientMonLogsContainer>(source.dataContainer, SystemViews::MonLogsRow))
            alarms->setLastRank(LogOldAlarm, -1);
    }
    // Emitted once the registry and the source's container are in place, so that receivers can use
    // both.
    emit clientsConnected(true);
    return message;
}

bool DataSourceModel::trusted(const DataSource& source, const QString& serial) const
{
    // The serial the address book holds for the appliance decides when the
    // book has an entry of it; otherwise the serial accepted at the last
    // login at this address, so that a first or changed serial is always
    // questioned.
    std::optional<QString> known;
    if (AddressBook* book = loadedAddressBook()) {
        const QList<AddressBookEntry*> entries = book->find(source.address, source.login, KindFirewall);
        for (const AddressBookEntry* entry : entries) {
            // One differing entry is enough to ask. With entries holding serials A and B and an
            // appliance that answers A, known becomes B and the user is questioned although A
            // matches.
            if (entry->serial() != serial) {
                known = entry->serial();
                break;
            }
        }
        // Every entry agrees with the appliance, so there is nothing to ask.
        if (!entries.isEmpty() && !known)
            return true;
    }
    // Reached without a serial when no book is loaded or it has no entry for this address and
    // login.
    if (!known)
        known = KnownSerials(MonitorConfig::instance()->settings()).serialOf(source.address);
    const QString question = KnownSerials::question(source.address, *known, serial);
    // An empty question means that the serials raise no doubt. Otherwise only a Yes lets the login
    // continue; closing the box in another way refuses it.
    return question.isEmpty()
        || MessageDialogs::askYesNo(QApplication::activeWindow(), question, false) == QMessageBox::Yes;
}

// Called only after trusted() agreed. It records the serial in both places that trusted() reads,
// so the same appliance raises no question next time.
void DataSourceModel::storeSerial(DataSource& source, const QString& serial)
{
    source.serial = serial;
    KnownSerials(MonitorConfig::instance()->settings()).remember(source.address, serial);
    AddressBook* book = loadedAddressBook();
    if (!book)
        return;
    bool changed = false;
    // All entries for this address and login are updated, since a single one left behind would
    // make trusted() ask again.
    for (AddressBookEntry* entry : book->find(source.address, source.login, KindFirewall)) {
        if (entry->serial() != serial) {
            entry->setSerial(serial);
            changed = true;
        }
    }
    // The book is written only if an entry changed. A failed save is logged and does not stop the
    // login.
    if (changed && !book->save())
        logLine(source, coloured(book->lastError()));
}

void DataSourceModel::socketError(int connId, QAbstractSocket::SocketError socketError)
{
    const DataSourcePtr source = dataSourceById(connId);
    if (!source)
        return;
    source->ledState = LedDisconnected;
    // Indexed by the value of QAbstractSocket::SocketError, so the order must follow that
    // enumeration: the 11 texts answer the codes 0 to 10, and code 5 gives "The socket operation
    // timed out." They are only marked here; tr() translates the one picked.
    static const char* const Messages[] = {
        QT_TRANSLATE_NOOP("DataSourceModel", "The connection was refused by the peer (or timed out)"),
        QT_TRANSLATE_NOOP("DataSourceModel", "The remote host closed the connection"),
        QT_TRANSLATE_NOOP("DataSourceModel", "The host address was not found."),
        QT_TRANSLATE_NOOP(
            "DataSourceModel", "The socket operation failed because the application lacked the required privileges."),
        QT_TRANSLATE_NOOP("DataSourceModel", "The local system ran out of resources (e.g., too many sockets)."),
        QT_TRANSLATE_NOOP("DataSourceModel", "The socket operation timed out."),
        QT_TRANSLATE_NOOP("DataSourceModel",
            "The datagram was larger than the operating system's limit (which can be as low as 8192 "
            "bytes)."),
        QT_TRANSLATE_NOOP("DataSourceModel",
            "An error occurred with the network (e.g., the network cable was accidentally plugged "
            "out)."),
        QT_TRANSLATE_NOOP("DataSourceModel",
            "The address specified to QUdpSocket::bind() is already in use and was set to be "
            "exclusive."),
        QT_TRANSLATE_NOOP(
            "DataSourceModel", "The address specified to QUdpSocket::bind() does not belong to the host."),
        QT_TRANSLATE_NOOP("DataSourceModel",
            "The requested socket operation is not supported by the local operating system (e.g., "
            "lack of IPv6 support)."),
    };
    QString message;
    const int code = int(socketError);
    // The lower bound matters because the unknown error is -1, which has its own branch.
    if (code >= 0 && code < int(std::size(Messages)))
        message = tr(Messages[code]);
    else if (code == -1)
        message = tr("An unidentified error occurred.");
    else if (code == FwConns::LoginTextRefused)
        message = AnsiToQString(LoginRefusal(source->login, source->password));
    logLine(*source, coloured(message));
    sourceChanged(source.get());
}

void DataSourceModel::socketIdChange(int connId, int newConnId)
{
    const DataSourcePtr source = dataSourceById(connId);
    if (!source)
        return;
    // Later signals carry the new id, and dataSourceById would not find the source for them if it
    // kept the old one.
    source->setConnectionId(newConnId);
    logLine(*source, tr("automatic reconnection start"));
}

void DataSourceModel::socketAutoReconnectPending(int connId, int secondsBeforeAutoConnection)
{
    const DataSourcePtr source = dataSourceById(connId);
    if (!source)
        return;
    logLine(*source, tr("automatic reconnection start in %1 seconds").arg(secondsBeforeAutoConnection));
}

// Connects only when address, login and password are all given, and otherwise returns silently. A
// known source is used again with its own read-only setting; an unknown one is added as read-only.
void DataSourceModel::connectFromCommandLine(const QStringList& arguments, const QString& password)
{
    QString address;
    QString login;
    hasCommandLineOption(arguments, QStringLiteral("a"), address);
    hasCommandLineOption(arguments, QStringLiteral("l"), login);
    if (address.isEmpty() || login.isEmpty() || password.isEmpty())
        return;
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    for (const DataSourcePtr& source : sources) {
        if (source->address.compare(address, Qt::CaseInsensitive) != 0
            || source->login.compare(login, Qt::CaseInsensitive) != 0)
            continue;
        // Has to come before setConnectionId, while the old id is still at hand: otherwise the
        // former connection could go on reconnecting beside the new one.
        dispatcher->disableAutoReconnect(source->connectionId());
        source->setConnectionId(
            dispatcher->openConnection(address, login, password, requestedRights(source->readOnly), true));
        source->password = password;
        // The first source that matches is the only one connected.
        return;
    }
    const int connId = dispatcher->openConnection(address, login, password, requestedRights(true), true);
    addDataSource(DataSourcePtr::create(address, address, login, password, true, connId));
}

// Returns the source whose connection was started, or null after telling the user why none was.
// The login itself is still to come, through socketStateChanged.
DataSourcePtr DataSourceModel::connectTyped(
    QWidget* parent, const QString& address, const QString& login, const QString& password, bool readOnly)
{
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    // Counts the connections to the address whatever their login, so a second login on the same
    // appliance is refused too.
    if (dispatcher->connectionCount(address) > 0) {
        MessageDialogs::information(parent,
            tr("You are already connected to %1.\nUse many connections on the same data source is not allowed")
                .arg(address));
        return {};
    }
    const quint32 rights = requestedRights(readOnly);
    // A source typed in by hand has its address for a name, as created below, so the search uses
    // the address in both places.
    const int row = findRow(address, address, login);
    if (row < 0) {
        const int connId = dispatcher->openConnection(address, login, password, rights, true);
        const DataSourcePtr source = DataSourcePtr::create(address, address, login, password, readOnly, connId);
        addDataSource(source);
        return source;
    }
    const DataSourcePtr source = sources.at(row);
    if (source->isConnected()) {
        MessageDialogs::information(
            parent, tr("The application is already connected to %1 with %2 login.").arg(address, login));
        return {};
    }
    // Ends the retries of the old connection before its id is replaced.
    dispatcher->disableAutoReconnect(source->connectionId());
    source->setConnectionId(dispatcher->openConnection(address, login, password, rights, true));
    source->password = password;
    return source;
}

void DataSourceModel::autoConnectAtStartup()
{
    if (MonitorConfig::instance()->generalSettings()->behavior() != StartupBehavior::ConnectToLastConnected)
        return;
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    AddressBook* book = AddressBook::instance();
    // The book is opened at most once in the whole loop; if that fails, the remaining sources do
    // not try it again.
    bool openingTried = false;
    for (const DataSourcePtr& source : sources) {
        // An id of -1 means that the source has no connection yet.
        if (!source->autoConnect || source->currentConnectionId != -1)
            continue;
        if (book && !book->isLoaded() && !openingTried) {
            openingTried = true;
            book->open(false, QString());
        }
        const bool open = book && book->isLoaded();
        const QList<AddressBookEntry*> entries
            = open ? book->find(source->address, source->login, KindFirewall) : QList<AddressBookEntry*>();
        const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss: "));
        // A single entry is taken whatever its name. Among several, the first that bears the
        // source's name is taken: with entries "Paris" and "Lyon" a source named "Lyon" gets the
        // second.
        const AddressBookEntry* entry = entries.size() == 1 ? entries.first() : nullptr;
        if (entries.isEmpty()) {
            // Only a book that is open can show that the entry is missing; with a closed one the
            // source is passed over without a line.
            if (open)
                logConnectionEvent(time
                    + coloured(tr("Automatic connection failed: there is no firewall named \"%1\" in address book.")
                                   .arg(source->name)));
            continue;
        }
        for (const AddressBookEntry* candidate : entries) {
            if (!entry && candidate->name() == source->name)
                entry = candidate;
        }
        // Several entries and none of that name: rather than pick a password at random the source
        // is left unconnected.
        if (!entry) {
            logConnectionEvent(time
                + coloured(tr("Automatic connection failed: many entries found in address book for %1 firewall.\n")
                               .arg(source->name)));
            continue;
        }
        // Also covers two sources with the same address, once the first of them has a connection.
        if (dispatcher->connectionCount(entry->address()) > 0)
            continue;
        // The password comes from the entry, the address and login from the source.
        source->setConnectionId(dispatcher->openConnection(
            source->address, source->login, entry->password(), requestedRights(source->readOnly), true));
        source->password = entry->password();
        source->name = entry->name();
    }
}

void DataSourceModel::renameFromAddressBook()
{
    AddressBook* book = loadedAddressBook();
    if (!book)
        return;
    for (int row = 0; row < sources.size(); ++row) {
        DataSource& source = *sources.at(row);
        const QList<AddressBookEntry*> entries = book->find(source.address, source.login, KindFirewall);
        // Renames only on an unambiguous hit: none or several entries leave the name alone, and
        // the single one must equal the source's address and login exactly.
        if (entries.size() != 1 || entries.first()->address() != source.address
            || entries.first()->login() != source.login)
            continue;
        source.name = entries.first()->name();
        emit dataChanged(index(row, NameColumn), index(row, NameColumn));
    }
}

// Returns true once the new setting is stored. For a source that is not connected only the flag
// changes, and it takes effect through requestedRights at the next login from this model.
bool DataSourceModel::switchReadOnly(int row, bool readOnly)
{
    DataSource& source = *sources.at(row);
    if (source.isConnected()) {
        const bool done = readOnly || ConnDispatcher::instance()->hasLevel(source.currentConnectionId, RightMonWrite)
            ? giveUpMonWrite(source)
            : recoverMonWrite(source);
        // A refusal, by the user or by the appliance, leaves both the flag and the saved list as
        // they were.
        if (!done)
            return false;
    }
    source.readOnly = readOnly;
    const QModelIndex cell = index(row, ReadOnlyColumn);
    emit dataChanged(cell, cell);
    saveDataSources();
    return true;
}

// Confirms with the user, sends the command, and only then changes the level kept on this side.
// False means that nothing was changed here.
bool DataSourceModel::giveUpMonWrite(DataSource& source)
{
    QWidget* parent = QApplication::activeWindow();
    if (!MessageDialogs::question(parent, tr("You will give up \"mon_write\" level.\nContinue?"), levelTitle()))
        return false;
    MonitorCmdMgr commands;
    commands.setConnId(source.currentConnectionId);
    const TavrikResponse answer = commands.modifyMonitor(false, false);
    if (!answer.isOk()) {
        MessageDialogs::information(parent,
            tr("\"mon_write\" level give up failed.\nMessage(s):") + answer.errorLines().join(QLatin1Char('\n')),
            levelTitle());
        // The same messages as in the box, but joined by commas so that they stay on one log line.
        logLine(source,
            tr("\"mon_write\" level give up failed. Message(s): ") + answer.errorLines().join(QStringLiteral(", ")));
        return false;
    }
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    // Done only after the appliance agreed, since the dispatcher's level is what the cells and
    // later checks go by. The mask clears this one right and keeps the others.
    dispatcher->setSessionLevel(
        source.currentConnectionId, dispatcher->sessionLevel(source.currentConnectionId) & ~RightMonWrite);
    refreshSessions(source);
    logLine(source, tr("\"mon_write\" level give up."));
    return true;
}

// Tries in two steps: first a plain request, then, for an administrator who confirms it, one that
// takes the right from its present holder. Each way out before the end returns false and leaves
// the session level unchanged.
bool DataSourceModel::recoverMonWrite(DataSource& source)
{
    QWidget* parent = QApplication::activeWindow();
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    const int connId = source.currentConnectionId;
    // Asks what the user may hold, not what the session holds now; without it no command is sent.
    if (!dispatcher->hasUserLevel(connId, RightMonWrite)) {
        MessageDialogs::information(parent, tr("You user could not recover \"mon_write\" level"), levelTitle());
        return false;
    }
    MonitorCmdMgr commands;
    commands.setConnId(connId);
    TavrikResponse answer = commands.modifyMonitor(true, false);
    if (!answer.isOk()) {
        // Without RightAdmin the first refusal is final, so the second attempt is not offered.
        if (!dispatcher->hasLevel(connId, RightAdmin)) {
            MessageDialogs::information(parent,
                tr("\"mon_write\" level recovering failed.\nMessage(s): ")
                    + answer.errorLines().join(QLatin1Char('\n')),
                levelTitle());
            logLine(source,
                tr("\"mon_write\" level recovering failed. Message(s): ")
                    + answer.errorLines().join(QStringLiteral(", ")));
            return false;
        }
        if (!MessageDialogs::question(parent,
                tr("You will recover \"mon_write\" level.\nUser currently connected with this "
                   "level will be disconnected.\nContinue?"),
                levelTitle()))
            return false;
        // The second argument is what differs from the first request: it forces the change, which
        // is why the question about disconnecting the other user stands before it.
        answer = commands.modifyMonitor(true, true);
        if (!answer.isOk()) {
            MessageDialogs::information(parent,
                tr("\"mon_write\" level recovering failed.\nMessage(s):") + answer.errorLines().join(QLatin1Char('\n')),
                levelTitle());
            logLine(source,
                tr("\"mon_write\" level recovering failed: Message(s): ")
                    + answer.errorLines().join(QStringLiteral(", ")));
            return false;
        }
    }
    // Adds the single right to the level held so far, the reverse of the mask in giveUpMonWrite.
    dispatcher->setSessionLevel(connId, dispatcher->sessionLevel(connId) | RightMonWrite);
    refreshSessions(source);
    logLine(source, tr("\"mon_write\" level recovered."));
    return true;
}
