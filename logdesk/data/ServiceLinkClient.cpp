/*
 * Keeps a line-based TCP link to a service: it connects on demand, logs in over SRP, sends
 * enciphered commands and sorts what comes back. SendCommand opens the connection when there is
 * none. Incoming bytes pass from OnReadyRead to DataAvailable, which joins lines into messages,
 * and on to HandleMessage, which stores a pushed file or deciphers an answer and calls the answer
 * handler. Connecting and logging in wait in local event loops, so other events still run
 * meanwhile; a flag keeps the normal reader away from the login's bytes.
 */
#include "logdesk/data/ServiceLinkClient.h"

#include "logdesk/data/PrivateFile.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "platform/HostAddress.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

// The set is built with an explicit length of 4 so that the null character belongs to it; without
// the length the string would end before it. "." and ".." hold none of these characters and need
// their own tests.
bool IsServiceLinkBaseName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

// The position in the code table is the reply kind handed to the answer handler. The comparison is
// exact, so the caller sees to upper case.
int TServiceLinkClient::CodeIndex(std::string_view code) const
{
    for (size_t i = 0; i < codes_.codes.size(); ++i)
        if (code == codes_.codes[i])
            return static_cast<int>(i);
    return -1;
}

// Ends with a code after at least one more character than "nnn ".
bool TServiceLinkClient::IsCompleteMessage(const std::string& text) const
{
    // The length test keeps an opening code that stands alone from being taken for the closing
    // one.
    return text.size() > 4 && CodeIndex(text.substr(text.size() - 3)) >= 0;
}

TServiceLinkClient::TServiceLinkClient(std::string host, uint16_t port, TAccount account, TPath receivedFolder,
                                       TServiceLinkCodes codes)
    : host_(std::move(host)), port_(port), account_(std::move(account)), receivedFolder_(std::move(receivedFolder)),
      codes_(std::move(codes))
{
    // The login does its input and output through these two, hence on the same socket as the
    // commands. Both hold this, so srp_ must not call them after the client is gone.
    srp_.SetOnWrite([this](const std::string& line) { return WriteLine(line); });
    srp_.SetOnRead([this](char* buffer, size_t size) { return ReadServerValue(buffer, size); });
}

TServiceLinkClient::~TServiceLinkClient()
{
    CloseConnection();
}

void TServiceLinkClient::SetOnLog(TZelSRPClient::TLogEvent handler)
{
    // Copied first and moved second; in the other order onLog_ would get an emptied handler.
    onLog_ = handler;
    srp_.SetOnLog(std::move(handler));
}

void TServiceLinkClient::CloseConnection()
{
    srp_.ClearAuthenticated();
    if (!socket_)
        return;
    // Signals are cut before abort(), which would otherwise call back into this object through
    // disconnected while the socket is being given up.
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();   // it may be the sender of the signal being handled
    socket_ = nullptr;
}

