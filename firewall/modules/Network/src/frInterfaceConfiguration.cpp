/*
 * Builds and drives the tabbed form that edits one network interface: identity, static addresses,
 * DHCP settings and the answer of the usage check. Init must come first, since it supplies the
 * session, client list and callback; SetInterfaceShown then stores the interface and fills the
 * controls. Signal handlers write edits straight back into that same object, while address rows
 * are also sent to the appliance as commands, one at a time. The flag showing_ separates the two
 * directions: while it is set, changes to the controls come from the form and must not be taken
 * for user input.
 */
#include "firewall/modules/Network/src/frInterfaceConfiguration.h"

#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frCheckUsing.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/IDynaDnS.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/ODDNS.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelMessageDlgHtml.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using WizardControlsV5::Caption;

// Both bits must be set in the session level for editing, so 0x1001 passes and 0x1000 alone does
// not.
constexpr uint32_t kModifyLevel = 0x1;
constexpr uint32_t kNetworkLevel = 0x1000;

// An edit whose typed text goes through filter (the cursor kept in place).
void FilterTyping(QLineEdit* edit, QString (*filter)(const QString&))
{
    // textEdited is emitted for typing but not for setText, so replacing the text below does not
    // call this handler again. Text set by the program therefore passes unfiltered.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, filter](const QString& text) {
        const QString filtered = filter(text);
        if (filtered == text)
            return;
        // The new cursor position is the filtered length of what stood left of the cursor. With
        // a"b and the cursor at 2, the left part a" filters to a, so the cursor lands at 1. It
        // must be computed before setText, which moves the cursor.
        const int cursor = int(filter(text.left(edit->cursorPosition())).size());
        edit->setText(filtered);
        edit->setCursorPosition(cursor);
    });
}

QWidget* Page(QTabWidget* pages, const char* name, const char* caption)
{
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

} // namespace

// Drops double quotes and keeps everything else, blanks included. Address cells use it too.
QString TypedComment(const QString& text)
{
    return QString(text).remove('"');
}

// Applies the comment rule first, then turns each blank or tab into one underscore, so the text my
// "lan" 1 becomes my_lan_1.
QString TypedName(const QString& text)
{
    return TypedComment(text).replace(' ', '_').replace('\t', '_');
}

