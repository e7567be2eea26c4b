/*
 * Answers the one status command of an emulated crypto card from a few settings and a query
 * counter, all guarded by one mutex so that tests can change them between or during queries.
 */
#include "tests/appliance/MonitorCryptoCard.h"

namespace appliance {

namespace {

constexpr const char* kCodeNoCard = "00104600";

} // namespace

std::optional<AnswerLines> MonitorCryptoCard::answer(const std::string& command)
{
    if (command != "monitor cryptocard all")
        return std::nullopt;
    std::lock_guard lock(mutex_);
    // Returns before the counter moves, so queries made while the card is missing do not raise
    // later figures.
    if (missing_)
        return singleLine(200, kCodeNoCard, "No crypto card");
    // The counters grow with every query.
    const int query = ++queries_;
    // The figures are multiples of the query number: the third answer has RNG=12288 under Flow and
    // DH=9 under Request. State turns to 0 as soon as a StateError text is set.
    return withBody(101, "Begin",
                    {"[Global]", std::string("State=") + (stateError_.empty() ? "1" : "0"),
                     "StateError=" + stateError_, "LibraryVersion=4.2.1", "DriverVersion=2.0.7", "StatsError=",
                     "SymError=" + symError_, "AsymError=", "IntError=", "[Flow]",
                     "RNG=" + std::to_string(4096 * query), "DES=" + std::to_string(1048576 * query), "[Request]",
                     "RNG=" + std::to_string(16 * query), "DH=" + std::to_string(3 * query),
                     "RSA=" + std::to_string(5 * query), "DES=" + std::to_string(250 * query)});
}

void MonitorCryptoCard::setMissing(bool missing)
{
    std::lock_guard lock(mutex_);
    missing_ = missing;
}

void MonitorCryptoCard::setErrors(const std::string& stateError, const std::string& symError)
{
    std::lock_guard lock(mutex_);
    stateError_ = stateError;
    symError_ = symError;
}

} // namespace appliance
