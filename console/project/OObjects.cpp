/*
 * Models what a project draws and manages: entities of numbered kinds, the links between them,
 * their attributes, and the lists that hold them. A kind number indexes the name table and is a
 * bit in the category sets, so the tables have to stay in step. A link is shared by the lists of
 * its two ends and is taken out of both when either end goes. Entity and client lists hold plain
 * pointers and report additions and removals to an optional ID set, which counts the users of each
 * ID and so knows the smallest free one. Clients extend the entity's text-driven access to macros
 * and properties, handing over to the base for the names they share.
 */
#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/DebugDump.h"

#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/webupdate/OBranchWebUpdate.h"

#include <algorithm>
#include <bit>

// ---- Kinds and categories ----

const std::array<std::string_view, kEntityKindCount> EntityKindNames{
    "TV50",     "TV100",   "TV200",         "TV300",          "TV500",
    "TV1000",   "TV2000",  "TV5000",        "TV10",           "TV30",
    "Keelgate", "TVU70",   "TVU70 W",       "TVU120",         "TVU120 W",
    "TVU250",   "TVU450",  "TVU800",        "TVU1100",        "Cockpit",
    "Cockpit Laptop", "Workstation", "Laptop", "Server",      "Internet",
    "Modem",    "Router",  "Hub/Switch",    "Wifi",           "Firewall",
    "Network Printer", "Note", "Topology",  "TVU1800",        "Scanlook",
    "TVU2500",  "TVU6000", "TVV",           "TVV50",          "TVV100",
    "Reporting: Collector", "Reporting: Database", "Reporting: Autoreport", "TVV200", "TVV500",
    "TVV1000",  "TVV2000", "TVS10",         "TVS20",          "TVS50",
    "TVM100",   "TVM200",  "TVM300",        "TVL500",         "TVL1000",
    "TVL2000",  "TVX3000", "TVX5000",       "TVX10000",       "None",
};

const std::array<std::string_view, kCategoryCount> CategoryNames{"Tavrik", "Computer", "Network",
                                                                 "Hardware", "Other",  "Many"};

namespace {

// Bit n stands for kind n. The 1 is widened to TKindSet before the shift because kinds go up to
// 58, beyond the width of an int.
constexpr TKindSet Kinds(std::initializer_list<int> kinds)
{
    TKindSet set = 0;
    for (int kind : kinds)
        set |= TKindSet(1) << kind;
    return set;
}

// Both ends belong to the range: KindRange(19, 23) sets five bits.
constexpr TKindSet KindRange(int first, int last)
{
    TKindSet set = 0;
    for (int kind = first; kind <= last; ++kind)
        set |= TKindSet(1) << kind;
    return set;
}

// The appliance kind of each product-model number (FirewallModelNames).
constexpr std::array<uint8_t, 59> ModelKinds{
    0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 13, 15, 16, 17, 18, 33, 35, 36,
    37, 38, 39, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 47,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 58, 58, 38, 39, 43, 44, 45, 46,
};

// The wireless edition of a model ("-W" in its model text) has a kind of its own.
constexpr std::string_view WirelessCode = "-W";
// The wireless kind has to follow its sibling directly in EntityKindNames, since
// KindFromProductModel adds 1: 11 (TVU70) becomes 12 (TVU70 W) and 13 (TVU120) becomes 14 (TVU120
// W).
constexpr TKindSet WirelessSiblings = Kinds({11, 13});

const std::string KindContext = "EntityKinds";
const std::string CategoryContext = "EntityCategories";

std::string YesNo(bool value)
{
    return value ? "True" : "False";
}

// "0" is false, any other integer true, "True" and "False" as written.
bool ReadFlag(const std::string& value)
{
    int32_t number = 0;
    if (TryStrToInt(value, number))
        return number != 0;
    if (SameText(Trim(value), "True"))
        return true;
    if (SameText(Trim(value), "False"))
        return false;
    // Other text is refused rather than read as false, so callers that assign the result keep
    // their old value on bad input.
    throw EConvertError(Format("'%s' is not a valid boolean value", {value}));
}

// ReadFlag takes both results back, since -1 is a non-zero integer; a macro's value can thus be
// given to SetProperty again.
std::string MacroFlag(bool value)
{
    return value ? "-1" : "0";
}

} // namespace

// One set per category, in the order of CategoryNames and TEntityCategory. The sets don't overlap,
// and the last one, "Many", holds no kind. Some kinds, such as 10, are in none of them, which
// KindCategory and FreeByCategories each treat in their own way.
const std::array<TKindSet, kCategoryCount> CategoryKinds{
    Kinds({1, 4, 5, 6, 33, 35, 37, 38, 39}) | KindRange(11, 18) | KindRange(43, 58),
    KindRange(19, 23),
    KindRange(24, 28),
    Kinds({29, 30}),
    Kinds({31, 32, 40, 41, 42}),
    0,
};

// Tested by TClient::CanConnect. It is not the same set as the first category: kind 0 is managed
// but belongs to no category, and kinds 10 and 34 are left out here.
const TKindSet ManagedApplianceKinds = KindRange(0, 9) | KindRange(11, 18) | Kinds({33}) | KindRange(35, 39)
                                       | KindRange(43, 58);

// Returns the first category whose set holds the kind. Kind 21 is in the second set, so it is a
// computer; kind 10 is in no set and comes out as ecOther.
TEntityCategory KindCategory(int kind)
{
    for (int category = 0; category < kCategoryCount; ++category)
        if (KindInSet(kind, CategoryKinds[static_cast<size_t>(category)]))
            return static_cast<TEntityCategory>(category);
    return ecOther;
}

