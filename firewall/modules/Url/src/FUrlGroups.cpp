/*
 * Shows the URL groups as a two-level grid, groups on top and their patterns below, and lets the
 * user edit, import, export and send them, with a smaller window to pick one group. Load downloads
 * the groups, keeps a copy for comparison and fills the grid; from then on the grid is the working
 * state, and RebuildGroups turns it back into groups when a comparison or an upload needs them.
 * Static groups are shown but not edited: each row holds an index into a list of saved copies, and
 * those copies are what is sent back. The older firmware takes a shorter path throughout, with no
 * provider choice, no change check and plain pattern lists as files. The selection window reloads
 * its list whenever the editor it opened ended with OK.
 */
#include "firewall/modules/Url/src/FUrlGroups.h"

#include "firewall/modules/Url/src/OUrlCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"
#include "compo/CONFIGURATOR.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/rules/OSlot.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace {

constexpr int kStaticRole = Qt::UserRole + 1;   // on a group row: 1 + the static group's index, 0 modifiable
// Bit of the session level without which Load leaves OK disabled: the groups can then be viewed
// and exported but not sent.
constexpr uint32_t kModifyRight = 0x1;
// Result code that SendProvider answers with a message of its own instead of the appliance's text.
constexpr int64_t kCodeUpdateRunning = 0x1A00700;
constexpr uint8_t kUrlSlots = 3;

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

std::string Text(const QTreeWidgetItem* row, int column)
{
    return QStringToAnsi(row->text(column));
}

bool IsGroupRow(const QTreeWidgetItem* row)
{
    return row != nullptr && row->parent() == nullptr;
}

// Undoes the offset of kStaticRole: the first static group stores 1 and gives index 0, a
// modifiable group stores 0 and gives -1. A null row or a pattern row gives -1 too.
int StaticIndex(const QTreeWidgetItem* row)
{
    return IsGroupRow(row) ? row->data(0, kStaticRole).toInt() - 1 : -1;
}

// True for the group row alone. A pattern below a static group gives false, so code that handles
// patterns has to ask about the parent as well.
bool IsStaticRow(const QTreeWidgetItem* row)
{
    return StaticIndex(row) >= 0;
}

// Typed text: "*", "?", "/", ":" and control characters as they are, every
// other character through the object-name character rule; in the first
// column a blank becomes "_" as well.
class TUrlTextValidator : public QValidator {
public:
    TUrlTextValidator(bool firstColumn, QObject* parent)
        : QValidator(parent)
        , firstColumn_(firstColumn)
    {
    }
    // Corrects the text in place and accepts it every time, so a forbidden character is replaced
    // while typing rather than refused. One character replaces one, so the length and the cursor
    // position stay valid.
    State validate(QString& input, int&) const override
    {
        for (QChar& c : input) {
            const char16_t code = c.unicode();
            // Control characters pass here and are dropped in setModelData, when the cell is
            // committed.
            if (code < 32 || code == '*' || code == '?' || code == '/' || code == ':')
                continue;
            // Codes above 255 must not reach the cast: U+0141 cut to a char would be 0x41 and turn
            // silently into "A". They become "_" instead.
            char mapped = code < 256 ? SanitizeNameChar(static_cast<char>(code), false) : '_';
            if (firstColumn_ && mapped == ' ')
                mapped = '_';
            c = QChar(static_cast<unsigned char>(mapped));
        }
        return Acceptable;
    }

private:
    bool firstColumn_;
};

} // namespace

// The cells' editors: none on a static group, the pattern alone on a URL row.
class TUrlGroupCellEditor : public QStyledItemDelegate {
public:
    explicit TUrlGroupCellEditor(TdlgUrlGroupsEdit& form)
        : QStyledItemDelegate(&form)
        , form_(form)
    {
    }
    // Returning null refuses the edit. The patterns of a static group are not caught by this test;
    // they are kept out because AddUrlRow leaves them without the editable flag.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const QTreeWidgetItem* row = form_.grURLGroups->itemFromIndex(index);
        if (IsStaticRow(row) || (!IsGroupRow(row) && index.column() != 0))
            return nullptr;
        auto* edit = new QLineEdit(parent);
        // For the older firmware the comment column follows the first-column rule as well, so
        // blanks become "_" there too.
        edit->setValidator(new TUrlTextValidator(index.column() == 0 || form_.olderFirmware_, edit));
        return edit;
    }
    // Writes to the row itself instead of calling the base class, since a value may be refused or
    // changed on the way. The comment is stored untrimmed; names and patterns are trimmed first.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QTreeWidgetItem* row = form_.grURLGroups->itemFromIndex(index);
        // A pasted TAB or line break would split the appliance's group text: control characters are dropped.
        std::string text = QStringToAnsi(static_cast<QLineEdit*>(editor)->text());
        std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 32; });
        if (index.column() == 1) {
            row->setText(1, AnsiToQString(text));
            return;
        }
        text = Trim(text);
        if (IsGroupRow(row)) {
            // A refused name leaves the previous one in the cell; an accepted one may come back
            // altered, as AcceptGroupName cleans it through the reference.
            if (form_.AcceptGroupName(row, text))
                row->setText(0, AnsiToQString(text));
            return;
        }
        if (text.size() >= 7 && SameText(text.substr(0, 7), "http://"))
            text.erase(0, 7);
        row->setText(0, AnsiToQString(text));
    }

