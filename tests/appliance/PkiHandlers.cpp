// The appliance's certificate authority in the store's "pki" area (answered
// only when the state folder has one): "[ca]" with "initialized" (0 or 1),
// the offered key sizes and defaults (CaKeySize, DefaultCaKeySize, ...), the
// settings of its INITIALIZE and UPDATE, and once initialised its certificate
// (PEM) and revocation list (DER) in hexadecimal, made by a CA of the
// emulator's own at that time; "[request <mail>]" per pending certificate
// request in order (cn, ou, date); "[signed <mail>]" per signed request;
// "crlcreated" counts the revocation lists made; "passdigest" (SHA-256 in
// hexadecimal of the authority's pass phrase, as a state file sets it)
// makes CRL CREATE, REMOVE (unless forced) and REQUEST SIGN refuse another
// pass phrase; without it any pass phrase is taken; "[refuse]" with
// one "verb" per command word (UPDATE, REMOVE, CRL) refused whatever it carries;
// "[sendmail]" with "ca" and "user" (on or off); "[template <word>]" with one
// "line" per line of a request mail template (app_user_req, rej_user_req,
// app_cert_req, rej_cert_req), served and replaced by "CONFIG DOWNLOAD|UPLOAD". "CA PROPERTY|INITIALIZE|
// UPDATE|REMOVE|GET|SHOW [CONF]|CRL CREATE|GET|SHOW|REQUEST LIST|SHOW|REMOVE|
// SIGN|SENDMAIL" and "USER REQUEST SENDMAIL". Pass phrases are never kept.

#include "tests/appliance/Handlers.h"

#include "tests/support/TestPki.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <ctime>

namespace appliance {

namespace {

// Refusal code for CA commands that need an authority. PROPERTY and INITIALIZE are answered before
// that test, so they never give it.
constexpr const char* kNotInitialized = "01002000";

// The result points into the area's own storage and holds only until a record is added or erased,
// so the callers that erase turn it into an index at once. A request that has been signed carries
// the header word "signed" and is no longer found here.
Record* findRequest(Area& area, const std::string& mail)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "request" && r.header[1] == mail)
            return &r;
    return nullptr;
}

// Looked up without making the record: the area's records stay where they are.
bool refusedVerb(const Area& area, const std::string& verb)
{
    // A "refuse" record may hold several "verb" fields, and one match among them is enough.
    for (const Record& r : area)
        if (r.header.size() == 1 && r.header[0] == "refuse")
            for (const std::string& word : r.all("verb"))
                if (sameWord(word, verb))
                    return true;
    return false;
}

bool isNumber(const std::string& text)
{
    // Digits only: an empty text and "-5" both fail. The length has no limit, because accepted
    // text is stored as it is and not converted to an integer in the PKI commands.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string digestOf(const std::string& passphrase)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest reports how many bytes it wrote, 32 for SHA-256, and that count rather than the
    // size of the buffer bounds the text made below.
    sctest::require(EVP_Digest(passphrase.data(), passphrase.size(), digest, &length, EVP_sha256(), nullptr) == 1,
                    "digest");
    return hexOf(std::string(reinterpret_cast<char*>(digest), length));
}

// A pass phrase the authority takes: its own, or any without a recorded one.
bool passphraseTaken(const Record& ca, const std::string& passphrase)
{
    // An empty pass phrase fails even where no digest is recorded. The digests are compared as
    // text, so a state file has to write passdigest in the letter case that hexOf produces.
    return !passphrase.empty() && (!ca.has("passdigest") || ca.get("passdigest") == digestOf(passphrase));
}

AnswerLines wrongPassphrase()
{
    return refused(kCodeBadValue, "Bad pass phrase");
}

// A certificate date as the appliance writes it ("Jan  1 00:00:00 2026 GMT").
std::string dateText(const ASN1_TIME* time)
{
    BIO* out = BIO_new(BIO_s_mem());
    sctest::require(out != nullptr && ASN1_TIME_print(out, time) == 1, "date");
    char* data = nullptr;
    // The pointer leads into the memory of the BIO and the text has no terminating zero, so it is
    // copied by its length before BIO_free releases it.
    const long length = BIO_get_mem_data(out, &data);
    std::string text(data, static_cast<size_t>(length));
    BIO_free(out);
    return text;
}

