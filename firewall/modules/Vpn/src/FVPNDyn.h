#pragma once

// "IPSec VPN Tunnels configuration": the editor of one IPsec slot. The slot
// text lives in a working store; each page shows one tunnel, proposal or
// policy from it and commits its values back (checked first, then written
// in the slot's key order). Send checks the whole slot, sends the static
// keys of manual policies, then the slot.

#include "firewall/modules/Vpn/src/VPNObj.h"
#include "firewall/modules/Vpn/src/VpnCheck.h"
#include "firewall/modules/Vpn/src/VpnKeys.h"
#include "firewall/modules/Vpn/src/VpnSlot.h"
#include "firewall/modules/Vpn/src/ZelBTree.h"

#include "compo/BasicForm.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TFWObjectV2;
class TFWObjectV2Select;
class TFirewallSession;
class TZELKeyButton;
class TZELObjectBtn;
class TZelInfoZone;

// The trimmed upper-cased name is neither empty, "EMPTY" nor the word "empty"
// of the current language.
bool IsValidSlotFileName(const std::string& name);

class TVPNDynForm : public TforBasic {
    Q_OBJECT
public:
    TVPNDynForm(TFirewallSession* session, int slotNumber, QWidget* owner = nullptr);
    ~TVPNDynForm() override;

    // The slot text into the working and the loaded store.
    void LoadSlot(const TStringList& lines);
    void SetSlotInfo(const std::string& name, const std::string& comment);
    // The algorithm list, the templates, the static keys and the tree; false
    // (message shown) when the editor cannot be used.
    bool Prepare();

    bool LoadAlgorithmsAndTemplates();
    bool BuildTunnelTree();
    // The tree from the working store, nothing selected.
    void FillTree();

    void ShowTunnelPage(int n);
    bool CommitTunnelPage(int n);
    void ShowProposalPage(int n, int m);
    bool CommitProposalPage(int n, int m);
    void ShowPolicyPage(int n, int m);
    bool CommitPolicyPage(int n, int m);

    void WriteTunnelList();
    bool CheckAllTunnels();
    bool IsModified();
    void IsModified(bool& modified) override;
    // The send procedure of bOK.
    void bOKClick();
    // The slot's trusted authorities, the tunnel's own and its peer's
    // certificates, the appliance's pre-shared keys, and the tunnel's local end.
    void bSelectCertClick();
    void bPrivKeyClick();
    void Chooseacertificate1Click();
    void Nopeercertificate1Click();
    void zelBtnPskConfigurationClick();
    void bbLocalClick();
    // The tunnel's peer and a policy's traffic ends through the objects
    // window; the tunnel's picture follows its state.
    void bbPeerClick();
    void btPeerSrcClick(TZELObjectBtn* button);
    void cbTunnelStateClick();

    // How objects are chosen (the objects window by default).
    std::function<bool(TFWObjectV2Select&)> SelectObjects;

    // A new tunnel n from the wizard and its template; false when cancelled.
    bool AddTunnelFromWizard(int n);
    void AddProposal(QTreeWidgetItem* group, int n, const std::string& enc, const std::string& hash,
                     const std::string& dh, int m);
    void AddPolicy(QTreeWidgetItem* group, int n, const std::string& remote, const std::string& local, int lifetime,
                   const std::string& mode, const std::string& dh, const std::string& enc, const std::string& auth,
                   int m);
    // Each keeps the numbering consecutive: later sections, static keys and
    // captions move down by one.
    void DeleteTunnel(QTreeWidgetItem* node, int n);
    void DeleteProposal(QTreeWidgetItem* node, int n);
    void DeletePolicy(QTreeWidgetItem* node, int n);

    // Commits the page of the node being left; false keeps the selection.
    void TreeViewVPNChanging(QTreeWidgetItem* node, bool& allow);
    // Shows the selected node's page and sets the buttons under the tree.
    void TreeViewVPNChange();
    // The context menu's entries for the selected node.
    void PrepareTreeMenu();
    void btNewClick();
    void btDeleteClick();
    void PmforTreeViewDulpicateClick();
    void PmforTreeViewRenameClick();
    void sbUpClick();
    void sbDownClick();
    void CollapseallClick();
    void ExpandallClick();
    // Swaps the selected tunnel, proposal or policy with the one distance
    // places further.
    void MoveSelected(int distance);
    // An anonymous tunnel changes places with the last one when that one
    // has a named peer.
    void MoveAnonymousTunnelLast();
    // The Name of each tunnel section in order, up to the first empty one.
    static std::vector<std::string> TunnelNames(TBTreeSections& store);
    int AnonymousCount() const { return anonymousCount_; }
    // The key lengths a phase-2 grid's Strength cell offers for the
    // algorithm of that name; none for an unknown one.
    QStringList StrengthPickList(QTreeWidget* grid, const QString& algorithm) const;

