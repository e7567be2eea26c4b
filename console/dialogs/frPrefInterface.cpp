#include "console/dialogs/frPrefInterface.h"

#include "console/project/OConfig.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Languages.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/BasicForm.h"
#include "compo/Translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString Message(int number) { return AnsiToQString(GlobalTranslationContainer().GetMessage(number)); }

QCheckBox* AddCheckBox(QVBoxLayout* layout, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, layout->parentWidget());
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

// The frame's one group box, whose layout the caller fills.
QVBoxLayout* FrameGroup(QWidget* frame, const char* name, const QString& caption)
{
    auto* outer = new QVBoxLayout(frame);
    outer->setContentsMargins(0, 0, 0, 0);
    QGroupBox* group = PrefGroup(name, caption, frame);
    outer->addWidget(group);
    return new QVBoxLayout(group);
}

bool IsManagerMode(TApplicationMode mode) { return mode == amManager || mode == amForcedManager; }

} // namespace

TfrmPrefExtension::TfrmPrefExtension(TGlobalConfig& global, QWidget* parent)
    : TfrmPrefBasic(parent)
    , global_(global)
{
    setObjectName("frmPrefExtension");
    QVBoxLayout* layout = FrameGroup(this, "gbExtension", "Associated extension");
    cbRegisterExtension
        = AddCheckBox(layout, "cbRegisterExtension", "Register Cockpit file extension (*.ckp) when application starts");
}

void TfrmPrefExtension::LoadSettings(TTavrikConfiguration&) { cbRegisterExtension->setChecked(global_.RegisterExtension); }

void TfrmPrefExtension::SaveSettings(TTavrikConfiguration&) { global_.RegisterExtension = cbRegisterExtension->isChecked(); }

void TfrmPrefExtension::SetAppMode(TApplicationMode) { hide(); }

TfrmPrefAppMode::TfrmPrefAppMode(TGlobalConfig& global, QWidget* parent)
    : TfrmPrefBasic(parent)
    , global_(global)
{
    setObjectName("frmPrefAppMode");
    QVBoxLayout* layout = FrameGroup(this, "gbAppMode", "Application mode");
    auto* row = new QFormLayout();
    cbDefaultMode = new QComboBox(this);
    cbDefaultMode->setObjectName("cbDefaultMode");
    cbDefaultMode->setMinimumWidth(200);
    row->addRow("default mode :", cbDefaultMode);
    layout->addLayout(row);
    FillModes();
}

void TfrmPrefAppMode::FillModes()
{
    const int selected = cbDefaultMode->currentIndex();
    cbDefaultMode->clear();
    cbDefaultMode->addItems({Message(1902), Message(1903)});
    cbDefaultMode->setCurrentIndex(selected);
}

void TfrmPrefAppMode::LoadSettings(TTavrikConfiguration&) { cbDefaultMode->setCurrentIndex(global_.FullApplicationMode ? 0 : 1); }

void TfrmPrefAppMode::SaveSettings(TTavrikConfiguration&) { global_.FullApplicationMode = cbDefaultMode->currentIndex() == 0; }

void TfrmPrefAppMode::SetAppMode(TApplicationMode mode)
{
    cbDefaultMode->setEnabled(mode != amForcedGlobal && mode != amForcedManager);
}

void TfrmPrefAppMode::Retranslate()
{
    TfrmPrefBasic::Retranslate();
    FillModes();
}

TfrmPrefFontSelector::TfrmPrefFontSelector(QWidget* parent)
    : TfrmPrefBasic(parent)
{
    setObjectName("frmPrefFontSelector");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QFormLayout();
    cbFontName = new QFontComboBox(this);
    cbFontName->setObjectName("cbFontName");
    cbFontName->setEditable(false);
    cbFontName->setMinimumWidth(180);
    edFontSize = new QSpinBox(this);
    edFontSize->setObjectName("edFontSize");
    edFontSize->setRange(6, 72);
    edFontSize->setMaximumWidth(70);
    fields->addRow("Font name :", cbFontName);
    fields->addRow("Size :", edFontSize);
    layout->addLayout(fields);
    panSample = new QLabel(this);
    panSample->setObjectName("panSample");
    panSample->setFrameShape(QFrame::StyledPanel);
    panSample->setAlignment(Qt::AlignCenter);
    panSample->setMinimumSize(130, 50);
    layout->addWidget(panSample);
    connect(cbFontName, &QComboBox::currentIndexChanged, this, [this] { UpdateSample(); });
    connect(edFontSize, &QSpinBox::valueChanged, this, [this] { UpdateSample(); });
}

void TfrmPrefFontSelector::SelectFont(const QString& name)
{
    const int index = cbFontName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        cbFontName->setCurrentIndex(index);
}

