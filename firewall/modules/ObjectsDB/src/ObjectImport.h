#pragma once

// Importing an object file into the appliance of a session: each line of a
// chosen kind becomes an object created with its own command; host groups
// are created first and get their members in a second pass, so that a group
// may name objects further down the file. Bad lines are reported with their
// number and the reason, and never sent.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TFirewallSession;

// In the order of the wizard's kind boxes.
enum TImportKind : uint8_t {
    ikUser,
    ikUserGroup,
    ikHost,
    ikNetwork,
    ikGroup,
    ikServiceGroup,
    ikProtocol,
    ikRange,
    ikService,
    ikCount
};

// A column of a kind's rows: its label, default position, and whether a row
// needs it (positions 1 to 100, else 0 to 100, 0 meaning not read).
struct TImportField {
    std::string_view Label;
    int Default;
    bool Required;
};

// The kind word of the rows ("User", "UserGroup", "Host", ...).
std::string_view ImportKindWord(TImportKind kind);
std::span<const TImportField> ImportFields(TImportKind kind);
std::vector<int> DefaultPositions(TImportKind kind);
// The group kinds: their last two fields are the first and the last member.
bool IsGroupImportKind(TImportKind kind);
// The kind a line begins with (without regard to case, "Group" before
// "UserGroup" and "ServiceGroup" before "User" ...); none for a line that
// begins with anything else, blanks included.
std::optional<TImportKind> LineKind(std::string_view line);

// The positions of a kind may be used: no two fields share a non-zero
// position, and a group kind's last member is 0 or not before its first
// (a smaller one is set to 0 and the check fails).
bool CheckPositions(TImportKind kind, std::vector<int>& positions);
// A row of the kind as the positions read it ("Host,Host Name,IP Address,x,...");
// with html the kind word in bold. Empty when two fields share a position.
std::string ExampleLine(TImportKind kind, const std::vector<int>& positions, char separator, bool html);

struct TImportSettings {
    char Separator = ',';
    char CommentChar = ';'; // 0: no comment lines
    std::array<bool, ikCount> Kinds{};
    std::array<std::vector<int>, ikCount> Positions;
    TImportSettings();
};

// A line that failed: its number in the file (from 1), its text, why.
struct TImportError {
    int Line;
    std::string Text;
    std::string Reason;
};

struct TImportReport {
    std::vector<TImportError> Errors;
    // The objects created (and host groups completed), in order.
    std::vector<std::string> Created;
    bool Cancelled = false;
};

// Reads the lines (the file's, in order) and creates their objects on the
// session's appliance, with the session's wait window showing the line
// being imported; its Cancel stops between two objects.
TImportReport ImportObjects(TFirewallSession* session, const TImportSettings& settings,
                            const std::vector<std::string>& lines);
