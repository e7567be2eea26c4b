#pragma once

// The objects database window of current-family appliances: one tree with a
// root row per kind of object and the objects below it, for choosing
// objects for another module (a selection request) or for browsing the
// database.

#include "firewall/modules/ObjectsDB/src/ObjectTree.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "compo/BasicForm.h"

#include <array>
#include <memory>
#include <set>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeView;
class TFirewallSession;
class TFWObjectsContainer;
class TImageList;
class TTranslator;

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

    QWidget* panFilterCommon;
    QWidget* panFilterDetails;
    QComboBox* cbObjectType;
    QLineEdit* eMainFilter;
    QComboBox* cbGlobalLocal;
    QPushButton* bAdvancedFilters;
    QPushButton* bApplyFilter;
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
    QWidget* panUserAtHost;
    QLineEdit* edUser;
    QLineEdit* edHost;
    QWidget* panOperators;
    std::array<QToolButton*, 4> bOperators{};
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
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
    void RefreshFromControl();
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

    TFirewallSession* session_;
    TFWObjectV2Select& request_;
    TObjectFilterEvent filter_;
    bool openOnDoubleClick_;
    TFWObjectTypes objectTypes_ = 0;
    bool editorMode_ = false;
    bool fullEdition_ = false;
    std::array<TFWObjectsContainer*, fwoANY + 1> containers_{};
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
    // The display context of a refresh: names (upper-cased) never shown, names to select.
    std::set<std::string> hiddenObjects_;
    std::vector<std::string> selectedObjects_;
    bool refreshing_ = false;
};
