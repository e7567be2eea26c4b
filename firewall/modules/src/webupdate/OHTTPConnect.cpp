/*
 * Runs HTTP downloads and posts on the Qt main thread, while the request object may be held and
 * waited for on another. StartHTTPRequest fills a shared state and queues Begin, which sends the
 * request; the reply's signals then drive Received, Progress and Finished. End releases the
 * network objects, stores the result and wakes WaitFor. The main thread must keep handling events,
 * or no request moves on. Handlers are called on the main thread too.
 */
#include "firewall/modules/src/webupdate/OHTTPConnect.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslationLookup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QThread>
#include <QUrl>

#include <condition_variable>
#include <mutex>

namespace {

// Five times the receive buffer of 32768 bytes: the tail of a partial file
// that is fetched again, in case its last bytes were written badly.
constexpr int64_t kResumeBack = 163840;

// Guards ExtraAuthorities, which Begin reads on the main thread while TrustAuthorities may add to
// it from another.
std::mutex trustLock;
// The caller must hold trustLock for as long as it uses the returned reference.
QList<QSslCertificate>& ExtraAuthorities()
{
    static QList<QSslCertificate> authorities;
    return authorities;
}

// Needs an existing QCoreApplication, since its thread is taken as the main one.
bool InMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

std::string HTTPErrorKindText(int kind)
{
    static const char* const names[] = {"Unknown error.",        "Protocol error.",      "Connect error.",
                                        "Socket error.",         "Communication killed.", "Connection closed gracefully."};
    // The kind is the index into the table, so the order of names must follow the kind numbers.
    // Anything outside 0 to 5 gets the text of kind 0.
    if (kind < 0 || kind > 5)
        kind = 0;
    return TranslateResourceString(names[kind]);
}

std::string HTTPStatusText(int code)
{
    if (code == 414)
        return TranslateResourceString("Request URI too long.");
    return HttpStatusText(code);
}

std::string SocketErrorUserText(int number)
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    // Finished turns Qt errors into these numbers: 10060 for a timeout and 11001 for an unknown
    // host. A refused connection, 10061, has no text of its own here and takes the default with
    // the number filled in.
    switch (number) {
    case 10060: return messages.GetMessage(1350);
    case 11001: return messages.GetMessage(1348);
    case 11004: return messages.GetMessage(1349);
    default: return messages.GetMessageFmt(1351, {number});
    }
}

std::string UrlForLog(const std::string& url)
{
    // Without a question mark find gives npos and the whole address is kept.
    return url.substr(0, url.find('?'));
}

int64_t ResumeOffset(int64_t partialSize)
{
    // A partial file of 200000 bytes resumes at 200000 - 163840 = 36160; one of 100000 bytes
    // starts over at 0.
    return std::max<int64_t>(0, partialSize - kResumeBack);
}

// ---- THTTPPostData

void THTTPPostData::AddField(const std::string& name, const std::string& value, TKind kind)
{
    // The extension becomes the content type of the part in Begin. A file without a dot gets an
    // empty one, and plain fields have none.
    const size_t dot = value.rfind('.');
    items_.push_back({name, value, kind, kind == pdFile && dot != std::string::npos ? value.substr(dot + 1) : ""});
}

void THTTPPostData::AddStrings(const std::string& name, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    // Sent as a text file part, not as a form field: Begin gives it a file name made from the
    // field name.
    items_.push_back({name, text, pdText, "txt"});
}

// ---- TTransferSpeed

int64_t TTransferSpeed::Update(int64_t received, int64_t nowMs)
{
    // The first call has no earlier time to compare with, so it returns 0 and just sets the
    // starting point.
    const int64_t elapsed = lastMs_ < 0 ? 0 : nowMs - lastMs_;
    int64_t speed = 0;
    if (elapsed > 0 && received > lastBytes_) {
        // Times are in milliseconds, so 50000 bytes in 500 ms are 100000 bytes per second. With an
        // earlier speed of 60000 the average returned is 80000.
        speed = (received - lastBytes_) * 1000 / elapsed;
        if (speed_ != 0)
            speed = (speed + speed_) / 2;
    }
    // A call without new bytes stores 0, so the next speed is taken as measured and not averaged
    // with the time before the pause.
    speed_ = speed;
    lastMs_ = nowMs;
    lastBytes_ = received;
    return speed;
}

// ---- THTTPConnectThread

