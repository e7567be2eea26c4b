#pragma once

// What the proxy protocol windows share: the window of one protocol's
// profiles (profile bar, switch, reset and the change question), the
// antivirus page, the bandwidth editor, the external proxy buttons and the
// objects the buttons and grid rows show (placeholders for stored names that
// no object of the base carries belong to the window and are freed when
// replaced).

#include "compo/CONFIGURATOR.h"
#include "compo/GroupBoxEx.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/StringList.h"

#include <QStyledItemDelegate>

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTreeWidget;
class TFirewallSession;
class TProfile;
class TProfileList;
struct TProxyCommandRow;
class TProxyMailProperty;
class TTavrikEdit;
class TZELModify;
class TZELObjectBtn;
class TfraProfiles;

// The session right that allows changes.
inline constexpr uint32_t kProxyModifyRight = 0x1;
// The object kinds the proxy windows choose from.
inline constexpr TSelectKinds kHostChoice = skHosts;                  // 4
inline constexpr TSelectKinds kHostOrGroupChoice = skHosts | skGroups; // 516
inline constexpr TSelectKinds kServiceChoice = skTcpServices;        // 32

// A bandwidth in bit/s as the editor shows it: 0 shows 10 Mbit/s; whole
// megabits show in Mbit/s, the rest in Kbit/s.
struct TQosShown {
    int64_t Value = 10;
    bool Mbit = true;
    bool operator==(const TQosShown&) const = default;
};
TQosShown QosShownOf(int64_t bandwidth);
// The bandwidth in bit/s of a shown value; 0 when the limit is off.
int64_t QosStoredOf(bool enabled, int64_t value, bool mbit);

// A size limit in kilobytes as the window shows it: off (0) shows 2048 Kb;
// whole multiples of 1024 above 1023 show in Mb.
struct TSizeLimitShown {
    bool Limited = false;
    int64_t Value = 2048;
    bool Mb = false;
    bool operator==(const TSizeLimitShown&) const = default;
};
TSizeLimitShown SizeLimitShownOf(int64_t kilobytes);
int64_t SizeLimitStoredOf(bool limited, int64_t value, bool mb);

// The objects shown on the buttons and in the grid rows of one window.
class TProxyObjects {
public:
    explicit TProxyObjects(TFirewallSession* session) : session_(session) {}
    TProxyObjects(const TProxyObjects&) = delete;
    TProxyObjects& operator=(const TProxyObjects&) = delete;

    // The object of that qualified name among the kinds; when none and
    // placeholderKind is a host or a service, a placeholder of that kind
    // (owned here) for a non-empty name; else none.
    TFWObjectV2* Find(const std::string& name, TFWObjectTypes kinds, TFWObjectType placeholderKind);
    // Frees the object when it is a placeholder of this window; objects of the
    // base are never freed.
    void Release(TFWObjectV2* object);
    bool Owns(const TFWObjectV2* object) const;
    int PlaceholderCount() const { return static_cast<int>(placeholders_.size()); }

    // The button's object released, then object shown.
    void Show(TZELObjectBtn* button, TFWObjectV2* object);
    // Runs the request through SelectObjects; true when the user confirmed.
    bool Select(TFWObjectV2Select& request);
    // A choice of one object of kinds with the button's object pre-selected;
    // when confirmed the old object is released and the first chosen shown.
    bool Choose(TZELObjectBtn* button, TSelectKinds kinds);

    // How objects are chosen: the objects module's selection by default.
    std::function<bool(TFWObjectV2Select&)> SelectObjects;

private:
    TFirewallSession* session_;
    std::vector<std::unique_ptr<TFWObjectV2>> placeholders_;
};

// The numbered message in the current language.
std::string MessageText(int number);
// A group enabled with enabled, its content only while it is also checked.
void EnableGroupContent(QWidget* group, bool enabled, bool checked);

// The qualified name of the button's object; empty without one.
std::string ObjectNameOf(const TZELObjectBtn* button);
// A rubric node of the form's tree and its page (rubric i selects page i).
QWidget* AddProxyPage(TforConfigurator& form, const char* name, const char* node);
// A named label (the translator reaches it by its name); wrap: an information text on several lines.
QLabel* ProxyLabel(const char* name, const char* caption, QWidget* parent, bool wrap = false);
// A group box with a check box in its caption.
TGroupBoxEx* CheckGroup(const char* name, const char* caption, QWidget* parent);

