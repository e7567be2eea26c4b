/*
 * Drives a window that lists the session's firewall objects in a tree, one root per kind, so that
 * the user can filter them and choose or edit some for a caller's request. The constructor builds
 * the widgets, binds containers to the requested kinds, works out from the session level whether
 * editing is allowed, and runs the first refresh. RefreshDisplay applies the filters, rebuilds
 * roots and rows, and restores the selection by display name; rows keep raw pointers to the
 * objects. Click, key and selection handlers keep the buttons in step with the tree, and
 * CollectSelection writes the answer into request_.
 */
#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectNames.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/PersistentFormData.h"
#include "compo/IRes.h"
#include "compo/ImageList.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cassert>

using namespace objectsui;

namespace {

// The kinds in the order of the filters and roots of a refresh, and of the fills.
constexpr TFWObjectType kFilterOrder[] = {fwoUSER,    fwoHOST,     fwoRANGE,     fwoNETWORK,     fwoSERVICE,
                                          fwoPROTOCOL, fwoGROUP,   fwoUSERGROUP, fwoSERVICEGROUP};
// Indexed directly by TFWObjectType, so the order must follow the values of that enumeration. The
// texts are also the keys given to the translator for the kind box and the root rows.
const char* const kKindNames[] = {"<None>",   "Users",           "Hosts",        "Ranges", "Networks", "Protocols",
                                  "Services", "Services Groups", "Users Groups", "Groups", "<Any>"};

// A kind is a bit number in the set, not a mask: kind 3 is tested as bit 3, the value 8.
bool Has(TFWObjectTypes set, TFWObjectType kind)
{
    return (set >> kind) & 1u;
}

// The window kinds of a request's kind bits.
TFWObjectTypes WindowKinds(TSelectKinds bits)
{
    // The TCP and UDP bits share one entry, so a request for both counts as a single kind in the
    // loop below.
    static const std::pair<TSelectKinds, TFWObjectType> table[] = {
        {skUsers, fwoUSER},          {skUserGroups, fwoUSERGROUP},     {skHosts, fwoHOST},
        {skRanges, fwoRANGE},        {skNetworks, fwoNETWORK},         {skTcpServices | skUdpServices, fwoSERVICE},
        {skServiceGroups, fwoSERVICEGROUP}, {skProtocols, fwoPROTOCOL}, {skGroups, fwoGROUP}};
    TFWObjectTypes kinds = 0;
    int count = 0;
    for (const auto& [mask, kind] : table)
        if (bits & mask) {
            kinds = TFWObjectTypes(kinds | (1u << kind));
            ++count;
        }
    // More than one kind brings the "<Any>" entry by itself. Hosts with ranges give a count of 2
    // and add it; TCP with UDP services give a count of 1 and add it only if skOfferAnyEntry is
    // set.
    if ((bits & skOfferAnyEntry) || count > 1)
        kinds = TFWObjectTypes(kinds | (1u << fwoANY));
    return kinds;
}

// The any-flag, or the name "any" (the pseudo-object "<Any>" is named by its word).
bool IsAnyObject(const TFWObjectV2& object)
{
    return object.IsAny || SameText(object.GetName(), "any");
}

// The pictures of the rows and of the marks column, painted over the cells.
class TObjectRowDelegate : public QStyledItemDelegate {
public:
    // The lists are kept by reference, so they must stay alive as long as the delegate paints. The
    // window creates them with itself as owner before it creates the delegate.
    TObjectRowDelegate(const TImageList& kinds, const TImageList& marks, QObject* parent)
        : QStyledItemDelegate(parent), kinds_(kinds), marks_(marks)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The fixed height of 22 makes the rows equally high, which the tree relies on through
        // setUniformRowHeights; only the width follows the content.
        return {QStyledItemDelegate::sizeHint(option, index).width(), 22};
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == TObjectTreeModel::colObjects) {
            // The model passes the picture number through Qt::UserRole. A number outside the list
            // leaves the row without a picture instead of reaching past the end.
            const int image = index.data(Qt::UserRole).toInt();
            if (image >= 0 && image < kinds_.Count()) {
                option->icon = QIcon(kinds_.Picture(image));
                option->features |= QStyleOptionViewItem::HasDecoration;
                option->decorationSize = {16, 16};
            }
            if (index.data(TObjectTreeModel::ReadOnlyMarkRole).toBool())
                option->text = "    " + option->text; // room for the read-only mark
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class draws background, picture and text first; the marks below would be
        // covered if they were painted before it.
        QStyledItemDelegate::paint(painter, option, index);
        const QRect cell = option.rect;
        if (index.column() == TObjectTreeModel::colObjects && index.data(TObjectTreeModel::ReadOnlyMarkRole).toBool())
            painter->drawPixmap(cell.left() + 20, cell.top() + 5, marks_.Picture(0));
        // The mark numbers are positions in the list filled by the constructor: 0 read-only, 1
        // local first, 2 global, 3 not loaded. The local-first mark is drawn only together with
        // the global one, shifted 8 pixels right and 6 down so that both stay visible.
        if (index.column() == TObjectTreeModel::colMarks && index.data(TObjectTreeModel::GlobalMarkRole).toBool()) {
            painter->drawPixmap(cell.left() + 2, cell.top() + 2, marks_.Picture(2));
            if (index.data(TObjectTreeModel::LocalFirstMarkRole).toBool())
                painter->drawPixmap(cell.left() + 10, cell.top() + 8, marks_.Picture(1));
        }
        if (index.column() == TObjectTreeModel::colValues && index.data(TObjectTreeModel::NotLoadedRole).toBool())
            painter->drawPixmap(cell.right() - 18, cell.top() + 3, marks_.Picture(3));
        // Grid lines.
        painter->save();
        // The pen belongs to the painter that is shared by the cells, hence the save and restore
        // around the lines.
        painter->setPen(QColor(0xD8, 0xD8, 0xD8));
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->restore();
    }

private:
    const TImageList& kinds_;
    const TImageList& marks_;
};

QPixmap Picture(TTavrikRes resource)
{
    QImage image;
    LoadResBitmap(resource, &image, rsOrigin, false, true, clNone);
    return QPixmap::fromImage(image);
}

} // namespace

