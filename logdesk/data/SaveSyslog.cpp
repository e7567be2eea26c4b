/*
 * Splits a syslog file, one line per call, into files by log family and day. OpenInput resets the
 * state of a run, then ProcessNextLine cuts a line at the marker and Append writes it to the file
 * that OutputNameOf derives from it. A limited set of outputs stays open; Check flushes their
 * lines in batches and cuts a failed batch off again. Finish checks what is left and builds the
 * summary from the counters. The output folder must be set before the first line, because Append
 * joins it to the name when it opens a file.
 */
#include "logdesk/data/SaveSyslog.h"

#include "logdesk/data/LogLine.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <filesystem>

namespace {

constexpr std::string_view kLogMarker = "id=firewall";
constexpr const char* kUnknownFamily = "unknown_log";

// The family is text from the log line and becomes part of a file name, so separators, dots and
// blanks must not pass. The explicit ranges do not depend on the locale.
bool IsSafeFamily(std::string_view family)
{
    return !family.empty() && std::all_of(family.begin(), family.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

struct TSaveSyslog::TOpenOutput {
    std::ofstream file;
    TPath path;
    std::uintmax_t whole = 0;   // the bytes on the disk, up to a whole line
    std::uintmax_t pendingBytes = 0;
    int pendingLines = 0;   // written since the last check
};

TSaveSyslog::TSaveSyslog() = default;

TSaveSyslog::~TSaveSyslog()
{
    // Lines still pending are checked even when the reading was given up halfway.
    Finish();
}

bool TSaveSyslog::SetOutputFolder(const TPath& folder)
{
    if (folder.empty())
        return false;
    folder_ = folder / "";
    return true;
}

bool TSaveSyslog::OpenInput(const TPath& fileName)
{
    try {
        // Must come before the resets: it closes the former run and still adds to its counters and
        // summary, which would otherwise leak into the new one.
        Finish();
        lines_ = nonLogLines_ = unwritten_ = 0;
        outputs_.clear();
        refused_.clear();
        summary_.clear();
        inputName_ = fileName.Name();
        inputDiskName_ = fileName;
        input_ = std::ifstream(inputDiskName_.Bytes(), std::ios::binary);
        inputOpen_ = static_cast<bool>(input_);
        if (!inputOpen_)
            summary_ = "File not found";
        return inputOpen_;
    } catch (const std::exception&) {
        inputOpen_ = false;
        return false;
    }
}

TPath TSaveSyslog::OutputNameOf(std::string_view line)
{
    // One split of the line for both values; the first item of a key counts.
    std::string_view logtype, time;
    bool haveType = false, haveTime = false;
    for (const TLogItem& item : SplitLogLine(line)) {
        if (!haveType && SameText(item.Key, "logtype")) {
            logtype = item.Value;
            haveType = true;
        } else if (!haveTime && SameText(item.Key, "time")) {
            time = item.Value;
            haveTime = true;
        }
    }
    std::string family = Trim(logtype);
    // This is the two characters '^' and 'M' as text, not a carriage return: "web^M" becomes
    // "web". A family that begins with them is left as it is and then falls to the unknown one.
    const size_t mark = family.find("^M");
    if (mark != std::string::npos && mark > 0)
        family.erase(mark, 2);
    if (!IsSafeFamily(family))
        family = kUnknownFamily;
    QDate day = ParseLogTime(time).date();
    // Lines without a readable time share one fixed day, the 364th of 1899, as in
    // "web_1899_364.log". The day number has no leading zeros: 5 January 2024 gives "_2024_5".
    if (!day.isValid())
        day = QDate(1899, 12, 30);
    char year[8];
    std::snprintf(year, sizeof year, "%04d", day.year());
    // Letters, digits and "_" alone (IsSafeFamily): the same bytes in the 8-bit page and on the disk.
    return TPath(family + "_" + year + "_" + std::to_string(day.dayOfYear()) + ".log");
}

// An output that cannot be opened stays in the map with its fail bit set, so further lines for it
// are counted as refused without a new attempt while it is held.
void TSaveSyslog::Append(const TPath& name, std::string_view line)
{
    auto it = open_.find(name);
    if (it == open_.end()) {
        if (open_.size() >= kOpenOutputs) {
            // Checked before the stream is destroyed, since a failure while closing would go
            // unnoticed. The name leaves openOrder_ last because the map is still searched with
            // it.
            Check(*open_[openOrder_.front()]);
            open_.erase(openOrder_.front());
            openOrder_.erase(openOrder_.begin());
        }
        auto output = std::make_unique<TOpenOutput>();
        output->path = folder_ / name;
        std::error_code ec;
        // Lines appended to the file being read would be read again, without end.
        const bool isInput = std::filesystem::equivalent(output->path.Bytes(), inputDiskName_.Bytes(), ec);
        // The split files hold the appliances' logs: they are the user's alone.
        if (!isInput && MakeOwnerOnly(output->path)) {
            output->file.open(output->path.Bytes(), std::ios::binary | std::ios::app);
            // The size before this opening's first write is the point a failed batch is cut back
            // to. Without it no cut would be possible, so the output is marked as failed.
            output->whole = std::filesystem::file_size(output->path.Bytes(), ec);
            if (ec)
                output->file.setstate(std::ios::failbit);
        } else {
            output->file.setstate(std::ios::failbit);
        }
        it = open_.emplace(name, std::move(output)).first;
        openOrder_.push_back(name);
    }
    TOpenOutput& output = *it->second;
    if (!output.file) {
        Refuse(output, 1);
    } else {
        output.file.write(line.data(), static_cast<std::streamsize>(line.size()));
        output.file.put('\n');
        output.pendingBytes += line.size() + 1;
        if (++output.pendingLines >= kCheckedLines || !output.file)
            Check(output);
    }
    // A file closed to make room and opened again later is still listed once.
    if (std::find(outputs_.begin(), outputs_.end(), name) == outputs_.end())
        outputs_.push_back(name);
}

void TSaveSyslog::Refuse(const TOpenOutput& output, int lines)
{
    unwritten_ += lines;
    if (std::find(refused_.begin(), refused_.end(), output.path) == refused_.end())
        refused_.push_back(output.path);
}

void TSaveSyslog::Check(TOpenOutput& output)
{
    if (output.pendingLines == 0)
        return;
    // A buffered write can look successful until the flush, so the flush decides for the whole
    // batch. With whole at 1000 and three lines of 50 bytes pending, success gives 1150; failure
    // cuts the file to 1000 and counts 3 lines as refused.
    if (output.file && output.file.flush()) {
        output.whole += output.pendingBytes;
    } else {
        // Closed first, so that nothing it still holds reaches the disk after the cut.
        Refuse(output, output.pendingLines);
        output.file.close();
        output.file.setstate(std::ios::failbit);
        // The lines are counted as refused whether or not the cut succeeds.
        std::error_code ec;
        std::filesystem::resize_file(output.path.Bytes(), output.whole, ec);
    }
    // Reset after both outcomes, so that a later Check does not count the same lines twice.
    output.pendingLines = 0;
    output.pendingBytes = 0;
}

bool TSaveSyslog::ProcessNextLine(bool stop)
{
    std::string line;
    if (!inputOpen_ || stop || !std::getline(input_, line)) {
        Finish();
        return false;
    }
    // The input is read as binary and getline removes the '\n' alone, so the '\r' of a CRLF ending
    // is taken off here. Empty lines do not enter the total, while lines of blanks do, as
    // non-logs.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        return true;
    ++lines_;
    line = Trim(line);
    const size_t marker = line.find(kLogMarker);
    if (marker == std::string::npos) {
        ++nonLogLines_;
        return true;
    }
    // Drops the syslog prefix: "Jan 5 host id=firewall time=..." is stored from "id=firewall" on.
    // The view points into line, which outlives the Append call.
    const std::string_view logLine = std::string_view(line).substr(marker);
    Append(OutputNameOf(logLine), logLine);
    return true;
}

void TSaveSyslog::Finish()
{
    // Checked before the summary is built, because these last batches can still raise the count of
    // refused lines.
    for (auto& [name, output] : open_)
        Check(*output);
    open_.clear();
    openOrder_.clear();
    // A repeated call, such as the destructor's, or one after a failed opening leaves the summary
    // as it is.
    if (!inputOpen_)
        return;
    input_.close();
    inputOpen_ = false;
    summary_ = "Total: " + std::to_string(lines_);
    if (nonLogLines_ > 0)
        summary_ += " (" + std::to_string(nonLogLines_) + " non logs)";
    if (unwritten_ > 0) {
        summary_ += ", " + std::to_string(unwritten_) + " lines could not be written to ";
        for (size_t i = 0; i < refused_.size(); ++i)
            summary_ += (i > 0 ? ", " : "") + PathToAnsi(refused_[i]);
    }
}
