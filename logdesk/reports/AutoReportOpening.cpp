/*
 * Opens the link to the AutoReport service in the caller's slot and, after a failed transfer of
 * the reports file, offers to send it again. OpenAutoReportLink drops a stale link, then
 * RunOpening asks for the data and the version in turn, while WaitUntil keeps the event loop
 * turning so that answers can arrive. After an attempt the slot holds a link only if the opening
 * succeeded; OfferUploadAgain does nothing on an empty slot.
 */
#include "logdesk/reports/AutoReportOpening.h"

#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskTrace.h"

#include "compo/FNewWaitForm.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelUtils.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Runs the event loop (user input excluded) until done() holds.
void WaitUntil(const std::function<bool()>& done)
{
    // Timers and sockets still run during the wait, so other code can be entered from here. The
    // wait has no time limit of its own, which is why the conditions passed in include TimedOut().
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    tick.start(10);
    if (!done())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::string Text(const char* english)
{
    return TranslateResourceString(english);
}

bool RunOpening(TConnAutoReport& link, const std::string& server, const TAutoReportUi& ui)
{
    link.SendState();
    ui.wait.ShowWait(Format(Text("Connecting on Autoreport service on %s"), {server}));
    link.RequestAll();
    link.ResetTimer();
    WaitUntil([&] { return link.Answered() || link.TimedOut(); });
    // The second wait gets a full time limit of its own, not what the first answer left over.
    link.ResetTimer();
    WaitUntil([&] { return link.AllReceived() || link.TimedOut(); });
    if (!link.Answered()) {
        std::string text = Format(Text("Impossible to contact AutoReport service on %s, it is disactivated or "
                                       "another Logdesk is connected on (you should close it)."),
                                  {server});
        if (!link.Client().LastError().empty())
            text += "\r\n" + link.Client().LastError();
        ui.showError(text);
        return false;
    }
    if (!link.DownloadError().empty()) {
        ui.showError(link.DownloadError());
        return false;
    }
    link.RequestVersion();
    link.ResetTimer();
    WaitUntil([&] { return link.VersionState() != TConnAutoReport::VersionUnknown || link.TimedOut(); });
    // A wait that timed out leaves VersionUnknown, so silence and a different version give the
    // same message.
    if (link.VersionState() != TConnAutoReport::VersionSame) {
        ui.showError(GlobalTranslationContainer().GetMessage(1909));
        return false;
    }
    ui.wait.SetText(Text("Connecting database") + " " + Text("Loading list"));
    return true;
}

} // namespace

bool OpenAutoReportLink(TAutoReportLinkSlot& slot, TLogdeskConfiguration& settings, const TAutoReportUi& ui,
                        const TPath& documentsFolder, uint16_t port)
{
    try {
        const std::string server = settings.Read(TLogdeskText::SrvAutoReport);
        // slot.server still names the server of the old link here, for the comparison and the
        // trace line; it is replaced further down.
        if (slot.link && (server != slot.server || slot.link->ServiceQuit())) {
            if (slot.link->ServiceQuit())
                AppendTraceLine(TraceDateTime() +
                                Format(Text("AutoReport service on %s has quit the connection."), {slot.server}));
            slot.link.reset();
        }
        if (!slot.link)
            slot.link = std::make_unique<TConnAutoReport>(settings, documentsFolder, port);
        slot.server = server;
        bool opened = false;
        if (slot.link->Ready()) {
            opened = RunOpening(*slot.link, server, ui);
            ui.wait.HideWait(false);
            if (slot.link->DatabaseError())
                ui.showError(Text("Database unreachable."));
        }
        // Also reached when Ready() was false, in which case no message has been shown here.
        if (!opened)
            slot.link.reset();
        return opened;
    } catch (const std::exception& error) {
        AppendTraceLine(TraceDateTime() + "DoConnect_AR(): " + ClassNameOf(error) + " " + error.what());
        ui.wait.HideWait(true);
        slot.link.reset();
        return false;
    }
}

void OfferUploadAgain(TAutoReportLinkSlot& slot, const TAutoReportUi& ui)
{
    if (!slot.link || !slot.link->ReportHashError())
        return;
    // Cleared before the question, so that a refusal does not bring the same question at the next
    // call.
    slot.link->ClearReportHashError();
    const std::string question =
        Format(Text("Somes networks errors cause that reports file has not been correctly sended to Autoreport on "
                    "%s. This file is corrupted on server, try to send it again ?"),
               {slot.server});
    if (!ui.ask(question))
        return;
    ui.wait.ShowWait(Text("Please wait ..."));
    slot.link->UploadDatas();
    ui.wait.HideWait(false);
}
