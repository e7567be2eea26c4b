/*
 * Edits one IPSec VPN slot in a dialog with a tree of tunnels, proposals and policies beside a
 * stack of shared pages. The slot text is parsed into two copies: working_, which the pages read
 * and write, and loaded_, kept for telling whether something changed. The Show methods copy a
 * section of working_ into the widgets and the Commit methods check the widgets and write them
 * back, so an edit stays in the widgets until its page is committed. The slot's text and name must
 * be set before Prepare, and Prepare must succeed before the form runs. OK commits the selected
 * page, checks the whole slot, then sends the static keys and the slot text.
 */
#include "firewall/modules/Vpn/src/FVPNDyn.h"
#include "firewall/modules/Vpn/src/FPSK.h"
#include "firewall/modules/Vpn/src/FVPNDynLocal.h"
#include "firewall/modules/Vpn/src/FVPNCert.h"
#include "firewall/modules/Vpn/src/FVPNSelectCert.h"

#include "firewall/modules/Vpn/src/FVPNSlotProp.h"
#include "firewall/modules/Vpn/src/FVPNWiz.h"
#include "firewall/modules/Vpn/src/VpnLocalNames.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SilentSection.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/AddressLiterals.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZELKeyButton.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Diffie-Hellman group numbers in the order of the combo box entries, so an entry's place converts
// to a group and back: place 3 is group 14. Groups 14, 15 and 16 must stay last, because Prepare
// takes the last three entries out of the boxes for command versions below 7.
constexpr std::array<int, 6> kKeyGroups{1, 2, 5, 14, 15, 16};
// The words stored in the slot. An entry's place in cbCheckmode is its place here, and the place
// is what CommitTunnelPage reads back, so both must keep the same order.
constexpr std::array<const char*, 4> kCheckModes{"Strict", "Claim", "Exact", "Obey"};
// Stored words in the order of the entries of cbDpdMode. Place 3, "manual", is the one for which
// cbDpdModeChange shows the delay, retry and failure fields.
constexpr std::array<const char*, 4> kDpdModes{"passive", "low", "high", "manual"};
// Entry 0 stands for no restriction: CommitPolicyPage leaves the policy's Proto empty for it and
// writes the word itself for the others.
constexpr std::array<const char*, 4> kProtocols{"Any", "TCP", "UDP", "ICMP"};
// The entries are looked up by text and their text is what goes into the slot. "0" and "60" must
// stay in the list, since cboxKeepAliveClick selects them for off and on.
constexpr std::array<const char*, 6> kKeepAlives{"0", "30", "60", "120", "300", "600"};
// The caption doubles as a marker: ShowTunnelPage puts it on bbLocal and ShowsAny recognises an
// unrestricted end by comparing a button's text with it.
constexpr const char* kAnyCaption = "<Any>";

std::string MessageText(int number)
{
    return Message(number);
}

bool IsAnyValue(const std::string& value)
{
    return SameText(value, "any");
}

// Place of a group in kKeyGroups, or -1 for a group that is not listed: 14 gives 3, 7 gives -1.
// Callers also compare the result with the box's entry count, because Prepare may have shortened
// the box and place 3 then lies past its end.
int KeyGroupItem(int group)
{
    for (size_t i = 0; i < kKeyGroups.size(); ++i)
        if (kKeyGroups[i] == group)
            return static_cast<int>(i);
    return -1;
}

// The names must follow the order of kKeyGroups. With withNone an extra first entry shifts them by
// one: group 5 is entry 2 without it and entry 3 with it, which is why the code for cbPFS adds and
// subtracts 1.
void FillKeyGroups(QComboBox* box, bool withNone)
{
    if (withNone)
        box->addItem("No Perfect Foward Secrecy");
    const char* names[] = {"Diffie-Hellman group 1 (modp768)", "Diffie-Hellman group 2 (modp1024)",
                           "Diffie-Hellman group 5 (modp1536)", "Diffie-Hellman group 14 (modp2048)",
                           "Diffie-Hellman group 15 (modp3072)", "Diffie-Hellman group 16 (modp4096)"};
    for (const char* name : names)
        box->addItem(name);
}

// The tree's pictures: 0 a tunnel switched off, 2 a tunnel with key
// exchange, 3 an anonymous tunnel, 4 a manual or unencrypted tunnel, 5 and 6
// the phase nodes, 7 a proposal or policy.
QIcon TreePicture(int index, QStyle* style)
{
    if (index == 5 || index == 6)
        return style->standardIcon(QStyle::SP_DirIcon);
    if (index == 7)
        return style->standardIcon(QStyle::SP_FileIcon);
    // An index without a colour of its own, 2 among them, falls through to the last one, green.
    // SetStatus reuses 2 and 0 as its on and off pictures.
    QColor colour = index == 0 ? QColor(0x9e, 0x9e, 0x9e)
                  : index == 3 ? QColor(0xef, 0x8a, 0x17)
                  : index == 4 ? QColor(0x3b, 0x6e, 0xc4)
                               : QColor(0x2e, 0x9d, 0x4a);
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before the circle is drawn; otherwise
    // the corners around it could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return QIcon(pixmap);
}

// The column numbers are fixed for the rest of the code: 0 is the algorithm name used to look it
// up, 1 the status word, 2 the strength, 3 the comment. A column moved here has to be moved in
// SetStatus, TStrengthPickList, FillGrid and GridList too.
QTreeWidget* NewGrid(const char* name, QWidget* parent)
{
    auto* grid = new QTreeWidget(parent);
    grid->setObjectName(name);
    grid->setRootIsDecorated(false);
    grid->setColumnCount(4);
    grid->setHeaderLabels({"Name", "Status", "Strength", "Comment"});
    grid->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    grid->setColumnWidth(0, 130);
    grid->setColumnWidth(1, 60);
    grid->setColumnWidth(2, 70);
    return grid;
}

// The Status cell of an algorithm row: its word and picture.
void SetStatus(QTreeWidgetItem* row, bool on, QStyle* style)
{
    // This word is the row's state and not just its display: GridHasOn, GridOnStrengthsZero and
    // GridList find the rows switched on by comparing column 1 with message 561.
    row->setText(1, AnsiToQString(MessageText(on ? 561 : 562)));
    row->setIcon(1, TreePicture(on ? 2 : 0, style));
}

// The Strength cell is chosen among the key lengths of the row's algorithm.
class TStrengthPickList : public QStyledItemDelegate {
public:
    // The lengths come from a callback asked when an editor opens, so the delegate can be created
    // while the algorithm tables are still empty.
    TStrengthPickList(std::function<QStringList(const QString& algorithm)> lengths, QObject* parent)
        : QStyledItemDelegate(parent)
        , lengths_(std::move(lengths))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Rows are flagged editable as a whole. Returning no editor for the other columns keeps
        // them read-only and leaves a double click on Status free for switching the row on or off.
        if (index.column() != 2)
            return nullptr;
        auto* box = new QComboBox(parent);
        // The algorithm is read from column 0 of the same row at the moment of editing, so the
        // right lengths are offered after rows have been moved as well.
        box->addItems(lengths_(index.siblingAtColumn(0).data().toString()));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // findText gives -1 for a strength that is not among the lengths; max turns it into 0, so
        // the editor opens on the first length instead of on nothing.
        box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString text = static_cast<QComboBox*>(editor)->currentText();
        // The text is empty when the algorithm has no lengths to offer. The cell then keeps the
        // strength it had.
        if (!text.isEmpty())
            model->setData(index, text);
    }

private:
    std::function<QStringList(const QString&)> lengths_;
};

// Moves the current row by delta places. The order of the rows matters because GridList writes the
// algorithms in that order.
void MoveRow(QTreeWidget* grid, int delta)
{
    const int row = grid->indexOfTopLevelItem(grid->currentItem());
    const int target = row + delta;
    // Covers no current row, where indexOfTopLevelItem gives -1, and both ends of the list: in a
    // grid of three rows, moving row 2 down gives target 3, which equals the count, so nothing
    // happens.
    if (row < 0 || target < 0 || target >= grid->topLevelItemCount())
        return;
    // Taking the item out passes its ownership to this function until the insert below gives it
    // back to the grid. Selecting it again lets repeated clicks go on moving the same row.
    QTreeWidgetItem* item = grid->takeTopLevelItem(row);
    grid->insertTopLevelItem(target, item);
    grid->setCurrentItem(item);
}

template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// Tells whether a slot name can be sent. After trimming and upper-casing, a blank name, "EMPTY"
// and the text of message 633 are refused, so " Empty " is refused like "EMPTY".
bool IsValidSlotFileName(const std::string& name)
{
    const std::string upper = UpperCaseStr(Trim(name));
    return !upper.empty() && upper != "EMPTY" && upper != UpperCaseStr(Message(633));
}

TVPNDynForm::TVPNDynForm(TFirewallSession* session, int slotNumber, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , slotNumber_(slotNumber)
    , objects_(std::make_unique<TSessionVpnObjects>(*session))
{
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    setObjectName("VPNDynForm");
    setWindowTitle("IPSec VPN Tunnels configuration");
    SetSendMode(true);
    SetConfirmOnCancel(true);
    // Has to come before the translation loop and the visibility calls below, which use the widget
    // pointers it sets.
    BuildControls();
    // The controls that show the tunnel's values, which the editor reads back:
    // the tunnel's name, its local end and certificates, and the lists the
    // appliance's algorithms, strengths and keep-alive delays fill.
    for (QObject* data : std::initializer_list<QObject*>{lbRealName, bbLocal, bPrivKey, bmPeerCert, cbHashAlgo,
                                                         cbHashAlgoStr, cbEncAlgo, cbEncAlgoStr, cbAuthManual,
                                                         cbAuthStrManual, cbEncManual, cbEncStrManual, cbKeepAlive})
        KeepFromTranslation(data);
    const TCommandVersion version = session_->GetCommandVersion();
    // Command version 1 gets no dead peer detection. ShowTunnelPage sets this group's visibility
    // again for the tunnel it shows and applies the same version rule.
    gbDpdSupport->setVisible(version != 1);
    bSelectCert->setVisible(version != 1 && version != 2);
    resize(820, 560);
}

TVPNDynForm::~TVPNDynForm() = default;

// Creates the whole form and connects it, without slot data: the algorithm boxes stay empty until
// Prepare has loaded the tables, and the dialog starts on the blank page TsNull.
void TVPNDynForm::BuildControls()
{
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    eFilename = Named(new QLineEdit(ClientArea()), "eFilename");
    eComment = Named(new QLineEdit(ClientArea()), "eComment");
    eFilename->setMaxLength(255);
    top->addWidget(new QLabel("Name:", ClientArea()));
    top->addWidget(eFilename, 1);
    top->addWidget(new QLabel("Comment:", ClientArea()));
    top->addWidget(eComment, 2);
    layout->addLayout(top);

    auto* splitter = new QSplitter(ClientArea());
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    TreeViewVPN = Named(new QTreeWidget(left), "TreeViewVPN");
    TreeViewVPN->setHeaderHidden(true);
    TreeViewVPN->setMinimumWidth(230);
    TreeViewVPN->setContextMenuPolicy(Qt::CustomContextMenu);
    leftLayout->addWidget(TreeViewVPN, 1);
    auto* treeButtons = new QHBoxLayout;
    btNew = Named(new QPushButton("&New", left), "btNew");
    btDelete = Named(new QPushButton("&Delete", left), "btDelete");
    sbUp = Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), left), "sbUp");
    sbDown = Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), left), "sbDown");
    sbUp->setToolTip("Move up");
    sbDown->setToolTip("Move down");
    treeButtons->addWidget(btNew);
    treeButtons->addWidget(btDelete);
    treeButtons->addStretch();
    treeButtons->addWidget(sbUp);
    treeButtons->addWidget(sbDown);
    leftLayout->addLayout(treeButtons);
    PmforTreeView = Named(new QMenu(TreeViewVPN), "PmforTreeView");
    Collapseall = PmforTreeView->addAction("&Collapse all");
    Expandall = PmforTreeView->addAction("&Expand all");
    PmforTreeView->addSeparator();
    PmforTreeViewAdd = PmforTreeView->addAction("&Add");
    PmforTreeViewDulpicate = PmforTreeView->addAction("D&uplicate");
    PmforTreeViewDelete = PmforTreeView->addAction("&Delete");
    PmforTreeViewRename = PmforTreeView->addAction("&Rename");
    connect(btNew, &QPushButton::clicked, this, [this] { btNewClick(); });
    connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
    connect(sbUp, &QPushButton::clicked, this, [this] { sbUpClick(); });
    connect(sbDown, &QPushButton::clicked, this, [this] { sbDownClick(); });
    connect(PmforTreeViewAdd, &QAction::triggered, this, [this] { btNewClick(); });
    connect(PmforTreeViewDelete, &QAction::triggered, this, [this] { btDeleteClick(); });
    connect(PmforTreeViewDulpicate, &QAction::triggered, this, [this] { PmforTreeViewDulpicateClick(); });
    connect(PmforTreeViewRename, &QAction::triggered, this, [this] { PmforTreeViewRenameClick(); });
    connect(Collapseall, &QAction::triggered, this, [this] { CollapseallClick(); });
    connect(Expandall, &QAction::triggered, this, [this] { ExpandallClick(); });
    // A change of the current node goes to NodeSelected with both the new and the old node. Code
    // that fills the tree does so under TTreeDetach, as BuildTunnelTree shows.
    connect(TreeViewVPN, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { NodeSelected(current, previous); });
    connect(TreeViewVPN, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { TreeMouseUp(position); });
    pcPages = Named(new QStackedWidget(splitter), "pcPages");
    TsTunnel = BuildTunnelPage();
    TsAuth = BuildAuthPage();
    TsPhase1 = BuildProposalPage();
    TsKey = Named(new QWidget, "TsKey");
    TsPhase2 = BuildPolicyPage();
    TsAdvanced = BuildAdvancedPage();
    TsNull = Named(new QWidget, "TsNull");
    for (QWidget* page : {TsTunnel, TsAuth, TsPhase1, TsKey, TsPhase2, TsAdvanced, TsNull})
        pcPages->addWidget(page);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    bSelectCert = Named(new QPushButton("Certificates...", ClientArea()), "bSelectCert");
    bSlotProperties = Named(new QPushButton("Extra parameters...", ClientArea()), "bSlotProperties");
    bottom->addWidget(bSelectCert);
    bottom->addWidget(bSlotProperties);
    bottom->addStretch();
    layout->addLayout(bottom);
    connect(bSlotProperties, &QPushButton::clicked, this, [this] { bSlotPropertiesClick(); });
    connect(bSelectCert, &QPushButton::clicked, this, [this] { bSelectCertClick(); });
    // bOK comes from the base form. Its connections to this object are dropped first, so that a
    // click reaches bOKClick and the dialog is not closed by a base handler before the slot has
    // been checked and sent.
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    ShowPage(TsNull);
}

