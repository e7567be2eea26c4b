/*
 * Sorts a batch of objects by whether the configuration uses them, then lets the user go on with
 * the unused ones, with all or with none. ShowDependentDeletion runs the window modally; its first
 * show event starts Check, which splits objects_ into used_ and unused_ and fills the two lists.
 * The popup entries act on current_, which a right click or double click sets first, and the lists
 * stay as they were until Refresh runs Check again. The dialog result decides what remains in the
 * caller's vector. The objects are reached through plain pointers that must outlive the window,
 * and nothing is deleted here.
 */
#include "firewall/modules/ObjectsDB/src/FInterDeletion.h"

#include "firewall/modules/ObjectsDB/src/FObjectCheck.h"
#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "compo/ImageList.h"
#include "compo/ZelMessageDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Dialog result of "Delete All (force)", distinct from mrOk so that ShowDependentDeletion can tell
// the two delete buttons apart.
constexpr int kModalForce = 5;

// A panel with its heading, its text and its list.
QWidget* Panel(QWidget* parent, const char* name, const char* heading, const char* text, QListWidget*& list)
{
    // The panel is the return value, while the list comes back through the reference parameter, so
    // one call sets both members of the window.
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 8);
    auto* title = new QLabel(QString("<b>%1</b>").arg(heading), panel);
    layout->addWidget(title);
    auto* info = new QLabel(text, panel);
    info->setWordWrap(true);
    layout->addWidget(info);
    list = new QListWidget(panel);
    // With this policy the list emits customContextMenuRequested, which the constructor connects
    // to Popup.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(list, 1);
    return panel;
}

} // namespace

TforInterDeletion::TforInterDeletion(const std::vector<TFWObjectV2*>& objects, TModifyObject modify, QWidget* owner)
    : TforBasic(owner), objects_(objects), modify_(std::move(modify)), pictures_(ObjectPictures(this))
{
    setObjectName("forInterDeletion");
    setWindowTitle("Object checking before deletion");
    setMinimumSize(549, 425);
    auto* layout = new QVBoxLayout(ClientArea());
    panUsed = Panel(ClientArea(), "panUsed", "Objects used by configuration",
                    "These objects are <u>used</u> for the configuration of the firewall, or couldn't have been "
                    "verified.",
                    lvUsed);
    lvUsed->setObjectName("lvUsed");
    layout->addWidget(panUsed, 1);
    panUnused = Panel(ClientArea(), "panUnused", "Objects not used by configuration",
                      "These objects are <u>unused</u> for the configuration of the firewall and are safe to delete : ",
                      lvUnused);
    lvUnused->setObjectName("lvUnused");
    btnDeleteUnused = new QPushButton("Delete unused", panUnused);
    btnDeleteUnused->setObjectName("btnDeleteUnused");
    // Panel gives every panel a QVBoxLayout, which is why the cast holds. As a child of panUnused,
    // the button disappears with it when no object is unused.
    static_cast<QBoxLayout*>(panUnused->layout())->addWidget(btnDeleteUnused, 0, Qt::AlignLeft);
    layout->addWidget(panUnused, 1);

    auto* bottom = new QHBoxLayout();
    btnRefresh = new QPushButton("Refresh", ClientArea());
    btnRefresh->setObjectName("btnRefresh");
    labRefresh = new QLabel("<-- Configuration may have changed, click here to refresh", ClientArea());
    labRefresh->setObjectName("labRefresh");
    labRefresh->hide();
    bottom->addWidget(btnRefresh, 0, Qt::AlignLeft);
    bottom->addWidget(labRefresh);
    bottom->addStretch(1);
    btnDeleteAll = new QPushButton("Delete All (force)", ClientArea());
    btnDeleteAll->setObjectName("btnDeleteAll");
    bottom->addWidget(btnDeleteAll);
    layout->addLayout(bottom);
    // "Delete unused" ends the dialog with mrOk in place of the standard button.
    bOK->hide();

    pmObjPopup = new QMenu(this);
    pmObjPopup->setObjectName("pmObjPopup");
    // An empty modify_ makes this entry do nothing. After a change the object may belong in the
    // other list, but it is not checked again here; the label tells the user to refresh.
    QAction* modifyItem = pmObjPopup->addAction("Modify", this, [this] {
        if (current_ && modify_) {
            modify_(*current_);
            labRefresh->show();
        }
    });
    // Modify has to stay the first action: a double click triggers actions().front().
    pmObjPopup->setDefaultAction(modifyItem);
    pmObjPopup->addAction("Object utilisation", this, [this] {
        if (!current_)
            return;
        TFWObjectUsage usage;
        // Mode 2 shows the check window whatever the status, with OK and Cancel but no Force. The
        // answer is dropped, since this is a look at the usage and not a deletion.
        CheckObjectUsage(*current_, usage, 2, true);
        labRefresh->show();
    });
    for (QListWidget* list : {lvUsed, lvUnused}) {
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) { Popup(list, at); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
            current_ = static_cast<TFWObjectV2*>(item->data(Qt::UserRole).value<void*>());
            pmObjPopup->actions().front()->trigger();
        });
    }
    connect(btnRefresh, &QPushButton::clicked, this, [this] {
        labRefresh->hide();
        Check();
    });
    connect(btnDeleteUnused, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnDeleteAll, &QPushButton::clicked, this, [this] { done(kModalForce); });
    resize(600, 480);
}