int KindCountInSet(TKindSet set)
{
    // Bits above the last kind are masked off first, so a set built as a complement, with its
    // unused high bits on, still counts real kinds only.
    return std::popcount(set & KindRange(0, kEntityKindCount - 1));
}

// The name in EntityKindNames is the key of the translation, so changing an entry there also
// changes which translation is found. A number outside the table gives an empty text.
std::string KindDisplayName(int kind)
{
    if (kind < 0 || kind >= kEntityKindCount)
        return std::string();
    return TranslateResourceString(std::string(EntityKindNames[static_cast<size_t>(kind)]), KindContext);
}

std::string CategoryDisplayName(int category)
{
    if (category < 0 || category >= kCategoryCount)
        return std::string();
    return TranslateResourceString(std::string(CategoryNames[static_cast<size_t>(category)]), CategoryContext);
}

// Compares with the translated names, so the result depends on the translations in use. Should two
// kinds share a translation, the lower number wins; a name that matches nothing gives kKindNone.
uint8_t KindFromDisplayName(std::string_view name)
{
    for (int kind = 0; kind < kEntityKindCount; ++kind)
        if (SameText(KindDisplayName(kind), name))
            return static_cast<uint8_t>(kind);
    return kKindNone;
}

// Reads a name in three steps: former names are replaced by their current ones, then the
// untranslated table is searched, then the translated names. "Relayer" becomes "Cockpit" and gives
// 19; "Topologie" becomes "Topology" and gives 32.
uint8_t KindFromStoredName(std::string_view name)
{
    struct Correction {
        std::string_view old, current;
    };
    static constexpr Correction corrections[] = {
        {"Topologie", "Topology"}, {"Relayer", "Cockpit"}, {"Relayer Laptop", "Cockpit Laptop"}};
    std::string_view corrected = name;
    for (const Correction& c : corrections)
        if (SameText(name, c.old))
            corrected = c.current;
    for (int kind = 0; kind < kEntityKindCount; ++kind)
        if (SameText(EntityKindNames[static_cast<size_t>(kind)], corrected))
            return static_cast<uint8_t>(kind);
    // The name as given is enough here, because the corrected names are all in the table and have
    // returned above.
    return KindFromDisplayName(name);
}

// An unknown name falls back to the first category, whereas KindCategory falls back to ecOther.
TEntityCategory CategoryFromName(std::string_view name)
{
    for (int category = 0; category < kCategoryCount; ++category)
        if (SameText(CategoryNames[static_cast<size_t>(category)], name))
            return static_cast<TEntityCategory>(category);
    return ecTavrik;
}

// Takes "-W" out of the model text, wherever it stands, looks up the rest and then moves to the
// wireless kind where one exists. Model number 12 gives kind 13, or 14 with "-W"; number 13 gives
// kind 15 either way, since 15 is not among WirelessSiblings.
uint8_t KindFromProductModel(std::string_view model)
{
    const std::string upper = UpperCaseStr(model);
    // The position is found in the upper-case copy but used to cut the original, which relies on
    // both having the same length.
    const size_t code = upper.find(WirelessCode);
    const std::string base = code == std::string::npos ? std::string(model)
                                                        : std::string(model.substr(0, code))
                                                              + std::string(model.substr(code + WirelessCode.size()));
    // The index is not checked, so StrToFirewallModel has to stay within the 59 entries of
    // ModelKinds; a new model number needs a new entry there.
    const uint8_t kind = ModelKinds[static_cast<size_t>(StrToFirewallModel(base))];
    return code != std::string::npos && KindInSet(kind, WirelessSiblings) ? static_cast<uint8_t>(kind + 1) : kind;
}

// ---- Links ----

const std::array<TLinkColor, 5> LinkColors{{{0, 0, 0}, {223, 177, 83}, {128, 128, 255}, {255, 128, 128}, {128, 128, 128}}};

// The match is exact: {223, 177, 83} gives type 1, while {223, 177, 84} is already ltCustom. The
// order of LinkColors therefore has to follow TLinkType.
TLinkType LinkTypeFromColor(TLinkColor color)
{
    for (size_t type = 0; type < LinkColors.size(); ++type) {
        const TLinkColor& c = LinkColors[type];
        if (c.Red == color.Red && c.Green == color.Green && c.Blue == color.Blue)
            return static_cast<TLinkType>(type);
    }
    return ltCustom;
}

bool TConnectionList::Contains(const TObjectConnection* link) const
{
    return Shared(link) != nullptr;
}

// Finds the link by identity, not by its ends, and returns an owning pointer, so a caller can keep
// the link alive while it is being removed from the lists.
std::shared_ptr<TObjectConnection> TConnectionList::Shared(const TObjectConnection* link) const
{
    for (const auto& held : links_)
        if (held.get() == link)
            return held;
    return nullptr;
}

// Drops this list's share only. The other end's list still holds the link until it is removed
// there too, as Unlink and DetachAll do.
void TConnectionList::Remove(const TObjectConnection* link)
{
    std::erase_if(links_, [link](const auto& held) { return held.get() == link; });
}

// Looks at the source end alone; a link drawn towards the entity is found by FindByDestination,
// and FindBetween accepts both directions.
TObjectConnection* TConnectionList::FindByObject(const TEntity* entity) const
{
    for (const auto& link : links_)
        if (link->ObjectSrc == entity)
            return link.get();
    return nullptr;
}

TObjectConnection* TConnectionList::FindByDestination(const TEntity* entity) const
{
    for (const auto& link : links_)
        if (link->ObjectDst == entity)
            return link.get();
    return nullptr;
}

