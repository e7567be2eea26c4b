#include "logdesk/reports/oReportCtnrs.h"

#include "logdesk/data/PrivateFile.h"

#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <charconv>
#include <stdexcept>

namespace {

constexpr std::string_view kReportPrefix = "Report_N";
constexpr std::string_view kSectionPrefix = "Section_N";
const TDateTime kLastMomentOfDay = (86400000.0 - 1.0) / 86400000.0;   // 23:59:59.999

TStringList ReadList(const TRemoteIniFile& document, const std::string& section, const std::string& key)
{
    TStringList list;
    for (int i = 1; document.ValueExists(section, key + std::to_string(i)); ++i)
        list.Add(document.ReadString(section, key + std::to_string(i), ""));
    return list;
}

void WriteList(TRemoteIniFile& document, const std::string& section, const std::string& key, const TStringList& list)
{
    for (int i = 1; document.ValueExists(section, key + std::to_string(i)); ++i)
        document.DeleteKey(section, key + std::to_string(i));
    for (int i = 0; i < list.Count(); ++i)
        document.WriteString(section, key + std::to_string(i + 1), list[i]);
}

uint8_t ReadByte(const TRemoteIniFile& document, const std::string& section, const std::string& key, uint8_t byDefault)
{
    return static_cast<uint8_t>(document.ReadInteger(section, key, byDefault) & 0xFF);
}

// The first run of decimal digits of a name, -1 when it has none.
int32_t FirstNumberIn(const std::string& name)
{
    size_t first = name.find_first_of("0123456789");
    if (first == std::string::npos)
        return -1;
    size_t last = name.find_first_not_of("0123456789", first);
    int32_t number = -1;
    TryStrToInt(name.substr(first, last == std::string::npos ? std::string::npos : last - first), number);
    return number;
}

bool Contains(const std::string& name, std::string_view part)
{
    return UpperCaseStr(name).find(UpperCaseStr(part)) != std::string::npos;
}

QDate DateOf(TDateTime value)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(value)));
}

TDateTime DayOf(const QDate& date)
{
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(date));
}

QDate FirstOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}

} // namespace

bool DefinitionParses(const TRemoteIniFile& document, const std::string& section)
{
    const bool report = SameText(section.substr(0, kReportPrefix.size()), kReportPrefix);
    const bool definition = report || SameText(section.substr(0, kSectionPrefix.size()), kSectionPrefix);
    if (!definition)
        return true;
    int32_t number = 0;
    const size_t prefix = report ? kReportPrefix.size() : kSectionPrefix.size();
    if (!TryStrToInt(section.substr(prefix), number))
        return false;
    auto integer = [&](const char* key) {
        int32_t value = 0;
        return !document.ValueExists(section, key) || TryStrToInt(Trim(document.ReadString(section, key, "")), value);
    };
    // Digits with at most one decimal separator ("." or ","), an optional sign.
    auto decimal = [&](const char* key) {
        const std::string text = Trim(document.ReadString(section, key, ""));
        size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
        int separators = 0, digits = 0;
        for (size_t i = start; i < text.size(); ++i) {
            if (text[i] == '.' || text[i] == ',')
                ++separators;
            else if (text[i] >= '0' && text[i] <= '9')
                ++digits;
            else
                return false;
        }
        return text.empty() || (digits > 0 && separators <= 1);
    };
    if (!report) {
        for (const char* key : {"PeriodePresentation", "WhatData", "TypeData", "LogProfil", "SortBy", "AlarmMajorMinor",
                                "DataDirection", "NumberItems", "StyleGraph"})
            if (!integer(key))
                return false;
        return true;
    }
    for (const char* key : {"PeriodeAnalysed", "MultiplePeriode", "Frequency", "DayFrequency", "Enabled",
                            "ImmediateExecution", "HowToSendRep", "SendAsArchive"})
        if (!integer(key))
            return false;
    if (!decimal("TimeToExecute") || !decimal("LastExecuted"))
        return false;
    TStringList used;
    used.SetCommaText(document.ReadString(section, "SectionBelong", ""));
    for (const std::string& item : used)
        if (!TryStrToInt(Trim(item), number))
            return false;
    return true;
}

