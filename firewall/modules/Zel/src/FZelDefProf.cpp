/*
 * Lets the administrator pick which profile serves incoming and which serves outgoing traffic by
 * default. Both combo boxes list the profiles in the order of the shared profile list, so a combo
 * index is also a profile index, and that list must not change while the dialog is open. The
 * choice goes into the configuration object only after OK; nothing is sent to the appliance from
 * here.
 */
#include "firewall/modules/Zel/src/FZelDefProf.h"

#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"
#include "firewall/modules/src/rules/OProfils.h"
#include "firewall/modules/src/rules/OZEL.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A profile key read as a number; 0 when it is none.
int32_t KeyNumber(const std::string& key)
{
    // Comparing numbers rather than text lets keys that differ only in surrounding spaces match.
    // Any text that is not a number counts as 0 and so equals a key of 0.
    int32_t number = 0;
    return TryStrToInt(Trim(key), number) ? number : 0;
}

void Fill(QComboBox* list, const TProfileList& profiles, const std::string& chosen)
{
    list->clear();
    // Stays -1 when no profile matches, which leaves the combo without a selection.
    int match = -1;
    for (int i = 0; i < profiles.Count(); ++i) {
        list->addItem(AnsiToQString(profiles.GetItem(i)->GetCaption()));
        // The first match wins if two keys give the same number. With keys 0, 1 and 2 and a chosen
        // key of 1, the second entry is selected.
        if (match < 0 && KeyNumber(profiles.GetItem(i)->Key) == KeyNumber(chosen))
            match = i;
    }
    list->setCurrentIndex(match);
}

} // namespace

TforZelDefaultProfiles::TforZelDefaultProfiles(OZEL::TZELConfig& config, TProfileList& profiles, QWidget* owner)
    : TforBasic(owner)
    , config_(config)
    , profiles_(profiles)
{
    setObjectName("forZelDefaultProfiles");
    setWindowTitle("Intrusion prevention default profiles");
    auto* translator = new TTranslator(this);
    translator->setObjectName("transZelDefaultProfiles");
    auto* layout = new QVBoxLayout(ClientArea());
    htmlDefaultProfileHelp = new TZelInfoZone(ClientArea());
    htmlDefaultProfileHelp->setObjectName("htmlDefaultProfileHelp");
    htmlDefaultProfileHelp->SetCaption("Intrusion prevention profiles must be linked to ingoing and outgoing traffic.");
    htmlDefaultProfileHelp->setMaximumHeight(60);
    layout->addWidget(htmlDefaultProfileHelp);
    auto* form = new QFormLayout;
    cbDefaultProfileIncoming = new QComboBox(ClientArea());
    cbDefaultProfileIncoming->setObjectName("cbDefaultProfileIncoming");
    cbDefaultProfileOutgoing = new QComboBox(ClientArea());
    cbDefaultProfileOutgoing->setObjectName("cbDefaultProfileOutgoing");
    form->addRow("Default profile for incoming traffic:", cbDefaultProfileIncoming);
    form->addRow("Default profile for outgoing traffic:", cbDefaultProfileOutgoing);
    layout->addLayout(form);
    layout->addStretch(1);
    translator->AttachToRepository();
    translator->Translate();
    Fill(cbDefaultProfileIncoming, profiles_, config_.IncomingProfile);
    Fill(cbDefaultProfileOutgoing, profiles_, config_.OutgoingProfile);
    resize(460, 200);
}

bool TforZelDefaultProfiles::Execute(OZEL::TZELConfig& config, TProfileList& profiles)
{
    TforZelDefaultProfiles dialog(config, profiles, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The combos still hold their selection after exec returns, because the dialog lives until the
    // end of this function. Cancelling returns earlier and leaves the configuration untouched.
    dialog.WriteChoice();
    return true;
}

void TforZelDefaultProfiles::WriteChoice()
{
    // Stores the profile's own key text, not the combo index. With no selection the index is -1
    // and the former key is kept, so an unmatched key survives an OK.
    if (const int in = cbDefaultProfileIncoming->currentIndex(); in >= 0)
        config_.IncomingProfile = profiles_.GetItem(in)->Key;
    if (const int out = cbDefaultProfileOutgoing->currentIndex(); out >= 0)
        config_.OutgoingProfile = profiles_.GetItem(out)->Key;
}
