#pragma once

// The base of every command builder: formats command lines (every value
// through the command-value checks), sends them through the session, holds
// the answer each of its commands was handed back for its descendants and
// shows the appliance's errors and warnings in one uniform way.

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/Format.h"
#include "commonlib/ZelParser.h"

#include <exception>
#include <initializer_list>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCommandDomain {
public:
    // Until it sends a command, the builder's answer is its caller's last on
    // the session (in an answer handler, the one it is handed): a builder made
    // to decode that answer or to show its refusal reads it.
    explicit TCommandDomain(TFirewallSession* session);
    virtual ~TCommandDomain() = default;
    TCommandDomain(const TCommandDomain&) = delete;
    TCommandDomain& operator=(const TCommandDomain&) = delete;

    // The domain number of the builder's commands; 0 here.
    virtual int32_t GetDomain() const;
    // (domain and 255) * 4096 + index.
    virtual int32_t GetCmdId(int32_t index) const;

    bool SendCommand(const std::string& command, uint8_t traceAnswer = 1, uint8_t option = 0);
    bool SendCommandToList(const std::string& command, TStringList* list, uint8_t traceAnswer, uint8_t option,
                           uint8_t extraOption);
    // The text arguments are checked as command values (no CR, LF or NUL); a
    // refused value or a format that does not fit is shown as an error and
    // nothing is sent.
    bool SendCommandFmt(std::string_view format, std::initializer_list<FormatArg> args, uint8_t traceAnswer = 1,
                        uint8_t option = 0);
    bool SendCommandAsync(const std::string& command, int32_t tag, TAnswerHandler onAnswer, uint8_t traceAnswer);
    bool SendCommandWait(const std::string& command, TStringList* list);
    // Send the command only while the session holds the modify right (bit 0
    // of its level); without it nothing is sent, the missing right is shown
    // (unless the session is silent) and the result is false.
    bool SendModifyCommand(const std::string& command, uint8_t option = 0);
    bool SendModifyCommandAsync(const std::string& command, int32_t tag, TAnswerHandler onAnswer);
    // SendCommand while the session holds the modify right; without it
    // nothing is sent, nothing shown, and the result is true.
    bool SendCommandIfModify(const std::string& command);

    // The configuration transfers and other command forms of the module
    // libraries; those marked "silent" show no error.
    bool ConfigDownload(const std::string& kind, TStringList* list);
    // The download with its answer left as the session's current answer.
    bool ConfigDownloadAnswer(const std::string& kind) { return ConfigDownload(kind, nullptr); }
    bool ConfigDownloadToFile(const std::string& kind, const TPath& localFile, uint8_t extraOption);   // silent
    bool ConfigDownloadAsync(const std::string& kind, int32_t tag, TAnswerHandler onAnswer, uint8_t traceAnswer); // silent
    bool ConfigUpload(const std::string& kind, const TStringList& lines, bool activate);
    bool ConfigActivate(const std::string& kind);
    bool SendCommandToText(const std::string& command, std::string& text, uint8_t traceAnswer, uint8_t option = 0);
    bool SendStrings(const std::string& command, const TStringList& lines, std::string& answer, uint8_t traceAnswer);
    bool SendStringsAsync(const std::string& command, const TStringList& lines, int32_t tag, TAnswerHandler onAnswer,
                          uint8_t traceAnswer);   // silent
    bool GetFile(const std::string& command, const TPath& localFile, uint8_t extraOption);
    bool GetFileNotify(const std::string& command, const TPath& localFile, uint8_t extraOption, int32_t tag,
                       TAnswerHandler onAnswer, uint8_t traceAnswer);   // silent
    bool SendFilesWait(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
                       std::string& answer, uint8_t traceAnswer);
    // Sends a command with the contents of the files in their order, with
    // the hour-glass cursor.
    bool SendFiles(const std::string& command, const std::vector<TPath>& files);
    // Sends a command whose data is the content of a local file, with the
    // hour-glass cursor. With convertText the text goes out in UTF-8: a file
    // that is not valid UTF-8 is read as Windows-1252 line by line, and a final
    // line break is sent only when the file ends with one. The local file is
    // never changed. False without sending when the file cannot be read.
    bool SendFileWait(const std::string& command, const TPath& localFile, uint8_t traceAnswer,
                      bool convertText);
    IWaitForm* GetWaitForm() const { return session_->WaitForm(); }

    // A value between double quotes for a command line (QuoteCommandValue).
    static std::string Quoted(std::string_view value);

    // Sends the line that make builds; when make refuses a value
    // (ECommandValueError) that is shown and nothing is sent.
    bool SendBuiltCommand(const std::function<std::string()>& make, uint8_t traceAnswer = 1);
    // The same with the answer lines put into list (SendCommandToList).
    bool SendBuiltCommandToList(const std::function<std::string()>& make, TStringList* list);
    // A refused command value: logged, shown unless the session is silent; false.
    bool RefuseCommand(const std::exception& error);

    // The answer of the builder's last command, whatever other commands
    // answered since.
    const TCommandAnswer& Answer() const { return answer_; }
    TSections& GetSections();
    bool IsWarningResult() const;
    // The box of the builder's last answer.
    void ShowErrorWarningMsg(bool force);

    TFirewallSession* Session() const { return session_; }
    TZelParser& Parser() { return parser_; }

protected:
    // The builder's answer for the session's send about to run, which fills
    // it: its category and result lines start empty (a send that does not
    // run leaves them so), its sections stay until an answer is parsed.
    TCommandAnswer* Given();

private:
    // False, the missing modify right shown, when the session lacks it.
    bool HoldsModifyRight();
    // The send's result; failures and warnings are shown.
    bool Finish(bool sent);

    TZelParser parser_;
    TFirewallSession* session_;
    TCommandAnswer answer_;
    // The builder sent a command: its sections are no longer its caller's.
    bool sent_ = false;
};
