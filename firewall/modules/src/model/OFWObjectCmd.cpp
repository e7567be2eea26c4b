/*
 * Holds the parts that the command builders share: value checks, line pieces, answer readers, the
 * sending step and the wait window guard. A value check returns its argument or raises
 * ECommandValueError, which SendBuilt turns into a message, so a bad value never reaches the
 * appliance. Answers are read by position: leading numbered status lines first, then the content.
 * The session's command version decides whether a usage check is sent at all.
 */
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/DottedAddress.h"
#include "commonlib/MessageTable.h"
#include "commonlib/WaitingLoop.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>

std::string ObjectCommandHead(std::string_view area, bool global)
{
    return (global ? "CONFIG GLOBAL OBJECT " : "CONFIG OBJECT ") + std::string(area);
}

// The scope travels in search (1 global, 0 local); searchfield=global is sent for both.
std::string ObjectListLine(std::string_view type, bool global, bool withLimit)
{
    return "config object list type=" + std::string(type) + " start=0" + (withLimit ? " limit=65535" : "")
           + (global ? " search=1" : " search=0") + " searchfield=global";
}

namespace {

bool isDottedAddress(std::string_view text)
{
    uint32_t address = 0;
    return ParseIPv4(text, address);
}

// The message names the field and its form, never the value (it may hold line breaks).
[[noreturn]] void refuseField(std::string_view field, std::string_view form)
{
    throw ECommandValueError("The field \"" + std::string(field) + "\" must hold " + std::string(form) + ".");
}

// Hands back the caller's own string by reference, so a check can stand inside a concatenation;
// the reference lives only as long as that string.
const std::string& checked(std::string_view field, const std::string& value, bool valid, std::string_view form)
{
    if (!valid)
        refuseField(field, form);
    return value;
}

bool isNumberUpTo(std::string_view text, unsigned long maximum)
{
    // The limit of five digits keeps stoul from ever overflowing. Leading zeros count as digits:
    // "00080" passes as 80, "000080" is refused.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    return std::stoul(std::string(text)) <= maximum;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Accepts one or two digits per byte and either separator, even mixed: "0:1a-2:3:4:5" counts six
// bytes and passes.
bool isMacAddress(std::string_view text)
{
    int bytes = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t digits = 0;
        // Reading up to a third digit is what exposes an overlong byte: "001" stops with digits at
        // 3 and is refused below.
        while (i < text.size() && isHex(text[i]) && digits < 3) {
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 2)
            return false;
        ++bytes;
        if (i == text.size())
            break;
        if (text[i] != ':' && text[i] != '-')
            return false;
        ++i;
        // A separator must be followed by another byte, so a text ending in ":" is refused even
        // after six bytes.
        if (i == text.size())
            return false;
    }
    return bytes == 6;
}

} // namespace

const std::string& QueryValue(std::string_view field, const std::string& value)
{
    // The explicit length 6 is needed because the set contains NUL; without it the set would end
    // after the line breaks, and blanks, tabs and quotes would pass.
    return checked(field, value, value.find_first_of(std::string_view("\r\n\0 \t\"", 6)) == std::string::npos,
        "a search pattern without blanks, tabs, quotes or line breaks");
}

const std::string& AddressValue(std::string_view field, const std::string& value)
{
    return checked(field, value, isDottedAddress(value), "a full dotted IPv4 address");
}

const std::string& MaskValue(std::string_view field, const std::string& value)
{
    return checked(field, value, isDottedAddress(value) || isNumberUpTo(value, 32),
        "a dotted mask or a prefix length from 0 to 32");
}

const std::string& MacValue(std::string_view field, const std::string& value)
{
    return checked(field, value, isMacAddress(value), "six hexadecimal bytes separated by \":\" or \"-\"");
}

const std::string& PortValue(std::string_view field, const std::string& value)
{
    return checked(field, value, isNumberUpTo(value, 65535), "a port number from 0 to 65535");
}

const std::string& ProtocolNumberValue(std::string_view field, const std::string& value)
{
    return checked(field, value, isNumberUpTo(value, 255), "a protocol number from 0 to 255");
}

