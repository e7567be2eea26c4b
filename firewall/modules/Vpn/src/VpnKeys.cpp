/*
 * Keeps the appliance's static keys and pre-shared keys as lists in memory, and turns an edited
 * list into what the appliance must be sent. A load parses either the downloaded key file (command
 * version 1) or the answer to a LIST command, so both forms end in the same config objects.
 * SendChanges then compares the edited list with a reference, or, in the file form, replaces one
 * section of the image and uploads the whole file. The image must therefore have been downloaded
 * by the same command object before it uploads. Line builders throw ECommandValueError for a value
 * that cannot be sent, and SendChanges runs them all before the first command leaves.
 */
#include "firewall/modules/Vpn/src/VpnKeys.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/CommandValue.h"

namespace {

bool HexPrefixed(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

constexpr std::string_view kKeyFile = "key";
constexpr std::string_view kStaticSection = "Static_vpn";
constexpr std::string_view kPskSection = "PSK";

// The section's key lines give way to lines, written right under its header,
// so every other line of the file stays where it was; a missing section is
// added at the end.
void ReplaceSectionKeys(TSections& file, std::string_view section, const std::vector<std::string>& lines)
{
    // The defaults of -1 matter for a section with a header and no lines: the deletion loop below
    // tests first before it touches an index.
    int first = -1, last = -1;
    const int header = file.FindSection(section, first, last);
    if (header < 0) {
        for (const std::string& line : lines)
            file.AppendLine(section, line);
        return;
    }
    // Runs from the last line up, so a deletion shifts only lines already visited. Blank lines and
    // lines starting with "#" stay in the section and end up below the new keys.
    for (int i = last; first >= 0 && i >= first; --i) {
        const std::string trimmed = Trim(file[i]);
        if (!trimmed.empty() && trimmed[0] != '#')
            file.Delete(i);
    }
    // The index grows with i, so the lines keep their order: with the header at 4, two lines land
    // at 5 and 6. Inserting them all at 5 would reverse them.
    for (size_t i = 0; i < lines.size(); ++i)
        file.Insert(header + 1 + static_cast<int>(i), lines[i]);
}

// The "0x" goes on unconditionally, so key.Key must hold bare digits; a key "12AB" is sent as
// 0x12AB. The pre-shared key lines go through AddHexPrefix instead and take a key with or without
// the prefix.
std::string StaticAddLine(const TStaticKey& key)
{
    return "CONFIG KEY ADD type=static name=" + WordCommandField("name", key.Name) +
           " key=0x" + WordCommandField("key", key.Key);
}

std::string StaticRemoveLine(const TStaticKey& key)
{
    return "CONFIG KEY REMOVE type=static name=" + WordCommandField("name", key.Name);
}

// The key list reads "name=type,identity,key": a name holding "," or "=", or
// an identity holding ",", would come back as another key.
void CheckPSKListable(const TPSK& key)
{
    CheckListSeparators("name", key.Name, ",=");
    CheckListSeparators("identity", key.Identity, ",");
}

// The identity's type word is itself the parameter name: a key of type address goes out with
// address=, one of type user_fqdn with user_fqdn=. The separators are checked here too, although
// this command has no list in it, because the appliance would hand the key back in one.
std::string PSKAddLine(const TPSK& key)
{
    CheckPSKListable(key);
    return "CONFIG KEY ADD type=psk name=" + QuoteCommandField("name", key.Name) + " " +
           std::string(IdentityTypeName(key.IdType)) + "=" + QuoteCommandField("identity", key.Identity) +
           " psk=" + WordCommandField("psk", AddHexPrefix(key.Key));
}

std::string PSKRemoveLine(const TPSK& key)
{
    return "CONFIG KEY REMOVE type=psk name=" + QuoteCommandField("name", key.Name);
}

// A line of the key file: a line break in a value would add lines of its own.
std::string StaticFileLine(const TStaticKey& key)
{
    return CheckedCommandField("name", key.Name) + "=0x" + CheckedCommandField("key", key.Key);
}

std::string PSKFileLine(const TPSK& k)
{
    CheckPSKListable(k);
    return CheckedCommandField("name", k.Name) + "=" + std::string(IdentityTypeName(k.IdType)) + "," +
           CheckedCommandField("identity", k.Identity) + "," + CheckedCommandField("psk", AddHexPrefix(k.Key));
}

} // namespace

// Takes "0x12" to "12" and leaves a bare "0x" alone, as nothing would remain of it. AddHexPrefix
// has the same threshold, so "0x" becomes "0x0x" on the way out and is "0x" again when read.
std::string StripHexPrefix(std::string_view text)
{
    return std::string(text.size() >= 3 && HexPrefixed(text) ? text.substr(2) : text);
}

std::string AddHexPrefix(std::string_view text)
{
    return text.size() > 2 && HexPrefixed(text) ? std::string(text) : "0x" + std::string(text);
}

void TStaticKeyConfig::Add(const std::string& name, const std::string& key)
{
    if (TStaticKey* found = Find(name)) {
        found->Key = key;
        return;
    }
    items_.push_back(std::make_unique<TStaticKey>(TStaticKey{name, key}));
}

// Assigning a list to itself has to stop here, since Clear would destroy the entries about to be
// copied.
void TStaticKeyConfig::Assign(const TStaticKeyConfig& other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto& item : other.items_)
        Add(item->Name, item->Key);
}

