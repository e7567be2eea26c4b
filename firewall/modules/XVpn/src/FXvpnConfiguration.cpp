/*
 * Builds and runs the SSL VPN configuration dialog: a tree of rubrics, with a page for the
 * selected node, over the session's own configuration object. XvpnConfiguration drives it in a
 * fixed order: BindSession, LoadConfiguration, then exec. Edits on server and profile pages go
 * straight into the configuration through handlers, while StoreControls copies the global and
 * advanced controls when the form is sent or checked for changes. The flag filling_ keeps
 * programmatic fills from being taken for edits. The node vectors run parallel to the
 * configuration lists, so both must change together. Leaving without OK restores the
 * configuration's snapshot.
 */
#include "firewall/modules/XVpn/src/FXvpnConfiguration.h"

#include "firewall/modules/src/model/OAuth.h"
#include "firewall/modules/src/model/OAuthentication.h"
#include "firewall/modules/XVpn/src/FxvpnWizLaunchApplication.h"
#include "firewall/modules/XVpn/src/UInputNewName.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/model/OFWServiceV2.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/rules/OUrl.h"

#include "compo/ClicLabel.h"
#include "compo/GroupBoxEx.h"
#include "compo/TavrikButtons.h"
#include "compo/TavrikEdit.h"
#include "compo/Translator.h"
#include "compo/ZELBitBtn.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelInputQuery.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>
#include <string_view>

namespace {

// Item data role holding a node's TNodeKind as an int: AddNode writes it and KindOf reads it back.
// It must differ from kRubricImageRole, which AddNode sets on the same column.
constexpr int kKindRole = Qt::UserRole + 2;

// Configuration strings are ANSI bytes and Qt's are UTF-16, so text goes through Q on its way to a
// widget and through S on its way back. FoldUrl depends on this, since it tests single bytes of
// the ANSI form.
QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

std::string S(const QString& text)
{
    return QStringToAnsi(text);
}

// Drops the blanks typed into the rewrite tag and the login header.
class TNoBlankFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the key press, so the edit never receives it. Other events and
        // other keys go on to the base class.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == " ")
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// The height is fixed, so a longer text needs a larger value from the caller.
TZelInfoZone* InfoZone(const char* name, const char* html, QWidget* parent, int height)
{
    auto* zone = new TZelInfoZone(parent);
    zone->setObjectName(name);
    zone->SetCaption(html);
    zone->setFixedHeight(height);
    return zone;
}

// The edit's built-in label is hidden because the layouts on the pages supply their own.
TTavrikEdit* Edit(const char* name, QWidget* parent)
{
    auto* edit = new TTavrikEdit(parent);
    edit->setObjectName(name);
    edit->SetLabelIsVisible(false);
    return edit;
}

// The built-in label is hidden because the form row names the field, and the width limits of 180
// and 300 pixels keep a long object name from stretching the page.
TZELObjectBtn* ObjectButton(const char* name, TFWObjectType icon, QWidget* parent)
{
    auto* button = new TZELObjectBtn(parent);
    button->setObjectName(name);
    button->SetDefaultIcon(icon);
    button->EditLabel()->hide();
    button->setMinimumWidth(180);
    button->setMaximumWidth(300);
    return button;
}

TZELBitBtn* WizardButton(const char* name, QWidget* parent)
{
    auto* button = new TZELBitBtn(parent);
    button->setObjectName(name);
    button->SetZELResource(nrWizard_16x16);
    button->EditLabel()->hide();
    button->setToolTip("Use the wizard");
    button->setFixedWidth(32);
    return button;
}

// A list of the appliance's server names, to tick.
QListWidget* CheckList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // The entries are server names, which the handler in BuildProfilePage reads back as keys for
    // the profile's lists. A translated entry would no longer match its server.
    KeepFromTranslation(list);
    return list;
}

// Whether the access action chosen assigns the default profile: the entry's
// place in the list, whatever language the list shows.
bool AssignsDefaultProfile(const QComboBox& actions)
{
    // The index is -1 when nothing is chosen, so that is tested before the conversion to size_t.
    // The upper bound keeps the lookup inside kActions.
    const int index = actions.currentIndex();
    return index >= 0 && size_t(index) < std::size(TXvpnAccess::kActions)
           && std::string_view(TXvpnAccess::kActions[index]) == "Default";
}

// The picture of the workstation, the secured tunnel and the appliance.
QLabel* TunnelPicture(QWidget* parent)
{
    // The first box spans x 2 to 112 and the second 308 to 418; the line runs from 118 to 302,
    // which leaves a gap of 6 pixels on either side. Moving one of them means adjusting the
    // others.
    QPixmap picture(420, 44);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto box = [&](const QRect& rect, const QColor& color, const char* text) {
        painter.setPen(color.darker(140));
        painter.setBrush(color);
        painter.drawRoundedRect(rect, 5, 5);
        painter.setPen(Qt::white);
        painter.drawText(rect, Qt::AlignCenter, text);
    };
    box(QRect(2, 6, 110, 32), QColor(0x4A, 0x76, 0xB8), "Workstation");
    box(QRect(308, 6, 110, 32), QColor(0xB8, 0x4A, 0x4A), "Appliance");
    painter.setPen(QPen(QColor(0x3C, 0x9A, 0x50), 6));
    painter.drawLine(118, 22, 302, 22);
    painter.setPen(QColor(0x2C, 0x6A, 0x38));
    painter.drawText(QRect(118, 24, 184, 20), Qt::AlignCenter, "secured tunnel");
    // The drawing is ended before the label takes its copy of the pixmap, so that the copy is
    // complete.
    painter.end();
    auto* label = new QLabel(parent);
    // Both server pages carry a picture of this name, so a search by name must start from the
    // page, not from the form.
    label->setObjectName("imgTunnel");
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Makes the widgets and their connections while no session is known yet. BindSession and
// LoadConfiguration must follow before the form is shown.
TforXvpnConfiguration::TforXvpnConfiguration(QWidget* owner)
    : TforConfigurator(owner)
{
    setObjectName("forXvpnConfiguration");
    setWindowTitle("SSL VPN configuration");
    resize(900, 620);
    SetSendMode(true);
    BuildFrame();
    BuildGlobalPages();
    BuildHttpPage();
    BuildOtherPage();
    BuildProfilePage();
    Splitter1->setSizes({220, 680});
    // ChooseObject opens the object dialog through this function member, so the dialog can be
    // replaced without touching it. The lambda reads session_ when it is called, by which time
    // BindSession has set it.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    transXvpn = new TTranslator(this);
    transXvpn->setObjectName("transXvpn");
    // Translation comes after the pages are built, so that their captions exist by then. The
    // tree's nodes are made later, which is why BindSession translates their texts itself.
    transXvpn->AttachToRepository();
    transXvpn->Translate();
    SetConfirmOnCancel(true);
}

TforXvpnConfiguration::~TforXvpnConfiguration() = default;

std::string TforXvpnConfiguration::Msg(int number) const
{
    return GlobalTranslationContainer().GetMessage(number);
}

// Command version of the appliance, which decides the controls shown and the fields loaded and
// stored. It is 0 while no session is bound.
int TforXvpnConfiguration::Version() const
{
    return session_ ? session_->GetCommandVersion() : 0;
}

// The right to modify is one bit of the session level. Without it BindSession leaves OK disabled,
// so the configuration can be looked at but not sent.
bool TforXvpnConfiguration::CanModify() const
{
    return session_ && (session_->GetSessionLevel() & kModifyRight);
}

// Without a parent the node becomes a top-level rubric. Qt appends a new item behind its siblings,
// and NodeIndex depends on that: nodes added in list order have the same position in the tree as
// their entry in the list.
QTreeWidgetItem* TforXvpnConfiguration::AddNode(QTreeWidgetItem* parent, const std::string& text, TNodeKind kind, int image)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvRubrik);
    node->setText(0, Q(text));
    node->setData(0, kKindRole, int(kind));
    node->setData(0, kRubricImageRole, image);
    return node;
}

