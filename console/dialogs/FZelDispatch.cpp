/*
 * Extends the generic dispatch form with a profile choice and the object copy options, and carries
 * them between the widgets and the job. A source at command version 1 gets a note in place of
 * both. The caller receives just whether the form was accepted; the choices themselves are in the
 * job.
 */
#include "console/dialogs/FZelDispatch.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "Deployment"));
}

} // namespace

TforZelDispatch::TforZelDispatch(TProject& project, TDispatching& job, QWidget* owner)
    : TforGenericDispatch(project, job, owner)
{
    setObjectName("forZelDispatch");
    setWindowTitle(Tr("ZEL dispatching"));
    // The cast is unchecked and relies on the base constructor having given the client area a
    // QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(ClientArea()->layout());

    panProfile = new QWidget(ClientArea());
    panProfile->setObjectName("panProfile");
    auto* row = new QHBoxLayout(panProfile);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(Tr("Profile :"), panProfile);
    cbProfileList = new QComboBox(panProfile);
    cbProfileList->setObjectName("cbProfileList");
    // SaveToJob() stores the chosen text itself as the profile key, so these entries are data as
    // well as labels.
    cbProfileList->addItems({"00", "01", "02", "03"});   // not translated
    label->setBuddy(cbProfileList);
    row->addWidget(label);
    row->addWidget(cbProfileList);
    row->addStretch(1);
    layout->addWidget(panProfile);

    gbObjects = new QGroupBox(Tr("Object deployment"), ClientArea());
    gbObjects->setObjectName("gbObjects");
    auto* group = new QVBoxLayout(gbObjects);
    frmOptions = new TfrmObjectDispatchOptions(gbObjects);
    group->addWidget(frmOptions);
    layout->addWidget(gbObjects);
    labVersion5 = new QLabel(Tr("On client firewall with version 5, objects does not need to be dispatched with ZEL."),
                             ClientArea());
    labVersion5->setObjectName("labVersion5");
    labVersion5->setWordWrap(true);
    layout->addWidget(labVersion5);
    resize(480, 640);
}

void TforZelDispatch::SourceChanged()
{
    // Without a source this is false, so the profile and object options are shown until a source
    // at command version 1 is chosen.
    const bool older = ChosenSource && ChosenSource->GetCommandVersion() == 1;
    panProfile->setVisible(!older);
    gbObjects->setEnabled(!older);
    gbObjects->setVisible(!older);
    labVersion5->setVisible(older);
}

void TforZelDispatch::LoadFromJob()
{
    // The form opens on profile "00" whatever keys the job holds, and the next two lines reset job
    // fields as well as widgets. Replacing, merging and protected members do follow the job.
    cbProfileList->setCurrentIndex(0);
    job_.CopyObjects = true;
    job_.OnlyUsedObjects = false;
    frmOptions->cbCopyObjects->setChecked(true);
    frmOptions->cbCleanCopy->setChecked(job_.ReplaceDuplicates);
    // The box is the opposite of the job's field: DeleteMissing false shows "Merge" ticked.
    frmOptions->cbMerge->setChecked(!job_.DeleteMissing);
    frmOptions->cbCopyProtectedObjectsContainedInGroups->setChecked(job_.IncludeProtectedMembers);
    frmOptions->cbOnlyUsedObjects->setChecked(job_.OnlyUsedObjects);
    frmOptions->ApplyCopyRule();
    TforGenericDispatch::LoadFromJob();
}

void TforZelDispatch::SaveToJob()
{
    TforGenericDispatch::SaveToJob();
    // One choice sets both keys: picking "02" stores "02" for the alarm profile and the
    // configuration profile.
    job_.AlarmProfile.Key = job_.ConfigProfile.Key = QStringToAnsi(cbProfileList->currentText());
    job_.ObjectKinds.fill(true);
    frmOptions->SaveTo(job_);
}

bool RunZelDispatchDialog(TProject& project, TDispatching& job, QWidget* parent)
{
    TforZelDispatch form(project, job, parent);
    return form.exec() == QDialog::Accepted;
}