// Builds the page of a tunnel's kind, identity, certificates and ends. Which of its groups are
// hidden is meaningful later: IsIke, IsNoenc and CommitTunnelPage derive the tunnel's method from
// it.
QWidget* TVPNDynForm::BuildTunnelPage()
{
    auto* page = Named(new QWidget, "TsTunnel");
    auto* layout = new QVBoxLayout(page);
    lbRealName = Named(new QLabel(page), "lbRealName");
    QFont bold = lbRealName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lbRealName->setFont(bold);
    layout->addWidget(lbRealName);

    gpCommonPSK_PKI = Named(new QGroupBox("Tunnel configuration", page), "gpCommonPSK_PKI");
    auto* common = new QGridLayout(gpCommonPSK_PKI);
    cbTunnel = Named(new QComboBox(gpCommonPSK_PKI), "cbTunnel");
    // Entry 0 is the pre-shared key method and entry 1 the certificate method. The rest of the
    // code tests these two places and not the texts, which come from the message table.
    cbTunnel->addItems({AnsiToQString(MessageText(546)), AnsiToQString(MessageText(548))});
    labManualKey = Named(new QLabel(gpCommonPSK_PKI), "labManualKey");
    lbPhase1Neg = Named(new QLabel("Phase 1 negotiation:", gpCommonPSK_PKI), "lbPhase1Neg");
    cbNEG = Named(new QComboBox(gpCommonPSK_PKI), "cbNEG");
    // Entry 0 is main mode and entry 1 aggressive mode; cbNEGChange and CommitTunnelPage rely on
    // the places.
    cbNEG->addItems({AnsiToQString(MessageText(563)), AnsiToQString(MessageText(564))});
    bAdvanced = Named(new QPushButton("&Advanced >>", gpCommonPSK_PKI), "bAdvanced");
    auto* kind = new QHBoxLayout;
    kind->addWidget(cbTunnel, 1);
    kind->addWidget(labManualKey, 1);
    common->addWidget(new QLabel("Configuration:", gpCommonPSK_PKI), 0, 0);
    common->addLayout(kind, 0, 1);
    common->addWidget(bAdvanced, 0, 2);
    common->addWidget(lbPhase1Neg, 1, 0);
    common->addWidget(cbNEG, 1, 1);

    gbPSK = Named(new QGroupBox("Local identity", gpCommonPSK_PKI), "gbPSK");
    auto* psk = new QGridLayout(gbPSK);
    cbIDType = Named(new QComboBox(gbPSK), "cbIDType");
    // The places are mapped to slot keys in CommitTunnelPage: 0 is Fqdn, 1 is User_fqdn and 2 is
    // the address identity.
    cbIDType->addItems({AnsiToQString(MessageText(555)), AnsiToQString(MessageText(556)), AnsiToQString(MessageText(554))});
    edIDParam = Named(new QLineEdit(gbPSK), "edIDParam");
    zelBtnPskConfiguration = Named(new QPushButton("PSK Configuration...", gbPSK), "zelBtnPskConfiguration");
    psk->addWidget(new QLabel("Identity type:", gbPSK), 0, 0);
    psk->addWidget(cbIDType, 0, 1);
    psk->addWidget(new QLabel("Identity:", gbPSK), 1, 0);
    psk->addWidget(edIDParam, 1, 1);
    psk->addWidget(zelBtnPskConfiguration, 2, 1, Qt::AlignRight);
    gbPKI = Named(new QGroupBox("Certificates", gpCommonPSK_PKI), "gbPKI");
    auto* pki = new QGridLayout(gbPKI);
    // Message 573 on a certificate button stands for no certificate. CommitTunnelPage compares the
    // button's text with it, refusing it for the local certificate and storing an empty name for
    // the peer's.
    bPrivKey = Named(new QPushButton(AnsiToQString(MessageText(573)), gbPKI), "bPrivKey");
    bmPeerCert = Named(new QPushButton(AnsiToQString(MessageText(573)), gbPKI), "bmPeerCert");
    pmPeerCert = Named(new QMenu(bmPeerCert), "pmPeerCert");
    Chooseacertificate1 = pmPeerCert->addAction("Choose a &certificate...");
    Chooseacertificate1->setObjectName("Chooseacertificate1");
    Nopeercertificate1 = pmPeerCert->addAction("&No peer certificate");
    Nopeercertificate1->setObjectName("Nopeercertificate1");
    bmPeerCert->setMenu(pmPeerCert);
    pki->addWidget(new QLabel("Local certificate:", gbPKI), 0, 0);
    pki->addWidget(bPrivKey, 0, 1);
    pki->addWidget(new QLabel("Peer certificate:", gbPKI), 1, 0);
    pki->addWidget(bmPeerCert, 1, 1);
    common->addWidget(gbPSK, 2, 0, 1, 3);
    common->addWidget(gbPKI, 3, 0, 1, 3);
    layout->addWidget(gpCommonPSK_PKI);

    ZelInfoPolicyNone = Named(new TZelInfoZone(page), "ZelInfoPolicyNone");
    ZelInfoPolicyNone->SetCaption(
        "The tunnel that you have configured does not have any security parameter (authentication and "
        "encryption). It is generally used for managing the priority of unencrypted traffic in the IPSec policy.");
    ZelInfoPolicyNone->setMaximumHeight(80);
    layout->addWidget(ZelInfoPolicyNone);

    gbLocalAndPeer = Named(new QGroupBox("Local and peer", page), "gbLocalAndPeer");
    auto* ends = new QFormLayout(gbLocalAndPeer);
    bbLocal = Named(new QPushButton(gbLocalAndPeer), "bbLocal");
    bbPeer = Named(new TZELObjectBtn(gbLocalAndPeer), "bbPeer");
    bbPeer->SetDefaultIcon(fwoHOST);
    bbPeer->setMinimumHeight(28);
    ends->addRow("Local:", bbLocal);
    ends->addRow("Peer:", bbPeer);
    layout->addWidget(gbLocalAndPeer);
    layout->addStretch();

    // The activated signal is sent for a choice made by the user and not for setCurrentIndex. Code
    // that sets these boxes itself therefore has to call the change handler afterwards, as
    // ShowTunnelPage does with cbTunnelChange.
    connect(cbTunnel, &QComboBox::activated, this, [this] { cbTunnelChange(); });
    connect(cbNEG, &QComboBox::activated, this, [this] { cbNEGChange(); });
    connect(cbIDType, &QComboBox::activated, this, [this] { cbIDTypeChange(); });
    connect(bAdvanced, &QPushButton::clicked, this, [this] { ShowPage(TsAdvanced); });
    connect(bPrivKey, &QPushButton::clicked, this, [this] { bPrivKeyClick(); });
    connect(Chooseacertificate1, &QAction::triggered, this, [this] { Chooseacertificate1Click(); });
    connect(Nopeercertificate1, &QAction::triggered, this, [this] { Nopeercertificate1Click(); });
    connect(zelBtnPskConfiguration, &QPushButton::clicked, this, [this] { zelBtnPskConfigurationClick(); });
    connect(bbLocal, &QPushButton::clicked, this, [this] { bbLocalClick(); });
    bbPeer->OnClick = [this](QObject*) { bbPeerClick(); };
    return page;
}

// Builds the page with the phase 1 lifetime and the key group shared by the proposals in
// aggressive mode. Its fields belong to the tunnel: ShowTunnelPage fills them and CommitTunnelPage
// reads them.
QWidget* TVPNDynForm::BuildAuthPage()
{
    auto* page = Named(new QWidget, "TsAuth");
    auto* layout = new QVBoxLayout(page);
    gpSALife = Named(new QGroupBox("SA lifetime", page), "gpSALife");
    auto* life = new QHBoxLayout(gpSALife);
    edLifetimeMin = Named(new QLineEdit(gpSALife), "edLifetimeMin");
    // Limits typing to 0 to 1440 minutes, one day. A validator lets an empty field and 0 stand
    // while typing, so CommitTunnelPage still tests for both.
    edLifetimeMin->setValidator(new QIntValidator(0, 1440, edLifetimeMin));
    edLifetimeMin->setMaximumWidth(80);
    labHumanLifetimeMin = Named(new QLabel(gpSALife), "labHumanLifetimeMin");
    life->addWidget(edLifetimeMin);
    life->addWidget(new QLabel("minutes", gpSALife));
    life->addWidget(labHumanLifetimeMin, 1);
    gbPFS_Auth = Named(new QGroupBox("Key group", page), "gbPFS_Auth");
    auto* pfs = new QHBoxLayout(gbPFS_Auth);
    cbPFS_Auth = Named(new QComboBox(gbPFS_Auth), "cbPFS_Auth");
    FillKeyGroups(cbPFS_Auth, false);
    pfs->addWidget(cbPFS_Auth);
    layout->addWidget(gpSALife);
    layout->addWidget(gbPFS_Auth);
    layout->addStretch();
    // textChanged is also sent for setText, so the readable duration follows when ShowTunnelPage
    // fills the field. The duration is passed on in seconds, 90 minutes as 5400, and an empty or
    // zero field clears the label.
    connect(edLifetimeMin, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int minutes = text.toInt();
        labHumanLifetimeMin->setText(minutes > 0 ? AnsiToQString(Format(Message(575), {FormatArg(FormatDuration(false, true, true, minutes * 60, true))}))
                                                 : QString());
    });
    return page;
}

QWidget* TVPNDynForm::BuildProposalPage()
{
    auto* page = Named(new QWidget, "TsPhase1");
    auto* layout = new QVBoxLayout(page);
    auto* algos = new QGroupBox("Algorithms", page);
    auto* grid = new QGridLayout(algos);
    cbHashAlgo = Named(new QComboBox(algos), "cbHashAlgo");
    cbHashAlgoStr = Named(new QComboBox(algos), "cbHashAlgoStr");
    cbEncAlgo = Named(new QComboBox(algos), "cbEncAlgo");
    cbEncAlgoStr = Named(new QComboBox(algos), "cbEncAlgoStr");
    grid->addWidget(new QLabel("Authentication:", algos), 0, 0);
    grid->addWidget(cbHashAlgo, 0, 1);
    grid->addWidget(cbHashAlgoStr, 0, 2);
    grid->addWidget(new QLabel("bits", algos), 0, 3);
    grid->addWidget(new QLabel("Encryption:", algos), 1, 0);
    grid->addWidget(cbEncAlgo, 1, 1);
    grid->addWidget(cbEncAlgoStr, 1, 2);
    grid->addWidget(new QLabel("bits", algos), 1, 3);
    grid->setColumnStretch(1, 1);
    gbKeyGroup = Named(new QGroupBox("Key group", page), "gbKeyGroup");
    auto* group = new QHBoxLayout(gbKeyGroup);
    cbKeyGroup = Named(new QComboBox(gbKeyGroup), "cbKeyGroup");
    FillKeyGroups(cbKeyGroup, false);
    group->addWidget(cbKeyGroup);
    layout->addWidget(algos);
    layout->addWidget(gbKeyGroup);
    layout->addStretch();
    // The lambda reaches algorithms_ through this when it runs, so it works although the tables
    // are still empty while the page is being built.
    connect(cbHashAlgo, &QComboBox::activated, this,
            [this] { FillStrengths(cbHashAlgo, cbHashAlgoStr, algorithms_.Phase1Hash); });
    connect(cbEncAlgo, &QComboBox::activated, this,
            [this] { FillStrengths(cbEncAlgo, cbEncAlgoStr, algorithms_.Phase1Enc); });
    return page;
}

