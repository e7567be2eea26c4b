#pragma once

// The SSL VPN configuration window of one appliance: the portal's activation
// and its rule for users without a profile, the advanced settings, the web
// servers with their aliases, the full-access servers and the profiles. It
// edits the session's SSL VPN configuration in place; Send checks the whole
// configuration first, then sends only what differs from the appliance's
// state.

#include "compo/CONFIGURATOR.h"

#include "firewall/modules/XVpn/src/OXVpnCmd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;
class TButtonMenu;
class TClicLabel;
class TFirewallSession;
class TFWObjectV2;
class TFWObjectV2Select;
class TGroupBoxEx;
class TTavrikEdit;
class TTranslator;
class TZELBitBtn;
class TZELIPEdit;
class TZELObjectBtn;
class TZelInfoZone;

class TforXvpnConfiguration : public TforConfigurator {
    Q_OBJECT
public:
    static constexpr uint32_t kModifyRight = 0x1;
    // What a rubric node stands for.
    enum TNodeKind { nkGlobal, nkAdvanced, nkHttpServers, nkOtherServers, nkProfiles, nkHttpServer, nkOtherServer, nkProfile };

    explicit TforXvpnConfiguration(QWidget* owner = nullptr);
    ~TforXvpnConfiguration() override;

    // The export: checks the directory, reads and shows the configuration;
    // true when it closed after a successful Send.
    static bool XvpnConfiguration(TFirewallSession* session);

    void BindSession(TFirewallSession* session);
    bool LoadConfiguration();
    void StoreControls();
    bool ValidateConfiguration();
    bool SendConfiguration();
    void IsModified(bool& modified) override;
    void ShowRubric(QTreeWidgetItem* node) override;
    void bOKClick();

    void ShowHttpServer(TXVpnHttpServer& server);
    void ShowOtherServer(TXVpnOtherServer& server);
    void ShowProfile(TXVpnProfileProperty& profile);
    void AddAlias(const std::string& alias);
    void UpdateAliasButtons(bool enable);
    void RefreshAddMenu();
    void RefreshServerImages();
    void SelectNode(QTreeWidgetItem* node);

    // The add menu's presets.
    enum THttpPreset { hpPlain, hpOwa2003, hpOwa2007, hpOwa2003Premium, hpOwa2007Premium, hpLotus };
    void AddHttpServer(THttpPreset preset);
    void AddOtherServer(bool citrix);
    void AddProfile();
    void btDeleteClick();

    // Alias and object handlers of the pages.
    void bAddAliasClick();
    void bDeleteAliasClick();
    void AddHostIptoAliasClick();
    void ChooseObject(TZELObjectBtn* button, bool host);
    void zelBtnServerWhiteListClick();
    void neUrlChange();
    // The URL as the portal serves it: control characters, blanks and the
    // characters that mean something in a URL become "_", accented letters their base letter.
    static std::string FoldUrl(const std::string& text);

    TXVpnConfig& Config() { return *config_; }
    TXVpnCmd& Command() { return *command_; }
    TNodeKind KindOf(const QTreeWidgetItem* node) const;
    TXVpnHttpServer* SelectedHttpServer() const;
    TXVpnOtherServer* SelectedOtherServer() const;
    TXVpnProfileProperty* SelectedProfile() const;

    // The object selection (the objects module's window).
    std::function<bool(TFWObjectV2Select& request)> SelectObjects;

    QTreeWidgetItem* nodeGlobal;
    QTreeWidgetItem* nodeAdvanced;
    QTreeWidgetItem* nodeHttpServers;
    QTreeWidgetItem* nodeOtherServers;
    QTreeWidgetItem* nodeProfiles = nullptr;
    std::vector<QTreeWidgetItem*> HttpServerNodes, OtherServerNodes, ProfileNodes;

