/*
 * Gives the editors derived from it their shared rule handling, while the rules, the grid and the
 * making of a new rule stay behind virtual methods. Buttons and menu entries change the list that
 * RuleList returns, then RefreshGrid rebuilds the rows and puts the focus on a given index. The
 * first showing makes sure that the list holds a rule before FirstShow runs. A derived class has
 * to call MakeSlotNameEdit before anything here reads or writes the name field.
 */
#include "firewall/modules/frames/src/FRulesEditV5.h"

#include "firewall/modules/frames/src/FObjectDragNDropV5.h"
#include "firewall/modules/frames/src/FSessionBasic.h"
#include "firewall/modules/frames/src/RuleRowsV5.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/rules/ORules.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include <algorithm>

TforRulesEditV5::TforRulesEditV5(QWidget* owner, TFirewallSession* session)
    : TforBasic(owner)
    , session_(session)
{
}

std::string TforRulesEditV5::SlotName() const
{
    return Trim(QStringToAnsi(edSlotName->text()));
}

void TforRulesEditV5::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising; together
    // with shown_ this keeps the setup to a single run, so later showings neither add a rule nor
    // call FirstShow again.
    if (event->spontaneous() || shown_)
        return;
    shown_ = true;
    if (RuleList().Count() == 0)
        RuleList().Add(NewRule());
    FirstShow();
}

bool TforRulesEditV5::ReadSlot(const std::function<bool(std::string& name)>& load, bool keepName)
{
    return ReadBehindWaitForm(session_, [&] {
        std::string name;
        if (!load(name))
            return false;
        // The field is written only after a successful load, so a failed read leaves the name as
        // it was.
        if (!keepName)
            edSlotName->setText(AnsiToQString(name));
        return true;
    });
}

void TforRulesEditV5::InsertRule(bool after)
{
    RefreshGrid(RuleRowsV5::Insert(RuleList(), FocusedRule(), after, NewRule()));
}

void TforRulesEditV5::MoveFocusedRule(int step)
{
    // A negative target means that nothing moved; the grid and its focus are then left alone.
    if (const int target = RuleRowsV5::Move(RuleList(), FocusedRule(), step); target >= 0)
        RefreshGrid(target);
}

void TforRulesEditV5::DeleteFocusedRule(bool confirm)
{
    const int focused = FocusedRule();
    // The focus is tested first, so no question is asked when there is no rule to delete.
    if (focused < 0 || (confirm && !ZelConfirm(Message(626), kMessageWarning)))
        return;
    TRulesConfig& rules = RuleList();
    // Called while the list still holds the rule, because ForgetRule receives a reference to it.
    ForgetRule(*rules.GetRule(focused));
    rules.Extract(focused);
    if (rules.Count() == 0)
        rules.Add(NewRule());
    // The focus stays on the same index, or falls back to the new last rule: deleting index 4 of
    // five rules leaves four, and min(4, 3) focuses index 3.
    RefreshGrid(std::min(focused, rules.Count() - 1));
}

void TforRulesEditV5::DeleteRules()
{
    DeleteFocusedRule(true);
}

void TforRulesEditV5::ForgetRule(const TRule&)
{
}

bool TforRulesEditV5::ExecForName(std::string& name)
{
    if (exec() != mrOk)
        return false;
    name = SlotName();
    return true;
}

void TforRulesEditV5::MakeSlotNameEdit(const std::string& name)
{
    edSlotName = new QLineEdit(ClientArea());
    edSlotName->setObjectName("edSlotName");
    edSlotName->setMaxLength(64);
    edSlotName->setText(AnsiToQString(name));
}

QHBoxLayout* TforRulesEditV5::NewSlotNameRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Slot Name :", ClientArea()));
    row->addWidget(edSlotName, 1);
    row->addStretch(1);
    return row;
}

QHBoxLayout* TforRulesEditV5::NewButtonRow(std::initializer_list<std::pair<QPushButton*, const char*>> buttons)
{
    auto* row = new QHBoxLayout;
    for (auto [button, name] : buttons) {
        button->setObjectName(name);
        row->addWidget(button);
    }
    return row;
}

void TforRulesEditV5::ConnectRuleButtons(const TRuleButtonsV5& buttons, TfrmObjectDragNDropV5& palette)
{
    connect(buttons.Up, &QPushButton::clicked, this, [this] { MoveFocusedRule(-1); });
    connect(buttons.Down, &QPushButton::clicked, this, [this] { MoveFocusedRule(1); });
    connect(buttons.InsertAfter, &QPushButton::clicked, this, [this] { InsertRule(true); });
    connect(buttons.InsertBefore, &QPushButton::clicked, this, [this] { InsertRule(false); });
    connect(buttons.Delete, &QPushButton::clicked, this, [this] { DeleteRules(); });
    connect(buttons.Print, &QPushButton::clicked, this, [this] { PrintGrid(); });
    // The palette is captured by reference, so it has to live as long as the button can be
    // clicked.
    connect(buttons.EditObjects, &QPushButton::clicked, this, [&palette] { palette.EditObjects(); });
}

void TforRulesEditV5::AttachGridMenu(QTreeWidget& grid, QMenu& menu)
{
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the coordinates of the viewport, not of the whole tree widget, hence
    // the mapping through viewport().
    connect(&grid, &QWidget::customContextMenuRequested, this,
        [&grid, &menu](const QPoint& point) { menu.popup(grid.viewport()->mapToGlobal(point)); });
}

QAction* TforRulesEditV5::AddGridAction(QTreeWidget& grid, QMenu& menu, const char* name, const char* caption,
    QKeySequence key, std::function<void()> run)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context refers to the widgets that own the action; without this the key would
    // not answer to the focus in the grid.
    grid.addAction(action);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

void TforRulesEditV5::ShowPalette(TfrmObjectDragNDropV5& palette, QPushButton* bEditObjects, bool sends)
{
    palette.SetViewStyles(TPaletteViewStyle::SmallIcon);
    bEditObjects->setVisible(sends);
    palette.miEditObjects->setVisible(sends);
}
