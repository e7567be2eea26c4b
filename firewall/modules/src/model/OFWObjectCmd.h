#pragma once

// What the command builders of every object kind share: the heads of their
// lines, the list and usage-check answers, and the one way they send.

#include "commonlib/StringList.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/OFWObjectV2.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TFirewallSession;

// "CONFIG OBJECT <area>" or "CONFIG GLOBAL OBJECT <area>".
std::string ObjectCommandHead(std::string_view area, bool global);
// "config object list type=<type> start=0 limit=65535 search=0|1 searchfield=global"
// (without the limit key when withLimit is false).
std::string ObjectListLine(std::string_view type, bool global, bool withLimit = true);
// A directory query sent as it stands ("sn=Bui*"): refused (ECommandValueError
// naming the field) when it holds a blank, a TAB, a double quote, a line break or NUL.
const std::string& QueryValue(std::string_view field, const std::string& value);

// Values of a given form, checked before anything is sent; each refusal
// (ECommandValueError) names the field and the form it must have.
// A full dotted IPv4 address.
const std::string& AddressValue(std::string_view field, const std::string& value);
// A dotted mask or a prefix length from 0 to 32.
const std::string& MaskValue(std::string_view field, const std::string& value);
// Six hexadecimal bytes separated by ":" or "-".
const std::string& MacValue(std::string_view field, const std::string& value);
// A port number from 0 to 65535.
const std::string& PortValue(std::string_view field, const std::string& value);
// An IP protocol number from 0 to 255.
const std::string& ProtocolNumberValue(std::string_view field, const std::string& value);
// A colour as the appliance writes it: letters and digits ("FF8000", "NOCOLOR").
const std::string& ColorValue(std::string_view field, const std::string& value);
inline constexpr std::string_view kColourField = "Colour";
inline constexpr std::string_view kNameField = "Name";
inline constexpr std::string_view kCommentField = "Comment";

// The end of a creation line: colour (when not empty), " localfirst=1" (for a
// global local-first object) and the quoted comment (when not empty); the
// first two after a blank in the current form, after a comma in the older one.
std::string CreationTail(const TFWObjectV2& object, const std::string& color, bool currentForm);

// The command version of the object's session (0 without a session).
uint8_t CommandVersionOf(TFirewallSession* session);
constexpr uint8_t kCurrentObjectForms = 8;
constexpr uint8_t kUsageChecks = 3;

// Index of the first object line of a list answer: the numbered status lines
// at the start are dropped, and the line after them is skipped.
int FirstObjectLine(const TStringList& answer);
// Index of the first line after the leading numbered status lines.
int FirstLineAfterStatus(const TStringList& answer);

// The "[Configuration]" and "[Group]" parts of a usage-check answer; the group
// names lose their double quotes when unquoteGroups is set.
void ReadUsageAnswer(const TStringList& answer, bool unquoteGroups, TFWObjectUsage& usage);

// The base of the object command builders: one is made on the object's
// session for one operation.
class TFWObjectCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // Sends one command and waits for its answer: the session's answer
    // re-parsing is off for its length (also when it raises); errors and
    // warnings are shown by the command base.
    bool SendObjectCommand(const std::string& line, TStringList* answer = nullptr);
    // Builds a line and sends it; a value that the builder refuses is shown to
    // the user as an error and nothing is sent (false).
    template <class Build>
    bool SendBuilt(Build build, TStringList* answer = nullptr);
    // Sends the usage check line (from command version 3; status 2 below) and
    // reads its answer.
    TFWObjectUsage CheckUsageWith(const std::function<std::string()>& build, bool unquoteGroups);
    // Shows a refused value as an error.
    void ReportRefusedValue(const std::exception& error);
};

// The interface colour of the object, computed once and cached (0 when no
// interface serves it).
TColor CachedInterfaceColor(TFWObjectV2& object);

// Lets the user interface run once between decoded objects, as the wait
// window does: timers, paints and queued calls run, the user's clicks, keys
// and close requests are dropped, so nothing the load works on goes under it.
void ProcessPendingMessages();

// The session's wait window around a load: shown with the text unless the
// caller already shows it, then only re-titled; hidden at the end.
class TObjectLoadWait {
public:
    TObjectLoadWait(TFirewallSession* session, const std::optional<std::string>& text, bool waitShown,
                    bool retitleWhenShown = true);
    ~TObjectLoadWait();
    TObjectLoadWait(const TObjectLoadWait&) = delete;
    TObjectLoadWait& operator=(const TObjectLoadWait&) = delete;
    void SetText(const std::string& text);

private:
    TFirewallSession* session_;
    bool shown_ = false;
};

// The text of a numbered message in the current language.
std::string Message(int32_t number);

template <class Build>
bool TFWObjectCmd::SendBuilt(Build build, TStringList* answer)
{
    std::string line;
    try {
        line = build();
    } catch (const ECommandValueError& refused) {
        ReportRefusedValue(refused);
        return false;
    }
    return SendObjectCommand(line, answer);
}
