#pragma once

// What the log grid's row commands make of a row: its WELF text for the
// clipboard, the web address of its destination and the address that
// submits the destination's URL category.

#include "commonlib/FileSystemName.h"

#include <QDateTime>
#include <QUrl>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// "<field> = <value>\r\n" for each field in order whose value is not empty.
std::string RowAsWelf(const std::vector<std::string>& fields,
                      const std::function<std::string(std::string_view field)>& value);

// The destination name as an address: "http://" in front unless it begins
// with "http"; only an http or https address with a host, else empty (log
// text never reaches another kind of opener).
QUrl DestinationUrl(std::string_view destination);

// base + "?url=" + the base64 of the destination followed by the argument,
// percent-encoded; empty when base is no http or https address.
QUrl CategorySubmissionUrl(std::string_view base, std::string_view destination, std::string_view argument);

// The name proposed for the packet of a row: "<appliance>_<yyyy-mm-dd>_<hh-nn-ss>_.dump"
// from the appliance (8-bit text) and the time the row was recorded at;
// characters that no file name may hold become "_".
TPath PacketFileName(std::string_view appliance, const QDateTime& recordedAt);
