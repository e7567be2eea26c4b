/*
 * Shows the implicit-rule services and categories as a list of check boxes and sends the edited
 * choice to the appliance. EditImplicitRules reads the configuration into the dialog before
 * running it; showEvent then keeps a copy in Reference, and Fill builds the rows. On OK,
 * CloseQuery copies the check marks back into Config and calls Apply, which compares Config with
 * Reference, writes it if it differs and activates the filter. Writing and activating can fail
 * separately, so activationPending_ remembers a written configuration that still needs activating.
 */
#include "firewall/modules/filter/src/FImplicitRules.h"

#include "firewall/modules/filter/src/FilterCmd.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ExportGuard.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/PersistentFormData.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct TKeyCaption {
    const char* key;
    int message;
};

// The numbers are message numbers for the translation container. Rows come from the configuration
// and not from this table, so a key added here gets a caption but no row of its own.
constexpr TKeyCaption kCaptions[] = {
    { "Authd_int", 1167 }, { "Authd_ext", 1168 }, { "Dialup", 1170 }, { "Dns", 1171 }, { "HA", 1172 },
    { "Ident", 1173 }, { "Pptp", 1174 }, { "Proxy", 1175 }, { "Serverd", 1176 }, { "Vpn", 1177 },
    { "HttpProxy", 1178 }, { "FtpProxy", 2480 }, { "SmtpProxy", 1179 }, { "Pop3Proxy", 1180 },
    { "Webserver", 1181 }, { "Xvpnd_int", 1182 }, { "Xvpnd_ext", 1183 }, { "plugin", 1862 }, { "Sshd", 2464 },
};

enum { colCheck = 0, colCaption = 1, colKey = 2 };

} // namespace

std::string ImplicitKeyCaption(const std::string& key)
{
    for (const TKeyCaption& caption : kCaptions)
        if (SameText(key, caption.key))
            return GlobalTranslationContainer().GetMessage(caption.message);
    return key;
}

TforImplicitRules::TforImplicitRules(QWidget* owner, TFirewallSession* session)
    : TforSessionBasic(owner, session)
    , InfoZone(new TZelInfoZone(ClientArea()))
    , tlCategories(new QTreeWidget(ClientArea()))
{
    setObjectName("forImplicitRules");
    setWindowTitle("Implicit rules");
    setMinimumSize(200, 320);
    resize(420, 460);
    new TPersistentFormData(this);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    InfoZone->setObjectName("InfoZone");
    InfoZone->SetCaption("You can choose for which category you want to generate implicit rules. For example, checking "
                         "DNS allows you to access DNS service without writing explicit rules.");
    InfoZone->setMaximumHeight(64);
    layout->addWidget(InfoZone);
    auto* label = new QLabel("Filter categories :", ClientArea());
    label->setObjectName("labCategories");
    layout->addWidget(label);
    tlCategories->setObjectName("tlCategories");
    tlCategories->setHeaderHidden(true);
    tlCategories->setRootIsDecorated(false);
    tlCategories->setColumnCount(3);
    tlCategories->setColumnHidden(colKey, true);
    tlCategories->header()->setSectionResizeMode(colCheck, QHeaderView::ResizeToContents);
    tlCategories->header()->setStretchLastSection(false);
    tlCategories->header()->setSectionResizeMode(colCaption, QHeaderView::Stretch);
    layout->addWidget(tlCategories, 1);
    AttachTranslator(this, "Translator");
}

void TforImplicitRules::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Refilling then would throw away check marks that have not been copied into
    // Config yet.
    if (event->spontaneous())
        return;
    Reference = Config;
    Fill();
}