TObjectConnection* TConnectionList::FindBetween(const TEntity* a, const TEntity* b) const
{
    for (const auto& link : links_)
        if ((link->ObjectSrc == a && link->ObjectDst == b) || (link->ObjectSrc == b && link->ObjectDst == a))
            return link.get();
    return nullptr;
}

// Removes each link from the list at its other end as well as from this one. The other ends must
// still exist at that point, which holds as long as entities detach themselves on destruction.
void TConnectionList::DetachAll()
{
    while (!links_.empty()) {
        // A copy, not a reference: the removals below can drop the last share held by the lists,
        // and the link is still used after the first of them.
        std::shared_ptr<TObjectConnection> link = links_.front();
        for (TEntity* end : {link->ObjectSrc, link->ObjectDst})
            if (end && &end->Links() != this)
                end->Links().Remove(link.get());
        Remove(link.get());
    }
}

// ---- Attributes ----

TAttribut* TAttributList::AddNew()
{
    // The new entry has neither name nor value until the caller fills it in. Use the pointer at
    // once, since later additions or removals may move the entry.
    items_.emplace_back();
    return &items_.back();
}

// The wanted name is trimmed but the stored ones are not. SetValue stores trimmed names, so they
// are found again; a name written directly into an entry from AddNew has to be free of outer
// blanks itself. Among duplicates the first one counts.
int TAttributList::IndexOfName(std::string_view name) const
{
    const std::string wanted = Trim(name);
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i].Name, wanted))
            return static_cast<int>(i);
    return -1;
}

TAttribut* TAttributList::Find(std::string_view name)
{
    const int index = IndexOfName(name);
    return index < 0 ? nullptr : &items_[static_cast<size_t>(index)];
}

const TAttribut* TAttributList::Find(std::string_view name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? nullptr : &items_[static_cast<size_t>(index)];
}

// Changes the first entry of that name in place, keeping its position, or appends one. It returns
// the entry in both cases, never null.
TAttribut* TAttributList::SetValue(std::string_view name, const std::string& value)
{
    TAttribut* attribut = Find(name);
    if (!attribut) {
        attribut = AddNew();
        attribut->Name = Trim(name);
    }
    attribut->Value = value;
    return attribut;
}

std::string TAttributList::GetValue(std::string_view name, const std::string& defaultValue) const
{
    const TAttribut* attribut = Find(name);
    return attribut ? attribut->Value : defaultValue;
}

// Takes out the first entry of that name; a duplicate behind it would then become the one that
// Find returns.
void TAttributList::Remove(std::string_view name)
{
    const int index = IndexOfName(name);
    if (index >= 0)
        items_.erase(items_.begin() + index);
}

// The order of the entries does not matter, as each is looked up by name. With equal counts, one
// pass over this list is enough to notice a name the other lacks when names are unique.
bool TAttributList::Differs(const TAttributList& other) const
{
    if (Count() != other.Count())
        return true;
    for (const TAttribut& attribut : items_) {
        // A different GMTDate value is no difference, but the entry still took part in the count
        // above.
        if (SameText(attribut.Name, "GMTDate"))
            continue;
        const TAttribut* match = other.Find(attribut.Name);
        if (!match || !SameText(match->Value, attribut.Value))
            return true;
    }
    return false;
}

// ---- Entities ----

TEntity::TEntity(uint8_t kind, const std::string& name)
    : objectType_(kind)
{
    // Clear empties the name, so the name can only be set after it.
    TEntity::Clear();
    name_ = name;
}

TEntity::~TEntity()
{
    // Without this, the lists of linked entities would keep links whose end points to freed
    // memory.
    links_.DetachAll();
}

void TEntity::Clear()
{
    Enabled = true;
    name_.clear();
    Description.clear();
    login_.clear();
    password_.clear();
    Custom = {};
    ReachableState = osNone;
    // Clearing also takes the entity's links out of the lists of the entities at their other ends.
    links_.DetachAll();
}

// ID, kind and links are not copied: the target keeps its own number and its own place in the
// drawing. TClient::Assign adds the kind and the e-mail address.
void TEntity::Assign(const TEntity& source)
{
    Enabled = source.Enabled;
    name_ = source.name_;
    Description = source.Description;
    ReachableState = source.ReachableState;
    address_ = source.address_;
    login_ = source.login_;
    password_ = source.password_;
    attributs_.Assign(source.attributs_);
    Custom = source.Custom;
}

void TEntity::DebugFields(int depth, TStringList& lines) const
{
    const std::string p = DebugIndent(depth);
    lines.Add(Format("%s Name ____________ `%s`", {p, name_}));
    lines.Add(Format("%s ID ______________ %d", {p, ID}));
    // The remainder keeps a kind number beyond the table from throwing, at the price of showing
    // another kind's name: with 60 kinds, 61 would print as kind 1.
    lines.Add(Format("%s ObjectType ______ `%s`", {p, std::string(EntityKindNames.at(objectType_ % kEntityKindCount))}));
    lines.Add(Format("%s Enabled _________ `%s`", {p, YesNo(Enabled)}));
    // In the order of the reachability states; a new state needs its name here, or at() throws.
    static constexpr std::array<std::string_view, 4> states{"osNone", "osReachable", "osUnreachable", "osWorking"};
    lines.Add(Format("%s ReachableState __ `%s`", {p, std::string(states.at(ReachableState))}));
    lines.Add(Format("%s Address _________ `%s`", {p, address_}));
    lines.Add(Format("%s Login ___________ `%s`", {p, login_}));
    lines.Add(Format("%s Password ________ `%s`", {p, DebugMask(password_)}));
}

