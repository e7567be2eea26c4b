#pragma once

// The intrusion-prevention window: one appliance's engine profile by
// profile, with the alarms of each classification, the black, exclusion and
// white address lists and the port probes. The rubric tree on the left
// chooses the page; Send checks everything first, then sends only what
// differs from what the appliance holds, activates it, and restarts the
// appliance last when the data tracking changed and the administrator agrees.

#include "compo/CONFIGURATOR.h"
#include "firewall/modules/Zel/src/OZELCmd.h"
#include "firewall/modules/src/rules/OZEL.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "commonlib/FileSystemName.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class TFWObjectV2;
class TFWObjectV2Select;
class THelpManager;
class TTranslator;
class TZELModify;
class TZELObjectBtn;
class TPluginPropDataSource;
class TfraProfiles;

// The columns of the alarm grid, in their order; those ending in "_" are never shown.
enum TAlarmColumn {
    acCategory, acCategory_, acID, acAction, acSensible, acReaction, acDump, acLevel, acVerified, acMessage,
    acHelp_, acModify_, acReaction_, acCount_, acDuration_, acDescription_, acAlarmColumns
};
// The columns of the probe grid.
enum TProbeColumn { pcState, pcPort, pcProtocol, pcCategory, pcMsg };

class TforZelConfiguration : public TforConfigurator {
    Q_OBJECT
public:
    // The rights bits of the session level.
    static constexpr uint32_t kModifyRight = 0x1;
    static constexpr uint32_t kZelRight = 0x80000;

    explicit TforZelConfiguration(QWidget* owner = nullptr);
    ~TforZelConfiguration() override;

    // The exports' sequences. Launch: the profile of that number, else the
    // first; with a caller's config (kept by the caller) nothing global is uploaded.
    static bool Launch(TFirewallSession* session, int32_t profileNumber, OZEL::TZELConfig* config);
    // The window initialised, read and filled, not shown yet; none when that failed.
    static std::unique_ptr<TforZelConfiguration> Open(TFirewallSession* session, int32_t profileNumber,
                                                      OZEL::TZELConfig* config);
    static bool LaunchClient(QWidget* host, TFirewallSession* session);

    bool Initialize(TFirewallSession* session, OZEL::TZELConfig* config, int32_t profileNumber = -1);
    void FormFirstShow();
    bool ReloadProfile(TProfile* profile);
    void LoadControls(TProfile* profile);
    void SetEditingEnabled(bool enabled);
    void SetValidateButtonsEnabled(bool enabled);
    void ShowWorkInProgress(const std::string& text, int minimum, int position, int maximum);
    void UpdateWorkInProgress(int position);
    void HideWorkInProgress();
    // What one step of a sending did: nothing to send, sent, or refused by
    // the appliance (its text shown by the command layer).
    enum class TSendStep { Nothing, Sent, Refused };
    // The first refusal ends the sending: nothing after it is sent, nothing
    // is activated, the edits stay pending and the result is false.
    bool SendConfiguration(TProfile* profile);
    void bOKClick();
    void bApplyConfigClick();
    void bZelDefaultConfigClick();
    void bDefineDefaultProfilesClick();
    void bSignatureDefaultsClick();
    void ShowRubric(QTreeWidgetItem* node) override;

    // Alarms.
    void ShowAlarmClassification(int32_t number);
    void LoadClassificationAlarms(TProfile* profile);
    TSendStep SendAlarms(bool activate, TProfile* profile);
    void FillAlarmGrid();
    // The row's alarm as the grid holds it.
    OZEL::TAlarmProperty RowAlarm(int row) const;
    void SetSelectedAction(uint8_t action);
    void SetSelectedLevel(uint8_t level);
    void SetSelectedDump(bool dump);
    void SetSelectedVerified(uint8_t verified);
    void SetSelectedReaction(uint8_t reaction, int32_t duration, int32_t count);
    void ShowFocusedAlarmHelp();
    // The reaction dialog on the focused alarm; a change goes to every selected alarm.
    void EditFocusedReaction();
    void SetAlarmHelpCollapsed(bool collapsed);
    void ApplyAlarmTemplate(int templateIndex);

    // Address lists.
    void ShowAddressList(OZEL::TAddressListKind kind);
    void LoadAddressList(TProfile* profile);
    TSendStep SendAddressList(bool activate, TProfile* profile);
    void FillAddressListView();
    void AddAddressListEntry(TFWObjectV2* host, TFWObjectV2* peer);
    void bHostForAddressListClick();
    void bPeerHostForAddressListClick();
    void bAddrListAddClick();
    void bAddMultiHostsClick();
    void bAddrListRemoveClick();

