#pragma once

// The vulnerability-management window: the service's state and event
// lifetime, the profiles with their rules, and the objects analysed (each
// with its profile) or left out. OK checks the profile names and the
// objects' profiles, then sends only what changed and activates it.

#include "compo/CONFIGURATOR.h"

#include "firewall/modules/PVM/src/ORvaCmd.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QHeaderView;
class QAbstractItemModel;
class QTableView;
class QTableWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TExcludedHostsDataSource;
class TFWObjectV2Select;
class TIncludedHostsDataSource;
class TProfilesDataSource;
class TProfilesVulnsDataSource;

class TforRvaConfiguration : public TforConfigurator {
    Q_OBJECT
public:
    // The rights bits of the session level.
    static constexpr uint32_t kModifyRight = 0x1;
    static constexpr uint32_t kPvmRight = 0x100000;

    explicit TforRvaConfiguration(QWidget* owner = nullptr);
    ~TforRvaConfiguration() override;

    // Reads the configuration and opens the window; true when it closed with OK.
    static bool PVMConfiguration(TFirewallSession* session);

    // False (the window stays unfilled) when the reading failed.
    bool Load(TFirewallSession* session);
    bool Validate();
    bool Save();
    void bOKClick();
    void IsModified(bool& modified) override;
    void ShowRubric(QTreeWidgetItem* node) override;

    static bool ValidateProfileName(const std::string& name);

    // Profiles.
    void AddProfileToView(const TRvaProfile& profile);
    void ShowProfile(int index);
    void btProfileAddClick();
    void BtProfileDeleteClick();
    void BtProfileDuplicateClick();
    void RenameProfile(int index, const QString& typed);

    // Rules of the shown profile.
    void btProfileNewLineClick();
    void btProfileDeleteLineClick();
    void btProfileClearLinesClick();
    void MoveRule(int delta);
    void ChooseRuleVulnerabilities(int record);

    // Objects.
    void btNewIncludedHostClick();
    void btNewExcludedHostClick();
    void MoveIncludedHost(int delta);
    // The object selection for host, network and group objects, pre-filled
    // with the object named name when the session's object list has one;
    // true with the chosen object's qualified name in name.
    bool ChooseObject(std::string& name);
    // Runs an object selection (by default the objects module's window).
    std::function<bool(TFWObjectV2Select& request)> SelectObjects;

    TRvaConfigutation& Config() { return config_; }
    TRvaCmd* Command() const { return command_.get(); }
    QTreeWidgetItem* ProfileNode(int index) const { return profileNodes_.at(size_t(index)); }

    QWidget* tsGeneral;
    QWidget* tsProfileInformation;
    QWidget* tsProfileConfiguration;
    QWidget* tsHostsInfo;
    QWidget* tsExcludedHost;
    QCheckBox* gbeState;
    QSpinBox* udTimeOut;
    QTableView* GridIncludedHostTableView;
    QTableView* GridExcludedHostTableView;
    QTableWidget* GridProfileListTableView;
    QTableView* cxTvProfiles;
    QTableView* cxTvProfileRules;
    QPushButton* btNewIncludedHost;
    QPushButton* btDeleteIIncludedHost;
    QPushButton* btClearIncludedHosts;
    QPushButton* btUpLineIncludedHost;
    QPushButton* btDownLineIncludedHost;
    QPushButton* btNewExcludedHost;
    QPushButton* btDeleteExcludedHost;
    QPushButton* btClearExcludedHosts;
    QPushButton* btProfileAdd;
    QPushButton* BtProfileDelete;
    QPushButton* BtProfileDuplicate;
    QPushButton* btProfileNewLine;
    QPushButton* btProfileDeleteLine;
    QPushButton* btProfileClearLines;
    QPushButton* btProfileUpLine;
    QPushButton* btProfileDownLine;

    // The lists of the rule cells' editors, filled by FillEditors.
    QStringList ModeItems, StateItems, FamilyItems, WhereItems, TargetItems, SeverityItems, LevelItems, MailItems;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The grids whose column layouts are kept, with the names they are kept under.
    std::vector<std::pair<QHeaderView*, const char*>> KeptLayouts() const;
    bool layoutsRestored_ = false;

    QWidget* AddPage(const char* name);
    void BuildPages();
    // A button under a list: where it is kept, its name, caption and click.
    struct TListButton {
        QPushButton** button;
        const char* name;
        const char* caption;
        std::function<void()> clicked;
    };
    // The buttons in a row at the left of the page's next line.
    void AddButtonRow(QVBoxLayout* page, std::initializer_list<TListButton> buttons);
    void FillEditors();
    void LoadMailGroups();
    void RefreshProfileGrid();
    void RuleEdited(const QModelIndex& index);
    void UpdateButtons();
    void SelectRow(QTableView* view, int row);
    int FocusedRow(QTableView* view) const;
    // Deletes the row of the view's current cell, if any, from its list.
    void RemoveFocusedRow(QTableView* view, QAbstractItemModel* list);

    TFirewallSession* session_ = nullptr;
    std::unique_ptr<TRvaCmd> command_;
    TRvaConfigutation config_;
    TIncludedHostsDataSource* included_ = nullptr;
    TExcludedHostsDataSource* excluded_ = nullptr;
    TProfilesDataSource* rules_ = nullptr;
    TProfilesVulnsDataSource* ruleVulns_ = nullptr;
    QTreeWidgetItem* nodeGeneral_ = nullptr;
    QTreeWidgetItem* nodeProfiles_ = nullptr;
    QTreeWidgetItem* nodeIncluded_ = nullptr;
    QTreeWidgetItem* nodeExcluded_ = nullptr;
    std::vector<QTreeWidgetItem*> profileNodes_;
    bool rewriting_ = false; // the window writes the profile grid itself
};