private:
    TdlgUrlGroupsEdit& form_;
};

// Only builds and connects the widgets; the grid stays empty until Load has succeeded, so Load has
// to come before the window is run.
TdlgUrlGroupsEdit::TdlgUrlGroupsEdit(TFirewallSession* session, QWidget* owner, bool olderFirmware)
    : TforBasic(owner)
    , session_(session)
    , olderFirmware_(olderFirmware)
{
    setObjectName("dlgUrlGroupsEdit");
    setWindowTitle("URL groups edition");
    SetSendMode(true);
    SetConfirmOnCancel(!olderFirmware);
    resize(620, 520);
    // The file questions are held as callables, and the import and export code knows nothing but
    // the path they return. An empty path means the user cancelled.
    ChooseImportFile = [this] {
        return QStringToPath(QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          "Text files (*.txt);;All files (*.*)"));
    };
    ChooseExportFile = [this] {
        return QStringToPath(QFileDialog::getSaveFileName(this, QString(), QString(),
                                                          "Text file (*.txt);;All files (*.*)"));
    };

    auto* column = new QVBoxLayout(ClientArea());
    aizProvider = ConfiguratorHelpZone(
        "Static URL groups relies on web filter providers.<br>If you choose another provider, <b>you must verify "
        "that the active URL slot do no use URL groups from the previous provider</b>, otherwise this slot will be "
        "render useless during and after the change to the new URL provider.",
        ClientArea());
    aizProvider->setObjectName("aizProvider");
    column->addWidget(aizProvider);
    panProvider = new QWidget(ClientArea());
    panProvider->setObjectName("panProvider");
    auto* provider = new QHBoxLayout(panProvider);
    provider->setContentsMargins(0, 0, 0, 0);
    auto* providerLabel = new QLabel("Select your web filtering provider:", panProvider);
    providerLabel->setObjectName("labProvider");
    provider->addWidget(providerLabel);
    cbUrlList = new QComboBox(panProvider);
    cbUrlList->setObjectName("cbUrlList");
    cbUrlList->addItems({"TAVRIK", "VENDOR"});
    provider->addWidget(cbUrlList);
    labProviderChange = new QLabel("The new provider will be effective after quitting the configuration box",
                                   panProvider);
    labProviderChange->setObjectName("labProviderChange");
    labProviderChange->setStyleSheet("color: red;");
    labProviderChange->setWordWrap(true);
    provider->addWidget(labProviderChange, 1);
    column->addWidget(panProvider);

    grURLGroups = new QTreeWidget(ClientArea());
    grURLGroups->setObjectName("grURLGroups");
    grURLGroups->setHeaderLabels({"Group name, URL *", "Comment"});
    QFont bold = grURLGroups->header()->font();
    bold.setBold(true);
    grURLGroups->header()->setFont(bold);
    grURLGroups->setColumnWidth(0, 300);
    grURLGroups->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::SelectedClicked);
    // The view does not take ownership of a delegate; this one is a child of the form, which it
    // also refers to, and goes away with it.
    grURLGroups->setItemDelegate(new TUrlGroupCellEditor(*this));
    column->addWidget(grURLGroups, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, ClientArea());
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    bNewGroup = button("bNewGroup", "New group");
    bRemove = button("bRemove", "Remove");
    bRemoveAll = button("bRemoveAll", "Remove all");
    bNewUrl = button("bNewUrl", "New URL");
    bImport = button("bImport", "Import");
    bExport = button("bExport", "Export");
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto* allowed = new QLabel("*, ?, [a-z] are allowed", ClientArea());
    allowed->setObjectName("labAllowed");
    column->addWidget(allowed);
    ApplyGridFontSettings(grURLGroups);

    connect(bNewGroup, &QPushButton::clicked, this, &TdlgUrlGroupsEdit::bNewGroupClick);
    connect(bNewUrl, &QPushButton::clicked, this, &TdlgUrlGroupsEdit::bNewUrlClick);
    connect(bRemove, &QPushButton::clicked, this, &TdlgUrlGroupsEdit::bRemoveClick);
    connect(bRemoveAll, &QPushButton::clicked, this, &TdlgUrlGroupsEdit::bRemoveAllClick);
    connect(bImport, &QPushButton::clicked, this, &TdlgUrlGroupsEdit::bImportClick);
    connect(bExport, &QPushButton::clicked, this, &TdlgUrlGroupsEdit::bExportClick);
    connect(grURLGroups, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    // The notice shows while the selected provider differs from the one the appliance had at
    // loading, and disappears again when the user goes back to it.
    connect(cbUrlList, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { labProviderChange->setVisible(QStringToAnsi(text) != provider_); });
    if (olderFirmware) {
        aizProvider->setVisible(false);
        panProvider->setVisible(false);
        bRemoveAll->setVisible(false);
    }
}

