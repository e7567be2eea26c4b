#pragma once

// The slot scheduler: one week calendar per slot kind (global filter,
// filter, NAT, VPN, URL) on which the administrator draws when each slot
// becomes active, and, from command set 6, whether the programs of the kind
// run. OK sends the programs that changed and activates them; a command
// that fails stops there and keeps the window open with its edits.

#include "compo/BasicForm.h"
#include "firewall/modules/Slots/src/SlotTexts.h"
#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/OSlot.h"

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QMenu;
class QTabWidget;
class QToolButton;
class TCustomWeekCalendar;
class TFirewallSession;
class TSlotCmd;

class TforSlotScheduler : public TforBasic {
    Q_OBJECT
public:
    struct TPage {
        QWidget* Sheet = nullptr;
        QWidget* Bar = nullptr;
        QCheckBox* cbEnabled = nullptr;
        TCustomWeekCalendar* Calendar = nullptr;
        TSlotKind Kind = TSlotKind::Filter;
        bool Global = false;
        bool OffersDeactivated = true;
        bool Loaded = false;
        TSlotConfig Slots;
        std::vector<std::optional<std::string>> Lines; // as loaded, by slot number
        bool State = false;
    };
    enum TPageIndex { pgGlobalFilter, pgFilter, pgNat, pgVpn, pgUrl, kPageCount };

    TforSlotScheduler(TFirewallSession* session, TSlotKind kind, TSlotScope scope, QWidget* owner = nullptr);
    ~TforSlotScheduler() override;

    // Shows the scheduler modally; true when it was closed with OK.
    static bool Execute(TFirewallSession* session, TSlotKind kind, TSlotScope scope);
    // Reads the pages the session may see; false when no program could be read.
    bool Load();
    // Whether OK would send anything.
    bool IsChanged() const;
    // Sends what changed and activates the programs; false at the first command refused.
    bool Save();

    TPage& Page(TPageIndex index) { return pages_[index]; }
    TPage* CurrentPage();
    // The program line the page would send for the slot number.
    std::string NewLine(const TPage& page, int32_t slot) const;
    void ChooseSlotItem(int item);
    void AddPeriod();
    void ClearAll();
    void ClearSlot();

    QTabWidget* pcPages;
    QComboBox* cbSlot;
    QToolButton* bCreate;
    QToolButton* bSelect;
    QPushButton* bAdd;
    QPushButton* bClearAll;
    QPushButton* bClearSlot;
    QPushButton* bColors;
    QMenu* pmCalendar;
    QAction* miDelete;
    QAction* miCopyDay;
    QAction* miPasteDay;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void BuildPage(TPageIndex index, const QString& caption, TSlotKind kind, bool global, bool offersDeactivated);
    bool LoadPage(TPage& page);
    bool SavePrograms(TSlotCmd& command, TPage& page, int32_t firstSlot);
    bool SaveState(TSlotCmd& command, TPage& page);
    bool Allowed(TPageIndex index) const;
    void PageChanged();
    void ZoneCaption(const TPage& page, int32_t slot, std::string& text) const;
    QString TypeWord(const TPage& page) const;

    TFirewallSession* session_;
    TSlotKind kind_;
    TSlotScope scope_;
    TPage pages_[kPageCount];
    TSlotColors colors_;
    int popupDay_ = -1;
    struct TCopiedZone {
        int MinuteOfDay;
        int32_t Slot;
    };
    std::optional<std::vector<TCopiedZone>> copiedDay_;
};
