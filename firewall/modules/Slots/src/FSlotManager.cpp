/*
 * Lists the ten slots of one kind and lets the user edit, activate, disable, delete, copy, paste,
 * export, import and schedule them. User actions are wired through Run(), which blocks the form
 * while one is in progress. The work is done by command_ or by the handler's editor, and after a
 * successful change LoadSlots() fetches the list again, so the rows show what the session reports
 * and not a local guess. Execute() needs a first successful LoadSlots() before the form is shown,
 * and that load also fixes the state Changed() compares with.
 */
#include "firewall/modules/Slots/src/FSlotManager.h"

#include "firewall/modules/Slots/src/FSlotScheduler.h"
#include "firewall/modules/Slots/src/SlotTexts.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/ZelDateTime.h"
#include "compo/ZelMessageDlg.h"

#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr uint32_t kModifyRight = 0x1;
// The row count is fixed: row n stands for slot n + 1, whether the slot exists or not.
constexpr int kRows = 10;

// The row icons: none, the active slot in step with the appliance, the active slot.
QIcon RowIcon(int index)
{
    if (index == 0)
        return {};
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    // Index 1 gives green for a synchronised active slot; index 2 gives amber for one that is not.
    painter.setBrush(index == 1 ? QColor(0x2E, 0xA0, 0x44) : QColor(0xE0, 0xA0, 0x10));
    painter.drawEllipse(1, 1, 12, 12);
    return QIcon(picture);
}

// A text file of a slot holds no control character but tab and line ends.
bool PlainText(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

} // namespace

TforSlotManager::TforSlotManager(TFirewallSession* session, const TSlotHandler& handler, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , handler_(handler)
    , command_(std::make_unique<TSlotCmd>(session, handler.Global ? kScopeGlobal : kScopeLocal))
{
    setObjectName(QStringLiteral("forSlotManager"));
    QString caption = SlotQ(handler.Caption);
    if (handler.Global)
        caption += QStringLiteral(" (") + SlotMsg(1654) + QStringLiteral(")");
    setWindowTitle(caption);
    SetCloseMode(true);
    bOK->hide();
    auto* layout = new QHBoxLayout(ClientArea());
    grSlots = new QTreeWidget(ClientArea());
    grSlots->setObjectName(QStringLiteral("grSlots"));
    grSlots->setRootIsDecorated(false);
    grSlots->setHeaderLabels({SlotMsg(1856), SlotMsg(1857), SlotMsg(1858)});
    // Without mouse tracking, itemEntered would not be sent while the pointer moves with no button
    // pressed, and the tooltip would not follow it.
    grSlots->setMouseTracking(true);
    grSlots->setContextMenuPolicy(Qt::CustomContextMenu);
    // The items are created once and later just refilled by FillRows(), so the current row
    // survives a reload.
    for (int i = 0; i < kRows; ++i)
        new QTreeWidgetItem(grSlots);
    layout->addWidget(grSlots, 1);
    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const QString& text, const char* name) {
        auto* b = new QPushButton(text, ClientArea());
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    bEdit = button(tr("&Edit"), "bEdit");
    bEdit->setDefault(true);
    bActivate = button(tr("&Activate"), "bActivate");
    bDisable = button(tr("D&isable"), "bDisable");
    bDelete = button(tr("&Delete"), "bDelete");
    buttons->addSpacing(8);
    bProgram = button(tr("&Program"), "bProgram");
    buttons->addStretch();
    layout->addLayout(buttons);

    pmSlots = new QMenu(this);
    miEdit = pmSlots->addAction(tr("&Edit"));
    miActivate = pmSlots->addAction(tr("&Activate"));
    miDeactivate = pmSlots->addAction(tr("&Deactivate"));
    miDelete = pmSlots->addAction(tr("De&lete"));
    pmSlots->addSeparator();
    miCopy = pmSlots->addAction(tr("&Copy"));
    miPaste = pmSlots->addAction(SlotMsg(642));
    pmSlots->addSeparator();
    miExport = pmSlots->addAction(tr("E&xport"));
    miImport = pmSlots->addAction(tr("&Import"));

    // Connects a button or menu action to a method by way of Run(). A handler connected directly
    // would leave the other controls usable while it works.
    auto wire = [this](auto* sender, auto signal, void (TforSlotManager::*action)()) {
        connect(sender, signal, this, [this, action] { Run([this, action] { (this->*action)(); }); });
    };
    wire(bEdit, &QPushButton::clicked, &TforSlotManager::EditClick);
    wire(miEdit, &QAction::triggered, &TforSlotManager::EditClick);
    wire(bActivate, &QPushButton::clicked, &TforSlotManager::ActivateClick);
    wire(miActivate, &QAction::triggered, &TforSlotManager::ActivateClick);
    wire(bDisable, &QPushButton::clicked, &TforSlotManager::DisableClick);
    wire(miDeactivate, &QAction::triggered, &TforSlotManager::DisableClick);
    wire(bDelete, &QPushButton::clicked, &TforSlotManager::DeleteClick);
    wire(miDelete, &QAction::triggered, &TforSlotManager::DeleteClick);
    wire(bProgram, &QPushButton::clicked, &TforSlotManager::ProgramClick);
    wire(miCopy, &QAction::triggered, &TforSlotManager::CopyClick);
    wire(miPaste, &QAction::triggered, &TforSlotManager::PasteClick);
    wire(miExport, &QAction::triggered, &TforSlotManager::ExportClick);
    wire(miImport, &QAction::triggered, &TforSlotManager::ImportClick);
    // Clicking the button keeps a double click subject to the enabled state of Edit, and to Run().
    connect(grSlots, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (bEdit->isEnabled())
            bEdit->click();
    });
    connect(grSlots, &QTreeWidget::currentItemChanged, this, [this] { UpdateControls(); });
    connect(grSlots, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) {
        grSlots->setToolTip(QString::number(grSlots->indexOfTopLevelItem(item)));
    });
    connect(grSlots, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu entries are brought up to date at this point alone, so it must come before
        // popup().
        UpdateMenu();
        pmSlots->popup(grSlots->viewport()->mapToGlobal(at));
    });

    // An empty name from either file question means cancelled; ExportClick() and ImportClick()
    // stop on it.
    AskExportFile = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(), tr("Text file (*.txt)"));
    };
    AskImportFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), tr("Text file (*.txt);;Any file (*)"));
    };
    OpenScheduler = [this](TSlotKind kind, TSlotScope scope) {
        TforSlotScheduler scheduler(session_, kind, scope, this);
        // A schedule that fails to load is not shown.
        if (scheduler.Load())
            scheduler.exec();
    };
    resize(720, 290);
}

