/*
 * Edits static and pre-shared keys against an emulated appliance and checks both the lines it
 * receives and the keys it then holds. With command version 1 the whole key file is downloaded,
 * changed in memory, uploaded and activated; with version 7 each removal or addition is a command
 * of its own. In both forms a list is loaded, edited and handed to SendChanges, which works from a
 * reference of what was loaded. The static command keeps that reference itself, while the caller
 * passes it for pre-shared keys.
 */
#include "firewall/modules/Vpn/src/VpnKeys.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <gmock/gmock.h>
#include <functional>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The appliance's key file: both key sections between sections the key
// commands never touch, with comments and blank lines.
constexpr const char* kKeys = R"(
[keyfile]
line=# keys of the appliance
line=[Global]
line=Version=3	# layout
line=
line=[Static_vpn]
line=S1_T1_P1_AUTH=0x00112233445566778899aabbccddeeff
line=S1_T1_P1_ENC=0xffeeddccbbaa99887766554433221100
line=old_key=0x0a0b
line=
line=[PSK]
line=paris=fqdn,paris.example.com,0x70617373
line=lyon=user_fqdn,vpn@lyon.example.com,0X6c796f6e
line=nantes=address,192.0.2.7,0x6e616e746573
line=
line=[Peers]
line=remote=192.0.2.1
)";

// Runs an appliance that holds the key file above and keeps a position in the received lines, so
// that a test can look at the traffic of one step at a time.
class VpnKeysTest : public sessiontest::ApplianceSessionTest {
protected:
    void Start(int version, const std::vector<appliance::Fault>& faults = {})
    {
        StartApplianceWithAreas(version, {{"keys.txt", kKeys}}, [&](appliance::Config& c) { c.faults = faults; });
        session->EnableErrorMessages(true); // as the session pool leaves a session
        // Taken last, so the lines exchanged while the session opens stay out of the first
        // comparison.
        mark = Received().size();
    }
    // A call also moves the position on. In the first test it returns the download, and the next
    // call returns just the upload and the activation.
    std::vector<std::string> Since() { return ReceivedSince(mark); }
    // The key file as the appliance now holds it.
    std::string KeyFileText()
    {
        TSections file;
        EXPECT_TRUE(session->ConfigDownload("key", &file, 1));
        // Passes over the download made here, which would otherwise show up in the next comparison
        // of traffic.
        mark = Received().size();
        return file.Text();
    }
    // Puts a list on one line in its own order, so a comparison also catches a key that moved.
    // Keys appear as held in memory, without the 0x of the file.
    static std::string Listed(const TStaticKeyConfig& keys)
    {
        std::string text;
        for (int i = 0; i < keys.Count(); ++i)
            text += keys.Items(i).Name + "=" + keys.Items(i).Key + ";";
        return text;
    }
    static std::string Listed(const TPSKConfig& keys)
    {
        std::string text;
        for (int i = 0; i < keys.Count(); ++i) {
            const TPSK& k = keys.Items(i);
            text += k.Name + "=" + std::string(IdentityTypeName(k.IdType)) + "," + k.Identity + "," + k.Key + ";";
        }
        return text;
    }
    size_t mark = 0;
};

// The sections around the keys must come back character for character, including the comment, the
// tab before "# layout" and the blank line.
const char* kUntouchedHead = "# keys of the appliance\r\n[Global]\r\nVersion=3\t# layout\r\n\r\n";
const char* kUntouchedTail = "[Peers]\r\nremote=192.0.2.1\r\n";

