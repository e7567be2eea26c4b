#pragma once

// The "Local Firewall" choice: the interface name an IPsec tunnel starts
// from, picked among the appliance's local names.

#include "compo/BasicForm.h"

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class TFirewallSession;

class TVPNDynLocalForm : public TforBasic {
    Q_OBJECT
public:
    // The first name is selected.
    TVPNDynLocalForm(const std::vector<std::string>& names, QWidget* owner = nullptr);

    // The selected name; empty with an empty list.
    std::string Chosen() const;

    QLabel* lbInterfaces;
    QComboBox* cbInterfaces;
};

// Shows the choice over the session's local names; on OK name is the chosen
// one and the result true.
bool ChooseLocalName(TFirewallSession& session, bool specialNames, std::string& name);
