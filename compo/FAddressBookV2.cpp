/*
 * Edits an address book in a window with one grid per category. The grids and buttons work
 * directly on adapter_, while Book holds the state last loaded or saved. That copy decides which
 * entries can be selected without saving, and ShowAddressBookEditor gives it back to the caller,
 * which drops unsaved edits. The order is construction, LoadBook, then exec, whose first show
 * fills Book. ValidateBook runs before saving, selecting and exporting. A named mutex makes a
 * second window on the same file read only.
 */
#include "compo/FAddressBookV2.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "compo/FPassword.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <set>

namespace {

// By category: the captions of the grid columns and the fields they show.
struct TGridLayout {
    // The two lists run in parallel: captions[i] is the heading of the column that shows
    // fields[i].
    std::vector<const char*> captions;
    std::vector<int> fields;
};
// The outer index is the category, in the order of SheetCaptions. The same column can mean
// different fields: column 2 is the user name for firewalls and the port for collectors.
const std::array<TGridLayout, kABItemCategoryCount>& GridLayouts()
{
    static const std::array<TGridLayout, kABItemCategoryCount> layouts{{
        {{"Name", "Address", "User name", "User password", "Serial", "Description"},
         {abfName, abfAddress, abfLogin, abfPassword, abfSerial, abfComment}},
        {{"Name", "Address", "Port", "Password", "Description"}, {abfName, abfAddress, abfPort, abfPassword, abfComment}},
        {{"Name", "Address", "Port", "User name", "User password", "Description"},
         {abfName, abfAddress, abfPort, abfLogin, abfPassword, abfComment}},
        {{"Name", "Address", "Description"}, {abfName, abfAddress, abfComment}},
    }};
    return layouts;
}

constexpr std::array<const char*, kABItemCategoryCount> SheetCaptions{"Firewalls", "Collectors", "Databases",
                                                                      "Autoreports"};
const char* const TitleBook = "Address book";
const char* const CannotRead = "Sorry, the address book file cannot be read.";
const char* const AskSave = "The address book has been modified. Do you want to save it to disk ?";

// Returns the mr code of the button pressed. The dialog needs a variable for its "do not show
// again" answer, which is dropped here, so the question comes up each time.
int Ask(const std::string& text, TMsgDlgButtons buttons)
{
    bool doNotShow = false;
    return ZelMessageDlgEx(text, mtConfirmation, buttons, doNotShow, taCenter, std::string(), true, true, nullptr);
}

} // namespace

// ---- Data source ----

TAddressBookV2DataSource::TAddressBookV2DataSource(TAddressBookV2& book, TABItemCategory category, QObject* parent)
    : QAbstractTableModel(parent)
    , book_(book)
    , category_(category)
    , captions_([category] {
        // Each model has its own titles, because the translator overwrites them in place; the
        // captions in GridLayouts stay English.
        QStringList titles;
        for (const char* caption : GridLayouts()[category].captions)
            titles << QString(caption);
        return titles;
    }())
{
}

// For collectors column 2 gives abfPort, and column 5, one past their five columns, gives -1.
int TAddressBookV2DataSource::FieldOf(int column) const
{
    const std::vector<int>& fields = GridLayouts()[category_].fields;
    return column >= 0 && column < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(column)] : -1;
}

// Call this after the book has changed; the reset makes the views read everything anew. It also
// costs a grid its selection and current cell, so AddItem and RemoveSelected select a row
// afterwards.
void TAddressBookV2DataSource::Refresh()
{
    beginResetModel();
    endResetModel();
}

int TAddressBookV2DataSource::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, hence 0 for a valid parent. The count is read from the
    // book at each call and not cached, so a change in the book without a Refresh leaves the view
    // out of step.
    return parent.isValid() ? 0 : book_.CountOfType(category_);
}

int TAddressBookV2DataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(GridLayouts()[category_].fields.size());
}

QVariant TAddressBookV2DataSource::data(const QModelIndex& index, int role) const
{
    const TABItem* item = index.isValid() ? Item(index.row()) : nullptr;
    if (!item || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const int field = FieldOf(index.column());
    if (field == abfPort)
        return item->GetInteger(abfPort);
    const std::string text = item->GetText(field);
    // Five stars whatever the length; an empty password stays empty, so that a missing one can be
    // seen. The edit role gets the stars too, which is why flags closes a masked column to
    // editing: an editor would open on the stars and could store them as the password.
    if (field == abfPassword && Masking && !text.empty())
        return QStringLiteral("*****");
    return AnsiToQString(text);
}

QVariant TAddressBookV2DataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return captions_.Title(section, orientation, role);
}

bool TAddressBookV2DataSource::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    return captions_.SetTitle(*this, section, orientation, value, role);
}

