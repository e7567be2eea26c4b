#include "firewall/modules/Comm/src/Protocol.h"

#include "firewall/modules/Comm/src/MiscFunc.h"
#include "firewall/modules/Comm/src/Payload.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"
#include "platform/MonotonicClock.h"

#include <QSettings>
#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace {

constexpr size_t kRecordReadRoom = 16421;
const std::string kBannerTop = "+" + std::string(76, '-') + "+";

void TraceException(const char* format, const std::exception& e)
{
    DebugTraceFmt(format, { typeid(e).name(), e.what() }, 2, false);
}

// The name of the current exception's kind, for the traces of the exports.
template <typename Body, typename Result> Result Guarded(const char* trace, Result failure, Body body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        TraceException(trace, e);
    } catch (...) {
        DebugTraceFmt(trace, { "unknown", "" }, 2, false);
    }
    return failure;
}

std::string ToUtf8(const std::string& text)
{
    const std::string encoded = AnsiToQString(text).toUtf8().toStdString();
    return encoded.empty() ? text : encoded;
}

} // namespace

TProtocolManager::TProtocolManager(const TGeneration& generation)
    : generation_(generation)
{
}

TProtocolManager::~TProtocolManager()
{
    sessions_.Clear();
}

std::string TProtocolManager::ReplacementPassword()
{
    QSettings settings("Tavrik", "ProtocolManagers");
    return settings.value("ReplacementPassword", "Hq7TzLw3Rm2XbN8vKc5PjD9sFy4Ga6Ue1Wi0Ot3Bx8Ne5Lu2Yr7Ck4Ms9Pd6Vh1Z")
        .toString()
        .toStdString();
}

// ---------------------------------------------------------------- exports

void TProtocolManager::SetupModule(tcpc* client, void* key, int32_t timeOut, TSerialCheckEvent onSerialCheck,
    TPasswordChangeEvent onPasswordChange, TProgressEvent onProgress, uint8_t rawAnswers, std::string& version)
{
    version = std::to_string(generation_.Number);
    Guarded("SetupModule Exception: %s %s", 0, [&] {
        DebugTrace(std::string(80, '-'), 0, false);
        DebugTraceFmt("SetupModule($%.8x, %d sec, $%.8x). This module manage version %s of serverd protocol.",
            { static_cast<uint32_t>(reinterpret_cast<uintptr_t>(client)), timeOut,
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(onSerialCheck.Code)), version },
            0, false);
        const TInternalPropRef item = sessions_.Add(key);
        item->Session.TimeOut = timeOut;
        if (client)
            item->TcpClient.emplace(client);
        item->SetCallbacks(onSerialCheck, onPasswordChange, onProgress);
        item->Session.RawAnswers = rawAnswers;
        std::memset(item->Session.Flags, 1, sizeof item->Session.Flags);
        item->Session.Protocol = ProtocolIndexFromName(version);
        item->SetAborted(false);
        return 0;
    });
}

void TProtocolManager::SetTimeOut(void* key, uint8_t kind, int32_t seconds)
{
    if (const TInternalPropRef item = Find(key); item && static_cast<TTimeOutKind>(kind) == TTimeOutKind::Read)
        item->Session.TimeOut = seconds;
}

TConnectionStatus TProtocolManager::StartSession(
    void* key, const std::string& login, const std::string& password, uint32_t rights)
{
    std::unique_lock<std::mutex> lock(loginLock_, std::defer_lock);
    if (generation_.LoginLock)
        lock.lock();
    return Guarded("StartSession exception %s %s", ConnectionStatus::UnknownError, [&] {
        const TInternalPropRef item = Find(key);
        return item ? Login(*item, login, password, rights) : ConnectionStatus::UnknownError;
    });
}

bool TProtocolManager::StopSession(void* key)
{
    return Guarded("StopSession exception %s %s", false, [&] {
        const TInternalPropRef item = Find(key);
        if (!item)
            return false;
        bool written = false;
        if (item->SessionOpen && !item->Aborted()) {
            std::string answer;
            TResponseCategory category = Category::Unknown;
            TSendOptions options;
            options.Wait = false;
            written = Send(*item, "QUIT", options, answer, category).Ok;
        }
        const std::string id = item->LogId();
        DebugWriteLog(id, kBannerTop, 0);
        DebugWriteLog(id, "|----------------------------- STOPPING SESSION -----------------------------|", 0);
        DebugWriteLog(id, "+" + std::string(76, '=') + "+", 0);
        sessions_.Remove(item.get());
        return written;
    });
}

