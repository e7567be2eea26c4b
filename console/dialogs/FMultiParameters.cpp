/*
 * Edits the parameters of one entity, new or existing, or of several appliances at once, and can
 * collect appliance information before closing. Prepare, which must run before exec, copies the
 * entity into a working object; the first showing fills the page for its kind. Choosing another
 * kind in the bar stores the visible page, then switches object and page. OK runs Validate and
 * Apply, which writes the copy to the entity or keeps the copy as the result. In a multiple edit,
 * Propagate hands the touched fields to the listed appliances.
 */
#include "console/dialogs/FMultiParameters.h"

#include "console/dialogs/FDiagramPictures.h"
#include "console/dialogs/FGetInfos.h"

#include "console/project/OProject.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/network/OAddress.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/GX_Outlook.h"
#include "compo/ZelControls.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Marks what a multiple edit leaves alone; the legend's sample uses the same constant, so the two
// always match.
const QColor kNotModifiedColor(240, 240, 207);
// Prepare takes this off the window's width when it hides the bar: 640 + 120 = 760 goes back to
// 640.
constexpr int kOutlookWidth = 120;

// The items of a section follow this order of kinds (the reporting kinds after the topology).
constexpr uint8_t kKindOrder[] = {58, 52, 53, 54, 55, 56, 57, 11, 12, 13, 14, 15, 16, 17, 18, 50, 51, 48, 49, 43,
                                  44, 45, 46, 47, 0,  33, 1,  35, 2,  3,  4,  36, 5,  6,  7,  37, 8,  38, 9,  39,
                                  10, 34, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 40, 41, 42, 59};
// Older appliance models: never offered.
bool IsHiddenKind(int kind) { return kind <= 10 || kind == 33 || (kind >= 35 && kind <= 39) || kind == 58; }
// Kinds edited in a TCockpitStation. CopyFor and PageFor both ask here, so the station page and
// the station object go together.
bool IsStationKind(int kind) { return kind == 19 || kind == 20; }
// Kinds without an object or page of their own: CopyFor and PageFor keep the ones in use.
bool IsReportingKind(int kind) { return kind >= kKindCollector && kind <= kKindAutoreport; }

// The background of each category's section.
const QColor kSectionColors[5] = {QColor(255, 206, 206), QColor(214, 206, 255), QColor(227, 255, 206),
                                  QColor(206, 253, 255), QColor(255, 245, 206)};

// Attributes the attributes grid leaves out.
const char* const kHiddenAttributes[] = {"Model", "Branch", "CommandVersion", "ProtoVersion", "HA Status"};

std::string Message(int number) { return GlobalTranslationContainer().GetMessage(number); }
std::string Text(const QLineEdit* edit) { return QStringToAnsi(edit->text()); }
std::string Text(const QPlainTextEdit* memo) { return QStringToAnsi(memo->toPlainText()); }
// Turns each CR and each LF into a space, so a CR LF pair leaves two spaces and the length of the
// text stays the same.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

constexpr int kCaptionWidth = 130;

// The captions of a "General" page share one width, so that its fields line up.
QLabel* Caption(const char* text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(kCaptionWidth);
    return label;
}

// Adds a topology and, by recursion, everything below it. The ID goes into UserRole, where
// showEvent looks for the node to preselect and the selection handler reads the chosen one.
void AddTopologyNodes(QTreeWidgetItem* node, const TTopology& topology)
{
    node->setText(0, AnsiToQString(topology.Name));
    node->setData(0, Qt::UserRole, topology.ID);
    for (int i = 0; i < topology.Topologies().Count(); ++i)
        AddTopologyNodes(new QTreeWidgetItem(node), *topology.Topologies().GetTopology(i));
}

// The kinds whose items are appliances the console collects information of.
bool CollectingKind(uint8_t kind)
{
    // False for 10, 19 to 32, 34, 40 to 42 and 59. CollectsOnOK asks for the appliance category as
    // well.
    return kind <= 9 || (kind >= 11 && kind <= 18) || kind == 33 || (kind >= 35 && kind <= 39)
           || (kind >= 43 && kind <= 58);
}

} // namespace

TSingleLineMemo::TSingleLineMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // Tab moves to the next field instead of being typed into the text.
    setTabChangesFocus(true);
    setFixedHeight(54);
}

