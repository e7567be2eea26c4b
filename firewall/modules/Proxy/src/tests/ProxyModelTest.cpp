// The proxy model on its own: the words of the appliance and their
// fallbacks, the analysis size as a percentage, the defaults after Clear,
// the comparisons that decide what a send carries, the command tables and
// the SMTP filter rule operations.

#include "firewall/modules/Proxy/src/OProxy.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each row feeds one text to one reader and compares the code that comes back. A text the reader
// does not know gives the fallback instead of an error, so the rows pair known words in mixed
// letter case with unknown ones such as "Deny" or "gopher".
TEST(ProxyModel, WordsOfTheApplianceAndTheirFallbacks)
{
    struct Case {
        const char* what;
        // Holds plain functions such as FtpActionFromText, whose fallback is fixed inside them, as
        // well as lambdas that bind the fallback a caller would pass.
        std::function<uint8_t(const std::string&)> read;
        std::string text;
        uint8_t expected;
    };
    // With kPolicyBlock bound here, "Deny" must come back as block. The row with the empty text
    // binds kPolicyPass instead, which shows that the result follows the argument and is not a
    // fixed code.
    auto policy = [](const std::string& t) { return PolicyFromText(t, kPolicyBlock); };
    auto partial = [](const std::string& t) { return PartialDownloadFromText(t, kFtpActionBlock); };
    auto redirect = [](const std::string& t) { return RedirectProtoFromText(t, kRedirectSmtp); };
    const Case cases[] = {
        { "policy", policy, "pass", kPolicyPass },
        { "policy in capitals", policy, "BLOCK", kPolicyBlock },
        { "policy empty", [](const std::string& t) { return PolicyFromText(t, kPolicyPass); }, "", kPolicyPass },
        { "policy unknown", policy, "Deny", kPolicyBlock },
        { "FTP action", FtpActionFromText, "Filter", kFtpActionFilter },
        { "FTP action unknown", FtpActionFromText, "allow", kFtpActionBlock },
        { "partial download", partial, "PASS", kFtpActionPass },
        { "partial download unknown", partial, "resume", kFtpActionBlock },
        { "FTP mode", FtpModeFromText, "ACTIVE", kFtpModeActive },
        { "FTP mode passive", FtpModeFromText, "Passive", kFtpModePassive },
        { "FTP mode unknown", FtpModeFromText, "extended", kFtpModeAny },
        { "redirection explicit", redirect, "http_EXPLICIT", kRedirectHttpExplicit },
        { "redirection unknown", redirect, "gopher", kRedirectSmtp },
        { "caption", [](const std::string& t) { return RedirectProtoFromCaption(t, kRedirectFtp); }, "transparent http",
            kRedirectHttp },
        { "caption unknown", [](const std::string& t) { return RedirectProtoFromCaption(t, kRedirectFtp); }, "http",
            kRedirectFtp },
        { "SMTP action", [](const std::string& t) { return SmtpActionFromText(t, kSmtpActionBlock, false); }, "Pass",
            kSmtpActionPass },
        { "SMTP action unknown", [](const std::string& t) { return SmtpActionFromText(t, kSmtpActionBlock, false); },
            "accept", kSmtpActionBlock },
        { "SMTP action translated", [](const std::string& t) { return SmtpActionFromText(t, kSmtpActionPass, true); },
            "BLOCK", kSmtpActionBlock },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(c.text), c.expected);
    }
    // The way back from code to text: the word is lower case, the caption is a different text for
    // the same code. EXPECT_STREQ compares the characters, where EXPECT_EQ on two char pointers
    // would compare addresses.
    EXPECT_STREQ(RedirectProtoWord(kRedirectHttpExplicit), "http_explicit");
    EXPECT_EQ(RedirectProtoCaption(kRedirectHttpExplicit), "Explicit HTTP");
    EXPECT_STREQ(FtpModeWord(kFtpModePassive), "passive");
}

