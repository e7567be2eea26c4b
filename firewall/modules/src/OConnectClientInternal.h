#pragma once

// What the parts of the session thread (OConnectClient*.cpp) share: the
// command queue's own types and the helpers of its parts.

#include "firewall/modules/src/OConnectClient.h"

#include "commonlib/StringList.h"

#include <QTemporaryFile>

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace CommandKind {
constexpr TCommandKind None = 0, Connect = 1, Disconnect = 2, SendFile = 3, SendData = 4, GetFile = 5, Other = 6,
                       Ping = 7, Nop = 8, SendCmd = 9;
}

// One queued command.
class TCommandItem {
public:
    std::string Command;
    std::atomic<TCommandKind> Kind { CommandKind::None };
    TAnswerHandler OnAnswer;
    std::string Answer;
    int32_t Tag = 0;
    bool ResponseReceived = false;
    bool Success = false;
    uint8_t TraceAnswer = 1;
    TStringList Data;
    // The UTF-8 copies a text upload sends in place of the caller's files;
    // they live as long as the command.
    std::vector<std::unique_ptr<QTemporaryFile>> TextCopies;
    TResponseCategory Category = ::Category::Unknown;
    // The result lines of its answer.
    TResultList Results;
    uint8_t ExtraOption = 0;
    uint64_t Serial = 0; // order of creation in its thread
    // Its answer is in and handed to OnAnswer: only the thread's return from
    // the command is left, so a disconnect need not abort it.
    std::atomic<bool> Answered { false };
    // It runs on the thread that sent it, which also hears its answer.
    bool RunByCaller = false;

    // Everything but ExtraOption back to the start values.
    void Reset();
};

// What a waiting caller receives: the answer of the command of its serial number.
struct TResponseItem {
    uint64_t Serial = 0;
    int32_t Tag = 0;
    std::string Command;
    std::string Answer;
    bool Success = false;
    TResponseCategory Category = ::Category::Unknown;
    TResultList Results;
    bool Ready = false;
};

// First in, first out, under its own lock.
class TCommandList {
public:
    int Count() const;
    // The first command is there and has a kind (one of kind None waits).
    bool HeadReady() const;
    std::unique_ptr<TCommandItem> Pop();
    void Push(std::unique_ptr<TCommandItem> item);
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::unique_ptr<TCommandItem>> items_;
};

namespace connectclient {

// Serialises the calls of the list's handlers, so that the dialogs of
// different sessions never overlap.
std::recursive_mutex& handlerLock();

void traceException(const char* format, const std::exception& e);

} // namespace connectclient
