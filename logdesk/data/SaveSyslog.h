#pragma once

// The syslog splitter: reads a Unix syslog file and appends every appliance
// log line to the file of its family and day in the output folder
// ("<family>_<yyyy>_<day of year>.log", the layout the syslog source reads);
// other lines are counted and skipped.

#include "commonlib/FileSystemName.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSaveSyslog {
public:
    // Output files held open at once; the least recently opened is closed first.
    static constexpr size_t kOpenOutputs = 32;
    // Lines an output file takes before they are checked on the disk.
    static constexpr int kCheckedLines = 256;

    TSaveSyslog();
    ~TSaveSyslog();
    TSaveSyslog(const TSaveSyslog&) = delete;
    TSaveSyslog& operator=(const TSaveSyslog&) = delete;

    // Keeps the folder with a trailing "/"; false (nothing kept) for an empty folder.
    bool SetOutputFolder(const TPath& folder);
    const TPath& OutputFolder() const { return folder_; }

    // Resets the counters and the output list and opens the file; false with
    // the summary "File not found" when it cannot be read.
    bool OpenInput(const TPath& fileName);
    // One line; at the end of the file, or when stop is set, closes the input
    // and the outputs, writes the summary ("Total: n", " (m non logs)", and
    // the lines the output files refused, naming those files) and gives false.
    // An output file that cannot take its lines (a full disk) ends with its
    // last whole line, and the input itself is never an output.
    bool ProcessNextLine(bool stop);

    // The input file's name, without its folder.
    const TPath& InputName() const { return inputName_; }
    const std::string& Summary() const { return summary_; }
    // The names of the output files (in the output folder) written for the
    // current input, in order of first use.
    const std::vector<TPath>& Outputs() const { return outputs_; }
    // The output file's name of a log line (cut at "id=firewall"): the family
    // is the line's "logtype" without "^M", "unknown_log" when it is empty or
    // holds anything but letters, digits and "_"; the day is that of its "time".
    static TPath OutputNameOf(std::string_view line);

private:
    struct TOpenOutput;

    void Append(const TPath& name, std::string_view line);
    // Counts lines the output file refused and names the file in the summary.
    void Refuse(const TOpenOutput& output, int lines);
    // The lines written since the last check reach the disk, or are counted
    // as refused and taken off the file again.
    void Check(TOpenOutput& output);
    void Finish();

    TPath folder_;
    TPath inputName_;
    std::ifstream input_;
    TPath inputDiskName_;
    bool inputOpen_ = false;
    std::vector<TPath> outputs_;
    int lines_ = 0;
    int nonLogLines_ = 0;
    int unwritten_ = 0;              // lines the output files refused
    std::vector<TPath> refused_;     // those files, in order of first refusal
    std::string summary_;
    std::map<TPath, std::unique_ptr<TOpenOutput>> open_;
    std::vector<TPath> openOrder_;
};