void TforInterDeletion::Popup(QListWidget* list, const QPoint& at)
{
    QListWidgetItem* item = list->itemAt(at);
    current_ = item ? static_cast<TFWObjectV2*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
    // A right click on empty space still opens the menu, with its entries greyed because current_
    // is null.
    for (QAction* action : pmObjPopup->actions())
        action->setEnabled(current_ != nullptr);
    pmObjPopup->exec(list->viewport()->mapToGlobal(at));
}

void TforInterDeletion::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    if (!checked_) {
        // Set before the call, so that another show event, even one arriving during the check,
        // does not start a second one.
        checked_ = true;
        Check();
    }
}

void TforInterDeletion::Check()
{
    used_.clear();
    unused_.clear();
    // The session of the first object supplies the wait window for the whole batch. With an empty
    // list there is neither session nor progress, and both panels end up hidden.
    TFirewallSession* session = objects_.empty() ? nullptr : objects_.front()->Session;
    IWaitForm* wait = session ? session->WaitForm() : nullptr;
    {
        TWaitScope scope(wait, Message(1367));
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (wait)
                wait->SetProgress(int64_t(i + 1), 0, int64_t(objects_.size()));
            // Status 1 alone counts as unused; any other value, including 2 for a use that could
            // not be verified, goes to used_. Statuses 1, 2, 1 give two unused objects and one
            // used, and both panels show.
            const TFWObjectUsage usage = objects_[i]->CheckUsage();
            (usage.Status == 1 ? unused_ : used_).push_back(objects_[i]);
        }
    }
    Fill(lvUsed, used_);
    Fill(lvUnused, unused_);
    panUsed->setVisible(!used_.empty());
    panUnused->setVisible(!unused_.empty());
}

void TforInterDeletion::Fill(QListWidget* list, const std::vector<TFWObjectV2*>& objects)
{
    list->clear();
    for (TFWObjectV2* object : objects) {
        auto* item = new QListWidgetItem(AnsiToQString(object->GetName()), list);
        // An ImageIndex outside the picture list leaves the row with its name alone.
        if (object->ImageIndex >= 0 && object->ImageIndex < pictures_->Count())
            item->setIcon(QIcon(pictures_->Picture(object->ImageIndex)));
        // The pointer travels as void*, and Popup and the double click cast it back to the same
        // type; change all three together.
        item->setData(Qt::UserRole, QVariant::fromValue<void*>(object));
    }
}

int ShowDependentDeletion(std::vector<TFWObjectV2*>& objects, TModifyObject modify)
{
    TforInterDeletion window(objects, std::move(modify));
    const int modal = window.exec();
    if (modal == mrOk) {
        // Unused returns a reference into the window, so the list is copied before the window goes
        // out of scope.
        objects = window.Unused();
        return coConfirmed;
    }
    // The caller's vector is left untouched here and so still names every object, used or not.
    if (modal == kModalForce)
        return coForced;
    objects.clear();
    return coCancelled;
}
