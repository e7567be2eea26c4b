#pragma once

// "Check for update": the newer versions of this console that the update
// server publishes; the chosen one is downloaded and proved by its SHA-1.
// The installer is never started from here: the window shows the folder of
// the verified file.

#include "compo/BasicForm.h"

#include "firewall/modules/src/webupdate/OUpdateTask.h"

#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/ZELVersion.h"

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;

class TforInternetUpdate : public TforBasic {
    Q_OBJECT
public:
    TforInternetUpdate(TWebUpdateContext context, QWidget* owner = nullptr);
    ~TforInternetUpdate() override;

    // Shows the window modally for the console's newer versions than version
    // (empty: the running console's); true when it closed with OK (the
    // verified file's folder was shown).
    static bool ShowInternetUpdate(const std::string& serial, const TWebUpdateContext& context,
                                   const TVersion& version = {});
    // The same for the firmware files that suit the appliance of serial.
    static bool ShowFirmwareUpdate(const std::string& serial, const TWebUpdateContext& context,
                                   const TFirmwareTarget& appliance);

    void CreateManager();
    void AddMessage(const std::string& text);
    void ResetLabels();
    void FillInternetVersions();
    void IsModified(bool& modified) override { modified = false; }
    // Whether a check or a download still runs: closing the window then asks
    // whether to stop it.
    bool IsWorking() const;

    std::string Serial;
    uint8_t Product = prConsole;   // the console, or the firmware of the appliance of Serial
    TVersion Version;   // the running console's (read when the window is made) or the appliance's firmware
    // For the firmware: what decides the files that suit the appliance. An
    // older firmware tells no branch: the update server is asked for it.
    TFirmwareTarget Appliance;
    // The path of the verified installer, once there is one.
    TPath InstallerPath;

    QTabWidget* pcWebUpdate;
    QWidget* tsWebUpdate;
    QWidget* tsConnectionTracking;
    QLabel* labPCVersion;
    QLabel* labInternetVersion;
    QComboBox* cbInternetVersions;
    QLabel* labFileSizeNum;
    QLabel* labDownloadSpeedNum;
    QLabel* labTransmittedNum;
    QLabel* labMessage;
    QProgressBar* pbProgress;
    QPlainTextEdit* MsgBoard;

    // Questions and notices (yes/no; an information); tests answer them.
    std::function<bool(const std::string& question)> Ask;
    std::function<void(const std::string& text)> Inform;
    // Shows a folder to the user.
    std::function<void(const TPath& folder)> ShowFolder;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    static bool Show(TforInternetUpdate* window);
    void Start();
    void bOKClick();
    void cbInternetVersionsChange();
    void InformationFinished();
    void DownloadFinished();
    void OfferFolder();
    bool MayClose();
    TResourceItem* SelectedItem() const;

    TWebUpdateContext context_;
    QFormLayout* versionForm_ = nullptr;
    std::unique_ptr<TUpdateManager> manager_;
    TUpdateTask* information_ = nullptr;   // owned by the manager
    TUpdateTask* branch_ = nullptr;        // owned by the manager; the appliance's branch request
    TBranchWebUpdate branchRequest_;       // shares its item with the request's group
    bool started_ = false;
};
