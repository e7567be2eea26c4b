// The pages of the firmware-5 network window, one set per kind of
// interface: how they are built, filled from the selected interface and how
// each edit writes into it at once. The node texts and pictures of the tree.

#include "firewall/modules/Network/src/DNetwork.h"
#include "firewall/modules/Network/src/FMacAddress.h"
#include "firewall/modules/Network/src/FNetworkConfigV5.h"
#include "firewall/modules/Network/src/frLanConfiguration.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "compo/TranslatedCaption.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace FNetworkConfigV5 {

using OInterfacesV5_0::ikBridge;
using OInterfacesV5_0::ikDialup;
using OInterfacesV5_0::ikRealInterface;
using OInterfacesV5_0::ikVLan;
using OInterfacesV5_0::TAddressAlias;
using OInterfacesV5_0::TBridge;
using OInterfacesV5_0::TDialup;
using OInterfacesV5_0::TInterfaceList;
using OInterfacesV5_0::TRealInterface;
using OInterfacesV5_0::TVLan;

namespace {

// Adding this to a node image from 0 to 4 gives its greyed twin: a bridge, 2, becomes 10. Dial-up
// images are not shifted this way; NodeImage returns them before the sum.
constexpr int kGreyImage = 8; // the disabled pictures follow the six kinds
// The position in this array is also the index in the type combo box and in kDialTypeTabs, so the
// two arrays must keep the same order. ShowPage shows tab i when type i is selected.
const char* const kDialTypes[] = {"PPPoE", "PPTP", "PPP"};
const char* const kDialTypeTabs[] = {"tsPPPoE", "tsPPTP", "tsPPP"};

std::string Text(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

// TColor keeps red in the lowest byte, then green, then blue, so 0x0080FF gives red 255, green
// 128, blue 0. Bits above the 24th are dropped.
QColor ToQColor(TColor colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A tab of tabs holding a form; its fields are added by the caller.
QFormLayout* AddTab(QTabWidget* tabs, const char* objectName, const QString& caption)
{
    auto* tab = new QWidget(tabs);
    // Object names matter beyond styling here: ShowPage and ConnectPage find tabs and buttons
    // again with findChild, so a renamed tab would no longer be shown or hidden.
    tab->setObjectName(objectName);
    auto* form = new QFormLayout(tab);
    tabs->addTab(tab, caption);
    return form;
}

// T needs a constructor taking a parent widget. With an empty caption the field spans the whole
// row, which the address grid, the group boxes and the warning labels use.
template <class T>
T* Field(QFormLayout* form, const char* objectName, const QString& caption)
{
    auto* field = new T(form->parentWidget());
    field->setObjectName(objectName);
    if (caption.isEmpty())
        form->addRow(field);
    else
        form->addRow(caption, field);
    return field;
}

QCheckBox* Check(QFormLayout* form, const char* objectName, const QString& caption)
{
    auto* box = new QCheckBox(caption, form->parentWidget());
    box->setObjectName(objectName);
    form->addRow(box);
    return box;
}

// The digit limit also protects the number conversions in ConnectPage: 5 or 6 digits fit std::stoi
// and 18 digits fit std::stoll, so neither can throw for overflow. The pattern lets the field be
// empty, which the handlers therefore have to test for.
void DigitsOnly(QLineEdit* edit, int digits)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("\\d{0,%1}").arg(digits)), edit));
}

// The colour button of a page: its face shows the colour.
void PaintColorButton(QPushButton* button, TColor colour)
{
    QPixmap face(14, 14);
    face.fill(ToQColor(colour));
    button->setIcon(QIcon(face));
}

// Null for a bridge and a dial-up, which have no such flag. Callers that dereference the result
// run for widgets built only on the Ethernet and VLAN pages; the same holds for the next two
// functions.
bool* ProtectedFlag(TInterface& item)
{
    if (item.Kind == ikVLan)
        return &static_cast<TVLan&>(item).Protected;
    return item.Kind == ikRealInterface ? &static_cast<TRealInterface&>(item).Protected : nullptr;
}

bool* PrivateFlag(TInterface& item)
{
    if (item.Kind == ikVLan)
        return &static_cast<TVLan&>(item).Private;
    return item.Kind == ikRealInterface ? &static_cast<TRealInterface&>(item).Private : nullptr;
}

bool* FastRouteFlag(TInterface& item)
{
    if (item.Kind == ikVLan)
        return &static_cast<TVLan&>(item).FastRoute;
    return item.Kind == ikRealInterface ? &static_cast<TRealInterface&>(item).FastRoute : nullptr;
}

// Null means either that the interface is not a member of a bridge or that its kind cannot be one.
// ShowPage treats both alike.
TBridge* BridgeOf(const TInterface& item)
{
    if (item.Kind == ikRealInterface)
        return static_cast<const TRealInterface&>(item).Bridge;
    return item.Kind == ikVLan ? static_cast<const TVLan&>(item).Bridge : nullptr;
}

// The order must match forwardNames and forwardCaptions in BuildPages, because the check box index
// is used here directly. The index is not checked, so it has to be 0 to 4.
bool* ForwardFlag(TInterface& item, int index)
{
    bool* flags[] = {&item.ForwardIPX, &item.ForwardNetBios, &item.ForwardAppleTalk, &item.ForwardPPPoE,
                     &item.ForwardIPv6};
    return flags[index];
}

// The picture of a node (14 tiles) and of the title (12 tiles of 32x32).
int NodeImage(const TInterface& item)
{
    int image = 0;
    switch (item.Kind) {
    // A dial-up is judged by DialStatus and not by State: "on" gives 6, "backup" 7, and everything
    // else, "off" included, gives 5. The comparison ignores case.
    case ikDialup: {
        const std::string& status = static_cast<const TDialup&>(item).DialStatus;
        return SameText(status, "on") ? 6 : SameText(status, "backup") ? 7 : 5;
    }
    case ikBridge:
        image = 2;
        break;
    case ikRealInterface:
        image = static_cast<const TRealInterface&>(item).Protected ? 1 : 0;
        break;
    default: {
        const auto& vlan = static_cast<const TVLan&>(item);
        // A VLAN on a switched-off physical interface gets the grey tile 11 whatever its own State
        // and protection are. This is why switching one interface has to refresh the other nodes
        // too.
        if (vlan.Physical && !vlan.Physical->State)
            return 11;
        image = vlan.Protected ? 4 : 3;
        break;
    }
    }
    // A disabled protected VLAN gives 4 + 8 = 12, the grey V with a shield.
    return item.State ? image : image + kGreyImage;
}