QWidget* TVPNDynForm::BuildPolicyPage()
{
    auto* page = Named(new QWidget, "TsPhase2");
    auto* layout = new QVBoxLayout(page);
    pcPhase2 = Named(new QTabWidget(page), "pcPhase2");

    ts_Phase2General = Named(new QWidget, "ts_Phase2General");
    auto* general = new QVBoxLayout(ts_Phase2General);
    EproposalMethod = Named(new QLabel(AnsiToQString(MessageText(566)), ts_Phase2General), "EproposalMethod");
    general->addWidget(EproposalMethod);
    pcPhase2Gen = Named(new QStackedWidget(ts_Phase2General), "pcPhase2Gen");
    tsPhase2PSK = Named(new QWidget, "tsPhase2PSK");
    auto* psk = new QFormLayout(tsPhase2PSK);
    cbPFS = Named(new QComboBox(tsPhase2PSK), "cbPFS");
    // The box has the extra first entry for no forward secrecy, so its places are one higher than
    // those of kKeyGroups.
    FillKeyGroups(cbPFS, true);
    edSALifeTime = Named(new QSpinBox(tsPhase2PSK), "edSALifeTime");
    // The spin box forces values into its range: a policy without a stored lifetime, read as 0
    // minutes, is shown as 5.
    edSALifeTime->setRange(5, 1440);
    edSALifeTime->setValue(60);
    labSALifeTime = Named(new QLabel(tsPhase2PSK), "labSALifeTime");
    auto* life = new QHBoxLayout;
    life->addWidget(edSALifeTime);
    life->addWidget(new QLabel("minutes", tsPhase2PSK));
    life->addWidget(labSALifeTime, 1);
    psk->addRow("Perfect forward secrecy:", cbPFS);
    psk->addRow("SA lifetime:", life);
    tsPhase2Manual = Named(new QWidget, "tsPhase2Manual");
    auto* manual = new QGridLayout(tsPhase2Manual);
    cbAuthManual = Named(new QComboBox(tsPhase2Manual), "cbAuthManual");
    cbAuthStrManual = Named(new QComboBox(tsPhase2Manual), "cbAuthStrManual");
    btKeyAuth = Named(new TZELKeyButton(tsPhase2Manual), "btKeyAuth");
    cbEncManual = Named(new QComboBox(tsPhase2Manual), "cbEncManual");
    cbEncStrManual = Named(new QComboBox(tsPhase2Manual), "cbEncStrManual");
    btKeyEnc = Named(new TZELKeyButton(tsPhase2Manual), "btKeyEnc");
    NeEsp = Named(new QSpinBox(tsPhase2Manual), "NeEsp");
    // Out-of-range numbers are pulled to the nearest limit, so a stored 100 is shown as 256. The
    // two fields start at 256 and 257 because CommitPolicyPage refuses equal values.
    NeEsp->setRange(256, 32767);
    NeEsp->setValue(256);
    edEsp_bidir = Named(new QSpinBox(tsPhase2Manual), "edEsp_bidir");
    edEsp_bidir->setRange(256, 32767);
    edEsp_bidir->setValue(257);
    manual->addWidget(new QLabel("Authentication:", tsPhase2Manual), 0, 0);
    manual->addWidget(cbAuthManual, 0, 1);
    manual->addWidget(cbAuthStrManual, 0, 2);
    manual->addWidget(btKeyAuth, 0, 3);
    manual->addWidget(new QLabel("Encryption:", tsPhase2Manual), 1, 0);
    manual->addWidget(cbEncManual, 1, 1);
    manual->addWidget(cbEncStrManual, 1, 2);
    manual->addWidget(btKeyEnc, 1, 3);
    manual->addWidget(new QLabel("SPI (in data):", tsPhase2Manual), 2, 0);
    manual->addWidget(NeEsp, 2, 1);
    manual->addWidget(new QLabel("SPI (out data):", tsPhase2Manual), 3, 0);
    manual->addWidget(edEsp_bidir, 3, 1);
    manual->setColumnStretch(1, 1);
    pcPhase2Gen->addWidget(tsPhase2PSK);
    pcPhase2Gen->addWidget(tsPhase2Manual);
    general->addWidget(pcPhase2Gen);
    auto* keep = new QHBoxLayout;
    cboxKeepAlive = Named(new QCheckBox("Keep alive (seconds)", ts_Phase2General), "cboxKeepAlive");
    cbKeepAlive = Named(new QComboBox(ts_Phase2General), "cbKeepAlive");
    for (const char* k : kKeepAlives)
        cbKeepAlive->addItem(k);
    keep->addWidget(cboxKeepAlive);
    keep->addWidget(cbKeepAlive);
    keep->addStretch();
    general->addLayout(keep);
    general->addStretch();

    // Builds one tab with an algorithm grid and its two move buttons. The grid and the buttons are
    // handed back through references to the members, and the tab is the return value.
    const auto gridTab = [this](const char* tabName, const char* gridName, QTreeWidget*& grid, QPushButton*& up,
                                const char* upName, QPushButton*& down, const char* downName) {
        auto* tab = Named(new QWidget, tabName);
        auto* row = new QHBoxLayout(tab);
        grid = NewGrid(gridName, tab);
        auto* buttons = new QVBoxLayout;
        up = Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), tab), upName);
        down = Named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), tab), downName);
        buttons->addWidget(up);
        buttons->addWidget(down);
        buttons->addStretch();
        row->addWidget(grid, 1);
        row->addLayout(buttons);
        // The slots run long after this lambda has returned, so they capture a copy of the pointer
        // and not the reference parameter grid.
        QTreeWidget* g = grid;
        connect(up, &QPushButton::clicked, this, [g] { MoveRow(g, -1); });
        connect(down, &QPushButton::clicked, this, [g] { MoveRow(g, 1); });
        connect(grid, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
            // A double click on the Status cell switches the row between on and off by comparing
            // its word with message 561; TStrengthPickList opens no editor in that column.
            if (column == 1)
                SetStatus(item, item->text(1) != AnsiToQString(MessageText(561)), style());
        });
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
        // A view does not take ownership of its delegate. The grid is given as parent so that the
        // delegate is destroyed with it.
        grid->setItemDelegate(new TStrengthPickList(
            [this, g](const QString& name) { return StrengthPickList(g, name); }, grid));
        return tab;
    };
    ts_Phase2AuthAlgo = gridTab("ts_Phase2AuthAlgo", "GrAuthentication", GrAuthentication, sbHAUp, "sbHAUp", sbHADown,
                                "sbHADown");
    ts_Phase2EncAlgo =
        gridTab("ts_Phase2EncAlgo", "grEncryption", grEncryption, sbEAUp, "sbEAUp", sbEADown, "sbEADown");

    ts_Phase2Peer = Named(new QWidget, "ts_Phase2Peer");
    auto* peer = new QFormLayout(ts_Phase2Peer);
    btPeerSrc = Named(new TZELObjectBtn(ts_Phase2Peer), "btPeerSrc");
    btPeerDst = Named(new TZELObjectBtn(ts_Phase2Peer), "btPeerDst");
    for (TZELObjectBtn* b : {btPeerSrc, btPeerDst}) {
        b->SetDefaultIcon(fwoNETWORK);
        b->setMinimumHeight(28);
    }
    cbProto = Named(new QComboBox(ts_Phase2Peer), "cbProto");
    for (const char* p : kProtocols)
        cbProto->addItem(p);
    peer->addRow("Local:", btPeerSrc);
    peer->addRow("Remote:", btPeerDst);
    peer->addRow("Protocol:", cbProto);

    pcPhase2->addTab(ts_Phase2General, "General");
    pcPhase2->addTab(ts_Phase2AuthAlgo, "Authentication");
    pcPhase2->addTab(ts_Phase2EncAlgo, "Encryption");
    pcPhase2->addTab(ts_Phase2Peer, "Traffic end points");
    layout->addWidget(pcPhase2);
    connect(cbProto, &QComboBox::activated, this, [this] { cbProtoChange(); });
    btPeerSrc->OnClick = [this](QObject*) { btPeerSrcClick(btPeerSrc); };
    btPeerDst->OnClick = [this](QObject*) { btPeerSrcClick(btPeerDst); };
    connect(cboxKeepAlive, &QCheckBox::clicked, this, [this] { cboxKeepAliveClick(); });
    connect(cbAuthManual, &QComboBox::activated, this, [this] { cbAuthManualChange(); });
    connect(cbEncManual, &QComboBox::activated, this, [this] { cbEncManualChange(); });
    connect(edSALifeTime, &QSpinBox::valueChanged, this, [this](int minutes) {
        labSALifeTime->setText(AnsiToQString(Format(Message(575), {FormatArg(FormatDuration(false, true, true, minutes * 60, true))})));
    });
    // The key window asks for a key of exactly the strength chosen beside it.
    const auto keyLength = [](TZELKeyButton* button, QComboBox* strength) {
        // The strength is read at the moment of the click, so the key window follows the latest
        // choice in the box. The length is in bytes: 128 bits give a forced length of 16.
        button->OnClick = [button, strength](QObject*) {
            button->Key.BitStrength = strength->currentText().toInt();
            button->Key.Mode = kmStatic;
            button->Key.ForcedLength = button->Key.BitStrength / 8;
        };
    };
    keyLength(btKeyAuth, cbAuthStrManual);
    keyLength(btKeyEnc, cbEncStrManual);
    return page;
}

// Builds the tunnel's second page. It belongs to the same tree node as TsTunnel: ShowTunnelPage
// fills both and CommitTunnelPage reads both, so going back and forth between them needs no
// commit.
QWidget* TVPNDynForm::BuildAdvancedPage()
{
    auto* page = Named(new QWidget, "TsAdvanced");
    auto* layout = new QVBoxLayout(page);
    cbTunnelState = Named(new QCheckBox("Active the tunnel", page), "cbTunnelState");
    auto* form = new QFormLayout;
    cbCheckmode = Named(new QComboBox(page), "cbCheckmode");
    for (const char* m : kCheckModes)
        cbCheckmode->addItem(m);
    form->addRow("Check mode:", cbCheckmode);
    cbResponderOnly = Named(new QCheckBox("Responder only", page), "cbResponderOnly");
    CbAdvancedMode = Named(new QCheckBox("Advanced mode", page), "CbAdvancedMode");
    gbCertificats = Named(new QGroupBox("Certificates", page), "gbCertificats");
    auto* certs = new QVBoxLayout(gbCertificats);
    cbSendCertificate = Named(new QCheckBox("Send the certificate", gbCertificats), "cbSendCertificate");
    cbCertificateRequest = Named(new QCheckBox("Send a certificate request", gbCertificats), "cbCertificateRequest");
    certs->addWidget(cbSendCertificate);
    certs->addWidget(cbCertificateRequest);
    gbDpdSupport = Named(new QGroupBox("Dead peer detection", page), "gbDpdSupport");
    auto* dpd = new QVBoxLayout(gbDpdSupport);
    cbDpdMode = Named(new QComboBox(gbDpdSupport), "cbDpdMode");
    // These captions must stay in the order of kDpdModes, because the chosen place and not the
    // caption decides what is stored.
    cbDpdMode->addItems({"Passive", "Low", "High", "Manual"});
    gbeDpdDatas = Named(new QGroupBox(gbDpdSupport), "gbeDpdDatas");
    auto* datas = new QFormLayout(gbeDpdDatas);
    udDpdDelay = Named(new QSpinBox(gbeDpdDatas), "udDpdDelay");
    udDpdRetry = Named(new QSpinBox(gbeDpdDatas), "udDpdRetry");
    udDpdMaxFail = Named(new QSpinBox(gbeDpdDatas), "udDpdMaxFail");
    for (QSpinBox* s : {udDpdDelay, udDpdRetry, udDpdMaxFail})
        s->setRange(0, 3600);
    datas->addRow("Delay (seconds):", udDpdDelay);
    datas->addRow("Retries:", udDpdRetry);
    datas->addRow("Maximum failures:", udDpdMaxFail);
    dpd->addWidget(cbDpdMode);
    dpd->addWidget(gbeDpdDatas);
    bGeneral = Named(new QPushButton("<< &Back to general", page), "bGeneral");
    layout->addWidget(cbTunnelState);
    layout->addLayout(form);
    layout->addWidget(cbResponderOnly);
    layout->addWidget(CbAdvancedMode);
    layout->addWidget(gbCertificats);
    layout->addWidget(gbDpdSupport);
    layout->addStretch();
    layout->addWidget(bGeneral, 0, Qt::AlignLeft);
    connect(bGeneral, &QPushButton::clicked, this, [this] { ShowPage(TsTunnel); });
    connect(cbDpdMode, &QComboBox::activated, this, [this] { cbDpdModeChange(); });
    connect(cbTunnelState, &QCheckBox::clicked, this, [this] { cbTunnelStateClick(); });
    // Advanced mode decides whether an address identity may be typed, so the identity field's
    // state is worked out again when the mode is switched.
    connect(CbAdvancedMode, &QCheckBox::clicked, this, [this] { cbIDTypeChange(); });
    connect(cbResponderOnly, &QCheckBox::clicked, this, [this] { cbProtoChange(); });
    return page;
}