TdlgUrlGroupsEdit::~TdlgUrlGroupsEdit() = default;

// Downloads the groups and, where the command version is above 3, the provider in use. On a failed
// download it returns false before the grid is filled, and Execute then never shows the window.
bool TdlgUrlGroupsEdit::Load()
{
    if (olderFirmware_) {
        bool read = false;
        {
            const TWaitScope wait(session_->WaitForm(), Msg(708));
            read = OUrlCmdV5::TUrlCmd(session_).DownloadGroups(groups_);
        }
        if (!read)
            return false;
        bOK->setEnabled((session_->GetSessionLevel() & kModifyRight) != 0);
        // The state as downloaded. It has to be taken before any edit, because IsModified compares
        // the grid with it.
        reference_.CopyFrom(groups_);
        Fill();
        return true;
    }
    const TWaitScope wait(session_->WaitForm(), std::nullopt);
    const bool providers = session_->GetCommandVersion() > 3;
    OUrlCmd::TUrlCmd command(session_);
    std::string base;
    if (providers)
        command.GetBase(base);
    if (!command.DownloadGroups(groups_))
        return false;
    aizProvider->setVisible(providers);
    panProvider->setVisible(providers);
    const int shown = cbUrlList->findText(AnsiToQString(GetUrlDatabaseKeyword(base)));
    // findText gives -1 for a keyword that is not in the list; the first entry is shown then.
    cbUrlList->setCurrentIndex(shown < 0 ? 0 : shown);
    // The provider the appliance has is the one shown at start.
    provider_ = QStringToAnsi(cbUrlList->currentText());
    // Has to come after provider_ is set: selecting the entry above may have fired the change
    // signal while provider_ still held its former value, which makes the notice visible.
    labProviderChange->setVisible(false);
    bOK->setEnabled((session_->GetSessionLevel() & kModifyRight) != 0);
    reference_.CopyFrom(groups_);
    Fill();
    return true;
}

// Returns true only when the groups were loaded and the window closed with OK. That includes an OK
// with nothing changed, for which the newer firmware is sent nothing.
bool TdlgUrlGroupsEdit::Execute(TFirewallSession* session, bool olderFirmware)
{
    TdlgUrlGroupsEdit form(session, QApplication::activeWindow(), olderFirmware);
    return form.Load() && form.exec() == mrOk;
}

void TdlgUrlGroupsEdit::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // A window can receive several show events; without this guard a later one would move the
    // focus back to the first group.
    if (shown_)
        return;
    shown_ = true;
    if (QTreeWidgetItem* first = grURLGroups->topLevelItem(0))
        grURLGroups->setCurrentItem(first);
    UpdateButtons();
}