// Fills the list with four pictures per kind, row by row, so that a picture's number is 4 times
// the row plus the column. Networks, the third row, take 8 to 11; the nine rows end at 35, and the
// pictures for none and any follow as 36 and 37. Rows refer to pictures by number, so a new kind
// put in the middle shifts those after it.
TImageList* ObjectPictures(QObject* owner)
{
    auto* pictures = new TImageList(16, 16, owner);
    static constexpr TTavrikRes kinds[][4] = {
        {nrObj_Users_16x16, nrObj_Users_Local_16x16, nrObj_Users_Global_16x16, nrObj_Users_Gl_16x16},
        {nrObj_Hosts_16x16, nrObj_Hosts_Local_16x16, nrObj_Hosts_Global_16x16, nrObj_Hosts_Gl_16x16},
        {nrObj_Networks_16x16, nrObj_Networks_Local_16x16, nrObj_Networks_Global_16x16, nrObj_Networks_Gl_16x16},
        {nrObj_Ranges_16x16, nrObj_Ranges_Local_16x16, nrObj_Ranges_Global_16x16, nrObj_Ranges_Gl_16x16},
        {nrObj_Services_16x16, nrObj_Services_Local_16x16, nrObj_Services_Global_16x16, nrObj_Services_Gl_16x16},
        {nrObj_Protocoles_16x16, nrObj_Protocoles_Local_16x16, nrObj_Protocoles_Global_16x16,
         nrObj_Protocoles_Gl_16x16},
        {nrObj_Groups_16x16, nrObj_Groups_Local_16x16, nrObj_Groups_Global_16x16, nrObj_Groups_Gl_16x16},
        {nrObj_Servicegroup_16x16, nrObj_Servicegroup_Local_16x16, nrObj_Servicegroup_Global_16x16,
         nrObj_Servicegroup_Gl_16x16},
        {nrObj_Usergroup_16x16, nrObj_Usergroup_Local_16x16, nrObj_Usergroup_Global_16x16,
         nrObj_Usergroup_Gl_16x16}};
    for (const auto& kind : kinds)
        for (TTavrikRes picture : kind)
            pictures->Add(Picture(picture));
    pictures->Add(Picture(nrObj_None_16x16));
    pictures->Add(Picture(nrObj_Any_16x16));
    return pictures;
}

