/*
 * Lets the user edit the appliance's dynamic DNS clients and sends the differences when the window
 * is accepted. Launch() builds the window, Load() fills list_ through command_ and records it as
 * the saved state, and exec() runs until done() decides how to close. The frame is given the
 * address of list_ itself, so the later change test and the send work on the list the user edited.
 */
#include "firewall/modules/DynaDNS/src/FDDNSConfig.h"

#include "firewall/modules/DynaDNS/src/frDDNSList.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <cassert>

namespace {

constexpr uint32_t kModifyLevel = 0x1;

} // namespace

TforDDNSConfig::TforDDNSConfig(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(session)
    , canModify_((session->GetSessionLevel() & kModifyLevel) != 0)
{
    setObjectName("forDDNSConfig");
    setWindowTitle("Dynamic DNS Configuration");
    auto* layout = new QVBoxLayout(ClientArea());
    fraDDNSList = new TfraDDNSList(ClientArea());
    fraDDNSList->SetSession(session);
    layout->addWidget(fraDDNSList);
    bOK->setEnabled(false);
    resize(720, 360);
}

bool TforDDNSConfig::Load()
{
    bool loaded = false;
    {
        TWaitScope wait(session_->WaitForm(), GlobalTranslationContainer().GetMessage(705));
        loaded = command_.LoadConfigList(list_);
    }
    if (!loaded) {
        fraDDNSList->SetList(&list_);
        return false;
    }
    // The interfaces are those the session holds; the last interface naming a client wins.
    const TInterfaces& interfaces = session_->GetNetworkConfig().Interfaces();
    // The loop runs from the highest index down to 0 and a later write replaces an earlier one: if
    // interfaces 3 and 0 both name a client, it ends up with the name of interface 0.
    for (int i = interfaces.GetCount(); i-- > 0;) {
        const TInterface* interface = interfaces.GetInterface(i);
        if (const int index = list_.IndexOfName(interface->DynamicDNS); !interface->DynamicDNS.empty() && index >= 0)
            list_[index].Interface = interface->Name;
    }
    fraDDNSList->SetList(&list_);
    // Taken after the interface names are filled in, so they belong to the saved state.
    list_.SaveState();
    bOK->setEnabled(canModify_);
    return true;
}

void TforDDNSConfig::done(int result)
{
    if (result != mrOk) {
        TforBasic::done(result);
        return;
    }
    // Nothing to send closes with mrAbort, so Launch() returns false just as for a cancel.
    if (!list_.HasChanges()) {
        TforBasic::done(mrAbort);
        return;
    }
    // Declining returns without calling the base done(), which keeps the window open with the
    // edits in place.
    if (!ZelConfirm(GlobalTranslationContainer().GetMessage(650)))
        return;
    bool sent = false;
    {
        TWaitScope wait(session_->WaitForm(), GlobalTranslationContainer().GetMessage(723));
        sent = command_.SendConfigList(list_);
    }
    TforBasic::done(sent ? mrOk : mrAbort);
}

bool TforDDNSConfig::Launch(TFirewallSession* session)
{
    assert(session);
    TforDDNSConfig form(session);
    // A list that cannot be read has been shown as the appliance refused it: no window.
    if (!form.Load())
        return false;
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}
