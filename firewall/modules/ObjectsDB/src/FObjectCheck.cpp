#include "firewall/modules/ObjectsDB/src/FObjectCheck.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/Format.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelMessageDlgHtml.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kModalForce = 5;

struct TModuleRow {
    const char* Key;
    int32_t Caption;
    int32_t Image;
};

// The modules an answer can name, in the order they are listed.
constexpr TModuleRow kModules[] = {
    {"Filter", 2008, 11},          {"GlobalFilter", 2009, 11},    {"NAT", 2010, 12},
    {"Url", 2011, 14},             {"Zel", 2012, 3},              {"HTTPProxy", 2013, 9},
    {"POP3Proxy", 2014, 9},        {"SMTPProxy", 2015, 9},        {"DNS", 2016, 10},
    {"DHCP", 2017, 10},            {"NTP", 2018, 10},             {"SNMP", 2019, 10},
    {"Route", 2020, 2},            {"Network", 2077, 2},          {"Autoupdate", 2046, 0},
    {"DynamicDNS", 2047, 0},       {"PPTPServer", 2048, 8},       {"Security", 2049, 0},
    {"SSLVPN", 2006, 8},           {"VPNTunnel", 2007, 8},        {"VPNPreSharedKey", 2075, 8},
    {"Authentication", 2078, 7},   {"LDAP", 2079, 7},             {"LogComm|Syslog", 2050, 4},
    {"LogComm|Mail", 2076, 13},    {"Pvm", 2080, 0},              {"Dodovoz", 2020, 2},
};

QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

// The check of the object into result; the wait window around it.
void RunCheck(TFWObjectV2& object, TFWObjectUsage& result)
{
    IWaitForm* wait = object.Session ? object.Session->WaitForm() : nullptr;
    TWaitScope scope(wait, Message(2232));
    result = object.CheckUsage();
}

} // namespace

std::string TZelModule::CheckKey() const
{
    const size_t bar = Key.find('|');
    if (bar == std::string::npos)
        return "module=" + Key;
    return "module=" + Key.substr(0, bar) + " section=" + Key.substr(bar + 1);
}

void TZelModules::Fill()
{
    rows_.clear();
    used_.clear();
    for (const TModuleRow& row : kModules)
        rows_.push_back({row.Key, row.Caption, row.Image, 0});
}

void TZelModules::Mark(const TStringList& configuration)
{
    for (TZelModule& row : rows_) {
        const std::string key = row.CheckKey();
        row.Used = 0;
        for (const std::string& line : configuration)
            if (line.compare(0, key.size(), key) == 0) {
                row.Used = 255;
                break;
            }
    }
}

void TZelModules::Collect()
{
    used_.clear();
    for (const TZelModule& row : rows_)
        if (row.Used)
            used_.push_back(&row);
}

int CheckObjectUsage(TFWObjectV2& object, TFWObjectUsage& result, int mode, bool allowOpen)
{
    (void)allowOpen; // the module rows open no editor here
    try {
        RunCheck(object, result);
        // A check that could not be made is shown like a use: a deletion
        // waits for the user's answer.
        const bool shown = mode != 8 && (mode < 4 || mode > 7 || result.Status != 1);
        if (!shown)
            return coNotShown;
        const bool forceMode = mode == 0 || mode == 1 || mode == 4 || mode == 5;
        const bool cancelMode = mode == 0 || mode == 2 || mode == 4 || mode == 6;
        TformCheck window(object, result, forceMode, cancelMode);
        const int modal = window.exec();
        return modal == mrOk ? coConfirmed : modal == kModalForce ? coForced : coCancelled;
    } catch (const std::exception& error) {
        DebugWriteLog("objectsmod", std::string("CheckObjectUsage: ") + error.what(), 0);
        return coNotShown;
    }
}

