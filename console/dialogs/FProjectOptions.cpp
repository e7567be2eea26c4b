/*
 * Edits a project's monitoring, alarm and supervision settings on three pages, working on copies
 * held in the controls. The first show fills the controls from project_ and lets Modify store them
 * as the baseline. Accepting validates the supervision page first and only then writes the
 * controls back, so a refused value leaves the project's settings as they were. The project is
 * marked modified only when Modify reports a difference from the baseline.
 */
#include "console/dialogs/FProjectOptions.h"

#include "console/dialogs/UfrmConfSupervise.h"

#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "compo/Translator.h"
#include "compo/ZELModify.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/CommandValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TforProjectOptions::TforProjectOptions(TProject& project, QWidget* owner)
    : TforConfigurator(owner)
    , project_(project)
{
    setObjectName("forProjectOptions");
    setWindowTitle("Project options");
    // Same order as the tabs added below; CloseQuery relies on "Supervise function" being at
    // position 2.
    for (const char* rubric : {"Client monitoring", "Alarm Indicators", "Supervise function"})
        tvRubrik->addTopLevelItem(new QTreeWidgetItem(QStringList{AnsiToQString(TranslateResourceString(rubric))}));

    auto* monitoring = new QWidget(pcDetails);
    monitoring->setObjectName("tsClientMonitoring");
    auto* monitoringLayout = new QFormLayout(monitoring);
    cbAutomaticGetInfos = new QCheckBox("Automatic recovery informations", monitoring);
    cbAutomaticGetInfos->setObjectName("cbAutomaticGetInfos");
    monitoringLayout->addRow(cbAutomaticGetInfos);
    edInfosValue = new QSpinBox(monitoring);
    edInfosValue->setObjectName("edInfosValue");
    edInfosValue->setRange(1, 240);
    edInfosValue->setMaximumWidth(80);
    monitoringLayout->addRow("Interval in min (1-240) : ", edInfosValue);
    cbHideHint = new QCheckBox("Hide the popup informations in the topological view", monitoring);
    cbHideHint->setObjectName("cbHideHint");
    monitoringLayout->addRow(cbHideHint);
    pcDetails->addTab(monitoring, "Client monitoring");
    connect(cbAutomaticGetInfos, &QCheckBox::toggled, edInfosValue, &QSpinBox::setEnabled);

    auto* alarms = new QWidget(pcDetails);
    alarms->setObjectName("tsAlarmIndicators");
    auto* alarmsLayout = new QVBoxLayout(alarms);
    // The three buttons share one parent, so Qt makes them mutually exclusive without a button
    // group.
    rbAlarmIndicagtorRealTime = new QRadioButton("Real time", alarms);
    rbAlarmIndicagtorRealTime->setObjectName("rbAlarmIndicagtorRealTime");
    rbAlarmIndicagtorCumulated = new QRadioButton("Cumulated", alarms);
    rbAlarmIndicagtorCumulated->setObjectName("rbAlarmIndicagtorCumulated");
    rbAlarmIndicagtorBoth = new QRadioButton("Both", alarms);
    rbAlarmIndicagtorBoth->setObjectName("rbAlarmIndicagtorBoth");
    cbShowAlarmIndicatorsIntopo = new QCheckBox("Show alarm indicators in the topological view", alarms);
    cbShowAlarmIndicatorsIntopo->setObjectName("cbShowAlarmIndicatorsIntopo");
    for (QWidget* w : std::initializer_list<QWidget*>{rbAlarmIndicagtorRealTime, rbAlarmIndicagtorCumulated,
                                                      rbAlarmIndicagtorBoth, cbShowAlarmIndicatorsIntopo})
        alarmsLayout->addWidget(w);
    alarmsLayout->addStretch(1);
    pcDetails->addTab(alarms, "Alarm Indicators");

    frmConfSupervise = new TfrmConfSupervise(pcDetails);
    pcDetails->addTab(frmConfSupervise, "Supervise function");

    Modify = new TZELModify(this);
    Modify->setObjectName("Modify");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    Translator->AttachToRepository();
    Translator->Translate();
    resize(720, 520);
}