bool TProtocolManager::SendCommand(void* key, const std::string& command, std::string& answer,
    TResponseCategory& category, bool traceAnswer, bool utf8)
{
    return Guarded("SendCommand exception %s %s", false, [&] {
        const TInternalPropRef item = Find(key);
        if (!item)
            return false;
        TSendOptions options;
        options.Decode = true;
        options.Trace = traceAnswer;
        options.ProgressAtEnd = true;
        options.Utf8 = utf8;
        return Send(*item, command, options, answer, category).Ok;
    });
}

bool TProtocolManager::GetResults(void* key, std::string& code, std::string& message, std::string& result)
{
    return Guarded("GetResults exception %s %s", false, [&] {
        const TInternalPropRef item = Find(key);
        if (!item || item->Results.Empty())
            return false;
        const std::string line = item->Results[0];
        GetKeyValue("Code_", line, code);
        GetKeyValue("Msg_", line, message);
        GetKeyValue("Result_", line, result);
        item->Results.Delete(0);
        return true;
    });
}

void TProtocolManager::GetLastCommError(void*, std::string& text)
{
    // The library keeps no communication error of its own: failures come back
    // as connection states and categories.
    text.clear();
}

bool TProtocolManager::SetSessionLevel(void* key, uint32_t rights)
{
    return Guarded("SetSessionLevel exception %s %s", false, [&] {
        const TInternalPropRef item = Find(key);
        if (item)
            item->Session.SessionLevel = rights;
        return item != nullptr;
    });
}

uint8_t TProtocolManager::SessionProperties(void* key, TSessionProperties& properties)
{
    return Guarded("SessionProperties exception %s %s", uint8_t { 0 }, [&] {
        const TInternalPropRef item = Find(key);
        if (!item)
            return uint8_t { 0 };
        properties = item->Properties();
        return uint8_t { item->SessionOpen };
    });
}

void TProtocolManager::Abort(void* key)
{
    Guarded("Abort Exception %s %s", 0, [&] {
        if (const TInternalPropRef item = Find(key)) {
            item->ClearCallbacks();
            item->SetAborted(true);
        }
        return 0;
    });
}

// ---------------------------------------------------------------- exchanges

void TProtocolManager::ExceptionToStatus(const std::exception& e, TExchangeResult& result, TInternalPropItem& item)
{
    result.Code = ConnectionStatus::UnknownError;
    if (const auto* failure = dynamic_cast<const ETcpFailure*>(&e)) {
        switch (failure->Kind()) {
        case TTcpFailureKind::ConnectTimeout:
            result.Code = ConnectionStatus::ConnectTimeout;
            break;
        case TTcpFailureKind::ConnectRefused:
            result.Code = ConnectionStatus::ConnectionRefused;
            break;
        case TTcpFailureKind::SocketError:
            result.Code = ConnectionStatus::SocketError;
            break;
        case TTcpFailureKind::NotConnected:
            result.Code = ConnectionStatus::Aborted;
            break;
        case TTcpFailureKind::ClosedGracefully:
            result.Code = ConnectionStatus::DisconnectedGracefully;
            break;
        case TTcpFailureKind::ReadTimeout:
            result.Code = ConnectionStatus::ReadTimeout;
            break;
        }
    }
    result.Ok = false;
    item.SetAborted(true);
}

