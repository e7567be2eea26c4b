#pragma once

#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/data/ViewCodes.h"

#include <QtGlobal>

class ClientId;
class CustomMDIChild;
class MonHost;
class QString;
class QWidget;
struct PvmHostSoftware;

// The way a view opens another view, or a dialog of another family, by its
// view code and without knowing the main window: the shell registers its
// opener at the program's start. In a program without the shell none is
// registered and nothing opens.
class ViewOpener : public ViewCodes
{
public:
    // The shell's opener, null in a program without the shell.
    static ViewOpener* shell();
    static void setShell(ViewOpener* opener);

    virtual ~ViewOpener() = default;

    // The open or a new window of the view for the selection; with none
    // given, that of the active window or the user's choice. Null when
    // nothing opens.
    virtual CustomMDIChild* openView(qint32 code, const ClientSelection& selection) = 0;
    // Whether this program has the window of the view.
    virtual bool hasWindow(qint32 code) const = 0;
    // The configuration of an appliance (its web administration or the
    // configuration program).
    virtual void launchAdminApp(const ClientId& client) = 0;

    // The alarms view of the appliance filtered on a priority, on its first
    // alarm of another.
    virtual void showAlarms(const ClientId& client, int priorityFilter, int firstPriority) = 0;
    // The VPN log of the appliance on the entries of an outgoing or incoming SPI.
    virtual void showVpnLogSpi(const ClientId& client, quint32 spi, bool outgoing) = 0;
    // The interfaces view of the appliance on that interface.
    virtual void showInterface(const ClientId& client, const QString& name) = 0;
    // The hosts view of the appliance on the host of that name or address.
    virtual void showHost(const ClientId& client, const QString& text) = 0;
    // The same, after telling the user (over parent) when the appliance's
    // host table does not hold the host.
    virtual void viewHost(const QString& text, const ClientId& client, QWidget* parent) = 0;
    // The vulnerability view filtered on a severity (-1: every one), on
    // remote exploits (kind 1), or on one vulnerability, information event or
    // software.
    virtual void showVulnerabilitiesOfSeverity(const ClientSelection& selection, int level) = 0;
    virtual void showVulnerabilitiesOfExploit(const ClientSelection& selection, int kind) = 0;
    virtual void showVulnerability(const ClientId& client, int id) = 0;
    virtual void showInformation(const ClientId& client, int id) = 0;
    virtual void showSoftware(const ClientId& client, const QString& name) = 0;
    // The editor of the name the vulnerability manager uses for the host's
    // operating system, or for its service of that software when one is
    // given; true when the user sent a change.
    virtual bool forceName(QWidget* parent, const ClientId& client, const MonHost& host,
                           const PvmHostSoftware* software) = 0;
};
