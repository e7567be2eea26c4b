/*
 * Reads, edits, creates, removes and searches directory users by appliance commands. A user made
 * from a DN starts without details, and the first detail getter sends a SHOW to fill the fields.
 * Setters change fields and set marks; Commit creates the user if it is new, and UpdateUser then
 * sends what is marked and clears a mark once its command succeeded. TFWUsersV2 turns its filter
 * into search texts, sends a query for each and gathers the answers in Found. The store owns its
 * users, while Users and Found hold plain pointers.
 */
#include "firewall/modules/src/model/OFWUserV2.h"

#include "firewall/modules/src/model/DefUsers.h"
#include "firewall/modules/src/model/OFWUserV2Cmd.h"
#include "firewall/modules/src/model/OLdap.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int64_t kAttributeAbsent = 0x01000D00;
constexpr int64_t kSearchRefused = 0x01000C00;

// The order in which rights are written.
constexpr std::array<std::string_view, 21> kRightsWriteOrder{
    "base",  "modify",  "admin", "log",         "filter", "vpn",       "user",
    "pki",   "object",  "url",   "other",       "ha",     "network",   "maintenance",
    "route", "mon_write", "globalobject", "globalfilter", "globalother", "zel", "pvm"};

// Compares bits 8 to 31 only: for 0x01000D00 a first result of 0x01000D07 counts and one of
// 0x01000C00 does not. Without a result it is false.
bool firstResultIs(TFirewallSession* session, int64_t code)
{
    const TResultList* results = session->GetResultList();
    const TResultItem* first = results ? results->GetItem(0) : nullptr;
    return first && ((first->Code ^ code) & 0xFFFFFF00) == 0;
}

} // namespace

// This table and kRightsWriteOrder must hold the same words, because RightsToManageValue uses its
// look-up here without testing for a miss.
const std::array<TFWUserRightWord, 21> UserRightWords{{
    {0x1, "modify"},        {0x2, "admin"},         {0x4, "base"},          {0x8, "log"},
    {0x10, "filter"},       {0x20, "vpn"},          {0x40, "user"},         {0x80, "pki"},
    {0x100, "object"},      {0x200, "url"},         {0x400, "other"},       {0x800, "ha"},
    {0x1000, "network"},    {0x2000, "maintenance"}, {0x4000, "route"},     {0x8000, "mon_write"},
    {0x10000, "globalobject"}, {0x20000, "globalfilter"}, {0x40000, "globalother"}, {0x80000, "zel"},
    {0x100000, "pvm"},
}};

// The words follow kRightsWriteOrder and not the order of the bits: 0x5, which is modify and base,
// gives "base,modify". No rights give an empty text.
std::string RightsToManageValue(TFWUserRights rights)
{
    std::string value;
    for (std::string_view word : kRightsWriteOrder) {
        const auto right = std::find_if(UserRightWords.begin(), UserRightWords.end(),
                                        [&](const TFWUserRightWord& r) { return r.Word == word; });
        if (rights & right->Bit)
            value += (value.empty() ? "" : ",") + std::string(word);
    }
    return value;
}

TFWUserRights ManageValueToRights(std::string_view value)
{
    // The "=" in front gives the first word a separator as well.
    const std::string text = "=" + std::string(value);
    TFWUserRights rights = 0;
    for (const TFWUserRightWord& right : UserRightWords) {
        // These three words also end a "global" word, so they count only right after a separator:
        // "base,globalobject" gives 0x10004, without the 0x100 of "object".
        const bool afterSeparator = right.Word == "object" || right.Word == "filter" || right.Word == "other";
        const bool found = afterSeparator ? text.find("," + std::string(right.Word)) != std::string::npos
                                                || text.find("=" + std::string(right.Word)) != std::string::npos
                                          : text.find(right.Word) != std::string::npos;
        if (found)
            rights |= right.Bit;
    }
    return rights;
}

uint8_t ParseHashMethod(std::string_view word)
{
    for (uint8_t i = 0; i < HashMethodWords.size(); ++i) {
        if (word == HashMethodWords[i])
            return i;
    }
    return 6;
}

TFWUserV2::TFWUserV2(TFirewallSession* session) : TFWObjectV2(session)
{
    Kind = fwoUSER;
    ImageIndex = 0;
    State = fwsNEW;
}

