/*
 * Keeps the settings of a dial-up link and turns them into appliance arguments, either the set for
 * a new link or what differs from a reference. LoadFromAnswer fills the fields from an answer;
 * GetChanges and GetCreateArguments build the argument text, with AddTypeValues supplying the keys
 * of the chosen dial type except when an L2TP link is created. The version limits in these
 * functions and in TypeValuesDiffer belong together, so a limit changed in one has to follow in
 * the others. Reset, Assign and Differs run the base class first and then handle the dial-up
 * fields.
 */
#include "firewall/modules/src/network/ODialup.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/network/WordTable.h"

#include <tuple>

// Positions match TDialType: index 4 is "L2TP" and dtL2TP is 4. Reordering the words without the
// enum would send and read wrong types.
const std::array<std::string_view, 5> DialTypeWords{"", "PPPoE", "PPTP", "PPP", "L2TP"};
const std::array<std::string_view, 3> DialModeWords{"", "auto", "ddial"};
const std::array<std::string_view, 3> DialModeTexts{"none", "On demand", "Permanent"};

// The order matters: Reset sets IdleTime to 3600 and the constructor then lowers it to 300. A new
// link therefore starts with 300, a link reset later has 3600.
TDialup::TDialup()
{
    TDialup::Reset();
    SetAddress("0.0.0.0");
    SetMask("0.0.0.0");
    IdleTime = 300;
}

// Kind is set after the base reset, so whatever the base leaves there, the object stays a dial-up.
void TDialup::Reset()
{
    TInterface::Reset();
    Kind = ikDialup;
    AuthName.clear();
    AuthKey.clear();
    DialType = dtNone;
    Phone.clear();
    DialString.clear();
    ModemAddress.clear();
    PPPoEInterface.clear();
    PPPoEService.clear();
    DialStatus = "off";
    DialDefault = false;
    DialMode = 0;
    IdleTime = 3600;
    RequestDNS = false;
    L2TPServer.clear();
    L2TPBackupServer.clear();
    L2TPSecret.clear();
    L2TPRedialTimeout = 2;
    L2TPMaxRedial = 2;
    L2TPLengthBit = L2TPHiddenAVP = L2TPChallengeAuth = false;
    L2TPRouter.clear();
    L2TPInterface.clear();
    L2TPBackupRouter.clear();
    L2TPBackupInterface.clear();
}

// The two std::tie lists are matched by position. Swapping two strings in one list still compiles
// but copies them into each other's fields, so a new field goes to the same place in both, and in
// Differs as well.
void TDialup::Assign(const TDialup& o)
{
    TInterface::Assign(o);
    std::tie(AuthName, AuthKey, DialType, Phone, DialString, ModemAddress, PPPoEInterface, PPPoEService, DialStatus,
             DialDefault, DialMode, IdleTime, RequestDNS) =
        std::tie(o.AuthName, o.AuthKey, o.DialType, o.Phone, o.DialString, o.ModemAddress, o.PPPoEInterface,
                 o.PPPoEService, o.DialStatus, o.DialDefault, o.DialMode, o.IdleTime, o.RequestDNS);
    std::tie(L2TPServer, L2TPBackupServer, L2TPSecret, L2TPRedialTimeout, L2TPMaxRedial, L2TPLengthBit, L2TPHiddenAVP,
             L2TPChallengeAuth) = std::tie(o.L2TPServer, o.L2TPBackupServer, o.L2TPSecret, o.L2TPRedialTimeout,
                                           o.L2TPMaxRedial, o.L2TPLengthBit, o.L2TPHiddenAVP, o.L2TPChallengeAuth);
    std::tie(L2TPRouter, L2TPInterface, L2TPBackupRouter, L2TPBackupInterface) =
        std::tie(o.L2TPRouter, o.L2TPInterface, o.L2TPBackupRouter, o.L2TPBackupInterface);
}

