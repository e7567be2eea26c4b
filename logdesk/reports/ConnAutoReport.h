#pragma once

// The link to the automatic-report service: its three documents (service
// configuration, report and section definitions, filters), their download
// confirmed by hash, their upload in parts, and the service's activity,
// version and immediate runs.

#include "commonlib/FileSystemName.h"
#include "logdesk/reports/ProtoAR_Client.h"
#include "logdesk/data/RemoteIniFile.h"

#include "commonlib/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

class TLogdeskConfiguration;

class TConnAutoReport {
public:
    static constexpr uint16_t kServicePort = 4000;
    // A document whose hash does not match is asked for at most this many times.
    static constexpr int kDownloadTries = 3;
    // The service's account: settings of the log analyser's key.
    static constexpr const char* kAccountLoginSetting = "AutoReportLogin";
    static constexpr const char* kAccountPasswordSetting = "AutoReportPassword";
    static constexpr const char* kAccountDefault = "pelmor";

    enum TVersionState { VersionUnknown = 0, VersionSame = 1, VersionDifferent = 2 };

    // documentsFolder: where the documents' files are (the automatic-report
    // folder); port: the service's.
    TConnAutoReport(TLogdeskConfiguration& settings, const TPath& documentsFolder,
                    uint16_t port = kServicePort);
    ~TConnAutoReport();
    TConnAutoReport(const TConnAutoReport&) = delete;
    TConnAutoReport& operator=(const TConnAutoReport&) = delete;

    bool SendState();
    // The three documents (AllReceived false until they are in); the service
    // configuration is read again from the configuration document.
    bool RequestAll();
    bool RequestActivity();
    bool RequestVersion();
    bool ExecuteNow(int32_t report);
    // The configuration, then the definitions in parts, then their hash.
    bool UploadDatas();
    // The filters in parts, then their hash.
    bool UploadFilters();
    // The service's appliances from the configuration document; true when there is any.
    bool LoadServiceConf();

    void ResetTimer();
    // More than 3 whole seconds since the last reset.
    bool TimedOut() const;
    bool AllReceived() const { return configurationReceived_ && reportsHashConfirmed_ && filtersHashConfirmed_; }
    bool ServiceQuit() const { return client_->ServiceQuit(); }

    TRemoteIniFile& ConfigurationDocument() { return configuration_; }
    TRemoteIniFile& DefinitionsDocument() { return definitions_; }
    TRemoteIniFile& FiltersDocument() { return filters_; }
    const TStringList& Firewalls() const { return firewalls_; }
    const TStringList& Activity() const { return activity_; }
    bool Answered() const { return answered_; }
    bool DatabaseError() const { return databaseError_; }
    // The service found an uploaded document damaged; the supervision timer clears it.
    bool ReportHashError() const { return reportHashError_; }
    void ClearReportHashError() { reportHashError_ = false; }
    // Why a download was given up (empty while none was).
    const std::string& DownloadError() const { return downloadError_; }
    bool Ready() const { return ready_; }
    TVersionState VersionState() const { return versionState_; }
    int32_t ServiceMajor() const { return serviceMajor_; }
    int32_t ServiceMinor() const { return serviceMinor_; }
    const std::string& Server() const { return client_->Host(); }
    TProtoAR_Client& Client() { return *client_; }

private:
    void HandleAnswer(int index, const std::string& text);
    void CheckVersion(const std::string& text);
    void CheckHash(TRemoteIniFile& document, const std::string& text, const char* request, int& tries,
                   bool& confirmed);
    bool Upload(const TRemoteIniFile& document, const std::string& partWord, const std::string& endWord,
                const std::string& hashWord);

    TLogdeskConfiguration& settings_;
    TRemoteIniFile configuration_;
    TRemoteIniFile definitions_;
    TRemoteIniFile filters_;
    std::unique_ptr<TProtoAR_Client> client_;
    bool ready_ = false;
    bool answered_ = false;
    bool configurationReceived_ = false;
    bool reportsHashConfirmed_ = false;
    bool filtersHashConfirmed_ = false;
    bool reportHashError_ = false;
    bool databaseError_ = false;
    int reportTries_ = 0;
    int filterTries_ = 0;
    std::string downloadError_;
    uint64_t timerStart_ = 0;
    TStringList firewalls_;
    TStringList activity_;
    TVersionState versionState_ = VersionUnknown;
    int32_t serviceMajor_ = 0;
    int32_t serviceMinor_ = 0;
};