// Generates getters that load the details before returning a field. Any of them may therefore send
// a command, and code in this class that must not do so reads the field itself.
#define DETAIL_GETTER(type, name, field) \
    type TFWUserV2::name()               \
    {                                    \
        EnsureDetails();                 \
        return field;                    \
    }
DETAIL_GETTER(const std::string&, GetUid, uid_)
DETAIL_GETTER(const std::string&, GetMail, mail_)
DETAIL_GETTER(const std::string&, GetPhone, phone_)
DETAIL_GETTER(const std::string&, GetGivenName, givenName_)
DETAIL_GETTER(const std::string&, GetSurname, surname_)
DETAIL_GETTER(const std::string&, GetDescription, description_)
DETAIL_GETTER(const std::string&, GetAllowedHours, allowedHours_)
DETAIL_GETTER(bool, GetAllowPPTP, allowPPTP_)
DETAIL_GETTER(bool, GetAllowIPsec, allowIPsec_)
DETAIL_GETTER(bool, GetAllowSSLVPN, allowSSLVPN_)
DETAIL_GETTER(const std::string&, GetPPTPPassword, pptpPassword_)
DETAIL_GETTER(const std::string&, GetIPsecSharedKey, ipsecSharedKey_)
DETAIL_GETTER(uint8_t, GetAuthMethod, authMethod_)
DETAIL_GETTER(uint8_t, GetHashMethod, hashMethod_)
DETAIL_GETTER(TFWUserRights, GetAdminRights, rights_)
#undef DETAIL_GETTER

namespace {

// Leaves State and mark alone when the value is the one already stored. The setters do not load
// the details, so for a user that is on the appliance a getter has to run first; a later first
// load would overwrite the new value.
void setMarkedAttribute(TFWUserV2& user, std::string& field, std::string_view value, bool& mark)
{
    if (field == value)
        return;
    user.SetState(fwsMODIFIED);
    mark = true;
    field = std::string(value);
}

} // namespace

void TFWUserV2::SetMail(std::string_view value)
{
    setMarkedAttribute(*this, mail_, value, MailChanged);
}

void TFWUserV2::SetPhone(std::string_view value)
{
    setMarkedAttribute(*this, phone_, value, PhoneChanged);
}

void TFWUserV2::SetAllowedHours(std::string_view value)
{
    setMarkedAttribute(*this, allowedHours_, value, HoursChanged);
}

void TFWUserV2::SetDescription(std::string_view value)
{
    setMarkedAttribute(*this, description_, value, DescriptionChanged);
}

void TFWUserV2::SetSurname(std::string_view value)
{
    SetMarked(surname_, value);
}

void TFWUserV2::SetRights(TFWUserRights value)
{
    SetMarked(rights_, value);
}

namespace {

// The field is stored in either case, but it counts as a change only while TrackChanges is on and
// the value differs.
void setAccess(TFWUserV2& user, bool& field, bool value)
{
    const bool changed = field != value;
    field = value;
    if (user.TrackChanges && changed) {
        user.SetState(fwsMODIFIED);
        user.AccessChanged = true;
    }
}

} // namespace

void TFWUserV2::SetAllowPPTP(bool value)
{
    setAccess(*this, allowPPTP_, value);
}

void TFWUserV2::SetAllowIPsec(bool value)
{
    setAccess(*this, allowIPsec_, value);
}

void TFWUserV2::SetAllowSSLVPN(bool value)
{
    setAccess(*this, allowSSLVPN_, value);
}

void TFWUserV2::SetSSLVPNAccess(std::string_view value)
{
    if (value == sslvpnAccess_)
        return;
    sslvpnAccess_ = std::string(value);
    AccessChanged = true;
    SetState(fwsMODIFIED);
}

void TFWUserV2::SetPPTPPassword(std::string_view value)
{
    // No comparison with the old value: setting the same password again also marks the access as
    // changed.
    pptpPassword_ = std::string(value);
    AccessChanged = true;
    SetState(fwsMODIFIED);
}

void TFWUserV2::SetIPsecSharedKey(std::string_view value)
{
    ipsecSharedKey_ = std::string(value);
    AccessChanged = true;
    SetState(fwsMODIFIED);
}

