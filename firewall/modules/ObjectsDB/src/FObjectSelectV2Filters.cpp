// The filters of the objects database window: the object type, name and
// scope of the top panel, the detail filters of the chosen kind, and the
// directory users loaded on demand.

#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/ObjectsDB/src/ObjectFilterPatterns.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/Translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cassert>

namespace {

// The kinds that have a detail page.
bool HasDetails(TFWObjectType kind)
{
    switch (kind) {
    case fwoUSER: case fwoHOST: case fwoRANGE: case fwoNETWORK: case fwoPROTOCOL: case fwoSERVICE: case fwoGROUP:
        return true;
    default:
        return false;
    }
}

// A page of the detail panel: a titled box whose rows are label and control.
struct TFilterPage {
    QWidget* page;
    QGridLayout* grid;
    int row = 0;

    TFilterPage(QStackedWidget* pages, const char* name, const char* caption)
    {
        page = new QWidget(pages);
        page->setObjectName(name);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* box = new QGroupBox(caption, page);
        box->setObjectName(QString(name) + "Box");
        layout->addWidget(box);
        grid = new QGridLayout(box);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setVerticalSpacing(3);
        pages->addWidget(page);
    }

    // Two label-control pairs per row.
    template <class T>
    T* Add(const char* label, T* control)
    {
        const int column = (row % 2) * 2;
        auto* caption = new QLabel(label, page);
        caption->setBuddy(control);
        grid->addWidget(caption, row / 2, column);
        grid->addWidget(control, row / 2, column + 1);
        grid->setColumnStretch(column + 1, 1);
        ++row;
        return control;
    }

    QCheckBox* Box(const char* name, const char* text, bool checked, const char* hint)
    {
        auto* box = new QCheckBox(text, page);
        box->setObjectName(name);
        box->setChecked(checked);
        box->setToolTip(hint);
        grid->addWidget(box, (row + 1) / 2, 0, 1, 4);
        row = (row + 1) / 2 * 2 + 2;
        return box;
    }
};

} // namespace

void TforObjectSelectV2::FilterEdit(QLineEdit* edit)
{
    // "(" and ")" are no part of a pattern.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[^()]*"), edit));
    connect(edit, &QLineEdit::returnPressed, bApplyFilter, &QPushButton::click);
}