// This numbering differs from NodeImage: bridge is 4, VLAN 2 or 3, dial-up 5, and the grey half
// starts at 6. TitlePicture translates it back to node tiles.
int TitleImage(const TInterface& item)
{
    int image = 0;
    bool grey = !item.State;
    switch (item.Kind) {
    case ikDialup:
        image = 5;
        // This replaces the value taken from State, so a dial-up on "backup" keeps its coloured
        // title and only "off" greys it.
        grey = SameText(static_cast<const TDialup&>(item).DialStatus, "off");
        break;
    case ikBridge:
        image = 4;
        break;
    case ikRealInterface:
        image = static_cast<const TRealInterface&>(item).Protected ? 1 : 0;
        break;
    default: {
        const auto& vlan = static_cast<const TVLan&>(item);
        image = vlan.Protected ? 3 : 2;
        // The shield of a protected VLAN survives greying here: protected with its physical
        // interface off gives 3 + 6 = 9.
        grey = grey || (vlan.Physical && !vlan.Physical->State);
        break;
    }
    }
    return grey ? image + 6 : image;
}

// The tiles of the node pictures, in image order.
QPixmap NodePicture(int image, int size)
{
    struct Tile {
        char letter;
        QColor colour;
        bool shield;
    };
    const QColor blue(50, 110, 200), brown(150, 100, 50), violet(120, 80, 170), grey(150, 150, 150),
        green(50, 150, 80), orange(220, 140, 30);
    // The position of a tile is the image number returned by NodeImage, so tiles cannot be
    // reordered or inserted without changing the numbers there, kGreyImage and nodeOf in
    // TitlePicture.
    static const Tile tiles[] = {{'E', blue, false},  {'E', blue, true},   {'B', brown, false}, {'V', violet, false},
                                 {'V', violet, true}, {'D', grey, false},  {'D', green, false}, {'D', orange, false},
                                 {'E', grey, false},  {'E', grey, true},   {'B', grey, false},  {'V', grey, false},
                                 {'V', grey, true},   {'D', grey, false}};
    // An image number outside the table is brought to the nearest end, so a wrong number draws a
    // wrong picture but does not read past the array.
    const Tile& tile = tiles[std::clamp(image, 0, int(std::size(tiles)) - 1)];
    return InterfaceTile(tile.letter, tile.colour, tile.shield, size);
}

// The title's pictures: Ethernet, protected Ethernet, VLAN, protected VLAN,
// bridge, dial-up; then the same greyed.
QPixmap TitlePicture(int image)
{
    // Indexed by title kind, giving the node tile to draw at title size. Dial-up uses 6, the green
    // tile.
    static const int nodeOf[] = {0, 1, 3, 4, 2, 6};
    const int kind = image % 6;
    // Image 9 is kind 3, so tile 4 + 8 = 12, the grey shielded V. Grey dial-up is handled apart,
    // because 6 + 8 = 14 would lie past the table; its grey tile is 13.
    return NodePicture(image >= 6 ? (kind == 5 ? 13 : nodeOf[kind] + kGreyImage) : nodeOf[kind], 32);
}

} // namespace

// Page and item kind stay in step through this function: ShowPage fills the page returned here,
// and the unchecked casts in ConnectPage rely on the selected interface being of that page's kind.
TforNetworkConfigV5::TPage& TforNetworkConfigV5::PageOf(const TInterface& item)
{
    switch (item.Kind) {
    case ikVLan: return pages_[piVLan];
    case ikBridge: return pages_[piBridge];
    case ikDialup: return pages_[piDialup];
    default: return pages_[piEthernet];
    }
}

