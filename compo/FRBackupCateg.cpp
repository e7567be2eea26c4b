#include "compo/FRBackupCateg.h"

#include "compo/ZelInfoZone.h"
#include "compo/ZelVirtualTreeView.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int kNameRole = Qt::UserRole;
constexpr int kMaxDepth = 10;
const char* const kSections[] = {"Config", "Data"};

std::string NameOf(const QTreeWidgetItem* node)
{
    return QStringToAnsi(node->data(0, kNameRole).toString());
}

bool IsEnabled(const QTreeWidgetItem* node)
{
    return (node->flags() & Qt::ItemIsEnabled) != 0;
}

std::vector<std::string> CommaItems(const std::string& list)
{
    std::vector<std::string> items;
    for (const std::string& item : SplitString(",", list, false))
        if (std::string name = Trim(item); !name.empty())
            items.push_back(name);
    return items;
}

} // namespace

TfrBackupRestoreCategories::TfrBackupRestoreCategories(QWidget* parent) : QWidget(parent)
{
    setObjectName("frBackupRestoreCategories");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    aizBackupCategoryHelp = new TZelInfoZone(this);
    aizBackupCategoryHelp->setObjectName("aizBackupCategoryHelp");
    aizBackupCategoryHelp->setMaximumHeight(48);
    layout->addWidget(aizBackupCategoryHelp);
    auto* kinds = new QHBoxLayout();
    rbCategorySimple = new QRadioButton("Simple", this);
    rbCategorySimple->setObjectName("rbCategorySimple");
    rbCategoryAdvanced = new QRadioButton("Advanced", this);
    rbCategoryAdvanced->setObjectName("rbCategoryAdvanced");
    rbCategoryALL = new QRadioButton("Configuration and LDAP", this);
    rbCategoryALL->setObjectName("rbCategoryALL");
    for (QRadioButton* button : {rbCategoryALL, rbCategorySimple, rbCategoryAdvanced})
        kinds->addWidget(button);
    kinds->addStretch(1);
    layout->addLayout(kinds);
    vstCategories = new QTreeWidget(this);
    vstCategories->setObjectName("vstCategories");
    vstCategories->setHeaderHidden(true);
    vstCategories->setColumnCount(1);
    layout->addWidget(vstCategories, 1);

    connect(rbCategorySimple, &QRadioButton::clicked, this, [this] { ChooseKind(BackupChoice::Simple); });
    connect(rbCategoryAdvanced, &QRadioButton::clicked, this, [this] { ChooseKind(BackupChoice::Advanced); });
    connect(rbCategoryALL, &QRadioButton::clicked, this, [this] { ChooseKind(0); });
    connect(vstCategories, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* node, int column) {
                if (column == 0)
                    vstCategoriesChecked(node);
            });
}

void TfrBackupRestoreCategories::Init(const std::string& helpText)
{
    aizBackupCategoryHelp->SetCaption(helpText);
    ChooseKind(0);
}

void TfrBackupRestoreCategories::SetCategorySource(const TSections& description, int kind, bool dropData)
{
    TKindChoice& choice = Choice(kind);
    choice.Description = description;
    if (dropData)
        choice.Description.EraseSection("Data");
    choice.Checked.clear();
    choice.Enabled.clear();
}

void TfrBackupRestoreCategories::SetEnabledCategories(int kind, const std::string& names)
{
    std::string enabled;
    for (const std::string& name : CommaItems(names))
        enabled += name + ",";
    Choice(kind).Enabled = enabled;
    if (Kind() == kind)
        ApplyChoice(kind);
}

int TfrBackupRestoreCategories::Kind() const
{
    if (rbCategorySimple->isChecked())
        return BackupChoice::Simple;
    if (rbCategoryAdvanced->isChecked())
        return BackupChoice::Advanced;
    return 0;
}

void TfrBackupRestoreCategories::ChooseKind(int kind)
{
    rbCategorySimple->setChecked(kind == BackupChoice::Simple);
    rbCategoryAdvanced->setChecked(kind == BackupChoice::Advanced);
    rbCategoryALL->setChecked(kind == 0);
    const bool tree = kind != 0;
    vstCategories->setEnabled(tree);
    if (tree) {
        BuildTree(kind);
        ApplyChoice(kind);
    }
}

