/*
 * Tries out a delivery by speaking SMTP or FTP directly over blocking sockets. Each operation
 * checks its values first, then opens a TReplyChannel and alternates one command with one expected
 * reply, since the server's answers are read in the order of the commands. A step that fails
 * throws one of three local error classes, which Recording turns into a false result and the
 * LastError text. The two test functions at the end fill a fresh module, run it and show the
 * outcome to the user.
 */
#include "logdesk/reports/dmMail.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"

#include <QDateTime>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTcpSocket>

#include <memory>
#include <stdexcept>

namespace {

// A failure of the connection itself (refused, unreachable, timed out, closed).
class ESocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server answered with a code the step does not accept.
class EReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that would change what is sent to the server.
class EValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs the action and turns the three local error classes into text with the class name in front.
// The text of the previous run is cleared first, so after a success it is empty. Other exceptions
// pass through to the caller.
template <class Action>
bool Recording(std::string& lastError, Action&& action)
{
    lastError.clear();
    try {
        action();
        return true;
    } catch (const ESocketError& error) {
        lastError = std::string("ESocketError ") + error.what();
    } catch (const EReplyError& error) {
        lastError = std::string("EReplyError ") + error.what();
    } catch (const EValueError& error) {
        lastError = std::string("EValueError ") + error.what();
    }
    return false;
}

// Commands end at a line break, so a value holding one would be read by the server as further
// commands. The message names the kind of value but not the value itself, which keeps a refused
// password out of LastError.
void RefuseLineBreaks(const std::string& value, const char* what)
{
    // The explicit length of 3 is needed: without it the string would stop at the zero character
    // and that one would not be searched for.
    if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw EValueError(std::string("The ") + what + " holds a line break");
}

// One command connection: lines out, numbered replies (multi-line ones
// "nnn-...") in.
class TReplyChannel {
public:
    // Returns only with an open connection; otherwise the exception leaves the constructor and no
    // channel exists. The server's greeting is not read here, so the first Expect belongs to it.
    TReplyChannel(const std::string& host, uint16_t port)
    {
        socket_.connectToHost(AnsiToQString(host), port);
        if (!socket_.waitForConnected(TdmMailFtp::kTimeoutMs))
            throw ESocketError(QStringToAnsi(socket_.errorString()) + " (" + host + ":" + std::to_string(port) + ")");
    }

    QTcpSocket& Socket() { return socket_; }

    void SendLine(const std::string& line)
    {
        socket_.write(QByteArray::fromStdString(line + "\r\n"));
        if (!socket_.waitForBytesWritten(TdmMailFtp::kTimeoutMs))
            throw ESocketError(QStringToAnsi(socket_.errorString()));
    }

    // The reply's code and its last line; EReplyError when the code is not
    // one of the accepted ones.
    int Expect(std::initializer_list<int> accepted, std::string* text = nullptr)
    {
        std::string line;
        int code = 0;
        // A dash after the code announces more lines: "250-SIZE" is read past, "250 HELP" ends the
        // reply. The code that counts is that of the last line.
        do {
            line = ReadLine();
            // The digit in first place also guarantees that stoi below finds a number and does not
            // throw an exception that Recording would let through.
            if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0])))
                throw EReplyError("Unreadable answer: " + line);
            code = std::stoi(line.substr(0, 3));
        } while (line.size() > 3 && line[3] == '-');
        // Filled before the code is judged, so the caller has the text even when EReplyError
        // follows.
        if (text)
            *text = line;
        for (int ok : accepted)
            if (code == ok)
                return code;
        throw EReplyError(line);
    }

private:
    std::string ReadLine()
    {
        // Waits until a whole line is buffered, since a reply may arrive in pieces. The time limit
        // starts anew with each piece received.
        while (!socket_.canReadLine())
            if (!socket_.waitForReadyRead(TdmMailFtp::kTimeoutMs))
                throw ESocketError(socket_.state() == QAbstractSocket::ConnectedState
                                       ? std::string("Read timeout.")
                                       : "Connection closed by the server");
        // The line end is removed here, so Expect can test lengths and the text shown to the user
        // has no stray CR or LF.
        std::string line = socket_.readLine().toStdString();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        return line;
    }

    QTcpSocket socket_;
};

// The C locale gives English day and month names whatever the workstation's language, as mail
// headers require. The zone is built by hand from the minutes.
std::string MailDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    // The sign is written separately and the parts are taken from the absolute value: -210 minutes
    // gives "-0330".
    const QString zone = QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                                           std::abs(offset) % 60);
    return QLocale::c().toString(now, "ddd, dd MMM yyyy hh:mm:ss ").toStdString() + zone.toStdString();
}