// A CA of the organisation, its certificate as PEM and an empty revocation list as DER.
void makeAuthority(Record& ca)
{
    const std::string organisation = ca.get("o", "Corp");
    // The name comes from the o field alone: "Acme" gives O=Acme and CN=Acme CA. answerPkiCommand
    // builds the same name again for the SHOW answers, so the two places have to change together.
    sctest::Identity authority = sctest::issue({{"O", organisation}, {"CN", organisation + " CA"}}, nullptr, true);
    ca.set("certificate", hexOf(sctest::pem(authority.cert.get())));
    ca.set("notbefore", dateText(X509_get0_notBefore(authority.cert.get())));
    ca.set("notafter", dateText(X509_get0_notAfter(authority.cert.get())));
    X509_CRL* crl = X509_CRL_new();
    sctest::require(crl != nullptr, "crl");
    // The encoded value 1 means version 2 of the revocation list format.
    X509_CRL_set_version(crl, 1);
    X509_CRL_set_issuer_name(crl, X509_get_subject_name(authority.cert.get()));
    ASN1_TIME* now = ASN1_TIME_set(nullptr, time(nullptr));
    ASN1_TIME* next = ASN1_TIME_set(nullptr, time(nullptr) + 30L * 86400);
    // The set1 calls copy the times, which is why both are freed right after. The list is valid
    // for 30 * 86400 = 2592000 seconds; the crldays setting plays no part in it.
    X509_CRL_set1_lastUpdate(crl, now);
    X509_CRL_set1_nextUpdate(crl, next);
    ASN1_TIME_free(now);
    ASN1_TIME_free(next);
    // Signing comes last because the signature covers the fields set above. The key lives in the
    // local identity and is not put into the record.
    const bool signedOk = X509_CRL_sign(crl, authority.key.get(), EVP_sha256()) > 0;
    unsigned char* der = nullptr;
    // With der null, i2d_X509_CRL allocates the buffer itself, so it has to go back through
    // OPENSSL_free. A failed signature gives -1 here, so the one test below covers both failures,
    // after the list has been freed.
    const int length = signedOk ? i2d_X509_CRL(crl, &der) : -1;
    X509_CRL_free(crl);
    sctest::require(length > 0, "crl der");
    ca.set("crl", hexOf(std::string(reinterpret_cast<char*>(der), static_cast<size_t>(length))));
    OPENSSL_free(der);
}

AnswerLines properties(const Record& ca)
{
    // Each field missing from the record falls back to a built-in value. These names are not the
    // ones INITIALIZE stores: casize=4096 is kept beside CaKeySize and does not change what
    // PROPERTY answers.
    return withBody(101, "Begin",
                    {"[PKI]", "Initialized=" + ca.get("initialized", "0"),
                     "CaKeySize=" + ca.get("CaKeySize", "1024,2048,4096"),
                     "DefaultCaKeySize=" + ca.get("DefaultCaKeySize", "2048"),
                     "DefaultCaDays=" + ca.get("DefaultCaDays", "3650"),
                     "DefaultCrlDays=" + ca.get("DefaultCrlDays", "30"),
                     "UserKeySize=" + ca.get("UserKeySize", "1024,2048"),
                     "DefaultUserKeySize=" + ca.get("DefaultUserKeySize", "2048"),
                     "DefaultUserDays=" + ca.get("DefaultUserDays", "365")});
}

AnswerLines initialize(Record& ca, const Request& request)
{
    const CommandLine& c = request.command;
    std::vector<std::string> known{"o", "ou", "l", "st", "c", "password", "casize", "usersize", "cadays",
                                   "crldays", "userdays", "crldp"};
    // At command version 1 a serial= pair counts as an unknown key, and the whole command is
    // refused.
    if (request.commandVersion() >= 2)
        known.push_back("serial");
    // Tested before the parameters, so a second INITIALIZE gets this refusal even when its
    // parameters are wrong as well.
    if (ca.get("initialized") == "1")
        return refused(kCodeNameTaken, "PKI already initialized");
    bool ok = c.unknownKeys(known).empty() && !c.value("o").empty() && !c.value("password").empty();
    // These five are optional, but one that is given must be all digits: cadays=3650 passes,
    // cadays=10y does not.
    for (const char* key : {"casize", "usersize", "cadays", "crldays", "userdays"})
        ok = ok && (!c.has(key) || isNumber(c.value(key)));
    if (!ok)
        return refused(kCodeBadValue, "Invalid parameter");
    // Nothing is stored until the checks have passed. The pairs go in under their command names,
    // which is where configuration looks for them, and the password is left out.
    for (const CommandToken& token : c.tokens())
        if (token.pair && token.key != "password")
            ca.set(token.key, token.value);
    ca.set("initialized", "1");
    // Has to follow the loop above, since the certificate's name is made from the o field stored
    // there.
    makeAuthority(ca);
    return done();
}

