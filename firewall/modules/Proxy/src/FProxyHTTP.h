#pragma once

// The HTTP proxy window: per profile the antivirus, X-Stop, external proxy,
// ICAP request and response modification, WebDAV and CONNECT ports, partial
// downloads, the download size limit, QoS, the URL encoding check and the
// multi-user option; for the proxy as a whole its switch and the block page.
// Send checks, asks, sends what changed and the renamed profiles; a refused
// send keeps the window open with the edits.

#include "firewall/modules/Proxy/src/FProxyShared.h"
#include "firewall/modules/Proxy/src/OProxy.h"

#include "commonlib/FileSystemName.h"

#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The ICAP controls of one direction (request or response modification).
struct TIcapControls {
    QCheckBox* State;
    QGroupBox* Group;
    QLineEdit* ServiceName;
    TZELObjectBtn* Host;
    TZELObjectBtn* Port;
    QGroupBox* AuthGroup;
    QCheckBox* LdapAuth;
    QCheckBox* IpAuth;
};

class TforConfigProxyHttp : public TforProxyProfiles {
    Q_OBJECT
public:
    // At most this many CONNECT ports.
    static constexpr int kMaxConnectPorts = 20;

    TforConfigProxyHttp(TFirewallSession* session, TProfileList* profiles, QWidget* owner = nullptr);
    ~TforConfigProxyHttp() override;

    // Reads the settings and shows the first profile; false when the read
    // failed (the window still shows what was read).
    bool Initialize();
    // Releases the shown objects and deletes the preview file.
    void Finalize();
    // The export: the window shown modally; true when it ended with OK.
    static bool Execute(TFirewallSession* session, TProfileList* profiles);

    void RefreshEnabledState();
    bool VerifyControlsData() override;
    bool SendData() override;
    void ExportHtmlBlockPage();
    void ImportHTMLBlockPage();
    void PreviewHtmlBlockPage();
    void ShowBlockPageButtons(bool visible);
    void AddConnectPort();
    void ModifyConnectPort();
    void DeleteConnectPort();

    TProxyHTTPPropertyList& Settings() { return *settings_; }
    TProxyObjects& Objects() { return objects_; }
    // The preview file while it exists (empty otherwise).
    QString PreviewFileName() const;

    // The file chosen to export to and to import from (empty: cancelled);
    // the file dialogs by default.
    std::function<TPath()> ChooseExportFile;
    std::function<TPath()> ChooseImportFile;

    QWidget* tsConfiguration;
    QWidget* tsAV;
    QWidget* tsExternalProxy;
    QWidget* tsReqmodConfiguration;
    QWidget* tsRespmodConfiguration;
    QWidget* tsHTTPExt;
    QWidget* tsAdvanced;
    QWidget* tsBlockPage;

    QCheckBox* cbEnableHTTPProxy;
    TGroupBoxEx* gbXStop;
    TZELObjectBtn* btXStopObjectHost;
    TZELObjectBtn* btXStopObjectService;
    TProxyAntivirusPage* AntivirusPage;
    std::unique_ptr<TProxyExternalProxy> ExternalProxy;
    QCheckBox* cbExternalProxyAuth;
    TIcapControls Reqmod;
    TIcapControls Respmod;
    QCheckBox* cbWebDav;
    TGroupBoxEx* gbConnect;
    QTreeWidget* tlPortlist;
    QPushButton* bAddPort;
    QPushButton* bModifyPort;
    QPushButton* bDeletePort;
    QGroupBox* gbDatalLimits;
    QComboBox* cbPartialDL;
    QCheckBox* CbDataSizeLimit;
    QSpinBox* updoMaxData;
    QComboBox* edMaxDataUnit;
    std::unique_ptr<TProxyQosEditor> Qos;
    QGroupBox* gbEncodingCheck;
    QCheckBox* cbEncodingCheck;
    QCheckBox* cbEnableMultiUser;
    QPlainTextEdit* edHTMLBlock;
    QPushButton* bExport;
    QPushButton* bImport;
    QPushButton* bPreview;
    QPushButton* bClear;

protected:
    void UpdateControls(TProfile* profile) override;
    void GetControlsData(TProfile* profile) override;
    bool ResetOnAppliance(TProfile* profile) override;
    void ShowRubric(QTreeWidgetItem* node) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TProxyHTTPProperty& Current() const;
    bool FirstProfileShown() const;
    bool Version7() const;
    void ReleaseShownObjects();
    void AddPortRow(TFWObjectV2* service, int at);
    TFWObjectV2* PortAt(int row) const;
    std::vector<TFWObjectV2*> PortObjects(int except) const;
    void UpdatePortButtons();
    void VirusClicked();
    void RespmodClicked();

    TProxyObjects objects_;
    std::unique_ptr<TProxyHTTPPropertyList> settings_;
    std::unique_ptr<QTemporaryFile> preview_;
};