TfrmInterfaceConfiguration::TfrmInterfaceConfiguration(QWidget* parent)
    : QWidget(parent)
    , unsent_(nullptr)
{
    setObjectName("frmInterfaceConfiguration");
    // These hooks are the default actions and can be replaced by the form's user. They read
    // session_ when called, not now, which matters because it is set only in Init.
    EditDynamicDnsClients = [this](QObject* button) { return IDynaDnS::LaunchDynaDNSConfig(session_, button); };
    LoadDynamicDnsClients = [this](TDDNSConfigList& clients) { return IDynaDnS::LoadConfigList(session_, &clients); };
    ChooseColor = [this](QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, this);
        // A cancelled colour dialog returns an invalid colour. The caller's colour then stays as
        // it was, and false tells it to change nothing.
        if (!chosen.isValid())
            return false;
        colour = chosen;
        return true;
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcInterface = new QTabWidget(this);
    pcInterface->setObjectName("pcInterface");
    layout->addWidget(pcInterface);

    tsIdentity = Page(pcInterface, "tsIdentity", "Identity");
    auto* identity = new QVBoxLayout(tsIdentity);
    auto* device = new QHBoxLayout;
    lblNetworkDevice = new QLabel("Network Device :", tsIdentity);
    lblNetworkDevice->setObjectName("lblNetworkDevice");
    lblDeviceNumber = new QLabel(".", tsIdentity);
    lblDeviceNumber->setObjectName("lblDeviceNumber");
    device->addWidget(lblNetworkDevice);
    device->addWidget(lblDeviceNumber);
    device->addStretch();
    identity->addLayout(device);
    auto* form = new QFormLayout;
    QLabel* nameLabel = Caption(tsIdentity, "labName", "<b>Name:</b>");
    edName = new QLineEdit(tsIdentity);
    edName->setObjectName("edName");
    FilterTyping(edName, TypedName);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(edName, 1);
    bColor = new QPushButton("Color...", tsIdentity);
    bColor->setObjectName("bColor");
    nameRow->addWidget(bColor);
    form->addRow(nameLabel, nameRow);
    edDescription = new QLineEdit(tsIdentity);
    edDescription->setObjectName("edDescription");
    FilterTyping(edDescription, TypedComment);
    form->addRow(Caption(tsIdentity, "labDescription", "Description:"), edDescription);
    identity->addLayout(form);
    gbDynamicDns = new QGroupBox(tsIdentity);
    gbDynamicDns->setObjectName("gbDynamicDns");
    gbDynamicDns->setFlat(true);
    auto* dynamicDns = new QGridLayout(gbDynamicDns);
    dynamicDns->addWidget(Caption(gbDynamicDns, "labDynamicDns", "Dynamic dns client :"), 0, 0);
    cbDynamicDns = new QComboBox(gbDynamicDns);
    cbDynamicDns->setObjectName("cbDynamicDns");
    cbDynamicDns->setMinimumWidth(200);
    dynamicDns->addWidget(cbDynamicDns, 0, 1);
    bEditDynamicDns = new QPushButton("Edit dynamic dns clients", gbDynamicDns);
    bEditDynamicDns->setObjectName("bEditDynamicDns");
    dynamicDns->addWidget(bEditDynamicDns, 0, 2);
    lblDynamicDnsWarning = new QLabel("Warning: this configuration is deactivated", gbDynamicDns);
    lblDynamicDnsWarning->setObjectName("lblDynamicDnsWarning");
    lblDynamicDnsWarning->setStyleSheet("QLabel { color: #c00000; }");
    dynamicDns->addWidget(lblDynamicDnsWarning, 1, 1, 1, 2);
    dynamicDns->setColumnStretch(3, 1);
    identity->addWidget(gbDynamicDns);
    identity->addStretch();

    tsAddress = Page(pcInterface, "tsAddress", "Address");
    auto* address = new QVBoxLayout(tsAddress);
    address->addWidget(Caption(tsAddress, "labAddresses", "Addresses/Netmasks"));
    grAddresses = new QTableWidget(0, 3, tsAddress);
    grAddresses->setObjectName("grAddresses");
    grAddresses->setHorizontalHeaderLabels({"Address", "Netmask", "Description"});
    grAddresses->horizontalHeader()->setStretchLastSection(true);
    grAddresses->verticalHeader()->setVisible(false);
    grAddresses->setColumnWidth(colAddress, 130);
    grAddresses->setColumnWidth(colMask, 130);
    grAddresses->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    address->addWidget(grAddresses, 1);
    auto* addressButtons = new QHBoxLayout;
    bAddAddress = new QPushButton("&Add", tsAddress);
    bAddAddress->setObjectName("bAddAddress");
    bRemoveAddress = new QPushButton("&Remove", tsAddress);
    bRemoveAddress->setObjectName("bRemoveAddress");
    addressButtons->addWidget(bAddAddress);
    addressButtons->addWidget(bRemoveAddress);
    addressButtons->addStretch();
    address->addLayout(addressButtons);

    tsDHCP = Page(pcInterface, "tsDHCP", "DHCP");
    auto* dhcp = new QVBoxLayout(tsDHCP);
    lblDhcpInfo = new QLabel("If you want to use the default route sent by the DHCP server, you must add the "
                             "Firewall_interface_router object to the main gateway list of the routing screen.",
                             tsDHCP);
    lblDhcpInfo->setObjectName("lblDhcpInfo");
    lblDhcpInfo->setWordWrap(true);
    dhcp->addWidget(lblDhcpInfo);
    auto* dhcpForm = new QFormLayout;
    edHostname = new QLineEdit(tsDHCP);
    edHostname->setObjectName("edHostname");
    dhcpForm->addRow(Caption(tsDHCP, "labHostname", "Hostname"), edHostname);
    auto* lease = new QHBoxLayout;
    edLeaseTime = new QLineEdit("3600", tsDHCP);
    edLeaseTime->setObjectName("edLeaseTime");
    // The validator still lets 0 or an empty field stand while typing. Validate is what refuses
    // them when the interface uses DHCP.
    edLeaseTime->setValidator(new QIntValidator(0, 999999, edLeaseTime));
    edLeaseTime->setMaximumWidth(100);
    lease->addWidget(edLeaseTime);
    lease->addWidget(Caption(tsDHCP, "labSeconds", "Seconds"));
    lease->addStretch();
    dhcpForm->addRow(Caption(tsDHCP, "labLeaseTime", "Lease time:"), lease);
    dhcp->addLayout(dhcpForm);
    cbDefaultRoute = new QCheckBox("Default Route", tsDHCP);
    cbDefaultRoute->setObjectName("cbDefaultRoute");
    cbRequestDNS = new QCheckBox("Request DNS", tsDHCP);
    cbRequestDNS->setObjectName("cbRequestDNS");
    dhcp->addWidget(cbDefaultRoute);
    dhcp->addWidget(cbRequestDNS);
    dhcp->addStretch();

    tsStatus = Page(pcInterface, "tsStatus", "Status");
    auto* status = new QVBoxLayout(tsStatus);
    QLabel* statusInfo = Caption(tsStatus, "labStatusInfo",
                                 "The interface deletion or the change of its name may invalidate all modules which use it.");
    statusInfo->setWordWrap(true);
    status->addWidget(statusInfo);
    frmCheckUsing = new TfrmCheckUsing(tsStatus);
    status->addWidget(frmCheckUsing, 1);
    bCheckResult = new QPushButton("...", tsStatus);
    bCheckResult->setObjectName("bCheckResult");
    bCheckResult->setToolTip("Check command result");
    status->addWidget(bCheckResult, 0, Qt::AlignRight);
    // The panel gets its text from checkAnswer_ through this callback, so a new answer has to be
    // stored there before the panel is refreshed.
    frmCheckUsing->Init({0}, {}, [this](TSections& answer) { answer.SetTextStr(checkAnswer_.Text()); });

    connect(edName, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (showing_ || !interface_)
            return;
        // The name is filtered again here because the typing filter does not cover text set by the
        // program, and the signal carries its own copy of the text. The stored name thus never
        // depends on which handler ran first.
        interface_->Name = Trim(QStringToAnsi(TypedName(text)));
        Changed();
    });
    connect(edDescription, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showing_ && interface_)
            interface_->Comment = QStringToAnsi(text);
    });
    connect(bColor, &QPushButton::clicked, this, [this] {
        if (!interface_)
            return;
        const TColor c = interface_->Color;
        // The colour is packed with red in the lowest byte, then green, then blue. 0xFF8000 gives
        // red 0, green 128 and blue 255. The line that stores the chosen colour packs in the same
        // order, and ShowColor unpacks it likewise.
        QColor colour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        if (!ChooseColor(colour))
            return;
        interface_->Color = TColor(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
        ShowColor();
        Changed();
    });
    // The activated signal comes only from a user's choice, not from setCurrentIndex. Code that
    // changes the selection itself must therefore update the interface too, as EditClients and
    // SwitchDhcp do.
    connect(cbDynamicDns, &QComboBox::activated, this, [this] { ApplyDynamicDnsChoice(); });
    connect(bEditDynamicDns, &QPushButton::clicked, this, [this] { EditClients(); });
    connect(edHostname, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showing_ && interface_)
            interface_->SetDHCPHostName(Trim(QStringToAnsi(text)));
    });
    connect(edLeaseTime, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool number = false;
        const int value = text.toInt(&number);
        // Text that is not a number, such as an emptied field, leaves the last good lease time in
        // the interface.
        if (!showing_ && interface_ && number)
            interface_->SetDHCPLeaseTime(value);
    });
    connect(cbDefaultRoute, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_ && interface_)
            interface_->SetDHCPRequestGW(on);
    });
    connect(cbRequestDNS, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_ && interface_)
            interface_->SetRequestDNS(on);
    });
    // itemChanged also fires when the program fills the grid. Without the showing_ test, merely
    // displaying an interface would run AcceptCell for its cells and could send commands.
    connect(grAddresses, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!showing_)
            AcceptCell(item->row(), item->column(), item->text());
    });
    connect(bAddAddress, &QPushButton::clicked, this, [this] { AddAddressRow(); });
    connect(bRemoveAddress, &QPushButton::clicked, this, [this] { RemoveAddressRow(); });
    connect(bCheckResult, &QPushButton::clicked, this, [this] {
        if (!checkAnswer_.Text().empty())
            ZelMessageDlgHtml(checkAnswer_.Text(), kMessageInformation, 480, 360, false);
    });
}

