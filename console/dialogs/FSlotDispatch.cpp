#include "console/dialogs/FSlotDispatch.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TranslationLookup.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "Deployment"));
}

const char* SlotDispatchCaption(uint8_t slotKind, bool global)
{
    switch (slotKind) {
    case 0: return "Translation slot deployment";
    case 1: return global ? "Global filtering slot deployment" : "Filtering slot deployment";
    default: return "URLs filtering slot deployment";
    }
}

} // namespace

// ---- Slots

TforSlotDispatch::TforSlotDispatch(TProject& project, TDispatching& job, uint8_t slotKind, bool global,
                                   QWidget* owner)
    : TforGenericDispatch(project, job, owner)
    , slotKind_(slotKind)
    , global_(global)
{
    setObjectName("forSlotDispatch");
    setWindowTitle(Tr(SlotDispatchCaption(slotKind, global)));
    frmOptions = new TfrmObjectDispatchOptions(ClientArea());
    static_cast<QVBoxLayout*>(ClientArea()->layout())->addWidget(frmOptions);
    resize(480, 600);
}

void TforSlotDispatch::LoadFromJob()
{
    TforGenericDispatch::LoadFromJob();
    job_.CopyObjects = true;
    job_.OnlyUsedObjects = true;
    frmOptions->cbCopyObjects->setChecked(true);
    frmOptions->cbCleanCopy->setChecked(job_.ReplaceDuplicates);
    frmOptions->cbMerge->setChecked(true);
    frmOptions->cbOnlyUsedObjects->setChecked(job_.OnlyUsedObjects);
    frmOptions->ApplyCopyRule();
}

void TforSlotDispatch::SaveToJob()
{
    TforGenericDispatch::SaveToJob();
    job_.ObjectKinds.fill(true);
    frmOptions->SaveTo(job_);
}

bool TforSlotDispatch::IsUsableSource(const TClient& client) const
{
    if (!TforGenericDispatch::IsUsableSource(client))
        return false;
    if (slotKind_ != 1 || !global_)
        return true;
    const TVersion& version = client.GetFirmwareVersion();
    return version.CompareToStr("6.1.0.0") >= 0 && version.CompareToStr("9.9.9.9") < 0;
}

// ---- Scripts

TforScriptDispatch::TforScriptDispatch(TProject& project, TDispatching& job, QWidget* owner)
    : TforGenericDispatch(project, job, owner)
{
    setObjectName("forScriptDispatch");
    setWindowTitle(Tr("Script dispatch"));
    gbSource->setTitle(Tr("Script"));
    bClient->hide();
    auto* row = static_cast<QHBoxLayout*>(gbSource->layout());
    ediScript = new QLineEdit(gbSource);
    SetEditHoldsPath(ediScript);   // a file name: it keeps every letter
    ediScript->setObjectName("ediScript");
    row->addWidget(ediScript, 1);
    bBrowse = new QToolButton(gbSource);
    bBrowse->setObjectName("bBrowse");
    bBrowse->setText("...");
    row->addWidget(bBrowse);
    ChooseScript = [this](const TPath& current) {
        return QStringToPath(QFileDialog::getOpenFileName(this, Tr("Select a script file"), PathToQString(current)));
    };
    connect(bBrowse, &QToolButton::clicked, this, [this] {
        const TPath chosen = ChooseScript(QStringToPath(ediScript->text()));
        if (!chosen.empty())
            ediScript->setText(PathToQString(chosen));
    });
    connect(ediScript, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
}

void TforScriptDispatch::LoadFromJob()
{
    // No source: the destinations are the job's that are still in the project.
    loaded_ = true;
    TClientList destinations;
    for (TClient* client : job_.Destinations)
        if (project_.GetClientByID(client->ID) == client)
            destinations.Add(client);
    frmClientList->Init(&destinations);
    ediScript->setText(PathToQString(project_.ScriptFileName));
    UpdateOk();
}

bool TforScriptDispatch::OkEnabled() const
{
    if (!QFileInfo(ediScript->text()).isFile())
        return false;
    const TClientList listed = frmClientList->GetClients();
    for (const TClient* client : listed.Items())
        if (IsDispatchWorkable(*client))
            return true;
    return false;
}

bool TforScriptDispatch::CanValidate()
{
    return OkEnabled();
}

void TforScriptDispatch::SaveToJob()
{
    // Scripts have no source: every workable listed appliance runs the script.
    project_.ScriptFileName = QStringToPath(ediScript->text());
    job_.Destinations.clear();
    const TClientList listed = frmClientList->GetClients();
    for (TClient* client : listed.Items())
        if (IsDispatchWorkable(*client))
            job_.Destinations.push_back(client);
    project_.SetModified(true);
}
