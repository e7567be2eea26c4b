/*
 * Modal choice of a service or service group for a rule. ExecuteServiceObjectSelectV5 loads the
 * object base, runs the dialog on a copy of the caller's selection and writes it back only on OK.
 * The first show fills both grids and restores the previous choice and operator through ShowPages,
 * which also runs again after the object base has been edited. Clicks and searches only move the
 * current row; the choice itself changes in TakeRow, on a double click or when the dialog closes
 * with OK. UpdateOperators keeps the operator buttons and the stored operator consistent with the
 * current page and row.
 */
#include "firewall/modules/ObjectsDB/src/FServiceObjectSelectV5.h"

#include "firewall/modules/ObjectsDB/src/FHostObjectSelectV5.h"
#include "firewall/modules/ObjectsDB/src/ObjectGridV5.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/rules/OFilter.h"

#include "commonlib/AnsiText.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OFWObjectsV5_0;

using namespace objectsui;

namespace {

// Display text only: TakeRow recognises this row by its kind, so changing the text does not change
// what is chosen.
const QString kAny = "<Any>";

} // namespace

// work_ is a copy of select, so a cancelled dialog leaves the caller's selection as it was.
// exclude is kept as a bare pointer and is read again at every refill, so the list must outlive
// the dialog.
TdlgServiceObjectSelectV5::TdlgServiceObjectSelectV5(TFirewallSession* session, const TFWObjectSelectConfig& select,
                                                     const TStringList* exclude, QWidget* owner)
    : TforBasic(owner), session_(session), work_(select), exclude_(exclude)
{
    setObjectName("dlgServiceObjectSelectV5");
    setWindowTitle("Objects selection");
    auto* layout = new QVBoxLayout(ClientArea());
    ChoicePagesV5(ClientArea(), layout, pcMain, labNoObjects);

    grService = new TObjectGridV5(
        "grService", {"Name", "Protocol", "Port", "Comment"},
        {TColumnOrderV5::Text, TColumnOrderV5::Text, TColumnOrderV5::Port, TColumnOrderV5::Text}, nullptr);
    grServiceGroup = new TObjectGridV5("grServiceGroup", {"Name", "Comment"},
                                       {TColumnOrderV5::Text, TColumnOrderV5::Text}, nullptr);
    tsService = new TObjectPageV5("tsService", "edServiceSearch", grService, pcMain);
    tsServiceGroup = new TObjectPageV5("tsServiceGroup", "edServiceGroupSearch", grServiceGroup, pcMain);
    // The tabs must be added in the order of TPage, because pgService (0) and pgServiceGroup (1)
    // are used directly as tab indexes.
    pcMain->addTab(tsService, "Service");
    pcMain->addTab(tsServiceGroup, "Service group");

    operators_ = new QButtonGroup(this);
    QHBoxLayout* bottom = OperatorRowV5(ClientArea(), operators_,
                                        {{&btOpEq, "btOpEq", "="}, {&btOpNe, "btOpNe", "!="},
                                         {&btOpLt, "btOpLt", "<"}, {&btOpGt, "btOpGt", ">"}},
                                        butEdit);
    layout->addLayout(bottom);

    // idClicked comes from a user's click only, not from setChecked, so code that checks a button
    // must set work_.Operator itself.
    connect(operators_, &QButtonGroup::idClicked, this, [this](int id) { work_.Operator = uint8_t(id); });
    connect(butEdit, &QPushButton::clicked, this, &TdlgServiceObjectSelectV5::EditObjects);
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { UpdateOperators(); });
    for (TObjectGridV5* grid : {grService, grServiceGroup}) {
        const bool group = grid == grServiceGroup;
        connect(grid, &QTreeWidget::currentItemChanged, this, [this] { UpdateOperators(); });
        connect(grid, &QTreeWidget::itemClicked, this, [grid](QTreeWidgetItem* item) {
            auto* page = static_cast<TObjectPageV5*>(grid->parentWidget());
            // The edit's signals are blocked so that copying the clicked name into it is not taken
            // for a typed search, which could move the current row again.
            const QSignalBlocker block(page->edSearch);
            page->edSearch->setText(item->text(0));
        });
        connect(grid, &QTreeWidget::itemDoubleClicked, this, [this, group](QTreeWidgetItem* item) {
            TakeRow(item, group);
            done(mrOk);
        });
        connect(static_cast<TObjectPageV5*>(grid->parentWidget()), &TObjectPageV5::SearchChanged, this,
                [grid](const QString& text) {
                    // A text without a match leaves the current row where it was.
                    if (QTreeWidgetItem* row = SearchRow(*grid, text, 0))
                        grid->setCurrentItem(row);
                });
    }
    setMinimumSize(250, 200);
    resize(560, 400);
}

