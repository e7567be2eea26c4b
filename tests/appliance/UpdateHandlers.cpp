// The firmware update in the store's "update" area: "SYSTEM UPDATE UPLOAD"
// takes the file (kept as record "[upload]": size and SHA-1; the bytes are
// among the emulator's uploads); "SYSTEM UPDATE ACTIVATE" answers 00102700
// (the appliance reboots) or, in a pair whose passive peer holds the update
// token, 00103600 (the peer reboots). "CONFIG HA PASSIVEUPDATE state=1|0"
// moves the token (record "[passiveupdate]"); "HA INFO PEER" reports the
// configured peer's serial, versions and role in the pair. Without a pair both HA commands
// are left to the fixtures.

#include "tests/appliance/Handlers.h"
#include "tests/support/TestPki.h"

namespace appliance {

namespace {

Record& record(Area& area, const std::string& name)
{
    for (Record& r : area)
        if (r.header.size() == 1 && r.header[0] == name)
            return r;
    area.push_back(Record{{name}, {}});
    return area.back();
}

} // namespace

std::optional<HandlerAnswer> answerUpdateCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    Area& area = store.area("update");
    const auto& peer = request.config.haPeer;
    if (c.startsWith({"SYSTEM", "UPDATE", "UPLOAD"})) {
        if (!request.holdsModify)
            return needsModify();
        return UploadAnswer{[](Store& s, const std::string& content) {
            Record& upload = record(s.area("update"), "upload");
            upload.set("size", std::to_string(content.size()));
            upload.set("sha1", sctest::sha1Hex(content));
            return done();
        }};
    }
    if (c.startsWith({"SYSTEM", "UPDATE", "ACTIVATE"})) {
        if (!request.holdsModify)
            return needsModify();
        if (!record(area, "upload").has("size"))
            return refused(kCodeError, "No update file");
        if (peer && record(area, "passiveupdate").get("state") == "1")
            return singleLine(100, "00103600", "Rebooting peer firewall");
        return singleLine(100, "00102700", "Rebooting firewall");
    }
    if (!peer)
        return std::nullopt;
    if (c.startsWith({"CONFIG", "HA", "PASSIVEUPDATE"})) {
        const std::string state = c.value("state");
        if (state != "0" && state != "1")
            return refused(kCodeBadValue, "state must be 0 or 1");
        record(area, "passiveupdate").set("state", state);
        return done();
    }
    if (c.startsWith({"HA", "INFO", "PEER"})) {
        std::vector<std::pair<std::string, std::string>> info{{"Serial", peer->serial},
                                                              {"Firmware", peer->firmware},
                                                              {"OtherPartitionFirmware", peer->otherFirmware},
                                                              {"Link", "Up"}};
        if (peer->role != 0)
            info.emplace_back("Role", std::to_string(peer->role));
        return withBody(101, "Begin", resultSection(info));
    }
    return std::nullopt;
}

} // namespace appliance