void TforImplicitRules::Fill()
{
    tlCategories->clear();
    // Each row refers to its item: a service (index) or a category (-1 - index).
    const auto add = [this](const std::string& key, bool enabled, int item) {
        auto* row = new QTreeWidgetItem(tlCategories);
        // Services take 0 and up, categories -1 and down, so one number tells both apart: category
        // 2 is stored as -3, and CloseQuery gets back -1 - (-3) = 2.
        row->setData(colKey, Qt::UserRole, item);
        row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        row->setCheckState(colCheck, enabled ? Qt::Checked : Qt::Unchecked);
        row->setText(colCaption, AnsiToQString(ImplicitKeyCaption(key)));
        row->setText(colKey, AnsiToQString(key));
    };
    for (size_t i = 0; i < Config.Services.size(); ++i)
        add(Config.Services[i].Name, Config.Services[i].Enabled, int(i));
    // These two entries get no row, so CloseQuery leaves their Enabled as it was read. Skipping
    // them doesn't shift the others, as each row holds its position in Config.Configs.
    for (size_t i = 0; i < Config.Configs.size(); ++i)
        if (!SameText(Config.Configs[i].Name, "fwdefault") && !SameText(Config.Configs[i].Name, "implicit"))
            add(Config.Configs[i].Name, Config.Configs[i].Enabled, -1 - int(i));
}

bool TforImplicitRules::CloseQuery(int result)
{
    if (result != mrOk)
        return TforSessionBasic::CloseQuery(result);
    // MatchFixedString ignores case, so the key "Serverd" is found too. A missing row counts as
    // unchecked, and declining the question returns before Config is touched.
    const QList<QTreeWidgetItem*> server = tlCategories->findItems("serverd", Qt::MatchFixedString, colKey);
    if ((server.isEmpty() || server.front()->checkState(colCheck) != Qt::Checked)
        && !ZelConfirm(GlobalTranslationContainer().GetMessage(45), kMessageWarning))
        return false;
    for (int i = 0; i < tlCategories->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = tlCategories->topLevelItem(i);
        const int item = row->data(colKey, Qt::UserRole).toInt();
        const bool checked = row->checkState(colCheck) == Qt::Checked;
        if (item >= 0)
            Config.Services[size_t(item)].Enabled = checked;
        else
            Config.Configs[size_t(-1 - item)].Enabled = checked;
    }
    return Apply();
}

bool TforImplicitRules::Apply()
{
    if (Config == Reference && !activationPending_)
        return true;
    IWaitForm* wait = Session()->WaitForm();
    if (wait)
        wait->ShowWait(std::nullopt);
    TFilterCmd cmd(Session());
    // True from the start when just the activation is outstanding: the write is then skipped and
    // the activation tried again.
    bool sent = Config == Reference;
    if (!sent) {
        try {
            sent = cmd.WriteImplicitConfig(Config);
        } catch (const ECommandValueError& e) {
            ZelShowMessage(e.what(), kMessageError);
        }
        if (sent) {
            ZelShowMessage(GlobalTranslationContainer().GetMessage(1203), kMessageInformation);
            // Reference moves on as soon as the write succeeds, before activation. If activation
            // fails, the next OK finds Config equal to Reference and doesn't write it again,
            // unless the user has edited it meanwhile.
            Reference = Config;
            activationPending_ = true;
        }
    }
    // A refused activation has been shown; the dialog stays for another try.
    if (sent && cmd.Activate())
        activationPending_ = false;
    int hidden = 0;
    Session()->HideWaitForm(false, hidden);
    return sent && !activationPending_;
}

extern "C" bool EditImplicitRules(TFirewallSession* session)
{
    return GuardedWindow("filtermod", "EditImplicitRules", session, [&]() -> bool {
        if (!session)
            return false;
        TforImplicitRules dialog(QApplication::activeWindow(), session);
        TFilterCmd cmd(session);
        const bool read = cmd.ReadImplicitConfig(dialog.Config);
        int hidden = 0;
        session->HideWaitForm(false, hidden);
        // When the read fails the dialog is not shown, so a configuration that was not read can't
        // be edited and sent.
        if (!read)
            return false;
        return dialog.exec() == mrOk;
    });
}