TEST_F(VpnKeysTest, KeyFileIsEditedInPlaceAndActivated)
{
    Start(1);
    TStaticKeyCmd statics(session.get());
    TStaticKeyConfig keys;
    ASSERT_TRUE(statics.Load(keys));
    EXPECT_EQ(Listed(keys), "S1_T1_P1_AUTH=00112233445566778899aabbccddeeff;S1_T1_P1_ENC=ffeeddccbbaa99887766554433221100;"
                            "old_key=0a0b;");
    // Loading also fills the command's own reference, so the caller's list can be edited freely
    // without losing the state to compare with.
    EXPECT_EQ(Listed(statics.Reference()), Listed(keys));
    keys.Delete("old_key");
    keys.Add("S1_T1_P1_ENC", "0102");
    keys.Add("S1_T2_P1_AUTH", "abcd");
    // Deleting and adding change the list in memory; the appliance has seen nothing but the
    // download.
    EXPECT_THAT(Since(), ElementsAre("CONFIG DOWNLOAD key"));
    ASSERT_TRUE(statics.SendChanges(keys));
    EXPECT_THAT(Since(), ElementsAre("CONFIG UPLOAD key", "CONFIG ACTIVATE key"));
    // A changed key keeps its line, a new one goes to the end of its section before the blank
    // line, and the other lines are not rewritten: lyon still has its 0X in capitals.
    EXPECT_EQ(KeyFileText(), std::string(kUntouchedHead) +
                                 "[Static_vpn]\r\nS1_T1_P1_AUTH=0x00112233445566778899aabbccddeeff\r\n"
                                 "S1_T1_P1_ENC=0x0102\r\nS1_T2_P1_AUTH=0xabcd\r\n\r\n"
                                 "[PSK]\r\nparis=fqdn,paris.example.com,0x70617373\r\n"
                                 "lyon=user_fqdn,vpn@lyon.example.com,0X6c796f6e\r\n"
                                 "nantes=address,192.0.2.7,0x6e616e746573\r\n\r\n" +
                                 kUntouchedTail);

    TPSKCmd psks(session.get());
    TPSKConfig shared;
    ASSERT_TRUE(psks.Load(shared));
    EXPECT_EQ(Listed(shared), "paris=fqdn,paris.example.com,70617373;lyon=user_fqdn,vpn@lyon.example.com,6c796f6e;"
                              "nantes=address,192.0.2.7,6e616e746573;");
    TPSKConfig reference;
    // The copy has to be made before the edits, because SendChanges takes this reference from the
    // caller.
    reference.Assign(shared);
    // Names of pre-shared keys ignore case: LYON finds lyon, and adding Paris replaces paris where
    // it stands instead of making a second entry.
    shared.Remove(shared.Find("LYON"));
    shared.Add("Paris", address, "192.0.2.9", "0x01");
    ASSERT_TRUE(psks.SendChanges(shared, reference));
    const std::string text = KeyFileText();
    EXPECT_THAT(text, HasSubstr("[PSK]\r\nParis=address,192.0.2.9,0x01\r\nnantes=address,192.0.2.7,0x6e616e746573\r\n"
                                "\r\n[Peers]"));
    EXPECT_THAT(text, HasSubstr("S1_T2_P1_AUTH=0xabcd")) << "the static keys sent before stay";

    // The static command's image still holds the old pre-shared keys until refreshed.
    keys.Add("S1_T3_P1_AUTH", "ee");
    ASSERT_TRUE(statics.RefreshPSKSection());
    ASSERT_TRUE(statics.SendChanges(keys));
    // Refreshing takes over the appliance's present section, so the upload of the whole file does
    // not bring lyon back.
    EXPECT_THAT(KeyFileText(), HasSubstr("[PSK]\r\nParis=address,192.0.2.9,0x01\r\nnantes="));
}

