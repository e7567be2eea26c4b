/*
 * Runs the modal dialog that edits the vulnerability policy: general settings, profiles with
 * ordered rules, and included and excluded objects. PVMConfiguration builds the form, Load reads
 * the configuration into config_ and creates the grid models over it, and a rubric tree decides
 * which page is shown. Handlers change config_ directly and then refresh the models, so the grids
 * are only views of it; the activation box and the timeout are copied in by Save. OK validates,
 * saves and only then closes. Profiles, their tree nodes and the profile grid rows share one
 * index, and every change must keep them aligned.
 */
#include "firewall/modules/PVM/src/FRvaConfiguration.h"

#include "firewall/modules/PVM/src/FSelectVulns.h"
#include "firewall/modules/PVM/src/ODataSourceExcludedHost.h"
#include "firewall/modules/PVM/src/ODataSourceIncludedHosts.h"
#include "firewall/modules/PVM/src/ODataSourceProfiles.h"
#include "firewall/modules/PVM/src/ODataSourceProfilesVulns.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/IMailMan.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/frames/src/MFEdit.h"

#include "compo/Translator.h"
#include "compo/IRes.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelInputQuery.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

const char kGeneralHelp[]
    = "Veyrac's configuration module allows you to define your security policy to cater to vulnerabilities most "
      "likely to appear on your network.<br><br>The following can be configured:<br>1) the duration (in days) for "
      "displaying vulnerabilities<br>2) creating, deleting and copying vulnerability profiles<br>3) rules "
      "associated with profiles created beforehand<br>4) the link between objects and profiles. ";
const char kHostsHelp[] = "This menu allows you to match an object to a profile.  Veyrac will analyze this object by "
                          "relying on this profile's rules.<br><br>Warning: Only one object per profile.";
const char kProfilesHelp[]
    = "<br>This window displays the list of profiles configured by default, of which there are 4.  However, you can "
      "create as many as you wish.<br><br>The buttons allow you to configure your various profiles.  All you need "
      "to do is select the profile in order to define the rules that will be associated with it.<br><br>NOTE: Once "
      "the profile has been created, it will automatically be added to the list of profiles. ";
const char kRulesHelp[]
    = "When you set rules for some categories (Familly, Type, Clien/server, Severity) all corresponding vuln will "
      "match the rule<br>If you want to make a rule for specific Vulnerabilties you must make an advanced rule where "
      "you will select specific vulneratbilities. When you use this functionality new vulnerability added by the "
      "Livefeed will not be added to your rule.<br>This can be use to ignore some specific vulnerability or make "
      "some more important by setting them on the top rules";

enum TProfileListColumn { GridProfileListColName, GridProfileListColComment };

// The list editors of the rule cells; a custom rule's criteria cells take none
// (its family cell opens the vulnerability selection instead).
class TRuleDelegate : public QStyledItemDelegate {
public:
    // The form becomes the Qt parent and so destroys the delegate. Both references must stay valid
    // that long: form supplies the choice lists, and rules tells which profile the row numbers
    // belong to.
    TRuleDelegate(TforRvaConfiguration& form, TProfilesDataSource& rules)
        : QStyledItemDelegate(&form)
        , form_(form)
        , rules_(rules)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A null list has two meanings: the comment column falls back to Qt's standard text
        // editor, while any other column without a list gets no editor and so cannot be changed in
        // place.
        const QStringList* items = Items(index);
        if (!items)
            return index.column() == TProfilesDataSource::GridProfilesColComment
                ? QStyledItemDelegate::createEditor(parent, option, index)
                : nullptr;
        auto* box = new QComboBox(parent);
        box->addItems(*items);
        // A chosen entry is posted at once.
        connect(box, &QComboBox::activated, this, [this, box] {
            // The signals are non-const but createEditor is const, hence the cast. QComboBox emits
            // activated only for a user's choice, even of the entry already current, so filling
            // the box or setting its initial text commits nothing.
            auto* self = const_cast<TRuleDelegate*>(this);
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }
    // Text, not an entry's position, passes between the box and the model, so the form's lists
    // must hold the same wording that the model shows. On a non-editable box setCurrentText
    // ignores a text with no matching entry, and the first entry stays current.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // Picks the choice list for a cell by its column and by whether the rule in that row is
    // custom. The pointer refers to a list owned by the form, so it remains valid while the form
    // lives. A row without a rule is treated as not custom.
    const QStringList* Items(const QModelIndex& index) const
    {
        const TRvaProfileInformation* rule = rules_.Profile() ? rules_.Profile()->GetItem(index.row()) : nullptr;
        const bool custom = rule && rule->Custom;
        switch (index.column()) {
        // Mode stays selectable for a custom rule too. If it returned null like the criteria
        // columns, a rule once made custom could not be switched back from the grid.
        case TProfilesDataSource::GridProfilesColAdvanced:
            return &form_.ModeItems;
        case TProfilesDataSource::GridProfilesColState:
            return &form_.StateItems;
        case TProfilesDataSource::GridProfilesColFamily:
            return custom ? nullptr : &form_.FamilyItems;
        case TProfilesDataSource::GridProfilesColRemote:
            return custom ? nullptr : &form_.WhereItems;
        case TProfilesDataSource::GridProfilesColClientServer:
            return custom ? nullptr : &form_.TargetItems;
        case TProfilesDataSource::GridProfilesColSeverity:
            return custom ? nullptr : &form_.SeverityItems;
        case TProfilesDataSource::GridProfilesColNotification:
            return &form_.LevelItems;
        case TProfilesDataSource::GridProfilesColMail1:
        case TProfilesDataSource::GridProfilesColMail2:
            return &form_.MailItems;
        default:
            return nullptr;
        }
    }

    TforRvaConfiguration& form_;
    TProfilesDataSource& rules_;
};

// The profile choice of an included object: the current profile names.
class TIncludedProfileDelegate : public QStyledItemDelegate {
public:
    explicit TIncludedProfileDelegate(TforRvaConfiguration& form)
        : QStyledItemDelegate(&form)
        , form_(form)
    {
    }
    // The box is filled from config_ each time an editor opens, so added, renamed or deleted
    // profiles show up without any notification. When the cell holds a name that matches no
    // profile, the first profile is preselected.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (index.column() != TIncludedHostsDataSource::GridIncludedColProfile)
            return nullptr;
        auto* box = new QComboBox(parent);
        for (int i = 0; i < form_.Config().Profiles.Count(); ++i)
            box->addItem(AnsiToQString(form_.Config().Profiles.GetItem(i)->Name));
        box->setCurrentText(index.data().toString());
        return box;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The cast relies on createEditor returning nothing but a QComboBox or null in this class;
        // another editor type added there needs a check here.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    TforRvaConfiguration& form_;
};

// The object of a Name cell: shown read-only, re-chosen through the
// ellipsis button inside the cell.
class TObjectNameDelegate : public QStyledItemDelegate {
public:
    explicit TObjectNameDelegate(TforRvaConfiguration& form)
        : QStyledItemDelegate(&form)
        , form_(form)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new TMFButtonEdit(parent);
        edit->setReadOnly(true);
        // Runs the object selection while the cell editor is open. Only a confirmed choice is
        // committed; after a cancel the editor closes with its text untouched. The new text must
        // be set before commitData, because setModelData reads it back from the editor.
        edit->OnButtonClick = [this, edit] {
            std::string name = QStringToAnsi(edit->text());
            if (form_.ChooseObject(name)) {
                edit->setText(AnsiToQString(name));
                emit const_cast<TObjectNameDelegate*>(this)->commitData(edit);
            }
            emit const_cast<TObjectNameDelegate*>(this)->closeEditor(edit);
        };
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<TMFButtonEdit*>(editor)->setText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<TMFButtonEdit*>(editor)->text(), Qt::EditRole);
    }

