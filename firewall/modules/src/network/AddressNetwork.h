#pragma once

// Which network of an appliance an IPv4 address lies in, and which gateway
// serves it: over the session's network configuration (the addresses of its
// active interfaces, then its static routes towards network objects).

#include "commonlib/DottedAddress.h"

#include <cstdint>
#include <string>
#include <string_view>

class TFirewallSession;

// A network holds the addresses from address AND mask to address OR NOT
// mask, both ends included.
// The first address of an active interface (interfaces and their addresses
// in order) whose network holds address gives that interface address and its
// mask; else the first static route whose destination network object holds
// it gives that object's address and mask (dotted). False, both outputs empty, when
// the address is not valid or nothing holds it.
bool FindAddressNetwork(TFirewallSession& session, std::string_view address, std::string& network,
                        std::string& mask);
// "Firewall_" and the name of the last active interface (addresses last to
// first) whose network holds address; else the name of the destination
// network object of the last static route that holds it; empty when nothing
// does or the address is not valid.
std::string GetAddressGateway(TFirewallSession& session, std::string_view address);