TEST_F(VpnKeysTest, KeyFileIsNeverSentUnreadAndAFailedUploadFails)
{
    // The download gets no answer, so neither command ever holds the file. An upload would then
    // consist of the edited keys alone and wipe out the rest.
    Start(1, {{"CONFIG DOWNLOAD key", appliance::FaultKind::Drop, 0}});
    TStaticKeyCmd statics(session.get());
    TStaticKeyConfig keys;
    EXPECT_FALSE(statics.Load(keys));
    keys.Add("S1_T1_P1_AUTH", "00");
    // Clears what the failed load has shown, which leaves one message for each of the two refused
    // sendings.
    ui.messages.clear();
    EXPECT_FALSE(statics.SendChanges(keys));
    TPSKCmd psks(session.get());
    TPSKConfig edited, reference;
    EXPECT_FALSE(psks.SendChanges(edited, reference));
    for (const std::string& line : Received())
        EXPECT_NE(line.rfind("CONFIG UPLOAD", 0), 0u) << line;
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_THAT(ui.messages[0].text, HasSubstr("would replace every key"));

    TearDown();
    Start(1, {{"CONFIG UPLOAD key", appliance::FaultKind::Drop, 0}});
    TStaticKeyCmd refused(session.get());
    ASSERT_TRUE(refused.Load(keys));
    EXPECT_FALSE(refused.SendChanges(keys)) << "the upload's answer is the result";
    // Activation follows an upload that succeeded; after a failed one it must not be sent.
    for (const std::string& line : Received())
        EXPECT_NE(line, "CONFIG ACTIVATE key");
}

TEST_F(VpnKeysTest, KeyCommandsRemoveLastToFirstThenAdd)
{
    Start(7);
    TPSKCmd psks(session.get());
    TPSKConfig reference, edited;
    ASSERT_TRUE(psks.Load(reference));
    EXPECT_THAT(Since(), ElementsAre("CONFIG KEY LIST type=psk"));
    // Three kinds of change are prepared: two keys removed, one renamed in case only and one
    // added. The removals go out from the end of the list, nantes before paris, and the additions
    // follow in list order.
    edited.Assign(reference);
    edited.Remove(edited.Find("paris"));
    edited.Remove(edited.Find("nantes"));
    edited.Add("LYON", user_fqdn, "vpn@lyon.example.com", "6c796f6e");   // case only: one ADD
    edited.Add("bordeaux", fqdn, "bdx.example.com", "0xbeef");
    ASSERT_TRUE(psks.SendChanges(edited, reference));
    EXPECT_THAT(Since(), ElementsAre("CONFIG KEY REMOVE type=psk name=\"nantes\"",
                                     "CONFIG KEY REMOVE type=psk name=\"paris\"",
                                     "CONFIG KEY ADD type=psk name=\"LYON\" user_fqdn=\"vpn@lyon.example.com\" psk=0x6c796f6e",
                                     "CONFIG KEY ADD type=psk name=\"bordeaux\" fqdn=\"bdx.example.com\" psk=0xbeef"));
    // The reference loses the removed keys as the appliance accepts them but does not gain the
    // added ones, so a fresh load is needed to see LYON and bordeaux.
    EXPECT_EQ(Listed(reference), "lyon=user_fqdn,vpn@lyon.example.com,6c796f6e;");
    TPSKConfig again;
    ASSERT_TRUE(psks.Load(again));
    EXPECT_EQ(Listed(again), "LYON=user_fqdn,vpn@lyon.example.com,6c796f6e;bordeaux=fqdn,bdx.example.com,beef;");

    TStaticKeyCmd statics(session.get());
    TStaticKeyConfig keys;
    ASSERT_TRUE(statics.Load(keys));
    keys.Delete("S1_T1_P1_ENC");
    // A changed value needs no removal first: an ADD under the same name replaces the key, as the
    // list read back below shows.
    keys.Add("old_key", "0c0d");
    mark = Received().size();
    ASSERT_TRUE(statics.SendChanges(keys));
    EXPECT_THAT(Since(), ElementsAre("CONFIG KEY REMOVE type=static name=S1_T1_P1_ENC",
                                     "CONFIG KEY ADD type=static name=old_key key=0x0c0d"));
    TStaticKeyConfig listed;
    ASSERT_TRUE(statics.LoadKeys(listed));
    EXPECT_EQ(Listed(listed), "S1_T1_P1_AUTH=00112233445566778899aabbccddeeff;old_key=0c0d;");
}

