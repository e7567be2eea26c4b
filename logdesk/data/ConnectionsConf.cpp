/*
 * Ties an analysis window's source to its session, its log source and the progress display of long
 * fetches. A fetch calls BeginProgress, then StepProgress or CheckCancel as it goes, then
 * EndProgress. A press of Cancel arrives only while those two run pending events; it sets the flag
 * that both return, and the fetch itself has to stop.
 */
#include "logdesk/data/ConnectionsConf.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "logdesk/data/LogSource.h"
#include "logdesk/data/dmCustomBddFwLogs.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int kStepMs = 500;

} // namespace

TCustomConnectionsConf::TCustomConnectionsConf(TLogdeskConfiguration& configuration, TdmCustomBddFwLogs& database,
                                               const TListOfLogDef& logDefinitions)
    : configuration_(configuration)
    , database_(database)
    , logDefinitions_(logDefinitions)
    , logSource_(std::make_unique<TLogSource>(*this))
{
}

TCustomConnectionsConf::~TCustomConnectionsConf() = default;

bool TCustomConnectionsConf::IsSessionConnected() const
{
    return session_ && session_->IsAuthenticated();
}

void TCustomConnectionsConf::SetTimeZoneOffset(const std::string& text)
{
    timeZoneOffset_.clear();
    // "GMT+02:00" is kept as "+0200"; text without digits or signs leaves the offset empty.
    std::copy_if(text.begin(), text.end(), std::back_inserter(timeZoneOffset_),
                 [](char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; });
}

void TCustomConnectionsConf::BeginProgress(int64_t maximum)
{
    cancelled_ = false;
    // With the timer invalid, the first StepProgress updates at once instead of waiting out the
    // interval.
    lastStep_.invalidate();
    if (!session_ || !session_->WaitForm())
        return;
    IWaitForm* wait = session_->WaitForm();
    wait->SetProgressVisible(true);
    wait->SetProgress(0, 0, std::max<int64_t>(maximum, 1));
    wait->SetCancelHandler([this] { cancelled_ = true; });
}

void TCustomConnectionsConf::EndProgress()
{
    if (!session_ || !session_->WaitForm())
        return;
    IWaitForm* wait = session_->WaitForm();
    // The handler holds this object's pointer, so it must not stay in the session's wait window
    // after the fetch.
    wait->SetCancelHandler({});
    wait->SetProgressVisible(false);
}

bool TCustomConnectionsConf::StepProgress(int64_t position, int64_t maximum)
{
    if (lastStep_.isValid() && lastStep_.elapsed() < kStepMs)
        return cancelled_;
    lastStep_.start();
    if (session_ && session_->WaitForm())
        session_->WaitForm()->SetProgress(position, 0, std::max<int64_t>(maximum, 1));
    QCoreApplication::processEvents();
    return cancelled_;
}

bool TCustomConnectionsConf::CheckCancel()
{
    QCoreApplication::processEvents();
    return cancelled_;
}

struct TConnectionsConf::TOwned {
    std::unique_ptr<TdmCustomBddFwLogs> Database;
    TListOfLogDef LogDefinitions;
};

TConnectionsConf::TConnectionsConf(TLogdeskConfiguration& configuration, std::unique_ptr<TdmCustomBddFwLogs> database)
    : TConnectionsConf(configuration, std::make_unique<TOwned>(TOwned{std::move(database), {}}))
{
}

// The base takes references into the heap object before owned_ receives it; moving the unique_ptr
// leaves that object's address unchanged, so they stay valid.
TConnectionsConf::TConnectionsConf(TLogdeskConfiguration& configuration, std::unique_ptr<TOwned> owned)
    : TCustomConnectionsConf(configuration, *owned->Database, owned->LogDefinitions)
    , owned_(std::move(owned))
{
}

TConnectionsConf::~TConnectionsConf() = default;
