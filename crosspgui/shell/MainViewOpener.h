#pragma once

#include "crosspgui/data/ViewOpener.h"

// The main window's opener: it opens the views in the main window's MDI area
// (making the window on first use) and hands each request to the view or
// dialog of the family that serves it. It registers itself as the views'
// opener while it lives.
class MainViewOpener final : public ViewOpener
{
public:
    MainViewOpener();
    ~MainViewOpener() override;

    CustomMDIChild* openView(qint32 code, const ClientSelection& selection) override;
    bool hasWindow(qint32 code) const override;
    void launchAdminApp(const ClientId& client) override;
    void showAlarms(const ClientId& client, int priorityFilter, int firstPriority) override;
    void showVpnLogSpi(const ClientId& client, quint32 spi, bool outgoing) override;
    void showInterface(const ClientId& client, const QString& name) override;
    void showHost(const ClientId& client, const QString& text) override;
    void viewHost(const QString& text, const ClientId& client, QWidget* parent) override;
    void showVulnerabilitiesOfSeverity(const ClientSelection& selection, int level) override;
    void showVulnerabilitiesOfExploit(const ClientSelection& selection, int kind) override;
    void showVulnerability(const ClientId& client, int id) override;
    void showInformation(const ClientId& client, int id) override;
    void showSoftware(const ClientId& client, const QString& name) override;
    bool forceName(QWidget* parent, const ClientId& client, const MonHost& host,
                   const PvmHostSoftware* software) override;

private:
    template <typename View>
    View* open(const ClientSelection& selection)
    {
        return qobject_cast<View*>(openView(View::ViewType, selection));
    }
};
