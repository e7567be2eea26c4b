/*
 * Checks the masking of secrets from outside: a line goes through the library's log call and the
 * text found in the log file is compared with the expected stars. Commands (llWrite) pass the
 * rules of their prefix and then the search for secret names; answers (llRead) pass that search
 * alone. The tables therefore pair a type with a text wherever the two ways differ. The masking
 * state lives as long as the loaded library, so the order of lines matters once a command that
 * lists secrets was sent.
 */
#include "tracelib/tests/TracelibFixture.h"

#include <string_view>

namespace {

// The text that a line of the given type shows in the log.
std::string Logged(const std::string& log, int type)
{
    // The id "t" is part of the mark, so lines to be found here must be written under that id.
    const std::string open = type == llWrite ? "<w>[t] TS, write " : "<r>[t] TS, read ";
    const std::string close = type == llWrite ? "</w>\r\n" : "</r>\r\n";
    // The log grows through a table's loop, so the search runs from the back to reach the newest
    // line of the type.
    const size_t begin = log.rfind(open);
    const size_t end = log.rfind(close);
    // A close mark before the open one belongs to an older line; without this test the length
    // below would wrap around. The text returned instead equals no expected value, so the
    // comparison fails and shows it.
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return "<no line>";
    // For "<w>[t] TS, write QUIT</w>" the open mark is 17 characters and the close mark stands at
    // 21, which leaves the 4 of "QUIT".
    return log.substr(begin + open.size(), end - begin - open.size());
}

} // namespace