void TforNetworkConfigV5::BuildPages()
{
    // Held in a member, so the colour handler only sees a yes or no and a colour. A cancelled
    // dialog yields an invalid colour; the caller's colour is then left as it was.
    ChooseColor = [this](QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, this);
        if (!chosen.isValid())
            return false;
        colour = chosen;
        return true;
    };
    // These two arrays and pages_ share the index kind, so their order must be that of the pi
    // constants: Ethernet, VLAN, bridge, dial-up.
    const char* names[] = {"tsRInterface", "tsVLan", "tsBridge", "tsDialup"};
    QTabWidget** tabsOf[] = {&tsRInterface, &tsVLan, &tsBridge, &tsDialup};
    // Shared by the dial-up page and the parameters tab of Ethernet and VLAN. The combo box
    // entries follow ThroughputPresets() one for one, because the chosen index is later used to
    // look up the preset's value.
    const auto throughputList = [](QFormLayout* form, TPage& page, const QString& caption) {
        auto* row = new QHBoxLayout;
        page.throughput = new QComboBox(form->parentWidget());
        page.throughput->setObjectName("cbThroughput");
        for (const TThroughputPreset& preset : ThroughputPresets())
            page.throughput->addItem(tr(preset.Label));
        page.throughputValue = new QLineEdit(form->parentWidget());
        page.throughputValue->setObjectName("edThroughput");
        DigitsOnly(page.throughputValue, 18);
        row->addWidget(page.throughput);
        row->addWidget(page.throughputValue, 1);
        form->addRow(caption, row);
    };
    // Each kind gets only the widgets it has a use for. ConnectPage and ShowPage test many of the
    // optional members for null to tell the pages apart, so a widget added for one kind only needs
    // such a test there.
    for (int kind = 0; kind < 4; ++kind) {
        TPage& page = pages_[kind];
        // The assignment runs from right to left: the new tab widget goes into the window's own
        // member and into the page at once.
        page.tabs = *tabsOf[kind] = new QTabWidget(pcInterfaces);
        page.tabs->setObjectName(names[kind]);
        pcInterfaces->addWidget(page.tabs);
        QFormLayout* identity = AddTab(page.tabs, kind == piDialup ? "tsGeneral" : "tsIdentity",
                                       kind == piDialup ? TranslatedCaption("General") : TranslatedCaption("Identity"));
        page.name = Field<QLineEdit>(identity, "edName", TranslatedCaption("Name :"));
        page.name->setMaxLength(15);
        if (kind == piEthernet)
            page.device = Field<QLabel>(identity, "lbDevice", TranslatedCaption("Network Device :"));
        if (kind == piDialup) {
            page.state = Field<QComboBox>(identity, "cbState", TranslatedCaption("State:"));
            // These texts are also data and so are not translated: the handler in ConnectPage
            // stores the chosen one in lower case as DialStatus, and ShowPage looks the status up
            // among them.
            page.state->addItems({"On", "Off", "Backup"});
        }
        page.comment = Field<QLineEdit>(identity, "edComment", TranslatedCaption("Description :"));
        page.color = new QPushButton(TranslatedCaption("Color..."), identity->parentWidget());
        page.color->setObjectName("bColor");
        identity->addRow(QString(), page.color);
        identity->setAlignment(page.color, Qt::AlignLeft);
        if (kind == piVLan) {
            // Both labels are built once and stay in the form; ShowPage makes them visible only
            // when an enabled VLAN sits on a disabled physical interface.
            page.vlanWarning = Field<QLabel>(identity, "lbVlanWarning", {});
            page.vlanWarning->setText(TranslatedCaption("This VLan may not work"));
            page.vlanWarning->setStyleSheet("color: red");
            page.physicalDisabled = Field<QLabel>(identity, "lbPhysicalDisabled", {});
        }
        if (kind == piDialup) {
            QFormLayout* general = AddTab(page.tabs, "tsGeneralParameters", TranslatedCaption("General parameters"));
            page.login = Field<QLineEdit>(general, "edLogin", TranslatedCaption("Login:"));
            page.password = Field<QLineEdit>(general, "edPassword", TranslatedCaption("Password:"));
            page.password->setEchoMode(QLineEdit::Password);
            page.type = Field<QComboBox>(general, "cbType", TranslatedCaption("Type:"));
            for (const char* type : kDialTypes)
                page.type->addItem(type);
            throughputList(general, page, TranslatedCaption("Maximal throughput :"));
            page.dialDefault = Check(general, "cbDialDefault", TranslatedCaption("Default route"));
            page.mode = Field<QGroupBox>(general, "gbMode", {});
            page.mode->setTitle(TranslatedCaption("Mode"));
            auto* modes = new QHBoxLayout(page.mode);
            // Both buttons have the group box as parent, which is what makes Qt treat them as
            // mutually exclusive.
            page.onDemand = new QRadioButton(TranslatedCaption("On demand"), page.mode);
            page.onDemand->setObjectName("rbOnDemand");
            page.permanent = new QRadioButton(TranslatedCaption("Permanent"), page.mode);
            page.permanent->setObjectName("rbPermanent");
            modes->addWidget(page.onDemand);
            modes->addWidget(page.permanent);
            QFormLayout* pppoe = AddTab(page.tabs, kDialTypeTabs[0], TranslatedCaption("PPPoE parameters"));
            // No entries are added here. ShowPage selects by text in this list, so it has to be
            // filled with the interface names before a page is shown.
            page.pppoeInterface = Field<QComboBox>(pppoe, "cbPPPoEInterface", TranslatedCaption("Interface :"));
            page.pppoeService = Field<QLineEdit>(pppoe, "edService", TranslatedCaption("Service :"));
            QFormLayout* pptp = AddTab(page.tabs, kDialTypeTabs[1], TranslatedCaption("PPTP parameters"));
            page.modemAddress = Field<QLineEdit>(pptp, "edModemIP", TranslatedCaption("Modem IP :"));
            QFormLayout* ppp = AddTab(page.tabs, kDialTypeTabs[2], TranslatedCaption("PPP parameters"));
            page.phone = Field<QLineEdit>(ppp, "edPhone", TranslatedCaption("Telephone number :"));
            page.initString = Field<QLineEdit>(ppp, "edInitString", TranslatedCaption("Init string :"));
            // The dial-up page is complete at this point. It gets no address, DHCP, MAC or routing
            // tab, and ConnectPage leaves early for it because it has no address grid.
            ConnectPage(page);
            continue;
        }
        QFormLayout* parameters = AddTab(page.tabs, "tsParameters", TranslatedCaption("Parameters"));
        if (kind != piBridge)
            page.enabled = Check(parameters, "cbEnabled", TranslatedCaption("Enabled"));
        if (kind == piVLan) {
            page.tag = Field<QLineEdit>(parameters, "edTag", TranslatedCaption("Tag :"));
            // Four digits still allow 9999; the upper limit of 4094 is enforced by the tag handler
            // in ConnectPage.
            DigitsOnly(page.tag, 4);
            page.physical = Field<QComboBox>(parameters, "cbInterface", TranslatedCaption("Interface :"));
        }
        page.mtu = Field<QLineEdit>(parameters, "edMTU", TranslatedCaption("MTU :"));
        DigitsOnly(page.mtu, 5);
        if (kind == piEthernet) {
            page.media = Field<QComboBox>(parameters, "cbMedia", TranslatedCaption("Media :"));
            // The row index is stored as the interface's Media value and used again to select the
            // row, so the order of these texts must match the meaning of the stored numbers.
            for (const std::string& media : EthernetMediaTexts())
                page.media->addItem(AnsiToQString(media));
        }
        page.dhcp = Check(parameters, "cbDHCP", TranslatedCaption("DHCP"));
        if (kind != piBridge) {
            page.external = Check(parameters, "cbExternal", TranslatedCaption("External"));
            page.privateBox = Check(parameters, "cbPrivate", TranslatedCaption("Private"));
            // Left empty on purpose at this stage: the types offered depend on whether the
            // interface is protected, and ShowPage fills the list each time.
            page.netType = Field<QComboBox>(parameters, "cbNetType", TranslatedCaption("Type :"));
            throughputList(parameters, page, TranslatedCaption("Informational Throughput :"));
        }
        QFormLayout* address = AddTab(page.tabs, "tsAddress", TranslatedCaption("Address"));
        page.addresses = Field<QTableWidget>(address, "grAddress", {});
        page.addresses->setColumnCount(3);
        page.addresses->setHorizontalHeaderLabels({TranslatedCaption("Address"), TranslatedCaption("Netmask"), TranslatedCaption("Comment")});
        page.addresses->horizontalHeader()->setStretchLastSection(true);
        page.addresses->verticalHeader()->hide();
        auto* addressButtons = new QHBoxLayout;
        addressButtons->addStretch();
        // The buttons are not kept in TPage; ConnectPage finds them by these names and connects to
        // the result without a null test, so the names in both places must agree.
        for (const auto& [objectName, caption] :
             {std::pair{"bAddressAdd", TranslatedCaption("&Add")}, std::pair{"bAddressRemove", TranslatedCaption("&Remove")}}) {
            auto* button = new QPushButton(caption, address->parentWidget());
            button->setObjectName(objectName);
            addressButtons->addWidget(button);
        }
        address->addRow(addressButtons);
        QFormLayout* dhcp = AddTab(page.tabs, "tsDHCP", TranslatedCaption("DHCP"));
        page.hostName = Field<QLineEdit>(dhcp, "edHostName", TranslatedCaption("Host name :"));
        page.leaseTime = Field<QLineEdit>(dhcp, "edLeaseTime", TranslatedCaption("Lease time (s) :"));
        DigitsOnly(page.leaseTime, 6);
        page.defaultRoute = Check(dhcp, "cbDefaultRoute", TranslatedCaption("Default Route"));
        // A VLAN has no MAC tab. ConnectPage takes the presence of "bMacChange" as the sign that
        // the page has one.
        if (kind != piVLan) {
            QFormLayout* mac = AddTab(page.tabs, "tsMacAddress", TranslatedCaption("Mac address"));
            auto* row = new QHBoxLayout;
            page.macAddress = new QLineEdit(mac->parentWidget());
            page.macAddress->setObjectName("edMacAddress");
            // The address is changed through the two buttons, so no edit handler is needed for
            // this field.
            page.macAddress->setReadOnly(true);
            row->addWidget(page.macAddress, 1);
            for (const auto& [objectName, caption] :
                 {std::pair{"bMacChange", QString("...")}, std::pair{"bMacReinit", TranslatedCaption("Reinit")}}) {
                auto* button = new QPushButton(caption, mac->parentWidget());
                button->setObjectName(objectName);
                row->addWidget(button);
            }
            mac->addRow(TranslatedCaption("Mac address :"), row);
        }
        if (kind != piBridge) {
            QFormLayout* routing = AddTab(page.tabs, "tsRouting", TranslatedCaption("Routing"));
            page.passthrough = Field<QGroupBox>(routing, "gbPassthrough", {});
            page.passthrough->setTitle(TranslatedCaption("Passthrough"));
            auto* flags = new QHBoxLayout(page.passthrough);
            const char* forwardNames[] = {"cbIPX", "cbNetbios", "cbAppleTalk", "cbPPPoE", "cbIPv6"};
            const QString forwardCaptions[] = {TranslatedCaption("IPX"), TranslatedCaption("Netbios"), TranslatedCaption("AppleTalk"), TranslatedCaption("PPPoE"), TranslatedCaption("IPv6")};
            // The index i is the one ForwardFlag understands: 0 is IPX, 4 is IPv6.
            for (int i = 0; i < 5; ++i) {
                page.forward[i] = new QCheckBox(forwardCaptions[i], page.passthrough);
                page.forward[i]->setObjectName(forwardNames[i]);
                flags->addWidget(page.forward[i]);
            }
            auto* routingGroup = Field<QGroupBox>(routing, "gbRouting", {});
            routingGroup->setTitle(TranslatedCaption("Routing"));
            auto* group = new QFormLayout(routingGroup);
            page.preserveRouting = new QCheckBox(TranslatedCaption("Preserve initial routing"), routingGroup);
            page.preserveRouting->setObjectName("cbPreserveRouting");
            group->addRow(page.preserveRouting);
            page.gateway = new QLineEdit(routingGroup);
            page.gateway->setObjectName("edGateway");
            group->addRow(TranslatedCaption("Gateway:"), page.gateway);
            page.localGateway = Check(routing, "cbLocalGateway", TranslatedCaption("Local gateway"));
        }
        // Connecting comes last because ConnectPage reads the page's pointers when it runs; a
        // widget created afterwards would stay without a handler.
        ConnectPage(page);
    }
}

