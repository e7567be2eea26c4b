/*
 * Shows the QoS configuration in a window of pages and sends the changes back through TZelCmdQos
 * on OK. Open loads one TQosConfig, which the frames and grids then edit in place through plain
 * pointers, so rows and selections must let go of a queue before it is destroyed. A selection
 * travels from the grid to the window and from there, by a queued call, to the edit frame. Edits
 * come back through FrameChanged, which updates the warnings and redraws the rows. A queue or page
 * cannot be left while its edit frame holds a refused value.
 */
#include "firewall/modules/Qos/src/fQosConfig.h"

#include "compo/Translator.h"
#include "compo/TavrikEdit.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Red sits in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128 and blue 255.
QColor ColourOf(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// A row of a queue grid; sorts by the grid's sort column.
class TQIdItem : public QTreeWidgetItem {
public:
    // The row only points to the queue, which the configuration owns.
    explicit TQIdItem(TQosId* queue) : Queue(queue) {}

    // Called by Qt's sorting; two rows for which neither direction is less count as equal.
    bool operator<(const QTreeWidgetItem& otherItem) const override
    {
        const TQosId& a = *Queue;
        const TQosId& b = *static_cast<const TQIdItem&>(otherItem).Queue;
        // A grid holds one row per queue, so meeting the same queue on both sides means that it
        // was filled twice.
        if (&a == &b)
            throw std::logic_error("CompareNode - Same pointer found twice");
        // An item outside a tree has no sort column and compares by column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        // Rows are grouped by type first, and the column's own value decides only within a type.
        // By priority, a qtPriq queue of 2 comes before one of 5, while two qtCbq queues count as
        // equal.
        const auto byType = [&](auto then) -> bool {
            if (a.QueueType != b.QueueType)
                return a.QueueType < b.QueueType;
            return then();
        };
        switch (column) {
        case TQIdGridFrame::colType:
            return a.QueueType < b.QueueType;
        case TQIdGridFrame::colPriority:
            return byType([&] { return a.QueueType == qtPriq && a.PriqPri < b.PriqPri; });
        case TQIdGridFrame::colMin:
        case TQIdGridFrame::colMax:
        case TQIdGridFrame::colMinRev:
        case TQIdGridFrame::colMaxRev: {
            // Relies on the columns and the properties running in the same order from the minimum
            // on: colMin gives qpMin, and the column after it the property after it.
            const TQosProperty property = TQosProperty(qpMin + (column - TQIdGridFrame::colMin));
            return byType([&] {
                return a.QueueType == qtCbq && CompareQosBandwidth(a.GetBdwProp(property), b.GetBdwProp(property), 0) < 0;
            });
        }
        case TQIdGridFrame::colUsed:
            // In ascending order the unused queues come before the used ones.
            return !a.IsUsed() && b.IsUsed();
        case TQIdGridFrame::colComments:
            return LowerCaseStr(a.Comment) < LowerCaseStr(b.Comment);
        default:
            return LowerCaseStr(a.Name) < LowerCaseStr(b.Name);
        }
    }

    TQosId* Queue;
};

// An unused queue gets a fully transparent image instead of no icon, which also replaces the tick
// of a row whose queue is no longer used.
QIcon UsedIcon(bool used)
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    if (used) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x20, 0x80, 0x20), 2));
        painter.drawLine(3, 8, 7, 12);
        painter.drawLine(7, 12, 13, 4);
    }
    return QIcon(image);
}

} // namespace

// ---- Colour swatches

QIcon TZelColorList::GetColorIcon(TColor color)
{
    // Each colour is drawn once and then served from the map, so a redraw of the grid doesn't
    // paint the swatches again.
    auto it = swatches_.find(color);
    if (it != swatches_.end())
        return it->second;
    // The background, a frame from (2,2) to (12,12), the colour inside.
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPalette().color(QPalette::WindowText));
    // With a pen one pixel wide, drawRect covers one pixel more than the given size, from 2 to 12.
    // The fill of 9 pixels from 3 ends at 11, just inside the frame.
    painter.drawRect(2, 2, 10, 10);
    painter.fillRect(3, 3, 9, 9, ColourOf(color));
    // The painter has to let go of the pixmap before it is copied into the icon.
    painter.end();
    return swatches_.emplace(color, QIcon(image)).first->second;
}

// ---- General settings