void TSingleLineMemo::keyPressEvent(QKeyEvent* event)
{
    // The key event stays accepted, so Enter neither breaks the line nor travels on to the dialog,
    // where it could press the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void TSingleLineMemo::insertFromMimeData(const QMimeData* source)
{
    // Pasted and dropped text comes through here and not through keyPressEvent, so its line breaks
    // have to be replaced separately.
    QString text = source->text();
    text.replace('\r', ' ').replace('\n', ' ');
    insertPlainText(text);
}

// Creates one working object per entity class. The pages edit these objects, never the caller's
// entity, which stays unchanged until Apply. The widgets are built empty; Prepare and the first
// showEvent give them their content.
TforMultiParameters::TforMultiParameters(TProject& project, bool mayCollectInfo, QWidget* owner)
    : TforBasic(owner)
    , project_(project)
    , mayCollectInfo_(mayCollectInfo)
    , generic_(std::make_unique<TEntity>(kKindNone, std::string()))
    , client_(std::make_unique<TClient>(std::string()))
    , station_(std::make_unique<TCockpitStation>(std::string()))
    , topology_(std::make_unique<TTopologyEntity>(std::string()))
    , pictures_(std::make_unique<TGXImages>())
{
    setObjectName("forMultiParameters");
    // The default look-up needs only the yes or no, so the address found is dropped. Validate
    // calls it through this member, which can be replaced.
    ResolvesHost = [](const std::string& host) {
        std::string address;
        return ResolveHostName(host, address);
    };
    setWindowTitle("Parameters");
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    obKinds = new TFEGXOutlookBar(ClientArea());
    obKinds->setObjectName("obKinds");
    obKinds->setFixedWidth(kOutlookWidth);
    ApplyOutlookBarStyle(obKinds);
    // The line edits and memos get the same filter in Prepare; it acts only in a multiple edit.
    obKinds->installEventFilter(this);
    layout->addWidget(obKinds);

    auto* right = new QVBoxLayout();
    layout->addLayout(right, 1);
    auto* title = new QWidget(ClientArea());
    title->setObjectName("panTitle");
    title->setAutoFillBackground(true);
    QPalette white = title->palette();
    white.setColor(QPalette::Window, Qt::white);
    title->setPalette(white);
    auto* titleLayout = new QHBoxLayout(title);
    imgKind = new QLabel(title);
    imgKind->setObjectName("imgKind");
    imgKind->setFixedSize(48, 48);
    titleLayout->addWidget(imgKind);
    auto* names = new QVBoxLayout();
    labName = new QLabel(title);
    labName->setObjectName("labName");
    QFont big = labName->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    labName->setFont(big);
    labKind = new QLabel(title);
    labKind->setObjectName("labKind");
    names->addWidget(labName);
    names->addWidget(labKind);
    titleLayout->addLayout(names, 1);
    right->addWidget(title);

    pcPages = new QStackedWidget(ClientArea());
    pcPages->setObjectName("pcPages");
    right->addWidget(pcPages, 1);
    BuildPages();

    panInfos = new QWidget(ClientArea());
    panInfos->setObjectName("panInfos");
    auto* infos = new QHBoxLayout(panInfos);
    infos->setContentsMargins(0, 0, 0, 0);
    imgConfState = new QLabel(panInfos);
    imgConfState->setObjectName("imgConfState");
    labConfState = new QLabel(panInfos);
    labConfState->setObjectName("labConfState");
    btUpdateInfos = new QPushButton("&Update infos", panInfos);
    btUpdateInfos->setObjectName("btUpdateInfos");
    btStopMonitoring = new QPushButton("&Stop configuration monitoring...", panInfos);
    btStopMonitoring->setObjectName("btStopMonitoring");
    btStopMonitoring->setToolTip("If you click here, the firewall state will be reset");
    connect(btUpdateInfos, &QPushButton::clicked, this, [this] { Collect(false); });
    connect(btStopMonitoring, &QPushButton::clicked, this, [this] { StopMonitoring(); });
    infos->addWidget(imgConfState);
    infos->addWidget(labConfState, 1);
    infos->addWidget(btStopMonitoring);
    infos->addWidget(btUpdateInfos);
    right->addWidget(panInfos);

    panLegend = new QWidget(ClientArea());
    panLegend->setObjectName("panLegend");
    auto* legend = new QHBoxLayout(panLegend);
    legend->setContentsMargins(0, 0, 0, 0);
    auto* sample = new QLabel(panLegend);
    sample->setFixedSize(24, 14);
    sample->setAutoFillBackground(true);
    QPalette samplePalette = sample->palette();
    samplePalette.setColor(QPalette::Window, kNotModifiedColor);
    sample->setPalette(samplePalette);
    sample->setFrameShape(QFrame::Box);
    legend->addWidget(sample);
    auto* legendText = new QLabel("not modified fields color (Double-click to disable them)", panLegend);
    legendText->setObjectName("labLegend");
    legend->addWidget(legendText, 1);
    right->addWidget(panLegend);
    resize(640 + kOutlookWidth, 520);

    // Connected last, because ItemClicked stores and shows pages that must exist by then.
    obKinds->OnItemClick = [this](QObject*, TGXOutlookItem*) { ItemClicked(); };
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
TforMultiParameters::~TforMultiParameters() = default;

// Builds the fields that the client, station, computer, network and hardware pages have in common.
// The parameter at is the index in Fields under which the caller stores the returned set.
TEntityFields TforMultiParameters::BuildGeneral(QWidget* page, size_t at)
{
    TEntityFields fields;
    fields.page = page;
    auto* layout = new QVBoxLayout(page);
    auto* nameForm = new QFormLayout();
    fields.edName = NewNamedEdit(page, "edName");
    nameForm->addRow(Caption("Name :", page), fields.edName);
    layout->addLayout(nameForm);
    // The connection fields sit in a widget of their own, so that FillPage can hide them together
    // and StorePage and Validate can ask whether they count.
    fields.panConnection = new QWidget(page);
    fields.panConnection->setObjectName("panConnection");
    auto* form = new QFormLayout(fields.panConnection);
    form->setContentsMargins(0, 0, 0, 0);
    auto* addressRow = new QHBoxLayout();
    fields.edAddress = NewNamedEdit(fields.panConnection, "edAddress");
    fields.btResolve = new QPushButton("Resolve", fields.panConnection);
    fields.btResolve->setObjectName("btResolve");
    addressRow->addWidget(fields.edAddress, 1);
    addressRow->addWidget(fields.btResolve);
    form->addRow(Caption("Address :", fields.panConnection), addressRow);
    fields.edLogin = NewNamedEdit(fields.panConnection, "edLogin");
    fields.edPassword = NewNamedEdit(fields.panConnection, "edPassword", true);
    fields.edConfirm = NewNamedEdit(fields.panConnection, "edConfirm", true);
    form->addRow(Caption("Login :", fields.panConnection), fields.edLogin);
    form->addRow(Caption("Password :", fields.panConnection), fields.edPassword);
    form->addRow(Caption("Confirm password :", fields.panConnection), fields.edConfirm);
    layout->addWidget(fields.panConnection);
    auto* commentForm = new QFormLayout();
    fields.memComment = new TSingleLineMemo(page);
    fields.memComment->setObjectName("memComment");
    commentForm->addRow(Caption("Comment :", page), fields.memComment);
    layout->addLayout(commentForm);
    layout->addStretch(1);
    // Captures the index and not the local fields, which is gone once this method has returned its
    // copy.
    connect(fields.btResolve, &QPushButton::clicked, this, [this, at] { Resolve(Fields[at]); });
    // textChanged also fires for setText, so the title follows when a page is filled as well as
    // when the user types.
    connect(fields.edName, &QLineEdit::textChanged, this, [this] { UpdateTitle(); });
    // Only the client page takes part in a multiple edit. textEdited fires for the user's typing
    // and not for setText, so filling the page touches nothing.
    if (at == ppClient)
        for (QLineEdit* edit : {fields.edName, fields.edAddress, fields.edLogin, fields.edPassword})
            connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
                if (!text.isEmpty())
                    MarkTouched(edit);
            });
    return fields;
}