// Appends a group and its patterns to the grid. A static group is also copied into staticGroups_,
// and its row stores the list's size after the insertion, 1 for the first. Entries of that list
// must therefore not be removed or reordered while rows refer to them.
QTreeWidgetItem* TdlgUrlGroupsEdit::AddGroupRow(const TUrlGroup& group, bool isStatic)
{
    auto* row = new QTreeWidgetItem(grURLGroups, QStringList{AnsiToQString(group.Name), AnsiToQString(group.Comment)});
    if (isStatic) {
        staticGroups_.push_back(std::make_unique<TUrlGroup>(group.Name));
        staticGroups_.back()->AssignFrom(group);
        row->setData(0, kStaticRole, int(staticGroups_.size()));
        row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    } else {
        row->setData(0, kStaticRole, 0);
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
    const QColor colour = isStatic ? QColor(219, 251, 219) : QColor(253, 251, 219);
    for (int c = 0; c < 2; ++c)
        row->setBackground(c, colour);
    // The patterns come after the static mark is stored on the row, because AddUrlRow reads that
    // mark to decide whether they can be edited.
    for (const std::string& pattern : group.Lines())
        AddUrlRow(row, pattern);
    return row;
}

QTreeWidgetItem* TdlgUrlGroupsEdit::AddUrlRow(QTreeWidgetItem* group, const std::string& pattern)
{
    auto* row = new QTreeWidgetItem(group, QStringList{AnsiToQString(pattern)});
    // Items of a QTreeWidget are not editable by default, so the flag is added for modifiable
    // groups and simply left out for static ones.
    if (!IsStaticRow(group))
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    for (int c = 0; c < 2; ++c)
        row->setBackground(c, QColor(211, 251, 254));
    return row;
}

// Rows and static copies are emptied together, as a row finds its copy by position; clearing just
// one of them would leave indexes that point to the wrong group.
void TdlgUrlGroupsEdit::Fill()
{
    grURLGroups->clear();
    staticGroups_.clear();
    for (int i = 0; i < groups_.Count(); ++i)
        AddGroupRow(*groups_.GetGroup(i), !groups_.GetGroup(i)->Modifiable);
}

// Gives the group to act on whichever level has the focus: a group row itself, the parent of a
// pattern row, or null when no row is current.
QTreeWidgetItem* TdlgUrlGroupsEdit::FocusedGroup() const
{
    QTreeWidgetItem* row = grURLGroups->currentItem();
    return row == nullptr || IsGroupRow(row) ? row : row->parent();
}

void TdlgUrlGroupsEdit::UpdateButtons()
{
    const QTreeWidgetItem* row = grURLGroups->currentItem();
    // A pattern row does not count as static by itself, so its group is asked too; otherwise the
    // patterns of a static group could be removed.
    const bool editable = row != nullptr && !IsStaticRow(row) && !IsStaticRow(FocusedGroup());
    bRemove->setEnabled(editable);
    bNewUrl->setEnabled(editable);
}

// Expects a trimmed name and compares it with every other group, static ones included, before
// cleaning it. As the cleaning may change the name afterwards, bSendClick compares the final names
// once more.
bool TdlgUrlGroupsEdit::AcceptGroupName(QTreeWidgetItem* row, std::string& name)
{
    for (int i = 0; i < grURLGroups->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* other = grURLGroups->topLevelItem(i);
        if (other != row && SameText(Trim(Text(other, 0)), name)) {
            ZelShowMessage(Msg(203), kMessageError);
            return false;
        }
    }
    OFWObjectsV5_0::MakeValidObjectName(name);
    return true;
}

// The new group starts without name or patterns. If it does not get both, RebuildGroups drops it.
void TdlgUrlGroupsEdit::bNewGroupClick()
{
    TUrlGroup empty("");
    QTreeWidgetItem* row = AddGroupRow(empty, false);
    grURLGroups->setCurrentItem(row);
}

void TdlgUrlGroupsEdit::bNewUrlClick()
{
    QTreeWidgetItem* group = FocusedGroup();
    if (group == nullptr || IsStaticRow(group))
        return;
    QTreeWidgetItem* row = AddUrlRow(group, "");
    // The group is opened first so that the new, still empty row is visible when it becomes
    // current.
    group->setExpanded(true);
    grURLGroups->setCurrentItem(row);
}

void TdlgUrlGroupsEdit::bRemoveClick()
{
    QTreeWidgetItem* row = grURLGroups->currentItem();
    if (row == nullptr || IsStaticRow(row))
        return;
    // Parent and position are read before the deletion, since the row cannot be asked afterwards.
    QTreeWidgetItem* parent = row->parent();
    const int index = parent ? parent->indexOfChild(row) : grURLGroups->indexOfTopLevelItem(row);
    delete row;
    const int count = parent ? parent->childCount() : grURLGroups->topLevelItemCount();
    if (count > 0) {
        // Focus goes to the row that moved up, or to the new last one: deleting index 2 of three
        // rows leaves two, and min(2, 1) selects index 1.
        const int next = std::min(index, count - 1);
        grURLGroups->setCurrentItem(parent ? parent->child(next) : grURLGroups->topLevelItem(next));
    }
    UpdateButtons();
}

void TdlgUrlGroupsEdit::bRemoveAllClick()
{
    if (!ZelConfirm(Msg(1919), kMessageWarning))
        return;
    // Runs backwards so that a deletion does not shift the rows still to be visited. Static groups
    // stay.
    for (int i = grURLGroups->topLevelItemCount() - 1; i >= 0; --i)
        if (!IsStaticRow(grURLGroups->topLevelItem(i)))
            delete grURLGroups->topLevelItem(i);
    UpdateButtons();
}

// Works in two passes: it first deletes unusable rows from the grid, then reads what remains into
// groups, replacing their content. The grid itself is changed, so even asking IsModified removes
// blank rows.
void TdlgUrlGroupsEdit::RebuildGroups(TUrlGroupConfig& groups)
{
    for (int i = grURLGroups->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = grURLGroups->topLevelItem(i);
        if (IsStaticRow(row))
            continue;
        // Blank patterns go first, so that the child count below is final: a group whose only
        // pattern is blank counts as empty and is removed as well.
        for (int u = row->childCount() - 1; u >= 0; --u)
            if (Trim(Text(row->child(u), 0)).empty())
                delete row->child(u);
        if (Trim(Text(row, 0)).empty() || row->childCount() == 0)
            delete row;
    }
    groups.Clear();
    for (int i = 0; i < grURLGroups->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = grURLGroups->topLevelItem(i);
        if (const int index = StaticIndex(row); index >= 0) {
            // Static groups are taken from the saved copy rather than from the cell texts, so they
            // go back as they were downloaded.
            groups.Add(std::make_unique<TUrlGroup>(""))->AssignFrom(*staticGroups_[size_t(index)]);
            continue;
        }
        TUrlGroup* group = groups.Add(std::make_unique<TUrlGroup>(Text(row, 0)));
        group->Comment = Text(row, 1);
        group->Modifiable = true;
        for (int u = 0; u < row->childCount(); ++u)
            group->Add(Text(row->child(u), 0));
    }
}

// Rebuilds into a local list and leaves groups_ alone. For the older firmware nothing counts as
// modified, in line with the cancel confirmation switched off in the constructor.
void TdlgUrlGroupsEdit::IsModified(bool& modified)
{
    if (olderFirmware_) {
        modified = false;
        return;
    }
    TUrlGroupConfig now;
    RebuildGroups(now);
    modified = !now.SameAs(reference_);
}

// OK is granted only if bSendClick returns true, so a duplicate name, a declined question or a
// failed upload refuses it.
bool TdlgUrlGroupsEdit::CloseQuery(int result)
{
    if (result == mrOk)
        return bSendClick();
    return TforBasic::CloseQuery(result);
}

// Sets the provider with the session's own error messages switched off, so that a failure can be
// reported here in a suitable form. They are switched on again before the result is examined, and
// so on every path out.
bool TdlgUrlGroupsEdit::SendProvider(const std::string& base)
{
    session_->DisableErrorMessages();
    OUrlCmd::TUrlCmd command(session_);
    const bool sent = command.SetBase(base);
    session_->EnableErrorMessages(false);
    if (sent)
        return true;
    const TResultList* answer = session_->GetResultList();
    // The running update is looked for among all the results; for other failures the first
    // result's message is shown. With no results at all, the function just returns false.
    if (answer != nullptr && answer->HasCode({kCodeUpdateRunning})) {
        if (!session_->NoMessages)
            ZelShowMessage(Msg(2215), kMessageInformation);
    } else if (answer != nullptr && answer->Count() > 0) {
        ZelShowMessage(answer->GetItem(0)->Message, kMessageInformation);
    }
    return false;
}

// The conditions are checked in order and stop at the first that fails: the slots module must load
// before its list is asked for, and the list must be read before its active slot means anything.
// In each of these cases no question is shown.
void TdlgUrlGroupsEdit::OfferSlotReactivation()
{
    TSlotConfig urlSlots;
    if (!ISlots::Binding().LoadOptional(TModuleBinding::ProgramRepository())
        || !ISlots::SlotList(session_, &urlSlots, kUrlSlots, 0) || urlSlots.ActiveSlot <= 0)
        return;
    if (ZelConfirm(Msg(2086), kMessageWarning))
        ISlots::SlotReactivate(session_, kUrlSlots, 0);
}

// Checks the names, rebuilds the groups from the grid, asks for confirmation and uploads; the
// return value decides whether OK may close the window.
bool TdlgUrlGroupsEdit::bSendClick()
{
    for (int i = 0; i < grURLGroups->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = grURLGroups->topLevelItem(i);
        const std::string name = Trim(Text(row, 0));
        // Compares each name with those above it, so every pair is seen once and the focus lands
        // on the later duplicate. Unnamed groups are skipped, as RebuildGroups drops them anyway.
        for (int j = 0; j < i && !name.empty(); ++j)
            if (SameText(Trim(Text(grURLGroups->topLevelItem(j), 0)), name)) {
                ZelShowMessage(Msg(203), kMessageError);
                grURLGroups->setCurrentItem(row);
                return false;
            }
    }
    if (olderFirmware_) {
        // The older firmware is sent the groups after every confirmed OK, changed or not. The
        // rebuild waits for the answer, so declining leaves blank rows in the grid.
        if (!ZelConfirm(Msg(650), kMessageInformation))
            return false;
        RebuildGroups(groups_);
        if (!OUrlCmdV5::TUrlCmd(session_).UploadGroups(groups_)) {
            // Ends the window with mrAbort, which Execute reports as false, while the return value
            // below refuses the OK in progress.
            done(mrAbort);
            return false;
        }
        return true;
    }
    // Here the rebuild precedes the question, because only the rebuilt groups tell whether there
    // is anything to send.
    RebuildGroups(groups_);
    const std::string chosen = QStringToAnsi(cbUrlList->currentText());
    const bool providerChanged = session_->GetCommandVersion() > 3 && chosen != provider_;
    const bool groupsChanged = !groups_.SameAs(reference_);
    if (!providerChanged && !groupsChanged)
        return true;
    // A changed provider decides the wording, even if the groups changed too.
    if (!ZelConfirm(Msg(providerChanged ? 2201 : 650), kMessageWarning))
        return false;
    bool sent = false;
    {
        const TWaitScope wait(session_->WaitForm(), std::nullopt);
        // The provider goes first, and if it is refused the groups are not uploaded.
        if (providerChanged && !SendProvider(GetUrlDatabaseBaseValue(chosen)))
            return false;
        OUrlCmd::TUrlCmd command(session_);
        // With only the provider changed, the upload is skipped and the sending counts as
        // successful.
        sent = !groupsChanged || command.UploadGroups(groups_);
    }
    // The active URL slot may use the groups: its reactivation is offered once they are on the appliance.
    if (sent)
        OfferSlotReactivation();
    return sent;
}

// Reads the whole file and rejects it at the first control character other than TAB, naming the
// line counted from 1. Callers must ignore the lines when it returns false.
bool TdlgUrlGroupsEdit::ReadTextFile(const TPath& fileName, TStringList& lines)
{
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        ZelShowMessage(QStringToAnsi(file.errorString()), kMessageError);
        return false;
    }
    lines.SetTextStr(file.readAll().toStdString());
    // A group file comes from outside: a control character would reach the appliance's group text.
    for (int i = 0; i < lines.Count(); ++i)
        for (const char c : lines[i])
            if (static_cast<unsigned char>(c) < 32 && c != '\t') {
                ZelShowMessageFmt(Msg(1377), {i + 1, "control character"}, kMessageError);
                return false;
            }
    return true;
}