TQosGeneralFrame::TQosGeneralFrame(QWidget* parent)
    : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    auto* limitBox = new QGroupBox("Item count limit :", this);
    limitBox->setObjectName("gbLimit");
    auto* limitLayout = new QHBoxLayout(limitBox);
    lbLimit = new QLabel(limitBox);
    lbLimit->setObjectName("lbLimit");
    limitLayout->addWidget(lbLimit);
    form->addRow(limitBox);
    cbDrop = new QComboBox(this);
    cbDrop->setObjectName("cbDrop");
    auto* dropLabel = new QLabel("&Drop policy :", this);
    dropLabel->setObjectName("labDrop");
    dropLabel->setBuddy(cbDrop);
    form->addRow(dropLabel, cbDrop);
    auto* bandwidthRow = new QHBoxLayout;
    edBandwidth = new TTavrikEdit(this);
    edBandwidth->setObjectName("edBandwidth");
    edBandwidth->SetLabelIsVisible(false);
    edBandwidth->InputFilter = ifUnsignedInteger;
    edBandwidth->ValueMin = "0";
    edBandwidth->SetAlignText(Qt::AlignRight);
    cbUnit = new QComboBox(this);
    cbUnit->setObjectName("cbUnit");
    cbUnit->addItems({"Kbits", "Mbits"});
    bandwidthRow->addWidget(edBandwidth, 1);
    bandwidthRow->addWidget(cbUnit);
    auto* bandwidthLabel = new QLabel("Band&width reference :", this);
    bandwidthLabel->setObjectName("labBandwidth");
    bandwidthLabel->setBuddy(edBandwidth);
    form->addRow(bandwidthLabel, bandwidthRow);

    // SetConfig clears and fills the combo box, which also emits this signal. Without the loading_
    // test, loading would write the passing indexes into the configuration as if the user had
    // chosen them.
    connect(cbDrop, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (loading_ || !config_)
            return;
        config_->SetDrop(index);
        // The 1 makes FrameChanged update the warnings without redrawing the grids, as the rows
        // don't show the drop policy.
        if (OnChange)
            OnChange(this, 1, qtNone);
    });
    // The value is taken on leaving the field or on Enter, not at each key. If both happen for one
    // edit, the second call finds an equal value and does nothing.
    edBandwidth->OnExit = [this](QObject*) { BandwidthChanged(); };
    connect(edBandwidth, &QLineEdit::returnPressed, this, [this] { BandwidthChanged(); });
    connect(cbUnit, &QComboBox::currentIndexChanged, this, [this] {
        if (loading_)
            return;
        // A new unit keeps the number and changes its meaning: 100 goes from 100 Kbits to 100
        // Mbits, stored as 100000. The upper limit of the field follows the unit first.
        SetMaximum();
        BandwidthChanged();
    });
}

void TQosGeneralFrame::SetMaximum()
{
    // Keeps the reference, stored in Kbits, within 32 bits: 4294967 Mbits are 4294967000 Kbits,
    // while 4294968 Mbits would pass 4294967295.
    edBandwidth->ValueMax = cbUnit->currentIndex() == 1 ? "4294967" : "4294967295";
}

// Fills the controls with loading_ set, so that their signals don't count as edits. The frame
// keeps the pointer and writes later edits straight into this configuration.
void TQosGeneralFrame::SetConfig(TQosConfig* config)
{
    loading_ = true;
    config_ = config;
    lbLimit->setText(AnsiToQString(Format(CommonText("%d item(s)"), {0})));
    cbDrop->clear();
    cbUnit->setCurrentIndex(0);
    if (config) {
        lbLimit->setText(AnsiToQString(Format(CommonText("%d item(s)"), {config->MaxQueues})));
        for (const std::string& name : config->DropPolicyNames.Lines())
            cbDrop->addItem(AnsiToQString(name));
        // The drop policy is the position in the list of names, so the names have to be added
        // first and in the order read. With -1 the box shows no choice.
        cbDrop->setCurrentIndex(config->DropPolicy);
        // Whole thousands are shown in Mbits: 100000 becomes 100 Mbits, while 1500 stays 1500
        // Kbits. Zero stays in Kbits.
        const bool mega = config->Bandwidth != 0 && config->Bandwidth % 1000 == 0;
        cbUnit->setCurrentIndex(mega ? 1 : 0);
        edBandwidth->setText(QString::number(mega ? config->Bandwidth / 1000 : config->Bandwidth));
    }
    // The signal of the unit box was ignored during loading, so the limit is set here, once the
    // unit is known.
    SetMaximum();
    loading_ = false;
}

void TQosGeneralFrame::BandwidthChanged()
{
    if (!config_)
        return;
    int64_t value = 0;
    // An empty text, one that is no number and a negative value count as 0.
    if (!TryStrToInt64(Trim(QStringToAnsi(edBandwidth->text())), value) || value < 0)
        value = 0;
    if (cbUnit->currentIndex() == 1)
        value *= 1000;
    // Anything above 32 bits is cut to the maximum: 5000000 Mbits would be 5000000000 Kbits and
    // are stored as 4294967295.
    const auto bandwidth = static_cast<uint32_t>(std::min<int64_t>(value, 4294967295LL));
    if (bandwidth == config_->Bandwidth)
        return;
    config_->SetBandwidth(bandwidth);
    // The 0 makes FrameChanged redraw the three grids, because percentages in the queues refer to
    // this bandwidth and may have become right or wrong.
    if (OnChange)
        OnChange(this, 0, qtNone);
}

// ---- Queue grid

