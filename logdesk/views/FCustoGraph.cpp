/*
 * Builds a check-box tree from a monitor choice and reads the choice back from the checked leaves,
 * so the tree holds the selection in between. BuildTree stores on each leaf its key and the choice
 * text it belongs to, and Choice uses these two values to write the texts again. A user's tick
 * reaches ItemChanged, which brings the group or its children into line and then sends one
 * selection notification. The building_ flag mutes ItemChanged while the code itself changes the
 * tree. The two options and the time menu bypass the tree and go out through their own callbacks.
 */
#include "logdesk/views/FCustoGraph.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "compo/PersistentFormData.h"
#include "logdesk/views/GridControls.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Data roles of a leaf: the key by which the choice names it, and the TSlot it goes to. Groups and
// top-level nodes carry neither.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kSlotRole = Qt::UserRole + 1;

// Which of the five choice texts a leaf goes to.
enum TSlot { slSensor, slIntf, slSensorIf, slQos, slSensorQos };

// Returns a writable reference so that one mapping serves both the lookup in Leaf and the
// appending in Choice. slSensor has no case of its own and takes the default.
std::string& SlotOf(TMonitorChoice& choice, int slot)
{
    switch (slot) {
    case slIntf:
        return choice.Intf;
    case slSensorIf:
        return choice.SensorIf;
    case slQos:
        return choice.Qos;
    case slSensorQos:
        return choice.SensorQos;
    default:
        return choice.Sensor;
    }
}

QString Text(std::string_view english)
{
    return AnsiToQString(TranslateResourceString(std::string(english)));
}

// New groups start unchecked; BuildTree derives their real state once the leaves are in.
QTreeWidgetItem* Group(QTreeWidgetItem* parent, std::string_view caption, bool expanded)
{
    auto* item = new QTreeWidgetItem(parent, {Text(caption)});
    item->setCheckState(0, Qt::Unchecked);
    item->setExpanded(expanded);
    return item;
}

// Adds a checkable entry under a group or directly under a top-level node. Setting its data and
// check state makes the tree emit itemChanged, so this must run while building_ is true.
void Leaf(QTreeWidgetItem* parent, const std::string& key, const std::string& caption, const std::string& hint,
          TSlot slot, const TMonitorChoice& choice)
{
    auto* item = new QTreeWidgetItem(parent, {AnsiToQString(caption)});
    item->setData(0, kKeyRole, AnsiToQString(key));
    item->setData(0, kSlotRole, int(slot));
    if (!hint.empty())
        item->setToolTip(0, AnsiToQString(TdmLogdeskTraduction::Message(hint)));
    // SlotOf needs a non-const object, so the lookup works on a copy and the caller's choice stays
    // untouched.
    TMonitorChoice copy = choice;
    item->setCheckState(0, ChoiceHolds(SlotOf(copy, slot), key) ? Qt::Checked : Qt::Unchecked);
}

// A group is checked exactly when all its children are.
void CheckFromChildren(QTreeWidgetItem* group)
{
    // Starting from the child count leaves an empty group unchecked, for example the interface
    // list when there are no interfaces. Two checked children out of three also give unchecked, as
    // no partial state is used.
    bool all = group->childCount() > 0;
    for (int i = 0; i < group->childCount(); ++i)
        all = all && group->child(i)->checkState(0) == Qt::Checked;
    group->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
}

bool IsLeaf(const QTreeWidgetItem* item)
{
    // slSensor is stored as 0, so the test is whether the role was set at all, not its value.
    return item->data(0, kSlotRole).isValid();
}

} // namespace