private:
    TforRvaConfiguration& form_;
};

// Sets what the rule and object grids have in common: one whole row selected at a time, and no
// sorting. Row numbers are used directly as indexes into the lists in config_, so a view that
// reordered rows would make the move and delete buttons act on the wrong entry.
QTableView* NewGrid(QWidget* parent, const char* name)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setSortingEnabled(false);
    return view;
}

} // namespace

TforRvaConfiguration::TforRvaConfiguration(QWidget* owner)
    : TforConfigurator(owner)
{
    setObjectName("forRvaConfiguration");
    setWindowTitle("Veyrac configuration");
    setMinimumSize(640, 480);
    resize(960, 600);
    // Drops every existing connection of the button's click, including any made by the base class,
    // so that bOKClick alone decides whether the dialog may close. With another accepting handler
    // left connected, the window could close before Validate and Save had succeeded.
    disconnect(bOK, &QPushButton::clicked, nullptr, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    BuildPages();
    Splitter1->setSizes({170, 790});
    ApplyGridFontSettings(this);
    for (QAbstractItemView* grid : std::initializer_list<QAbstractItemView*>{
             GridIncludedHostTableView, GridExcludedHostTableView, GridProfileListTableView, cxTvProfiles})
        ApplyGridStyles(grid);
    // The rubric pictures: General, Profiles, Excluded object, Included object, a profile.
    const uint16_t glyphs[] = {nrEngrenage_16x16, nrSheet_16x16, nrForbidden_16x16, nrObjects_16x16, nrRapport_16x16};
    // The position of a picture in this array is the image number that Load and AddProfileToView
    // pass to SetRubricImage: 0 for General, 1 for Profiles, 2 for the excluded and 3 for the
    // included objects, 4 for a single profile. Reordering the array means changing those calls.
    SetRubricImages(glyphs, {});
    // A replaceable function through which ChooseObject runs the selection. It reads session_ when
    // called, not now, since Load sets the session only later.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    // Created after BuildPages so that the widgets exist when Translate runs. As a child of the
    // form it is found again with findChild, by FillEditors for family names and by Load for the
    // column titles.
    auto* translator = new TTranslator(this);
    translator->AttachToRepository();
    translator->Translate();
    SetConfirmOnCancel(true);
}

TforRvaConfiguration::~TforRvaConfiguration()
{
    // Layouts are written back only if they were loaded first. A form whose Load failed is never
    // shown, and saving from it would replace the user's stored column layouts with the defaults.
    if (layoutsRestored_)
        for (const auto& [header, name] : KeptLayouts())
            SaveTreeListLayout(header, name);
}

// Gives the headers and the names their layouts are stored under. Loading and saving both go
// through this list, so the two cannot drift apart; changing a name here loses the layout kept
// under the old one. The lower vulnerability grid is not part of it.
std::vector<std::pair<QHeaderView*, const char*>> TforRvaConfiguration::KeptLayouts() const
{
    return {{GridIncludedHostTableView->horizontalHeader(), "GridIncludedHostTableView"},
            {GridExcludedHostTableView->horizontalHeader(), "GridExcludedHostTableView"},
            {GridProfileListTableView->horizontalHeader(), "GridProfileListTableView"},
            {cxTvProfiles->horizontalHeader(), "cxTvProfiles"}};
}

void TforRvaConfiguration::showEvent(QShowEvent* event)
{
    TforConfigurator::showEvent(event);
    // Restored once the grids have their columns; kept again when the window goes.
    if (layoutsRestored_)
        return;
    // Set before loading so that it happens once per window: a later show event must not undo
    // column changes made since. As PVMConfiguration shows the form after Load, the kept layouts
    // are applied after the default widths set there.
    layoutsRestored_ = true;
    for (const auto& [header, name] : KeptLayouts())
        LoadTreeListLayout(header, name);
}

bool TforRvaConfiguration::PVMConfiguration(TFirewallSession* session)
{
    TforRvaConfiguration form(QApplication::activeWindow());
    // The order matters: when Load fails, exec is skipped, no window appears and the result is
    // false. True means the dialog was accepted, which bOKClick does only after a successful save.
    return form.Load(session) && form.exec() == QDialog::Accepted;
}

QWidget* TforRvaConfiguration::AddPage(const char* name)
{
    auto* page = new QWidget(pcDetails);
    page->setObjectName(name);
    pcDetails->addTab(page, name);
    return page;
}

// Creates the buttons from left to right and stores each one through the pointer-to-member address
// in its entry, so the member may be used only after this call. The layout must already be
// installed on its page, since parentWidget supplies the page as the buttons' parent.
void TforRvaConfiguration::AddButtonRow(QVBoxLayout* page, std::initializer_list<TListButton> buttons)
{
    auto* row = new QHBoxLayout;
    page->addLayout(row);
    for (const TListButton& b : buttons) {
        *b.button = new QPushButton(b.caption, page->parentWidget());
        (*b.button)->setObjectName(b.name);
        row->addWidget(*b.button);
        connect(*b.button, &QPushButton::clicked, this, b.clicked);
    }
    row->addStretch(1);
}

void TforRvaConfiguration::BuildPages()
{
    // The pages in the order of the rubric tree: General, Profiles, each
    // profile (one shared page), Included object, Excluded object.
    tsGeneral = AddPage("tsGeneral");
    auto* general = new QVBoxLayout(tsGeneral);
    general->addWidget(ConfiguratorHelpZone(kGeneralHelp, tsGeneral));
    gbeState = new QCheckBox("Activate", tsGeneral);
    gbeState->setObjectName("gbeState");
    general->addWidget(gbeState);
    auto* labExpiration
        = new QLabel("Expiration vulnerabilty timeout (how many days a vulnerability will be stored)", tsGeneral);
    labExpiration->setObjectName("labExpiration");
    general->addWidget(labExpiration);
    auto* timeoutRow = new QHBoxLayout;
    udTimeOut = new QSpinBox(tsGeneral);
    udTimeOut->setObjectName("udTimeOut");
    udTimeOut->setRange(0, 30);
    timeoutRow->addWidget(udTimeOut);
    auto* days = new QLabel("(Days)", tsGeneral);
    days->setObjectName("lblDays");
    timeoutRow->addWidget(days);
    timeoutRow->addStretch(1);
    general->addLayout(timeoutRow);
    general->addStretch(1);
    // This reacts only to a change of the box. Load therefore also sets the enabled state itself,
    // for a box that is unchecked before and after loading.
    connect(gbeState, &QCheckBox::toggled, udTimeOut, &QWidget::setEnabled);

    tsProfileInformation = AddPage("tsProfileInformation");
    auto* profiles = new QVBoxLayout(tsProfileInformation);
    profiles->addWidget(ConfiguratorHelpZone(kProfilesHelp, tsProfileInformation));
    GridProfileListTableView = new QTableWidget(0, 2, tsProfileInformation);
    GridProfileListTableView->setObjectName("GridProfileListTableView");
    GridProfileListTableView->setHorizontalHeaderLabels({"Profile name", "Comment"});
    GridProfileListTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridProfileListTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    GridProfileListTableView->verticalHeader()->hide();
    GridProfileListTableView->horizontalHeader()->setStretchLastSection(true);
    GridProfileListTableView->setColumnWidth(GridProfileListColName, 200);
    profiles->addWidget(GridProfileListTableView, 1);
    AddButtonRow(profiles, {{&btProfileAdd, "btProfileAdd", "&Add", [this] { btProfileAddClick(); }},
                            {&BtProfileDelete, "BtProfileDelete", "&Delete", [this] { BtProfileDeleteClick(); }},
                            {&BtProfileDuplicate, "BtProfileDuplicate", "D&uplicate",
                             [this] { BtProfileDuplicateClick(); }}});
    connect(GridProfileListTableView, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // RefreshProfileGrid fills cells with setItem, which raises this same signal. Without the
        // flag each refresh would be taken for typing, and a name cell would call RenameProfile,
        // which refreshes again.
        if (rewriting_)
            return;
        TRvaProfile* profile = config_.Profiles.GetItem(item->row());
        // RenameProfile rebuilds the grid and thereby deletes the item that raised the signal, so
        // item must not be used after this call.
        if (item->column() == GridProfileListColName)
            RenameProfile(item->row(), item->text());
        else
            profile->Comment = QStringToAnsi(item->text());
    });
    connect(GridProfileListTableView, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });

    tsProfileConfiguration = AddPage("tsProfileConfiguration");
    auto* rules = new QVBoxLayout(tsProfileConfiguration);
    rules->addWidget(ConfiguratorHelpZone(kRulesHelp, tsProfileConfiguration));
    auto* split = new QSplitter(Qt::Vertical, tsProfileConfiguration);
    cxTvProfiles = NewGrid(split, "cxTvProfiles");
    cxTvProfileRules = NewGrid(split, "cxTvProfileRules");
    // The lower grid only displays the vulnerabilities of the focused rule; they are changed
    // through ChooseRuleVulnerabilities, opened by a double-click on a custom rule's family cell
    // in the upper grid.
    cxTvProfileRules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    split->addWidget(cxTvProfiles);
    split->addWidget(cxTvProfileRules);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    rules->addWidget(split, 1);
    AddButtonRow(rules, {{&btProfileNewLine, "btProfileNewLine", "&Add", [this] { btProfileNewLineClick(); }},
                         {&btProfileDeleteLine, "btProfileDeleteLine", "&Delete", [this] { btProfileDeleteLineClick(); }},
                         {&btProfileClearLines, "btProfileClearLines", "&Empty List",
                          [this] { btProfileClearLinesClick(); }},
                         {&btProfileUpLine, "btProfileUpLine", "Move &up", [this] { MoveRule(-1); }},
                         {&btProfileDownLine, "btProfileDownLine", "Move do&wn", [this] { MoveRule(1); }}});

    tsHostsInfo = AddPage("tsHostsInfo");
    auto* hosts = new QVBoxLayout(tsHostsInfo);
    hosts->addWidget(ConfiguratorHelpZone(kHostsHelp, tsHostsInfo));
    GridIncludedHostTableView = NewGrid(tsHostsInfo, "GridIncludedHostTableView");
    hosts->addWidget(GridIncludedHostTableView, 1);
    // These handlers capture the form and read included_ when clicked. The model does not exist
    // yet while the pages are built, so capturing the pointer's value here would keep an unset
    // one.
    AddButtonRow(hosts, {{&btNewIncludedHost, "btNewIncludedHost", "&Add", [this] { btNewIncludedHostClick(); }},
                         {&btDeleteIIncludedHost, "btDeleteIIncludedHost", "&Delete",
                          [this] { RemoveFocusedRow(GridIncludedHostTableView, included_); }},
                         {&btClearIncludedHosts, "btClearIncludedHosts", "&Empty List",
                          [this] {
                              config_.IncludedHosts.Clear();
                              included_->Refresh();
                          }},
                         {&btUpLineIncludedHost, "btUpLineIncludedHost", "Move &up", [this] { MoveIncludedHost(-1); }},
                         {&btDownLineIncludedHost, "btDownLineIncludedHost", "Move do&wn",
                          [this] { MoveIncludedHost(1); }}});

    tsExcludedHost = AddPage("tsExcludedHost");
    auto* excluded = new QVBoxLayout(tsExcludedHost);
    GridExcludedHostTableView = NewGrid(tsExcludedHost, "GridExcludedHostTableView");
    excluded->addWidget(GridExcludedHostTableView, 1);
    AddButtonRow(excluded, {{&btNewExcludedHost, "btNewExcludedHost", "&Add", [this] { btNewExcludedHostClick(); }},
                            {&btDeleteExcludedHost, "btDeleteExcludedHost", "&Delete",
                             [this] { RemoveFocusedRow(GridExcludedHostTableView, excluded_); }},
                            {&btClearExcludedHosts, "btClearExcludedHosts", "&Empty List",
                             [this] {
                                 config_.ExcludedHosts.Clear();
                                 excluded_->Refresh();
                             }}});
}