// Adds the pages to the stack in the order of TParametersPage: client, the four from ppStation to
// ppHardware, note, topology. ShowKind uses the enum value as the stack index, so a page added
// elsewhere in the order would show the wrong sheet.
void TforMultiParameters::BuildPages()
{
    pcClient = new QTabWidget(pcPages);
    pcClient->setObjectName("pcClient");
    tsGeneral = new QWidget(pcClient);
    tsGeneral->setObjectName("tsGeneral");
    Fields[ppClient] = BuildGeneral(tsGeneral, ppClient);
    pcClient->addTab(tsGeneral, "General");

    tsAttributes = new QWidget(pcClient);
    tsAttributes->setObjectName("tsAttributes");
    auto* attributes = new QVBoxLayout(tsAttributes);
    tvAttributes = new QTreeWidget(tsAttributes);
    tvAttributes->setObjectName("tvAttributes");
    tvAttributes->setHeaderLabels({"Name", "Value"});
    tvAttributes->setRootIsDecorated(false);
    tvAttributes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ApplyGridStyle(tvAttributes);
    QFont bold = tvAttributes->headerItem()->font(0);
    bold.setBold(true);
    tvAttributes->headerItem()->setFont(0, bold);
    tvAttributes->setColumnWidth(0, 180);
    attributes->addWidget(tvAttributes);
    pcClient->addTab(tsAttributes, "Attributes");

    tsInformation = new QWidget(pcClient);
    tsInformation->setObjectName("tsInformation");
    auto* information = new QFormLayout(tsInformation);
    const auto infoEdit = [&](QLineEdit*& edit, const char* name, const char* caption) {
        edit = NewNamedEdit(tsInformation, name);
        information->addRow(caption, edit);
    };
    infoEdit(edLastName, "edLastName", "Last name");
    infoEdit(edFirstName, "edFirstName", "First name");
    infoEdit(edEmail, "edEmail", "E-Mail");
    infoEdit(edCompany, "edCompany", "Company");
    infoEdit(edLocation, "edLocation", "Address");
    infoEdit(edZipcode, "edZipcode", "Zip code");
    infoEdit(edCountry, "edCountry", "Country");
    infoEdit(edCity, "edCity", "City");
    pcClient->addTab(tsInformation, "Information");

    tsCustom = new QWidget(pcClient);
    tsCustom->setObjectName("tsCustom");
    auto* custom = new QFormLayout(tsCustom);
    for (size_t i = 0; i < edCustom.size(); ++i) {
        edCustom[i] = NewNamedEdit(tsCustom, ("edCustom" + std::to_string(i + 1)).c_str());
        custom->addRow(QString("Custom field %1").arg(i + 1), edCustom[i]);
    }
    pcClient->addTab(tsCustom, "Custom fields");

    tsSupervise = new QWidget(pcClient);
    tsSupervise->setObjectName("tsSupervise");
    auto* supervise = new QVBoxLayout(tsSupervise);
    cbValidBackup = new QCheckBox("Validate the configuration when a config backup is done", tsSupervise);
    cbValidBackup->setObjectName("cbValidBackup");
    supervise->addWidget(cbValidBackup);
    gbSupervisePassword = new QGroupBox(tsSupervise);
    gbSupervisePassword->setObjectName("gbSupervisePassword");
    auto* superviseForm = new QFormLayout(gbSupervisePassword);
    edSupervisePassword = NewNamedEdit(gbSupervisePassword, "edSupervisePassword", true);
    edSuperviseConfirm = NewNamedEdit(gbSupervisePassword, "edSuperviseConfirm", true);
    superviseForm->addRow("Supervise generation  password:", edSupervisePassword);
    superviseForm->addRow("Confirm password :", edSuperviseConfirm);
    supervise->addWidget(gbSupervisePassword);
    supervise->addStretch(1);
    pcClient->addTab(tsSupervise, "Supervise configuration");
    pcPages->addWidget(pcClient);
    // clicked fires for the user only, not for setChecked in FillClientPage. The value goes
    // straight into client_ because StorePage does not read the box, and clickedBoxes_ tells
    // Propagate that the user chose it.
    connect(cbValidBackup, &QCheckBox::clicked, this, [this](bool checked) {
        client_->SuperviseFirewallValidBackup = checked;
        clickedBoxes_.insert(cbValidBackup);
    });
    // Unchecking the group means no password of its own: object and both fields are emptied
    // together, so that the next StorePage cannot bring the old one back.
    connect(gbSupervisePassword, &QGroupBox::clicked, this, [this](bool checked) {
        if (!checked) {
            client_->SuperviseGenerationPassword.clear();
            edSupervisePassword->clear();
            edSuperviseConfirm->clear();
        }
    });
    connect(edSupervisePassword, &QLineEdit::textEdited, this, [this] { MarkTouched(edSupervisePassword); });

    for (int page = ppStation; page <= ppHardware; ++page) {
        auto* sheet = new QWidget(pcPages);
        sheet->setObjectName(QString("tsGeneral%1").arg(page));
        Fields[static_cast<size_t>(page)] = BuildGeneral(sheet, static_cast<size_t>(page));
        pcPages->addWidget(sheet);
    }

    auto* note = new QWidget(pcPages);
    note->setObjectName("tsNote");
    auto* noteForm = new QFormLayout(note);
    memNote = new TSingleLineMemo(note);
    memNote->setObjectName("memNote");
    // Replaces the 54 pixels that the memo's constructor sets.
    memNote->setFixedHeight(120);
    noteForm->addRow("Text :", memNote);
    pcPages->addWidget(note);

    auto* topology = new QWidget(pcPages);
    topology->setObjectName("tsTopology");
    auto* topologyLayout = new QVBoxLayout(topology);
    tvTopology = new QTreeWidget(topology);
    tvTopology->setObjectName("tvTopology");
    tvTopology->setHeaderHidden(true);
    topologyLayout->addWidget(tvTopology);
    pcPages->addWidget(topology);
    // The selection is stored at once, -1 standing for none, which is why StorePage and FillPage
    // have nothing to do for this page.
    connect(tvTopology, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = tvTopology->selectedItems();
        topology_->TopologyID = selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
        UpdateTitle();
    });
}

// Fills the bar with one section per category that has at least one kind both allowed and not
// hidden. It reads allowed_, so Prepare must have set that before.
void TforMultiParameters::BuildSections()
{
    obKinds->ClearSections();
    sectionCategories_.clear();
    pictures_->ImageSize = QSize(kKindPictureSize, kKindPictureSize);
    pictures_->Pictures.clear();
    // One picture for each kind, in order of number, so that a kind serves directly as its image
    // index below.
    for (int kind = 0; kind < kEntityKindCount; ++kind)
        pictures_->Pictures.push_back(KindPicture(kind, kKindPictureSize));
    obKinds->SetImages(pictures_.get());
    for (int category = 0; category < 5; ++category) {
        std::vector<uint8_t> kinds;
        for (uint8_t kind : kKindOrder)
            if (KindInSet(kind, allowed_) && KindInSet(kind, CategoryKinds[static_cast<size_t>(category)])
                && !IsHiddenKind(kind))
                kinds.push_back(kind);
        if (kinds.empty())
            continue;
        TGXOutlookItems* section = obKinds->AddSection();
        section->SetCaption(AnsiToQString(CategoryDisplayName(category)));
        section->Color = kSectionColors[category];
        // Empty categories are skipped, so a section's index is not its category. If category 0
        // offers nothing and category 1 does, section 0 shows category 1 and sectionCategories_[0]
        // is 1.
        sectionCategories_.push_back(category);
        for (uint8_t kind : kinds) {
            TGXOutlookItem* item = section->Add();
            item->SetCaption(AnsiToQString(KindDisplayName(kind)));
            item->SetImageIndex(kind);
            item->Tag = kind;
        }
    }
}

