// The host program of the "Get infos" window tests and pictures: run from a
// temporary folder beside the fake system and high-availability module
// libraries, it starts the emulated appliances of EmulatedFleet.h, opens the
// window on them (offscreen or under Xvfb) and writes:
//   host info <text>        the information zone when the run ended (line breaks as " | ")
//   host asked <serial>     an appliance whose branch the update server was asked
//   host <i> branch=<n>     the branch attribute of appliance i afterwards
//   host <i> state=<state>  its task's end
//   host stopped=<0|1>      the run had ended after the stop question was answered
//   host closed=1           the window closed by itself when the run ended
//   host result=<code>      how the window closed (1 OK, 2 Cancel)
// Options: "-offline" (web offline mode), "-autoclose" (the setting that
// closes a fully successful run), "-branch=<n>" (the branch the update server
// answers), "-close=yes|no" (Cancel is pressed while the appliances with a
// delay wait for their information answer, the stop question answered so),
// "-press=ok" (OK closes the window once the run ended, instead of Cancel),
// "-shot=<png>" (the window's picture once the run ended), "-runningshot=<png>"
// (its picture two seconds into the run) and "-editor" (the first appliance is
// opened in the parameters editor instead, whose "&Update infos" runs the
// window, then OK; "host editor=<0|1>" tells whether the editor returned the
// appliance, "host 0 firmware=<value>" what it holds); "-selection" (the
// views' collection of a selection: the appliances beside a disabled copy of
// the first, a client without an address and a console station; "host
// collected=<0|1>" what it returned, "host <i> firmware=<value>" and "host
// disabled firmware=<value>" what they hold, "host window=1" a collection
// window that stayed open after its run and was closed by the host).

#include "console/dialogs/FGetInfos.h"
#include "console/dialogs/FMultiParameters.h"

#include "firewall/modules/src/webupdate/OBranchWebUpdate.h"
#include "console/views/USelectionActions.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "console/tasks/tests/host/EmulatedFleet.h"
#include "tests/modbind/host/SayingUi.h"
#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string OneLine(std::string text)
{
    for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at))
        text.replace(at, 1, " | ");
    return text;
}