std::string ReportSectionName(int32_t number)
{
    return std::string(kReportPrefix) + std::to_string(number);
}

std::string SectionSectionName(int32_t number)
{
    return std::string(kSectionPrefix) + std::to_string(number);
}

// ---- TSectionCriteria

TSectionCriteria::TSectionCriteria(TRemoteIniFile& document) : document_(document) {}

void TSectionCriteria::Load(int32_t sectionNumber)
{
    const std::string section = SectionSectionName(sectionNumber);
    number = sectionNumber;
    isNew = !document_.SectionExists(section);
    name = document_.ReadString(section, "Name", "");
    comments = ReadList(document_, section, "Comment");
    periodPresentation = ReadByte(document_, section, "PeriodePresentation", 0);
    whatData = ReadByte(document_, section, "WhatData", 0);
    typeData = ReadByte(document_, section, "TypeData", 0);
    if (document_.ValueExists(section, "LogProfil")) {
        logProfile = ReadByte(document_, section, "LogProfil", 0);
    } else {
        switch (typeData) {
        case 2: logProfile = 0; break;
        case 3: logProfile = 2; break;
        case 4: logProfile = 3; break;
        case 5: logProfile = 4; break;
        default: logProfile = 5; break;
        }
    }
    sortBy = ReadByte(document_, section, "SortBy", 3);
    protocols = ReadList(document_, section, "Proto");
    alarmMajorMinor = ReadByte(document_, section, "AlarmMajorMinor", 0);
    dataDirection = ReadByte(document_, section, "DataDirection", 0);
    numberItems = document_.ReadInteger(section, "NumberItems", 0);
    styleGraph = ReadByte(document_, section, "StyleGraph", 0);
    token = Trim(document_.ReadString(section, "TokenWhatData", ""));
    version = document_.ReadString(section, "Version", "");
    logs = ReadList(document_, section, "WhatLog");
    filters = ReadList(document_, section, "WhatFilter");
}

void TSectionCriteria::Save()
{
    const std::string section = SectionSectionName(number);
    document_.WriteString(section, "Name", name.empty() ? "Section " + std::to_string(number) : name);
    WriteList(document_, section, "Comment", comments);
    document_.WriteInteger(section, "PeriodePresentation", periodPresentation);
    document_.WriteInteger(section, "WhatData", whatData);
    document_.WriteInteger(section, "TypeData", typeData);
    document_.WriteInteger(section, "LogProfil", logProfile);
    document_.WriteInteger(section, "SortBy", sortBy);
    if (typeData == 1)
        protocols.Clear();
    WriteList(document_, section, "Proto", protocols);
    document_.WriteInteger(section, "AlarmMajorMinor", alarmMajorMinor);
    document_.WriteInteger(section, "DataDirection", dataDirection);
    document_.WriteInteger(section, "NumberItems", numberItems);
    document_.WriteInteger(section, "StyleGraph", styleGraph);
    document_.WriteString(section, "TokenWhatData", token);
    document_.WriteString(section, "Version", Trim(version));
    WriteList(document_, section, "WhatLog", logs);
    WriteList(document_, section, "WhatFilter", filters);
}

// ---- TReportCriteria

TReportCriteria::TReportCriteria(TRemoteIniFile& document) : document_(document) {}

double TReportCriteria::ParseFloat(const std::string& text)
{
    if (text.empty())
        return 0;
    auto convert = [](const std::string& candidate, double& value) {
        // The workstation's form has "." as its decimal separator here.
        std::string trimmed = Trim(candidate);
        const char* end = trimmed.data() + trimmed.size();
        auto read = std::from_chars(trimmed.data(), end, value);
        return !trimmed.empty() && read.ec == std::errc() && read.ptr == end && std::isfinite(value);
    };
    double value = 0;
    if (convert(text, value))
        return value;
    std::string other = text;
    if (other.find('.') == std::string::npos)
        ReplaceChar(',', '.', other);
    else
        ReplaceChar('.', ',', other);
    return convert(other, value) ? value : 0;
}