void TEntity::Debug(int depth, TStringList& lines) const
{
    lines.Add(DebugHeader(depth, "TEntity"));
    DebugFields(depth, lines);
    lines.Add(DebugIndent(depth) + " --");
}

// The default is for unknown macros alone: a known field that is empty returns its empty text. The
// macro is put in upper case first, so "$name$" works like "$NAME$".
std::string TEntity::GetMacroValue(const std::string& macro, const std::string& defaultValue) const
{
    const std::string m = UpperCaseStr(macro);
    if (m == "$NAME$")
        return name_;
    if (m == "$DESCRIPTION$")
        return Description;
    if (m == "$ADDRESS$")
        return address_;
    if (m == "$EMAIL$")
        return Email;
    if (m == "$LOGIN$")
        return login_;
    if (m == "$PASSWORD$")
        return password_;
    if (m == "$SERIAL$")
        return GetSerial();
    for (size_t i = 0; i < Custom.size(); ++i)
        if (m == "$CUSTOM" + std::to_string(i + 1) + "$")
            return Custom[i];
    return defaultValue;
}

// SetProperty pairs these names with its fields by position, so an insertion or a change of order
// has to be made in both places.
TStringList TEntity::GetPropertyNames() const
{
    return {"Name", "Address", "Login", "Password", "Serial", "Email", "Description", "Custom1", "Custom2", "Custom3"};
}

bool TEntity::SetProperty(const std::string& name, const std::string& value)
{
    // The null entry stands at the position of "Serial", which is an attribute rather than a
    // member and goes through SetSerial.
    std::string* fields[] = {&name_, &address_, &login_, &password_, nullptr, &Email, &Description,
                             &Custom[0], &Custom[1], &Custom[2]};
    // The qualified call is needed: TClient's version returns ten more names, and their positions
    // would run past the ten fields above.
    const TStringList names = TEntity::GetPropertyNames();
    for (int i = 0; i < names.Count(); ++i) {
        if (!SameText(names[i], name))
            continue;
        if (fields[i])
            *fields[i] = value;
        else
            SetSerial(value);
        return true;
    }
    return false;
}

std::string TEntity::GetSerial() const
{
    return attributs_.GetValue("Serial", std::string());
}

// As an attribute, the serial number is copied by Assign together with the others and takes part
// in TAttributList::Differs.
void TEntity::SetSerial(const std::string& serial)
{
    attributs_.SetValue("Serial", serial);
}

// A second link between the same two entities is not made, whichever of them was the source of the
// first. Both lists share one connection object.
void TEntity::Link(TEntity* other)
{
    if (!other || IsLinked(other))
        return;
    auto link = std::make_shared<TObjectConnection>(TObjectConnection{this, other});
    links_.Add(link);
    // For a link to itself the entity's own list already holds the connection; a second entry
    // would be a duplicate.
    if (other != this)
        other->links_.Add(link);
}

bool TEntity::IsLinked(const TEntity* other) const
{
    return links_.FindBetween(this, other) != nullptr;
}

// Does nothing for null or for an entity that is not linked. The direction in which the link was
// made does not matter.
void TEntity::Unlink(TEntity* other)
{
    TObjectConnection* link = other ? links_.FindBetween(this, other) : nullptr;
    if (!link)
        return;
    // Holds the connection until both lists have let go of it, so that link does not point to a
    // freed object between the two removals.
    std::shared_ptr<TObjectConnection> kept = links_.Shared(link);
    other->links_.Remove(link);
    links_.Remove(link);
}

void TReportingItem::Debug(int depth, TStringList& lines) const
{
    lines.Add(DebugHeader(depth, "TReportingItem"));
    DebugFields(depth, lines);
    lines.Add(Format("%s Port ____________ %d", {DebugIndent(depth), Port}));
    lines.Add(DebugIndent(depth) + " --");
}

void TTopologyEntity::Clear()
{
    TEntity::Clear();
    TopologyID = -1;
}

void TTopologyEntity::Assign(const TEntity& source)
{
    TEntity::Assign(source);
    // A source of another type has no topology number, and the target then keeps the one it had.
    if (const auto* placeholder = dynamic_cast<const TTopologyEntity*>(&source))
        TopologyID = placeholder->TopologyID;
}

// ---- Clients ----

const std::array<std::string_view, kTaskFlagCount> TaskFlagNames{
    "SendConfigurationAlarms", "SendConfigurationLog", "SendConfigurationObjects", "SendConfigurationNetworks",
    "SendRulesTranslation",    "SendRulesFilter",      "SendRulesVpn",             "SendRulesURL",
    "MakeUpdate",              "MakeBackup",           "GetBackupFiles"};

// Starts as kind 1 (TV100), which is among the managed kinds; Assign replaces it with the source's
// kind.
TClient::TClient(const std::string& name, bool ghosted)
    : TEntity(1, name)
    , Ghosted(ghosted)
{
}

TClient::~TClient() = default;

void TClient::Clear()
{
    TEntity::Clear();
    taskFlags_ = {};
}

// From an entity that is not a client, just the base fields are taken. Ghosted and the task flags
// are not copied in either case.
void TClient::Assign(const TEntity& source)
{
    TEntity::Assign(source);
    const auto* client = dynamic_cast<const TClient*>(&source);
    if (!client)
        return;
    SetObjectType(client->ObjectType());
    Zipcode = client->Zipcode;
    City = client->City;
    Country = client->Country;
    FirstName = client->FirstName;
    Company = client->Company;
    Lastname = client->Lastname;
    Location = client->Location;
    Email = client->Email;
    OnlineState = client->OnlineState;
    MonitoringOn = client->MonitoringOn;
    SuperviseGenerationPassword = client->SuperviseGenerationPassword;
    SuperviseFirewallCheckDate = client->SuperviseFirewallCheckDate;
    SuperviseFirewallValidBackup = client->SuperviseFirewallValidBackup;
    ModifiedFiles = client->ModifiedFiles;
}