// Fields are not reset first: a value that is not read here, such as the L2TP settings of a PPPoE
// link, keeps what it had before.
void TDialup::LoadFromAnswer(const TStringList& lines, TColor defaultColor)
{
    TInterfaceAnswer a(lines);
    State = a.Bool("State", true);
    Name = a.String("Name");
    const std::string mode = a.String("dialmode", "auto");
    // Just the two real modes are accepted, giving 1 for "auto" and 2 for "ddial". An empty or
    // unknown word leaves DialMode unchanged.
    if (SameText(mode, "auto") || SameText(mode, "ddial"))
        DialMode = uint8_t(WordIndex(DialModeWords, mode));
    AuthName = a.String("dialauthname");
    AuthKey = a.String("dialauthkey");
    // A negative index means an unknown word, and DialType then keeps its former value; "PPTP"
    // gives 2.
    if (const int type = WordIndex(DialTypeWords, a.String("dialtype", "PPPoE")); type >= 0)
        DialType = uint8_t(type);
    RequestDNS = a.Bool("RequestDNS");
    // Tests the field set just above, so the type has to be read before the values that depend on
    // it.
    if (DialType == dtPPPoE) {
        PPPoEInterface = a.String("dialinterface");
        PPPoEService = a.String("dialservice");
    } else if (DialType == dtL2TP) {
        L2TPServer = a.String("DialL2TPLNS");
        L2TPBackupServer = a.String("DialL2TPBackupLNS");
        L2TPSecret = a.String("DialL2TPSecret");
        L2TPRedialTimeout = a.Integer("DialL2TPRedialTimeout", 2);
        L2TPMaxRedial = a.Integer("DialL2TPMaxRedial", 2);
        L2TPLengthBit = a.Bool("DialL2TPLengthBit");
        L2TPHiddenAVP = a.Bool("DialL2TPHiddenAVP");
        L2TPChallengeAuth = a.Bool("DialL2TPChallengeAuth");
    }
    Phone = a.String("dialphone");
    DialString = a.String("dialstring");
    ModemAddress = a.String("dialmodemip");
    DialStatus = a.String("dialstatus", "off");
    DialDefault = a.Bool("dialdefault");
    MaxThroughPut = a.Int64("MaxThroughPut");
    Color = a.Colour(defaultColor);
    DynamicDNS = a.String("DynamicDNS");
    Comment = a.String("Comment");
}

// Writes the keys of the current dial type only; dtNone adds nothing. From version 7 on, an L2TP
// link goes out without the backup LNS, the two redial values and the challenge flag.
void TDialup::AddTypeValues(TInterfaceArgs& args, TCommandVersion version) const
{
    switch (DialType) {
    case dtPPPoE:
        args.Quoted("dialinterface", PPPoEInterface);
        args.Quoted("dialservice", PPPoEService);
        break;
    case dtPPTP:
        args.Quoted("dialmodemip", ModemAddress);
        break;
    case dtPPP:
        args.Quoted("dialphone", Phone);
        args.Quoted("dialstring", DialString);
        break;
    case dtL2TP:
        args.Quoted("DialL2TPLNS", L2TPServer);
        if (version < 7)
            args.Quoted("DialL2TPBackupLNS", L2TPBackupServer);
        args.Quoted("DialL2TPSecret", L2TPSecret);
        if (version < 7) {
            args.Number("DialL2TPRedialTimeout", L2TPRedialTimeout);
            args.Number("DialL2TPMaxRedial", L2TPMaxRedial);
        }
        args.Flag("DialL2TPLengthBit", L2TPLengthBit);
        args.Flag("DialL2TPHiddenAVP", L2TPHiddenAVP);
        if (version < 7)
            args.Flag("DialL2TPChallengeAuth", L2TPChallengeAuth);
        break;
    default:
        break;
    }
}

// Looks at the same fields under the same version limits as AddTypeValues. A difference in a key
// that would not be sent, such as the backup LNS at version 7, therefore gives false.
bool TDialup::TypeValuesDiffer(TCommandVersion version, const TDialup& r) const
{
    switch (DialType) {
    case dtPPPoE:
        return PPPoEInterface != r.PPPoEInterface || PPPoEService != r.PPPoEService;
    case dtPPTP:
        return ModemAddress != r.ModemAddress;
    case dtPPP:
        return Phone != r.Phone || DialString != r.DialString;
    case dtL2TP:
        if (L2TPServer != r.L2TPServer || L2TPSecret != r.L2TPSecret || L2TPLengthBit != r.L2TPLengthBit ||
            L2TPHiddenAVP != r.L2TPHiddenAVP)
            return true;
        return version < 7 && (L2TPBackupServer != r.L2TPBackupServer || L2TPRedialTimeout != r.L2TPRedialTimeout ||
                               L2TPMaxRedial != r.L2TPMaxRedial || L2TPChallengeAuth != r.L2TPChallengeAuth);
    default:
        return false;
    }
}