AnswerLines update(Record& ca, const CommandLine& c)
{
    // "CA UPDATE" alone is two tokens, so the count asks for at least one more.
    bool ok = c.unknownKeys({"usersize", "crldays", "userdays"}).empty() && c.tokens().size() > 2;
    for (const CommandToken& token : c.tokens())
        ok = ok && (!token.pair || isNumber(token.value));
    if (!ok)
        return refused(kCodeBadValue, "Invalid parameter");
    // Settings the command does not name keep their stored values, and the certificate and
    // revocation list are not made again.
    for (const CommandToken& token : c.tokens())
        if (token.pair)
            ca.set(token.key, token.value);
    return done();
}

// "CA SHOW CONF": the authority's name, sizes and validities (set or the
// defaults) and its distribution points numbered from 1.
std::vector<std::string> configuration(const Record& ca)
{
    std::vector<std::string> body{"[CA]"};
    for (const char* key : {"o", "ou", "l", "st", "c"})
        body.push_back(std::string(key) + "=" + ca.get(key));
    // The value given to INITIALIZE comes first, then the default in the record, then the built-in
    // one. Without casize and with DefaultCaKeySize=4096 the line reads key_size=4096.
    body.push_back("key_size=" + ca.get("casize", ca.get("DefaultCaKeySize", "2048")));
    body.push_back("cert_validate_days=" + ca.get("cadays", ca.get("DefaultCaDays", "3650")));
    body.push_back("crl_validate_days=" + ca.get("crldays", ca.get("DefaultCrlDays", "30")));
    body.push_back("crl_hours=0");
    std::vector<std::string> points;
    const std::string joined = ca.get("crldp");
    // The points are separated by bars: "a|b" gives a (start 0, bar 1) and b (start 2, bar 3),
    // then start becomes 4 and the loop ends. The test for an empty text is needed because start
    // <= size would otherwise yield one empty point instead of crldp=0.
    for (size_t start = 0; !joined.empty() && start <= joined.size();) {
        const size_t bar = std::min(joined.find('|', start), joined.size());
        points.push_back(joined.substr(start, bar - start));
        start = bar + 1;
    }
    body.push_back("crldp=" + std::to_string(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        body.push_back("URI." + std::to_string(i + 1) + "=" + points[i]);
    body.push_back("[USER]");
    body.push_back("key_size=" + ca.get("usersize", ca.get("DefaultUserKeySize", "2048")));
    body.push_back("cert_validate_days=" + ca.get("userdays", ca.get("DefaultUserDays", "365")));
    return body;
}

AnswerLines remove(Area& area, const CommandLine& c)
{
    // force=1 lifts both the need for a pass phrase and its comparison with the recorded digest.
    const bool forced = c.value("force") == "1";
    if (c.value("password").empty() && !forced)
        return refused(kCodeBadValue, "Pass phrase needed");
    if (!forced && !passphraseTaken(recordOf(area, {"ca"}), c.value("password")))
        return wrongPassphrase();
    // A copy, since clear() below destroys the record that recordOf refers to.
    Record kept = recordOf(area, {"ca"});
    // What belongs to this authority goes, passdigest included, so the next one takes any pass
    // phrase. Fields not listed here stay, such as the offered key sizes and crlcreated.
    for (const char* key : {"o", "ou", "l", "st", "c", "serial", "casize", "usersize", "cadays", "crldays",
                            "userdays", "crldp", "certificate", "crl", "notbefore", "notafter", "passdigest"})
        kept.erase(key);
    kept.set("initialized", "0");
    // Empties the whole area: requests, signed requests, mail templates, the sendmail switches and
    // the refuse list go along with the authority.
    area.clear();
    area.push_back(kept);
    return done();
}

std::vector<std::string> requestList(Area& area)
{
    std::vector<std::string> body{"[Requests]"};
    for (const Record& r : area)
        if (r.header.size() == 2 && r.header[0] == "request")
            body.push_back("cn=" + r.get("cn") + ",email=" + r.header[1] + ",date=" + r.get("date"));
    return body;
}

// "CA REQUEST SIGN": "<mail>" "<pass phrase>" at command version 1, mail= password= after it.
AnswerLines sign(Area& area, const Request& request)
{
    const CommandLine& c = request.command;
    const bool positional = request.commandVersion() == 1;
    // The positional form has exactly five words, CA REQUEST SIGN <mail> <pass phrase>, so the
    // values are words 3 and 4 counted from 0. Another count leaves both empty, which the test
    // below refuses.
    const std::string mail = positional ? (c.head().size() == 5 ? c.head()[3] : "") : c.value("mail");
    const std::string pass = positional ? (c.head().size() == 5 ? c.head()[4] : "") : c.value("password");
    if (mail.empty() || pass.empty() || (!positional && !c.unknownKeys({"mail", "password"}).empty()))
        return refused(kCodeBadValue, "Invalid parameter");
    if (!passphraseTaken(recordOf(area, {"ca"}), pass))
        return wrongPassphrase();
    // Looked up after the recordOf call, because a record added to the area could move the others
    // and leave this pointer dangling.
    Record* r = findRequest(area, mail);
    if (!r)
        return refused(kCodeUnknownName, "No request " + mail);
    // The fields are copied before the erase, as r points at the very record that goes. Appending
    // the copy keeps the signed requests in the order of signing.
    Record signedRequest{{"signed", mail}, r->fields};
    area.erase(area.begin() + (r - area.data()));
    area.push_back(signedRequest);
    return done();
}

// "CA REQUEST SENDMAIL" and "USER REQUEST SENDMAIL": the switch, or with a word after it its change.
AnswerLines sendMail(Record& switches, const std::string& key, const CommandLine& c, bool holdsModify)
{
    if (c.head().size() == 3)
        return withBody(101, "Begin", resultSection({{"sendmail", switches.get(key, "off")}}));
    if (!holdsModify)
        return needsModify();
    // Both callers have matched three leading words, and a count of exactly three has returned
    // above, so word 3 exists. Words beyond it are refused below.
    const std::optional<std::string> word = onOffWord(c.head()[3]);
    if (!word || c.head().size() != 4)
        return refused(kCodeBadValue, "Invalid state");
    switches.set(key, *word);
    return done();
}

AnswerLines answerRequest(Area& area, const Request& request)
{
    const CommandLine& c = request.command;
    const std::string& verb = c.head()[2];
    const std::string mail = c.head().size() > 3 ? c.head()[3] : std::string();
    if (sameWord(verb, "LIST"))
        return withBody(101, "Begin", requestList(area));
    if (sameWord(verb, "SENDMAIL"))
        return sendMail(recordOf(area, {"sendmail"}), "ca", c, request.holdsModify);
    if (sameWord(verb, "SHOW")) {
        const Record* r = findRequest(area, mail);
        if (!r)
            return refused(kCodeUnknownName, "No request " + mail);
        std::vector<std::string> body{"[Request]", "mail=" + mail};
        for (const auto& [key, value] : r->fields)
            body.push_back(key + "=" + value);
        return withBody(101, "Begin", body);
    }
    // LIST and SHOW have returned by now and SENDMAIL tests the right itself; what follows changes
    // the area.
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "REMOVE")) {
        Record* r = findRequest(area, mail);
        if (!r || c.head().size() != 4)
            return refused(kCodeUnknownName, "No request " + mail);
        area.erase(area.begin() + (r - area.data()));
        return done();
    }
    if (sameWord(verb, "SIGN"))
        return sign(area, request);
    return refused(kCodeError, "Unknown command");
}