void TVPNDynForm::ShowPage(QWidget* page)
{
    pcPages->setCurrentWidget(page);
}

void TVPNDynForm::paintEvent(QPaintEvent* event)
{
    TforBasic::paintEvent(event);
    // A form shown although loading failed ends itself at its first paint with mrCancel.
    // EditVpnSlot does not get that far, since it gives up when Prepare returns false.
    if (loadFailed_)
        done(mrCancel);
}

// Loading

void TVPNDynForm::LoadSlot(const TStringList& lines)
{
    // The same lines go into both copies. Edits go into working_, while loaded_ keeps the slot as
    // it was read for IsModified to compare against.
    working_.LoadFromStrings(lines);
    loaded_.LoadFromStrings(lines);
}

// Just remembers the texts. BuildTunnelTree puts them into the edits, so this has to be called
// before Prepare to be seen.
void TVPNDynForm::SetSlotInfo(const std::string& name, const std::string& comment)
{
    fileName_ = name;
    comment_ = comment;
}

// Loads what the pages depend on and then builds the tree; false means that the form must not be
// run. It is meant for one call per form, because the shortening of the key group boxes below
// would take away three more entries the second time.
bool TVPNDynForm::Prepare()
{
    loadFailed_ = !LoadAlgorithmsAndTemplates();
    if (loadFailed_)
        return false;
    for (QComboBox* box : {cbHashAlgo, cbEncAlgo})
        box->clear();
    for (const T_VPN_ALGO& a : algorithms_.Phase1Hash)
        cbHashAlgo->addItem(AnsiToQString(a.Name));
    for (const T_VPN_ALGO& a : algorithms_.Phase1Enc)
        cbEncAlgo->addItem(AnsiToQString(a.Name));
    // Setting the index from code does not trigger the activated handlers, so the strengths are
    // filled by hand after each algorithm box.
    cbHashAlgo->setCurrentIndex(0);
    FillStrengths(cbHashAlgo, cbHashAlgoStr, algorithms_.Phase1Hash);
    cbEncAlgo->setCurrentIndex(0);
    FillStrengths(cbEncAlgo, cbEncAlgoStr, algorithms_.Phase1Enc);
    cbCheckmode->setCurrentIndex(1);
    // The local ends are checked against the appliance's interfaces.
    if (session_->GetCommandVersion() != 1 && session_->GetNetworkConfig().Interfaces().GetCount() == 0)
        INetwork::NetworkLoad(session_, &session_->GetNetworkConfig(), nullptr);
    // Read before the tree is built, because the page of a manual policy takes its keys from
    // staticKeys_. The command object is kept, since bOKClick sends the changed keys through it.
    staticKeyCmd_ = std::make_unique<TStaticKeyCmd>(session_);
    staticKeyCmd_->Load(staticKeys_);
    if (session_->ProductTag == "Keelgate")
        bSlotProperties->hide();
    // Versions below 7 lose groups 14, 15 and 16. The two plain boxes go from six entries to
    // three, and cbPFS from seven to four because of its extra first entry.
    if (session_->GetCommandVersion() < 7)
        for (QComboBox* box : {cbPFS_Auth, cbKeyGroup, cbPFS})
            for (int i = 0; i < 3; ++i)
                box->removeItem(box->count() - 1);
    // Comes last: building the tree shows the first tunnel's page, which needs the algorithm
    // tables and the final number of entries in the key group boxes.
    loadFailed_ = !BuildTunnelTree();
    // The lowest bit of the session level decides whether the slot can be sent. The disabled
    // button is read again in IsModified, which then reports no change.
    bOK->setEnabled((session_->GetSessionLevel() & 1) != 0);
    return !loadFailed_;
}

// Loads the algorithm tables and the tunnel templates from the appliance's files, with a message
// for each kind of failure. algorithms_ is replaced only after the parsed data has been accepted.
bool TVPNDynForm::LoadAlgorithmsAndTemplates()
{
    TVpnFilesCmd files(session_);
    TVpnAlgorithms parsed;
    // An empty encryption list is refused for every version, an empty hash list only for version
    // 1.
    if (!files.LoadAlgorithms(parsed) || parsed.Encryption.empty() ||
        (session_->GetCommandVersion() == 1 && parsed.Hash.empty())) {
        ZelShowMessage(Format(Message(530), {FormatArg(GetTradeMarkSetting())}), kMessageError);
        return false;
    }
    algorithms_ = AlgorithmTables(parsed);
    if (!files.LoadTunnelTemplates(templates_)) {
        ZelShowMessage(Format(Message(529), {FormatArg(GetTradeMarkSetting())}), kMessageError);
        return false;
    }
    templateNames_ = TunnelTemplateNames(templates_);
    return true;
}

// Fills the name fields and the tree and shows the first tunnel. A slot without tunnels goes
// straight to the tunnel wizard, and if that adds none, the result is false and the editor does
// not open.
bool TVPNDynForm::BuildTunnelTree()
{
    eFilename->setText(AnsiToQString(fileName_));
    eComment->setText(AnsiToQString(comment_));
    {
        // Detached for the length of this block. The block ends before TreeViewVPNChange is
        // called, so the page is shown once, when the tree is complete and its first tunnel
        // selected.
        TTreeDetach detach(*this);
        FillTree();
        if (!tunnelList_.empty())
            TreeViewVPN->setCurrentItem(TreeViewVPN->topLevelItem(0));
    }
    if (tunnelList_.empty()) {
        ShowEmptyTree();
        if (!AddTunnelFromWizard(1))
            return false;
        // A new slot takes its first tunnel's name as a starting value for its own name.
        eFilename->setText(TreeViewVPN->topLevelItem(0)->text(0));
        return true;
    }
    TreeViewVPNChange();
    return true;
}

void TVPNDynForm::FillTree()
{
    // Rebuilds the tree, tunnelList_ and anonymousCount_ together from working_, so the three
    // describe the same state afterwards. A key-exchange tunnel with two proposals and one policy
    // becomes six nodes: the tunnel, two phase nodes, two proposals and the policy.
    TreeViewVPN->clear();
    anonymousCount_ = 0;
    tunnelList_ = SlotTunnels(working_);
    for (size_t i = 0; i < tunnelList_.size(); ++i) {
        // Sections are numbered from 1 and the vector from 0. The n passed between the methods of
        // this form is the section number.
        const int n = static_cast<int>(i) + 1;
        const std::string s = TunnelSection(n);
        QTreeWidgetItem* node = AddTreeNode(nullptr, working_.ReadString(s, "Name", ""), TunnelPicture(n));
        // Tunnels without key exchange have no phase nodes, so their policies hang directly under
        // the tunnel. For the others policyParent is moved to the phase 2 node below.
        QTreeWidgetItem* policyParent = node;
        if (IsIkeTunnel(n)) {
            // Counts the tunnels whose peer is "any"; CommitTunnelPage uses the number to limit
            // them.
            anonymousCount_ += IsAnyValue(working_.ReadString(s, "Peer", "")) ? 1 : 0;
            QTreeWidgetItem* phase1 = AddTreeNode(node, MessageText(541), 5);
            for (int m = 1; m <= ProposalsOf(n); ++m)
                AddTreeNode(phase1, MessageText(543) + " " + std::to_string(m), 7);
            policyParent = AddTreeNode(node, MessageText(542), 6);
        }
        for (int m = 1; m <= PoliciesOf(n); ++m)
            AddTreeNode(policyParent, MessageText(544) + " " + std::to_string(m), 7);
    }
    TreeViewVPN->expandAll();
    treeCollapsed_ = false;
}

// Without a parent the node becomes a top-level one, which is where the tunnels stand.
QTreeWidgetItem* TVPNDynForm::AddTreeNode(QTreeWidgetItem* parent, const std::string& caption, int picture)
{
    auto* node = parent ? new QTreeWidgetItem(parent, {AnsiToQString(caption)}) : new QTreeWidgetItem(TreeViewVPN, {AnsiToQString(caption)});
    SetTunnelPicture(node, picture);
    return node;
}

void TVPNDynForm::SetTunnelPicture(QTreeWidgetItem* node, int picture)
{
    // The picture's number is stored beside the icon, because an icon alone cannot be turned back
    // into the number it was made from.
    node->setData(0, Qt::UserRole, picture);
    node->setIcon(0, TreePicture(picture, style()));
}

// A tunnel switched off gets picture 0 whatever its kind. A section without a State key counts as
// switched on.
int TVPNDynForm::TunnelPicture(int n)
{
    const std::string s = TunnelSection(n);
    if (!working_.ReadBool(s, "State", true))
        return 0;
    if (!IsIkeTunnel(n))
        return 4;
    return IsAnyValue(working_.ReadString(s, "Peer", "")) ? 3 : 2;
}

// Handlers the pages rely on

void TVPNDynForm::EnableIdentity(bool enabled)
{
    cbIDType->setEnabled(enabled);
    edIDParam->setEnabled(enabled);
}

// isHidden reports an explicit hide on the box itself. isVisible would not do here: it is also
// false whenever the tunnel page is not the current page of the stack.
bool TVPNDynForm::IsIke() const
{
    return !cbTunnel->isHidden() && cbTunnel->currentIndex() >= 0;
}

// ShowTunnelPage hides cbTunnel for both manual and unencrypted tunnels, but cbNEG for unencrypted
// ones alone. Both hidden therefore identifies an unencrypted tunnel.
bool TVPNDynForm::IsNoenc() const
{
    return cbTunnel->isHidden() && cbNEG->isHidden();
}

// Adapts the pages to the chosen method and passes on to cbNEGChange, which passes on to
// cbIDTypeChange. With no entry selected, index -1, neither method applies and the manual policy
// page is chosen.
void TVPNDynForm::cbTunnelChange()
{
    const bool psk = cbTunnel->currentIndex() == 0;
    const bool pki = cbTunnel->currentIndex() == 1;
    // An identity can be entered only with a pre-shared key in aggressive mode.
    EnableIdentity(psk && cbNEG->currentIndex() == 1);
    gbCertificats->setEnabled(pki);
    gbPKI->setVisible(pki);
    gbPSK->setVisible(!pki);
    // Both certificate options are reset to the method's default here, so stored values have to be
    // put in after this handler has run.
    cbSendCertificate->setChecked(pki);
    cbCertificateRequest->setChecked(pki);
    pcPhase2Gen->setCurrentWidget(psk || pki ? tsPhase2PSK : tsPhase2Manual);
    pcPhase2->setTabVisible(pcPhase2->indexOf(ts_Phase2AuthAlgo), psk || pki);
    pcPhase2->setTabVisible(pcPhase2->indexOf(ts_Phase2EncAlgo), psk || pki);
    cbNEGChange();
}

// Applies the phase 1 mode: who identifies itself how, and where the key group is chosen.
// Aggressive mode uses one group for the whole tunnel, so the per-proposal box is switched off in
// favour of cbPFS_Auth.
void TVPNDynForm::cbNEGChange()
{
    const bool psk = cbTunnel->currentIndex() == 0;
    const bool aggressive = cbNEG->currentIndex() == 1;
    zelBtnPskConfiguration->setVisible(psk);
    if (!psk) {
        cbIDType->setCurrentIndex(-1);
        // Tests the state left from before this call, so it must stay ahead of the setEnabled
        // below. A box that was disabled takes over the tunnel's shared group.
        if (!cbKeyGroup->isEnabled())
            cbKeyGroup->setCurrentIndex(cbPFS_Auth->currentIndex());
    } else {
        // Main mode settles on the address identity, entry 2, and the fields are then disabled;
        // aggressive mode starts with entry 0.
        cbIDType->setCurrentIndex(aggressive ? 0 : 2);
        EnableIdentity(aggressive);
    }
    gbPFS_Auth->setVisible(aggressive);
    cbKeyGroup->setEnabled(!aggressive);
    gbKeyGroup->setEnabled(!aggressive);
    // No entry has the place -1 while the box is in use, so cbIDTypeChange takes this for a new
    // type and clears the old identity.
    lastIdentityType_ = -1;
    cbIDTypeChange();
}

