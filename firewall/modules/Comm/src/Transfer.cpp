// Uploads of texts and files and downloads into local files, in the payload form.
#include "firewall/modules/Comm/src/MiscFunc.h"
#include "firewall/modules/Comm/src/Payload.h"
#include "firewall/modules/Comm/src/Protocol.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"

#include <QSaveFile>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

namespace {

// The bytes of a download written between two starts of their write-back.
constexpr int64_t kWriteBackBytes = int64_t { 1 } << 20;

template <typename Body> bool GuardedTransfer(const char* trace, Body body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        DebugTraceFmt(trace, { typeid(e).name(), e.what() }, 2, false);
    }
    return false;
}

// A download's body: the payload decoded as it arrives; a body that is no
// payload is kept as text.
class TDownloadSink : public TBodySink {
public:
    explicit TDownloadSink(TDownloadTarget& target) { target.Attach(decoder_); }
    void Line(std::string_view line) override
    {
        if (!first_) {
            first_ = true;
            if (decoder_.Start(line))
                return;
        }
        if (decoder_.Started())
            decoder_.AddLine(line);
        else
            text_ += line;
    }
    size_t Kept() const override { return text_.size(); }
    const TPayloadDecoder& Decoder() const { return decoder_; }
    std::string& Text() { return text_; }

private:
    bool first_ = false;
    TPayloadDecoder decoder_;
    std::string text_;
};

TSendOptions UploadOptions(bool trace)
{
    TSendOptions options;
    options.Trace = trace;
    options.ProgressAtEnd = true;
    return options;
}

} // namespace

bool TProtocolManager::SendStrings(void* key, const std::string& command, const TStringList* lines, std::string& answer,
    uint8_t& category, bool traceAnswer)
{
    category = 0;
    return GuardedTransfer("SendStrings exception %s %s", [&] {
        TInternalPropItem* item = Find(key);
        if (!item || !lines)
            return false;
        const TExchangeResult result = Send(*item, command, UploadOptions(traceAnswer), answer, category);
        if (result.Ok && category == Category::Upload)
            return UploadLines(*item, *lines, answer, category, traceAnswer);
        return result.Ok;
    });
}

bool TProtocolManager::SendFiles(void* key, const std::string& command, const TStringList* fileNames,
    std::string& answer, uint8_t& category, bool traceAnswer)
{
    category = 0;
    return GuardedTransfer("SendDataToHost exception %s %s", [&] {
        TInternalPropItem* item = Find(key);
        if (!item || !fileNames || fileNames->Empty())
            return false;
        // Every file must be readable before the appliance is asked to take
        // them: an upload that cannot follow its command leaves it waiting.
        for (const std::string& name : *fileNames) {
            if (!std::ifstream(name, std::ios::binary)) {
                DebugTraceFmt("SendFiles: %s cannot be read", { name }, 2, false);
                category = Category::FileDoesNotExist;
                return false;
            }
        }
        const TExchangeResult result = Send(*item, command, UploadOptions(traceAnswer), answer, category);
        if (!result.Ok || category != Category::Upload)
            return result.Ok;
        bool ok = true;
        for (const std::string& name : *fileNames) {
            if (generation_.ClearCategoryPerFile)
                category = 0;
            ok = UploadFile(*item, name, answer, category, traceAnswer);
            if (!ok)
                break;
        }
        return ok;
    });
}

bool TProtocolManager::GetFile(void* key, const std::string& command, const std::string& localFile, uint8_t extraOption,
    std::string& answer, uint8_t& category, bool traceAnswer)
{
    category = 0;
    return GuardedTransfer("GetFile exception %s %s", [&] {
        TInternalPropItem* item = Find(key);
        if (!item || command.empty() || localFile.empty())
            return false;
        return DownloadFile(*item, command, localFile, extraOption, answer, category, traceAnswer);
    });
}

bool TProtocolManager::UploadPayload(TInternalPropItem& item, uint32_t crc, int64_t total,
    const std::function<std::string()>& next, std::string& answer, TResponseCategory& category, bool trace)
{
    std::string header = PayloadHeader(crc);
    // The records of several lines go to the socket together.
    std::vector<unsigned char> batch;
    int64_t done = 0;
    while (!item.Aborted()) {
        const std::string block = next();
        if (block.empty())
            break;
        std::string line = EncodeBase64Block(block.data(), block.size());
        if (!header.empty()) {
            line.insert(0, header);
            header.clear();
        }
        if (!WriteTCPBinary(item, line, false, batch).Ok)
            return false;
        done += static_cast<int64_t>(block.size());
        ReportProgress(item, done, total);
    }
    if (item.Aborted()) {
        FlushRecords(item, batch);
        return false;
    }
    ReportProgress(item, total, total);
    if (!WriteTCPBinary(item, header + ".", false, batch).Ok || !FlushRecords(item, batch).Ok)
        return false;
    return WaitForResponse(item, answer, category, UploadOptions(trace), nullptr).Ok;
}

