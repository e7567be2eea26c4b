/*
 * Offers the restorable setting groups of one profile as a checklist and sends a restore request
 * for each ticked row through the command object. The constructor fills the list and groups_ in
 * step, so a row number finds both the shown text and the group to restore. Ticks and session
 * rights together decide whether OK is enabled, and pointer movement or a click changes the help
 * text. Confirming runs the restores in row order, then reports them in a single message.
 */
#include "firewall/modules/Zel/src/FZelDefConfig.h"

#include "firewall/modules/Zel/src/OZELCmd.h"

#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cassert>

namespace {

// The restore categories in the order of their group numbers.
constexpr const char* kCategories[] = {"Connection", "ICMP", "Fragment", "Host", "NAT",
                                       "Init",       "Stateful", "User", "Probe"};
// A shorter list is cut from the front of kCategories, so these two entries must stay first in the
// table.
constexpr int kGroupsOfOtherProfiles = 2; // Connection and ICMP

} // namespace

TforZelDefaultConfig::TforZelDefaultConfig(TZELCmd& command, TProfile& profile, bool allCategories, QWidget* owner)
    : TforBasic(owner)
    , command_(command)
    , profile_(profile)
{
    setObjectName("forZelDefaultConfig");
    setWindowTitle("ZEL Default Configuration");
    SetSendMode(true);
    auto* translator = new TTranslator(this);
    translator->setObjectName("transZELDefaultConfig");
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel("Category list:", ClientArea()));
    lbZELDefaultConfig = new QListWidget(ClientArea());
    lbZELDefaultConfig->setObjectName("lbZELDefaultConfig");
    lbZELDefaultConfig->setMouseTracking(true);
    // Mouse moves arrive at the viewport, not at the list itself, so the filter sits there.
    // Tracking makes them arrive with no button pressed.
    lbZELDefaultConfig->viewport()->installEventFilter(this);
    layout->addWidget(lbZELDefaultConfig, 1);
    aiZELDefaultConfigHelp = new TZelInfoZone(ClientArea());
    aiZELDefaultConfigHelp->setObjectName("aiZELDefaultConfigHelp");
    aiZELDefaultConfigHelp->SetCaption(
        "Please, choose one or more category that you want to reset to their default values.");
    aiZELDefaultConfigHelp->setMaximumHeight(70);
    layout->addWidget(aiZELDefaultConfigHelp);
    translator->AttachToRepository();
    translator->Translate();

    // The table index doubles as the group number passed to RestoreGroupDefaults, so inserting a
    // name in the middle would shift every later group.
    const int count = allCategories ? int(std::size(kCategories)) : kGroupsOfOtherProfiles;
    for (int group = 0; group < count; ++group) {
        auto* item = new QListWidgetItem(AnsiToQString(translator->TranslateText(kCategories[group])),
                                         lbZELDefaultConfig);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        groups_.push_back(group);
    }
    lbZELDefaultConfig->setCurrentRow(0);
    // All rows start ticked, so only the rights matter here. The itemChanged connection comes
    // after the filling, which keeps the initial ticks from calling the slot once per row.
    bOK->setEnabled(SendingAllowed());

    connect(lbZELDefaultConfig, &QListWidget::itemChanged, this, [this] { lbZELDefaultConfigClickCheck(); });
    connect(lbZELDefaultConfig, &QListWidget::itemClicked, this,
            [this] { ShowCategoryHelp(lbZELDefaultConfig->currentRow()); });
    // Drops every earlier receiver of the click, so the restores run before the window closes. The
    // result is Accepted even when a group failed, since others may have changed and Execute's
    // caller must read the profile again.
    disconnect(bOK, &QPushButton::clicked, nullptr, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] {
        bOKClick();
        done(QDialog::Accepted);
    });
    resize(380, 400);
}

bool TforZelDefaultConfig::Execute(TZELCmd& command, TProfile& profile, bool allCategories)
{
    TforZelDefaultConfig dialog(command, profile, allCategories, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool TforZelDefaultConfig::SendingAllowed() const
{
    TFirewallSession* session = command_.Session();
    assert(session && "FZelDefConfig: the command object needs its session");
    const uint32_t level = session->GetSessionLevel();
    const int32_t version = session->GetCommandVersion();
    // Bit 0x1 is always required. Version 2 needs nothing more, later versions also need 0x80000,
    // and versions below 2 are refused. With version 3, level 0x1 gives false and 0x80001 gives
    // true.
    return (level & 0x1) && (version == 2 || (version > 2 && (level & 0x80000)));
}

void TforZelDefaultConfig::ShowCategoryHelp(int index)
{
    // An index outside the list, such as -1, leaves the caption as it is but is still remembered,
    // so coming back to a row sets its text again.
    if (index != helpShown_ && index >= 0 && index < int(groups_.size())) {
        auto* translator = findChild<TTranslator*>("transZELDefaultConfig");
        aiZELDefaultConfigHelp->SetCaption(translator->TranslateText(
            std::string("Help for ") + kCategories[groups_[size_t(index)]] + " default config"));
    }
    helpShown_ = index;
}

bool TforZelDefaultConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lbZELDefaultConfig->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Over the empty area below the rows itemAt returns null and row gives -1, which
        // ShowCategoryHelp accepts.
        ShowCategoryHelp(lbZELDefaultConfig->row(lbZELDefaultConfig->itemAt(at)));
    }
    return TforBasic::eventFilter(watched, event);
}

void TforZelDefaultConfig::leaveEvent(QEvent* event)
{
    // Once the pointer has left the window, the help goes back from the hovered row to the current
    // one.
    ShowCategoryHelp(lbZELDefaultConfig->currentRow());
    TforBasic::leaveEvent(event);
}

void TforZelDefaultConfig::lbZELDefaultConfigClickCheck()
{
    bool ticked = false;
    for (int row = 0; row < lbZELDefaultConfig->count(); ++row)
        ticked = ticked || lbZELDefaultConfig->item(row)->checkState() == Qt::Checked;
    bOK->setEnabled(ticked && SendingAllowed());
}

void TforZelDefaultConfig::bOKClick()
{
    if (!ZelConfirm(GlobalTranslationContainer().GetMessage(1487), mtConfirmation))
        return;
    std::string failed;
    {
        // The inner block ends the wait scope before the result message opens.
        TWaitScope wait(command_.GetWaitForm(), std::nullopt);
        for (int row = 0; row < lbZELDefaultConfig->count(); ++row) {
            const QListWidgetItem* item = lbZELDefaultConfig->item(row);
            if (item->checkState() != Qt::Checked)
                continue;
            if (IWaitForm* form = command_.GetWaitForm())
                form->SetText(QStringToAnsi(item->text()));
            // A failure only adds the row's text to the list and the loop goes on. If the second
            // and fourth rows fail, both names appear, separated by a comma.
            if (!command_.RestoreGroupDefaults(groups_[size_t(row)], &profile_))
                failed += (failed.empty() ? "" : ", ") + QStringToAnsi(item->text());
        }
    }
    if (failed.empty())
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1495), kMessageInformation);
    else
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1496) + "\r(" + failed + ")", kMessageError);
}