// Call it once per page, since a second call would connect each handler twice. The handlers write
// into Selected(), not into an interface remembered at connection time, so one page serves all
// interfaces of its kind.
void TforNetworkConfigV5::ConnectPage(TPage& page)
{
    // The handlers keep this pointer for as long as the widgets live, so the elements of pages_
    // must not move.
    TPage* p = &page;
    // textEdited reports typing and not setText, so the corrections made below do not call this
    // handler again.
    connect(p->name, &QLineEdit::textEdited, this, [this, p](const QString& typed) {
        TInterface* item = Selected();
        const std::optional<std::string> accepted = ONetworkCheckV5::AcceptedInterfaceName(QStringToAnsi(typed));
        const int caret = p->name->cursorPosition();
        // A refused name brings back the last accepted one. The caret has already moved past the
        // refused character, so it goes back by one, but not below 0.
        if (!item || !accepted) {
            p->name->setText(AnsiToQString(p->lastName));
            p->name->setCursorPosition(std::max(0, caret - 1));
            return;
        }
        p->name->setText(AnsiToQString(*accepted));
        p->name->setCursorPosition(caret);
        // lastName follows each keystroke, while enteredName keeps the name from when the page was
        // shown or the field last left. The old value is saved here because the references below
        // are searched by it.
        const std::string before = p->lastName;
        p->lastName = *accepted;
        item->Name = *accepted;
        // PPPoE dial-ups refer to their Ethernet interface by name, not by pointer, so a rename
        // from "lan" to "lan2" has to be copied into them or they would lose it. The combo boxes
        // listing interface names are refilled for the same reason.
        if (item->Kind == ikRealInterface) {
            const OInterfacesV5_0::TDialupList& dialups = config_.Interfaces().Dialups;
            for (int i = 0; i < dialups.Count(); ++i)
                if (TDialup* d = dialups.GetItem(i); SameText(d->DialType, "PPPoE") && SameText(d->PPPoEInterface, before))
                    d->PPPoEInterface = *accepted;
            FillInterfaceLists(before, *accepted);
        }
        RefreshNode(tvNetwork->currentItem());
        RenameInRoutes(before, *accepted);
    });
    // Leaving the name carries the whole rename into the routes, the
    // automatic objects and the router.
    connect(p->name, &QLineEdit::editingFinished, this, [this, p] {
        // Qt emits editingFinished both on Enter and on loss of focus. Setting enteredName at the
        // end makes the second signal return here, so the rename is not applied twice.
        TInterface* item = Selected();
        if (!item || item->Name == p->enteredName)
            return;
        RenameInRoutes(p->enteredName, item->Name);
        // Object names are derived from the interface name, so nothing is renamed from or to an
        // empty one.
        if (!p->enteredName.empty() && !item->Name.empty()) {
            Session()->GetObjectConfigV5().RenameInterfaceObjects(p->enteredName, item->Name);
            const std::string router = QStringToAnsi(bRoutingAddr->text());
            bRoutingAddr->setText(AnsiToQString(
                OFWObjectsV5_0::TFWObjectConfig::RenameImplicitName(router, p->enteredName, item->Name)));
        }
        p->enteredName = item->Name;
    });
    // Connects a line edit to a function that stores its text. A field the page lacks is skipped,
    // which lets the calls below be written once for all four pages. The store function is copied
    // into the handler and outlives this call.
    const auto edit = [this](QLineEdit* field, auto store) {
        if (field)
            connect(field, &QLineEdit::textEdited, this, [this, field, store] {
                if (TInterface* item = Selected(); item && !filling_)
                    store(*item, Text(field));
            });
    };
    // The cast is not checked. It holds because the fields using it exist on the dial-up page
    // alone.
    const auto dialup = [](TInterface& i) -> TDialup& { return static_cast<TDialup&>(i); };
    edit(p->comment, [](TInterface& i, const std::string& t) { i.Comment = t; });
    // An empty field keeps the last number, as std::stoi would throw on it. Clearing 1500 and
    // typing 9000 stores 9, 90, 900 and 9000 in turn; the empty moment stores nothing.
    edit(p->mtu, [](TInterface& i, const std::string& t) {
        if (!t.empty())
            i.MTU = std::stoi(t);
    });
    edit(p->hostName, [](TInterface& i, const std::string& t) { i.DHCPHostName = t; });
    edit(p->leaseTime, [](TInterface& i, const std::string& t) {
        if (!t.empty())
            i.DHCPLeaseTime = std::stoi(t);
    });
    edit(p->gateway, [](TInterface& i, const std::string& t) { i.Gateway = t; });
    // An empty field again keeps the old value. Up to 18 digits can be typed, which a 64-bit
    // number holds.
    edit(p->throughputValue, [](TInterface& i, const std::string& t) {
        if (!t.empty())
            i.MaxThroughPut = std::stoll(t);
    });
    edit(p->login, [dialup](TInterface& i, const std::string& t) { dialup(i).AuthName = t; });
    edit(p->password, [dialup](TInterface& i, const std::string& t) { dialup(i).AuthKey = t; });
    edit(p->pppoeService, [dialup](TInterface& i, const std::string& t) { dialup(i).PPPoEService = t; });
    edit(p->modemAddress, [dialup](TInterface& i, const std::string& t) { dialup(i).ModemAddress = t; });
    edit(p->phone, [dialup](TInterface& i, const std::string& t) { dialup(i).Phone = t; });
    edit(p->initString, [dialup](TInterface& i, const std::string& t) { dialup(i).DialString = t; });
    if (p->password)
        // A double quote or a TAB could not travel in the file's value.
        connect(p->password, &QLineEdit::editingFinished, this, [p] {
            // The search stops at the first offending character, so the message names that one
            // alone, and the field has the focus again once the message is closed.
            const QString text = p->password->text();
            for (const QChar c : text)
                if (c == '"' || c == '\t') {
                    p->password->setFocus();
                    ZelShowMessage(Format(Message(1459), {std::string(1, char(c.unicode()))}), kMessageError);
                    return;
                }
        });
    if (p->tag)
        // A digit that would take the tag beyond 4094 is refused.
        connect(p->tag, &QLineEdit::textEdited, this, [this, p](const QString& text) {
            // Connected apart from the edit helper because a refusal must also restore the field.
            TInterface* item = Selected();
            if (!item || filling_)
                return;
            auto& vlan = static_cast<TVLan&>(*item);
            // With "409" in the field, typing 5 gives 4095, which is too large, so the field
            // returns to "409" and vlan.Tag is untouched. An empty field is accepted and stored as
            // an empty tag.
            if (!text.isEmpty() && text.toInt() > 4094)
                p->tag->setText(AnsiToQString(vlan.Tag));
            else
                vlan.Tag = QStringToAnsi(text);
        });
    // toggled also fires when the program calls setChecked, as ShowPage does, so the filling_ test
    // is what keeps filling a page from writing into the interface. After a change the page is
    // shown again because one box can enable, hide or clear other fields.
    const auto box = [this](QCheckBox* field, auto store) {
        if (field)
            connect(field, &QCheckBox::toggled, this, [this, store](bool on) {
                if (TInterface* item = Selected(); item && !filling_) {
                    store(*item, on);
                    ShowPage(item);
                    RefreshNodes();
                }
            });
    };
    // A box whose change the interface may refuse: the box then goes back.
    const auto refusable = [this](QCheckBox* field, auto allowed, auto store) {
        if (field)
            connect(field, &QCheckBox::toggled, this, [this, field, allowed, store](bool on) {
                TInterface* item = Selected();
                if (!item || filling_)
                    return;
                if (!allowed(*item, on)) {
                    // Without the blocker, putting the box back would fire toggled again and run
                    // this handler for the opposite value.
                    const QSignalBlocker blocked(field);
                    field->setChecked(!on);
                    return;
                }
                store(*item, on);
            });
    };
    // Enabling is not questioned; disabling asks MayDisable first. All nodes are redrawn because
    // the VLANs on this interface change their picture with it.
    refusable(
        p->enabled, [this](TInterface& i, bool on) { return on || MayDisable(i); },
        [this](TInterface& i, bool on) {
            i.State = on;
            ShowPage(&i);
            RefreshNodes();
        });
    // Giving the default route up is free, taking it may need a confirmation. MayTakeDefaultRoute
    // has already cleared the other holders when it returns true, so storing the flag is all that
    // is left.
    refusable(
        p->defaultRoute, [this](TInterface& i, bool on) { return !on || MayTakeDefaultRoute(i); },
        [](TInterface& i, bool on) { i.DHCPRequestGW = on; });
    box(p->dhcp, [](TInterface& i, bool on) { i.DHCP = on; });
    // The box shows the opposite of Protected. ShowPage runs after the store and brings the
    // private box and the type list in line with the new state.
    box(p->external, [](TInterface& i, bool on) {
        *ProtectedFlag(i) = !on;
        // An external interface cannot stay private; ShowPage also disables the private box for
        // it.
        if (on)
            *PrivateFlag(i) = false;
        // Type 2 is not kept for an external interface and falls back to 0; other types are left
        // alone.
        if (on && i.Type == 2)
            i.Type = 0;
    });
    box(p->privateBox, [](TInterface& i, bool on) { *PrivateFlag(i) = on; });
    box(p->preserveRouting, [](TInterface& i, bool on) { *FastRouteFlag(i) = on; });
    box(p->localGateway, [](TInterface& i, bool on) { i.LocalGateway = on; });
    box(p->dialDefault, [dialup](TInterface& i, bool on) { dialup(i).DialDefault = on; });
    // The index is captured by value, so each of the five boxes keeps its own number after the
    // loop ends.
    for (int index = 0; index < 5; ++index)
        box(p->forward[index], [index](TInterface& i, bool on) { *ForwardFlag(i, index) = on; });
    // activated fires for a choice made by the user and not for setCurrentIndex, and the filling_
    // test guards it as well. The store function gets both index and text, because some lists are
    // stored by position and others by name.
    const auto list = [this](QComboBox* field, auto store) {
        if (field)
            connect(field, &QComboBox::activated, this, [this, field, store](int index) {
                if (TInterface* item = Selected(); item && !filling_ && index >= 0) {
                    store(*item, index, field->itemText(index));
                    ShowPage(item);
                    RefreshNodes();
                }
            });
    };
    list(p->media, [](TInterface& i, int index, const QString&) { static_cast<TRealInterface&>(i).Media = index; });
    list(p->netType, [](TInterface& i, int index, const QString&) { i.Type = uint8_t(index); });
    // Index 0 is the entry for a typed value, so it leaves MaxThroughPut as it is; the others copy
    // the preset's value.
    list(p->throughput, [](TInterface& i, int index, const QString&) {
        if (index > 0)
            i.MaxThroughPut = ThroughputPresets()[size_t(index)].Value;
    });
    // This must stay connected after the list handler above, since Qt calls slots in connection
    // order. If the value equals a preset, that handler's ShowPage selects the preset again and
    // disables the field; this one then enables it because the user picked index 0.
    if (p->throughput)
        // "<Customize>" lets the value be typed.
        connect(p->throughput, &QComboBox::activated, this, [p](int index) {
            p->throughputValue->setEnabled(index == 0);
            p->throughputValue->setFocus();
        });
    // A name that is not found, or that belongs to another kind, leaves the VLAN where it was, and
    // the ShowPage that follows puts the old choice back in the list.
    list(p->physical, [this](TInterface& i, int, const QString& name) {
        if (TInterface* physical = config_.Interfaces().FindByName(QStringToAnsi(name));
            physical && physical->Kind == ikRealInterface)
            static_cast<TVLan&>(i).Physical = static_cast<TRealInterface*>(physical);
    });
    // The spelling comes from kDialTypes, so a type read in another case is stored in the standard
    // form once it is chosen here.
    list(p->type, [dialup](TInterface& i, int index, const QString&) { dialup(i).DialType = kDialTypes[index]; });
    list(p->pppoeInterface,
         [dialup](TInterface& i, int, const QString& name) { dialup(i).PPPoEInterface = QStringToAnsi(name); });
    if (p->state)
        connect(p->state, &QComboBox::activated, this, [this, p](int index) {
            TInterface* item = Selected();
            if (!item || filling_)
                return;
            auto& d = static_cast<TDialup&>(*item);
            const std::string status = QStringToAnsi(p->state->itemText(index).toLower());
            // The question is asked only when the status really changes to "on"; choosing "on"
            // again passes through. On a refusal nothing is stored, and ShowPage returns the list
            // to the old status.
            if (status == "on" && !SameText(d.DialStatus, "on") && !MaySwitchOn(d)) {
                ShowPage(item);
                return;
            }
            d.DialStatus = status;
            ShowPage(item);
            RefreshNodes();
        });
    for (QRadioButton* mode : {p->onDemand, p->permanent})
        if (mode)
            connect(mode, &QRadioButton::clicked, this, [this, p] {
                // clicked comes from the user and not from setChecked. By the time it fires the
                // buttons have switched, so reading one of them is enough: 1 is on demand, 2
                // permanent.
                if (TInterface* item = Selected(); item && !filling_)
                    static_cast<TDialup&>(*item).DialMode = p->onDemand->isChecked() ? 1 : 2;
            });
    connect(p->color, &QPushButton::clicked, this, [this] {
        TInterface* item = Selected();
        QColor colour = item ? ToQColor(item->Color) : QColor();
        if (!item || !ChooseColor(colour))
            return;
        // The reverse of ToQColor: red 255, green 128, blue 0 becomes 255 + 128 * 256 = 0x0080FF.
        item->Color = TColor(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
        ShowPage(item);
        RefreshNode(tvNetwork->currentItem());
    });
    // Found on the Ethernet and bridge pages only.
    if (QPushButton* change = p->tabs->findChild<QPushButton*>("bMacChange")) {
        // The two kinds each have their own MacAddress member, so the kind decides the cast.
        // ShowPage then copies the stored text to the read-only field.
        const auto store = [this](const std::string& address) {
            TInterface* item = Selected();
            if (!item || (item->Kind != ikBridge && item->Kind != ikRealInterface))
                return;
            (item->Kind == ikBridge ? static_cast<TBridge*>(item)->MacAddress
                                    : static_cast<TRealInterface*>(item)->MacAddress) = address;
            ShowPage(item);
        };
        connect(change, &QPushButton::clicked, this,
                [this, p, store] { store(EditMacAddress(Text(p->macAddress), this)); });
        // Reinit stores an empty address in place of the one set.
        connect(p->tabs->findChild<QPushButton*>("bMacReinit"), &QPushButton::clicked, this,
                [store] { store({}); });
    }
    // The dial-up page ends here; what follows needs the address grid.
    if (!p->addresses)
        return;
    // cellChanged also fires when FillAddresses writes cells, hence the filling_ test. The row
    // test covers a row that has no entry in the interface's list.
    connect(p->addresses, &QTableWidget::cellChanged, this, [this, p](int row, int column) {
        TInterface* item = Selected();
        if (!item || filling_ || row >= item->Addresses.Count())
            return;
        TAddressAlias& entry = *item->Addresses.GetItem(row);
        const std::string text = Trim(QStringToAnsi(p->addresses->item(row, column)->text()));
        (column == 0 ? entry.Address : column == 1 ? entry.Mask : entry.Comment) = text;
        // A new address brings its default mask along only if the present mask is not a valid
        // address, so a mask the user has typed survives a later change of the address.
        if (column == 0 && !IsValidIPAddress(entry.Mask))
            entry.Mask = DefaultMaskForAddress(entry.Address);
        // The row is written again from the entry, which shows the trimmed text and any mask just
        // filled in.
        FillAddresses(*p, *item);
    });
    connect(p->tabs->findChild<QPushButton*>("bAddressAdd"), &QPushButton::clicked, this, [this, p] {
        TInterface* item = Selected();
        if (!item)
            return;
        // The blank entry goes into the interface at once, and the grid is rebuilt from the list.
        // The cursor then moves to the last row, ready for typing.
        item->Addresses.Add("", "", "");
        FillAddresses(*p, *item);
        p->addresses->setCurrentCell(item->Addresses.Count() - 1, 0);
        p->addresses->setFocus();
    });
    connect(p->tabs->findChild<QPushButton*>("bAddressRemove"), &QPushButton::clicked, this, [this, p] {
        TInterface* item = Selected();
        const int row = p->addresses->currentRow();
        if (!item || row < 0 || row >= item->Addresses.Count())
            return;
        // The first address cannot be removed while the interface is enabled; further ones can,
        // and a disabled interface may lose them all.
        if (row == 0 && item->State) {
            ZelShowMessage(Message(111), kMessageError);
            return;
        }
        item->Addresses.Extract(item->Addresses.GetItem(row));
        FillAddresses(*p, *item);
        // The cursor stays on the same row, or moves to the new last one: removing row 2 of three
        // leaves two rows, so min(2, 1) selects row 1.
        if (p->addresses->rowCount() > 0)
            p->addresses->setCurrentCell(std::min(row, p->addresses->rowCount() - 1), 0);
    });
}

// True when the interface may be switched off. A real interface that carries VLANs with complete
// addressing needs the user's consent, with their names listed; anything else passes without a
// question.
bool TforNetworkConfigV5::MayDisable(const TInterface& item)
{
    if (item.Kind != ikRealInterface || !item.State)
        return true;
    std::string names;
    const OInterfacesV5_0::TVlanList& vlans = config_.Interfaces().VLans;
    for (int i = 0; i < vlans.Count(); ++i)
        if (const TVLan* vlan = vlans.GetItem(i); vlan->Physical == &item && vlan->IsAddressingComplete())
            names += "\r" + vlan->Name;
    // Each name was added with a leading carriage return, so an empty string means that no VLAN is
    // affected.
    return names.empty() || ZelConfirm(Message(114) + "\r" + names, kMessageWarning);
}

// Only one dial-up may be "on" at a time unless HADialup is set. This function switches the others
// off itself, but leaves the status of item to the caller.
bool TforNetworkConfigV5::MaySwitchOn(TInterface& item)
{
    if (Session()->Properties.HADialup)
        return true;
    const OInterfacesV5_0::TDialupList& dialups = config_.Interfaces().Dialups;
    const TDialup* other = nullptr;
    // The first other dial-up found on is the one named in the question; the search stops there.
    for (int i = 0; i < dialups.Count() && !other; ++i)
        if (dialups.GetItem(i) != &item && SameText(dialups.GetItem(i)->DialStatus, "on"))
            other = dialups.GetItem(i);
    if (!other)
        return true;
    if (!ZelConfirm(Format(Message(1229), {other->Name}), kMessageWarning))
        return false;
    // After consent all the others that are "on" are switched off, not just the one named. Those
    // on "backup" keep their status.
    for (int i = 0; i < dialups.Count(); ++i)
        if (TDialup* d = dialups.GetItem(i); d != &item && SameText(d->DialStatus, "on"))
            d->DialStatus = "off";
    return true;
}

// Keeps the default route with one DHCP interface at a time. Returning true may already have
// changed other interfaces, so call it only when the flag is about to be set.
bool TforNetworkConfigV5::MayTakeDefaultRoute(const TInterface& item)
{
    TInterfaceList& list = config_.Interfaces();
    // Counts an interface as holder only if the request can take effect: DHCP on, addressing
    // complete and not a bridge member. Dial-ups are left out, as they have a default route
    // setting of their own.
    const auto holder = [&item](const TInterface& other) {
        return &other != &item && other.Kind != ikDialup && other.DHCP && other.DHCPRequestGW &&
               other.IsAddressingComplete() && !BridgeOf(other);
    };
    bool taken = false;
    for (int i = 0; i < list.Count(); ++i)
        taken = taken || holder(*list.GetItem(i));
    if (!taken)
        return true;
    if (!ZelConfirm(QStringToAnsi(TranslatedCaption("Another DHCP interface has already a default route, if you want to check "
                                     "this one, it will uncheck the other.")),
                    kMessageWarning))
        return false;
    // A second pass, so that a refusal in the question above leaves the flags of all interfaces as
    // they were.
    for (int i = 0; i < list.Count(); ++i)
        if (holder(*list.GetItem(i)))
            list.GetItem(i)->DHCPRequestGW = false;
    return true;
}

// The first two columns can hold object names derived from the interface name, and the third the
// interface itself, so they are renamed in different ways. All three cells must exist in each row,
// since they are used without a null test.
void TforNetworkConfigV5::RenameInRoutes(const std::string& from, const std::string& to)
{
    // An empty old name would match routes with a blank interface cell and give them the new name.
    if (from.empty() || to.empty() || from == to)
        return;
    // Saved and restored rather than cleared, so a call made during a fill does not end that fill
    // early.
    const bool filling = filling_;
    filling_ = true;
    for (int row = 0; row < grStaticRoute->rowCount(); ++row) {
        for (int column : {0, 1}) {
            QTableWidgetItem* cell = grStaticRoute->item(row, column);
            cell->setText(AnsiToQString(
                OFWObjectsV5_0::TFWObjectConfig::RenameImplicitName(QStringToAnsi(cell->text()), from, to)));
        }
        QTableWidgetItem* leaves = grStaticRoute->item(row, 2);
        if (SameText(QStringToAnsi(leaves->text()), from))
            leaves->setText(AnsiToQString(to));
    }
    filling_ = filling;
}

// One change can show in several nodes, since a VLAN's picture depends on its physical interface
// and switching a dial-up on may switch others off.
void TforNetworkConfigV5::RefreshNodes()
{
    for (QTreeWidgetItemIterator it(tvNetwork); *it; ++it)
        RefreshNode(*it);
}

void TforNetworkConfigV5::RefreshNode(QTreeWidgetItem* node)
{
    // NodeOf and currentItem may give no node, so callers need not test for it.
    if (!node)
        return;
    const TInterface* item = InterfaceOf(node);
    QString text = AnsiToQString(item->Name);
    // A VLAN shows the number of its physical interface: identifier 0 appears as " [1]". Bridges,
    // dial-ups and VLANs without a physical interface get no number.
    const TInterface* numbered = item->Kind == ikVLan ? static_cast<const TVLan*>(item)->Physical : item;
    if (numbered && numbered->Kind == ikRealInterface)
        text += QString(" [%1]").arg(numbered->IdentifierNumber() + 1);
    node->setText(0, text);
    node->setIcon(0, QIcon(NodePicture(NodeImage(*item), 16)));
    const bool grey = !item->State || (item->Kind == ikDialup && SameText(static_cast<const TDialup*>(item)->DialStatus, "off"));
    // A default brush removes an earlier grey and gives the node back the tree's own colour.
    node->setForeground(0, grey ? QBrush(Qt::gray) : QBrush());
    // The title belongs to the selected interface, so refreshing other nodes must not touch it.
    if (node == tvNetwork->currentItem()) {
        lbTitle->setText(" " + AnsiToQString(item->Name));
        lbTitleImage->setPixmap(TitlePicture(TitleImage(*item)));
    }
}

// findChild gives null where a page has no such tab, for example the MAC tab on a VLAN; that case
// is ignored here so ShowPage can call it for all pages.
void TforNetworkConfigV5::ShowTab(TPage& page, QWidget* tab, bool shown)
{
    if (tab)
        page.tabs->setTabVisible(page.tabs->indexOf(tab), shown);
}

void TforNetworkConfigV5::FillAddresses(TPage& page, const TInterface& item)
{
    // The flag may already be set when ShowPage calls this and is clear when the address handlers
    // do; restoring the old value suits both.
    const bool filling = filling_;
    filling_ = true;
    page.addresses->setRowCount(item.Addresses.Count());
    for (int row = 0; row < item.Addresses.Count(); ++row) {
        const TAddressAlias& entry = *item.Addresses.GetItem(row);
        const QString texts[] = {AnsiToQString(entry.Address), AnsiToQString(entry.Mask), AnsiToQString(entry.Comment)};
        for (int column = 0; column < 3; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            // The first address is shaded; it is the row the remove button protects while the
            // interface is enabled.
            if (row == 0)
                cell->setBackground(QColor(0xE0, 0xE0, 0xFF));
            // The table takes ownership of the cell and deletes the one it replaces, so pointers
            // to earlier cells must not be kept.
            page.addresses->setItem(row, column, cell);
        }
    }
    page.addresses->resizeColumnsToContents();
    filling_ = filling;
}

void TforNetworkConfigV5::ShowThroughput(TPage& page, int64_t value)
{
    // Index 0 stands for a value that matches no preset, and only then can the number be edited.
    const int preset = ThroughputPresetIndex(value);
    page.throughput->setCurrentIndex(preset);
    page.throughputValue->setText(QString::number(value));
    page.throughputValue->setEnabled(preset == 0);
}

// Copies the interface into its page and sets which fields and tabs apply. The handlers call it
// after a change, so it must give the same result when run again on the same data.
void TforNetworkConfigV5::ShowPage(TInterface* item)
{
    if (!item)
        return;
    // Blocks the handlers while the widgets are set. Both exits clear the flag instead of
    // restoring it, so a caller that set filling_ itself finds it false afterwards.
    filling_ = true;
    TPage& page = PageOf(*item);
    pcInterfaces->setCurrentWidget(page.tabs);
    RefreshNode(NodeOf(item));
    // Both names start equal. The name handlers compare against them, so they must be set whenever
    // another interface is shown.
    page.lastName = item->Name;
    page.enteredName = item->Name;
    page.name->setText(AnsiToQString(item->Name));
    page.comment->setText(AnsiToQString(item->Comment));
    PaintColorButton(page.color, item->Color);
    if (item->Kind == ikDialup) {
        auto& d = static_cast<TDialup&>(*item);
        // MatchFixedString ignores case, so the stored "backup" finds "Backup". An unknown status
        // shows the first entry without changing the stored one.
        page.state->setCurrentIndex(std::max(0, page.state->findText(AnsiToQString(d.DialStatus), Qt::MatchFixedString)));
        page.login->setText(AnsiToQString(d.AuthName));
        page.password->setText(AnsiToQString(d.AuthKey));
        const int type = std::max(0, page.type->findText(AnsiToQString(d.DialType), Qt::MatchFixedString));
        page.type->setCurrentIndex(type);
        // Only the parameter tab of the current type stays visible; for "PPTP" that is index 1.
        for (int i = 0; i < 3; ++i)
            ShowTab(page, page.tabs->findChild<QWidget*>(kDialTypeTabs[i]), i == type);
        ShowThroughput(page, d.MaxThroughPut);
        page.dialDefault->setChecked(d.DialDefault);
        // The mode cannot be chosen for a backup line. The stored mode is still shown, and a
        // DialMode other than 1 counts as permanent.
        const bool backup = SameText(d.DialStatus, "backup");
        page.mode->setEnabled(!backup);
        (d.DialMode == 1 ? page.onDemand : page.permanent)->setChecked(true);
        // Surrounding blanks in the stored name would prevent the match. A name that is not in the
        // list gives -1 and leaves the box without a choice.
        page.pppoeInterface->setCurrentIndex(page.pppoeInterface->findText(AnsiToQString(Trim(d.PPPoEInterface))));
        page.pppoeService->setText(AnsiToQString(d.PPPoEService));
        page.modemAddress->setText(AnsiToQString(d.ModemAddress));
        page.phone->setText(AnsiToQString(d.Phone));
        page.initString->setText(AnsiToQString(d.DialString));
        filling_ = false;
        return;
    }
    // Membership of a bridge drives much of what follows: MTU and DHCP are locked and the MAC,
    // address and DHCP tabs disappear, while passthrough and preserved routing open up.
    const TBridge* bridge = BridgeOf(*item);
    if (page.device)
        page.device->setText(QString::number(item->IdentifierNumber() + 1));
    if (page.enabled)
        page.enabled->setChecked(item->State);
    page.mtu->setText(QString::number(item->MTU));
    page.mtu->setEnabled(!bridge);
    page.dhcp->setChecked(item->DHCP);
    page.dhcp->setEnabled(!bridge);
    if (page.media)
        page.media->setCurrentIndex(static_cast<TRealInterface*>(item)->Media);
    // True for the Ethernet and VLAN pages, the two kinds for which the flag functions do not
    // return null.
    if (page.external) {
        const bool isProtected = *ProtectedFlag(*item);
        page.external->setChecked(!isProtected);
        page.privateBox->setChecked(*PrivateFlag(*item));
        page.privateBox->setEnabled(isProtected);
        // The list must be refilled before the index is set, since its length depends on the
        // protection. A Type beyond its end is shown as entry 0, and the stored value is left
        // alone.
        FillInterfaceTypes(page.netType, isProtected);
        page.netType->setCurrentIndex(item->Type < page.netType->count() ? item->Type : 0);
        ShowThroughput(page, item->MaxThroughPut);
        // Outside a bridge an interface routes as its own: no passthrough,
        // no preserved routing.
        page.passthrough->setEnabled(bridge != nullptr);
        for (int i = 0; i < 5; ++i)
            page.forward[i]->setChecked(*ForwardFlag(*item, i));
        bool* preserve = FastRouteFlag(*item);
        // This writes into the interface, not just the page: merely showing one outside a bridge
        // clears its preserved routing.
        if (!bridge)
            *preserve = false;
        page.preserveRouting->setEnabled(bridge != nullptr);
        page.preserveRouting->setChecked(*preserve);
        // With preserved routing the gateway field is locked, though its text remains visible and
        // stored.
        page.gateway->setEnabled(!*preserve);
        page.gateway->setText(AnsiToQString(item->Gateway));
        page.localGateway->setChecked(item->LocalGateway);
    }
    if (page.tag) {
        auto& v = static_cast<TVLan&>(*item);
        page.tag->setText(AnsiToQString(v.Tag));
        // A VLAN without a physical interface gets -1, an empty choice, rather than the first name
        // in the list.
        page.physical->setCurrentIndex(v.Physical ? page.physical->findText(AnsiToQString(v.Physical->Name)) : -1);
        page.physical->setEnabled(v.Bridge != nullptr);
        // An enabled VLAN on a disabled physical interface. A VLAN that is itself off gives no
        // warning.
        const bool brokenPhysical = v.State && v.Physical && !v.Physical->State;
        page.vlanWarning->setVisible(brokenPhysical);
        page.physicalDisabled->setVisible(brokenPhysical);
        if (v.Physical)
            page.physicalDisabled->setText("(" + AnsiToQString(v.Physical->Name) + " " + AnsiToQString(Message(46)) + ")");
    }
    FillAddresses(page, *item);
    page.hostName->setText(AnsiToQString(item->DHCPHostName));
    page.leaseTime->setText(QString::number(item->DHCPLeaseTime));
    page.defaultRoute->setChecked(item->DHCPRequestGW);
    // The field exists on the bridge and Ethernet pages only, so an item that is not a bridge here
    // is a real interface and the second cast holds.
    if (page.macAddress)
        page.macAddress->setText(AnsiToQString(item->Kind == ikBridge ? static_cast<TBridge*>(item)->MacAddress
                                                                  : static_cast<TRealInterface*>(item)->MacAddress));
    ShowTab(page, page.tabs->findChild<QWidget*>("tsMacAddress"), !bridge && !Session()->Properties.HAMember);
    // At most one of the address and DHCP tabs is visible: fixed addresses without DHCP, the DHCP
    // settings with it, and neither inside a bridge.
    ShowTab(page, page.tabs->findChild<QWidget*>("tsAddress"), !bridge && !item->DHCP);
    ShowTab(page, page.tabs->findChild<QWidget*>("tsDHCP"), !bridge && item->DHCP);
    filling_ = false;
}

} // namespace FNetworkConfigV5