void TClient::Debug(int depth, TStringList& lines) const
{
    const std::string p = DebugIndent(depth);
    lines.Add(DebugHeader(depth, "TClient"));
    lines.Add(p + "> inherited Debug");
    TEntity::Debug(depth + 1, lines);
    lines.Add(Format("%s Ghosted _________ `%s`", {p, YesNo(Ghosted)}));
    lines.Add(Format("%s Version _________ `%s`", {p, GetFirmwareVersion().GetAsString()}));
    lines.Add(Format("%s CommandVersion __ `%d`", {p, GetCommandVersion()}));
    lines.Add(Format("%s Model ___________ `%s`", {p, Attributs().GetValue("Model", std::string())}));
    lines.Add(Format("%s Branch __________ `%s`", {p, Attributs().GetValue("Branch", std::string())}));
    lines.Add(Format("%s Branding ________ `%s`", {p, Attributs().GetValue("OEM", std::string())}));
    lines.Add(Format("%s Online __________ `%d`", {p, static_cast<int32_t>(OnlineState)}));
    lines.Add(p + " --");
}

// The client's own macros are tried first; the rest, including the default for unknown names, is
// left to the base. Flags come out as "-1" or "0", not as the "True" and "False" of the debug
// text.
std::string TClient::GetMacroValue(const std::string& macro, const std::string& defaultValue) const
{
    const std::string m = UpperCaseStr(macro);
    const std::pair<std::string_view, const std::string*> texts[] = {
        {"$ZIPCODE$", &Zipcode},     {"$CITY$", &City},         {"$COUNTRY$", &Country},
        {"$FIRSTNAME$", &FirstName}, {"$COMPANY$", &Company},   {"$LASTNAME$", &Lastname},
        {"$LOCATION$", &Location},   {"$SUPERVISEGENERATIONPASSWORD$", &SuperviseGenerationPassword}};
    for (const auto& [name, field] : texts)
        if (m == name)
            return *field;
    if (m == "$SUPERVISEFIREWALLVALIDBACKUP$")
        return MacroFlag(SuperviseFirewallValidBackup);
    if (m == "$MONITORINGON$")
        return MacroFlag(MonitoringOn);
    return TEntity::GetMacroValue(macro, defaultValue);
}

// The base names come first and the client's follow, so positions in the base list stay valid in
// this one.
TStringList TClient::GetPropertyNames() const
{
    TStringList names = TEntity::GetPropertyNames();
    for (const char* name : {"ZipCode", "City", "Country", "Company", "FirstName", "LastName", "Location",
                             "SuperviseGenerationPassword", "SuperviseFirewallValidBackup", "MonitoringOn"})
        names.Add(name);
    return names;
}

// Returns false for an unknown name, but throws EConvertError for a known flag or date with
// unreadable text. The conversion comes before the assignment, so the field is then unchanged.
bool TClient::SetProperty(const std::string& name, const std::string& value)
{
    if (TEntity::SetProperty(name, value))
        return true;
    const std::pair<std::string_view, std::string*> texts[] = {
        {"ZipCode", &Zipcode},       {"City", &City},         {"Country", &Country},
        {"Company", &Company},       {"FirstName", &FirstName}, {"LastName", &Lastname},
        {"Location", &Location},     {"SuperviseGenerationPassword", &SuperviseGenerationPassword}};
    for (const auto& [property, field] : texts) {
        if (SameText(property, name)) {
            *field = value;
            return true;
        }
    }
    if (SameText(name, "SuperviseFirewallValidBackup")) {
        SuperviseFirewallValidBackup = ReadFlag(value);
        return true;
    }
    if (SameText(name, "MonitoringOn")) {
        MonitoringOn = ReadFlag(value);
        return true;
    }
    // Accepted here although GetPropertyNames does not list it.
    if (SameText(name, "SuperviseFirewallCheckDate")) {
        bool ok = false; // read in the C locale, as it is written
        const double date = AnsiToQString(Trim(value)).toDouble(&ok);
        if (!ok)
            throw EConvertError(Format("'%s' is not a valid floating point value", {value}));
        SuperviseFirewallCheckDate = date;
        return true;
    }
    return false;
}

// Normalises one to four groups of digits separated by dots and returns other text untouched.
// "9.0.1" goes through TVersion; "9..1", "9.0.", "1.2.3.4.5" and "9.0b" come back as they are.
std::string ShownFirmwareVersion(const std::string& text)
{
    int parts = 1;
    bool digits = false;
    for (const char c : text) {
        if (c == '.') {
            // A dot needs a digit before it, and the count includes the group that the dot opens,
            // so the fourth dot is one too many.
            if (!digits || ++parts > 4)
                return text;
            digits = false;
        } else if (c >= '0' && c <= '9') {
            digits = true;
        } else {
            return text;
        }
    }
    // Refuses an empty text and one that ends with a dot.
    return digits ? TVersion(text).GetAsString() : text;
}

// The member is filled from the attribute at each call, so it cannot lag behind it. The reference
// is to that same member: a later call after the attribute changed also changes what an earlier
// caller holds, so copy it to keep it.
const TVersion& TClient::GetFirmwareVersion() const
{
    version_.SetAsString(Attributs().GetValue("Firmware", "0.0.0"));
    return version_;
}

