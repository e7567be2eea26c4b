#pragma once

// The object palette beside a rules grid: a list of categories (hosts,
// ranges, networks, groups, services, service groups, URL groups) and, for
// the selected one, the session's objects of that kind (or the URL groups its
// owner gives), each draggable onto a rule cell. An "any" row comes first in
// every list. The palette can show only the objects the rules use, finds
// objects by their typed first letters and creates new ones through the
// objects database module's wizards.

#include "firewall/modules/src/model/OFWObjectV2.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractItemView;
class QActionGroup;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QListView;
class QMenu;
class QStackedLayout;
class QStackedWidget;
class QTimer;
class QTreeView;
class QTreeWidget;
class TFWObjectDrag;
class TFirewallSession;
class TUrlGroup;
class TUrlGroupConfig;
class TfrmRulesEdition;

// One row of a palette list: an object of the session, a URL group, or the
// any pseudo-object.
class TItemData {
public:
    explicit TItemData(TFWObjectV2* object)
        : Object(object)
    {
    }
    explicit TItemData(const TUrlGroup* group)
        : UrlGroup(group)
    {
    }
    TFWObjectV2* Object = nullptr;
    const TUrlGroup* UrlGroup = nullptr;
};

class TItemDataList {
public:
    // Adds the object or group unless unique is set and the list holds it already.
    void Add(TFWObjectV2* object, bool unique);
    void Add(const TUrlGroup* group, bool unique);
    TItemData* GetItem(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    // The index of the object or group; -1 when absent.
    int Find(const TFWObjectV2* object) const;
    int Find(const TUrlGroup* group) const;
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TItemData>> items_;
};

// What the rules of the palette's owner use.
struct TUsedObjects {
    std::vector<TFWObjectV2*> Objects;
    std::vector<const TUrlGroup*> UrlGroups;
};

enum class TPaletteViewStyle { Icon, List, Report, SmallIcon };

// What the object palettes of both firmware families share.
// The rows of one palette list as a table under its columns' captions; the
// palette answers data().
class TPaletteTableModel : public QAbstractTableModel {
public:
    TPaletteTableModel(QObject* parent, std::vector<const char*> columns);
    int columnCount(const QModelIndex& parent) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The rows again, refilled by refill.
    void Refill(const std::function<void()>& refill);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }

private:
    std::vector<const char*> columns_;
};

// A rules picture in both sizes, so that the icon view shows it large.
QIcon PaletteIcon(int rulesImage);
// The radio items "Icon" (checked), "List", "Report", "Small icon" in menu;
// choose runs with the item's style. The items' data is the style.
QActionGroup* AddViewStyleItems(QMenu* menu, const std::function<void(TPaletteViewStyle)>& choose);

// The list of one palette page: the same rows as icons, as a list or as a
// report with detail columns. It remembers where the left button was last
// pressed, and puts the pointer back there when a drag starts from it.
class TFixListView : public QWidget {
    Q_OBJECT
public:
    TFixListView(QWidget* parent, QAbstractTableModel* model);

    void SetViewStyle(TPaletteViewStyle style);
    TPaletteViewStyle ViewStyle() const { return style_; }
    // The focused row; -1 without one.
    int FocusedRow() const;
    // Focuses, selects and shows the row.
    void FocusRow(int row);
    QAbstractItemView* ActiveView() const;
    QPoint PressPoint() const { return pressPoint_; }

    // A drag begins from the focused row.
    std::function<void()> OnDragStart;
    // A key typed on the list; true when it was used.
    std::function<bool(QKeyEvent*)> OnKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStackedLayout* stack_;
    QListView* icons_;
    QTreeView* report_;
    TPaletteViewStyle style_ = TPaletteViewStyle::Icon;
    QPoint pressPoint_;
    bool pressed_ = false;
};

class TfrmObjectDragNDrop : public QWidget {
    Q_OBJECT
public:
    // The categories in the order of the category list.
    enum TCategory {
        catHosts,
        catRanges,
        catNetworks,
        catGroups,
        catServices,
        catServiceGroups,
        catUrlGroups,
        catCount
    };
    // The kinds that the category-following calls name.
    enum TCategoryKind : uint8_t {
        ckHost = 1,
        ckRange = 2,
        ckNetwork = 4,
        ckService = 8,
        ckServiceGroup = 16,
        ckGroup = 32,
        ckUrlGroup = 64,
    };
    using TUsedObjectsProvider = std::function<void(TfrmObjectDragNDrop& sender, TUsedObjects& used)>;

