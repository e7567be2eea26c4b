#include "commonlib/TranslationLookup.h"

#include "commonlib/ZelString.h"

#include <array>
#include <mutex>
#include <set>
#include <utility>

namespace {

// Raw sequence and escaped form, applied in this order both ways.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEscapes{{
    {"\t", "\\t"},
    {"\r\n", "\\n"},
    {"\n\r", "\\n"},
    {"\n", "\\n"},
    {"\r", "\\r"},
}};

constexpr std::string_view kMarksOpen = "#MARKS{";
constexpr std::string_view kMarksClose = "}SKRAM#";

// Tasks name their steps on their own threads while the user-interface thread
// translates too: every use of the state and of the pair list goes under Lock.
struct TLookupState {
    std::mutex Lock;
    TTranslationHolder* Holder = nullptr;
    TTranslationIndex Index;
    std::set<std::string> Reverse; // "<escaped translation>=<context>" of every pair
    int LastHit = -1;
    bool Modified = false;
};

TLookupState& state()
{
    static TLookupState lookupState;
    return lookupState;
}

std::string contextOf(const std::string& keyLine)
{
    return keyLine.substr(0, keyLine.find('='));
}

void rebuildIndex(TLookupState& s)
{
    s.Modified = false;
    s.Index.clear();
    s.Reverse.clear();
    if (!s.Holder || !s.Holder->List)
        return;
    const TStringList& list = *s.Holder->List;
    for (int i = 0; i + 1 < list.Count(); i += 2) {
        std::string marks, translation;
        SplitTranslationMarks(list[i + 1], marks, translation);
        s.Reverse.insert(translation + "=" + contextOf(list[i]));
        s.Index.emplace(list[i], i);
    }
}

} // namespace

TTranslationHolder* CurrentTranslationHolder()
{
    TLookupState& s = state();
    const std::lock_guard guard(s.Lock);
    return s.Holder;
}

void SetCurrentTranslationHolder(TTranslationHolder* holder)
{
    // The index and the last hit describe the list they were made from: never let
    // them stand for another one.
    TLookupState& s = state();
    const std::lock_guard guard(s.Lock);
    s.Holder = holder;
    s.LastHit = -1;
    rebuildIndex(s);
}

std::string EscapeTranslation(const std::string& marks, const std::string& text)
{
    std::string escaped = text;
    for (const auto& [raw, escape] : kEscapes)
        escaped = ReplaceAllText(raw, escape, escaped);
    return marks.empty() ? escaped : std::string(kMarksOpen) + marks + std::string(kMarksClose) + escaped;
}

void SplitTranslationMarks(const std::string& line, std::string& marks, std::string& text)
{
    marks.clear();
    text.clear();
    if (!line.starts_with(kMarksOpen)) {
        text = line;
        return;
    }
    const size_t close = line.find(kMarksClose);
    if (close == std::string::npos)
        return;
    marks = line.substr(kMarksOpen.size(), close - kMarksOpen.size());
    text = line.substr(close + kMarksClose.size());
}

std::string UnescapeTranslation(const std::string& line, std::string& marks)
{
    std::string text;
    SplitTranslationMarks(line, marks, text);
    for (const auto& [raw, escape] : kEscapes)
        text = ReplaceAllText(escape, raw, text);
    return text;
}

bool FindTranslationKey(const TTranslationIndex& index, const std::string& key, int& position)
{
    const auto entry = index.find(key);
    if (entry == index.end())
        return false;
    position = entry->second;
    return true;
}

int FindTranslationLine(const TStringList& list, const std::string& line)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == line)
            return i;
    return -1;
}

void RebuildTranslationIndex()
{
    TLookupState& s = state();
    const std::lock_guard guard(s.Lock);
    rebuildIndex(s);
}

bool IsTranslationModified()
{
    TLookupState& s = state();
    const std::lock_guard guard(s.Lock);
    return s.Modified;
}

void LookupTranslation(const std::string& text, const std::string& context, bool addNew, std::string& result,
                       bool& added)
{
    added = false;
    TLookupState& s = state();
    const std::lock_guard guard(s.Lock);
    if (!s.Holder || !s.Holder->List) {
        result = text;
        return;
    }
    TStringList& list = *s.Holder->List;
    const std::string key = context + "=" + EscapeTranslation(std::string(), text);

    int position = -1;
    bool indexed = false;
    if (s.LastHit >= 0 && s.LastHit < list.Count() && list[s.LastHit] == key)
        position = s.LastHit;
    else if (FindTranslationKey(s.Index, key, position))
        indexed = true;
    else
        position = FindTranslationLine(list, key);

    if (position >= 0) {
        if (position + 1 >= list.Count())
            throw ETranslatorException("Translation file is corrupted.");
        s.LastHit = position;
        std::string marks;
        result = UnescapeTranslation(list[position + 1], marks);
        if (!indexed)
            s.Index.emplace(key, position);
        return;
    }

    result = text;
    if (!addNew || text.empty())
        return;
    const std::string escaped = EscapeTranslation(std::string(), text);
    if (!s.Reverse.insert(escaped + "=" + context).second)
        return;
    added = true;
    s.Modified = true;
    list.Add(key);
    list.Add(escaped);
}

std::string TranslateResourceString(const std::string& text, const std::string& context)
{
    const std::string lookupContext =
        "Application::ResourceString::" + (Trim(context).empty() ? std::string("Message") : context);
    std::string result;
    bool added = false;
    LookupTranslation(text, lookupContext, true, result, added);
    return result;
}
