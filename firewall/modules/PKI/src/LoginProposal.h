#pragma once

// The login proposed for a user request without one, from a format such as
// "%f1%l": %F and %f stand for the first name in upper and lower case, %L
// and %l for the last name, each optionally followed by how many of its
// characters to keep; other characters are copied. The names are made safe
// for a login first ("@" not kept).

#include <string>
#include <string_view>

std::string FormatLoginProposal(std::string_view format, std::string_view lastName, std::string_view firstName);
