// Uploads of texts and files and downloads into local files, in the payload form.
#include "firewall/modules/Comm/src/MiscFunc.h"
#include "firewall/modules/Comm/src/Payload.h"
#include "firewall/modules/Comm/src/Protocol.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"

#include <QSaveFile>

#include <fcntl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

// The bytes of a download handed to its writer at once, and how many such
// blocks may wait for it (so that memory stays flat whatever the size).
constexpr size_t kWriterBlock = size_t { 128 } << 10;
constexpr size_t kWriterBlocksWaiting = 4;
// The bytes of a download written between two starts of their write-back.
constexpr int64_t kWriteBackBytes = int64_t { 256 } << 10;
// The bytes of a download written where they arrive; a longer download hands
// the rest to a thread of its own, so that the disk never holds back its
// records.
constexpr int64_t kDirectBytes = int64_t { 4 } << 20;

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
    TResponseCategory& category, bool traceAnswer)
{
    category = Category::Unknown;
    return GuardedTransfer("SendStrings exception %s %s", [&] {
        const TInternalPropRef item = Find(key);
        if (!item || !lines)
            return false;
        const TExchangeResult result = Send(*item, command, UploadOptions(traceAnswer), answer, category);
        if (result.Ok && category == Category::Upload)
            return UploadLines(*item, *lines, answer, category, traceAnswer);
        return result.Ok;
    });
}

bool TProtocolManager::SendFiles(void* key, const std::string& command, const std::vector<TPath>* files,
    std::string& answer, TResponseCategory& category, bool traceAnswer)
{
    category = Category::Unknown;
    return GuardedTransfer("SendDataToHost exception %s %s", [&] {
        const TInternalPropRef item = Find(key);
        if (!item || !files || files->empty())
            return false;
        // Every file must be readable before the appliance is asked to take
        // them: an upload that cannot follow its command leaves it waiting.
        for (const TPath& name : *files) {
            if (!std::ifstream(name.Bytes(), std::ios::binary)) {
                DebugTraceFmt("SendFiles: %s cannot be read", { PathToAnsi(name) }, 2, false);
                category = Category::FileDoesNotExist;
                return false;
            }
        }
        const TExchangeResult result = Send(*item, command, UploadOptions(traceAnswer), answer, category);
        if (!result.Ok || category != Category::Upload)
            return result.Ok;
        bool ok = true;
        for (const TPath& name : *files) {
            if (generation_.ClearCategoryPerFile)
                category = Category::Unknown;
            ok = UploadFile(*item, name, answer, category, traceAnswer);
            if (!ok)
                break;
        }
        return ok;
    });
}