void TfrBackupRestoreCategories::BuildTree(int kind)
{
    const QSignalBlocker blocker(vstCategories);
    vstCategories->clear();
    TSections& description = Choice(kind).Description;
    const char* key = kind == BackupChoice::Simple ? "list" : "list_adv";
    for (const char* section : kSections) {
        auto* root = new QTreeWidgetItem(vstCategories);
        root->setText(0, AnsiToQString(TranslateResourceString(section, "BackupCategory")));
        root->setData(0, kNameRole, QString(section));
        root->setCheckState(0, Qt::Unchecked);
        AddChildren(root, description, section, description.ReadString(section, key, ""), 1);
        if (root->childCount() == 0)
            delete root;
    }
    vstCategories->expandAll();
    const bool any = vstCategories->topLevelItemCount() > 0;
    if (!any)
        (kind == BackupChoice::Simple ? rbCategorySimple : rbCategoryAdvanced)->hide();
}

void TfrBackupRestoreCategories::AddChildren(QTreeWidgetItem* parent, TSections& description,
                                             const std::string& section, const std::string& list, int depth)
{
    if (depth > kMaxDepth)
        return;
    for (const std::string& name : CommaItems(list)) {
        if (SameText(name, "all") || SameText(name, "data"))
            continue;
        auto* node = new QTreeWidgetItem(parent);
        node->setText(0, AnsiToQString(TranslateResourceString(name, "BackupCategory")));
        node->setData(0, kNameRole, AnsiToQString(name));
        node->setCheckState(0, Qt::Unchecked);
        AddChildren(node, description, section, description.ReadString(section, name, ""), depth + 1);
    }
}

void TfrBackupRestoreCategories::ApplyChoice(int kind)
{
    const TKindChoice choice = Choice(kind);   // checking below records the choice anew
    {
        const QSignalBlocker blocker(vstCategories);
        const std::vector<std::string> enabled = CommaItems(choice.Enabled);
        for (QTreeWidgetItemIterator it(vstCategories); *it; ++it) {
            bool on = enabled.empty();
            for (const std::string& name : enabled)
                on = on || SameText(name, NameOf(*it));
            (*it)->setFlags(on ? (*it)->flags() | Qt::ItemIsEnabled : (*it)->flags() & ~Qt::ItemIsEnabled);
            if (!on)
                (*it)->setCheckState(0, Qt::Unchecked);
        }
    }
    for (const std::string& name : CommaItems(choice.Checked))
        CheckCategory(name);
    RecordChoice();
}

void TfrBackupRestoreCategories::CheckCategory(const std::string& name)
{
    if (SameText(name, "all")) {
        for (int i = 0; i < vstCategories->topLevelItemCount(); ++i)
            SetChecked(vstCategories->topLevelItem(i), Qt::Checked);
        for (QTreeWidgetItemIterator it(vstCategories); *it; ++it)
            if (SameText(NameOf(*it), "data")) {
                SetChecked(*it, Qt::Unchecked);
                break;
            }
        return;
    }
    for (QTreeWidgetItemIterator it(vstCategories); *it; ++it)
        if (SameText(NameOf(*it), name)) {
            SetChecked(*it, Qt::Checked);
            return;
        }
}

void TfrBackupRestoreCategories::SetChecked(QTreeWidgetItem* node, Qt::CheckState state)
{
    {
        const QSignalBlocker blocker(vstCategories);
        node->setCheckState(0, state);
    }
    vstCategoriesChecked(node);
}

void TfrBackupRestoreCategories::vstCategoriesChecked(QTreeWidgetItem* node)
{
    // A category that may not be chosen stays unchecked, wherever the change comes from.
    PropagateNodeCheckState(node, [](QTreeWidgetItem* touched) {
        if (!IsEnabled(touched) && touched->checkState(0) != Qt::Unchecked)
            touched->setCheckState(0, Qt::Unchecked);
    });
    RecordChoice();
}

void TfrBackupRestoreCategories::RecordChoice()
{
    const int kind = Kind();
    if (kind == 0)
        return;
    TKindChoice& choice = Choice(kind);
    choice.Checked = GetSelection();
    choice.Enabled.clear();
    for (QTreeWidgetItemIterator it(vstCategories); *it; ++it)
        if (IsEnabled(*it))
            choice.Enabled += NameOf(*it) + ",";
}

std::string TfrBackupRestoreCategories::GetSelection() const
{
    if (rbCategoryALL->isChecked())
        return "all";
    std::string selection;
    for (QTreeWidgetItemIterator it(vstCategories); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->checkState(0) == Qt::Checked && IsEnabled(*it))
            selection += (selection.empty() ? "" : ",") + NameOf(*it);
    return selection;
}
