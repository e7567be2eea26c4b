#pragma once

// One administration session with one appliance as the rest of the system
// sees it: address and credentials, the session thread that does the network
// work, synchronous and asynchronous commands, each handing its answer back to
// its caller, whether command errors are shown, and the wait window while
// commands run.
//
// This header is what the session's users see; the calls in progress and the
// release that waits for them are the session's own (OFirewallSession.cpp).

#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OFirewallSessionRelease.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/ZELVersion.h"

#include "commonlib/ZelColors.h"
#include "commonlib/ZelSection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFWObjectV2;
class TFWObjectV2List;
class TStaticRoute;
class TLdapInfo;
class TXVpnConfig;
class TNetworkConfig;
class THAProperties;
namespace ONetworkV5_0 {
class TNetworkConfig;
using ::TStaticRoute;
}
namespace OFWObjectsV5_0 {
class TFWObjectConfig;
}
namespace OFWUsersV5_0 {
class TFWUserConfig;
}

// The appliance's identity as the console records it.
struct TApplianceInformation {
    std::string Serial;
    std::string Model;
    std::string FirmwareVersion;
};

// What the appliance tells of itself in its property answer (section "Result").
struct TApplianceProperties {
    int32_t Ethernet = 0, VLAN = 0, Dialup = 0, Serial = 0, Loopback = 0; // interface counts
    bool HADialup = false; // several dial-ups may be up at once
    std::string Type = "Firewall"; // "Keelgate" for the VPN appliance type
    std::string SerialNumber;
    std::string Model;
    std::string Name;
    std::string FirmwareVersion;
    bool HAMember = false; // one of a high-availability pair
    bool Watchdog = false; // it has a hardware watchdog (needed by high availability)
    bool Led = false;      // it has alarm LEDs
    bool Clone = false;    // it has a backup partition
};

// Sets a network model's interface counts from the appliance's properties: a
// network file decodes no interface without them.
void FillNetworkCounts(TNetworkConfig& config, const TApplianceProperties& properties);
// The same for the network model of firmware-5 appliances (command set 1).
void FillNetworkCounts(ONetworkV5_0::TNetworkConfig& config, const TApplianceProperties& properties);

// The system properties as the system module reads them from a "SYSTEM
// PROPERTY" answer: the session's properties and the product-model number.
struct TFirewallProperties : TApplianceProperties {
    int32_t ModelCode = 0; // index into FirewallModelNames; 0 unknown
};

// The appliance's options and log storage as ReadSystemData reads them.
struct TSystemData {
    bool LogsPresent = false;          // the appliance keeps logs (command versions up to 7)
    int32_t LogDiskCount = 0;          // its log disks (later versions)
    bool LogsOnDisk = false;           // it keeps logs on its disk (later versions)
    bool VulnServicePresent = false;   // the vulnerability service
    bool FtpProxyPresent = false;
    bool HAOption = false;             // the high-availability option
};

// A command's answer as the session hands it back to its caller with the
// call: the answer as sections (when the session parses answers; a call that
// parses none leaves them as they were), its category and its result lines.
struct TCommandAnswer {
    TSections Sections;
    TResponseCategory Category = ::Category::Unknown;
    TResultList Results;
};

// How a session is made.
struct TSessionOptions {
    // Its thread frees itself when it ends (a task's session, whose commands
    // are not waited for); otherwise the session frees it.
    bool ThreadEndsItself = false;
    // Command errors are never shown.
    bool NoMessages = false;
    // Its wait window is shown while its commands run.
    bool WaitWindowEnabled = true;
};

class TFirewallSession {
public:
    TFirewallSession(
        TTCPClientList* clientList, std::string host, std::string login, std::string password, TSessionOptions options);
    ~TFirewallSession();
    // How an owner lets go of a session (every std::unique_ptr of one does).
    // Freed at once unless the user-interface thread is inside one of its
    // calls (an event its wait serves lets it go): then nothing reaches the
    // owner any more, the connection ends at once (the commands in progress
    // end unanswered), and the session is freed once the last of those calls
    // has left and the program is back in the event loop that let it go.
    // Let go from another thread meanwhile, it is let go in the user-interface
    // thread in the same way. Let go while a worker is inside one of its
    // calls, its connection ends and it is freed once that call left.
    static void Release(TFirewallSession* session);

