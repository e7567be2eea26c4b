/*
 * Runs a script on one appliance as a chain of single-line jobs, driven by state changes. Entering
 * Started opens the script and the result file, and each WaitForJob reads one line and adds one
 * job for it. StartJob logs that line and hands it to the interpreter, whose answer comes back
 * through WriteAnswer and makes the task ready for the next line. The two file streams and the two
 * forms of the current line are shared by these steps, so the files must be open before the first
 * line is read.
 */
#include "console/tasks/OScriptTask.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"

#include "firewall/modules/Comm/src/MiscFunc.h"
#include "firewall/modules/src/OResultList.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"


#include <mutex>

// The client is read while the members are initialised, so it must not be null. Address "fw1" and
// serial "S42" give the file "fw1-S42.txt"; a later run with the same pair appends to it.
TScriptTask::TScriptTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                         TPath scriptFolder, const TPath& resultFolder)
    : TTavrikConnectTask(manager, clientList, client, kAllRights)
    , scriptFolder_(std::move(scriptFolder))
    , resultFileName_(resultFolder
                      / AnsiToPath(CleanPathComponent(client->Address()) + "-"
                                   + CleanPathComponent(client->Attributs().GetValue("Serial", std::string())) + ".txt"))
{
    jobs_ = AddJobObject<TScriptJobs>(CmdDomain::Script);
}

TScriptTask::~TScriptTask() = default;

TTaskState TScriptTask::Start()
{
    if (GetState() == TaskState::Aborted)
        return TaskState::Aborted;
    return TTavrikConnectTask::Start();
}

void TScriptTask::StateChanged(TTaskState state)
{
    TTavrikConnectTask::StateChanged(state);
    switch (state) {
    case TaskState::Started:
        OpenFiles();
        break;
    case TaskState::WaitForJob:
        scriptLine_ = GetLine();
        currentLine_ = Utf8LineToAnsi(scriptLine_);
        // ReadScriptLine skips blank and comment lines, so empty text here means the end of the
        // script, and no further job is added.
        if (!currentLine_.empty())
            AddJob(0);
        break;
    case TaskState::Finished:
    case TaskState::Aborted:
        CloseFiles();
        break;
    default:
        break;
    }
}

bool TScriptTask::OpenFiles()
{
    const TPath scriptFile = ScriptFileName();
    if (!script_.is_open()) {
        script_.open(scriptFile.Bytes(), std::ios::binary);
        if (!script_.is_open()) {
            Abort(TranslateResourceString("Script file missing", "Tasks"));
            return false;
        }
    }
    if (!result_.is_open()) {
        // Append mode keeps the entries of earlier runs, and binary mode leaves the CR LF written
        // by WriteResult unchanged.
        result_.open(resultFileName_.Bytes(), std::ios::binary | std::ios::app);
        if (!result_.is_open()) {
            Abort(Format(TranslateResourceString("The result file %s cannot be written", "Tasks"),
                         {PathToAnsi(resultFileName_)}));
            return false;
        }
    }
    return true;
}

void TScriptTask::CloseFiles()
{
    script_.close();
    // Reading to the end leaves the stream's end and fail flags set; clearing them lets the stream
    // be used again.
    script_.clear();
    result_.close();
    result_.clear();
}

std::string TScriptTask::GetLine()
{
    std::string line;
    if (script_.is_open() && ReadScriptLine(script_, line)) {
        DebugTrace("TScriptTask.GetLine: " + line, 0, false);
        return line;
    }
    DebugTrace("Eof(FScript)", 0, false);
    return {};
}

void TScriptTask::SetScriptFileName(const TPath& fileName)
{
    std::lock_guard guard(lock_);
    scriptFileName_ = fileName;
}

TPath TScriptTask::ScriptFileName() const
{
    // The name is returned as a copy, so the caller holds no reference into the field once the
    // lock is released.
    std::lock_guard guard(lock_);
    return scriptFileName_;
}

bool TScriptTask::WriteResult(const std::string& text)
{
    if (IsFinalState(GetState()))
        return false;   // a late answer of a stopped run: its file is closed and its status stays
    if (result_.is_open()) {
        result_ << ScriptDateTimeText(Clock()) << ": " << text << "\r\n";
        // Flushing after each entry makes a failed write show in good() now, not at some later
        // entry.
        result_.flush();
        if (result_.good())
            return true;
    }
    Abort(Format(TranslateResourceString("The result file %s cannot be written", "Tasks"),
                 {PathToAnsi(resultFileName_)}));
    return false;
}

bool TScriptTask::WriteAnswer(const std::string& command, const std::string& message, TResponseCategory category)
{
    if (IsSuccessCategory(category))
        return WriteResult("<r>" + message + "</r>");
    if (category == Category::FileDoesNotExist)
        return WriteResult(Format("<r>File does not exist: %s</r>", {message}));
    // Other failures are logged with the session's result messages: "bad value" for command X
    // gives "<r>bad value(X)</r>", and without a result list it is "<r>(X)</r>".
    const TResultList* results = Session().GetResultList();
    return WriteResult(Format("<r>%s(%s)</r>", {results ? results->GetMessages(", ") : std::string(), command}));
}

TScriptContext TScriptTask::Context() const
{
    return {Client(), Clock(), GetProgramFileName().Folder(), scriptFolder_};
}

std::string TScriptTask::JobName(int32_t) const
{
    return currentLine_;
}

bool TScriptTask::StartJob(int32_t)
{
    // QUIT ends the run before the line is logged or sent.
    if (SameText(currentLine_, "QUIT")) {
        SetState(TaskState::Finished);
        return true;
    }
    SetStatusText(currentLine_);
    if (!WriteResult("<w>" + currentLine_ + "</w>"))
        return false;
    // The interpreter gets the line as the script holds it, because file names in it may have
    // letters that the 8-bit currentLine_ cannot keep.
    return jobs_->ExecuteLine(scriptLine_);
}