struct THTTPConnectThread::TState {
    // The request's parameters down to postData are set before Begin is queued and stay unchanged
    // after it, so they are read without the lock.
    TKind kind = rkGetText;
    std::string url;
    TPath target;
    int32_t timeOut = 30;
    TProxyDescription proxy;
    THTTPHandlers handlers;
    THTTPPostData postData;

    // Main thread only. A manager of its own: its HTTP thread, sockets and
    // caches end with the request.
    QPointer<QNetworkAccessManager> manager;
    // Becomes null when the reply is deleted, so a late abort can test it.
    QPointer<QNetworkReply> reply;
    std::unique_ptr<QFile> file;
    // Bytes kept from an earlier partial download; the new data is written from here.
    int64_t offset = 0;
    TTransferSpeed speed;
    QElapsedTimer clock;
    // Set once an error was passed on, so that the abort following a file error is not reported as
    // a second one.
    bool errorReported = false;

    // Guards done, completed and aborted, which the main thread shares with the owner of the
    // request.
    mutable std::mutex lock;
    std::condition_variable ended;
    bool done = false, completed = false, aborted = false;
    // Grows on the main thread without the lock; AnswerText does not touch it before done is set.
    std::string answer;

    void Begin(const std::shared_ptr<TState>& self);
    bool OpenPartialFile();
    void Received();
    void Progress(int64_t received, int64_t total);
    void Finished();
    void ReportError(int kind, const std::string& raw, const std::string& user, int code);
    std::string Masked(const QString& text) const;
    void End(bool ok);
    TPath TempFile() const;
};

TPath THTTPConnectThread::TState::TempFile() const
{
    const QFileInfo info(PathToQString(target));
    // Lies in the target's directory, so the final rename stays within it: "fw.bin" is loaded as
    // "fw.~tmp".
    return QStringToPath(info.path() + "/" + info.completeBaseName() + ".~tmp");
}

std::string THTTPConnectThread::TState::Masked(const QString& text) const
{
    // Qt's error texts may quote the address in different spellings, so each form is replaced by
    // the one without its query. What is left of the query is then removed on its own.
    QString masked = text;
    const QUrl parsed(QString::fromStdString(url));
    const QString plain = QString::fromStdString(UrlForLog(url));
    for (const QString& form : {QString::fromStdString(url), parsed.toString(), QString::fromUtf8(parsed.toEncoded()),
                                parsed.toDisplayString()})
        masked.replace(form, plain);
    if (!parsed.query().isEmpty())
        masked.replace(parsed.query(), "");
    return masked.toStdString();
}

void THTTPConnectThread::TState::ReportError(int kind, const std::string& raw, const std::string& user, int code)
{
    errorReported = true;
    if (handlers.OnError)
        handlers.OnError(kind, raw, user, code);
}

bool THTTPConnectThread::TState::OpenPartialFile()
{
    // ReadWrite keeps the bytes of an earlier attempt and creates the file when there is none,
    // which gives size 0 and offset 0.
    file = std::make_unique<QFile>(PathToQString(TempFile()));
    if (!file->open(QIODevice::ReadWrite)) {
        ReportError(HTTPErrorKind::Unknown, QStringToAnsi(file->errorString()), QStringToAnsi(file->errorString()), 0);
        return false;
    }
    offset = ResumeOffset(file->size());
    // The tail is cut off before the seek, so the file ends exactly where the new bytes begin.
    if (!file->resize(offset) || !file->seek(offset)) {
        ReportError(HTTPErrorKind::Unknown, QStringToAnsi(file->errorString()), QStringToAnsi(file->errorString()), 0);
        return false;
    }
    return true;
}

