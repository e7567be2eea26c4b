#include "console/views/UDispatchLaunchers.h"

#include "console/dialogs/FGenericDispatch.h"
#include "console/dialogs/FQosDispatch.h"
#include "console/dialogs/FSlotDispatch.h"
#include "console/dialogs/FWizardSlotFilterV9Dispatch.h"
#include "console/dialogs/FZelDispatch.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/OViewContext.h"

#include "commonlib/AnsiText.h"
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

template <class Form> bool RunForm(Form& form)
{
    return form.exec() == QDialog::Accepted;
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

TforUpdateManager* LaunchZelDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TDispatchDialog& dialog)
{
    return Launch(environment, client, ukZelDispatch, [](TDispatching&) {},
                  dialog ? dialog : TDispatchDialog(RunZelDispatchDialog));
}

TforUpdateManager* LaunchQosDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TDispatchDialog& dialog)
{
    return Launch(
        environment, client, ukQosDispatch, [](TDispatching& job) { job.OnlyUsedQosItems = false; },
        dialog ? dialog : [](TProject& project, TDispatching& job, QWidget* owner) {
            TforQosDispatch form(project, job, owner);
            return RunForm(form);
        });
}

TforUpdateManager* LaunchScriptDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                        const TDispatchDialog& dialog)
{
    return Launch(
        environment, client, ukScript, [](TDispatching&) {},
        dialog ? dialog : [](TProject& project, TDispatching& job, QWidget* owner) {
            TforScriptDispatch form(project, job, owner);
            return RunForm(form);
        });
}

TforUpdateManager* LaunchSlotDispatch(const TUpdateManagerEnvironment& environment, uint8_t slotKind, bool global,
                                      TClient* client, const TSlotDispatchDialog& dialog)
{
    TUpdateKind kind;
    switch (slotKind) {
    case 0: kind = ukNatDispatch; break;
    case 1: kind = global ? ukGlobalFilterDispatch : ukFilterDispatch; break;
    case 3: kind = ukUrlDispatch; break;
    default: return nullptr;
    }
    const bool wizard = slotKind == 1 && (!client || IsSlotFilterV9Client(*client));
    if (wizard)
        kind = global ? ukGlobalFilterSlotV9Dispatch : ukFilterSlotV9Dispatch;
    const TSlotDispatchDialog run = dialog ? dialog : [&environment, slotKind, global](TProject& project,
                                                                                    TDispatching& job, QWidget* owner,
                                                                                    bool useWizard) {
        if (!useWizard) {
            TforSlotDispatch form(project, job, slotKind, global, owner);
            return RunForm(form);
        }
        TforWizardSlotFilterV9Dispatch form(project, environment.Threads, environment.Config, global, owner);
        form.setWindowTitle(AnsiToQString(TranslateResourceString(
            global ? "Global filtering slot deployment" : "Filtering slot deployment", "Deployment")));
        if (!RunForm(form))
            return false;
        form.SaveToJob(job);
        project.SetModified(true);
        return true;
    };
    return Launch(
        environment, client, kind, [](TDispatching&) {},
        [&run, wizard](TProject& project, TDispatching& job, QWidget* owner) {
            return run(project, job, owner, wizard);
        });
}

TforUpdateManager* LaunchNatDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TSlotDispatchDialog& dialog)
{
    return LaunchSlotDispatch(environment, 0, false, client, dialog);
}

TforUpdateManager* LaunchUrlDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                     const TSlotDispatchDialog& dialog)
{
    return LaunchSlotDispatch(environment, 3, false, client, dialog);
}

TforUpdateManager* LaunchFilterDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                        const TSlotDispatchDialog& dialog)
{
    return LaunchSlotDispatch(environment, 1, false, client, dialog);
}

TforUpdateManager* LaunchGlobalFilterDispatch(const TUpdateManagerEnvironment& environment, TClient* client,
                                              const TSlotDispatchDialog& dialog)
{
    return LaunchSlotDispatch(environment, 1, true, client, dialog);
}

void AddDispatchActions(std::map<int, TdmContextMenus::TAction>& actions,
                        const std::function<TUpdateManagerEnvironment()>& environment)
{
    using TLaunch = std::function<void(const TUpdateManagerEnvironment&, TClient*)>;
    const std::pair<int, TLaunch> launchers[] = {
        {cmtDispatchObjects, [](const auto& e, TClient* c) { LaunchObjectsDispatch(e, c); }},
        {cmtDispatchZel, [](const auto& e, TClient* c) { LaunchZelDispatch(e, c); }},
        {cmtDispatchQos, [](const auto& e, TClient* c) { LaunchQosDispatch(e, c); }},
        {cmtDispatchSlotFilter, [](const auto& e, TClient* c) { LaunchFilterDispatch(e, c); }},
        {cmtDispatchSlotFilterGlobal, [](const auto& e, TClient* c) { LaunchGlobalFilterDispatch(e, c); }},
        {cmtDispatchSlotNat, [](const auto& e, TClient* c) { LaunchNatDispatch(e, c); }},
        {cmtDispatchSlotUrl, [](const auto& e, TClient* c) { LaunchUrlDispatch(e, c); }},
    };
    for (const auto& [tag, launch] : launchers)
        actions[tag] = [environment, launch = launch](int, const TEntityVector& items) {
            TClient* client = items.empty() ? nullptr : dynamic_cast<TClient*>(items.front());
            const TUpdateManagerEnvironment current = environment();
            if (CheckDispatchSourceVersion(client, [&current](const std::string& text) { Warn(current, text); }))
                launch(current, client);
        };
}
