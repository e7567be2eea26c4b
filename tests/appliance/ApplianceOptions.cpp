/*
 * Answers two fixed commands from the configured options and leaves other lines without an answer,
 * comparing the whole line without regard to case, so a line with an extra word or blank is not
 * taken.
 */
#include "tests/appliance/ApplianceOptions.h"

#include <strings.h>

namespace appliance {

std::optional<AnswerLines> answerOptionCommand(const Config& config, const std::string& line)
{
    const Options& options = config.options;
    if (strcasecmp(line.c_str(), "SYSTEM OPTION") == 0)
        return withBody(101, "Begin",
                        {"[Flags]", "HAState=" + std::to_string(options.haState),
                         std::string("Pvm=") + (options.pvm ? "1" : "0"),
                         std::string("FtpProxy=") + (options.ftpProxy ? "1" : "0"),
                         std::string("Logs=") + (options.logs ? "1" : "0")});
    if (strcasecmp(line.c_str(), "SYSTEM LOGDISK LIST") == 0) {
        std::vector<std::string> disks;
        // Device letters start again after z, so the disk at index 26 is sda once more.
        for (int i = 0; i < options.logDisks; ++i)
            disks.push_back("disk=internal dev=sd" + std::string(1, char('a' + i % 26)) +
                            " size=64000000000 formated=yes");
        return withBody(101, "Begin", disks);
    }
    return std::nullopt;
}

} // namespace appliance
