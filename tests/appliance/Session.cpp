/*
 * Serves one client connection: each line is recorded with its secrets masked, run through the
 * configured faults and then answered. Until the login is complete only QUIT, VERSION, AUTH and
 * CHPWD do anything; AUTH leads step by step through the SRP exchange, and its proof step moves
 * the connection from the plain to the protected channel. After that a command goes to the
 * session's own verbs, the monitor, logs and options, then to the store's handlers and last to the
 * fixtures. Sessions share state_, where one mutex guards users, uploads and the modify holder and
 * another guards the store.
 */
#include "tests/appliance/Session.h"

#include "tests/appliance/ApplianceLogs.h"
#include "tests/appliance/ApplianceOptions.h"
#include "tests/appliance/Handlers.h"
#include "tests/appliance/HostileAnswers.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <strings.h>
#include <sys/socket.h>

namespace appliance {

namespace {

const char kHidden[] = "<hidden>";

// Every right an appliance grants, in bit order.
const std::vector<std::string>& allRights()
{
    static const std::vector<std::string> rights{
        "modify", "mon_write", "base", "other", "log", "filter", "vpn", "url", "pki", "object",
        "user", "admin", "network", "route", "maintenance", "zel", "globalobject", "globalfilter",
        "globalother", "pvm", "ha", "contentfilter", "log_read", "vpn_read", "filter_read", "report",
        "report_read"};
    return rights;
}

// Splits at white space; quotes mean nothing here, so a quoted value with a blank counts as two
// words.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}

bool same(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// Empty pieces are dropped: "base,,log" gives base and log.
std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, ','))
        if (!piece.empty())
            out.push_back(piece);
    return out;
}