// Builds headers, an empty line and the body, ready to follow DATA. The text ends with CR LF, on
// which SendMail relies when it appends the closing dot. The header values are inserted as they
// are, so SendMail must have checked them for line breaks before.
std::string MessageText(const TMailMessage& mail)
{
    std::string to;
    for (const std::string& recipient : mail.Recipients)
        to += (to.empty() ? "" : ", ") + recipient;
    std::string text = "From: " + mail.From + "\r\n";
    if (!mail.ReplyTo.empty())
        text += "Reply-To: " + mail.ReplyTo + "\r\n";
    text += "To: " + to + "\r\n";
    text += "Subject: " + mail.Subject + "\r\n";
    text += "Date: " + MailDate() + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: " + mail.ContentType + "\r\n";
    // The second line break makes the empty line that separates the headers from the body.
    text += "Content-Transfer-Encoding: 7bit\r\n\r\n";
    // Body lines beginning with a dot get one more (the end of data is a dot alone).
    size_t start = 0;
    const std::string& body = mail.Body;
    // The comparison includes the size itself, so an empty body gives one empty line and "a\n"
    // gives "a" followed by an empty line. Both LF and CR LF endings come out as CR LF.
    while (start <= body.size()) {
        size_t end = body.find('\n', start);
        std::string line = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += (line.starts_with('.') ? "." : "") + line + "\r\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return text;
}

// The name goes into the greeting command, so one with characters outside letters, digits, dots
// and dashes is replaced by "localhost".
std::string LocalHostName()
{
    const QString name = QHostInfo::localHostName();
    static const QRegularExpression plain("^[A-Za-z0-9.-]+$");
    return plain.match(name).hasMatch() ? name.toStdString() : std::string("localhost");
}

// "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)": the port; the address is
// the control connection's peer (the address in the reply is not followed).
uint16_t PassivePort(const std::string& reply)
{
    static const QRegularExpression numbers(R"((\d+),(\d+),(\d+),(\d+),(\d+),(\d+))");
    const QRegularExpressionMatch match = numbers.match(QString::fromStdString(reply));
    if (!match.hasMatch())
        throw EReplyError("Unreadable passive address: " + reply);
    // Numbers above 255 are refused and so is port 0. The port is high * 256 + low: 19 and 137
    // give 5001.
    const int high = match.captured(5).toInt();
    const int low = match.captured(6).toInt();
    if (high > 255 || low > 255 || (high == 0 && low == 0))
        throw EReplyError("Unreadable passive address: " + reply);
    return static_cast<uint16_t>(high * 256 + low);
}

std::string Translated(const char* text)
{
    return TranslateResourceString(text);
}

void ShowConnectionError(const std::string& detail)
{
    std::string text = GlobalTranslationContainer().GetMessage(594);
    if (!detail.empty())
        text += "\r\n" + detail;
    ZelShowMessage(text, kMessageError);
}

} // namespace

bool TdmMailFtp::SendMail()
{
    // All values are checked before the connection is opened, so a refused message causes no
    // traffic at all.
    return Recording(lastError_, [this] {
        RefuseLineBreaks(MyMail.From, "sender");
        RefuseLineBreaks(MyMail.ReplyTo, "reply address");
        RefuseLineBreaks(MyMail.Subject, "subject");
        RefuseLineBreaks(MyMail.ContentType, "content type");
        if (MyMail.Recipients.Empty())
            throw EValueError("No recipient");
        for (const std::string& recipient : MyMail.Recipients)
            RefuseLineBreaks(recipient, "recipient");
        TReplyChannel smtp(MySmtp.Host, MySmtp.Port);
        smtp.Expect({220});
        smtp.SendLine("EHLO " + LocalHostName());
        // A server that rejects EHLO gets the older HELO on the same connection. A socket error is
        // not caught here, because there would be no connection left to repeat on.
        try {
            smtp.Expect({250});
        } catch (const EReplyError&) {
            smtp.SendLine("HELO " + LocalHostName());
            smtp.Expect({250});
        }
        smtp.SendLine("MAIL FROM:<" + MyMail.From + ">");
        smtp.Expect({250});
        for (const std::string& recipient : MyMail.Recipients) {
            smtp.SendLine("RCPT TO:<" + recipient + ">");
            // One refused recipient ends the whole try, before any message text is sent. Code 251
            // also counts as accepted: the server will forward the mail.
            smtp.Expect({250, 251});
        }
        smtp.SendLine("DATA");
        smtp.Expect({354});
        // The text already ends with CR LF and SendLine adds another after the dot, so the dot
        // stands alone on its line and ends the message.
        smtp.SendLine(MessageText(MyMail) + ".");
        smtp.Expect({250});
        smtp.SendLine("QUIT");
        smtp.Expect({221});
    });
}