TEST_F(VpnKeysTest, FailuresStopTheSendingAndAreShown)
{
    Start(7);
    TPSKCmd psks(session.get());
    TPSKConfig reference, edited;
    ASSERT_TRUE(psks.Load(reference));
    // Another administrator removes lyon meanwhile: its removal is refused.
    ASSERT_TRUE(session->SendCommand("CONFIG KEY REMOVE type=psk name=\"lyon\"", nullptr, 1, 0, 1));
    edited.Add("paris", fqdn, "paris.example.com", "70617373");
    edited.Add("new", fqdn, "n.example.com", "01");
    mark = Received().size();
    // Going from the end, nantes is removed and lyon is refused. Sending stops there, so the key
    // "new" is never added.
    EXPECT_FALSE(psks.SendChanges(edited, reference));
    EXPECT_THAT(Since(), ElementsAre("CONFIG KEY REMOVE type=psk name=\"nantes\"",
                                     "CONFIG KEY REMOVE type=psk name=\"lyon\""));
    // Only nantes, whose removal went through, has left the reference; lyon stays because its
    // removal failed.
    EXPECT_EQ(Listed(reference), "paris=fqdn,paris.example.com,70617373;lyon=user_fqdn,vpn@lyon.example.com,6c796f6e;");

    // An ADD the appliance refuses is shown with its text and ends the sending.
    TPSKConfig fresh, bad;
    ASSERT_TRUE(psks.Load(fresh));
    bad.Assign(fresh);
    bad.Add("two words", fqdn, "x.example.com", "01");
    // Comes after the key that is refused and must not reach the appliance.
    bad.Add("after", fqdn, "y.example.com", "02");
    ui.messages.clear();
    ui.boxes.clear();
    mark = Received().size();
    EXPECT_FALSE(psks.SendChanges(bad, fresh));
    EXPECT_THAT(Since(), ElementsAre("CONFIG KEY ADD type=psk name=\"two words\" fqdn=\"x.example.com\" psk=0x01"));
    // A refusal may arrive as a message or as a box, so both are gathered and together must hold
    // exactly one text. Both are then emptied for the next call.
    const auto shownOnce = [&](const char* refusal) {
        std::vector<std::string> shown;
        for (const auto& m : ui.messages)
            shown.push_back(m.text);
        for (const auto& b : ui.boxes)
            shown.push_back(b.text);
        ASSERT_EQ(shown.size(), 1u) << refusal;
        EXPECT_THAT(shown[0], HasSubstr(refusal));
        ui.messages.clear();
        ui.boxes.clear();
    };
    shownOnce("Invalid pre-shared key name");
    // A key added alone shows the appliance's refusal too.
    EXPECT_FALSE(psks.AddKey({"two words", fqdn, "x.example.com", "01"}));
    shownOnce("Invalid pre-shared key name");
    TStaticKeyCmd refusedStatic(session.get());
    EXPECT_FALSE(refusedStatic.AddKey({"S9", "zz"}));
    shownOnce("Invalid static key");

    // Values that would change the command line are refused naming their key.
    struct Case {
        TPSK key;
        const char* field;
    };
    const Case cases[] = {
        {{"a\"b", fqdn, "x", "01"}, "name"},
        {{"ok", user_fqdn, "a\" psk=0x00", "01"}, "identity"},
        {{"ok", fqdn, "x", "01 name=other"}, "psk"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        mark = Received().size();
        EXPECT_FALSE(psks.AddKey(c.key));
        EXPECT_TRUE(Since().empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text.rfind(std::string(c.field) + ": ", 0), 0u) << ui.messages[0].text;
    }
    TStaticKeyCmd statics(session.get());
    ui.messages.clear();
    // Static names travel without quotes, so a blank would already add an argument, and a line
    // break would begin another command. Removing a key applies the same check as adding one, and
    // nothing is sent in either case.
    EXPECT_FALSE(statics.AddKey({"S1 type=psk", "00"}));
    EXPECT_FALSE(statics.RemoveKey({"S1\nCONFIG RESET", ""}));
    EXPECT_TRUE(Since().empty());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text.rfind("name: ", 0), 0u);
}