TQIdGridFrame::TQIdGridFrame(TZelColorList* colors, QWidget* parent)
    : QWidget(parent)
    , colors_(colors)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    vtStringTree = new QTreeWidget(this);
    vtStringTree->setObjectName("vtStringTree");
    vtStringTree->setRootIsDecorated(false);
    vtStringTree->setSelectionMode(QAbstractItemView::SingleSelection);
    vtStringTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtStringTree->setAllColumnsShowFocus(true);
    // The titles have to follow the order of the column constants, since FillItem writes the cells
    // by those constants.
    vtStringTree->setHeaderLabels({"Name", "Type", "Priority", "Min", "Max", "Min Rev.", "Max Rev.", "Used", "Comments"});
    vtStringTree->header()->setStretchLastSection(true);
    vtStringTree->header()->setSortIndicatorShown(true);
    vtStringTree->header()->setSectionsClickable(true);
    const int widths[] = {110, 90, 70, 70, 70, 70, 70, 44, 120};
    for (int c = 0; c < 9; ++c)
        vtStringTree->setColumnWidth(c, widths[c]);
    layout->addWidget(vtStringTree, 1);
    auto* side = new QVBoxLayout;
    bAdd = new QPushButton("&Add", this);
    bDelete = new QPushButton("&Delete", this);
    bConvert = new QPushButton("Convert...", this);
    bAdd->setObjectName("bAdd");
    bDelete->setObjectName("bDelete");
    bConvert->setObjectName("bConvert");
    stItemCount = new QLabel(this);
    stItemCount->setObjectName("stItemCount");
    for (QPushButton* button : {bAdd, bDelete, bConvert}) {
        button->setFixedWidth(89);
        side->addWidget(button);
    }
    side->addStretch(1);
    side->addWidget(stItemCount);
    layout->addLayout(side);
    // Automatic sorting is not switched on, so a changed text doesn't move its row. The order
    // changes through explicit sortItems calls, here and in Initialize, Reload and Focus.
    connect(vtStringTree->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        const bool reverse = vtStringTree->sortColumn() == column &&
                             vtStringTree->header()->sortIndicatorOrder() == Qt::AscendingOrder;
        vtStringTree->sortItems(column, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

void TQIdGridFrame::Initialize(TQosConfig* config, TQueueType type)
{
    if (!config)
        throw std::logic_error("Initialize - QosConfig not assigned");
    config_ = config;
    type_ = type;
    vtStringTree->clear();
    // One list of visible columns per queue type, picked by the numeric value of the type, so the
    // lists have to keep the order of the enumeration.
    static const std::vector<std::vector<int>> shown = {
        {colName, colType, colPriority, colMin, colMax, colMinRev, colMaxRev, colUsed, colComments},
        {colName, colPriority, colUsed, colComments},
        {colName, colMin, colMax, colMinRev, colMaxRev, colUsed, colComments},
        {colName, colUsed, colComments},
    };
    for (int c = 0; c < 9; ++c) {
        const auto& columns = shown[type];
        vtStringTree->setColumnHidden(c, std::find(columns.begin(), columns.end(), c) == columns.end());
    }
    // Sets the sort column before the rows exist; Reload sorts by whatever the header shows at
    // that time.
    vtStringTree->sortItems(colName, Qt::AscendingOrder);
    bDelete->setEnabled(false);
    bConvert->setEnabled(false);
    Reload(nullptr);
}

// Serves new rows and redraws alike, so it sets each cell again. Hidden columns are filled too,
// which spares a distinction by type here.
void TQIdGridFrame::FillItem(QTreeWidgetItem* item, const TQosId& queue)
{
    item->setText(colName, AnsiToQString(queue.Name));
    item->setIcon(colName, colors_->GetColorIcon(queue.Color));
    item->setText(colType, AnsiToQString(QueueTypeLongName(queue.QueueType)));
    item->setText(colPriority, QString::number(queue.PriqPri));
    // A maximum of amount 0 is shown as "-", while a minimum of 0 is shown as a value.
    const auto maximum = [](TQosBandwidth value) {
        return value.Amount == 0 ? std::string("-") : QosBandwidthToDisplay(value);
    };
    item->setText(colMin, AnsiToQString(QosBandwidthToDisplay(queue.CbqMin)));
    item->setText(colMax, AnsiToQString(maximum(queue.CbqMax)));
    item->setText(colMinRev, AnsiToQString(QosBandwidthToDisplay(queue.CbqMinRev)));
    item->setText(colMaxRev, AnsiToQString(maximum(queue.CbqMaxRev)));
    item->setIcon(colUsed, UsedIcon(queue.IsUsed()));
    item->setText(colComments, AnsiToQString(queue.Comment));
    for (int c = colMin; c <= colMaxRev; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Monitoring queues are never marked, whatever their cached state says.
    const bool wrong = queue.QueueType != qtMonitoring && !queue.CachedValid;
    // The empty brush matters as much as the red one: it takes the red off a row whose queue has
    // become valid again.
    for (int c = 0; c < 9; ++c)
        item->setForeground(c, wrong ? QBrush(Qt::red) : QBrush());
}

TQosId* TQIdGridFrame::QueueOf(const QTreeWidgetItem* item) const
{
    // The cast is unchecked, so rows of this tree must be made as TQIdItem, as Reload and
    // AppendQId do.
    return item ? static_cast<const TQIdItem*>(item)->Queue : nullptr;
}

QTreeWidgetItem* TQIdGridFrame::ItemOf(const TQosId* queue) const
{
    // Only the pointers are compared and the queue itself is not read, so a queue already taken
    // out of the configuration can be looked up too.
    for (int i = 0; i < vtStringTree->topLevelItemCount(); ++i)
        if (QueueOf(vtStringTree->topLevelItem(i)) == queue)
            return vtStringTree->topLevelItem(i);
    return nullptr;
}

void TQIdGridFrame::Reload(TQosId* focus)
{
    // Clearing and filling would otherwise emit selection changes, and the window would react to a
    // half-filled grid.
    QSignalBlocker quiet(vtStringTree);
    vtStringTree->clear();
    for (TQosId* queue : config_->TypeList(type_)) {
        auto* item = new TQIdItem(queue);
        FillItem(item, *queue);
        vtStringTree->addTopLevelItem(item);
    }
    // The row to focus is looked up before sorting, which moves items without replacing them. The
    // fallback, the first row, can only be taken after sorting.
    QTreeWidgetItem* target = focus ? ItemOf(focus) : nullptr;
    vtStringTree->sortItems(vtStringTree->sortColumn(), vtStringTree->header()->sortIndicatorOrder());
    if (!target)
        target = vtStringTree->topLevelItem(0);
    // Signals are back before Focus, so that the new current row reaches the window and through it
    // the edit frame. In an empty grid the target is null, and Focus disables the tree.
    quiet.unblock();
    Focus(target);
    UpdateCount();
}

// Adds only the row: the queue must already be in the configuration, or the call throws. Focus
// then sorts the row into its place and selects it.
void TQIdGridFrame::AppendQId(TQosId* queue)
{
    if (!queue)
        throw std::logic_error("AppendQId - QId not assigned");
    if (config_->IndexOf(queue) < 0)
        throw std::logic_error("AppendNode - QId missing from config");
    config_->TypeList(type_);
    auto* item = new TQIdItem(queue);
    FillItem(item, *queue);
    vtStringTree->addTopLevelItem(item);
    Focus(item);
    UpdateCount();
}

// The reverse of AppendQId: the queue must have left the configuration but must still exist. A
// queue without a row is ignored.
void TQIdGridFrame::DeleteNode(TQosId* queue)
{
    if (config_->IndexOf(queue) >= 0)
        throw std::logic_error("DeleteNode - QId still in config");
    QTreeWidgetItem* item = ItemOf(queue);
    if (!item)
        return;
    const int index = vtStringTree->indexOfTopLevelItem(item);
    delete item;
    // The row above gets the focus: after row 3 it is row 2. After row 0 it is the row that moved
    // up to 0, or none if the grid is now empty.
    Focus(vtStringTree->topLevelItem(std::max(0, index - 1)));
    UpdateCount();
}

void TQIdGridFrame::Focus(QTreeWidgetItem* item)
{
    // Done before the early return, so that an emptied grid also forgets its old selection and
    // disables Delete and Convert.
    SelectionChanged();
    const bool empty = vtStringTree->topLevelItemCount() == 0;
    vtStringTree->setEnabled(!empty);
    if (empty || !item)
        return;
    // Sorted before the item is made current and scrolled to, so that the view ends at the row's
    // final place.
    vtStringTree->sortItems(vtStringTree->sortColumn(), vtStringTree->header()->sortIndicatorOrder());
    vtStringTree->setCurrentItem(item);
    item->setSelected(true);
    vtStringTree->scrollToItem(item);
}

// Copies the tree's selection into selection_, the focused queue first, since callers take the
// front element as the queue to work on. The copy outlives later changes in the tree, which is
// what RestoreSelection builds on.
void TQIdGridFrame::SelectionChanged()
{
    selection_.clear();
    const QList<QTreeWidgetItem*> selected = vtStringTree->selectedItems();
    // A current row without any selected row doesn't count as a selection; the list then stays
    // empty.
    if (TQosId* focused = QueueOf(vtStringTree->currentItem()); focused && !selected.isEmpty()) {
        if (!selected.contains(vtStringTree->currentItem()))
            throw std::logic_error("the focused row is not selected");
        selection_.push_back(focused);
    }
    // The test keeps the focused queue, already in front, from being added a second time.
    for (QTreeWidgetItem* item : selected)
        if (QueueOf(item) != (selection_.empty() ? nullptr : selection_.front()))
            selection_.push_back(QueueOf(item));
    bDelete->setEnabled(!selection_.empty());
    bConvert->setEnabled(!selection_.empty());
}

// Puts the tree back to the queues remembered by the last SelectionChanged. Signals are blocked,
// so the window doesn't take this for a new choice of the user.
void TQIdGridFrame::RestoreSelection()
{
    const QSignalBlocker quiet(vtStringTree);
    vtStringTree->clearSelection();
    for (TQosId* queue : selection_)
        if (QTreeWidgetItem* item = ItemOf(queue))
            item->setSelected(true);
    if (!selection_.empty())
        vtStringTree->setCurrentItem(ItemOf(selection_.front()));
}

// Rewrites the cells without sorting, so the row of a queue being edited stays where it is.
void TQIdGridFrame::Refresh()
{
    for (int i = 0; i < vtStringTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = vtStringTree->topLevelItem(i);
        FillItem(item, *QueueOf(item));
    }
}

void TQIdGridFrame::UpdateCount()
{
    stItemCount->setText(AnsiToQString(Format(CommonText("%d item(s)"), {vtStringTree->topLevelItemCount()})));
}

// ---- Conversion

TforQIdConvert::TforQIdConvert(const TProxyQosId& proxy, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forQIdConvert");
    setWindowTitle("Convert item");
    resize(360, 170);
    auto* form = new QFormLayout(ClientArea());
    lbText = new QLabel(AnsiToQString(Format("Change queuing type of item \"%s\".", {proxy.Working().Name})),
                        ClientArea());
    form->addRow(lbText);
    const TQueueType current = proxy.Working().QueueType;
    edCurrent = new QLabel(AnsiToQString(QueueTypeLongName(current)), ClientArea());
    edCurrent->setFrameShape(QFrame::StyledPanel);
    form->addRow("Current type :", edCurrent);
    cbNewType = new QComboBox(ClientArea());
    cbNewType->setObjectName("cbNewType");
    // The current type is not offered, so the index in the box is not the value of a type;
    // choices_ runs parallel to the entries. For a qtCbq queue it holds qtPriq and qtMonitoring,
    // and index 1 means qtMonitoring.
    for (TQueueType type : {qtPriq, qtCbq, qtMonitoring})
        if (type != current) {
            choices_.push_back(type);
            cbNewType->addItem(AnsiToQString(QueueTypeLongName(type)));
        }
    auto* newLabel = new QLabel("New type &value :", ClientArea());
    newLabel->setBuddy(cbNewType);
    form->addRow(newLabel, cbNewType);
    cbNewType->setCurrentIndex(0);
    cbNewType->setFocus();
    AttachTranslator(this, "Translator");
}

TQueueType TforQIdConvert::Chosen() const
{
    const int index = cbNewType->currentIndex();
    // No choice in the box, index -1, gives qtNone.
    return index >= 0 && size_t(index) < choices_.size() ? choices_[size_t(index)] : qtNone;
}

bool LaunchQIdConvert(TProxyQosId* proxy)
{
    if (!proxy)
        return false;
    TforQIdConvert dialog(*proxy);
    if (dialog.exec() != mrOk)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the proxy and its queues unchanged. The
    // new type goes to the whole selection.
    proxy->SetAllQueueType(dialog.Chosen());
    return true;
}

// Callers use an empty result as the sign that no slot uses the queue. Slots are listed as number
// and name, such as "- 5 Night", with the global ones first.
std::string QIdUsageText(const TQosId& queue)
{
    std::string text;
    const auto section = [&](const char* title, const std::vector<TSlot*>& slotList) {
        if (slotList.empty())
            return;
        text += std::string(title) + "\r\n";
        for (const TSlot* slot : slotList)
            text += Format("- %d %s", {slot->Number, slot->Name}) + "\r\n";
        text += "\r\n";
    };
    section("Item is used by the global filter configuration, in the following slots :", queue.GlobalFilterSlots);
    section("Item is used by the filter configuration, in the following slots :", queue.LocalFilterSlots);
    return text;
}

// ---- The window

TforQoSConfigurator::TforQoSConfigurator(TFirewallSession* session, QWidget* owner)
    : TforConfigurator(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("forQoSConfigurator");
    setWindowTitle("Quality of Service configuration");
    setMinimumSize(753, 527);
    resize(860, 600);
    SetSendMode(true);
    // OK stays off until UpdateWarnings has seen a loaded configuration.
    bOK->setEnabled(false);

    QWidget* general = AddPage("General", 1,
        "The Stateful QoS Zel module allows a fine-grained bandwidth management.<br>Set here the bandwidth of "
        "reference of the percentages and the way packets are dropped when a queue is full.");
    GeneralFrame = new TQosGeneralFrame(general);
    general->layout()->addWidget(GeneralFrame);
    static_cast<QVBoxLayout*>(general->layout())->addStretch(1);
    GeneralFrame->OnChange = [this](QWidget* frame, int what, TQueueType type) { FrameChanged(frame, what, type); };

    // The three queue pages are added at level 2 and hang under the latest level 1 node, so this
    // page has to come right before them.
    QWidget* queuing = AddPage("Queuing", 1,
        "Priority queuing (PRIQ) sends the packets of the highest priority first. Class based queuing (CBQ) "
        "guarantees a minimum bandwidth to each class and limits it to a maximum.<br>When both CBQ and PRIQ are "
        "enabled, PRIQ traffic is processed before CBQ traffic.");
    static_cast<QVBoxLayout*>(queuing->layout())->addStretch(1);
    BuildQueuePage(qtPriq, "Priority Queuing",
        "You can choose between 8 priority levels, going from <b>0</b> (maximum priority) to <b>7</b> (minimum "
        "priority). A filter rule bound to a queue sends its traffic at the queue's level.");
    BuildQueuePage(qtCbq, "Class Based Queuing",
        "A class guarantees a minimum bandwidth and may be limited to a maximum, in each direction of the rules "
        "bound to it, in Kbits, Mbits or as a percentage of the bandwidth reference.");
    BuildQueuePage(qtMonitoring, "Monitoring",
        "Monitoring queues do not interfere with the network packets management.<br>When bound to a filter rule, "
        "the bandwidth used by the traffic going through that rule can easily be monitored.");

    // The warnings beside OK and Cancel.
    panNavigate->setFixedHeight(52);
    auto* navigate = static_cast<QVBoxLayout*>(panNavigate->layout());
    // Taking the panel out of its layout doesn't delete it; it goes into the new row, to the right
    // of the warning.
    navigate->removeWidget(panValidate);
    auto* row = new QHBoxLayout;
    panWarning = new QWidget(panNavigate);
    panWarning->setObjectName("panWarning");
    auto* warningLayout = new QHBoxLayout(panWarning);
    warningLayout->setContentsMargins(6, 2, 2, 2);
    auto* icon = new QLabel(panWarning);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    stWarning = new QLabel(panWarning);
    stWarning->setObjectName("stWarning");
    QFont bold = stWarning->font();
    bold.setBold(true);
    stWarning->setFont(bold);
    warningLayout->addWidget(icon);
    warningLayout->addWidget(stWarning, 1);
    row->addWidget(panWarning, 1);
    row->addWidget(panValidate, 0, Qt::AlignRight | Qt::AlignTop);
    navigate->addLayout(row);
    panWarning->hide();
    Splitter1->setSizes({170, 680});
    AttachRubricTranslator(*this, "Translator", [](TTranslator& translator, QObject* component) {
        if (auto* grid = qobject_cast<QTreeWidget*>(component); grid && grid->objectName() == "vtStringTree")
            TranslateColumnTitles(translator, *grid);
        return true;
    });
}

QWidget* TforQoSConfigurator::AddPage(const char* node, int level, const char* help)
{
    // A deeper page becomes a child of the last level 1 node, so at least one such node must exist
    // by then.
    QTreeWidgetItem* item = level == 1 ? new QTreeWidgetItem(tvRubrik) : new QTreeWidgetItem(parents_.back());
    item->setText(0, node);
    if (level == 1)
        parents_.push_back(item);
    auto* page = new QWidget(pcDetails);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ConfiguratorHelpZone(QString::fromUtf8(help), page));
    // Tabs are added in the order of the tree nodes, so a tab index equals the node's position
    // counted from the top: General is 0, Queuing 1 and the queue pages 2 to 4. ShowRubric relies
    // on this match.
    pcDetails->addTab(page, node);
    return page;
}

void TforQoSConfigurator::BuildQueuePage(TQueueType type, const char* node, const char* help)
{
    QWidget* page = AddPage(node, 2, help);
    auto* splitter = new QSplitter(Qt::Vertical, page);
    grids_[type] = new TQIdGridFrame(&colors_, splitter);
    grids_[type]->setObjectName(QString("grid%1").arg(type));
    // The casts give the three branches a common type, which the conditional operator needs.
    TQIdBasicFrame* frame = type == qtPriq  ? static_cast<TQIdBasicFrame*>(new TQIdPriqFrame(splitter))
                            : type == qtCbq ? static_cast<TQIdBasicFrame*>(new TQIdCbqFrame(splitter))
                                            : static_cast<TQIdBasicFrame*>(new TQIdMonitoringFrame(splitter));
    frame->setObjectName(QString("frame%1").arg(type));
    frames_[type] = frame;
    splitter->addWidget(grids_[type]);
    splitter->addWidget(frame);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    page->layout()->addWidget(splitter);
    // Item 0 of the page is the help text and item 1 the splitter, which thus takes the remaining
    // height.
    static_cast<QVBoxLayout*>(page->layout())->setStretch(1, 1);
    frame->OnChange = [this](TQIdBasicFrame* sender, int what, TQueueType kind) { FrameChanged(sender, what, kind); };
    TQIdGridFrame* grid = grids_[type];
    connect(grid->bAdd, &QPushButton::clicked, this, [this, type] { AddQId(type); });
    connect(grid->bDelete, &QPushButton::clicked, this, [this, type] { DeleteQId(type); });
    // The dialog is handed over as a function, so ConvertQIds itself doesn't depend on how the new
    // type is chosen.
    connect(grid->bConvert, &QPushButton::clicked, this,
            [this, type] { ConvertQIds(type, [](TProxyQosId& proxy) { return LaunchQIdConvert(&proxy); }); });
    connect(grid->vtStringTree, &QTreeWidget::itemSelectionChanged, this, [this, type] { GridSelectionChanged(type); });
    connect(grid->vtStringTree, &QTreeWidget::itemDoubleClicked, this, [this, grid](QTreeWidgetItem* item, int column) {
        if (column == TQIdGridFrame::colUsed && item)
            ShowUsage(*grid->QueueOf(item));
    });
}

bool TforQoSConfigurator::Launch(TFirewallSession* session)
{
    TforQoSConfigurator form(session);
    if (!form.Open()) {
        // The general message is shown only if the session has no error text of its own.
        if (session->GetErrorText().empty())
            ZelShowMessage(GlobalTranslationContainer().GetMessage(1765), kMessageError);
        return false;
    }
    return form.exec() == mrOk;
}

// A malformed answer raises std::runtime_error, which is logged and counted as a failed load. As
// the exception ends here, the wait window is hidden in that case too. Other kinds of exception
// pass through.
bool TforQoSConfigurator::LoadConfig()
{
    IWaitForm* wait = command_.GetWaitForm();
    if (wait)
        wait->ShowWait(GlobalTranslationContainer().GetMessage(705));
    bool loaded = false;
    try {
        loaded = command_.Load(config_, cmFull);
    } catch (const std::runtime_error& e) {
        DebugWriteLog("qos", std::string("The QoS configuration cannot be read: ") + e.what(), 0);
    }
    if (wait)
        wait->HideWait(false);
    return loaded;
}

bool TforQoSConfigurator::Open()
{
    const bool loaded = LoadConfig();
    // Only the lowest bit counts: level 3 may write, level 2 may not. Without it the window still
    // opens, but OK stays disabled.
    writable_ = (session_->GetSessionLevel() & 1) != 0;
    if (!loaded)
        return false;
    // Makes the state just loaded the reference for IsModified, so it has to come after the load
    // and before the user can edit.
    config_.Commit();
    GeneralFrame->SetConfig(&config_);
    for (TQueueType type : {qtPriq, qtCbq, qtMonitoring}) {
        // The edit frame gets the configuration first, because Initialize focuses a row and the
        // selection change already asks the frame for its state.
        frames_[type]->SetConfig(&config_);
        grids_[type]->Initialize(&config_, type);
    }
    UpdateWarnings();
    return true;
}

bool TforQoSConfigurator::SendConfig()
{
    IWaitForm* wait = command_.GetWaitForm();
    if (wait)
        wait->ShowWait(GlobalTranslationContainer().GetMessage(723));
    const bool sent = command_.WriteConfig(config_);
    if (wait)
        wait->HideWait(false);
    return sent;
}

// Rebuilds the warning text and the state of OK from the configuration, so it is called after each
// change to it.
void TforQoSConfigurator::UpdateWarnings()
{
    std::vector<std::string> lines;
    const bool invalid = !config_.InvalidQueues()->empty();
    if (config_.Count() > 0) {
        // With a reference of 0 a percentage has nothing to refer to, hence the second wording.
        if (invalid)
            lines.push_back(config_.Bandwidth != 0 ? "Wrong percentage values."
                                                   : "Wrong percentage values, bandwidth reference is null");
        // Too many queues only bring a warning; unlike invalid queues, they don't disable OK.
        if (config_.MaxQueues < config_.Count())
            lines.push_back(Format("Total items count (%d) exceeds the limit.", {config_.Count()}));
    }
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    stWarning->setText(AnsiToQString(text));
    panWarning->setVisible(!lines.empty());
    // Invalid queues keep the window from being sent.
    bOK->setEnabled(writable_ && !invalid);
}

// Meaning of what: 0, the bandwidth reference changed and the three grids are redrawn; 2, one
// queue type changed and its grid is redrawn, which needs a type other than qtNone; other values
// update the warnings alone.
void TforQoSConfigurator::FrameChanged(QWidget*, int what, TQueueType type)
{
    UpdateWarnings();
    if (what == 0) {
        for (TQueueType t : {qtPriq, qtCbq, qtMonitoring})
            grids_[t]->Refresh();
    } else if (what == 2) {
        if (type == qtNone)
            throw std::logic_error("FrameChanged - no queue type");
        grids_[type]->Refresh();
    }
}

void TforQoSConfigurator::AddQId(TQueueType type)
{
    std::string name;
    // Tries at most 500 default names and takes the first free one; the events processed in
    // between keep the window responding. If none is free, the name stays empty and no queue is
    // added.
    for (int attempt = 0; attempt < 500 && name.empty(); ++attempt) {
        QCoreApplication::processEvents();
        const std::string candidate = config_.NextDefaultName(type);
        if (config_.IsNameAvailable(candidate))
            name = candidate;
    }
    // When a name was found, the queue enters the configuration before its row is made, because
    // AppendQId refuses a queue the configuration doesn't hold.
    if (name.empty())
        ZelShowMessage("A new name couldn't be build; There is too many items in configuration, please consider "
                       "deleting some.",
                       kMessageWarning);
    else
        grids_[type]->AppendQId(config_.AddQId(name, type));
    UpdateWarnings();
}

void TforQoSConfigurator::DeleteQId(TQueueType type)
{
    const std::vector<TQosId*> selection = grids_[type]->GetSelection();
    // Nothing is deleted while the edit frame doesn't accept its contents.
    if (selection.empty() || !frames_[type]->Validate(nullptr, false))
        return;
    TQosId* queue = selection.front();
    const std::string question = GlobalTranslationContainer().GetMessageFmt(2032, {queue->Name});
    if (!ZelConfirm(question, 3))
        return;
    // Asked in addition to the first question, and only for a queue in use: the slots are listed,
    // followed by the same question.
    if (const std::string usage = QIdUsageText(*queue); !usage.empty() && !ZelConfirm(usage + question, kMessageWarning))
        return;
    // The order keeps the pointers valid. The queue leaves the configuration but lives on in taken
    // while the edit frame and the grid let go of it, and it is destroyed last. Destroying it
    // earlier would leave the row and the selection pointing to freed memory.
    std::unique_ptr<TQosId> taken = config_.Extract(queue);
    frames_[type]->SetSelection({});
    grids_[type]->DeleteNode(queue);
    taken.reset();
    UpdateWarnings();
}

void TforQoSConfigurator::ConvertQIds(TQueueType type, const std::function<bool(TProxyQosId&)>& choose)
{
    TProxyQosId proxy;
    proxy.SetQueues(grids_[type]->GetSelection());
    if (!proxy.HasSelection())
        throw std::logic_error("ConvertQIds - no queue selected");
    if (!frames_[type]->Validate(nullptr, false))
        return;
    // The edit frame lets go of the queues before their type changes, since it is made for the old
    // type.
    frames_[type]->SetSelection({});
    if (!choose(proxy)) {
        grids_[type]->RestoreSelection();
        return;
    }
    const TQueueType chosen = proxy.Working().QueueType;
    // The old grid is reloaded first and loses the converted queues. Then the page of the new type
    // opens, and its grid is reloaded with the focus on the first of them.
    grids_[type]->Reload(nullptr);
    SelectRubric(PageOf(chosen));
    grids_[chosen]->Reload(proxy.Queues().front());
    UpdateWarnings();
}

void TforQoSConfigurator::GridSelectionChanged(TQueueType type)
{
    // Set while the old selection is being put back, so that this step cannot start the check
    // again.
    if (restoring_)
        return;
    TQIdGridFrame* grid = grids_[type];
    // SelectionChanged has not run yet, so the grid still remembers the previous queue and can
    // return to it.
    if (!frames_[type]->LastValid()) {
        // A queue with a refused value cannot be left.
        restoring_ = true;
        grid->RestoreSelection();
        restoring_ = false;
        return;
    }
    grid->SelectionChanged();
    // Queued, so the frame changes after the tree has finished handling its event. The selection
    // is read when the call runs and not captured now, so a queue deleted in between is not handed
    // over.
    QMetaObject::invokeMethod(
        this, [this, type] { frames_[type]->SetSelection(grids_[type]->GetSelection()); }, Qt::QueuedConnection);
}

void TforQoSConfigurator::ShowRubric(QTreeWidgetItem* node)
{
    // A queue page is left only when its edit frame holds no refused value.
    const int leaving = pcDetails->currentIndex();
    // Only the page being left is checked, and choosing its own node again is not refused.
    for (TQueueType type : {qtPriq, qtCbq, qtMonitoring})
        if (leaving == PageOf(type) && AbsoluteIndexOf(node) != leaving && !frames_[type]->CanLeave()) {
            // The tree has already moved to the new node; it is set back with signals blocked,
            // which would otherwise lead here again.
            const QSignalBlocker quiet(tvRubrik);
            tvRubrik->setCurrentItem(NodeAtAbsoluteIndex(tvRubrik, leaving));
            return;
        }
    TforConfigurator::ShowRubric(node);
}

void TforQoSConfigurator::ShowUsage(const TQosId& queue)
{
    if (const std::string usage = QIdUsageText(queue); !usage.empty())
        ZelShowMessage(usage);
}

void TforQoSConfigurator::IsModified(bool& modified)
{
    // Changes that could not be sent don't count: with an invalid queue or without the right to
    // write, the answer is false even after edits.
    modified = config_.InvalidQueues()->empty() && writable_ && config_.IsModified(true);
}

// Decides whether OK may close the window; other results are left to the base class. Invalid
// queues and a declined question keep the window open with the edits intact.
bool TforQoSConfigurator::CloseQuery(int result)
{
    if (result != mrOk)
        return TforConfigurator::CloseQuery(result);
    if (!config_.InvalidQueues()->empty())
        return false;
    // Nothing to send: the window closes with mrAbort, so Launch returns false. This also spares
    // WriteConfig a call that it would answer with an exception.
    if (!config_.IsModified(true)) {
        done(mrAbort);
        return false;
    }
    if (!ZelConfirm(GlobalTranslationContainer().GetMessage(650), 3))
        return false;
    // A failed write also closes the window with mrAbort. WriteConfig has by then asked the
    // appliance to cancel, if the command version knows activation.
    if (!SendConfig()) {
        done(mrAbort);
        return false;
    }
    return true;
}

void TforQoSConfigurator::keyPressEvent(QKeyEvent* event)
{
    for (TQueueType type : {qtPriq, qtCbq, qtMonitoring}) {
        // The keys act only while a grid has the focus, so Insert and Delete keep their usual
        // meaning in the edit fields. Delete takes the same way as the button, questions included.
        if (!grids_[type]->vtStringTree->hasFocus())
            continue;
        if (event->key() == Qt::Key_Insert) {
            AddQId(type);
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            DeleteQId(type);
            return;
        }
    }
    TforConfigurator::keyPressEvent(event);
}