// False means that nothing was stored. After a true return dataChanged has gone out, and the
// window counts the items and marks the book as modified on that signal.
bool TAddressBookV2DataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TABItem* item = index.isValid() && role == Qt::EditRole ? Item(index.row()) : nullptr;
    if (!item || ReadOnly)
        return false;
    const int field = FieldOf(index.column());
    if (field == abfPort) {
        // 70000 becomes 65535 and -5 becomes 0; text that is no number counts as 0.
        item->SetInteger(abfPort, std::clamp(value.toInt(), 0, 65535));
    } else {
        // The book holds 8-bit text: a letter the page lacks is refused here,
        // where the cell is confirmed, and the cell keeps what it held.
        const std::string refusal = AnsiFieldRefusal(
            value.toString(), headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(),
            field == abfPassword);
        if (!refusal.empty()) {
            ZelShowMessage(refusal, kMessageError);
            return false;
        }
        const std::string text = QStringToAnsi(value.toString());
        // The name is checked only after the letters have passed, on the 8-bit text that will be
        // stored.
        if (field == abfName && CheckName) {
            const std::string error = CheckName(*item, text);
            if (!error.empty()) {
                ZelShowMessage(error, kMessageError);
                return false;   // the old name stays
            }
        }
        item->SetText(field, text);
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TAddressBookV2DataSource::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // A masked password is changed through AskItemPassword instead. Once the passwords are
    // revealed, the cell itself can be edited.
    if (!ReadOnly && !(IsPasswordColumn(index.column()) && Masking))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// ---- The window ----

TforAddressBookV2::TforAddressBookV2(TAddressBookV2& adapter, uint8_t categoryMask, const TPath& fileName,
                                     bool selectMode, bool showEncryption, int maxFirewalls, QWidget* owner)
    : QDialog(owner)
    , adapter_(adapter)
    , categoryMask_(categoryMask)
    , bookFileName_(fileName.empty() ? adapter.GetDefaultFileName() : fileName)
    , selectMode_(selectMode)
    , showEncryption_(showEncryption)
    , maxFirewalls_(maxFirewalls)
{
    // The check exists in debug builds only. With an empty mask the tree would get no node and no
    // category would be chosen.
    Q_ASSERT_X(categoryMask != 0, "TforAddressBookV2", "<Categories> must not be empty!");
    setObjectName("forAddressBookV2");
    // caption_ stays without the mark for unsaved changes; SetModified builds the window title
    // from it.
    caption_ = TitleBook;
    setWindowTitle(caption_.c_str());
    auto* layout = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout();
    panTitle = new QLabel(this);
    panTitle->setObjectName("panTitle");
    QFont bold = panTitle->font();
    bold.setBold(true);
    panTitle->setFont(bold);
    imgForbidden = new QLabel(this);
    imgForbidden->setObjectName("imgForbidden");
    imgForbidden->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
    imgForbidden->setToolTip("Address book is in readonly mode");
    imgForbidden->hide();
    titleRow->addWidget(panTitle, 1);
    titleRow->addWidget(imgForbidden);
    layout->addLayout(titleRow);

    auto* body = new QHBoxLayout();
    TreeCategories = new QTreeWidget(this);
    TreeCategories->setObjectName("TreeCategories");
    TreeCategories->setHeaderHidden(true);
    TreeCategories->setMaximumWidth(120);
    body->addWidget(TreeCategories);
    pcCategories = new QStackedWidget(this);
    pcCategories->setObjectName("pcCategories");
    const char* sheetNames[] = {"tsFirewall", "tsCollector", "tsDatabase", "tsAutoreport"};
    pmGrid = new QMenu(this);
    pmGrid->setObjectName("pmGrid");
    QAction* miCopy = pmGrid->addAction("&Copy", this, &TforAddressBookV2::CopySelected);
    miCopy->setObjectName("miCopy");
    QAction* miPaste = pmGrid->addAction("&Paste", this, &TforAddressBookV2::Paste);
    miPaste->setObjectName("miPaste");
    // Decided each time the menu opens, because the answer depends on the category shown and on
    // what was copied there.
    connect(pmGrid, &QMenu::aboutToShow, this,
            [this, miPaste] { miPaste->setEnabled(clipboards_[CurrentCategory()]->Count() > 0 && !readOnly_); });
    for (int c = 0; c < kABItemCategoryCount; ++c) {
        auto category = static_cast<TABItemCategory>(c);
        // Every category has a clipboard of its own, so a copied firewall can be pasted among the
        // firewalls only.
        clipboards_[c] = std::make_unique<TAddressBookV2>(false);
        auto* grid = new QTableView(pcCategories);
        grid->setObjectName(QString(sheetNames[c]) + "Grid");
        auto* source = new TAddressBookV2DataSource(adapter_, category, grid);
        // An empty result accepts the name. The book is searched without a category, and finding
        // the very item that is being edited is no duplicate, so confirming an unchanged name
        // passes.
        source->CheckName = [this](const TABItem& item, const std::string& name) -> std::string {
            if (Trim(name).empty())
                return Translator->TranslateText("You must fill in the name.");
            const TABItem* other = adapter_.FindByName(name);
            return other && other != &item ? Translator->TranslateText("This name is duplicated.") : std::string();
        };
        grid->setModel(source);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(category == acFirewall ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position comes in viewport coordinates; mapping it from the grid would shift the
        // menu by the size of the headers.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& at) { pmGrid->popup(grid->viewport()->mapToGlobal(at)); });
        connect(grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { AskItemPassword(index); });
        connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
            // The button is hidden outside select mode, so a double click selects only where the
            // button could be pressed.
            if (bSelect->isVisible() && bSelect->isEnabled())
                Select();
        });
        connect(source, &QAbstractItemModel::dataChanged, this, [this] {
            UpdateCount();
            UpdateSelectButton();
            // Cell edits arrive here. While updating_ is set, the window is changing the book
            // itself and the modified mark stays as it is.
            if (!updating_)
                SetModified(true);
        });
        grids[c] = grid;
        sources[c] = source;
        pcCategories->addWidget(grid);
    }
    body->addWidget(pcCategories, 1);
    layout->addLayout(body, 1);

    auto* options = new QHBoxLayout();
    cbAddressBookEncryptInfos = new QCheckBox("Address book is encrypted", this);
    cbAddressBookEncryptInfos->setObjectName("cbAddressBookEncryptInfos");
    bKey = new QPushButton(this);
    bKey->setObjectName("bKey");
    bKey->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    bKey->setToolTip("Change address book password");
    cbRevealPasswords = new QCheckBox("Reveal passwords", this);
    cbRevealPasswords->setObjectName("cbRevealPasswords");
    stItemsNum = new QLabel(this);
    stItemsNum->setObjectName("stItemsNum");
    for (QWidget* w : std::initializer_list<QWidget*>{cbAddressBookEncryptInfos, bKey, cbRevealPasswords})
        options->addWidget(w);
    options->addStretch(1);
    options->addWidget(stItemsNum);
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout();
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    bAddItem = button("bAddItem", "&Add");
    bRemoveItem = button("bRemoveItem", "&Remove");
    bImport = button("bImport", "&Import");
    bExport = button("bExport", "&Export");
    buttons->addStretch(1);
    bSelect = button("bSelect", "&Select");
    bSave = button("bSave", "Sa&ve");
    bCancel = button("bCancel", "&Close");
    layout->addLayout(buttons);

    connect(bAddItem, &QPushButton::clicked, this, &TforAddressBookV2::AddItem);
    connect(bRemoveItem, &QPushButton::clicked, this, &TforAddressBookV2::RemoveSelected);
    connect(bImport, &QPushButton::clicked, this, &TforAddressBookV2::Import);
    connect(bExport, &QPushButton::clicked, this, &TforAddressBookV2::Export);
    connect(bSelect, &QPushButton::clicked, this, &TforAddressBookV2::Select);
    connect(bSave, &QPushButton::clicked, this, &TforAddressBookV2::SaveBook);
    connect(bCancel, &QPushButton::clicked, this, &TforAddressBookV2::reject);
    connect(bKey, &QPushButton::clicked, this, [this] {
        std::string phrase;
        // A new pass phrase is written to the file at once. Cancelling or leaving it empty keeps
        // the old one.
        if (AskNewPassPhrase(phrase) && !phrase.empty()) {
            PassPhrase = phrase;
            SaveBook();
        }
    });
    // clicked and not toggled: InitView sets the box with setChecked, and that must not mark the
    // book as modified.
    connect(cbAddressBookEncryptInfos, &QCheckBox::clicked, this, [this](bool on) {
        SetModified(true);
        bKey->setEnabled(on);
    });
    connect(cbRevealPasswords, &QCheckBox::toggled, this, [this](bool reveal) {
        // All the models change, the hidden ones too, so the other categories agree when they are
        // shown. The Refresh makes the grids ask for the cell texts again.
        for (TAddressBookV2DataSource* source : sources) {
            source->Masking = !reveal;
            source->Refresh();
        }
    });
    connect(TreeCategories, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node)
            ShowCategory(static_cast<TABItemCategory>(node->data(0, Qt::UserRole).toInt()));
    });
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &TforAddressBookV2::CopySelected);
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, &TforAddressBookV2::Paste);
    auto* remove = new QShortcut(QKeySequence::Delete, this);
    connect(remove, &QShortcut::activated, this, &TforAddressBookV2::RemoveSelected);

    // Created after the widgets it has to translate and before InitView, which asks it for the
    // texts of the tree nodes.
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    Translator->AttachToRepository();
    Translator->Translate();
    resize(820, 460);
    InitView();
}

