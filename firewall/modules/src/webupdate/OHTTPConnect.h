#pragma once

// One transfer with the update server: a GET into a text, a resumable GET
// into a file, or a multipart POST whose answer body goes into a file. Each
// request is one object served by the main thread's network manager; the
// caller (usually a task in its manager's thread) waits for it. TLS 1.2 or
// newer, the server's certificate checked against the trusted authorities
// and its host name. Errors become the user texts of their kind; a URL is
// never reported with its query, which carries the account's password.

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Error kinds of OnError.
namespace HTTPErrorKind {
constexpr int Unknown = 0, Protocol = 1, Connect = 2, Socket = 3, Killed = 4, ClosedGracefully = 5;
}
// "Unknown error." to "Connection closed gracefully.", translated.
std::string HTTPErrorKindText(int kind);
// The text of a status code ("Not found."), translated; empty for a code the table lacks.
std::string HTTPStatusText(int code);
// The user text of a socket error number: time-out (10060), host not found
// (11001), no connection (11004), any other "(unknown error: %d)".
std::string SocketErrorUserText(int number);
// The URL without its query.
std::string UrlForLog(const std::string& url);
// Where an interrupted download of that many bytes resumes; 0: from the start.
int64_t ResumeOffset(int64_t partialSize);

struct TProxyDescription {
    bool BasicAuth = true;
    std::string Host;   // empty: no proxy
    int32_t Port = 3128;
    std::string User, Password;
};

// The parts of a multipart POST, in order.
class THTTPPostData {
public:
    enum TKind : uint8_t { pdField = 0, pdFile = 1, pdText = 2 };
    struct TItem {
        std::string Name, Value;   // a file part's value is the file's path, a text part's its lines
        TKind Kind;
        std::string Extension;
    };

    void AddField(const std::string& name, const std::string& value, TKind kind);
    // The lines, each followed by CR LF, as a text part of extension "txt".
    void AddStrings(const std::string& name, const std::vector<std::string>& lines);
    void Clear() { items_.clear(); }
    const std::vector<TItem>& Items() const { return items_; }

private:
    std::vector<TItem> items_;
};

// The speed of a transfer from its progress reports: the bytes since the last
// report over the milliseconds since it, averaged with the last speed; 0 when
// no time passed or no byte came.
class TTransferSpeed {
public:
    int64_t Update(int64_t received, int64_t nowMs);

private:
    int64_t lastMs_ = -1, lastBytes_ = 0, speed_ = 0;
};

struct THTTPHandlers {
    // Bytes expected, bytes received, bytes per second.
    std::function<void(int64_t expected, int64_t received, int64_t speed)> OnProgress;
    // Kind, raw text, user text, code (the HTTP status or the socket error number).
    std::function<void(int kind, const std::string& raw, const std::string& user, int code)> OnError;
    // 6 and the new location on a redirection.
    std::function<void(int status, const std::string& text)> OnStatus;
};

class THTTPConnectThread {
public:
    enum TKind : uint8_t { rkGetText = 0, rkGetFile = 1, rkPost = 2 };

    ~THTTPConnectThread();   // aborts a running request and waits for its end
    THTTPConnectThread(const THTTPConnectThread&) = delete;
    THTTPConnectThread& operator=(const THTTPConnectThread&) = delete;

    // Ends a running request (it then fails); a file download's partial file is removed.
    void Abort();
    // Blocks until the request ended (serving the main thread's events when
    // called there); the completed flag.
    bool WaitFor();
    bool Completed() const;
    // The answer of a text GET.
    std::string AnswerText() const;
    const TPath& TargetFile() const;

    // Further authorities trusted for the server's certificate (PEM), beside
    // the system's; the checks themselves cannot be switched off.
    static void TrustAuthorities(const std::string& pem);

    struct TState;

private:
    friend std::unique_ptr<THTTPConnectThread> StartHTTPRequest(TKind kind, const std::string& url, int32_t timeOut,
                                                                const TProxyDescription& proxy,
                                                                const THTTPHandlers& handlers,
                                                                const TPath& target,
                                                                const THTTPPostData* postData);
    THTTPConnectThread();
    std::shared_ptr<TState> state_;
};

// Time-out in seconds, for connecting and for every read. The handlers are
// called in the main thread.
std::unique_ptr<THTTPConnectThread> StartHTTPGet(const std::string& url, int32_t timeOut,
                                                 const TProxyDescription& proxy, const THTTPHandlers& handlers);
std::unique_ptr<THTTPConnectThread> StartHTTPGetFile(const std::string& url, int32_t timeOut,
                                                     const TProxyDescription& proxy, const THTTPHandlers& handlers,
                                                     const TPath& target);
std::unique_ptr<THTTPConnectThread> StartHTTPPost(const std::string& url, int32_t timeOut,
                                                  const TProxyDescription& proxy, const THTTPHandlers& handlers,
                                                  const TPath& target, const THTTPPostData& postData);