std::string joinList(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// The new password of "config console setpassphrase <password>": the rest of
// the line after the three words (a password may hold blanks).
std::optional<std::string> passphraseOf(const std::string& line)
{
    static const char prefix[] = "config console setpassphrase ";
    // sizeof counts the closing zero, hence the minus one. A line that ends right after the blank
    // has no password and is treated like other commands.
    if (strncasecmp(line.c_str(), prefix, sizeof prefix - 1) != 0 || line.size() == sizeof prefix - 1)
        return std::nullopt;
    return line.substr(sizeof prefix - 1);
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A radix-64 number of an SRP server context.
template <typename Get>
std::string srpText(srp_server_t* ctx, Get get)
{
    // length goes in as the size of the buffer. On failure the text is empty, which answerExponent
    // and answerProof take as a failed login.
    char buffer[400];
    size_t length = sizeof buffer;
    if (get(ctx, buffer, &length) != SRP_OK)
        return {};
    return buffer;
}

} // namespace

Session::Session(ApplianceEmulator::State& state, Config config, int socket, int id)
    : state_(state), config_(std::move(config)), socket_(socket), id_(id), plain_(socket)
{
}

// Gives the modify right back if this session still holds it, and forgets a takeover it was never
// told about, so that nothing about the id outlives the session.
Session::~Session()
{
    std::lock_guard lock(state_.mutex);
    if (state_.modifyHolder == id_)
        state_.modifyHolder = 0;
    state_.modifyTaken.erase(id_);
}

// Ends when the emulator stops, the client goes, the command limit is passed or handle() returns
// false.
void Session::run()
{
    std::string line;
    while (!state_.stopping && channel_->readLine(line)) {
        state_.record(id_, line, masked(line));
        ++received_;
        // With dropAfterCommands at 2, the third line is still recorded but gets no answer; with 0
        // that holds for the first line. A negative value sets no limit.
        if (config_.dropAfterCommands >= 0 && received_ > config_.dropAfterCommands)
            return;
        if (!handle(line))
            return;
    }
}

// Keeps reading and recording without answering, so the client sees an open but silent connection
// until it hangs up or the emulator stops.
void Session::stayMute()
{
    std::string line;
    while (!state_.stopping && channel_->readLine(line))
        state_.record(id_, line, masked(line));
}

// The result tells run() whether to read on: false ends the session. A Delay or BadCrc fault falls
// through to the normal answer; the other kinds replace it.
bool Session::handle(const std::string& line)
{
    if (const Fault* fault = faultFor(line)) {
        switch (fault->kind) {
        case FaultKind::Delay:
            if (!state_.sleepFor(fault->value))
                return false;
            break;
        case FaultKind::Drop:
            return false;
        case FaultKind::NeverAnswer:
            stayMute();
            return false;
        case FaultKind::Malformed:
            return channel_->write("this is no status line\r\n");
        case FaultKind::Oversized:
            // A proper status line, then one long line of "x" with no line end. std::max keeps at
            // least one character, as a negative value would turn into a huge size_t.
            return channel_->write(statusLine(101, kCodeOk, "Oversized") + "\r\n" +
                                   std::string(static_cast<size_t>(std::max(fault->value, 1)), 'x'));
        case FaultKind::BadCrc:
            // Only noted here; answerFixture picks it up when it produces the answer.
            pendingBadCrc_ = fault;
            break;
        case FaultKind::EndlessBody:
            return sendEndlessBody(*channel_, state_);
        case FaultKind::Drip:
            return sendDrip(*channel_, state_, fault->value);
        }
    }

    std::vector<std::string> w = words(line);
    if (w.empty())
        return sendStatus(200, "Empty command");
    if (same(w[0], "QUIT")) {
        sendStatus(103, "Bye");
        return false;
    }
    // Stands before the login check because a client may ask for the version before it logs in;
    // answerVersion then tells less.
    if (same(w[0], "VERSION") && w.size() == 1)
        return answerVersion();
    if (login_ != Login::Authenticated) {
        if (same(w[0], "AUTH"))
            return handleAuth(w);
        if (same(w[0], "CHPWD") && w.size() == 1 && login_ == Login::NonceSigned)
            return answerPasswordChange();
        return sendStatus(200, "Not authenticated");
    }
    // Comes before the commands, so the first line after a takeover gets this refusal in place of
    // its own answer.
    if (std::optional<bool> refused = modifyTakenOver())
        return *refused;
    if (auto password = passphraseOf(line))
        return setPassphrase(*password);
    if (same(w[0], "SYSTEM") && w.size() == 2 && same(w[1], "REBOOT")) {
        if (!holdsRight("modify"))
            return send(needsModify());
        // A fixture of the reboot answers in its place, and the appliance stays up.
        if (state_.fixtures.find(line).fixture)
            return answerFixture(line);
        // The client is told before the restart begins, as its connection ends with it.
        send(singleLine(100, kCodeRebooting, "Reboot"));
        // The connection goes with the others, once nothing listens any more.
        if (state_.restartAfter(config_.rebootMs))
            stayMute();
        return false;
    }
    // Two words, or three with "force" at the end. Other forms of MODIFY go on to the handlers
    // below like unknown commands.
    if (same(w[0], "MODIFY") && (w.size() == 2 || (w.size() == 3 && same(w[2], "force"))) &&
        (same(w[1], "on") || same(w[1], "off")))
        return answerModify(same(w[1], "on"), w.size() == 3);
    if (auto monitored = state_.monitor ? state_.monitor->answer(line) : std::nullopt)
        return send(*monitored);
    if (auto cleared = answerLogClear(state_.clearedLogs, line, holdsRight("modify")))
        return send(*cleared);
    if (auto logs = answerLogCommand(config_, line, state_.clearedLogs.names()))
        return send(*logs);
    if (auto options = answerOptionCommand(config_, line))
        return send(*options);
    return answerFixture(line);
}

// Each state accepts one number of words: login and nonce, then the exponent, then the proof, then
// the optional list of rights. Something else is refused, and the state stays, so the step can be
// sent again.
bool Session::handleAuth(const std::vector<std::string>& w)
{
    switch (login_) {
    case Login::Start:
        if (w.size() == 3)
            return answerNonce(w[1], w[2]);
        break;
    case Login::NonceSigned:
        if (w.size() == 2)
            return answerExponent(w[1]);
        break;
    case Login::ExponentSent:
        if (w.size() == 2)
            return answerProof(w[1]);
        break;
    case Login::ProofChecked:
        if (w.size() <= 2)
            return answerRights(w);
        break;
    case Login::Authenticated:
        break;
    }
    return sendStatus(200, "Unexpected AUTH");
}

// A value means that the configured refusal was sent in place of the step; the caller returns it
// before login_ moves on.
std::optional<bool> Session::loginFault(LoginStep step)
{
    if (!config_.loginFault || config_.loginFault->step != step)
        return std::nullopt;
    return send(singleLine(config_.loginFault->status, config_.loginFault->code, "Login refused"));
}

bool Session::answerNonce(const std::string& login, const std::string& nonce)
{
    if (auto faulted = loginFault(LoginStep::Nonce))
        return *faulted;
    // A "!" in front of the name asks to take the modify right from its holder. It is only noted
    // here and used in answerRights; the name goes on without it.
    steal_ = login[0] == '!';
    user_ = steal_ ? login.substr(1) : login;
    nonce_ = nonce;
    int result = 0;
    {
        // The password file is read under its own mutex, held only for this call.
        std::lock_guard lock(state_.passwdMutex);
        srp_.reset(srp_server_init(user_.c_str(), state_.passwdPath.c_str(), &result));
    }
    if (!srp_)
        return sendStatus(202, srp_error_to_string(result));

    User user = currentUser();
    // With OtherContent the signature is valid but for another text: for the nonce "abc" it signs
    // "xabc".
    std::string signedText = config_.signatureFault == SignatureFault::OtherContent ? "x" + nonce : nonce;
    std::vector<std::pair<std::string, std::string>> values = {
        {"n", srpText(srp_.get(), srp_server_get_n)},
        {"g", srpText(srp_.get(), srp_server_get_g)},
        {"s", srpText(srp_.get(), srp_server_get_s)},
        {"AA", user.kind},
        {"AAS", user.kindSalt},
    };
    if (config_.signatureFault != SignatureFault::Missing)
        values.emplace_back("sign", state_.ca->signNonce(signedText, config_.signatureFault == SignatureFault::Stranger));
    login_ = Login::NonceSigned;
    return send(withBody(101, "Authentication", resultSection(values)));
}

// Returns a copy, so callers work on it without holding the lock. An unknown name gives a default
// User.
User Session::currentUser() const
{
    std::lock_guard lock(state_.mutex);
    auto it = state_.users.find(user_);
    return it != state_.users.end() ? it->second : User{};
}

bool Session::answerPasswordChange()
{
    if (auto faulted = loginFault(LoginStep::PasswordChange))
        return *faulted;
    // CHPWD only tells whether a new password is demanded. login_ stays at NonceSigned, so the
    // exponent can still follow.
    bool demanded = currentUser().mustChangePassword;
    return send(withBody(101, "Password", resultSection({{"UpdatePasswd", demanded ? "1" : "0"}})));
}

// Sends the server's public value and takes the client's. Both must succeed before the state moves
// on, since the proof is checked against both.
bool Session::answerExponent(const std::string& a)
{
    if (auto faulted = loginFault(LoginStep::Exponent))
        return *faulted;
    std::string b = srpText(srp_.get(), srp_server_get_exp);
    if (b.empty() || srp_server_set_exp(srp_.get(), a.c_str()) != SRP_OK)
        return sendStatus(202, "Authentication failed");
    login_ = Login::ExponentSent;
    return send(withBody(101, "Authentication", resultSection({{"b", b}})));
}

bool Session::answerProof(const std::string& m1)
{
    if (auto faulted = loginFault(LoginStep::Proof))
        return *faulted;
    if (srp_server_verify(srp_.get(), m1.c_str()) != SRP_OK)   // a wrong user or password
        return send(singleLine(202, kCodeWrongPassword, "Authentication failed"));
    std::string p2 = srpText(srp_.get(), srp_server_reply);
    unsigned char* key = srp_server_get_key(srp_.get());
    if (p2.empty() || !key)
        return sendStatus(202, "Authentication failed");
    // The library hands over a buffer of its own making: its bytes are copied, then wiped and
    // freed here. The copy lives until startProtectedStream has used it.
    sessionKey_.assign(reinterpret_cast<char*>(key), SRP_KEY_LEN);
    OPENSSL_cleanse(key, SRP_KEY_LEN);
    std::free(key);
    srp_.reset();
    login_ = Login::ProofChecked;
    // This answer still goes out on the channel in use before the switch. The && keeps the order:
    // the protected stream starts only once the answer is written.
    return send(withBody(101, "Authentication",
                         resultSection({{"p2", p2}, {"command", std::to_string(config_.commandVersion)}}))) &&
           startProtectedStream();
}

bool Session::startProtectedStream()
{
    // Bytes that the plain channel has already read ahead would be missing from the protected
    // stream, so a client that sent something too early is cut off.
    if (plain_.hasPending())
        return false;
    protected_ = std::make_unique<ProtectedChannel>(socket_, config_.generation);
    bool ok = protected_->negotiate(sessionKey_, nonce_);
    // The key is wiped whether or not the negotiation worked, as nothing needs it afterwards.
    OPENSSL_cleanse(sessionKey_.data(), sessionKey_.size());
    sessionKey_.clear();
    channel_ = protected_.get();
    return ok;
}

bool Session::answerRights(const std::vector<std::string>& w)
{
    if (auto faulted = loginFault(LoginStep::Rights))
        return *faulted;
    // Stays empty when AUTH comes without a list; then no rights are granted, though the login
    // still succeeds.
    std::vector<std::string> requested;
    if (w.size() == 2) {
        const std::string prefix = "ReqLevel=";
        if (strncasecmp(w[1].c_str(), prefix.c_str(), prefix.size()) != 0)
            return sendStatus(200, "Unexpected AUTH");
        requested = splitList(w[1].substr(prefix.size()));
    }
    std::vector<std::string> level = currentUser().level;
    // An empty level stands for every right, not for none; answerModify reads it the same way.
    if (level.empty())
        level = allRights();
    // The level is walked and not the request, so the rights keep the level's order and spelling,
    // and unknown names vanish. Level "base,modify,log" and request "LOG,base,pki" give
    // "base,log".
    std::vector<std::string> granted;
    for (const auto& right : level)
        if (std::any_of(requested.begin(), requested.end(),
                        [&](const std::string& r) { return strcasecmp(r.c_str(), right.c_str()) == 0; }))
            granted.push_back(right);
    // The modification right goes to one session; a login with "!" takes it over.
    auto modify = std::find(granted.begin(), granted.end(), "modify");
    // If another session holds the right and this login has no "!", the login goes on without it;
    // SessionLevel then lacks "modify" while Level still shows it.
    if (modify != granted.end() && !takeModify(steal_))
        granted.erase(modify);
    login_ = Login::Authenticated;
    granted_ = granted;
    return send(withBody(101, "Rights", resultSection({{"SessionLevel", quoted(joinList(granted))},
                                                       {"Level", quoted(joinList(level))}})));
}

bool Session::answerVersion()
{
    std::string protocol = config_.protocol.empty() ? std::to_string(config_.generation) : config_.protocol;
    std::vector<std::pair<std::string, std::string>> pairs{{"Protocol", protocol}};
    if (login_ == Login::Authenticated)
        pairs.emplace_back("Command", std::to_string(config_.commandVersion));
    return send(withBody(101, "Version", resultSection(pairs)));
}

// A holder of 0 means nobody has the right. Asking again for a right the session already holds
// succeeds and changes nothing.
bool Session::takeModify(bool force)
{
    std::lock_guard lock(state_.mutex);
    if (state_.modifyHolder != 0 && state_.modifyHolder != id_) {
        if (!force)
            return false;
        // The old holder is only marked here. It loses the right in its own granted_ when it sends
        // its next command, in modifyTakenOver().
        state_.modifyTaken.insert(state_.modifyHolder);
    }
    state_.modifyHolder = id_;
    return true;
}

bool Session::answerModify(bool on, bool force)
{
    if (!on) {
        {
            std::lock_guard lock(state_.mutex);
            // Another session may be the holder, and "off" must not take the right from it.
            if (state_.modifyHolder == id_)
                state_.modifyHolder = 0;
        }
        std::erase(granted_, "modify");
        return sendStatus(100, "Ok");
    }
    // currentUser and takeModify lock state_.mutex themselves, so it is not held here.
    const std::vector<std::string> level = currentUser().level;
    if (!level.empty() && std::find(level.begin(), level.end(), "modify") == level.end())
        return send(refused(kCodeModifyNotAllowed, "Modify level not allowed"));
    if (!takeModify(force))
        return send(refused(kCodeModifyInUse, "Modify level already in use"));
    // Without the test, a second "modify on" would list the right twice.
    if (!holdsRight("modify"))
        granted_.push_back("modify");
    return sendStatus(100, "Ok");
}

std::optional<bool> Session::modifyTakenOver()
{
    {
        std::lock_guard lock(state_.mutex);
        // erase tells whether the id was marked and clears the mark in the same step, so the
        // refusal is sent once per takeover.
        if (!state_.modifyTaken.erase(id_))
            return std::nullopt;
    }
    std::erase(granted_, "modify");
    return send(refused(kCodeModifyTaken, "Modify level taken over by another session"));
}

// Changes the user's entry under the lock and copies it, so that the password is stored from the
// copy after the lock is released.
bool Session::setPassphrase(const std::string& password)
{
    User user;
    {
        std::lock_guard lock(state_.mutex);
        auto it = state_.users.find(user_);
        if (it == state_.users.end())
            return sendStatus(200, "Unknown user");
        // A password given in clear is kept as it is.
        it->second.password = password;
        // These fields go out as "AA" and "AAS" at the next login, so they have to fit a password
        // kept in clear: no salt for the kind. The demand for a new password ends here too.
        it->second.kind = "PURE_SRP";
        it->second.kindSalt.clear();
        it->second.mustChangePassword = false;
        user = it->second;
    }
    std::string error;
    if (!state_.storePassword(user, config_.replacementPassword, &error))
        return sendStatus(200, "Password not stored");
    return sendStatus(100, "Ok");
}

bool Session::holdsRight(const std::string& right) const
{
    return std::any_of(granted_.begin(), granted_.end(),
                       [&](const std::string& r) { return strcasecmp(r.c_str(), right.c_str()) == 0; });
}

// No value means that there is no store or no handler knew the command, and the fixtures get their
// turn. A value is the result for run().
std::optional<bool> Session::answerFromStore(const std::string& line, bool badCrc)
{
    if (!state_.store)
        return std::nullopt;
    std::optional<CommandLine> command = CommandLine::parse(line);
    if (!command)
        return send(refused(kCodeBadValue, "Unbalanced quotes"));
    Request request{*command, config_, holdsRight("modify")};
    std::optional<HandlerAnswer> answer;
    {
        std::lock_guard lock(state_.storeMutex);
        // The first handler that gives an answer wins, so the order counts. answerRefusal stands
        // first so that a refusal asked for by a test comes before the handler that would make the
        // change.
        for (auto handler : {answerRefusal, answerInterfaceCheck, answerDdnsCommand, answerDirectoryCommand, answerPkiCommand, answerCertificateCommand,
                             answerUrlGroupCommand, answerObjectCommand, answerDirectoryLimit, answerUserCommand, answerNetworkFileV5Command, answerNetworkCommand,
                             answerSlotCommand, answerSlotProgramCommand, answerFilterCommand, answerQosCommand,
                             answerNtpCommand, answerLogMailCommand, answerSnmpCommand, answerDhcpCommand, answerDnsCommand, answerAutoUpdateCommand,
                             answerAuthCommand, answerBackupCommand, answerAntivirusCommand, answerAntispamCommand, answerUpdateCommand,
                             answerCalendarCommand, answerCheckCommand, answerProxyCommand,
                             answerZelCommand, answerPvmCommand, answerXvpnCommand, answerKeyCommand, answerPptpCommand, answerVpnFileCommand, answerSupervisionCommand,
                             answerHACommand})
            if ((answer = handler(*state_.store, request)))
                break;
    }
    if (!answer)
        return std::nullopt;
    if (AnswerLines* lines = std::get_if<AnswerLines>(&*answer)) {
        if (badCrc)
            announceWrongCrc(*lines);
        return send(*lines);
    }
    // The handler only asked for files. They are received without storeMutex, so a slow client
    // does not block the other sessions, and the lock is taken again to apply them.
    const UploadAnswer& upload = std::get<UploadAnswer>(*answer);
    std::vector<std::string> contents;
    for (size_t i = 0; i < upload.files; ++i) {
        DecodedPayload payload;
        if (std::optional<bool> ended = receiveUpload(payload))
            return *ended;
        const bool crcOk = payload.ok();
        auto content = std::make_shared<const std::string>(std::move(payload.content));
        {
            std::lock_guard lock(state_.mutex);
            state_.uploads.push_back(UploadRecord{line, content, crcOk});
        }
        // One damaged file ends the command before anything is applied, even if earlier files were
        // good; the upload itself is already recorded.
        if (!crcOk)
            return sendStatus(200, "Upload with CRC error");
        contents.push_back(*content);
    }
    AnswerLines lines;
    {
        std::lock_guard lock(state_.storeMutex);
        lines = upload.applyFiles ? upload.applyFiles(*state_.store, contents)
                                  : upload.apply(*state_.store, contents.front());
    }
    return send(lines);
}

bool Session::answerFixture(const std::string& line)
{
    const bool badCrc = pendingBadCrc_ != nullptr;
    // Cleared before anything is answered, so the wrong CRC does not carry over to a later
    // command.
    pendingBadCrc_ = nullptr;
    if (std::optional<bool> answered = answerFromStore(line, badCrc))
        return *answered;
    FixtureMatch match = state_.fixtures.find(line);
    if (!match.fixture)
        return sendStatus(200, "Unknown command");
    std::map<std::string, std::string> values = match.values;
    // emplace leaves existing names alone, so a value taken from the command line wins over the
    // configured one of the same name.
    values.emplace("serial", config_.serial);
    values.emplace("model", config_.model);
    // "SYSTEM DATE" tells the date and time on the appliance's own clock, that of the zone it tells.
    values.emplace("date", config_.date.empty() ? applianceClock(config_, std::time(nullptr)) : config_.date);
    values.emplace("timezone", config_.timeZone);
    values.emplace("tzoffset", timeZoneOffsetText(config_));
    values.emplace("protocol", config_.protocol.empty() ? std::to_string(config_.generation) : config_.protocol);
    values.emplace("command_version", std::to_string(config_.commandVersion));
    values.emplace("watchdog", config_.options.watchdog ? "1" : "0");
    values.emplace("led", config_.options.led ? "1" : "0");
    values.emplace("clone", config_.options.clone ? "1" : "0");
    // Handed back because upload and download expand their file names and answers from
    // match.values.
    match.values = values;
    if (!match.fixture->upload.empty())
        return upload(match);
    if (!match.fixture->download.empty())
        return download(match, badCrc);
    AnswerLines lines;
    for (const auto& answerLine : match.fixture->answer)
        lines.push_back(expandPlaceholders(answerLine, values));
    return send(lines);
}

// No value means the payload is filled in and the caller goes on. A value means the exchange is
// over, and the caller returns it as its own result.
std::optional<bool> Session::receiveUpload(DecodedPayload& payload)
{
    if (!sendStatus(102, "Ready for upload"))
        return false;
    std::string header;
    if (!channel_->readLine(header))
        return false;
    // A "." instead of the file: the client gave up the upload.
    if (header == ".") {
        state_.record(id_, header, header);
        return sendStatus(200, "No file received");
    }
    // Each line is decoded as it comes.
    PayloadDecoder decoder(header);
    std::string line;
    // Reads up to the "." line even when the header is no good; otherwise the rest of the file
    // would be taken for commands.
    while (true) {
        if (!channel_->readLine(line))
            return false;
        if (line == ".")
            break;
        decoder.add(line);
    }
    // The header travels in front of the first line; an empty upload puts it
    // in front of the "." line.
    if (!isPayloadHeader(header))
        return sendStatus(200, "No payload header");
    payload = decoder.finish();
    return std::nullopt;
}

bool Session::upload(const FixtureMatch& match)
{
    // Every file but the last is answered by the "102" that asks for the next one.
    for (int i = 0; i < match.fixture->files; ++i) {
        DecodedPayload payload;
        if (std::optional<bool> ended = receiveUpload(payload))
            return *ended;
        const bool crcOk = payload.ok();
        {
            std::lock_guard lock(state_.mutex);
            std::string name = expandPlaceholders(match.fixture->upload, match.values);
            std::shared_ptr<const std::string> content;
            if (crcOk) {
                auto kept = std::make_shared<const KeptFile>(std::move(payload.content), payload.crc);
                state_.files[name] = kept;
                // Shares ownership with the kept file but points at its content, so the record
                // needs no copy and stays valid after the name is given another file.
                content = std::shared_ptr<const std::string>(kept, &kept->content);
            } else {
                // A damaged file is recorded but not kept, so the file that was there before can
                // still be downloaded.
                content = std::make_shared<const std::string>(std::move(payload.content));
            }
            state_.uploads.push_back(UploadRecord{std::move(name), std::move(content), crcOk});
        }
        if (!crcOk)
            return sendStatus(200, "Upload with CRC error");
    }
    if (match.fixture->answer.empty())
        return sendStatus(100, "Ok");
    AnswerLines answer;
    for (const auto& answerLine : match.fixture->answer)
        answer.push_back(expandPlaceholders(answerLine, match.values));
    return send(answer);
}

bool Session::download(const FixtureMatch& match, bool badCrc)
{
    std::string name = expandPlaceholders(match.fixture->download, match.values);
    std::shared_ptr<const KeptFile> kept = state_.keptFile(name);
    if (!kept)
        return sendStatus(200, "No such file");
    // Only the announced CRC is changed; the content is sent as it is kept.
    const uint32_t crc = badCrc ? wrongCrc(kept->crc) : kept->crc;
    PayloadAnswer answer(std::shared_ptr<const std::string>(kept, &kept->content), crc, payloadBlockSize(config_.generation));
    return channel_->write(answer);
}

// The first match in the configured order wins, so a narrow pattern has to stand before a wide
// one. The pointer goes into config_.faults; null means no fault.
const Fault* Session::faultFor(const std::string& line) const
{
    for (const auto& fault : config_.faults)
        if (matchPattern(fault.command, line))
            return &fault;
    return nullptr;
}

// Makes the text that is recorded beside the real line. A passphrase or a login value is replaced
// at once; other commands go through the positional secrets, the known keys and the fixture's own
// secrets in turn.
std::string Session::masked(const std::string& line) const
{
    // The password is the end of the line, blanks included, so cutting by its length keeps the
    // three words as they were typed.
    if (const auto phrase = passphraseOf(line))
        return line.substr(0, line.size() - phrase->size()) + kHidden;
    std::vector<std::string> w = words(line);
    // The SRP values and proofs of the login.
    if (w.size() == 2 && same(w[0], "AUTH") && strncasecmp(w[1].c_str(), "ReqLevel=", 9) != 0)
        return w[0] + " " + kHidden;
    std::string out = line;
    const std::optional<CommandLine> command = CommandLine::parse(line);
    if (command)
        for (const std::string& secret : positionalSecrets(*command))
            for (size_t at = out.find(secret); !secret.empty() && at != std::string::npos;
                 at = out.find(secret, at + sizeof kHidden - 1))
                out.replace(at, secret.size(), kHidden);
    // The value of every "password=" pair, of an NTP key, of a proxy password,
    // of the shared keys "key=" and "bkey=", and of the SNMP communities and passphrases.
    if (command)
        for (const auto& token : command->tokens())
            if (token.pair && !token.value.empty() &&
                (same(token.key, "password") || same(token.key, "md5-ascii") || same(token.key, "proxyauth") ||
                    same(token.key, "key") || same(token.key, "bkey") || same(token.key, "community") ||
                    same(token.key, "AuthPass") || same(token.key, "PrivPass")))
                for (size_t at = out.find(token.value); at != std::string::npos;
                     at = out.find(token.value, at + sizeof kHidden - 1))
                    out.replace(at, token.value.size(), kHidden);
    FixtureMatch match = state_.fixtures.find(line);
    if (!match.fixture || match.fixture->secrets.empty())
        return out;
    // A fixture names placeholders as secret, and what they matched in this line is hidden. The
    // search goes on behind each "<hidden>", so a secret such as "hidden" is not found again
    // inside the text just put in.
    for (const auto& name : match.fixture->secrets) {
        auto it = match.values.find(name);
        if (it == match.values.end() || it->second.empty())
            continue;
        for (size_t at = out.find(it->second); at != std::string::npos; at = out.find(it->second, at + sizeof kHidden - 1))
            out.replace(at, it->second.size(), kHidden);
    }
    return out;
}

bool Session::send(const AnswerLines& lines)
{
    return channel_->write(joinLines(lines));
}

bool Session::sendStatus(int number, const std::string& msg)
{
    // Numbers below 200 carry the success code, the others the general error code: 100 and 103 are
    // successes, 200 and 202 failures. Answers that need a special code are built with singleLine
    // or refused instead.
    return send(singleLine(number, number < 200 ? kCodeOk : kCodeError, msg));
}

} // namespace appliance
