#pragma once

#include "crosspgui/common/BasicDialogWidget.h"

#include <QUrl>

class LinkLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

// The fields of the application settings: start-up behaviour, packet
// analyzer, report export, address-book file and miscellaneous options,
// loaded from the General and Report sections of monitor.cfg and saved on OK.
class SettingsFormWidget : public BasicDialogWidget {
    Q_OBJECT
public:
    SettingsFormWidget();

    void loadSettings();
    bool validate() override;
    // Also the only place where the knowledge-base address changes.
    void apply() override;

public slots:
    void on_tbPacketAnal_clicked();
    void on_tlReportDir_clicked();
    void on_toolButtonResetExportDir_clicked();
    void on_toolButtonChooseAddressBook_clicked();
    void on_toolButtonResetAddressBook_clicked();
    void on_pbDefaultOnlineHelp_clicked();
    void on_leOnlineHelpUrl_textChanged(const QString& text);
    void on_llOnlineHelpTest_pressed();

private:
    void buildForm();
    bool fails(QWidget* tab, QWidget* field, const QString& text);
    // Asks before a field gets its default; nothing when it holds it already.
    void resetField(QLineEdit* field, const QString& defaultValue, const QString& question);
    // The knowledge-base page of protocol alarm 10 under the typed address,
    // leaving the program's address as it is; empty for an invalid one.
    QUrl testPageUrl() const;

    QTabWidget* tabWidget = nullptr;
    QWidget* tabStartupBehavior = nullptr;
    QWidget* tabReport = nullptr;
    QWidget* tabAddressBook = nullptr;
    QWidget* tabMisc = nullptr;
    QRadioButton* rbDirectConn = nullptr;
    QRadioButton* rbDataSources = nullptr;
    QRadioButton* rbNone = nullptr;
    QLineEdit* lePacketAnal = nullptr;
    QLineEdit* lePacketAnalParams = nullptr;
    QLineEdit* leReportDir = nullptr;
    QSpinBox* sbLogEventLimit = nullptr;
    QCheckBox* cbOpenReport = nullptr;
    QGroupBox* gbExportFormat = nullptr;
    QRadioButton* rbPDFFormat = nullptr;
    QRadioButton* rbHTMLFormat = nullptr;
    QLineEdit* lineEditAddressBook = nullptr;
    QComboBox* cbLanguage = nullptr;
    QLineEdit* leOnlineHelpUrl = nullptr;
    LinkLabel* llOnlineHelpTest = nullptr;
    QCheckBox* cbSplashScreen = nullptr;
    QCheckBox* cbConsole = nullptr;
    QCheckBox* cbSystrayReduction = nullptr;

    QString initialLanguageName;
};