void TVPNDynForm::cbIDTypeChange()
{
    if (!cbIDType->isEnabled()) {
        edIDParam->clear();
        edIDParam->setEnabled(false);
        return;
    }
    // The text is cleared when the type changes and kept otherwise, so switching advanced mode on
    // or off does not wipe an identity already typed.
    if (cbIDType->currentIndex() != lastIdentityType_) {
        edIDParam->clear();
        lastIdentityType_ = cbIDType->currentIndex();
    }
    // An address identity, entry 2, can be typed only in advanced mode; the other types can be
    // typed without it.
    edIDParam->setEnabled(cbIDType->currentIndex() != 2 || CbAdvancedMode->isChecked());
}

void TVPNDynForm::cbDpdModeChange()
{
    gbeDpdDatas->setVisible(cbDpdMode->currentIndex() == 3);
}

// Puts the keep-alive option back to off and then allows it only for entry 0, no particular
// protocol. Since it discards the current setting, ShowPolicyPage calls it first and restores the
// stored delay afterwards.
void TVPNDynForm::cbProtoChange()
{
    if (IsNoenc())
        return;
    cboxKeepAlive->setEnabled(true);
    cboxKeepAlive->setChecked(false);
    cboxKeepAliveClick();
    cboxKeepAlive->setEnabled(cbProto->currentIndex() == 0);
}

void TVPNDynForm::cboxKeepAliveClick()
{
    cbKeepAlive->setEnabled(cboxKeepAlive->isChecked());
    // The box also holds the value while the option is off: CommitPolicyPage stores its text, so
    // off has to select "0". Switching on starts with 60 seconds.
    cbKeepAlive->setCurrentIndex(cbKeepAlive->findText(cboxKeepAlive->isChecked() ? "60" : "0"));
}

// Fills the strength box for the chosen algorithm and selects the first length. A caller that has
// a stored strength must select it after this call.
void TVPNDynForm::FillStrengths(QComboBox* algorithm, QComboBox* strengths, const std::vector<T_VPN_ALGO>& list)
{
    const T_VPN_ALGO* chosen = AlgorithmByName(list, QStringToAnsi(algorithm->currentText()));
    // For an unknown or missing algorithm the old entries stay in the box but none is selected, so
    // the box gives an empty text.
    if (algorithm->currentIndex() < 0 || !chosen) {
        strengths->setCurrentIndex(-1);
        return;
    }
    strengths->clear();
    for (int length : KeyLengths(*chosen))
        strengths->addItem(QString::number(length));
    strengths->setCurrentIndex(0);
}

void TVPNDynForm::cbAuthManualChange()
{
    FillStrengths(cbAuthManual, cbAuthStrManual, algorithms_.Phase2Auth);
    // A first strength of "0" marks an algorithm that takes no key. The button's enabled state is
    // used later: CommitPolicyPage checks and stores a key only if it is enabled.
    btKeyAuth->setEnabled(cbAuthStrManual->count() > 0 && cbAuthStrManual->itemText(0) != "0");
}

void TVPNDynForm::cbEncManualChange()
{
    FillStrengths(cbEncManual, cbEncStrManual, algorithms_.Phase2Enc);
    btKeyEnc->setEnabled(cbEncStrManual->count() > 0 && cbEncStrManual->itemText(0) != "0");
}

void TVPNDynForm::bSlotPropertiesClick()
{
    // The window is given working_ itself, not a page's widgets, so this does not pass through a
    // Commit method.
    EditSlotProperties(session_, working_);
}

void TVPNDynForm::bSelectCertClick()
{
    EditSlotAuthorities(session_, &working_, this);
}

// The certificate window in choose mode on one category; true with the
// chosen entry's name on the appliance in name.
bool TVPNDynForm::ChooseTunnelCertificate(uint8_t filter, std::string& name)
{
    TCertificate chosen;
    // Beyond cancelling, an entry of a kind other than private key or peer is turned down as well.
    // On false, name is left as it was.
    if (!ChooseCertificate(filter, chosen, session_, Message(486)) ||
        (chosen.CertKind != TVPNCertKind::ckPrivateKey && chosen.CertKind != TVPNCertKind::ckPeer))
        return false;
    name = chosen.InternalName;
    return true;
}

void TVPNDynForm::bPrivKeyClick()
{
    std::string name;
    // Cancelling keeps the certificate already shown.
    if (ChooseTunnelCertificate(kShowPrivateKeys, name))
        bPrivKey->setText(AnsiToQString(name));
}

void TVPNDynForm::Chooseacertificate1Click()
{
    std::string name;
    // Unlike the local certificate, leaving the window without a choice puts the text for no
    // certificate on the button.
    bmPeerCert->setText(AnsiToQString(ChooseTunnelCertificate(kShowPeers, name) ? name : MessageText(573)));
}

void TVPNDynForm::Nopeercertificate1Click()
{
    bmPeerCert->setText(AnsiToQString(MessageText(573)));
}

void TVPNDynForm::bbLocalClick()
{
    std::string name;
    // Special local names are offered only for a key-exchange tunnel in advanced mode.
    // CommitTunnelPage passes the same condition to IsLocalName, so the two must be changed
    // together.
    if (ChooseLocalName(*session_, CbAdvancedMode->isChecked() && !cbTunnel->isHidden(), name))
        bbLocal->setText(AnsiToQString(name));
    cbProtoChange();
}

void TVPNDynForm::zelBtnPskConfigurationClick()
{
    ShowPreSharedKeys(session_);
    if (session_->GetCommandVersion() == 1)
        staticKeyCmd_->RefreshPSKSection();
}

// Ends of tunnels and policies

void TVPNDynForm::ShowEnd(TZELObjectBtn* button, const std::string& value, bool hosts, bool networks, bool groups)
{
    // The button is shared by the nodes, so the previous node's object is dropped first. The
    // object lists are then searched in the order hosts, networks, groups, as far as the flags
    // allow, and the first match is used.
    button->SetObject(nullptr);
    button->SetDefaultCaption(value);
    if (IsAnyValue(value)) {
        ShowAnyObject(button);
        return;
    }
    // Version 1 ends here with just the name as caption, and EndKnown then looks that name up in
    // the database. For the other versions a name that is not found leaves the button without an
    // object, which EndKnown reports as unknown.
    if (session_->GetCommandVersion() == 1 || value.empty())
        return;
    TFWObjectV2List& objects = session_->GetObjectList();
    TFWObjectV2* found = nullptr;
    if (hosts)
        found = objects.GetHosts().FindByName(value, false);
    if (!found && networks)
        found = objects.GetNetworks().FindByName(value, false);
    if (!found && groups)
        found = objects.GetGroups().FindByName(value, false);
    if (found)
        button->SetObject(found);
}

bool TVPNDynForm::ShowsAny(const QPushButton* button) const
{
    return button->text() == kAnyCaption;
}

// The text stored in the slot for an end: "any", else the name of the attached object, else the
// caption itself, which covers version 1 and names that were not found.
std::string TVPNDynForm::EndValue(TZELObjectBtn* button) const
{
    if (ShowsAny(button))
        return "any";
    if (button->Object())
        return button->Object()->GetDisplayName();
    return QStringToAnsi(button->text());
}

// Version 1 buttons carry just a name, so it is looked up in the database, among networks too if
// these are allowed. For the other versions an attached object is enough, and networks has no
// effect.
bool TVPNDynForm::EndKnown(TZELObjectBtn* button, bool networks)
{
    if (session_->GetCommandVersion() == 1) {
        const std::string name = QStringToAnsi(button->text());
        return IObjectsDB::HostExists(name, session_) || (networks && IObjectsDB::NetworkExists(name, session_));
    }
    return button->Object() != nullptr;
}

bool TVPNDynForm::IsGroupObject(TZELObjectBtn* button) const
{
    return button->Object() && button->Object()->Kind == fwoGROUP;
}

void TVPNDynForm::Warn(int message, bool error)
{
    // showMessages_ also changes what the Commit methods do on bad input: with messages on they
    // stop before writing, with messages off they go on, write what the page holds and still
    // return false.
    if (showMessages_)
        ZelShowMessage(Message(message), error ? kMessageError : kMessageWarning);
}

// Runs a write into the slot and turns a refused value, reported as std::invalid_argument, into a
// message and false. Other exceptions pass through to the caller.
bool TVPNDynForm::Written(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const std::invalid_argument& refused) {
        if (showMessages_)
            ZelShowMessage(refused.what(), kMessageError);
        return false;
    }
}

// Counts the sections from 1 up to the first one missing. The numbering must stay without gaps:
// with policies 1 and 3 the result is 1 and the third is not reached.
int TVPNDynForm::PoliciesOf(int n) const
{
    int m = 0;
    while (working_.SectionExists(PolicySection(n, m + 1)))
        ++m;
    return m;
}

// Counts like PoliciesOf, so a deleted proposal must be followed by renumbering the ones after it.
int TVPNDynForm::ProposalsOf(int n) const
{
    int m = 0;
    while (working_.SectionExists(ProposalSection(n, m + 1)))
        ++m;
    return m;
}

// Tunnel page

void TVPNDynForm::ShowTunnelPage(int n)
{
    // Copies a tunnel's section into the tunnel, lifetime and advanced pages. The widgets hold the
    // state of the tunnel shown before, possibly of another method, so hidden parts are first
    // brought back and then hidden again by method.
    const TVpnTunnel t = ReadTunnel(working_, n);
    const std::string s = TunnelSection(n);
    const TTunnelMethod method = TunnelMethodOf(t.Method);
    const bool dpdOffered = session_->GetCommandVersion() != 1;
    ZelInfoPolicyNone->hide();
    gbLocalAndPeer->show();
    lbPhase1Neg->show();
    cbNEG->show();
    for (QWidget* tab : {ts_Phase2General, ts_Phase2AuthAlgo, ts_Phase2EncAlgo})
        pcPhase2->setTabVisible(pcPhase2->indexOf(tab), true);
    pcPhase2->setCurrentWidget(ts_Phase2General);
    lbRealName->setText(AnsiToQString(t.Name));
    if (method == TTunnelMethod::Manual || method == TTunnelMethod::Noenc) {
        labManualKey->setText(AnsiToQString(MessageText(method == TTunnelMethod::Manual ? 547 : 2472)));
        labManualKey->show();
        // No selection plus a hidden box is how the form remembers a tunnel without key exchange.
        // CommitTunnelPage reads isHidden on this box to choose which checks apply.
        cbTunnel->setCurrentIndex(-1);
        cbTunnel->hide();
        cbNEG->setCurrentIndex(-1);
        cbNEG->setEnabled(false);
        cbResponderOnly->setChecked(false);
        CbAdvancedMode->setChecked(false);
        gpCommonPSK_PKI->setEnabled(false);
        gbCertificats->setEnabled(false);
        EnableIdentity(false);
        gbDpdSupport->hide();
        if (method == TTunnelMethod::Manual) {
            gbPKI->hide();
            gbPSK->show();
            pcPhase2Gen->setCurrentWidget(tsPhase2Manual);
            pcPhase2->setTabVisible(pcPhase2->indexOf(ts_Phase2AuthAlgo), false);
            pcPhase2->setTabVisible(pcPhase2->indexOf(ts_Phase2EncAlgo), false);
        } else {
            ZelInfoPolicyNone->show();
            lbPhase1Neg->hide();
            cbNEG->hide();
            gbPKI->hide();
            gbPSK->hide();
            gbLocalAndPeer->hide();
        }
    } else {
        gpCommonPSK_PKI->setEnabled(true);
        gbCertificats->setEnabled(true);
        labManualKey->hide();
        cbTunnel->show();
        cbTunnel->setCurrentIndex(method == TTunnelMethod::Psk ? 0 : 1);
        cbNEG->setEnabled(true);
        cbNEG->setCurrentIndex(t.MainMode ? 0 : 1);
        // Must run after the method and mode are selected and before the stored certificate
        // options, identity and key group are filled in, because it resets the options and clears
        // the identity.
        cbTunnelChange();
        if (method == TTunnelMethod::Pki) {
            cbSendCertificate->setChecked(t.SendCert);
            cbCertificateRequest->setChecked(t.SendCR);
            bPrivKey->setText(AnsiToQString(t.Cert.empty() ? MessageText(573) : t.Cert));
            bmPeerCert->setText(AnsiToQString(t.PeerCert.empty() ? MessageText(573) : t.PeerCert));
        }
        if (!t.MainMode) {
            if (method == TTunnelMethod::Psk) {
                // The address identity first, as the appliance reads it.
                int type = 2;
                std::string value;
                // The first key with a value wins, so a section with both Address and Fqdn shows
                // the address. If none is set, the type stays 2 with an empty text.
                for (const auto& [key, index] : {std::pair<const char*, int>{"Address", 2}, {"Fqdn", 0},
                                                 {"User_fqdn", 1}})
                    if (value.empty() && !working_.ReadString(s, key, "").empty()) {
                        value = working_.ReadString(s, key, "");
                        type = index;
                    }
                cbIDType->setCurrentIndex(type);
                lastIdentityType_ = type;
                edIDParam->setText(AnsiToQString(value));
            }
            // In aggressive mode the first proposal's group stands for the whole tunnel;
            // CommitTunnelPage writes the choice back to all proposals.
            const int group = working_.ReadInteger(ProposalSection(n, 1), "Dh", 1);
            const int item = KeyGroupItem(group);
            // A group that the shortened box does not offer leaves it without a selection: group
            // 15 is place 4, and with three entries the result is -1.
            cbPFS_Auth->setCurrentIndex(item < cbPFS_Auth->count() ? item : -1);
        }
        pcPhase2Gen->setCurrentWidget(tsPhase2PSK);
        // With "any" as peer there is no address to call, so the tunnel can only answer: the
        // option is forced on and locked, whatever is stored.
        const bool anonymous = IsAnyValue(t.Peer);
        cbResponderOnly->setChecked(anonymous || t.ResponderOnly);
        cbResponderOnly->setEnabled(!anonymous);
        CbAdvancedMode->setChecked(t.AdvancedMode);
        gbDpdSupport->setVisible(dpdOffered);
        // A stored mode that is not in kDpdModes is shown as entry 0, passive.
        int dpd = 0;
        for (size_t i = 0; i < kDpdModes.size(); ++i)
            if (t.DpdMode == kDpdModes[i])
                dpd = static_cast<int>(i);
        cbDpdMode->setCurrentIndex(dpd);
        udDpdDelay->setValue(t.DpdDelay);
        udDpdRetry->setValue(t.DpdRetry);
        udDpdMaxFail->setValue(t.DpdMaxFail);
        cbDpdModeChange();
    }
    bbLocal->setText(IsAnyValue(t.Src) ? QString(kAnyCaption) : AnsiToQString(t.Src));
    ShowEnd(bbPeer, t.Peer, true, false, false);
    // The slot keeps seconds and the page shows whole minutes: 3600 becomes 60, and 100 becomes 1.
    edLifetimeMin->setText(QString::number(working_.ReadInteger(s, "Lifetime", 3600) / 60));
    const auto mode = std::find(kCheckModes.begin(), kCheckModes.end(), t.CheckMode);
    cbCheckmode->setCurrentIndex(mode == kCheckModes.end() ? -1 : int(mode - kCheckModes.begin()));
    cbTunnelState->setChecked(t.State);
    // Runs again because advanced mode is set only now, and it decides whether an address identity
    // may be typed. lastIdentityType_ already matches the box, so the identity just filled in is
    // kept.
    cbIDTypeChange();
    ShowPage(TsTunnel);
}