// unsent_ is a unique_ptr, so TAddress must be a complete type at the point where this destructor
// is generated.
TfrmInterfaceConfiguration::~TfrmInterfaceConfiguration() = default;

// Stores the surroundings of the form and fits the controls to the command-set version. The
// session must not be null, as its version is read at once; clients may be null, which leaves the
// client list with just its first entry.
void TfrmInterfaceConfiguration::Init(TFirewallSession* session, TDDNSConfigList* clients, TChange change)
{
    session_ = session;
    clients_ = clients;
    change_ = std::move(change);
    const int version = session_->GetCommandVersion();
    // From version 6 the hint about the router object takes the place of the default route box.
    // Version 5, for example, shows the box, the DNS request and the status page, but not the
    // hint.
    lblDhcpInfo->setVisible(version >= 6);
    cbRequestDNS->setVisible(version >= 3);
    cbDefaultRoute->setVisible(version < 6);
    SetPageVisible(tsStatus, version >= 4);
    lblDynamicDnsWarning->setVisible(false);
    translator_ = AttachTranslator(this, "Translator");
    TranslateColumnTitles(*translator_, *grAddresses);
}

// Before Init has attached a translator the text comes back untranslated, so this can be called at
// any time.
QString TfrmInterfaceConfiguration::TranslatedText(const char* text) const
{
    return AnsiToQString(translator_ ? translator_->TranslateText(text) : std::string(text));
}