// Import for the older firmware: the file is a plain list of patterns that replaces those of the
// focused group. With no row focused a new group is created for it.
bool TdlgUrlGroupsEdit::ImportPatterns(const TPath& fileName)
{
    TStringList lines;
    if (!ReadTextFile(fileName, lines))
        return false;
    QTreeWidgetItem* target = FocusedGroup();
    const bool unnamed = target == nullptr || Trim(Text(target, 0)).empty();
    // An unnamed group takes the file's name, which the appliance takes as 8-bit text.
    std::string base;
    if (unnamed) {
        try {
            // The name is checked before any row is added or changed, so a refused file name
            // leaves the grid as it was. Only the last extension is removed: "sites.v2.txt" gives
            // "sites.v2".
            base = PathCommandValue(QStringToPath(QFileInfo(PathToQString(fileName)).completeBaseName()), fileName);
        } catch (const ECommandValueError& refused) {
            ZelShowMessage(refused.what(), kMessageError);
            return false;
        }
    }
    if (target == nullptr) {
        TUrlGroup empty("");
        target = AddGroupRow(empty, false);
    }
    if (unnamed) {
        // Made unique among the other groups by "_2", "_3"...
        const auto taken = [&](const std::string& name) {
            for (int i = 0; i < grURLGroups->topLevelItemCount(); ++i)
                if (grURLGroups->topLevelItem(i) != target && SameText(Trim(Text(grURLGroups->topLevelItem(i), 0)), name))
                    return true;
            return false;
        };
        std::string name = base;
        // With "news" and "news_2" already in the grid, a file named "news" yields "news_3". The
        // target itself is not counted as taken.
        for (int n = 2; taken(name); ++n)
            name = base + "_" + std::to_string(n);
        target->setText(0, AnsiToQString(name));
    }
    // takeChildren only detaches the old patterns and hands them over, so they have to be deleted
    // here.
    qDeleteAll(target->takeChildren());
    for (const std::string& line : lines)
        AddUrlRow(target, line);
    target->setExpanded(true);
    grURLGroups->setCurrentItem(target);
    UpdateButtons();
    return true;
}

