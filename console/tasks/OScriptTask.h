#pragma once

// One script run on one appliance: once the session is up the task reads the
// script file line by line, sends each line through its interpreter and
// waits for the answer before the next one. Every line sent and every answer
// is appended to the appliance's result file, which keeps earlier runs.

#include "console/tasks/OScriptJobs.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "commonlib/FileSystemName.h"

#include <fstream>
#include <functional>
#include <string>

class TScriptTask : public TTavrikConnectTask {
public:
    // scriptFolder and resultFolder end with "/"; the result file is
    // "<resultFolder><address>-<serial>.txt", address and serial each one
    // cleaned path component.
    TScriptTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                TPath scriptFolder, const TPath& resultFolder);
    ~TScriptTask() override;

    // A task aborted while starting (its files could not be opened) stays so.
    TTaskState Start() override;
    // 2 opens the script and the result file (either failing aborts the
    // task), 3 reads the next line and adds its job, 5 and 6 close both.
    void StateChanged(TTaskState state) override;

    // The next line that is left after removing its comment and trimming;
    // empty at the end of the file.
    std::string GetLine();
    const TPath& ResultFileName() const { return resultFileName_; }
    void SetScriptFileName(const TPath& fileName);
    TPath ScriptFileName() const;

    // One result entry "<date time>: <text>"; false (the task aborted with the
    // reason) when the result file cannot be written.
    bool WriteResult(const std::string& text);
    // The entry of an answer to command.
    bool WriteAnswer(const std::string& command, const std::string& message, TResponseCategory category);
    // The values of the placeholders now.
    TScriptContext Context() const;

    // The clock of the time stamps and date placeholders.
    std::function<TDateTime()> Clock = [] { return Now(); };

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TScriptTask"; }
    const char* Caption() const override { return "Script execution"; }
    std::string JobName(int32_t job) const override;

private:
    bool OpenFiles();
    void CloseFiles();

    TScriptJobs* jobs_;
    TPath scriptFolder_;
    TPath scriptFileName_;
    TPath resultFileName_;
    std::ifstream script_;
    std::ofstream result_;
    std::string scriptLine_;    // as the script holds it (ReadScriptLine)
    std::string currentLine_;   // the same as 8-bit text, for the status and the result file
};