// Paints a grid's cells striped; disabled grids in the inactive-caption colour.
class TStripedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The antivirus settings of one profile as the page edits them.
struct TProxyAvSettings {
    bool CheckVirus = false;
    uint8_t OnInfectedPolicy = 0;
    uint8_t OnFailedPolicy = 0;
    uint8_t PostprocessingPolicy = 0;
    int32_t Percent = 10;
    int32_t MaxSize = 0;
};
template <class Property>
TProxyAvSettings AvSettingsOf(const Property& p)
{
    return { p.CheckVirus, p.OnInfectedPolicy, p.OnFailedPolicy, p.PostprocessingPolicy, p.GetSizePercent(),
        p.MaxSize };
}
// The infected-file policy is stored only from command version 7.
template <class Property>
void StoreAvSettings(const TProxyAvSettings& s, bool version7, Property& p)
{
    p.CheckVirus = s.CheckVirus;
    if (version7)
        p.OnInfectedPolicy = s.OnInfectedPolicy;
    p.OnFailedPolicy = s.OnFailedPolicy;
    p.PostprocessingPolicy = s.PostprocessingPolicy;
    p.SetSizePercent(s.Percent);
}

// The antivirus page: virus check, the policies, the share of the analysis
// space per file (or mail) and the warning when the engine is off.
class TProxyAntivirusPage : public QWidget {
    Q_OBJECT
public:
    // perItemMessage: the message of the share label ("%d%% for each file").
    TProxyAntivirusPage(int perItemMessage, QWidget* parent);

    void Show(const TProxyAvSettings& settings, bool version7);
    TProxyAvSettings Stored() const;
    void Enable(bool proxyOn, bool version7);
    void UpdatePostProcessingLabels();
    // The warning shows while the engine is not on.
    void SetEngineOn(bool on);

    QCheckBox* cbCheckForVirus;
    TGroupBoxEx* gbBehavior;
    QComboBox* cbInfectedFileDetected;
    QComboBox* cbAnalysePolicy;
    QSlider* tbPostProcessing;
    QProgressBar* pbPostProcessing;
    QComboBox* cbLimitExceededBehavior;
    QLabel* labPostProcessing;
    QLabel* labPostProcAvailable;
    QLabel* labExceededLimitMax;
    QWidget* panAvState;

private:
    int perItemMessage_;
    int32_t maxSize_ = 0;
};

// The bandwidth editor: a check group with the value and its unit. The
// change tracker knows the group by its own class, so the editor holds it.
class TProxyQosEditor {
public:
    explicit TProxyQosEditor(QWidget* parent);

    // Shows a bandwidth as it stands, with the bounds and label of its unit
    // (the bounds apply to what the user types).
    void Show(int64_t bandwidth, bool enabled);
    int64_t Stored() const;
    // The bounds and label of the chosen unit.
    void ApplyUnit();
    // ApplyUnit, then the value corrected into the bounds.
    void UpdateQosUnit();
    // While the limit is on: the whole text is a number, within the unit's
    // bounds once the user edited it.
    bool Valid() const;
    bool Checked() const;

    TGroupBoxEx* gbQos;
    TTavrikEdit* ediQOS;
    QComboBox* cbUnity;
    QLabel* labQos;

private:
    struct TShown {
        int64_t Bandwidth = 0;
        bool Enabled = false;
        QString Text;
        int Unit = -1;
    } shown_;
};

// The external proxy: a check group with the host and the port buttons.
class TProxyExternalProxy {
public:
    TProxyExternalProxy(const char* portCaption, QWidget* parent);

    // Host and port names onto their fields, each only when its button holds
    // an object; the host cleared when the group is not checked.
    void Store(std::string& host, std::string& port) const;
    bool Checked() const;

    TGroupBoxEx* gbExternalProxy;
    TZELObjectBtn* btExternalProxyObjectHost;
    TZELObjectBtn* btExternalProxyObjectService;
};

// Authorization codes of the mail proxies' commands: 0 "Pass", 1 "Filter", 2 "Block".
const char* AuthorizationWord(int code);
// "Pass" 0, "Filter" 1 (without regard to case), any other word 2.
int AuthorizationCode(const std::string& word);

// The words of the authorization codes, by code.
using TAuthorizationWords = std::array<const char*, 3>;
inline constexpr TAuthorizationWords kMailAuthorizations { "Pass", "Filter", "Block" };
inline constexpr TAuthorizationWords kFtpAuthorizations { "Block", "Filter", "Pass" };

// One row of a command grid.
struct TCommandGridRow {
    std::string Command;
    int Code = 0;
    std::string Description;
};

// The authorization grid of a proxy's commands: one row per command with its
// authorization and description, a "Change all" choice and a legend.
class TProxyCommandGrid : public QWidget {
    Q_OBJECT
public:
    TProxyCommandGrid(const TAuthorizationWords& words, bool translatedDescriptions, bool changeAll, QWidget* parent);