void TdlgServiceObjectSelectV5::showEvent(QShowEvent* event)
{
    // Show events can come more than once, for example after the window was hidden. Filling again
    // would discard the row picked meanwhile and return to the stored choice.
    if (!shown_) {
        shown_ = true;
        ShowPages();
    }
    TforBasic::showEvent(event);
}

void TdlgServiceObjectSelectV5::ShowPages()
{
    const TFWObjectConfig& base = session_->GetObjectConfigV5();
    // A tab needs both its kind in Kinds and at least one object in the base. The test looks at
    // the unfiltered lists, so a visible service page can still have every service left out by
    // FillGrids.
    pcMain->setTabVisible(pgService, (work_.Kinds & selServiceV5) && !base.Services().empty());
    pcMain->setTabVisible(pgServiceGroup, (work_.Kinds & selServiceGroupV5) && !base.ServiceGroups().empty());
    const bool anyPage = pcMain->isTabVisible(pgService) || pcMain->isTabVisible(pgServiceGroup);
    pcMain->setVisible(anyPage);
    labNoObjects->setVisible(!anyPage);
    const bool selectedGroup = work_.SelectedObject && work_.SelectedObject->Kind == okServiceGroup;
    const QString selected = work_.SelectedObject ? Q(work_.SelectedObject->Name) : QString();
    if (work_.SelectedObject) {
        TObjectPageV5* page = selectedGroup ? tsServiceGroup : tsService;
        // Blocked for the same reason as in the click handler: the restored name must not start a
        // search, here in a grid that is not yet filled.
        const QSignalBlocker block(page->edSearch);
        page->edSearch->setText(selected);
    }
    FillGrids();
    QPushButton* buttons[] = {btOpEq, btOpNe, btOpLt, btOpGt};
    // The array follows the operator values: 0 "=", 1 "!=", 2 "<", 3 ">". The minimum keeps the
    // index inside it, so a stored value of 7 checks ">" instead of reading past the end.
    buttons[std::min<int>(work_.Operator, 3)]->setChecked(true);
    // Without a selected object the service page is preferred. If the wanted page is hidden,
    // neither the tab nor a row is set here.
    const int page = work_.SelectedObject ? (selectedGroup ? pgServiceGroup : pgService) : pgService;
    if (pcMain->isTabVisible(page)) {
        pcMain->setCurrentIndex(page);
        TObjectGridV5* grid = page == pgService ? grService : grServiceGroup;
        if (QTreeWidgetItem* row = work_.SelectedObject ? grid->FindRow(selected) : nullptr)
            grid->setCurrentItem(row);
    }
    // This has to come last, since it judges the page and row just restored. With a service group
    // selected it turns a stored operator 2 back into 0.
    UpdateOperators();
}

bool TdlgServiceObjectSelectV5::Offered(const std::string& name) const
{
    // Without an exclusion list every name is offered; a negative index means the name is not in
    // the list.
    return !exclude_ || exclude_->IndexOf(name) < 0;
}

void TdlgServiceObjectSelectV5::FillGrids()
{
    const TFWObjectConfig& base = session_->GetObjectConfigV5();
    {
        // Clearing the grid changes its current item. Unblocked, that signal would run
        // UpdateOperators without a row and reset work_.Operator to 0 before ShowPages has checked
        // the stored operator's button.
        const QSignalBlocker block(grService);
        grService->clear();
        if (work_.OfferAny)
            grService->AddRow(TObjectRowV5::Any, {kAny, kAny, kAny, Q(Message(222))});
        if (work_.OfferNone) {
            const QString none = Q(Message(209));
            grService->AddRow(TObjectRowV5::None, {none, none, none, Q(Message(223))});
        }
        for (const TFWService* service : base.Services()) {
            // A service passes only if its protocol is one of the two and its bit is set in
            // Protocols. With kSelectTcp alone, a "udp" service is skipped; a service of another
            // protocol is skipped whatever the bits are.
            const bool udp = SameText(service->Protocol, "udp") && (work_.Protocols & kSelectUdp);
            const bool tcp = SameText(service->Protocol, "tcp") && (work_.Protocols & kSelectTcp);
            if (!udp && !tcp)
                continue;
            // The colon marks a range: port "80" has none and is dropped when only ranges are
            // wanted, while a text with a colon must still pass IsPortOrPortRange.
            if (work_.RangesOnly && (service->Port.find(':') == std::string::npos || !IsPortOrPortRange(service->Port)))
                continue;
            if (!Offered(service->Name))
                continue;
            grService->AddRow(TObjectRowV5::Object,
                              {Q(service->Name), Q(service->Protocol), Q(service->Port), Q(service->Comment)});
        }
        grService->Finish({0, 1, 2});
    }
    const QSignalBlocker block(grServiceGroup);
    grServiceGroup->clear();
    // Groups are held back only by the exclusion list; Protocols and RangesOnly do not apply to
    // them.
    for (const TFWGroup* group : base.ServiceGroups())
        if (Offered(group->Name))
            grServiceGroup->AddRow(TObjectRowV5::Object, {Q(group->Name), Q(GroupRowComment(*group))});
    grServiceGroup->Finish({0});
}

