// The session thread's login through the protocol manager of the announced
// generation, with the serial, password and version questions it asks.

#include "firewall/modules/src/OConnectClient.h"

#include "firewall/modules/src/Iprotomgr.h"
#include "firewall/modules/src/OConnectClientInternal.h"
#include "firewall/modules/src/OTrust.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

using connectclient::handlerLock;
using connectclient::traceException;

// ---- The questions of the login, asked in the user-interface thread

bool TTcpClientItem::TState::CheckSerial(const std::string& serial)
{
    if (stopping_)
        return false;
    bool answered = false, accepted = false;
    if (list_) {
        std::lock_guard global(handlerLock());
        CallInMainThread([&] {
            if (list_->OnSerialCheck) {
                accepted = list_->OnSerialCheck(&face_, &face_, serial);
                answered = true;
            }
        });
    }
    CallInMainThread([&] {
        if (face_.OnSerialCheck) {
            accepted = face_.OnSerialCheck(&face_, &face_, serial);
            answered = true;
        }
    });
    return answered && accepted;
}

bool TTcpClientItem::TState::PasswordPrompt(const std::string& serial, std::string& newPassword, bool& changed)
{
    if (stopping_)
        return false;
    bool answered = false, result = false;
    if (list_) {
        std::lock_guard global(handlerLock());
        CallInMainThread([&] {
            if (list_->OnPasswordChange) {
                result = list_->OnPasswordChange(&face_, &face_, serial, newPassword, changed);
                answered = true;
            }
        });
    }
    CallInMainThread([&] {
        if (face_.OnPasswordChange) {
            result = face_.OnPasswordChange(&face_, &face_, serial, newPassword, changed);
            answered = true;
        }
    });
    return answered && result;
}

void TTcpClientItem::TState::CheckVersion()
{
    if (stopping_)
        return;
    versionAccepted_ = false;
    TCommandVersion version = commandVersion_;
    if (list_) {
        std::lock_guard global(handlerLock());
        CallInMainThread([&] {
            if (list_->OnAcceptVersion)
                list_->OnAcceptVersion(&face_, version, versionAccepted_);
        });
    }
    CallInMainThread([&] {
        if (face_.OnAcceptVersion)
            face_.OnAcceptVersion(&face_, version, versionAccepted_);
    });
}

// ---- The login

bool TTcpClientItem::TState::LoginSession()
{
    TProtocolVersion protocol = protocol_;
    if (!((GetStatus() == ConnectionStatus::Connected || protocol == 1) && !stopping_))
        return false;
    bool result = false;
    try {
        TProtocolManagerBinding* manager = Manager();
        if (manager) {
            TSerialCheckEvent serialCheck{[](void* data, const std::string& serial) {
                                              return static_cast<TState*>(data)->CheckSerial(serial);
                                          },
                                          this};
            TPasswordChangeEvent passwordChange{
                [](void* data, tcpc*, void*, const std::string& serial, std::string& password, bool& changed) {
                    return static_cast<TState*>(data)->PasswordPrompt(serial, password, changed);
                },
                this};
            TProgressEvent progress{[](void* data, tcpc*, void*, int64_t position, int64_t total) {
                                        static_cast<TState*>(data)->DoSynchProgress(position, total);
                                    },
                                    this};
            std::string version;
            manager->SetupModule(client_.get(), &face_, readTimeOut_, serialCheck, passwordChange, progress, 0, false,
                                 version);
            managerSetUp_ = true;
            manager->SetTimeOut(&face_, TTimeOutKind::Connect, connectTimeOut_);
        }
        SetConnectionStatus(ConnectionStatus::Authenticating, true);
        // The certificate authority or its trust values may have been replaced since the last login.
        RefreshSecurityTrust();
        if (!stopping_) {
            // Without the library of its generation, no login can be tried.
            TConnectionStatus answer = manager ? manager->StartSession(&face_, login_, password_, face_.RequestedLevel)
                                               : ConnectionStatus::AuthenticationFailed;
            // Before the status, whose handlers read why a login was refused.
            TCommandOutcome login;
            GenerateResultList(login.Results);
            KeepConnectionOutcome(login);
            using enum ConnectionStatus;
            switch (answer) {
            case Connected:
                GetCommandVersion();
                CheckVersion();
                if (!versionAccepted_) {
                    SetConnectionStatus(ConnectionStatus::VersionRefused, true);
                } else if (commandVersion_ != 0) {
                    SetConnectionStatus(ConnectionStatus::Authenticated, true);
                    result = true;
                } else {
                    SetConnectionStatus(ConnectionStatus::NoCommandVersion, true);
                }
                break;
            case ConnectTimeout: case ReadTimeout: case UnknownError: case ConnectionRefused: case SocketError:
            case DisconnectedGracefully: case ReadTimeoutDisconnected: case UserLimitReached: case NotEnoughPrivilege:
            case PasswordMustChange: case UnknownSerial: case PasswordChangeAborted: case SignatureRefused:
                SetConnectionStatus(answer, true);
                break;
            case Disconnected:
                // The connection went away under the login: no password was refused.
                SetConnectionStatus(ConnectionStatus::DisconnectedGracefully, true);
                break;
            case Aborted:
                break;
            default:
                SetConnectionStatus(ConnectionStatus::AuthenticationFailed, true);
                break;
            }
        }
    } catch (const std::exception& e) {
        traceException("###Exception %s: \"%s\"", e);
    }
    return result;
}

void TTcpClientItem::TState::GetCommandVersion()
{
    commandVersion_ = 0;
    std::unique_lock lock(currentMutex_);
    if (!current_ || current_->Kind == CommandKind::Ping)
        return;
    TCommandItem& item = *current_;
    lock.unlock();
    try {
        item.Reset();
        item.Command = "VERSION";
        item.Kind = CommandKind::SendCmd;
        item.TraceAnswer = 1;
        RunCommand(item);   // no caller waits for it: its answer is read here
        item.Kind = CommandKind::Connect;
        if (item.Success && item.Answer.size() > 3) {
            TSections sections;
            sections.SetTextStr(Trim(item.Answer));
            commandVersion_ = CommandVersionFromName(sections.ReadString("Result", "Command", ""));
        }
    } catch (const std::exception& e) {
        traceException("GetCommandVersion: unknown error: %s; %s", e);
    }
}
