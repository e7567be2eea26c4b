// The log grid's part that talks to the log collector: the import of a WELF
// file into the collector and the collector's replies.

#include "logdesk/views/FGridFiles.h"

#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/ProtoClient.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelUtils.h"
#include "compo/Translator.h"

#include <QFileDialog>
#include <QPushButton>


// Sends commands to the log collector and turns its replies into messages for the user. The import
// lets the user name a file, sends the load command through SendCdeToLogCollector and returns
// without waiting for the load. The outcome comes later as a reply kind in HandleCollectorReply,
// so a successful send only means that the command went out. The import button stays disabled
// while the dialog and the send run, and is then set again from the state of the source.
void TforSimpleFiles::butLoadClick()
{
    butLoad->setEnabled(false);
    ShowInfo(transFiles->TranslateText("The given repertory name is local to collector"), 2);
    QFileDialog dialog(this, AnsiToQString(transFiles->TranslateText("Log file to load")),
                       PathToQString(GetUserAppDataPath("")));
    dialog.setObjectName("odLogFile");
    dialog.setFileMode(QFileDialog::AnyFile);   // the path is the collector's: it need not exist here
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        SetBusy(true);
        try {
            // The collector takes the name in an 8-bit field.
            std::string name;
            try {
                // A name that cannot be put in the collector's field raises invalid_argument. It
                // is caught right here, so name stays empty and no command is sent.
                name = PathToAnsiField(QStringToPath(dialog.selectedFiles().first()), TAnsiPeer::LogCollector);
            } catch (const std::invalid_argument& refused) {
                ShowInfo(refused.what(), 1);
            }
            if (!name.empty()) {
                // For /var/log/a.log the line sent is "LOADLOGFILE /var/log/a.log".
                if (SendCdeToLogCollector("LOADLOGFILE " + name))
                    ShowInfo(transFiles->TranslateText("You will be advise when file fully loaded by Collector")
                                 + " ...",
                             2);
                else
                    ShowInfo(transFiles->TranslateText("The Collector is unable to load file"), 1);
            }
        } catch (const std::exception& error) {
            Status("Exception error : butLoadClick():" + ClassNameOf(error) + " " + error.what());
        }
        // Reached after a failure too, because both handlers above end normally; the busy state
        // would otherwise stay on.
        SetBusy(false);
    }
    // Import is offered only against an open log database, so the button is not simply enabled
    // again.
    butLoad->setEnabled(source_.Kind == skDatabase && source_.IsDatabaseOpen());
}

// A refused connection and an exception from the client both end as false with a status line, so
// callers test the result and need no handler of their own.
bool TforSimpleFiles::SendCdeToLogCollector(const std::string& line)
{
    try {
        if (!collector_->SendCommand(line)) {
            Status(transFiles->TranslateText("Unable to connect Collector") + " !!!");
            return false;
        }
        Status("Send Collector this cde: " + line);
        return true;
    } catch (const std::exception& error) {
        Status(transFiles->TranslateText("Unable to connect Collector") + " !!!");
        Status("Error exception SendCdeToLogCollector(): " + ClassNameOf(error) + " " + error.what());
        return false;
    }
}

// Kinds that matter to the user open a message, the others only reach the status line.
void TforSimpleFiles::HandleCollectorReply(int kind, const std::string& reply)
{
    const std::string received = transFiles->TranslateText("Receive from log collector") + ": ";
    switch (kind) {
    case CollReply::FileLoaded: ShowInfo(transFiles->TranslateText("File has been loaded"), 2); break;
    case CollReply::Version: {
        Status(received + reply);
        std::string version, difference;
        // A reply that cannot be read gives false. When it can be read, an empty difference means
        // there is nothing to report, and a filled one takes the place of %s in the message.
        if (!TProtoClient::CheckVersion(reply, version, difference))
            Status(transFiles->TranslateText("Unable to read Logdesk version"));
        else if (!difference.empty())
            ShowInfo(Format(transFiles->TranslateText("Compare to Logdesk, Collector need a %s upgrade"), {difference}),
                     0);
        break;
    }
    case CollReply::FirewallsAddressesUnreadable:
        ShowInfo(transFiles->TranslateText(
                     "Collector is waiting for address book password, go in menu \"Collector manager\""),
                 0);
        break;
    case CollReply::UnableToLoadFile: ShowInfo(transFiles->TranslateText("The Collector is unable to load file"), 0); break;
    default: Status(received + TProtoClient::Shown(kind, reply)); break;
    }
}