    explicit TfrmObjectDragNDrop(QWidget* parent = nullptr);
    ~TfrmObjectDragNDrop() override;

    // The Booleans say which categories are shown; urlGroups (kept, not
    // owned; may be null while that category is hidden) fills the URL
    // group category.
    void SetupPalette(TFirewallSession* session, const TUrlGroupConfig* urlGroups, bool hosts, bool networks,
        bool ranges, bool groups, bool services, bool serviceGroups, bool showUrlGroups);
    // Drags from the palette mark the frame's cells that take them, and the
    // frame's object changes refresh the lists.
    void LinkRulesFrame(TfrmRulesEdition& frame);
    // Asks the provider (when installed) for the used objects again, then reloads the lists.
    void RefreshLists();
    // Installs the provider of the objects the rules use and shows cbUsedObjects.
    void SetUsedObjectsProvider(TUsedObjectsProvider provider);

    // Following the focused rule column (kinds: a set of TCategoryKind).
    bool IsCategoryOfKinds(uint8_t kinds) const;
    void SelectAddressCategory(uint8_t kinds);
    void SelectServiceCategory(uint8_t kinds);
    void SelectServicesCategory();
    // Selects a shown category and its page.
    void SelectCategory(TCategory category);
    // The selected category; catCount without one.
    TCategory SelectedCategory() const;

    // True once an object was created from the palette.
    bool ObjectsCreated() const { return created_; }
    // Makes the objects created from the palette active on the appliance
    // behind the wait window; nothing when none was created.
    void ActivateCreatedObjects();
    // The object of a list's row: null for the any row and for URL groups.
    TFWObjectV2* RowObject(TCategory category, int row) const;
    // The URL group of a row of the URL group list: null for the any row.
    const TUrlGroup* RowUrlGroup(int row) const;
    int RowCount(TCategory category) const;
    // A row's texts as the report shows them (name, details, comment), its image and its tip.
    std::vector<std::string> RowTexts(TCategory category, int row) const;
    int RowImage(TCategory category, int row) const;
    std::string RowTip(TCategory category, int row) const;
    // What a drag from the focused row of the active list carries; null without a focused row.
    std::unique_ptr<TFWObjectDrag> FocusedDrag() const;
    TFixListView* List(TCategory category) const { return lists_[category]; }
    TFixListView* ActiveList() const;

    // Incremental search over the active list.
    void FindNext();
    QString SearchText() const { return searchText_; }
    int FoundIndex() const { return foundIndex_; }

    // "&New object..." on the selected page.
    void NewObject();
    void SetViewStyle(TPaletteViewStyle style);

    QTreeWidget* lvObjectCategory;
    QCheckBox* cbUsedObjects;
    QStackedWidget* pcMain;
    QLabel* panSearch;
    QTimer* TimerSearch;
    QMenu* pmMain;

    // The drag carries the row's object or URL group, neither for the any row.
    std::function<void(const TFWObjectDrag& drag)> OnObjectDragStart;
    std::function<void(QObject* sender)> OnObjectDragEnd;

private:
    void ReloadLists();
    void ReloadList(TCategory category);
    void BuildCategoryList();
    bool Shown(TCategory category) const { return shown_[category]; }
    void StartDrag();
    bool SearchKey(QKeyEvent* key);
    void SearchTimer();
    // The popup's view style of the active list, and "&New object..." where it creates.
    void UpdateMenu();
    // The name a row is shown and searched by.
    std::string RowName(TCategory category, int row) const;

    TFirewallSession* session_ = nullptr;
    const TUrlGroupConfig* urlGroups_ = nullptr;
    std::array<bool, catCount> shown_ {};
    std::array<TItemDataList, catCount> items_;
    std::array<TPaletteTableModel*, catCount> models_ {};
    std::array<TFixListView*, catCount> lists_ {};
    TUsedObjects used_;
    bool usedOnly_ = false;
    TUsedObjectsProvider provider_;
    bool created_ = false;
    QActionGroup* styles_;

    QString searchText_;
    int searchCountdown_ = 0;
    int searchStart_ = -1;
    int foundIndex_ = -1;
};