// Reads the configuration and connects it to the pages. The steps depend on each other: editor
// lists need the families just read, profile nodes need their parent node, and selecting a rubric
// needs the models. On a failed read it stops before creating any model, and the form must not be
// shown.
bool TforRvaConfiguration::Load(TFirewallSession* session)
{
    session_ = session;
    command_ = std::make_unique<TRvaCmd>(session);
    const bool read = command_->ReadConfiguration(config_);
    const uint32_t level = session->GetSessionLevel();
    // Saving takes both rights; with only one of them the button stays disabled and the
    // configuration can be viewed but not stored. IsModified uses the same button state to decide
    // on the cancel question.
    bOK->setEnabled((level & kPvmRight) && (level & kModifyRight));
    if (!read)
        return false;
    FillEditors();

    tvRubrik->clear();
    // Clearing the tree destroyed its items, so the pointers kept here must be dropped as well
    // before new profile nodes are appended.
    profileNodes_.clear();
    const auto node = [this](QTreeWidgetItem* parent, const char* text, int image) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvRubrik);
        item->setText(0, AnsiToQString(TranslateResourceString(text)));
        SetRubricImage(item, image);
        return item;
    };
    nodeGeneral_ = node(nullptr, "General", 0);
    nodeProfiles_ = node(nullptr, "Profiles", 1);
    nodeIncluded_ = node(nullptr, "Included object", 3);
    nodeExcluded_ = node(nodeIncluded_, "Excluded object", 2);

    included_ = new TIncludedHostsDataSource(config_, this);
    GridIncludedHostTableView->setModel(included_);
    GridIncludedHostTableView->setItemDelegate(new TIncludedProfileDelegate(*this));
    // A column delegate takes precedence over the view's own, so the name column opens the object
    // selection while the remaining columns go to the profile delegate, which edits only the
    // profile column.
    GridIncludedHostTableView->setItemDelegateForColumn(TIncludedHostsDataSource::GridIncludedColName,
                                                        new TObjectNameDelegate(*this));
    GridIncludedHostTableView->setColumnWidth(TIncludedHostsDataSource::GridIncludedColLineID, 40);
    GridIncludedHostTableView->setColumnWidth(TIncludedHostsDataSource::GridIncludedColName, 260);
    excluded_ = new TExcludedHostsDataSource(config_, this);
    GridExcludedHostTableView->setModel(excluded_);
    GridExcludedHostTableView->setItemDelegate(new TObjectNameDelegate(*this));
    rules_ = new TProfilesDataSource(config_, this);
    cxTvProfiles->setModel(rules_);
    cxTvProfiles->setItemDelegate(new TRuleDelegate(*this, *rules_));
    ruleVulns_ = new TProfilesVulnsDataSource(config_, this);
    cxTvProfileRules->setModel(ruleVulns_);
    cxTvProfileRules->setColumnHidden(TProfilesVulnsDataSource::GridProfilesVulnsHelp, true);
    cxTvProfileRules->setColumnWidth(TProfilesVulnsDataSource::GridProfilesVulnsID, 50);
    cxTvProfileRules->setColumnWidth(TProfilesVulnsDataSource::GridProfilesVulnsName, 300);
    // The grids got their models after the window was translated.
    if (auto* translator = findChild<TTranslator*>(QString(), Qt::FindDirectChildrenOnly))
        for (QTableView* grid : {GridIncludedHostTableView, GridExcludedHostTableView, cxTvProfiles, cxTvProfileRules})
            TranslateColumnTitles(*translator, *grid);
    // RuleEdited receives just the top-left index of the change, so it looks at one row per
    // signal.
    connect(rules_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& index) { RuleEdited(index); });
    connect(cxTvProfiles, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const TRvaProfileInformation* rule = rules_->Profile() ? rules_->Profile()->GetItem(index.row()) : nullptr;
        // The rule delegate offers no editor in the family cell of a custom rule, which leaves the
        // double-click free to open the vulnerability selection.
        if (rule && rule->Custom && index.column() == TProfilesDataSource::GridProfilesColFamily)
            ChooseRuleVulnerabilities(index.row());
    });
    // setModel gives a view a new selection model, so this connection has to come after it; one
    // made earlier would listen to the replaced object.
    connect(cxTvProfiles->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index has row -1, the same value ShowProfile uses for no focused
                // rule, so losing the focus needs no separate case.
                ruleVulns_->MasterIndex = current.row();
                ruleVulns_->Refresh();
                UpdateButtons();
            });
    connect(GridIncludedHostTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { UpdateButtons(); });

    for (int i = 0; i < config_.Profiles.Count(); ++i)
        AddProfileToView(*config_.Profiles.GetItem(i));
    LoadMailGroups();
    gbeState->setChecked(config_.State);
    // A negative stored timeout is shown as 0, and the spin box limits larger values to its
    // maximum of 30.
    udTimeOut->setValue(std::max(0, config_.Timeout));
    udTimeOut->setEnabled(gbeState->isChecked());
    tvRubrik->expandAll();
    SelectRubric(0);
    UpdateButtons();
    return true;
}

