#pragma once

// "Project options": information collection, alarm indicators and the
// configuration supervision of the open project.

#include "compo/CONFIGURATOR.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;
class TfrmConfSupervise;
class TProject;
class TTranslator;
class TZELModify;

class TforProjectOptions : public TforConfigurator {
    Q_OBJECT
public:
    TforProjectOptions(TProject& project, QWidget* owner = nullptr);

    QCheckBox* cbAutomaticGetInfos;
    QSpinBox* edInfosValue;
    QCheckBox* cbHideHint;
    QRadioButton* rbAlarmIndicagtorRealTime;
    QRadioButton* rbAlarmIndicagtorCumulated;
    QRadioButton* rbAlarmIndicagtorBoth;
    QCheckBox* cbShowAlarmIndicatorsIntopo;
    TfrmConfSupervise* frmConfSupervise;
    TZELModify* Modify;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void Fill();
    TProject& project_;
    bool filled_ = false;
};

// Shows the options of the project modally; true when they were confirmed.
bool ShowProjectOptions(TProject& project, QWidget* owner = nullptr);