// Sets the window up for one call and must run before it is shown. With an entity, its own type
// decides and the parameter kind is ignored; without one, kind names what is to be created. In a
// multiple edit, entities lists the appliances that Propagate writes to.
void TforMultiParameters::Prepare(TEntity* entity, uint8_t kind, TKindSet allowedKinds, bool multiEdit,
                                  const std::vector<TClient*>* entities)
{
    entity_ = entity;
    kind_ = entity ? entity->ObjectType() : kind;
    allowed_ = allowedKinds;
    // The entity's own kind joins the set even when the caller left it out. A set holds one bit
    // per kind: kind 24 adds bit 24.
    if (kind_ != kKindNone && !KindInSet(kind_, allowed_))
        allowed_ |= TKindSet(1) << kind_;
    lastItems_.fill(0);
    BuildSections();
    if (kind_ != kKindNone)
        SelectKindItem(kind_);
    current_ = CopyFor(kind_);
    if (entity_)
        current_->Assign(*entity_);
    // Here, as in CloseQuery and Apply, the type is set separately after Assign; without an entity
    // this gives the new object its kind.
    current_->SetObjectType(kind_);
    page_ = PageFor(kind_);
    // With a single kind there is nothing to choose, so the bar goes and the window gives up its
    // width.
    if (KindCountInSet(allowed_) <= 1) {
        obKinds->hide();
        resize(width() - kOutlookWidth, height());
    }
    multiEdit_ = multiEdit;
    if (entities)
        entities_ = *entities;
    panLegend->setVisible(multiEdit_);
    if (multiEdit_) {
        // Only the colour and the untouched state are set here; the texts come later, when
        // showEvent fills the page.
        for (QLineEdit* edit : findChildren<QLineEdit*>())
            MarkUntouched(edit, false);
        for (TSingleLineMemo* memo : findChildren<TSingleLineMemo*>())
            MarkUntouched(memo, false);
        MarkUntouched(obKinds, false);
        MarkUntouched(tvTopology, false);
    }
    for (QWidget* field : findChildren<QLineEdit*>())
        field->installEventFilter(this);
    // A text edit receives its mouse events on its viewport, so the filter has to sit there;
    // eventFilter maps the viewport back to its memo.
    for (TSingleLineMemo* memo : findChildren<TSingleLineMemo*>())
        memo->viewport()->installEventFilter(this);
    // The disabled bar takes no mouse input for the first 100 ms, so a stray click, such as the
    // second of a double click that opened the window, cannot switch the kind. The timer is bound
    // to the window and does not fire after its destruction.
    obKinds->setEnabled(false);
    QTimer::singleShot(100, this, [this] { obKinds->setEnabled(true); });
}

// Hands the new object over to the caller, or null when there is no result or the edited entity
// itself is the result. Whichever working copy result_ points to is released, so the window's
// destructor no longer deletes it. Call it last, because the window has lost that copy afterwards.
std::unique_ptr<TEntity> TforMultiParameters::TakeCreated()
{
    if (!result_ || result_ == entity_)
        return nullptr;
    if (result_ == client_.get())
        return std::unique_ptr<TEntity>(client_.release());
    if (result_ == station_.get())
        return std::unique_ptr<TEntity>(station_.release());
    if (result_ == topology_.get())
        return std::unique_ptr<TEntity>(topology_.release());
    return std::move(generic_);
}

// Picks the working object for a kind. Kinds that share an object also share what was typed:
// switching between two appliance kinds keeps all fields, while going from an appliance to a
// station shows the station's own.
TEntity* TforMultiParameters::CopyFor(uint8_t kind)
{
    if (IsStationKind(kind))
        return station_.get();
    if (KindCategory(kind) == ecTavrik)
        return client_.get();
    if (kind == kKindTopology)
        return topology_.get();
    // In Prepare current_ can still be null; a reporting kind then falls through to the generic
    // object.
    if (IsReportingKind(kind) && current_)
        return current_;
    return generic_.get();
}

// Chooses the page for a kind and must fit CopyFor: ppClient is shown exactly for the category
// that is edited in client_.
TParametersPage TforMultiParameters::PageFor(uint8_t kind) const
{
    switch (KindCategory(kind)) {
    case ecTavrik:
        return ppClient;
    case ecComputer:
        return IsStationKind(kind) ? ppStation : ppComputer;
    case ecNetwork:
        return ppNetwork;
    case ecHardware:
        return ppHardware;
    default:
        // Reporting kinds stay on the page already shown; a kind that no rule covers gets the note
        // page.
        return kind == kKindNote ? ppNote : kind == kKindTopology ? ppTopology : IsReportingKind(kind) ? page_ : ppNote;
    }
}

void TforMultiParameters::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // The tree always gets a root item below, so this lets the set-up run for the first showing
    // only. A later showing must not refill the page over what the user typed.
    if (tvTopology->topLevelItemCount() > 0)
        return;
    panInfos->setVisible(mayCollectInfo_);
    // Tested here because the caller sets CollectInfos after construction. Calling an empty
    // std::function throws, so the buttons that lead to it stay disabled without one.
    btUpdateInfos->setEnabled(static_cast<bool>(CollectInfos));
    btStopMonitoring->setEnabled(static_cast<bool>(CollectInfos));
    auto* root = new QTreeWidgetItem(tvTopology);
    AddTopologyNodes(root, project_.Root());
    tvTopology->expandAll();
    // A negative TopologyID means that none is chosen, and nothing is preselected then. Selecting
    // a node runs the selection handler, which writes the same ID back.
    for (QTreeWidgetItemIterator it(tvTopology); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == topology_->TopologyID && topology_->TopologyID >= 0)
            tvTopology->setCurrentItem(*it);
    ShowKind(kind_);
}

// Switches to the object and page of a kind and fills the page from the object. Anything typed on
// the old page must have been stored before, as ItemClicked does, or it is lost.
void TforMultiParameters::ShowKind(uint8_t kind)
{
    kind_ = kind;
    current_ = CopyFor(kind);
    current_->SetObjectType(kind);
    const TParametersPage previous = page_;
    page_ = PageFor(kind);
    pcPages->setCurrentIndex(page_);
    FillPage();
    UpdateTitle();
    // The focus moves only when the page changed or nothing on it had the focus, so choosing
    // another kind on the same page leaves the user in the field he was in.
    if (page_ != previous || !isVisible() || pcPages->currentWidget()->focusWidget() == nullptr) {
        if (page_ == ppClient)
            pcClient->setCurrentWidget(tsGeneral);
        FocusFirstControl(page_ == ppClient ? tsGeneral : pcPages->currentWidget());
    }
}

