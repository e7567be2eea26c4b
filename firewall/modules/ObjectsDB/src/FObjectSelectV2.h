#pragma once

// The objects database window of current-family appliances: one tree with a
// root row per kind of object and the objects below it, for choosing
// objects for another module (a selection request) or for browsing the
// database.

#include "firewall/modules/ObjectsDB/src/ObjectTree.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "compo/BasicForm.h"

#include "commonlib/FileSystemName.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeView;
class TFirewallSession;
class TFWHostV2;
class TFWUserV2;
class TFWObjectsContainer;
class TImageList;
class TTranslator;

// Session levels the window's modes and commands depend on.
inline constexpr uint32_t kLevelModify = 0x1, kLevelUser = 0x40, kLevelObject = 0x100, kLevelCkObject = 0x10000;
// The kinds in the order of the roots' fills and of the New menu.
inline constexpr TFWObjectType kObjectKindOrder[] = {fwoUSER,    fwoHOST,         fwoRANGE,     fwoNETWORK, fwoPROTOCOL,
                                                     fwoSERVICE, fwoSERVICEGROUP, fwoUSERGROUP, fwoGROUP};

// The 16-pixel pictures of the objects (four per kind, then "none" and
// "any"), indexed as the objects' ImageIndex.
TImageList* ObjectPictures(QObject* owner);

class TforObjectSelectV2 : public TforBasic {
    Q_OBJECT
public:
    // The session and the request are borrowed for the window's life.
    TforObjectSelectV2(TFirewallSession* session, TObjectFilterEvent filter, TFWObjectV2Select& request,
                       bool openOnDoubleClick, QWidget* owner = nullptr);
    ~TforObjectSelectV2() override;

    // Runs the window; true for a confirming close, the choice then in the request.
    bool Execute();
    // The chosen rows into the request (after a confirming close).
    void CollectSelection();
    // Rebuilds the rows from the containers with the filters of the top panel.
    void RefreshDisplay(QObject* trigger);

    // The creation wizard of a kind: a new object when object comes in null
    // (given back on success), else that object edited; true on success.
    using TWizardRunner = std::function<bool(TFWObjectType kind, TFWObjectV2*& object)>;
    // The kinds offered get the New items and Modify; without wizards the
    // window creates and modifies nothing.
    void SetWizards(TFWObjectTypes kinds, TWizardRunner run);
    // The user edit dialog: (user, read-only, preset method, authentication
    // cleared) -> confirmed; and the user group wizard with its first member.
    using TUserEditor = std::function<bool(TFWUserV2& user, bool readOnly, uint8_t presetMethod, bool noAuthentication)>;
    using TUserGroupWizard = std::function<bool(TFWObjectV2*& group, TFWUserV2& member)>;
    void SetUserForms(TUserEditor edit, TUserGroupWizard groupWizard);

    // The editing commands.
    void miNewClick(TFWObjectType kind);
    void miModifyClick();
    // A copy of the focused user, completed in the user edit dialog.
    void miDuplicateClick();
    void miDeleteClick();
    void miCheckClick();
    void bExportClick();
    // The objects import wizard, then the objects read back from the appliance.
    void bImportClick();
    // The manual hosts selected, or every manual host of the window, get the
    // address of their name; saved when the window closes.
    void miIPResolveClick();
    void bIPResolveClick();
    // Adds the selected objects to an existing group (host, service or user group).
    void AddToGroup(TFWObjectV2& group);
    // Changes the object with its kind's wizard (the rights and the kind allowing).
    void ModifyObject(TFWObjectV2& object);
    // Creates a host or service group with its wizard, then adds the selected objects to it.
    void AddToNewGroup(TFWObjectType kind);
    // The enabled state of the editing buttons and menu items.
    void UpdateButtons();
    // The rights test for deleting and changing an object.
    bool ObjectCanBeDeleted(TFWObjectV2* object) const;
    // Something was committed: the activation is sent at close.
    bool Modified() const { return modified_; }
    // Where the export writes; a test sets it in place of the save dialog.
    std::function<TPath()> ChooseExportFile;

    QWidget* panFilterCommon;
    QWidget* panFilterDetails;
    QComboBox* cbObjectType;
    QLineEdit* eMainFilter;
    QComboBox* cbGlobalLocal;
    QPushButton* bAdvancedFilters;
    QPushButton* bApplyFilter;
    // The detail filters of the chosen kind (FObjectSelectV2Filters.cpp).
    QStackedWidget* pcFilterFields;
    QWidget *tsFilterHost, *tsFilterNetwork, *tsFilterProtocol, *tsFilterRange, *tsFilterService, *tsFilterUser,
        *tsFilterServiceGroup, *tsFilterGroup;
    QLineEdit *eHostAddress, *eHostMacAddress, *eHostComment;
    QComboBox *cbHostResolveType, *cbHostHostType;
    QCheckBox* cbHideDummyHosts;
    QLineEdit *eNetworkAddress, *eNetworkNetmask, *eNetworkComment;
    QCheckBox* cbHideDummyNetworks;
    QLineEdit *eProtocolNetmask, *eProtocolComment;
    QLineEdit *eRangeStartIP, *eRangeEndIP, *eRangeComment;
    QCheckBox* cbHideDummyRanges;
    QLineEdit *eServicePluginName, *eServicePort, *eServicePortHigh, *eServiceComment;
    QComboBox *cbServiceProtocol, *cbServiceRangeDisplay;
    QTabWidget* pcUserFilterChoice;
    QWidget *tsUserName, *tsUserRights, *tsUserAccess;
    QRadioButton *rbUserName, *rbUserCn, *rbUserId;
    std::array<QPushButton*, 9> bUserNameFilters{};
    QRadioButton *rbBaseRight, *rbModifyRight, *rbOtherRight;
    QComboBox* cbOtherRights;
    QRadioButton *rbAccessPPTP, *rbAccessSSLVPN, *rbAccessIPSec;
    QLineEdit *eContainsNames, *eNotContainsNames;
    QTreeView* vstObjectDB;
    QWidget* panEditors;
    QPushButton* bmNew;
    QPushButton* bModify;
    QPushButton* bDelete;
    QPushButton* bDuplicate;
    QPushButton* bIPResolve;
    QPushButton* bImport;
    QPushButton* bExport;
    QPushButton* bCheck;
    QMenu* pmEditors = nullptr;
    QMenu* miNew = nullptr;
    QMenu* miAddTo = nullptr;
    QMenu* miAddToGroups = nullptr;
    QMenu* miAddToServiceGroups = nullptr;
    QMenu* miAddToUserGroups = nullptr;
    QWidget* panUserAtHost;
    QLineEdit* edUser;
    QLineEdit* edHost;
    QWidget* panOperators;
    std::array<QToolButton*, 4> bOperators{};
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using TNode = TObjectTreeModel::TNode;