QString TfrmPrefFontSelector::FontName() const { return cbFontName->currentIndex() < 0 ? QString() : cbFontName->currentText(); }

void TfrmPrefFontSelector::LoadSettings(TTavrikConfiguration& config)
{
    cbFontName->setCurrentIndex(-1);
    SelectFont(AnsiToQString(config.GetGridsFontName()));
    edFontSize->setValue(config.GetGridsFontSize());
    UpdateSample();
}

void TfrmPrefFontSelector::SaveSettings(TTavrikConfiguration& config)
{
    config.SetGridsFontName(QStringToAnsi(FontName()));
    config.SetGridsFontSize(edFontSize->value());
}

void TfrmPrefFontSelector::UpdateSample()
{
    QFont font(FontName());
    font.setPointSize(edFontSize->value());
    panSample->setFont(font);
    panSample->setText(FontName());
}

TfrmPrefGridFont::TfrmPrefGridFont(QWidget* parent)
    : TfrmPrefBasic(parent)
{
    setObjectName("frmPrefGridFont");
    QVBoxLayout* layout = FrameGroup(this, "gbGridsFont", "Grids font");
    auto* centred = new QHBoxLayout();
    frmFontSelector = new TfrmPrefFontSelector(this);
    centred->addStretch(1);
    centred->addWidget(frmFontSelector);
    centred->addStretch(1);
    layout->addLayout(centred);
}

void TfrmPrefGridFont::LoadSettings(TTavrikConfiguration& config) { frmFontSelector->LoadSettings(config); }

void TfrmPrefGridFont::SaveSettings(TTavrikConfiguration& config) { frmFontSelector->SaveSettings(config); }

void TfrmPrefGridFont::Retranslate()
{
    TfrmPrefBasic::Retranslate();
    frmFontSelector->Retranslate();
}

TfrmPrefLocalisation::TfrmPrefLocalisation(QWidget* parent)
    : TfrmPrefBasic(parent)
{
    setObjectName("frmPrefLocalisation");
    QVBoxLayout* layout = FrameGroup(this, "gbLocalisation", "Localization");
    auto* row = new QFormLayout();
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName("cbLanguage");
    cbLanguage->setMinimumWidth(200);
    row->addRow("Language :", cbLanguage);
    layout->addLayout(row);
}

void TfrmPrefLocalisation::LoadSettings(TTavrikConfiguration& config)
{
    TLanguageCombo languages;
    FillLanguageCombo(languages, GlobalTranslationContainer().GetMessage(49), std::string(),
                      LanguageNameFromExt(config.GetLanguageISO()));
    cbLanguage->clear();
    for (const std::string& item : languages.Items)
        cbLanguage->addItem(AnsiToQString(item));
    cbLanguage->setCurrentIndex(languages.ItemIndex);
}

void TfrmPrefLocalisation::SaveSettings(TTavrikConfiguration& config)
{
    const std::string ext
        = cbLanguage->currentIndex() <= 0 ? std::string() : LanguageExtFromName(QStringToAnsi(cbLanguage->currentText()));
    if (!SameText(ext, config.GetLanguageISO()))
        config.SetLanguageISO(ext);
}

TfrmPrefConfirmation::TfrmPrefConfirmation(QWidget* parent)
    : TfrmPrefBasic(parent)
{
    setObjectName("frmPrefConfirmation");
    QVBoxLayout* layout = FrameGroup(this, "gbConfirmation", "Confirmations");
    cbQuitConfirmation = AddCheckBox(layout, "cbQuitConfirmation", "Confirm when closing application");
    cbDisconnectConfirmation = AddCheckBox(layout, "cbDisconnectConfirmation", "Confirm when disconnecting from host");
    auto* reset = new QHBoxLayout();
    labCancelConfMsg = new QLabel("Cancel message confirmation ", this);
    labCancelConfMsg->setObjectName("labCancelConfMsg");
    btResetSettings = new QPushButton("Reset settings", this);
    btResetSettings->setObjectName("btResetSettings");
    reset->addWidget(labCancelConfMsg);
    reset->addWidget(btResetSettings);
    reset->addStretch(1);
    layout->addLayout(reset);
    connect(btResetSettings, &QPushButton::clicked, this, [this] {
        if (ResetCancelConfirmations())
            btResetSettings->setEnabled(false);
    });
}

void TfrmPrefConfirmation::LoadSettings(TTavrikConfiguration& config)
{
    cbQuitConfirmation->setChecked(config.GetQuitConfirmation());
    cbDisconnectConfirmation->setChecked(config.GetDisconnectConfirmation());
}

void TfrmPrefConfirmation::SaveSettings(TTavrikConfiguration& config)
{
    config.SetQuitConfirmation(cbQuitConfirmation->isChecked());
    config.SetDisconnectConfirmation(cbDisconnectConfirmation->isChecked());
}

