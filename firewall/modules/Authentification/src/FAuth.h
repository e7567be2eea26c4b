#pragma once

// The authentication window of appliances with the current command set: the
// global switches, the servers of the outside methods, the certificates of
// the web portal and of certificate authentication, and per interface
// category (internal, external) the web enrolment, durations, methods,
// password policy, time range and session options. Read when it opens; on
// Send the input is checked, written into the model and what differs from
// the appliance's state is sent and activated. Keys are never shown: their
// edits start empty and a key is taken only once one was typed.

#include "compo/CONFIGURATOR.h"
#include "firewall/modules/src/model/OAuth.h"
#include "firewall/modules/Authentification/src/OAuthCmd.h"
#include "firewall/modules/src/model/OCalendar.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TFWObjectV2Select;
class TGroupBoxEx;
class TTranslator;
class TZELModify;
class TZELObjectBtn;

// The window could not start: the configuration could not be read.
class EforAuth : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The controls of one interface category's three pages.
struct TAuthCategoryControls {
    int Category = 0;   // 0 internal, 1 external
    QCheckBox* State = nullptr;   // on the Global page
    QWidget* Page = nullptr;
    QWidget* MethodsPage = nullptr;
    QWidget* AdvancedPage = nullptr;
    // The category's page
    TGroupBoxEx* gbEnableWebEnrolment = nullptr;
    QComboBox* cbEnrolmentWeb = nullptr;
    QWidget* panMailgroup = nullptr;
    QComboBox* cbMailgroup = nullptr;
    QWidget* panReportByMail = nullptr;
    QCheckBox* cbReportWebEnrolByMail = nullptr;
    QLabel* labMailSendingDeactivated = nullptr;
    QSpinBox* udMinAuthDur = nullptr;
    QSpinBox* udMaxAuthDur = nullptr;
    QSpinBox* udSSOAuthTime = nullptr;
    QGroupBox* gbPublishPac = nullptr;
    QCheckBox* cbPublishPackFile = nullptr;
    // Available methods
    QCheckBox* cbAuthMethodLdap = nullptr;
    QCheckBox* cbAuthMethodSSL = nullptr;
    QCheckBox* cbAuthMethodSSLTransparent = nullptr;
    QCheckBox* cbAuthMethodSRP = nullptr;
    QCheckBox* cbAuthMethodRadius = nullptr;
    QCheckBox* cbAuthMethodKerberos = nullptr;
    QCheckBox* cbAuthMethodSpnego = nullptr;
    QCheckBox* cbAuthMethodNTLM = nullptr;
    QComboBox* cbDefautlAuthMethod = nullptr;
    QComboBox* cbSSORedirectlAuthMethod = nullptr;
    // Advanced
    QRadioButton* rbUPNeverChange = nullptr;
    QRadioButton* rbUPCanChange = nullptr;
    QRadioButton* rbUPMustChange = nullptr;
    QSpinBox* udUserPwdDelay = nullptr;
    QGroupBox* gbTimeRange = nullptr;
    QComboBox* cbTimeRangeAction = nullptr;
    QPushButton* butCalendar = nullptr;
    QMenu* pmCalendar = nullptr;
    QPushButton* butCalendarPreview = nullptr;
    QGroupBox* gbSession = nullptr;
    QCheckBox* cbMultiUser = nullptr;
    QComboBox* cbUserCookie = nullptr;
    QCheckBox* cbOnlyOneLogin = nullptr;
    const TCalendar* Calendar = nullptr;   // the calendar chosen (the button's tag)
    std::string TitleTimeRange;            // the time range group's own caption
};

class TforAuth : public TforConfigurator {
    Q_OBJECT
public:
    // Reads the configuration; EforAuth (after message 2021) when it cannot be read.
    TforAuth(TFirewallSession* session, QWidget* owner = nullptr);
    ~TforAuth() override;

    // None: the configuration read from the appliance; else a copy of source.
    // Then the model shown in the controls.
    void LoadFromModel(const OAuth::TAuth* source);
    // The controls checked and written into the model; false with the
    // message shown on the offending rubric and control.
    bool SaveToModel();
    void IsModified(bool& modified) override;

    void FillEnrolmentLists();
    void FillTimeRangeActions();
    void LoadCalendars();
    void FillCookieLists(const OAuth::TAuth* source);
    void SetDefaultMethods(TAuthCategoryControls& c);
    void SetProxyRedirectMethods(TAuthCategoryControls& c);
    void UpdateControlsState();
    bool IsLdapInstalled();
    // The value whose translated text equals text, letter case ignored; else fallback.
    OAuth::TAuthMethod MethodFromText(const std::string& text, OAuth::TAuthMethod fallback) const;
    OAuth::TRedirectMethod RedirectFromText(const std::string& text, OAuth::TRedirectMethod fallback) const;
    OAuth::TEnrolmentType EnrolmentFromText(const std::string& text, OAuth::TEnrolmentType fallback) const;
    // The calendar chosen for a category (none clears it).
    void ChooseCalendar(TAuthCategoryControls& c, const TCalendar* calendar);
    // The rubric of a page index.
    QTreeWidgetItem* Rubric(int index) const;

