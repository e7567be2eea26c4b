#pragma once

// The protocol manager of one generation of the administration protocol: the
// exports, the exchange routines under them (Send, WriteTCPBinary, Listen,
// WaitForResponse), the login and the transfers. The four generations share
// this class; TGeneration holds what sets them apart, and generations 1 and 2
// read their answers line by line (TLineProtocol).

#include "firewall/modules/Comm/src/CommDef.h"
#include "firewall/modules/Comm/src/DefResultCode.h"
#include "firewall/modules/Comm/src/OInternProp.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

// An exchange result: a connection state and whether the exchange reached its end.
struct TExchangeResult {
    TConnectionStatus Code = ConnectionStatus::Connected;
    bool Ok = false;
};

struct TSendOptions {
    bool Raw = false; // one protected record, no framing
    bool Wait = true; // read the answer
    bool Flatten = false; // answer as one printable 7-bit line
    bool Decode = false; // a payload body becomes its bytes
    bool Trace = false; // the answer lines go to the debug log
    bool ProgressAtEnd = false; // progress (0, 0) once the answer is read
    bool Utf8 = true; // the command is trimmed and sent as UTF-8; answers converted back
};

// What an answer from the appliance may hold, so that a peer that never ends
// a line or an answer cannot take all memory or disk: the longest line (a
// base64 line of a block is 16,216 characters), an answer kept in memory,
// and the payload text of a download that goes to a file.
constexpr size_t kMaxAnswerLine = size_t { 1 } << 20;
constexpr size_t kMaxAnswerBytes = size_t { 64 } << 20;
constexpr uint64_t kMaxDownloadBytes = uint64_t { 4 } << 30;

// Receives the body lines of an answer (each with its CR LF) instead of the
// answer text, so that a large download is decoded as it arrives.
class QSaveFile;
class TPayloadDecoder;

// A download that arrived whole but that its local file did not take.
class EDownloadNotWritten : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a download goes. Mode 0: its bytes are written as they are decoded
// into a temporary file beside the local file, which replaces the local file
// only once the payload checked; the file is written on a thread of its own,
// so that the disk's part overlaps the receipt. Mode 1: the text, converted
// from UTF-8 lines, is written once it checked; other modes write nothing.
class TDownloadTarget {
public:
    TDownloadTarget(TPath localFile, uint8_t mode);
    ~TDownloadTarget();
    TDownloadTarget(const TDownloadTarget&) = delete;
    TDownloadTarget& operator=(const TDownloadTarget&) = delete;

    // Makes the decoder hand its bytes over (modes other than 1).
    void Attach(TPayloadDecoder& decoder);
    // After a payload that checked: the local file written (nothing for an
    // empty download); throws EDownloadNotWritten when it cannot be written.
    void Commit(const TPayloadDecoder& decoder);

private:
    class TFileWriter;
    void Write(const unsigned char* bytes, size_t count);

    TPath localFile_;
    uint8_t mode_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<TFileWriter> writer_; // declared after file_: stops before it goes
    bool failed_ = false;
};

class TBodySink {
public:
    virtual ~TBodySink() = default;
    virtual void Line(std::string_view line) = 0;
    // The bytes of the lines it keeps in memory.
    virtual size_t Kept() const = 0;
};

// What record types carry text, and how a generation's login and answers differ.
struct TGeneration {
    int Number; // 1 to 4: the version text and the stream's protocol version
    bool LoginLock; // logins of one library never overlap
    bool LockEverySealibCall; // the sealib lock covers every sealib call of the login, not only the signature check
    bool RefusalsAreUnknown; // a refused serial or password change ends with 13
    bool DataRecords; // records of types 4 and 6 carry text
    bool LastRecordsResetSize; // types 5 (and 6) carry text and set the record size back to 512
    bool AnswersAlwaysUtf8; // every answer is converted from UTF-8
    bool ClosedWaitIsUnknown; // a wait that ends early without a time-out gives 13
    bool ClearCategoryPerFile; // SendFiles clears the category before each file
};

class TProtocolManager {
public:
    explicit TProtocolManager(const TGeneration& generation);
    virtual ~TProtocolManager();
    TProtocolManager(const TProtocolManager&) = delete;
    TProtocolManager& operator=(const TProtocolManager&) = delete;