// Import for the newer firmware, for files with several groups. Yes replaces all modifiable
// groups, No merges the file into them, and any other answer changes nothing; the file is read
// before the question, so an unreadable one never leads to it.
bool TdlgUrlGroupsEdit::ImportFile(const TPath& fileName)
{
    TStringList lines;
    if (!ReadTextFile(fileName, lines))
        return false;
    TUrlGroupConfig imported;
    DecodeUrlGroups(lines, imported, true);
    const int answer = [&] {
        bool doNotShow = false;
        return ZelMessageDlgEx(Msg(1918), mtConfirmation, mbYesNoCancel, doNotShow, taCenter, std::string(), true,
                               true, nullptr);
    }();
    if (answer != mrYes && answer != mrNo)
        return false;
    if (answer == mrYes)
        for (int i = grURLGroups->topLevelItemCount() - 1; i >= 0; --i)
            if (!IsStaticRow(grURLGroups->topLevelItem(i)))
                delete grURLGroups->topLevelItem(i);
    for (int g = 0; g < imported.Count(); ++g) {
        const TUrlGroup& group = *imported.GetGroup(g);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < grURLGroups->topLevelItemCount() && row == nullptr; ++i)
            if (SameText(Text(grURLGroups->topLevelItem(i), 0), group.Name))
                row = grURLGroups->topLevelItem(i);
        // A static group keeps its place and the imported group of the same name is ignored. For a
        // new name row is null, which does not count as static.
        if (IsStaticRow(row))
            continue;
        std::string name = group.Name;
        OFWObjectsV5_0::MakeValidObjectName(name);
        TUrlGroup normalised(name);
        normalised.AssignFrom(group);
        // Set again after AssignFrom, so that the cleaned name is the one that stands.
        normalised.Name = name;
        QTreeWidgetItem* added = AddGroupRow(normalised, false);
        if (row != nullptr) {
            // Puts the imported group in the place of the one it replaces. The new row is the
            // last, so taking it out does not shift the other: with four groups and a match at
            // index 1, it moves from 4 to 1, the old row slips to 2 and is deleted.
            grURLGroups->insertTopLevelItem(grURLGroups->indexOfTopLevelItem(row),
                                            grURLGroups->takeTopLevelItem(grURLGroups->indexOfTopLevelItem(added)));
            delete row;
        }
    }
    UpdateButtons();
    return true;
}

