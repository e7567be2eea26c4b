#pragma once

// "Client file export": the clients of a list in a delimited text file.

#include "console/dialogs/FClientFile.h"

class QMenu;
class QRadioButton;
class QToolButton;
class TClientList;

class TforFirewallFileExport : public TforClientFile {
    Q_OBJECT
public:
    TforFirewallFileExport(const TClientList& clients, QWidget* owner = nullptr);

    QRadioButton* rbAllClients;
    QRadioButton* rbSelection;
    QToolButton* btColumns;
    QMenu* pmColumns;

    // The rows to write, filled when the window closes with "&Export".
    TZelCSV Table;

    void ResetColumns();

protected:
    bool CloseQuery(int result) override;

private:
    void FillGrid();
    void Customize();

    const TClientList& clients_;
};

// Shows the window over the clients; on OK asks for the file and writes it.
// True when the window closed with OK (also when the file choice was cancelled).
bool ExportClientFile(const TClientList& clients, QWidget* owner = nullptr);