void TFWUserV2::EnsureDetails()
{
    // A new user has nothing to read yet, and without a DN there is nothing to ask for.
    // DetailsLoaded is set only after an answer, so when the command fails the next getter tries
    // again.
    if (DetailsLoaded || State == fwsNEW || State == fwsDELETED || Trim(DN).empty() || !Session)
        return;
    TStringList answer;
    if (!TFWUserV2Cmd(Session).SendBuilt([&] { return TFWUserV2Cmd::ShowLine(DN); }, &answer))
        return;
    TSections sections;
    sections.LoadFromStrings(answer);
    ReadDetails(sections, CommandVersionOf(Session));
    DetailsLoaded = true;
}

void TFWUserV2::ReadDetails(TSections& answer, uint8_t commandVersion)
{
    TrackChanges = false;
    surname_ = answer.ReadString("User", "sn", "");
    givenName_ = answer.ReadString("User", "givenName", "");
    uid_ = answer.ReadString("User", "uid", "");
    mail_ = answer.ReadString("User", "mail", "");
    phone_ = answer.ReadString("User", "telephoneNumber", "");
    description_ = answer.ReadString("User", "description", "");
    allowedHours_ = answer.ReadString("User", "TavrikAllowed-hour", "");
    const std::string access = answer.ReadString("User", "TavrikAllowed-access", "");
    // The access attribute is a list of words, so "pptp,xvpn" turns on PPTP and SSL VPN and turns
    // IPsec off.
    allowIPsec_ = access.find("ipsec") != std::string::npos;
    allowPPTP_ = access.find("pptp") != std::string::npos;
    allowSSLVPN_ = access.find("xvpn") != std::string::npos;
    if (allowSSLVPN_ && commandVersion >= kUsageChecks)
        sslvpnAccess_ = answer.ReadString("User", "TavrikAllowed-xvpn", "");
    AccessChanged = false;
    const std::string method = answer.ReadString("User", "TavrikAuth-method", "");
    const auto word = std::find(AuthMethodWords.begin(), AuthMethodWords.end(), method);
    // The position in the table is the method's number; a word that is not in the table becomes 0.
    authMethod_ = word == AuthMethodWords.end() ? 0 : uint8_t(word - AuthMethodWords.begin());
    // LoadedAuthMethod and LoadedRights record what the appliance holds; UpdateUser moves them on
    // after it has sent a change.
    LoadedAuthMethod = authMethod_;
    rights_ = ManageValueToRights(answer.ReadString("User", "TavrikAllowed-manage", ""));
    LoadedRights = rights_;
    TrackChanges = true;
}

// Returns the first value of the key that is not empty, from the lines after the status. An empty
// result means that no line had one, and both Commit methods treat that as a failed creation.
std::string ValueOfAnswerKey(const TStringList& answer, std::string_view key)
{
    for (int i = FirstLineAfterStatus(answer); i < answer.Count(); ++i) {
        TZelParser parser;
        parser.SetTextStr(answer[i]);
        const std::string value = parser.ReadString(key, "");
        if (!value.empty())
            return value;
    }
    return {};
}

// Sends nothing and does not check that the DN exists. The state must not stay at the
// constructor's fwsNEW, because EnsureDetails would then never read the details and Commit would
// create the user. The caller owns the result, whose Container is not set here.
std::unique_ptr<TFWUserV2> MakeUserForDN(TFirewallSession* session, std::string_view dn)
{
    auto user = std::make_unique<TFWUserV2>(session);
    user->DN = std::string(dn);
    user->SetName(dn);
    user->DetailsLoaded = false;
    user->State = fwsUNCHANGED;
    return user;
}

bool TFWUserV2::Commit()
{
    if (State == fwsUNCHANGED && !RightsChanged() && !AuthMethodChanged() && password_.empty())
        return true;
    bool result = false;
    if (State == fwsNEW) {
        TFWUserV2Cmd cmd(Session);
        TStringList answer;
        if (cmd.SendBuilt([&] { return TFWUserV2Cmd::CreateLine(uid_, surname_, givenName_); }, &answer)) {
            const std::string dn = ValueOfAnswerKey(answer, "dn");
            if (dn.empty()) {
                Session->ShowMessage("The appliance did not tell the directory name (DN) of the new user \"" + uid_
                                         + "\"; its attributes were not sent.",
                                     1, 0);
            } else {
                DN = dn;
                SetName(DN);
                // The user exists from here on, so if UpdateUser fails, the next Commit modifies
                // it instead of creating it twice. A new user has no attributes to remove, hence
                // the false.
                State = fwsMODIFIED;
                result = UpdateUser(false);
            }
        }
    } else if (State == fwsMODIFIED || RightsChanged() || AuthMethodChanged() || AccessChanged || !password_.empty()) {
        result = UpdateUser(true);
    }
    if (result)
        State = fwsUNCHANGED;
    // Makes the next getter read the appliance's values again.
    DetailsLoaded = false;
    return result;
}