void TdlgUrlGroupsEdit::bImportClick()
{
    const TPath file = ChooseImportFile();
    if (file.empty())
        return;
    if (olderFirmware_)
        ImportPatterns(file);
    else
        ImportFile(file);
}

// Exports what the grid shows, including edits not yet sent. The older firmware writes just the
// focused group's patterns, one per line, in the form ImportPatterns reads.
void TdlgUrlGroupsEdit::bExportClick()
{
    std::string text;
    if (olderFirmware_) {
        const QTreeWidgetItem* group = FocusedGroup();
        if (group == nullptr)
            return;
        for (int u = 0; u < group->childCount(); ++u)
            text += Text(group->child(u), 0) + "\r\n";
        WriteExport(text);
        return;
    }
    bool first = true;
    for (int i = 0; i < grURLGroups->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = grURLGroups->topLevelItem(i);
        if (IsStaticRow(row))
            continue;
        if (!first)
            text += "\r\n";
        first = false;
        const std::string comment = Trim(Text(row, 1));
        // A group "News" with the comment "daily" gives the line "[News] # daily", followed by its
        // patterns; without a comment the "#" part is left out. An empty line separates the
        // groups.
        text += "[" + Text(row, 0) + "]" + (comment.empty() ? std::string() : " # " + comment) + "\r\n";
        for (int u = 0; u < row->childCount(); ++u)
            text += Text(row->child(u), 0) + "\r\n";
    }
    WriteExport(text);
}

// Asks for a file until the writing succeeds or the user cancels. QSaveFile replaces the target
// only at commit, so a failed attempt leaves an existing file untouched.
void TdlgUrlGroupsEdit::WriteExport(const std::string& text)
{
    for (;;) {
        const TPath fileName = ChooseExportFile();
        if (fileName.empty())
            return;
        QSaveFile file(PathToQString(fileName));
        if (file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) == qint64(text.size())
            && file.commit())
            return;
        ZelShowMessageFmt(Msg(2254), {PathToAnsi(fileName)}, kMessageError);
    }
}

// ---- Selection