void TforObjectSelectV2::BuildFilterDetails()
{
    auto* layout = new QVBoxLayout(panFilterDetails);
    layout->setContentsMargins(0, 4, 0, 0);
    pcFilterFields = new QStackedWidget(panFilterDetails);
    pcFilterFields->setObjectName("pcFilterFields");
    layout->addWidget(pcFilterFields);
    auto edit = [this](QWidget* parent, const char* name) {
        auto* e = new QLineEdit("*", parent);
        e->setObjectName(name);
        FilterEdit(e);
        return e;
    };
    auto combo = [](QWidget* parent, const char* name, std::initializer_list<QString> items) {
        auto* c = new QComboBox(parent);
        c->setObjectName(name);
        for (const QString& item : items)
            c->addItem(item);
        return c;
    };

    TFilterPage host(pcFilterFields, "tsFilterHost", "Host filter");
    tsFilterHost = host.page;
    eHostAddress = host.Add("Address:", edit(host.page, "eHostAddress"));
    eHostMacAddress = host.Add("MAC Address:", edit(host.page, "eHostMacAddress"));
    eHostComment = host.Add("Comment:", edit(host.page, "eHostComment"));
    cbHostResolveType = host.Add("Resolve type:", combo(host.page, "cbHostResolveType",
                                                        {"<any>", AnsiToQString(Message(1802)), AnsiToQString(Message(1803)),
                                                         AnsiToQString(Message(1804))}));
    cbHostHostType = host.Add("Host type:", combo(host.page, "cbHostHostType",
                                                  {"<any>", AnsiToQString(Message(1799)), AnsiToQString(Message(1800)), AnsiToQString(Message(1801))}));
    cbHideDummyHosts = host.Box("cbHideDummyHosts", "Hide dummy hosts", false,
                                "Hosts address with 0.0.0.0 or 255.255.255.255 will be hidden");

    TFilterPage network(pcFilterFields, "tsFilterNetwork", "Network filter");
    tsFilterNetwork = network.page;
    eNetworkAddress = network.Add("Address:", edit(network.page, "eNetworkAddress"));
    eNetworkNetmask = network.Add("Netmask:", edit(network.page, "eNetworkNetmask"));
    eNetworkComment = network.Add("Comment:", edit(network.page, "eNetworkComment"));
    cbHideDummyNetworks = network.Box("cbHideDummyNetworks", "Hide dummy networks", true,
                                      "Networks address with 0.0.0.0 or 255.255.255.255 will be hidden");

    TFilterPage protocol(pcFilterFields, "tsFilterProtocol", "Protocol filter");
    tsFilterProtocol = protocol.page;
    eProtocolNetmask = protocol.Add("IP protocol number :", edit(protocol.page, "eProtocolNetmask"));
    eProtocolComment = protocol.Add("Comment :", edit(protocol.page, "eProtocolComment"));

    TFilterPage range(pcFilterFields, "tsFilterRange", "Range filter");
    tsFilterRange = range.page;
    eRangeStartIP = range.Add("Start IP:", edit(range.page, "eRangeStartIP"));
    eRangeEndIP = range.Add("End IP:", edit(range.page, "eRangeEndIP"));
    eRangeComment = range.Add("Comment:", edit(range.page, "eRangeComment"));
    cbHideDummyRanges = range.Box("cbHideDummyRanges", "Hide dummy ranges", true,
                                  "Ranges from 0.0.0.0 to 255.255.255.255 will be hidden");

    TFilterPage service(pcFilterFields, "tsFilterService", "Service filter");
    tsFilterService = service.page;
    eServicePluginName = service.Add("Plugin name:", edit(service.page, "eServicePluginName"));
    eServicePort = service.Add("Port:", edit(service.page, "eServicePort"));
    eServicePortHigh = service.Add("Port high:", edit(service.page, "eServicePortHigh"));
    eServiceComment = service.Add("Comment:", edit(service.page, "eServiceComment"));
    cbServiceProtocol = service.Add("Protocol:", combo(service.page, "cbServiceProtocol", {}));
    // The protocols' words, filtered by as they read.
    KeepFromTranslation(cbServiceProtocol);
    cbServiceRangeDisplay = service.Add("Service range display:",
                                        combo(service.page, "cbServiceRangeDisplay",
                                              {"Display all", "Display only service with range",
                                               "Display only service without range"}));

    TFilterPage user(pcFilterFields, "tsFilterUser", "User filter");
    tsFilterUser = user.page;
    pcUserFilterChoice = new QTabWidget(user.page);
    pcUserFilterChoice->setObjectName("pcUserFilterChoice");
    user.grid->addWidget(pcUserFilterChoice, 0, 0);
    auto radio = [](QWidget* parent, QLayout* into, const char* name, const char* text) {
        auto* r = new QRadioButton(text, parent);
        r->setObjectName(name);
        into->addWidget(r);
        return r;
    };
    tsUserName = new QWidget(pcUserFilterChoice);
    tsUserName->setObjectName("tsUserName");
    auto* names = new QHBoxLayout(tsUserName);
    auto* field = new QGroupBox("Field to search for", tsUserName);
    auto* fields = new QHBoxLayout(field);
    rbUserName = radio(field, fields, "rbUserName", "Name");
    rbUserCn = radio(field, fields, "rbUserCn", "Cn (Common Name)");
    rbUserId = radio(field, fields, "rbUserId", "ID (login)");
    rbUserName->setChecked(true);
    names->addWidget(field);
    auto* letters = new QGridLayout();
    letters->setSpacing(2);
    static const char* const captions[] = {"A, B, C", "D, E, F",    "G, H, I",    "J, K, L", "M, N, O",
                                           "P, Q, R, S", "T, U, V", "W, X, Y, Z", "All"};
    for (int i = 0; i < 9; ++i) {
        auto* button = new QPushButton(captions[i], tsUserName);
        button->setObjectName(QString("bUserNameFilter%1").arg(i + 1));
        button->setAutoDefault(false);
        letters->addWidget(button, i / 5, i % 5);
        connect(button, &QPushButton::clicked, this, [this, i] { bUserNameFilterClick(i); });
        bUserNameFilters[size_t(i)] = button;
    }
    names->addLayout(letters, 1);
    pcUserFilterChoice->addTab(tsUserName, "Name");

    tsUserRights = new QWidget(pcUserFilterChoice);
    tsUserRights->setObjectName("tsUserRights");
    auto* rights = new QGridLayout(tsUserRights);
    auto* rightButtons = new QHBoxLayout();
    rbBaseRight = radio(tsUserRights, rightButtons, "rbBaseRight", "Base right");
    rbModifyRight = radio(tsUserRights, rightButtons, "rbModifyRight", "Modify right");
    rbOtherRight = radio(tsUserRights, rightButtons, "rbOtherRight", "Other right :");
    rbBaseRight->setChecked(true);
    cbOtherRights = new QComboBox(tsUserRights);
    cbOtherRights->setObjectName("cbOtherRights");
    const TCommandVersion version = session_->GetCommandVersion();
    for (size_t i = 3; i < UserLevels.size(); ++i)
        if (UserLevels[i].Name != "ha" && UserLevels[i].firstVersion <= version)
            cbOtherRights->addItem(AnsiToQString(Translator->TranslateText(std::string(UserLevels[i].Description))), int(i));
    cbOtherRights->setEnabled(false);
    rightButtons->addWidget(cbOtherRights, 1);
    rights->addLayout(rightButtons, 0, 0);
    auto* info = new QLabel("When specifying no scope, user rights like object and filter will match both global "
                            "and local.",
                            tsUserRights);
    info->setObjectName("labRightsInfo");
    info->setWordWrap(true);
    rights->addWidget(info, 1, 0);
    for (QRadioButton* button : {rbBaseRight, rbModifyRight, rbOtherRight})
        connect(button, &QRadioButton::toggled, this, [this] { cbOtherRights->setEnabled(rbOtherRight->isChecked()); });
    pcUserFilterChoice->addTab(tsUserRights, "Rights");

    tsUserAccess = new QWidget(pcUserFilterChoice);
    tsUserAccess->setObjectName("tsUserAccess");
    auto* access = new QHBoxLayout(tsUserAccess);
    rbAccessPPTP = radio(tsUserAccess, access, "rbAccessPPTP", "PPTP");
    rbAccessSSLVPN = radio(tsUserAccess, access, "rbAccessSSLVPN", "VPN-SSL");
    rbAccessIPSec = radio(tsUserAccess, access, "rbAccessIPSec", "IPSec");
    rbAccessPPTP->setChecked(true);
    access->addStretch();
    pcUserFilterChoice->addTab(tsUserAccess, "Access");
    connect(pcUserFilterChoice, &QTabWidget::currentChanged, this, [this] {
        cbGlobalLocal->setEnabled(false);
        eMainFilter->setEnabled(true);
    });

    TFilterPage serviceGroup(pcFilterFields, "tsFilterServiceGroup", "Service gr. filter");
    tsFilterServiceGroup = serviceGroup.page;

    TFilterPage group(pcFilterFields, "tsFilterGroup", "Group Filter");
    tsFilterGroup = group.page;
    eContainsNames = group.Add("Group contains :", edit(group.page, "eContainsNames"));
    eNotContainsNames = group.Add("Group does not contain :", edit(group.page, "eNotContainsNames"));
    auto* note = new QLabel("(enter names with jokers or entirely, separated with spaces)", group.page);
    note->setObjectName("labGroupNote");
    group.grid->addWidget(note, 1, 0, 1, 4);

    // The service protocols and the range display the request allows.
    if (request_.ObjectKinds & skTcpServices)
        cbServiceProtocol->addItem("tcp");
    if (request_.ObjectKinds & skUdpServices)
        cbServiceProtocol->addItem("udp");
    if (cbServiceProtocol->count() > 1)
        cbServiceProtocol->insertItem(0, "<Any>");
    else
        cbServiceProtocol->hide();
    cbServiceProtocol->setCurrentIndex(0);
    if (request_.ObjectKinds & skPortRangesOnly) {
        cbServiceRangeDisplay->setCurrentIndex(1);
        cbServiceRangeDisplay->hide();
    } else if (request_.ObjectKinds & skSinglePortsOnly) {
        cbServiceRangeDisplay->setCurrentIndex(2);
        cbServiceRangeDisplay->hide();
    }

    connect(bAdvancedFilters, &QPushButton::clicked, this, [this] { bAdvancedFiltersClick(); });
    connect(cbObjectType, &QComboBox::activated, this, [this] { cbObjectTypeChange(); });
}