void TforXvpnConfiguration::BuildFrame()
{
    pmAdd = new QMenu(this);
    pmAdd->setObjectName("pmAdd");
    // The menu owns the action; the function to run is moved into the connection, whose life is
    // tied to the form.
    auto item = [this](const char* name, const char* caption, std::function<void()> run) {
        QAction* action = pmAdd->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    miAddHttpServer = item("miAddHttpServer", "Http server", [this] { AddHttpServer(hpPlain); });
    miAddHttpServerOWA = item("miAddHttpServerOWA", "Http server - OWA 2003", [this] { AddHttpServer(hpOwa2003); });
    miAddHttpServerOWA2007
        = item("miAddHttpServerOWA2007", "Http server - OWA 2007", [this] { AddHttpServer(hpOwa2007); });
    miAddHttpServerOWA2003Premium = item("miAddHttpServerOWA2003Premium", "Http server - OWA 2003 premium",
        [this] { AddHttpServer(hpOwa2003Premium); });
    miAddHttpServerOWA2007Premium = item("miAddHttpServerOWA2007Premium", "Http server - OWA 2007 premium",
        [this] { AddHttpServer(hpOwa2007Premium); });
    miAddHttpServerLotus
        = item("miAddHttpServerLotus", "Http server - Lotus domino", [this] { AddHttpServer(hpLotus); });
    miAddOtherServer = item("miAddOtherServer", "Other server", [this] { AddOtherServer(false); });
    miAddOtherServerCitrix = item("miAddOtherServerCitrix", "Other server - Citrix", [this] { AddOtherServer(true); });
    miAddProfile = item("miAddProfile", "Profile", [this] { AddProfile(); });
    // List sizes and the selection may have changed since the menu was last open, so its entries
    // are enabled or disabled just before it shows.
    connect(pmAdd, &QMenu::aboutToShow, this, [this] { RefreshAddMenu(); });
    tvRubrik->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the tree, Qt gives the position in viewport coordinates, so it is
    // the viewport that maps it to the screen.
    connect(tvRubrik, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { pmAdd->popup(tvRubrik->viewport()->mapToGlobal(at)); });
    connect(tvRubrik, &QTreeWidget::itemClicked, this, [this] { RefreshAddMenu(); });

    auto* buttons = new QHBoxLayout;
    btNew = new TButtonMenu(panRubrik);
    btNew->setObjectName("btNew");
    btNew->setText("&New");
    // The New button opens the same menu as a right click in the tree, so the rules in
    // RefreshAddMenu hold for both.
    btNew->PopupMenu = pmAdd;
    btDelete = new QPushButton("&Delete", panRubrik);
    btDelete->setObjectName("btDelete");
    btDelete->setToolTip("Delete selected server");
    btDelete->setEnabled(false);
    connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
    buttons->addWidget(btNew);
    buttons->addWidget(btDelete);
    panRubrik->layout()->addItem(buttons);
}

// Builds the Global and Advanced pages and the three pages that only explain a branch of the tree.
// StoreControls reads the settings of the first two back; a control added here needs a line there
// and in LoadConfiguration.
void TforXvpnConfiguration::BuildGlobalPages()
{
    tsglobal = new QWidget(pcDetails);
    tsglobal->setObjectName("tsglobal");
    auto* global = new QVBoxLayout(tsglobal);
    stActivation = InfoZone("stActivation",
        "<b>SSL VPN</b><br>Web access gives remote users access to HTTP servers through their browser: the "
        "appliance rewrites the pages and serves them through its portal.<br>Full access carries the other "
        "protocols through the client applet (SRP authentication, 128-bit AES encryption).<br>Users need the "
        "SSL VPN option in their user entry.",
        tsglobal, 120);
    global->addWidget(stActivation);
    auto* activation = new TGroupBoxEx(tsglobal);
    activation->setObjectName("gbeServerActivation");
    activation->setTitle("Activation");
    auto* activationLayout = new QVBoxLayout(activation);
    cbServerHttp = NamedCheckBox("cbServerHttp", "Active Web access", activation);
    cbServerOther = NamedCheckBox("cbServerOther", "Active Full access", activation);
    activationLayout->addWidget(cbServerHttp);
    activationLayout->addWidget(cbServerOther);
    // The clicked signal is not sent by setChecked, so LoadConfiguration has to call
    // RefreshServerImages itself after setting these boxes.
    for (QCheckBox* box : {cbServerHttp, cbServerOther})
        connect(box, &QCheckBox::clicked, this, [this] { RefreshServerImages(); });
    global->addWidget(activation);
    auto* profileInfo = new QGroupBox("Configuration without profile", tsglobal);
    gbProfileInfo = profileInfo;
    gbProfileInfo->setObjectName("gbProfileInfo");
    auto* profileLayout = new QGridLayout(gbProfileInfo);
    profileLayout->addWidget(InfoZone("aizXvpnAccess",
                                 "The following configuration will be applied to users who have SSL VPN access "
                                 "privileges, but not the assigned profile.  Users' access can be fully prohibited "
                                 "or authorized, or a specific profile can be assigned. ",
                                 gbProfileInfo, 64),
        0, 0, 1, 2);
    auto* actionLabel = new QLabel("Action", gbProfileInfo);
    actionLabel->setObjectName("lvlXvpnAccessAction");
    cbXvpnAccessAction = new QComboBox(gbProfileInfo);
    cbXvpnAccessAction->setObjectName("cbXvpnAccessAction");
    // The entries keep the order of kActions, since an entry's index in the box is used as its
    // index in that table when the action is loaded, tested and stored.
    for (const char* action : TXvpnAccess::kActions)
        cbXvpnAccessAction->addItem(action);
    // Connected only after the entries are in: the first one moves the index from -1 to 0, and the
    // handler would then use the label and the profile box, which are made further down.
    connect(cbXvpnAccessAction, &QComboBox::currentIndexChanged, this, [this] { UpdateDefaultProfileEnabling(); });
    lblDefaultProfile = new QLabel("Default profile", gbProfileInfo);
    lblDefaultProfile->setObjectName("lblDefaultProfile");
    cbDefaultProfile = new QComboBox(gbProfileInfo);
    cbDefaultProfile->setObjectName("cbDefaultProfile");
    // The profiles' names.
    KeepFromTranslation(cbDefaultProfile);
    profileLayout->addWidget(actionLabel, 1, 0);
    profileLayout->addWidget(cbXvpnAccessAction, 1, 1);
    profileLayout->addWidget(lblDefaultProfile, 2, 0);
    profileLayout->addWidget(cbDefaultProfile, 2, 1);
    profileLayout->setColumnStretch(1, 1);
    global->addWidget(gbProfileInfo);
    global->addStretch();
    pcDetails->addTab(tsglobal, "Global");

    tsGlobalAdvanced = new QWidget(pcDetails);
    tsGlobalAdvanced->setObjectName("tsGlobalAdvanced");
    auto* advanced = new QVBoxLayout(tsGlobalAdvanced);
    // One filter object serves both edits and belongs to the form, so it lives as long as they do.
    auto* noBlanks = new TNoBlankFilter(this);
    auto* tags = new QFormLayout;
    neHide = new QLineEdit(tsGlobalAdvanced);
    neHide->setObjectName("neHide");
    neHide->installEventFilter(noBlanks);
    tags->addRow("Rewrite URL tag", neHide);
    tags->addRow(InfoZone("stRewriteUrl",
        "Prefix put into the rewritten URLs so that the addresses of the internal servers stay hidden.",
        tsGlobalAdvanced, 40));
    neLogin = new QLineEdit(tsGlobalAdvanced);
    neLogin->setObjectName("neLogin");
    neLogin->installEventFilter(noBlanks);
    tags->addRow("HTTP header tag for login", neLogin);
    tags->addRow(InfoZone("stlogin", "Name of the HTTP header in which the user's login is passed to the web servers.",
        tsGlobalAdvanced, 40));
    advanced->addLayout(tags);
    cbSSLSupport = NamedCheckBox("cbSSLSupport", "SSL support for authentication", tsGlobalAdvanced);
    cbDisableNegociateAndNtlm = NamedCheckBox(
        "cbDisableNegociateAndNtlm", "Disable Negotiate and NTLM authentication method", tsGlobalAdvanced);
    cbOwaCompatibility = NamedCheckBox("cbOwaCompatibility", "Rewrite User-Agent", tsGlobalAdvanced);
    advanced->addWidget(cbSSLSupport);
    advanced->addWidget(cbDisableNegociateAndNtlm);
    advanced->addWidget(cbOwaCompatibility);
    auto* scripts = new QGroupBox("Start/Stop application script", tsGlobalAdvanced);
    gbeStartStopAdvandedApplication = scripts;
    scripts->setObjectName("gbeStartStopAdvandedApplication");
    auto* scriptsLayout = new QGridLayout(scripts);
    scriptsLayout->addWidget(InfoZone("aizCommandGlobalInformation",
                                 "Commands run on the user's workstation when the applet starts and when it "
                                 "closes.",
                                 scripts, 40),
        0, 0, 1, 2);
    neOnLaunchApplet = Edit("neOnLaunchApplet", scripts);
    ZelBtnWizAppletLanching = WizardButton("ZelBtnWizAppletLanching", scripts);
    neOnCloseApplet = Edit("neOnCloseApplet", scripts);
    ZelBtnWizAppletClosing = WizardButton("ZelBtnWizAppletClosing", scripts);
    scriptsLayout->addWidget(new QLabel("Command to execute on the Applet launching", scripts), 1, 0, 1, 2);
    scriptsLayout->addWidget(neOnLaunchApplet, 2, 0);
    scriptsLayout->addWidget(ZelBtnWizAppletLanching, 2, 1);
    scriptsLayout->addWidget(new QLabel("Command to execute on the Applet closing", scripts), 3, 0, 1, 2);
    scriptsLayout->addWidget(neOnCloseApplet, 4, 0);
    scriptsLayout->addWidget(ZelBtnWizAppletClosing, 4, 1);
    for (auto [button, edit] : {std::pair{ZelBtnWizAppletLanching, neOnLaunchApplet},
             std::pair{ZelBtnWizAppletClosing, neOnCloseApplet}}) {
        // The pointer is captured by a named copy because C++17 does not let a lambda capture a
        // structured binding directly.
        connect(button, &QPushButton::clicked, this, [edit = edit] {
            // The wizard starts from the present command and works on a copy, so the edit changes
            // only when the wizard is confirmed.
            std::string command = S(edit->text());
            if (RunLaunchWizard(command))
                edit->setText(Q(command));
        });
    }
    advanced->addWidget(scripts);
    advanced->addStretch();
    pcDetails->addTab(tsGlobalAdvanced, "Advanced");

    // The page pointer is taken by reference, so the lambda sets the form's member itself.
    // ShowRubric later picks the page through that member.
    auto info = [this](QWidget*& page, const char* name, const char* zone, const char* html) {
        page = new QWidget(pcDetails);
        page->setObjectName(name);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(InfoZone(zone, html, page, 120));
        layout->addStretch();
        pcDetails->addTab(page, name);
    };
    info(tsServerHttpInfo, "tsServerHttpInfo", "aizServerHttpInfo",
        "<b>Web access</b><br>The portal shows one link per web server. The appliance rewrites the links of the "
        "pages it serves; the aliases are the other names and addresses under which a server is reached, so that "
        "links to them are rewritten too.");
    info(tsServerOtherInfo, "tsServerOtherInfo", "aizServerOtherInfo",
        "<b>Full access</b><br>For each server the client applet opens a listening port on the user's "
        "workstation and carries what it receives there, encrypted, to the appliance.");
    info(tsProfileInfo, "tsProfileInfo", "aizProfileInfo",
        "<b>Profiles</b><br>A profile lists the web and full-access servers its users may reach. The profile is "
        "assigned in the configuration of each user.");
}

// One page serves all web servers. Its handlers therefore look up the selected server when an
// event arrives and hold no pointer to it, which would dangle once the server is deleted.
void TforXvpnConfiguration::BuildHttpPage()
{
    tsServerHttp = new QWidget(pcDetails);
    tsServerHttp->setObjectName("tsServerHttp");
    auto* page = new QVBoxLayout(tsServerHttp);
    page->addWidget(TunnelPicture(tsServerHttp));
    auto* form = new QFormLayout;
    neLink = Edit("neLink", tsServerHttp);
    form->addRow("Link on the web portal:", neLink);
    form->addRow(InfoZone("aizPotalLink",
        "Link that appears on the Tavrik web portal enabling access to the associated web server. ", tsServerHttp,
        36));
    lblSslVpnport = new QLabel(tsServerHttp);
    lblSslVpnport->setObjectName("lblSslVpnport");
    form->addRow(lblSslVpnport);
    ZelServerHttpHost = ObjectButton("ZelServerHttpHost", fwoHOST, tsServerHttp);
    pmHost = new QMenu(this);
    pmHost->setObjectName("pmHost");
    AddHostIptoAlias = pmHost->addAction("Add Host Ip to server alias list");
    AddHostIptoAlias->setObjectName("AddHostIptoAlias");
    connect(AddHostIptoAlias, &QAction::triggered, this, [this] { AddHostIptoAliasClick(); });
    ZelServerHttpHost->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ZelServerHttpHost, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { pmHost->popup(ZelServerHttpHost->mapToGlobal(at)); });
    ZelServerHttpHost->OnClick = [this](QObject*) { ChooseObject(ZelServerHttpHost, true); };
    form->addRow("Server:", ZelServerHttpHost);
    ZelPortHttp = ObjectButton("ZelPortHttp", fwoSERVICE, tsServerHttp);
    ZelPortHttp->OnClick = [this](QObject*) { ChooseObject(ZelPortHttp, false); };
    form->addRow("Port:", ZelPortHttp);
    neUrl = Edit("neUrl", tsServerHttp);
    connect(neUrl, &QLineEdit::textChanged, this, [this] { neUrlChange(); });
    form->addRow("URL:", neUrl);
    lblUrlComplete = new TClicLabel(tsServerHttp);
    lblUrlComplete->setObjectName("lblUrlComplete");
    lblUrlComplete->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUrlComplete->setCursor(Qt::PointingHandCursor);
    lblUrlComplete->setStyleSheet("color: blue;");
    form->addRow(lblUrlComplete);
    page->addLayout(form);

    auto* aliases = new TGroupBoxEx(tsServerHttp);
    aliases->setObjectName("gbeAliasServerList");
    aliases->setTitle("Server alias list");
    auto* aliasLayout = new QHBoxLayout(aliases);
    // Row n of this table shows entry n of the server's aliases. Editing in place is switched off,
    // because a changed cell would not reach the list; AddAlias and bDeleteAliasClick change both
    // sides.
    tdxAlias = new QTableWidget(0, 1, aliases);
    tdxAlias->setObjectName("tdxAlias");
    tdxAlias->horizontalHeader()->hide();
    tdxAlias->horizontalHeader()->setStretchLastSection(true);
    tdxAlias->verticalHeader()->hide();
    tdxAlias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tdxAlias->setSelectionBehavior(QAbstractItemView::SelectRows);
    tdxAlias->setMinimumHeight(90);
    // Deleting needs a current row, so the buttons are worked out again when it moves.
    connect(tdxAlias, &QTableWidget::currentCellChanged, this, [this] { UpdateAliasButtons(true); });
    aliasLayout->addWidget(tdxAlias, 1);
    auto* aliasButtons = new QVBoxLayout;
    bAdd = new QPushButton("&Add", aliases);
    bAdd->setObjectName("bAdd");
    bDelete = new QPushButton("&Delete", aliases);
    bDelete->setObjectName("bDelete");
    connect(bAdd, &QPushButton::clicked, this, [this] { bAddAliasClick(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { bDeleteAliasClick(); });
    aliasButtons->addWidget(bAdd);
    aliasButtons->addWidget(bDelete);
    aliasButtons->addStretch();
    aliasLayout->addLayout(aliasButtons);
    page->addWidget(aliases, 1);

    auto* options = new QGridLayout;
    cbHideServerFromPortal_Http = NamedCheckBox("cbHideServerFromPortal_Http", "Hide server from portal", tsServerHttp);
    gbeActiveWhiteList = new TGroupBoxEx(tsServerHttp);
    gbeActiveWhiteList->setObjectName("gbeActiveWhiteList");
    gbeActiveWhiteList->setTitle("Active Whitelist");
    gbeActiveWhiteList->CheckBox().SetActivate(true);
    auto* whiteList = new QHBoxLayout(gbeActiveWhiteList);
    whiteList->addWidget(new QLabel("Whitelist :", gbeActiveWhiteList));
    zelBtnServerWhiteList = new TZELBitBtn(gbeActiveWhiteList);
    zelBtnServerWhiteList->setObjectName("zelBtnServerWhiteList");
    zelBtnServerWhiteList->EditLabel()->hide();
    zelBtnServerWhiteList->setMinimumWidth(160);
    whiteList->addWidget(zelBtnServerWhiteList, 1);
    // The state of the box is not stored: ShowHttpServer derives it from whether a URL group is
    // set. Unticking therefore has to clear the group, while ticking only opens the way to choose
    // one. The filling_ test leaves out the change made while a server is being shown.
    gbeActiveWhiteList->OnCheckBoxChange = [this](QObject*) {
        const bool on = gbeActiveWhiteList->CheckBox().Checked();
        zelBtnServerWhiteList->setEnabled(on);
        TXVpnHttpServer* server = SelectedHttpServer();
        if (!on && server && !filling_) {
            server->WhiteListUrls.clear();
            SetWhiteListCaption();
        }
    };
    connect(zelBtnServerWhiteList, &QPushButton::clicked, this, [this] { zelBtnServerWhiteListClick(); });
    cbServercbDisableNegociateAndNtlm = NamedCheckBox(
        "cbServercbDisableNegociateAndNtlm", "Disable Negotiate and NTLM authentication method", tsServerHttp);
    cbServerOwaCompatibility = NamedCheckBox("cbServerOwaCompatibility", "Rewrite User-Agent", tsServerHttp);
    cbServerOwaPremium = NamedCheckBox("cbServerOwaPremium", "OWA Premium", tsServerHttp);
    cbServerLotus = NamedCheckBox("cbServerLotus", "Lotus domino", tsServerHttp);
    options->addWidget(cbHideServerFromPortal_Http, 0, 0);
    options->addWidget(cbServercbDisableNegociateAndNtlm, 1, 0);
    options->addWidget(cbServerOwaCompatibility, 2, 0);
    options->addWidget(cbServerOwaPremium, 1, 1);
    options->addWidget(cbServerLotus, 2, 1);
    options->addWidget(gbeActiveWhiteList, 0, 1);
    page->addLayout(options);

    // The member pointer says which field a box writes, so one lambda serves them all. These
    // handlers need no filling_ test, since clicked is not sent by setChecked; the textChanged
    // handlers need it, because setText does send that signal.
    auto bind = [this](QCheckBox* box, bool TXVpnHttpServer::*field) {
        connect(box, &QCheckBox::clicked, this, [this, field](bool on) {
            if (TXVpnHttpServer* server = SelectedHttpServer())
                server->*field = on;
        });
    };
    bind(cbHideServerFromPortal_Http, &TXVpnHttpServer::Hidden);
    bind(cbServercbDisableNegociateAndNtlm, &TXVpnHttpServer::BasicAuth);
    bind(cbServerOwaCompatibility, &TXVpnHttpServer::OwaCompatibility);
    bind(cbOwaCompatibility, &TXVpnHttpServer::OwaCompatibility);
    bind(cbServerOwaPremium, &TXVpnHttpServer::OwaPremium);
    bind(cbServerLotus, &TXVpnHttpServer::Lotus);
    connect(neLink, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (TXVpnHttpServer* server = SelectedHttpServer(); server && !filling_)
            server->Link = S(text);
    });
    pcDetails->addTab(tsServerHttp, "tsServerHttp");
}

// Builds the page shared by all full access servers. As on the web server page, the handlers write
// into whichever server is selected at that moment.
void TforXvpnConfiguration::BuildOtherPage()
{
    tsServerOther = new QWidget(pcDetails);
    tsServerOther->setObjectName("tsServerOther");
    auto* page = new QVBoxLayout(tsServerOther);
    page->addWidget(TunnelPicture(tsServerOther));
    auto* form = new QFormLayout;
    auto* listening = new QHBoxLayout;
    neServerOtherListenningAdddress = new TZELIPEdit(tsServerOther);
    neServerOtherListenningAdddress->setObjectName("neServerOtherListenningAdddress");

    neServerOtherCPort = Edit("neServerOtherCPort", tsServerOther);
    // The validator limits typing to port numbers, 1 to 65535; 0 is not a port that can be chosen.
    // The edit owns it.
    neServerOtherCPort->setValidator(new QIntValidator(1, 65535, neServerOtherCPort));
    neServerOtherCPort->setMaximumWidth(80);
    // The address editor takes its height from the port edit so that both line up, which is why
    // the port edit has to exist first.
    neServerOtherListenningAdddress->setFixedSize(140, neServerOtherCPort->sizeHint().height());
    listening->addWidget(neServerOtherListenningAdddress);
    listening->addWidget(new QLabel(":", tsServerOther));
    listening->addWidget(neServerOtherCPort);
    listening->addStretch();
    form->addRow("Listening port:", listening);
    ZelServerOtherHost = ObjectButton("ZelServerOtherHost", fwoHOST, tsServerOther);
    ZelServerOtherHost->OnClick = [this](QObject*) { ChooseObject(ZelServerOtherHost, true); };
    form->addRow("Server:", ZelServerOtherHost);
    zelPortOther = ObjectButton("zelPortOther", fwoSERVICE, tsServerOther);
    zelPortOther->OnClick = [this](QObject*) { ChooseObject(zelPortOther, false); };
    form->addRow("Port:", zelPortOther);
    page->addLayout(form);
    page->addWidget(InfoZone("aizListenningPort",
        "The client applet opens this port on the user's workstation and carries the traffic it receives there, "
        "encrypted, to the appliance. The user needs the right to open it, and it must be free on every "
        "workstation.",
        tsServerOther, 64));
    cbCitrix = NamedCheckBox("cbCitrix", "Citrix compatibility", tsServerOther);
    page->addWidget(cbCitrix);
    auto* script = new QGridLayout;
    neOnLaunchServer = Edit("neOnLaunchServer", tsServerOther);
    zelBtnServerOtherExternalApplication = WizardButton("zelBtnServerOtherExternalApplication", tsServerOther);
    // The label gets an object name because no member holds it: BindSession finds it by that name
    // to hide it together with the edit.
    auto* scriptLabel = new QLabel("Command to execute on this server launching", tsServerOther);
    scriptLabel->setObjectName("lblOnLaunchServer");
    script->addWidget(scriptLabel, 0, 0, 1, 2);
    script->addWidget(neOnLaunchServer, 1, 0);
    script->addWidget(zelBtnServerOtherExternalApplication, 1, 1);
    page->addLayout(script);
    page->addStretch();
    connect(neServerOtherCPort, &QLineEdit::textChanged, this, [this] {
        if (TXVpnOtherServer* server = SelectedOtherServer(); server && !filling_)
            server->ClientPort = neServerOtherCPort->GetAsInteger();
    });
    neServerOtherListenningAdddress->OnChange = [this](QObject*) {
        if (TXVpnOtherServer* server = SelectedOtherServer(); server && !filling_) {
            const std::string address = neServerOtherListenningAdddress->GetIpAddress();
            server->ClientHost = IsValidIPAddress(address) ? address : "127.0.0.1";
        }
    };
    connect(neOnLaunchServer, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (TXVpnOtherServer* server = SelectedOtherServer(); server && !filling_)
            server->Script = S(text);
    });
    connect(cbCitrix, &QCheckBox::clicked, this, [this](bool on) {
        if (TXVpnOtherServer* server = SelectedOtherServer())
            server->Citrix = on;
    });
    // Setting the text sends textChanged, and the handler above stores the command in the server,
    // so nothing more is needed here.
    connect(zelBtnServerOtherExternalApplication, &QPushButton::clicked, this, [this] {
        std::string command = S(neOnLaunchServer->text());
        if (RunLaunchWizard(command))
            neOnLaunchServer->setText(Q(command));
    });
    pcDetails->addTab(tsServerOther, "tsServerOther");
}