// A value is set; an empty one either removes the attribute or, without removeWhenEmpty, counts as
// done with no command sent. Removing an attribute that is not there is a success too.
bool TFWUserV2::SetAttribute(std::string_view name, bool removeWhenEmpty, const std::string& value)
{
    TFWUserV2Cmd cmd(Session);
    if (!value.empty())
        return cmd.SendBuilt([&] { return TFWUserV2Cmd::SetAttributeLine(DN, name, value); });
    if (!removeWhenEmpty)
        return true;
    // A missing attribute is an expected answer, so messages are held back during the removal and
    // a different failure is shown afterwards.
    Session->DisableErrorMessages();
    const bool removed = cmd.SendBuilt([&] { return TFWUserV2Cmd::RemoveAttributeLine(DN, name); });
    Session->EnableErrorMessages(false);
    if (removed || firstResultIs(Session, kAttributeAbsent))
        return true;
    cmd.ShowErrorWarningMsg(true);
    return false;
}

// Sends the list of allowed kinds first, then the secret of each allowed kind. An empty secret is
// not sent, which leaves the appliance's own in place. AccessChanged stays set unless every step
// succeeded, so the whole set is sent again next time.
bool TFWUserV2::UpdateAccess()
{
    std::string words;
    for (const auto& [allowed, word] : {std::pair{allowPPTP_, "pptp"}, {allowIPsec_, "ipsec"}, {allowSSLVPN_, "xvpn"}}) {
        if (allowed)
            words += (words.empty() ? "" : ",") + std::string(word);
    }
    bool ok = SetAttribute("TavrikAllowed-access", true, words);
    if (ok && allowPPTP_ && !pptpPassword_.empty())
        ok = SetAttribute("TavrikAuth-pptp-password", false, pptpPassword_);
    if (ok && allowIPsec_ && !ipsecSharedKey_.empty())
        ok = SetAttribute("TavrikVpn-sharedkey", false, ipsecSharedKey_);
    if (ok && allowSSLVPN_ && CommandVersionOf(Session) >= kUsageChecks)
        ok = SetAttribute("TavrikAllowed-xvpn", true, sslvpnAccess_);
    if (ok)
        AccessChanged = false;
    return ok;
}

bool TFWUserV2::UpdateUser(bool removeEmpty)
{
    if (!RightsChanged() && !AuthMethodChanged() && password_.empty()) {
        if (State == fwsUNCHANGED)
            return true;
        if (State == fwsNEW || State == fwsDELETED || State == fwsNONE)
            return false;
    }
    // The mark is a reference to the user's own member, so clearing it after each success keeps
    // the attributes already sent from being sent again when a later one fails.
    struct Attribute {
        std::string_view name;
        bool& mark;
        const std::string& value;
    };
    for (const Attribute& attribute : {Attribute{"mail", MailChanged, mail_},
                                       Attribute{"telephoneNumber", PhoneChanged, phone_},
                                       Attribute{"TavrikAllowed-hour", HoursChanged, allowedHours_},
                                       Attribute{"description", DescriptionChanged, description_}}) {
        if (!attribute.mark)
            continue;
        if (!SetAttribute(attribute.name, removeEmpty, attribute.value))
            return false;
        attribute.mark = false;
    }
    if (AccessChanged && !UpdateAccess())
        return false;
    // State covers the marked attributes only. Rights, method and password have their own tests
    // below, and their recorded values move on only after the step succeeded.
    State = fwsUNCHANGED;
    if (RightsChanged()) {
        if (!SetAttribute("TavrikAllowed-manage", removeEmpty, RightsToManageValue(rights_)))
            return false;
        LoadedRights = rights_;
    }
    if (AuthMethodChanged() || PasswordChanged()) {
        bool ok = true;
        // The first group sends just the method's word, the second sends the method together with
        // the password and hash, and the rest remove the attribute whatever removeEmpty says.
        switch (authMethod_) {
        case 2: case 5: case 6: case 7:
            ok = SetAttribute("TavrikAuth-method", removeEmpty, std::string(AuthMethodWords[authMethod_]));
            break;
        case 1: case 3: case 4:
            ok = SetPasswordNow(true, true);
            break;
        default:
            ok = SetAttribute("TavrikAuth-method", true, "");
        }
        if (!ok)
            return false;
        LoadedAuthMethod = authMethod_;
        LastPassword = password_;
    }
    return !AccessChanged || UpdateAccess();
}

