#pragma once

// The slot manager: the ten slots of one kind, edited through the module that
// owns the kind (its slot handler), activated, disabled, deleted, copied and
// pasted, exported to and imported from text files, and their weekly
// programs opened in the scheduler.

#include "compo/BasicForm.h"
#include "firewall/modules/src/bind/SlotHandler.h"
#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/OSlot.h"

#include "commonlib/StringList.h"

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QTreeWidget;
class TFirewallSession;
class TSlotCmd;

class TforSlotManager : public TforBasic {
    Q_OBJECT
public:
    TforSlotManager(TFirewallSession* session, const TSlotHandler& handler, QWidget* owner = nullptr);
    ~TforSlotManager() override;

    // Shows the manager modally; false without a window when the slots cannot
    // be read. changed: whether the active slot or its name changed.
    static bool Execute(TFirewallSession* session, const TSlotHandler& handler, bool& changed);
    // Reads the slot list and shows it; false when it cannot be read.
    bool LoadSlots();
    bool Changed() const;
    // The slot of the focused row (none for an empty row).
    TSlot* FocusedSlot() const;
    int32_t FocusedNumber() const;
    void UpdateControls();

    void EditClick();
    void ActivateClick();
    void DisableClick();
    void DeleteClick();
    void ProgramClick();
    void CopyClick();
    void PasteClick();
    void ExportClick();
    void ImportClick();

    // Where files are asked for: file dialogs by default.
    std::function<QString()> AskExportFile;
    std::function<QString()> AskImportFile;
    // How the scheduler is opened: the slot scheduler by default.
    std::function<void(TSlotKind, TSlotScope)> OpenScheduler;

    QTreeWidget* grSlots;
    QPushButton* bEdit;
    QPushButton* bActivate;
    QPushButton* bDisable;
    QPushButton* bDelete;
    QPushButton* bProgram;
    QMenu* pmSlots;
    QAction* miEdit;
    QAction* miActivate;
    QAction* miDeactivate;
    QAction* miDelete;
    QAction* miCopy;
    QAction* miPaste;
    QAction* miExport;
    QAction* miImport;

private:
    bool CanWrite() const;
    bool DisableAllowed() const;
    void FillRows();
    void UpdateMenu();
    // Runs an action with every control disabled; they come back afterwards.
    void Run(const std::function<void()>& action);
    bool EditWith(TStringList* text);
    TSlotKind Kind() const { return TSlotKind(handler_.Kind); }

    TFirewallSession* session_;
    TSlotHandler handler_;
    std::unique_ptr<TSlotCmd> command_;
    TSlotConfig slots_;
    std::optional<TStringList> copied_;
    // The active slot and its name as the first list read gave them.
    bool openingRemembered_ = false;
    int32_t activeAtOpening_ = -1;
    std::string activeNameAtOpening_;
};