    // Settings pages.
    void FillSettings();
    void CollectSettings();
    void cbEnableMssLimitClick();
    void tbPortScanChange();
    void cbDataTrackingClick();

    // Plugins: the "Plugins" node with one child per plugin while data
    // tracking is on; edits go straight into the model's plugins.
    void AddPluginNodes();
    void RemovePluginNodes();
    void RefreshPluginNodes();
    void ShowPlugin(OZEL::TPluginProperty* plugin);
    void LoadPluginOptions(OZEL::TPluginProperty* plugin);
    void cbStateClick();
    void cbAutoAttachClick();
    void bZELPluginDefaultConfigClick();
    // The buttons of the parameter editors, on a parameter of the shown plugin.
    void ChoosePluginServices(OZEL::TPluginParamItem& param);
    void ClearPluginServices(OZEL::TPluginParamItem& param);
    void EditPluginValue(OZEL::TPluginParamItem& param);
    void RefreshPluginGrid();
    OZEL::TPluginProperty* ShownPlugin() const { return shownPlugin_; }
    const std::vector<QTreeWidgetItem*>& PluginNodes() const { return pluginNodes_; }
    QTreeWidgetItem* PluginsNode() const { return nodePlugins_; }
    TPluginPropDataSource* PluginProperties() const { return pluginProperties_; }
    const OZEL::TSimpleList& CipherStrengths() const { return cipherStrengths_; }
    const OZEL::TSimpleList& DataLevels() const { return dataLevels_; }

    // Port probes.
    void FillProbeGrid();
    bool ValidateProbes();
    void CollectProbes();
    void btAddPortProbeClick();
    void btRemovePortProbeClick();
    void SetSelectedProbesState(bool on);
    void ToggleProbeState(QTreeWidgetItem* row);
    void bExportProbeClick();
    void bImportProbeClick();

    OZEL::TZELConfig& Config() { return *config_; }
    TZELCmd& Command() { return *command_; }
    TProfileList& Profiles() { return profiles_; }
    TProfile* CurrentProfile() const;
    int32_t ShownClassification() const { return shownClassification_; }
    bool AlarmsModified() const { return alarmsModified_; }
    OZEL::TAddressListKind ShownListKind() const { return shownListKind_; }
    bool RebootDone() const { return rebootDone_; }
    const std::vector<QTreeWidgetItem*>& ClassificationNodes() const { return classificationNodes_; }
    const std::vector<QTreeWidgetItem*>& ListNodes() const { return listNodes_; }

    // How the window asks for objects, files and a page in the help pane; the
    // objects database window, the file dialogs and the browser by default.
    std::function<bool(TFWObjectV2Select&)> SelectObjects;
    std::function<TPath(const TPath& defaultName)> ChooseExportFile;
    std::function<TPath()> ChooseImportFile;
    std::function<void(const std::string& address)> NavigateHelp;
    std::function<bool(TFirewallSession*)> RebootAppliance;
    std::function<bool(OZEL::TAlarmProperty&)> EditReaction;
    // The read-only data folder that holds "Documents/Alarms/<language>/" (with its trailing "/").
    TPath DataFolder;
    // The online knowledge base of the alarm pages, the "OnlineHelp" setting's default.
    static const char* const kDefaultOnlineHelp;

    TfraProfiles* fraProfiles;
    QPushButton* bApplyConfig;
    QWidget* panWorkInProgress;
    QLabel* htmlWorkInProgress;
    QWidget* panGauge;
    QWidget* gauge;