bool TFWUserV2::SetPasswordNow(bool withMethod, bool withHash)
{
    if (password_.empty())
        return true;
    // An index beyond its table, or a part not asked for, gives an empty word.
    const std::string_view method = withMethod && authMethod_ < AuthMethodWords.size() ? AuthMethodWords[authMethod_] : "";
    const std::string_view hash = withHash && hashMethod_ < HashMethodWords.size() ? HashMethodWords[hashMethod_] : "";
    return TFWUserV2Cmd(Session).SendBuilt([&] { return TFWUserV2Cmd::PasswordLine(DN, password_, method, hash); });
}

namespace {

TCertificateRequestRemover certificateRequestRemover = nullptr;

} // namespace

void SetCertificateRequestRemover(TCertificateRequestRemover remover)
{
    certificateRequestRemover = remover;
}

// GetMail may have to read the details from the appliance, so it has to be called while the user
// still exists there.
bool TFWUserV2::Remove()
{
    // The user's pending certificate request goes first; what became of it does not matter.
    if (certificateRequestRemover)
        certificateRequestRemover(Session, GetMail());
    const bool removed = TFWUserV2Cmd(Session).SendBuilt([&] { return TFWUserV2Cmd::RemoveLine(DN); });
    // A refused removal leaves the user as it was, still to be committed or removed.
    if (removed)
        State = fwsDELETED;
    return removed;
}

TFWObjectUsage TFWUserV2::CheckUsage()
{
    return TFWUserV2Cmd(Session).CheckUsageWith([&] { return TFWUserV2Cmd::CheckLine(DN); }, true);
}

std::unique_ptr<TZelCSVItem> TFWUserV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    // The getters load the details if needed. The empty string keeps the seventh column in place,
    // so that the phone stays in the eighth.
    for (const std::string& field :
         {std::string("User"), GetSurname(), GetUid(), GetGivenName(), GetDescription(), GetMail(), std::string(),
          GetPhone()})
        row->Add(field);
    return row;
}

// The source is not const because its getters may load its details. Most fields are written
// directly, which sets no change marks; a caller that wants them sent has to set the marks, as
// Duplicate does.
void TFWUserV2::Assign(TFWUserV2& source)
{
    DN = source.DN;
    uid_ = source.GetUid();
    password_ = source.password_;
    mail_ = source.GetMail();
    phone_ = source.GetPhone();
    SetName(source.GetName());
    givenName_ = source.GetGivenName();
    surname_ = source.GetSurname();
    description_ = source.GetDescription();
    allowPPTP_ = source.GetAllowPPTP();
    allowIPsec_ = source.GetAllowIPsec();
    allowSSLVPN_ = source.GetAllowSSLVPN();
    sslvpnAccess_ = source.sslvpnAccess_;
    allowedHours_ = source.GetAllowedHours();
    SetRights(source.GetAdminRights());
    authMethod_ = source.GetAuthMethod();
    hashMethod_ = source.GetHashMethod();
    State = fwsMODIFIED;
}

TFWUserV2::TEditState TFWUserV2::SaveEditState() const
{
    // The values are matched to TEditState by position. Neighbours often share a type, so a
    // swapped pair would compile and restore the wrong fields; a new field has to be added here,
    // in the struct and in RestoreEditState.
    return {DN,           GetName(),       uid_,          password_,   mail_,        phone_,
            givenName_,   surname_,        description_,  sslvpnAccess_, allowedHours_, pptpPassword_,
            ipsecSharedKey_, LastPassword, allowPPTP_,    allowIPsec_, allowSSLVPN_, AccessChanged,
            MailChanged,  PhoneChanged,    HoursChanged,  DescriptionChanged, authMethod_, hashMethod_,
            LoadedAuthMethod, rights_,     LoadedRights,  State};
}