    const OAuth::TAuth& Model() const { return *Auth; }
    const TCalendarList& CalendarList() const { return *Calendars; }
    bool CalendarHasChanged() const { return CalendarChanged; }

    // The choices that open other windows, replaceable by a host.
    std::function<bool(TFWObjectV2Select& request)> SelectObjects;
    // A certificate (kind 1 with its private key, 4 an authority): true with its name.
    std::function<bool(int32_t kind, std::string& name)> ChooseCertificate;
    std::function<bool(TCalendar& calendar)> AddCalendar;
    std::function<TPath()> ChooseKeytab;
    std::function<TPath()> ChoosePacFile;
    // Runs the wizard on a fresh model; true when it set the appliance up.
    std::function<bool(OAuth::TAuth& auth)> RunWizard;
    // Shows the downloaded proxy auto-configuration file.
    std::function<void(const TPath& file)> ShowPac;

    TAuthCategoryControls Int, Ext;

    QWidget* tsGlobal;
    QWidget* tsSSL;
    QWidget* tsRadius;
    QWidget* tsNTLM;
    QWidget* tsKerberos;
    QWidget* tsSPNEGO;
    QWidget* tsWebPortal;
    QWidget* tsGlobalAdvanced;
    QCheckBox* cbInternalAuthState;
    QCheckBox* cbExternalAuthState;
    QPushButton* bLDAPWizard;
    QLineEdit* ediSSLCRLTimeout;
    QTreeWidget* tlTrustedCA;
    TZELObjectBtn* butRadiusServer;
    TZELObjectBtn* butRadiusPort;
    QLineEdit* ediRadiusSharedKey;
    QLineEdit* ediRadiusConfirmSharedKey;
    TZELObjectBtn* butRadiusBackupServer;
    TZELObjectBtn* butRadiusBackupPort;
    QLineEdit* ediRadiusBackupSharedKey;
    QLineEdit* ediRadiusBackupSharedKeyConfirm;
    QLineEdit* ediNTLMNetbiosDomain;
    TZELObjectBtn* butNTLMHost;
    QLineEdit* ediNTLMNetbiosServer;
    TZELObjectBtn* butNTLMBackupHost;
    QLineEdit* ediNTLMBackupServeNetbiosName;
    QLineEdit* ediKerberosDomain;
    TZELObjectBtn* butKerberosHost;
    TZELObjectBtn* butKerberosPort;
    TZELObjectBtn* butKerberosBackupHost;
    TZELObjectBtn* butKerberosBackupPort;
    QLineEdit* ediSpnegoPrincipal;
    QLineEdit* ediSpnegoDomaineName;
    QLineEdit* ediSpnegoKeytab;
    QPushButton* butSpnegoGetKeytabFile;
    QCheckBox* cbWebPortalAnonymous;
    QPushButton* bPrivKey;
    QPushButton* butClearWebPortalPrivateKey;
    QTreeWidget* tlWebPortalCAChainList;
    QLineEdit* neSelectPack;
    QPushButton* ZelBtnSelectPac;
    QPushButton* BitBtnViewPacFile;
    QCheckBox* cbAdvancedUseDNS;
    QCheckBox* cbAdvancedUserPriority;
    QCheckBox* cbAdvancedLdapRealBind;

protected:
    bool CloseQuery(int result) override;

private:
    QWidget* AddPage(QTreeWidgetItem* parent, const char* name, const char* caption);
    void MakeGlobalPages();
    QWidget* MakeCAList(QWidget* parent, const char* name, QTreeWidget*& list);
    void MakeCategoryPages(TAuthCategoryControls& c, const char* tag, const char* title);
    void LoadCategory(TAuthCategoryControls& c, const OAuth::TInterface& i);
    bool SaveCategory(TAuthCategoryControls& c, OAuth::TInterface& i, int advancedNode);
    void BuildCalendarMenu(TAuthCategoryControls& c);
    void CreateCalendar(TAuthCategoryControls& c);
    void DisableTimeRanges(int message);
    void UpdateCategoryState(TAuthCategoryControls& c);
    void ChooseObject(TZELObjectBtn* button, uint32_t kinds, bool offerNone);
    void AddCA(QTreeWidget* list);
    void ModifyCA(QTreeWidget* list);
    void DeleteCA(QTreeWidget* list);
    void EmptyCAList(QTreeWidget* list);
    void ViewPacFile();
    void StartWizard();
    bool Refuse(int node, QWidget* control, int message);
    // A display text of the lists in the current language (section "Authentication" unless plain).
    QString Shown(const char* text, bool plain = false) const;
    bool HasModifyRight() const;

    TFirewallSession* Session;
    std::unique_ptr<OAuth::TZELAuthCmd> Cmd;
    std::unique_ptr<OAuth::TAuth> Auth;
    std::unique_ptr<TCalendarList> Calendars;
    bool LdapStateKnown = false;
    bool LdapInstalled = false;
    bool MailSendingActive = false;
    bool CalendarChanged = false;
    bool TimeRangesUsable = true;   // the directory answers: calendars can be chosen
    // A key (or its confirmation) was typed since the window showed the model.
    bool radiusKeyTyped_ = false;
    bool radiusBackupKeyTyped_ = false;
    TZELModify* ZELModify;
    TTranslator* Translator;
};