// Brings the bar in line with a kind without storing or showing a page. A category without a
// section leaves the bar as it is.
void TforMultiParameters::SelectKindItem(uint8_t kind)
{
    const int category = KindCategory(kind);
    for (size_t s = 0; s < sectionCategories_.size(); ++s)
        if (sectionCategories_[s] == category) {
            obKinds->SetSelectedButton(static_cast<int>(s));
            TGXOutlookItems* section = obKinds->GetSection(static_cast<int>(s));
            // Item 0 stays selected when the section does not offer the kind.
            int item = 0;
            for (int i = 0; i < section->Count(); ++i)
                if (section->GetItem(i)->Tag == kind)
                    item = i;
            obKinds->SetSelectedItem(item);
        }
}

// Chooses a kind as a click in the bar would, including the storing of the page. False when no
// section offers the kind; nothing has changed then.
bool TforMultiParameters::ClickKind(uint8_t kind)
{
    for (int s = 0; s < obKinds->SectionCount(); ++s) {
        TGXOutlookItems* section = obKinds->GetSection(s);
        for (int i = 0; i < section->Count(); ++i)
            if (section->GetItem(i)->Tag == kind) {
                obKinds->SetSelectedButton(s);
                obKinds->SetSelectedItem(i);
                ItemClicked();
                return true;
            }
    }
    return false;
}

void TforMultiParameters::ItemClicked()
{
    const int button = obKinds->SelectedButton();
    if (button < 0 || button >= static_cast<int>(sectionCategories_.size()))
        return;
    const size_t category = static_cast<size_t>(sectionCategories_[static_cast<size_t>(button)]);
    // A section opened without a selection gets back the item last used in its category, which is
    // item 0 at first.
    if (obKinds->SelectedItem() < 0) {
        obKinds->SetSelectedItem(lastItems_[category]);
        return;
    }
    lastItems_[category] = obKinds->SelectedItem();
    if (multiEdit_) {
        // A double click puts the bar back to untouched in eventFilter, but the click it also
        // causes arrives here. The flag swallows that one click, which would otherwise mark the
        // bar as touched again.
        if (barDoubleClicked_)
            barDoubleClicked_ = false;
        else
            MarkTouched(obKinds);
    }
    // Must come before ShowKind, which replaces current_ and page_, the two that StorePage works
    // with.
    StorePage();
    ShowKind(static_cast<uint8_t>(obKinds->GetSection(button)->GetItem(obKinds->SelectedItem())->Tag));
}

// Copies the working object into the visible page, the reverse of StorePage.
void TforMultiParameters::FillPage()
{
    if (page_ == ppClient) {
        FillClientPage();
        return;
    }
    if (page_ == ppNote) {
        // A note keeps the line breaks it already has, whereas the comments of the other pages are
        // flattened by OneLine.
        memNote->setPlainText(AnsiToQString(current_->Description));
        return;
    }
    if (page_ == ppTopology)
        return;
    TEntityFields& fields = Fields[page_];
    fields.edName->setText(AnsiToQString(current_->Name()));
    fields.memComment->setPlainText(AnsiToQString(OneLine(current_->Description)));
    // The Internet has no address or login: its comment comes first.
    const bool internet = kind_ == 24;
    fields.panConnection->setVisible(!internet);
    if (!internet) {
        fields.edAddress->setText(AnsiToQString(current_->Address()));
        fields.edLogin->setText(AnsiToQString(current_->Login()));
        fields.edPassword->setText(AnsiToQString(current_->Password()));
        // An entity holds no confirmation, so the typed one is kept in confirm_ across kind
        // changes. While it is empty the password stands in, and an unedited entity passes the
        // comparison in Validate.
        fields.edConfirm->setText(AnsiToQString(confirm_.empty() ? current_->Password() : confirm_));
    }
}

// Fills all tabs of an appliance and decides which of them are shown. It runs again after a
// collection, which may have changed the attributes, the version and the supervision state.
void TforMultiParameters::FillClientPage()
{
    TEntityFields& fields = Fields[ppClient];
    fields.edName->setText(AnsiToQString(client_->Name()));
    fields.edAddress->setText(AnsiToQString(client_->Address()));
    fields.edLogin->setText(AnsiToQString(client_->Login()));
    fields.edPassword->setText(AnsiToQString(client_->Password()));
    fields.edConfirm->setText(AnsiToQString(confirm_.empty() ? client_->Password() : confirm_));
    fields.memComment->setPlainText(AnsiToQString(OneLine(client_->Description)));
    edLastName->setText(AnsiToQString(client_->Lastname));
    edFirstName->setText(AnsiToQString(client_->FirstName));
    edEmail->setText(AnsiToQString(client_->Email));
    edCompany->setText(AnsiToQString(client_->Company));
    edLocation->setText(AnsiToQString(client_->Location));
    edZipcode->setText(AnsiToQString(client_->Zipcode));
    edCountry->setText(AnsiToQString(client_->Country));
    edCity->setText(AnsiToQString(client_->City));
    for (size_t i = 0; i < edCustom.size(); ++i)
        edCustom[i]->setText(AnsiToQString(client_->Custom[i]));
    edSupervisePassword->setText(AnsiToQString(client_->SuperviseGenerationPassword));
    edSuperviseConfirm->setText(AnsiToQString(client_->SuperviseGenerationPassword));
    // With type 2 each appliance must have its password, so the group cannot be switched off. With
    // the other types the check mark tells whether this appliance has one.
    const bool onePerFirewall = project_.SuperviceConfigPasswordType == 2;
    gbSupervisePassword->setTitle(AnsiToQString(Message(onePerFirewall ? 2261 : 2262)));
    gbSupervisePassword->setCheckable(!onePerFirewall);
    if (!onePerFirewall)
        gbSupervisePassword->setChecked(!client_->SuperviseGenerationPassword.empty());
    cbValidBackup->setChecked(client_->SuperviseFirewallValidBackup);

    // Clearing deletes the old rows; the tree owns the new ones through the parent given to them.
    tvAttributes->clear();
    const TAttributList& attributes = client_->Attributs();
    for (int i = 0; i < attributes.Count(); ++i) {
        const TAttribut& attribute = *attributes.GetItem(i);
        if (std::any_of(std::begin(kHiddenAttributes), std::end(kHiddenAttributes),
                        [&](const char* hidden) { return SameText(Trim(attribute.Name), hidden); }))
            continue;
        // A CurrentPartition of None is listed as Main; other attributes show their value
        // unchanged.
        const std::string value
            = SameText(attribute.Name, "CurrentPartition") && SameText(attribute.Value, "None") ? "Main" : attribute.Value;
        new QTreeWidgetItem(tvAttributes, {AnsiToQString(attribute.Name), AnsiToQString(value)});
    }

    const bool supervision = project_.SuperviceConfigState;
    // The state belongs to one appliance, so a multiple edit shows none.
    const bool stateShown = supervision && client_->GetCommandVersion() >= 5 && !multiEdit_;
    imgConfState->setVisible(stateShown);
    labConfState->setVisible(stateShown);
    if (stateShown) {
        // The date is tested first: with a negative one the message is 2257, whatever the list of
        // modified files holds. The picture below follows from the message.
        const int message = client_->SuperviseFirewallCheckDate < 0 ? 2257 : client_->ModifiedFilesEmpty() ? 2258 : 2234;
        const QStyle::StandardPixmap picture = message == 2257   ? QStyle::SP_MessageBoxQuestion
                                               : message == 2258 ? QStyle::SP_DialogApplyButton
                                                                 : QStyle::SP_MessageBoxWarning;
        imgConfState->setPixmap(style()->standardIcon(picture).pixmap(16, 16));
        labConfState->setText(AnsiToQString(Message(message)));
    }
    // A multiple edit shows the tab whatever the version of the working copy. Validate and
    // Propagate ask for this visibility before they use the tab's fields.
    pcClient->setTabVisible(pcClient->indexOf(tsSupervise),
                            supervision && (client_->GetCommandVersion() > 4 || multiEdit_));
    pcClient->setTabVisible(pcClient->indexOf(tsAttributes), !multiEdit_);
}