const std::string& ColorValue(std::string_view field, const std::string& value)
{
    const bool valid = !value.empty() && std::all_of(value.begin(), value.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return checked(field, value, valid, "a colour of letters and digits");
}

std::string CreationTail(const TFWObjectV2& object, const std::string& color, bool currentForm)
{
    // Only colour and localfirst follow the separator. In the older form a global local-first
    // object with colour FF8000 gives ",color=FF8000,localfirst=1", and a comment still comes
    // after a blank.
    const char* sep = currentForm ? " " : ",";
    std::string tail;
    if (!color.empty())
        tail += sep + std::string("color=") + ColorValue(kColourField, color);
    if (object.GetGlobal() && object.GetLocalFirst())
        tail += sep + std::string("localfirst=1");
    if (!object.GetComment().empty())
        tail += " comment=" + QuoteCommandField(kCommentField, object.GetComment());
    return tail;
}

uint8_t CommandVersionOf(TFirewallSession* session)
{
    // Version 0 lies below every threshold, so without a session the older line forms are chosen
    // and usage checks are skipped.
    return session ? session->GetCommandVersion() : 0;
}

// Returns Count() when every line is a numbered status line, and 0 when the first one is not.
int FirstLineAfterStatus(const TStringList& answer)
{
    int i = 0;
    while (i < answer.Count() && GetResponseCode(answer[i]) > 0)
        ++i;
    return i;
}

int FirstObjectLine(const TStringList& answer)
{
    return FirstLineAfterStatus(answer) + 1;
}

void ReadUsageAnswer(const TStringList& answer, bool unquoteGroups, TFWObjectUsage& usage)
{
    enum { Before, Configuration, Group } part = Before;
    for (const std::string& line : answer) {
        if (line == "[Configuration]") {
            part = Configuration;
            continue;
        }
        if (line == "[Group]") {
            part = Group;
            continue;
        }
        // Text ahead of the first section mark belongs to neither part and is dropped.
        if (part == Before || Trim(line).empty())
            continue;
        if (part == Configuration) {
            usage.Configuration.Add(line);
        } else {
            const size_t eq = line.find('=');
            // Cuts at the first "=" only, so a later one stays in the name: "x=a=b" gives "a=b".
            std::string group = eq == std::string::npos ? std::string() : line.substr(eq + 1);
            usage.Groups.Add(unquoteGroups ? UnquoteText(group, '"') : group);
        }
    }
    // Only configuration lines decide the status: an answer that lists groups alone still gives 1.
    usage.Status = usage.Configuration.Empty() ? 1 : 0;
}

bool TFWObjectCmd::SendObjectCommand(const std::string& line, TStringList* answer)
{
    TFirewallSession* session = Session();
    session->ParseAnswers = false;
    // The destructor runs on a normal return and on an exception alike. It sets true rather than a
    // remembered value, so the flag counts as on between commands.
    struct Restore {
        TFirewallSession* session;
        ~Restore() { session->ParseAnswers = true; }
    } restore{session};
    return SendCommandWait(line, answer);
}

void TFWObjectCmd::ReportRefusedValue(const std::exception& error)
{
    Session()->ShowMessage(error.what(), 1, 0);
}

TFWObjectUsage TFWObjectCmd::CheckUsageWith(const std::function<std::string()>& build, bool unquoteGroups)
{
    TFWObjectUsage usage;
    // An old command version and a failed send both return the usage as constructed, so the caller
    // cannot tell them apart by its content.
    if (CommandVersionOf(Session()) < kUsageChecks)
        return usage;
    TStringList answer;
    if (!SendBuilt(build, &answer))
        return usage;
    ReadUsageAnswer(answer, unquoteGroups, usage);
    return usage;
}

TColor CachedInterfaceColor(TFWObjectV2& object)
{
    // clNone means not computed yet. Writing 0 before the search ends the recursion when a group
    // reaches itself through its members, since the nested call then finds a cached value.
    if (object.InterfaceColor == clNone) {
        // A group met again among its own members counts as colourless there.
        object.InterfaceColor = 0;
        TColor colour = 0;
        // A failed search is stored as 0 too, so it is not repeated on the next call.
        object.InterfaceColor =
            object.Session && FindObjectInterfaceColor(*object.Session, object, colour) ? colour : 0;
    }
    return object.InterfaceColor;
}

void ProcessPendingMessages()
{
    ProcessPendingEvents();
}

std::string Message(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

TObjectLoadWait::TObjectLoadWait(TFirewallSession* session, const std::optional<std::string>& text, bool waitShown,
                                 bool retitleWhenShown)
    : session_(session)
{
    IWaitForm* wait = session_ ? session_->WaitForm() : nullptr;
    if (!wait)
        return;
    if (!waitShown) {
        wait->ShowWait(text);
        // Set only when this guard opened the window; the destructor relies on it to leave a
        // window opened by the caller on screen.
        shown_ = true;
    } else if (retitleWhenShown && text) {
        wait->SetText(*text);
    }
}

TObjectLoadWait::~TObjectLoadWait()
{
    // shown_ implies that the session and its wait form existed at construction; both must outlive
    // this guard.
    if (shown_)
        session_->WaitForm()->HideWait(false);
}

void TObjectLoadWait::SetText(const std::string& text)
{
    if (IWaitForm* wait = session_ ? session_->WaitForm() : nullptr)
        wait->SetText(text);
}
