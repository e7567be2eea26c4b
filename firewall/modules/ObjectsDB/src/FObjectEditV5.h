#pragma once

// The object edition window of firmware-5 appliances: the session's whole
// object base (hosts, networks, services, protocols and their groups, with
// the directory's users and user groups) as editable grids, written back and
// sent as the four object files on OK, and left as it was loaded on Cancel.

#include "compo/BasicForm.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/FileSystemName.h"

#include <QStringList>
#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;
class TFEGXOutlookBar;
class TFirewallSession;
class TGXImages;
class TVSTEditor;
class TfrmUserGroupListV5;
class TfrmUserListV5;

// A grid of the window: its rows can be dragged to, and dropped from, the
// grids that the window allows.
class TObjectEditGrid : public QTreeWidget {
    Q_OBJECT
public:
    explicit TObjectEditGrid(const char* name, const QStringList& columns, QWidget* parent);

    // The drag of rows carries the name of the grid they come from.
    static constexpr const char* kDragFormat = "application/x-tavrik-object-rows";

    // Whether rows dragged from source may be dropped here.
    std::function<bool(QWidget* source)> AcceptsFrom;
    // The drop of rows dragged from source onto the row under the mouse (may be null).
    std::function<void(QWidget* source, QTreeWidgetItem* target)> OnDropRows;
    // Returns the column (the ID column) that sorting by clicks leaves alone.
    int IdColumn() const { return columnCount() - 1; }

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The grid of this window the dragged rows come from; null for any other drag.
    QWidget* Source(const QDropEvent* event) const;
    bool Accepts(QDropEvent* event) const;
};

class TforObjectEdit : public TforBasic {
    Q_OBJECT
public:
    // The outlook items of both sections, in page order of their section.
    enum TObjectItem { oiUsers, oiHosts, oiNetworks, oiServices, oiProtocols };
    enum TGroupItem { giUserGroups, giHostGroups, giNetworkGroups, giServiceGroups };

    // What the window shows: a section and its items.
    struct TVisibility {
        bool Objects = true;
        std::array<bool, 5> ObjectItems{true, true, true, true, true};
        bool Groups = true;
        std::array<bool, 4> GroupItems{true, true, true, true};
    };

    TforObjectEdit(TFirewallSession* session, bool allowModifyExisting, bool sendOnOK, const TVisibility& visibility,
                   QWidget* owner = nullptr);
    ~TforObjectEdit() override;

    // The plugin names offered in the services grid (without the "none" entry).
    void SetPluginNames(const QStringList& names);

    TFEGXOutlookBar* obObject;
    QStackedWidget* pcObjectEdit;
    TfrmUserListV5* frmUserList;
    TfrmUserGroupListV5* frmUserGroupList;
    TObjectEditGrid *grHost, *grNetwork, *grService, *grProtocol;
    TObjectEditGrid *grHostGroup, *grNetworkGroup, *grServiceGroup;
    TObjectEditGrid *grHostSel, *grNetworkSel, *grServiceSel;

