/*
 * Turns the sections of each "CONFIG AVP" answer into fields of a TAVPConfig, and edited fields
 * back into command lines. Data comes in through DownloadConfiguration, which ends by storing a
 * reference, and goes out through UploadConfiguration, which compares the edited values with that
 * reference. Each part the appliance takes is copied into the reference at once, so a later upload
 * finds only what is still unsent. An upload therefore needs a config that has a reference;
 * without one it sends nothing. The static line builders hold the syntax of the longer commands
 * and also serve as a trial run before the first command goes out.
 */
#include "firewall/modules/Antivirus/src/OAntivirusCmd.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OResultList.h"

namespace {

// GetReport takes a refusal with this result code for an empty report, not for a failure.
constexpr int64_t kNoReport = 0x1F02400;
// In these patterns NN is the minutes, since MM already means the month.
constexpr const char* kDateFormat = "YYYY-MM-DD";
constexpr const char* kTimeFormat = "HH:NN:SS";

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// A word of the schedule outside its table reads as none, with a warning in
// the debug log: one odd word must not lose the rest of the settings.
template <typename T>
T ReadWord(T (*convert)(const std::string&), const std::string& text)
{
    // Only EAVInvalidCast is absorbed here; another exception still leaves ShowConfig. T {} is the
    // zero value of whichever enumeration is being read.
    try {
        return convert(text);
    } catch (const EAVInvalidCast& error) {
        DebugWriteLog("antivirusmod", error.what(), 0);
        return T {};
    }
}

} // namespace

// The || chain stops at the first read that fails. Fields read up to then stay in config, but the
// full reference is not stored, so a partial read never passes for a complete one.
bool TZELCmdAntivirus::DownloadConfiguration(TAVPConfig& config)
{
    if (IWaitForm* wait = GetWaitForm())
        wait->SetText(GlobalTranslationContainer().GetMessage(1652));
    if (!GetState(config) || !ShowConfig(config) || !GetServers(config) || !GetReport(config))
        return false;
    config.StoreFullReference();
    return true;
}

bool TZELCmdAntivirus::GetState(TAVPConfig& config)
{
    // Cleared before the command, so that a refused query leaves the engine shown as off and not
    // with an earlier value.
    config.Enabled = false;
    if (!SendCommand("CONFIG AVP STATE"))
        return false;
    config.Enabled = GetSections().ReadBool("Result", "state", false);
    return true;
}

bool TZELCmdAntivirus::ShowConfig(TAVPConfig& config)
{
    if (!SendCommand("CONFIG AVP SHOW"))
        return false;
    TSections& answer = GetSections();
    config.Installed = answer.ReadBool("Config", "Installed", false);
    config.BaseInstalled = answer.ReadBool("Config", "Base", false);
    config.PassOnFailed = answer.ReadBool("Config", "OnFailedPass", false);
    config.AnalyzedObjects.Packed = answer.ReadBool("Object", "packed", false);
    config.AnalyzedObjects.Archives = answer.ReadBool("Object", "Archives", false);
    config.AnalyzedObjects.SelfExtArchives = answer.ReadBool("Object", "SelfExtArchives", false);
    TAVPUpdateSchedulerConfig& scheduler = config.Scheduler;
    scheduler.Active = answer.ReadBool("Scheduler", "state", false);
    scheduler.Time = answer.ReadDateTime("Scheduler", "time", kDateFormat, kTimeFormat, 0);
    scheduler.Frequency = ReadWord(StrToTUdFreq, answer.ReadString("Scheduler", "Frequency", ""));
    scheduler.Day = ReadWord(StrToTUdDay, answer.ReadString("Scheduler", "day", ""));
    // The default is 1 and not 0 as elsewhere, because a day of the month starts at 1.
    scheduler.MonthDay = uint8_t(answer.ReadInteger("Scheduler", "mday", 1));
    TAVPUpdaterConfig& updater = config.Updater;
    updater.LastUpdate = answer.ReadDateTime("Config", "DateUpd", kDateFormat, kTimeFormat, 0);
    updater.LastUpdateSucceeded = answer.ReadBool("Config", "LastUpdRes", false);
    updater.UpdateRunning = answer.ReadBool("Config", "GetBaselock", false);
    updater.PassiveFtp = answer.ReadBool("Updater", "PassiveFtp", false);
    updater.Proxy.Password = answer.ReadString("Updater", "ProxyPswd", "");
    updater.Randomize = answer.ReadBool("Updater", "Randomize", false);
    config.Services.SmtpVirusCode = answer.ReadInteger("Smtp", "viruscode", 0);
    config.Services.SmtpVirusMessage = answer.ReadString("Smtp", "virusmsg", "");
    config.Services.Pop3MailAdvisory = answer.ReadString("Pop3", "MailAdvisory", "");
    // Taken when only the settings are in; the servers and the report follow in later commands,
    // which is why DownloadConfiguration stores the full reference at its end.
    config.StoreReference();
    return true;
}