bool TforObjectSelectV2::DetailsShown() const
{
    return !panFilterDetails->isHidden();
}

bool TforObjectSelectV2::HidesDummies(const QCheckBox* box) const
{
    return !box->isHidden() && box->isChecked();
}

void TforObjectSelectV2::cbObjectTypeChange()
{
    const TFWObjectType kind = ChosenKind();
    if (kind == shownKind_)
        return;
    shownKind_ = kind;
    if (HasDetails(kind)) {
        bAdvancedFilters->setEnabled(true);
        PrepareDetailPage(kind);
    } else {
        eMainFilter->clear();
        bAdvancedFilters->setEnabled(false);
        panFilterDetails->hide();
        bAdvancedFilters->setText(AnsiToQString(Translator->TranslateText("&More >>")));
    }
    bApplyFilter->click();
}

void TforObjectSelectV2::PrepareDetailPage(TFWObjectType kind)
{
    QWidget* page = nullptr;
    switch (kind) {
    case fwoUSER: page = tsFilterUser; break;
    case fwoHOST: page = tsFilterHost; break;
    case fwoRANGE: page = tsFilterRange; break;
    case fwoNETWORK: page = tsFilterNetwork; break;
    case fwoPROTOCOL: page = tsFilterProtocol; break;
    case fwoSERVICE: page = tsFilterService; break;
    case fwoGROUP: page = tsFilterGroup; break;
    default:
        session_->ShowMessage(Message(1689), 2, 0);
        return;
    }
    for (TFWObjectType other : kObjectKindOrder)
        if (other != kind && other != fwoSERVICEGROUP && other != fwoUSERGROUP && containers_[other])
            containers_[other]->Filtered.Clear();
    // The panel takes the height of the page it shows.
    for (int i = 0; i < pcFilterFields->count(); ++i)
        pcFilterFields->widget(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    pcFilterFields->setCurrentWidget(page);
    eMainFilter->setText("*");
    if (kind == fwoUSER)
        cbGlobalLocal->setEnabled(false);
    if (advancedFilters_) {
        panFilterDetails->show();
        bAdvancedFilters->setText(AnsiToQString(Translator->TranslateText("<< &Less")));
    }
}

void TforObjectSelectV2::bAdvancedFiltersClick()
{
    if (DetailsShown()) {
        advancedFilters_ = false;
        panFilterDetails->hide();
        bAdvancedFilters->setText(AnsiToQString(Translator->TranslateText("&More >>")));
    } else {
        advancedFilters_ = true;
        PrepareDetailPage(ChosenKind());
    }
    UpdateFilterControls();
}

void TforObjectSelectV2::bUserNameFilterClick(int button)
{
    static const char* const sets[] = {"[ABC]", "[DEF]", "[GHI]", "[JKL]", "[MNO]", "[PQRS]", "[TUV]", "[WXYZ]", "*"};
    eMainFilter->setText(sets[button]);
    LockControls();
    RefreshFromControl();
    UnlockControls();
}

void TforObjectSelectV2::UpdateFilterControls()
{
    bAdvancedFilters->setEnabled(HasDetails(ChosenKind()));
    cbOtherRights->setEnabled(rbOtherRight->isChecked());
    cbGlobalLocal->setEnabled(!(DetailsShown() && pcFilterFields->currentWidget() == tsFilterUser));
}

void TforObjectSelectV2::ApplyFilters(TFWObjectType kind)
{
    if (kind == fwoUSER) {
        LoadUsers();
        return;
    }
    const bool details = DetailsShown();
    const std::string name = NamePattern(QStringToAnsi(eMainFilter->text()), false);
    auto detail = [](const QLineEdit* edit) { return DetailPattern(QStringToAnsi(edit->text())); };
    auto comment = [](const QLineEdit* edit) { return CaseInsensitivePattern(DetailPattern(QStringToAnsi(edit->text()))); };
    const std::string scopeText = QStringToAnsi(cbGlobalLocal->currentText());
    TScopeSet scope{true, true};
    if (SameText(scopeText, Message(1822)))
        scope = {false, true};
    else if (SameText(scopeText, Message(1823)))
        scope = {true, false};
    // Each record is reset, then filled: the name, the scope and what the
    // kind always filters by, the kind's details (fill) while the panel is shown.
    auto apply = [&](auto& kindContainer, auto fill, auto... always) {
        auto& f = kindContainer.Filter;
        f = std::remove_reference_t<decltype(f)>();
        f.Name = name;
        if constexpr (requires { f.Scope; })
            f.Scope = scope;
        (always(f), ...);
        if (details)
            fill(f);
        kindContainer.ApplyFilter();
    };
    auto none = [](auto&) {};
    TFWObjectsContainer* container = containers_[kind];
    switch (kind) {
    case fwoHOST:
        apply(static_cast<TFWHostsContainer&>(*container), [&](THostFilter& f) {
            f.Address = detail(eHostAddress);
            f.Mac = detail(eHostMacAddress);
            f.Comment = comment(eHostComment);
            if (const int resolve = cbHostResolveType->currentIndex(); resolve > 0)
                f.Resolution = ResolveLabel(uint8_t(resolve));
            if (const int type = cbHostHostType->currentIndex(); type > 0)
                f.Kind = HostTypeLabel(uint8_t(type));
        });
        break;
    case fwoRANGE:
        apply(static_cast<TFWRangesContainer&>(*container), [&](TRangeFilter& f) {
            f.Begin = detail(eRangeStartIP);
            f.End = detail(eRangeEndIP);
            f.Comment = comment(eRangeComment);
        });
        break;
    case fwoNETWORK:
        apply(static_cast<TFWNetworksContainer&>(*container), [&](TNetworkFilter& f) {
            f.Address = detail(eNetworkAddress);
            f.Mask = detail(eNetworkNetmask);
            f.Comment = comment(eNetworkComment);
        });
        break;
    case fwoPROTOCOL:
        apply(static_cast<TFWProtocolsContainer&>(*container), [&](TProtocolFilter& f) {
            f.Number = detail(eProtocolNetmask);
            f.Comment = comment(eProtocolComment);
        });
        break;
    case fwoSERVICE:
        apply(
            static_cast<TFWServicesContainer&>(*container),
            [&](TServiceFilter& f) {
                f.Plugin = comment(eServicePluginName);
                f.Comment = comment(eServiceComment);
                f.Port = detail(eServicePort);
                f.ToPort = detail(eServicePortHigh);
            },
            [&](TServiceFilter& f) {
                if (cbServiceProtocol->count() > 1 && cbServiceProtocol->currentIndex() > 0)
                    f.Protocol = QStringToAnsi(cbServiceProtocol->currentText());
            });
        break;
    case fwoSERVICEGROUP:
        apply(static_cast<TFWServiceGroupsContainer&>(*container), none);
        break;
    case fwoGROUP:
        apply(static_cast<TFWGroupsContainer&>(*container), [&](TGroupFilter& f) {
            f.Required = GroupNamePatterns(QStringToAnsi(eContainsNames->text()));
            f.Excluded = GroupNamePatterns(QStringToAnsi(eNotContainsNames->text()));
        });
        break;
    case fwoUSERGROUP:
        apply(static_cast<TFWUserGroupsContainer&>(*container), none);
        break;
    default:
        break;
    }
}

void TforObjectSelectV2::LoadUsers()
{
    if (!((objectTypes_ >> fwoUSER) & 1u) || suppressUsersLoad_)
        return;
    const TLdapInfo& directory = session_->GetLdapInfo();
    TFWUsersV2& users = session_->GetObjectList().GetUsers();
    if (!directory.Enabled) {
        usersLoaded_ = true;
        return;
    }
    const std::string pattern = NamePattern(QStringToAnsi(eMainFilter->text()), true);
    try {
        QuoteCommandValue(pattern); // typed text never changes the search command
    } catch (const ECommandValueError& error) {
        session_->ShowMessage(error.what(), 1, 0);
        return;
    }
    const bool details = DetailsShown();
    const QWidget* page = pcUserFilterChoice->currentWidget();
    if (pattern == "*" && (!details || page == tsUserName)) {
        if (lastGeneralRequest_)
            return;
        if (confirmGeneralRequests_) {
            ISessionUi* ui = SessionUi();
            if (!ui || !ui->Confirm(Message(1913), 0, 0, Message(1914), false))
                return;
        }
        lastGeneralRequest_ = true;
    } else {
        lastGeneralRequest_ = false;
    }
    users.Found.clear();
    users.ResetFilter();
    TUserFilter& f = users.Filter;
    f.Rights.clear(); // a search by name or access, not by rights
    if (!details || (page == tsUserName && rbUserCn->isChecked())) {
        f.Cn() = pattern;
    } else if (page == tsUserName) {
        (rbUserName->isChecked() ? f.Surname() : f.Uid()) = pattern;
    } else if (page == tsUserAccess) {
        f.AccessPPTP = rbAccessPPTP->isChecked();
        f.AccessSSLVPN = rbAccessSSLVPN->isChecked();
        f.AccessIPsec = rbAccessIPSec->isChecked();
    } else {
        const size_t right = rbBaseRight->isChecked()     ? 2
                             : rbModifyRight->isChecked() ? 0
                                                          : size_t(cbOtherRights->currentData().toInt());
        f.Rights = {UserLevels[right]};
    }
    users.SearchUsers(shown_, true);
    usersLoaded_ = true;
}