// Builds the page on which a profile is given its servers. The lists are filled by ShowProfile,
// since their content changes with the servers and with the profile selected.
void TforXvpnConfiguration::BuildProfilePage()
{
    tsProfile = new QWidget(pcDetails);
    tsProfile->setObjectName("tsProfile");
    auto* page = new QVBoxLayout(tsProfile);
    page->addWidget(InfoZone("aizProfile",
        "Select the web servers or unauthorized (full access) server in this profile.  The profile has to be "
        "assigned in the configuration of each user.",
        tsProfile, 48));
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("Servers - Web access", tsProfile), 0, 0);
    lists->addWidget(new QLabel("Servers - Full access", tsProfile), 0, 1);
    lvProfileHttpServers = CheckList("lvProfileHttpServers", tsProfile);
    lvProfileOtherServers = CheckList("lvProfileOtherServers", tsProfile);
    lists->addWidget(lvProfileHttpServers, 1, 0);
    lists->addWidget(lvProfileOtherServers, 1, 1);
    page->addLayout(lists, 1);
    auto* comment = new QFormLayout;
    neProfileComment = Edit("neProfileComment", tsProfile);
    comment->addRow("Comment", neProfileComment);
    page->addLayout(comment);
    // One handler covers both lists; the flag paired with each list selects the profile's web or
    // full access names.
    for (auto [list, http] : {std::pair{lvProfileHttpServers, true}, std::pair{lvProfileOtherServers, false}}) {
        // Qt also sends itemChanged when the program sets a flag or a tick. Without the filling_
        // test, ShowProfile would add and remove names in the very lists it is reading.
        connect(list, &QListWidget::itemChanged, this, [this, http = http](QListWidgetItem* item) {
            TXVpnProfileProperty* profile = SelectedProfile();
            if (!profile || filling_)
                return;
            TXVpnProfilePropertyServerList& names = http ? profile->HttpServers : profile->FullServers;
            if (item->checkState() == Qt::Checked)
                names.AddName(S(item->text()));
            else
                names.RemoveName(S(item->text()));
        });
    }
    connect(neProfileComment, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (TXVpnProfileProperty* profile = SelectedProfile(); profile && !filling_)
            profile->Description = S(text);
    });
    pcDetails->addTab(tsProfile, "tsProfile");
}