TforCustoGraph::TforCustoGraph(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("forCustoGraph");
    setWindowTitle(Text("Customize graphics"));
    setToolTip(Text("Double click on chart will show this window."));
    setMinimumSize(254, 368);
    resize(280, 460);
    vtGraph = new QTreeWidget(this);
    vtGraph->setObjectName("vtGraph");
    vtGraph->setHeaderHidden(true);
    panNoData = new QLabel(Text("No data have been loaded. This graphics are only computed when connected on a firewall."),
                           this);
    panNoData->setObjectName("panNoData");
    panNoData->setWordWrap(true);
    panNoData->setAlignment(Qt::AlignCenter);
    vtGraph->hide();
    cbFullDetail = new QCheckBox(Text("Full precision for long periods"), this);
    cbFullDetail->setObjectName("cbFullDetail");
    cbCPU100 = new QCheckBox(Text("Percent CPU up to 100"), this);
    cbCPU100->setObjectName("cbCPU100");
    butTime = NewPanelButton(this, "butTime", "Watch time ");
    pmTime = AddTimeMenu(butTime, "pmTime", [this](int mode) {
        ShowTimeDisplay(mode);
        if (OnTimeDisplay)
            OnTimeDisplay(mode);
    });
    butTime->setText(Text("Watch time "));
    // Each entry's own text is the key for its translation, so this can run only once, before
    // translated text replaces it.
    for (QAction* action : pmTime->actions())
        action->setText(Text(QStringToAnsi(action->text())));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(vtGraph, 1);
    layout->addWidget(panNoData, 1);
    layout->addWidget(cbFullDetail);
    layout->addWidget(cbCPU100);
    layout->addWidget(butTime, 0, Qt::AlignLeft);
    PersistentFormData1 = new TPersistentFormData(this);
    connect(vtGraph, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { ItemChanged(item); });
    // clicked comes from the user and not from setChecked, so code that sets the box does not
    // trigger OnOption. The flag reaches the series list before OnOption runs, so a listener
    // already finds the new precision there.
    connect(cbFullDetail, &QCheckBox::clicked, this, [this](bool on) {
        if (list_)
            list_->FullPrecision = on;
        if (OnOption)
            OnOption();
    });
    connect(cbCPU100, &QCheckBox::clicked, this, [this] {
        if (OnOption)
            OnOption();
    });
}

void TforCustoGraph::ShowTimeDisplay(int mode)
{
    // Each action holds its mode as data: mode 1 leaves only the entry holding 1 ticked, and a
    // mode no entry holds clears every tick.
    for (QAction* action : pmTime->actions())
        action->setChecked(action->data().toInt() == mode);
}