void THTTPConnectThread::TState::Begin(const std::shared_ptr<TState>& self)
{
    {
        std::lock_guard guard(lock);
        // An abort that came before the start ends the request here: nothing is sent, no handler
        // is called and WaitFor returns false.
        if (aborted) {
            done = true;
            ended.notify_all();
            return;
        }
    }
    manager = new QNetworkAccessManager(QCoreApplication::instance());
    // Direct connection is set explicitly, because a manager would otherwise use the application's
    // proxy.
    if (proxy.Host.empty())
        manager->setProxy(QNetworkProxy::NoProxy);
    else
        manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, AnsiToQString(proxy.Host),
                                       static_cast<quint16>(proxy.Port),
                                       proxy.BasicAuth ? AnsiToQString(proxy.User) : QString(),
                                       proxy.BasicAuth ? AnsiToQString(proxy.Password) : QString()));
    QNetworkRequest request{QUrl(QString::fromStdString(url))};
    // Given in seconds. It limits the time without any data, not the whole transfer, so a slow but
    // steady download goes on.
    request.setTransferTimeout(timeOut * 1000);
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("Connection", "close");   // one connection per transfer, none kept past it
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    {
        std::lock_guard guard(trustLock);
        // Added to the default authorities, not put in their place. The list is read here, so
        // later additions reach later requests.
        if (!ExtraAuthorities().isEmpty())
            tls.addCaCertificates(ExtraAuthorities());
    }
    request.setSslConfiguration(tls);

    switch (kind) {
    case rkGetText:
        DebugTrace("HTTP GET: " + UrlForLog(url), 0, false);
        reply = manager->get(request);
        break;
    case rkGetFile:
        if (!OpenPartialFile()) {
            // OpenPartialFile has already reported the error, so ending the request is all that is
            // left.
            End(false);
            return;
        }
        // After 36160 kept bytes the header reads "bytes=36160-". A server may ignore it, which
        // Received handles.
        if (offset > 0)
            request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(offset) + "-");
        DebugTrace("HTTP GET FILE: " + UrlForLog(url), 0, false);
        reply = manager->get(request);
        break;
    case rkPost: {
        // Belongs to nobody until the post is sent, so the early return below deletes it.
        // Afterwards the reply becomes its parent, because Qt reads from it while sending and it
        // must live as long.
        auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const THTTPPostData::TItem& item : postData.Items()) {
            QHttpPart part;
            QByteArray disposition = "form-data; name=\"" + QByteArray::fromStdString(item.Name) + "\"";
            if (item.Kind == THTTPPostData::pdField) {
                part.setBody(QByteArray::fromStdString(item.Value));
            } else {
                QByteArray content;
                if (item.Kind == THTTPPostData::pdFile) {
                    QFile source(PathToQString(TPath(item.Value)));   // a file item holds the disk's name
                    if (!source.open(QIODevice::ReadOnly)) {
                        delete body;
                        ReportError(HTTPErrorKind::Unknown, QStringToAnsi(source.errorString()),
                                    QStringToAnsi(source.errorString()), 0);
                        End(false);
                        return;
                    }
                    // The whole content is read into memory, so the source file may close at the
                    // end of this block.
                    content = source.readAll();
                    disposition += "; filename=\"" + QFileInfo(source).fileName().toUtf8() + "\"";
                } else {
                    content = QByteArray::fromStdString(item.Value);
                    disposition += "; filename=\"" + QByteArray::fromStdString(item.Name) + ".txt\"";
                }
                part.setHeader(QNetworkRequest::ContentTypeHeader,
                               QByteArray("application/") + QByteArray::fromStdString(item.Extension));
                part.setBody(content);
            }
            part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
            body->append(part);
        }
        DebugTrace("HTTP POST: " + UrlForLog(url), 0, false);
        reply = manager->post(request, body);
        body->setParent(reply);
        break;
    }
    }
    clock.start();
    // Each connection holds a share of the state, so it lives as long as the reply can still
    // signal. With the reply as context, the connections go away with it.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [self] { self->Received(); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [self](qint64 received, qint64 total) { self->Progress(received, total); });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [self](const QUrl& location) {
        // The new location is reported without its query, as in the log.
        if (self->handlers.OnStatus)
            self->handlers.OnStatus(6, UrlForLog(location.toString().toStdString()));
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [self] { self->Finished(); });
}

void THTTPConnectThread::TState::Received()
{
    const QByteArray bytes = reply->readAll();
    // The bytes are read first and then dropped, so an error page gets neither into the answer nor
    // into the partial file.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 300)
        return;   // an error page, never part of the answer
    if (kind == rkGetText) {
        answer += bytes.toStdString();
        return;
    }
    // Status 200 in place of 206 means the range was ignored. The position still equals the offset
    // before the first write, so this runs at most once, and clearing the offset also corrects the
    // numbers in Progress.
    if (kind == rkGetFile && offset > 0 && file->pos() == offset &&
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
        offset = 0;   // the server sends the whole file again
        file->resize(0);
        file->seek(0);
    }
    // The target of a post is opened with the first bytes of the answer, so an empty or refused
    // answer leaves an existing file alone.
    if (kind == rkPost && !file) {
        file = std::make_unique<QFile>(PathToQString(target));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ReportError(HTTPErrorKind::Unknown, QStringToAnsi(file->errorString()), QStringToAnsi(file->errorString()),
                        0);
            // Leads to Finished, which sees errorReported and stays quiet. End may have run by the
            // time abort returns, so reply and file must not be used after it.
            reply->abort();
            return;
        }
    }
    if (file->write(bytes) != bytes.size()) {
        ReportError(HTTPErrorKind::Unknown, QStringToAnsi(file->errorString()), QStringToAnsi(file->errorString()), 0);
        reply->abort();
    }
}