// Copies the visible page into the working object. It must run before anything reads that object,
// so Validate and ItemClicked both start their work with it.
void TforMultiParameters::StorePage()
{
    if (page_ == ppNote) {
        current_->Description = Trim(Text(memNote));
        return;
    }
    if (page_ == ppTopology || !current_)
        return;
    TEntityFields& fields = Fields[page_];
    const bool client = page_ == ppClient;
    current_->SetName(Trim(Text(fields.edName)));
    current_->Description = OneLine(Text(fields.memComment));
    // isVisibleTo asks only whether the panel itself is hidden on its page, so the answer holds
    // even while the page is not on screen. A hidden panel leaves the object's address, login and
    // password alone.
    if (fields.panConnection->isVisibleTo(fields.page) || client) {
        current_->SetAddress(Trim(Text(fields.edAddress)));
        // Spaces around an appliance's login and password are kept as typed; for the other
        // entities they are cut off.
        current_->SetLogin(client ? Text(fields.edLogin) : Trim(Text(fields.edLogin)));
        current_->SetPassword(client ? Text(fields.edPassword) : Trim(Text(fields.edPassword)));
        confirm_ = Text(fields.edConfirm);
    }
    if (!client)
        return;
    client_->Lastname = Trim(Text(edLastName));
    client_->FirstName = Trim(Text(edFirstName));
    client_->Email = Trim(Text(edEmail));
    client_->Company = Trim(Text(edCompany));
    client_->Location = Trim(Text(edLocation));
    client_->Zipcode = Trim(Text(edZipcode));
    client_->Country = Trim(Text(edCountry));
    client_->City = Trim(Text(edCity));
    for (size_t i = 0; i < edCustom.size(); ++i)
        client_->Custom[i] = Text(edCustom[i]);
    client_->SuperviseGenerationPassword = Text(edSupervisePassword);
}

// Shows name, kind and picture of what is being edited. A note has a fixed text, a topology shows
// its path, or its name when the path is empty, and message 1339 stands in for a missing name.
void TforMultiParameters::UpdateTitle()
{
    std::string name;
    if (kind_ == kKindNote) {
        name = Message(1304);
    } else if (kind_ == kKindTopology) {
        const TTopology* topology = topology_->TopologyID >= 0 ? project_.FindTopology(topology_->TopologyID) : nullptr;
        name = !topology ? Message(1339) : topology->GetPath().empty() ? topology->Name : topology->GetPath();
    } else {
        const bool fieldsShown = page_ <= ppHardware;
        // Read from the field, because the object gets the typed name only when the page is
        // stored.
        name = Trim(fieldsShown ? Text(Fields[page_].edName) : current_->Name());
        if (name.empty())
            name = Message(1339);
    }
    labName->setText(AnsiToQString(name));
    labKind->setText(AnsiToQString(KindDisplayName(kind_)));
    imgKind->setPixmap(KindPicture(kind_, kKindPictureSize));
}

// Looks up the entered name as a host and puts the result into the address field. An empty name
// changes nothing, while a failed look-up empties the address.
void TforMultiParameters::Resolve(TEntityFields& fields)
{
    const std::string host = Trim(Text(fields.edName));
    if (host.empty())
        return;
    std::string address;
    fields.edAddress->setText(ResolveHostName(host, address) ? AnsiToQString(address) : QString());
}

bool TforMultiParameters::ValidateFails(int message, QWidget* page, QWidget* focus)
{
    return ValidateFails(Message(message), page, focus);
}

// Reports an invalid entry and always returns false, so that a check can return its result
// directly. The tab is switched first, since a field on a hidden tab cannot take the focus; the
// message comes last, and closing it leaves the user in the field.
bool TforMultiParameters::ValidateFails(const std::string& text, QWidget* page, QWidget* focus)
{
    if (page == tsGeneral || page == tsSupervise)
        pcClient->setCurrentWidget(page);
    if (focus)
        focus->setFocus();
    ZelShowMessage(text, kMessageError);
    return false;
}

bool TforMultiParameters::SuperviseRequiresPassword() const
{
    // The type is tested first because a group box that is not checkable reports itself as
    // unchecked.
    return project_.SuperviceConfigPasswordType == 2 || gbSupervisePassword->isChecked();
}

// Stores the page, then checks it and stops at the first failure with a message. With a bad
// address and an empty password, for example, only the address is reported.
bool TforMultiParameters::Validate()
{
    StorePage();
    if (current_ == client_.get()) {
        TEntityFields& fields = Fields[ppClient];
        // In a multiple edit an untouched field may be empty, since Propagate does not copy it.
        // Once touched, it has to hold something.
        const auto empty = [&](QLineEdit* edit) { return Trim(Text(edit)).empty() && !(multiEdit_ && !IsTouched(edit)); };
        const std::pair<QLineEdit*, int> required[] = {
            {fields.edName, 1241}, {fields.edAddress, 97}, {fields.edLogin, 1242}, {fields.edPassword, 655}};
        for (const auto& [edit, message] : required) {
            if (empty(edit))
                return ValidateFails(message, tsGeneral, edit);
            const std::string address = Trim(Text(edit));
            // An untouched address in a multiple edit is not checked, for the same reason.
            if (edit == fields.edAddress && !address.empty() && (!multiEdit_ || IsTouched(edit))
                && !IsApplianceAddress(address, ResolvesHost))
                return ValidateFails(Format(TranslateResourceString("The address %s is not valid."), {address}),
                                     tsGeneral, edit);
        }
        if (fields.edPassword->text() != fields.edConfirm->text())
            return ValidateFails(1240, tsGeneral, fields.edConfirm);
        // Only a sub-page the user can see can hold the password it asks for.
        const bool superviseShown = pcClient->isTabVisible(pcClient->indexOf(tsSupervise));
        if (project_.SuperviceConfigState && superviseShown && SuperviseRequiresPassword()) {
            // Several appliances may be edited without entering a password; the comparison below
            // still applies, and two empty fields pass it.
            if (!multiEdit_ && edSupervisePassword->text().isEmpty())
                return ValidateFails(2259, tsSupervise, edSupervisePassword);
            if (edSupervisePassword->text() != edSuperviseConfirm->text())
                return ValidateFails(1240, tsSupervise, edSuperviseConfirm);
        }
        return true;
    }
    if (current_ == topology_.get()) {
        // The page allows an empty selection, but OK needs a topology.
        if (tvTopology->selectedItems().isEmpty())
            return ValidateFails(1236, nullptr, nullptr);
        return true;
    }
    if (kind_ == kKindNote || kind_ == kKindTopology)
        return true;
    if (current_->Name().empty())
        return ValidateFails(1241, nullptr, nullptr);
    // The Internet hides its connection panel, so its leftover password fields are not compared.
    if (page_ <= ppHardware && Fields[page_].panConnection->isVisibleTo(Fields[page_].page)
        && Fields[page_].edPassword->text() != Fields[page_].edConfirm->text())
        return ValidateFails(1240, nullptr, nullptr);
    return true;
}

