/*
 * Finds which interfaces an edit removed or changed and shows the configurations that use them.
 * Answers about each interface are kept in a TCheckSections cache, filled beforehand through Fetch
 * or Store. ShowCheckSummary merges the cached answers of the involved interfaces and opens the
 * window only if something uses them. In the window, the tree gets its merged answer from
 * MergedAnswer, and selecting a node calls ConfigurationSelected, which reads the same cache
 * again, interface by interface.
 */
#include "firewall/modules/Network/src/FCheckSummary.h"

#include "firewall/modules/Network/src/DModuleCheck.h"
#include "firewall/modules/Network/src/DNetwork.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frCheckUsing.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/Translator.h"
#include "compo/ImageList.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

TSections* TCheckSections::Find(const std::string& name) const
{
    // A linear search that compares names with SameText rather than ==. Every access goes through
    // this function, so lookup and insertion agree on what counts as the same name.
    for (const auto& [key, sections] : entries_)
        if (SameText(key, name))
            return sections.get();
    return nullptr;
}

bool TCheckSections::Has(const std::string& name) const
{
    return Find(name) != nullptr;
}

TSections& TCheckSections::Get(const std::string& name)
{
    if (TSections* found = Find(name))
        return *found;
    // The sections sit behind a unique_ptr, so references handed out earlier stay valid when the
    // vector grows and moves its pairs. Only Clear ends them.
    entries_.emplace_back(name, std::make_unique<TSections>());
    return *entries_.back().second;
}

TSections& TCheckSections::Store(const std::string& name, const std::string& answer)
{
    TSections& entry = Get(name);
    entry.SetTextStr(answer);
    return entry;
}

TSections& TCheckSections::Fetch(TFirewallSession* session, const std::string& name)
{
    // An entry that exists but is empty also counts as a hit, so a check that failed once is not
    // sent again until the cache is cleared.
    if (TSections* found = Find(name))
        return *found;
    std::string text;
    bool checked = false;
    {
        TWaitScope wait(session->WaitForm(), std::nullopt);
        TSilentSection silent(session);
        checked = TNetworkCmd(session).CheckInterface(name, text);
    }
    // The answer is stored after the inner block has closed, so the wait and silent scopes cover
    // the command alone. A failed check drops whatever text came back and stores an empty entry.
    return Store(name, checked ? text : std::string());
}

std::vector<std::string> InvolvedInterfaces(const TNetworkConfig& reference, const TNetworkConfig& edited)
{
    std::vector<std::string> involved;
    const TInterfaces& before = reference.Interfaces();
    for (int i = 0; i < before.GetCount(); ++i) {
        const TInterface* item = before.GetInterface(i);
        // The lookup is by name, so a renamed interface counts as missing under its old name. The
        // null test must stay first in the condition below, as the other two tests read through
        // the pointer. Interfaces that exist only in edited are not reported.
        const TInterface* now = edited.Interfaces().FindByName(item->Name);
        if (!now || now->Kind != item->Kind || item->Differs(*now))
            involved.push_back(item->Name);
    }
    return involved;
}

TforCheckSummary::TforCheckSummary(TFirewallSession* session, const TNetworkConfig& reference,
                                   const TNetworkConfig& edited, TCheckSections& cache, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , reference_(reference)
    , edited_(edited)
    , cache_(cache)
    , network_(std::make_unique<TdmNetwork>())
{
    setObjectName("forCheckSummary");
    setWindowTitle("Check summary");
    setSizeGripEnabled(true);
    network_->SetSession(session);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* info = new QLabel("Some configurations must be activated or changed because they use interfaces which "
                            "have been removed, renamed of modified.",
                            ClientArea());
    info->setWordWrap(true);
    layout->addWidget(info);
    auto* splitter = new QSplitter(Qt::Vertical, ClientArea());
    frmCheckUsing = new TfrmCheckUsing(splitter);
    auto* bottom = new QWidget(splitter);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 4, 0, 0);
    bottomLayout->addWidget(new QLabel(" Interfaces involved in selected configuration:", bottom));
    lvInterfaces = new QListWidget(bottom);
    lvInterfaces->setObjectName("lvInterfaces");
    lvInterfaces->setSelectionMode(QAbstractItemView::NoSelection);
    bottomLayout->addWidget(lvInterfaces);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    frmCheckUsing->Init({TModuleCheckNode::kModules},
                        [this](const TModuleCheckNode& node) { ConfigurationSelected(node); },
                        [this](TSections& answer) { MergedAnswer(answer); });
    resize(520, 480);
    AttachTranslator(this, "Translator");
}

// Defined here, where TdmNetwork is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TforCheckSummary::~TforCheckSummary() = default;

void TforCheckSummary::MergedAnswer(TSections& answer)
{
    involved_ = InvolvedInterfaces(reference_, edited_);
    answer.Clear();
    // Get sends nothing: an interface that was never fetched adds an empty entry and contributes
    // no lines.
    for (const std::string& name : involved_)
        answer.MergeSections(cache_.Get(name), false);
}

void TforCheckSummary::ConfigurationSelected(const TModuleCheckNode& node)
{
    lvInterfaces->clear();
    const TInterfaces& all = reference_.Interfaces();
    TdmModuleCheck check;
    for (int i = 0; i < all.GetCount(); ++i) {
        const TInterface* item = all.GetInterface(i);
        // Has is tested before Get because Get would add an empty entry for each name it does not
        // find.
        if (!cache_.Has(item->Name))
            continue;
        check.LoadFromSections(cache_.Get(item->Name));
        // A section node is matched by its kind alone, with an empty name; other nodes must match
        // by name as well.
        if (!check.HasModule(node.Kind, node.IsSection ? std::string() : node.Name))
            continue;
        auto* row = new QListWidgetItem(AnsiToQString(item->Name), lvInterfaces);
        row->setIcon(network_->ilMain().Picture(network_->GetInterfaceImageIndex(reference_, *item)));
    }
}

bool ShowCheckSummary(TFirewallSession* session, const TNetworkConfig& reference, const TNetworkConfig& edited,
                      TCheckSections& cache, QWidget* owner)
{
    TSections merged;
    for (const std::string& name : InvolvedInterfaces(reference, edited))
        merged.MergeSections(cache.Get(name), false);
    // With no line in the merged section there is nothing to confirm, so the caller may go on
    // without a window. One line is enough to open it.
    if (merged.ReadSectionLines("Configuration").Count() == 0)
        return true;
    TforCheckSummary summary(session, reference, edited, cache, owner);
    return summary.exec() == mrOk;
}