// Checks the tunnel's pages and writes them to working_. With messages on, a failed check leaves
// the section untouched and brings up the page with the problem; with messages off, the values are
// written all the same and the result is false.
bool TVPNDynForm::CommitTunnelPage(int n)
{
    TVpnTunnel t;
    t.Name = QStringToAnsi(lbRealName->text());
    t.State = cbTunnelState->isChecked();
    // An unencrypted tunnel has no identity, ends or lifetime on this page, so its name, state and
    // method are all that is set.
    if (IsNoenc()) {
        t.Method = "Noenc";
        return Written([&] { WriteTunnel(working_, n, t); });
    }
    const bool ike = !cbTunnel->isHidden();
    const std::string local = QStringToAnsi(bbLocal->text());
    bool ok = true;
    bool lifetimeFailed = false;
    const bool special = CbAdvancedMode->isChecked() && ike;
    // The button shows the caption for "any", which is not a name, so the name of the "any" object
    // is tested in its place.
    if (!IsLocalName(ShowsAny(bbLocal) ? ObjectAny().GetName() : local, *session_, special)) {
        if (showMessages_)
            ZelShowMessage(Format(Message(540), {FormatArg(local)}) + "\r\n\r\n" + Message(539), kMessageWarning);
        ok = false;
    } else if (ike) {
        if (cbTunnel->currentIndex() == 1 && (bPrivKey->text().isEmpty() || bPrivKey->text() == AnsiToQString(MessageText(573)))) {
            Warn(576);
            ok = false;
        }
        if (cbTunnel->currentIndex() == 0 && cbIDType->isEnabled()) {
            const std::string identity = QStringToAnsi(edIDParam->text());
            const int type = cbIDType->currentIndex();
            // A type without a test counts as invalid, and so does no selection, -1. An address,
            // type 2, is tested only in advanced mode, since the field is locked outside it.
            bool valid = type == 0   ? IsValidMailDomain(identity)
                       : type == 1   ? IsValidMailAddress(identity)
                       : type == 2 ? (!CbAdvancedMode->isChecked() || IsValidIPAddress(identity))
                                     : false;
            if (type < 0)
                Warn(516);
            if (!valid) {
                Warn(515);
                ok = false;
            }
        }
        // The peer and the lifetime are looked at only after the local end, certificate and
        // identity have passed.
        if (ok) {
            if (ShowsAny(bbPeer)) {
                if (anonymousCount_ >= 2) {
                    Warn(520);
                    ok = false;
                }
            } else if (!EndKnown(bbPeer, false)) {
                Warn(533);
                ok = false;
            }
            if (edLifetimeMin->text().isEmpty() || edLifetimeMin->text() == "0") {
                Warn(574);
                ok = false;
                lifetimeFailed = true;
            }
        }
    } else if (ShowsAny(bbPeer)) {
        Warn(522);
        ok = false;
    } else if (!EndKnown(bbPeer, false)) {
        Warn(533);
        ok = false;
    }
    // Both ends with the same text are refused, except when the local end is "any".
    if (SameText(QStringToAnsi(bbPeer->text()), local) && !ShowsAny(bbLocal)) {
        Warn(524);
        ok = false;
    }
    if (!ok && showMessages_) {
        // The lifetime field is on TsAuth, so a bad lifetime leads there and the other problems
        // lead to the tunnel page.
        ShowPage(lifetimeFailed ? TsAuth : TsTunnel);
        return false;
    }
    if (ike) {
        const bool pki = cbTunnel->currentIndex() == 1;
        t.Method = pki ? "PKI" : "PSK";
        if (pki) {
            t.Cert = QStringToAnsi(bPrivKey->text());
            t.PeerCert = bmPeerCert->text() == AnsiToQString(MessageText(573)) ? std::string() : QStringToAnsi(bmPeerCert->text());
        }
        t.MainMode = cbNEG->currentIndex() != 1;
        if (!t.MainMode) {
            const std::string identity = QStringToAnsi(edIDParam->text());
            switch (cbIDType->currentIndex()) {
            case 0:
                t.IdentityKey = "Fqdn";
                t.Identity = identity;
                break;
            case 1:
                t.IdentityKey = "User_fqdn";
                t.Identity = identity;
                break;
            case 2:
                if (!identity.empty()) {
                    t.IdentityKey = CbAdvancedMode->isChecked() ? "Address" : "Fqdn";
                    t.Identity = CbAdvancedMode->isChecked() ? identity : std::string();
                }
                break;
            default:
                break;
            }
        }
        // The lifetime goes into the record in minutes, as shown, while ShowTunnelPage reads the
        // section's value as seconds.
        t.LifetimeMinutes = edLifetimeMin->text().toInt();
        // The list shows the modes in the program's language: the mode is the entry's place.
        const int mode = cbCheckmode->currentIndex();
        t.CheckMode = mode >= 0 && size_t(mode) < kCheckModes.size() ? kCheckModes[size_t(mode)] : "";
        t.ResponderOnly = cbResponderOnly->isChecked();
        t.SendCert = cbSendCertificate->isChecked();
        t.SendCR = cbCertificateRequest->isChecked();
        t.AdvancedMode = CbAdvancedMode->isChecked();
        // No selection gives -1, which max turns into entry 0, so the array is not read out of
        // bounds.
        t.DpdMode = kDpdModes[static_cast<size_t>(std::max(0, cbDpdMode->currentIndex()))];
        t.DpdDelay = udDpdDelay->value();
        t.DpdRetry = udDpdRetry->value();
        t.DpdMaxFail = udDpdMaxFail->value();
    } else {
        t.Method = "MANUAL";
    }
    t.Src = ShowsAny(bbLocal) ? "any" : local;
    t.Peer = EndValue(bbPeer);
    if (!Written([&] { WriteTunnel(working_, n, t); }))
        return false;
    // In aggressive mode the one group chosen on TsAuth is written into each proposal, so that
    // they agree; the per-proposal box is disabled then. With no group selected the proposals keep
    // theirs.
    if (ike && !t.MainMode && cbPFS_Auth->currentIndex() >= 0)
        for (int m = 1; working_.SectionExists(ProposalSection(n, m)); ++m)
            working_.WriteInteger(ProposalSection(n, m), "Dh", kKeyGroups[static_cast<size_t>(cbPFS_Auth->currentIndex())]);
    return ok;
}

// Proposal page

void TVPNDynForm::ShowProposalPage(int n, int m)
{
    // Shows one phase 1 proposal. The algorithms are stored as "id/strength" and found by id in
    // the tables, then selected by name in the box.
    const TVpnProposal p = ReadProposal(working_, n, m);
    const auto select = [this](const std::string& value, QComboBox* box, QComboBox* strengths,
                               const std::vector<T_VPN_ALGO>& list) {
        const TAlgorithmRef ref = ParseAlgorithmRef(value);
        const T_VPN_ALGO* algo = ref.Id ? AlgorithmById(list, *ref.Id) : nullptr;
        box->setCurrentIndex(algo ? box->findText(AnsiToQString(algo->Name)) : -1);
        FillStrengths(box, strengths, list);
        const TStringList parts = SplitString("/", value, true);
        // Comes after FillStrengths, which has selected the first length. A strength that is
        // missing or not offered leaves the box empty, and CommitProposalPage then reports it
        // instead of storing another one.
        strengths->setCurrentIndex(algo && parts.Count() > 1 ? strengths->findText(AnsiToQString(parts[1])) : -1);
    };
    select(p.Hash, cbHashAlgo, cbHashAlgoStr, algorithms_.Phase1Hash);
    select(p.Enc, cbEncAlgo, cbEncAlgoStr, algorithms_.Phase1Enc);
    // A disabled box means aggressive mode, where the tunnel's shared group is shown instead of
    // the proposal's own.
    if (!cbKeyGroup->isEnabled()) {
        cbKeyGroup->setCurrentIndex(cbPFS_Auth->currentIndex());
    } else {
        // A proposal without a group, stored as 0, is shown with group 1, the first of the list.
        const int item = KeyGroupItem(p.Dh != 0 ? p.Dh : kKeyGroups[0]);
        cbKeyGroup->setCurrentIndex(item < cbKeyGroup->count() ? item : -1);
    }
    ShowPage(TsPhase1);
}

// Checks and writes one phase 1 proposal under the same rule for messages as CommitTunnelPage.
bool TVPNDynForm::CommitProposalPage(int n, int m)
{
    TVpnProposal p;
    p.Dh = 0;
    bool ok = true;
    // Without a selection the group stays 0. That is an error only while the box is enabled; in
    // aggressive mode the group is chosen on TsAuth.
    if (cbKeyGroup->currentIndex() >= 0) {
        p.Dh = kKeyGroups[static_cast<size_t>(cbKeyGroup->currentIndex())];
    } else if (cbKeyGroup->isEnabled()) {
        Warn(2101);
        ok = false;
    }
    // Each algorithm as "id/strength", or empty when it failed its check.
    const auto algorithm = [&](QComboBox* box, QComboBox* strengths, const std::vector<T_VPN_ALGO>& list, int none,
                               int badStrength) -> std::string {
        // With messages on, the first error ends the checking, so the user gets one message at a
        // time. With messages off, both algorithms are still worked out and a good one is kept.
        if (!ok && showMessages_)
            return {};
        const T_VPN_ALGO* algo = AlgorithmByName(list, QStringToAnsi(box->currentText()));
        if (!algo) {
            Warn(none);
            ok = false;
            return {};
        }
        const std::string strength = QStringToAnsi(strengths->currentText());
        bool number = false;
        const int bits = strengths->currentText().toInt(&number);
        // The strength must be a number that the algorithm allows. For an algorithm with id 3, a
        // strength of 256 is then returned as "3/256".
        if (strength.empty() || !number || !KeySizeAllowed(*algo, bits)) {
            Warn(badStrength);
            ok = false;
            return {};
        }
        return std::to_string(algo->Id) + "/" + strength;
    };
    p.Hash = algorithm(cbHashAlgo, cbHashAlgoStr, algorithms_.Phase1Hash, 2102, 2103);
    p.Enc = algorithm(cbEncAlgo, cbEncAlgoStr, algorithms_.Phase1Enc, 519, 2104);
    // The section keeps its content until the page is right.
    if (!ok && showMessages_)
        return false;
    if (!Written([&] { WriteProposal(working_, n, m, p); }))
        return false;
    // Reached with an empty value only when messages are off. The key is taken out, so the section
    // is left without the algorithm and not with a blank entry.
    if (p.Hash.empty())
        working_.DeleteKey(ProposalSection(n, m), "Hash");
    if (p.Enc.empty())
        working_.DeleteKey(ProposalSection(n, m), "Enc");
    return ok;
}