TforAddressBookV2::~TforAddressBookV2()
{
    // A read only window has no lock_, so closing it leaves the lock of the other window alone.
    if (lock_)
        ReleaseNamedMutex(lock_);
}

void TforAddressBookV2::InitView()
{
    // Bit c of the mask stands for category c: a mask of 5 has bits 0 and 2 and gives Firewalls
    // and Databases. With a single category the tree is hidden below, as there is nothing to
    // choose.
    for (int c = 0; c < kABItemCategoryCount; ++c)
        if (categoryMask_ & (1u << c)) {
            auto* node = new QTreeWidgetItem(QStringList{Translator->TranslateText(SheetCaptions[c]).c_str()});
            // The node carries its category, because its row differs from it when the mask leaves
            // some out: with mask 5 Databases is node 1 but category 2.
            node->setData(0, Qt::UserRole, c);
            TreeCategories->addTopLevelItem(node);
        }
    TreeCategories->setVisible(TreeCategories->topLevelItemCount() > 1);
    const bool exists = QFileInfo::exists(PathToQString(bookFileName_));
    // A book without a file yet starts with encryption on. Kind 1 is the one LoadBook opens
    // without a pass phrase.
    cbAddressBookEncryptInfos->setChecked(!exists || adapter_.GetBookKind(bookFileName_) != 1);
    cbAddressBookEncryptInfos->setVisible(showEncryption_);
    bKey->setEnabled(cbAddressBookEncryptInfos->isChecked());
    bSelect->setVisible(selectMode_);

    const std::string lockName = adapter_.GetReadOnlyLockName(bookFileName_);
    // The name belongs to the book file, so windows on different books do not block each other.
    // The window that finds it free takes it and holds it until it is destroyed.
    readOnly_ = IsNamedMutexInUse(lockName);
    if (!readOnly_)
        lock_ = CreateNamedMutex(lockName);
    if (readOnly_) {
        imgForbidden->show();
        for (QWidget* w : std::initializer_list<QWidget*>{bKey, cbAddressBookEncryptInfos, bSave})
            w->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{bAddItem, bRemoveItem, bImport})
            w->setEnabled(false);
        for (TAddressBookV2DataSource* source : sources)
            source->ReadOnly = true;
        caption_ += " (" + Translator->TranslateText("Read only") + ")";
        setWindowTitle(AnsiToQString(caption_));
    }
    // Making the node current calls ShowCategory through the tree's signal, which brings up the
    // first page.
    if (TreeCategories->topLevelItemCount() > 0)
        TreeCategories->setCurrentItem(TreeCategories->topLevelItem(0));
}

