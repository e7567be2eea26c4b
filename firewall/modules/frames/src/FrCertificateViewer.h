#pragma once

// One X.509 certificate as the appliance describes it in text (sections of
// key=value lines), and optionally a revocation list: a summary page (issuer,
// subject, validity, a valid or not-valid picture), a tree of every field and
// a tree of the revocation list. The user, VPN and PKI forms embed it.

#include "commonlib/StringList.h"
#include "commonlib/ZelDateTime.h"

#include <QWidget>

#include <string>

class QLabel;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TTranslator;

class TfrmCertificateViewer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCertificateViewer(QWidget* parent = nullptr);

    // Row captions (the value column takes the grid's width), the certificate-kind texts; the
    // revocation-list page hidden. Always true.
    bool Initialize();
    // Shows the certificate ("Issuer", "Subject", "NotBefore", "NotAfter" of
    // section "Global", the rest as it stands) and the revocation list when
    // given; name is the trees' root, reference the date the validity is
    // judged against. The lines consumed leave the lists. True when the
    // certificate had a line.
    bool ShowCertificate(TStringList* certificate, TStringList* crl, const std::string& name, TDateTime reference);

    QTabWidget* pcCertificate;
    QWidget* tsGeneral;
    QWidget* tsDetails;
    QWidget* tsCRL;
    QLabel* iValid;
    QLabel* iNotValid;
    QTableWidget* sgIssuer;
    QTableWidget* sgSubject;
    QTableWidget* sgValidity;
    QLabel* labOutOfDate;
    QTreeWidget* tvCertificate;
    QTreeWidget* tvCRL;
    TTranslator* Translator;

private:
    void ClearValues();
    void SetValue(QTableWidget* grid, int row, const std::string& text);
    // Adds the parts of a distinguished name under node and fills the grid's rows.
    void ShowName(const std::string& dn, QTreeWidgetItem* node, QTableWidget* grid);
    // The lines left with a key and a value, as key nodes under root.
    static void AddRemainingLines(const TStringList& lines, QTreeWidgetItem* root);
};

// The texts of the four certificate kinds (private key, peer certificate,
// certification authority, PKCS#12 container), in the current language once
// a viewer was initialised.
const std::string& CertificateKindText(int kind);

// A certificate date as the viewer shows it: the long date, a blank, the long
// time and " GMT".
std::string FormatCertificateDate(TDateTime date);