// Policy page

void TVPNDynForm::FillGrid(QTreeWidget* grid, const std::string& list, const std::vector<T_VPN_ALGO>& algorithms)
{
    // Shows the algorithms of the list first, switched on and in the list's order, then the rest
    // of the table, switched off at their minimum strength. With ids 1, 2 and 3 in the table,
    // "3/256,1/128" gives rows 3 and 1 on and row 2 off.
    grid->clear();
    std::vector<int> used;
    for (const std::string& item : SplitString(",", list, false)) {
        const TAlgorithmRef ref = ParseAlgorithmRef(Trim(item));
        const T_VPN_ALGO* algo = ref.Id ? AlgorithmById(algorithms, *ref.Id) : nullptr;
        // An id that the tables do not know gets no row, so it is not in the list that GridList
        // builds from the grid either.
        if (!algo)
            continue;
        const TStringList parts = SplitString("/", Trim(item), true);
        auto* row = new QTreeWidgetItem(grid, {AnsiToQString(algo->Name), QString(), parts.Count() > 1 ? AnsiToQString(parts[1]) : QString(),
                                               AnsiToQString(algo->Comment)});
        SetStatus(row, true, style());
        // Tree widget items are not editable by default; without this flag the strength editor
        // would not open.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        used.push_back(algo->Id);
    }
    for (const T_VPN_ALGO& algo : algorithms)
        if (std::find(used.begin(), used.end(), algo.Id) == used.end()) {
            auto* row = new QTreeWidgetItem(grid, {AnsiToQString(algo.Name), QString(), QString::number(algo.MinStrength),
                                                   AnsiToQString(algo.Comment)});
            SetStatus(row, false, style());
            row->setFlags(row->flags() | Qt::ItemIsEditable);
        }
    if (grid->topLevelItemCount() > 0)
        grid->setCurrentItem(grid->topLevelItem(0));
}

QStringList TVPNDynForm::StrengthPickList(QTreeWidget* grid, const QString& algorithm) const
{
    // The grid itself tells which table applies, because both grids share this callback.
    const std::vector<T_VPN_ALGO>& list = grid == GrAuthentication ? algorithms_.Phase2Auth : algorithms_.Phase2Enc;
    QStringList lengths;
    if (const T_VPN_ALGO* algo = AlgorithmByName(list, QStringToAnsi(algorithm)))
        for (int length : KeyLengths(*algo))
            lengths << QString::number(length);
    return lengths;
}

void TVPNDynForm::FillAuthenticationGrid(int n, int m)
{
    FillGrid(GrAuthentication, working_.ReadString(PolicySection(n, m), "Auth", ""), algorithms_.Phase2Auth);
}

void TVPNDynForm::FillEncryptionGrid(int n, int m)
{
    FillGrid(grEncryption, working_.ReadString(PolicySection(n, m), "Enc", ""), algorithms_.Phase2Enc);
}

void TVPNDynForm::FillManualPolicy(int n, int m)
{
    // Fills the algorithm, strength and key widgets of a manual policy. The key values themselves
    // are set in ShowPolicyPage before this is called.
    const TVpnPolicy p = ReadPolicy(working_, n, m, TTunnelMethod::Manual);
    const auto fill = [this](QComboBox* box, QComboBox* strengths, const std::vector<T_VPN_ALGO>& list,
                             const std::string& value, void (TVPNDynForm::*changed)()) {
        box->clear();
        for (const T_VPN_ALGO& a : list)
            box->addItem(AnsiToQString(a.Name));
        const TAlgorithmRef ref = ParseAlgorithmRef(value);
        const T_VPN_ALGO* algo = ref.Id ? AlgorithmById(list, *ref.Id) : nullptr;
        // The handler called after this selection refills the strengths and sets the key button's
        // state, so the stored strength can be selected only afterwards.
        box->setCurrentIndex(algo ? box->findText(AnsiToQString(algo->Name)) : -1);
        (this->*changed)();
        const TStringList parts = SplitString("/", value, true);
        const int item = parts.Count() > 1 ? strengths->findText(AnsiToQString(parts[1])) : -1;
        // A strength that is not offered falls back to the first length, or to no selection if
        // there are none.
        strengths->setCurrentIndex(item >= 0 ? item : (strengths->count() > 0 ? 0 : -1));
    };
    fill(cbAuthManual, cbAuthStrManual, algorithms_.Phase2Auth, p.Auth, &TVPNDynForm::cbAuthManualChange);
    fill(cbEncManual, cbEncStrManual, algorithms_.Phase2Enc, p.Enc, &TVPNDynForm::cbEncManualChange);
    // Gives the key buttons the strength now shown, in bits and as a length in bytes: 160 bits are
    // 20 bytes. The click handler does this again after the strength has been changed.
    for (auto [button, strength] : {std::pair{btKeyAuth, cbAuthStrManual}, std::pair{btKeyEnc, cbEncStrManual}}) {
        button->Key.BitStrength = strength->currentText().toInt();
        button->Key.ForcedLength = button->Key.BitStrength / 8;
    }
}

void TVPNDynForm::ShowPolicyPage(int n, int m)
{
    // Shows one policy in the form its tunnel's method calls for. The method is read from
    // working_, not from the tunnel page's widgets.
    const std::string s = PolicySection(n, m);
    const TTunnelMethod method = TunnelMethodOf(working_.ReadString(TunnelSection(n), "Method", ""));
    const bool version1 = session_->GetCommandVersion() == 1;
    const bool version2 = session_->GetCommandVersion() == 2;
    const std::string proto = working_.ReadString(s, "Proto", "");
    int protoItem = 0;
    // Starts at 1 because entry 0 is the default: a missing or unlisted protocol is shown as
    // "Any".
    for (size_t i = 1; i < kProtocols.size(); ++i)
        if (proto == kProtocols[i])
            protoItem = static_cast<int>(i);
    // An unencrypted policy consists of its ends and protocol, so the other tabs are hidden and
    // the ends tab is made current.
    if (method == TTunnelMethod::Noenc) {
        for (QWidget* tab : {ts_Phase2General, ts_Phase2AuthAlgo, ts_Phase2EncAlgo})
            pcPhase2->setTabVisible(pcPhase2->indexOf(tab), false);
        pcPhase2->setCurrentWidget(ts_Phase2Peer);
        ShowEnd(btPeerSrc, working_.ReadString(s, "Src", ""), true, true, true);
        ShowEnd(btPeerDst, working_.ReadString(s, "Dst", ""), true, true, true);
        cbProto->setCurrentIndex(protoItem);
        ShowPage(TsPhase2);
        return;
    }
    pcPhase2->setTabVisible(pcPhase2->indexOf(ts_Phase2General), true);
    const bool manual = method == TTunnelMethod::Manual;
    pcPhase2->setTabVisible(pcPhase2->indexOf(ts_Phase2AuthAlgo), !manual);
    pcPhase2->setTabVisible(pcPhase2->indexOf(ts_Phase2EncAlgo), !manual);
    pcPhase2Gen->setCurrentWidget(manual ? tsPhase2Manual : tsPhase2PSK);
    if (manual) {
        NeEsp->setValue(working_.ReadInteger(s, "Spiin", 256));
        edEsp_bidir->setValue(working_.ReadInteger(s, "Spiout", 257));
        for (auto [button, suffix] : {std::pair{btKeyAuth, "_AUTH"}, std::pair{btKeyEnc, "_ENC"}}) {
            // Static keys are kept outside the slot's sections and found by a name made of tunnel
            // number, policy number and suffix. A key that is not found clears the button, so the
            // previous policy's key does not stay on it.
            const TStaticKey* key = staticKeys_.Find(KeyName(std::to_string(n), m, suffix));
            button->Key.SetPasswordHex(key ? key->Key : std::string());
        }
    } else {
        const std::string dh = working_.ReadString(s, "Dh", "");
        int group = 0;
        const bool none = dh.empty() || (TryStrToInt(dh, group) && group == 0);
        // Entry 0 means no forward secrecy, so a group's entry is its place plus 1: "14" gives
        // entry 4. An unlisted group gives -1 + 1 = 0, which the next line turns into no
        // selection, so that it is not mistaken for none. An entry beyond the shortened box ends
        // as no selection too.
        const int item = none ? 0 : (TryStrToInt(dh, group) ? KeyGroupItem(group) + 1 : 0);
        cbPFS->setCurrentIndex(!none && item == 0 ? -1 : (item < cbPFS->count() ? item : -1));
        edSALifeTime->setValue(working_.ReadInteger(s, "Lifetime", 0) / 60);
    }
    const std::string mode = working_.ReadString(s, "Mode", "");
    // These modes use the AH protocol; opening such a policy brings up message 488.
    if (mode == "AH,TUNNEL" || mode == "AH,ESP,TUNNEL")
        Warn(488);
    if (manual) {
        FillManualPolicy(n, m);
    } else {
        FillAuthenticationGrid(n, m);
        FillEncryptionGrid(n, m);
    }
    for (auto [button, key] : {std::pair{btPeerSrc, "Src"}, std::pair{btPeerDst, "Dst"}}) {
        const std::string value = working_.ReadString(s, key, "");
        if (version1 && !IsAnyValue(value)) {
            button->SetObject(nullptr);
            button->SetDefaultCaption(value);
        } else {
            // Groups are looked for as ends in all versions that reach this call with a name
            // except version 2.
            ShowEnd(button, value, true, true, !version2);
        }
    }
    cbProto->setCurrentIndex(protoItem);
    // Resets the keep-alive option, so the stored delay has to be restored after it. That is done
    // only when no particular protocol is set, as the option is disabled otherwise.
    cbProtoChange();
    if (protoItem == 0) {
        const std::string keepalive = working_.ReadString(s, "keepalive", "0");
        cboxKeepAlive->setChecked(keepalive != "0");
        // Enables the list and selects 60 seconds; the stored delay replaces that just below.
        cboxKeepAliveClick();
        if (cboxKeepAlive->isChecked())
            cbKeepAlive->setCurrentIndex(cbKeepAlive->findText(AnsiToQString(keepalive)));
    }
    ShowPage(TsPhase2);
}

bool TVPNDynForm::GridHasOn(QTreeWidget* grid) const
{
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        if (grid->topLevelItem(i)->text(1) == AnsiToQString(MessageText(561)))
            return true;
    return false;
}

// True when the rows switched on all have strength 0, which means that no protection results from
// them. It is also true for a grid with no row on, so the callers test GridHasOn first.
bool TVPNDynForm::GridOnStrengthsZero(QTreeWidget* grid) const
{
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        if (grid->topLevelItem(i)->text(1) == AnsiToQString(MessageText(561)) && grid->topLevelItem(i)->text(2) != "0")
            return false;
    return true;
}

// The reverse of FillGrid: the rows switched on, in their present order, as "id/strength" pairs
// separated by commas. Rows 3 and 1 on, with 256 and 128, give "3/256,1/128", and a grid with no
// row on gives an empty text.
std::string TVPNDynForm::GridList(QTreeWidget* grid, const std::vector<T_VPN_ALGO>& algorithms) const
{
    std::string list;
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = grid->topLevelItem(i);
        if (row->text(1) != AnsiToQString(MessageText(561)))
            continue;
        const T_VPN_ALGO* algo = AlgorithmByName(algorithms, QStringToAnsi(row->text(0)));
        list += (list.empty() ? "" : ",") + std::to_string(algo ? algo->Id : 0) + "/" + QStringToAnsi(row->text(2));
    }
    return list;
}