bool TZELCmdAntivirus::GetServers(TAVPConfig& config)
{
    if (!SendCommand("CONFIG AVP SERVER list"))
        return false;
    TSections& answer = GetSections();
    // Emptied only after the command was taken: a refusal keeps the old list, and a second read
    // does not append to it.
    config.UpdateServers.Clear();
    const TStringList names = answer.GetSectionNames();
    // Each section of the answer is one server and its section name is the server's name. The
    // order of the sections becomes the order of the list, which SendServers later treats as the
    // appliance's own.
    for (int i = 0; i < names.Count(); ++i) {
        const std::string& name = names[i];
        // Tested before the item is built, so the list never passes MaxCount. The log names only
        // the first server left out.
        if (config.UpdateServers.Count() == TAVPUpdateServerList::MaxCount) {
            DebugWriteLog("antivirusmod", "update servers beyond the tenth not read, from " + name, 0);
            break;
        }
        TAVPUpdateServerItem item;
        item.Name = name;
        item.Protocol = StrToServerProtocol(answer.ReadString(name, "proto", ""), kServerFtp);
        item.Host = answer.ReadString(name, "host", "");
        item.Path = answer.ReadString(name, "path", "");
        item.Service = answer.ReadString(name, "port", "");
        item.Credentials.User = answer.ReadString(name, "user", "");
        item.Credentials.Password = answer.ReadString(name, "Pswd", "");
        // Both must be empty: a user without a password still counts as a login, and AddServerLine
        // then sends both fields.
        item.Credentials.Anonymous = item.Credentials.User.empty() && item.Credentials.Password.empty();
        config.UpdateServers.Add(item);
    }
    return true;
}

bool TZELCmdAntivirus::GetReport(TAVPConfig& config)
{
    TStringList& report = config.Updater.Report;
    // Cleared before the command, so that a refusal leaves no lines of an earlier report behind.
    report.Clear();
    // No report yet is an answer like any other, not an error to show.
    if (!Session()->SendCommand("CONFIG AVP GETREPORT", nullptr, 1, 0, 1, Given())) {
        // Only kNoReport passes: the report then holds a single translated line and the download
        // goes on. Any other refusal is shown here, and the false return stops
        // DownloadConfiguration.
        if (!Answer().Results.HasCode({ kNoReport })) {
            ShowErrorWarningMsg(false);
            return false;
        }
        report.Add(GlobalTranslationContainer().GetMessage(981));
        return true;
    }
    TSections& answer = GetSections();
    for (int i = 0; i < answer.Count(); ++i)
        report.Add(answer[i]);
    return true;
}

bool TZELCmdAntivirus::SetState(TAVPConfig& config)
{
    if (!SendCommand(std::string("CONFIG AVP STATE ") + OnOff(config.Enabled)))
        return false;
    // The reference follows only after the command was taken; after a refusal the difference
    // remains and the next upload tries again. The Set methods do not test Reference() for null,
    // so a caller must have made sure of it, as UploadConfiguration does.
    config.Reference()->Enabled = config.Enabled;
    return true;
}