// Fills the choice lists used by the rule delegate. Message 2235 heads the family, place, target
// and severity lists; after it, family i of the configuration is entry i + 1. The order of entries
// is significant, so new ones must not be inserted freely.
void TforRvaConfiguration::FillEditors()
{
    ModeItems = {RvaText(2243), RvaText(2244)};
    StateItems = {RvaText(2245), RvaText(2246)};
    FamilyItems = {RvaText(2235)};
    TTranslator* translator = findChild<TTranslator*>();
    for (int i = 0; i < config_.Families.Count(); ++i) {
        TRvaFamilyInfo* family = config_.Families.GetItem(i);
        // The translated name is also stored in the configuration's family entry, so that other
        // users of config_ can show the same wording as the list. Without a translator the
        // original name serves.
        family->DisplayName = translator ? translator->TranslateText(family->Name) : family->Name;
        FamilyItems << AnsiToQString(family->DisplayName);
    }
    WhereItems = {RvaText(2235), RvaText(2236), RvaText(2237)};
    TargetItems = {RvaText(2235), RvaText(2238), RvaText(2239)};
    SeverityItems = {RvaText(2235)};
    for (int message = 2267; message <= 2271; ++message)
        SeverityItems << RvaText(message);
    LevelItems = {RvaText(2240), RvaText(2241), RvaText(2242)};
}