void THTTPConnectThread::TState::Progress(int64_t received, int64_t total)
{
    // Qt gives -1 when the size is not known.
    if (total < 0)
        total = 0;
    // Qt counts just this transfer, so the kept bytes are added. With an offset of 36160, 10000
    // received of 100000 is shown as 46160 of 136160.
    const int64_t expected = total + offset, now = received + offset;
    const int64_t bytesPerSecond = speed.Update(now, clock.elapsed());
    if (handlers.OnProgress)
        handlers.OnProgress(expected, now, bytesPerSecond);
}

void THTTPConnectThread::TState::Finished()
{
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool userAbort;
    {
        std::lock_guard guard(lock);
        // Copied under the lock, so the whole method works with one value even if Abort is called
        // meanwhile.
        userAbort = aborted;
    }
    // An abort asked for before the end wins even when the last bytes came in meanwhile:
    // the caller was told the transfer stops, so no file appears behind its back.
    if (error == QNetworkReply::NoError && !userAbort) {
        // Closing writes out buffered data and lets go of the file before it is renamed.
        if (file)
            file->close();
        if (kind == rkGetFile) {
            // QFile::rename does not replace an existing file, so the old target must go first.
            QFile::remove(PathToQString(target));
            if (!QFile::rename(PathToQString(TempFile()), PathToQString(target))) {
                ReportError(HTTPErrorKind::Unknown, "cannot rename the download", "cannot rename the download", 0);
                End(false);
                return;
            }
        }
        End(true);
        return;
    }
    if (file)
        file->close();
    // A user abort throws the partial file away; after other failures it stays, and the next
    // attempt resumes from it.
    if (kind == rkGetFile && userAbort)
        QFile::remove(PathToQString(TempFile()));
    if (!errorReported) {
        const std::string raw = Masked(reply->errorString());
        // An HTTP status comes first, so a 404 is reported as such even if the user aborted as
        // well.
        if (status >= 400) {
            std::string user = HTTPStatusText(status);
            // Codes without a text of their own show the server's reason phrase.
            if (user.empty())
                user = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
            if (status == 400)
                user += " (" + UrlForLog(url) + ")";
            ReportError(HTTPErrorKind::Protocol, raw, user, status);
        } else if (userAbort) {
            ReportError(HTTPErrorKind::Killed, raw, HTTPErrorKindText(HTTPErrorKind::Killed), 0);
        } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
            ReportError(HTTPErrorKind::Socket, raw, SocketErrorUserText(10060), 10060);
        } else if (error == QNetworkReply::HostNotFoundError) {
            ReportError(HTTPErrorKind::Socket, raw, SocketErrorUserText(11001), 11001);
        } else if (error == QNetworkReply::ConnectionRefusedError) {
            ReportError(HTTPErrorKind::Socket, raw, SocketErrorUserText(10061), 10061);
        } else if (error == QNetworkReply::SslHandshakeFailedError) {
            ReportError(HTTPErrorKind::Connect, raw, raw, 0);
        } else if (error == QNetworkReply::RemoteHostClosedError) {
            ReportError(HTTPErrorKind::ClosedGracefully, raw, raw, 0);
        } else {
            ReportError(HTTPErrorKind::Unknown, raw, raw, 0);
        }
    }
    End(false);
}

void THTTPConnectThread::TState::End(bool ok)
{
    // Deleted later and not at once, because End can run inside a signal of this very reply.
    if (reply)
        reply->deleteLater();
    reply = nullptr;
    if (manager)
        manager->deleteLater();
    manager = nullptr;
    // Closed before done is set, so whoever waits finds the file released.
    file.reset();
    std::lock_guard guard(lock);
    completed = ok;
    // Set last: the handlers for the result have run and the file is in place when WaitFor
    // returns.
    done = true;
    ended.notify_all();
}

THTTPConnectThread::THTTPConnectThread() : state_(std::make_shared<TState>()) {}

THTTPConnectThread::~THTTPConnectThread()
{
    // Abort does not wait for the end by itself, so the destructor does, and it can block until
    // the main thread has handled the abort. After it no handler of this request is called, so
    // they may refer to the owner's data.
    Abort();
    WaitFor();
}

