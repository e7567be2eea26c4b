// The verbs that the services' settings share: the activation and the state.

#include "tests/appliance/Handlers.h"

namespace appliance {

// Gives the word in the one spelling that is stored, or no value for other text.
std::optional<std::string> onOffWord(const std::string& text)
{
    if (sameWord(text, "on") || sameWord(text, "off"))
        return sameWord(text, "on") ? "on" : "off";
    return std::nullopt;
}

// No value means that the verb is neither ACTIVATE nor STATE and the caller has to answer it.
// ACTIVATE only counts up "activations"; a missing count starts at 0.
std::optional<HandlerAnswer> answerServiceSwitch(Record& settings, const std::string& verb, const std::string& word)
{
    if (sameWord(verb, "ACTIVATE")) {
        settings.set("activations", std::to_string(std::stoi(settings.get("activations", "0")) + 1));
        return done();
    }
    if (!sameWord(verb, "STATE"))
        return std::nullopt;
    const std::optional<std::string> value = onOffWord(word);
    if (!value)
        return refused(kCodeBadValue, "Invalid state " + word);
    settings.set("state", *value);
    return done();
}

} // namespace appliance