    QWidget* tsZELHelp;
    QLabel* htmlZELDescription;
    QPushButton* bZelDefaultConfig;
    QPushButton* bDefineDefaultProfiles;
    QWidget* tsGenericHelp;
    QLabel* htmlRootNodeHelp;
    QWidget* panPluginsDefaultConfig;
    QWidget* tsStatefulConnections;
    QCheckBox* cbHalfOpen;
    QCheckBox* cbReload;
    QCheckBox* cbDropConnexEndAuthPeriod;
    QCheckBox* cbEnableMssLimit;
    QSpinBox* NeMssLimit;
    QCheckBox* cbAdvancedTCPProtection;
    QTabWidget* pcConnections;
    QWidget* tsAdvancedTimeouts;
    QSpinBox* neTCPConnectionTimeout;
    QSpinBox* neUDPConnectionTimeOut;
    QSpinBox* neICMPTimeOut;
    QSpinBox* neSYNTimeOut;
    QSpinBox* neFINTimeOut;
    QSpinBox* neChildConnectionTimeout;
    QSpinBox* neClosedConnectionTimeout;
    QSpinBox* neFlushTimeOut;
    QSpinBox* neTCPSmallWindow;
    QGroupBox* gbFragmentState;
    QSpinBox* neFragLimit;
    QSpinBox* neFragmentTimeout;
    QSpinBox* neTranslationTimeout;
    QCheckBox* cbNatOrder;
    QCheckBox* cbLoadBalancingHost;
    QCheckBox* cbLoadBalancingConnection;
    QCheckBox* cbDataTracking;
    QCheckBox* cbPatternMatching;
    QLabel* labPortScanDetection;
    QSlider* tbPortScan;
    QLabel* lblPpsval;
    QCheckBox* cbAutoICMP;
    QCheckBox* cbRewrite;
    QWidget* tsStatefulFragments;
    QWidget* tsTranslation;
    QWidget* tsRouting;
    QWidget* tsAnalyse;
    QWidget* tsSignatures;
    QLabel* htmlSignatureHelp;
    QWidget* panSignatureAction;
    QPushButton* bSignatureDefaults;
    QWidget* tsPlugins;
    QCheckBox* cbState;
    QTextBrowser* htmlPluginHelp;
    QSplitter* splPlugins;
    QTabWidget* pcPlugins;
    QWidget* tsPluginOption;
    QWidget* tsPluginStandardProperties;
    QWidget* panPluginAutoAttach;
    QCheckBox* cbPluginAutoAttach;
    QCheckBox* cbPluginProbeClose;
    QWidget* panPluginLog;
    QCheckBox* cbPluginLog;
    QWidget* panPluginPassOnFail;
    QCheckBox* cbPluginExtendedVerification;
    QWidget* panPluginShoutcast;
    QCheckBox* cbPluginShoutcast;
    QWidget* panPluginWebdav;
    QCheckBox* cbPluginWebdav;
    QWidget* panPluginRFC775;
    QCheckBox* cbPluginRFC775;
    QWidget* panPluginSSLAuth;
    QCheckBox* cbPluginSSLAuth;
    QWidget* panPluginNoAuth;
    QCheckBox* cbPluginNoAuth;
    QWidget* panPluginKazaa;
    QCheckBox* cbPluginKazaa;
    QWidget* panPluginPropGrid;
    QTableView* cxPluginProperties;
    QPushButton* bZELPluginDefaultConfig;

    QWidget* tsAlarms;
    QTreeWidget* cxAlarm;
    QPushButton* bAlarmDefaultConfig;
    QMenu* pmAlarmDefaultConfig;
    QMenu* pmAlarmSelection;
    QMenu* menuMark;
    QWidget* panAlarmDetail;
    QLabel* labAlarmHelp;
    QTextBrowser* wbAlarmHelp;
    QLabel* llAlarmHelpIndex;

    QWidget* tsAddressList;
    TZELObjectBtn* bHostForAddressList;
    TZELObjectBtn* bPeerHostForAddressList;
    QPushButton* bAddrListAdd;
    QPushButton* bAddMultiHosts;
    QPushButton* bAddrListRemove;
    QWidget* panBlacklistAction;
    QWidget* panBypassWarning;
    QTreeWidget* vstAddressList;
    QLabel* panBlacklistCount;

    QWidget* TsPortProbe;
    QLabel* htmlProbeHelp;
    QTreeWidget* grZel;
    QPushButton* btAddPortProbe;
    QPushButton* btRemovePortProbe;
    QPushButton* bImportProbe;
    QPushButton* bExportProbe;
    QPushButton* bSelectionON;
    QPushButton* bSelectionOFF;

    TZELModify* ZELModify;
    TTranslator* ZelTranslator;