    // ---- Exports
    void SetupModule(tcpc* client, void* key, int32_t timeOut, TSerialCheckEvent onSerialCheck,
        TPasswordChangeEvent onPasswordChange, TProgressEvent onProgress, uint8_t rawAnswers, std::string& version);
    void SetTimeOut(void* key, uint8_t kind, int32_t seconds);
    TConnectionStatus StartSession(void* key, const std::string& login, const std::string& password, uint32_t rights);
    bool StopSession(void* key);
    bool SendCommand(void* key, const std::string& command, std::string& answer, TResponseCategory& category,
        bool traceAnswer, bool utf8);
    bool SendStrings(void* key, const std::string& command, const TStringList* lines, std::string& answer,
        TResponseCategory& category, bool traceAnswer);
    bool SendFiles(void* key, const std::string& command, const std::vector<TPath>* files, std::string& answer,
        TResponseCategory& category, bool traceAnswer);
    bool GetFile(void* key, const std::string& command, const TPath& localFile, uint8_t extraOption,
        std::string& answer, TResponseCategory& category, bool traceAnswer);
    bool GetResults(void* key, std::string& code, std::string& message, std::string& result);
    void GetLastCommError(void* key, std::string& text);
    bool SetSessionLevel(void* key, uint32_t rights);
    uint8_t SessionProperties(void* key, TSessionProperties& properties);
    void Abort(void* key);

    // The replacement password a login proves while it carries out a demanded
    // change: the setting "ReplacementPassword" of the protocol managers.
    static std::string ReplacementPassword();

protected:
    // ---- Exchanges
    TExchangeResult Send(TInternalPropItem& item, const std::string& command, const TSendOptions& options,
        std::string& answer, TResponseCategory& category, TBodySink* sink = nullptr);
    TExchangeResult WriteTCPBinary(TInternalPropItem& item, const std::string& text, bool raw);
    // As WriteTCPBinary, the sealed records kept in batch after those already
    // there; they go to the socket each time the batch reaches
    // kRecordBatchBytes, the rest with FlushRecords. Ok once the text is sealed.
    TExchangeResult WriteTCPBinary(
        TInternalPropItem& item, const std::string& text, bool raw, std::vector<unsigned char>& batch);
    TExchangeResult FlushRecords(TInternalPropItem& item, std::vector<unsigned char>& batch);
    static constexpr size_t kRecordBatchBytes = 65536;
    TExchangeResult SealFailed(TInternalPropItem& item);
    // The next text: in the plain state one line, in the stream state the text
    // of the next text record; its reads end by the deadline. The text stays
    // where it was read (the item's line or record) until the next read.
    TExchangeResult Listen(TInternalPropItem& item, std::string_view& text, bool trace, uint64_t deadline);
    // The deadline of an answer whose wait starts now: the read time-out,
    // never past the end of a login that runs.
    uint64_t ReadDeadline(const TInternalPropItem& item) const;
    // An answer past what it may hold: the session cannot follow the
    // appliance any more and is aborted.
    TExchangeResult AnswerTooLarge(TInternalPropItem& item, const char* what, uint64_t limit);
    virtual TExchangeResult WaitForResponse(TInternalPropItem& item, std::string& answer, TResponseCategory& category,
        const TSendOptions& options, TBodySink* sink);
    // The failure's connection state; the session is aborted from now on.
    void ExceptionToStatus(const std::exception& e, TExchangeResult& result, TInternalPropItem& item);
    void StoreStatusLine(TInternalPropItem& item, std::string_view line);
    void ReportProgress(TInternalPropItem& item, int64_t position, int64_t total);
    // The answer's category after a connection that was lost or timed out.
    static void CategoryOfLostAnswer(TResponseCategory& category, const TExchangeResult& result);
    // Flatten, trim and convert a complete answer as the options ask.
    std::string FinishAnswer(std::string answer, const TSendOptions& options) const;
    int ReadTimeOut(const TInternalPropItem& item) const { return item.Session.TimeOut; }

    // ---- Transfers
    bool UploadLines(TInternalPropItem& item, const TStringList& lines, std::string& answer,
        TResponseCategory& category, bool trace);
    bool UploadFile(TInternalPropItem& item, const TPath& fileName, std::string& answer,
        TResponseCategory& category, bool trace);
    // Streams blocks from next() (empty at the end) as a payload with the given CRC.
    bool UploadPayload(TInternalPropItem& item, uint32_t crc, int64_t total, const std::function<std::string()>& next,
        std::string& answer, TResponseCategory& category, bool trace);
    virtual bool DownloadFile(TInternalPropItem& item, const std::string& command, const TPath& localFile,
        uint8_t mode, std::string& answer, TResponseCategory& category, bool trace);

    // ---- Login steps
    TConnectionStatus Login(
        TInternalPropItem& item, const std::string& loginArgument, const std::string& password, uint32_t rights);

    TInternalPropRef Find(void* key) const { return sessions_.Find(key); }

private:
    TGeneration generation_;
    TInternalPropList sessions_;
    std::mutex loginLock_;
    std::mutex sealibLock_;
};