// Entries are held by unique_ptr, so the pointer returned stays valid while others are added. It
// dangles once that entry is deleted or the list is cleared; copy what is needed from it first.
TStaticKey* TStaticKeyConfig::Find(const std::string& name) const
{
    for (const auto& item : items_)
        if (item->Name == name)
            return item.get();
    return nullptr;
}

void TStaticKeyConfig::Delete(const std::string& name)
{
    std::erase_if(items_, [&](const auto& item) { return item->Name == name; });
}

bool StaticKeyDiffers(const TStaticKey& key, const TStaticKey* other)
{
    return !other || key.Name != other->Name || key.Key != other->Key;
}

TPSKIdentityType IdentityTypeFromName(std::string_view word)
{
    if (SameText(word, "user_fqdn"))
        return user_fqdn;
    if (SameText(word, "address"))
        return address;
    return fqdn;
}

std::string_view IdentityTypeName(TPSKIdentityType type)
{
    switch (type) {
    case user_fqdn:
        return "user_fqdn";
    case address:
        return "address";
    default:
        return "fqdn";
    }
}

// Compares the name byte for byte although TPSKConfig::Find ignores case. A key renamed from
// "Site" to "site" is thus found as the same entry and still counts as changed.
bool PSKDiffers(const TPSK& a, const TPSK& b)
{
    return a.Name != b.Name || a.IdType != b.IdType || a.Identity != b.Identity || a.Key != b.Key;
}

void TPSKConfig::Add(const std::string& name, TPSKIdentityType type, const std::string& identity,
                     const std::string& key)
{
    TPSK* entry = Find(name);
    if (!entry) {
        items_.push_back(std::make_unique<TPSK>());
        entry = items_.back().get();
    }
    *entry = TPSK{name, type, identity, key};
}

// Copies entry by entry and not through Add, so two entries of the same name, which AddItem can
// produce, both survive the copy.
void TPSKConfig::Assign(const TPSKConfig& other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto& item : other.items_)
        items_.push_back(std::make_unique<TPSK>(*item));
}

TPSK* TPSKConfig::Find(std::string_view name) const
{
    for (const auto& item : items_)
        if (SameText(item->Name, name))
            return item.get();
    return nullptr;
}

// Matches by address, not by name: of two entries with the same name only the one pointed to goes.
// The entry is destroyed, so entry and references to it must not be used afterwards.
void TPSKConfig::Remove(const TPSK* entry)
{
    std::erase_if(items_, [&](const auto& item) { return item.get() == entry; });
}

bool TPSKConfig::Differs(const TPSKConfig& other) const
{
    if (Count() != other.Count())
        return true;
    for (const auto& item : items_) {
        const TPSK* same = other.Find(item->Name);
        if (!same || PSKDiffers(*item, *same))
            return true;
    }
    // The second direction is needed when a name occurs twice. With {a, a} here and {a, b} there,
    // the counts agree and both a's find their match; only the search for b shows the difference.
    for (const auto& item : other.items_)
        if (!Find(item->Name))
            return true;
    return false;
}