int Run(int argc, char** argv)
{
    TProject project;
    TGlobalConfig config;
    std::vector<TEmulatedAppliance> appliances;
    std::string shot, runningShot, close, press;
    int branch = 0;
    bool editor = false, selection = false;
    project.WebSettings.SiteOfflineMode = false;
    project.WebSettings.ServerAccount = "support";
    project.WebSettings.ServerPassword = "web pw";
    project.WebSettings.TimeoutForConnection = 5;
    project.WebSettings.TimeoutForRead = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-offline")
            project.WebSettings.SiteOfflineMode = true;
        else if (argument == "-autoclose")
            config.GetInfoAutoClose = true;
        else if (argument == "-editor")
            editor = true;
        else if (argument == "-selection")
            selection = true;
        else if (argument.starts_with("-branch="))
            branch = std::stoi(argument.substr(8));
        else if (argument.starts_with("-close="))
            close = argument.substr(7);
        else if (argument.starts_with("-press="))
            press = argument.substr(7);
        else if (argument.starts_with("-shot="))
            shot = argument.substr(6);
        else if (argument.starts_with("-runningshot="))
            runningShot = argument.substr(13);
        else if (argument.starts_with("-appliance="))
            appliances.push_back(EmulatedApplianceOf(argument.substr(11)));
    }
    appliance::ApplianceFarm farm;
    if (std::string error; !StartFleet(farm, appliances, error)) {
        Say("emulator " + error);
        return 3;
    }
    std::vector<TClient*> clients;
    for (TEmulatedAppliance& a : appliances)
        clients.push_back(a.client.get());

    TTCPClientList list;
    list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    int result = 0;
    if (selection) {
        TClient disabled("disabled");
        TClient addressless("no address");
        TCockpitStation station("station");
        TEntityVector chosen{&disabled, &addressless, &station};
        if (!clients.empty()) {
            disabled.SetAddress(clients.front()->Address());
            disabled.SetLogin(clients.front()->Login());
            disabled.SetPassword(clients.front()->Password());
            station.SetAddress(clients.front()->Address());
        }
        disabled.Enabled = false;
        chosen.insert(chosen.end(), clients.begin(), clients.end());
        // A window left open after its run (not every appliance succeeded, or
        // one opened on nothing) is closed here.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* window = qobject_cast<TforGetInfos*>(QApplication::activeModalWidget());
            if (window && window->Phase() == TforGetInfos::phDone) {
                Say("window=1");
                window->bCancel->click();
            }
        });
        watch.start(50);
        const TGetInfosEnvironment environment{&project, &list, &config};
        Say(std::string("collected=") + (CollectInfosOfSelection(environment, chosen) ? "1" : "0"));
        Say("disabled firmware=" + disabled.Attributs().GetValue("Firmware", "none"));
        for (size_t i = 0; i < clients.size(); ++i)
            Say(std::to_string(i) + " firmware=" + clients[i]->Attributs().GetValue("Firmware", "none"));
    } else if (editor) {
        const TGetInfosEnvironment environment{&project, &list, &config};
        bool collecting = false, collected = false;
        QTimer steps;
        QObject::connect(&steps, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<TforGetInfos*>(modal))
                collecting = true;
            auto* parameters = qobject_cast<TforMultiParameters*>(modal);
            if (!parameters || (collecting && !collected))
                return;
            if (!collecting) {
                collecting = true;
                parameters->btUpdateInfos->click();   // returns once the collection window closed
                collected = true;
            } else {
                steps.stop();
                parameters->bOK->click();
            }
        });
        steps.start(100);
        TClient* client = clients.front();
        const TParametersResult edited =
            EditClientParameters(project, true, client, kKindNone, 0, false, nullptr, nullptr, &environment);
        Say(std::string("editor=") + (edited.Entity == client ? "1" : "0"));
        Say("0 firmware=" + client->Attributs().GetValue("Firmware", "none"));
    } else {
        TforGetInfos window({&project, &list, &config});
        window.Setup(clients, false, false);
        window.AskBranches = [branch](TBranchWebUpdate& asked) {
            for (int i = 0; i < asked.Count(); ++i) {
                Say("asked " + asked[i].Serial);
                asked[i].Branch = static_cast<uint8_t>(branch);
            }
            return true;
        };
        std::string answer = close;
        window.Ask = [&](const std::string&) {
            const bool stop = answer == "yes";
            answer = "yes";   // a later question (the closing after the run) stops
            return stop;
        };
        if (!runningShot.empty())
            QTimer::singleShot(2000, &window, [&] { SaveShot(window.grab(), QString::fromStdString(runningShot)); });
        // Cancel is pressed once every appliance that answers late waits for its information answer.
        QTimer pressCancel;
        QObject::connect(&pressCancel, &QTimer::timeout, &window, [&] {
            for (size_t i = 0; i < appliances.size(); ++i) {
                const TCustomTask* task = window.Manager().GetTask(static_cast<int>(i));
                if (appliances[i].options.count("delay") &&
                    (task->GetState() != TaskState::Working || task->CurrentJobId() != GetInfosJob::Infos))
                    return;
            }
            pressCancel.stop();
            window.bCancel->click();
            Say(std::string("stopped=") + (window.Manager().IsRunning() ? "0" : "1"));
        });
        if (!close.empty())
            pressCancel.start(50);
        QObject::connect(&window, &TforGetInfos::CollectionEnded, &window, [&] {
            Say("info " + OneLine(window.InfoText()));
            if (!window.isVisible()) {
                Say("closed=1");
                return;
            }
            QTimer::singleShot(100, &window, [&] {
                if (!shot.empty())
                    SaveShot(window.grab(), QString::fromStdString(shot));
                (press == "ok" ? window.bOK : window.bCancel)->click();
            });
        });
        result = window.exec();
        for (int i = 0; i < window.Manager().GetCount(); ++i)
            Say(std::to_string(i) + " state=" + std::to_string(window.Manager().GetTask(i)->GetState()));
    }
    for (size_t i = 0; i < appliances.size(); ++i)
        Say(std::to_string(i) + " branch=" + appliances[i].client->Attributs().GetValue("Branch", "none"));
    Say("result=" + std::to_string(result));
    list.AbortAll();
    return 0;
}

// The offscreen platform's note that it cannot pass size hints on is no
// fault of the window; everything else reaches the standard error.
void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains("does not support propagateSizeHints"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(PassOn);
    QApplication application(argc, argv);
    TranslateCommonConsts();
    TSayingUi ui;
    TTranslatorRepository repository;
    ui.repository = &repository;
    SetSessionUi(&ui);
    SetBindingUi(&ui);
    const int code = Run(argc, argv);
    SetBindingUi(nullptr);
    SetSessionUi(nullptr);
    return code;
}