bool TdmMailFtp::ListFtpFolder(const std::string& folder, std::string& listing)
{
    // Cleared ahead of the checks, so a try that fails early does not leave an older listing in
    // the caller's string.
    listing.clear();
    return Recording(lastError_, [&] {
        RefuseLineBreaks(MyFTPClient.Username, "user name");
        RefuseLineBreaks(MyFTPClient.Password, "password");
        RefuseLineBreaks(folder, "remote folder");
        TReplyChannel ftp(MyFTPClient.Host, MyFTPClient.Port);
        ftp.Expect({220});
        ftp.SendLine("USER " + MyFTPClient.Username);
        // Code 230 means the user is logged in already, and then no password is sent; 331 asks for
        // it.
        if (ftp.Expect({230, 331}) == 331) {
            ftp.SendLine("PASS " + MyFTPClient.Password);
            ftp.Expect({230, 202});
        }
        // Without a folder the listing is that of the directory the login starts in.
        if (!folder.empty()) {
            ftp.SendLine("CWD " + folder);
            ftp.Expect({250});
        }
        ftp.SendLine("TYPE A");
        ftp.Expect({200});
        ftp.SendLine("PASV");
        std::string reply;
        ftp.Expect({227}, &reply);
        QTcpSocket data;
        // The data connection must be open before LIST is sent, since the server delivers the
        // listing over it.
        data.connectToHost(ftp.Socket().peerAddress(), PassivePort(reply));
        if (!data.waitForConnected(kTimeoutMs))
            throw ESocketError(QStringToAnsi(data.errorString()));
        ftp.SendLine("LIST");
        ftp.Expect({125, 150});
        QByteArray bytes;
        // The server marks the end of the listing by closing the data connection. A wait that
        // fails while the connection is still up is therefore a timeout, not the end.
        while (data.state() == QAbstractSocket::ConnectedState || data.bytesAvailable() > 0) {
            bytes += data.readAll();
            if (data.state() != QAbstractSocket::ConnectedState)
                break;
            if (!data.waitForReadyRead(kTimeoutMs) && data.state() == QAbstractSocket::ConnectedState)
                throw ESocketError("Read timeout.");
        }
        bytes += data.readAll();
        // The second reply to LIST comes after the transfer. The caller's string is filled only
        // once this reply confirms that the listing is complete.
        ftp.Expect({226, 250});
        listing = bytes.toStdString();
        ftp.SendLine("QUIT");
        ftp.Expect({221});
    });
}

bool TestSendMail(const std::string& smtpServer, const std::string& account, const std::string& recipient,
                  uint16_t port)
{
    TdmMailFtp module;
    const std::string text = Translated("[Tavrik AutoReport] test sending a mail");
    // The same translated text serves as body and subject; the content type stays at the default
    // of TMailMessage.
    module.MyMail.Body = text;
    module.MyMail.Subject = text;
    module.MyMail.From = account;
    module.MyMail.ReplyTo = account;
    module.MyMail.Recipients.Add(recipient);
    module.MySmtp.Username = account;
    module.MySmtp.Host = smtpServer;
    module.MySmtp.Port = port;
    if (!module.SendMail()) {
        ShowConnectionError(module.LastError());
        return false;
    }
    ZelShowMessage(Translated("A mail has been successfully sended..."));
    return true;
}

bool TestFtpFolder(const std::string& server, const std::string& user, const std::string& password,
                   const std::string& folder, uint16_t port)
{
    // Returns false without any window, unlike a failed connection, which shows its error.
    if (server.empty())
        return false;
    TdmMailFtp module;
    module.MyFTPClient.Host = server;
    module.MyFTPClient.Port = port;
    module.MyFTPClient.Username = user;
    module.MyFTPClient.Password = password;
    std::string listing;
    if (!module.ListFtpFolder(folder, listing)) {
        ShowConnectionError(module.LastError());
        return false;
    }
    ZelShowMessage(Translated("Connection successful: list of files") + "\r\n\r\n" + listing, kMessageInformation,
                   taLeftJustify);
    return true;
}
