#pragma once

// The choice of the intrusion-prevention profiles that apply to incoming and
// to outgoing traffic; it changes the configuration in memory only, which
// the configuration window sends later.

#include "compo/BasicForm.h"

class QComboBox;
class TProfileList;
class TZelInfoZone;
namespace OZEL {
class TZELConfig;
}

class TforZelDefaultProfiles : public TforBasic {
    Q_OBJECT
public:
    TforZelDefaultProfiles(OZEL::TZELConfig& config, TProfileList& profiles, QWidget* owner = nullptr);

    // On OK the chosen profiles go into the configuration.
    static bool Execute(OZEL::TZELConfig& config, TProfileList& profiles);
    void WriteChoice();

    QComboBox* cbDefaultProfileIncoming;
    QComboBox* cbDefaultProfileOutgoing;
    TZelInfoZone* htmlDefaultProfileHelp;

private:
    OZEL::TZELConfig& config_;
    TProfileList& profiles_;
};