TABItemCategory TforAddressBookV2::CurrentCategory() const
{
    // The grids were added in category order, so the page index is the category.
    return static_cast<TABItemCategory>(pcCategories->currentIndex());
}

void TforAddressBookV2::ShowCategory(TABItemCategory category)
{
    pcCategories->setCurrentIndex(category);
    panTitle->setText(AnsiToQString("  " + Translator->TranslateText(SheetCaptions[category])));
    UpdateCount();
    UpdateSelectButton();
}

void TforAddressBookV2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstActivation_)
        return;
    // The rest belongs to the first show only. Repeating it would copy unsaved edits into Book,
    // which would then pass for saved ones.
    firstActivation_ = false;
    // Taken before the blank entries are added, so Book holds just what was loaded.
    Book.Assign(adapter_);
    updating_ = true;
    EnsureOneItemPerCategory();
    updating_ = false;
    RefreshAll();
    grids[CurrentCategory()]->setFocus();
    if (readOnly_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                ZelShowMessage(Translator->TranslateText(
                                   "Another application is currently using the same address book, only reading is "
                                   "authorized"),
                               kMessageInformation);
            },
            Qt::QueuedConnection);
}

// Gives each permitted but empty category one entry to type into. ValidateBook takes it away again
// if nothing was filled in. A read only window gets none, since it could not be filled.
void TforAddressBookV2::EnsureOneItemPerCategory()
{
    if (readOnly_)
        return;
    for (int c = 0; c < kABItemCategoryCount; ++c)
        if ((categoryMask_ & (1u << c)) && adapter_.CountOfType(static_cast<TABItemCategory>(c)) == 0)
            adapter_.AddItem(static_cast<TABItemCategory>(c));
}

// Each grid goes back to its first row, because Refresh has cleared its selection.
void TforAddressBookV2::RefreshAll()
{
    for (int c = 0; c < kABItemCategoryCount; ++c) {
        sources[c]->Refresh();
        grids[c]->resizeColumnsToContents();
        if (sources[c]->rowCount() > 0)
            grids[c]->selectRow(0);
    }
    UpdateCount();
    UpdateSelectButton();
}

