#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <QCoreApplication>

std::string ObjectCommandHead(std::string_view area, bool global)
{
    return (global ? "CONFIG GLOBAL OBJECT " : "CONFIG OBJECT ") + std::string(area);
}

std::string ObjectListLine(std::string_view type, bool global, bool withLimit)
{
    return "config object list type=" + std::string(type) + " start=0" + (withLimit ? " limit=65535" : "")
           + (global ? " search=1" : " search=0") + " searchfield=global";
}

std::string Quoted(std::string_view value)
{
    return QuoteCommandValue(value);
}

const std::string& Plain(const std::string& value)
{
    CheckCommandValue(value);
    if (value.find_first_of(" \"") != std::string::npos)
        throw ECommandValueError("The value \"" + value + "\" must be one word without blanks or quotes.");
    return value;
}

std::string CreationTail(const TFWObjectV2& object, const std::string& color, bool currentForm)
{
    const char* sep = currentForm ? " " : ",";
    std::string tail;
    if (!color.empty())
        tail += sep + std::string("color=") + Plain(color);
    if (object.GetGlobal() && object.GetLocalFirst())
        tail += sep + std::string("localfirst=1");
    if (!object.GetComment().empty())
        tail += " comment=" + Quoted(object.GetComment());
    return tail;
}

uint8_t CommandVersionOf(TFirewallSession* session)
{
    return session ? session->GetCommandVersion() : 0;
}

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
        if (part == Before || Trim(line).empty())
            continue;
        if (part == Configuration) {
            usage.Configuration.Add(line);
        } else {
            const size_t eq = line.find('=');
            std::string group = eq == std::string::npos ? std::string() : line.substr(eq + 1);
            usage.Groups.Add(unquoteGroups ? UnquoteText(group, '"') : group);
        }
    }
    usage.Status = usage.Configuration.Empty() ? 1 : 0;
}

bool TFWObjectCmd::SendObjectCommand(const std::string& line, TStringList* answer)
{
    TFirewallSession* session = Session();
    session->ParseAnswers = false;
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
    if (object.InterfaceColor == clNone) {
        TColor colour = 0;
        object.InterfaceColor =
            object.Session && FindObjectInterfaceColor(*object.Session, object, colour) ? colour : 0;
    }
    return object.InterfaceColor;
}

void ProcessPendingMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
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
        shown_ = true;
    } else if (retitleWhenShown && text) {
        wait->SetText(*text);
    }
}

TObjectLoadWait::~TObjectLoadWait()
{
    if (shown_)
        session_->WaitForm()->HideWait(false);
}

void TObjectLoadWait::SetText(const std::string& text)
{
    if (IWaitForm* wait = session_ ? session_->WaitForm() : nullptr)
        wait->SetText(text);
}
