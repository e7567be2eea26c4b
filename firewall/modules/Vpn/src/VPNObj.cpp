/*
 * Turns the appliance's IPsec texts into algorithm lists, tunnel names and single-tunnel copies. A
 * downloaded algorithm text goes through ParseAlgorithmList, which reads it section by section;
 * ReadAlgorithm takes one line apart, ReadStrength its last field, and WholeNumber decides what
 * counts as a number. Tunnel sections are found by number, which for templates is the entry's
 * place in the Tunnels list, counted from 1. No state is kept between calls.
 */
#include "firewall/modules/Vpn/src/VPNObj.h"

#include "commonlib/ZelString.h"

#include <charconv>
#include <optional>

namespace {

// "n", "min-max" or "min-max/step"; an empty field gives 0, 0, 0.
bool ReadStrength(std::string_view field, T_VPN_ALGO& algo)
{
    const std::string text = Trim(field);
    if (text.empty())
        return true;
    // The first dash splits the range, so a leading minus leaves an empty minimum and "-5" is
    // refused.
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        const std::optional<int> fixed = WholeNumber(text);
        if (!fixed)
            return false;
        algo.MinStrength = algo.MaxStrength = *fixed;
        return true;
    }
    const size_t slash = text.find('/', dash);
    // For "128-256/64" the dash is at 3 and the slash at 7, which gives 128, 256 and 64.
    const std::optional<int> low = WholeNumber(text.substr(0, dash));
    const std::optional<int> high = WholeNumber(text.substr(dash + 1, slash == std::string::npos ? std::string::npos
                                                                                              : slash - dash - 1));
    // Without a slash the step is 0, and KeySizeAllowed then accepts the minimum alone: "128-256"
    // allows just 128.
    const std::optional<int> step = slash == std::string::npos ? 0 : WholeNumber(text.substr(slash + 1));
    if (!low || !high || !step || *step < 0)
        return false;
    algo.MinStrength = *low;
    algo.MaxStrength = *high;
    algo.Step = *step;
    return true;
}

std::optional<T_VPN_ALGO> ReadAlgorithm(const std::string& line, int& writtenId)
{
    const size_t comment = line.find('#');
    const std::string content = line.substr(0, comment);
    const size_t equals = content.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    const std::optional<int> id = WholeNumber(content.substr(0, equals));
    const TStringList fields = SplitString(",", content.substr(equals + 1), true);
    if (!id || fields.Count() < 3 || fields.Count() > 4)
        return std::nullopt;
    T_VPN_ALGO algo;
    algo.Name = Trim(fields[0]);
    // Only "1" switches a phase on; other text leaves it off without rejecting the line.
    algo.Phase1 = Trim(fields[1]) == "1";
    algo.Phase2 = Trim(fields[2]) == "1";
    if (fields.Count() == 4 && !ReadStrength(fields[3], algo))
        return std::nullopt;
    if (comment != std::string::npos)
        algo.Comment = Trim(line.substr(comment + 1));
    writtenId = *id;
    return algo;
}

std::vector<T_VPN_ALGO> ReadSection(const TSections& text, std::string_view section, int commandVersion)
{
    std::vector<T_VPN_ALGO> list;
    int position = 0;
    for (const std::string& raw : text.ReadSectionRaw(section)) {
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        int writtenId = 0;
        // The raw line goes in, not the stripped one, so that the text after "#" can end up in
        // Comment.
        std::optional<T_VPN_ALGO> algo = ReadAlgorithm(Trim(raw), writtenId);
        // The position advances before the line is judged, so a malformed line still uses up its
        // number. After "0=..." and a bad line, the next one must be written as 2.
        const int here = position++;
        if (!algo || (commandVersion != 1 && writtenId != here))
            continue;
        algo->Id = writtenId;
        list.push_back(std::move(*algo));
    }
    return list;
}

} // namespace