bool TProtocolManager::UploadLines(
    TInternalPropItem& item, const TStringList& lines, std::string& answer, TResponseCategory& category, bool trace)
{
    return GuardedTransfer("SendStringListToHost Exception: %s %s", [&] {
        if (item.Aborted())
            return false;
        const std::string lf = ReplaceAllText("\r\n", "\n", lines.Text());
        std::string text = AnsiToQString(lf).toUtf8().toStdString();
        if (text.empty())
            text = lf;
        size_t position = 0;
        const auto next = [&] {
            const std::string block = text.substr(position, kPayloadBlockSize);
            position += block.size();
            return block;
        };
        return UploadPayload(
            item, Crc32OfString(text), static_cast<int64_t>(text.size()), next, answer, category, trace);
    });
}

bool TProtocolManager::UploadFile(
    TInternalPropItem& item, const std::string& fileName, std::string& answer, TResponseCategory& category, bool trace)
{
    try {
        if (item.Aborted())
            return false;
        int64_t size = 0;
        const uint32_t crc = Crc32OfFile(fileName, size);
        std::ifstream file(fileName, std::ios::binary);
        if (!file)
            throw std::runtime_error("cannot open " + fileName);
        const auto next = [&] {
            std::string block(kPayloadBlockSize, '\0');
            file.read(block.data(), static_cast<std::streamsize>(block.size()));
            if (file.bad())
                throw std::runtime_error("cannot read " + fileName);
            block.resize(static_cast<size_t>(file.gcount()));
            return block;
        };
        return UploadPayload(item, crc, size, next, answer, category, trace);
    } catch (const std::exception& e) {
        DebugTraceFmt("SendDataToHost exception %s %s", { typeid(e).name(), e.what() }, 2, false);
        // Part of the payload may be out: the appliance would take what follows as its rest.
        item.SetAborted(true);
        category = 0;
        return false;
    }
}

bool TProtocolManager::DownloadFile(TInternalPropItem& item, const std::string& command, const std::string& localFile,
    uint8_t mode, std::string& answer, TResponseCategory& category, bool trace)
{
    TSendOptions options;
    options.Trace = trace;
    options.ProgressAtEnd = true;
    TDownloadTarget target(localFile, mode);
    TDownloadSink sink(target);
    const TExchangeResult result = Send(item, command, options, answer, category, &sink);
    if (!sink.Text().empty())
        answer = FinishAnswer(std::move(sink.Text()), options);
    if (!result.Ok || category != Category::Download || !sink.Decoder().Started())
        return result.Ok;
    if (!sink.Decoder().Verified()) {
        category = Category::DownloadCrcError;
        return result.Ok;
    }
    target.Commit(sink.Decoder());
    return result.Ok;
}

TDownloadTarget::TDownloadTarget(std::string localFile, uint8_t mode)
    : localFile_(std::move(localFile))
    , mode_(mode)
{
}

// A file not committed is removed with its temporary file; the local file stays as it was.
TDownloadTarget::~TDownloadTarget() = default;

void TDownloadTarget::Attach(TPayloadDecoder& decoder)
{
    if (mode_ != 1)
        decoder.SetSink([this](const unsigned char* bytes, size_t count) { Write(bytes, count); });
}

void TDownloadTarget::Write(const unsigned char* bytes, size_t count)
{
    if (mode_ != 0 || failed_ || count == 0)
        return;
    if (!file_) {
        file_ = std::make_unique<QSaveFile>(QString::fromStdString(localFile_));
        failed_ = !file_->open(QIODevice::WriteOnly);
    }
    failed_ = failed_
        || file_->write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(count))
            != static_cast<qint64>(count);
    written_ += static_cast<int64_t>(count);
    if (!failed_ && written_ - writeBackFrom_ >= kWriteBackBytes)
        StartWriteBack();
}

void TDownloadTarget::StartWriteBack()
{
    failed_ = !file_->flush();
    // Only a head start for the disk: whatever fails to be written is
    // reported by the flush of the commit.
    if (!failed_)
        sync_file_range(file_->handle(), writeBackFrom_, written_ - writeBackFrom_, SYNC_FILE_RANGE_WRITE);
    writeBackFrom_ = written_;
}

void TDownloadTarget::Commit(const TPayloadDecoder& decoder)
{
    if (decoder.Size() == 0 || mode_ > 1)
        return;
    if (mode_ == 1) {
        const std::vector<unsigned char>& bytes = decoder.Bytes();
        const char* data = reinterpret_cast<const char*>(bytes.data());
        TStringList lines;
        lines.SetTextStr(Utf8LinesToAnsi(std::string_view(data, strnlen(data, bytes.size()))));
        const std::string text = lines.Text();
        file_ = std::make_unique<QSaveFile>(QString::fromStdString(localFile_));
        failed_ = !file_->open(QIODevice::WriteOnly)
            || file_->write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size());
    }
    if (failed_ || !file_ || !file_->commit())
        throw std::runtime_error("cannot write " + localFile_);
}