TExchangeResult TProtocolManager::Send(TInternalPropItem& item, const std::string& command, const TSendOptions& options,
    std::string& answer, TResponseCategory& category, TBodySink* sink)
{
    TExchangeResult result { ConnectionStatus::Disconnected, false };
    if (item.Aborted() || !item.TcpClient)
        return result;
    try {
        category = Category::Unknown;
        std::string text = command;
        if (options.Utf8)
            text = ToUtf8(Trim(text));
        if (!options.Raw && text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
            // A line break would end the command early and start another one; the
            // refused text is not logged, as its second part escapes the masking.
            DebugWriteLog(
                item.LogId(), "Send: a command holding a carriage return, a line feed or a NUL was refused", 0);
            return { ConnectionStatus::Connected, false };
        }
        DebugWriteLog(item.LogId(), text, 2);
        if (text.empty())
            return result;
        const uint64_t start = platform::monotonicMs();
        if (item.Session.State == 1) {
            result = WriteTCPBinary(item, text, options.Raw);
        } else {
            try {
                item.TcpClient->WriteLn(text, ReadTimeOut(item));
                result = { ConnectionStatus::Connected, true };
            } catch (const std::exception& e) {
                ExceptionToStatus(e, result, item);
            }
            item.Session.Timing.LastCommand = text;
        }
        const uint64_t written = platform::monotonicMs();
        item.Session.Timing.SendTime = static_cast<int32_t>(written - start);
        if (result.Ok) {
            if (options.Wait)
                result = WaitForResponse(item, answer, category, options, sink);
            else
                result.Ok = !item.TcpClient->ClosedGracefully();
        }
        item.Session.Timing.WaitTime = static_cast<int32_t>(platform::monotonicMs() - written);
    } catch (const std::exception& e) {
        TraceException("Send exception %s %s.", e);
        result.Ok = false;
    }
    return result;
}

// The rest of a command cannot follow a record that is missing: the appliance
// would read another command, so the session ends here.
TExchangeResult TProtocolManager::SealFailed(TInternalPropItem& item)
{
    DebugTrace("WriteTCPBinary: a record could not be sealed", 2, false);
    item.SetAborted(true);
    return { ConnectionStatus::UnknownError, false };
}

TExchangeResult TProtocolManager::WriteTCPBinary(TInternalPropItem& item, const std::string& text, bool raw)
{
    std::vector<unsigned char> batch;
    TExchangeResult result = WriteTCPBinary(item, text, raw, batch);
    if (result.Ok && !batch.empty())
        result = FlushRecords(item, batch);
    if (result.Ok && item.Aborted())
        return { ConnectionStatus::Aborted, false };
    return result;
}

TExchangeResult TProtocolManager::FlushRecords(TInternalPropItem& item, std::vector<unsigned char>& batch)
{
    TExchangeResult result { ConnectionStatus::Connected, true };
    if (batch.empty())
        return result;
    try {
        item.TcpClient->WriteBytes(batch.data(), batch.size(), ReadTimeOut(item));
        batch.clear();
    } catch (const std::exception& e) {
        TraceException("WriteTCPBinary exception %s %s", e);
        result.Ok = false;
        ExceptionToStatus(e, result, item);
    }
    return result;
}

TExchangeResult TProtocolManager::WriteTCPBinary(
    TInternalPropItem& item, const std::string& text, bool raw, std::vector<unsigned char>& batch)
{
    TExchangeResult result { ConnectionStatus::Connected, false };
    const size_t R = pstreamh_pstream_recordsize(item.Stream);
    const size_t mac = pstreamh_pstream_maclen(item.Stream);
    const size_t room = R + 16 + mac;
    // The records go to the socket together, some at a time.
    batch.reserve(std::min(kRecordBatchBytes + room, batch.size() + (text.size() / std::max<size_t>(R, 9) + 1) * room));
    // The records sealed before a failure go out: their numbers are spent.
    const auto sealFailed = [&] {
        const TExchangeResult flushed = FlushRecords(item, batch);
        return flushed.Ok ? SealFailed(item) : flushed;
    };
    std::string chunk;
    size_t position = 0;
    while (position < text.size() && !item.Aborted()) {
        if (R <= 8)
            return sealFailed();
        const size_t rest = text.size() - position;
        const size_t take = std::min(rest, R - 8);
        chunk.clear();
        if (!raw)
            chunk += '\x01';
        chunk.append(text, position, take);
        if (rest <= R - 8 && !raw)
            chunk += "\r\n";
        if (!raw)
            chunk += '\0';
        position += take;
        const size_t at = batch.size();
        batch.resize(at + room);
        size_t length = room;
        int ok = 0;
        try {
            ok = cipherh_encrypt_buf(item.Stream, reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size(),
                batch.data() + at, &length);
        } catch (const std::exception& e) {
            TraceException("SEALIB_CipherhEncryptBuf exception %s %s", e);
        }
        if (!ok || length == 0) {
            batch.resize(at);
            return sealFailed();
        }
        batch.resize(at + length);
        result.Ok = true;
        if (batch.size() >= kRecordBatchBytes) {
            result = FlushRecords(item, batch);
            if (!result.Ok)
                return result;
        }
    }
    if (item.Aborted()) {
        const TExchangeResult flushed = FlushRecords(item, batch);
        return flushed.Ok ? TExchangeResult { ConnectionStatus::Aborted, false } : flushed;
    }
    return result;
}

