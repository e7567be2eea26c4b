#include "console/views/UDispatchLaunchers.h"

#include "console/dialogs/FGenericDispatch.h"
#include "console/dialogs/FQosDispatch.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/OViewContext.h"

#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"

namespace {

void Warn(const TUpdateManagerEnvironment& environment, const std::string& text)
{
    if (environment.Warn)
        environment.Warn(text);
    else
        ZelShowMessage(text, kMessageWarning);
}

} // namespace

void SetDispatchSource(TDispatching& job, TClient* client)
{
    if (client)
        job.SetSource(client);
}

TforUpdateManager* DeploymentRunning(const TUpdateManagerEnvironment& environment, bool warn)
{
    for (TUpdateKind kind : {ukObjectsDispatch, ukFilterDispatch, ukNatDispatch, ukUrlDispatch, ukZelDispatch,
                             ukQosDispatch})
        if (auto* open = static_cast<TforUpdateManager*>(environment.Views->UpdateManagers.Form(kind))) {
            if (warn) {
                open->show();
                open->raise();
                open->activateWindow();
                Warn(environment, TranslateResourceString("There is currently already a deployment operation. You "
                                                          "cannot launch another one.",
                                                          "Deployment"));
            }
            return open;
        }
    return nullptr;
}

TforUpdateManager* OpenDispatchManager(const TUpdateManagerEnvironment& environment, TUpdateKind kind)
{
    environment.Project->ResetUpdateList(kind);
    return ShowUpdateManager(environment, kind, {});
}

bool CheckDispatchSourceVersion(const TClient* client, const std::function<void(const std::string&)>& warn)
{
    if (!client)
        return false;
    if (client->GetFirmwareVersion().CompareToStr("9.9.9.9") < 0)
        return true;
    warn(Format(TranslateResourceString("%s (%s) : The client version is too high for this operation", "Deployment"),
                {client->Name(), client->GetFirmwareVersion().GetAsString()}));
    return false;
}

namespace {

// One deployment at a time; the source given (none: the job's); the job
// prepared for the dialog; the kind's window once the dialog confirmed.
TforUpdateManager* Launch(const TUpdateManagerEnvironment& environment, TClient* client, TUpdateKind kind,
                          const std::function<void(TDispatching& job)>& prepare, const TDispatchDialog& dialog)
{
    if (DeploymentRunning(environment, true))
        return nullptr;
    TProject& project = *environment.Project;
    TDispatching& job = project.Dispatching;
    SetDispatchSource(job, client);
    prepare(job);
    return dialog(project, job, nullptr) ? OpenDispatchManager(environment, kind) : nullptr;
}

} // namespace

TforUpdateManager* LaunchObjectsDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                         const TDispatchDialog& dialog)
{
    return Launch(
        environment, client, ukObjectsDispatch,
        [](TDispatching& job) {
            job.ReplaceDuplicates = true;
            job.DeleteMissing = false;
            job.IncludeProtectedMembers = false;
        },
        dialog ? dialog : TDispatchDialog(RunObjectsDispatchDialog));
}

TforUpdateManager* LaunchQosDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TDispatchDialog& dialog)
{
    return Launch(
        environment, client, ukQosDispatch, [](TDispatching& job) { job.OnlyUsedQosItems = false; },
        dialog ? dialog : [](TProject& project, TDispatching& job, QWidget* owner) {
            TforQosDispatch form(project, job, owner);
            return form.exec() == QDialog::Accepted;
        });
}