void TdlgServiceObjectSelectV5::UpdateOperators()
{
    // The service grid keeps its current row while the other page is shown, so the page index has
    // to be tested as well as the row.
    const QTreeWidgetItem* row = grService->currentItem();
    const bool enabled = pcMain->currentIndex() == pgService && (work_.Options & kSelectOperators) && row
        && TObjectGridV5::RowKind(row) != TObjectRowV5::Any;
    for (QPushButton* button : {btOpNe, btOpLt, btOpGt})
        button->setEnabled(enabled);
    if (!enabled) {
        btOpEq->setChecked(true);
        // Set by hand because setChecked does not raise idClicked; otherwise the hidden choice
        // would keep an operator that the buttons no longer show.
        work_.Operator = 0;
    }
}

void TdlgServiceObjectSelectV5::TakeRow(QTreeWidgetItem* item, bool group)
{
    // Without a current row the previous choice stays in force.
    if (!item)
        return;
    const TFWObjectConfig& base = session_->GetObjectConfigV5();
    switch (TObjectGridV5::RowKind(item)) {
    case TObjectRowV5::Any:
        // Neither special row has an object behind it; they differ only in the name, "any" here
        // and an empty one for the None row.
        work_.SelectedObject = nullptr;
        work_.ServiceName = "any";
        return;
    case TObjectRowV5::None:
        work_.SelectedObject = nullptr;
        work_.ServiceName.clear();
        return;
    case TObjectRowV5::Object:
        break;
    }
    work_.ServiceName = QStringToAnsi(item->text(0));
    // The page decides which list the name is looked up in. The casts give both results the common
    // base type that the conditional expression needs. The object still belongs to the session's
    // base.
    work_.SelectedObject = group ? static_cast<TFWObject*>(base.FindServiceGroup(work_.ServiceName))
                                 : static_cast<TFWObject*>(base.FindService(work_.ServiceName));
}

bool TdlgServiceObjectSelectV5::CloseQuery(int result)
{
    // With no objects to offer the pages are hidden, and OK then keeps the choice the dialog was
    // opened with.
    if (result == mrOk && pcMain->isVisible()) {
        const bool group = pcMain->currentIndex() == pgServiceGroup;
        TakeRow((group ? grServiceGroup : grService)->currentItem(), group);
    }
    return TforBasic::CloseQuery(result);
}

void TdlgServiceObjectSelectV5::EditObjects()
{
    setEnabled(false);
    const bool changed = EditObjectsForRulesV5(session_, false);
    setEnabled(true);
    if (!changed)
        return;
    // Editing may have replaced the object behind the old pointer, so it is found again by name
    // before ShowPages reads it. ServiceName is the last stored choice: a row that was merely
    // clicked is not remembered across the edit.
    work_.SelectedObject = session_->GetObjectConfigV5().FindServiceObject(work_.ServiceName);
    ShowPages();
}

bool ExecuteServiceObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig& select,
                                  const TStringList* exclude)
{
    // The base must be there before the dialog is shown, because its first show event reads the
    // lists.
    EnsureObjectBaseV5(session);
    int hidden = 0;
    session->HideWaitForm(false, hidden);
    TdlgServiceObjectSelectV5 dialog(session, select, exclude, QApplication::activeWindow());
    if (dialog.exec() != mrOk)
        return false;
    select = dialog.Selection();
    return true;
}
