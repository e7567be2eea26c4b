#pragma once

// The configuration check window: where an object is still used, as object
// groups ("Groups") and configuration places ("Configurations"), with the
// editor of a place's module a click away, the check repeated, the raw
// answer shown, and in the deletion variant Delete and Force.

#include "commonlib/ZelSection.h"
#include "compo/BasicForm.h"

#include <QIcon>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;

class Tforcheck : public TforBasic {
    Q_OBJECT
public:
    enum Column { colConfigName = 0, colLaunchModule = 1 };

    explicit Tforcheck(QWidget* owner = nullptr);

    void Setup(TFirewallSession* session, uint8_t objectKind, const std::string& objectName, bool deletion,
        bool allowForce, const std::string& checkCommand, const std::string& deleteCommand, bool allowEdit);
    // The number of findings; -1 when the check command failed (its error shown).
    int ExecuteCheck();
    // Shows a check answer ([Group] and [Configuration] sections) in place of
    // the rows shown; the number of findings.
    int ShowAnswer(const std::string& answer);
    // Sends the delete command, with " force=1" when forcing; a failure is shown.
    bool DeleteObject(bool force);
    bool CanEdit() const { return AllowEdit && EditLock; }

    bool AllowEdit = false;
    bool EditLock = false; // this window holds the program's edit lock
    bool Deleted = false;
    TSections Sections; // the last check answer
    std::string ClickedLine;

    QLabel* imObject;
    QLabel* lblItemName;
    QLabel* labUsage;
    QTreeWidget* cxGridResult;
    QPushButton* btnRefresh;
    QPushButton* bCmdResult;
    QPushButton* bForce;
    QPushButton* bDelete;

    // The raw finding line of a row; empty for a heading.
    static std::string RowLine(const QTreeWidgetItem* item);

private:
    QTreeWidgetItem* Heading(const char* word);
    // editor: the Edit cell opens the module's editor (link colour and picture).
    void AddRow(QTreeWidgetItem* heading, const std::string& caption, const std::string& edit, const std::string& line,
        bool editable, bool editor);
    void bOKClick();
    void DeleteClick(bool force);
    void btnRefreshClick();
    void bCmdResultClick();
    void CellClick(QTreeWidgetItem* item, int column);
    void OpenModuleEditor();

    QIcon editIcon_; // the Edit cell's picture, read once
    TFirewallSession* session_ = nullptr;
    uint8_t objectKind_ = 0;
    std::string checkCommand_;
    std::string deleteCommand_;
};
