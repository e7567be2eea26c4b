#pragma once

// How the main window opens its link to the automatic-report service before
// a report, section, filter or service dialog, and offers to send the
// definitions again when the service found them damaged.

#include "commonlib/FileSystemName.h"
#include "logdesk/reports/ConnAutoReport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TLogdeskConfiguration;
class TWaitObjectForm;

// The main window's link and the server it was made for.
struct TAutoReportLinkSlot {
    std::unique_ptr<TConnAutoReport> link;
    std::string server;
};

// What the opening shows: the wait window, error boxes and a Yes/No question.
struct TAutoReportUi {
    TWaitObjectForm& wait;
    std::function<void(const std::string& text)> showError;
    std::function<bool(const std::string& question)> ask;
};

// Makes or reuses the link (a new one when the server setting changed or the
// service quit), downloads the documents and checks the service's version,
// every wait at most the link's time-out with the event loop running. False,
// the link freed and the user told why, when the link cannot be used.
bool OpenAutoReportLink(TAutoReportLinkSlot& slot, TLogdeskConfiguration& settings, const TAutoReportUi& ui,
                        const TPath& documentsFolder, uint16_t port = TConnAutoReport::kServicePort);

// When the service reported an uploaded document damaged: asks whether to
// send the definitions again and does so on Yes.
void OfferUploadAgain(TAutoReportLinkSlot& slot, const TAutoReportUi& ui);