TforUrlGroupSelect::TforUrlGroupSelect(TFirewallSession* session, const TFilter& filter, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , filter_(filter)
{
    setObjectName("forUrlGroupSelect");
    setWindowTitle("URL group selection");
    resize(460, 420);
    // The flag is copied into the callable, since filter belongs to the caller and may be gone by
    // the time Edit is clicked.
    EditGroups = [older = filter.OlderFirmware](TFirewallSession* s) { return TdlgUrlGroupsEdit::Execute(s, older); };
    auto* column = new QVBoxLayout(ClientArea());
    grUrlGroup = new QTreeWidget(ClientArea());
    grUrlGroup->setObjectName("grUrlGroup");
    grUrlGroup->setHeaderLabels({"Name", "Comment"});
    grUrlGroup->setRootIsDecorated(false);
    grUrlGroup->setSelectionBehavior(QAbstractItemView::SelectRows);
    grUrlGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grUrlGroup->setColumnWidth(0, 200);
    grUrlGroup->setSortingEnabled(true);
    grUrlGroup->sortByColumn(0, Qt::AscendingOrder);
    column->addWidget(grUrlGroup, 1);
    bEdit = new QPushButton("Edit", panValidate);
    bEdit->setObjectName("bEdit");
    bEdit->setFixedSize(bOK->size());
    // Edit goes before OK and Cancel, the row widened by its place.
    if (auto* row = qobject_cast<QBoxLayout*>(panValidate->layout())) {
        row->insertWidget(0, bEdit);
        panValidate->setFixedWidth(panValidate->width() + bEdit->width() + row->spacing());
    }
    ApplyGridFontSettings(grUrlGroup);
    connect(bEdit, &QPushButton::clicked, this, &TforUrlGroupSelect::bEditClick);
    connect(grUrlGroup, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

namespace {

// "<Any>" stays first whichever way the names are sorted.
class TGroupRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool Any = false;
    // In descending order the greatest row comes first, so the "<Any>" row has to be the smallest
    // in ascending order and the greatest in descending order. Comparing its flag with the
    // direction gives both. The cast relies on Fill creating every row as a TGroupRow.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto& row = static_cast<const TGroupRow&>(other);
        if (Any != row.Any) {
            const bool ascending = treeWidget()->header()->sortIndicatorOrder() == Qt::AscendingOrder;
            return Any == ascending;
        }
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

// Reads the groups with the command set of the firmware and refills the list. After a failed
// download the rows shown before stay.
bool TforUrlGroupSelect::Load()
{
    const TWaitScope wait(session_->WaitForm(), std::nullopt);
    const bool read = filter_.OlderFirmware ? OUrlCmdV5::TUrlCmd(session_).DownloadGroups(groups_)
                                            : OUrlCmd::TUrlCmd(session_).DownloadGroups(groups_);
    if (!read)
        return false;
    Fill();
    return true;
}

// name serves both ways: it selects the row to start on and receives the choice. It is left
// unchanged when loading fails, the window is cancelled or no row is selected.
bool TforUrlGroupSelect::ChooseOlderFirmwareGroup(TFirewallSession* session, std::string& name)
{
    TFilter filter;
    filter.AddAny = true;
    filter.ShowStatic = true;
    filter.OlderFirmware = true;
    TforUrlGroupSelect form(session, filter, QApplication::activeWindow());
    if (!form.Load())
        return false;
    form.Focus(name);
    if (form.exec() != mrOk || form.Chosen().empty())
        return false;
    name = form.Chosen();
    return true;
}

void TforUrlGroupSelect::Fill()
{
    grUrlGroup->clear();
    if (filter_.AddAny) {
        auto* any = new TGroupRow(grUrlGroup, QStringList{"<Any>", "<Any>"});
        any->Any = true;
    }
    for (int i = 0; i < groups_.Count(); ++i) {
        const TUrlGroup& group = *groups_.GetGroup(i);
        const int patterns = group.Count();
        // The limits apply to modifiable groups alone and are inclusive: a minimum and maximum of
        // 1 keep the groups with exactly one pattern, and a maximum of -1 sets no upper limit.
        // Static groups depend on ShowStatic only.
        if (group.Modifiable ? patterns < filter_.MinPatterns || (filter_.MaxPatterns != -1 && patterns > filter_.MaxPatterns)
                             : !filter_.ShowStatic)
            continue;
        new TGroupRow(grUrlGroup, QStringList{AnsiToQString(group.Name), AnsiToQString(group.Comment)});
    }
    // A row enters the tree from its base constructor, before its Any flag has a value, so the
    // order is settled here once all rows are complete.
    grUrlGroup->sortItems(0, grUrlGroup->header()->sortIndicatorOrder());
}

// Also resets Edited, which bEditClick has to take into account. A name that is not found leaves
// the current row as it is.
void TforUrlGroupSelect::Focus(const std::string& name)
{
    Edited = false;
    for (int i = 0; i < grUrlGroup->topLevelItemCount(); ++i)
        if (SameText(QStringToAnsi(grUrlGroup->topLevelItem(i)->text(0)), name))
            grUrlGroup->setCurrentItem(grUrlGroup->topLevelItem(i));
}

// Gives "Any" without the brackets for the "<Any>" row, which is recognised by its flag and not by
// its text, and an empty string when no row is current.
std::string TforUrlGroupSelect::Chosen() const
{
    const auto* row = static_cast<const TGroupRow*>(grUrlGroup->currentItem());
    if (row == nullptr)
        return {};
    return row->Any ? "Any" : QStringToAnsi(row->text(0));
}

void TforUrlGroupSelect::bEditClick()
{
    if (!EditGroups(session_))
        return;
    Edited = true;
    // The name is noted before Load, which deletes the rows; the selection can only be found again
    // by text.
    const std::string focused = QStringToAnsi(grUrlGroup->currentItem() ? grUrlGroup->currentItem()->text(0) : "");
    if (Load())
        Focus(focused);
    // Set once more because Focus has just cleared it. It also holds when the reload failed, as
    // the groups were edited all the same.
    Edited = true;
}