bool TProtocolManager::GetFile(void* key, const std::string& command, const TPath& localFile, uint8_t extraOption,
    std::string& answer, TResponseCategory& category, bool traceAnswer)
{
    category = Category::Unknown;
    return GuardedTransfer("GetFile exception %s %s", [&] {
        const TInternalPropRef item = Find(key);
        if (!item || command.empty() || localFile.empty())
            return false;
        try {
            return DownloadFile(*item, command, localFile, extraOption, answer, category, traceAnswer);
        } catch (const EDownloadNotWritten& e) {
            // Never a success for the caller: its results tell the local
            // file's reason, not the appliance's answers (which were).
            category = Category::Error;
            answer = e.what();
            std::replace(answer.begin(), answer.end(), '"', '\'');
            item->Results.Clear();
            item->Results.Add("Result_=" + std::to_string(ResponseNumberOf(category)) + " Code_= Msg_=\"" + answer
                              + "\"");
            return false;
        }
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
    TInternalPropItem& item, const TPath& fileName, std::string& answer, TResponseCategory& category, bool trace)
{
    try {
        if (item.Aborted())
            return false;
        int64_t size = 0;
        const uint32_t crc = Crc32OfFile(fileName, size);
        std::ifstream file(fileName.Bytes(), std::ios::binary);
        if (!file)
            throw std::runtime_error("cannot open " + PathToAnsi(fileName));
        const auto next = [&] {
            std::string block(kPayloadBlockSize, '\0');
            file.read(block.data(), static_cast<std::streamsize>(block.size()));
            if (file.bad())
                throw std::runtime_error("cannot read " + PathToAnsi(fileName));
            block.resize(static_cast<size_t>(file.gcount()));
            return block;
        };
        return UploadPayload(item, crc, size, next, answer, category, trace);
    } catch (const std::exception& e) {
        DebugTraceFmt("SendDataToHost exception %s %s", { typeid(e).name(), e.what() }, 2, false);
        // Part of the payload may be out: the appliance would take what follows as its rest.
        item.SetAborted(true);
        category = Category::Unknown;
        return false;
    }
}

bool TProtocolManager::DownloadFile(TInternalPropItem& item, const std::string& command, const TPath& localFile,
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

// Writes the blocks handed to it into the temporary file while the records
// still arrive: the first kDirectBytes at once, on the caller's thread (a
// small download costs no hand-over between threads), the rest on a thread
// of its own. It starts the disk's write-back as it goes so that the flush
// of the commit has little left to wait for. Whatever fails to be written is
// remembered and reported by Finish.
class TDownloadTarget::TFileWriter {
public:
    explicit TFileWriter(QSaveFile& file)
        : file_(file)
    {
    }
    // Without Finish, the blocks still waiting are dropped.
    ~TFileWriter()
    {
        if (!thread_.joinable())
            return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            waiting_.clear();
        }
        changed_.notify_all();
        thread_.join();
    }
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;

    // Takes bytes; false once writing failed (nothing more is worth taking).
    bool Add(const unsigned char* bytes, size_t count)
    {
        while (count > 0) {
            if (filling_.capacity() == 0)
                filling_.reserve(kWriterBlock);
            const size_t part = std::min(count, kWriterBlock - filling_.size());
            filling_.insert(filling_.end(), bytes, bytes + part);
            bytes += part;
            count -= part;
            if (filling_.size() == kWriterBlock && !Hand())
                return false;
        }
        return true;
    }

    // Writes what is left and waits for it; true when every byte was written.
    bool Finish()
    {
        if (!filling_.empty() && !Hand())
            return false;
        if (!thread_.joinable())
            return !failed_;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return (waiting_.empty() && !busy_) || failed_; });
        return !failed_;
    }

private:
    // Writes the block being filled, or hands it to the thread, waiting while
    // too many wait.
    bool Hand()
    {
        if (!thread_.joinable()) {
            if (direct_ + static_cast<int64_t>(filling_.size()) <= kDirectBytes) {
                direct_ += static_cast<int64_t>(filling_.size());
                failed_ = !Write(filling_);
                filling_.clear();
                return !failed_;
            }
            thread_ = std::thread([this] { Run(); });
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_.size() < kWriterBlocksWaiting || failed_; });
        if (failed_)
            return false;
        waiting_.push_back(std::move(filling_));
        filling_.clear();
        if (!spare_.empty()) {
            filling_.swap(spare_.back());
            spare_.pop_back();
            filling_.clear();
        }
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    void Run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_)
                return;
            std::vector<unsigned char> block = std::move(waiting_.front());
            waiting_.pop_front();
            if (failed_)
                continue;
            busy_ = true;
            lock.unlock();
            const bool written = Write(block);
            lock.lock();
            busy_ = false;
            failed_ = failed_ || !written;
            spare_.push_back(std::move(block));
            changed_.notify_all();
        }
    }

    bool Write(const std::vector<unsigned char>& block)
    {
        const auto count = static_cast<qint64>(block.size());
        if (file_.write(reinterpret_cast<const char*>(block.data()), count) != count)
            return false;
        written_ += count;
        if (written_ - writeBackFrom_ < kWriteBackBytes)
            return true;
        if (!file_.flush())
            return false;
        // Only a head start for the disk: whatever fails to be written is
        // reported by the flush of the commit.
        sync_file_range(file_.handle(), writeBackFrom_, written_ - writeBackFrom_, SYNC_FILE_RANGE_WRITE);
        writeBackFrom_ = written_;
        return true;
    }

    QSaveFile& file_;
    std::vector<unsigned char> filling_; // the caller's alone
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<unsigned char>> waiting_;
    std::vector<std::vector<unsigned char>> spare_;
    bool busy_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    int64_t direct_ = 0;  // written on the caller's thread
    int64_t written_ = 0; // the writing thread's alone: the caller's, then the writer's
    int64_t writeBackFrom_ = 0;
    std::thread thread_; // started once the caller's part is written
};

TDownloadTarget::TDownloadTarget(TPath localFile, uint8_t mode)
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
        file_ = std::make_unique<QSaveFile>(PathToQString(localFile_));
        failed_ = !file_->open(QIODevice::WriteOnly);
        if (failed_)
            return;
        writer_ = std::make_unique<TFileWriter>(*file_);
    }
    failed_ = !writer_->Add(bytes, count);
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
        file_ = std::make_unique<QSaveFile>(PathToQString(localFile_));
        failed_ = !file_->open(QIODevice::WriteOnly)
            || file_->write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size());
    }
    failed_ = failed_ || (writer_ && !writer_->Finish());
    writer_.reset();
    if (failed_ || !file_ || !file_->commit())
        throw EDownloadNotWritten("Cannot write " + PathToAnsi(localFile_)
                                  + (file_ ? ": " + QStringToAnsi(file_->errorString()) : std::string()));
}
