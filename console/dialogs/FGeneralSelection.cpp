#include "console/dialogs/FGeneralSelection.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelVirtualTreeView.h"

#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

const char* const kAllClientsText = "<all Tavrik clients>";
const char* const kAllEnabledClientsText = "<all enabled Tavrik clients>";

namespace {

constexpr int kFlatPage = 0, kTopologyPage = 1;

void Bold(QTreeWidgetItem* node)
{
    QFont font = node->font(0);
    font.setBold(true);
    node->setFont(0, font);
}

QTreeWidget* MakeTree(QWidget* parent, const QStringList& columns, const char* name)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderLabels(columns);
    tree->setAlternatingRowColors(true);
    tree->setUniformRowHeights(true);
    tree->header()->setStretchLastSection(true);
    return tree;
}

} // namespace

TforGeneralSelection::TforGeneralSelection(TProject& project, uint8_t selectableKinds, bool multiSelect,
                                           bool includeDisabled, std::vector<const void*> excluded, QWidget* owner)
    : TforBasic(owner)
    , project_(project)
    , kinds_(selectableKinds)
    , multi_(multiSelect)
    , includeDisabled_(includeDisabled)
    , excluded_(std::move(excluded))
{
    setObjectName("forGeneralSelection");
    setWindowTitle("General selection");
    auto* layout = new QVBoxLayout(ClientArea());
    pcMain = new QTabWidget(ClientArea());
    pcMain->setObjectName("pcMain");
    auto* flatPage = new QWidget(pcMain);
    auto* flatLayout = new QVBoxLayout(flatPage);
    auto* filter = new QFormLayout;
    edFlatFilter = new QLineEdit(flatPage);
    edFlatFilter->setObjectName("edFlatFilter");
    filter->addRow("Filter:", edFlatFilter);
    flatLayout->addLayout(filter);
    tvFlat = MakeTree(flatPage, {"name", "Address", "Comment"}, "tvFlat");
    tvFlat->setRootIsDecorated(false);
    tvFlat->setSelectionMode(multi_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    flatLayout->addWidget(tvFlat, 1);
    tvTopology = MakeTree(pcMain, {"name", "Comment"}, "tvTopology");
    pcMain->addTab(flatPage, "Flat view");
    pcMain->addTab(tvTopology, "Topologies");
    layout->addWidget(pcMain);
    connect(edFlatFilter, &QLineEdit::textChanged, this, [this] { FillFlat(); });
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == kFlatPage)
            edFlatFilter->setFocus();
        else
            tvTopology->setFocus();
    });
    // In multiple selection the tree's boxes tick a topology with everything below it.
    connect(tvTopology, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int column) {
        if (multi_ && column == 0 && GetNodeCheckState(node) != csMixedNormal) {
            const QSignalBlocker quiet(tvTopology);
            PropagateNodeCheckState(node);
        }
    });
    for (QTreeWidget* tree : {tvFlat, tvTopology})
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    resize(520, 420);
    Fill();
}

bool TforGeneralSelection::Excluded(const void* object) const
{
    return std::find(excluded_.begin(), excluded_.end(), object) != excluded_.end();
}

bool TforGeneralSelection::Shown(const std::string& name) const
{
    const std::string filter = QStringToAnsi(edFlatFilter->text());
    return filter.empty() || LowerCaseStr(name).find(LowerCaseStr(filter)) != std::string::npos;
}

void TforGeneralSelection::Fill()
{
    FillFlat();
    FillTree();
    const bool clients = kinds_ & kSelectClients;
    pcMain->setTabVisible(kFlatPage, clients && tvFlat->topLevelItemCount() > 0);
    pcMain->setTabVisible(kTopologyPage, tvTopology->topLevelItemCount() > 0 || !clients);
    pcMain->setCurrentIndex(pcMain->isTabVisible(kFlatPage) ? kFlatPage : kTopologyPage);
}

void TforGeneralSelection::FillFlat()
{
    tvFlat->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon);
    for (TClient* client : project_.Clients().Items()) {
        if (client->Ghosted || Excluded(client) || (!client->Enabled && !includeDisabled_) || !Shown(client->Name()))
            continue;
        QTreeWidgetItem* node = AddObjectNode(tvFlat, client);
        node->setText(0, AnsiToQString(client->Name()));
        node->setText(1, AnsiToQString(client->Address()));
        node->setText(2, AnsiToQString(JoinLines(client->Description, "  ")));
        node->setIcon(0, icon);
    }
    if (multi_ && tvFlat->topLevelItemCount() > 0) {
        std::vector<const char*> pseudo{kAllEnabledClientsText};
        if (includeDisabled_)
            pseudo.insert(pseudo.begin(), kAllClientsText);
        for (auto it = pseudo.rbegin(); it != pseudo.rend(); ++it) {
            auto* node = new QTreeWidgetItem(QStringList{*it});
            Bold(node);
            tvFlat->insertTopLevelItem(0, node);
        }
    }
    for (int column = 0; column < 2; ++column)
        tvFlat->resizeColumnToContents(column);
}