    TBTreeSections& Working() { return working_; }
    TBTreeSections& Loaded() { return loaded_; }
    TStaticKeyConfig& StaticKeys() { return staticKeys_; }
    const TVpnAlgorithmTables& Algorithms() const { return algorithms_; }
    void SetShowMessages(bool value) { showMessages_ = value; }
    const std::string& FileName() const { return fileName_; }
    const std::string& Comment() const { return comment_; }

    // Top bar and bottom bar.
    QLineEdit* eFilename;
    QLineEdit* eComment;
    QPushButton* bSelectCert;
    QPushButton* bSlotProperties;
    QTreeWidget* TreeViewVPN;
    QPushButton *btNew, *btDelete, *sbUp, *sbDown;
    QMenu* PmforTreeView;
    QAction *PmforTreeViewAdd, *PmforTreeViewDelete, *PmforTreeViewDulpicate, *PmforTreeViewRename, *Collapseall,
        *Expandall;
    QStackedWidget* pcPages;
    QWidget *TsTunnel, *TsAuth, *TsPhase1, *TsKey, *TsPhase2, *TsAdvanced, *TsNull;

    // Tunnel page.
    QLabel* lbRealName;
    QComboBox* cbTunnel;
    QLabel* labManualKey;
    QLabel* lbPhase1Neg;
    QComboBox* cbNEG;
    QPushButton* bAdvanced;
    QGroupBox* gpCommonPSK_PKI;
    QGroupBox* gbPSK;
    QComboBox* cbIDType;
    QLineEdit* edIDParam;
    QPushButton* zelBtnPskConfiguration;
    QGroupBox* gbPKI;
    QPushButton* bPrivKey;
    QPushButton* bmPeerCert;
    QMenu* pmPeerCert;
    QAction* Chooseacertificate1;
    QAction* Nopeercertificate1;
    QGroupBox* gbLocalAndPeer;
    QPushButton* bbLocal;
    TZELObjectBtn* bbPeer;
    TZelInfoZone* ZelInfoPolicyNone;

    // Phase-1 information page.
    QGroupBox* gpSALife;
    QLineEdit* edLifetimeMin;
    QLabel* labHumanLifetimeMin;
    QGroupBox* gbPFS_Auth;
    QComboBox* cbPFS_Auth;

    // Proposal page.
    QComboBox *cbHashAlgo, *cbHashAlgoStr, *cbEncAlgo, *cbEncAlgoStr;
    QGroupBox* gbKeyGroup;
    QComboBox* cbKeyGroup;

    // Policy page.
    QTabWidget* pcPhase2;
    QWidget *ts_Phase2General, *ts_Phase2AuthAlgo, *ts_Phase2EncAlgo, *ts_Phase2Peer;
    QLabel* EproposalMethod;
    QStackedWidget* pcPhase2Gen;
    QWidget *tsPhase2PSK, *tsPhase2Manual;
    QComboBox* cbPFS;
    QSpinBox* edSALifeTime;
    QLabel* labSALifeTime;
    QComboBox *cbAuthManual, *cbAuthStrManual, *cbEncManual, *cbEncStrManual;
    TZELKeyButton *btKeyAuth, *btKeyEnc;
    QSpinBox *NeEsp, *edEsp_bidir;
    QCheckBox* cboxKeepAlive;
    QComboBox* cbKeepAlive;
    QTreeWidget *GrAuthentication, *grEncryption;
    QPushButton *sbHAUp, *sbHADown, *sbEAUp, *sbEADown;
    TZELObjectBtn *btPeerSrc, *btPeerDst;
    QComboBox* cbProto;

    // Advanced page.
    QCheckBox* cbTunnelState;
    QPushButton* bGeneral;
    QComboBox* cbCheckmode;
    QCheckBox *cbResponderOnly, *CbAdvancedMode;
    QGroupBox* gbCertificats;
    QCheckBox *cbSendCertificate, *cbCertificateRequest;
    QGroupBox* gbDpdSupport;
    QComboBox* cbDpdMode;
    QGroupBox* gbeDpdDatas;
    QSpinBox *udDpdDelay, *udDpdRetry, *udDpdMaxFail;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildTunnelPage();
    QWidget* BuildAuthPage();
    QWidget* BuildProposalPage();
    QWidget* BuildPolicyPage();
    QWidget* BuildAdvancedPage();
    void ShowPage(QWidget* page);

