#include "firewall/modules/Comm/src/LineProtocol.h"

#include "firewall/modules/Comm/src/MiscFunc.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <typeinfo>

namespace {

bool IsDotLine(std::string_view line)
{
    return Trim(line) == ".";
}

} // namespace

void TLineProtocol::TimeOutCode(TInternalPropItem& item, TExchangeResult& result)
{
    if (!result.Ok && result.Code == ConnectionStatus::Connected && item.TcpClient->ReadLnTimedOut())
        result.Code = ConnectionStatus::ReadTimeout;
}

TExchangeResult TLineProtocol::ListenLine(TInternalPropItem& item, std::string& line, bool trace, uint64_t deadline)
{
    if (item.Session.State == 0) {
        item.PendingText.clear();
        std::string_view text;
        const TExchangeResult result = Listen(item, text, trace, deadline);
        line.assign(text);
        return result;
    }
    TExchangeResult result { ConnectionStatus::Connected, true };
    size_t end;
    while ((end = item.PendingText.find("\r\n")) == std::string::npos) {
        if (item.PendingText.size() > kMaxAnswerLine) {
            line.clear();
            item.PendingText.clear();
            return AnswerTooLarge(item, "A line", kMaxAnswerLine);
        }
        std::string_view text;
        result = Listen(item, text, trace, deadline);
        item.PendingText += text;
        if (!result.Ok) {
            line = std::move(item.PendingText);
            item.PendingText.clear();
            return result;
        }
    }
    line = item.PendingText.substr(0, end + 2);
    item.PendingText.erase(0, end + 2);
    return result;
}

TExchangeResult TLineProtocol::WaitForResponse(
    TInternalPropItem& item, std::string& answer, TResponseCategory& category, const TSendOptions& options, TBodySink*)
{
    TExchangeResult result { ConnectionStatus::Connected, false };
    try {
        item.Results.Clear();
        const bool plain = item.Session.State == 0;
        // The whole answer ends by one deadline, however its bytes come.
        const uint64_t deadline = ReadDeadline(item);
        std::string line;
        result = ListenLine(item, line, options.Trace, deadline);
        category = CategoryOfLine(line);
        const bool openingStored = category == Category::Warnings || category == Category::Errors;
        if (openingStored)
            StoreStatusLine(item, TrimRight(line));
        TimeOutCode(item, result);
        bool body = false;
        if (result.Ok && options.Decode && IsMultiLineResponse(line)) {
            body = true;
            answer.clear();
            int64_t count = 0;
            bool payload = false;
            do {
                result = ListenLine(item, line, options.Trace, deadline);
                if (line.find("\r\n") != std::string::npos && options.ProgressAtEnd)
                    ReportProgress(item, ++count, 0);
                std::string format;
                int64_t crc = 0;
                if (GetKeyValue("format", line, format) && format == "base64"
                    && GetKeyInt64("crc", line, true, crc, 0xFFFFFFFF)) {
                    TPayloadDecoder decoder;
                    decoder.Start(line);
                    result.Ok = GetDataFromHost(item, {}, options.Trace, decoder, kMaxAnswerBytes, deadline);
                    if (decoder.Verified())
                        answer = Utf8LinesToAnsi(std::string(decoder.Bytes().begin(), decoder.Bytes().end()));
                    else
                        category
                            = Category::Error; // as the later generations: a payload that fails its check is refused
                    payload = true;
                    break;
                }
                if (!IsDotLine(line) || item.Session.RawAnswers)
                    answer += plain ? line + "\r\n" : line;
                if (answer.size() > kMaxAnswerBytes) {
                    line.clear();
                    result = AnswerTooLarge(item, "The text", kMaxAnswerBytes);
                }
            } while (!IsDotLine(line) && !item.Aborted() && result.Ok);
            TimeOutCode(item, result);
            if (IsDotLine(line) || payload) {
                result = ListenLine(item, line, options.Trace, deadline);
                if (!IsStatusLine(TrimRight(line)))
                    DebugWriteLog(item.LogId(), "#Invalid line: \"" + TrimRight(line) + "\"", 1);
                TimeOutCode(item, result);
            }
        }
        bool kept = false;
        if (!Trim(line).empty()) {
            const std::string status = TrimRight(line);
            if (body || !openingStored)
                StoreStatusLine(item, status);
            if (SurvivesLostConnection(CategoryOfLine(status))) {
                kept = true;
                answer = status;
                item.SessionOpen = false;
            }
        }
        if (options.ProgressAtEnd)
            ReportProgress(item, 0, 0);
        if (kept || item.TcpClient->ClosedGracefully() || item.TcpClient->ReadLnTimedOut() || item.Aborted()) {
            category = CategoryOfLine(answer);
            CategoryOfLostAnswer(category, result);
        } else if (category == Category::Unknown) {
            category = CategoryOfLine(line);
        }
        if (item.Aborted())
            answer.clear();
        else if (options.Flatten)
            answer = Utf8LinesToAnsi(Trim(MakePrintable(answer, true, true)));
        else
            answer = Utf8LinesToAnsi(TrimRight(answer));
    } catch (const std::exception& e) {
        DebugTraceFmt("WaitForResponse exception: %s %s", { typeid(e).name(), e.what() }, 2, false);
        result = { ConnectionStatus::UnknownError, false };
    }
    return result;
}

bool TLineProtocol::GetDataFromHost(TInternalPropItem& item, std::string text, bool trace, TPayloadDecoder& decoder,
    uint64_t limit, uint64_t deadline)
{
    try {
        int64_t bytes = 0;
        TExchangeResult result { ConnectionStatus::Connected, true };
        while (!IsDotLine(text)) {
            if (!text.empty()) {
                decoder.AddLine(text);
                bytes += static_cast<int64_t>(TrimRight(text).size());
                if (static_cast<uint64_t>(bytes) > limit) {
                    AnswerTooLarge(item, "The payload", limit);
                    return false;
                }
                ReportProgress(item, bytes, 0);
            }
            if (!result.Ok || item.Aborted())
                return false;
            result = ListenLine(item, text, trace, deadline);
        }
        return true;
    } catch (const std::exception& e) {
        DebugTraceFmt("GetDataFromHost Exception: %s %s", { typeid(e).name(), e.what() }, 2, false);
        return false;
    }
}

bool TLineProtocol::DownloadFile(TInternalPropItem& item, const std::string& command, const TPath& localFile,
    uint8_t mode, std::string& answer, TResponseCategory& category, bool trace)
{
    TSendOptions options;
    options.Trace = trace;
    options.ProgressAtEnd = true;
    // The download is one answer: its body ends by the deadline of its wait.
    const uint64_t deadline = ReadDeadline(item);
    TExchangeResult result = Send(item, command, options, answer, category);
    if (!result.Ok || category != Category::Download)
        return result.Ok;
    std::string header;
    result = ListenLine(item, header, trace, deadline);
    TPayloadDecoder decoder;
    if (!result.Ok || !decoder.Start(header))
        return result.Ok;
    TDownloadTarget target(localFile, mode);
    target.Attach(decoder);
    if (!GetDataFromHost(item, {}, trace, decoder, kMaxDownloadBytes, deadline))
        return false;
    std::string closing;
    result = ListenLine(item, closing, trace, deadline);
    if (IsStatusLine(TrimRight(closing)))
        StoreStatusLine(item, TrimRight(closing));
    if (!decoder.Verified()) {
        // A payload that fails its check is never written.
        category = Category::DownloadCrcError;
        return result.Ok;
    }
    target.Commit(decoder);
    return result.Ok;
}