TEST_F(TracelibTest, MasksTheCommandsOfEveryPrefix)
{
    struct Case {
        const char* command;
        const char* logged;
    };
    // Keep CONFIG AVP SHOW and CONFIG NTP KEY LIST out of this table: they would switch the state,
    // and "data=abc" below would then be masked. An unquoted value ends at the blanks before the
    // next name and "=", so "hunter 2 force=1" gives 8 stars, the blank included. A backslash does
    // not escape a quote. With two blanks in "CONFIG AUTH  RADIUS" no prefix matches, and the
    // search for secret names alone masks key and bkey. In "p12 user" the word follows a quote,
    // not a blank, so the P12 that counts is the later one.
    const Case cases[] = {
        {"AUTH 4f3a9c17 proof", "AUTH **************"},
        {"auth lower case", "auth **********"},
        {"CA INITIALIZE name=root password=\"pass with blanks\" days=30",
         "CA INITIALIZE name=root password=\"****************\" days=30"},
        {"CA REMOVE password hunter2 force=1", "CA REMOVE password ******* force=1"},
        {"CONFIG AVP SERVER host=10.0.0.9 password=avp'pw", "CONFIG AVP SERVER host=10.0.0.9 password=******"},
        {"CONFIG BACKUP password=bk1 file=all", "CONFIG BACKUP password=*** file=all"},
        {"config console setpassphrase new phrase=1", "config console setpassphrase ************"},
        {"CONFIG HA INITIALIZE password=\"ha pw\"", "CONFIG HA INITIALIZE password=\"*****\""},
        {"CONFIG HA UPDATE Password=ha2", "CONFIG HA UPDATE Password=***"},
        {"CONFIG LDAP EXTERNAL host=ldap PASSWORD=ext9", "CONFIG LDAP EXTERNAL host=ldap PASSWORD=****"},
        {"CONFIG LDAP INITIALIZE password=init7 base=dc", "CONFIG LDAP INITIALIZE password=***** base=dc"},
        {"CONFIG LDAP PASSWORD s3cret", "CONFIG LDAP PASSWORD ******"},
        {"CONFIG LDAP PASSWORD \"s3 cret\"", "CONFIG LDAP PASSWORD \"*******\""},
        // The certificate authority's pass phrase where it stands without a key.
        {"CA CRL CREATE \"ca pass\"", "CA CRL CREATE \"*******\""},
        {"CONFIG CERT INTERNAL create \"fw pass\"", "CONFIG CERT INTERNAL create \"*******\""},
        {"CA REQUEST SIGN \"bob@corp\" \"ca pass\"", "CA REQUEST SIGN \"bob@corp\" \"*******\""},
        {"CA REQUEST SIGN mail=\"bob@corp\" password=\"ca pass\"",
         "CA REQUEST SIGN mail=\"bob@corp\" password=\"*******\""},
        {"CA REMOVE password=\"ca pass\" force=1", "CA REMOVE password=\"*******\" force=1"},
        {"CA INITIALIZE o=\"Corp\" ou=\"IT\" password=\"ca pass\" serial=1",
         "CA INITIALIZE o=\"Corp\" ou=\"IT\" password=\"*******\" serial=1"},
        {"CONFIG RESTORE password=rst\r", "CONFIG RESTORE password=***"},
        // The configuration supervision password.
        {"CONFIG STATUS CHECK password=\"sup pw\"", "CONFIG STATUS CHECK password=\"******\""},
        {"CONFIG STATUS VALIDATE password=\"v#1 = x\"", "CONFIG STATUS VALIDATE password=\"*******\""},
        {"CONFIG STATUS REMOVE", "CONFIG STATUS REMOVE"},
        {"USER CERTIFICATE CREATE name=bob password=p12", "USER CERTIFICATE CREATE name=bob password=***"},
        {"CONFIG AUTH RADIUS server=10.0.0.2 key=\"shared key\" port=1812",
         "CONFIG AUTH RADIUS server=10.0.0.2 key=\"**********\" port=1812"},
        {"CONFIG AUTH ALTRADIUS key=alt1 port=1812", "CONFIG AUTH ALTRADIUS key=**** port=1812"},
        // A secret is masked whole, whatever it holds.
        {"CONFIG AUTH RADIUS host=r1 key=my secret phrase port=1812",
         "CONFIG AUTH RADIUS host=r1 key=**************** port=1812"},
        {"CONFIG AUTH RADIUS host=r1 key=\"it's a \\ = key\" port=1812",
         "CONFIG AUTH RADIUS host=r1 key=\"**************\" port=1812"},
        {"CONFIG AUTH RADIUS host=r1 bkey=two words", "CONFIG AUTH RADIUS host=r1 bkey=*********"},
        {"CONFIG BACKUP password=\"p'w \\\" file=all", "CONFIG BACKUP password=\"*****\" file=all"},
        {"CA REMOVE password hunter 2 force=1", "CA REMOVE password ******** force=1"},
        {"CONFIG AUTH RADIUS host=r1 port=radius key=k1 bhost=r2 bkey=k2",
         "CONFIG AUTH RADIUS host=r1 port=radius key=** bhost=r2 bkey=**"},
        {"CONFIG AUTH  RADIUS  host=r1 key=k1  bkey=\"k 2\"", "CONFIG AUTH  RADIUS  host=r1 key=**  bkey=\"***\""},
        {"CONFIG AUTH RADIUS  host=r1 key=mainKey port=radius bhost=r2 bkey=backupKey bport=radius",
         "CONFIG AUTH RADIUS  host=r1 key=******* port=radius bhost=r2 bkey=********* bport=radius"},
        {"CONFIG AUTH RADIUS  bhost=r2 bkey=backupKey bport=radius",
         "CONFIG AUTH RADIUS  bhost=r2 bkey=********* bport=radius"},
        // An empty secret hides nothing that follows it.
        {"CONFIG AUTH RADIUS host=r1 key= port=radius bhost= bkey= bport=radius",
         "CONFIG AUTH RADIUS host=r1 key= port=radius bhost= bkey= bport=radius"},
        {"CONFIG AUTH RADIUS host=r1 key=k1 bkey= bport=radius", "CONFIG AUTH RADIUS host=r1 key=** bkey= bport=radius"},
        {"USER PASSWORD name=bob password=\"b o b\"", "USER PASSWORD name=bob password=\"*****\""},
        // The positional forms of the first command set.
        {"USER PASSWORD \"k\" \"p\"", "USER PASSWORD \"k\" \"*\""},
        {"USER PASSWORD \"uid=bob,o=corp\" \"s3 cr\" SRP_LDAP SSHA",
         "USER PASSWORD \"uid=bob,o=corp\" \"*****\" SRP_LDAP SSHA"},
        {"USER PASSWORD \"bob\" \"\"", "USER PASSWORD \"bob\" \"\""},
        {"USER PASSWORD dn=\"uid=bob\" password=\"pw\"", "USER PASSWORD dn=\"uid=bob\" password=\"**\""},
        {"USER CERTIFICATE SIGN \"k\" \"pass\"", "USER CERTIFICATE SIGN \"k\" \"****\""},
        {"USER CERTIFICATE SIGN dn=\"k\" password=\"ca pass\"", "USER CERTIFICATE SIGN dn=\"k\" password=\"*******\""},
        {"USER CERTIFICATE CREATE \"k\" P12 \"pw\"", "USER CERTIFICATE CREATE \"k\" P12 \"**\""},
        {"USER CERTIFICATE CREATE \"p12 user\" P12 \"pw\"", "USER CERTIFICATE CREATE \"p12 user\" P12 \"**\""},
        {"USER CERTIFICATE CREATE dn=\"k\" type=P12 password=\"pw\"",
         "USER CERTIFICATE CREATE dn=\"k\" type=P12 password=\"**\""},
        {"USER CERTIFICATE CREATE \"k\" CSR", "USER CERTIFICATE CREATE \"k\" CSR"},
        {"USER SHOW \"k\"", "USER SHOW \"k\""},
        {"USER GROUP CREATE \"g\" \"m\"", "USER GROUP CREATE \"g\" \"m\""},
        // Commands outside the table keep what holds no secret.
        {"CONFIG OBJECT HOST NEW name=web ip=10.0.0.1", "CONFIG OBJECT HOST NEW name=web ip=10.0.0.1"},
        {"CONFIG NTP KEY ADD id=3 data=abc", "CONFIG NTP KEY ADD id=3 data=abc"},
        // NTP keys and the proxy password of the automatic updates.
        {"CONFIG NTP KEY ADD md5-ascii=\"s3cr3t\" keynum=3", "CONFIG NTP KEY ADD md5-ascii=\"******\" keynum=3"},
        {"CONFIG AUTOUPDATE SERVER update=Antivirus proxyuser=bob proxyauth=\"pr0xy pw\" secure=1",
         "CONFIG AUTOUPDATE SERVER update=Antivirus proxyuser=bob proxyauth=\"********\" secure=1"},
        // SNMP communities and v3 passphrases.
        {"CONFIG SNMP ACCESS USERV3 username=mon authtype=SHA AuthPass=\"auth pass\" PrivType=AES PrivPass=\"pr1v8te!\"",
         "CONFIG SNMP ACCESS USERV3 username=mon authtype=SHA AuthPass=\"*********\" PrivType=AES PrivPass=\"********\""},
        {"CONFIG SNMP TRAP V1 ADD host=nms community=\"pub lic\" Port=162",
         "CONFIG SNMP TRAP V1 ADD host=nms community=\"*******\" Port=162"},
        {"CONFIG SNMP TRAP V3 ADD host=nms Port=162 authtype=MD5 AuthPass=s3cr3tpw",
         "CONFIG SNMP TRAP V3 ADD host=nms Port=162 authtype=MD5 AuthPass=********"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Write("t", c.command, llWrite);
        EXPECT_EQ(Logged(LogText(), llWrite), c.logged);
    }
}

TEST_F(TracelibTest, MasksSecretDirectoryAttributesInAttributeForm)
{
    struct Case {
        int type;
        const char* line;
        const char* logged;
    };
    // In attribute form a blank follows the name, and the value after it is masked, quoted or not.
    // The DEL command ends with the name, so there is nothing to mask. In an answer "=" follows
    // instead, and the names are caught by their endings, "password" and "sharedkey", as ProxyPswd
    // is by "pswd". The value of data is hidden here because keynum= stands in the same text,
    // without any state command before it; keynum itself does not end in a secret name, so its 3
    // stays.
    const Case cases[] = {
        {llWrite, "USER UPDATE \"uid=bob,o=corp\" MOD TavrikAuth-pptp-password \"pp'tp pw\"",
         "USER UPDATE \"uid=bob,o=corp\" MOD TavrikAuth-pptp-password \"********\""},
        {llWrite, "USER UPDATE \"uid=bob,o=corp\" MOD TavrikVpn-sharedkey \"s3cr3t\"",
         "USER UPDATE \"uid=bob,o=corp\" MOD TavrikVpn-sharedkey \"******\""},
        {llWrite, "user update \"uid=bob\" mod tavrikvpn-sharedkey unquoted",
         "user update \"uid=bob\" mod tavrikvpn-sharedkey ********"},
        // Other attributes, and the removal of a secret attribute, stay as they are.
        {llWrite, "USER UPDATE \"uid=bob\" MOD mail \"bob@corp\"", "USER UPDATE \"uid=bob\" MOD mail \"bob@corp\""},
        {llWrite, "USER UPDATE \"uid=bob\" DEL TavrikVpn-sharedkey", "USER UPDATE \"uid=bob\" DEL TavrikVpn-sharedkey"},
        // Answers carry them as key=value.
        {llRead, "TavrikAuth-pptp-password=ans1 TavrikVpn-sharedkey=\"ans 2\"",
         "TavrikAuth-pptp-password=**** TavrikVpn-sharedkey=\"*****\""},
        // A line of the NTP key list.
        {llRead, "keynum=3 data=\"k3y\"", "keynum=3 data=\"***\""},
        {llRead, "name=ntp1 keynum=3 type=host", "name=ntp1 keynum=3 type=host"},
        // The antivirus updater's proxy password and a server's password.
        {llRead, "ProxyPswd=pr0xy", "ProxyPswd=*****"},
        {llRead, "Pswd=\"s3cr3t\"", "Pswd=\"******\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Write("t", c.line, c.type);
        EXPECT_EQ(Logged(LogText(), c.type), c.logged);
    }
}

TEST_F(TracelibTest, StateCommandsMaskDataFromThenOn)
{
    for (const char* state : {"CONFIG AVP SHOW", "config ntp key list"}) {
        SCOPED_TRACE(state);
        // The state has no way back to 0 within one load, so the second command needs a fresh
        // library to show its own effect.
        Unload();
        Load();
        // Neither a state nor a keynum= in the line: the data stays readable, which proves that
        // the change below comes from the state command.
        Write("t", "CONFIG NTP KEY ADD id=1 data=before", llWrite);
        EXPECT_EQ(Logged(LogText(), llWrite), "CONFIG NTP KEY ADD id=1 data=before");
        Write("t", state, llWrite);
        EXPECT_EQ(Logged(LogText(), llWrite), state);

        Write("t", "CONFIG NTP KEY ADD id=2 data=after", llWrite);
        EXPECT_EQ(Logged(LogText(), llWrite), "CONFIG NTP KEY ADD id=2 data=*****");
        // The state rule masks password= and then leaves data= alone, as it takes one or the
        // other. The star for "d" comes from the later search, which counts data as a secret name
        // while the state is set.
        Write("t", "CONFIG X password=pw data=d", llWrite);
        EXPECT_EQ(Logged(LogText(), llWrite), "CONFIG X password=** data=*");
        // Answers skip the state rule, so this covers the state's effect on that search by itself.
        Write("t", "KeyId=2 Type=md5 Data=answer", llRead);
        EXPECT_EQ(Logged(LogText(), llRead), "KeyId=2 Type=md5 Data=******");
    }
}

TEST_F(TracelibTest, ASessionLeavesNoSecretInTheLog)
{
    struct Line {
        int type;
        const char* text;
    };
    // The order is part of the test. The answer with KeyId=1 has no keynum=, so its Data is hidden
    // only because CONFIG NTP KEY LIST was written before it. The id differs from the one Logged
    // looks for, hence the search through the whole log below.
    const Line session[] = {
        {llPlain, "Connecting to 10.0.0.1:1300\r\n"},
        {llWrite, "AUTH nonce=Q24ffqZqeIKsZ8QewF"},
        {llRead, "100 code=00a00100 msg=\"Begin\" format=\"section\""},
        {llWrite, "CONFIG CONSOLE SETPASSPHRASE Tr0ub4dor&3"},
        {llWrite, "CONFIG AUTH RADIUS server=10.0.0.2 key=\"R4d1us Bl4nk\""},
        {llWrite, "CONFIG SNMP SET Community=Publ1cC0mm location=lab"},
        {llRead, "Community=\"Publ1cC0mm\" Location=lab"},
        {llRead, "Password=An5werPw User=admin"},
        {llRead, "PSK=\"Ipsec Psk Value\" Remote=10.1.1.1"},
        {llRead, "PreSharedKey=DEADBEEF01 Encryption=aes"},
        {llRead, "Passphrase='quoted pass' Comment=none"},
        {llRead, "secret=S3cr3tValue"},
        {llWrite, "CONFIG NTP KEY LIST"},
        {llRead, "KeyId=1 Type=md5 Data=NtpS3cret"},
        {llWrite, "CONFIG NTP KEY ADD id=4 data=NtpN3w"},
        {llWrite, "QUIT"},
    };
    for (const Line& line : session)
        Write("7:admin@10.0.0.1", line.text, line.type);

    const std::string log = LogText();
    // Values with blanks are looked for by single words: "R4d1us" and "Bl4nk" apart would also
    // show a value masked only up to its blank.
    for (const char* secret : {"Q24ffqZqeIKsZ8QewF", "Tr0ub4dor", "R4d1us", "Bl4nk", "Publ1cC0mm", "An5werPw", "Ipsec",
                               "DEADBEEF01", "quoted", "S3cr3tValue", "NtpS3cret", "NtpN3w"}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(log.find(secret), std::string::npos);
    }
    // These stand beside masked values and must survive, so a mask that runs too far fails here.
    // They also prove that lines were written at all, since an empty log would pass the loop
    // above.
    for (const char* kept : {"Location=lab", "User=admin", "Remote=10.1.1.1", "Encryption=aes", "KeyId=1", "QUIT"}) {
        SCOPED_TRACE(kept);
        EXPECT_NE(log.find(kept), std::string::npos);
    }
}

TEST_F(TracelibTest, InterfaceSecretsAreMaskedInCommandsAnswersAndNetworkFiles)
{
    struct Case {
        int type;
        const char* text;
        const char* logged;
    };
    // Unquoted values of dialauthkey and DialL2TPSecret run to the line's end or a tab, so even a
    // name and "=" inside them is masked: "dialauthkey=a b=c" would give 5 stars. "shared l2tp
    // words" gives 17, and the comment after the tab stays. A quoted value still ends at its
    // closing quote, which keeps dialtype=L2TP readable in the command.
    const Case cases[] = {
        {llWrite, "CONFIG NETWORK INTERFACE UPDATE ifname=Dialup0 dialauthkey=\"dial key\" dialtype=L2TP "
                  "DialL2TPLNS=\"lns\" DialL2TPSecret=\"l2tp secret\"",
         "CONFIG NETWORK INTERFACE UPDATE ifname=Dialup0 dialauthkey=\"********\" dialtype=L2TP "
         "DialL2TPLNS=\"lns\" DialL2TPSecret=\"***********\""},
        {llRead, "dialauthkey=dial key with blanks", "dialauthkey=********************"},
        {llRead, "DialL2TPSecret=shared l2tp words\t# set by admin", "DialL2TPSecret=*****************\t# set by admin"},
        {llRead, "dialauthname=bob", "dialauthname=bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("t", c.text, c.type);
        EXPECT_EQ(Logged(LogText(), c.type), c.logged);
    }
}

TEST_F(TracelibTest, IpsecKeysAreMaskedInKeyCommandsListsAndTheKeyFile)
{
    struct Case {
        int type;
        const char* text;
        const char* logged;
    };
    // After a secret name the whole value is masked, so key=0x00112233 gives 10 stars; a key file
    // line keeps its "0x" and loses the digits. There the name ends at the first "=", and the key
    // follows the last comma, so commas in a name or identity do no harm. Tunnel_1 is none of the
    // three identity types, and "words" after 0x1f means that it is no key, so both lines stay.
    // The long answer is masked line by line; its last line break is missing from the result
    // because the log trims the end.
    const Case cases[] = {
        {llWrite, "CONFIG KEY ADD type=static name=S1_T1_P1_AUTH key=0x00112233",
         "CONFIG KEY ADD type=static name=S1_T1_P1_AUTH key=**********"},
        {llWrite, "CONFIG KEY ADD type=psk name=\"paris\" fqdn=\"paris.example.com\" psk=0x7061",
         "CONFIG KEY ADD type=psk name=\"paris\" fqdn=\"paris.example.com\" psk=******"},
        {llRead, "S1_T1_P1_AUTH=0x00112233445566778899aabbccddeeff", "S1_T1_P1_AUTH=0x********************************"},
        {llRead, "lyon=user_fqdn,vpn@lyon.example.com,0X6c796f6e", "lyon=user_fqdn,vpn@lyon.example.com,0X********"},
        {llRead, "nantes=address,192.0.2.7,0x6e61\t# branch", "nantes=address,192.0.2.7,0x****\t# branch"},
        {llRead, "[Static_vpn]", "[Static_vpn]"},
        {llRead, "Version=3", "Version=3"},
        {llRead, "Tunnels=Tunnel_1,Tunnel_2,0x10", "Tunnels=Tunnel_1,Tunnel_2,0x10"},
        {llRead, "Mark=0x1f words", "Mark=0x1f words"},
        // Whatever the name of a pre-shared key holds.
        {llRead, "site-a@corp=fqdn,a.example,0x6c79", "site-a@corp=fqdn,a.example,0x****"},
        {llRead, "paris office=address,192.0.2.8,0x7061", "paris office=address,192.0.2.8,0x****"},
        {llRead, "a+b=user_fqdn,x+y@corp.example,0xabcd", "a+b=user_fqdn,x+y@corp.example,0x****"},
        {llRead, "odd, name=user_fqdn,a,b@corp.example,0x0a0b", "odd, name=user_fqdn,a,b@corp.example,0x****"},
        {llRead, "paris office=0x7061", "paris office=0x****"},
        // A whole answer at once: every key line of it.
        {llRead, "101 code=00000000 msg=\"Begin\"\r\n[Static_vpn]\r\nS1_AUTH=0x0011\r\n[PSK]\r\nlyon=fqdn,a.example,0x6c79\r\n",
         "101 code=00000000 msg=\"Begin\"\r\n[Static_vpn]\r\nS1_AUTH=0x****\r\n[PSK]\r\nlyon=fqdn,a.example,0x****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("t", c.text, c.type);
        EXPECT_EQ(Logged(LogText(), c.type), c.logged);
    }
}

TEST_F(TracelibTest, SecretsWithBlanksAroundTheEqualsSignAreMaskedToo)
{
    struct Case {
        int type;
        const char* text;
        const char* logged;
    };
    // The name is found by stepping back from "=" over blanks, and the value by stepping forward
    // over them, so the blanks themselves stay. "Name = Password" is kept because a secret name
    // counts only before "=". With "Community= public" no further "=" follows, so the word is the
    // value and not the next name. "three word value" gives 16 stars and stops at the blank before
    // Host=, while the tab ends "ends with" after 9. "Password =" has no value, and the search
    // simply ends there.
    const Case cases[] = {
        { llRead, "Password = x", "Password = *" },
        { llRead, "Password=x", "Password=*" },
        { llRead, "password  =  \"two words\" user=bob", "password  =  \"*********\" user=bob" },
        { llRead, "SharedKey =s3cret", "SharedKey =******" },
        { llRead, "Community= public", "Community= ******" },
        { llRead, "AuthPass=auth-pass-1", "AuthPass=***********" },
        { llRead, "host=nms4 Port=162 AuthPass=\"a b\" PrivType=AES PrivPass=p-1", "host=nms4 Port=162 AuthPass=\"***\" PrivType=AES PrivPass=***" },
        { llRead, "dialauthkey = dial key", "dialauthkey = ********" },
        { llRead, "Name = Password", "Name = Password" },
        { llRead, "Password =", "Password =" },
        { llRead, "Secret=three word value Host=h", "Secret=**************** Host=h" },
        { llRead, "Community='it is' Host=h", "Community='*****' Host=h" },
        { llRead, "PSK=ends with\t# comment", "PSK=*********\t# comment" },
        { llWrite, "CONFIG OBJECT HOST NEW name=web password = hunter2 ip=10.0.0.1",
            "CONFIG OBJECT HOST NEW name=web password = ******* ip=10.0.0.1" },
        { llWrite, "CONFIG SNMP UPDATE community = \"pub lic\"", "CONFIG SNMP UPDATE community = \"*******\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("t", c.text, c.type);
        EXPECT_EQ(Logged(LogText(), c.type), c.logged);
    }
}