TEST_F(VpnKeysTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    // One place where a value can enter a command: the word the refusal must begin with, the list
    // it belongs to, and an edit that puts the value there.
    struct Field {
        const char* key; // named by the refusal
        bool psk;        // a pre-shared key, else a static key
        std::function<void(TPSKConfig&, TStaticKeyConfig&, const std::string&)> edit;
    };
    using V = const std::string&;
    // These two go out in quotes, so a blank is allowed in them; the fields of the next table
    // stand bare on the line, where a blank would end the value.
    const Field pskQuoted[] = {
        {"name", true, [](TPSKConfig& p, TStaticKeyConfig&, V v) { p.Add(v, fqdn, "x.example.com", "01"); }},
        {"identity", true, [](TPSKConfig& p, TStaticKeyConfig&, V v) { p.Add("bordeaux", user_fqdn, v, "01"); }},
    };
    const Field words[] = {
        {"psk", true, [](TPSKConfig& p, TStaticKeyConfig&, V v) { p.Add("bordeaux", fqdn, "bdx.example.com", v); }},
        {"name", false, [](TPSKConfig&, TStaticKeyConfig& s, V v) { s.Add(v, "0a0b"); }},
        {"key", false, [](TPSKConfig&, TStaticKeyConfig& s, V v) { s.Add("S2_T1_P1_AUTH", v); }},
    };
    // A line of the key file takes anything but a line break or a NUL.
    const Field fileLines[] = {
        pskQuoted[0], pskQuoted[1], words[0], words[1], words[2],
    };
    // The last string gives its length, as the NUL would otherwise cut it to "a".
    const std::vector<std::string> breaks = {"a\rb", "a\nQUIT", std::string("a\0b", 3)};
    // Returns the check to run for a field and value at the given version. The version is captured
    // by copy because the outer call has returned by the time the check runs.
    const auto refusedAt = [&](int version) {
        return [&, version](const Field& field, V value) {
            TearDown();
            Start(version);
            TPSKCmd psks(session.get());
            TStaticKeyCmd statics(session.get());
            TPSKConfig pskReference, psk;
            TStaticKeyConfig keys;
            ASSERT_TRUE(psks.Load(pskReference));
            ASSERT_TRUE(statics.Load(keys));
            psk.Assign(pskReference);
            // Removals would go first.
            psk.Remove(psk.Find("nantes"));
            // Both lists also carry a valid removal, so an empty record of traffic proves that all
            // values are checked before the first command goes out.
            keys.Delete("old_key");
            field.edit(psk, keys, value);
            ui.messages.clear();
            mark = Received().size();
            EXPECT_FALSE(field.psk ? psks.SendChanges(psk, pskReference) : statics.SendChanges(keys));
            EXPECT_EQ(Since(), std::vector<std::string>{});
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
            EXPECT_EQ(ui.messages[0].text.find(value), std::string::npos) << "the value stays out of the message";
        };
    };
    hostile::ForEach(pskQuoted, hostile::Quoted(), refusedAt(7));
    hostile::ForEach(words, hostile::Words(false), refusedAt(7));
    hostile::ForEach(fileLines, breaks, refusedAt(1));
    // The key list splits its lines at "," (and a name from its type at "="):
    // such a name or identity would not read back, in either form.
    const Field names[] = {pskQuoted[0]};
    const Field identities[] = {pskQuoted[1]};
    for (int version : {7, 1}) {
        SCOPED_TRACE(version);
        hostile::ForEach(names, {"paris,lyon", "a=b"}, refusedAt(version));
        hostile::ForEach(identities, {"x,y.example.com"}, refusedAt(version));
    }

    // A name and an identity with a blank, "@" and "+" go out quoted and read back whole.
    TearDown();
    Start(7);
    TPSKCmd psks(session.get());
    TPSKConfig reference, edited;
    ASSERT_TRUE(psks.Load(reference));
    edited.Assign(reference);
    edited.Add("site-a.corp_1", user_fqdn, "vpn user+1@corp", "0102");
    ASSERT_TRUE(psks.SendChanges(edited, reference)) << Trace();
    EXPECT_EQ(Since().back(),
              "CONFIG KEY ADD type=psk name=\"site-a.corp_1\" user_fqdn=\"vpn user+1@corp\" psk=0x0102");
    TPSKConfig back;
    ASSERT_TRUE(psks.Load(back));
    const TPSK* added = back.Find("site-a.corp_1");
    ASSERT_NE(added, nullptr) << Listed(back);
    EXPECT_EQ(added->Identity, "vpn user+1@corp");
    EXPECT_EQ(added->Key, "0102");
}

} // namespace