void TforRvaConfiguration::LoadMailGroups()
{
    // The mail groups come from the mail-policy module: "none", then one
    // entry per group; both lists stay empty when it cannot give them.
    MailItems.clear();
    std::string text;
    if (!IMailMan::LoadMailGroupsAsString(session_, text))
        return;
    MailItems << RvaText(632);
    // Accepts both line endings and drops empty lines: "A\r\n\r\nB\n" yields the two entries A and
    // B, with no blank entry for the trailing line break.
    for (const QString& name : AnsiToQString(text).split(QRegularExpression("\\r?\\n"), Qt::SkipEmptyParts))
        MailItems << name;
}

// Appends a node at the end of the branch and of profileNodes_, so it fits only a profile that is
// last in the list or, as in Load, profiles passed in list order. The name must be set beforehand,
// because the node takes a copy of the text.
void TforRvaConfiguration::AddProfileToView(const TRvaProfile& profile)
{
    auto* node = new QTreeWidgetItem(nodeProfiles_);
    node->setText(0, AnsiToQString(profile.Name));
    SetRubricImage(node, 4);
    profileNodes_.push_back(node);
    RefreshProfileGrid();
}

// Rebuilds every row from config_ rather than patching one. setItem takes ownership of the new
// items and deletes the ones they replace, so no item pointer may be kept across this call.
void TforRvaConfiguration::RefreshProfileGrid()
{
    rewriting_ = true;
    GridProfileListTableView->setRowCount(config_.Profiles.Count());
    for (int i = 0; i < config_.Profiles.Count(); ++i) {
        const TRvaProfile& profile = *config_.Profiles.GetItem(i);
        GridProfileListTableView->setItem(i, GridProfileListColName, new QTableWidgetItem(AnsiToQString(profile.Name)));
        GridProfileListTableView->setItem(i, GridProfileListColComment,
                                          new QTableWidgetItem(AnsiToQString(profile.Comment)));
    }
    rewriting_ = false;
}