TforSlotManager::~TforSlotManager() = default;

bool TforSlotManager::Execute(TFirewallSession* session, const TSlotHandler& handler, bool& changed)
{
    TforSlotManager form(session, handler, QApplication::activeWindow());
    // On a failed load the form never appears and changed is left untouched.
    if (!form.LoadSlots())
        return false;
    int hidden = 0;
    // The two HideWaitForm() calls form a pair around the modal loop and share hidden, so the
    // second must get the same variable as the first.
    session->HideWaitForm(false, hidden);
    const int result = form.exec();
    session->HideWaitForm(true, hidden);
    changed = form.Changed();
    return result == mrOk;
}

bool TforSlotManager::LoadSlots()
{
    {
        // The block ends the wait scope before the rows are filled. A failed listing returns from
        // inside it, leaving the rows as they were.
        const TWaitScope wait(session_->WaitForm(), std::nullopt);
        if (!command_->ListSlots(slots_, Kind(), kScopeDefault))
            return false;
    }
    // Done on the first successful load only. If later reloads moved this starting point,
    // Changed() would compare the present state with itself.
    if (!openingRemembered_) {
        openingRemembered_ = true;
        activeAtOpening_ = slots_.ActiveSlot;
        if (const TSlot* active = slots_.FindSlot(slots_.ActiveSlot))
            activeNameAtOpening_ = active->Name;
    }
    FillRows();
    if (!grSlots->currentItem())
        grSlots->setCurrentItem(grSlots->topLevelItem(0));
    // A reload usually keeps the same current row, so currentItemChanged is not sent and the
    // buttons must be refreshed explicitly.
    UpdateControls();
    return true;
}

void TforSlotManager::FillRows()
{
    QFont bold = grSlots->font();
    bold.setBold(true);
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    int widest = 0;
    for (int row = 0; row < kRows; ++row) {
        const int32_t number = row + 1;
        QTreeWidgetItem* item = grSlots->topLevelItem(row);
        // Null for a free number: the row then shows the placeholder text in grey, with no date or
        // comment.
        const TSlot* slot = slots_.FindSlot(number);
        const bool active = slot && number == slots_.ActiveSlot;
        item->setText(0, SlotRowName(number, slot ? SlotQ(slot->Name) : SlotMsg(633)));
        item->setText(1, slot ? SlotModified(*slot) : QString());
        item->setText(2, slot ? SlotQ(slot->Comment) : QString());
        item->setIcon(0, RowIcon(active ? (slots_.Synchronised ? 1 : 2) : 0));
        item->setFont(0, active ? bold : grSlots->font());
        for (int column = 0; column < 3; ++column)
            item->setForeground(column, slot ? palette().color(QPalette::Text) : grey);
        // Measured in the font the row is drawn with, since bold text is wider. If the widest name
        // takes 180 pixels, the column becomes 230.
        widest = std::max(widest, QFontMetrics(active ? bold : grSlots->font()).horizontalAdvance(item->text(0)));
    }
    grSlots->setColumnWidth(0, widest + 50);
    grSlots->resizeColumnToContents(1);
    grSlots->header()->setStretchLastSection(true);
}