TformCheck::TformCheck(TFWObjectV2& object, TFWObjectUsage& result, bool forceMode, bool cancelMode,
                       QWidget* owner)
    : TforBasic(owner), object_(object), result_(result)
{
    setObjectName("formCheck");
    setWindowTitle("Object Checking");
    setMinimumSize(345, 317);
    resize(420, 360);
    hideBaseDn_ = Registry->GetUsersHideBaseDn();
    if (object_.Session)
        baseDn_ = object_.Session->GetLdapInfo().BaseDN;

    auto* layout = new QVBoxLayout(ClientArea());
    labObjectName = new QLabel(ClientArea());
    labObjectName->setObjectName("labObjectName");
    QFont bold = labObjectName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    labObjectName->setFont(bold);
    const bool user = object_.Kind == fwoUSER || object_.Kind == fwoUSERGROUP;
    labObjectName->setText(Q(user ? ShownName(object_.GetName()) : object_.GetName()));
    layout->addWidget(labObjectName);
    labUsage = new QLabel(ClientArea());
    labUsage->setObjectName("labUsage");
    labUsage->setWordWrap(true);
    layout->addWidget(labUsage);
    vtModules = new QTreeWidget(ClientArea());
    vtModules->setObjectName("vtModules");
    vtModules->setHeaderHidden(true);
    vtModules->setRootIsDecorated(true);
    layout->addWidget(vtModules, 1);

    auto* buttons = new QHBoxLayout();
    btnRefresh = new QPushButton("Refresh", ClientArea());
    btnRefresh->setObjectName("btnRefresh");
    btnRefresh->setToolTip("Refresh");
    bCmdResult = new QPushButton("Check command result", ClientArea());
    bCmdResult->setObjectName("bCmdResult");
    bCmdResult->setToolTip("Check command result");
    buttons->addWidget(btnRefresh);
    buttons->addWidget(bCmdResult);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
    connect(bCmdResult, &QPushButton::clicked, this, [this] { bCmdResultClick(); });

    // "&Force" stands where OK stands.
    bForce = new QPushButton("&Force", panValidate);
    bForce->setObjectName("bForce");
    static_cast<QBoxLayout*>(panValidate->layout())->insertWidget(0, bForce);
    connect(bForce, &QPushButton::clicked, this, [this] { done(kModalForce); });
    bForce->setVisible(forceMode);
    bOK->setVisible(!forceMode);
    bCancel->setVisible(cancelMode);

    TTranslator translator(this);
    translator.Translate();
    modules_.Fill();
    modules_.Mark(result_.Configuration);
    modules_.Collect();
    FillTree();
}

TformCheck::~TformCheck() = default;

std::string TformCheck::ShownName(const std::string& name) const
{
    return hideBaseDn_ ? WithoutBaseDn(name, baseDn_) : name;
}

void TformCheck::FillTree()
{
    vtModules->clear();
    labUsage->setText(Q(result_.Status == 2 ? "The use of this object couldn't have been verified."
                                            : "The object is used in the following modules :"));
    TTranslator translator(this);
    auto root = [&](const char* word) {
        auto* item = new QTreeWidgetItem(vtModules, {Q(translator.TranslateText(word))});
        item->setExpanded(true);
        return item;
    };
    if (!result_.Groups.Empty()) {
        QTreeWidgetItem* groups = root("Groups");
        for (const std::string& group : result_.Groups)
            new QTreeWidgetItem(groups, {Q(ShownName(group))});
        groups->setExpanded(true);
    }
    if (modules_.UsedCount() > 0) {
        QTreeWidgetItem* modules = root("Modules");
        for (int i = 0; i < modules_.UsedCount(); ++i)
            new QTreeWidgetItem(modules, {Q(ShownName(Message(modules_.Used(i).Caption)))});
        modules->setExpanded(true);
    }
}

void TformCheck::btnRefreshClick()
{
    setEnabled(false);
    RunCheck(object_, result_);
    modules_.Mark(result_.Configuration);
    modules_.Collect();
    FillTree();
    setEnabled(true);
}

void TformCheck::bCmdResultClick()
{
    auto joined = [](const TStringList& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "<br>";
        return text;
    };
    ZelMessageDlgHtml(Format("%s<br><br>[Group]<br>%s<br><br>[Configuration]<br>%s",
                             {Message(2057), joined(result_.Groups), joined(result_.Configuration)}),
                      2, 0, 0, false);
}
