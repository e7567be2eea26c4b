#pragma once

// The log analyser's general options ("General options"): language, start-up,
// trace file, grid font, local log cache, download limits, syslog folder,
// packet analyser and web pages, and the address-book location. Read when
// shown, written by OK (the two "Set default URL" buttons write at once).

#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogdeskCommandLine.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TLogdeskConfiguration;
class TTranslator;

class TFSaisieGeneraleOptions : public QDialog {
    Q_OBJECT
public:
    // Loads a language at once (its three-letter extension, empty for the
    // user's default); none: the language only takes effect at the next start.
    using TLoadLanguage = std::function<void(const std::string& ext)>;

    // commandLine: what the argument view shows (the program's parsed command line).
    explicit TFSaisieGeneraleOptions(QWidget* owner = nullptr, TLoadLanguage loadLanguage = {},
                                     TLogdeskCommandLine commandLine = {});
    ~TFSaisieGeneraleOptions() override;

    // The address book's default location: "AddrBook.ckp" in the suite's data folder.
    static TPath DefaultAddressBookPath();
    // The local log cache's files and their size in bytes.
    static int64_t CacheSize();

    void btOkClick();
    void butPurgeKeepedLogClick();
    void btnDefaultURLClick();
    void btnDefaultUrlHelpClick();
    void bResetAddressBookLocationClick();
    // A mouse release on the bottom panel with Ctrl held shows or hides the
    // program's arguments (passwords masked).
    void panBoutonBasMouseUp(Qt::KeyboardModifiers modifiers);
    // The lines of the argument view.
    static std::vector<std::string> ArgumentLines(const TLogdeskCommandLine& commandLine);

    QTabWidget* pcOptions;
    QComboBox* cbInterfaceLanguage;
    QCheckBox* cbOpenOnStart;
    QCheckBox* cbConnectOnOpen;
    QCheckBox* cbTraceActive;
    QCheckBox* cbEmptyOnStart;
    QFontComboBox* cbFont4Grids;
    QSpinBox* ediFontSize;
    QLabel* panFontSample;
    QCheckBox* cbKeepLogXMLLocal;
    QLabel* labLogFileTotalSize;
    QPushButton* butPurgeKeepedLog;
    QCheckBox* cbKeepDownloadFiles;
    QSpinBox* neLimitLinesFw;
    QCheckBox* cbByPage;
    QLabel* labDirSyslog;
    QPushButton* butDirSyslog;
    QLineEdit* edPacketAnalyzer;
    QPushButton* butPacketAnalyzer;
    QLineEdit* edUrlSubmitCateg;
    QPushButton* btnDefaultURL;
    QLineEdit* edUrlHelp;
    QPushButton* btnDefaultUrlHelp;
    QLineEdit* editAddressBookLocation;
    QPushButton* butAddressBookLocation;
    QPushButton* bResetAddressBookLocation;
    QPlainTextEdit* memArg;
    QWidget* panBoutonBas;
    QPushButton* btOk;
    QPushButton* btCancel;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* GeneralPage();
    QWidget* LogPage();
    QWidget* ToolsPage();
    QWidget* AddressBookPage();
    void LoadSettings();
    void ShowCacheSize();
    void UpdateFontSample();
    std::string Text(const std::string& english) const;

    std::unique_ptr<TLogdeskConfiguration> configuration_;
    TLoadLanguage loadLanguage_;
    TLogdeskCommandLine commandLine_;
    std::string shownLanguage_;
};