const std::vector<std::string> kMailTemplates{"app_user_req", "rej_user_req", "app_cert_req", "rej_cert_req"};

// "CONFIG DOWNLOAD|UPLOAD <template>": the request mail templates, kept as
// the file's lines (subject first) in "[template <word>]".
std::optional<HandlerAnswer> mailTemplate(Area& area, const Request& request)
{
    const CommandLine& c = request.command;
    // Another word is not refused: nullopt leaves the command unanswered by this handler.
    if (c.head().size() != 3
        || std::find(kMailTemplates.begin(), kMailTemplates.end(), c.head()[2]) == kMailTemplates.end())
        return std::nullopt;
    const std::string word = c.head()[2];
    if (sameWord(c.head()[1], "DOWNLOAD")) {
        std::string text;
        for (const std::string& line : recordOf(area, {"template", word}).all("line"))
            text += line + "\n";
        return withBody(101, "Download", encodePayload(text, payloadBlockSize(request.config.generation)));
    }
    if (!request.holdsModify)
        return needsModify();
    // The function works on the store it is handed and on its own copy of word, so it depends on
    // no reference to this request or area.
    return UploadAnswer{[word](Store& s, const std::string& content) {
        Record& r = recordOf(s.area("pki"), {"template", word});
        r.fields.clear();
        std::string line;
        // Lines end at line feeds and carriage returns are dropped: "a\r\nb" is stored as a and b,
        // and DOWNLOAD then gives "a\nb\n".
        for (char ch : content) {
            if (ch == '\n') {
                r.add("line", line);
                line.clear();
            } else if (ch != '\r') {
                line += ch;
            }
        }
        // A last line without a line feed still counts. After a final line feed nothing is left
        // over, so no empty line is added.
        if (!line.empty())
            r.add("line", line);
        return done();
    }};
}