bool TforMultiParameters::CloseQuery(int result)
{
    if (result != QDialog::Accepted) {
        // before_ exists only when an earlier OK had already written to the appliance and the
        // window stayed open. Cancel then puts back its values, its type and the project's
        // modified flag.
        if (before_) {
            entity_->Assign(*before_);
            entity_->SetObjectType(before_->ObjectType());
            project_.SetModified(modifiedBefore_);
            before_.reset();
            result_ = nullptr;
        }
        return TforBasic::CloseQuery(result);
    }
    if (!Validate())
        return false;
    // Taken once, at the first OK that passes the checks; a second OK would otherwise save values
    // that were already edited. Only an appliance needs it, because only for one can the window
    // stay open after Apply.
    if (!before_ && dynamic_cast<TClient*>(entity_) != nullptr) {
        before_ = std::make_unique<TClient>(std::string());
        before_->Assign(*entity_);
        before_->SetObjectType(entity_->ObjectType());
        modifiedBefore_ = project_.Modified();
    }
    // Apply comes before CollectsOnOK, which relies on the result_ and connectionChanged_ that it
    // sets.
    Apply();
    if (!CollectsOnOK())
        return true;
    const bool collected = Collect(true);
    // The collection worked on client_, so a second Apply carries what it found to the result.
    // This happens after a failure too, when the false returned keeps the window open.
    Apply();
    return collected;
}

// A new appliance, or one whose address, login or password changed, is
// collected before the window closes; a failed collection keeps it open once.
bool TforMultiParameters::CollectsOnOK() const
{
    // The cast gives null both for other entities and for a missing result, and neither is
    // collected.
    const auto* client = dynamic_cast<const TClient*>(result_);
    if (!mayCollectInfo_ || !CollectInfos || !client)
        return false;
    if (!CollectingKind(client->ObjectType()) || KindCategory(client->ObjectType()) != ecTavrik)
        return false;
    // An appliance missing from the project's list is new and needs one collection. After that,
    // only a changed address, login or password asks for another, so pressing OK again after a
    // failure closes the window.
    return (!collected_ && project_.Clients().IndexOf(client) < 0) || connectionChanged_;
}

// Checks that the passwords can be written into a command before a run starts. The helpers are
// called for the exception they throw on a bad value; their results are not used.
bool TforMultiParameters::CommandValuesValid()
{
    // The supervision password is sent only while the project supervises configurations.
    const bool supervised = project_.SuperviceConfigState;
    const std::pair<QLineEdit*, std::function<void()>> values[] = {
        {Fields[ppClient].edPassword, [&] { CheckedCommandField("Password", client_->Password()); }},
        {edSupervisePassword,
         [&] {
             if (supervised)
                 QuoteCommandField("Supervision password", client_->SuperviseGenerationPassword);
         }},
    };
    for (const auto& [field, check] : values) {
        try {
            check();
        } catch (const ECommandValueError& e) {
            // The tab has to change before the focus, as the field may be on the hidden one.
            pcClient->setCurrentWidget(field == edSupervisePassword ? tsSupervise : tsGeneral);
            field->setFocus();
            ZelShowMessage(e.what(), kMessageError);
            return false;
        }
    }
    return true;
}

// Collects the information of the working copy, not of the caller's entity, so Cancel can still
// drop the result. False when an entry is invalid or the run failed.
bool TforMultiParameters::Collect(bool fromOK)
{
    if (!Validate() || !CommandValuesValid())
        return false;
    // Noted before the run, so that Apply can tell whether a new appliance's connection fields
    // were changed after it.
    collectedWith_ = {client_->Address(), client_->Login(), client_->Password()};
    const bool succeeded = CollectInfos({client_.get()}, false);
    // A failed run started by OK counts as done, which lets the next OK close the window. After a
    // failed run from the button, OK still collects a new appliance.
    collected_ = succeeded || fromOK;
    ShowCollected();
    return succeeded;
}

// Runs a collection that resets the supervision. A single edit passes the working copy; a multiple
// edit passes the listed appliances themselves, leaving out those with command version 4 or lower.
void TforMultiParameters::StopMonitoring()
{
    if (!Validate() || !CommandValuesValid())
        return;
    std::vector<TClient*> clients;
    if (!multiEdit_)
        clients.push_back(client_.get());
    else if (current_ == client_.get())
        for (TClient* client : entities_)
            if (client->GetCommandVersion() > 4)
                clients.push_back(client);
    CollectInfos(clients, true);
    ShowCollected();
}

// Brings bar, page and title up to date after a run. The kind is read back from client_, since the
// run may have changed it.
void TforMultiParameters::ShowCollected()
{
    if (current_ != client_.get())
        return;
    kind_ = client_->ObjectType();
    SelectKindItem(kind_);
    FillPage();
    UpdateTitle();
}

void TforMultiParameters::Apply()
{
    // Only an entity of the same class can take the values over. Without an entity, or when the
    // chosen kind needs another class, the working copy itself becomes the result.
    if (entity_ && typeid(*entity_) == typeid(*current_)) {
        const bool changed = entity_->Name() != current_->Name() || entity_->Description != current_->Description
                             || entity_->Address() != current_->Address() || entity_->Email != current_->Email
                             || entity_->ObjectType() != current_->ObjectType() || entity_->Enabled != current_->Enabled
                             || entity_->Login() != current_->Login() || entity_->Password() != current_->Password();
        if (changed)
            project_.SetModified(true);
        // Must be worked out before Assign, after which both sides are equal. That is also why the
        // second Apply in CloseQuery normally clears it.
        connectionChanged_ = mayCollectInfo_ && (entity_->Address() != current_->Address()
                                                 || entity_->Login() != current_->Login()
                                                 || entity_->Password() != current_->Password());
        entity_->Assign(*current_);
        entity_->SetObjectType(current_->ObjectType());
        result_ = entity_;
    } else {
        // A new appliance whose connection fields were mended after a collection was tried.
        connectionChanged_ = mayCollectInfo_ && collectedWith_
                             && *collectedWith_ != std::array<std::string, 3>{current_->Address(), current_->Login(),
                                                                              current_->Password()};
        // The window still owns this object until TakeCreated hands it over.
        result_ = current_;
    }
    Propagate();
}