// Ties the form to the session and to its configuration object, which is edited in place, not
// copied. It must run before LoadConfiguration, which needs command_ and the top-level nodes made
// here.
void TforXvpnConfiguration::BindSession(TFirewallSession* session)
{
    session_ = session;
    config_ = &session->GetXVpnConfig();
    command_ = std::make_unique<TXVpnCmd>(session);
    const int v = Version();
    bOK->setEnabled(CanModify());
    // The server presets follow the version: 4 offers OWA 2003 only, 6 offers OWA 2003 and OWA
    // 2007, and from 7 on both give way to the premium and Lotus entries.
    miAddHttpServerOWA->setVisible(v >= 3 && v <= 6);
    miAddHttpServerOWA2007->setVisible(v == 6);
    for (QAction* item : {miAddHttpServerOWA2003Premium, miAddHttpServerOWA2007Premium, miAddHttpServerLotus})
        item->setVisible(v > 6);
    miAddOtherServerCitrix->setVisible(v > 5);
    miAddProfile->setVisible(v != 2);
    gbProfileInfo->setVisible(v != 2);
    cbSSLSupport->setVisible(v != 2);
    cbDisableNegociateAndNtlm->setVisible(v >= 3 && v <= 5);
    cbOwaCompatibility->setVisible(v >= 3 && v <= 5);
    gbeStartStopAdvandedApplication->setVisible(v != 2);
    if (v > 5) {
        // The script group moves up, where the portal-wide switches would stand.
        auto* layout = static_cast<QVBoxLayout*>(tsGlobalAdvanced->layout());
        layout->removeWidget(gbeStartStopAdvandedApplication);
        // Positions 0 and 1 hold the tag form and cbSSLSupport, so index 2 puts the group directly
        // below them, ahead of the two switches hidden above. A control added earlier on that page
        // would shift this index.
        layout->insertWidget(2, gbeStartStopAdvandedApplication);
    }
    // Up to version 5 the listening address can be seen but not changed; only the port stays
    // editable.
    neServerOtherListenningAdddress->setEnabled(v > 5);
    // The casts give the braced list a single element type, which the loop needs because the
    // controls are of different classes.
    for (QWidget* control : {static_cast<QWidget*>(cbServercbDisableNegociateAndNtlm),
             static_cast<QWidget*>(cbServerOwaCompatibility), static_cast<QWidget*>(cbCitrix)})
        control->setVisible(v > 5);
    cbServerOwaPremium->setVisible(v > 6);
    cbServerLotus->setVisible(v > 6);
    for (QWidget* control : {static_cast<QWidget*>(cbHideServerFromPortal_Http),
             static_cast<QWidget*>(gbeActiveWhiteList), static_cast<QWidget*>(neOnLaunchServer),
             static_cast<QWidget*>(zelBtnServerOtherExternalApplication)})
        control->setVisible(v != 2);
    tsServerOther->findChild<QLabel*>("lblOnLaunchServer")->setVisible(v != 2);
    // Clearing the tree deletes its items, so the vectors pointing to them are emptied at once.
    // RefreshServerImages would otherwise follow dangling pointers.
    tvRubrik->clear();
    HttpServerNodes.clear();
    OtherServerNodes.clear();
    ProfileNodes.clear();
    nodeGlobal = AddNode(nullptr, transXvpn->TranslateText("Global"), nkGlobal, 0);
    nodeAdvanced = AddNode(nullptr, transXvpn->TranslateText("Advanced"), nkAdvanced, 1);
    nodeHttpServers = AddNode(nullptr, transXvpn->TranslateText("Servers - Web access"), nkHttpServers, 2);
    nodeOtherServers = AddNode(nullptr, transXvpn->TranslateText("Servers - Full access"), nkOtherServers, 2);
    // On version 2 this node is null. Code that uses it must be reachable only where profiles
    // exist, as the hidden menu entry and the version test in LoadConfiguration see to.
    nodeProfiles = v != 2 ? AddNode(nullptr, transXvpn->TranslateText("Profiles"), nkProfiles, 2) : nullptr;
    RefreshAddMenu();
}