TEST(VpnKeyText, PrefixesAndLinesOfTheKeyFile)
{
    struct Hex {
        const char* text;
        const char* stripped;
        const char* prefixed;
    };
    // A bare "0x" has no digits after it and does not count as a prefix: stripping leaves it alone
    // and adding gives "0x0x". An empty text becomes "0x".
    const Hex hex[] = {
        {"0x1f", "1f", "0x1f"}, {"0X1F", "1F", "0X1F"}, {"0x", "0x", "0x0x"}, {"1f", "1f", "0x1f"}, {"", "", "0x"},
    };
    for (const Hex& h : hex) {
        EXPECT_EQ(StripHexPrefix(h.text), h.stripped) << h.text;
        EXPECT_EQ(AddHexPrefix(h.text), h.prefixed) << h.text;
    }
    TStringList text;
    // Of the six lines a, c and d remain. An empty identity is kept, but b has no key, e has a
    // field too many and the last has no name. The type is matched without regard to case, and the
    // unknown type of d becomes fqdn. The earlier entry "stale" is gone, so this parser empties
    // the list first.
    text.SetTextStr("[PSK]\r\na=fqdn,,0x01\r\nb=fqdn,x,\r\nc=ADDRESS,192.0.2.1,0X0A\r\nd=other,y,0x02\r\n"
                    "e=fqdn,z,0x03,extra\r\n=fqdn,z,0x04\r\n[Static_vpn]\r\nk=0x05\r\n");
    TPSKConfig psks;
    psks.Add("stale", fqdn, "s", "00");
    TPSKCmd::ParsePSKList(text, psks);
    ASSERT_EQ(psks.Count(), 3);
    EXPECT_EQ(psks.Items(0).Identity, "");
    EXPECT_EQ(psks.Items(1).IdType, address);
    EXPECT_EQ(psks.Items(1).Key, "0A");
    EXPECT_EQ(psks.Items(2).IdType, fqdn);
    psks.Add("D", user_fqdn, "u", "09");
    EXPECT_EQ(psks.Count(), 3) << "names differing in case are one entry";
    EXPECT_EQ(psks.Items(2).Name, "D");

    TStringList lines;
    // Static names keep their case and the list is not emptied, so "One" stays first and "one"
    // becomes a second entry. The line with two equals signs and the one with none are skipped,
    // while "0c" is accepted without its prefix. That makes three entries.
    lines.SetTextStr("one=0x0a\r\ntwo=three=0x0b\r\nthree=0c\r\nnothing\r\none=0x0d\r\n");
    TStaticKeyConfig keys;
    keys.Add("One", "ff");
    TStaticKeyCmd::ParseStaticKeys(lines, keys);
    ASSERT_EQ(keys.Count(), 3);
    EXPECT_EQ(keys.Items(1).Key, "0d") << "a later line of the same name replaces in place";
    EXPECT_EQ(keys.Items(2).Key, "0c");

    TPSKConfig a, b;
    a.Add("x", fqdn, "i", "01");
    b.Assign(a);
    EXPECT_FALSE(a.Differs(b));
    b.Items(0).Key = "02";
    EXPECT_TRUE(a.Differs(b));
    b.Items(0).Key = "01";
    // Every entry of the first list is also in the second, yet they differ, because the number of
    // keys counts too.
    b.Add("y", fqdn, "i", "01");
    EXPECT_TRUE(a.Differs(b));
    // No counterpart means a new key, which counts as different. So does a name that differs in
    // case, unlike with pre-shared keys.
    EXPECT_TRUE(StaticKeyDiffers({"k", "1"}, nullptr));
    const TStaticKey other{"K", "1"};
    EXPECT_TRUE(StaticKeyDiffers({"k", "1"}, &other));
}
