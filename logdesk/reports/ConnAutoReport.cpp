/*
 * Keeps local copies of the automatic-report service's documents in step with the service over one
 * TProtoAR_Client. The request methods send commands; replies come back through HandleAnswer,
 * which stores the text, sets flags and, for definitions and filters, starts the hash check.
 * Callers therefore send first and then watch AllReceived, Answered, DownloadError or TimedOut.
 * Uploads go the other way, a document being cut into parts and followed by the hash of its lines.
 */
#include "logdesk/reports/ConnAutoReport.h"

#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskTrace.h"

#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelVersion.h"
#include "platform/MonotonicClock.h"

#include <QCoreApplication>

TConnAutoReport::TConnAutoReport(TLogdeskConfiguration& settings, const TPath& documentsFolder, uint16_t port)
    : settings_(settings),
      configuration_(documentsFolder / "cli_AutoReportConf.ini"),
      definitions_(documentsFolder / "cli_AutoReportDef.ini"),
      filters_(documentsFolder / "cli_AutoReportFilters.ini")
{
    TProtoAR_Client::TAccount account{settings.ReadString(kAccountLoginSetting, kAccountDefault),
                                      settings.ReadString(kAccountPasswordSetting, kAccountDefault)};
    client_ = std::make_unique<TProtoAR_Client>(settings.Read(TLogdeskText::SrvAutoReport), port, std::move(account),
                                                GetUserAppDataPath(""));
    // The callbacks hold a raw this, which stays valid because the link can be neither copied nor
    // moved.
    client_->SetOnAnswer([this](int index, const std::string& text) { HandleAnswer(index, text); });
    client_->SetOnLog([this](const std::string& label, const std::string& value) {
        TraceWhenActive(settings_, label + " " + value);
    });
    ResetTimer();
    ready_ = true;
}

TConnAutoReport::~TConnAutoReport() = default;

bool TConnAutoReport::SendState()
{
    return client_->SendCommand("STATE");
}

bool TConnAutoReport::RequestAll()
{
    // A link used again waits for this download, not the last one.
    configurationReceived_ = reportsHashConfirmed_ = filtersHashConfirmed_ = false;
    // The first request counts as try 1, so CheckHash can ask only twice more before
    // kDownloadTries is reached.
    reportTries_ = filterTries_ = 1;
    downloadError_.clear();
    bool sent = client_->SendCommand("GETCONFSERV");
    // The call stands before && so that it is made even when an earlier command failed; the result
    // is still false if one of them did.
    sent = client_->SendCommand("GETREPORTSERV") && sent;
    sent = client_->SendCommand("GETFILTERSSERV") && sent;
    LoadServiceConf();
    return sent;
}

bool TConnAutoReport::RequestActivity()
{
    return client_->SendCommand("GETACTIVITY");
}

bool TConnAutoReport::RequestVersion()
{
    return client_->SendCommand("VERSION");
}

bool TConnAutoReport::ExecuteNow(int32_t report)
{
    return client_->SendCommand("IMMEXE " + std::to_string(report));
}

bool TConnAutoReport::LoadServiceConf()
{
    try {
        firewalls_.SetCommaText(configuration_.ReadString("Firewalls", "FWList", ""));
        return !firewalls_.Empty();
    } catch (const std::exception&) {
        return false;
    }
}

void TConnAutoReport::ResetTimer()
{
    timerStart_ = platform::monotonicMs();
}

bool TConnAutoReport::TimedOut() const
{
    // The integer division drops the fraction: 3999 ms gives 3 and is still in time, 4000 ms gives
    // 4 and is timed out.
    return (platform::monotonicMs() - timerStart_) / 1000 > 3;
}