// Tells whether some authentication is on, and whether the external one is. For later versions
// either kind is enough for active: internal on and external off gives true and false, which leads
// LoadConfiguration to its second warning. A false return means the settings could not be
// downloaded, and the outputs are then not set.
bool TforXvpnConfiguration::ReadAuthentication(bool& active, bool& externalOn)
{
    if (Version() == 2) {
        OAuthentication::TAuthProperties properties;
        if (!IAuth::Download(session_, &properties))
            return false;
        properties.Revert();
        active = properties.State;
        // Version 2 gives one state only, so the external flag is simply true and causes no
        // warning of its own.
        externalOn = true;
        return true;
    }
    OAuth::TAuth auth;
    if (!IAuth::DownloadAuthConfig(session_, &auth))
        return false;
    active = auth.Internal.AuthState || auth.External.AuthState;
    externalOn = auth.External.AuthState;
    return true;
}

// Reads the configuration if needed and fills the form from it. On a false return the caller gives
// up without opening the form.
bool TforXvpnConfiguration::LoadConfiguration()
{
    bool authActive = false, externalOn = false;
    if (!ReadAuthentication(authActive, externalOn))
        return false;
    TWaitScope wait(session_->WaitForm(), Msg(729));
    // Snapshot is the copy that XvpnConfiguration goes back to on Cancel. When it is present the
    // configuration has been read before and is shown again without another download.
    if (!config_->Snapshot && !command_->LoadConfig(*config_))
        return false;
    const int v = Version();
    filling_ = true;
    cbServerHttp->setChecked(config_->HttpServerState);
    cbServerOther->setChecked(config_->XServerState);
    neHide->setText(Q(config_->Advanced.HttpRewriteURL));
    neLogin->setText(Q(config_->Advanced.HttpHeaderLoginTag));
    for (size_t i = 0; i < config_->HttpServers.size(); ++i)
        AddHttpServerNode(int(i), *config_->HttpServers[i]);
    for (size_t i = 0; i < config_->OtherServers.size(); ++i)
        AddOtherServerNode(int(i), *config_->OtherServers[i]);
    if (v != 2) {
        cbSSLSupport->setChecked(config_->Advanced.CheckClientCert);
        // Up to version 5 these two switches apply to the whole portal. Later versions set them
        // per server, on the web server page.
        if (v <= 5) {
            cbDisableNegociateAndNtlm->setChecked(config_->Advanced.BasicAuth);
            cbOwaCompatibility->setChecked(config_->Advanced.OwaCompatibility);
        }
        neOnLaunchApplet->setText(Q(config_->Advanced.XserverStartScript));
        neOnCloseApplet->setText(Q(config_->Advanced.XserverEndScript));
        for (size_t i = 0; i < config_->Profiles.size(); ++i)
            AddProfileNode(int(i), *config_->Profiles[i]);
        const auto* found = std::find(std::begin(TXvpnAccess::kActions), std::end(TXvpnAccess::kActions),
            config_->Access.Action);
        // An action not found in the table selects entry 0, and StoreControls then writes that
        // entry's text back.
        cbXvpnAccessAction->setCurrentIndex(
            found == std::end(TXvpnAccess::kActions) ? 0 : int(found - std::begin(TXvpnAccess::kActions)));
        FillDefaultProfiles(config_->Access.Profile);
        // Called explicitly because the combo box sends its signal only when the index changes: an
        // action at place 0 leaves it at 0, and the profile box would keep its earlier state.
        UpdateDefaultProfileEnabling();
    }
    filling_ = false;
    RefreshServerImages();
    tvRubrik->expandAll();
    UpdateAliasButtons(true);
    SelectNode(nodeGlobal);
    // This warning is for a user who can modify: with authentication off, the two activation boxes
    // are locked in the state just loaded. A user without that right falls through to the second
    // test and sees the other warning on versions with separate external authentication, since
    // externalOn is then false as well.
    if (bOK->isEnabled() && !authActive) {
        cbServerHttp->setEnabled(false);
        cbServerOther->setEnabled(false);
        ZelShowMessage(Msg(1748), kMessageWarning, taCenter, true);
    } else if (v != 2 && !externalOn) {
        ZelShowMessage(Msg(2061), kMessageWarning, taCenter, true);
    }
    return true;
}

// Rebuilds the box in the order of the profile list. A name that is not in the list gives index
// -1, so nothing is selected and the current text is empty, which ValidateConfiguration reports if
// the action needs a profile. With the profiles sales and it, "it" selects 1 and "hr" selects
// nothing.
void TforXvpnConfiguration::FillDefaultProfiles(const std::string& selected)
{
    cbDefaultProfile->clear();
    for (const auto& profile : config_->Profiles)
        cbDefaultProfile->addItem(Q(profile->Name));
    cbDefaultProfile->setCurrentIndex(cbDefaultProfile->findText(Q(selected)));
}

// Only greys the box out. The profile chosen stays in it, and StoreControls stores it whatever the
// action is.
void TforXvpnConfiguration::UpdateDefaultProfileEnabling()
{
    const bool byDefault = AssignsDefaultProfile(*cbXvpnAccessAction);
    lblDefaultProfile->setEnabled(byDefault);
    cbDefaultProfile->setEnabled(byDefault);
}

// The server must be in the configuration list before this call, because the vector is sized from
// that list. During loading the first call already sizes it fully: with three servers it holds one
// node and two nulls, and the next two calls fill the gaps. Code that walks the vector has to wait
// until then.
void TforXvpnConfiguration::AddHttpServerNode(int index, const TXVpnHttpServer& server)
{
    HttpServerNodes.resize(config_->HttpServers.size());
    HttpServerNodes[size_t(index)] = AddNode(nodeHttpServers, server.Name, nkHttpServer, 3);
}

void TforXvpnConfiguration::AddOtherServerNode(int index, const TXVpnOtherServer& server)
{
    OtherServerNodes.resize(config_->OtherServers.size());
    OtherServerNodes[size_t(index)] = AddNode(nodeOtherServers, server.Name, nkOtherServer, 4);
}

// Works like AddHttpServerNode and also needs nodeProfiles, so it must not be called on version 2.
void TforXvpnConfiguration::AddProfileNode(int index, const TXVpnProfileProperty& profile)
{
    ProfileNodes.resize(config_->Profiles.size());
    ProfileNodes[size_t(index)] = AddNode(nodeProfiles, profile.Name, nkProfile, 2);
}

// Shows which kind of access is off: images 3 and 4 stand for active servers, 5 and 6 for servers
// whose access is switched off. New nodes are made with the active image, so this must run after
// one is added.
void TforXvpnConfiguration::RefreshServerImages()
{
    for (QTreeWidgetItem* node : HttpServerNodes)
        node->setData(0, kRubricImageRole, cbServerHttp->isChecked() ? 3 : 5);
    for (QTreeWidgetItem* node : OtherServerNodes)
        node->setData(0, kRubricImageRole, cbServerOther->isChecked() ? 4 : 6);
}

void TforXvpnConfiguration::RefreshAddMenu()
{
    // Without a configuration the comparison is 0 < 0, so nothing can be added before BindSession.
    const bool moreHttp = int(config_ ? config_->HttpServers.size() : 0) < (config_ ? config_->HttpServers.MaxServers : 0);
    for (QAction* item : {miAddHttpServer, miAddHttpServerOWA, miAddHttpServerOWA2007, miAddHttpServerOWA2003Premium,
             miAddHttpServerOWA2007Premium, miAddHttpServerLotus})
        item->setEnabled(moreHttp);
    miAddOtherServer->setEnabled(config_ && int(config_->OtherServers.size()) < config_->OtherServers.MaxServers);
    miAddOtherServerCitrix->setEnabled(miAddOtherServer->isEnabled());
    // A profile does nothing but list servers, so one can be added as soon as a server of either
    // kind exists.
    miAddProfile->setEnabled(config_ && (!config_->HttpServers.empty() || !config_->OtherServers.empty()));
    const QTreeWidgetItem* node = tvRubrik->currentItem();
    const TNodeKind kind = KindOf(node);
    // Only servers and profiles can be deleted; the rubrics above them stay.
    btDelete->setEnabled(node && (kind == nkHttpServer || kind == nkOtherServer || kind == nkProfile));
}

// No node counts as nkGlobal, so the lookups of the selected server or profile give null when
// nothing is selected.
TforXvpnConfiguration::TNodeKind TforXvpnConfiguration::KindOf(const QTreeWidgetItem* node) const
{
    return node ? TNodeKind(node->data(0, kKindRole).toInt()) : nkGlobal;
}

// Position among the siblings, which equals the index in the matching configuration list and node
// vector; -1 for no node or a top-level one. The const_cast is needed because indexOfChild takes a
// non-const pointer, though it does not change the item.
int TforXvpnConfiguration::NodeIndex(const QTreeWidgetItem* node) const
{
    return node && node->parent() ? node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node)) : -1;
}

// Gives the web server behind the current node, or null when another kind is selected. The third
// server's node has index 2 and leads to entry 2 of the list. The list owns the server, so the
// pointer must not be kept beyond a deletion.
TXVpnHttpServer* TforXvpnConfiguration::SelectedHttpServer() const
{
    const QTreeWidgetItem* node = tvRubrik->currentItem();
    return KindOf(node) == nkHttpServer ? config_->HttpServers.GetItem(size_t(NodeIndex(node))) : nullptr;
}