bool TZELCmdAntivirus::SetFiles(TAVPConfig& config)
{
    // All three flags travel together even when one differs, so the whole group can be copied to
    // the reference afterwards.
    const TAVPAnalyzedObjectConfig& files = config.AnalyzedObjects;
    if (!SendCommand(std::string("CONFIG AVP FILES packed=") + OnOff(files.Packed) + " Archives="
            + OnOff(files.Archives) + " SelfExtArchives=" + OnOff(files.SelfExtArchives)))
        return false;
    config.Reference()->AnalyzedObjects = files;
    return true;
}

std::string TZELCmdAntivirus::ScheduleCommand(const TAVPUpdateSchedulerConfig& scheduler)
{
    std::string line = std::string("CONFIG AVP SCHEDULE state=") + OnOff(scheduler.Active);
    // Without a frequency there is nothing to say beyond the state.
    if (!scheduler.Active || scheduler.Frequency == TUdFreq::None)
        return line;
    line += std::string(" freq=") + TUdFreqText(scheduler.Frequency);
    // Relies on the order of the TUdFreq enumerators: those before Daily get no time, Daily and
    // those after it do. A new frequency must be placed with this in mind.
    if (scheduler.Frequency >= TUdFreq::Daily)
        line += " time=" + TimeToHourMinute(scheduler.Time);
    if (scheduler.Frequency == TUdFreq::Weekly)
        line += std::string(" day=") + TUdDayText(scheduler.Day);
    // A monthly schedule on day 15 ends in " mday=15"; the weekly one carries a day word in its
    // place.
    if (scheduler.Frequency == TUdFreq::Monthly)
        line += " mday=" + std::to_string(scheduler.MonthDay);
    return line;
}

bool TZELCmdAntivirus::SetSchedule(TAVPConfig& config)
{
    if (!SendCommand(ScheduleCommand(config.Scheduler)))
        return false;
    config.Reference()->Scheduler = config.Scheduler;
    return true;
}

bool TZELCmdAntivirus::SetAdvanced(TAVPConfig& config)
{
    if (!SendCommand(std::string("CONFIG AVP ADVANCED OnFailedPass=") + OnOff(config.PassOnFailed)))
        return false;
    config.Reference()->PassOnFailed = config.PassOnFailed;
    return true;
}

std::string TZELCmdAntivirus::SmtpLine(const TAVPServices& services)
{
    // The code is a number and goes as it is; the message is typed text and passes through
    // QuoteCommandField, which gets the field's name to report if the text cannot travel.
    return "CONFIG AVP SERVICES service=smtp viruscode=" + std::to_string(services.SmtpVirusCode)
        + " virusmsg=" + QuoteCommandField("virusmsg", services.SmtpVirusMessage);
}

std::string TZELCmdAntivirus::Pop3Line(const TAVPServices& services)
{
    return "CONFIG AVP SERVICES service=pop3 MailAdvisory=" + QuoteCommandField("MailAdvisory", services.Pop3MailAdvisory);
}

std::string TZELCmdAntivirus::AddServerLine(const TAVPUpdateServerItem& item)
{
    std::string line = std::string("CONFIG AVP SERVER ADD proto=") + QuoteCommandField("proto", ServerProtocolText(item.Protocol))
        + " host=" + QuoteCommandField("host", item.Host) + " path=" + QuoteCommandField("path", item.Path)
        + " port=" + QuoteCommandField("port", item.Service);
    // For an anonymous server both fields are left out entirely, not sent as empty ones.
    if (!item.Credentials.Anonymous)
        line += " user=" + QuoteCommandField("user", item.Credentials.User)
            + " password=" + QuoteCommandField("password", item.Credentials.Password);
    return line;
}

