#pragma once

// The report and section definitions that the automatic-report service runs:
// sections "Report_N<n>" and "Section_N<n>" of the definitions document, the
// dates of a report's next run and analysed period, the lists of reports and
// sections, and the exchange of section files between documents.

#include "logdesk/data/RemoteIniFile.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// "Report_N" + n and "Section_N" + n.
std::string ReportSectionName(int32_t number);
std::string SectionSectionName(int32_t number);

// Whether a report or section definition of a document (or of a file read
// as one) can be loaded whole: its number and every numeric value it holds
// are numbers, and the sections it uses are numbers. Other sections pass.
bool DefinitionParses(const TRemoteIniFile& document, const std::string& section);

// One section definition.
class TSectionCriteria {
public:
    explicit TSectionCriteria(TRemoteIniFile& document);

    void Load(int32_t number);
    void Save();

    int32_t Number() const { return number; }
    void SetNumber(int32_t value) { number = value; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    int32_t number = 0;
    bool isNew = true;
    std::string name;
    TStringList comments;
    uint8_t periodPresentation = 0;
    uint8_t whatData = 0;
    uint8_t typeData = 0;
    uint8_t logProfile = 5;
    uint8_t sortBy = 3;
    TStringList protocols;
    uint8_t alarmMajorMinor = 0;
    uint8_t dataDirection = 0;
    int32_t numberItems = 0;
    uint8_t styleGraph = 0;
    std::string token;
    std::string version;
    TStringList logs;
    TStringList filters;

private:
    TRemoteIniFile& document_;
};

// One report definition; it owns its sections.
class TReportCriteria {
public:
    explicit TReportCriteria(TRemoteIniFile& document);

    // False when the section cannot be read (a "SectionBelong" item that is
    // no number).
    bool Load(int32_t number, bool fromToday);
    void Save();

    TSectionCriteria& SectionByNumber(int32_t number);
    void RemoveSection(int32_t number);
    void ClearSections() { sections_.clear(); }
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    TSectionCriteria& Sections(int index) { return *sections_.at(static_cast<size_t>(index)); }
    bool HasSection(int32_t number) const;

    // The next scheduled run on or after the reference day; clamps dayFrequency.
    TDateTime NextExecutionDate(TDateTime reference);
    void ComputePeriod(bool fromToday, TDateTime reference);
    TDateTime PeriodStart() const { return periodStart_; }
    TDateTime PeriodEnd() const { return periodEnd_; }

    // A number in either decimal form ("0,5" or "0.5"); 0 when unreadable.
    static double ParseFloat(const std::string& text);

    int32_t number = 0;
    bool isNew = true;
    std::string name;
    TStringList comments;
    int32_t periodUnit = 1;
    int32_t periodCount = 1;
    int32_t frequency = 1;
    int32_t dayFrequency = 1;
    TStringList firewalls;
    TDateTime timeToExecute = 0;
    std::string status;
    TDateTime lastExecuted = 0;
    bool immediateExecution = false;
    bool enabled = true;
    uint8_t delivery = 0;
    std::string folder;
    std::string mailTo;
    std::string mailAccount;
    std::string smtpServer;
    std::string ftpServer;
    std::string ftpUser;
    std::string ftpPassword;
    std::string ftpFolder;
    bool sendAsArchive = false;

private:
    TRemoteIniFile& document_;
    std::vector<std::unique_ptr<TSectionCriteria>> sections_;
    TDateTime periodStart_ = 0;
    TDateTime periodEnd_ = 0;
};

struct TListOfReportItem {
    int32_t number = 0;
    std::string name;
    bool enabled = true;
};

class TListOfReport {
public:
    void Load(const TRemoteIniFile& document);
    int Count() const { return static_cast<int>(items_.size()); }
    // Null for an index out of range.
    const TListOfReportItem* Item(int index) const;
    int32_t MaxNumber() const { return maxNumber_; }
    static void DeleteReport(TRemoteIniFile& document, int32_t number);

private:
    std::vector<TListOfReportItem> items_;
    int32_t maxNumber_ = 0;
};

std::unique_ptr<TListOfReport> LoadReportList(const TRemoteIniFile& document);

// The sections of a document as lines "n=name", and the state of one import
// of a section file.
class TListofSection : public TStringList {
public:
    enum TImportMode { AddNewOnly = 0, AppendRenumbered = 1, Replace = 2 };

    void LoadNames(const TRemoteIniFile& document);
    int32_t MaxNumber() const { return maxNumber_; }
    static void DeleteSection(TRemoteIniFile& document, int32_t number);

    // Takes the "Section_N" sections of a file that parse; false when the
    // file is missing (nothing changes) or holds none that parses.
    bool LoadImportFile(const TPath& path);
    // The sections of the last file taken that did not parse (left out).
    int RejectedCount() const { return rejected_; }
    void RefreshCurrent(const TRemoteIniFile& document);
    // The imported section names that the document holds too.
    TStringList FindDuplicates() const;
    int32_t MaxCurrentNumber() const;
    // False for an unknown mode, and in mode AddNewOnly when nothing was added.
    bool Import(TRemoteIniFile& document, int& count, int mode);
    // False, nothing written, when the document has no section definition.
    static bool ExportToFile(const TRemoteIniFile& document, const TPath& path);

private:
    struct TSectionText {
        std::string name;
        TStringList lines;   // the key lines, without the header
    };
    static std::vector<TSectionText> SectionsOf(const TRemoteIniFile& document);

    int32_t maxNumber_ = 0;
    int rejected_ = 0;
    std::vector<TSectionText> imported_;
    std::vector<TSectionText> current_;
};
