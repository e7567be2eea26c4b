/*
 * Holds an editable intrusion-prevention configuration and works out what has to be sent after an
 * edit. TZELConfig owns the settings and the lists; its Assign makes the second copy against which
 * later edits are compared. ChangedAlarms, AddressListChanges and PluginChanged then take the
 * edited side and the reference side and report the differences, the first two as pointers into
 * the lists they were given, so those lists must outlive the result and stay unmodified meanwhile.
 * Word tables translate between stored numbers and the words sent or shown, and most lookups by
 * name ignore case while several equality tests do not.
 */
#include "firewall/modules/src/rules/OZEL.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/ListCompare.h"

#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <QByteArray>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace OZEL {

// A word's position in its table is the number kept in the matching field, so Action 1 reads
// "pass" and Level 2 reads "major". Reordering a table changes the meaning of numbers already
// stored.
const std::array<std::string_view, 2> AlarmActionWords = { "block", "pass" };
const std::array<std::string_view, 3> AlarmLevelWords = { "ignore", "minor", "major" };
const std::array<std::string_view, 3> ReactionWords = { "None", "Email", "Blacklist" };
const std::array<std::string_view, 5> AlarmTemplateWords = { "low", "medium", "high", "internet", "custom" };
const std::array<std::string_view, 4> VerifiedStateWords
    = { "not verified", "verified", "not verified for all profile", "verified for all profile" };
const std::array<std::string_view, 9> SettingGroupWords
    = { "Connection", "ICMP", "Fragment", "Host", "NAT", "Init", "Stateful", "User", "Probe" };
// Same groups in the same order as SettingGroupWords, so one index serves both tables; only the
// spelling of "Icmp" and "Nat" differs. Keep the two in step.
const std::array<std::string_view, 9> RestoreGroupWords
    = { "Connection", "Icmp", "Fragment", "Host", "Nat", "Init", "Stateful", "User", "Probe" };
const std::array<std::string_view, 4> AddressListKindWords
    = { "BlackList", "BlackListExclude", "WhiteList", "WhiteListExclude" };

// Each call inserts the folder again, so a token set must pass through here once. Nothing is put
// between the folder and the existing relative path, so the folder has to end in its own
// separator. For example "C:\My App\" turns "Documents/style/Low.jpg" into
// "C:/My%20App/Documents/style/Low.jpg".
void AlarmHelpImagesInit(std::array<THtmlSanitizerToken, 7>& tokens, const TPath& folder)
{
    std::string path = folder.Bytes();
    // Must come before the encoding, which spares "/" and ":" but would turn a backslash into %5C.
    std::replace(path.begin(), path.end(), '\\', '/');
    // The page is 8-bit text: the folder goes in as a URL's path, its bytes
    // outside ASCII percent-encoded from the file system's name.
    path = QByteArray::fromStdString(path).toPercentEncoding("/:").toStdString();
    static const std::string opening = "<img src=\"";
    for (THtmlSanitizerToken& token : tokens) {
        // The search runs on a lower-cased copy and the position is then used in the original
        // text, which relies on lower-casing keeping the byte count. Only the first image of a
        // replacement is found; replacements without one, such as the empty ones for line ends,
        // stay as they are.
        const size_t at = LowerCaseStr(token.Replacement).find(opening);
        if (at != std::string::npos)
            token.Replacement.insert(at + opening.size(), path);
    }
}

const std::array<THtmlSanitizerToken, 7>& AlarmHelpTokens()
{
    // Built on the first call and shared afterwards, so the program folder is looked up once and
    // inserted once into a fresh set.
    static const std::array<THtmlSanitizerToken, 7> tokens = [] {
        const std::string top = "<img src=\"Documents/style/topimage_small.jpg\">";
        std::array<THtmlSanitizerToken, 7> made = { {
            { "\r", "" },
            { "\n", "" },
            { "<!-- %HEADER_IMAGE% -->", top },
            { "<!-- %FOOTER_IMAGE% -->", top },
            { "<!-- %RISK_HIGH% -->", "<img src=\"Documents/style/High.jpg\">" },
            { "<!-- %RISK_MEDIUM% -->", "<img src=\"Documents/style/Medium.jpg\">" },
            { "<!-- %RISK_LOW% -->", "<img src=\"Documents/style/Low.jpg\">" },
        } };
        AlarmHelpImagesInit(made, GetProgramFileName().Folder());
        return made;
    }();
    return tokens;
}