    TButtonMenu* btNew;
    QPushButton* btDelete;
    QMenu* pmAdd;
    QAction* miAddHttpServer;
    QAction* miAddHttpServerOWA;
    QAction* miAddHttpServerOWA2007;
    QAction* miAddHttpServerOWA2003Premium;
    QAction* miAddHttpServerOWA2007Premium;
    QAction* miAddHttpServerLotus;
    QAction* miAddOtherServer;
    QAction* miAddOtherServerCitrix;
    QAction* miAddProfile;

    // tsglobal
    QWidget* tsglobal;
    TZelInfoZone* stActivation;
    QCheckBox* cbServerHttp;
    QCheckBox* cbServerOther;
    QWidget* gbProfileInfo;
    QComboBox* cbXvpnAccessAction;
    QLabel* lblDefaultProfile;
    QComboBox* cbDefaultProfile;
    // tsGlobalAdvanced
    QWidget* tsGlobalAdvanced;
    QLineEdit* neHide;
    QLineEdit* neLogin;
    QCheckBox* cbSSLSupport;
    QCheckBox* cbDisableNegociateAndNtlm;
    QCheckBox* cbOwaCompatibility;
    QWidget* gbeStartStopAdvandedApplication;
    TTavrikEdit* neOnLaunchApplet;
    TTavrikEdit* neOnCloseApplet;
    TZELBitBtn* ZelBtnWizAppletLanching;
    TZELBitBtn* ZelBtnWizAppletClosing;
    QWidget* tsServerHttpInfo;
    QWidget* tsServerOtherInfo;
    QWidget* tsProfileInfo;
    // tsServerHttp
    QWidget* tsServerHttp;
    TTavrikEdit* neLink;
    QLabel* lblSslVpnport;
    QTableWidget* tdxAlias;
    QPushButton* bAdd;
    QPushButton* bDelete;
    TZELObjectBtn* ZelServerHttpHost;
    QMenu* pmHost;
    QAction* AddHostIptoAlias;
    TZELObjectBtn* ZelPortHttp;
    TTavrikEdit* neUrl;
    TClicLabel* lblUrlComplete;
    QCheckBox* cbHideServerFromPortal_Http;
    TGroupBoxEx* gbeActiveWhiteList;
    TZELBitBtn* zelBtnServerWhiteList;
    QCheckBox* cbServercbDisableNegociateAndNtlm;
    QCheckBox* cbServerOwaCompatibility;
    QCheckBox* cbServerOwaPremium;
    QCheckBox* cbServerLotus;
    // tsServerOther
    QWidget* tsServerOther;
    TZELIPEdit* neServerOtherListenningAdddress;
    TTavrikEdit* neServerOtherCPort;
    TZELObjectBtn* ZelServerOtherHost;
    TZELObjectBtn* zelPortOther;
    QCheckBox* cbCitrix;
    TTavrikEdit* neOnLaunchServer;
    TZELBitBtn* zelBtnServerOtherExternalApplication;
    // tsProfile
    QWidget* tsProfile;
    QListWidget* lvProfileHttpServers;
    QListWidget* lvProfileOtherServers;
    TTavrikEdit* neProfileComment;

private:
    void BuildFrame();
    void BuildGlobalPages();
    void BuildHttpPage();
    void BuildOtherPage();
    void BuildProfilePage();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& text, TNodeKind kind, int image);
    void AddHttpServerNode(int index, const TXVpnHttpServer& server);
    void AddOtherServerNode(int index, const TXVpnOtherServer& server);
    void AddProfileNode(int index, const TXVpnProfileProperty& profile);
    bool ReadAuthentication(bool& active, bool& externalOn);
    void UpdateDefaultProfileEnabling();
    void FillDefaultProfiles(const std::string& selected);
    void RefreshFullUrl();
    void SetWhiteListCaption();
    bool ValidObject(const std::string& name) const;
    int NodeIndex(const QTreeWidgetItem* node) const;
    std::string Msg(int number) const;
    int Version() const;
    bool CanModify() const;

    TFirewallSession* session_ = nullptr;
    TXVpnConfig* config_ = nullptr;
    std::unique_ptr<TXVpnCmd> command_;
    TTranslator* transXvpn;
    bool filling_ = false; // the pages are being filled: their change events write nothing
};