// Collects the arguments whose values differ from the reference, after those the base reports. The
// result is empty when neither part has anything.
std::string TDialup::GetChanges(TCommandVersion version, const TInterface& reference) const
{
    const auto& r = SameKindAs<TDialup>(*this, reference);
    TInterfaceArgs args;
    const std::string common = TInterface::GetChanges(version, reference);
    // The at() call throws std::out_of_range for a mode beyond the table, such as 3, instead of
    // sending a stray word.
    if (DialMode != r.DialMode)
        args.Word("dialmode", DialModeWords.at(DialMode));
    if (AuthName != r.AuthName)
        args.Quoted("dialauthname", AuthName);
    if (AuthKey != r.AuthKey)
        args.Quoted("dialauthkey", AuthKey);
    if (DialType != r.DialType)
        args.Word("dialtype", DialTypeWords.at(DialType));
    if (version > 2 && RequestDNS != r.RequestDNS)
        args.Flag("RequestDNS", RequestDNS);
    // One changed type value sends all of that type's keys, with dialtype ahead of them. If only
    // PPPoEService changed, dialtype, dialinterface and dialservice go out. The inner test avoids
    // a second dialtype when the type itself changed and was added above.
    if (TypeValuesDiffer(version, r)) {
        if (DialType == r.DialType)
            args.Word("dialtype", DialTypeWords.at(DialType));
        AddTypeValues(args, version);
    }
    if (version < 6) {
        if (DialStatus != r.DialStatus)
            args.Word("dialstatus", DialStatus);
        if (DialDefault != r.DialDefault)
            args.Flag("dialdefault", DialDefault);
    }
    // Trim takes away the joining blank when one of the two parts is empty.
    return Trim(common + " " + args.Text());
}

// Needs no reference: the values go out whether or not they are defaults.
std::string TDialup::GetCreateArguments(TCommandVersion version) const
{
    TInterfaceArgs args;
    args.Quoted("Name", Name);
    args.Word("dialmode", DialModeWords.at(DialMode));
    args.Quoted("dialauthname", AuthName);
    args.Quoted("dialauthkey", AuthKey);
    args.Quoted("Comment", Comment);
    args.Number("dialidle", IdleTime);
    args.Word("dialtype", DialTypeWords.at(DialType));
    // Creation sends a shorter L2TP set than AddTypeValues. The backup LNS, the redial values, the
    // length bit and the hidden AVP flag are left to GetChanges.
    if (DialType == dtL2TP) {
        args.Quoted("DialL2TPLNS", L2TPServer);
        if (version < 7)
            args.Flag("DialL2TPChallengeAuth", L2TPChallengeAuth);
        args.Quoted("DialL2TPSecret", L2TPSecret);
    } else {
        AddTypeValues(args, version);
    }
    if (version < 6) {
        args.Word("dialstatus", DialStatus);
        args.Flag("dialdefault", DialDefault);
    }
    return args.Text();
}

// Compares the values of all dial types, whichever is chosen, and ignores version limits. The
// router and interface fields of the LNS routes are left out although Assign copies them, so a
// change there does not count as a difference.
bool TDialup::Differs(const TInterface& other) const
{
    if (TInterface::Differs(other))
        return true;
    const auto& o = static_cast<const TDialup&>(other); // same kind: checked by the base
    return std::tie(AuthName, AuthKey, DialType, Phone, DialString, ModemAddress, PPPoEInterface, PPPoEService,
                    DialStatus, DialDefault, DialMode, IdleTime, RequestDNS) !=
               std::tie(o.AuthName, o.AuthKey, o.DialType, o.Phone, o.DialString, o.ModemAddress, o.PPPoEInterface,
                        o.PPPoEService, o.DialStatus, o.DialDefault, o.DialMode, o.IdleTime, o.RequestDNS) ||
           std::tie(L2TPServer, L2TPBackupServer, L2TPSecret, L2TPRedialTimeout, L2TPMaxRedial, L2TPLengthBit,
                    L2TPHiddenAVP, L2TPChallengeAuth) !=
               std::tie(o.L2TPServer, o.L2TPBackupServer, o.L2TPSecret, o.L2TPRedialTimeout, o.L2TPMaxRedial,
                        o.L2TPLengthBit, o.L2TPHiddenAVP, o.L2TPChallengeAuth);
}