// With repeated words the first position wins. The result can be stored as a field's number only
// after checking for -1, which would become 255 in an 8-bit field.
int IndexOfWord(std::span<const std::string_view> words, std::string_view word)
{
    for (size_t i = 0; i < words.size(); ++i)
        if (SameText(words[i], word))
            return static_cast<int>(i);
    return -1;
}

bool TPortProbeProperty::SameProbe(int32_t port, std::string_view proto) const
{
    return Port == port && SameText(Proto, proto);
}

// Goes through SameProbe so that "tcp" and "TCP" count as the same protocol here just as in the
// list's Find; the message, in contrast, must match to the letter.
bool TPortProbeProperty::Equals(const TPortProbeProperty& other) const
{
    return State == other.State && SameProbe(other.Port, other.Proto) && Category == other.Category
        && Msg == other.Msg;
}

// The probe returned still belongs to the list, and changing it through the pointer changes the
// list's own entry.
TPortProbeProperty* TPortProbeList::Find(int32_t port, std::string_view proto) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->SameProbe(port, proto))
            return GetItem(i);
    return nullptr;
}

namespace {

    // An index past the table, such as kUnknownWord (255) in a table of two, yields the text
    // passed as unknown instead of reading out of bounds.
    std::string WordOf(std::span<const std::string_view> words, uint8_t index, const std::string& unknown)
    {
        return index < words.size() ? std::string(words[index]) : unknown;
    }

} // namespace

std::string TAlarmProperty::ActionWord() const
{
    return WordOf(AlarmActionWords, Action, ActionText);
}

std::string TAlarmProperty::LevelWord() const
{
    return WordOf(AlarmLevelWords, Level, LevelText);
}

// Compares words instead of the raw numbers because two unknown actions both hold 255 and differ
// only in their kept text. An action kept as "drop" therefore differs from one kept as "reset",
// although both Action fields are equal.
bool TAlarmProperty::Equals(const TAlarmProperty& other) const
{
    return ID == other.ID && ActionWord() == other.ActionWord() && LevelWord() == other.LevelWord()
        && Reaction == other.Reaction && Duration == other.Duration && Count == other.Count && Dump == other.Dump
        && Verified == other.Verified && Classification == other.Classification && Sensible == other.Sensible;
}

// The number alone decides: if alarms of different classifications share it, the first in list
// order is returned. ChangedAlarms uses a fuller key for that reason.
TAlarmProperty* TAlarmList::FindByNumber(int32_t number) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->ID == number)
            return GetItem(i);
    return nullptr;
}

void AssignAlarmList(TAlarmList& destination, const TAlarmList& source)
{
    destination.Assign(source);
}

// Indexes the reference by key first, so each edited alarm needs one lookup instead of a scan of
// the whole reference. Alarms present only in reference are not reported.
std::vector<const TAlarmProperty*> ChangedAlarms(const TAlarmList& edited, const TAlarmList& reference)
{
    // The slashes keep number pairs apart: ID 1 with classification 23 gives "1/23/", ID 12 with
    // classification 3 gives "12/3/". The free text of the category comes last, so a slash inside
    // it cannot be mistaken for a separator.
    const auto key = [](const TAlarmProperty& a) {
        return std::to_string(a.ID) + "/" + std::to_string(a.Classification) + "/" + LowerCaseStr(a.Category);
    };
    std::unordered_map<std::string, const TAlarmProperty*> byKey;
    // emplace leaves an existing key alone, which is what makes the first of several reference
    // alarms with the same key the counterpart.
    for (int i = 0; i < reference.Count(); ++i)
        byKey.emplace(key(*reference.GetItem(i)), reference.GetItem(i));
    std::vector<const TAlarmProperty*> changed;
    for (int i = 0; i < edited.Count(); ++i) {
        const auto found = byKey.find(key(*edited.GetItem(i)));
        if (found == byKey.end() || !found->second->Equals(*edited.GetItem(i)))
            changed.push_back(edited.GetItem(i));
    }
    return changed;
}

