#pragma once

// The URL group editor of current appliances (the modifiable groups and
// their patterns, the provider's static groups shown read-only, the
// web-filter provider, import and export of group files) and the choice of
// one group for a rule.

#include "compo/BasicForm.h"
#include "firewall/modules/src/rules/OUrl.h"

#include "commonlib/FileSystemName.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;

class TdlgUrlGroupsEdit : public TforBasic {
    Q_OBJECT
public:
    // olderFirmware: the groups of the oldest firmware (no provider and no
    // static groups; a group file holds the patterns of one group).
    explicit TdlgUrlGroupsEdit(TFirewallSession* session, QWidget* owner = nullptr, bool olderFirmware = false);
    ~TdlgUrlGroupsEdit() override;

    // Reads the provider (command set above 3) and every group under the
    // wait window; false when the groups cannot be read.
    bool Load();
    // Loaded and shown; true when it closed with OK.
    static bool Execute(TFirewallSession* session, bool olderFirmware = false);

    void IsModified(bool& modified) override;
    // The groups as the grid holds them: empty modifiable groups and empty
    // patterns left out, static groups as read.
    void RebuildGroups(TUrlGroupConfig& groups);

    void bNewGroupClick();
    void bNewUrlClick();
    void bRemoveClick();
    void bRemoveAllClick();
    void bImportClick();
    void bExportClick();
    bool bSendClick();

    // The files of import and export (by default the file dialogs); empty: cancelled.
    std::function<TPath()> ChooseImportFile, ChooseExportFile;

    QTreeWidget* grURLGroups;
    QLabel* aizProvider;
    QWidget* panProvider;
    QComboBox* cbUrlList;
    QLabel* labProviderChange;
    QPushButton *bNewGroup, *bRemove, *bRemoveAll, *bNewUrl, *bImport, *bExport;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    QTreeWidgetItem* AddGroupRow(const TUrlGroup& group, bool isStatic);
    QTreeWidgetItem* AddUrlRow(QTreeWidgetItem* group, const std::string& pattern);
    QTreeWidgetItem* FocusedGroup() const;
    void UpdateButtons();
    bool SendProvider(const std::string& base);
    void OfferSlotReactivation();
    bool ImportFile(const TPath& file);
    // The older firmware's group file: every line a pattern of the focused
    // group (a new one named after the file when none is focused).
    bool ImportPatterns(const TPath& file);
    // The lines of a file, or false (shown) when it cannot be read or a line
    // holds a control character.
    static bool ReadTextFile(const TPath& file, TStringList& lines);
    void WriteExport(const std::string& text);

    friend class TUrlGroupCellEditor;
    // A typed or imported name checked against the other groups: false (message 203) when taken.
    bool AcceptGroupName(QTreeWidgetItem* row, std::string& name);

    TFirewallSession* session_;
    TUrlGroupConfig groups_;
    TUrlGroupConfig reference_;
    std::vector<std::unique_ptr<TUrlGroup>> staticGroups_;
    std::string provider_;   // as shown, read at start
    bool olderFirmware_;
    bool shown_ = false;
};

class TforUrlGroupSelect : public TforBasic {
    Q_OBJECT
public:
    struct TFilter {
        bool AddAny = false;
        bool ShowStatic = false;
        int32_t MinPatterns = 0;
        int32_t MaxPatterns = -1;   // -1: no maximum
        // The groups of the oldest firmware (all of them, "<Any>" first).
        bool OlderFirmware = false;
    };
    TforUrlGroupSelect(TFirewallSession* session, const TFilter& filter, QWidget* owner = nullptr);

    bool Load();
    // The chosen group's name ("Any" for "<Any>"); empty without a focused row.
    std::string Chosen() const;
    void Focus(const std::string& name);
    void bEditClick();

    // The older firmware's choice on the session; true when a group was
    // chosen, name then holding it ("Any" for "<Any>").
    static bool ChooseOlderFirmwareGroup(TFirewallSession* session, std::string& name);

    // The group editor "Edit" opens (by default the module's own, of the
    // filter's firmware generation).
    std::function<bool(TFirewallSession* session)> EditGroups;
    bool Edited = false;

    QTreeWidget* grUrlGroup;
    QPushButton* bEdit;

private:
    void Fill();

    TFirewallSession* session_;
    TFilter filter_;
    TUrlGroupConfig groups_;
};
