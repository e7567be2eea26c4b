#pragma once

// The command builder of slots: lists, downloads, uploads, activates and
// removes the slots of a rule kind, and keeps their weekly programs.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/OSlot.h"

#include <functional>
#include <string>

class TSlotCmd : public TCommandDomain {
public:
    static constexpr int32_t kDomain = 7;
    static constexpr int32_t kUploadIndex = 0, kActivateIndex = 1;

    TSlotCmd(TFirewallSession* session, TSlotScope defaultScope);

    int32_t GetDomain() const override { return kDomain; }
    TSlotScope DefaultScope() const { return defaultScope_; }

    bool DownloadSlot(const std::string& type, int32_t number, TStringList& strings);
    bool DownloadSlotByKind(TSlotKind kind, int32_t number, TSlotScope scope, TStringList& strings);
    bool ListSlots(TSlotConfig& config, TSlotKind kind, TSlotScope scope);
    void DecodeSlotList(const TStringList& answer, TSlotConfig& config) const;
    // The result is the list command's; name and comment change only when the slot is listed.
    bool GetSlotInfo(int32_t number, TSlotKind kind, TSlotScope scope, std::string& name, std::string& comment);

    bool ActivateSlot(const std::string& type, int32_t number);
    bool ActivateSlotByKind(TSlotKind kind, int32_t number, TSlotScope scope);
    bool DeactivateSlot(const std::string& type);
    bool DeactivateSlotByKind(TSlotKind kind, TSlotScope scope);
    bool ActivateSlotAsync(TSlotKind kind, int32_t number, TSlotScope scope, TAnswerHandler onAnswer);
    bool ReactivateSlot(TSlotKind kind, TSlotScope scope);
    bool RemoveSlot(const std::string& type, int32_t number);
    bool RemoveSlotByKind(TSlotKind kind, int32_t number, TSlotScope scope);

    // Sends the slot text as the upload (its lines ending in a line feed
    // alone) and, when asked, activates the slot afterwards.
    bool UploadSlot(const std::string& type, int32_t number, const std::string& name, const std::string& comment,
        const TStringList* slotText, bool activate);
    bool UploadSlotByKind(TSlotKind kind, int32_t number, TSlotScope scope, const std::string& name,
        const std::string& comment, const TStringList* slotText, bool activate);
    // Queues the upload; true when it was queued.
    bool UploadSlotAsync(TSlotKind kind, int32_t number, TSlotScope scope, const TStringList& slotText,
        const std::string& name, const std::string& comment, TAnswerHandler onAnswer);

    // Weekly programs.
    bool ListPrograms(TSlotKind kind, TSlotScope scope, TStringList& answer);
    bool ActivatePrograms();
    bool GetProgramState(TSlotKind kind, TSlotScope scope, bool& state);
    bool SetProgramState(bool state, TSlotKind kind, TSlotScope scope);
    bool AddProgram(TSlotKind kind, int32_t number, TSlotScope scope, const std::string& schedule);
    bool ClearPrograms(TSlotKind kind, int32_t number, TSlotScope scope);

    // The command lines, as sent.
    std::string ActivateCommand(const std::string& type, int32_t number) const;
    // Throws ECommandValueError for a name or comment that cannot stand in a command line.
    std::string UploadCommand(const std::string& type, int32_t number, const std::string& name,
        const std::string& comment, bool slotModuleForm) const;

private:
    TCommandVersion Version() const;
    std::string TypeName(TSlotKind kind, TSlotScope scope) const;
    void ShowWaitText(const char* text, const std::string& type);
    // A type word and a slot number that a command can carry; nothing is sent otherwise.
    bool UsableTarget(const std::string& type, int32_t number);

    TSlotScope defaultScope_;
};

// The text of a slot, handed to decode: a copy of the given one, or
// downloaded with a builder of local default scope (the slot's name and
// comment then read from the slot list). False when no text came; nothing is
// decoded then.
bool LoadSlotText(TFirewallSession* session, TSlotKind kind, int32_t number, TSlotScope scope,
    const TStringList* givenText, std::string& comment, std::string& name,
    const std::function<void(TStringList)>& decode);

// Uploads text as slot number of the kind (not activated) with a builder of
// local default scope; with a wait text the session's wait window shows it
// meanwhile. False when the upload failed (shown by the command layer).
bool UploadSlotText(TFirewallSession* session, TSlotKind kind, int32_t number, TSlotScope scope,
    const std::string& name, const std::string& comment, const TStringList& text, const std::string& waitText);