// Hiding a tab keeps the page and its index in the tab widget, so indexOf still finds it when it
// is to be shown again.
void TfrmInterfaceConfiguration::SetPageVisible(QWidget* page, bool visible)
{
    pcInterface->setTabVisible(pcInterface->indexOf(page), visible);
}

void TfrmInterfaceConfiguration::ShowPage(QWidget* page)
{
    pcInterface->setCurrentWidget(page);
}

// A null session counts as level 0 and so gives no right to edit.
bool CanModifyNetwork(const TFirewallSession* session)
{
    const uint32_t level = session ? session->GetSessionLevel() : 0;
    return (level & kModifyLevel) && (level & kNetworkLevel);
}

bool TfrmInterfaceConfiguration::CanEdit() const
{
    return CanModifyNetwork(session_);
}

// Tells the form's user that the interface has changed, here after a new name or colour. Without a
// callback or an interface it does nothing.
void TfrmInterfaceConfiguration::Changed()
{
    if (change_ && interface_)
        change_(*interface_);
}

// The page is brought to the front first, because a control on a hidden page cannot take the
// keyboard focus.
void TfrmInterfaceConfiguration::FocusName()
{
    ShowPage(tsIdentity);
    edName->setFocus();
}

void TfrmInterfaceConfiguration::SetCheckSections(const TSections& answer)
{
    checkAnswer_.SetTextStr(answer.Text());
    frmCheckUsing->Refresh();
}

// The pointer is kept, not a copy, so the interface must live as long as it is shown.
// ShowInterface is virtual, which lets a derived form fill its own controls on the same call.
void TfrmInterfaceConfiguration::SetInterfaceShown(TInterface* item)
{
    interface_ = item;
    ShowInterface();
}

void TfrmInterfaceConfiguration::ShowColor()
{
    const TColor c = interface_->Color;
    bColor->setStyleSheet(QString("QPushButton { border-left: 14px solid rgb(%1,%2,%3); padding: 3px 8px; }")
                              .arg(c & 0xFF)
                              .arg((c >> 8) & 0xFF)
                              .arg((c >> 16) & 0xFF));
}

// Copies the interface into the controls. With no interface it returns early and the old texts
// stay visible, but the handlers test interface_ and store nothing.
void TfrmInterfaceConfiguration::ShowInterface()
{
    if (!interface_)
        return;
    showing_ = true;
    // The list has to be filled before the search below, which looks for the interface's client
    // among its entries.
    FillDynamicDnsClients();
    const int chosen = cbDynamicDns->findText(AnsiToQString(interface_->DynamicDNS), Qt::MatchFixedString);
    cbDynamicDns->setCurrentIndex(interface_->DynamicDNS.empty() || chosen < 0 ? 0 : chosen);
    edName->setText(AnsiToQString(interface_->Name));
    // Address commands name the interface by shownName_, the name it had when shown. The user may
    // already have typed another into interface_->Name, and using that would address an interface
    // under its new, unsent name.
    shownName_ = interface_->Name;
    ShowColor();
    edDescription->setText(AnsiToQString(interface_->Comment));
    // An unfinished row belongs to the interface shown before. It must go before the grid is
    // filled, or FillAddressGrid would append it to this one.
    unsent_.reset();
    FillAddressGrid();
    edHostname->setText(AnsiToQString(interface_->GetDHCPHostName()));
    // The lease time is read only if there is an address; otherwise the field shows 3600. The DNS
    // request below needs the same test, since it is read from the first address.
    edLeaseTime->setText(QString::number(interface_->Addresses.Count() ? interface_->GetDHCPLeaseTime() : 3600));
    cbDefaultRoute->setChecked(interface_->GetDHCPRequestGW());
    cbRequestDNS->setChecked(interface_->Addresses.Count() && interface_->Addresses.GetItem(0)->RequestDNS);
    showing_ = false;
    lblDynamicDnsWarning->setVisible(false);
}

