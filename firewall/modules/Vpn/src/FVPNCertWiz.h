#pragma once

// "Certificate Wizard": the name, comment and kind of a new VPN certificate
// and the local files it is made of, each chosen file checked by the
// security library. It sends nothing: the certificates window sends the
// entry it returns.

#include "firewall/modules/Vpn/src/OVPNCert.h"

#include "compo/FCustomWizard.h"

#include <functional>
#include <string>

class QButtonGroup;
class QLineEdit;
class QStackedWidget;
class TButtonEllipsis;

class TVPNCertificateWizard : public TforCustomWizard {
    Q_OBJECT
public:
    explicit TVPNCertificateWizard(QWidget* owner = nullptr);

    // Whether a name may be used; none: every name.
    std::function<bool(const std::string& name)> NameTest;

    // The check of the file just chosen through button; a refused file is
    // reported and its edit emptied.
    void FileChosen(TButtonEllipsis* button);
    // The entry as entered: name, comment, kind and the kind's files.
    void Collect(TCertificate& entry) const;
    void SelectKind(TVPNCertKind kind);

    QLineEdit* edCertName;
    QLineEdit* edComment;
    QButtonGroup* rgCertType;
    QStackedWidget* pcCertProperties;
    QWidget* tsPrivateKey;
    QWidget* tsPeerCertificate;
    QWidget* tsCACertificate;
    QWidget* tsPKCS12;
    QLineEdit* edCertFileName;
    QLineEdit* edPrivKeyFileName;
    QLineEdit* edPeerCertFileName;
    QLineEdit* edCACertFileName;
    QLineEdit* edCACRLFileName;
    QLineEdit* edPKCS12FileName;
    QLineEdit* edPKCS12Password;
    TButtonEllipsis* bCertFileName;
    TButtonEllipsis* bPrivKeyFileName;
    TButtonEllipsis* bPeerCertFileName;
    TButtonEllipsis* bCACertFileName;
    TButtonEllipsis* bCACRLFileName;
    TButtonEllipsis* bPKCS12FileName;

protected:
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Next by the rule of the properties page of the chosen kind.
    void UpdateNext();
    QWidget* NewFilePage(const char* name, const char* title);
    TButtonEllipsis* AddFile(QWidget* page, QLineEdit*& edit, const char* editName, const char* buttonName,
                             const char* caption, int filterMessage);
};

// Runs the wizard over entry (its kind preselected when it is below the
// container); true with the entry filled on Finish.
bool RunCertificateWizard(TCertificate& entry, const std::function<bool(const std::string&)>& nameTest);