bool TKeyFileCmd::IsFileForm() const
{
    return Session()->GetCommandVersion() == 1;
}

bool TKeyFileCmd::DownloadKeyFile()
{
    // Downloads into a local image first, so a failure leaves the former image and downloaded_ as
    // they were.
    TSections image;
    if (!ConfigDownload(std::string(kKeyFile), &image))
        return false;
    keyFile_ = std::move(image);
    downloaded_ = true;
    return true;
}

bool TKeyFileCmd::UploadKeyFile(std::string_view section, const std::vector<std::string>& lines)
{
    if (!downloaded_) {
        const std::string text = "The appliance's key file could not be read, so it is not sent: sending it "
                                 "would replace every key the appliance holds. Open the keys again to retry.";
        DebugWriteLog("session", text, 0);
        if (!Session()->NoMessages)
            Session()->ShowMessage(text, 1, 2);
        return false;
    }
    // The stored image changes before the upload and keeps the change if that fails. A retry still
    // comes out right, because the section's keys are replaced as a whole again.
    ReplaceSectionKeys(keyFile_, section, lines);
    return ConfigUpload(std::string(kKeyFile), keyFile_, true);
}

// The reference copies all of config, including entries it held before the call. SendChanges takes
// the reference for what the appliance holds, so pass an empty config.
bool TStaticKeyCmd::Load(TStaticKeyConfig& config)
{
    if (!LoadKeys(config))
        return false;
    reference_.Assign(config);
    return true;
}

bool TStaticKeyCmd::LoadKeys(TStaticKeyConfig& config)
{
    if (IsFileForm()) {
        if (!DownloadKeyFile())
            return false;
        ParseStaticKeys(keyFile_.ReadSectionLines(kStaticSection), config);
        return true;
    }
    if (!SendCommand("CONFIG KEY LIST type=static"))
        return false;
    ParseStaticKeys(GetSections().ReadSectionLines(kStaticSection), config);
    return true;
}

void TStaticKeyCmd::ParseStaticKeys(const TStringList& lines, TStaticKeyConfig& config)
{
    for (const std::string& line : lines) {
        // A line " k1 = 0x12AB " gives the name "k1" and the key "12AB". A line that does not
        // split into exactly two pieces is skipped without an error, and a repeated name keeps its
        // place with the later key.
        const TStringList pieces = SplitString("=", line, false);
        if (pieces.Count() == 2)
            config.Add(Trim(pieces[0]), StripHexPrefix(Trim(pieces[1])));
    }
}

bool TStaticKeyCmd::AddKey(const TStaticKey& key)
{
    return SendBuiltCommand([&] { return StaticAddLine(key); });
}

bool TStaticKeyCmd::RemoveKey(const TStaticKey& key)
{
    return SendBuiltCommand([&] { return StaticRemoveLine(key); });
}