std::string TZELCmdAntivirus::DeleteServerLine(const TAVPUpdateServerItem& item)
{
    return std::string("CONFIG AVP SERVER DEL proto=") + QuoteCommandField("proto", ServerProtocolText(item.Protocol))
        + " host=" + QuoteCommandField("host", item.Host) + " port=" + QuoteCommandField("port", item.Service);
}

bool TZELCmdAntivirus::SetSmtpService(TAVPConfig& config)
{
    const TAVPServices& services = config.Services;
    // The builder is handed over as a function, so the line is built, and may throw, inside
    // SendBuiltCommand and not while its argument is prepared.
    if (!SendBuiltCommand([&] { return SmtpLine(services); }))
        return false;
    // Only the two SMTP fields are copied. Copying all of Services would also mark a changed POP3
    // text as sent, and the upload's next step would then skip it.
    config.Reference()->Services.SmtpVirusCode = services.SmtpVirusCode;
    config.Reference()->Services.SmtpVirusMessage = services.SmtpVirusMessage;
    return true;
}

bool TZELCmdAntivirus::SetPop3Service(TAVPConfig& config)
{
    if (!SendBuiltCommand([&] { return Pop3Line(config.Services); }))
        return false;
    config.Reference()->Services.Pop3MailAdvisory = config.Services.Pop3MailAdvisory;
    return true;
}

bool TZELCmdAntivirus::AddServer(const TAVPUpdateServerItem& item)
{
    return SendBuiltCommand([&] { return AddServerLine(item); });
}

bool TZELCmdAntivirus::DeleteServer(const TAVPUpdateServerItem& item)
{
    return SendBuiltCommand([&] { return DeleteServerLine(item); });
}

bool TZELCmdAntivirus::MoveServer(int index, int position)
{
    // A server already in its place costs no command; SendServers counts on this, as it calls here
    // for every position.
    if (index == position)
        return true;
    return SendCommand("CONFIG AVP SERVER MOVE index=" + std::to_string(unsigned(index))
        + " pos=" + std::to_string(unsigned(position)));
}

// Works in three passes: delete, add, then reorder. With A, B, C held and C, A, D wanted, B is
// deleted, D is added to give A, C, D, and one move from 1 to 0 gives C, A, D; positions 1 and 2
// then need no command.
bool TZELCmdAntivirus::SendServers(TAVPConfig& config)
{
    const TAVPUpdateServerList& wanted = config.UpdateServers;
    // A working copy that repeats each command the appliance took, so that the indexes sent by the
    // moves fit its list at that moment. The reference itself stays untouched until the outcome is
    // known.
    TAVPUpdateServerList held = config.Reference()->UpdateServers;
    // Each server the appliance keeps is matched with one edited server equal
    // to it; the others of the appliance go, the others edited come.
    std::vector<bool> kept(size_t(held.Count()), false), matched(size_t(wanted.Count()), false);
    // Each server is paired at most once, so duplicates are counted correctly: with A held once
    // and wanted twice, one A is kept and the other is added.
    for (int i = 0; i < held.Count(); ++i)
        for (int j = 0; j < wanted.Count(); ++j)
            if (!matched[size_t(j)] && held.Items(i).Equals(wanted.Items(j))) {
                kept[size_t(i)] = matched[size_t(j)] = true;
                break;
            }
    bool ok = true;
    // Runs from the end, because a deletion shifts the later items and would put held out of step
    // with kept. Deleting before adding also keeps a full list from growing past its limit while
    // one server replaces another.
    for (int i = held.Count() - 1; ok && i >= 0; --i)
        if (!kept[size_t(i)]) {
            ok = DeleteServer(held.Items(i));
            if (ok)
                held.Delete(i);
        }
    for (int j = 0; ok && j < wanted.Count(); ++j)
        if (!matched[size_t(j)]) {
            ok = AddServer(wanted.Items(j));
            if (ok)
                held.Add(wanted.Items(j)); // the appliance appends it
        }
    // Then each position in turn takes the server that belongs there.
    for (int position = 0; ok && position < wanted.Count(); ++position) {
        // Searched from position on: the places before it are settled, and an equal server already
        // standing there must not be taken again. After the two passes above held contains the
        // same servers as wanted, only perhaps in another order.
        const int index = held.IndexOf(wanted.Items(position), position);
        ok = MoveServer(index, position);
        if (ok)
            held.Move(index, position);
    }
    if (ok) {
        config.Reference()->UpdateServers = wanted;
        return true;
    }
    // What the appliance now holds becomes the reference; the edits stay.
    TAVPConfig listed(false);
    // Read into a separate config, since GetServers would overwrite the user's edits in this one.
    // If this read fails too, the reference stays as it was before the send.
    if (GetServers(listed))
        config.Reference()->UpdateServers = listed.UpdateServers;
    return false;
}

