// The configuration files of an appliance of command version 1 that the
// store keeps whole ("network", "object"): each in the area "<file>file" as
// one record "[file]" with one "line" per line of the file. "CONFIG DOWNLOAD
// <file>" answers it as sections and "CONFIG UPLOAD <file>" (with the modify
// right) replaces it with the uploaded text. Without that record the later
// forms (NetworkHandlers.cpp) or the fixtures answer.

#include "tests/appliance/Handlers.h"

#include <sstream>

namespace appliance {

std::optional<HandlerAnswer> answerNetworkFileV5Command(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (request.commandVersion() != 1 || c.head().size() != 3 || !sameWord(c.head()[0], "CONFIG"))
        return std::nullopt;
    std::string areaName;
    for (const char* file : {"network", "object"})
        if (sameWord(c.head()[2], file))
            areaName = std::string(file) + "file";
    const bool download = sameWord(c.head()[1], "DOWNLOAD");
    if (areaName.empty() || (!download && !sameWord(c.head()[1], "UPLOAD")))
        return std::nullopt;
    Area& area = store.area(areaName);
    if (area.empty() || area.front().header != std::vector<std::string>{"file"})
        return std::nullopt;
    if (download) {
        AnswerLines lines = withBody(101, "Begin", area.front().all("line"));
        lines[0] += " format=\"section\"";
        return lines;
    }
    if (!request.holdsModify)
        return needsModify();
    return UploadAnswer{[areaName](Store& target, const std::string& text) {
        Record& file = target.area(areaName).front();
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