void TforCustoGraph::BuildTree(const TMonitorChoice& choice, const TMonitorSerieList& list)
{
    // Stays raised until the groups are settled; otherwise adding leaves would send selection
    // notifications for an incomplete tree.
    building_ = true;
    vtGraph->clear();
    const auto& quantities = MonitorQuantities();
    auto top = [this](std::string_view caption, bool expanded) {
        auto* item = new QTreeWidgetItem(vtGraph, {Text(caption)});
        item->setExpanded(expanded);
        return item;
    };
    QTreeWidgetItem* indicators = top("Indicators", true);
    // The quantities are taken by position: 0 and 1 here, 2 to 4 for the processor, 5 to 11 for
    // vulnerabilities, 12 to 15 for information. Reordering that table puts entries under the
    // wrong heading, and shortening it makes these loops read past its end.
    for (size_t i = 0; i < 2; ++i)
        Leaf(indicators, std::string(quantities[i].Key), std::string(quantities[i].Caption), "", slSensor, choice);
    QTreeWidgetItem* cpu = top("Cpu", true);
    for (size_t i = 2; i < 5; ++i)
        Leaf(cpu, std::string(quantities[i].Key), std::string(quantities[i].Caption), "", slSensor, choice);
    QTreeWidgetItem* service = top("Veyrac", false);
    static const char* const kVulnerabilityHints[] = {
        "Total number of vulnerabilities (if a vulnerability is found on two ports, then it count twice).",
        "Number of remote vulnerabilities without a local account.",
        "Number of vulnerabilities that need on a local server for exploit.",
        "Number of critical vulnerabilities.",
        "Number of minor vulnerabilities (this can be setup with profile rules).",
        "Number of major vulnerabilities (this can be setup with profile rules).",
        "Number of vulnerabilities with a corrective patch.",
    };
    static const char* const kInformationHints[] = {"Information count", "Minor information", "Major information",
                                                    "Number of computer that Veyrac has information about"};
    QTreeWidgetItem* vulnerabilities = Group(service, "Vulnerabilities", false);
    // The hints run in step with the quantities: index 5 takes hint 0 and index 11 takes hint 6.
    for (size_t i = 5; i < 12; ++i)
        Leaf(vulnerabilities, std::string(quantities[i].Key), std::string(quantities[i].Caption),
             kVulnerabilityHints[i - 5], slSensor, choice);
    QTreeWidgetItem* information = Group(service, "Information", false);
    for (size_t i = 12; i < 16; ++i)
        Leaf(information, std::string(quantities[i].Key), std::string(quantities[i].Caption),
             kInformationHints[i - 12], slSensor, choice);

    QTreeWidgetItem* interfacesTop = top("Interfaces", true);
    // A sorted copy; interfaces whose aliases compare equal keep the order of the series list.
    std::vector<TInterfaceProp> interfaces = list.Interfaces();
    std::stable_sort(interfaces.begin(), interfaces.end(), [](const TInterfaceProp& a, const TInterfaceProp& b) {
        return NaturalCompareStr(a.Alias, b.Alias) < 0;
    });
    QTreeWidgetItem* interfaceList = Group(interfacesTop, "Interfaces list", interfaces.size() <= 4);
    // The key is the interface name even where the alias is shown, so changing an alias does not
    // lose the tick.
    for (const TInterfaceProp& interface : interfaces)
        Leaf(interfaceList, interface.Name, interface.Alias.empty() ? interface.Name : interface.Alias, "", slIntf,
             choice);
    QTreeWidgetItem* interfaceTraffic = Group(interfacesTop, "Traffic by interface", true);
    for (const TMonitorQuantity& quantity : ThroughputQuantities())
        Leaf(interfaceTraffic, "I" + std::string(quantity.Key), std::string(quantity.Caption), "", slSensorIf, choice);
    QTreeWidgetItem* qosTop = top("Qos", true);
    QTreeWidgetItem* qosList = Group(qosTop, "Qos list", list.Queues().size() <= 4);
    for (const TQosProp& queue : list.Queues())
        Leaf(qosList, queue.Name, queue.Name, "", slQos, choice);
    QTreeWidgetItem* qosTraffic = Group(qosTop, "Traffic by Qos", true);
    for (const TMonitorQuantity& quantity : ThroughputQuantities())
        Leaf(qosTraffic, "Q" + std::string(quantity.Key), std::string(quantity.Caption), "", slSensorQos, choice);
    for (QTreeWidgetItem* group : {vulnerabilities, information, interfaceList, interfaceTraffic, qosList, qosTraffic})
        CheckFromChildren(group);
    // Expanded once they hold their children.
    for (QTreeWidgetItem* item : {indicators, cpu, interfacesTop, qosTop, interfaceTraffic, qosTraffic})
        item->setExpanded(true);
    interfaceList->setExpanded(interfaces.size() <= 4);
    qosList->setExpanded(list.Queues().size() <= 4);
    building_ = false;
    // Without points the label takes the tree's place, but the tree is built all the same and
    // Choice still answers from it.
    const bool data = list.PointCount() > 0;
    vtGraph->setVisible(data);
    panNoData->setVisible(!data);
    SelectionChanged();
}

TMonitorChoice TforCustoGraph::Choice() const
{
    TMonitorChoice choice;
    // Walks the tree from top to bottom, each checked leaf adding its key in brackets to its own
    // text: keys one and two in the same slot give " [one] [two]". Groups are skipped, so a
    // checked group counts only through its leaves.
    for (QTreeWidgetItemIterator it(vtGraph); *it; ++it)
        if (IsLeaf(*it) && (*it)->checkState(0) == Qt::Checked)
            SlotOf(choice, (*it)->data(0, kSlotRole).toInt()) += " [" + QStringToAnsi((*it)->data(0, kKeyRole).toString()) + "]";
    return choice;
}

void TforCustoGraph::ItemChanged(QTreeWidgetItem* item)
{
    if (building_ || !item->parent())
        return;
    // The setCheckState calls below emit itemChanged again. The raised flag stops that recursion,
    // so ticking a group of ten leaves sends one notification and not one for each leaf.
    building_ = true;
    if (IsLeaf(item)) {
        // Top-level nodes have no check box.
        if (item->parent()->parent())
            CheckFromChildren(item->parent());
    } else {
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(0, item->checkState(0));
    }
    building_ = false;
    SelectionChanged();
}

void TforCustoGraph::SelectionChanged()
{
    if (OnSelectionChanged)
        OnSelectionChanged();
}