uint64_t TProtocolManager::ReadDeadline(const TInternalPropItem& item) const
{
    return std::min(TTcpLineClient::DeadlineIn(ReadTimeOut(item)), item.LoginDeadline);
}

TExchangeResult TProtocolManager::AnswerTooLarge(TInternalPropItem& item, const char* what, uint64_t limit)
{
    DebugWriteLog(item.LogId(),
        std::string(what) + " of the answer holds more than " + std::to_string(limit) + " bytes: the session ends", 0);
    item.SetAborted(true);
    return { ConnectionStatus::UnknownError, false };
}

TExchangeResult TProtocolManager::Listen(TInternalPropItem& item, std::string_view& text, bool trace, uint64_t deadline)
{
    TExchangeResult result { ConnectionStatus::Connected, false };
    text = {};
    TTcpLineClient& client = *item.TcpClient;
    if (item.Session.State == 0) {
        if (item.Aborted())
            return result;
        try {
            item.PlainLine = client.ReadLn(deadline);
            text = item.PlainLine;
            if (trace)
                DebugWriteLog(item.LogId(), item.PlainLine, 1);
            result.Ok = !(client.ClosedGracefully() || client.ReadLnTimedOut() || item.Aborted());
        } catch (const std::exception& e) {
            TraceException("Listen exception B %s %s", e);
            ExceptionToStatus(e, result, item);
        }
        return result;
    }
    std::vector<unsigned char>& wire = item.RecordWire;
    std::vector<unsigned char>& plain = item.RecordPlain;
    wire.resize(kRecordReadRoom);
    plain.resize(kRecordReadRoom + 1);
    while (!item.Aborted()) {
        size_t n = pstreamh_pstream_recordsize(item.Stream) + pstreamh_pstream_maclen(item.Stream);
        if (const size_t c = pstreamh_pstream_blocklen(item.Stream))
            n = (n / c + 1) * c;
        if (n > wire.size()) {
            DebugTrace("Listen: the announced record size does not fit the read buffer", 2, false);
            item.SetAborted(true);
            return { ConnectionStatus::UnknownError, false };
        }
        try {
            client.ReadBytes(wire.data(), n, deadline);
        } catch (const std::exception& e) {
            TraceException("Listen exception A %s %s", e);
            ExceptionToStatus(e, result, item);
            return result;
        }
        size_t length = n;
        int opened = 0;
        try {
            opened = cipherh_decrypt_buf(item.Stream, wire.data(), n, plain.data(), &length);
        } catch (const std::exception& e) {
            TraceException("SEALIB_CipherhDecryptBuf exception %s %s", e);
        }
        if (opened != 1 || length < 1)
            return result;
        const unsigned char type = plain[0];
        const auto takeUpToZero = [&](size_t from, size_t count) {
            const auto* begin = reinterpret_cast<const char*>(plain.data() + from);
            const size_t room = std::min(count, length > from ? length - from : 0);
            text = std::string_view(begin, strnlen(begin, room));
        };
        bool isText = false;
        if (type == PSTREAM_REC_TEXT || (type == PSTREAM_REC_TEXT_LAST && generation_.LastRecordsResetSize)) {
            takeUpToZero(1, length - 1);
            isText = true;
        } else if ((type == PSTREAM_REC_DATA || type == PSTREAM_REC_DATA_LAST) && generation_.DataRecords) {
            const size_t announced = length >= 3 ? (size_t { plain[1] } << 8) | plain[2] : 0;
            takeUpToZero(3, announced);
            isText = true;
        }
        if (isText) {
            if ((type == PSTREAM_REC_TEXT_LAST || type == PSTREAM_REC_DATA_LAST) && generation_.LastRecordsResetSize)
                pstreamh_pstream_setblocksize(item.Stream, PSTREAM_DEFAULT_RECORD);
            if (trace)
                DebugWriteLog(item.LogId(), std::string(text), 1);
            result.Ok = !client.ClosedGracefully();
            return result;
        }
        int applied = 0;
        try {
            applied = pstreamh_pstream_setsetting(item.Stream, plain.data(), length);
        } catch (const std::exception& e) {
            TraceException("pstreamh_pstream_setsetting exception %s %s", e);
        }
        result.Ok = applied == 1;
        if (!result.Ok)
            return result;
    }
    text = {};
    return result;
}