bool TZELCmdAntivirus::Update(bool force, bool replaceAll)
{
    return SendCommand(std::string("CONFIG AVP UPDATE force=") + OnOff(force) + " replaceall=" + OnOff(replaceAll));
}

bool TZELCmdAntivirus::Activate()
{
    return SendCommand("CONFIG AVP ACTIVATE");
}

bool TZELCmdAntivirus::UploadConfiguration(TAVPConfig* config)
{
    // Without a reference there is nothing to compare with, which counts as success with nothing
    // to send.
    if (!config || !config->Reference())
        return true;
    TWaitScope wait(GetWaitForm(), GlobalTranslationContainer().GetMessage(1653));
    const TAVPConfig& reference = *config->Reference();
    // The lines that carry typed texts are built before anything is sent.
    try {
        // The returned lines are dropped; only a possible ECommandValueError matters. A bad POP3
        // text thus stops the upload before a server has been deleted. The deletions are tried on
        // the reference's servers, as those are the ones that may go.
        if (config->ServersChanged()) {
            for (int i = 0; i < config->UpdateServers.Count(); ++i)
                AddServerLine(config->UpdateServers.Items(i));
            for (int i = 0; i < reference.UpdateServers.Count(); ++i)
                DeleteServerLine(reference.UpdateServers.Items(i));
        }
        if (config->SmtpChanged())
            SmtpLine(config->Services);
        if (config->Pop3Changed())
            Pop3Line(config->Services);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    bool result = true;
    bool sent = false;
    // A step runs when its part changed; a gated one only while every step
    // before it was taken. The result is false as soon as one was refused.
    const auto step = [&](bool changed, bool gated, bool (TZELCmdAntivirus::*send)(TAVPConfig&)) {
        // Example: the servers are refused while the state and the files have changed. The state
        // is still sent because it is not gated, the files are skipped, result stays false and
        // nothing is activated.
        if (!changed || (gated && !result))
            return;
        const bool taken = (this->*send)(*config);
        result = result && taken;
        sent = sent || taken;
    };
    // Each comparison is evaluated when its own step is called, after the earlier steps have
    // updated the reference; the order of these calls is the order of the commands.
    step(config->ServersChanged(), true, &TZELCmdAntivirus::SendServers);
    step(config->Enabled != reference.Enabled, false, &TZELCmdAntivirus::SetState);
    step(config->FilesChanged(), true, &TZELCmdAntivirus::SetFiles);
    step(config->ScheduleChanged(), true, &TZELCmdAntivirus::SetSchedule);
    step(config->PassOnFailed != reference.PassOnFailed, true, &TZELCmdAntivirus::SetAdvanced);
    step(config->SmtpChanged(), false, &TZELCmdAntivirus::SetSmtpService);
    step(config->Pop3Changed(), false, &TZELCmdAntivirus::SetPop3Service);
    // The activation is gated like the table has it: nothing is activated
    // after a refusal, so that the appliance never runs half a change.
    if (sent && result)
        result = Activate();
    // With no difference found, sent stays false, no command goes out and the result is true. A
    // refused activation makes it false.
    return result;
}