bool TConnAutoReport::Upload(const TRemoteIniFile& document, const std::string& partWord,
                             const std::string& endWord, const std::string& hashWord)
{
    const TStringList& lines = document.Lines();
    std::string buffer;
    bool sent = true;
    for (int i = 0; i < lines.Count(); ++i) {
        // Each line quoted as one item of a comma text (double quotes doubled).
        buffer += "\"" + ReplaceAllText("\"", "\"\"", lines[i]) + "\", ";
        if (i > 0 && i % 40 == 0) {
            sent = client_->SendCommand(partWord + buffer) && sent;
            buffer.clear();
        }
        // Lets the window repaint during a long upload while user input is held back, so no click
        // or key is handled halfway through the document.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    sent = client_->SendCommand(endWord + buffer) && sent;
    // The hash covers the lines themselves, not their quoted form, just as CheckHash computes it
    // for a download.
    const std::string hash = client_->ComputeHash(lines);
    return client_->SendCommand(hashWord + hash) && sent;
}

bool TConnAutoReport::UploadDatas()
{
    // AllReceived is false from here until the service has answered for the three documents again.
    configurationReceived_ = reportsHashConfirmed_ = filtersHashConfirmed_ = false;
    bool sent = client_->SendCommand("SETCONFSERV " + configuration_.CommaText());
    return Upload(definitions_, "SETPARTREPSERV ", "SETENDREPSERV ", "CRCSHAREPORT ") && sent;
}

bool TConnAutoReport::UploadFilters()
{
    return Upload(filters_, "SETPARTFILTERSSERV ", "SETENDFILTERSSERV ", "CRCSHAFILTER ");
}

// Each document has its own count, starting at 1: the first and second mismatch raise it to 2 and
// 3 and repeat the request, the third gives up. Then downloadError_ is set and confirmed stays
// false, so a caller waiting on AllReceived must look at DownloadError too.
void TConnAutoReport::CheckHash(TRemoteIniFile& document, const std::string& text, const char* request, int& tries,
                                bool& confirmed)
{
    if (Trim(text) == client_->ComputeHash(document.Lines())) {
        confirmed = true;
        return;
    }
    if (tries < kDownloadTries) {
        ++tries;
        client_->SendCommand(request);
        return;
    }
    downloadError_ = Format(TranslateResourceString("The document %s from the service on %s arrived damaged %d times."),
                            {PathToAnsi(document.FileName().Name()), Server(), kDownloadTries});
    TraceWhenActive(settings_, downloadError_);
}

void TConnAutoReport::CheckVersion(const std::string& text)
{
    TZelParser parser;
    parser.SetTextStr(text);
    serviceMajor_ = parser.ReadInteger("Major", 0);
    serviceMinor_ = parser.ReadInteger("Minor", 0);
    TVersionInfo own;
    if (!ReadFileVersionInfo(GetProgramFileName(), own))
        return;
    // Only major and minor count, so builds differing further down are the same version. If the
    // program's own version could not be read, the state keeps its earlier value although the
    // service's numbers are already stored.
    versionState_ = own.Major == serviceMajor_ && own.Minor == serviceMinor_ ? VersionSame : VersionDifferent;
}

void TConnAutoReport::HandleAnswer(int index, const std::string& text)
{
    if (index == ARCode::FileSend || index == ARCode::FilePartSend)
        return;   // a pushed file, stored by the client: no answer to a command
    switch (index) {
    // An Ok clears the database error by itself, whereas reportHashError_ stays set until
    // ClearReportHashError.
    case ARCode::Ok: databaseError_ = false; break;
    case ARCode::GiveVersion: CheckVersion(text); break;
    case ARCode::GiveConf:
        configuration_.SetCommaText(text);
        configurationReceived_ = true;
        break;
    case ARCode::GiveActivity: activity_.SetCommaText(text); break;
    // Parts add up until the end answer commits them. CheckHash works on the document's lines, so
    // that commit has to come before the hash answer is handled.
    case ARCode::SubGiveRep: definitions_.AddPartCommaText(text); break;
    case ARCode::EndGiveRep:
        definitions_.AddPartCommaText(text);
        definitions_.CommitPart();
        break;
    case ARCode::SubGiveFilters: filters_.AddPartCommaText(text); break;
    case ARCode::EndGiveFilters:
        filters_.AddPartCommaText(text);
        filters_.CommitPart();
        break;
    case ARCode::CrcReportSend:
        CheckHash(definitions_, text, "GETREPORTSERV", reportTries_, reportsHashConfirmed_);
        break;
    case ARCode::CrcFiltersSend:
        CheckHash(filters_, text, "GETFILTERSSERV", filterTries_, filtersHashConfirmed_);
        break;
    case ARCode::ReportHashError: reportHashError_ = true; break;
    case ARCode::DatabaseAccessError: databaseError_ = true; break;
    default: break;
    }
    answered_ = true;
}