void TforAddressBookV2::UpdateCount()
{
    stItemsNum->setText(AnsiToQString(
        Format(Translator->TranslateText("%d addresse(s)."), {adapter_.CountOfType(CurrentCategory())})));
}

void TforAddressBookV2::UpdateSelectButton()
{
    const QModelIndex current = grids[CurrentCategory()]->currentIndex();
    const TABItem* item = current.isValid() ? sources[CurrentCategory()]->Item(current.row()) : nullptr;
    // The entry must be in Book under its present name, so one just added or renamed can be
    // selected after a save only. It has to be complete as well.
    bSelect->setEnabled(item && Book.FindByName(item->GetText(abfName)) && item->IsComplete());
}

void TforAddressBookV2::SetModified(bool value)
{
    modified_ = value;
    // Built from caption_ each time, so repeated calls leave a single star and false takes it
    // away.
    std::string title = caption_;
    if (value)
        title += " *";
    setWindowTitle(AnsiToQString(title));
}

// A phrase that is passed in is tried first without a question. When it fails it is cleared, so
// the next round asks, until the file opens or the user cancels or enters nothing. After giving
// up, phrase is empty; after success it holds the one that worked.
bool TforAddressBookV2::LoadWithPassPhrase(const TPath& file, std::string& phrase, bool autoManaged)
{
    const bool remembered = adapter_.AutoManaged;
    // Can switch AutoManaged off for the time of the load but never on when the book had it off.
    adapter_.AutoManaged = autoManaged && remembered;
    bool loaded = false;
    for (;;) {
        if (phrase.empty()) {
            std::string entry;
            if (!ShowPasswordDialog(Translator->TranslateText(TitleBook), entry, false, ApplicationRepository(), 0,
                                    std::string())
                || entry.empty())
                break;
            phrase = entry;
        }
        if (autoManaged ? adapter_.Load(file.Bytes(), phrase, maxFirewalls_)
                        : adapter_.LoadFromFile(file.Bytes(), phrase, maxFirewalls_)) {
            loaded = true;
            break;
        }
        ZelShowMessage(Translator->TranslateText(CannotRead), kMessageError);
        phrase.clear();
    }
    adapter_.AutoManaged = remembered;
    return loaded;
}

// An encrypted book first tries the PassPhrase given by the caller, which is why that field must
// be set before this call.
bool TforAddressBookV2::LoadBook()
{
    if (adapter_.GetBookKind(bookFileName_) == 1)
        return adapter_.Load(bookFileName_.Bytes(), std::string(), maxFirewalls_);
    return LoadWithPassPhrase(bookFileName_, PassPhrase, true);
}

// True when every entry of the permitted categories has its required fields. At the first gap it
// shows a message, moves to the cell and returns false. It can change the book by dropping a blank
// entry, so callers read rows and selection after it.
bool TforAddressBookV2::ValidateBook()
{
    updating_ = true;
    // The entry an empty book opens with goes again when it was left as it came; one the
    // user began to fill in stays, and the checks below say what it lacks.
    const auto leftAsItCame = [](const TABItem& item) {
        return !item.IsComplete() && item.GetText(abfAddress).empty() && item.GetText(abfLogin).empty()
               && item.GetText(abfPassword).empty() && item.GetText(abfComment).empty()
               && item.GetText(abfSerial).empty();
    };
    for (int c = 0; c < kABItemCategoryCount; ++c) {
        const auto category = static_cast<TABItemCategory>(c);
        // Only a lone entry is dropped. Two blank ones both stay, and the checks below stop at the
        // first of them.
        if (adapter_.CountOfType(category) == 1 && leftAsItCame(*adapter_.GetItemOfType(category, 0))) {
            adapter_.RemoveItem(adapter_.GetItemOfType(category, 0));
            sources[c]->Refresh();
        }
    }
    updating_ = false;
    for (int c = 0; c < kABItemCategoryCount; ++c) {
        if (!(categoryMask_ & (1u << c)))
            continue;
        const auto category = static_cast<TABItemCategory>(c);
        // The address is required everywhere. Firewalls and databases also need login and
        // password, collectors a password; for autoreports the address is enough.
        std::vector<std::pair<int, const char*>> required{{abfAddress, "The host address is not valid."}};
        if (category == acFirewall || category == acDatabase)
            required.insert(required.end(), {{abfLogin, "The login is not valid."}, {abfPassword, "The password is empty."}});
        else if (category == acCollector)
            required.push_back({abfPassword, "The password is empty."});
        // Row by row, and within a row in the order of the list: an entry without address and
        // password is reported for its address first.
        for (int row = 0; row < adapter_.CountOfType(category); ++row)
            for (const auto& [field, message] : required) {
                if (!adapter_.GetItemOfType(category, row)->GetText(field).empty())
                    continue;
                ZelShowMessage(Translator->TranslateText(message), kMessageError);
                for (int n = 0; n < TreeCategories->topLevelItemCount(); ++n)
                    if (TreeCategories->topLevelItem(n)->data(0, Qt::UserRole).toInt() == c)
                        TreeCategories->setCurrentItem(TreeCategories->topLevelItem(n));
                ShowCategory(category);
                const std::vector<int>& fields = GridLayouts()[c].fields;
                // The cell is found by its field: the password of a collector is in column 3.
                // Every required field has a column in its category's layout, so the search always
                // finds one.
                const int column = static_cast<int>(std::find(fields.begin(), fields.end(), field) - fields.begin());
                grids[c]->setCurrentIndex(sources[c]->index(row, column));
                grids[c]->setFocus();
                return false;
            }
    }
    return true;
}

