/*
 * Derives the appliance's name of a certificate from its shown name, so "Web CA" is addressed as
 * "Web_CA".
 */
#include "firewall/modules/src/model/OCertificate.h"

#include "commonlib/ZelString.h"

std::string CertificateInternalName(const std::string& displayName)
{
    return ReplaceCharsInSet(displayName, {" ", "<", ">", "=", "#", ","}, '_', true);
}

void TCertificate::SetName(const std::string& name)
{
    DisplayName = name;
    InternalName = CertificateInternalName(name);
}

void TCertificate::Assign(const TCertificate& other)
{
    CertKind = other.CertKind;
    SecondFile = other.SecondFile;
    Comment = other.Comment;
    CertFile = other.CertFile;
    // Goes through SetName, so InternalName is derived afresh and not copied.
    SetName(other.DisplayName);
}