    void IsModified(bool& modified) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPages();
    void BuildSettingsPages();
    QCheckBox* AddCheck(QBoxLayout* layout, QWidget* parent, const char* name, const char* caption);
    // An edit of a bounded value with its caption and unit, one row of form.
    QSpinBox* AddSeconds(QFormLayout* form, QWidget* parent, const char* name, const char* caption, const char* unit,
                         int minimum, int maximum, int initial);
    static void SetRowVisible(QSpinBox* spin, bool visible);
    void ApplySettingsRules(bool first);
    QWidget* BuildAlarmPage();
    QWidget* BuildAddressListPage();
    QWidget* BuildProbePage();
    void BuildPluginPage();
    // A row of the options tab: its panel and its check box, which writes its field.
    QCheckBox* AddPluginOption(QWidget*& panel, const char* panelName, const char* name, const char* caption,
                               const std::function<void(bool checked)>& write);
    // The plugin of a plugin node; none for another node.
    OZEL::TPluginProperty* PluginOfNode(const QTreeWidgetItem* node) const;
    void SetPluginNodeImage(QTreeWidgetItem* node, const OZEL::TPluginProperty* plugin);
    std::string PluginHelp(const OZEL::TPluginProperty& plugin) const;
    void OpenPluginEditors();
    QWidget* AddPage(const char* name);
    void BuildRubricTree();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& text, int image);
    static void SetNodeImage(QTreeWidgetItem* node, int image);
    std::string Tr(const std::string& text) const;
    OZEL::TAddressListKind KindOfListNode(const QTreeWidgetItem* node) const;
    void RebuildListNodes();
    void RebuildStatefulNodes();
    void RebuildClassificationNodes();
    void ApplyCommandVersionRules(TProfile* profile);
    void ProfileChanging(TProfile* old, TProfile* profile, bool& accept);
    void ProfileReset(TProfile* profile);
    bool HasModifyRight() const;
    int32_t Version() const;
    bool FirstProfileSelected() const;
    // The selected rows of the alarm grid, in row order.
    std::vector<int> SelectedAlarmRows() const;
    void SetRowAlarm(int row, const OZEL::TAlarmProperty& alarm);
    void ApplyToSelectedAlarms(const std::function<void(int row)>& operation);
    std::string ReactionText(uint8_t reaction, int32_t duration, int32_t count) const;
    TPath LocalAlarmHelpFile(const OZEL::TAlarmProperty& alarm) const;
    void ProbeRowFromProbe(QTreeWidgetItem* row, const OZEL::TPortProbeProperty& probe);
    void PaintProbeRow(QTreeWidgetItem* row);
    void UpdateProbeButtons();
    void ChooseObject(TZELObjectBtn* button);
    std::unordered_set<std::string> AddressListKeys() const;
    // Adds the entry unless keys (those of the list) hold it already.
    void AddAddressListEntry(TFWObjectV2* host, TFWObjectV2* peer, std::unordered_set<std::string>& keys);
    void SaveLayouts();

    TFirewallSession* session_ = nullptr;
    OZEL::TZELConfig* config_ = nullptr;
    std::unique_ptr<OZEL::TZELConfig> ownedConfig_;
    std::unique_ptr<TZELCmd> command_;
    TProfileList profiles_;
    std::unique_ptr<THelpManager> helpManager_;
    std::string languageExtension_;
    bool dataTrackingAtLoad_ = false;
    int32_t shownClassification_ = -1;
    bool alarmsModified_ = false;
    bool helpCollapsed_ = true;
    bool showingHelp_ = false;
    OZEL::TAddressListKind shownListKind_ = 0;
    bool rebootDone_ = false;
    bool sendAllowed_ = false; // the session's rights let it send
    bool sending_ = false;
    bool filling_ = false;
    std::vector<QTreeWidgetItem*> alarmRows_; // in the model's order
    OZEL::TAlarmProperty focusedAlarm_;

    QTreeWidgetItem* nodeZel_ = nullptr;
    QTreeWidgetItem* nodeAlarms_ = nullptr;
    QTreeWidgetItem* nodeLists_ = nullptr;
    QTreeWidgetItem* nodeStateful_ = nullptr;
    QTreeWidgetItem* nodeTranslation_ = nullptr;
    QTreeWidgetItem* nodeRouting_ = nullptr;
    QTreeWidgetItem* nodeAnalysis_ = nullptr;
    QTreeWidgetItem* nodeProbe_ = nullptr;
    QTreeWidgetItem* nodePlugins_ = nullptr;
    QTreeWidgetItem* nodeSignature_ = nullptr;
    QTreeWidgetItem* nodeConnections_ = nullptr;
    QTreeWidgetItem* nodeFragments_ = nullptr;
    std::vector<QTreeWidgetItem*> listNodes_;
    std::vector<QTreeWidgetItem*> pluginNodes_;
    OZEL::TPluginProperty* shownPlugin_ = nullptr;
    OZEL::TSimpleList cipherStrengths_;
    OZEL::TSimpleList dataLevels_;
    TPluginPropDataSource* pluginProperties_ = nullptr;
    std::vector<QTreeWidgetItem*> classificationNodes_;
};