bool TforAddressBookV2::AskNewPassPhrase(std::string& phrase)
{
    return ShowNewPassPhraseDialog(Translator->TranslateText(TitleBook), phrase, ApplicationRepository());
}

// False when a check fails, the pass phrase is refused or the write does not succeed; the modified
// mark and Book then stay as they were. An encrypted book asks for a pass phrase only if it has
// none yet.
bool TforAddressBookV2::SaveBook()
{
    if (!ValidateBook())
        return false;
    const bool encrypt = cbAddressBookEncryptInfos->isChecked();
    if (encrypt && PassPhrase.empty()) {
        std::string phrase;
        if (!AskNewPassPhrase(phrase) || phrase.empty())
            return false;
        PassPhrase = phrase;
    }
    if (!encrypt)
        PassPhrase.clear();
    std::array<int, kABItemCategoryCount> counts{};
    for (int c = 0; c < kABItemCategoryCount; ++c)
        counts[static_cast<size_t>(c)] = adapter_.CountOfType(static_cast<TABItemCategory>(c));
    try {
        if (!adapter_.Save(bookFileName_.Bytes(), encrypt, PassPhrase))
            return false;
    } catch (const std::exception& e) {
        ZelShowMessage(e.what(), kMessageError);
        return false;
    }
    // Only after a successful save. From here on the new entries can be selected and survive the
    // closing of the window.
    Book.Assign(adapter_);
    // The save took in entries other programs added and let go of those they removed.
    for (int c = 0; c < kABItemCategoryCount; ++c)
        if (adapter_.CountOfType(static_cast<TABItemCategory>(c)) != counts[static_cast<size_t>(c)])
            sources[c]->Refresh();
    UpdateCount();
    SetModified(false);
    UpdateSelectButton();
    return true;
}

void TforAddressBookV2::AddItem()
{
    const TABItemCategory category = CurrentCategory();
    // A limit of -1 means none, and only firewalls are limited: with 10 allowed and 10 present,
    // the next one is refused.
    if (category == acFirewall && maxFirewalls_ != -1 && adapter_.CountOfType(acFirewall) >= maxFirewalls_) {
        ZelShowMessage(Format(Translator->TranslateText("This address book is limited to %d entries."), {maxFirewalls_}),
                       kMessageError);
        return;
    }
    adapter_.AddItem(category);
    TAddressBookV2DataSource* source = sources[category];
    source->Refresh();
    SetModified(true);
    // The row can be selected only after the Refresh, when the grid knows about it.
    grids[category]->selectRow(source->rowCount() - 1);
    grids[category]->setFocus();
    UpdateCount();
}

void TforAddressBookV2::RemoveSelected()
{
    // The Delete shortcut comes here too, and it still works when the Remove button is disabled.
    if (readOnly_)
        return;
    const TABItemCategory category = CurrentCategory();
    QTableView* grid = grids[category];
    std::vector<TABItem*> items;
    int highest = -1;
    for (const QModelIndex& index : grid->selectionModel()->selectedRows()) {
        // The items are collected before the first is removed, because each removal moves the rows
        // behind it.
        items.push_back(sources[category]->Item(index.row()));
        highest = std::max(highest, index.row());
    }
    if (items.empty() || !ZelConfirm(Translator->TranslateText("Do you really want to remove those items?"),
                                     kMessageWarning))
        return;
    for (TABItem* item : items)
        adapter_.RemoveItem(item);
    sources[category]->Refresh();
    SetModified(true);
    const int rows = sources[category]->rowCount();
    // Selects the entry that followed the last removed one. Removing rows 2 and 3 of five gives 3
    // - 2 + 1 = 2, where the former row 4 now stands. If the last rows went, rows - 1 takes the
    // new last one, and an empty grid gives -1 and selects nothing.
    const int row = std::min(highest - static_cast<int>(items.size()) + 1, rows - 1);
    if (row >= 0)
        grid->selectRow(row);
    UpdateCount();
}