// Writes one address into an existing row and creates the cells that a fresh row lacks. Callers
// must have showing_ set, because each setText on a cell raises itemChanged.
void TfrmInterfaceConfiguration::SetRow(int row, const TAddress& address)
{
    const QString texts[] = {AnsiToQString(address.Address), AnsiToQString(address.Mask),
                             AnsiToQString(address.Comment)};
    for (int column = 0; column < 3; ++column) {
        auto* item = grAddresses->item(row, column);
        if (!item)
            grAddresses->setItem(row, column, item = new QTableWidgetItem);
        item->setText(texts[column]);
    }
}

// Rebuilds the grid so that row i is address i of the interface, with the unsent address, if there
// is one, as the last row. AcceptCell and RemoveAddressRow rely on this order.
void TfrmInterfaceConfiguration::FillAddressGrid()
{
    // The earlier value is restored at the end instead of false, because ShowInterface calls this
    // while its own filling is still under way.
    const bool was = showing_;
    showing_ = true;
    grAddresses->setRowCount(0);
    for (int i = 0; i < interface_->Addresses.Count(); ++i) {
        grAddresses->insertRow(grAddresses->rowCount());
        SetRow(grAddresses->rowCount() - 1, *interface_->Addresses.GetItem(i));
    }
    if (unsent_) {
        grAddresses->insertRow(grAddresses->rowCount());
        SetRow(grAddresses->rowCount() - 1, *unsent_);
    }
    showing_ = was;
}

// Runs one address command under the wait display and reports success. The inner block ends the
// wait scope before OnAddressChanged runs, so the listener is not called while the form still
// shows as waiting.
bool TfrmInterfaceConfiguration::SendAddress(const std::function<bool()>& send)
{
    bool sent = false;
    {
        TWaitScope wait(session_->WaitForm(), std::nullopt);
        sent = send();
    }
    if (sent && OnAddressChanged)
        OnAddressChanged(*interface_);
    return sent;
}

// Opens an empty row for a new address; nothing is sent until AcceptCell finds it complete. Only
// one such row can exist at a time, and a grid without rows gets none.
void TfrmInterfaceConfiguration::AddAddressRow()
{
    if (!interface_ || !CanEdit() || unsent_ || grAddresses->rowCount() == 0)
        return;
    unsent_ = std::make_unique<TAddress>();
    FillAddressGrid();
    grAddresses->setCurrentCell(grAddresses->rowCount() - 1, colAddress);
    grAddresses->setFocus();
}

// Takes over an edited cell. For a new row the values gather in unsent_ until the address is
// complete and is then added; for an existing row the change is sent at once, provided address and
// mask are valid.
void TfrmInterfaceConfiguration::AcceptCell(int row, int column, const QString& text)
{
    if (!interface_ || !CanEdit() || row < 0)
        return;
    // The unsent row is the last one. With two stored addresses it is row 2, while rows 0 and 1
    // map to the interface's own addresses.
    const bool isNew = unsent_ && row == grAddresses->rowCount() - 1;
    TAddress* address = isNew ? unsent_.get() : (row < interface_->Addresses.Count() ? interface_->Addresses.GetItem(row) : nullptr);
    if (!address)
        return;
    // This copy serves to detect a real change, so re-entering the same value sends nothing, and
    // to undo the edit if the command fails.
    const TAddress previous = *address;
    const std::string value = Trim(QStringToAnsi(TypedComment(text)));
    (column == colAddress ? address->Address : column == colMask ? address->Mask : address->Comment) = value;
    if (!address->Differs(previous))
        return;
    TNetworkCmd command(session_);
    if (isNew) {
        if (!address->IsComplete())
            return;
        // After success the address joins the interface's list and the unsent copy is dropped.
        // With two addresses before, row 2 now stands for stored address 2, so the grid needs no
        // refill. After a failure the typed values stay in unsent_, and the next changed cell
        // tries again.
        if (SendAddress([&] { return command.AddAddress(shownName_, *address); })) {
            interface_->Addresses.Add()->Assign(*address);
            unsent_.reset();
        }
        return;
    }
    // A sent address is changed only into a valid address and mask.
    if (!IsValidIPAddress(address->Address) || !IsValidIPAddress(address->Mask))
        return;
    const bool wasValid = IsValidIPAddress(previous.Address) && IsValidIPAddress(previous.Mask);
    const bool sent = SendAddress([&] {
        return wasValid ? command.UpdateAddress(shownName_, row, *address) : command.AddAddress(shownName_, *address);
    });
    if (!sent) {
        address->Assign(previous);
        const bool was = showing_;
        // Putting the old texts back raises itemChanged, which would call AcceptCell once more if
        // showing_ were not set.
        showing_ = true;
        SetRow(row, previous);
        showing_ = was;
    }
}

