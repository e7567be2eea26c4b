#pragma once

// The authentication setup of appliances with the older command set: the
// service, the allowed methods and the default one, each method's servers
// and keys, the durations, the web enrolment, the time-range policy with
// its calendar and the advanced switches; read when it opens, and what
// differs sent on Send. Keys are never shown: their edits start empty and a
// key is sent only when one was typed.

#include "compo/CONFIGURATOR.h"
#include "firewall/modules/src/model/OAuthentication.h"
#include "firewall/modules/Authentification/src/OAuthenticationCmd.h"
#include "firewall/modules/src/model/OCalendar.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidgetItem;
class TFirewallSession;
class TFWObjectV2;
class TFWObjectV2Select;
class TZELModify;
class TZELObjectBtn;

class TforAuthentication : public TforConfigurator {
    Q_OBJECT
public:
    TforAuthentication(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforAuthentication() override;

    // Reads the configuration (and what the other modules tell); false with
    // message 775 when it cannot be read.
    bool InitForm();
    // The checks of Send in their order; the first failure is shown on its
    // rubric and control.
    bool Validate();
    // The controls into the model, then what differs sent and activated.
    bool SaveAndUpload();
    const OAuthentication::TAuthProperties& Model() const { return model_; }
    bool CalendarsUsable() const { return calendarsUsable_; }
    // The rubric of a page.
    QTreeWidgetItem* RubricOf(QWidget* page) const;

    // Chooses objects for a button (the objects window of objectsmod).
    std::function<bool(TFWObjectV2Select& request)> SelectObjects;
    // Chooses the keytab file (a file dialog; empty when cancelled).
    std::function<TPath()> ChooseKeytab;

    QWidget* tsGlobal;
    QWidget* tsAdvancedGlobal;
    QWidget* tsAuthMethods;
    QWidget* tsSSL;
    QWidget* tsRadius;
    QWidget* tsRadiusBackupServer;
    QWidget* tsKerberos;
    QWidget* tsKerberosBackup;
    QWidget* tsSpnego;
    QWidget* tsNTLM;
    QWidget* tsNTLMBackup;
    QWidget* tsAdvancedMethod;

    QGroupBox* gbAuthenticationState;
    QSpinBox* udMinTime;
    QSpinBox* udMaxTime;
    QGroupBox* gbEnableWebEnrolment;
    QComboBox* cbWebEnrolment;
    QCheckBox* cbEnrolmentMail;
    QLabel* labMailDeactivated;
    QCheckBox* cbUseDns;
    QCheckBox* cbUpdatePassword;
    QCheckBox* cbAnonymised;
    QGroupBox* gbTimeRange;
    QComboBox* cbTimeRangeAction;
    QPushButton* bCalendar;
    QMenu* pmCalendars;
    QPushButton* bCalendarPreview;
    QCheckBox* cbAuthMethodLDAP;
    QCheckBox* cbAuthMethodSSL;
    QCheckBox* cbAuthMethodSRP;
    QCheckBox* cbAuthMethodRadius;
    QCheckBox* cbAuthMethodKerberos;
    QCheckBox* cbAuthMethodSpnego;
    QCheckBox* cbAuthMethodNTLM;
    QComboBox* cbDefaultMethod;
    QGroupBox* gbSSL;
    QSpinBox* edCrlPeriod;
    QGroupBox* gbRadius;
    TZELObjectBtn* butRadiusServer;
    TZELObjectBtn* butRadiusPort;
    QLineEdit* edSharedKey;
    QLineEdit* edSharedKeyConfirm;
    TZELObjectBtn* butRadiusBackupHost;
    TZELObjectBtn* butRadiusBackupPort;
    QLineEdit* ediRadiusBackupSharedKey;
    QLineEdit* ediRadiusBackupSharedKeyConfirm;
    QGroupBox* gbKerberos;
    TZELObjectBtn* butKerberosIp;
    TZELObjectBtn* butKerberosPort;
    QLineEdit* edKerberosDomain;
    TZELObjectBtn* butKerberosBackupHost;
    TZELObjectBtn* butKerberosBackupPort;
    QGroupBox* gbSpnego;
    QCheckBox* cbUserPriority;
    QLineEdit* edSpnegoPrincipal;
    QLineEdit* edSpnegoDomain;
    QLineEdit* edSpnegoKeytab;
    QPushButton* butSpnegoGetKeytabFile;
    QGroupBox* gbNTLM;
    TZELObjectBtn* butNTLMHostIp;
    QLineEdit* ediNTLMNetbiosServer;
    QLineEdit* ediNTLMNetbiosDomain;
    TZELObjectBtn* butNTLMBackupIp;
    QLineEdit* ediNTLMBackupServeNetbiosName;
    QCheckBox* cbRealBind;

protected:
    bool CloseQuery(int result) override;

private:
    QWidget* AddRubricPage(QTreeWidgetItem* parent, const char* rubric, const char* caption);
    void MakeGlobalPages();
    void MakeMethodPages();
    void MakeServerPages();
    void ReadConfiguration();
    void FillEnrolmentList();
    void BuildCalendarMenu();
    void ShowCalendar(const TCalendar* calendar);
    void CreateCalendar();
    void MethodsChanged();
    void EnableStates();
    void UpdateSendButton();
    void ChooseObject(TZELObjectBtn* button, uint32_t kinds, bool offerNone);
    void BackupServerChosen(TZELObjectBtn* server, TZELObjectBtn* port, const char* service);
    // Shows the message on the page's rubric with the control focused; false.
    bool Refuse(QWidget* page, QWidget* control, const std::string& message);
    bool HasModifyRight() const;
    // Each method's check box (LDAP standing for the plain method).
    std::array<std::pair<QCheckBox*, OAuthentication::TAuthenticationMethod>, 7> MethodBoxes() const;
    // The check box groups' states as loaded, which the change tracker does not follow.
    void StoreGroups();
    bool HasChanged();

    TFirewallSession* session_;
    OAuthentication::TZELCmdAuth command_;
    OAuthentication::TAuthProperties model_;
    TCalendarList calendars_;
    TZELModify* ZELModify;
    std::vector<std::pair<QGroupBox*, bool>> groups_;
    std::string calendar_;   // the chosen calendar's name; empty: none
    bool calendarChosen_ = false;
    bool calendarsUsable_ = true;
    bool mailActive_ = false;
    bool serviceState_ = false;
    bool loading_ = false;
};