void TFWUserV2::RestoreEditState(const TEditState& saved)
{
    DN = saved.dn;
    SetName(saved.name);
    uid_ = saved.uid;
    password_ = saved.password;
    mail_ = saved.mail;
    phone_ = saved.phone;
    givenName_ = saved.givenName;
    surname_ = saved.surname;
    description_ = saved.description;
    sslvpnAccess_ = saved.sslvpnAccess;
    allowedHours_ = saved.allowedHours;
    pptpPassword_ = saved.pptpPassword;
    ipsecSharedKey_ = saved.ipsecSharedKey;
    LastPassword = saved.lastPassword;
    allowPPTP_ = saved.allowPPTP;
    allowIPsec_ = saved.allowIPsec;
    allowSSLVPN_ = saved.allowSSLVPN;
    AccessChanged = saved.accessChanged;
    MailChanged = saved.mailChanged;
    PhoneChanged = saved.phoneChanged;
    HoursChanged = saved.hoursChanged;
    DescriptionChanged = saved.descriptionChanged;
    authMethod_ = saved.authMethod;
    hashMethod_ = saved.hashMethod;
    LoadedAuthMethod = saved.loadedAuthMethod;
    rights_ = saved.rights;
    LoadedRights = saved.loadedRights;
    State = saved.state;
}

// Returns null for a user without a container. The copy is in the container's list at once and
// owned by its store. What identifies the user is emptied, and fwsNEW replaces the state left by
// Assign so that Commit creates it; the marks make hours, description and access go out as well.
TFWUserV2* TFWUserV2::Duplicate()
{
    if (!Container)
        return nullptr;
    TFWUserV2* copy = Container->AddUser();
    copy->Assign(*this);
    copy->DN.clear();
    copy->uid_.clear();
    copy->SetName("");
    copy->surname_.clear();
    copy->State = fwsNEW;
    copy->AccessChanged = copy->HoursChanged = copy->DescriptionChanged = true;
    return copy;
}

bool DirectoryListsAllowed(TFirewallSession* session)
{
    return session && session->UsersManageable && session->GetLdapInfo().Enabled;
}

TFWUsersV2::TFWUsersV2(TFirewallSession* session, TFWObjectStorePtr store)
    : Session(session), store_(store ? std::move(store) : std::make_shared<TFWObjectStore>())
{
}

bool TFWUsersV2::Load(bool waitShown)
{
    // Later calls return here, which keeps users added in the meantime from being cleared out of
    // Users.
    if (Loaded)
        return true;
    Loaded = true;
    Users.clear();
    TObjectLoadWait wait(Session, Message(267), waitShown, false);
    DecodeUserList(TStringList(), Users);
    return true;
}

// Takes each line as a DN, apart from status lines and blank ones. It appends without clearing,
// which SearchUsers relies on to join the answers of several queries. Pending messages are handled
// after every tenth user to keep the window alive.
void TFWUsersV2::DecodeUserList(const TStringList& answer, TFWUsersV2List& list)
{
    int decoded = 0;
    for (const std::string& line : answer) {
        if (GetResponseCode(line) > 0 || Trim(line).empty())
            continue;
        auto user = MakeUserForDN(Session, line);
        user->Container = this;
        list.push_back(store_->Keep(std::move(user)));
        if (++decoded % 10 == 0)
            ProcessPendingMessages();
    }
}

TFWUserV2* TFWUsersV2::AddUser()
{
    auto user = std::make_unique<TFWUserV2>(Session);
    user->Container = this;
    TFWUserV2* added = store_->Keep(std::move(user));
    Users.push_back(added);
    return added;
}

std::unique_ptr<TFWUserV2> TFWUsersV2::UserByDN(std::string_view dn)
{
    return MakeUserForDN(Session, dn);
}

bool TFWUsersV2::RemoveObject(TFWUserV2& user)
{
    const std::string dn = user.DN;
    bool found = false;
    for (TFWUsersV2List* list : {&Users, &Found}) {
        // Compares DNs and not pointers, because Users and Found may hold separate objects for the
        // same user. No command is sent.
        const auto end = std::remove_if(list->begin(), list->end(), [&](TFWUserV2* u) { return u->DN == dn; });
        found = found || end != list->end();
        list->erase(end, list->end());
    }
    return found;
}

// Stops at the first failure; users committed before it stay committed.
bool TFWUsersV2::CommitAll()
{
    for (TFWUserV2* user : Users) {
        if (!user->Commit())
            return false;
    }
    return true;
}

bool TFWUsersV2::RevokeAllCertificates()
{
    return TFWUserV2Cmd(Session).SendCommand("USER CERTIFICATE REVOKE any");
}

