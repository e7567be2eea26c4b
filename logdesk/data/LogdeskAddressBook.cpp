#include "logdesk/data/LogdeskAddressBook.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "compo/ZelMessageDlg.h"
#include "logdesk/data/LogdeskConfiguration.h"

namespace {

constexpr int kNoFirewallLimit = -1;
constexpr int kTooRecentMessage = 1233;
constexpr int kCorruptedMessage = 1369;
constexpr const char* kLocalAddress = "127.0.0.1";
constexpr const char* kLocalLogin = "logdesk";

} // namespace

TLogdeskAddressBook::TLogdeskAddressBook(const TPath& location)
    : TAddressBookV2Ckp(false, location),
      location_(location.empty() ? GetDefaultFileName() : location),
      lastStatus_(psNotLoaded)
{
}

bool TLogdeskAddressBook::FileExists() const
{
    return SafeFileExists(location_);
}

bool TLogdeskAddressBook::Open(const std::string& passPhrase, bool warnings)
{
    lastStatus_ = ReadProjectFile(location_, passPhrase, kNoFirewallLimit);
    if (warnings && lastStatus_ == psTooRecent)
        ZelShowMessage(GlobalTranslationContainer().GetMessage(kTooRecentMessage), kMessageError);
    if (warnings && lastStatus_ == psCorrupted)
        ZelShowMessage(GlobalTranslationContainer().GetMessage(kCorruptedMessage) + "\r\n" + PathToAnsi(location_), kMessageError);
    if (lastStatus_ != psLoaded)
        return false;
    CurrentFileName = location_;
    CurrentPassPhrase = passPhrase;
    CurrentEncrypted = !passPhrase.empty();
    return true;
}

bool TLogdeskAddressBook::HasSupportedVersion() const
{
    return lastStatus_ != psTooRecent;
}

bool TLogdeskAddressBook::PassPhraseRefused() const
{
    return lastStatus_ == psBadPassword;
}

bool TLogdeskAddressBook::SaveWith(const std::string& passPhrase)
{
    if (!SaveToProjectFile(location_, passPhrase))
        return false;
    CurrentFileName = location_;
    CurrentPassPhrase = passPhrase;
    CurrentEncrypted = !passPhrase.empty();
    return true;
}

void TLogdeskAddressBook::AddDefaultEntries(const TLogdeskConfiguration& configuration)
{
    for (const TLocalEntryKind kind : {TLocalEntryKind::Collector, TLocalEntryKind::Database, TLocalEntryKind::Autoreport}) {
        const auto category = static_cast<TABItemCategory>(kind);
        if (CountOfType(category) > 0)
            continue;
        TABItem* entry = AddItem(category);
        entry->SetText(abfName, "Local " + std::string(ABItemTypeNames[category]));
        entry->SetText(abfAddress, kLocalAddress);
        entry->SetText(abfLogin, kLocalLogin);
        entry->SetText(abfPassword, configuration.GetDefaultEntryPassword(kind));
        if (kind == TLocalEntryKind::Collector)
            entry->SetInteger(abfPort, TLogdeskConfiguration::DefaultCollectorPort);
    }
}