// Removes the current row, but never the last remaining one. A stored address leaves the list only
// after the appliance has accepted the removal; an unsent one is just dropped, with no command.
void TfrmInterfaceConfiguration::RemoveAddressRow()
{
    if (!interface_ || !CanEdit())
        return;
    const int row = grAddresses->currentRow();
    if (grAddresses->rowCount() <= 1) {
        ZelShowMessage(Message(111), kMessageError);
        return;
    }
    if (row < 0)
        return;
    if (unsent_ && row == grAddresses->rowCount() - 1) {
        unsent_.reset();
    } else {
        TAddress* address = interface_->Addresses.GetItem(row);
        TNetworkCmd command(session_);
        if (!SendAddress([&] { return command.RemoveAddress(shownName_, *address); }))
            return;
        interface_->Addresses.Extract(address);
    }
    FillAddressGrid();
    // The selection stays at the same position or moves up to the new last row. Removing row 2 of
    // three selects row 1.
    grAddresses->setCurrentCell(std::min(row, grAddresses->rowCount() - 1), colAddress);
}

// Shows the page at fault, then the message, and moves the focus only after the message is closed.
// It returns false so that Validate can pass the result straight on.
bool TfrmInterfaceConfiguration::Fault(QWidget* page, int message, QWidget* control)
{
    ShowPage(page);
    ZelShowMessage(Message(message), kMessageError);
    if (control)
        control->setFocus();
    return false;
}

// Checks what the form would leave behind and stops at the first fault. Having no interface counts
// as valid.
bool TfrmInterfaceConfiguration::Validate()
{
    if (!interface_)
        return true;
    // A disabled interface may keep incomplete addresses. The check reads the grid and not the
    // stored list, so an unfinished new row also fails it.
    if (interface_->UsesStaticAddress() && interface_->State) {
        bool valid = grAddresses->rowCount() > 0;
        for (int row = 0; valid && row < grAddresses->rowCount(); ++row)
            valid = IsValidIPAddress(QStringToAnsi(grAddresses->item(row, colAddress)->text())) &&
                    IsValidIPAddress(QStringToAnsi(grAddresses->item(row, colMask)->text()));
        if (!valid)
            return Fault(tsAddress, 1855, grAddresses);
    }
    if (interface_->UsesDHCP()) {
        bool number = false;
        // toInt gives 0 for text that is not a number, so empty input and a lease time of 0 are
        // refused alike.
        if (edLeaseTime->text().toInt(&number) <= 0 || !number)
            return Fault(tsDHCP, 96, edLeaseTime);
    }
    return true;
}

// Tells whether another interface already holds this client, without regard to case. The answer
// depends on the dial-up status, so the list has to be filled again when that status changes.
bool TfrmInterfaceConfiguration::IsDynamicDnsClientUsed(const std::string& name) const
{
    const TInterfaces& all = session_->GetNetworkConfig().Interfaces();
    const auto* self = dynamic_cast<const TDialup*>(interface_);
    for (int i = 0; i < all.GetCount(); ++i) {
        const TInterface* other = all.GetInterface(i);
        if (other == interface_ || !SameText(other->DynamicDNS, name))
            continue;
        const auto* dialup = dynamic_cast<const TDialup*>(other);
        // Two dial-ups may share a client while they are not both active.
        if (self && dialup && !(SameText(self->DialStatus, "on") && SameText(dialup->DialStatus, "on")))
            continue;
        return true;
    }
    return false;
}