    // One call of the session in progress, also one of a caller that uses the
    // session across an event loop of its own (a message box). A worker's is
    // counted until it leaves, one of the user-interface thread too; the call
    // holds the session's thread as it was at its start.
    class TCall {
    public:
        explicit TCall(TFirewallSession& session);
        ~TCall();
        TCall(const TCall&) = delete;
        TCall& operator=(const TCall&) = delete;
        TTcpClientItem* operator->() const { return thread_.get(); }
        explicit operator bool() const { return thread_ != nullptr; }
        TTcpClientItem* Held() const { return thread_.get(); }

    private:
        struct THold;   // the count of the call (OFirewallSession.cpp)
        TFirewallSession& session_;
        bool mainThread_;
        std::unique_ptr<THold> hold_;
        std::shared_ptr<TTcpClientItem> thread_;   // let go before the call is no longer counted
    };
    // A modal box of the session's caller while it lives: the wait window
    // hidden, and the caller's outcome of its last command put back after
    // it, whatever the commands that answered while the box served events.
    class TBoxShown {
    public:
        explicit TBoxShown(TFirewallSession& session);
        ~TBoxShown();
        TBoxShown(const TBoxShown&) = delete;
        TBoxShown& operator=(const TBoxShown&) = delete;

    private:
        TFirewallSession& session_;
        TCall call_;
        TCommandOutcome kept_;
        int hidden_ = 0;
    };
    TFirewallSession(const TFirewallSession&) = delete;
    TFirewallSession& operator=(const TFirewallSession&) = delete;

    static constexpr uint16_t kPort = 1300;

    std::string Name;
    std::string Host, Login, Password;
    uint16_t Port = kPort;   // the administration port of the appliance
    uint32_t RequestedLevel = 0;
    bool RebootNeeded = false;
    // A product tag: "Keelgate" keeps a firmware-5 appliance's group files out of the
    // object file transfers. Empty unless a host sets it.
    std::string ProductTag;
    bool NoMessages = false;
    // Opened without a user (by a task): its threads are silent.
    bool Silent = false;
    // The answers handed back are parsed into their sections.
    bool ParseAnswers = true;
    // The appliance's directory users can be managed from this session; with
    // the directory settings enabled, the user and user-group lists are asked.
    bool UsersManageable = true;
    // The appliance can hold its users' certificates.
    bool CertificatesSupported = true;
    bool SSLVPNSupported = true;
    TVersion Version;
    TApplianceInformation ApplianceInfo;
    TApplianceProperties Properties;
    TSystemData SystemData;

    TPasswordChangeHandler OnPasswordChange;
    TStatusChangedHandler OnStatusChanged;
    TProgressHandler OnProgress;
    TSerialCheckHandler OnSerialCheck;
    TAcceptVersionHandler OnAcceptVersion;
    // The session's thread has ended, its connection closed (main thread).
    std::function<void()> OnThreadEnded;

    // Connection.
    bool Connect();
    // Asks "SYSTEM PROPERTY" and keeps the answer in Properties (unchanged
    // when the command fails).
    bool ReadApplianceProperties();
    // Reads SystemData: "SYSTEM OPTION" (section "Flags": HAState, Pvm,
    // FtpProxy, Logs) and, above command version 7, the disks of "SYSTEM
    // LOGDISK LIST" and the "State" of "log property". False (SystemData
    // unchanged) when a command fails.
    bool ReadSystemData();
    bool Disconnect();
    bool IsAuthenticated() const;
    bool Ping(int32_t timeOutSeconds);
    void SetTimeOut(TTimeOutKind kind, int32_t seconds);
    int32_t GetTimeOut(TTimeOutKind kind) const
    {
        return kind == TTimeOutKind::Read ? readTimeOut_ : connectTimeOut_;
    }
    // The session's thread while it has one; the session holds it.
    TTcpClientItem* Thread() const { return thread_.get(); }
    bool ThreadEndsItself() const { return threadEndsItself_; }