// Uses one criterion only, in this order: surname, uid, access, rights, common name; "*" counts as
// not set. The key receives a pattern whose %s stands for the value, so surname "Du*" gives
// "sn=%s" and "Du*". Access words are joined in the order in which UpdateAccess writes them, such
// as "*pptp,xvpn".
std::string TFWUsersV2::SearchValue(std::string& key)
{
    TUserFilter& f = Filter;
    std::string value;
    if (f.Surname() != "*") {
        key = "sn=%s";
        value = f.Surname();
    } else if (f.Uid() != "*") {
        key = "uid=%s";
        value = f.Uid();
    } else if (!f.AccessEmpty()) {
        key = "TavrikAllowed-access=%s";
        if (!f.AccessAny) {
            std::string words;
            for (const auto& [set, word] :
                 {std::pair{f.AccessPPTP, "pptp"}, {f.AccessIPsec, "ipsec"}, {f.AccessSSLVPN, "xvpn"}}) {
                if (set)
                    words += (words.empty() ? "" : ",") + std::string(word);
            }
            value = "*" + words;
        }
    } else if (f.Rights.empty()) {
        key = "cn=%s";
        value = f.Cn();
    } else {
        key = "TavrikAllowed-manage=%s";
        value = "*";
        for (const TUserLevelRecord& right : f.Rights)
            value += std::string(right.Letter);
    }
    // Repeated because one pass over "***" still leaves "**".
    while (value.find("**") != std::string::npos)
        value = ReplaceAllText("**", "*", value);
    return value;
}

// Gives one text for a plain value and one per letter for a set, ignoring case: a common name of
// "[aAb]" with appendStar gives "cn=a*" and "cn=b*".
std::vector<std::string> TFWUsersV2::SearchTexts(bool appendStar)
{
    std::string key;
    const std::string value = SearchValue(key);
    auto format = [&](std::string_view part) {
        std::string text = ReplaceAllText("%s", part, key);
        if (appendStar && !text.ends_with('*'))
            text += '*';
        return text;
    };
    std::vector<std::string> texts;
    if (value.starts_with('[')) {
        // A set of letters: "[" and a final "]" removed; "[" alone gives no search.
        std::string set = value.substr(1);
        if (set.ends_with(']'))
            set.pop_back();
        std::string seen;
        for (char c : set) {
            const char upper = char(std::toupper(static_cast<unsigned char>(c)));
            if (seen.find(upper) != std::string::npos)
                continue;
            seen += upper;
            texts.push_back(format(std::string(1, c)));
        }
    } else {
        texts.push_back(format(Trim(value)));
    }
    return texts;
}

void TFWUsersV2::SearchUsers(bool showWait, bool appendStar)
{
    Found.clear();
    Found.Refused = false;
    std::string key;
    const std::string value = SearchValue(key);
    std::optional<TObjectLoadWait> wait;
    if (showWait)
        wait.emplace(Session, GlobalTranslationContainer().GetMessageFmt(240, {value}), false);
    const std::vector<std::string> texts = SearchTexts(appendStar);
    // A search letter by letter can be cancelled between its queries.
    IWaitForm* form = showWait && texts.size() > 1 ? Session->WaitForm() : nullptr;
    bool cancelled = false;
    // The handler refers to the local flag, so it has to be taken off the form before this method
    // returns.
    if (form)
        form->SetCancelHandler([&cancelled] { cancelled = true; });
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        // The pending messages have to run for a click on cancel to reach the flag. The first
        // query is sent in any case, and users found before the cancel stay in Found.
        if (form && i > 0) {
            ProcessPendingMessages();
            if (cancelled)
                break;
        }
        if (wait)
            wait->SetText(GlobalTranslationContainer().GetMessageFmt(240, {text}));
        if (!DirectoryListsAllowed(Session))
            continue;
        TStringList answer;
        TFWUserV2Cmd cmd(Session);
        // One refused query is enough to set Refused, but the remaining texts are still searched.
        if (cmd.SendBuilt([&] { return TFWUserV2Cmd::ListLine(text); }, &answer))
            DecodeUserList(answer, Found);
        else if (const TResultList* results = Session->GetResultList(); results && results->HasCode({kSearchRefused}))
            Found.Refused = true;
    }
    if (form)
        form->SetCancelHandler({});
    // Closes the wait window before the message below is shown.
    wait.reset();
    if (showWait && Found.Refused)
        Session->ShowMessage(Message(1852), 0, 0);
}
