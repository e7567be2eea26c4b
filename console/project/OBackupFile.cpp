/*
 * Reads backup headers into TBackupFile records and keeps them in a list that sorts and filters
 * itself on demand. The filter setters only store a value and raise a flag; the work is done in
 * Refresh, which the reading methods call first. ScanFolder fills the list, directly or through
 * RunBackupScanThread, and SetClientNames comes after it because it names only the files already
 * present. The list has no lock, so while a scan thread runs, other code must leave it alone until
 * done is called. The functions at the end build the category sections offered for a backup.
 */
#include "console/project/OBackupFile.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <stdexcept>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

constexpr qint64 kHeaderSize = 1024;
const std::string Section = "BACKUP";

bool SameDay(TDateTime a, TDateTime b)
{
    // The whole part of the value is the day and the fraction the time: 45000.25 and 45000.75 fall
    // on the same day.
    return std::floor(a) == std::floor(b);
}

} // namespace

uint8_t BackupKindFromName(std::string_view name)
{
    if (SameText(name, "GENERIC"))
        return 1;
    if (SameText(name, "PASSWORD"))
        return 2;
    return 0;
}

TBackupFile::TBackupFile(const TPath& fileName)
{
    ReadHeader(fileName);
}

// There are three outcomes. A missing file clears FileName without an exception; a file of 1024
// bytes or less keeps its name, but no header field is set; otherwise the header is parsed, and a
// missing algo, model or serial throws. Fields are assigned as they are read, so after a throw on
// an existing object some are new and others old.
void TBackupFile::ReadHeader(const TPath& fileName)
{
    FileName = fileName;
    const QFileInfo info(PathToQString(fileName));
    if (!info.exists()) {
        FileName = TPath();
        return;
    }
    if (info.size() <= kHeaderSize)
        return;
    TSections header;
    header.SetTextStr(ReadBackupHeader(fileName));
    int32_t algo = header.ReadInteger(Section, "algo", 0);
    // 0 is also the default for an absent key, so a header without "algo" is refused in the same
    // way.
    if (algo == 0)
        throw EBackupFileInvalidFile("Invalid backup algo.");
    Algo = static_cast<uint8_t>(algo);
    Date = header.ReadDateTime(Section, "date", "YYYY-MM-DD", "YYYY-MM-DD HH:NN:SS", 0);
    DateRead = Date;
    Model = header.ReadString(Section, "model", "");
    if (Model.empty())
        throw EBackupFileInvalidFile("Invalid backup model.");
    Version.SetAsString(header.ReadString(Section, "version", ""));
    Serial = header.ReadString(Section, "serial", "");
    if (Serial.empty())
        throw EBackupFileInvalidFile("Invalid backup serial.");
    Description = header.ReadString(Section, "description", "");
    Categories = StrToBackupCategories(header.ReadString(Section, "content", ""));
    Type = BackupKindFromName(header.ReadString(Section, "type", ""));
    int32_t validated = 0;
    const std::string mark = header.ReadString(Section, "validated", "");
    // Any whole number except -1 counts as validated, 0 included. An absent key, a text that is no
    // number and -1 all give 2.
    Validated = TryStrToInt(mark, validated) && validated != -1 ? 1 : 2;
}

TCommandVersion TBackupFile::CommandVersion() const
{
    try {
        return Version.GetCommandVersion();
    } catch (const std::logic_error&) {
        return 0;   // a firmware newer or older than the table: the "any other" set
    }
}

// Visible is the one field left out: it belongs to the list's current filter, not to the backup.
bool TBackupFile::SameAs(const TBackupFile& other) const
{
    return DateRead == other.DateRead && Algo == other.Algo && Date == other.Date && Model == other.Model
           && Version.Compare(other.Version) == 0 && Serial == other.Serial && Description == other.Description
           && Categories == other.Categories && Type == other.Type && FileName == other.FileName
           && ClientName == other.ClientName && Validated == other.Validated && Custom == other.Custom;
}

std::unique_ptr<TBackupFile> TBackupFile::Clone() const
{
    // The constructor reads the header from disk again, and the assignment then replaces all it
    // read. If the file has vanished the copy is still complete, FileName included; if its header
    // has become invalid the constructor throws.
    auto copy = std::make_unique<TBackupFile>(FileName);
    *copy = *this;
    return copy;
}

