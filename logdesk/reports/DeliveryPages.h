#pragma once

// The pages on which reports' delivery is set, shared by the service's
// configuration and the report editor: a folder for files, an SMTP server
// with sender and recipient, an FTP server with its account and folder, the
// last two with a try from the workstation and the archive choice.

#include <QGroupBox>
#include <QStackedWidget>

#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TDeliveryPages : public QStackedWidget {
    Q_OBJECT
public:
    // withGlobalPage: a first page telling that the service's own settings apply.
    TDeliveryPages(bool withGlobalPage, QWidget* parent);

    QWidget* tsGlobal = nullptr;
    QWidget* tsFile;
    QWidget* tsSmtp;
    QWidget* tsFtp;
    QLineEdit* edDirectory;
    QPushButton* bReportDir;
    QLineEdit* edSmtpServer;
    QLineEdit* edAccompte;
    QLineEdit* edSendTo;
    QLabel* imAccompteInvalid;
    QLabel* imSendToInvalid;
    QPushButton* butTryMail;
    QCheckBox* cbSmtpSendAsArchive;
    QLineEdit* edAdressFTP;
    QLineEdit* edUserFTP;
    QLineEdit* edPassFTP;
    QLineEdit* edRemoteDir;
    QPushButton* butTryFTP;
    QCheckBox* cbFtpSendAsArchive;

    // The red marks of the account and the recipient; whether a test mail
    // can be sent (both valid addresses, a server given).
    bool MailFieldRule();
    // Whether the FTP try can run (server, user and password given).
    bool FtpFieldRule();
    // The folder button is shown for a service on this workstation only; the
    // folder field takes its place otherwise.
    void ShowFolderButton(bool shown, int narrowWidth, int wideWidth);
    // The archive box of the page shown (SMTP or FTP), or none.
    QCheckBox* ShownArchiveBox() const;
    void SetArchiveBoxes(bool checked);

signals:
    // Any field of the pages was changed by the user.
    void Edited();

private:
    void butTryMailClick();
    void butTryFTPClick();
    void bReportDirClick();
};

// "What do you want to do with the reports ?": one choice in a row of radio buttons.
class TDeliveryChoice : public QGroupBox {
    Q_OBJECT
public:
    TDeliveryChoice(const QStringList& items, QWidget* parent);
    int ItemIndex() const;
    // Without the signal.
    void SetItemIndex(int index);

signals:
    // The user chose another item.
    void Chosen(int index);

private:
    QButtonGroup* buttons_;
};
