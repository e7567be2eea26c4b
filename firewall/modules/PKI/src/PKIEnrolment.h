#pragma once

// The web enrolment of users as the certificate authority changes it: in
// the authentication settings of either firmware generation (through the
// authentication module).

class TFirewallSession;

// Switches the authentication of the internal interface on with enrolment
// through the authority (sessions of 900 to 3600 seconds unless set); false
// when the settings could not be read or sent (the authentication module
// showed why).
bool SwitchPKIEnrolmentOn(TFirewallSession* session);

// Whether an interface's web enrolment goes through the authority; false
// when the settings cannot be read.
bool PKIEnrolmentInUse(TFirewallSession* session);