// The list owns the file. The returned pointer survives sorting, which moves only the owning
// pointers, and ends with Clear or the list itself.
TBackupFile* TBackupFileList::Add(std::unique_ptr<TBackupFile> file)
{
    files_.push_back(std::move(file));
    needsFilter_ = true;
    needsSort_ = true;
    return files_.back().get();
}

void TBackupFileList::Clear()
{
    files_.clear();
    // visible_ still points at the deleted files here; the flag makes Refresh rebuild it before it
    // is read again.
    needsFilter_ = true;
}

// The sort mode is not part of the filter and stays as it was.
void TBackupFileList::ResetFilter()
{
    filterActive_ = false;
    serialFilter_.clear();
    peerSerialFilter_.clear();
    clientNameFilter_.clear();
    modelFilter_.clear();
    versionPart_.clear();
    dateFilterOn_ = false;
    filterDate_ = 0;
    validatedFilter_ = 0;
    needsFilter_ = true;
}

void TBackupFileList::SetFilterActive(bool value)
{
    filterActive_ = value;
    needsFilter_ = true;
}

void TBackupFileList::SetSerialFilter(const std::string& serial, const std::string& peerSerial)
{
    // Both serials are stored in upper case because Refresh looks for them in the upper-cased
    // serial of each file. The peer serial counts only when the first one is not empty, as an
    // empty first filter already lets every file pass.
    serialFilter_ = UpperCaseStr(serial);
    peerSerialFilter_ = UpperCaseStr(peerSerial);
    needsFilter_ = true;
}

void TBackupFileList::SetClientNameFilter(const std::string& value)
{
    clientNameFilter_ = UpperCaseStr(value);
    needsFilter_ = true;
}

void TBackupFileList::SetModelFilter(const std::string& value)
{
    modelFilter_ = value;
    needsFilter_ = true;
}

void TBackupFileList::SetVersionPart(const std::string& value)
{
    versionPart_ = value;
    needsFilter_ = true;
}

void TBackupFileList::SetDateFilter(bool on, TDateTime date)
{
    dateFilterOn_ = on;
    filterDate_ = date;
    needsFilter_ = true;
}

void TBackupFileList::SetValidatedFilter(uint8_t value)
{
    // 0 lets every file pass; 1 and 2 are compared with the file's Validated value.
    validatedFilter_ = value;
    needsFilter_ = true;
}

// Any mode but 1 leaves the files in their present order; the order before an earlier sort is not
// restored.
void TBackupFileList::SetSortMode(int mode)
{
    sortMode_ = mode;
    needsSort_ = true;
    Refresh();
}

// Const so that the reading methods can call it; the members it changes are mutable. With both
// flags down it returns at once, which keeps repeated calls from a loop cheap.
void TBackupFileList::Refresh() const
{
    if (needsSort_ && sortMode_ == 1) {
        // Sorting must come before filtering, because visible_ takes its order from files_; hence
        // the filter flag is raised again here. The stable sort keeps files of equal date in their
        // earlier order.
        std::stable_sort(files_.begin(), files_.end(), [](const auto& a, const auto& b) { return a->Date > b->Date; });
        needsFilter_ = true;
    }
    needsSort_ = false;
    if (!needsFilter_)
        return;
    needsFilter_ = false;
    visible_.clear();
    for (const auto& file : files_) {
        // With the filter off, every file keeps Visible false and visible_ stays empty, although
        // all files are then counted and served. The flag therefore means something only while the
        // filter is active.
        file->Visible = false;
        if (!filterActive_)
            continue;
        const std::string serial = UpperCaseStr(file->Serial);
        // Either serial is enough: with filters "ABC" and "XYZ", a file of serial "00XYZ1" passes
        // through the second. The remaining conditions must all hold as well.
        bool passes = serialFilter_.empty() || serial.find(serialFilter_) != std::string::npos
                      || (!peerSerialFilter_.empty() && serial.find(peerSerialFilter_) != std::string::npos);
        passes = passes
                 && (clientNameFilter_.empty()
                     || UpperCaseStr(file->ClientName).find(clientNameFilter_) != std::string::npos);
        passes = passes && (!dateFilterOn_ || SameDay(file->Date, filterDate_));
        passes = passes && (modelFilter_.empty() || SameText(file->Model, modelFilter_));
        // A part of the version is enough here, whereas the model above must match as a whole.
        passes = passes && (versionPart_.empty() || file->Version.GetAsString().find(versionPart_) != std::string::npos);
        passes = passes && (validatedFilter_ == 0 || validatedFilter_ == file->Validated);
        file->Visible = passes;
        if (passes)
            visible_.push_back(file.get());
    }
    visibleCount_ = filterActive_ ? static_cast<int>(visible_.size()) : static_cast<int>(files_.size());
}