// A percentage is turned into a size against MaxSize and kept within bounds: 25 % of 4000 is 1000,
// 150 % is cut to the full 4000, and a negative value counts as 10 %, giving 400.
TEST(ProxyModel, SizePercentages)
{
    struct Case {
        int32_t percent, maxSize;
        // FTP shares the mail column. HTTP has its own because the two part at 0 %, where HTTP
        // keeps a size of 0.
        int32_t mailSize, httpSize;
    };
    const Case cases[] = {
        { 0, 4000, 400, 0 },      // 0 % is 10 % for mail and FTP, 0 for HTTP
        { -5, 4000, 400, 400 },
        { 150, 4000, 4000, 4000 },
        { 25, 4000, 1000, 1000 },
        { 1, 50, 0, 0 },          // 0.5 rounds to even
        { 3, 50, 2, 2 },          // 1.5 rounds to even
        { 40, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + "% of " + std::to_string(c.maxSize));
        TProfile profile;
        TProxySMTPProperty mail(&profile);
        TProxyHTTPProperty http(&profile);
        TProxyFtpAntivirusConfig ftp;
        // The ceiling has to be in place before SetSizePercent, which works the size out from it
        // at once; the percentage itself is not applied again here.
        mail.MaxSize = http.MaxSize = ftp.MaxSize = c.maxSize;
        mail.SetSizePercent(c.percent);
        http.SetSizePercent(c.percent);
        ftp.SetSizePercent(c.percent);
        EXPECT_EQ(mail.Size, c.mailSize);
        EXPECT_EQ(ftp.Size, c.mailSize);
        EXPECT_EQ(http.Size, c.httpSize);
        // With a ceiling of 0 the way back has nothing to divide by, and the answer must be 0.
        if (c.maxSize == 0) {
            EXPECT_EQ(mail.GetSizePercent(), 0);
        }
    }
    // The size comes first and the ceiling second: 1000 of 3000 is 33.3, given as 33.
    EXPECT_EQ(SizePercent(1000, 3000), 33);
    EXPECT_EQ(SizePercent(0, 3000), 0);
}

// Fields are first set to values unlike the defaults, so a Clear that skipped one of them would
// fail here. The mail and HTTP properties differ in what survives the call.
TEST(ProxyModel, ClearGivesTheDefaults)
{
    TProfile profile;
    TProxySMTPProperty smtp(&profile);
    smtp.MaxRecipient = 5;
    smtp.OnFailedPolicy = smtp.OnInfectedPolicy = smtp.PostprocessingPolicy = kPolicyPass;
    // A positive rate also switches QoSEnabled on, which gives the check after Clear something to
    // see.
    smtp.SetQoS(7);
    // The list takes ownership of the rule through the unique_ptr, and Clear must not release it.
    smtp.Rules.Append(std::make_unique<TSmtpRule>());
    smtp.Clear();
    EXPECT_EQ(smtp.MaxRecipient, 100);
    EXPECT_EQ(smtp.MaxDataSize, 0);
    EXPECT_EQ(smtp.OnFailedPolicy, kPolicyBlock);
    EXPECT_EQ(smtp.OnInfectedPolicy, kPolicyBlock);
    EXPECT_EQ(smtp.PostprocessingPolicy, kPolicyBlock);
    EXPECT_FALSE(smtp.QoSEnabled);
    EXPECT_EQ(smtp.Rules.Count(), 1) << "Clear leaves the rules";

    // For HTTP, ProxyAuth, CheckEncoding and PartialDownload hold their values through Clear,
    // while WebDav and the Reqmod host go back to false and empty. Code that reuses a cleared
    // property has to set the first three itself.
    TProxyHTTPProperty http(&profile);
    http.ProxyAuth = true;
    http.PartialDownload = kFtpActionPass;
    http.CheckEncoding = true;
    http.WebDav = true;
    http.Reqmod.Host = "icap";
    http.Clear();
    EXPECT_TRUE(http.ProxyAuth && http.CheckEncoding) << "kept by Clear";
    EXPECT_EQ(http.PartialDownload, kFtpActionPass);
    EXPECT_FALSE(http.WebDav);
    EXPECT_EQ(http.Reqmod.Host, "");
    // A property cannot exist without its profile, so the constructor refuses null by throwing.
    EXPECT_THROW(TProxyHTTPProperty(nullptr), std::invalid_argument);

    // Zero and negative rates both mean no limit in force: the flag goes off. The casts give the
    // list a single element type.
    for (int64_t qos : { int64_t(0), int64_t(-1) }) {
        smtp.SetQoS(qos);
        EXPECT_FALSE(smtp.QoSEnabled);
    }
    // 1 << 33 is 8589934592, which does not fit in 32 bits, so a narrowing anywhere in SetQoS
    // would show. The cast comes before the shift because shifting a 32-bit int that far is
    // undefined.
    smtp.SetQoS(int64_t(1) << 33);
    EXPECT_TRUE(smtp.QoSEnabled);
    EXPECT_EQ(smtp.QoS, int64_t(1) << 33);
}

