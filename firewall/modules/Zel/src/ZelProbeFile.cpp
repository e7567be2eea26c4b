/*
 * Converts port probe lists to tab-separated text and back, and checks a list before it is sent.
 * Export formats the whole list and writes it in one go; import reads the whole file first, then
 * ParseProbeFile clears the list and passes the lines one by one to ParseLine. Import does not
 * call CheckPortProbes, so repeated or surplus probes do enter the list and are found only when
 * that check runs.
 */
#include "firewall/modules/Zel/src/ZelProbeFile.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/ZelString.h"

#include <QSaveFile>

#include <algorithm>
#include <set>
#include <utility>

using namespace OZEL;

// A word's index is the number kept in Category, "P2P" being 4, so reordering the words changes
// the meaning of stored probes.
const std::array<std::string_view, 6> ProbeCategoryWords
    = { "Misc", "Information", "Exploit", "Worm", "P2P", "Relaying" };

std::string FormatProbeFile(const TPortProbeList& probes)
{
    std::string text;
    for (int i = 0; i < probes.Count(); ++i) {
        const TPortProbeProperty* p = probes.GetItem(i);
        // A category outside the words is written as an empty field. ParseLine drops empty fields,
        // so it would count four and refuse that line.
        const std::string category
            = p->Category >= 0 && p->Category < int(ProbeCategoryWords.size()) ? std::string(ProbeCategoryWords[size_t(p->Category)]) : "";
        text += std::string(p->State ? "1" : "0") + "\t" + std::to_string(p->Port) + "\t" + p->Proto + "\t" + category
            + "\t" + p->Msg + "\r\n";
    }
    return text;
}

namespace {

    // The probe of one line; false when a field is missing or wrong.
    bool ParseLine(std::string line, TPortProbeProperty& probe)
    {
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::vector<std::string> fields;
        // Dropping empty fields makes several tabs in a row count as one separator.
        for (const std::string& field : SplitString("\t", line, false))
            if (const std::string trimmed = Trim(field); !trimmed.empty())
                fields.push_back(trimmed);
        if (fields.size() != 5 || (fields[0] != "0" && fields[0] != "1"))
            return false;
        int32_t port = 0;
        // The digit test refuses signs and inner blanks; the range then lets 65535 pass and stops
        // 0 and 65536.
        if (!std::all_of(fields[1].begin(), fields[1].end(), IsDigitChar) || fields[1].size() > 5
            || !TryStrToInt(fields[1], port) || port < 1 || port > 65535)
            return false;
        if (!SameText(fields[2], "TCP") && !SameText(fields[2], "UDP"))
            return false;
        const int category = IndexOfWord(ProbeCategoryWords, fields[3]);
        if (category < 0)
            return false;
        try {
            // Called only for its exception: a message that cannot be quoted as a command value
            // fails the line here.
            QuoteCommandValue(fields[4]);
        } catch (const ECommandValueError&) {
            return false;
        }
        probe.State = fields[0] == "1";
        probe.Port = port;
        // Stored in capitals so that "tcp" and "TCP" count as the same protocol in
        // CheckPortProbes, which compares exactly.
        probe.Proto = UpperCaseStr(fields[2]);
        probe.Category = category;
        probe.Msg = fields[4];
        return true;
    }

} // namespace

TProbeImport ParseProbeFile(std::string_view text, TPortProbeList& probes)
{
    TProbeImport result;
    // The old probes go before the first line is parsed, so a text without good lines leaves the
    // list empty.
    probes.Clear();
    std::vector<std::string> lines = SplitTextLines(text);
    if (!lines.empty() && lines.back().empty())
        lines.pop_back(); // the end of the last line
    for (size_t i = 0; i < lines.size(); ++i) {
        TPortProbeProperty probe;
        if (ParseLine(lines[i], probe))
            probes.Add()->Assign(probe);
        else
            result.BadLines.push_back(int(i) + 1);
    }
    return result;
}

bool ExportProbes(const TPortProbeList& probes, const TPath& path)
{
    QSaveFile file(PathToQString(path));
    const std::string text = FormatProbeFile(probes);
    // The chain stops at the first failure. Without commit, QSaveFile discards its temporary file
    // and the old file stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) == qint64(text.size())
        && file.commit();
}

bool ImportProbes(const TPath& path, TPortProbeList& probes, TProbeImport& result)
{
    std::string content;
    // Reading comes before parsing, so a failure here touches neither probes nor result.
    if (!ReadFileBytes(path, content))
        return false;
    result = ParseProbeFile(content, probes);
    return true;
}

std::string CheckPortProbes(const TPortProbeList& probes)
{
    std::set<std::pair<int32_t, std::string>> seen;
    for (int i = 0; i < probes.Count(); ++i) {
        const TPortProbeProperty* p = probes.GetItem(i);
        // insert reports false for a pair already present. Port 80 may appear once with TCP and
        // once with UDP; a second 80 with TCP gives the message.
        if (!seen.insert({ p->Port, p->Proto }).second)
            return GlobalTranslationContainer().GetMessageFmt(302, { std::to_string(p->Port), p->Proto });
    }
    if (probes.Count() > kMaxPortProbes)
        return GlobalTranslationContainer().GetMessage(303);
    return {};
}