bool TReportCriteria::Load(int32_t reportNumber, bool fromToday)
{
    try {
        const std::string section = ReportSectionName(reportNumber);
        number = reportNumber;
        isNew = !document_.SectionExists(section);
        name = document_.ReadString(section, "Name", "");
        comments = ReadList(document_, section, "Comment");
        periodUnit = document_.ReadInteger(section, "PeriodeAnalysed", 1);
        periodCount = document_.ReadInteger(section, "MultiplePeriode", 1);
        frequency = document_.ReadInteger(section, "Frequency", 1);
        dayFrequency = document_.ReadInteger(section, "DayFrequency", 1);
        firewalls = ReadList(document_, section, "Firewall");
        timeToExecute = ParseFloat(document_.ReadString(section, "TimeToExecute", ""));
        status = document_.ReadString(section, "Status", "");
        lastExecuted = ParseFloat(document_.ReadString(section, "LastExecuted", ""));
        immediateExecution = document_.ReadBool(section, "ImmediateExecution", false);
        enabled = document_.ReadBool(section, "Enabled", true);
        delivery = ReadByte(document_, section, "HowToSendRep", 0);
        folder = document_.ReadString(section, "DirectoryREP", "");
        mailTo = document_.ReadString(section, "SendToREP", "");
        mailAccount = document_.ReadString(section, "AccompteREP", "");
        smtpServer = document_.ReadString(section, "SmtpServerREP", "");
        ftpServer = document_.ReadString(section, "AdressFTPREP", "");
        ftpUser = document_.ReadString(section, "UserFTPREP", "");
        ftpPassword = document_.ReadString(section, "PassFTPREP", "");
        ftpFolder = document_.ReadString(section, "RemoteDirREP", "");
        sendAsArchive = document_.ReadBool(section, "SendAsArchive", false);
        ClearSections();
        TStringList belong;
        belong.SetCommaText(document_.ReadString(section, "SectionBelong", ""));
        for (const std::string& item : belong) {
            int32_t sectionNumber = 0;
            if (!TryStrToInt(Trim(item), sectionNumber))
                return false;
            SectionByNumber(sectionNumber).Load(sectionNumber);
        }
        ComputePeriod(fromToday, Now());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TReportCriteria::Save()
{
    const std::string section = ReportSectionName(number);
    document_.WriteString(section, "Name", name);
    WriteList(document_, section, "Comment", comments);
    document_.WriteInteger(section, "PeriodeAnalysed", periodUnit);
    document_.WriteInteger(section, "MultiplePeriode", periodCount);
    document_.WriteInteger(section, "Frequency", frequency);
    document_.WriteInteger(section, "DayFrequency", frequency == 0 ? 1 : dayFrequency);
    document_.WriteFloat(section, "TimeToExecute", timeToExecute - std::floor(timeToExecute));
    document_.WriteString(section, "Status", status);
    document_.WriteFloat(section, "LastExecuted", lastExecuted);
    document_.WriteBool(section, "ImmediateExecution", immediateExecution);
    document_.WriteBool(section, "Enabled", enabled);
    document_.WriteInteger(section, "HowToSendRep", delivery);
    document_.WriteString(section, "DirectoryREP", folder);
    document_.WriteString(section, "SendToREP", mailTo);
    document_.WriteString(section, "AccompteREP", mailAccount);
    document_.WriteString(section, "SmtpServerREP", smtpServer);
    document_.WriteString(section, "AdressFTPREP", ftpServer);
    document_.WriteString(section, "UserFTPREP", ftpUser);
    document_.WriteString(section, "PassFTPREP", ftpPassword);
    document_.WriteString(section, "RemoteDirREP", ftpFolder);
    document_.WriteBool(section, "SendAsArchive", sendAsArchive);
    TStringList named;
    for (const std::string& firewall : firewalls)
        if (!Trim(firewall).empty())
            named.Add(firewall);
    firewalls = named;
    WriteList(document_, section, "Firewall", firewalls);
    TStringList belong;
    for (const auto& owned : sections_)
        belong.Add(std::to_string(owned->number));
    document_.WriteString(section, "SectionBelong", belong.CommaText());
}

TSectionCriteria& TReportCriteria::SectionByNumber(int32_t sectionNumber)
{
    for (auto& owned : sections_)
        if (owned->number == sectionNumber)
            return *owned;
    auto& added = sections_.emplace_back(std::make_unique<TSectionCriteria>(document_));
    added->number = sectionNumber;
    return *added;
}

void TReportCriteria::RemoveSection(int32_t sectionNumber)
{
    auto found = std::find_if(sections_.begin(), sections_.end(),
                              [&](const auto& owned) { return owned->number == sectionNumber; });
    if (found != sections_.end())
        sections_.erase(found);
}

bool TReportCriteria::HasSection(int32_t sectionNumber) const
{
    return std::any_of(sections_.begin(), sections_.end(),
                       [&](const auto& owned) { return owned->number == sectionNumber; });
}

TDateTime TReportCriteria::NextExecutionDate(TDateTime reference)
{
    const QDate day = DateOf(reference);
    if (frequency == 0)
        return DayOf(day);
    if (frequency == 1) {
        dayFrequency = std::clamp(dayFrequency, 1, 7);
        return DayOf(day.addDays((dayFrequency - day.dayOfWeek() + 7) % 7));
    }
    dayFrequency = std::clamp(dayFrequency, 1, 31);
    auto inMonth = [this](const QDate& first) {
        return QDate(first.year(), first.month(), std::min(dayFrequency, first.daysInMonth()));
    };
    QDate candidate = inMonth(FirstOfMonth(day));
    if (candidate < day)
        candidate = inMonth(FirstOfMonth(day).addMonths(1));
    return DayOf(candidate);
}

void TReportCriteria::ComputePeriod(bool fromToday, TDateTime reference)
{
    const TDateTime d = fromToday ? std::floor(Now()) : NextExecutionDate(reference);
    const QDate day = DateOf(d);
    switch (periodUnit) {
    case 0:
        periodStart_ = d - periodCount;
        periodEnd_ = d - 1;
        break;
    case 1: {
        const TDateTime monday = d - (day.dayOfWeek() - 1);
        periodStart_ = monday - 7.0 * periodCount;
        periodEnd_ = monday - 1 + kLastMomentOfDay;
        break;
    }
    case 2: {
        periodEnd_ = DayOf(FirstOfMonth(day)) - 1 + kLastMomentOfDay;
        TDateTime start = periodEnd_;
        for (int i = 0; i < periodCount; ++i)
            start = DayOf(FirstOfMonth(DateOf(start - 1)));
        periodStart_ = start;
        break;
    }
    default:
        periodStart_ = periodEnd_ = d;
        break;
    }
}

// ---- TListOfReport

void TListOfReport::Load(const TRemoteIniFile& document)
{
    items_.clear();
    maxNumber_ = 0;
    for (const std::string& section : document.ReadSections()) {
        if (!Contains(section, kReportPrefix))
            continue;
        TListOfReportItem item;
        item.number = FirstNumberIn(section);
        item.name = document.ReadString(section, "Name", "");
        item.enabled = document.ReadBool(section, "Enabled", true);
        maxNumber_ = std::max(maxNumber_, item.number);
        items_.push_back(std::move(item));
    }
}

const TListOfReportItem* TListOfReport::Item(int index) const
{
    return index >= 0 && index < Count() ? &items_[static_cast<size_t>(index)] : nullptr;
}

void TListOfReport::DeleteReport(TRemoteIniFile& document, int32_t number)
{
    document.EraseSection(ReportSectionName(number));
}

std::unique_ptr<TListOfReport> LoadReportList(const TRemoteIniFile& document)
{
    auto list = std::make_unique<TListOfReport>();
    list->Load(document);
    return list;
}

// ---- TListofSection

void TListofSection::LoadNames(const TRemoteIniFile& document)
{
    Clear();
    maxNumber_ = 0;
    for (const std::string& section : document.ReadSections()) {
        if (!Contains(section, kSectionPrefix))
            continue;
        int32_t number = FirstNumberIn(section);
        maxNumber_ = std::max(maxNumber_, number);
        Add(std::to_string(number) + "=" + document.ReadString(section, "Name", ""));
    }
}

void TListofSection::DeleteSection(TRemoteIniFile& document, int32_t number)
{
    document.EraseSection(SectionSectionName(number));
}

std::vector<TListofSection::TSectionText> TListofSection::SectionsOf(const TRemoteIniFile& document)
{
    std::vector<TSectionText> sections;
    for (const std::string& section : document.ReadSections())
        if (SameText(section.substr(0, kSectionPrefix.size()), kSectionPrefix))
            sections.push_back({section, document.ReadSectionValues(section)});
    return sections;
}

bool TListofSection::LoadImportFile(const TPath& path)
{
    rejected_ = 0;
    if (!SafeFileExists(path))
        return false;
    const TRemoteIniFile file(path);
    imported_.clear();
    for (TSectionText& section : SectionsOf(file)) {
        if (DefinitionParses(file, section.name))
            imported_.push_back(std::move(section));
        else
            ++rejected_;
    }
    return !imported_.empty();
}

void TListofSection::RefreshCurrent(const TRemoteIniFile& document)
{
    current_ = SectionsOf(document);
}

TStringList TListofSection::FindDuplicates() const
{
    TStringList names;
    for (const TSectionText& section : imported_)
        for (const TSectionText& own : current_)
            if (SameText(section.name, own.name)) {
                names.Add(section.name);
                break;
            }
    return names;
}

int32_t TListofSection::MaxCurrentNumber() const
{
    int32_t highest = 0;
    for (const TSectionText& own : current_) {
        int32_t number = 0;
        if (TryStrToInt(own.name.substr(kSectionPrefix.size()), number))
            highest = std::max(highest, number);
    }
    return highest;
}

bool TListofSection::Import(TRemoteIniFile& document, int& count, int mode)
{
    count = 0;
    auto valueOf = [](const TStringList& lines, std::string_view key) {
        for (const std::string& line : lines) {
            size_t equal = line.find('=');
            if (equal != std::string::npos && SameText(Trim(std::string_view(line).substr(0, equal)), key))
                return line.substr(equal + 1);
        }
        return std::string();
    };
    TStringList text;
    auto append = [&](int32_t number, const TStringList& lines) {
        text.Add("[" + SectionSectionName(number) + "]");
        text.AddStrings(lines);
        text.Add("");
        ++count;
    };
    switch (mode) {
    case AddNewOnly: {
        std::vector<int32_t> used;
        for (const TSectionText& own : current_)
            used.push_back(FirstNumberIn(own.name));
        for (const TSectionText& section : imported_) {
            const std::string name = valueOf(section.lines, "Name");
            bool present = std::any_of(current_.begin(), current_.end(), [&](const TSectionText& own) {
                return SameText(own.name, section.name) || SameText(valueOf(own.lines, "Name"), name);
            });
            if (present)
                continue;
            int32_t number = 1;
            while (std::find(used.begin(), used.end(), number) != used.end())
                ++number;
            used.push_back(number);
            append(number, section.lines);
        }
        if (count == 0)
            return false;
        break;
    }
    case AppendRenumbered: {
        int32_t number = MaxCurrentNumber();
        for (const TSectionText& section : imported_)
            append(++number, section.lines);
        break;
    }
    case Replace:
        for (const TSectionText& section : imported_) {
            document.EraseSection(section.name);
            text.Add("[" + section.name + "]");
            text.AddStrings(section.lines);
            ++count;
        }
        break;
    default:
        return false;
    }
    document.AppendLines(text);
    return true;
}

bool TListofSection::ExportToFile(const TRemoteIniFile& document, const TPath& path)
{
    TStringList text;
    for (const TSectionText& section : SectionsOf(document)) {
        if (!text.Empty())
            text.Add("");
        text.Add("[" + section.name + "]");
        text.AddStrings(section.lines);
    }
    return !text.Empty() && WritePrivateFile(path, text.Text());
}