    void BuildControls();
    // The tree's column captions in the current language.
    void TranslateColumns();
    void BindContainers();
    void FillObjectTypes();
    void LockControls();
    void UnlockControls();
    TFWObjectType ChosenKind() const;
    bool Shows(TFWObjectType kind) const;

    // The filters (FObjectSelectV2Filters.cpp).
    void BuildFilterDetails();
    // Every filter edit: "(" and ")" refused, Enter applies.
    void FilterEdit(QLineEdit* edit);
    void cbObjectTypeChange();
    void PrepareDetailPage(TFWObjectType kind);
    void bAdvancedFiltersClick();
    void bUserNameFilterClick(int button);
    void UpdateFilterControls();
    bool DetailsShown() const;
    bool HidesDummies(const QCheckBox* box) const;
    void ApplyFilters(TFWObjectType kind);
    void LoadUsers();
    void FillKind(TFWObjectType kind, TNode& root);
    void AddPseudoRows(TNode& root);
    void AddObjectRow(TNode& root, TFWObjectV2& object);
    bool IsShown(TFWObjectV2& object) const;
    TObjectNodeData RowOf(TFWObjectV2& object) const;
    std::vector<TObjectNodeData> MemberRows(const TNode& group) const;
    std::string UserName(const std::string& name) const;
    std::string RootValue(const TNode& root) const;

    // The refresh of Apply, of a kind change and of a root's double click.
    void RefreshFromControl(QObject* trigger = nullptr);
    void TreeClicked(const QModelIndex& index);
    void TreeDoubleClicked(const QModelIndex& index);
    void CurrentRowChanged(const QModelIndex& current);
    void SelectionChanged();
    void SortClicked(int column);
    bool SingleRowTest() const;
    void UpdateConfirmButton();
    void bOKClick();
    void OperatorClick(int op);
    void ShowOperators();

    // The editing commands (FObjectSelectV2Edit.cpp).
    void BuildEditors();
    // The kind's wizard under the control lock; false without wizards.
    bool RunWizard(TFWObjectType kind, TFWObjectV2*& object);
    bool NewAllowed() const;
    TFWObjectV2* FocusedObject() const;
    // The selected rows in the order of the tree.
    std::vector<const TNode*> SelectedNodes() const;
    void pmEditorsPopup();
    void RemoveMembers(const std::vector<std::pair<TFWObjectV2*, TFWObjectV2*>>& pairs);
    void DeleteObjects(std::vector<TFWObjectV2*> objects);
    struct TDeleteQuestions;
    bool DeleteOne(TFWObjectV2& object, bool force, TDeleteQuestions& questions);
    bool RemoveFromFamilyGroups(TFWObjectV2& object);
    void RefreshChosenKinds();
    void ResolveHosts(const std::vector<TFWHostV2*>& hosts);
    void FormClose();

    TWizardRunner wizards_;
    TUserEditor userEditor_;
    TUserGroupWizard userGroupWizard_;
    TFWObjectTypes wizardKinds_ = 0;
    bool modified_ = false;
    bool saveNeeded_ = false;

    TFirewallSession* session_;
    TFWObjectV2Select& request_;
    TObjectFilterEvent filter_;
    bool openOnDoubleClick_;
    TFWObjectTypes objectTypes_ = 0;
    bool editorMode_ = false;
    bool fullEdition_ = false;
    std::array<TFWObjectsContainer*, fwoANY + 1> containers_{};
    // The kinds none of whose lists could be read: shown as not loaded.
    std::array<bool, fwoANY + 1> unread_{};
    TObjectTreeModel* model_;
    TImageList* kindImages_;
    TImageList* columnImages_;
    int currentOperator_ = -1; // none pressed
    TFWObjectType shownKind_ = fwoNONE;
    TColor rootColor_, evenColor_;
    bool hideBaseDn_ = true;
    bool confirmGeneralRequests_ = false;
    bool usersLoaded_ = false, lastGeneralRequest_ = false, suppressUsersLoad_ = false;
    int lockCount_ = 0;
    QWidget* lockFocus_ = nullptr;
    bool shown_ = false;
    bool advancedFilters_ = false; // the detail panel is asked for
    // The display context of a refresh: names (upper-cased) never shown, names to select.
    std::set<std::string> hiddenObjects_;
    std::vector<std::string> selectedObjects_;
    bool refreshing_ = false;
};