void TfrmPrefConfirmation::SetAppMode(TApplicationMode mode)
{
    cbQuitConfirmation->setVisible(IsManagerMode(mode));
}

TfrmPrefAutomatic::TfrmPrefAutomatic(TGlobalConfig& global, QWidget* parent)
    : TfrmPrefBasic(parent)
    , global_(global)
{
    setObjectName("frmPrefAutomatic");
    QVBoxLayout* layout = FrameGroup(this, "gbAutomatic", "Automatic behaviors");
    cbRecordLastProject = AddCheckBox(layout, "cbRecordLastProject", "Re-open the last project (auto launch)");
    cbRecordDesktop = AddCheckBox(layout, "cbRecordDesktop", "Remember desktop context");
    cbGetInfoAutoClose = AddCheckBox(layout, "cbGetInfoAutoClose", "Close \"Get Info\" window on success");
    cbReconnectAfterUpdate = AddCheckBox(layout, "cbReconnectAfterUpdate", "Reconnect to host after firmware update");
}

void TfrmPrefAutomatic::LoadSettings(TTavrikConfiguration& config)
{
    cbRecordLastProject->setChecked(global_.RecordLastProject);
    cbRecordDesktop->setChecked(global_.RecordDesktop);
    cbGetInfoAutoClose->setChecked(global_.GetInfoAutoClose);
    cbReconnectAfterUpdate->setChecked(config.GetReconnectAfterUpdate());
}

void TfrmPrefAutomatic::SaveSettings(TTavrikConfiguration& config)
{
    global_.RecordLastProject = cbRecordLastProject->isChecked();
    global_.RecordDesktop = cbRecordDesktop->isChecked();
    global_.GetInfoAutoClose = cbGetInfoAutoClose->isChecked();
    config.SetReconnectAfterUpdate(cbReconnectAfterUpdate->isChecked());
}

void TfrmPrefAutomatic::SetAppMode(TApplicationMode mode)
{
    for (QCheckBox* line : {cbRecordLastProject, cbRecordDesktop, cbGetInfoAutoClose})
        line->setVisible(!IsManagerMode(mode));
}

TfrmPrefObjectLdap::TfrmPrefObjectLdap(QWidget* parent)
    : TfrmPrefBasic(parent)
{
    setObjectName("frmPrefObjectLdap");
    QVBoxLayout* layout = FrameGroup(this, "gbObjectLdap", "User objects (LDAP)");
    auto* systematic = new QLabel("Systematically load user list", this);
    systematic->setObjectName("labSystematic");
    layout->addWidget(systematic);
    auto* sources = new QVBoxLayout();
    sources->setContentsMargins(16, 0, 0, 0);
    layout->addLayout(sources);
    cbInternalLdap = new QCheckBox("from &internal LDAP", this);
    cbInternalLdap->setObjectName("cbInternalLdap");
    cbExternalLdap = new QCheckBox("from e&xternal LDAP", this);
    cbExternalLdap->setObjectName("cbExternalLdap");
    sources->addWidget(cbInternalLdap);
    sources->addWidget(cbExternalLdap);
    cbHideBaseDn = AddCheckBox(layout, "cbHideBaseDn", "Do not display the &BaseDn part");
}

void TfrmPrefObjectLdap::LoadSettings(TTavrikConfiguration& config)
{
    cbInternalLdap->setChecked(!config.GetUsersConfirmIfInternalLdap());
    cbExternalLdap->setChecked(!config.GetUsersConfirmIfExternalLdap());
    cbHideBaseDn->setChecked(config.GetUsersHideBaseDn());
}

void TfrmPrefObjectLdap::SaveSettings(TTavrikConfiguration& config)
{
    config.SetUsersConfirmIfInternalLdap(!cbInternalLdap->isChecked());
    config.SetUsersConfirmIfExternalLdap(!cbExternalLdap->isChecked());
    config.SetUsersHideBaseDn(cbHideBaseDn->isChecked());
}

TfrmPrefObjectMisc::TfrmPrefObjectMisc(QWidget* parent)
    : TfrmPrefBasic(parent)
{
    setObjectName("frmPrefObjectMisc");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 0, 0);
    cbDynamicLoading = AddCheckBox(layout, "cbDynamicLoading", "&Preload objects on Manager connection");
}

void TfrmPrefObjectMisc::LoadSettings(TTavrikConfiguration& config) { cbDynamicLoading->setChecked(config.GetDynamicLoading()); }

void TfrmPrefObjectMisc::SaveSettings(TTavrikConfiguration& config) { config.SetDynamicLoading(cbDynamicLoading->isChecked()); }
