/*
 * Shows a check answer as a tree of two levels and reports the node that becomes current. Init
 * stores the callbacks and runs the first Refresh, which has the answer filled in, loaded into
 * data_ and turned into tree items. The items hold addresses of nodes kept by data_, so the tree
 * has to be rebuilt whenever data_ is loaded.
 */
#include "firewall/modules/Network/src/frCheckUsing.h"

#include "compo/ImageList.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNodeRole = Qt::UserRole;

} // namespace

TfrmCheckUsing::TfrmCheckUsing(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmCheckUsing");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Tree = new QTreeWidget(this);
    Tree->setObjectName("Tree");
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    layout->addWidget(Tree);
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now) {
        if (!now || !focus_)
            return;
        // The line for an empty tree carries no node, so its data reads as 0 and focus_ is not
        // called.
        if (auto* node = reinterpret_cast<const TModuleCheckNode*>(now->data(0, kNodeRole).value<quintptr>()))
            focus_(*node);
    });
}

void TfrmCheckUsing::Init(std::set<uint8_t> kinds, TFocus focus, TFill fill)
{
    // Later calls are ignored, their kinds and callbacks included.
    if (initialised_)
        return;
    initialised_ = true;
    kinds_ = std::move(kinds);
    focus_ = std::move(focus);
    fill_ = std::move(fill);
    Refresh();
    // Making the first item current calls focus_ through the signal, which is why the callbacks
    // are stored before.
    if (Tree->topLevelItemCount() > 0)
        Tree->setCurrentItem(Tree->topLevelItem(0));
}

void TfrmCheckUsing::Refresh()
{
    answer_.Clear();
    if (fill_) {
        fill_(answer_);
        data_.LoadFromSections(answer_);
    }
    BuildTree();
}

void TfrmCheckUsing::BuildTree()
{
    Tree->clear();
    auto item = [this](QTreeWidgetItem* parent, const TModuleCheckNode& node) {
        auto* made = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
        made->setText(0, AnsiToQString(node.Caption));
        made->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
        if (node.ImageIndex >= 0)
            made->setIcon(0, QIcon(data_.ilMain().Picture(node.ImageIndex)));
        return made;
    };
    const TModuleCheckNodeList& nodes = data_.Nodes();
    for (int i = 0; i < nodes.Count(); ++i) {
        const TModuleCheckNode& node = *nodes.GetItem(i);
        // The kinds filter the sections only; the children of a kept section are shown whatever
        // their kind.
        if (!kinds_.count(node.Kind))
            continue;
        QTreeWidgetItem* section = item(nullptr, node);
        for (int c = 0; c < node.Children.Count(); ++c)
            item(section, *node.Children.GetItem(c));
        section->setExpanded(true);
    }
    if (Tree->topLevelItemCount() == 0)
        new QTreeWidgetItem(Tree, {AnsiToQString(TranslateResourceString("<No module involved>"))});
}