void TProtocolManager::CategoryOfLostAnswer(TResponseCategory& category, const TExchangeResult& result)
{
    if (!SurvivesLostConnection(category))
        category = result.Code == ConnectionStatus::ReadTimeout ? Category::ReadTimeout : Category::ConnectionDropped;
}

std::string TProtocolManager::FinishAnswer(std::string answer, const TSendOptions& options) const
{
    if (options.Flatten)
        answer = MakePrintable(answer, true, true);
    answer = TrimRight(answer);
    if (options.Utf8 || generation_.AnswersAlwaysUtf8)
        answer = Utf8LinesToAnsi(answer);
    return answer;
}

namespace {

// Cuts what arrives into lines and finds the end of the answer: a first line
// whose category closes an answer, or a line "." followed by a status line.
class TAnswerAssembler {
public:
    TAnswerAssembler(std::string& body, TBodySink* sink)
        : body_(body)
        , sink_(sink)
    {
    }

    // Takes text in; true once the answer is complete.
    bool Feed(std::string_view text, TResponseCategory& category, const std::function<void(std::string_view)>& store)
    {
        pending_ += text;
        size_t from = scan_;
        for (size_t end; !done_ && (end = pending_.find("\r\n", from)) != std::string::npos; from = end + 2)
            TakeLine(from, end + 2, category, store);
        scan_ = from;
        // The previous line stays where it came; the bytes before it are
        // dropped once they are most of the buffer, so that few bytes move.
        live_ = havePrevious_ ? previousFrom_ : scan_;
        if (live_ > 0 && live_ >= 4 * (pending_.size() - live_)) {
            pending_.erase(0, live_);
            scan_ -= live_;
            previousFrom_ -= havePrevious_ ? live_ : 0;
            live_ = 0;
        }
        return done_;
    }
    const std::string& ClosingLine() const { return closing_; }
    // The bytes of the line not complete yet; the bytes held in memory (here
    // and by the sink); the bytes handed to the sink.
    size_t PartialLine() const { return pending_.size() - scan_; }
    size_t Held() const { return first_.size() + body_.size() + (pending_.size() - live_) + (sink_ ? sink_->Kept() : 0); }
    uint64_t Passed() const { return passed_; }
    // Everything received, for an answer that did not complete.
    std::string Received() const { return first_ + body_ + pending_.substr(live_); }

private:
    std::string_view Previous() const { return std::string_view(pending_).substr(previousFrom_, previousLen_); }
    // The line of pending_ from from to to (its CR LF included).
    void TakeLine(
        size_t from, size_t to, TResponseCategory& category, const std::function<void(std::string_view)>& store)
    {
        const std::string_view line = std::string_view(pending_).substr(from, to - from);
        const std::string_view bare = line.substr(0, line.size() - 2);
        if (!haveFirst_) {
            haveFirst_ = true;
            first_ = line;
            if (IsStatusLine(bare)) {
                category = CategoryOfLine(bare);
                store(bare);
                done_ = ResponseCategories[CategoryIndex(category)].EndsAnswer;
            }
            return;
        }
        if (havePrevious_ && Previous() == ".\r\n" && IsStatusLine(bare)) {
            closing_ = bare;
            done_ = true;
            return;
        }
        if (havePrevious_)
            Emit(Previous());
        previousFrom_ = from;
        previousLen_ = to - from;
        havePrevious_ = true;
    }
    void Emit(std::string_view line)
    {
        if (sink_) {
            sink_->Line(line);
            passed_ += line.size();
        } else
            body_ += line;
    }