// Points both rule models at one profile; -1 shows none. MasterIndex is reset because a row number
// from the previous profile would refer to an unrelated rule, and it is set again once a rule gets
// the focus. Both indexes are in place before either model refreshes.
void TforRvaConfiguration::ShowProfile(int index)
{
    rules_->ProfileIndex = index;
    ruleVulns_->ProfileIndex = index;
    ruleVulns_->MasterIndex = -1;
    rules_->Refresh();
    ruleVulns_->Refresh();
    cxTvProfiles->resizeColumnsToContents();
}

void TforRvaConfiguration::ShowRubric(QTreeWidgetItem* node)
{
    UpdateTitle(node);
    const auto show = [this](QWidget* page, QTableView* grid) {
        pcDetails->setCurrentWidget(page);
        if (grid && grid->model() && grid->model()->rowCount() > 0)
            SelectRow(grid, 0);
    };
    if (node == nodeGeneral_)
        show(tsGeneral, nullptr);
    else if (node == nodeProfiles_)
        show(tsProfileInformation, GridProfileListTableView);
    else if (node == nodeIncluded_)
        show(tsHostsInfo, GridIncludedHostTableView);
    else if (node == nodeExcluded_)
        show(tsExcludedHost, GridExcludedHostTableView);
    else if (const auto it = std::find(profileNodes_.begin(), profileNodes_.end(), node); it != profileNodes_.end()) {
        // The node's position in profileNodes_ is the profile's index in config_, which is why the
        // two lists must change together.
        ShowProfile(int(it - profileNodes_.begin()));
        show(tsProfileConfiguration, cxTvProfiles);
    }
    UpdateButtons();
}

// Makes column 1 current, or column 0 when the model has a single column. The view must have a
// model, and the caller must ensure that the row exists.
void TforRvaConfiguration::SelectRow(QTableView* view, int row)
{
    view->setCurrentIndex(view->model()->index(row, std::min(1, view->model()->columnCount() - 1)));
}

