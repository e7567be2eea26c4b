/*
 * Builds slot command lines for the session's command version, sends them through the command
 * domain and decodes the slot list that comes back. The blocking download, activate, remove and
 * upload calls by kind turn kind and scope into a type word and hand it to the call by type, which
 * checks type and number before it sends. Where the command forms differ by version, version 1 has
 * its own, so a change to a command has to cover both. The free functions at the end wrap a
 * short-lived builder for rule configs that load or upload their text.
 */
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <stdexcept>

TSlotCmd::TSlotCmd(TFirewallSession* session, TSlotScope defaultScope)
    : TCommandDomain(session)
    , defaultScope_(defaultScope)
{
}

TCommandVersion TSlotCmd::Version() const
{
    return Session()->GetCommandVersion();
}

std::string TSlotCmd::TypeName(TSlotKind kind, TSlotScope scope) const
{
    return GetSlotTypeName(kind, scope, defaultScope_);
}

bool TSlotCmd::UsableTarget(const std::string& type, int32_t number)
{
    // Number 0 has to pass, because deactivation is sent as the activation of slot 0.
    if (type.empty() || number < 0)
        return false;
    try {
        CheckCommandValue(type);
        return true;
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
}

void TSlotCmd::ShowWaitText(const char* text, const std::string& type)
{
    if (IWaitForm* form = Session()->WaitForm())
        form->SetText(Format(TranslateResourceString(text), { type }));
}

// ---- Listing and downloading

bool TSlotCmd::DownloadSlot(const std::string& type, int32_t number, TStringList& strings)
{
    if (!UsableTarget(type, number))
        return false;
    const std::string n = std::to_string(number);
    // Slot 3 of type url is asked for as DOWNLOAD "url" 3 in version 1 and as DOWNLOAD type=url
    // config=3 otherwise.
    const std::string command = Version() == 1 ? "CONFIG SLOT DOWNLOAD \"" + type + "\" " + n
                                               : "CONFIG SLOT DOWNLOAD type=" + type + " config=" + n;
    return SendCommandToList(command, &strings, 1, 0, 1);
}

bool TSlotCmd::DownloadSlotByKind(TSlotKind kind, int32_t number, TSlotScope scope, TStringList& strings)
{
    return DownloadSlot(TypeName(kind, scope), number, strings);
}

bool TSlotCmd::ListSlots(TSlotConfig& config, TSlotKind kind, TSlotScope scope)
{
    const std::string type = TypeName(kind, scope);
    const std::string command = Version() == 1 ? "CONFIG SLOT LIST " + type : "CONFIG SLOT LIST type=" + type;
    TStringList answer;
    // A failed command returns before decoding, so config keeps the slots it held.
    if (!SendCommandToList(command, &answer, 1, 0, 1))
        return false;
    DecodeSlotList(answer, config);
    return true;
}

void TSlotCmd::DecodeSlotList(const TStringList& answer, TSlotConfig& config) const
{
    // AddSlot refuses a number that is already listed, so without this a second listing would keep
    // the old entries instead of the new ones.
    config.ClearSlots();
    if (Version() == 1) {
        TSections sections;
        // The answer is put under a section header of its own here, so that active and sync can be
        // read by section and key.
        sections.Add("[Result]");
        sections.AddStrings(answer);
        config.ActiveSlot = sections.ReadInteger("Result", "active", 0);
        config.Synchronised = sections.ReadBool("Result", "sync", false);
        TZelParser parser;
        // The same lines are now read one at a time as slots. A line without an id yields -1 and
        // is skipped below, which also drops lines that carry only active or sync.
        for (const std::string& line : answer) {
            parser.SetTextStr(line);
            const auto number = static_cast<int32_t>(parser.ReadInt64("id", -1));
            const std::string name = parser.ReadString("name", "");
            // This form takes slots 1 to 10 with a name, and the first line for a number wins. As
            // FindSlot has ruled out duplicates, AddSlot cannot return null below.
            if (number < 1 || number > 10 || name.empty() || config.FindSlot(number))
                continue;
            TSlot* slot = config.AddSlot(name, number);
            slot->ProgrammedTime = parser.ReadTime("HH:NN:SS", "progtime", 0);
            slot->LastModification = parser.ReadDateTime("YYYY-MM-DD HH:NN:SS", "lastmod", 0);
        }
        return;
    }
    TSections sections;
    sections.LoadFromStrings(answer);
    // A missing active value reads as -1 here but as 0 in version 1; code that asks for an active
    // slot must therefore test for above 0.
    config.ActiveSlot = sections.ReadInteger("Global", "active", -1);
    config.Synchronised = sections.ReadBool("Global", "sync", false);
    for (const std::string& section : sections.GetNumberedSections("")) {
        int32_t number = 0;
        // Slot sections are named by their number. Unlike in version 1, number 0 and numbers above
        // 10 are accepted, and so is an empty name.
        if (!TryStrToInt(section, number) || number < 0)
            continue;
        TSlot* slot = config.AddSlot(sections.ReadString(section, "name", ""), number);
        // Null means that the number is listed already; the first section stays and the later one
        // is dropped.
        if (!slot)
            continue;
        slot->Comment = sections.ReadString(section, "Comment", "");
        slot->LastModification = sections.ReadDateTime(section, "lastmod", "YYYY-MM-DD", "HH:NN:SS", 0);
    }
    // Needs the complete list, so it runs after the loop; earlier it would warn about an active
    // slot that simply had not been read yet.
    config.CheckActiveSlot();
}

bool TSlotCmd::GetSlotInfo(int32_t number, TSlotKind kind, TSlotScope scope, std::string& name, std::string& comment)
{
    TSlotConfig config;
    if (!ListSlots(config, kind, scope))
        return false;
    // An unlisted slot still gives true, so a caller that must tell the cases apart has to preset
    // name and comment.
    if (const TSlot* slot = config.FindSlot(number)) {
        name = slot->Name;
        comment = slot->Comment;
    }
    return true;
}

// ---- Activation and removal

std::string TSlotCmd::ActivateCommand(const std::string& type, int32_t number) const
{
    const std::string n = std::to_string(number);
    const TCommandVersion version = Version();
    // Slot 2 of type filter becomes ACTIVATE "filter" 2 in version 1, type=filter config=2 in
    // versions 2 to 7, and type=filter slot=2 in version 8 and above. Version 0 falls through to
    // the last form too.
    if (version == 1)
        return "CONFIG SLOT ACTIVATE \"" + type + "\" " + n;
    if (version >= 2 && version <= 7)
        return "CONFIG SLOT ACTIVATE type=" + type + " config=" + n;
    return "CONFIG SLOT ACTIVATE type=" + type + " slot=" + n;
}

bool TSlotCmd::ActivateSlot(const std::string& type, int32_t number)
{
    if (!UsableTarget(type, number))
        return false;
    return SendCommand(ActivateCommand(type, number));
}

bool TSlotCmd::ActivateSlotByKind(TSlotKind kind, int32_t number, TSlotScope scope)
{
    return ActivateSlot(TypeName(kind, scope), number);
}

bool TSlotCmd::DeactivateSlot(const std::string& type)
{
    return ActivateSlot(type, 0);
}

bool TSlotCmd::DeactivateSlotByKind(TSlotKind kind, TSlotScope scope)
{
    return ActivateSlotByKind(kind, 0, scope);
}

bool TSlotCmd::ActivateSlotAsync(TSlotKind kind, int32_t number, TSlotScope scope, TAnswerHandler onAnswer)
{
    const std::string type = TypeName(kind, scope);
    if (!UsableTarget(type, number))
        return false;
    const TCommandVersion version = Version();
    // The global filter is addressed by type=filter with global=1 instead of its own type word.
    // Version 0 counts with 8 and above, as it does in ActivateCommand; versions 1 to 7 use the
    // ordinary command.
    const bool globalFilter = kind == TSlotKind::Filter && scope == kScopeGlobal && (version >= 8 || version == 0);
    const std::string command = globalFilter
        ? "CONFIG SLOT ACTIVATE type=filter global=1 slot=" + std::to_string(number)
        : ActivateCommand(type, number);
    return SendCommandAsync(command, GetCmdId(kActivateIndex), std::move(onAnswer), 1);
}

bool TSlotCmd::ReactivateSlot(TSlotKind kind, TSlotScope scope)
{
    TSlotConfig config;
    // Sends the activation again for the slot that the appliance reports as active. With none
    // active (0 or -1) nothing is activated and the result is false.
    if (!ListSlots(config, kind, scope) || config.ActiveSlot <= 0)
        return false;
    return ActivateSlotByKind(kind, config.ActiveSlot, scope);
}

bool TSlotCmd::RemoveSlot(const std::string& type, int32_t number)
{
    if (!UsableTarget(type, number))
        return false;
    const std::string n = std::to_string(number);
    return SendCommand(Version() == 1 ? "CONFIG SLOT REMOVE \"" + type + "\" " + n
                                      : "CONFIG SLOT REMOVE type=" + type + " config=" + n);
}

bool TSlotCmd::RemoveSlotByKind(TSlotKind kind, int32_t number, TSlotScope scope)
{
    return RemoveSlot(TypeName(kind, scope), number);
}

// ---- Upload

std::string TSlotCmd::UploadCommand(const std::string& type, int32_t number, const std::string& name,
    const std::string& comment, bool slotModuleForm) const
{
    const std::string n = std::to_string(number);
    if (Version() == 1) {
        // The module form leaves the type word bare in version 1, where the other form quotes it:
        // UploadSlotAsync sends UPLOAD url 3, UploadSlot sends UPLOAD "url" 3. Version 1 also has
        // no place for the comment, which is left out.
        const std::string typeWord = slotModuleForm ? type : "\"" + type + "\"";
        return "CONFIG SLOT UPLOAD " + typeWord + " " + n + " " + QuoteCommandField("name", name);
    }
    return "CONFIG SLOT UPLOAD "
        + FormatTokValCpls(
            { "type", type, "config", n, "name", QuoteCommandField("name", name), "comment",
                QuoteCommandField("comment", comment) });
}

bool TSlotCmd::UploadSlot(const std::string& type, int32_t number, const std::string& name, const std::string& comment,
    const TStringList* slotText, bool activate)
{
    if (!UsableTarget(type, number) || name.empty() || !slotText)
        return false;
    std::string command;
    try {
        // Built before the temporary file, so that a refused name or comment ends the call with
        // nothing written to disk or sent.
        command = UploadCommand(type, number, name, comment, false);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // A private file (mode 0600, a name nobody can guess), removed when it goes out of scope.
    QTemporaryFile file(QDir::tempPath() + "/~XXXXXX.tmp");
    const std::string text = ReplaceAllText("\r\n", "\n", slotText->Text());
    // A short write counts as a failure, and flush is checked because buffered data may fail only
    // there; otherwise a cut-off rule set could be uploaded.
    if (!file.open() || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.flush()) {
        return RefuseCommand(std::runtime_error(
            "The slot text could not be written to a temporary file (" + QStringToAnsi(file.errorString()) + ")."));
    }
    // Closing keeps the file on disk; the destructor removes it. The file object must therefore
    // outlive the waiting send below.
    file.close();
    std::string answer;
    if (!SendFilesWait(command, {QStringToPath(file.fileName())}, false, answer, 1))
        return false;
    // With activate set, false can also mean that the text was uploaded and only the activation
    // failed.
    return !activate || ActivateSlot(type, number);
}

bool TSlotCmd::UploadSlotByKind(TSlotKind kind, int32_t number, TSlotScope scope, const std::string& name,
    const std::string& comment, const TStringList* slotText, bool activate)
{
    return UploadSlot(TypeName(kind, scope), number, name, comment, slotText, activate);
}

bool TSlotCmd::UploadSlotAsync(TSlotKind kind, int32_t number, TSlotScope scope, const TStringList& slotText,
    const std::string& name, const std::string& comment, TAnswerHandler onAnswer)
{
    const std::string type = TypeName(kind, scope);
    if (!UsableTarget(type, number) || name.empty())
        return false;
    std::string command;
    try {
        command = UploadCommand(type, number, name, comment, true);
    } catch (const ECommandValueError& e) {
        // The command is refused before anything is queued, and onAnswer has not been handed on at
        // this point.
        return RefuseCommand(e);
    }
    return SendStringsAsync(command, slotText, GetCmdId(kUploadIndex), std::move(onAnswer), 1);
}

// ---- Weekly programs

bool TSlotCmd::ListPrograms(TSlotKind kind, TSlotScope scope, TStringList& answer)
{
    const bool v1 = Version() == 1;
    // Version 1 asks with the local type word whatever scope the caller gave.
    const std::string type = v1 ? TypeName(kind, kScopeLocal) : TypeName(kind, scope);
    ShowWaitText("Getting %s slot scheduling...", type);
    return SendCommandToList(
        v1 ? "CONFIG SLOT PROGRAM \"" + type + "\" list" : "CONFIG SLOT PROGRAM LIST type=" + type, &answer, 1, 0, 1);
}

bool TSlotCmd::ActivatePrograms()
{
    return SendCommand("CONFIG SLOT PROGRAM ACTIVATE");
}

bool TSlotCmd::GetProgramState(TSlotKind kind, TSlotScope scope, bool& state)
{
    // No state command is sent in version 1; the caller gets false and state stays as it was.
    if (Version() == 1)
        return false;
    if (!SendCommand("CONFIG SLOT PROGRAM STATE type=" + TypeName(kind, scope)))
        return false;
    // Reads the answer of the command just sent, so no other command may come between the two.
    state = GetSections().ReadBool("Result", "state", false);
    return true;
}

bool TSlotCmd::SetProgramState(bool state, TSlotKind kind, TSlotScope scope)
{
    if (Version() == 1)
        return false;
    return SendCommand("CONFIG SLOT PROGRAM STATE type=" + TypeName(kind, scope) + " state=" + (state ? "on" : "off"));
}

bool TSlotCmd::AddProgram(TSlotKind kind, int32_t number, TSlotScope scope, const std::string& schedule)
{
    try {
        // Called only for its exception: the schedule goes into the command unquoted, so it has to
        // be able to stand there as a plain word.
        WordCommandField("schedule", schedule);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    const std::string type = TypeName(kind, scope);
    const std::string n = std::to_string(number);
    ShowWaitText("Setting %s slot scheduling...", type);
    // Version 1 takes the number and schedule straight after the type, without the word ADD.
    return SendCommand(Version() == 1
            ? "CONFIG SLOT PROGRAM " + type + " " + n + " " + schedule
            : "CONFIG SLOT PROGRAM ADD type=" + type + " config=" + n + " schedule=" + schedule);
}

bool TSlotCmd::ClearPrograms(TSlotKind kind, int32_t number, TSlotScope scope)
{
    const std::string type = TypeName(kind, scope);
    const std::string n = std::to_string(number);
    ShowWaitText("Setting %s slot scheduling...", type);
    // The number limits the removal to the programs of one slot; version 1 puts the word clear
    // last, the other form uses REMOVE.
    return SendCommand(Version() == 1 ? "CONFIG SLOT PROGRAM \"" + type + "\" " + n + " clear"
                                      : "CONFIG SLOT PROGRAM REMOVE type=" + type + " config=" + n);
}

static bool FetchSlotText(TFirewallSession* session, TSlotKind kind, int32_t number, TSlotScope scope,
    TStringList& text, std::string& comment, std::string& name)
{
    TSlotCmd command(session, kScopeLocal);
    if (!command.DownloadSlotByKind(kind, number, scope, text))
        return false;
    // The result is ignored on purpose of the flow: the text has already arrived, so a failed
    // listing does not fail the load, and name and comment then keep the caller's values.
    command.GetSlotInfo(number, kind, scope, name, comment);
    return true;
}

bool LoadSlotText(TFirewallSession* session, TSlotKind kind, int32_t number, TSlotScope scope,
    const TStringList* givenText, std::string& comment, std::string& name,
    const std::function<void(TStringList)>& decode)
{
    if (givenText) {
        // No command is sent on this path, so session is not used and comment and name stay
        // untouched.
        decode(*givenText);
        return true;
    }
    TStringList downloaded;
    if (!FetchSlotText(session, kind, number, scope, downloaded, comment, name))
        return false;
    decode(std::move(downloaded));
    return true;
}

bool UploadSlotText(TFirewallSession* session, TSlotKind kind, int32_t number, TSlotScope scope,
    const std::string& name, const std::string& comment, const TStringList& text, const std::string& waitText)
{
    // A null form stands for both no wait text and no window, so the two later tests cover either
    // case.
    IWaitForm* form = waitText.empty() ? nullptr : session->WaitForm();
    if (form) {
        form->ShowWait(waitText);
        form->SetText(waitText);
    }
    TSlotCmd command(session, kScopeLocal);
    const bool sent = command.UploadSlotByKind(kind, number, scope, name, comment, &text, false);
    // Runs before the result is returned, so the window closes after a failed upload as well.
    if (form)
        form->HideWait(false);
    return sent;
}