void TforAddressBookV2::CopySelected()
{
    const TABItemCategory category = CurrentCategory();
    TAddressBookV2& clipboard = *clipboards_[category];
    // Each copy replaces the one before; copying without a selection leaves the clipboard empty
    // and Paste with nothing to do.
    clipboard.Clear();
    for (const QModelIndex& index : grids[category]->selectionModel()->selectedRows())
        clipboard.AddItem(category)->Assign(*sources[category]->Item(index.row()));
}

void TforAddressBookV2::Paste()
{
    const TABItemCategory category = CurrentCategory();
    const TAddressBookV2& clipboard = *clipboards_[category];
    // Checked here again because the shortcut does not pass through the menu.
    if (readOnly_ || clipboard.Count() == 0)
        return;
    const QModelIndex current = grids[category]->currentIndex();
    const TABItem* after = current.isValid() ? sources[category]->Item(current.row()) : nullptr;
    // Places count over the whole book and not per category, so the row cannot be used. With the
    // current entry at place 4, two pasted ones go to 5 and 6 in the order they were copied;
    // without a current entry they start at 0.
    int position = after ? adapter_.IndexOf(after) + 1 : 0;
    for (int i = 0; i < clipboard.Count(); ++i) {
        const TABItem& source = *clipboard.GetItem(i);
        TABItem* copy = adapter_.InsertItem(position++, category);
        copy->Assign(source);
        // The name test of the grid covers cell edits only, so a unique name has to be made here.
        copy->SetText(abfName, adapter_.MakeUniqueNameFrom(source.GetText(abfName), 2));
    }
    RefreshAll();
    SetModified(true);
}

// A click on a masked password opens the password dialog in place of a cell editor. Cancelling or
// entering the same password changes nothing. The value does not go through setData, so the grid
// and the modified mark are updated by hand.
void TforAddressBookV2::AskItemPassword(const QModelIndex& index)
{
    const TABItemCategory category = CurrentCategory();
    TAddressBookV2DataSource* source = sources[category];
    if (readOnly_ || !source->Masking || !source->IsPasswordColumn(index.column()))
        return;
    TABItem* item = source->Item(index.row());
    std::string password;
    if (item && ShowPasswordDialog(Translator->TranslateText(TitleBook), password, true, ApplicationRepository(), 0,
                                   std::string())
        && password != item->GetText(abfPassword)) {
        item->SetText(abfPassword, password);
        source->Refresh();
        SetModified(true);
    }
}

void TforAddressBookV2::Select()
{
    if (!ValidateBook())
        return;
    const TABItemCategory category = CurrentCategory();
    QTableView* grid = grids[category];
    // Selection is null when the caller wants just the focused name.
    if (Selection) {
        Selection->clear();
        for (const QModelIndex& index : grid->selectionModel()->selectedRows())
            Selection->push_back(sources[category]->Item(index.row())->GetText(abfName));
    }
    const QModelIndex current = grid->currentIndex();
    const TABItem* focused = current.isValid() ? sources[category]->Item(current.row()) : nullptr;
    // Names are handed out and not item pointers, because ShowAddressBookEditor overwrites the
    // book before the caller can use the result.
    SelectedName = focused ? focused->GetText(abfName) : std::string();
    if (modified_ && !readOnly_) {
        // True when every chosen name is in the saved state. Then the user may answer No, since
        // the names still exist after the edits are dropped. Otherwise the choice is to save or
        // cancel, as a dropped entry could not be returned as selected.
        bool known = !SelectedName.empty() && Book.FindByName(SelectedName);
        if (Selection)
            for (const std::string& name : *Selection)
                known = known && Book.FindByName(name);
        int answer = known ? Ask(Translator->TranslateText(AskSave), mbYesNoCancel)
                           : Ask(Translator->TranslateText("The address book must be saved to proceed to the items "
                                                           "selection."),
                                 mbOKCancel);
        // The second question has OK in place of Yes; from here both mean save.
        if (answer == mrOk)
            answer = mrYes;
        if (answer == mrCancel)
            return;
        if (answer == mrYes && !SaveBook()) {
            // The base version is called, so CanClose does not ask about saving a second time.
            QDialog::reject();
            return;
        }
    }
    SetModified(false);
    accept();
}

// Asks only for unsaved changes that could be saved. Cancel keeps the window open, and so does Yes
// when SaveBook fails. No lets it close, and the edits are lost because the caller gets Book back.
bool TforAddressBookV2::CanClose()
{
    if (!modified_ || readOnly_)
        return true;
    const int answer = Ask(Translator->TranslateText(AskSave), mbYesNoCancel);
    if (answer == mrCancel)
        return false;
    if (answer == mrYes)
        return SaveBook();
    return true;
}