    // Commands. Each call given an answer puts there what its command was
    // answered, once it returned.
    bool SendCommand(const std::string& command, TStringList* list, uint8_t traceAnswer, uint8_t option,
                     uint8_t extraOption, TCommandAnswer* given = nullptr);
    bool SendCommandAsync(const std::string& command, int32_t tag, TAnswerHandler onAnswer, uint8_t traceAnswer,
                          TCommandAnswer* given = nullptr);
    bool ExecuteCommand(const std::string& command, TStringList* list, TCommandAnswer* given = nullptr);
    // The handler of an answer of category RebootNeeded ("104"): the appliance needs a reboot.
    void SetRebootNeeded();
    bool SendFiles(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
                   TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer);
    bool GetFileNotify(const std::string& command, const TPath& localFile, uint8_t extraOption, int32_t tag,
                       TAnswerHandler onAnswer, uint8_t traceAnswer, TCommandAnswer* given = nullptr);
    // The two queued transfers as the console's tasks call them: the files
    // uploaded in their order (in text mode converted to UTF-8; a missing
    // file answers "File do not exists" with its name as 8-bit text shows a
    // path), and the file the appliance returns stored under path (in text
    // mode converted from UTF-8).
    bool SendFilesAsync(const std::string& command, const std::vector<TPath>& files, bool textMode,
                        TAnswerHandler onAnswer, int32_t id, uint8_t traceAnswer)
    {
        return SendFiles(command, files, textMode, std::move(onAnswer), id, traceAnswer);
    }
    bool ReceiveFileAsync(const std::string& command, const TPath& path, bool textMode, int32_t id,
                          TAnswerHandler onAnswer, uint8_t traceAnswer)
    {
        return GetFileNotify(command, path, textMode ? 1 : 0, id, std::move(onAnswer), traceAnswer);
    }
    // Configuration transfers and the other command forms the module libraries use.
    bool ConfigDownload(const std::string& kind, TStringList* list, uint8_t traceAnswer,
                        TCommandAnswer* given = nullptr);
    bool ConfigUpload(const std::string& kind, const TStringList& lines, bool activate, uint8_t traceAnswer,
                      TCommandAnswer* given = nullptr);
    bool ConfigActivate(const std::string& kind, TCommandAnswer* given = nullptr);
    bool GetFile(const std::string& command, const TPath& localFile, uint8_t extraOption, uint8_t traceAnswer,
                 TCommandAnswer* given = nullptr);
    bool SendStringsAsync(const std::string& command, const TStringList& lines, int32_t tag, TAnswerHandler onAnswer,
                          uint8_t traceAnswer, TCommandAnswer* given = nullptr);
    bool ConfigDownloadToFile(const std::string& kind, const TPath& localFile, uint8_t extraOption,
                              uint8_t traceAnswer, TCommandAnswer* given = nullptr);
    bool ConfigDownloadAsync(const std::string& kind, int32_t tag, TAnswerHandler onAnswer, uint8_t traceAnswer,
                             TCommandAnswer* given = nullptr);
    // With reparse the answer given gets the text's sections.
    bool SendCommandToText(const std::string& command, std::string& text, uint8_t traceAnswer, uint8_t option,
                           bool reparse, TCommandAnswer* given = nullptr);
    bool SendStrings(const std::string& command, const TStringList& lines, std::string& answer, uint8_t traceAnswer,
                     TCommandAnswer* given = nullptr);
    bool SendFilesWait(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
                       std::string& answer, uint8_t traceAnswer, TCommandAnswer* given = nullptr);
    // The answer of the calling thread's last command, or, in an answer
    // handler, that of the answer it is handed; empty without thread.
    std::string GetLastAnswer() const;
    // The same as sections.
    TSections LastAnswerSections() const;
    // The outcome of the calling thread's last command, as GetLastAnswer.
    const TResultList* GetResultList() const;
    TResponseCategory GetLastResponseCategory() const;
    // The commands answered with success since the last reset; 0 without thread.
    int32_t GetSuccessCount() const;
    void ResetSuccessCount();
    std::string GetErrorText() const;
    bool FetchErrorText(std::string& text) const;
    bool GetUptime(int& days, int& hours, int& minutes, int& seconds);

    // Session facts; 0 or none without thread.
    TCommandVersion GetCommandVersion() const;
    // The position of the announced protocol in ProtocolVersionNames ("Unknown",
    // "Demo", "4.x compliant", "1" to "4"); also known as the protocol index.
    TProtocolVersion GetProtocol() const;
    TProtocolVersion GetProtocolIndex() const { return GetProtocol(); }
    void* GetSessionId() const;
    bool GetSessionProperties(TSessionProperties& properties) const;
    uint32_t GetSessionLevel() const;
    uint32_t GetUserLevel() const;

    // Rights.
    bool RequestPrivilege(bool on, bool monitor, bool force);
    bool EnsureModifyPrivilege(bool keepWaitWindow);

    // Messages and the wait window.
    void DisableErrorMessages();
    void EnableErrorMessages(bool reset);
    bool ErrorMessagesEnabled() const { return errorMessagesEnabled_; }
    void HideWaitForm(bool restore, int& count);
    IWaitForm* WaitForm() const { return waitForm_.get(); }
    // kind 0 warning, 1 error, other information.
    void ShowMessage(const std::string& text, int kind, int alignment);
    bool Confirm(const std::string& text, int kind, int alignment);