// Example: index 4, action 1, level 2 with dump gives 4 + 256 + 131072 + 16777216 = 16908548, or
// 0x01020104. Each part is widened to 32 unsigned bits before its shift, and the top byte is at
// most 1, so the result is never negative.
int32_t PackAlarmTemplate(uint8_t index, uint8_t action, uint8_t level, bool dump)
{
    return static_cast<int32_t>(uint32_t(index) | uint32_t(action) << 8 | uint32_t(level) << 16
                                | uint32_t(dump ? 1 : 0) << 24);
}

// The pointer is taken by value, so a rejected classification is destroyed with the parameter and
// the caller must not go on using it. The null test has to stay first, since the other two look
// into the object.
int TClassificationList::AddChecked(std::unique_ptr<TClassificationProperty> classification)
{
    if (!classification || !classification->IsValid() || HasNumber(classification->Number))
        return -1;
    Add(std::move(classification));
    return Count() - 1;
}

int TClassificationList::IndexOfNumber(int32_t number) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Number == number)
            return i;
    return -1;
}

// Names are not checked for uniqueness by AddChecked, so two entries may share one; the first in
// the current order is found, and SortByCaption can change which that is.
int TClassificationList::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Name, name))
            return i;
    return -1;
}

// The -1 cannot be confused with an entry accepted by AddChecked, because IsValid demands a number
// of 0 or more.
int32_t TClassificationList::NumberOfName(std::string_view name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? -1 : GetItem(index)->Number;
}

std::string TClassificationList::NameOfNumber(int32_t number) const
{
    const TClassificationProperty* found = FindByNumber(number);
    return found ? found->Name : std::string();
}

TClassificationProperty* TClassificationList::FindByNumber(int32_t number) const
{
    const int index = IndexOfNumber(number);
    return index < 0 ? nullptr : GetItem(index);
}

// Takes the objects out of the list, sorts them and puts the same objects back. Indexes obtained
// earlier no longer apply afterwards.
void TClassificationList::SortByCaption()
{
    std::vector<std::unique_ptr<TClassificationProperty>> items;
    // Taking the front item each time keeps the old order in items, on which the stable sort
    // relies to leave equal captions in their previous sequence.
    while (Count() > 0)
        items.push_back(Extract(GetItem(0)));
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return LowerCaseStr(a->Caption) < LowerCaseStr(b->Caption);
    });
    for (auto& item : items)
        Add(std::move(item));
}

std::string_view AddressListKindWord(TAddressListKind kind)
{
    // Kinds count from 1 and the table from 0, so kind 3 reads entry 2, "WhiteList". The range
    // test also keeps kind 0 from wrapping round in the unsigned subtraction.
    return kind >= 1 && kind <= 4 ? AddressListKindWords[kind - 1u] : std::string_view();
}

// Stricter than IndexOfEntry and AddressListChanges: "Host" and "host" differ here but are the
// same entry there.
bool TAddressListProperty::Equals(const TAddressListProperty& other) const
{
    return Name1 == other.Name1 && Name2 == other.Name2 && Name1Global == other.Name1Global
        && Name2Global == other.Name2Global;
}

namespace {

    // The plain name of the object of that name, or the name itself.
    std::string ShownName(TFirewallSession& session, const std::string& name)
    {
        // The name is only for display, so a failing lookup is logged and answered with the stored
        // name, the same result as when no object is found.
        try {
            if (TFWObjectV2* object = session.GetObjectList().FindObjectAnyKind(name))
                return object->GetName();
        } catch (const std::exception& e) {
            DebugWriteLog("zel", std::string("Address list name not looked up: ") + e.what(), 0);
        }
        return name;
    }

} // namespace

