// A module library with every listed export but urlmod's optional ones. The
// exports the host program calls have their binding's signature and record
// their arguments; the others record only their call.

#include "tests/modbind/fakes/FakeExportNames.h"
#include "tests/modbind/fakes/FakeRecord.h"

#include "commonlib/StringList.h"

#include <cstdint>

// Prints one line per call through FakeRecord and, where the export returns a value, answers with
// a fixed one, so a test can compare the host's output with known text. Session and object
// pointers are recorded as 1 or 0 for given or null, never followed, which is why forward
// declarations are enough for them; the plugin exports do write through their string list. No
// state is kept between calls, so the order of calls shows in the output alone.
class QCoreApplication;
class QObject;
struct QMetaObject;
class TFirewallSession;
class TFWObjectConfig;
class TFWObjectV2Select;
class TGlobalTranslationContainer;
class TStringList;
class TTranslatorRepository;
struct TTranslationHolder;

// The C linkage leaves the symbol name unmangled, so dlsym finds it under the plain name, and
// #name prints that same spelling.
#define FAKE_PLAIN(name)                                                                                               \
    extern "C" void name()                                                                                             \
    {                                                                                                                  \
        FakeRecord(#name);                                                                                             \
    }
// Defines one function for each name of the list. A name defined in full below must stay out of
// the list: two C functions of one name with different parameters do not compile.
FAKE_PLAIN_EXPORTS(FAKE_PLAIN)

extern "C" void InitModule(TTranslatorRepository* repository, TTranslationHolder* translations,
    QCoreApplication* application, bool loadObjectsDB, bool flag1, bool flag2, QObject* screen,
    const QMetaObject* hintWindowClass, TGlobalTranslationContainer* messageTable)
{
    // Two of the fields cover a pair of pointers and show 1 only when both are given. The flags
    // are two digits side by side: flag1 true and flag2 false gives "flags=10".
    FakeRecord(std::string("InitModule objectsdb=") + (loadObjectsDB ? "1" : "0")
        + " table=" + (messageTable ? "1" : "0") + " repository=" + (repository && translations ? "1" : "0")
        + " application=" + (application ? "1" : "0") + " flags=" + (flag1 ? "1" : "0") + (flag2 ? "1" : "0")
        + " screen=" + (screen && hintWindowClass ? "1" : "0"));
}

extern "C" bool ObjectDBEditor(TFirewallSession* session)
{
    FakeRecord(std::string("ObjectDBEditor session=") + (session ? "1" : "0"));
    return true;
}

extern "C" bool ObjectSelect(TFirewallSession* session, TFWObjectV2Select* request)
{
    FakeRecord(std::string("ObjectSelect session=") + (session ? "1" : "0") + " request=" + (request ? "1" : "0"));
    return true;
}

extern "C" bool ConfigCalendars(TFirewallSession*)
{
    FakeRecord("ConfigCalendars");
    return true;
}

extern "C" int32_t ObjectEditV5(TFirewallSession*, uint8_t option1, uint8_t option2, bool p1, bool p2, bool p3, bool p4,
    bool p5, bool p6, bool p7, bool p8, bool p9, bool p10, bool p11, bool p12)
{
    // Each bool counts as 0 or 1, so the sum tells how many pages are on, from 0 to 12, but not
    // which ones. The host's objectsdb scenario turns on all twelve: "pages=12".
    const int pages = p1 + p2 + p3 + p4 + p5 + p6 + p7 + p8 + p9 + p10 + p11 + p12;
    FakeRecord("ObjectEditV5 options=" + std::to_string(option1) + "," + std::to_string(option2)
        + " pages=" + std::to_string(pages));
    // A value other than 0 and 1 shows whether the number arrives whole: turned into a bool on the
    // way, it would print as 1.
    return 2;
}

// Leaves its arguments alone, since the objectsdb scenario passes null for both the configuration
// and the list.
extern "C" void DecodeObjectsV5(TFirewallSession*, TFWObjectConfig*, TStringList*, bool)
{
    FakeRecord("DecodeObjectsV5");
}

extern "C" bool PKIRequestRemoveIfExists(TFirewallSession* session, const std::string& text)
{
    FakeRecord(std::string("PKIRequestRemoveIfExists session=") + (session ? "1" : "0") + " text=" + text);
    return true;
}

// The directory, certificate authority and mail service questions: each
// records its call and answers yes (the directory's reason is "fake reason").
extern "C" bool Check(TFirewallSession* session, bool showMessage)
{
    FakeRecord(std::string("Check session=") + (session ? "1" : "0") + " show=" + (showMessage ? "1" : "0"));
    return true;
}

extern "C" bool CheckEx(TFirewallSession* session, std::string& message, bool showMessage, bool noWaitWindow)
{
    FakeRecord(std::string("CheckEx session=") + (session ? "1" : "0") + " show=" + (showMessage ? "1" : "0")
        + " nowait=" + (noWaitWindow ? "1" : "0"));
    // Replaces whatever the caller's string held, whether or not a message was to be shown.
    message = "fake reason";
    return true;
}

extern "C" bool LDAPInitialized(TFirewallSession* session)
{
    FakeRecord(std::string("LDAPInitialized session=") + (session ? "1" : "0"));
    return true;
}

extern "C" bool State(TFirewallSession* session, bool& active)
{
    FakeRecord(std::string("State session=") + (session ? "1" : "0"));
    // The answer has two parts: the return value and the state in active. The identity scenario
    // starts its variable at false, so a 1 printed there was set during the call.
    active = true;
    return true;
}

extern "C" bool PKIInitialized(TFirewallSession* session)
{
    FakeRecord(std::string("PKIInitialized session=") + (session ? "1" : "0"));
    return true;
}

extern "C" bool LogSMTPServerState(TFirewallSession* session, bool& active)
{
    FakeRecord(std::string("LogSMTPServerState session=") + (session ? "1" : "0"));
    active = true;
    return true;
}

// The plugin lists: they add names; the whole list answers true, the protocol's false.
extern "C" bool PluginList(TFirewallSession* session, TStringList* list)
{
    FakeRecord(std::string("PluginList session=") + (session ? "1" : "0"));
    // Adds to the caller's list without emptying it first, so earlier entries remain. The list
    // must not be null.
    list->Add("http");
    list->Add("ftp");
    return true;
}

extern "C" bool PluginListByProtocol(TFirewallSession* session, TStringList* list, const std::string& protocol)
{
    FakeRecord(std::string("PluginListByProtocol session=") + (session ? "1" : "0") + " protocol=" + protocol);
    list->Add("dns");
    // Answers false although a name was added, so the host's output shows both what becomes of the
    // refusal and what becomes of the list.
    return false;
}

extern "C" bool EditSlot()
{
    FakeRecord("EditSlot");
    return true;
}

extern "C" bool DeactivationAllowed()
{
    FakeRecord("DeactivationAllowed");
    return true;
}