// A renamed key counts as a removal of the old name and an ADD of the new one, while a key whose
// digits changed gets an ADD alone. A failure midway does not take back the commands already sent.
// reference_ is not updated here; only Load does that.
bool TStaticKeyCmd::SendChanges(const TStaticKeyConfig& edited)
{
    // Every line of the change is built before anything goes out.
    std::vector<std::string> lines;
    try {
        if (IsFileForm()) {
            for (int i = 0; i < edited.Count(); ++i)
                lines.push_back(StaticFileLine(edited.Items(i)));
        } else {
            // In the command form the built lines are thrown away: the builders are called for
            // their checks alone. If the third of three changes holds a value that cannot be sent,
            // the first two are not sent either.
            for (int i = 0; i < reference_.Count(); ++i)
                if (!edited.Find(reference_.Items(i).Name))
                    StaticRemoveLine(reference_.Items(i));
            for (int i = 0; i < edited.Count(); ++i)
                if (StaticKeyDiffers(edited.Items(i), reference_.Find(edited.Items(i).Name)))
                    StaticAddLine(edited.Items(i));
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    if (IsFileForm())
        return UploadKeyFile(kStaticSection, lines);
    for (int i = 0; i < reference_.Count(); ++i)
        if (!edited.Find(reference_.Items(i).Name) && !RemoveKey(reference_.Items(i)))
            return false;
    for (int i = 0; i < edited.Count(); ++i) {
        const TStaticKey& key = edited.Items(i);
        if (StaticKeyDiffers(key, reference_.Find(key.Name)) && !AddKey(key))
            return false;
    }
    return true;
}

// An upload of the static keys sends the whole file, [PSK] included, so the image would put back
// pre-shared keys changed since it was downloaded. Call this before SendChanges in that case. It
// leaves downloaded_ alone, so it does not by itself permit an upload.
bool TStaticKeyCmd::RefreshPSKSection()
{
    TSections fresh;
    if (!ConfigDownload(std::string(kKeyFile), &fresh))
        return false;
    const TStringList lines = fresh.ReadSectionLines(kPskSection);
    ReplaceSectionKeys(keyFile_, kPskSection, lines.Lines());
    return true;
}

// config is cleared only inside ParsePSKList, after the read has succeeded; a failed read leaves
// the caller's list as it was.
bool TPSKCmd::LoadKeys(TPSKConfig& config)
{
    if (IsFileForm()) {
        if (!DownloadKeyFile())
            return false;
        ParsePSKList(keyFile_, config);
        return true;
    }
    // A refused read is shown with the appliance's text.
    if (!SendCommand("CONFIG KEY LIST type=psk"))
        return false;
    ParsePSKList(GetSections(), config);
    return true;
}

void TPSKCmd::ParsePSKList(const TStringList& text, TPSKConfig& config)
{
    config.Clear();
    TSections sections;
    sections.LoadFromStrings(text);
    for (const std::string& line : sections.ReadSectionLines(kPskSection)) {
        // Split at the commas first, then only the first piece at "=", so an identity may contain
        // "=". The line "site=fqdn,peer1,0x12AB" gives the name "site", type fqdn, identity
        // "peer1" and key "12AB". An extra comma makes four pieces and the line is skipped, which
        // is what CheckPSKListable prevents on the way out.
        const TStringList pieces = SplitString(",", line, true);
        if (pieces.Count() != 3)
            continue;
        const TStringList named = SplitString("=", pieces[0], false);
        if (named.Count() != 2)
            continue;
        config.Add(Trim(named[0]), IdentityTypeFromName(Trim(named[1])), Trim(pieces[1]),
                   StripHexPrefix(Trim(pieces[2])));
    }
}

bool TPSKCmd::AddKey(const TPSK& key)
{
    return SendBuiltCommand([&] { return PSKAddLine(key); });
}

bool TPSKCmd::RemoveKey(const TPSK& key)
{
    return SendBuiltCommand([&] { return PSKRemoveLine(key); });
}

// Unlike the static keys, the reference belongs to the caller and shrinks as removals succeed, so
// a retry after a failure does not send those again. ADDs do not enter it and are sent again on a
// retry. The file form leaves it untouched.
bool TPSKCmd::SendChanges(const TPSKConfig& edited, TPSKConfig& reference)
{
    // Every line of the change is built before anything goes out.
    std::vector<std::string> lines;
    try {
        if (IsFileForm()) {
            for (int i = 0; i < edited.Count(); ++i)
                lines.push_back(PSKFileLine(edited.Items(i)));
        } else {
            for (int i = 0; i < reference.Count(); ++i)
                if (!edited.Find(reference.Items(i).Name))
                    PSKRemoveLine(reference.Items(i));
            for (int i = 0; i < edited.Count(); ++i) {
                const TPSK* old = reference.Find(edited.Items(i).Name);
                if (!old || PSKDiffers(*old, edited.Items(i)))
                    PSKAddLine(edited.Items(i));
            }
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    if (IsFileForm())
        return UploadKeyFile(kPskSection, lines);
    // Counting down keeps the indexes still to be visited valid while Remove shortens the list.
    for (int i = reference.Count() - 1; i >= 0; --i) {
        TPSK& old = reference.Items(i);
        if (edited.Find(old.Name))
            continue;
        if (!RemoveKey(old))
            return false;
        // Destroys the entry that old refers to, so this has to be its last use.
        reference.Remove(&old);
    }
    for (int i = 0; i < edited.Count(); ++i) {
        const TPSK& key = edited.Items(i);
        const TPSK* old = reference.Find(key.Name);
        if ((!old || PSKDiffers(*old, key)) && !AddKey(key))
            return false;
    }
    return true;
}