// A missing or unreadable attribute counts as 0. TDispatching compares this number to decide which
// clients can receive a source's configuration.
int TClient::GetCommandVersion() const
{
    int32_t version = 0;
    return TryStrToInt(Attributs().GetValue("CommandVersion", "0"), version) ? version : 0;
}

// The stored branch is consulted only for versions that BranchKnownByWebOnly accepts; for others
// the attribute is ignored, even when SetBranch has written it.
int TClient::GetBranch() const
{
    if (!BranchKnownByWebOnly(GetFirmwareVersion()))
        return kGenericBranch;
    return StrToBranch(Attributs().GetValue("Branch", std::string(BranchNames[0])));
}

void TClient::SetBranch(int branch)
{
    // at() throws for a number outside the table, and a negative one becomes a huge index and
    // throws as well.
    Attributs().SetValue("Branch", std::string(BranchNames.at(static_cast<size_t>(branch))));
}

int TClient::GetBranding() const
{
    return StrToBranding(Attributs().GetValue("OEM", std::string(BrandingNames[0])));
}

// Gives the model code that QosCapacity uses as its index. A missing attribute is read as the
// first entry of ModelSizeNames.
int TClient::GetModel() const
{
    return StrToModelSize(Attributs().GetValue("Model", std::string(ModelSizeNames[0])));
}

std::string TClient::GetProductModel() const
{
    return Attributs().GetValue("ProductModel", std::string());
}

// Builds a set of bits from two attributes, availability from "HA" and activity from "HA Status".
// Both hold display texts, so they are recognised by comparison with the message table, and a text
// that matches no message adds no bit.
uint8_t TClient::GetHAState() const
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    const std::string ha = Attributs().GetValue("HA", std::string());
    const std::string status = Attributs().GetValue("HA Status", std::string());
    uint8_t state = 0;
    if (SameText(ha, messages.GetMessage(1473)))
        state |= hsAvailable;
    if (SameText(ha, messages.GetMessage(1472)))
        state |= hsUnavailable;
    if (SameText(status, messages.GetMessage(1483)))
        state |= hsOn;
    if (SameText(status, messages.GetMessage(1484)))
        state |= hsOff;
    // Comes last because it replaces the on and off bits while keeping availability: hsAvailable
    // with this status gives hsAvailable and hsError. An unavailable client does not get the error
    // bit.
    if (!(state & hsUnavailable) && SameText(status, messages.GetMessage(2265)))
        state = static_cast<uint8_t>((state & ~(hsOn | hsOff)) | hsError);
    return state;
}

// Tells from the stored data whether a connection can be tried; nothing is contacted.
bool TClient::CanConnect() const
{
    return KindInSet(ObjectType(), ManagedApplianceKinds) && Enabled && !TEntity::Address().empty();
}

// ---- Lists ----

void TEntityIDSet::Place(const TEntity* entity)
{
    // An entity may be in several lists but uses its ID once. With ID 5, the first list creates
    // the placement and calls Use(5); a second list just raises the count of lists to 2.
    auto [at, added] = placements_.try_emplace(entity, TPlacement{entity->ID, 0});
    if (!added && at->second.id != entity->ID) {
        // A freed entity's address taken by a new one, or an identifier changed while placed.
        Release(at->second.id);
        at->second.id = entity->ID;
        Use(entity->ID);
    } else if (added) {
        Use(entity->ID);
    }
    ++at->second.lists;
}

// Works from the ID remembered at placement, not from the entity's present one, and uses the
// pointer merely as a key without reading through it. The ID is given back when the last list lets
// go.
void TEntityIDSet::Unplace(const TEntity* entity)
{
    auto at = placements_.find(entity);
    if (at == placements_.end())
        return;
    if (--at->second.lists > 0)
        return;
    Release(at->second.id);
    placements_.erase(at);
}

// To be called after the ID of a placed entity was changed: the old number is still known from the
// placement. The count of lists stays, and an entity that is not placed is ignored.
void TEntityIDSet::Renumber(const TEntity* entity)
{
    auto at = placements_.find(entity);
    if (at == placements_.end() || at->second.id == entity->ID)
        return;
    Release(at->second.id);
    at->second.id = entity->ID;
    Use(entity->ID);
}

// Several entities may have the same ID, so users are counted and the runs change only with the
// first. runs_ maps the first ID of each unbroken stretch to its last; stretches neither overlap
// nor touch, which SmallestFree relies on.
void TEntityIDSet::Use(int32_t id)
{
    if (users_[id]++ > 0)
        return;
    greatest_ = std::max(greatest_, id);
    // Negative IDs are counted but kept out of the runs, so they have no influence on the smallest
    // free number.
    if (id < 0)
        return;
    // Join the runs that end just before and start just after id.
    int32_t first = id, last = id;
    // With runs 0-2 and 4-5, using 3 finds 4-5 here and 0-2 just before it; both are erased and
    // 0-5 is stored. Erasing the earlier run leaves this iterator valid, as std::map guarantees.
    auto after = runs_.upper_bound(id);
    if (after != runs_.begin()) {
        auto before = std::prev(after);
        if (before->second == id - 1) {
            first = before->first;
            runs_.erase(before);
        }
    }
    // INT32_MAX is tested before the addition, which would overflow.
    if (after != runs_.end() && id < INT32_MAX && after->first == id + 1) {
        last = after->second;
        runs_.erase(after);
    }
    runs_[first] = last;
}

