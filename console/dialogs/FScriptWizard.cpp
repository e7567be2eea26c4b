#include "console/dialogs/FScriptWizard.h"

#include "console/dialogs/FGenericDispatch.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "TforScriptWizard"));
}

} // namespace

TforScriptWizard::TforScriptWizard(TProject& project, const TGlobalConfig* config, const TClientList* clients,
                                   QWidget* owner)
    : TforCustomWizard(owner), project_(project), scriptFolder_(config ? config->ScriptFolder : TPath())
{
    setObjectName("forScriptWizard");
    setWindowTitle(Tr("Script wizard"));

    tsScript = new QWidget(this);
    tsScript->setObjectName("tsScript");
    auto* script = new QVBoxLayout(tsScript);
    script->addWidget(new QLabel(Tr("Choose script you would like to run on firewalls."), tsScript));
    auto* row = new QHBoxLayout();
    ediScript = new QLineEdit(PathToQString(project.ScriptFileName), tsScript);
    SetEditHoldsPath(ediScript);   // a file name: it keeps every letter
    ediScript->setObjectName("ediScript");
    row->addWidget(ediScript, 1);
    bBrowse = new QPushButton("...", tsScript);
    bBrowse->setObjectName("bBrowse");
    bBrowse->setFixedWidth(32);
    row->addWidget(bBrowse);
    script->addLayout(row);
    script->addStretch(1);
    AddPage(tsScript, "Script");

    tsFw = new QWidget(this);
    tsFw->setObjectName("tsFw");
    auto* firewalls = new QVBoxLayout(tsFw);
    frmClientList = new TfrmClientList(project, tsFw);
    frmClientList->setObjectName("frmClientList");
    frmClientList->OnChange = [this] { frmClientList->ShowFor(nullptr); };
    firewalls->addWidget(frmClientList, 1);
    AddPage(tsFw, "Firewalls");
    frmClientList->Init(clients);

    Inform = [](const std::string& text) { ZelShowMessage(text, kMessageInformation); };
    ChooseScript = [this](const TPath& folder) {
        return QStringToPath(
            QFileDialog::getOpenFileName(this, Tr("Select a script file"), PathToQString(folder), "*.*"));
    };
    connect(bBrowse, &QPushButton::clicked, this, [this] {
        const TPath chosen = ChooseScript(scriptFolder_);
        if (!chosen.empty())
            ediScript->setText(PathToQString(chosen));
    });
    resize(600, 420);
}

void TforScriptWizard::NextClicked(bool finish)
{
    if (!finish)
        return;
    if (!QFileInfo(ediScript->text()).isFile()) {
        ShowPage(0);
        bBrowse->setFocus();
        Inform(TranslateResourceString("Could not find selected file.", "TforScriptWizard"));
        return;
    }
    if (frmClientList->GetClients().Count() == 0) {
        ShowPage(1);
        frmClientList->bAdd->setFocus();
        Inform(GlobalTranslationContainer().GetMessage(1541));
        return;
    }
    project_.ScriptFileName = QStringToPath(ediScript->text());
    accept();
}

bool RunScriptWizard(TProject& project, const TGlobalConfig* config, const TClientList& clients, QWidget* owner)
{
    TforScriptWizard wizard(project, config, &clients, owner);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    TUpdateList& list = project.UpdateLists.GetList(ukScript);
    list.Clear();
    const TClientList chosen = wizard.frmClientList->GetClients();
    for (const TClient* client : chosen.Items()) {
        auto* item = static_cast<TScriptUpdateItem*>(AddUpdateItem(list));
        item->ClientId = client->ID;
        item->FileName = project.ScriptFileName;
    }
    project.SetModified(true);
    return true;
}