bool TServiceLinkClient::OpenConnection()
{
    CloseConnection();
    // Half a line or message from the former connection must not be joined to the first bytes of
    // the new one.
    received_.clear();
    pending_.clear();
    // The address reached is the one the text reads as in every program of
    // the suite; a text that is neither an address nor a host name is
    // refused before any look-up, as the console refuses it.
    uint32_t address = 0;
    const platform::HostText kind = platform::readHostText(host_, address);
    if (kind == platform::HostText::Refused) {
        lastError_ = platform::notAHostMessage(host_);
        return false;
    }
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::readyRead, this, &TServiceLinkClient::OnReadyRead);
    // A lost connection also ends the login, so no command can go out on the old session.
    connect(socket_, &QTcpSocket::disconnected, this, [this] { srp_.ClearAuthenticated(); });

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(socket_, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    connect(socket_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    if (kind == platform::HostText::Dotted)
        socket_->connectToHost(QHostAddress(address), port_);
    else
        socket_->connectToHost(QString::fromStdString(host_), port_);
    timer.start(kConnectTimeoutMs);
    // The loop ends on connection, error or timeout alike, and the state tested afterwards tells
    // which it was. User input is held back during the wait, so a click cannot start another
    // command in the middle of it.
    if (socket_->state() != QAbstractSocket::ConnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (socket_->state() != QAbstractSocket::ConnectedState) {
        lastError_ = GlobalTranslationContainer().GetMessageFmt(1044, {host_});
        CloseConnection();
        return false;
    }
    // Sends short command lines at once instead of holding them back to be merged with later data.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    // While this is set OnReadyRead leaves the socket alone; otherwise it would take the bytes
    // that ReadServerValue is waiting for.
    loggingIn_ = true;
    bool loggedIn = srp_.Login(account_.user, account_.password);
    loggingIn_ = false;
    if (!loggedIn) {
        // The connection stays open without the authenticated flag: commands
        // give false until it is lost.
        if (lastError_.empty() && srp_.FailedPhase() == 4)
            lastError_ = Format(TranslateResourceString("The service on %s did not prove its identity."), {host_});
        else if (lastError_.empty())
            lastError_ = GlobalTranslationContainer().GetMessage(1413);
        // True means that the connection stands, not that the login succeeded, so callers must
        // test Authenticated() as SendCommand does.
        return true;
    }
    lastError_.clear();
    // The readyRead signal for these bytes was ignored during the login and does not come again
    // until more data arrives. The zero timer reads them once control is back in the event loop,
    // after the current call has finished.
    if (socket_ && socket_->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TServiceLinkClient::OnReadyRead);
    return true;
}

// True means that the socket has taken the whole line for sending, not that the service has
// received it.
bool TServiceLinkClient::WriteLine(const std::string& line)
{
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        return false;
    const std::string bytes = line + "\r\n";
    return socket_->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Waits until the whole value has arrived and then takes exactly size bytes; what follows stays in
// the socket for the next read.
bool TServiceLinkClient::ReadServerValue(char* buffer, size_t size)
{
    lastError_.clear();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(socket_, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    connect(socket_, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    timer.start(readTimeoutMs_);
    // One timer covers all passes: for 32 bytes arriving as 20 and 12, the second wait has just
    // the time that is left. The amount is tested before the state, so a value that came in full
    // is still read after the service has closed.
    while (socket_->bytesAvailable() < static_cast<qint64>(size)) {
        if (socket_->state() != QAbstractSocket::ConnectedState) {
            // A service that refuses the client's proof closes the connection.
            lastError_ = srp_.FailedPhase() >= 3 ? GlobalTranslationContainer().GetMessage(1409)
                                                 : GlobalTranslationContainer().GetMessageFmt(1045, {host_});
            return false;
        }
        // A single-shot timer is inactive once it has fired, which is how the timeout is
        // recognised after the loop has quit.
        if (!timer.isActive()) {
            lastError_ = GlobalTranslationContainer().GetMessage(1527);
            return false;
        }
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return socket_->read(buffer, static_cast<qint64>(size)) == static_cast<qint64>(size);
}

bool TServiceLinkClient::SendCommand(const std::string& text)
{
    try {
        if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
            srp_.ClearAuthenticated();
            if (!OpenConnection())
                return false;
        }
        // Reached with an open connection whose login failed; the command is then not sent.
        if (!srp_.Authenticated())
            return false;
        if (!WriteLine(srp_.EncryptLine(text))) {
            // A line that was not taken whole leaves the link in an unknown state, so the next
            // command starts with a new connection and login.
            CloseConnection();
            return false;
        }
        // Stays set until HandleMessage has an answer; a pushed file in between does not clear it.
        busy_ = true;
        return true;
    } catch (const std::exception& error) {
        lastError_ = error.what();
        CloseConnection();
        return false;
    }
}

void TServiceLinkClient::OnReadyRead()
{
    if (!socket_ || loggingIn_)
        return;   // the login reads its values itself
    const QByteArray bytes = socket_->readAll();
    DataAvailable(bytes.toStdString());
}

void TServiceLinkClient::DataAvailable(const std::string& chunk)
{
    // The last answer holds until the next chunk arrives, even when that chunk completes no
    // message. Bytes that come without a login are dropped.
    lastAnswer_.clear();
    if (!srp_.Authenticated())
        return;
    received_ += chunk;
    // Lines end at '\r'. The '\n' of a CRLF stays at the head of the next piece and is trimmed
    // there: "AB\r\nCD\r" gives "AB" and "CD". An unfinished rest waits in received_ for the next
    // chunk.
    for (size_t end = received_.find('\r'); end != std::string::npos; end = received_.find('\r')) {
        std::string line = Trim(std::string_view(received_).substr(0, end));
        received_.erase(0, end + 1);
        // Counts as the closing notice between messages alone; inside a message the same word is
        // content.
        if (pending_.empty() && SameText(line, "QUIT")) {
            serviceQuit_ = true;
            continue;
        }
        // A message may spread over several lines, which are joined without a separator until the
        // text ends with a known code.
        pending_ += line;
        if (!IsCompleteMessage(pending_))
            continue;
        std::string message;
        // Emptied before the message is handled, because the answer handler may send a command and
        // so come back into this client.
        message.swap(pending_);
        HandleMessage(message);
    }
    // The notice may come without a line end, and the loop above would then wait for a '\r' in
    // vain.
    if (pending_.empty() && SameText(Trim(received_), "QUIT")) {
        serviceQuit_ = true;
        received_.clear();
    }
}

void TServiceLinkClient::HandleMessage(const std::string& message)
{
    const int index = CodeIndex(UpperCaseStr(message.substr(0, 3)));
    if (index < 0)
        return;
    // File messages are not passed through DecryptLine and do not answer a command, so busy_ and
    // lastAnswer_ stay untouched. The handler gets the file's name, and just when the file was
    // stored.
    if (index == codes_.fileSend || index == codes_.filePartSend) {
        std::string name;
        if (StoreReceivedFile(index == codes_.fileSend, message, name) && onAnswer_)
            onAnswer_(index, name);
        return;
    }
    // Takes off the opening code with its blank and the closing blank with its code, four
    // characters each: a message of 20 characters leaves 12 of hex. One of 8 or fewer counts as an
    // empty answer.
    const std::string hex = message.size() > 8 ? Trim(message.substr(4, message.size() - 8)) : std::string();
    lastAnswer_ = srp_.DecryptLine(hex);
    // Cleared before the handler runs, so that the handler finds the command finished.
    busy_ = false;
    if (onAnswer_)
        onAnswer_(index, lastAnswer_);
}

void TServiceLinkClient::Refuse(const std::string& why)
{
    lastError_ = why;
    if (onLog_)
        onLog_("FILE:", why);
}

bool TServiceLinkClient::StoreReceivedFile(bool create, const std::string& message, std::string& name)
{
    // The words are the opening code, the base64 name, one or more pieces of content and the
    // closing code, hence at least four.
    TStringList words = SplitString(" \t", message, false);
    if (words.Count() < 4) {
        Refuse("A pushed file came without a name or content.");
        return false;
    }
    std::string content;
    std::string encoded;
    // The bound leaves out the closing code: of five words, those at 2 and 3 are content. The
    // pieces are joined before decoding, since a piece alone need not be complete base64.
    for (int i = 2; i + 1 < words.Count(); ++i)
        encoded += words[i];
    if (!Base64DecodeStr(words[1], name) || !Base64DecodeStr(encoded, content)) {
        Refuse("A pushed file was refused: it is not in base64.");
        return false;
    }
    if (name.empty() || content.empty())
        return false;
    // Tested on the decoded name, because base64 hides separators, and before the name is joined
    // to the folder.
    if (!IsServiceLinkBaseName(name)) {
        Refuse("The pushed file \"" + name + "\" was refused: its name is not a plain file name.");
        return false;
    }
    const TPath path = receivedFolder_ / AnsiToPath(name);   // the name is the peer's 8-bit text
    std::string bytes;
    // The opening message starts from nothing and so replaces a file of that name. A further part
    // is added to what is there and the whole file is written again, so parts must arrive in
    // order.
    if (!create)
        ReadFileBytes(path, bytes);
    bytes += content;
    if (!WritePrivateFile(path, bytes)) {
        Refuse("The pushed file \"" + name + "\" could not be written.");
        return false;
    }
    return true;
}