void TforProjectOptions::Fill()
{
    frmConfSupervise->Initialize();
    cbAutomaticGetInfos->setChecked(project_.AutomaticGetInfos);
    // The spin box clamps to its range of 1 to 240: a stored 0 shows as 1, and accepting then
    // writes that 1 back.
    edInfosValue->setValue(project_.GetInfosFrequency);
    // Set explicitly because toggled is emitted only on a change: a box that starts unchecked and
    // stays unchecked would leave the interval enabled.
    edInfosValue->setEnabled(project_.AutomaticGetInfos);
    cbHideHint->setChecked(project_.HideHint);
    // Indexed by the stored value, which differs from the order on the page: 0 is cumulated, 1
    // real time, 2 both. A value above 2 selects cumulated.
    QRadioButton* modes[] = {rbAlarmIndicagtorCumulated, rbAlarmIndicagtorRealTime, rbAlarmIndicagtorBoth};
    modes[project_.AlarmIndicator <= 2 ? project_.AlarmIndicator : 0]->setChecked(true);
    cbShowAlarmIndicatorsIntopo->setChecked(project_.ShowAlarmsInTopology);
    TfrmConfSupervise& supervise = *frmConfSupervise;
    supervise.cbConfSupervise->setChecked(project_.SuperviceConfigState);
    supervise.cbPasswordPolicy->setCurrentIndex(project_.SuperviceConfigPasswordType <= 2
                                                    ? project_.SuperviceConfigPasswordType
                                                    : 0);
    // Both fields get the stored password, so an untouched page passes the equality check in
    // CloseQuery.
    supervise.edPassword->setText(AnsiToQString(project_.SuperviceConfigPassword));
    supervise.edConfirmPassword->setText(AnsiToQString(project_.SuperviceConfigPassword));
    supervise.edToolPath->setText(PathToQString(project_.SuperviceConfigComparisonExe));
    supervise.edArguments->setText(AnsiToQString(project_.SuperviceConfigComparisonExeParams));
    supervise.UpdateEnabled();
    supervise.UpdateExample();
    // Has to come last: a value set after this point would count as a change by the user.
    Modify->StoreValues();
}

void TforProjectOptions::showEvent(QShowEvent* event)
{
    TforConfigurator::showEvent(event);
    // Later show events, such as those after minimising, must not refill the controls and discard
    // edits.
    if (!filled_) {
        filled_ = true;
        Fill();
    }
}

bool TforProjectOptions::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforConfigurator::CloseQuery(result);
    TfrmConfSupervise& supervise = *frmConfSupervise;
    const int supervisePage = 2;
    // Compared even when supervision is switched off, since the password is stored in either case.
    if (supervise.edPassword->text() != supervise.edConfirmPassword->text()) {
        SelectRubric(supervisePage);
        supervise.edPassword->setFocus();
        ZelShowMessage(GlobalTranslationContainer().GetMessage(656), kMessageError);
        return false;
    }
    // The password goes into every supervision command: a value no command can carry is refused here.
    try {
        // Called only for its exception; the quoted result is dropped and the password is stored
        // unquoted below.
        QuoteCommandField("Supervision password", QStringToAnsi(supervise.edPassword->text()));
    } catch (const ECommandValueError& e) {
        SelectRubric(supervisePage);
        supervise.edPassword->setFocus();
        ZelShowMessage(e.what(), kMessageError);
        return false;
    }
    // The tool path is required only while supervision is on; with the box cleared, an empty path
    // is accepted.
    if (supervise.cbConfSupervise->isChecked() && supervise.edToolPath->text().isEmpty()) {
        SelectRubric(supervisePage);
        ZelShowMessage(GlobalTranslationContainer().GetMessage(2266), kMessageError);
        return false;
    }
    // From here on nothing refuses the close any more, so the settings are written together.
    project_.AutomaticGetInfos = cbAutomaticGetInfos->isChecked();
    project_.GetInfosFrequency = edInfosValue->value();
    project_.HideHint = cbHideHint->isChecked();
    // The reverse of the array in Fill: real time gives 1, both gives 2, and anything else gives 0
    // for cumulated.
    project_.AlarmIndicator = rbAlarmIndicagtorRealTime->isChecked() ? 1 : rbAlarmIndicagtorBoth->isChecked() ? 2 : 0;
    project_.ShowAlarmsInTopology = cbShowAlarmIndicatorsIntopo->isChecked();
    project_.SuperviceConfigState = supervise.cbConfSupervise->isChecked();
    project_.SuperviceConfigPasswordType = static_cast<uint8_t>(supervise.cbPasswordPolicy->currentIndex());
    project_.SuperviceConfigPassword = QStringToAnsi(supervise.edPassword->text());
    project_.SuperviceConfigComparisonExe = QStringToPath(supervise.edToolPath->text());
    project_.SuperviceConfigComparisonExeParams = QStringToAnsi(supervise.edArguments->text());
    // The fields above are assigned even without a change; only the flag depends on the
    // comparison. It is raised here but never cleared, so a project that was already modified
    // stays so.
    if (Modify->HasChanged())
        project_.SetModified(true);
    return true;
}

bool ShowProjectOptions(TProject& project, QWidget* owner)
{
    TforProjectOptions window(project, owner);
    return window.exec() == QDialog::Accepted;
}