void TAddressListProperty::Name1Text(TFirewallSession* session, std::string& text) const
{
    if (session)
        text = ShownName(*session, Name1);
}

void TAddressListProperty::Name2Text(TFirewallSession* session, std::string& text) const
{
    if (!session)
        return;
    // Trimming is applied after the lookup, so a stored name of blanks that matches no object also
    // ends up empty and is shown as any.
    text = Trim(ShownName(*session, Name2));
    if (text.empty())
        text = ObjectAny().GetName();
}

// Takes over the entry and appends it without looking for an equal one; callers that want no
// duplicates have to ask IndexOfEntry or Contains first.
int TAddressList::AddEntry(std::unique_ptr<TAddressListProperty> entry)
{
    if (!entry)
        return -1;
    Add(std::move(entry));
    return Count() - 1;
}

bool TAddressList::RemoveEntry(std::string_view name1, std::string_view name2)
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Name1 == name1 && GetItem(i)->Name2 == name2) {
            // Extract hands the entry over and the result is dropped, which destroys it. Pointers
            // to this entry are invalid from here on, and the immediate return avoids going on
            // with shifted indexes.
            Extract(GetItem(i));
            return true;
        }
    return false;
}

int TAddressList::IndexOfEntry(std::string_view name1, std::string_view name2) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Name1, name1) && SameText(GetItem(i)->Name2, name2))
            return i;
    return -1;
}

// The flag of the second name comes before that of the first. Both are bool, so swapped arguments
// compile without complaint.
bool TAddressList::Contains(std::string_view name1, std::string_view name2, bool global2, bool global1) const
{
    for (int i = 0; i < Count(); ++i) {
        const TAddressListProperty* entry = GetItem(i);
        if (SameText(entry->Name1, name1) && SameText(entry->Name2, name2) && entry->Name1Global == global1
            && entry->Name2Global == global2)
            return true;
    }
    return false;
}

bool TAddressList::Equals(const TAddressList& other) const
{
    return ItemsEqual(*this, other);
}

void AssignAddressList(TAddressList& destination, const TAddressList& source)
{
    destination.Assign(source);
}

namespace {

    // The line feed between the names keeps "ab" + "c" apart from "a" + "bc". The global flags are
    // not part of the key, so entries differing only in them share one.
    std::unordered_set<std::string> EntryKeys(const TAddressList& list)
    {
        std::unordered_set<std::string> keys;
        for (int i = 0; i < list.Count(); ++i)
            keys.insert(LowerCaseStr(list.GetItem(i)->Name1) + '\n' + LowerCaseStr(list.GetItem(i)->Name2));
        return keys;
    }

    // Has to build its key exactly as EntryKeys does, or entries present in both lists would be
    // reported as missing.
    void Missing(const TAddressList& list, const std::unordered_set<std::string>& keys,
                 std::vector<const TAddressListProperty*>& missing)
    {
        for (int i = 0; i < list.Count(); ++i)
            if (!keys.count(LowerCaseStr(list.GetItem(i)->Name1) + '\n' + LowerCaseStr(list.GetItem(i)->Name2)))
                missing.push_back(list.GetItem(i));
    }

} // namespace

// One helper serves both directions with the lists swapped. With A and B in reference and B and C
// in edited, Removed holds A and Added holds C.
TAddressListChanges AddressListChanges(const TAddressList& edited, const TAddressList& reference)
{
    TAddressListChanges changes;
    Missing(reference, EntryKeys(edited), changes.Removed);
    Missing(edited, EntryKeys(reference), changes.Added);
    return changes;
}

void TSimpleList::AddItem(std::string text1, std::string text2, int64_t value)
{
    // The item's fields start with the value, unlike the parameters of this method. Growing the
    // vector may move its items, so pointers obtained from Item do not survive an AddItem.
    items_.push_back({ value, std::move(text1), std::move(text2) });
}

const TSimpleListItem* TSimpleList::Item(int index) const
{
    return index >= 0 && index < Count() ? &items_[static_cast<size_t>(index)] : nullptr;
}