    void ShowRows(const std::vector<TCommandGridRow>& rows);
    // Command and code of every row, in order.
    std::vector<std::pair<std::string, int>> Rows() const;
    // The mail form: one row per command of rows, its authorization from the
    // "<command>=<word>" lines; back as such lines in row order.
    void Show(const TProxyCommandRow* rows, int count, const TStringList& cmdList);
    TStringList Stored() const;
    int Authorization(int row) const;
    void SetAuthorization(int row, int code);
    // Rows of these commands carry a warning mark beside their name.
    void SetWarnedCommands(std::vector<std::string> commands);
    bool Warned(int row) const;
    // Asks 1696; yes gives every row the code.
    void ChangeAll(int code);

    QTreeWidget* dxtlGenericCommand;
    QComboBox* dxieChangeAll;
    QLabel* labPass;
    QLabel* labPassButAnalyse;
    QLabel* labBlock;

private:
    QString Word(int code) const;

    TAuthorizationWords words_;
    bool translated_;
    std::vector<std::string> warned_;
};

// How a server list behaves: the mail proxies' by default.
struct TServerListRules {
    int MaxCount = 50;                        // 0: no limit
    bool AddSeveral = true;                   // Add takes every chosen host, else the first
    bool AskBeforeEmpty = true;               // Empty List asks 1697 first
    TSelectKinds ModifyKinds = kHostChoice;   // the kinds Modify chooses from
};

// A list of authorized (or bypassed) hosts: a check group with the hosts and
// the buttons Add, Modify, Delete and Empty List.
class TProxyServerList : public QObject {
    Q_OBJECT
public:
    TProxyServerList(TProxyObjects& objects, const TServerListRules& rules, const char* name, const char* caption,
        QWidget* parent);

    // The hosts looked up by name (placeholders for unknown names).
    void Show(const TStringList& names, bool state);
    void Store(TStringList& names, bool& state) const;
    // Releases the rows' objects and empties the grid.
    void Clear();
    int Count() const;
    TFWObjectV2* ObjectAt(int row) const;
    void UpdateServerButtons();
    void Add();
    void Modify();
    void Delete();
    void Empty();
    bool Checked() const;

    // Whether the proxy is on (the buttons follow it).
    bool ProxyOn = false;

    TGroupBoxEx* gbAcceptServerList;
    QTreeWidget* tlAuthorizedServerList;
    QPushButton* bAdd;
    QPushButton* bModify;
    QPushButton* bDelete;
    QPushButton* bEmpty;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddRow(TFWObjectV2* host, int at);
    std::vector<TFWObjectV2*> Listed(int except) const;

    TProxyObjects& objects_;
    TServerListRules rules_;
};

// The extra commands a proxy lets through: a list with Add (button or
// Insert), Modify (button, double click or Enter) and Delete (button or the
// Delete key, asked with 920).
class TProxyExtraCommands : public QWidget {
    Q_OBJECT
public:
    // accept: the typed text made into the command as listed (adding: a new
    // one), or false with the reason shown.
    using TAccept = std::function<bool(std::string& text, bool adding)>;
    TProxyExtraCommands(const TAccept& accept, QWidget* parent);

    void Show(const TStringList& commands);
    TStringList Stored() const;
    void Add();
    void Modify();
    void Delete();
    // Add while the proxy is on; Modify and Delete while a row is focused too.
    void UpdateExtraButtons(bool proxyOn);

    // The text typed (false: cancelled); an input box (908, 909) by default.
    std::function<bool(std::string& text)> AskExtraCommand;
    // A new command already listed (without regard to case) focuses its row.
    bool FocusListed = false;

    QTreeWidget* tlExtraCmdList;
    QPushButton* bAddExtra;
    QPushButton* bModifyExtra;
    QPushButton* bDeleteExtra;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TAccept accept_;
    bool proxyOn_ = false;
};

// The base of the HTTP, SMTP and POP3 windows: the profile bar above the
// rubrics, the move from one profile to another (checked and stored when
// the screen changed), the reset of a profile and the change question.
class TforProxyProfiles : public TforConfigurator {
    Q_OBJECT
public:
    // profiles: the caller's (borrowed), or none: read by load and owned.
    TforProxyProfiles(TFirewallSession* session, TProfileList* profiles,
        const std::function<bool(TProfileList&)>& load, QWidget* owner);
    ~TforProxyProfiles() override;

