#pragma once

// The script wizard: the script file to run and the appliances to run it on.
// Confirmed, it makes the script the project's and fills the appliances of
// the update manager's script window.

#include "compo/FCustomWizard.h"

#include "commonlib/FileSystemName.h"

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class TClientList;
class TGlobalConfig;
class TProject;
class TfrmClientList;

class TforScriptWizard : public TforCustomWizard {
    Q_OBJECT
public:
    TforScriptWizard(TProject& project, const TGlobalConfig* config, const TClientList* clients,
                     QWidget* owner = nullptr);

    QWidget *tsScript, *tsFw;
    QLineEdit* ediScript;
    QPushButton* bBrowse;
    TfrmClientList* frmClientList;

    std::function<void(const std::string& text)> Inform;
    // The script file chosen in the script folder; empty when cancelled.
    std::function<TPath(const TPath& folder)> ChooseScript;

protected:
    void NextClicked(bool finish) override;

private:
    TProject& project_;
    TPath scriptFolder_;
};

// Runs the wizard on the clients; confirmed, the script list of the update
// manager holds one item per appliance of the wizard, with the script.
bool RunScriptWizard(TProject& project, const TGlobalConfig* config, const TClientList& clients,
                     QWidget* owner = nullptr);
