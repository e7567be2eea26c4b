#pragma once

// The simple pages of the preferences: the application mode at start, the
// grids' font, the language, the confirmations, the automatic behaviors and
// the options of the objects database.

#include "console/dialogs/frPrefBasic.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TGlobalConfig;

class TfrmPrefExtension : public TfrmPrefBasic {
    Q_OBJECT
public:
    TfrmPrefExtension(TGlobalConfig& global, QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;
    // Hidden in every mode: the file association is not made on this platform.
    void SetAppMode(TApplicationMode mode) override;

    QCheckBox* cbRegisterExtension;

private:
    TGlobalConfig& global_;
};

class TfrmPrefAppMode : public TfrmPrefBasic {
    Q_OBJECT
public:
    TfrmPrefAppMode(TGlobalConfig& global, QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;
    void SetAppMode(TApplicationMode mode) override;
    void Retranslate() override;

    QComboBox* cbDefaultMode;

private:
    void FillModes();
    TGlobalConfig& global_;
};

class TfrmPrefFontSelector : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefFontSelector(QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;

    // Selects the font with exactly that name when it is installed; else changes nothing.
    void SelectFont(const QString& name);
    QString FontName() const;

    QFontComboBox* cbFontName;
    QSpinBox* edFontSize;
    QLabel* panSample;

private:
    void UpdateSample();
};

class TfrmPrefGridFont : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefGridFont(QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;
    void Retranslate() override;

    TfrmPrefFontSelector* frmFontSelector;
};

class TfrmPrefLocalisation : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefLocalisation(QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;

    QComboBox* cbLanguage;
};

class TfrmPrefConfirmation : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefConfirmation(QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;
    void SetAppMode(TApplicationMode mode) override;

    QCheckBox* cbQuitConfirmation;
    QCheckBox* cbDisconnectConfirmation;
    QLabel* labCancelConfMsg;
    QPushButton* btResetSettings;
};

class TfrmPrefAutomatic : public TfrmPrefBasic {
    Q_OBJECT
public:
    TfrmPrefAutomatic(TGlobalConfig& global, QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;
    void SetAppMode(TApplicationMode mode) override;

    QCheckBox* cbRecordLastProject;
    QCheckBox* cbRecordDesktop;
    QCheckBox* cbGetInfoAutoClose;
    QCheckBox* cbReconnectAfterUpdate;

private:
    TGlobalConfig& global_;
};

class TfrmPrefObjectLdap : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefObjectLdap(QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;

    QCheckBox* cbInternalLdap;
    QCheckBox* cbExternalLdap;
    QCheckBox* cbHideBaseDn;
};

class TfrmPrefObjectMisc : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefObjectMisc(QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;

    QCheckBox* cbDynamicLoading;
};