    // Checked and stored when the screen changed, then the new profile shown.
    virtual void ProfileChanging(TProfile* old, TProfile* profile, bool& accept);
    // OK: checks, asks and sends the window's settings; true when everything
    // was sent and accepted.
    virtual bool SendData() = 0;
    void ResetProfile(TProfile* profile);
    void IsModified(bool& modified) override;
    bool ProfilesSwitched() const { return profilesSwitched_; }
    TProfile* CurrentProfile() const;
    bool CanModify() const;

    TfraProfiles* fraProfiles;
    TZELModify* ZELModify;

protected:
    // Shows the profile's settings; ends with the tracker storing the screen.
    virtual void UpdateControls(TProfile* profile) = 0;
    virtual void GetControlsData(TProfile* profile) = 0;
    virtual bool VerifyControlsData() = 0;
    // Resets the profile on the appliance and reads it again.
    virtual bool ResetOnAppliance(TProfile* profile) = 0;
    // OK sends the settings, a refused send keeping the window open.
    bool CloseQuery(int result) override;
    // Called once the derived window is built: rubric node i shows picture i
    // of the shared pictures rubricGlyphs, the window is translated and the bar
    // shows the list.
    void SetUpProfiles(std::span<const uint16_t> rubricGlyphs);
    // OK and the reset button follow the modify right; the tracker stores the screen.
    void ShownProfile();
    // Selects the rubric, shows the text, focuses the control; false.
    bool Fault(int rubric, QWidget* focus, const std::string& text, uint8_t kind);
    // Runs run under the session's wait window with the message, hidden with
    // force afterwards in every case; run's result.
    bool Waiting(int message, const std::function<bool()>& run);
    // OK: nothing changed closes with Abort (false); otherwise checked, asked
    // with question and sent under the wait window. False keeps the window open.
    bool SendConfirmed(const std::string& question, const std::function<bool()>& send);
    // The dialog counts as changed from now on, so that OK sends.
    void MarkProfilesSwitched() { profilesSwitched_ = true; }

    TFirewallSession* Session;
    TProfileList* Profiles;
    // The profile whose settings the screen shows or last stored.
    TProfile* current_ = nullptr;
    // True while UpdateControls fills the screen: the controls' changes are not edits.
    bool showing_ = false;

private:
    std::unique_ptr<TProfileList> ownedProfiles_;
    bool profilesSwitched_ = false;
};

// The base of the SMTP and POP3 windows: the pages both edit (the proxy's
// switch, the banner and spam options, the antivirus, the external proxy,
// the command grid, the authorized servers and the QoS), each page made by
// the derived window in its own order, shown from and stored into a mail
// profile's settings.
class TforProxyMail : public TforProxyProfiles {
    Q_OBJECT
public:
    TforProxyMail(TFirewallSession* session, TProfileList* profiles, const std::function<bool(TProfileList&)>& load,
        QWidget* owner);
    ~TforProxyMail() override;

    TProxyObjects& Objects() { return objects_; }

    QGroupBox* gbMiscOptions = nullptr;
    QCheckBox* cbWelcomeMsgFiltered = nullptr;
    QCheckBox* cbCheckSpam = nullptr;
    TProxyAntivirusPage* AntivirusPage = nullptr;
    std::unique_ptr<TProxyExternalProxy> ExternalProxy;
    TProxyCommandGrid* Commands = nullptr;
    TProxyServerList* Servers = nullptr;
    std::unique_ptr<TProxyQosEditor> Qos;

protected:
    // The pages, in the order the window calls them.
    QWidget* AddGlobalPage(const char* switchName, const char* switchCaption, const char* bannerCaption);
    QWidget* AddAntivirusPage(const char* name);
    QWidget* AddExternalProxyPage(const char* name);
    QWidget* AddCommandsPage(const char* node, const char* caption, bool translated);
    QWidget* AddServersPage(const char* node, TSelectKinds modifyKinds);
    QWidget* AddAdvancedPage();
    // After the pages: the enabled states follow the switches, the buttons choose objects.
    void ConnectPages(const std::function<void()>& refresh);

    QCheckBox* ProxySwitch() const { return proxySwitch_; }
    bool Version7() const;
    void ReleaseShownObjects();
    // The shared settings of p (with the proxy's state) onto the pages.
    void ShowMail(const TProxyMailProperty& p, bool state, const TProxyCommandRow* rows, int count);
    void StoreMail(TProxyMailProperty& p) const;
    // The pages enabled as the proxy's switch and their own boxes stand.
    void EnableMail();
    // While the proxy is on: the external proxy's host and service, the QoS value.
    bool VerifyMail(int qosRubric);

private:
    TProxyObjects objects_;
    QCheckBox* proxySwitch_ = nullptr;
};