    // The configuration models of the session, freed with it. The first call
    // of GetObjectList runs TFWObjectV2List::EnsureLoaded.
    TFWObjectV2List& GetObjectList();
    TLdapInfo& GetLdapInfo();
    TXVpnConfig& GetXVpnConfig();
    TNetworkConfig& GetNetworkConfig();
    THAProperties& GetHAProperties();
    // The older-firmware models: the network configuration, the object
    // configuration bound to it, and the users.
    ONetworkV5_0::TNetworkConfig& GetNetworkConfigV5();
    OFWObjectsV5_0::TFWObjectConfig& GetObjectConfigV5();
    OFWUsersV5_0::TFWUserConfig& GetUserConfigV5();

private:
    // The calls in progress and the release that waits for them (OFirewallSession.cpp).
    struct TState;

    // A released session, once the last call of the user-interface thread left.
    void PostDisposal();
    // Puts into given what the command of the call was answered; its
    // sections from answer when there is one and the session parses answers.
    void HandAnswer(TCommandAnswer* given, const TCall& call, const std::string* answer) const;

    void InstallHandlers(TTcpClientItem& thread, bool forwardToWaitWindow);
    // Nothing of the session reaches its owner any more.
    void ForgetOwner();
    void FreeThread();
    void ThreadProgress(TTcpClientItem* sender, void* session, int64_t position, int64_t maximum);
    void ThreadStatusChanged(TTcpClientItem* sender, TConnectionStatus status, const std::string& text);
    void ThreadTerminated();
    void HideProgress();

    TTCPClientList* clientList_;
    bool threadEndsItself_;
    // Shared with the thread itself when it ends itself, which outlives the
    // session when it still runs.
    std::shared_ptr<TTcpClientItem> thread_;
    int32_t readTimeOut_ = 900, connectTimeOut_ = 180;
    std::unique_ptr<IWaitForm> waitForm_;
    bool errorMessagesEnabled_ = true;
    int disableCount_ = 0;
    std::unique_ptr<TState> state_;

    std::unique_ptr<TFWObjectV2List> objectList_;
    bool objectListLoaded_ = false;
    std::unique_ptr<TLdapInfo> ldapInfo_;
    std::unique_ptr<TXVpnConfig> xvpnConfig_;
    std::unique_ptr<TNetworkConfig> networkConfig_;
    std::unique_ptr<ONetworkV5_0::TNetworkConfig> networkConfigV5_;
    std::unique_ptr<OFWObjectsV5_0::TFWObjectConfig> objectConfigV5_; // bound to networkConfigV5_
    std::unique_ptr<OFWUsersV5_0::TFWUserConfig> userConfigV5_;
    std::unique_ptr<THAProperties> haProperties_;
};

// The properties of a "SYSTEM PROPERTY" answer (section "Result").
TApplianceProperties DecodeApplianceProperties(TSections& answer);

// 1 "Main", 2 "Backup", 0 otherwise (without regard to case).
int StrToPartition(std::string_view text);

// ---- Interface colours of addresses and objects

// The colour of the interface whose network holds the address: the first
// bridge, Ethernet or VLAN interface with a complete static address of its
// own, one of whose addresses is on the same network; failing that, the
// first static route whose destination network holds it. False when the
// address is not a full dotted address or nothing holds it.
bool FindAddressInterfaceColor(TFirewallSession& session, std::string_view address, TColor& colour);
// A host by its address, a range by its first address, a network by its
// address; a host group: the colour its members share, 0 when they differ,
// false without members. Other kinds: false.
bool FindObjectInterfaceColor(TFirewallSession& session, TFWObjectV2& object, TColor& colour);
// The destination network of a static route: "address/mask", or the name of a
// network object of the session's object list. False unless both are full
// dotted addresses (a network object's mask given as a prefix length is read
// as the dotted mask).
bool ResolveRouteNetwork(TFirewallSession& session, const TStaticRoute& route, std::string& address,
                         std::string& mask);
// The same over the older-firmware network configuration, except that among
// several interfaces on the address's network the last one gives the colour.
bool FindAddressInterfaceColorV5(TFirewallSession& session, std::string_view address, TColor& colour);
// The same with the named network looked up in the older-firmware object base.
bool ResolveRouteNetworkV5(TFirewallSession& session, const ONetworkV5_0::TStaticRoute& route, std::string& address,
                           std::string& mask);