// Checks and writes one policy. Method, peer, local end and advanced mode come from the tunnel's
// section in working_, so the tunnel's page must have been committed before its changes count
// here.
bool TVPNDynForm::CommitPolicyPage(int n, int m)
{
    const std::string tunnel = TunnelSection(n);
    const TTunnelMethod method = TunnelMethodOf(working_.ReadString(tunnel, "Method", ""));
    const bool advanced = working_.ReadBool(tunnel, "AdvancedMode", false);
    const bool anonymous = IsAnyValue(working_.ReadString(tunnel, "Peer", ""));
    const bool localAny = IsAnyValue(working_.ReadString(tunnel, "Src", ""));
    const TCommandVersion version = session_->GetCommandVersion();
    const bool keelgate = session_->ProductTag == "Keelgate";
    bool ok = true;
    // Notes the failure and warns in one step. Most tests below are chained or depend on ok, so
    // that with messages on one problem is reported at a time.
    const auto fail = [&](int message, bool error = false) {
        Warn(message, error);
        ok = false;
    };
    if (method == TTunnelMethod::Noenc) {
        if (ShowsAny(btPeerSrc))
            fail(521, true);
        else if (!btPeerSrc->Object())
            fail(534);
        if (ok && ShowsAny(btPeerDst))
            fail(523, true);
        else if (ok && !btPeerDst->Object())
            fail(533);
        if (ok && btPeerSrc->text() == btPeerDst->text())
            fail(525);
    } else {
        if (method == TTunnelMethod::Manual) {
            // The chain stops at the first problem: an algorithm missing, both strengths 0, a key
            // whose size differs from its strength, then equal SPIs. The key size is compared in
            // bytes, so 160 bits need exactly 20.
            if (cbAuthManual->currentIndex() < 0)
                fail(518);
            else if (cbEncManual->currentIndex() < 0)
                fail(519);
            else if (cbAuthStrManual->currentText() == "0" && cbEncStrManual->currentText() == "0")
                fail(1751);
            else if (btKeyAuth->isEnabled() &&
                     static_cast<int>(btKeyAuth->Key.Password().size()) != cbAuthStrManual->currentText().toInt() / 8)
                fail(537);
            else if (btKeyEnc->isEnabled() &&
                     static_cast<int>(btKeyEnc->Key.Password().size()) != cbEncStrManual->currentText().toInt() / 8)
                fail(538);
            else if (NeEsp->value() == edEsp_bidir->value())
                fail(577);
        } else {
            if (!GridHasOn(GrAuthentication))
                fail(518);
            // The encryption tests are skipped after a failure the user has already been told
            // about. With messages off they still run, since nothing is reported twice.
            if ((ok || !showMessages_) && !GridHasOn(grEncryption))
                fail(519);
            else if ((ok || !showMessages_) && GridOnStrengthsZero(GrAuthentication) &&
                     GridOnStrengthsZero(grEncryption))
                fail(1751);
            // In versions 1 to 3 a tunnel whose peer is "any" may have a single policy.
            if (ok && PoliciesOf(n) > 1 && anonymous && version >= 1 && version <= 3)
                fail(580);
        }
        if (ok) {
            if (ShowsAny(btPeerSrc)) {
                // "any" as local end needs advanced mode, unless the product flag lifts the rule.
                // The remote end below is also allowed to be "any" when the tunnel's peer is.
                if (!keelgate && !advanced)
                    fail(521, true);
            } else if (!EndKnown(btPeerSrc, true)) {
                fail(534);
            }
        }
        if (ok) {
            if (ShowsAny(btPeerDst)) {
                if (!keelgate && !anonymous && !advanced)
                    fail(523, true);
            } else if (!EndKnown(btPeerDst, true)) {
                fail(533);
            }
        }
        // Equal ends are refused, but "any" on both sides passes.
        if (ok && btPeerSrc->text() == btPeerDst->text() && !ShowsAny(btPeerDst))
            fail(525);
        if (ok) {
            // Groups as ends are limited twice: in version 3 neither end may be a group when the
            // peer is "any", and otherwise, from versions other than 1 and 2, the remote end may
            // not be one when the tunnel's local end is "any".
            if (anonymous && version == 3) {
                if (IsGroupObject(btPeerSrc) || IsGroupObject(btPeerDst))
                    fail(2112);
            } else if (localAny && version != 1 && version != 2 && IsGroupObject(btPeerDst)) {
                fail(2122);
            }
        }
    }
    if (!ok && showMessages_) {
        ShowPage(TsPhase2);
        return false;
    }
    // The policy's old keys go first and are added again below only if the chosen algorithms take
    // one, so switching to an algorithm without a key leaves no stale entry. This changes the copy
    // in memory; bOKClick sends it.
    staticKeys_.Delete(KeyName(std::to_string(n), m, "_AUTH"));
    staticKeys_.Delete(KeyName(std::to_string(n), m, "_ENC"));
    TVpnPolicy p;
    p.Src = EndValue(btPeerSrc);
    p.Dst = EndValue(btPeerDst);
    if (cbProto->currentIndex() > 0)
        p.Proto = kProtocols[static_cast<size_t>(cbProto->currentIndex())];
    if (method == TTunnelMethod::Manual) {
        p.Spiin = NeEsp->value();
        p.Spiout = edEsp_bidir->value();
        const auto ref = [](QComboBox* box, QComboBox* strength, const std::vector<T_VPN_ALGO>& list) {
            const T_VPN_ALGO* algo = AlgorithmByName(list, QStringToAnsi(box->currentText()));
            return std::to_string(algo ? algo->Id : 0) + "/" + QStringToAnsi(strength->currentText());
        };
        p.Auth = ref(cbAuthManual, cbAuthStrManual, algorithms_.Phase2Auth);
        if (btKeyAuth->isEnabled()) {
            // The slot gets the key's name and staticKeys_ gets the key under that name.
            // ShowPolicyPage finds it again through the same KeyName call.
            p.AuthKey = KeyName(std::to_string(n), m, "_AUTH");
            staticKeys_.Add(p.AuthKey, btKeyAuth->Key.PasswordHex());
        }
        p.Enc = ref(cbEncManual, cbEncStrManual, algorithms_.Phase2Enc);
        if (btKeyEnc->isEnabled()) {
            p.EncKey = KeyName(std::to_string(n), m, "_ENC");
            staticKeys_.Add(p.EncKey, btKeyEnc->Key.PasswordHex());
        }
    } else if (method != TTunnelMethod::Noenc) {
        p.Auth = GridList(GrAuthentication, algorithms_.Phase2Auth);
        p.Enc = pcPhase2->isTabVisible(pcPhase2->indexOf(ts_Phase2EncAlgo)) ? GridList(grEncryption, algorithms_.Phase2Enc)
                                                                             : std::string();
        // Takes off the extra first entry: entry 4 is kKeyGroups[3], group 14. Entry 0 and no
        // selection both leave the group empty.
        p.Dh = cbPFS->currentIndex() <= 0 ? std::string()
                                          : std::to_string(kKeyGroups[static_cast<size_t>(cbPFS->currentIndex() - 1)]);
        p.LifetimeMinutes = edSALifeTime->value();
    }
    // The delay is kept only for a policy without a particular protocol, matching cbProtoChange,
    // which disables the option for the others.
    if (p.Proto.empty())
        p.Keepalive = QStringToAnsi(cbKeepAlive->currentText());
    // The write stands before ok on purpose of order: with the operands swapped, a page that
    // failed its checks with messages off would not be written.
    return Written([&] { WritePolicy(working_, n, m, method, p); }) && ok;
}

// Sending

void TVPNDynForm::WriteTunnelList()
{
    // Rebuilds the list of tunnel sections from the number of tunnels, naming them from 1 up in
    // order. Numbering without gaps is therefore required of whatever adds, deletes or moves
    // tunnels.
    std::string list;
    for (size_t i = 0; i < tunnelList_.size(); ++i)
        list += (i ? "," : "") + TunnelSection(static_cast<int>(i) + 1);
    working_.WriteString("Global", "Tunnels", list);
}

// Checks the slot as it stands in working_, not in the widgets, so the selected page has to be
// committed first. The result is the report's Ok.
bool TVPNDynForm::CheckAllTunnels()
{
    IWaitForm* wait = session_->WaitForm();
    if (wait) {
        wait->ShowWait(Message(2111));
        wait->SetText(Message(2111));
    }
    TVpnCheckContext context{algorithms_, staticKeys_, *objects_, session_->GetCommandVersion(),
                             session_->ProductTag == "Keelgate", slotNumber_};
    const TVpnCheckReport report = CheckSlot(working_, context);
    if (wait)
        wait->HideWait(true);
    // Lets the hiding of the wait window be processed before message boxes appear.
    QApplication::processEvents();
    // These texts get a box of their own and appear even if the check succeeded; the collected
    // lines are shown only when it failed.
    for (const std::string& text : report.Separate)
        ZelShowMessage(text, kMessageWarning);
    if (!report.Ok && !report.Lines.empty())
        ZelShowMessage(report.Text(), kMessageWarning, taLeftJustify);
    return report.Ok;
}

// Compares the two copies by section and key names, so a different order of sections or keys is
// not a change. Sections that are gone, key counts and values are tested first, then sections that
// are new.
bool TVPNDynForm::IsModified()
{
    const TStringList names = loaded_.GetSectionNames();
    for (const std::string& name : names)
        if (!working_.SectionExists(name))
            return true;
    for (const std::string& name : names) {
        const TStringList keys = loaded_.ReadSectionKeys(name);
        if (keys.Count() != working_.ReadSectionKeys(name).Count())
            return true;
        // Spaces and letter case do not count: "3/256, 1/128" equals "3/256,1/128".
        const auto normal = [](std::string value) {
            std::erase(value, ' ');
            return UpperCaseStr(value);
        };
        for (const std::string& key : keys)
            if (normal(loaded_.ReadString(name, key, "")) != normal(working_.ReadString(name, key, "")))
                return true;
    }
    for (const std::string& name : working_.GetSectionNames())
        if (!loaded_.SectionExists(name))
            return true;
    return false;
}

void TVPNDynForm::IsModified(bool& modified)
{
    // After a failed load the pages hold nothing worth keeping, so no change is reported and no
    // page is committed.
    if (loadFailed_) {
        modified = false;
        return;
    }
    // The selected page's edits may still be in the widgets; without this commit the comparison
    // would miss them.
    CommitSelected(false);
    // A disabled OK button means that the slot cannot be sent, so no change is reported.
    modified = bOK->isEnabled() && IsModified();
}

void TVPNDynForm::bOKClick()
{
    setUpdatesEnabled(false);
    // Painting is off while pages are committed and possibly switched. The guard turns it back on
    // at whichever return ends this method.
    const auto unlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    if (!IsValidSlotFileName(QStringToAnsi(eFilename->text()))) {
        ZelShowMessage(Message(669), kMessageWarning);
        eFilename->setFocus();
        return;
    }
    // Comes before the check and the sending, both of which use working_ with its list of tunnels.
    WriteTunnelList();
    // The order matters: CheckAllTunnels reads working_, and it is skipped if the selected page
    // has not been accepted.
    if (!CommitSelected(true) || !CheckAllTunnels())
        return;
    if (!ShowQuestionDlg(Message(1543), Message(952)))
        return;
    // The keys go before the slot because the policies refer to them by name. If this or the
    // upload fails, the dialog stays open with the edits in place.
    if (!staticKeyCmd_ || !staticKeyCmd_->SendChanges(staticKeys_))
        return;
    TSlotCmd slotCmd(session_, kScopeLocal);
    TStringList text;
    text.SetTextStr(working_.GetText(false));
    if (!slotCmd.UploadSlotByKind(TSlotKind::Vpn, slotNumber_, kScopeDefault, QStringToAnsi(eFilename->text()),
                                QStringToAnsi(eComment->text()), &text, false))
        return;
    // The new name and comment are remembered only after the upload has succeeded.
    fileName_ = QStringToAnsi(eFilename->text());
    comment_ = QStringToAnsi(eComment->text());
    done(mrOk);
}

// Runs the editor and returns true only if it ended with OK, which means the slot was uploaded.
// Given lines are edited as they are, without a download. With neither lines nor a slot number of
// 0 or more, the slot starts empty and Prepare opens the wizard.
bool EditVpnSlot(TFirewallSession* session, int slotNumber, const TStringList* lines)
{
    TVPNDynForm form(session, slotNumber, QApplication::activeWindow());
    if (lines) {
        form.LoadSlot(*lines);
    } else if (slotNumber >= 0) {
        // A slot that cannot be read is not edited: its Send would replace
        // the appliance's slot with an empty one.
        TSlotCmd command(session, kScopeLocal);
        TStringList text;
        bool read = false;
        {
            // The refusal is shown once, below, whether the session shows command errors or not.
            const TSilentSection silent(session);
            read = command.DownloadSlotByKind(TSlotKind::Vpn, slotNumber, kScopeDefault, text);
        }
        if (!read) {
            // Called after the silent section's scope has ended, so that the message is not held
            // back by it.
            command.ShowErrorWarningMsg(true);
            return false;
        }
        form.LoadSlot(text);
        std::string name, comment;
        // The name and comment are not part of the slot's text and are asked for separately,
        // before Prepare puts them into the edits.
        command.GetSlotInfo(slotNumber, TSlotKind::Vpn, kScopeDefault, name, comment);
        form.SetSlotInfo(name, comment);
    }
    if (!form.Prepare())
        return false;
    return form.exec() == mrOk;
}