// Copies the touched values to each listed appliance in a multiple edit. If only the login was
// touched, every appliance gets that login and keeps its own name, address and password.
void TforMultiParameters::Propagate()
{
    if (!multiEdit_)
        return;
    const TEntityFields& fields = Fields[ppClient];
    const bool superviseShown = pcClient->isTabVisible(pcClient->indexOf(tsSupervise));
    for (TClient* client : entities_) {
        // The kind is handed on whatever class is being edited; the fields below only make sense
        // when the client page's object is the current one.
        if (IsTouched(obKinds))
            client->SetObjectType(kind_);
        if (current_ != client_.get())
            continue;
        // Runs the assignment only for a touched field, so untouched ones keep their different
        // values from appliance to appliance.
        const auto copy = [&](const QWidget* field, const std::function<void()>& assign) {
            if (IsTouched(field))
                assign();
        };
        copy(fields.edName, [&] { client->SetName(client_->Name()); });
        copy(fields.edAddress, [&] { client->SetAddress(client_->Address()); });
        copy(fields.edLogin, [&] { client->SetLogin(client_->Login()); });
        copy(fields.edPassword, [&] { client->SetPassword(client_->Password()); });
        copy(fields.memComment, [&] { client->Description = Trim(OneLine(client_->Description)); });
        copy(edCompany, [&] { client->Company = client_->Company; });
        copy(edLocation, [&] { client->Location = client_->Location; });
        copy(edZipcode, [&] { client->Zipcode = client_->Zipcode; });
        copy(edCity, [&] { client->City = client_->City; });
        copy(edCountry, [&] { client->Country = client_->Country; });
        copy(edLastName, [&] { client->Lastname = client_->Lastname; });
        copy(edFirstName, [&] { client->FirstName = client_->FirstName; });
        copy(edEmail, [&] { client->Email = client_->Email; });
        for (size_t i = 0; i < edCustom.size(); ++i)
            copy(edCustom[i], [&] { client->Custom[i] = client_->Custom[i]; });
        if (superviseShown && IsTouched(edSupervisePassword))
            client->SuperviseGenerationPassword = client_->SuperviseGenerationPassword;
        // A check box is not coloured or tracked as untouched, so a click by the user is what
        // counts, even if it ends on the old value.
        if (superviseShown && clickedBoxes_.contains(cbValidBackup))
            client->SuperviseFirewallValidBackup = client_->SuperviseFirewallValidBackup;
    }
}

// Records that a field is to be left alone and colours it; with clear, its text goes as well. The
// bar keeps its selection and has its own colour calls.
void TforMultiParameters::MarkUntouched(QWidget* field, bool clear)
{
    untouched_.insert(field);
    if (field == obKinds) {
        // Dark texts: the bar's white ones cannot be read on the light colour.
        obKinds->SetColor(kNotModifiedColor);
        obKinds->SetItemTextColors(Qt::black, Qt::black, QColor(0, 0, 160), Qt::gray);
        return;
    }
    QPalette palette = field->palette();
    // Line edits and memos paint their background with Base, other widgets with Window, so both
    // are set.
    palette.setColor(QPalette::Base, kNotModifiedColor);
    palette.setColor(QPalette::Window, kNotModifiedColor);
    field->setPalette(palette);
    if (clear) {
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->clear();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            memo->clear();
    }
}

void TforMultiParameters::MarkTouched(QWidget* field)
{
    // Nothing to do for a field that is already touched. In a single edit the set is empty, so the
    // calls from the typing handlers end here.
    if (!untouched_.erase(field))
        return;
    // An empty palette makes the field inherit its colours again; the bar gets its normal style
    // back instead.
    if (field == obKinds)
        ApplyOutlookBarStyle(obKinds);
    else
        field->setPalette(QPalette());
}

// Lets the mouse decide in a multiple edit which fields count: a press touches a field, a double
// click gives it up again. The event is always passed on, so the cursor is placed as usual.
bool TforMultiParameters::eventFilter(QObject* watched, QEvent* event)
{
    if (!multiEdit_ || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
        return TforBasic::eventFilter(watched, event);
    auto* field = qobject_cast<QWidget*>(watched);
    // A click in a memo arrives from its viewport, whose parent is the memo that untouched_ knows.
    if (auto* memo = field ? qobject_cast<TSingleLineMemo*>(field->parentWidget()) : nullptr)
        field = memo;
    if (!field)
        return TforBasic::eventFilter(watched, event);
    // A double click starts with an ordinary press, which touches the field; this second event
    // then clears it and marks it untouched. The bar only gets its flag and its colour, as it has
    // no text to clear.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (field == obKinds)
            barDoubleClicked_ = true;
        MarkUntouched(field, field != obKinds);
    } else if (field != obKinds) {
        MarkTouched(field);
    }
    return TforBasic::eventFilter(watched, event);
}

// Runs the window modally and returns the edited entity, or an empty result after Cancel. For a
// new entity, Created owns the object that Entity points to, so the caller must keep Created for
// as long as it uses Entity.
TParametersResult EditClientParameters(TProject& project, bool mayCollectInfo, TEntity* entity, uint8_t kind,
                                       TKindSet allowedKinds, bool multiEdit, const std::vector<TClient*>* entities,
                                       QWidget* owner, const TGetInfosEnvironment* collection)
{
    TforMultiParameters window(project, mayCollectInfo, owner);
    // Without a collection environment CollectInfos stays empty, which disables both buttons and
    // the run on OK. Capturing by reference is fine, since the function is only called while exec
    // runs in this scope.
    if (mayCollectInfo && collection)
        window.CollectInfos = [&](const std::vector<TClient*>& clients, bool resetSupervision) {
            return RunGetInfos(*collection, clients, false, resetSupervision, &window);
        };
    window.Prepare(entity, kind, allowedKinds, multiEdit, entities);
    TParametersResult result;
    if (window.exec() != QDialog::Accepted)
        return result;
    result.Entity = window.Result();
    // The created object has to be taken before the window goes out of scope, because its
    // destructor deletes the working copies it still owns.
    result.Created = window.TakeCreated();
    return result;
}