    std::string& body_;
    TBodySink* sink_;
    // What came and is not taken yet: from live_ on, the previous line (a
    // line is handed on once the next one shows that it is no closing ".")
    // and the line not complete yet, from scan_ on.
    std::string pending_;
    size_t live_ = 0, scan_ = 0, previousFrom_ = 0, previousLen_ = 0;
    std::string first_, closing_;
    bool haveFirst_ = false, havePrevious_ = false, done_ = false;
    uint64_t passed_ = 0;
};

} // namespace

TExchangeResult TProtocolManager::WaitForResponse(TInternalPropItem& item, std::string& answer,
    TResponseCategory& category, const TSendOptions& options, TBodySink* sink)
{
    TExchangeResult result { ConnectionStatus::Connected, false };
    answer.clear();
    try {
        item.Results.Clear();
        std::string body;
        TAnswerAssembler assembler(body, sink);
        const auto store = [&](std::string_view line) { StoreStatusLine(item, line); };
        const bool plain = item.Session.State == 0;
        bool done = false;
        std::string_view text;
        std::string line;
        // The whole answer ends by one deadline, however its bytes come.
        const uint64_t deadline = ReadDeadline(item);
        do {
            result = Listen(item, text, options.Trace, deadline);
            // A read that failed brought no line, whose end would be made up.
            // A record's text goes to the assembler from where it was opened.
            if (plain && (result.Ok || !text.empty()))
                done = assembler.Feed(line.assign(text).append("\r\n"), category, store);
            else if (result.Ok || !text.empty())
                done = assembler.Feed(text, category, store);
            if (done)
                break;
            if (assembler.PartialLine() > kMaxAnswerLine)
                result = AnswerTooLarge(item, "A line", kMaxAnswerLine);
            else if (assembler.Held() > kMaxAnswerBytes)
                result = AnswerTooLarge(item, "The text", kMaxAnswerBytes);
            else if (assembler.Passed() > kMaxDownloadBytes)
                result = AnswerTooLarge(item, "The payload", kMaxDownloadBytes);
        } while (result.Ok && !item.Aborted());

        TTcpLineClient& client = *item.TcpClient;
        if (!result.Ok && result.Code == ConnectionStatus::Connected) {
            if (client.ReadLnTimedOut())
                result.Code = ConnectionStatus::ReadTimeout;
            else if (generation_.ClosedWaitIsUnknown)
                result.Code = ConnectionStatus::UnknownError;
        }
        if (client.ClosedGracefully() || client.ReadLnTimedOut() || item.Aborted())
            CategoryOfLostAnswer(category, result);
        if (!done) {
            answer = assembler.Received();
            return result;
        }
        if (!assembler.ClosingLine().empty()) {
            if (!options.Trace)
                DebugWriteLog(item.LogId(), assembler.ClosingLine(), 1);
            StoreStatusLine(item, assembler.ClosingLine());
        }
        if (options.Decode && !DecodeDownload(body))
            category = Category::Error;
        answer = FinishAnswer(std::move(body), options);
        if (options.ProgressAtEnd)
            ReportProgress(item, 0, 0);
    } catch (const std::exception& e) {
        TraceException("WaitForResponse exception: %s %s", e);
        result = { ConnectionStatus::UnknownError, false };
    }
    return result;
}

void TProtocolManager::StoreStatusLine(TInternalPropItem& item, std::string_view line)
{
    item.Results.Add(ResultLineOf(line));
}

void TProtocolManager::ReportProgress(TInternalPropItem& item, int64_t position, int64_t total)
{
    const TProgressEvent progress = item.Progress();
    if (progress.Code && total >= 0 && !item.Aborted())
        progress.Code(progress.Data, item.TcpClient ? item.TcpClient->Client() : nullptr, item.Key, position, total);
}