// The order of the steps matters: the widgets and the model must exist before colours, delegate
// and options are applied to them, the kinds must be known before the containers are bound and the
// kind box is filled, and the first refresh reads the results of all these steps.
TforObjectSelectV2::TforObjectSelectV2(TFirewallSession* session, TObjectFilterEvent filter,
                                       TFWObjectV2Select& request, bool openOnDoubleClick, QWidget* owner)
    : TforBasic(owner), session_(session), request_(request), filter_(std::move(filter)),
      openOnDoubleClick_(openOnDoubleClick)
{
    assert(session_ && "session not assigned");
    setObjectName("forObjectSelectV2");
    setWindowTitle("Objects database");
    BuildControls();

    kindImages_ = ObjectPictures(this);
    columnImages_ = new TImageList(16, 16, this);
    // The delegate addresses these pictures by position, so a change of order here needs the same
    // change in its paint method.
    for (TTavrikRes picture : {nrCle_12x12, nrSupervise_Ok_12x12, nrGlobal_16x16, nrInterrogation_16x16})
        columnImages_->Add(Picture(picture));
    vstObjectDB->setItemDelegate(new TObjectRowDelegate(*kindImages_, *columnImages_, vstObjectDB));

    LoadHostLabels();
    rootColor_ = Registry->GetColorOdd();
    evenColor_ = Registry->GetColorEven();
    model_->SetColors(rootColor_, evenColor_);
    hideBaseDn_ = Registry->GetUsersHideBaseDn();
    const TLdapInfo& directory = session_->GetLdapInfo();
    // Two separate settings exist for an external and an internal directory; the session's
    // directory decides which one counts for this window.
    confirmGeneralRequests_ = directory.External ? Registry->GetUsersConfirmIfExternalLdap()
                                                 : Registry->GetUsersConfirmIfInternalLdap();

    // BindContainers, FillObjectTypes and Shows work from this set, so it has to be filled before
    // the first of them runs.
    objectTypes_ = WindowKinds(request_.ObjectKinds);
    assert(objectTypes_ != 0 && "selected ObjectTypes is empty (or not set)");
    BindContainers();
    // The request may come back from an earlier use, so the flags of a former answer are reset
    // before this one starts.
    request_.NoneChosen = request_.AnyChosen = false;
    // Offering "<None>" or "<Any>" implies showing pseudo-objects; without this bit AddPseudoRows
    // would return before it looks at either offer.
    if (request_.BehaviorOptions & (sboOfferNone | sboOfferAny))
        request_.BehaviorOptions |= sboShowPseudoObjects;

    const uint32_t level = session_->GetSessionLevel();
    // Editing needs three things at once: the modify level, the caller's sboAllowEdition, and the
    // object or the user level. A session with modify and user levels gets the editor mode, one
    // with the modify level alone does not. The trace tells which condition decided.
    if (!(level & kLevelModify)) {
        DebugTrace("#>> Self.FEditorMode = False - not (ulFWAUTH_LEVEL_MODIFY in FSession.SessionLevel)", 0, false);
    } else if (!(request_.BehaviorOptions & sboAllowEdition)) {
        DebugTrace("#>> Self.FEditorMode = False - not (sboAllowEdition in lptrFWObjectV2Select.BehaviorOptions)", 0,
                   false);
    } else if (level & kLevelObject) {
        editorMode_ = true;
        DebugTrace("#>> Self.FEditorMode = True - (ulFWAUTH_LEVEL_OBJECT in FSession.SessionLevel)", 0, false);
    } else if (level & kLevelUser) {
        editorMode_ = true;
        DebugTrace("#>> Self.FEditorMode = True - (ulFWAUTH_LEVEL_USER in FSession.SessionLevel)", 0, false);
    } else {
        DebugTrace("#>> Self.FEditorMode = False", 0, false);
    }
    fullEdition_ = editorMode_ && (request_.BehaviorOptions & sboFullEdition);
    // The editor mode is expected only together with sboFullEdition. A request that allows edition
    // without full edition stops here in a build with assertions, if the session has the rights to
    // edit.
    assert(fullEdition_ == editorMode_ && "sboAllowEdition should not be used with selection mode");

    FillObjectTypes();
    // Values 4 to 7 are accepted although there are only four buttons: ShowOperators then presses
    // none of them, and CollectSelection leaves the request's operator as it was, unless an
    // any-object resets it to 0.
    if (request_.Operators != 0 && request_.Operator <= 7)
        currentOperator_ = request_.Operator;
    ShowOperators();
    panUserAtHost->setVisible(request_.BehaviorOptions & sboUserAtHost);
    vstObjectDB->setSelectionMode((request_.BehaviorOptions & sboMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                                               : QAbstractItemView::SingleSelection);
    if (request_.BehaviorOptions & sboFullEdition) {
        // The editor's single closing button.
        bOK->setMinimumWidth(bCheck->sizeHint().width());
        bOK->setEnabled(true);
        bCancel->hide();
    } else {
        // In selection mode there is nothing to confirm yet; the button is switched later by
        // UpdateConfirmButton and SelectionChanged.
        bOK->setEnabled(false);
    }
    bDuplicate->setVisible(fullEdition_);
    bIPResolve->setVisible(fullEdition_);
    bImport->setVisible(fullEdition_);

    // The first display.
    if (directory.Enabled && confirmGeneralRequests_)
        suppressUsersLoad_ = true;
    try {
        RefreshDisplay(this);
    } catch (...) {
        suppressUsersLoad_ = false;
        throw;
    }
    // The flag covers the first display alone. Left set, it would also hold for the refreshes that
    // the user starts with the Apply button.
    suppressUsersLoad_ = false;
}

TforObjectSelectV2::~TforObjectSelectV2() = default;

// Creates the widgets, then the model, and makes the connections last, because several of them
// need objects made on the way, such as the header and the selection model of the tree.
void TforObjectSelectV2::BuildControls()
{
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(6, 6, 6, 0);
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");

    panFilterCommon = new QWidget(ClientArea());
    panFilterCommon->setObjectName("panFilterCommon");
    // Two rows: the kind and the scope, then the name and the buttons.
    auto* filters = new QGridLayout(panFilterCommon);
    filters->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(panFilterCommon);
    picture->setPixmap(Picture(nrFilter_16x16));
    filters->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    auto label = [&](const char* name, const char* text, int row, int column) {
        auto* l = new QLabel(text, panFilterCommon);
        l->setObjectName(name);
        filters->addWidget(l, row, column);
        return l;
    };
    label("labObjectType", "Object type is :", 0, 1);
    cbObjectType = new QComboBox(panFilterCommon);
    cbObjectType->setObjectName("cbObjectType");
    cbObjectType->setMaxVisibleItems(16);
    cbObjectType->setMinimumContentsLength(14);
    filters->addWidget(cbObjectType, 0, 2);
    label("labGlobalLocal", "and object scope is :", 0, 3);
    cbGlobalLocal = new QComboBox(panFilterCommon);
    cbGlobalLocal->setObjectName("cbGlobalLocal");
    // Texts of the message table, in the program's language already, which the filter compares.
    KeepFromTranslation(cbGlobalLocal);
    for (int message : {1821, 1823, 1822})
        cbGlobalLocal->addItem(Q(Message(message)));
    filters->addWidget(cbGlobalLocal, 0, 4);
    label("labMainFilter", "and object name is :", 1, 1);
    eMainFilter = new QLineEdit("*", panFilterCommon);
    eMainFilter->setObjectName("eMainFilter");
    filters->addWidget(eMainFilter, 1, 2, 1, 3);
    bAdvancedFilters = new QPushButton("&More >>", panFilterCommon);
    bAdvancedFilters->setObjectName("bAdvancedFilters");
    bAdvancedFilters->setEnabled(false);
    filters->addWidget(bAdvancedFilters, 0, 6);
    bApplyFilter = new QPushButton("Appl&y", panFilterCommon);
    bApplyFilter->setObjectName("bApplyFilter");
    // Apply starts as the default button, so Enter in the name field runs the filter. The event
    // filter of the tree moves this role to OK and back as the focus changes.
    bApplyFilter->setDefault(true);
    filters->addWidget(bApplyFilter, 1, 6);
    filters->setColumnStretch(5, 1);
    layout->addWidget(panFilterCommon);

    panFilterDetails = new QWidget(ClientArea());
    panFilterDetails->setObjectName("panFilterDetails");
    panFilterDetails->hide();
    layout->addWidget(panFilterDetails);
    FilterEdit(eMainFilter);
    BuildFilterDetails();

    auto* centre = new QHBoxLayout();
    vstObjectDB = new QTreeView(ClientArea());
    vstObjectDB->setObjectName("vstObjectDB");
    model_ = new TObjectTreeModel(vstObjectDB);
    // AddObjectRow tells the model only whether a group has members; the member rows themselves
    // come from this callback. The lambdas hold a pointer to the window, and the model is a child
    // of its tree, so they end together.
    model_->SetMemberRows([this](const TNode& group) { return MemberRows(group); });
    model_->SetRootValueFormat([this](const TNode& root) { return RootValue(root); });
    vstObjectDB->setModel(model_);
    TranslateColumns();
    vstObjectDB->setUniformRowHeights(true);
    vstObjectDB->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstObjectDB->setAllColumnsShowFocus(true);
    vstObjectDB->setRootIsDecorated(true);
    vstObjectDB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = vstObjectDB->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    header->setMinimumSectionSize(20);
    header->setStretchLastSection(true);
    header->resizeSection(TObjectTreeModel::colObjects, 208);
    header->resizeSection(TObjectTreeModel::colValues, 170);
    header->resizeSection(TObjectTreeModel::colDetails, 120);
    header->resizeSection(TObjectTreeModel::colMarks, 28);
    header->resizeSection(TObjectTreeModel::colComments, 103);
    centre->addWidget(vstObjectDB, 1);

    panEditors = new QWidget(ClientArea());
    panEditors->setObjectName("panEditors");
    auto* editors = new QVBoxLayout(panEditors);
    editors->setContentsMargins(0, 0, 0, 0);
    // The buttons start disabled. UpdateButtons, called after a lock ends and when the selection
    // or the current row changes, is where their state is revised.
    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(text, panEditors);
        b->setObjectName(name);
        b->setEnabled(false);
        editors->addWidget(b);
        return b;
    };
    bmNew = button("bmNew", "&New");
    bModify = button("bModify", "Mo&dify...");
    bDelete = button("bDelete", "D&elete...");
    bDuplicate = button("bDuplicate", "D&uplicate...");
    bIPResolve = button("bIPResolve", "Hosts IP &resolving ");
    bImport = button("bImport", "&Import");
    editors->addStretch();
    bExport = button("bExport", "E&xport");
    bCheck = button("bCheck", "&Check");
    centre->addWidget(panEditors);
    layout->addLayout(centre, 1);

    panUserAtHost = new QWidget(ClientArea());
    panUserAtHost->setObjectName("panUserAtHost");
    auto* userAtHost = new QHBoxLayout(panUserAtHost);
    userAtHost->setContentsMargins(0, 0, 0, 0);
    userAtHost->addWidget(new QLabel("User:", panUserAtHost));
    edUser = new QLineEdit(panUserAtHost);
    edUser->setObjectName("edUser");
    edUser->setReadOnly(true);
    userAtHost->addWidget(edUser, 1);
    userAtHost->addWidget(new QLabel("@", panUserAtHost));
    userAtHost->addWidget(new QLabel("Host:", panUserAtHost));
    edHost = new QLineEdit(panUserAtHost);
    edHost->setObjectName("edHost");
    edHost->setReadOnly(true);
    userAtHost->addWidget(edHost, 1);
    layout->addWidget(panUserAtHost);

    panOperators = new QWidget(panNavigate);
    panOperators->setObjectName("panOperators");
    auto* ops = new QHBoxLayout(panOperators);
    ops->setContentsMargins(6, 0, 0, 0);
    // Each button shows its operator, pressed while it is the chosen one.
    static const char* const names[] = {"bEqual", "bDifferent", "bLower", "bGreater"};
    static const char* const symbols[] = {"=", "!=", "<", ">"};
    for (int i = 0; i < 4; ++i) {
        // The position of a button is the operator's number, and the same number is its bit in
        // request_.Operators, so names, symbols and bits must keep one order.
        bOperators[size_t(i)] = new QToolButton(panOperators);
        bOperators[size_t(i)]->setObjectName(names[i]);
        bOperators[size_t(i)]->setFixedSize(25, 25);
        bOperators[size_t(i)]->setText(symbols[i]);
        bOperators[size_t(i)]->setCheckable(true);
        ops->addWidget(bOperators[size_t(i)]);
        connect(bOperators[size_t(i)], &QToolButton::clicked, this, [this, i] { OperatorClick(i); });
    }
    // The operators at the left of the closing buttons.
    auto* navigate = static_cast<QBoxLayout*>(panNavigate->layout());
    // The panel leaves its old layout before it joins the new row, since a widget may be managed
    // by one layout only.
    navigate->removeWidget(panValidate);
    auto* closing = new QHBoxLayout();
    closing->addWidget(panOperators, 0, Qt::AlignLeft | Qt::AlignVCenter);
    closing->addStretch();
    closing->addWidget(panValidate, 0, Qt::AlignRight | Qt::AlignTop);
    navigate->addLayout(closing);

    setMinimumSize(670, 529);
    resize(860, 600); // room for the texts of a Linux desktop font
    new TPersistentFormData(this);

    connect(bApplyFilter, &QPushButton::clicked, this, [this] { RefreshFromControl(); });
    connect(vstObjectDB, &QTreeView::clicked, this, [this](const QModelIndex& index) { TreeClicked(index); });
    connect(vstObjectDB, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { TreeDoubleClicked(index); });
    // The selection model exists only after setModel, which also replaces an earlier one. Setting
    // another model later would need these two connections to be made again.
    connect(vstObjectDB->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentRowChanged(current); });
    connect(vstObjectDB->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { SortClicked(column); });
    // Lets eventFilter see the focus and key events of the tree, which it needs for the default
    // button and for the Delete and Enter keys.
    vstObjectDB->installEventFilter(this);
    pmEditors = new QMenu(this);
    pmEditors->setObjectName("pmEditors");
    BuildEditors();
    vstObjectDB->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vstObjectDB, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu is brought up to date for the current row each time before it opens. The
        // position of the signal is relative to the viewport, not to the tree widget, because the
        // tree is a scroll area.
        pmEditorsPopup();
        pmEditors->exec(vstObjectDB->viewport()->mapToGlobal(at));
    });
    connect(bModify, &QPushButton::clicked, this, [this] { miModifyClick(); });
    connect(bDuplicate, &QPushButton::clicked, this, [this] { miDuplicateClick(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { miDeleteClick(); });
    connect(bCheck, &QPushButton::clicked, this, [this] { miCheckClick(); });
    connect(bExport, &QPushButton::clicked, this, [this] { bExportClick(); });
    connect(bImport, &QPushButton::clicked, this, [this] { bImportClick(); });
    connect(bIPResolve, &QPushButton::clicked, this, [this] { bIPResolveClick(); });
    // Drops the connections already made to this button, so that a click goes through bOKClick and
    // its tests alone and cannot close the window directly.
    disconnect(bOK, nullptr, nullptr, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
}

// Gives each requested kind the container that matches the scope: the whole one for local and
// global together, otherwise the matching part. A null entry means the kind is not displayed,
// which Shows checks. Users get no entry, as FillKind reads them from the session's found users.
void TforObjectSelectV2::BindContainers()
{
    TFWObjectV2List& objects = session_->GetObjectList();
    const bool local = request_.ScopeMode & ssLocal, global = request_.ScopeMode & ssGlobal;
    assert((local || global) && "ScopeMode is empty");
    // Binding a kind loads its container on first use; a failed load leaves the kind out.
    auto bind = [&](TFWObjectType kind, auto getContainer) {
        if (!Has(objectTypes_, kind))
            return;
        try {
            auto& all = getContainer();
            // Remembered per kind for RefreshDisplay, which puts message 1707 in the value of a
            // root whose container is marked as unread.
            unread_[kind] = all.Unread;
            using TAll = std::remove_reference_t<decltype(all)>;
            // Chosen at compile time by the shape of the container type: with Local and Global
            // members the scope selects a part, without them there is one container for the whole
            // kind.
            if constexpr (requires { all.Local; all.Global; }) {
                containers_[kind] = local && global ? static_cast<TFWObjectsContainer*>(&all)
                                    : global        ? static_cast<TFWObjectsContainer*>(&*all.Global)
                                                    : static_cast<TFWObjectsContainer*>(&*all.Local);
                if constexpr (std::is_same_v<TAll, TFWProtocolsV2>)
                    if (global && !local)
                        containers_[kind] = nullptr; // protocols have no global sub-container here
            } else {
                // User groups: one container, shown without a global part.
                containers_[kind] = global && !local ? nullptr : static_cast<TFWObjectsContainer*>(&all);
            }
        } catch (const EObjectLoadError& error) {
            // The error is shown and the loop of bindings goes on, so one kind that fails to load
            // does not keep the window from opening with the others.
            session_->ShowMessage(error.what(), 1, 0);
        }
    };
    bind(fwoHOST, [&]() -> TFWHostsV2& { return objects.GetHosts(); });
    bind(fwoRANGE, [&]() -> TFWRangesV2& { return objects.GetRanges(); });
    bind(fwoNETWORK, [&]() -> TFWNetworksV2& { return objects.GetNetworks(); });
    bind(fwoPROTOCOL, [&]() -> TFWProtocolsV2& { return objects.GetProtocols(); });
    bind(fwoSERVICEGROUP, [&]() -> TFWServiceGroupsV2& { return objects.GetServiceGroups(); });
    bind(fwoGROUP, [&]() -> TFWGroupsV2& { return objects.GetGroups(); });
    bind(fwoUSERGROUP, [&]() -> TFWUserGroupsV2& { return objects.GetUserGroups(); });
    // Services are bound apart from the lambda because their Local and Global parts are plain
    // members whose address is taken, while the lambda dereferences those of the other containers.
    if (Has(objectTypes_, fwoSERVICE)) {
        try {
            TFWServicesV2& services = objects.GetServices();
            unread_[fwoSERVICE] = services.Unread;
            containers_[fwoSERVICE] = local && global ? static_cast<TFWObjectsContainer*>(&services)
                                      : global        ? &services.Global
                                                      : &services.Local;
        } catch (const EObjectLoadError& error) {
            session_->ShowMessage(error.what(), 1, 0);
        }
    }
}

// Each item carries its kind as data, which ChosenKind reads back, so the translated texts play no
// part in the choice. "<Any>" is added first and therefore becomes the initial choice when the
// request has it.
void TforObjectSelectV2::FillObjectTypes()
{
    cbObjectType->clear();
    if (Has(objectTypes_, fwoANY))
        cbObjectType->addItem(Q(Translator->TranslateText(kKindNames[fwoANY])), int(fwoANY));
    for (TFWObjectType kind : kObjectKindOrder)
        if (Has(objectTypes_, kind))
            cbObjectType->addItem(Q(Translator->TranslateText(kKindNames[kind])), int(kind));
    cbObjectType->setCurrentIndex(0);
    shownKind_ = ChosenKind();
}

TFWObjectType TforObjectSelectV2::ChosenKind() const
{
    // With an empty box the data is an invalid variant, and toInt turns that into 0.
    return TFWObjectType(cbObjectType->currentData().toInt());
}

// A kind is displayed if it was requested, has a bound container, and is the chosen kind or
// covered by "<Any>". Users are exempt from the container test because BindContainers never binds
// one for them.
bool TforObjectSelectV2::Shows(TFWObjectType kind) const
{
    if (!Has(objectTypes_, kind))
        return false;
    if (kind != fwoUSER && !containers_[kind])
        return false;
    return ChosenKind() == kind || ChosenKind() == fwoANY;
}

void TforObjectSelectV2::LockControls()
{
    // Calls may nest; only the outermost one disables the parts and sets the cursor. The focus is
    // noted before that, because disabling the focused widget takes the focus away from it.
    if (lockCount_++ > 0)
        return;
    lockFocus_ = QApplication::focusWidget();
    for (QWidget* part : {panFilterCommon, static_cast<QWidget*>(vstObjectDB), panEditors, panNavigate})
        part->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TforObjectSelectV2::UnlockControls()
{
    // Must be called once for each LockControls, on failing paths as well; a missing call would
    // leave the window disabled with the wait cursor.
    if (--lockCount_ > 0)
        return;
    QApplication::restoreOverrideCursor();
    for (QWidget* part : {panFilterCommon, static_cast<QWidget*>(vstObjectDB), panEditors, panNavigate})
        part->setEnabled(true);
    // The parts were just enabled as a whole, so the update methods run afterwards to put the
    // single controls back into the state that the filter, the selection and the rights call for.
    UpdateFilterControls();
    UpdateConfirmButton();
    UpdateButtons();
    // The updates above may have disabled the widget that had the focus, so it gets it back only
    // if it can still take it.
    if (lockFocus_ && lockFocus_->isEnabled() && lockFocus_->isVisible())
        lockFocus_->setFocus();
}

std::string TforObjectSelectV2::UserName(const std::string& name) const
{
    return hideBaseDn_ ? WithoutBaseDn(name, session_->GetLdapInfo().BaseDN) : name;
}

// Builds the texts of one row: common fields first, then the kind overrides or adds its own. The
// row keeps the object's address, so the object has to outlive the row.
TObjectNodeData TforObjectSelectV2::RowOf(TFWObjectV2& object) const
{
    TObjectNodeData row;
    row.Kind = object.Kind;
    row.Object = &object;
    row.ImageIndex = object.ImageIndex;
    row.TextColor = object.GetInterfaceColor();
    row.Comment = object.GetComment();
    row.Name = object.GetName();
    switch (object.Kind) {
    case fwoUSER: {
        auto& user = static_cast<TFWUserV2&>(object);
        // A user is shown by distinguished name when there is one, otherwise by plain name;
        // UserName shortens it if the setting asks for that.
        row.Name = UserName(user.DN.empty() ? user.GetName() : user.DN);
        row.Comment.clear();
        break;
    }
    case fwoHOST: {
        auto& host = static_cast<TFWHostV2&>(object);
        row.Value = host.GetAddress();
        if (host.GetHostType() != 0)
            row.Value += ", " + HostTypeLabel(host.GetHostType());
        row.Detail = host.GetMacAddress();
        // The comma is added only after a hardware address, so a host without one shows the
        // resolve label alone.
        if (host.GetResolve() != 0)
            row.Detail += (row.Detail.empty() ? "" : ", ") + ResolveLabel(host.GetResolve());
        break;
    }
    case fwoRANGE: {
        auto& range = static_cast<TFWRangeV2&>(object);
        row.Value = range.GetBeginAddress() + " -> " + range.GetEndAddress();
        break;
    }
    case fwoNETWORK: {
        auto& network = static_cast<TFWNetworkV2&>(object);
        row.Value = network.GetAddress() + "/" + network.GetMask();
        break;
    }
    case fwoPROTOCOL:
        row.Value = static_cast<TFWProtocolV2&>(object).GetProtocolNumber();
        break;
    case fwoSERVICE: {
        auto& service = static_cast<TFWServiceV2&>(object);
        row.Value = service.GetPort();
        int64_t last = 0;
        // An end port that is empty, not a number or 0 means a single port. Port 20 with end port
        // 25 shows "20 -> 25" before the protocol word; port 80 with end port 0 shows just "80".
        if (TryStrToInt64(Trim(service.GetToPort()), last) && last != 0)
            row.Value += " -> " + service.GetToPort();
        // A protocol number beyond the table falls back to its first word instead of reading past
        // the end.
        row.Value += ", " + std::string(ProtocolWords[service.GetProtocol() < ProtocolWords.size()
                                                         ? service.GetProtocol()
                                                         : 0]);
        row.Detail = service.GetPlugin();
        break;
    }
    case fwoSERVICEGROUP:
        row.Name = object.GetDisplayName();
        row.Value = GlobalTranslationContainer().GetMessageFmt(1741, {ObjectMemberCount(object)});
        break;
    case fwoUSERGROUP:
        row.Name = UserName(object.GetName());
        row.Value = GlobalTranslationContainer().GetMessageFmt(1708, {ObjectMemberCount(object)});
        break;
    case fwoGROUP:
        row.Name = object.GetDisplayName();
        row.Value = GlobalTranslationContainer().GetMessageFmt(1708, {ObjectMemberCount(object)});
        break;
    default:
        break;
    }
    return row;
}

// Supplies the rows below a group. Members of a TFWMemberGroup are objects and get full rows; a
// user group knows its members by name only, so their rows have no object and CollectSelection
// skips them. A row without an object has no members here.
std::vector<TObjectNodeData> TforObjectSelectV2::MemberRows(const TNode& group) const
{
    std::vector<TObjectNodeData> rows;
    TFWObjectV2* object = group.Data.Object;
    if (!object)
        return rows;
    if (auto* members = dynamic_cast<TFWMemberGroup*>(object)) {
        TFWObjectSortedList& list = members->GetMembers();
        for (int i = 0; i < list.GetCount(); ++i)
            rows.push_back(RowOf(*list.GetItem(i)));
    } else if (auto* users = dynamic_cast<TFWUserGroupV2*>(object)) {
        for (const std::string& member : users->GetMembers()) {
            TObjectNodeData row;
            row.Kind = fwoUSER;
            row.Name = UserName(member);
            row.ImageIndex = KindImageIndex(fwoUSER) + 1;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::string TforObjectSelectV2::RootValue(const TNode& root) const
{
    return GlobalTranslationContainer().GetMessageFmt(1706, {int(root.Children.size())});
}

// Decides whether an object gets a row; the order of the tests counts. Objects that stand for any
// or none are left out, since AddPseudoRows offers these choices. A caller's filter then decides
// alone, so the hidden names, the read-only option and the dummy filters apply only without one.
bool TforObjectSelectV2::IsShown(TFWObjectV2& object) const
{
    if (object.Kind == fwoNONE || object.Kind == fwoANY)
        return true;
    if (IsAnyObject(object) || object.IsNone)
        return false;
    if (filter_) {
        // A filter that does not touch the flag hides the object.
        bool show = false;
        filter_(object, show);
        return show;
    }
    // The hidden names are valid only while RefreshDisplay runs, which fills them at its start and
    // clears them at its end; outside a refresh the test is skipped.
    if (refreshing_ && hiddenObjects_.count(UpperCaseStr(object.GetDisplayName())))
        return false;
    if ((request_.ObjectKinds & skHideReadOnly) && object.ReadOnly)
        return false;
    switch (object.Kind) {
    case fwoHOST:
        return !(HidesDummies(cbHideDummyHosts) && static_cast<TFWHostV2&>(object).IsDummyHost());
    case fwoRANGE:
        return !(HidesDummies(cbHideDummyRanges) && static_cast<TFWRangeV2&>(object).IsDummyRange());
    case fwoNETWORK:
        return !(HidesDummies(cbHideDummyNetworks) && static_cast<TFWNetworkV2&>(object).IsDummyNetwork());
    case fwoSERVICE: {
        const bool range = static_cast<TFWServiceV2&>(object).IsPortRange();
        const int display = cbServiceRangeDisplay->currentIndex();
        // Entry 1 keeps only port ranges and entry 2 only single ports. Other values, including -1
        // for no entry, keep both.
        return display == 1 ? range : display == 2 ? !range : true;
    }
    default:
        return true;
    }
}

// Puts the "<None>" and "<Any>" rows under a root. Both point to the shared pseudo-objects, the
// same ones that CollectSelection hands back.
void TforObjectSelectV2::AddPseudoRows(TNode& root)
{
    if (!(request_.BehaviorOptions & sboShowPseudoObjects))
        return;
    const bool userRoot = root.Data.Kind == fwoUSER || root.Data.Kind == fwoUSERGROUP;
    auto add = [&](TDummyObjectV2& pseudo) {
        TObjectNodeData row;
        row.Kind = pseudo.Kind;
        row.Object = &pseudo;
        row.Name = row.Value = pseudo.GetName();
        row.ImageIndex = pseudo.ImageIndex;
        model_->AddRow(&root, std::move(row), false);
    };
    // When a user and a host are chosen together, "<None>" is offered under the user roots only,
    // as CurrentRowChanged accepts it for the user field and ignores it for the host.
    if ((request_.BehaviorOptions & sboOfferNone) && (!(request_.BehaviorOptions & sboUserAtHost) || userRoot))
        add(ObjectNone());
    if (request_.BehaviorOptions & sboOfferAny)
        add(ObjectAny());
}

void TforObjectSelectV2::AddObjectRow(TNode& root, TFWObjectV2& object)
{
    if (!IsShown(object))
        return;
    TObjectNodeData row = RowOf(object);
    const bool group = IsGroupKind(object.Kind);
    // The last argument marks a group that can be opened. An empty group gets a plain row, so it
    // has no expander that leads to nothing.
    model_->AddRow(&root, std::move(row), group && ObjectMemberCount(object) > 0);
}

void TforObjectSelectV2::FillKind(TFWObjectType kind, TNode& root)
{
    // Comes before the test for loaded users, so the users root still offers its pseudo-objects
    // while the users themselves are missing.
    AddPseudoRows(root);
    if (kind == fwoUSER) {
        if (!usersLoaded_)
            return;
        for (TFWUserV2* user : session_->GetObjectList().GetUsers().Found)
            AddObjectRow(root, *user);
        return;
    }
    // RefreshDisplay has run ApplyFilters for this kind just before. The pointer is set because a
    // root is made only for kinds that pass Shows.
    TFWObjectSortedList& filtered = containers_[kind]->Filtered;
    for (int i = 0; i < filtered.GetCount(); ++i)
        AddObjectRow(root, *filtered.GetItem(i));
}

// Rebuilds the tree from the current filters and restores the selection. The trigger matters only
// for opening the roots at the end. Errors are passed on after the lock, the wait window and the
// fill have been undone, and the method must not be entered again while it runs.
void TforObjectSelectV2::RefreshDisplay(QObject* trigger)
{
    assert(!refreshing_ && "a display context exists");
    // The context: the hidden objects, and the objects to select (the
    // request's pre-selection, then what is selected now).
    hiddenObjects_.clear();
    for (TFWObjectV2* object : request_.HiddenObjects)
        hiddenObjects_.insert(UpperCaseStr(object->GetDisplayName()));
    selectedObjects_.clear();
    auto select = [&](TFWObjectV2* object) {
        const std::string name = UpperCaseStr(object->GetDisplayName());
        // Names are kept once and in order, with the request's objects ahead of the rows selected
        // now, and in upper case so that the comparison ignores case.
        if (std::find(selectedObjects_.begin(), selectedObjects_.end(), name) == selectedObjects_.end())
            selectedObjects_.push_back(name);
    };
    for (TFWObjectV2* object : request_.Objects)
        select(object);
    // Has to be read before the model is cleared, since the indexes and nodes of the present
    // selection end there.
    for (const QModelIndex& index : vstObjectDB->selectionModel()->selectedRows())
        if (TFWObjectV2* object = model_->NodeOf(index)->Data.Object)
            select(object);
    refreshing_ = true;

    LockControls();
    IWaitForm* wait = session_->WaitForm();
    if (wait)
        wait->ShowWait(std::nullopt);
    // Tells the handler below whether BeginFill was reached, so that EndFill is called only for a
    // fill that was started.
    bool filling = false;
    try {
        // Filtering comes before the model is touched: if it throws, for instance on a bad
        // pattern, the old rows are still in place.
        for (TFWObjectType kind : kFilterOrder)
            if (Shows(kind))
                ApplyFilters(kind);
        model_->BeginFill();
        filling = true;
        model_->Clear();
        for (TFWObjectType kind : kFilterOrder)
            if (Shows(kind)) {
                TObjectNodeData root;
                root.Kind = kind;
                root.Name = Translator->TranslateText(kKindNames[kind]);
                root.ImageIndex = KindImageIndex(kind);
                // Tested after the filters have run, which may have loaded the users in the
                // meantime.
                if ((kind == fwoUSER && !usersLoaded_) || unread_[kind])
                    root.Value = Message(1707);
                model_->AddRoot(std::move(root));
            }
        for (TFWObjectType kind : kObjectKindOrder)
            if (TNode* root = model_->Root(kind))
                FillKind(kind, *root);
        model_->EndFill();
    } catch (...) {
        if (filling)
            model_->EndFill();
        if (wait)
            wait->HideWait(false);
        // Without this reset the assertion at the top would stop the next refresh after a failed
        // one.
        refreshing_ = false;
        UnlockControls();
        throw;
    }
    if (wait)
        wait->HideWait(false);

    // The pre-selection: in kind order, then the rows' order.
    const bool multi = request_.BehaviorOptions & sboMultiSelect;
    QItemSelectionModel* selection = vstObjectDB->selectionModel();
    selection->clear();
    QModelIndex first;
    int selected = 0;
    for (const auto& root : model_->Roots())
        for (const auto& row : root->Children) {
            if (selectedObjects_.empty())
                break;
            // Single selection ends at the first match. With multiple selection MaxCount is the
            // limit, so 2 lets at most two rows be preselected, and a negative value sets no
            // limit.
            if (!row->Data.Object || (!multi && first.isValid())
                || (multi && request_.MaxCount >= 0 && selected >= request_.MaxCount))
                continue;
            auto found = std::find(selectedObjects_.begin(), selectedObjects_.end(),
                                   UpperCaseStr(row->Data.Object->GetDisplayName()));
            if (found == selectedObjects_.end())
                continue;
            // A name is used up by its first match, so of two rows with equal names only the
            // earlier one is selected.
            selectedObjects_.erase(found);
            const QModelIndex index = model_->IndexOf(row.get());
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ++selected;
            if (!first.isValid())
                first = index;
        }
    if (first.isValid())
        selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    refreshing_ = false;
    UnlockControls();
    hiddenObjects_.clear();
    selectedObjects_.clear();
    // The pre-selection counts for one refresh. Later refreshes start from what is selected in the
    // tree at that time.
    request_.Objects.clear();

    // Roots are opened on the first display and on Apply, but not when nothing narrows the list.
    // Kind "<Any>" with "*" leaves them closed; kind "Hosts" with "*", or "<Any>" with "web*",
    // opens the roots that have rows.
    const bool everything = ChosenKind() == fwoANY && Trim(QStringToAnsi(eMainFilter->text())) == "*";
    if ((trigger == this || trigger == bApplyFilter) && !everything)
        for (const auto& root : model_->Roots())
            if (!root->Children.empty())
                vstObjectDB->expand(model_->IndexOf(root.get()));
    if (first.isValid())
        vstObjectDB->scrollTo(first);
}

void TforObjectSelectV2::RefreshFromControl(QObject* trigger)
{
    // A pattern the matcher cannot read: said, and the rows stay as they were.
    try {
        // Without a trigger the call counts as a click on Apply, so the matching roots are opened.
        RefreshDisplay(trigger ? trigger : bApplyFilter);
    } catch (const std::exception& error) {
        session_->ShowMessage(error.what(), 1, 0);
    }
}

void TforObjectSelectV2::SortClicked(int column)
{
    // A click on the column that is already sorted upwards turns the order round; another column,
    // or one sorted downwards, starts upwards.
    const Qt::SortOrder order = model_->SortColumn() == column && model_->SortOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    LockControls();
    model_->sort(column, order);
    UnlockControls();
    // The header moves its arrow by itself on a click; setting it here keeps it in agreement with
    // the order the model really uses.
    vstObjectDB->header()->setSortIndicator(column, order);
}

// True if there is something to confirm: several selected rows, whatever they are, or a current
// row that stands for an object. A kind root alone does not count.
bool TforObjectSelectV2::SingleRowTest() const
{
    const QModelIndex current = vstObjectDB->currentIndex();
    if (!current.isValid())
        return false;
    return vstObjectDB->selectionModel()->selectedRows().size() > 1 || model_->NodeOf(current)->Data.Object;
}

void TforObjectSelectV2::UpdateConfirmButton()
{
    if (request_.BehaviorOptions & sboFullEdition) {
        bOK->setEnabled(true);
        return;
    }
    bOK->setEnabled(SingleRowTest());
}

void TforObjectSelectV2::SelectionChanged()
{
    UpdateButtons();
    if (request_.BehaviorOptions & sboFullEdition)
        return;
    for (const QModelIndex& index : vstObjectDB->selectionModel()->selectedRows()) {
        const TNode* node = model_->NodeOf(index);
        // A row seen as a member inside an open group of kind fwoGROUP cannot be confirmed, and
        // one such row blocks the whole selection. Rows directly below a kind root pass, because
        // the root has no object.
        if (node->Parent && node->Parent->Data.Object && node->Parent->Data.Object->Kind == fwoGROUP) {
            bOK->setEnabled(false);
            return;
        }
    }
    bOK->setEnabled(true);
}

void TforObjectSelectV2::TreeClicked(const QModelIndex& index)
{
    const TNode* node = model_->NodeOf(index);
    if (node && !node->Parent && (request_.BehaviorOptions & sboMultiSelect) && !node->Children.empty()) {
        // A kind root with every row below it.
        QItemSelection rows(model_->IndexOf(node), model_->IndexOf(node));
        // A selection range must lie under one parent, so the children, from first to last, form a
        // second range beside that of the root. Select without Clear adds them to what is already
        // selected.
        rows.select(model_->IndexOf(node->Children.front().get()), model_->IndexOf(node->Children.back().get()));
        vstObjectDB->selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    UpdateConfirmButton();
}

// A double click on a kind root narrows the kind box to that kind. On an object it opens the
// editor in full edition, except for groups, and otherwise confirms the choice unless
// openOnDoubleClick_ is set.
void TforObjectSelectV2::TreeDoubleClicked(const QModelIndex& index)
{
    const TNode* node = model_->NodeOf(index);
    if (!node)
        return;
    if (!node->Parent) {
        const int item = cbObjectType->findData(int(node->Data.Kind));
        if (item >= 0 && item != cbObjectType->currentIndex()) {
            cbObjectType->setCurrentIndex(item);
            cbObjectTypeChange();
        }
        return;
    }
    if (node->Data.Object && fullEdition_) {
        if (!IsGroupKind(node->Data.Object->Kind) && (session_->GetSessionLevel() & kLevelModify))
            miModifyClick();
        return;
    }
    if (node->Data.Object && !openOnDoubleClick_)
        bOK->click();
}

// In the user and host mode the current row fills one of the two fields: users and user groups go
// to the user, other objects to the host, and "<Any>" to the side its root belongs to. Rows
// without an object change nothing.
void TforObjectSelectV2::CurrentRowChanged(const QModelIndex& current)
{
    UpdateButtons();
    if (!(request_.BehaviorOptions & sboUserAtHost))
        return;
    const TNode* node = model_->NodeOf(current);
    if (!node || !node->Parent || !node->Data.Object)
        return;
    TFWObjectV2* object = node->Data.Object;
    TFWObjectType rootKind = node->Parent->Data.Kind;
    // Climbs to the top because a member row has a group as its parent, and only the kind root
    // tells the user side from the host side.
    for (const TNode* above = node->Parent; above; above = above->Parent)
        rootKind = above->Data.Kind;
    const bool userRoot = rootKind == fwoUSER || rootKind == fwoUSERGROUP;
    if (object->Kind == fwoNONE && userRoot) {
        edUser->setText(Q(ObjectNone().GetName()));
    } else if (object->Kind == fwoUSER) {
        edUser->setText(Q(static_cast<TFWUserV2*>(object)->GetUid()));
    } else if (object->Kind == fwoUSERGROUP) {
        edUser->setText(Q(object->GetName()));
    } else if (object->Kind == fwoANY) {
        if (userRoot) {
            edUser->setText(Q(ObjectAny().GetName()));
        } else {
            edHost->setText(Q(ObjectAny().GetName()));
            // The host's address travels with the field as a property, which OperatorClick and
            // CollectSelection read back; the text alone could not identify the object.
            edHost->setProperty("object", QVariant::fromValue<void*>(&ObjectAny()));
            currentOperator_ = 0;
            ShowOperators();
        }
    } else if (object->Kind != fwoNONE) {
        edHost->setText(Q(object->GetName()));
        edHost->setProperty("object", QVariant::fromValue<void*>(object));
    }
}

void TforObjectSelectV2::ShowOperators()
{
    panOperators->setVisible(request_.Operators != 0);
    for (int i = 0; i < 4; ++i) {
        QToolButton* button = bOperators[size_t(i)];
        // Bit i of the request shows button i: the value 5 has bits 0 and 2 and shows "=" and "<".
        // An operator above 3 leaves the shown buttons unpressed.
        button->setVisible(request_.Operators & (1u << i));
        button->setChecked(i == currentOperator_);
    }
}

void TforObjectSelectV2::OperatorClick(int op)
{
    // Before a host has been set the property is missing and gives a null pointer, in which case
    // the clicked operator is taken as it is.
    auto* host = static_cast<TFWObjectV2*>(edHost->property("object").value<void*>());
    // The any-object as host takes "=" only; the buttons show the choice again
    // (a click toggles its button by itself).
    currentOperator_ = host && IsAnyObject(*host) ? 0 : op;
    ShowOperators();
}

// Closes with OK only if the choice is complete. Full edition returns nothing to choose and closes
// at once; otherwise a refused test simply leaves the window open without a message.
void TforObjectSelectV2::bOKClick()
{
    if (request_.BehaviorOptions & sboFullEdition) {
        done(mrOk);
        return;
    }
    if (!SingleRowTest())
        return;
    // Both fields must be filled in this mode, whatever is selected in the tree.
    if ((request_.BehaviorOptions & sboUserAtHost) && (edUser->text().isEmpty() || edHost->text().isEmpty()))
        return;
    // The current index is valid here because SingleRowTest has passed. It refuses a kind root as
    // the current row when edition was requested but the session may not modify.
    if (!(session_->GetSessionLevel() & kLevelModify) && (request_.BehaviorOptions & sboAllowEdition)
        && !model_->NodeOf(vstObjectDB->currentIndex())->Parent)
        return;
    done(mrOk);
}

// Writes the answer into the request, starting from an empty object list: the two fields in user
// and host mode, otherwise the objects of the selected rows.
void TforObjectSelectV2::CollectSelection()
{
    request_.Objects.clear();
    if (request_.BehaviorOptions & sboUserAtHost) {
        const std::string user = QStringToAnsi(edUser->text());
        // "<None>" is stored as an empty name, which showEvent turns back into "<None>", and
        // "<Any>" is stored as its word instead of the displayed name.
        request_.UserAtHost.Name = user == ObjectNone().GetName() ? std::string()
                                   : user == ObjectAny().GetName() ? ObjectAny().DisplayWord
                                                                     : user;
        auto* host = static_cast<TFWObjectV2*>(edHost->property("object").value<void*>());
        const std::string hostText = QStringToAnsi(edHost->text());
        // The stored object has priority; the text is consulted only when no object came with it.
        if (host)
            request_.UserAtHost.Object = host;
        else if (hostText == ObjectNone().GetName())
            request_.UserAtHost.Object = &ObjectNone();
        else if (hostText == ObjectAny().GetName())
            request_.UserAtHost.Object = &ObjectAny();
        if (host && IsAnyObject(*host))
            currentOperator_ = 0;
    } else {
        for (const TNode* row : SelectedNodes()) {
            TFWObjectV2* object = row->Data.Object;
            if (!object)
                continue;
            // With MaxCount 3 the fourth object brings message 237 and ends the loop, and the
            // first three stay in the answer. Here 0 or less means no limit.
            if (request_.MaxCount > 0 && int(request_.Objects.size()) + 1 > request_.MaxCount) {
                session_->ShowMessage(GlobalTranslationContainer().GetMessageFmt(237, {request_.MaxCount}), 2, 0);
                break;
            }
            // An object that merely means any, by flag or by name, is replaced by the shared
            // pseudo-object, and the operator returns to "=", as it does for an any-object as
            // host.
            if (IsAnyObject(*object)) {
                request_.Objects.push_back(&ObjectAny());
                currentOperator_ = 0;
            } else if (object->IsNone || object->Kind == fwoNONE) {
                request_.Objects.push_back(&ObjectNone());
            } else {
                request_.Objects.push_back(object);
            }
        }
    }
    // Only the four operators that have buttons are written back; with another value the request
    // keeps the one it came with.
    if (currentOperator_ >= 0 && currentOperator_ < 4)
        request_.Operator = uint8_t(currentOperator_);
}

bool TforObjectSelectV2::Execute()
{
    const int result = exec();
    // Other results, such as a cancelled window, mean that the caller has no answer to use.
    return result == mrOk || result == mrYes || result == mrAll || result == mrYesToAll;
}

void TforObjectSelectV2::showEvent(QShowEvent* event)
{
    // The setup is done at the first show only, so that hiding and showing the window again keeps
    // what the user has entered.
    if (!shown_) {
        Translator->Translate();
        // The captions belong to the model and not to a widget, so they are set again here after
        // the widgets are translated.
        TranslateColumns();
        if (request_.BehaviorOptions & sboUserAtHost) {
            edUser->setText(Q(request_.UserAtHost.Name.empty() ? ObjectNone().GetName()
                                                               : request_.UserAtHost.Name));
            if (TFWObjectV2* host = request_.UserAtHost.Object) {
                edHost->setText(Q(host->GetName()));
                edHost->setProperty("object", QVariant::fromValue<void*>(host));
            }
        }
        UpdateConfirmButton();
        // Giving the tree the focus also reaches eventFilter, which makes OK the default button in
        // selection mode.
        vstObjectDB->setFocus();
        shown_ = true;
    }
    TforBasic::showEvent(event);
}

void TforObjectSelectV2::TranslateColumns()
{
    auto tr = [this](const char* text) { return Q(Translator->TranslateText(text)); };
    // Both lists follow the column order. The marks column has an empty caption because it is
    // narrow, and explains itself by its hint instead.
    model_->SetColumnCaptions({tr("Objects"), tr("Values"), tr("Details"), QString(), tr("Comments")},
                              {QString(), QString(), QString(),
                               tr("This columns indicates wich objects are \"LocalFirst\""), QString()});
}

void TforObjectSelectV2::reject()
{
    // The editor's single button is also its cancel button, and closes with OK.
    if (request_.BehaviorOptions & sboFullEdition)
        done(mrOk);
    else
        TforBasic::reject();
}

bool TforObjectSelectV2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vstObjectDB) {
        const bool fullEdition = request_.BehaviorOptions & sboFullEdition;
        // In selection mode Enter confirms while the tree has the focus; once the focus leaves,
        // Enter applies the filter again.
        if (event->type() == QEvent::FocusIn && !fullEdition && !editorMode_) {
            bApplyFilter->setDefault(false);
            bOK->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            bOK->setDefault(false);
            bApplyFilter->setDefault(true);
        } else if (event->type() == QEvent::KeyRelease) {
            // Keys can move the current row or change the selection, so the buttons are revised
            // once the key is released.
            UpdateConfirmButton();
            UpdateButtons();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Delete) {
                miDeleteClick();
                // Returning true ends the handling here, so the tree does not act on the same key
                // as well.
                return true;
            }
            // Enter opens the editor only when the modify button is enabled; otherwise the key
            // takes its usual way through the tree and the default button.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editorMode_ && bModify->isEnabled()) {
                miModifyClick();
                return true;
            }
        }
    }
    return TforBasic::eventFilter(watched, event);
}