// Null when the focused row is a free number. The slot belongs to slots_, which LoadSlots()
// refills, so do not keep the pointer across a reload.
TSlot* TforSlotManager::FocusedSlot() const
{
    return slots_.FindSlot(FocusedNumber());
}

int32_t TforSlotManager::FocusedNumber() const
{
    // With no current row the index is -1 and the number becomes 0, which is no row's slot.
    return grSlots->indexOfTopLevelItem(grSlots->currentItem()) + 1;
}

bool TforSlotManager::CanWrite() const
{
    // A bit test, not a comparison of levels: 0x3 passes, 0x2 does not.
    return session_->GetSessionLevel() & kModifyRight;
}

bool TforSlotManager::DisableAllowed() const
{
    const TSlot* slot = FocusedSlot();
    // Only the active slot can be disabled. For a global handler that is enough; otherwise
    // DeactivationAllowedOf() must agree as well.
    return slot && slot->Number == slots_.ActiveSlot
        && (handler_.Global || DeactivationAllowedOf(handler_, slots_.ActiveSlot));
}

void TforSlotManager::UpdateControls()
{
    const bool slot = FocusedSlot() != nullptr;
    // Edit does not depend on an existing slot, because a free number can be edited too, starting
    // from an empty text.
    bEdit->setEnabled(handler_.EditSlot != nullptr);
    bActivate->setEnabled(slot && CanWrite());
    bDisable->setEnabled(DisableAllowed() && CanWrite());
    bDelete->setEnabled(slot && CanWrite());
    bProgram->setEnabled(true);
}

void TforSlotManager::UpdateMenu()
{
    const bool slot = FocusedSlot() != nullptr;
    miEdit->setEnabled(handler_.EditSlot != nullptr);
    miActivate->setEnabled(slot);
    miDeactivate->setEnabled(DisableAllowed());
    miDelete->setEnabled(slot);
    miCopy->setEnabled(slot);
    miExport->setEnabled(slot);
    // Paste needs an earlier successful copy as well as the right to modify, while Copy and Export
    // just read and need an existing slot.
    miPaste->setEnabled(copied_.has_value() && CanWrite());
    miImport->setEnabled(CanWrite());
}

// Dialogs opened by an action run their own event loop, in which these controls could otherwise
// start a second action. Controls already disabled are not recorded, so they are not switched on
// afterwards.
void TforSlotManager::Run(const std::function<void()>& action)
{
    std::vector<QWidget*> enabled;
    for (QWidget* control : {static_cast<QWidget*>(grSlots), static_cast<QWidget*>(bEdit),
             static_cast<QWidget*>(bActivate), static_cast<QWidget*>(bDisable), static_cast<QWidget*>(bDelete),
             static_cast<QWidget*>(bProgram), static_cast<QWidget*>(bCancel)})
        if (control->isEnabled()) {
            enabled.push_back(control);
            control->setEnabled(false);
        }
    action();
    // The list and the close button are restored by this loop alone, as UpdateControls() does not
    // touch them. It then corrects the action buttons, whose conditions the action may have
    // changed.
    for (QWidget* control : enabled)
        control->setEnabled(true);
    UpdateControls();
}

// The text is null for an existing slot, an empty list for a free number, and the copied or
// imported lines for Paste and Import. The name and comment that come back are dropped, since the
// reload reads them again.
bool TforSlotManager::EditWith(TStringList* text)
{
    std::string name, comment;
    const bool edited = EditSlotOf(handler_, session_, name, comment, FocusedNumber(), text);
    if (edited)
        LoadSlots();
    grSlots->setFocus();
    return edited;
}

void TforSlotManager::EditClick()
{
    if (FocusedSlot()) {
        EditWith(nullptr);
        return;
    }
    TStringList empty;
    EditWith(&empty);
}

