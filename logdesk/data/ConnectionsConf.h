#pragma once

// The source of an analysis window: an appliance reached through a session,
// the syslog files of this computer or the log database; its connection
// flags, and the progress and Cancel of long fetches.

#include "logdesk/data/LogModel.h"

#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <string>

class TFirewallSession;
class TLogSource;
class TLogdeskConfiguration;
class TdmCustomBddFwLogs;

enum TSourceKind { skAppliance = 0, skSyslog = 1, skDatabase = 2 };

// Connection flags.
enum : uint32_t {
    cfDatabaseConnected = 1,
    cfApplianceConnected = 2,
    cfDatabaseFailure = 4,
    cfApplianceFailure = 8,
};

class TCustomConnectionsConf {
public:
    TCustomConnectionsConf(TLogdeskConfiguration& configuration, TdmCustomBddFwLogs& database,
                           const TListOfLogDef& logDefinitions);
    virtual ~TCustomConnectionsConf();

    TSourceKind Kind = skAppliance;
    uint32_t Flags = 0;
    // Set by the analysis window when it switches its pages, cleared by a
    // grid before each fetch.
    bool PageChanged = false;

    TFirewallSession* Session() const { return session_; }
    void SetSession(TFirewallSession* session) { session_ = session; }
    TLogdeskConfiguration& Configuration() const { return configuration_; }
    TdmCustomBddFwLogs& Database() const { return database_; }
    const TListOfLogDef& LogDefinitions() const { return logDefinitions_; }
    // Where the connection's log lines come from: the one log source every
    // window of the connection loads and fetches through.
    TLogSource& LogSource() const { return *logSource_; }

    // The session exists and is logged in.
    bool IsSessionConnected() const;
    bool IsDatabaseOpen() const { return (Flags & cfDatabaseConnected) != 0; }

    // The appliance's time-zone offset: the digits and signs of the text.
    void SetTimeZoneOffset(const std::string& text);
    const std::string& TimeZoneOffset() const { return timeZoneOffset_; }
    // The line count of the last fetch.
    void ReportLineCount(int64_t lines) { lineCount_ = lines; }
    int64_t LineCount() const { return lineCount_; }

    // With a session: its wait window shows a progress bar from 0 to maximum
    // and a Cancel button that sets the cancel flag. The flag is cleared.
    void BeginProgress(int64_t maximum);
    // Ends what BeginProgress showed.
    void EndProgress();
    // At most every 500 ms: moves the progress bar and lets pending window
    // messages run. The cancel flag.
    bool StepProgress(int64_t position, int64_t maximum);
    // Lets pending window messages run (a press of Cancel among them); the cancel flag.
    bool CheckCancel();
    bool Cancelled() const { return cancelled_; }
    void Cancel() { cancelled_ = true; }

private:
    TLogdeskConfiguration& configuration_;
    TdmCustomBddFwLogs& database_;
    const TListOfLogDef& logDefinitions_;
    TFirewallSession* session_ = nullptr;
    std::unique_ptr<TLogSource> logSource_;
    std::string timeZoneOffset_;
    int64_t lineCount_ = 0;
    bool cancelled_ = false;
    QElapsedTimer lastStep_;
};

// The source an analysis window owns: with its log database layer and its
// log definitions.
class TConnectionsConf : public TCustomConnectionsConf {
public:
    TConnectionsConf(TLogdeskConfiguration& configuration, std::unique_ptr<TdmCustomBddFwLogs> database);
    ~TConnectionsConf() override;

private:
    struct TOwned;
    // Built before the base, which keeps references to them.
    TConnectionsConf(TLogdeskConfiguration& configuration, std::unique_ptr<TOwned> owned);
    std::unique_ptr<TOwned> owned_;
};