int TBackupFileList::VisibleCount() const
{
    Refresh();
    return visibleCount_;
}

TBackupFile* TBackupFileList::VisibleItems(int index) const
{
    Refresh();
    if (index < 0 || index >= visibleCount_)
        return nullptr;
    // The source must be the same one visibleCount_ was taken from, or the range check above would
    // not protect the access.
    return filterActive_ ? visible_[static_cast<size_t>(index)] : files_[static_cast<size_t>(index)].get();
}

int TBackupFileList::IndexOfFileName(const TPath& fileName) const
{
    for (int i = 0; i < VisibleCount(); ++i)
        if (SameText(VisibleItems(i)->FileName.Bytes(), fileName.Bytes()))
            return i;
    return -1;
}

void TBackupFileList::ScanFolder(const TPath& folder)
{
    // The filter and the old files go before the folder is checked, so a folder that does not
    // exist leaves an empty list.
    ResetFilter();
    Clear();
    if (!QFileInfo(PathToQString(folder)).isDir())
        return;
    std::unordered_set<std::string> known;   // upper-cased paths
    FindFilesMatching(
        [this, &known](bool isFile, const std::string& path, int64_t, void*) {
            // insert reports false for a path already seen, so paths that differ only in case are
            // added once. The path is recorded before its header is read, so a refused file is not
            // tried again either.
            if (!isFile || !known.insert(UpperCaseStr(path)).second)
                return;
            try {
                // Only header errors are caught for the single file; any other exception ends the
                // scan. A file too short for a header does not throw and is listed with an empty
                // serial and model.
                Add(std::make_unique<TBackupFile>(path));
            } catch (const EBackupFile&) {
                // an invalid header: not a backup of ours
            }
        },
        folder, nullptr, "*.tv", true, true);
}

void TBackupFileList::SetClientNames(const TClientList& clients)
{
    for (const auto& file : files_) {
        // Files added after this call have an empty client name until it is called again.
        const TClient* client = clients.FindBySerial(file->Serial, true);
        file->ClientName = client ? client->Name() : file->Serial;
    }
    needsFilter_ = true;
}

void RunBackupScanThread(TBackupFileList& list, const TPath& folder, std::function<void()> done)
{
    // Checked before the thread exists, so that the exception reaches the caller.
    if (!QFileInfo(PathToQString(folder)).isDir())
        throw std::runtime_error("TThreadBackupList.Execute: Directory " + PathToAnsi(folder) + " does not exists.");
    // The list is captured by reference and must outlive the scan; the folder is copied.
    QThread* thread = QThread::create([&list, folder] {
        QThread::currentThread()->setObjectName("TThreadBackupList");
        // An exception leaving the thread's function would end the whole program, so it is traced
        // here instead.
        try {
            list.ScanFolder(folder);
        } catch (const std::exception& e) {   // the scan ends; the files found so far stay
            DebugTrace(std::string("TThreadBackupList: ") + e.what(), 0, false);
        }
    });
    // The thread object is also the context of the connection, and it belongs to the thread that
    // called this function. The handler therefore runs there, once that thread's event loop gets
    // to it, and done is called after a failed scan too.
    QObject::connect(thread, &QThread::finished, thread, [thread, done = std::move(done)] {
        thread->deleteLater();
        if (done)
            done();
    });
    // Started after the connection is made, so that even a very short scan cannot finish
    // unnoticed.
    thread->start();
}

// ---- Category descriptions

namespace {

TSections SectionsOf(std::initializer_list<std::string> lines)
{
    TSections sections;
    for (const std::string& line : lines)
        sections.Add(line);
    return sections;
}

} // namespace

