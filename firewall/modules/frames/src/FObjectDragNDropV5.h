#pragma once

// The object palette of the firmware-5 rule editors: seven pages (hosts,
// host groups, networks, network groups, services, service groups,
// protocols) over a copy of the session's firmware-5 object base, each row
// draggable onto a rule cell. Hosts, networks and services begin with an
// "any" row; hosts and networks wear the colour of the interface whose
// network holds their address. The object editor opens from the palette's menu.

#include "firewall/modules/frames/src/FrObjectDragNDrop.h"

#include "commonlib/ZelColors.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMimeData;
class QTabWidget;
class QTreeWidget;
class TFirewallSession;

namespace OFWObjectsV5_0 {
class TFWObject;
class TFWObjectConfig;
} // namespace OFWObjectsV5_0

inline constexpr const char* kObjectDragMimeV5 = "application/x-tavrik-fwobject-v5";

// A firmware-5 object dragged out of the palette: its kind and name, kind 0
// for the any row. It travels as MIME data of type kObjectDragMimeV5 with
// this process's id, so that another process's drags are not taken.
class TFWObjectDragV5 {
public:
    uint8_t Kind = 0;
    std::string Name;

    bool IsAny() const { return Kind == 0; }
    std::unique_ptr<QMimeData> ToMimeData() const;
    // Nothing for data of another type or process.
    static std::optional<TFWObjectDragV5> FromMimeData(const QMimeData& data);
};

// Makes a rule grid take palette items: one is taken on the cells of
// top-level rows that canDrop accepts (row: the rule's row), and drop puts it there.
using TObjectDropV5 = std::function<bool(int row, int column, const TFWObjectDragV5& drag)>;
void AcceptObjectDropsV5(QTreeWidget& grid, TObjectDropV5 canDrop, TObjectDropV5 drop);

// One row of a palette page, its texts in the order of the page's columns.
struct TPaletteRowV5 {
    const OFWObjectsV5_0::TFWObject* Object = nullptr; // null for the any row
    std::vector<std::string> Texts;
    int Image = 0;
    TColor Colour = 0; // black
    std::string Hint;
};

class TfrmObjectDragNDropV5 : public QWidget {
    Q_OBJECT
public:
    // The pages in the order of their tabs.
    enum TPage { pgHosts, pgHostGroups, pgNetworks, pgNetworkGroups, pgServices, pgServiceGroups, pgProtocols, pgCount };

    explicit TfrmObjectDragNDropV5(QWidget* parent = nullptr);
    ~TfrmObjectDragNDropV5() override;

    // The Booleans show or hide the pages.
    void SetupPaletteV5(TFirewallSession* session, bool hosts, bool hostGroups, bool networks, bool networkGroups,
        bool services, bool serviceGroups, bool protocols);
    // The object base copied again from the session, and the shown lists refilled.
    void RefreshPalette();
    // The view style of every list.
    void SetViewStyles(TPaletteViewStyle style);
    // "Edit Objects...": the objects module's editor; true when it changed
    // objects, the palette then refreshed.
    bool EditObjects();

    int RowCount(TPage page) const { return static_cast<int>(rows_[page].size()); }
    const TPaletteRowV5& Row(TPage page, int row) const { return rows_[page].at(static_cast<size_t>(row)); }
    // What a drag from the focused row of the shown page carries; nothing without a focused row.
    std::optional<TFWObjectDragV5> FocusedDrag() const;
    TFixListView* List(TPage page) const { return lists_[page]; }
    TPage ShownPage() const;
    void ShowPage(TPage page);

    QTabWidget* pcMain;
    QMenu* pmMain;
    QAction* miEditObjects;

    // Raised after "Edit Objects..." changed objects, once the palette is refreshed.
    std::function<void()> OnObjectsEdited;

private:
    void FillList(TPage page);
    void StartDrag();
    void UpdateStyleMenu();

    TFirewallSession* session_ = nullptr;
    std::unique_ptr<OFWObjectsV5_0::TFWObjectConfig> objects_;
    std::array<bool, pgCount> shown_;
    std::array<std::vector<TPaletteRowV5>, pgCount> rows_;
    std::array<TPaletteTableModel*, pgCount> models_ {};
    std::array<TFixListView*, pgCount> lists_ {};
    QActionGroup* styles_;
};