// Gives the current row or -1; callers treat -1 as nothing to act on.
int TforRvaConfiguration::FocusedRow(QTableView* view) const
{
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TforRvaConfiguration::RemoveFocusedRow(QTableView* view, QAbstractItemModel* list)
{
    if (const int row = FocusedRow(view); row >= 0)
        list->removeRows(row, 1);
}

void TforRvaConfiguration::UpdateButtons()
{
    // Both buttons stay off while the view has no model or no focused row. With three rows, row 0
    // allows only down, row 1 both and row 2 only up.
    const auto moves = [this](QTableView* view, QPushButton* up, QPushButton* down) {
        const int row = view->model() ? FocusedRow(view) : -1;
        const int count = view->model() ? view->model()->rowCount() : 0;
        up->setEnabled(row > 0);
        down->setEnabled(row >= 0 && count > 1 && row < count - 1);
    };
    moves(GridIncludedHostTableView, btUpLineIncludedHost, btDownLineIncludedHost);
    moves(cxTvProfiles, btProfileUpLine, btProfileDownLine);
    // The first profile cannot be deleted; BtProfileDeleteClick applies the same limit itself.
    BtProfileDelete->setEnabled(GridProfileListTableView->currentRow() > 0);
}

void TforRvaConfiguration::RuleEdited(const QModelIndex& index)
{
    // A rule that is (now) custom has no criteria; its criteria cells take no edits.
    if (!rules_->Profile())
        return;
    TRvaProfileInformation& rule = *rules_->Profile()->GetItem(index.row());
    // Keeps the rule that a custom entry carries neutral criteria: -1 for family and severity,
    // rwAny and rtAny for the rest. Testing for leftover criteria first means an already neutral
    // rule causes no further refresh.
    if (rule.Custom && (rule.FamilyId != -1 || rule.Where != rwAny || rule.Target != rtAny || rule.SeverityId != -1)) {
        rule.FamilyId = -1;
        rule.Where = rwAny;
        rule.Target = rtAny;
        rule.SeverityId = -1;
        // Not inside the model's own signal.
        QMetaObject::invokeMethod(this, [this] { rules_->Refresh(); }, Qt::QueuedConnection);
    }
}

bool TforRvaConfiguration::ValidateProfileName(const std::string& name)
{
    if (!name.empty() && name.find_first_of("\t !\"#,=@[\\]") == std::string::npos)
        return true;
    ZelShowMessage(GlobalTranslationContainer().GetMessage(1702) + " (" + name + ")");
    return false;
}

bool TforRvaConfiguration::Validate()
{
    for (int i = 0; i < config_.Profiles.Count(); ++i)
        if (!ValidateProfileName(config_.Profiles.GetItem(i)->Name)) {
            // Moves to the profile page and focuses the offending name, so the user lands on the
            // cell to correct. The check stops at the first bad name, giving one message per
            // attempt.
            tvRubrik->setCurrentItem(nodeProfiles_);
            GridProfileListTableView->setCurrentCell(i, GridProfileListColName);
            return false;
        }
    // Objects refer to profiles by name. This catches a line without a valid choice as well as one
    // whose profile was deleted meanwhile, since deleting a profile leaves the object lines as
    // they are.
    for (int i = 0; i < config_.IncludedHosts.Count(); ++i)
        if (!config_.Profiles.FindByName(config_.IncludedHosts.GetItem(i)->Profile)) {
            ZelShowMessage(GlobalTranslationContainer().GetMessage(2250));
            return false;
        }
    return true;
}

bool TforRvaConfiguration::Save()
{
    IWaitForm* wait = session_->WaitForm();
    if (wait)
        wait->ShowWait(GlobalTranslationContainer().GetMessage(728));
    // A local guard whose destructor hides the wait window however the function is left, including
    // by an exception. The session may supply no wait window, hence the null checks.
    struct THide {
        IWaitForm* wait;
        ~THide()
        {
            if (wait)
                wait->HideWait(true);
        }
    } hide{wait};
    // These two settings live only in their widgets until now, which is why IsModified compares
    // the widgets, not config_, with the stored values.
    config_.State = gbeState->isChecked();
    config_.Timeout = udTimeOut->value();
    return command_->SaveConfiguration(config_);
}

void TforRvaConfiguration::bOKClick()
{
    // The short-circuit order means nothing is saved unless validation passes, and the dialog
    // stays open with its edits when either step fails.
    if (bOK->isEnabled() && Validate() && Save())
        accept();
}

void TforRvaConfiguration::IsModified(bool& modified)
{
    // A user who cannot save is not asked to confirm on cancel, since there would be no way to
    // keep the changes.
    SetConfirmOnCancel(bOK->isEnabled());
    const TRvaConfigutation& stored = command_->Stored;
    modified = config_.EditsDiffer(stored) || gbeState->isChecked() != stored.State
        || udTimeOut->value() != stored.Timeout;
}

void TforRvaConfiguration::btProfileAddClick()
{
    TRvaProfile* profile = config_.Profiles.Add();
    // The count already includes the new entry: with four profiles present, the fifth is named
    // "Profile5". The name has no space, so it satisfies ValidateProfileName.
    profile->Name = "Profile" + std::to_string(config_.Profiles.Count());
    AddProfileToView(*profile);
    GridProfileListTableView->setCurrentCell(config_.Profiles.Count() - 1, GridProfileListColName);
}

void TforRvaConfiguration::BtProfileDeleteClick()
{
    const int row = GridProfileListTableView->currentRow();
    if (row <= 0)
        return;
    // Removing a row shifts the later profiles down by one. With row 2 deleted, a shown index of 2
    // would be gone and 3 would mean another profile, so both are reset to -1; a shown index of 1
    // is still right.
    if (rules_->ProfileIndex >= row)
        ShowProfile(-1);
    config_.Profiles.Extract(config_.Profiles.GetItem(row));
    // Deleting a tree item also detaches it from its parent. The profile, its node and the entry
    // in profileNodes_ must all go for the same index before the grid is rebuilt.
    delete profileNodes_[size_t(row)];
    profileNodes_.erase(profileNodes_.begin() + row);
    RefreshProfileGrid();
    if (GridProfileListTableView->rowCount() > 0)
        GridProfileListTableView->setCurrentCell(0, GridProfileListColName);
}

void TforRvaConfiguration::BtProfileDuplicateClick()
{
    const int row = GridProfileListTableView->currentRow();
    if (row < 0)
        return;
    std::string name;
    if (!ZelInputQuery(GlobalTranslationContainer().GetMessage(2249), GlobalTranslationContainer().GetMessage(2248),
                       name, TInputCase{}, false)
        || Trim(name).empty())
        return;
    TRvaProfile* copy = config_.Profiles.Add();
    // The name is assigned after Assign so that the typed one prevails over whatever was copied
    // from the source. It is trimmed only at its ends; an inner space is left for Validate to
    // reject.
    copy->Assign(*config_.Profiles.GetItem(row));
    copy->Name = Trim(name);
    AddProfileToView(*copy);
}

void TforRvaConfiguration::RenameProfile(int index, const QString& typed)
{
    TRvaProfile& profile = *config_.Profiles.GetItem(index);
    // An emptied cell is not accepted: rebuilding the grid from config_ brings the former name
    // back.
    if (typed.isEmpty()) {
        RefreshProfileGrid();
        return;
    }
    // The old name is saved before it is overwritten, because the included objects hold the
    // profile by name and must follow the change. Typing "Web farm" stores "Web_farm", and each
    // object line that had the old name gets the new one.
    const std::string old = profile.Name;
    profile.Name = QStringToAnsi(QString(typed).replace(' ', '_'));
    for (int i = 0; i < config_.IncludedHosts.Count(); ++i)
        if (config_.IncludedHosts.GetItem(i)->Profile == old)
            config_.IncludedHosts.GetItem(i)->Profile = profile.Name;
    profileNodes_[size_t(index)]->setText(0, AnsiToQString(profile.Name));
    RefreshProfileGrid();
    included_->Refresh();
}

void TforRvaConfiguration::btProfileNewLineClick()
{
    TRvaProfile* profile = rules_->Profile();
    if (!profile)
        return;
    // Line numbers start at 1 and are taken before Add raises the count: with three rules the new
    // one gets number 4 and is selected at row 3.
    const int32_t lineId = profile->Count() + 1;
    profile->Add()->LineId = lineId;
    rules_->Refresh();
    SelectRow(cxTvProfiles, profile->Count() - 1);
}

void TforRvaConfiguration::btProfileDeleteLineClick()
{
    const int row = FocusedRow(cxTvProfiles);
    TRvaProfile* profile = rules_->Profile();
    if (!profile || row < 0)
        return;
    // The following rules are renumbered.
    profile->DeleteLine(profile->GetItem(row));
    rules_->Refresh();
    if (rules_->RecordCount() > 0)
        SelectRow(cxTvProfiles, 0);
}

void TforRvaConfiguration::btProfileClearLinesClick()
{
    if (TRvaProfile* profile = rules_->Profile()) {
        profile->Clear();
        // Goes through ShowProfile rather than a plain refresh, so that the lower grid also
        // forgets the rule it was showing.
        ShowProfile(rules_->ProfileIndex);
    }
}

void TforRvaConfiguration::MoveRule(int delta)
{
    TRvaProfile* profile = rules_->Profile();
    const int row = FocusedRow(cxTvProfiles);
    // Stops at either end: for three rules, row 0 with -1 gives -1 and row 2 with 1 gives 3, and
    // both return without a change.
    if (!profile || row < 0 || row + delta < 0 || row + delta >= profile->Count())
        return;
    profile->SwapLines(*profile->GetItem(row), *profile->GetItem(row + delta));
    rules_->Refresh();
    // The selection follows the moved rule, so repeated clicks carry the same rule further.
    SelectRow(cxTvProfiles, row + delta);
}

// The caller must have checked that a profile is shown and that record is one of its rows. The
// dialog works on a copy of the list, so cancelling leaves the rule as it was.
void TforRvaConfiguration::ChooseRuleVulnerabilities(int record)
{
    TRvaProfileInformation& rule = *rules_->Profile()->GetItem(record);
    TRvaProfileVulnList selection;
    selection.Assign(rule.VulnList);
    if (!TforSelectVulns::SelectVulnerabilities(config_, selection, session_))
        return;
    rule.VulnList.Assign(selection);
    rules_->Refresh();
    // Set explicitly after the rules were refreshed, so that the lower grid ends up on the edited
    // rule whatever became of the current row.
    ruleVulns_->MasterIndex = record;
    ruleVulns_->Refresh();
}

// The name is both input and result: a non-empty one that the session's object list knows is
// preselected, and the confirmed object's display name replaces it. If the selection is cancelled
// or empty the name stays unchanged. Only the first object returned is used.
bool TforRvaConfiguration::ChooseObject(std::string& name)
{
    TFWObjectV2Select request(skHosts | skNetworks | skGroups, 0, 0, ssLocal | ssGlobal);
    if (TFWObjectV2* current = name.empty() ? nullptr : session_->GetObjectList().FindObjectAnyKind(name))
        request.AddObject(current);
    if (!SelectObjects(request) || request.Objects.empty())
        return false;
    name = request.Objects.front()->GetDisplayName();
    return true;
}

void TforRvaConfiguration::btNewIncludedHostClick()
{
    std::string name;
    if (!ChooseObject(name))
        return;
    // Counted before Add, so numbering starts at 1 and continues after the last line. No profile
    // is assigned here; Validate lets the dialog finish only once the line names an existing one.
    const int32_t lineId = config_.IncludedHosts.Count() + 1;
    TRvaHostIncludedInformation* line = config_.IncludedHosts.Add();
    line->LineId = lineId;
    line->Host = name;
    tvRubrik->setCurrentItem(nodeIncluded_);
    included_->Refresh();
}

void TforRvaConfiguration::btNewExcludedHostClick()
{
    std::string name;
    if (!ChooseObject(name))
        return;
    // Excluded objects carry neither a line number nor a profile here, and their page has no move
    // buttons.
    config_.ExcludedHosts.Add()->Host = name;
    tvRubrik->setCurrentItem(nodeExcluded_);
    excluded_->Refresh();
}

void TforRvaConfiguration::MoveIncludedHost(int delta)
{
    const int row = FocusedRow(GridIncludedHostTableView);
    TRvaHostListIncluded& lines = config_.IncludedHosts;
    // Same limits as in MoveRule: a missing focus or a step beyond the first or last line leaves
    // the list alone.
    if (row < 0 || row + delta < 0 || row + delta >= lines.Count())
        return;
    lines.SwapLines(*lines.GetItem(row), *lines.GetItem(row + delta));
    included_->Refresh();
    SelectRow(GridIncludedHostTableView, row + delta);
}