void TforSlotManager::ActivateClick()
{
    const TSlot* slot = FocusedSlot();
    if (!slot)
        return;
    bool done = false;
    {
        const TWaitScope wait(session_->WaitForm(), GlobalTranslationContainer().GetMessage(710));
        done = command_->ActivateSlotByKind(Kind(), slot->Number, kScopeDefault);
    }
    if (done)
        LoadSlots();
}

void TforSlotManager::DisableClick()
{
    bool done = false;
    {
        const TWaitScope wait(session_->WaitForm(), std::nullopt);
        // Works on the kind and passes no slot number; that the focused row is the active slot is
        // ensured by DisableAllowed() through the enabled state.
        done = command_->DeactivateSlotByKind(Kind(), kScopeDefault);
    }
    if (done)
        LoadSlots();
}

void TforSlotManager::DeleteClick()
{
    const TSlot* slot = FocusedSlot();
    if (!slot)
        return;
    // Tested before the question, so the user is not asked to confirm a deletion that is then
    // refused. The active number is the one from the last listing.
    if (slot->Number == slots_.ActiveSlot) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1826), kMessageError);
        return;
    }
    if (!ZelConfirm(GlobalTranslationContainer().GetMessage(2085)))
        return;
    bool done = false;
    {
        const TWaitScope wait(session_->WaitForm(), GlobalTranslationContainer().GetMessage(712));
        done = command_->RemoveSlotByKind(Kind(), slot->Number, kScopeDefault);
    }
    if (done)
        LoadSlots();
}

void TforSlotManager::ProgramClick()
{
    // The scheduler is a separate form that does not share command_, so it is given the real scope
    // instead of kScopeDefault.
    OpenScheduler(Kind(), handler_.Global ? kScopeGlobal : kScopeLocal);
}

void TforSlotManager::CopyClick()
{
    const TSlot* slot = FocusedSlot();
    if (!slot)
        return;
    const std::string name = slot->Name;
    const int32_t number = slot->Number;
    TStringList text;
    // A failed download leaves both the previous copy and its menu text in place, so the two keep
    // matching.
    if (!command_->DownloadSlotByKind(Kind(), number, kScopeDefault, text))
        return;
    copied_ = std::move(text);
    // Shows what Paste would insert: slot 3 named office adds " [3 - office]" to the entry.
    miPaste->setText(SlotMsg(642) + QStringLiteral(" [%1 - %2]").arg(number).arg(SlotQ(name)));
}

void TforSlotManager::PasteClick()
{
    if (!copied_)
        return;
    // The editor gets a pointer to its own copy, so copied_ stays intact and can be pasted again.
    TStringList text = *copied_;
    EditWith(&text);
}

void TforSlotManager::ExportClick()
{
    const TSlot* slot = FocusedSlot();
    if (!slot)
        return;
    TStringList text;
    // Downloaded before the file question, so no name is asked for when there is nothing to write.
    if (!command_->DownloadSlotByKind(Kind(), slot->Number, kScopeDefault, text))
        return;
    QString file = AskExportFile();
    if (file.isEmpty())
        return;
    // The name slot3 becomes slot3.txt, while slot3.bak keeps its ending.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".txt");
    QSaveFile out(file);
    const std::string bytes = text.Text();
    // QSaveFile replaces the target in commit(), which is reached only after a complete write. If
    // opening, writing or committing fails, an existing file keeps its content and the same
    // warning is shown.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())
        || !out.commit())
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(2254, {QStringToAnsi(file)}), kMessageWarning);
}

void TforSlotManager::ImportClick()
{
    const QString file = AskImportFile();
    if (file.isEmpty())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        ZelShowMessage(QStringToAnsi(tr("File %1 cannot be read.").arg(file)), kMessageError);
        return;
    }
    const QByteArray bytes = in.readAll();
    // Checked on the raw bytes, before any conversion. A UTF-16 file of plain English text is
    // refused, for example, because it holds zero bytes.
    if (!PlainText(bytes)) {
        ZelShowMessage(
            QStringToAnsi(tr("File %1 holds control characters: it is not a slot text file.").arg(file)), kMessageError);
        return;
    }
    TStringList text;
    text.SetTextStr(bytes.toStdString());
    // The imported lines go to the editor for the focused number; the list is reloaded only if
    // that edit succeeds.
    EditWith(&text);
}

// Looks at the number and name of the active slot, nothing else. Going from slot 3 to 5 counts,
// and so does renaming active slot 3; going to 5 and back to an unrenamed 3 does not, nor does
// editing an inactive slot.
bool TforSlotManager::Changed() const
{
    if (slots_.ActiveSlot != activeAtOpening_)
        return true;
    const TSlot* active = slots_.FindSlot(slots_.ActiveSlot);
    return active && active->Name != activeNameAtOpening_;
}