TVpnAlgorithms ParseAlgorithmList(const TStringList& text, int commandVersion)
{
    TSections sections;
    sections.LoadFromStrings(text);
    return {ReadSection(sections, "Hash", commandVersion), ReadSection(sections, "Encryption", commandVersion)};
}

bool KeySizeAllowed(const T_VPN_ALGO& algorithm, int value)
{
    // This test also keeps a step of 0 away from the modulo below. With 128-256/64, 192 passes (64
    // % 64 is 0) and 200 fails (72 % 64 is 8).
    if (algorithm.Step <= 0)
        return value == algorithm.MinStrength;
    return value >= algorithm.MinStrength && value <= algorithm.MaxStrength &&
           (value - algorithm.MinStrength) % algorithm.Step == 0;
}

// Dropped empty items do not use up a number: "a,,b" makes b the second tunnel.
std::vector<std::string> SlotTunnels(TBTreeSections& slot)
{
    std::vector<std::string> tunnels;
    for (const std::string& item : SplitString(",", slot.ReadString("Global", "Tunnels", ""), false))
        if (!Trim(item).empty())
            tunnels.push_back(Trim(item));
    return tunnels;
}

int FirstTunnelNumber(const TStringList* lines)
{
    if (!lines)
        return -1;
    const std::string prefix = "[Tunnel_";
    for (const std::string& line : *lines) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        size_t end = prefix.size();
        while (end < line.size() && line[end] >= '0' && line[end] <= '9')
            ++end;
        // The digits end at the first other character, so "[Tunnel_3_1_2]" gives 3. The search
        // stops at this line even when no usable number follows the prefix.
        return WholeNumber(line.substr(prefix.size(), end - prefix.size())).value_or(-1);
    }
    return -1;
}

std::unique_ptr<TBTreeSections> CopyTunnel(int n, TBTreeSections& slot)
{
    auto copy = std::make_unique<TBTreeSections>();
    auto take = [&](const std::string& name) {
        const TStringList lines = slot.ReadSectionLines(name);
        if (lines.Empty())
            return false;
        for (const std::string& line : lines)
            copy->AppendLine(name, line);
        return true;
    };
    const std::string tunnel = "Tunnel_" + std::to_string(n);
    take(tunnel);
    // Each series ends at its first missing number: with _1_1, _1_2 and _1_4 present, the last is
    // not copied. The sections keep their names, so the copy is still addressed with n.
    for (const char* series : {"_1_", "_2_"})
        for (int k = 1; take(tunnel + series + std::to_string(k)); ++k) {
        }
    return copy;
}

std::vector<std::string> TunnelTemplateNames(TBTreeSections& templates)
{
    std::vector<std::string> names;
    const std::vector<std::string> entries = SlotTunnels(templates);
    for (size_t t = 0; t < entries.size(); ++t) {
        const std::string name = templates.ReadString("Tunnel_" + std::to_string(t + 1), "Name", "");
        names.push_back(name.empty() ? entries[t] : name);
    }
    return names;
}

bool TVpnFilesCmd::LoadAlgorithms(TVpnAlgorithms& algorithms)
{
    TStringList text;
    // When the download fails the caller's lists stay as they were.
    if (!ConfigDownload("algorithm", &text))
        return false;
    algorithms = ParseAlgorithmList(text, Session()->GetCommandVersion());
    return true;
}

bool TVpnFilesCmd::LoadTunnelTemplates(TBTreeSections& templates)
{
    TStringList text;
    if (!ConfigDownload("vpntunnel", &text))
        return false;
    templates.LoadFromStrings(text);
    return true;
}

std::optional<int> WholeNumber(std::string_view text)
{
    const std::string trimmed = Trim(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    auto [at, error] = std::from_chars(trimmed.data(), end, value);
    // The number must fill the whole trimmed text: "12a" and "+5" give none, as does a value too
    // large for int, while "-5" is accepted.
    if (trimmed.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}