void TfrmInterfaceConfiguration::FillDynamicDnsClients()
{
    cbDynamicDns->clear();
    // The first entry carries no data, so reading the current data gives an empty name, which
    // means no client.
    cbDynamicDns->addItem(AnsiToQString("<" + Message(632) + ">"));
    if (!clients_)
        return;
    for (int i = 0; i < clients_->Count(); ++i) {
        const TDDNSClient& client = (*clients_)[i];
        if (IsDynamicDnsClientUsed(client.Name))
            continue;
        const std::string broken = client.IsBroken() ? " (" + Message(1767) + ")" : "";
        // The visible text may have a note added, so the plain name is kept as the entry's data.
        // Code that needs the client's name must read the data.
        cbDynamicDns->addItem(AnsiToQString(client.Name + broken), AnsiToQString(client.Name));
    }
}

// Stores the chosen client in the interface and shows the warning if that client is switched off.
// With no client chosen the index is -1 and the warning is hidden.
void TfrmInterfaceConfiguration::ApplyDynamicDnsChoice()
{
    if (!interface_)
        return;
    const std::string name = QStringToAnsi(cbDynamicDns->currentData().toString());
    interface_->DynamicDNS = name;
    const int index = clients_ && !name.empty() ? clients_->IndexOfName(name) : -1;
    lblDynamicDnsWarning->setVisible(index >= 0 && !(*clients_)[index].State);
}

void TfrmInterfaceConfiguration::EditClients()
{
    // The button stays disabled while the client editor runs, so a second click cannot start it
    // again.
    bEditDynamicDns->setEnabled(false);
    const bool changed = EditDynamicDnsClients(bEditDynamicDns);
    bEditDynamicDns->setEnabled(true);
    if (changed && clients_) {
        // The choice must be read before the list is filled again, since filling clears the box.
        // If the client is gone or no longer free, the user is told and the first entry stays
        // selected.
        const std::string noted = QStringToAnsi(cbDynamicDns->currentData().toString());
        clients_->Clear();
        LoadDynamicDnsClients(*clients_);
        FillDynamicDnsClients();
        cbDynamicDns->setCurrentIndex(0);
        if (!noted.empty()) {
            const int index = cbDynamicDns->findData(AnsiToQString(noted));
            if (index >= 0)
                cbDynamicDns->setCurrentIndex(index);
            else
                ZelShowMessage(Message(1742), kMessageWarning);
        }
    }
    // setCurrentIndex does not raise activated, so the result is applied by hand. This also
    // updates the warning when the chosen client was switched on or off in the editor.
    ApplyDynamicDnsChoice();
}

// The pattern also accepts an empty text and sets no upper limit, so callers must handle both when
// they convert it to a number.
QLineEdit* TfrmInterfaceConfiguration::DigitsEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->setMaximumWidth(100);
    return edit;
}

// Moves the interface between DHCP and static addresses after the box was clicked. Returns false
// if the user chose to keep DHCP and the box was ticked again. An interface must be shown, as it
// is used without a test.
bool TfrmInterfaceConfiguration::SwitchDhcp(QCheckBox* box, bool switchPages, bool askForClient)
{
    bool kept = true;
    if (!box->isChecked() && askForClient && !interface_->DynamicDNS.empty()) {
        if (!ZelConfirm(Message(1743), kMessageWarning)) {
            // Signals are blocked so that ticking the box again does not start a second switch.
            // The code below then runs with the box ticked and keeps the DHCP pages and setting.
            const bool was = box->blockSignals(true);
            box->setChecked(true);
            box->blockSignals(was);
            kept = false;
        } else {
            // Without DHCP the client list is disabled, so a client left in the interface could
            // not be removed there. It is cleared in both the box and the interface, because
            // setCurrentIndex does not call ApplyDynamicDnsChoice.
            cbDynamicDns->setCurrentIndex(0);
            interface_->DynamicDNS.clear();
            lblDynamicDnsWarning->setVisible(false);
        }
    }
    if (switchPages) {
        SetPageVisible(tsAddress, !box->isChecked());
        SetPageVisible(tsDHCP, box->isChecked());
    }
    cbDynamicDns->setEnabled(box->isChecked());
    interface_->SetDHCP(box->isChecked());
    return kept;
}
