#pragma once

// "Configure service AutoReport": the service's activity, how it delivers
// reports by default, and the log database it uses.

#include "compo/CONFIGURATOR.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TABItem;
class TConfigurationServerReport;
class TConnAutoReport;
class TDeliveryChoice;
class TDeliveryPages;
class TLogdeskAddressBook;
class TLogdeskConfiguration;
class TRemoteIniFile;

class TforConfService : public TforConfigurator {
    Q_OBJECT
public:
    static constexpr int kFirstTickMs = 500;
    static constexpr int kTickMs = 2000;

    explicit TforConfService(QWidget* owner = nullptr);
    ~TforConfService() override;

    // What the main window gives before showing the dialog.
    void Setup(TLogdeskConfiguration& settings, TRemoteIniFile& document, TConnAutoReport& link,
               TLogdeskAddressBook& addressBook, bool databaseError);

    // The address-book window offering database entries: the name of the
    // entry chosen, empty for none. The default opens the address book.
    std::function<std::string()> ChooseDatabaseEntry;

    QWidget* tsActivity;
    QPlainTextEdit* memActivity;
    QWidget* tsConfiguration;
    TDeliveryChoice* rgHowToSend;
    TDeliveryPages* pcMethodeSending;
    QCheckBox* cbCreateMasterIndex;
    QWidget* tsDatabase;
    QLabel* labARServer;
    QPushButton* aobARBDD;
    QLabel* imBDDNotConn;
    QPlainTextEdit* memBDDFw;
    QTimer* timShowActivity;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    void FormShow();
    // The fields into the configuration, and the configuration into the document.
    void Store();
    void EnablingRule();
    void FieldRules();
    void rgHowToSendClick(int index);
    void timShowActivityTimer();
    void aobARBDDClick();
    std::string DefaultDatabaseChoice();
    bool ServiceIsLocal() const;

    TLogdeskConfiguration* settings_ = nullptr;
    TRemoteIniFile* document_ = nullptr;
    TConnAutoReport* link_ = nullptr;
    TLogdeskAddressBook* addressBook_ = nullptr;
    std::unique_ptr<TConfigurationServerReport> configuration_;
    bool firstActivity_ = true;
    bool databaseError_ = false;
    bool shown_ = false;
    QString placeholder_;
};