// The reverse of Use: an ID that still has another user stays taken, and an unknown one is
// ignored.
void TEntityIDSet::Release(int32_t id)
{
    auto user = users_.find(id);
    if (user == users_.end() || --user->second > 0)
        return;
    users_.erase(user);
    if (id >= 0) {
        // Split the run that holds id.
        auto run = std::prev(runs_.upper_bound(id));
        // Copied before the erase, which ends the iterator's validity. Releasing 3 from 0-5 leaves
        // 0-2 and 4-5; releasing 0 leaves 1-5 alone; a run of a single ID disappears.
        const int32_t first = run->first, last = run->second;
        runs_.erase(run);
        if (first < id)
            runs_[first] = id - 1;
        if (id < last)
            runs_[id + 1] = last;
    }
    // The runs are in ascending order, so the end of the last one is the new greatest ID. When no
    // ID from 0 up is left, the result is -1.
    if (id == greatest_) {
        greatest_ = -1;
        if (!runs_.empty())
            greatest_ = runs_.rbegin()->second;
        else
            for (const auto& [used, count] : users_)
                greatest_ = std::max(greatest_, used);
    }
}

// The number after the first run is free because runs never touch: 0-2 and 4-5 give 3, while a
// first run of 1-4 gives 0. The result is -1 when the first run covers every number from 0 to
// INT32_MAX.
int32_t TEntityIDSet::SmallestFree() const
{
    if (runs_.empty() || runs_.begin()->first > 0)
        return 0;
    const int32_t last = runs_.begin()->second;
    return last == INT32_MAX ? -1 : last + 1;
}

int32_t TEntityIDSet::Greatest() const
{
    return greatest_;
}

namespace {

// The items count in ids (none: nothing to do).
template <class Item>
void PlaceAll(TEntityIDSet* ids, const std::vector<Item*>& items)
{
    if (ids)
        for (const Item* item : items)
            ids->Place(item);
}

// Takes one place back per entry, so an item held twice is given back twice. It has to run while
// the list still has its items.
template <class Item>
void UnplaceAll(TEntityIDSet* ids, const std::vector<Item*>& items)
{
    if (ids)
        for (const Item* item : items)
            ids->Unplace(item);
}

// Moves the items from the set current to ids.
template <class Item>
void SwitchSet(TEntityIDSet*& current, TEntityIDSet* ids, const std::vector<Item*>& items)
{
    // Stopping here keeps the IDs from being released and taken again for nothing. Either set may
    // be null, in which case its half of the move does nothing.
    if (ids == current)
        return;
    UnplaceAll(current, items);
    PlaceAll(ids, items);
    current = ids;
}

// Takes the removed copies of one item out of ids.
void UnplaceRemoved(TEntityIDSet* ids, const TEntity* item, size_t removed)
{
    if (ids)
        for (size_t i = 0; i < removed; ++i)
            ids->Unplace(item);
}

} // namespace

// Copies the pointers, not the entities, and counts them in this list's own ID set rather than in
// the other's. Without the self-test, Clear would empty the source too.
TEntityList& TEntityList::operator=(const TEntityList& other)
{
    if (this != &other) {
        Clear();
        for (TEntity* entity : other.items_)
            Add(entity);
    }
    return *this;
}

// Gives the places back but does not delete the entities. The ID set therefore has to outlive the
// lists that use it.
TEntityList::~TEntityList()
{
    UnplaceAll(ids_, items_);
}

void TEntityList::Add(TEntity* entity)
{
    items_.push_back(entity);
    if (ids_)
        ids_->Place(entity);
}

void TEntityList::Clear()
{
    UnplaceAll(ids_, items_);
    items_.clear();
}

void TEntityList::SetIDs(TEntityIDSet* ids)
{
    SwitchSet(ids_, ids, items_);
}