AnswerLines download(const Request& request, const Record& ca, const char* key)
{
    // The stored hexadecimal is turned back into bytes first, so the payload is the PEM text or
    // the DER list itself.
    return withBody(101, "Download", encodePayload(bytesOfHex(ca.get(key)), payloadBlockSize(request.config.generation)));
}

} // namespace

std::vector<std::string> positionalSecrets(const CommandLine& command)
{
    const std::vector<std::string>& head = command.head();
    // These commands carry the secret by its place, as the last word, and only with the exact
    // count: CA CRL CREATE <pass phrase> has four words and yields word 3.
    if ((command.startsWith({"CONFIG", "LDAP", "PASSWORD"}) || command.startsWith({"CA", "CRL", "CREATE"}))
        && head.size() == 4)
        return {head[3]};
    if (command.startsWith({"CA", "REQUEST", "SIGN"}) && head.size() == 5)
        return {head[4]};
    return {};
}

std::optional<HandlerAnswer> answerPkiCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!store.areas().count("pki"))
        return std::nullopt;
    Area& area = store.area("pki");
    if (c.startsWith({"CONFIG", "DOWNLOAD"}) || c.startsWith({"CONFIG", "UPLOAD"}))
        return mailTemplate(area, request);
    if (c.startsWith({"USER", "REQUEST", "SENDMAIL"}))
        return sendMail(recordOf(area, {"sendmail"}), "user", c, request.holdsModify);
    if (!c.startsWith({"CA"}) || c.head().size() < 2)
        return std::nullopt;
    const std::string& verb = c.head()[1];
    // Adding a record to the area could move this one. The branches below that may add one return
    // at once and do not use ca again.
    Record& ca = recordOf(area, {"ca"});
    if (sameWord(verb, "PROPERTY"))
        return properties(ca);
    if (sameWord(verb, "INITIALIZE"))
        return request.holdsModify ? initialize(ca, request) : needsModify();
    if (ca.get("initialized") != "1")
        return refused(kNotInitialized, "PKI not initialized");
    const std::string what = c.head().size() > 2 ? c.head()[2] : std::string();
    if (sameWord(verb, "REQUEST") && !what.empty())
        return answerRequest(area, request);
    if (sameWord(verb, "GET") && c.head().size() == 2)
        return download(request, ca, "certificate");
    const std::string authority = "/O=" + ca.get("o") + "/CN=" + ca.get("o") + " CA";
    if (sameWord(verb, "SHOW") && c.head().size() == 2)
        return withBody(101, "Begin", {"[Global]", "Subject=" + authority, "Issuer=" + authority,
                                       "NotBefore=" + ca.get("notbefore"), "NotAfter=" + ca.get("notafter")});
    if (sameWord(verb, "SHOW") && sameWord(what, "CONF"))
        return withBody(101, "Begin", configuration(ca));
    if (sameWord(verb, "CRL") && sameWord(what, "GET"))
        return download(request, ca, "crl");
    if (sameWord(verb, "CRL") && sameWord(what, "SHOW"))
        return withBody(101, "Begin", {"[Global]", "Issuer=" + authority, "[RevokedCertificates]"});
    // Comes after the reads, so a refuse entry for CRL stops CREATE while GET and SHOW are still
    // answered. INITIALIZE and the REQUEST commands have returned before this point and are not
    // affected by the list.
    if (refusedVerb(area, verb))
        return refused(kCodeError, "Refused by the appliance");
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "CRL") && sameWord(what, "CREATE")) {
        if (c.head().size() != 4 || c.head()[3].empty())
            return refused(kCodeBadValue, "Pass phrase needed");
        if (!passphraseTaken(ca, c.head()[3]))
            return wrongPassphrase();
        // Only the counter moves; the stored list stays the one made at INITIALIZE. A missing
        // field counts as 0 and becomes 1, and a value from a state file has to be a number, or
        // std::stoi throws.
        ca.set("crlcreated", std::to_string(std::stoi(ca.get("crlcreated", "0")) + 1));
        return done();
    }
    if (sameWord(verb, "UPDATE"))
        return update(ca, c);
    if (sameWord(verb, "REMOVE"))
        return remove(area, c);
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