namespace {

    // Blanks around the number are tolerated, while the error message quotes the text as it was
    // stored.
    int64_t DecimalOf(const std::string& text)
    {
        int64_t value = 0;
        if (!TryStrToInt64(Trim(text), value))
            throw EConvertError("'" + text + "' is not a valid integer value");
        return value;
    }

} // namespace

// Any other text counts as false, an empty one included. The value is not trimmed, so " true" is
// false as well.
bool TPluginParamItem::AsBoolean() const
{
    return SameText(Value, "true") || Value == "1" || SameText(Value, "on");
}

int64_t TPluginParamItem::GetMin() const
{
    return DecimalOf(MinValue);
}

int64_t TPluginParamItem::GetMax() const
{
    return DecimalOf(MaxValue);
}

// std::clamp requires the lower bound not to exceed the upper one, so an upper bound below the
// minimum is raised to it: with minimum 10, maximum 5 and value 7 the result is 10. A value or
// bound that is no number raises EConvertError.
int64_t TPluginParamItem::ClampedValue() const
{
    return std::clamp(DecimalOf(Value), GetMin(), std::max(GetMin(), GetMax()));
}

// The previous Value is not read, so even an unreadable one can be replaced. With bounds 0 and
// 100, 250 is stored as "100"; if a bound cannot be read, the exception leaves Value as it was.
void TPluginParamItem::SetClampedValue(int64_t value)
{
    Value = std::to_string(std::clamp(value, GetMin(), std::max(GetMin(), GetMax())));
}

void TPluginParamList::Assign(const TPluginParamList& other)
{
    TObjectList::Assign(other);
    PerTransport = other.PerTransport;
}

// The transport is part of a parameter's identity, so the same name may stand in the list once for
// TCP and once for UDP.
TPluginParamItem* TPluginParamList::Find(std::string_view name, std::string_view transport) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Name, name) && SameText(GetItem(i)->Transport, transport))
            return GetItem(i);
    return nullptr;
}

// The fallback is for a missing parameter only; one that exists with an empty value returns the
// empty text.
std::string TPluginParamList::ValueOf(std::string_view name, std::string_view transport,
                                      std::string_view fallback) const
{
    const TPluginParamItem* item = Find(name, transport);
    return item ? item->Value : std::string(fallback);
}

// With equal counts and no name and transport pair repeated, finding every item of this list in
// the other is enough, and no second pass is needed. Values compare as text, so "1" and "true"
// differ; bounds, descriptions, kinds and PerTransport are left out.
bool TPluginParamList::Equals(const TPluginParamList& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i) {
        const TPluginParamItem* item = GetItem(i);
        const TPluginParamItem* counterpart = other.Find(item->Name, item->Transport);
        if (!counterpart || counterpart->Value != item->Value)
            return false;
    }
    return true;
}

// Copies field by field, so a new switch has to be added here and in Equals, or it would be lost
// in copies or overlooked as a change.
void TPluginProperty::Assign(const TPluginProperty& other)
{
    Name = other.Name;
    State = other.State;
    HasProbe = other.HasProbe;
    Probe = other.Probe;
    ProbeClose = other.ProbeClose;
    HasLog = other.HasLog;
    Log = other.Log;
    HasRfc775 = other.HasRfc775;
    Rfc775 = other.Rfc775;
    HasAuthSSL = other.HasAuthSSL;
    AuthSSL = other.AuthSSL;
    HasNoAuth = other.HasNoAuth;
    NoAuth = other.NoAuth;
    HasPassOnFail = other.HasPassOnFail;
    PassOnFail = other.PassOnFail;
    Params.Assign(other.Params);
}