int TEntityList::IndexOf(const TEntity* entity) const
{
    auto found = std::find(items_.begin(), items_.end(), entity);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// Takes out every copy of the pointer; the number erased tells how many places to give back. The
// entity itself is not deleted.
void TEntityList::Remove(const TEntity* entity)
{
    UnplaceRemoved(ids_, entity, std::erase(items_, entity));
}

TEntity* TEntityList::FindByID(int32_t id) const
{
    for (TEntity* entity : items_)
        if (entity->ID == id)
            return entity;
    return nullptr;
}

void TEntityList::Debug(int depth, TStringList& lines) const
{
    const std::string p = DebugIndent(depth);
    lines.Add(DebugHeader(depth, "TEntityList"));
    lines.Add(Format("%s Count ___________ %d", {p, Count()}));
    for (int i = 0; i < Count(); ++i) {
        lines.Add(Format("%s- Self.Items[%d]", {p, i}));
        GetItem(i)->Debug(depth + 1, lines);
    }
    lines.Add(p + " --");
}

// Unlike Clear, this deletes the entities. Bit n of keep protects category n: a keep of 1 spares
// kind 11 and frees kind 21. A kind that is in no category is freed only when keep is 0. Each
// entity must be in the list once, and pointers to it elsewhere have to be dropped by the caller.
void TEntityList::FreeByCategories(TCategorySet keep)
{
    std::vector<TEntity*> kept;
    for (TEntity* entity : items_) {
        const int kind = entity->ObjectType();
        bool inFreedCategory = false;
        for (int category = 0; category < kCategoryCount; ++category)
            if (!(keep & (1u << category)) && KindInSet(kind, CategoryKinds[static_cast<size_t>(category)]))
                inFreedCategory = true;
        if (keep == 0 || inFreedCategory) {
            // The place is given back before the deletion, so the set does not keep a key that a
            // new entity at the same address could match.
            if (ids_)
                ids_->Unplace(entity);
            delete entity;
        } else
            kept.push_back(entity);
    }
    items_ = std::move(kept);
}

void TReportingList::ListByKind(uint8_t kind, std::vector<TReportingItem*>& list) const
{
    list.clear();
    // The range test comes before the cast below, which relies on entities of these kinds being
    // TReportingItem objects. For other kinds the caller gets an empty list.
    if (kind < kKindCollector || kind > kKindAutoreport)
        return;
    for (TEntity* entity : items_)
        if (entity->ObjectType() == kind)
            list.push_back(static_cast<TReportingItem*>(entity));
}

void TClientList::AddModel(const TClient* client)
{
    const std::string model = client->GetProductModel();
    if (models_ && !model.empty())
        models_->Add(model);
}

// The ID set stays this list's own, while the model list is taken over from the other one. That is
// why the items are copied directly: Add would enter their models into it again.
TClientList& TClientList::operator=(const TClientList& other)
{
    if (this != &other) {
        Clear();
        models_ = other.models_;
        items_ = other.items_;
        PlaceAll(ids_, items_);
    }
    return *this;
}

TClientList::~TClientList()
{
    UnplaceAll(ids_, items_);
}

void TClientList::Add(TClient* client)
{
    items_.push_back(client);
    if (ids_)
        ids_->Place(client);
    AddModel(client);
}

void TClientList::Clear()
{
    UnplaceAll(ids_, items_);
    items_.clear();
}

void TClientList::SetIDs(TEntityIDSet* ids)
{
    SwitchSet(ids_, ids, items_);
}

int TClientList::IndexOf(const TClient* client) const
{
    auto found = std::find(items_.begin(), items_.end(), client);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TClientList::Remove(const TClient* client)
{
    UnplaceRemoved(ids_, client, std::erase(items_, client));
}

TClient* TClientList::FindByID(int32_t id) const
{
    for (TClient* client : items_)
        if (client->ID == id)
            return client;
    return nullptr;
}

// Keeps the present items and appends the others in their order. Merging a list into itself adds
// nothing, since each client is already found, and so does not disturb the loop over its items.
void TClientList::Merge(const TClientList& other, bool onlyEnabled, bool skipGhosted)
{
    for (TClient* client : other.items_) {
        if (IndexOf(client) >= 0 || (onlyEnabled && !client->Enabled) || (skipGhosted && client->Ghosted))
            continue;
        items_.push_back(client);
        if (ids_)
            ids_->Place(client);
    }
    // Rebuilt from all items rather than extended, so the models of clients that were already here
    // are not entered a second time.
    if (models_)
        models_->Clear();
    for (const TClient* client : items_)
        AddModel(client);
}

namespace {

// Without newest the search ends at the first match. With it, the latest LastGetInfosDate wins,
// and on equal dates the client that comes first in the list, because the comparison is strict.
template <class Key>
TClient* FindMatch(const std::vector<TClient*>& items, std::string_view text, bool newest, Key key)
{
    TClient* found = nullptr;
    for (TClient* client : items) {
        if (!SameText(key(client), text))
            continue;
        if (!newest)
            return client;
        if (!found || client->LastGetInfosDate > found->LastGetInfosDate)
            found = client;
    }
    return found;
}

// The list is emptied first, so a result of false also means an empty list and earlier contents do
// not mix in.
template <class Key>
bool ListMatches(const std::vector<TClient*>& items, std::string_view text, std::vector<TClient*>& list, Key key)
{
    list.clear();
    for (TClient* client : items)
        if (SameText(key(client), text))
            list.push_back(client);
    return !list.empty();
}

// This and the two functions below are the keys given to FindMatch and ListMatches, which let the
// searches share one comparison.
std::string ClientName(const TClient* client)
{
    return client->Name();
}
std::string ClientAddress(const TClient* client)
{
    return client->Address();
}
std::string ClientSerial(const TClient* client)
{
    return client->GetSerial();
}

} // namespace

bool TClientList::ListBySerial(std::string_view serial, std::vector<TClient*>& list) const
{
    return ListMatches(items_, serial, list, ClientSerial);
}

bool TClientList::ListByAddress(std::string_view address, std::vector<TClient*>& list) const
{
    return ListMatches(items_, address, list, ClientAddress);
}

TClient* TClientList::FindByName(std::string_view name, bool newest) const
{
    return FindMatch(items_, name, newest, ClientName);
}

TClient* TClientList::FindByAddress(std::string_view address, bool newest) const
{
    return FindMatch(items_, address, newest, ClientAddress);
}

TClient* TClientList::FindBySerial(std::string_view serial, bool newest) const
{
    return FindMatch(items_, serial, newest, ClientSerial);
}

// The serial number has to match, the address is a preference. With two clients of one serial, the
// one at the address is returned; if neither is there, the first of them in list order is.
TClient* TClientList::FindBySerialAndAddress(std::string_view serial, std::string_view address, bool newest) const
{
    if (address.empty())
        return FindBySerial(serial, newest);
    std::vector<TClient*> sameSerial;
    if (!ListBySerial(serial, sameSerial))
        return nullptr;
    TClient* atAddress = FindMatch(sameSerial, address, newest, ClientAddress);
    return atAddress ? atAddress : sameSerial.front();
}

TClient* TClientList::FindByLogin(std::string_view address, std::string_view login) const
{
    for (TClient* client : items_)
        if (SameText(client->Address(), address) && SameText(client->Login(), login))
            return client;
    return nullptr;
}

// Changes every client at the address, not just the first. The serial is compared exactly, so one
// that differs merely in letter case is rewritten as well. The result tells whether anything was
// written.
bool TClientList::SetSerialForAddress(std::string_view address, const std::string& serial)
{
    bool changed = false;
    for (TClient* client : items_) {
        if (SameText(client->Address(), address) && client->GetSerial() != serial) {
            client->SetSerial(serial);
            changed = true;
        }
    }
    return changed;
}
