// The entry of the IPsec VPN module library.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()

// The certificate and PPTP windows of the module's list, not offered yet.
TAVRIK_EXPORT_NOT_AVAILABLE(CertificatesConfiguration)
TAVRIK_EXPORT_NOT_AVAILABLE(CertificatesConfigurationClient)
TAVRIK_EXPORT_NOT_AVAILABLE(CertificateChoose)
TAVRIK_EXPORT_NOT_AVAILABLE(PPTPConfiguration)