TXVpnOtherServer* TforXvpnConfiguration::SelectedOtherServer() const
{
    const QTreeWidgetItem* node = tvRubrik->currentItem();
    return KindOf(node) == nkOtherServer ? config_->OtherServers.GetItem(size_t(NodeIndex(node))) : nullptr;
}

TXVpnProfileProperty* TforXvpnConfiguration::SelectedProfile() const
{
    const QTreeWidgetItem* node = tvRubrik->currentItem();
    return KindOf(node) == nkProfile ? config_->Profiles.GetItem(size_t(NodeIndex(node))) : nullptr;
}

// The current item is set first, because ShowRubric fills a server or profile page from the
// current item.
void TforXvpnConfiguration::SelectNode(QTreeWidgetItem* node)
{
    tvRubrik->setCurrentItem(node);
    ShowRubric(node);
}

// Fills the page for the node and brings it to the front. The node must already be the tree's
// current item: the Selected functions used here read the current item, not this parameter, and
// their result is dereferenced without a test.
void TforXvpnConfiguration::ShowRubric(QTreeWidgetItem* node)
{
    if (!node || !config_)
        return;
    // The page stays enabled while it is filled: an address editor fills only its enabled parts.
    tvRubrik->setEnabled(false);
    UpdateTitle(node);
    // The Global page is the starting value, so nkGlobal needs no assignment in its case.
    QWidget* page = tsglobal;
    switch (KindOf(node)) {
    case nkHttpServer:
        page = tsServerHttp;
        ShowHttpServer(*SelectedHttpServer());
        break;
    case nkOtherServer:
        page = tsServerOther;
        ShowOtherServer(*SelectedOtherServer());
        break;
    case nkProfile:
        page = tsProfile;
        ShowProfile(*SelectedProfile());
        break;
    case nkHttpServers: page = tsServerHttpInfo; break;
    case nkOtherServers: page = tsServerOtherInfo; break;
    case nkAdvanced: page = tsGlobalAdvanced; break;
    case nkProfiles: page = tsProfileInfo; break;
    case nkGlobal: break;
    }
    pcDetails->setCurrentWidget(page);
    tvRubrik->setEnabled(true);
    // Disabling the tree took the keyboard focus from it, and a widget can only receive focus
    // again once it is enabled.
    tvRubrik->setFocus();
    RefreshAddMenu();
}

void TforXvpnConfiguration::ShowHttpServer(TXVpnHttpServer& s)
{
    // Setting the edits sends the same signals as typing. Without this flag neUrl, for instance,
    // would write a folded copy of the URL into the server just by being shown.
    filling_ = true;
    neLink->setText(Q(s.Link));
    // A server whose FwPort is 0 has no port to announce, so the line is hidden.
    lblSslVpnport->setVisible(s.FwPort != 0);
    lblSslVpnport->setText(Q(Msg(1789) + std::to_string(s.FwPort)));
    // The configuration holds object names only, so the objects are looked up in the session's
    // list each time. A name missing there is reported by ValidateConfiguration.
    TFWObjectV2List& objects = session_->GetObjectList();
    ZelServerHttpHost->SetObject(objects.FindObjectAnyKind(s.Host));
    ZelPortHttp->SetObject(objects.FindObjectAnyKind(s.Port));
    neUrl->setText(Q(s.Url));
    tdxAlias->setRowCount(0);
    for (const auto& alias : s.Aliases) {
        const int row = tdxAlias->rowCount();
        tdxAlias->insertRow(row);
        tdxAlias->setItem(row, 0, new QTableWidgetItem(Q(alias->Name)));
    }
    if (Version() != 2) {
        cbHideServerFromPortal_Http->setChecked(s.Hidden);
        gbeActiveWhiteList->CheckBox().SetChecked(!s.WhiteListUrls.empty());
        zelBtnServerWhiteList->setEnabled(!s.WhiteListUrls.empty());
        SetWhiteListCaption();
    }
    cbServercbDisableNegociateAndNtlm->setChecked(s.BasicAuth);
    cbServerOwaCompatibility->setChecked(s.OwaCompatibility);
    cbServerOwaPremium->setChecked(s.OwaPremium);
    cbServerLotus->setChecked(s.Lotus);
    filling_ = false;
    // Called directly because neUrl sends no signal when two servers have the same URL, although
    // their host or port may differ.
    RefreshFullUrl();
    UpdateAliasButtons(true);
}

// Message 632 stands in for a missing group, as it does for a missing host or port in
// RefreshFullUrl.
void TforXvpnConfiguration::SetWhiteListCaption()
{
    const TXVpnHttpServer* server = SelectedHttpServer();
    const bool none = !server || server->WhiteListUrls.empty();
    zelBtnServerWhiteList->setText(Q(none ? Msg(632) : server->WhiteListUrls));
}

void TforXvpnConfiguration::ShowOtherServer(TXVpnOtherServer& s)
{
    filling_ = true;
    neServerOtherCPort->SetAsInteger(s.ClientPort);
    TFWObjectV2List& objects = session_->GetObjectList();
    ZelServerOtherHost->SetObject(objects.FindObjectAnyKind(s.Host));
    zelPortOther->SetObject(objects.FindObjectAnyKind(s.Port));
    if (Version() != 2)
        neOnLaunchServer->setText(Q(s.Script));
    cbCitrix->setChecked(s.Citrix);
    // The flag filling_ must still be set here: a change reported halfway through the fill could
    // otherwise replace ClientHost with the loopback address.
    neServerOtherListenningAdddress->SetIpAddress(s.ClientHost);
    filling_ = false;
}