void THTTPConnectThread::Abort()
{
    {
        std::lock_guard guard(state_->lock);
        // A finished request keeps its result; aborting it changes nothing.
        if (state_->done)
            return;
        // Set before the call is queued, so a Begin that has not run yet sees it and sends
        // nothing.
        state_->aborted = true;
    }
    // The queued call holds its own share of the state, as this object may be gone when it runs.
    std::shared_ptr<TState> state = state_;
    auto abort = [state] {
        if (state->reply)
            state->reply->abort();
    };
    // A reply may be used just in its own thread, so from elsewhere the abort is passed to the
    // main thread's event queue.
    if (InMainThread())
        abort();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), abort, Qt::QueuedConnection);
}

bool THTTPConnectThread::WaitFor()
{
    // The main thread must not block here, since Begin and the reply's signals need its event
    // loop. It handles events itself, without user input, and looks at done after each round.
    if (InMainThread()) {
        QEventLoop loop;
        for (;;) {
            {
                std::lock_guard guard(state_->lock);
                if (state_->done)
                    return state_->completed;
            }
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
        }
    }
    std::unique_lock guard(state_->lock);
    // The condition covers a request that ended before the wait began, and wake-ups without cause.
    state_->ended.wait(guard, [this] { return state_->done; });
    return state_->completed;
}

bool THTTPConnectThread::Completed() const
{
    std::lock_guard guard(state_->lock);
    return state_->completed;
}

std::string THTTPConnectThread::AnswerText() const
{
    std::lock_guard guard(state_->lock);
    // Empty until the request has ended. After a failure it may hold the part that had arrived, so
    // Completed tells whether the text is whole.
    return state_->done ? state_->answer : std::string();
}

const TPath& THTTPConnectThread::TargetFile() const
{
    return state_->target;
}

void THTTPConnectThread::TrustAuthorities(const std::string& pem)
{
    std::lock_guard guard(trustLock);
    // Text that holds no readable certificate adds nothing and gives no error.
    ExtraAuthorities() += QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem);
}

std::unique_ptr<THTTPConnectThread> StartHTTPRequest(THTTPConnectThread::TKind kind, const std::string& url,
                                                     int32_t timeOut, const TProxyDescription& proxy,
                                                     const THTTPHandlers& handlers, const TPath& target,
                                                     const THTTPPostData* postData)
{
    std::unique_ptr<THTTPConnectThread> request(new THTTPConnectThread());
    THTTPConnectThread::TState& state = *request->state_;
    state.kind = kind;
    state.url = url;
    state.target = target;
    state.timeOut = timeOut;
    state.proxy = proxy;
    state.handlers = handlers;
    // The list is copied, so the caller's may go after this call. Files named in it are read
    // later, in Begin, and must still exist then.
    if (postData)
        state.postData = *postData;
    std::shared_ptr<THTTPConnectThread::TState> shared = request->state_;
    // Queued even when called on the main thread, so no handler runs before the caller has the
    // request object. The share in the call keeps the state alive until Begin.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [shared] { shared->Begin(shared); },
                              Qt::QueuedConnection);
    return request;
}

std::unique_ptr<THTTPConnectThread> StartHTTPGet(const std::string& url, int32_t timeOut,
                                                 const TProxyDescription& proxy, const THTTPHandlers& handlers)
{
    // No target file: the text collects in memory and is fetched with AnswerText.
    return StartHTTPRequest(THTTPConnectThread::rkGetText, url, timeOut, proxy, handlers, {}, nullptr);
}

std::unique_ptr<THTTPConnectThread> StartHTTPGetFile(const std::string& url, int32_t timeOut,
                                                     const TProxyDescription& proxy, const THTTPHandlers& handlers,
                                                     const TPath& target)
{
    // The target appears when the download is complete; until then the data is in the temporary
    // file beside it.
    return StartHTTPRequest(THTTPConnectThread::rkGetFile, url, timeOut, proxy, handlers, target, nullptr);
}

std::unique_ptr<THTTPConnectThread> StartHTTPPost(const std::string& url, int32_t timeOut,
                                                  const TProxyDescription& proxy, const THTTPHandlers& handlers,
                                                  const TPath& target, const THTTPPostData& postData)
{
    // The answer is written straight to the target, without a temporary file or resuming.
    return StartHTTPRequest(THTTPConnectThread::rkPost, url, timeOut, proxy, handlers, target, &postData);
}