// Params is not looked at here; TPluginList::Equals and PluginChanged compare it separately.
bool TPluginProperty::Equals(const TPluginProperty& other) const
{
    return Name == other.Name && State == other.State && HasProbe == other.HasProbe && Probe == other.Probe
        && ProbeClose == other.ProbeClose && HasLog == other.HasLog && Log == other.Log
        && HasRfc775 == other.HasRfc775 && Rfc775 == other.Rfc775 && HasAuthSSL == other.HasAuthSSL
        && AuthSSL == other.AuthSSL && HasNoAuth == other.HasNoAuth && NoAuth == other.NoAuth
        && HasPassOnFail == other.HasPassOnFail && PassOnFail == other.PassOnFail;
}

// A missing parameter and an empty value look the same here; Params.ValueOf with a distinctive
// fallback tells them apart.
std::string TPluginProperty::ParamValue(std::string_view name, std::string_view transport) const
{
    return Params.ValueOf(name, transport, "");
}

// Appends without checking for an existing parameter. Find returns the first match, so a second
// one with the same name and transport would stay hidden behind it. The maximum comes before the
// minimum, and as both are strings a swap goes unnoticed by the compiler.
void TPluginProperty::AddParam(TPluginParamKind kind, std::string name, std::string value, std::string transport,
                               std::string description, std::string max, std::string min)
{
    TPluginParamItem* item = Params.Add();
    item->Kind = kind;
    item->Name = std::move(name);
    item->Value = std::move(value);
    item->Transport = std::move(transport);
    item->Description = std::move(description);
    item->MaxValue = std::move(max);
    item->MinValue = std::move(min);
}

void TPluginProperty::AddIntegerParam(std::string name, std::string value, std::string transport,
                                      std::string description, std::string max, std::string min)
{
    AddParam(ParamInteger, std::move(name), std::move(value), std::move(transport), std::move(description),
             std::move(max), std::move(min));
}

void TPluginProperty::AddTextParam(std::string name, std::string value, std::string transport,
                                   std::string description)
{
    AddParam(ParamText, std::move(name), std::move(value), std::move(transport), std::move(description), "", "");
}

void TPluginProperty::AddBooleanParam(std::string name, std::string value, std::string transport,
                                      std::string description)
{
    AddParam(ParamBoolean, std::move(name), std::move(value), std::move(transport), std::move(description), "0",
             "0");
}

void TPluginProperty::AddPortsParam(std::string name, std::string value, std::string transport,
                                    std::string description)
{
    AddParam(ParamPorts, std::move(name), std::move(value), std::move(transport), std::move(description), "", "");
}

// Stored just like an integer parameter with its bounds; Kind alone tells them apart.
void TPluginProperty::AddCipherParam(std::string name, std::string value, std::string transport,
                                     std::string description, std::string max, std::string min)
{
    AddParam(ParamCipher, std::move(name), std::move(value), std::move(transport), std::move(description),
             std::move(max), std::move(min));
}

void TPluginProperty::AddLevelParam(std::string name, std::string value, std::string transport,
                                    std::string description, std::string max, std::string min)
{
    AddParam(ParamLevel, std::move(name), std::move(value), std::move(transport), std::move(description),
             std::move(max), std::move(min));
}

bool TPluginProperty::IsHttp() const
{
    return SameText(Name, "HTTP");
}

// The three options are members of this class, not items, so the base class's copy does not carry
// them.
void TPluginList::Assign(const TPluginList& other)
{
    TObjectList::Assign(other);
    Shoutcast = other.Shoutcast;
    WebDav = other.WebDav;
    Kazaa = other.Kazaa;
}

TPluginProperty* TPluginList::Find(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Name, name))
            return GetItem(i);
    return nullptr;
}

// Plugins are compared position by position, so the same plugins in another order count as
// different, whereas the parameters inside each may stand in any order.
bool TPluginList::Equals(const TPluginList& other) const
{
    if (Count() != other.Count() || Shoutcast != other.Shoutcast || WebDav != other.WebDav || Kazaa != other.Kazaa)
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->Equals(*other.GetItem(i)) || !GetItem(i)->Params.Equals(other.GetItem(i)->Params))
            return false;
    return true;
}

