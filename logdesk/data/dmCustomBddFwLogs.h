#pragma once

// The log database layer as the windows see it: a connection with its error
// kinds, the appliances that have logs in the database, and the appliances
// the user chose to look at.

#include <functional>
#include <string>
#include <vector>

// What a connection attempt gave (the numbers are those the windows test).
enum TDatabaseConnectResult {
    dcrOk = 0,
    dcrOtherError = 2,
    dcrAccessDenied = 3,
    dcrCannotConnect = 4,
    dcrUnknownDatabase = 5,
};

// The English text of the error box of a connection result; empty for dcrOk.
std::string DatabaseConnectErrorText(int result);

// The 24 log tables, by family index (the last one stands for no table).
constexpr int kLogFamilyCount = 24;
// The table of a family index; "Unknow table" outside 0 .. 22.
std::string LogTableName(int familyIndex);
// The family index of a log type (TLog, 0 .. 22); -1 outside.
int LogFamilyIndex(int logType);

class TdmCustomBddFwLogs {
public:
    // Called about every 100 ms while a request runs (the windows process
    // their events there, so that the wait window's Cancel button works).
    using TWaitingEvent = std::function<void()>;

    virtual ~TdmCustomBddFwLogs() = default;

    virtual bool IsConnected() const = 0;
    virtual void Disconnect() = 0;
    // Connects to the log database of the server at address with the
    // database login; a TDatabaseConnectResult.
    virtual int Connect(const std::string& address, const std::string& password) = 0;
    // Set when a connection that was open has been lost.
    bool IsDatabaseClosed() const { return databaseClosed_; }
    // Asks the server to stop the running request (which then fails).
    virtual void CancelQuery() = 0;
    // The server's text of the last failure (never holding the password).
    const std::string& LastError() const { return lastError_; }
    void SetOnWaiting(TWaitingEvent handler) { onWaiting_ = std::move(handler); }

    // The names of the appliances that have logs in the database, sorted;
    // false (and nothing added) when they cannot be read.
    virtual bool GetAppliancesHavingLogs(std::vector<std::string>& names) = 0;

    void SetSelectedAppliances(const std::vector<std::string>& names) { selected_ = names; }
    const std::vector<std::string>& SelectedAppliances() const { return selected_; }
    int SelectedCount() const { return static_cast<int>(selected_.size()); }
    // The first selected appliance; empty when none.
    std::string CurrentApplianceName() const { return selected_.empty() ? std::string() : selected_.front(); }
    // The serial under which the current appliance is known in the database;
    // empty when there is none.
    virtual std::string ApplianceIdentifier() = 0;

    struct TFamilyInformation {
        long long Lines = 0;
        std::string FirstDate, LastDate; // "yyyy-mm-dd hh:mm:ss" GMT; empty when no line
    };
    // The family's entries of the InfoFW table summed over the selected
    // appliances: total lines, earliest first date, latest last date. False
    // when not connected, the family is unknown or the request fails.
    virtual bool RequestForInformation(int familyIndex, TFamilyInformation& information) = 0;

protected:
    bool databaseClosed_ = false;
    std::string lastError_;
    TWaitingEvent onWaiting_;

private:
    std::vector<std::string> selected_;
};