    // Shows the page of an outlook item, as a click on it does.
    void ShowItem(int section, int item);
    // Imports a text file into the page shown (Host, Network or Service), as
    // the Import button does with the file chosen.
    void ImportFile(const TPath& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct TGroupPage;
    // One object page: its kind, grid and buttons, and the group page of its kind.
    struct TObjectPage {
        uint8_t Kind = 0;
        TObjectEditGrid* Grid = nullptr;
        QPushButton *Add = nullptr, *Remove = nullptr;
        TGroupPage* Groups = nullptr;
        int Page = 0;
        int CommentColumn() const { return Grid->IdColumn() - 1; }
    };
    struct TGroupPage {
        uint8_t Kind = 0;
        TObjectEditGrid *Grid = nullptr, *Selection = nullptr;
        QPushButton *Add = nullptr, *Remove = nullptr, *ToGroup = nullptr, *FromGroup = nullptr;
        TObjectPage* Objects = nullptr;
        int Page = 0;
    };

    void BuildControls(const TVisibility& visibility);
    QWidget* BuildObjectPage(TObjectPage& page, const char* name, const char* gridName, const QStringList& columns,
                             bool withFiles);
    QWidget* BuildGroupPage(TGroupPage& page, const char* name, const char* gridName, const char* selectionName,
                            const QStringList& selectionColumns, const char* toName, const char* fromName,
                            const char* hint);
    void BuildOutlook(const TVisibility& visibility);
    void SetupEditor(TObjectEditGrid* grid);
    void FormShow();

    // Navigation.
    void obObjectChange();
    void pcObjectEditChange();
    TObjectPage* ObjectPageShown();
    TGroupPage* GroupPageShown();

    // Rows.
    QTreeWidgetItem* AddRow(TObjectEditGrid* grid, const QStringList& values, int32_t id);
    QTreeWidgetItem* AddNewRow(TObjectPage& page);
    int32_t RowId(const QTreeWidgetItem* row) const;
    bool IsReservedName(uint8_t kind, const std::string& name) const;
    bool IsReadOnlyRow(const TObjectPage& page, const QTreeWidgetItem* row) const;
    bool IsReadOnlyGroup(const TGroupPage& page, const QTreeWidgetItem* group) const;
    void DecorateRow(const TObjectPage& page, QTreeWidgetItem* row);
    void grObjectChangeNode(TObjectPage& page);
    void FitColumns(TObjectEditGrid* grid, bool objectGrid);
    void SortByColumn(TObjectEditGrid* grid, int column);

    // Cell checks.
    bool EditValidate(TObjectPage& page, QTreeWidgetItem* row, int column, std::string text);
    bool ValidateName(TObjectPage& page, QTreeWidgetItem* row, std::string& text);
    // Whether name is used among the rows (group rows: names of groups only)
    // of the grids where names of that kind must be unique.
    bool NameUsed(uint8_t kind, const std::string& name) const;
    void RenameMembers(TGroupPage* groups, const std::string& oldName, const std::string& newName,
                       const std::string& comment);

    // Buttons of the object pages.
    void btAddObjectClick(TObjectPage& page);
    void btRemoveObjectClick(TObjectPage& page);
    void bOKClick();
    bool CheckGrids();
    // Focuses a row of a grid on its page, and gives the message as a box.
    void RefuseRow(TObjectEditGrid* grid, QTreeWidgetItem* row, const std::string& text, int kind);
    void WriteBack();
    void SendBase();
    void CarryRenames();

    // Group pages (the group grid's top-level rows are groups, their children members).
    void FillGroups(TGroupPage& page);
    void RebuildSelection(TGroupPage& page);
    void UpdateToGroupButton(TGroupPage& page);
    QTreeWidgetItem* TargetGroup(const TGroupPage& page, bool selectedFirst) const;
    bool GroupEditValidate(TGroupPage& page, QTreeWidgetItem* row, std::string text);
    void btAddGroupClick(TGroupPage& page);
    void btRemoveGroupClick(TGroupPage& page);
    // Adds the selection row as a member of the target group; false when nothing was added.
    bool AddMember(TGroupPage& page, QTreeWidgetItem* selectionRow);
    void ToGroupClick(TGroupPage& page);
    void FromGroupClick(TGroupPage& page);
    void DropOnGroups(TGroupPage& page, QWidget* source, QTreeWidgetItem* target);

    // Import and export.
    void ImportClick(TObjectPage& page);
    void ExportClick(TObjectPage& page);
    void Import(TObjectPage& page, const TPath& fileName);

    TFirewallSession* session_;
    OFWObjectsV5_0::TFWObjectConfig& base_;
    bool allowModifyExisting_;
    bool sendOnOK_;
    bool keelgate_;
    int32_t firstNewId_ = 0;
    std::unique_ptr<OFWObjectsV5_0::TFWObjectConfig> snapshot_;
    QStringList pluginNames_;
    std::array<int, 2> rememberedItem_{oiHosts, 0};
    std::unique_ptr<TGXImages> pictures_;
    bool shown_ = false;

    TObjectPage hosts_, networks_, services_, protocols_;
    TGroupPage hostGroups_, networkGroups_, serviceGroups_;
};

// The export's result: 1 OK, 2 Cancel, 3 the object base could not be read.
extern "C" int32_t ObjectEditV5(TFirewallSession* session, uint8_t allowModifyExisting, uint8_t showObjects,
                                bool showUsers, bool showHosts, bool showNetworks, bool showServices,
                                bool showProtocols, bool showObjectGroups, bool showUserGroups, bool showHostGroups,
                                bool showNetworkGroups, bool showServiceGroups, bool sendOnOK, bool addBuiltInObjects);