const TSections& DefaultBackupCategories(int commandVersion)
{
    // Built once, at the first call; the returned references stay good for the rest of the run.
    static const TSections sets[] = {
        SectionsOf({"[Config]", "list=all,network,object,nat,filter,vpn,ldap,url"}),
        SectionsOf({"[Config]", "list=all,global,network,object,nat,filter,vpn,ldap,url"}),
        SectionsOf({"[Config]", "list=all,network,object,nat,filter,vpn,ldap,url,global,secure,autoupdate,proxies,services",
                    "list_adv=network, object, nat, filter, ldap, url, global, secure, autoupdate, proxies, cert, zel, "
                    "vpn-ssl, vpn-pptp, vpn-ipsec, event-slots, event-rules, qos, auth, statusweight, dhcp, ntp, dns, "
                    "snmp, log, route, sysevent, zebos, communication, antispam"}),
        SectionsOf({"[Config]",
                    "list=all,network,object,nat,filter,vpn,ldap,url,global,secure,autoupdate,proxies,services, pvm",
                    "list_adv=network, object, nat, filter, ldap, url, global, secure, autoupdate, proxies, cert, zel, "
                    "vpn-ssl, vpn-pptp, vpn-ipsec, event-slots, event-rules, qos, auth, statusweight, dhcp, ntp, dns, "
                    "snmp, log, route, sysevent, zebos, communication, antispam, pvm, mailgroup"}),
        SectionsOf({"[Config]",
                    "list=network,object,filter,vpn,ldap,global,urlfiltering,sslfiltering,secure,autoupdate,services,pvm",
                    "list_adv=network,object,filter,vpn,ldap,global,urlfiltering,sslfiltering,mailfiltering,secure,"
                    "autoupdate,services,dhcp,ntp,dns,snmp,cert,securityinspection,vpn-ssl,vpn-pptp,vpn-ipsec,"
                    "event-slots,event-rules,qos,auth,webadmin,statusweight,log,route,sysevent,zebos,antispam,"
                    "mailgroup,communication,system,serverd,pvm"}),
    };
    switch (commandVersion) {
    case 1: return sets[0];
    case 2:
    case 3: return sets[1];
    case 4:
    case 5: return sets[2];
    case 6:
    case 7: return sets[3];
    // This also serves 0, which TBackupFile::CommandVersion returns for a version it cannot place.
    default: return sets[4];
    }
}

// Splits the names into three lists: config for listed categories, data for inner ones, and all
// for every name that is not inner. The two tests are independent, so a listed name normally goes
// into both config and all.
TSections BackupContentSections(const std::string& content, bool advanced, bool& hasAdvancedLine)
{
    std::vector<std::string> config, all, data;
    bool hasData = false;
    for (const std::string& piece : SplitString(",", content, false)) {
        const std::string name = Trim(piece);
        if (name.empty())
            continue;
        if (SameText(name, "data"))
            hasData = true;
        const int id = BackupCategoryFromName(LowerCaseStr(name));
        if (IsListedBackupCategory(id))
            config.push_back(name);
        if (IsInnerBackupCategory(id))
            data.push_back(name);
        else
            all.push_back(name);
    }
    auto joined = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : ",") + name;
        return text;
    };
    TSections sections;
    // Cleared first, so the caller's old value never shows through; it becomes true when a
    // list_adv line is written in either section.
    hasAdvancedLine = false;
    sections.Add("[CONFIG]");
    if (!config.empty())
        sections.Add("List=" + joined(config));
    // A name that is neither listed nor inner appears only in this line, so without the advanced
    // option it is not offered at all.
    if (advanced && !all.empty()) {
        sections.Add("list_adv=" + joined(all));
        hasAdvancedLine = true;
    }
    sections.Add("[DATA]");
    // The name "data" stands for both of these categories and replaces any inner names given
    // singly, which avoids duplicates: "data,pattern" still gives "urlgroup,pattern".
    if (hasData)
        data = {"urlgroup", "pattern"};
    else
        data.erase(std::remove_if(data.begin(), data.end(), [](const std::string& n) { return SameText(n, "data"); }),
                   data.end());
    if (!data.empty()) {
        sections.Add("List=" + joined(data));
        if (advanced) {
            // Here the simple and the advanced line carry the same names, unlike in the first
            // section.
            sections.Add("list_adv=" + joined(data));
            hasAdvancedLine = true;
        }
    }
    return sections;
}