// These comparisons tell an edited model from its reference. One that misses a difference would
// lose an edit, and one that is too strict would send lines for nothing.
TEST(ProxyModel, ComparisonsThatDecideASend)
{
    TProfileList profiles;
    TRedirectedPort a { kRedirectHttp, 8080, "in", profiles.GetItem(0), "" };
    TRedirectedPort b { kRedirectSmtp, 25, "out", profiles.GetItem(1), "mail" };
    EXPECT_FALSE(RedirectListsDiffer({ a, b }, { a, b }));
    EXPECT_TRUE(RedirectListsDiffer({ a, b }, { b, a })) << "order matters";
    // A copy of the first entry that differs in its profile alone, so protocol, port and interface
    // cannot be what makes the lists differ.
    TRedirectedPort other = a;
    other.Profile = profiles.GetItem(2);
    EXPECT_TRUE(RedirectListsDiffer({ a }, { other }));

    TProxyFtpWhiteListConfig white { true, { "a.example", "b.example" } };
    EXPECT_FALSE(white.Differs({ true, { "B.EXAMPLE", "a.example" } })) << "order and case ignored";
    EXPECT_TRUE(white.Differs({ false, { "a.example", "b.example" } }));
    // The counts are equal here, so the entries themselves must be compared; the next check covers
    // a shorter list.
    EXPECT_TRUE(white.Differs({ true, { "a.example", "c.example" } }));
    EXPECT_TRUE(white.Differs({ true, { "a.example" } }));

    TProxyFtpConfiguration edited(profiles);
    edited.Add(std::make_unique<TProxyFtpProperty>(profiles.GetItem(0)));
    // CommitReference takes the present state as the new reference, after which nothing differs
    // until the next edit.
    edited.CommitReference();
    EXPECT_FALSE(edited.Differs(*edited.Reference));
    // The name is changed through the profile list and not through the configuration. The
    // configuration sees it because its property refers to that same profile object.
    profiles.GetItem(0)->Name = "renamed";
    EXPECT_TRUE(edited.Differs(*edited.Reference)) << "the reference keeps the name as it was";
    edited.CommitReference();
    EXPECT_FALSE(edited.Differs(*edited.Reference));
    edited.Items(0)->Commands.Items.push_back({ "CWD", kFtpActionPass });
    EXPECT_TRUE(edited.Differs(*edited.Reference));

    TIcapConfig icap { true, "h", "1344", "s", false, true };
    TIcapConfig same = icap;
    EXPECT_TRUE(icap.SameAs(same));
    // IPAuth starts as true, the last value of the initializer, so clearing it is a real change in
    // one field.
    same.IPAuth = false;
    EXPECT_FALSE(icap.SameAs(same));
}

