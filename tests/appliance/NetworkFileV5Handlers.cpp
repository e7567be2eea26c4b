// The "network" configuration file of an appliance of command version 1,
// kept whole in the store's "networkfile" area as one record "[file]" with
// one "line" per line of the file: "CONFIG DOWNLOAD network" answers it as
// sections and "CONFIG UPLOAD network" replaces it with the uploaded text.
// Without that record the later forms (NetworkHandlers.cpp) answer.

#include "tests/appliance/Handlers.h"

#include <sstream>

namespace appliance {

std::optional<HandlerAnswer> answerNetworkFileV5Command(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (request.commandVersion() != 1 || c.head().size() != 3 || !sameWord(c.head()[0], "CONFIG") ||
        !sameWord(c.head()[2], "network"))
        return std::nullopt;
    const bool download = sameWord(c.head()[1], "DOWNLOAD");
    if (!download && !sameWord(c.head()[1], "UPLOAD"))
        return std::nullopt;
    Area& area = store.area("networkfile");
    if (area.empty() || area.front().header != std::vector<std::string>{"file"})
        return std::nullopt;
    if (download) {
        AnswerLines lines = withBody(101, "Begin", area.front().all("line"));
        lines[0] += " format=\"section\"";
        return lines;
    }
    if (!request.holdsModify)
        return needsModify();
    return UploadAnswer{[](Store& target, const std::string& text) {
        Record& file = target.area("networkfile").front();
        file.fields.clear();
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            file.add("line", line);
        }
        return done();
    }};
}

} // namespace appliance