bool PluginChanged(const TPluginProperty& edited, const TPluginList& editedList, const TPluginProperty* reference,
                   const TPluginList& referenceList, bool withKazaa)
{
    // The null test comes first so that a plugin without a counterpart is reported as changed
    // before reference is dereferenced.
    if (!reference || !edited.Equals(*reference) || !edited.Params.Equals(reference->Params))
        return true;
    // The options live on the lists, so a difference in them is charged to the HTTP plugin and no
    // other. With withKazaa false, a differing Kazaa alone does not make it changed.
    return edited.IsHttp()
        && (editedList.Shoutcast != referenceList.Shoutcast || editedList.WebDav != referenceList.WebDav
            || (withKazaa && editedList.Kazaa != referenceList.Kazaa));
}

// Also run by the constructor, so these values override the member initialisers in the class; a
// changed default has to be changed in both places.
void TZELConfig::Reset()
{
    KeepFrag = true;
    FragLimit = 140;
    TCPDataTimeout = 1800;
    PortScanRate = 8;
    AutoIcmp = false;
    MSSLimit = 100;
    NatExpire = 600;
    Connlb = false;
    Hostlb = false;
    DataTracking = true;
    HalfOpen = true;
    SeqRewrite = true;
    Reload = false;
    RemoveState = false;
    PortProbes.Clear();
    Plugins.Clear();
    Alarms.Clear();
    Contexts.Clear();
    Classifications.Clear();
    UDPDataTimeout = 120;
    SYNTimeout = 20;
    HalfCloseTimeout = 480;
    ClosedTimeout = 20;
    SkeletonTimeout = 30;
    IcmpStateTimeout = 10;
    PurgeTimeout = 60;
    FragmentStateTimeout = 2;
    PatternMatching = true;
    IncomingProfile.clear();
    OutgoingProfile.clear();
    Changed = false;
    SecureTCP = false;
    TCPSmallWindowTimeout = 10;
}

void TZELConfig::Assign(const TZELConfig& source)
{
    // Without this test, assigning a configuration to itself would empty its lists in Reset before
    // they could be copied.
    if (&source == this)
        return;
    Reset();
    KeepFrag = source.KeepFrag;
    FragLimit = source.FragLimit;
    TCPDataTimeout = source.TCPDataTimeout;
    PortScanRate = source.PortScanRate;
    AutoIcmp = source.AutoIcmp;
    MSSLimit = source.MSSLimit;
    NatExpire = source.NatExpire;
    Connlb = source.Connlb;
    Hostlb = source.Hostlb;
    DataTracking = source.DataTracking;
    HalfOpen = source.HalfOpen;
    SeqRewrite = source.SeqRewrite;
    Reload = source.Reload;
    RemoveState = source.RemoveState;
    PortProbes.Assign(source.PortProbes);
    Plugins.Assign(source.Plugins);
    AssignAlarmList(Alarms, source.Alarms);
    Contexts.Assign(source.Contexts);
    Classifications.Assign(source.Classifications);
    UDPDataTimeout = source.UDPDataTimeout;
    SYNTimeout = source.SYNTimeout;
    HalfCloseTimeout = source.HalfCloseTimeout;
    ClosedTimeout = source.ClosedTimeout;
    SkeletonTimeout = source.SkeletonTimeout;
    IcmpStateTimeout = source.IcmpStateTimeout;
    PurgeTimeout = source.PurgeTimeout;
    FragmentStateTimeout = source.FragmentStateTimeout;
    // Reset leaves the address list and NatOrder alone, so the old contents are replaced only by
    // the copies made here.
    AssignAddressList(AddressList, source.AddressList);
    PatternMatching = source.PatternMatching;
    NatOrder = source.NatOrder;
    IncomingProfile = source.IncomingProfile;
    OutgoingProfile = source.OutgoingProfile;
    SecureTCP = source.SecureTCP;
    TCPSmallWindowTimeout = source.TCPSmallWindowTimeout;
    // Set whatever the source's own flag says, and last, because Reset has cleared it above. A
    // caller who wants the copy to count as unchanged has to clear it afterwards.
    Changed = true;
}

} // namespace OZEL