    // The handlers the pages rely on.
    void EnableIdentity(bool enabled);
    void cbTunnelChange();
    void cbNEGChange();
    void cbIDTypeChange();
    void cbDpdModeChange();
    void cbProtoChange();
    void cboxKeepAliveClick();
    void FillStrengths(QComboBox* algorithm, QComboBox* strengths, const std::vector<T_VPN_ALGO>& list);
    void cbAuthManualChange();
    void cbEncManualChange();
    void bSlotPropertiesClick();
    bool ChooseTunnelCertificate(uint8_t filter, std::string& name);

    void FillAuthenticationGrid(int n, int m);
    void FillEncryptionGrid(int n, int m);
    void FillManualPolicy(int n, int m);
    void FillGrid(QTreeWidget* grid, const std::string& list, const std::vector<T_VPN_ALGO>& algorithms);
    // The "On" rows as "id/strength" joined by ",".
    std::string GridList(QTreeWidget* grid, const std::vector<T_VPN_ALGO>& algorithms) const;
    bool GridHasOn(QTreeWidget* grid) const;
    bool GridOnStrengthsZero(QTreeWidget* grid) const;

    // An end of a tunnel or policy: the Any object, an object of the
    // session's model of one of the kinds, else only the caption.
    void ShowEnd(TZELObjectBtn* button, const std::string& value, bool hosts, bool networks, bool groups);
    std::string EndValue(TZELObjectBtn* button) const;
    bool ShowsAny(const QPushButton* button) const;
    bool EndKnown(TZELObjectBtn* button, bool networks);
    bool IsGroupObject(TZELObjectBtn* button) const;

    void Warn(int message, bool error = false);
    // Runs a write of the working slot; false, with the reason shown, when it
    // refuses a value the slot cannot keep (the slot then as it was).
    bool Written(const std::function<void()>& write);
    bool IsIke() const;
    bool IsNoenc() const;
    int PoliciesOf(int n) const;
    int ProposalsOf(int n) const;

    // Tree helpers: the tunnel number of a node's tunnel, its level, and
    // whether tunnel n negotiates its keys.
    int TunnelOf(QTreeWidgetItem* node) const;
    static int LevelOf(QTreeWidgetItem* node);
    bool IsIkeTunnel(int n);
    QTreeWidgetItem* TunnelNode(int n) const;
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, const std::string& caption, int picture);
    void SetTunnelPicture(QTreeWidgetItem* node, int picture);
    int TunnelPicture(int n);
    void SetSiblingButtons(QTreeWidgetItem* node);
    void NodeSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void TreeMouseUp(const QPoint& position);
    void ShowEmptyTree();
    void DeleteStaticKeys(int n, int m);
    std::string KeyName(const std::string& tunnel, int m, const char* suffix) const;
    // The node goes, its later siblings are retitled one number down and
    // the one taking its place is selected.
    void DropItemNode(QTreeWidgetItem* node, int message);
    void DuplicateTunnel(QTreeWidgetItem* node);
    void DuplicatePolicy(QTreeWidgetItem* node);
    bool CommitSelected(bool messages);
    // Detaches the tree's selection handlers while it lives.
    struct TTreeDetach {
        explicit TTreeDetach(TVPNDynForm& form);
        ~TTreeDetach();
        TVPNDynForm& Form;
        bool Was;
    };
    bool treeAttached_ = true;
    bool treeCollapsed_ = false;

    TFirewallSession* session_;
    int slotNumber_;
    std::string fileName_, comment_;
    TBTreeSections working_, loaded_, templates_;
    std::vector<std::string> templateNames_;
    std::vector<std::string> tunnelList_;
    TVpnAlgorithmTables algorithms_;
    TStaticKeyConfig staticKeys_;
    std::unique_ptr<TStaticKeyCmd> staticKeyCmd_;
    std::unique_ptr<TSessionVpnObjects> objects_;
    int anonymousCount_ = 0;
    int lastIdentityType_ = -1;
    bool loadFailed_ = false;
    bool showMessages_ = true;
};

// Opens the editor on the slot: slotNumber below 0 an empty editor, given
// lines instead of the appliance's slot; true once the slot was sent.
bool EditVpnSlot(TFirewallSession* session, int slotNumber, const TStringList* lines);