void TforAddressBookV2::reject()
{
    if (CanClose())
        QDialog::reject();
}

void TforAddressBookV2::closeEvent(QCloseEvent* event)
{
    // A window already accepted by Select has had its question about saving, so it closes without
    // another.
    if (result() == QDialog::Accepted || CanClose())
        event->accept();
    else
        event->ignore();
}

void TforAddressBookV2::Import()
{
    if (readOnly_)
        return;
    QFileDialog odImport(this, QString(), QString(), "Dat file (*.dat);;Text file (*.txt);;All file (*)");
    odImport.setObjectName("odImport");
    odImport.setDefaultSuffix("dat");
    if (odImport.exec() != QDialog::Accepted || odImport.selectedFiles().isEmpty())
        return;
    const TPath file = QStringToPath(odImport.selectedFiles().front());
    bool loaded = false;
    try {
        // A file of kind 1 is read without a pass phrase, any other goes through the password
        // loop. AutoManaged is off while a file other than the window's own is read, and is set
        // back afterwards.
        if (GetAddressBookFileKind(file.Bytes()) == 1) {
            const bool remembered = adapter_.AutoManaged;
            adapter_.AutoManaged = false;
            loaded = adapter_.LoadFromFile(file.Bytes(), std::string(), maxFirewalls_);
            adapter_.AutoManaged = remembered;
            if (!loaded)
                ZelShowMessage(Translator->TranslateText(CannotRead), kMessageError);
        } else {
            // A phrase of its own: what opens the imported file does not replace PassPhrase, with
            // which this book is saved.
            std::string phrase;
            loaded = LoadWithPassPhrase(file, phrase, false);
        }
    } catch (const std::exception& e) {
        ZelShowMessage(std::string(Translator->TranslateText(CannotRead)) + "\n" + e.what(), kMessageError);
    }
    if (!loaded)
        return;
    // The loaded content may leave a permitted category empty, so the blank entries are added
    // again before the grids are filled.
    EnsureOneItemPerCategory();
    RefreshAll();
    SetModified(true);
}

// Writes a copy to a file of the user's choice. The pass phrase is asked for this file alone, and
// the modified mark stays, since the book's own file is not written.
void TforAddressBookV2::Export()
{
    if (!ValidateBook())
        return;
    const int answer = Ask(Translator->TranslateText("Do you want to encrypt your exported address book? (strongly "
                                                     "recommended)"),
                           mbYesNoCancel);
    if (answer == mrCancel)
        return;
    std::string phrase;
    const bool encrypt = answer == mrYes;
    if (encrypt && (!AskNewPassPhrase(phrase) || phrase.empty()))
        return;
    QFileDialog dialog(this, QString(), QString(),
                       encrypt ? "Dat file (*.dat)" : "Dat file (*.dat);;Text file (*.txt);;All file (*)");
    dialog.setObjectName(encrypt ? "sdEncryptedExport" : "sdClearExport");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "book" becomes book.dat when encrypted and
    // book.txt when not.
    dialog.setDefaultSuffix(encrypt ? "dat" : "txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const bool remembered = adapter_.AutoManaged;
    adapter_.AutoManaged = false;
    try {
        adapter_.SaveToFile(QStringToPath(dialog.selectedFiles().front()), encrypt, phrase);
    } catch (const std::exception& e) {
        ZelShowMessage(e.what(), kMessageError);
    }
    adapter_.AutoManaged = remembered;
}

// Runs the window and returns true when the user selected something. If the book cannot be loaded,
// the window is never shown and the content of Book is not copied back. selectedName changes only
// on success, while passPhrase is written back in every case, as it may have been entered or
// changed inside.
bool ShowAddressBookEditor(TAddressBookV2& book, std::string& passPhrase, std::string& selectedName,
                           std::vector<std::string>* selection, uint8_t categoryMask, const TPath& fileName,
                           bool selectMode, bool showEncryption, int maxFirewalls, QWidget* owner)
{
    TforAddressBookV2 window(book, categoryMask, fileName, selectMode, showEncryption, maxFirewalls, owner);
    window.PassPhrase = passPhrase;
    window.Selection = selection;
    if (!window.LoadBook()) {
        passPhrase = window.PassPhrase;
        return false;
    }
    // Showing the window is what fills Book, so the Assign below relies on exec having run.
    const bool selected = window.exec() == QDialog::Accepted;
    if (selected)
        selectedName = window.SelectedName;
    passPhrase = window.PassPhrase;
    book.Assign(window.Book);   // what was not saved is not kept
    return selected;
}