// Lists all configured servers and ticks those the profile grants. With the servers web1 and web2
// and a profile that names web2, web1 appears unticked and web2 ticked.
void TforXvpnConfiguration::ShowProfile(TXVpnProfileProperty& p)
{
    filling_ = true;
    auto fill = [](QListWidget* list, const auto& servers, const TXVpnProfilePropertyServerList& granted) {
        list->clear();
        for (const auto& server : servers) {
            // Passing the list as parent inserts the item at once, so the two settings below
            // already send itemChanged; filling_ keeps the handler from acting on it.
            auto* item = new QListWidgetItem(Q(server->Name), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(granted.FindByName(server->Name) ? Qt::Checked : Qt::Unchecked);
        }
    };
    fill(lvProfileHttpServers, config_->HttpServers, p.HttpServers);
    fill(lvProfileOtherServers, config_->OtherServers, p.FullServers);
    neProfileComment->setText(Q(p.Description));
    filling_ = false;
}

// Replaces characters one for one, so the length stays the same: blanks, control characters and
// the listed punctuation become underscores, and accented letters lose their accent. "my café(1)"
// becomes "my_cafe_1_". Other characters pass unchanged, including the slash and bytes above 127
// that are not in the table.
std::string TforXvpnConfiguration::FoldUrl(const std::string& text)
{
    static const std::string underscored = "\"|!$'()*,;<>[]";
    static const std::pair<const char*, char> letters[] = {{"\xC0\xC1\xC2\xC3\xC4\xC5", 'A'},
        {"\xE0\xE1\xE2\xE3\xE4\xE5", 'a'}, {"\xC7", 'C'}, {"\xE7", 'c'}, {"\xC8\xC9\xCA\xCB", 'E'},
        {"\xE8\xE9\xEA\xEB", 'e'}, {"\xCC\xCD\xCE\xCF", 'I'}, {"\xEC\xED\xEE\xEF", 'i'}, {"\xD0", 'D'},
        {"\xD1", 'N'}, {"\xF1", 'n'}, {"\xD2\xD3\xD4\xD5\xD6", 'O'}, {"\xF2\xF3\xF4\xF5\xF6", 'o'},
        {"\xD9\xDA\xDB\xDC", 'U'}, {"\xF9\xFA\xFB\xFC", 'u'}, {"\xDD\x9F", 'Y'}, {"\xFD\xFF", 'y'}};
    std::string folded;
    for (char c : text) {
        // The conversion matters where char is signed: an accented letter would be negative there,
        // pass the test for 32 or less and end up as an underscore.
        const auto code = static_cast<unsigned char>(c);
        char out = c;
        if (code <= 32 || underscored.find(c) != std::string::npos)
            out = '_';
        for (const auto& [from, to] : letters) {
            if (code > 127 && std::string_view(from).find(c) != std::string_view::npos)
                out = to;
        }
        folded += out;
    }
    return folded;
}

// Removes leading slashes, since RefreshFullUrl puts one in front of the path itself. Setting the
// shortened text sends textChanged and runs this method again, so the outer call returns at once
// and the inner one stores the result. "//owa" takes two such rounds.
void TforXvpnConfiguration::neUrlChange()
{
    if (neUrl->text().startsWith('/')) {
        neUrl->setText(neUrl->text().mid(1));
        return;
    }
    // The edit keeps what was typed while the server receives the folded form, so "my site" is
    // stored as "my_site".
    if (TXVpnHttpServer* server = SelectedHttpServer(); server && !filling_)
        server->Url = FoldUrl(S(neUrl->text()));
    RefreshFullUrl();
}

void TforXvpnConfiguration::RefreshFullUrl()
{
    const TFWObjectV2* host = ZelServerHttpHost->Object();
    const auto* service = dynamic_cast<const TFWServiceV2*>(ZelPortHttp->Object());
    const std::string url = "http://" + (host ? host->GetName() : Msg(632)) + ":"
                            + (service ? service->GetPort() : Msg(632)) + "/" + FoldUrl(S(neUrl->text()));
    lblUrlComplete->setText(Q(url));
    lblUrlComplete->LinkedAddress = url;
}

// With false both buttons go off; with true the state of the list decides. Adding stops at
// MaxAliases, and deleting needs a row that is selected.
void TforXvpnConfiguration::UpdateAliasButtons(bool enable)
{
    bAdd->setEnabled(enable);
    bDelete->setEnabled(enable);
    if (!enable)
        return;
    const TXVpnHttpServer* server = SelectedHttpServer();
    const int count = server ? int(server->Aliases.size()) : 0;
    bAdd->setEnabled(server && count < config_->HttpServers.MaxAliases);
    bDelete->setEnabled(server && tdxAlias->rowCount() > 0 && tdxAlias->currentRow() >= 0);
}

// Appends to the table and to the server's list in one go, which keeps row numbers and list
// indexes equal. It does not look for duplicates; callers do that first.
void TforXvpnConfiguration::AddAlias(const std::string& alias)
{
    TXVpnHttpServer* server = SelectedHttpServer();
    if (!server)
        return;
    const int row = tdxAlias->rowCount();
    tdxAlias->insertRow(row);
    tdxAlias->setItem(row, 0, new QTableWidgetItem(Q(alias)));
    server->Aliases.Add()->Name = alias;
    UpdateAliasButtons(true);
}

void TforXvpnConfiguration::bAddAliasClick()
{
    TXVpnHttpServer* server = SelectedHttpServer();
    if (!server)
        return;
    std::string alias;
    // A name already present brings a warning, and an empty answer adds nothing without a message.
    if (ZelInputQuery(Msg(1733), Msg(1734), alias, icAsTyped, false)) {
        if (server->Aliases.FindByName(alias))
            ZelShowMessage(Msg(1735), kMessageWarning, taCenter, true);
        else if (!alias.empty())
            AddAlias(alias);
    }
    UpdateAliasButtons(true);
}

void TforXvpnConfiguration::bDeleteAliasClick()
{
    TXVpnHttpServer* server = SelectedHttpServer();
    const int row = tdxAlias->currentRow();
    // The row is checked against the alias list because it is used as an index into it; the same
    // row then goes from the table, so both stay in step.
    if (server && row >= 0 && row < int(server->Aliases.size())) {
        server->Aliases.erase(server->Aliases.begin() + row);
        tdxAlias->removeRow(row);
    }
    UpdateAliasButtons(true);
}

// Only a TFWHostV2 offers the address wanted here. With no object, or one of another type, the
// cast gives null and nothing is added. An address already in the list is passed over without a
// message, unlike in bAddAliasClick.
void TforXvpnConfiguration::AddHostIptoAliasClick()
{
    TXVpnHttpServer* server = SelectedHttpServer();
    const auto* host = dynamic_cast<const TFWHostV2*>(ZelServerHttpHost->Object());
    if (server && host && !server->Aliases.FindByName(host->GetAddress()))
        AddAlias(host->GetAddress());
}

// Lets the user choose a host or a service and stores its name in the selected server. The button
// tells whether a web or a full access server is meant; the host flag picks both the kinds offered
// and the field written, so the two arguments must agree.
void TforXvpnConfiguration::ChooseObject(TZELObjectBtn* button, bool host)
{
    TFWObjectV2Select request(1023, 0, 0, 3);
    request.Objects.clear();
    request.AddObject(button->Object());
    request.Operators = 0;
    request.Operator = 0;
    request.ObjectKinds = host ? skHosts : skTcpServices;
    // A cancelled dialog or an empty selection leaves the button and the server as they were.
    if (!SelectObjects(request) || request.Objects.empty())
        return;
    TFWObjectV2* object = request.Objects.front();
    button->SetObject(object);
    const std::string name = object->GetName();
    if (button == ZelServerHttpHost || button == ZelPortHttp) {
        if (TXVpnHttpServer* server = SelectedHttpServer())
            (host ? server->Host : server->Port) = name;
        // Comes after SetObject, because the address is composed from what the buttons hold.
        RefreshFullUrl();
    } else if (TXVpnOtherServer* server = SelectedOtherServer()) {
        (host ? server->Host : server->Port) = name;
    }
}

void TforXvpnConfiguration::zelBtnServerWhiteListClick()
{
    // The button is off while the selection window is open, so it cannot be opened twice, and is
    // switched on again whatever the outcome.
    zelBtnServerWhiteList->setEnabled(false);
    std::string group;
    bool flag = false;
    if (IUrl::UrlGroupSelect(session_, group, flag, false, false, 0, config_->HttpServers.MaxWhiteListUrls)) {
        if (TXVpnHttpServer* server = SelectedHttpServer()) {
            server->WhiteListUrls = group;
            SetWhiteListCaption();
        }
    }
    zelBtnServerWhiteList->setEnabled(true);
}

// Asks for a name, applies the preset, adds the server and shows it. The server joins the
// configuration only after its name is accepted; a cancelled or duplicate name leaves the list
// unchanged and the unique_ptr frees the object.
void TforXvpnConfiguration::AddHttpServer(THttpPreset preset)
{
    const int v = Version();
    // Up to version 5 this preset ticks cbDisableNegociateAndNtlm, a switch of the whole portal,
    // so confirmation is asked before anything else happens.
    if (preset == hpOwa2003 && v <= 5 && !ZelConfirm(Msg(2113), kMessageInformation, taCenter, "", true))
        return;
    auto server = std::make_unique<TXVpnHttpServer>();
    if (!InputNewName(server->Name, {}))
        return;
    // Names must be unique within the list, because profiles refer to servers by name.
    if (config_->HttpServers.FindByName(server->Name)) {
        ZelShowMessage(Msg(1736), kMessageWarning, taCenter, true);
        return;
    }
    bool whiteList = true;
    switch (preset) {
    case hpPlain: whiteList = false; break;
    case hpOwa2003:
        // At version 6 the new server gets BasicAuth and OwaCompatibility itself. At version 4 the
        // portal-wide box is ticked instead, and OwaCompatibility on the server is false.
        if (v > 5)
            server->BasicAuth = true;
        else
            cbDisableNegociateAndNtlm->setChecked(true);
        server->OwaCompatibility = v > 5;
        server->Url = "exchange";
        break;
    case hpOwa2007:
        server->BasicAuth = true;
        server->Url = "owa";
        break;
    case hpOwa2003Premium:
    case hpOwa2007Premium:
        server->OwaPremium = true;
        server->Url = preset == hpOwa2003Premium ? "exchange" : "owa";
        break;
    case hpLotus:
        server->Lotus = true;
        whiteList = false;
        break;
    }
    if (whiteList) {
        TUrlGroupConfig groups;
        // The group is used only if the appliance has it; otherwise a message is shown and the
        // server is still added, without a white list. If the groups cannot be read, it is added
        // without one and without a message.
        if (IUrl::UrlGroupList(session_, &groups)) {
            if (groups.FindGroup("vpnssl_owa"))
                server->WhiteListUrls = "vpnssl_owa";
            else
                ZelShowMessage(Msg(2114), kMessageInformation, taCenter, true);
        }
    }
    // After the move the local pointer is null, so the node is made from the list's last entry.
    // With two servers before, the size is now 3 and the index 2.
    config_->HttpServers.push_back(std::move(server));
    const int index = int(config_->HttpServers.size()) - 1;
    AddHttpServerNode(index, *config_->HttpServers.back());
    RefreshServerImages();
    SelectNode(HttpServerNodes.back());
}

void TforXvpnConfiguration::AddOtherServer(bool citrix)
{
    auto server = std::make_unique<TXVpnOtherServer>();
    if (!InputNewName(server->Name, {}))
        return;
    if (config_->OtherServers.FindByName(server->Name)) {
        ZelShowMessage(Msg(1736), kMessageWarning, taCenter, true);
        return;
    }
    // The proposed port is counted from the servers already there, before this one is added: the
    // first gets 11220, the third 11222. The user can change it on the page.
    server->ClientPort = 11220 + int(config_->OtherServers.size());
    if (citrix) {
        server->Citrix = true;
        // The port is preset only when the object list has a service of that name; otherwise it is
        // left for the user to choose.
        if (TFWObjectV2* service = session_->GetObjectList().FindObject("citrix", fwoSERVICE, false))
            server->Port = service->GetName();
    }
    config_->OtherServers.push_back(std::move(server));
    AddOtherServerNode(int(config_->OtherServers.size()) - 1, *config_->OtherServers.back());
    RefreshServerImages();
    SelectNode(OtherServerNodes.back());
}

void TforXvpnConfiguration::AddProfile()
{
    auto profile = std::make_unique<TXVpnProfileProperty>();
    if (!InputNewName(profile->Name, {'+'}))
        return;
    if (config_->Profiles.FindByName(profile->Name)) {
        ZelShowMessage(Msg(1736), kMessageWarning, taCenter, true);
        return;
    }
    // The name is read before the profile is moved into the list, after which the local pointer is
    // null. Appending here keeps the box in the same order as the list.
    cbDefaultProfile->addItem(Q(profile->Name));
    config_->Profiles.push_back(std::move(profile));
    AddProfileNode(int(config_->Profiles.size()) - 1, *config_->Profiles.back());
    SelectNode(ProfileNodes.back());
}

// Removes the selected server or profile from the configuration, its node vector and the tree. All
// three must go together: once node 1 of 0 to 2 is deleted, the old node 2 is at position 1 and
// has to find its own entry there.
void TforXvpnConfiguration::btDeleteClick()
{
    QTreeWidgetItem* node = tvRubrik->currentItem();
    const int index = NodeIndex(node);
    switch (KindOf(node)) {
    case nkHttpServer: {
        if (!ZelConfirm(Msg(2070), kMessageInformation, taCenter, "", true))
            return;
        // Profiles grant access by server name, so the name is taken out of them first, while the
        // server still exists to supply it.
        config_->Profiles.RemoveHttpServer(config_->HttpServers[size_t(index)]->Name);
        config_->HttpServers.erase(config_->HttpServers.begin() + index);
        HttpServerNodes.erase(HttpServerNodes.begin() + index);
        delete node;
        SelectNode(nodeHttpServers);
        break;
    }
    case nkOtherServer: {
        if (!ZelConfirm(Msg(2070), kMessageInformation, taCenter, "", true))
            return;
        // The same order as for a web server, but through the list of full access names, so a web
        // server of the same name keeps its place in the profiles.
        config_->Profiles.RemoveFullServer(config_->OtherServers[size_t(index)]->Name);
        config_->OtherServers.erase(config_->OtherServers.begin() + index);
        OtherServerNodes.erase(OtherServerNodes.begin() + index);
        delete node;
        SelectNode(nodeOtherServers);
        break;
    }
    case nkProfile: {
        if (!ZelConfirm(Msg(2071), kMessageInformation, taCenter, "", true))
            return;
        // Read before FillDefaultProfiles clears the box. If the deleted profile was the default
        // one, its name is no longer found and nothing is selected, so ValidateConfiguration asks
        // for another.
        const std::string shown = S(cbDefaultProfile->currentText());
        config_->Profiles.erase(config_->Profiles.begin() + index);
        ProfileNodes.erase(ProfileNodes.begin() + index);
        delete node;
        FillDefaultProfiles(AssignsDefaultProfile(*cbXvpnAccessAction) ? shown : std::string());
        SelectNode(nodeProfiles);
        break;
    }
    default: break;
    }
}

// Copies the Global and Advanced controls into the configuration. Server and profile pages need
// nothing here, as their handlers store edits when they happen. It runs on OK, before sending and
// in the check for changes, so it must stay repeatable and without messages.
void TforXvpnConfiguration::StoreControls()
{
    config_->HttpServerState = cbServerHttp->isChecked();
    config_->XServerState = cbServerOther->isChecked();
    config_->Advanced.HttpRewriteURL = S(neHide->text());
    config_->Advanced.HttpHeaderLoginTag = S(neLogin->text());
    const int v = Version();
    // LoadConfiguration fills the remaining controls only on other versions. Storing them here
    // would overwrite loaded values with unfilled controls; the two switches below are limited to
    // the versions that load them for the same reason.
    if (v == 2)
        return;
    config_->Advanced.CheckClientCert = cbSSLSupport->isChecked();
    if (v >= 3 && v <= 5) {
        config_->Advanced.BasicAuth = cbDisableNegociateAndNtlm->isChecked();
        config_->Advanced.OwaCompatibility = cbOwaCompatibility->isChecked();
    }
    config_->Advanced.XserverStartScript = S(neOnLaunchApplet->text());
    config_->Advanced.XserverEndScript = S(neOnCloseApplet->text());
    const int action = cbXvpnAccessAction->currentIndex();
    // Only the first three places of the table are taken from the box; no choice, index -1, is
    // stored as "Pass".
    config_->Access.Action = action >= 0 && action < 3 ? TXvpnAccess::kActions[action] : "Pass";
    config_->Access.Profile = S(cbDefaultProfile->currentText());
}

// A name is valid when it is not empty and the session's object list still knows it, so an object
// that has since disappeared is caught as well.
bool TforXvpnConfiguration::ValidObject(const std::string& name) const
{
    return !name.empty() && session_->GetObjectList().FindObjectAnyKind(name);
}

// True only when no rule fails and the user has not chosen to correct a port conflict. Global
// choices are read from the controls, server data from the configuration.
bool TforXvpnConfiguration::ValidateConfiguration()
{
    // Every failing rule is listed at once, each line naming its item; the
    // node of the first one is shown.
    std::vector<std::string> failures;
    QTreeWidgetItem* first = nullptr;
    // Collects a line and remembers only the first node, so the form opens where the list of
    // failures begins. Failures without an item, such as those of the Global page, consist of the
    // message alone.
    const auto fail = [&](QTreeWidgetItem* node, const std::string& item, int message) {
        failures.push_back(item.empty() ? Msg(message) : item + ": " + Msg(message));
        if (!first)
            first = node;
    };
    const std::string web = transXvpn->TranslateText("Web server"), full = transXvpn->TranslateText("Full access server");
    if ((cbServerHttp->isChecked() && config_->HttpServers.empty())
        || (cbServerOther->isChecked() && config_->OtherServers.empty()))
        fail(nodeGlobal, "", 1740);
    if (Version() != 2 && AssignsDefaultProfile(*cbXvpnAccessAction) && cbDefaultProfile->currentText().isEmpty())
        fail(nodeGlobal, "", 1951);
    // Servers are checked even while their access is switched off, since they are sent with the
    // rest of the configuration.
    for (size_t i = 0; i < config_->HttpServers.size(); ++i) {
        const TXVpnHttpServer& s = *config_->HttpServers[i];
        const std::string item = web + " " + s.Name;
        if (s.Link.empty())
            fail(HttpServerNodes[i], item, 1786);
        if (!ValidObject(s.Host))
            fail(HttpServerNodes[i], item, 1787);
        if (!ValidObject(s.Port))
            fail(HttpServerNodes[i], item, 1788);
    }
    // These outlive the loop so that the question about shared ports is put once, however many
    // servers are concerned.
    bool asked = false, corrected = false;
    for (size_t i = 0; i < config_->OtherServers.size(); ++i) {
        const TXVpnOtherServer& s = *config_->OtherServers[i];
        const std::string item = full + " " + s.Name;
        if (!ValidObject(s.Host))
            fail(OtherServerNodes[i], item, 1787);
        if (!ValidObject(s.Port)) {
            fail(OtherServerNodes[i], item, 1788);
            // Without a valid port object the server is already reported, so its listening port is
            // not compared.
            continue;
        }
        for (size_t j = 0; j < config_->OtherServers.size(); ++j) {
            const TXVpnOtherServer& other = *config_->OtherServers[j];
            if (j == i || other.ClientPort != s.ClientPort || other.ClientHost != s.ClientHost)
                continue;
            // Up to version 2 a clash is a failure. The outer loop visits both servers of a pair,
            // so each gets its own line, and the break keeps one with several clashes from being
            // listed more than once.
            if (Version() <= 2) {
                fail(OtherServerNodes[i], item, 1854);
                break;
            }
            if (!asked) {
                asked = true;
                // On later versions a clash is a question. Yes means the user wants to correct it:
                // nothing is sent and the server is shown, unless an earlier failure has already
                // claimed the first place. No lets the configuration go out as it is.
                corrected = ZelConfirm(Msg(2206), kMessageInformation, taCenter, "", true);
                if (corrected && !first)
                    first = OtherServerNodes[i];
            }
        }
    }
    if (!failures.empty()) {
        std::string text;
        for (const std::string& failure : failures)
            text += (text.empty() ? "" : "\r\n") + failure;
        ZelShowMessage(text, kMessageWarning, taLeftJustify, true);
    }
    if (first)
        SelectNode(first);
    return failures.empty() && !corrected;
}

// Stores the controls again, so it can be called without bOKClick. The wait message lasts until
// the return, which covers the whole sending.
bool TforXvpnConfiguration::SendConfiguration()
{
    StoreControls();
    TWaitScope wait(session_->WaitForm(), Msg(728));
    return command_->SendConfig(*config_);
}

void TforXvpnConfiguration::bOKClick()
{
    // The tree and the pages are disabled so that the configuration cannot be edited while
    // messages are open or the sending runs.
    tvRubrik->setEnabled(false);
    pcDetails->setEnabled(false);
    StoreControls();
    // Nothing is sent unless validation passes. If either step fails the dialog stays open with
    // the edits in place.
    const bool sent = ValidateConfiguration() && SendConfiguration();
    tvRubrik->setEnabled(true);
    pcDetails->setEnabled(true);
    if (sent)
        accept();
}

// The controls are stored first, as a change on the Global or Advanced page would otherwise not be
// in the configuration yet. Without a snapshot there is nothing to compare with, and no change is
// reported.
void TforXvpnConfiguration::IsModified(bool& modified)
{
    StoreControls();
    modified = config_->Snapshot && config_->Differs(*config_->Snapshot);
}

// Runs the dialog for a session. It returns true only when the configuration was sent and accepted
// with OK; a missing directory, a failed load and Cancel all give false.
bool TforXvpnConfiguration::XvpnConfiguration(TFirewallSession* session)
{
    TforXvpnConfiguration form;
    if (session->GetCommandVersion() != 2) {
        bool active = false;
        // The tests run in order and stop at the first that fails: the state must be readable, the
        // directory active, and its check passed. Version 2 skips all of them.
        if (!ILdap::State(session, active) || !active || !ILdap::Check(session, false)) {
            ZelShowMessage(GlobalTranslationContainer().GetMessage(1999), kMessageWarning, taCenter, true);
            return false;
        }
    }
    form.BindSession(session);
    if (!form.LoadConfiguration())
        return false;
    if (form.exec() == QDialog::Accepted)
        return true;
    // The form has edited the session's own object, so the edits must be taken back here. They
    // would otherwise stay in the session, and the next opening would show them, since
    // LoadConfiguration does not download again while a snapshot exists.
    TXVpnConfig& config = session->GetXVpnConfig();
    if (config.Snapshot)
        config.Assign(*config.Snapshot);
    return false;
}