bool TforGeneralSelection::AddTopology(TTopology& topology, QTreeWidgetItem* parent)
{
    if (Excluded(&topology))
        return false;
    const bool clients = kinds_ & kSelectClients;
    if (clients && kinds_ == kSelectClients) {
        // Only clients: a topology shows when a client of it or below it is not excluded.
        TClientList held;
        topology.GetClients(held, true);
        if (std::none_of(held.Items().begin(), held.Items().end(), [this](const TClient* c) { return !Excluded(c); }))
            return false;
    }
    QTreeWidgetItem* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvTopology);
    SetNodeObject(node, &topology);
    node->setText(0, AnsiToQString(topology.Name));
    node->setText(1, AnsiToQString(JoinLines(topology.Description, "  ")));
    node->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    Bold(node);
    for (int i = 0; i < topology.Topologies().Count(); ++i)
        AddTopology(*topology.Topologies().GetTopology(i), node);
    if (clients)
        for (TEntity* entity : topology.Entities().Items()) {
            auto* client = dynamic_cast<TClient*>(entity);
            if (!client || Excluded(client) || (!client->Enabled && !includeDisabled_))
                continue;
            QTreeWidgetItem* leaf = AddObjectNode(nullptr, client, node);
            leaf->setText(0, AnsiToQString(client->Name()));
            leaf->setText(1, AnsiToQString(JoinLines(client->Description, "  ")));
            leaf->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon));
        }
    return true;
}

void TforGeneralSelection::FillTree()
{
    tvTopology->clear();
    const QSignalBlocker quiet(tvTopology);
    TTopology& root = project_.Root();
    for (int i = 0; i < root.Topologies().Count(); ++i)
        AddTopology(*root.Topologies().GetTopology(i), nullptr);
    if (multi_) {
        QTreeWidgetItemIterator it(tvTopology);
        for (; *it; ++it) {
            (*it)->setFlags((*it)->flags() | Qt::ItemIsUserCheckable);
            (*it)->setCheckState(0, Qt::Unchecked);
        }
    }
    tvTopology->expandAll();
    tvTopology->resizeColumnToContents(0);
}

bool TforGeneralSelection::CloseQuery(int result)
{
    return result != mrOk ? TforBasic::CloseQuery(result) : Validate();
}

bool TforGeneralSelection::Validate()
{
    SelectedObjects.clear();
    SelectedTexts.clear();
    auto selectable = [this](void* object) {
        const bool client = project_.Clients().IndexOf(static_cast<TClient*>(object)) >= 0;
        return (kinds_ & (client ? kSelectClients : kSelectTopologies)) != 0;
    };
    std::vector<QTreeWidgetItem*> nodes;
    const bool flat = pcMain->currentIndex() == kFlatPage;
    if (!multi_) {
        QTreeWidgetItem* node = (flat ? tvFlat : tvTopology)->currentItem();
        void* object = node ? GetNodeObject(node) : nullptr;
        if (!object || !selectable(object))
            return false;
        SelectedObjects.push_back(object);
        SelectedTexts.push_back(QStringToAnsi(node->text(0)));
        return true;
    }
    if (flat)
        GetSelectedTreeNodes(tvFlat, nodes);
    else
        GetCheckedTreeNodes(tvTopology, CheckStateSet(csCheckedNormal), nodes, false);
    for (QTreeWidgetItem* node : nodes) {
        void* object = GetNodeObject(node);
        if (object && !selectable(object))
            return false;
        if (object)
            SelectedObjects.push_back(object);
        SelectedTexts.push_back(QStringToAnsi(node->text(0)));
    }
    return !SelectedObjects.empty() || !SelectedTexts.empty();
}

void ChosenClients(const TProject& project, const std::vector<void*>& objects, const std::vector<std::string>& texts,
                   const std::vector<const void*>& excluded, TClientList& clients)
{
    clients.Clear();
    for (void* object : objects) {
        auto* client = static_cast<TClient*>(object);
        if (project.Clients().IndexOf(client) >= 0) {
            if (clients.IndexOf(client) < 0)
                clients.Add(client);
            continue;
        }
        TClientList below;
        static_cast<TTopology*>(object)->GetClients(below, true);
        for (TClient* held : below.Items())
            if (clients.IndexOf(held) < 0)
                clients.Add(held);
    }
    if (objects.empty())
        for (const std::string& text : texts)
            if (text == kAllClientsText || text == kAllEnabledClientsText)
                clients.Merge(project.Clients(), text == kAllEnabledClientsText, true);
    for (const void* gone : excluded)
        clients.Remove(static_cast<const TClient*>(gone));
}

bool SelectClients(TProject& project, TClientList& clients, const std::vector<const void*>& excluded, bool multiple,
                   uint8_t selectableKinds, bool includeDisabled, QWidget* parent)
{
    TforGeneralSelection dialog(project, selectableKinds, multiple, includeDisabled, excluded, parent);
    clients.Clear();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ChosenClients(project, dialog.SelectedObjects, dialog.SelectedTexts, excluded, clients);
    return true;
}