// Every row makes a single edit on a freshly committed configuration. The command table is
// compared exactly, so "retr" for "RETR" is a difference, while extra commands and the bypass list
// ignore order, and extra commands ignore letter case too.
TEST(ProxyModel, FtpDiffersFromItsReference)
{
    struct Case {
        const char* what;
        std::function<void(TProxyFtpProperty&)> edit;
        bool differs;
    };
    const Case cases[] = {
        { "nothing", [](TProxyFtpProperty&) {}, false },
        { "profile renamed", [](TProxyFtpProperty& p) { p.Profile->Name = "Uploads"; }, true },
        { "bind address", [](TProxyFtpProperty& p) { p.BindAddr = "10.0.0.2"; }, true },
        { "banner", [](TProxyFtpProperty& p) { p.Banner = false; }, true },
        { "write commands as a group", [](TProxyFtpProperty& p) { p.CmdModify = false; }, true },
        { "server mode", [](TProxyFtpProperty& p) { p.ServerMode = kFtpModePassive; }, true },
        { "client mode", [](TProxyFtpProperty& p) { p.ClientMode = kFtpModeActive; }, true },
        { "antivirus size", [](TProxyFtpProperty& p) { p.Antivirus.Size = 5; }, true },
        { "command action", [](TProxyFtpProperty& p) { p.Commands.Items[0].Action = kFtpActionBlock; }, true },
        { "command case", [](TProxyFtpProperty& p) { p.Commands.Items[0].Command = "retr"; }, true },
        { "write command added", [](TProxyFtpProperty& p) { p.WriteCommands.Items.push_back({ "STOR", kFtpActionPass }); }, true },
        { "extra commands reordered, other case", [](TProxyFtpProperty& p) { p.ExtraCommands.Items = { "xtwo", "XONE" }; }, false },
        { "extra command replaced", [](TProxyFtpProperty& p) { p.ExtraCommands.Items = { "XONE", "XTHREE" }; }, true },
        { "white list state", [](TProxyFtpProperty& p) { p.WhiteList.State = true; }, true },
        { "bypass list reordered", [](TProxyFtpProperty& p) { p.BypassList.Items = { "b", "a" }; }, false },
        { "bypass entry added", [](TProxyFtpProperty& p) { p.BypassList.Items.Add("c"); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, since an edit may reach the profile list itself, as the
        // renaming does, and would leak into the next row.
        TProfileList profiles;
        TProxyFtpConfiguration configuration(profiles);
        // The configuration owns the property, and the reference stays usable as long as the
        // configuration lives.
        TProxyFtpProperty& p = *configuration.Add(std::make_unique<TProxyFtpProperty>(profiles.GetItem(0)));
        p.Commands.Items = { { "RETR", kFtpActionPass } };
        p.ExtraCommands.Items = { "XONE", "XTWO" };
        p.BypassList.Items = { "a", "b" };
        // Must come after the starting values and before the edit; otherwise the starting values
        // would count as a difference or the edit would be part of the reference.
        configuration.CommitReference();
        c.edit(p);
        // The same answer is expected from the single property and from the whole configuration,
        // which has to pass on a difference found in one of its items.
        EXPECT_EQ(p.Differs(*configuration.Reference->Items(0)), c.differs);
        EXPECT_EQ(configuration.Differs(*configuration.Reference), c.differs);
    }
    TProfileList profiles;
    TProxyFtpConfiguration configuration(profiles);
    configuration.CommitReference();
    configuration.State = false;
    EXPECT_TRUE(configuration.Differs(*configuration.Reference)) << "the state";
    // Puts the state back so that the added property is the one remaining difference.
    configuration.State = true;
    configuration.Add(std::make_unique<TProxyFtpProperty>(profiles.GetItem(0)));
    EXPECT_TRUE(configuration.Differs(*configuration.Reference)) << "the count";
}

// The rows are joined into one string, so a missing command, an extra one or a changed order all
// fail.
TEST(ProxyModel, CommandTables)
{
    std::string smtp, pop3, ftp;
    for (const TProxyCommandRow& row : kSmtpCommands)
        smtp += std::string(row.Command) + " ";
    for (const TProxyCommandRow& row : kPop3Commands)
        pop3 += std::string(row.Command) + " ";
    for (const TProxyCommandRow& row : kFtpCommands) {
        ftp += std::string(row.Command) + " ";
        EXPECT_STRNE(row.Description, "");
    }
    EXPECT_EQ(smtp, "HELO MAIL RCPT DATA RSET SEND SOML SAML VRFY EXPN HELP NOOP QUIT TURN EHLO ETRN AUTH ATRN BDAT "
                    "STARTTLS ");
    // Sixteen rows, counted from 0. The POP3 window test relies on these positions: row 4 is APOP
    // and row 9 is RETR.
    EXPECT_EQ(pop3, "QUIT CAPA USER PASS APOP AUTH STLS STAT LIST RETR DELE NOOP RSET TOP UIDL LAST ");
    EXPECT_EQ(ftp, "ABOR ACCT ADAT ALLO APPE AUTH CCC CDUP CONF CWD DELE ENC EPRT EPSV FEAT HELP LIST MDTM MIC MKD "
                   "MLSD MLST MODE NLST NOOP OPTS PASS PASV PBSZ PORT PROT PWD QUIT REIN REST RETR RMD RNFR RNTO "
                   "SITE SIZE SMNT STAT STOR STOU STRU SYST TYPE USER XCUP XCWD XMKD XPWD XRMD ");
    EXPECT_EQ(FtpCommandDescription("PASV"), "selects the passive transfer mode");
    // The description needs the exact command and is empty otherwise, whereas IsFtpWriteCommand
    // below accepts "stor" in lower case.
    EXPECT_EQ(FtpCommandDescription("pasv"), "") << "exact comparison";
    EXPECT_TRUE(IsFtpWriteCommand("stor"));
    EXPECT_FALSE(IsFtpWriteCommand("RETR"));
}

TEST(ProxyModel, SmtpRules)
{
    TSmtpRule rule;
    EXPECT_TRUE(rule.IsDefault());
    EXPECT_FALSE(rule.Enabled);
    rule.Enabled = true;
    EXPECT_TRUE(rule.IsDefault()) << "the enabled flag is not looked at";
    rule.From = "a@example.net";
    rule.Comment = "kept apart";
    rule.Action = kSmtpActionPass;
    // Duplicate hands back the base type and ownership; the cast is valid because the object is a
    // TSmtpRule, and the reference below lives no longer than this pointer.
    const std::unique_ptr<TRule> copy = rule.Duplicate();
    const auto& duplicate = static_cast<const TSmtpRule&>(*copy);
    EXPECT_EQ(duplicate.From, "a@example.net");
    EXPECT_EQ(duplicate.Action, kSmtpActionPass);
    EXPECT_FALSE(duplicate.Enabled) << "a duplicate is freshly reset";
    EXPECT_EQ(duplicate.Comment, "");
    // The addresses agree, but the original is enabled and the duplicate is not, so the full
    // comparison fails.
    EXPECT_TRUE(duplicate.SameAddresses(rule));
    EXPECT_FALSE(duplicate.SameAs(rule));

    TSmtpRuleList list, other;
    // Append returns the rule it has just stored, which is then filled from the first one. The
    // second rule stays at its defaults, so the two can be told apart by the searches below.
    list.Append(std::make_unique<TSmtpRule>())->CopyFrom(rule);
    list.Append(std::make_unique<TSmtpRule>());
    other.AssignRules(list);
    other.Rule(0)->Comment = "another comment";
    EXPECT_TRUE(SameSmtpRules(list, other)) << "comments are not compared";
    // The last argument is where the search starts, while the result still counts from the head of
    // the list. Starting at 1 misses the rule at 0, and a start of 5 in a list of two finds
    // nothing.
    EXPECT_EQ(IndexOfSmtpRule(list, *other.Rule(1), 0), 1);
    EXPECT_EQ(IndexOfSmtpRule(list, *other.Rule(0), 1), -1);
    EXPECT_EQ(IndexOfSmtpRule(list, *other.Rule(0), 5), -1);
    EXPECT_EQ(IndexOfSmtpAddresses(list, duplicate), 0);
}

TEST(ProxyModel, Profiles)
{
    TProfileList profiles;
    // A new profile has its position as a two-digit key and an empty name, which leaves the
    // caption ending in a blank.
    EXPECT_EQ(profiles.GetItem(3)->GetCaption(), "03: ");
    EXPECT_FALSE(profiles.IsModified());
    // Editing a profile leaves its saved copy alone, and IsModified compares the two until
    // SaveCopies brings them level.
    profiles.GetItem(2)->Name = "Staff";
    EXPECT_TRUE(profiles.IsModified());
    EXPECT_EQ(profiles.GetItem(2)->Saved()->Name, "");
    profiles.SaveCopies();
    EXPECT_FALSE(profiles.IsModified());
    struct Case {
        const char* what;
        std::function<void(TProfile&)> edit;
    };
    const Case edits[] = {
        { "key", [](TProfile& p) { p.Key = "07"; } },
        { "name in another letter case", [](TProfile& p) { p.Name = "STAFF"; } },
        { "time", [](TProfile& p) { p.LastModified = 46000.5; } },
    };
    for (const Case& c : edits) {
        SCOPED_TRACE(c.what);
        TProfile& profile = *profiles.GetItem(2);
        c.edit(profile);
        EXPECT_TRUE(profile.IsModified());
        EXPECT_TRUE(profiles.IsModified());
        // Takes the edit back from the saved copy, so the next row starts from an unmodified list
        // again.
        profile.Assign(*profile.Saved());
        EXPECT_FALSE(profiles.IsModified());
    }
    EXPECT_FALSE(profiles.GetItem(2)->Saved()->IsModified()) << "a saved copy has none of its own";
    // A whole caption is accepted in place of the key, but a lone digit is not padded to "02".
    EXPECT_EQ(profiles.IndexOfKey("02: Staff"), 2);
    EXPECT_EQ(profiles.IndexOfKey("2"), -1);
    profiles.GetItem(1)->Key = "aB";
    EXPECT_EQ(profiles.IndexOfKey("Ab"), 1) << "keys compared without regard to case";
    EXPECT_EQ(profiles.IndexOfNumber(3), 3);
    // The list is created with its four profiles already in it, so the first Add is one too many
    // and throws.
    TCustomProfileList four;
    EXPECT_THROW(four.Add(std::make_unique<TProfile>()), EProfileList);
    EXPECT_EQ(four.Count(), 4) << "a fifth profile is not added";
}

} // namespace
