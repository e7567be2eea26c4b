#include "firewall/modules/src/OCmdDomain.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/BindingUi.h"

#include <utility>
#include <vector>

TCommandDomain::TCommandDomain(TFirewallSession* session) : parser_("\t ", ",/:|"), session_(session)
{
    if (!session_)
        return;
    answer_.Category = session_->GetLastResponseCategory();
    if (const TResultList* results = session_->GetResultList())
        answer_.Results = *results;
}

int32_t TCommandDomain::GetDomain() const
{
    return 0;
}

int32_t TCommandDomain::GetCmdId(int32_t index) const
{
    try {
        return (GetDomain() & 255) * 4096 + static_cast<uint16_t>(index);
    } catch (const std::exception&) {
        DebugTrace("Exception: TCommandDomain.GetCmdId", 2, false);
        return 0;
    }
}

bool TCommandDomain::Finish(bool sent)
{
    if (!sent || IsWarningResult())
        ShowErrorWarningMsg(false);
    return sent;
}

bool TCommandDomain::SendCommand(const std::string& command, uint8_t traceAnswer, uint8_t option)
{
    return Finish(session_->SendCommand(command, nullptr, traceAnswer, option, 1, Given()));
}

bool TCommandDomain::SendCommandToList(const std::string& command, TStringList* list, uint8_t traceAnswer,
                                       uint8_t option, uint8_t extraOption)
{
    return Finish(session_->SendCommand(command, list, traceAnswer, option, extraOption, Given()));
}

bool TCommandDomain::SendCommandFmt(std::string_view format, std::initializer_list<FormatArg> args,
                                    uint8_t traceAnswer, uint8_t option)
{
    std::string command;
    try {
        for (const FormatArg& arg : args)
            if (arg.kind() == FormatArg::Kind::Text)
                CheckCommandValue(arg.text());
        command = Format(format, args);
    } catch (const std::exception& e) {
        return RefuseCommand(e);
    }
    return SendCommand(command, traceAnswer, option);
}

bool TCommandDomain::SendBuiltCommand(const std::function<std::string()>& make, uint8_t traceAnswer)
{
    std::string command;
    try {
        command = make();
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendCommand(command, traceAnswer);
}

bool TCommandDomain::SendBuiltCommandToList(const std::function<std::string()>& make, TStringList* list)
{
    std::string command;
    try {
        command = make();
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendCommandToList(command, list, 1, 0, 0);
}

bool TCommandDomain::RefuseCommand(const std::exception& error)
{
    DebugWriteLog("session", std::string("Command not sent: ") + error.what(), 0);
    if (!session_->NoMessages)
        session_->ShowMessage(error.what(), 1, 2);
    return false;
}

bool TCommandDomain::SendCommandAsync(const std::string& command, int32_t tag, TAnswerHandler onAnswer,
                                      uint8_t traceAnswer)
{
    return Finish(session_->SendCommandAsync(command, tag, std::move(onAnswer), traceAnswer, Given()));
}

bool TCommandDomain::SendCommandWait(const std::string& command, TStringList* list)
{
    return Finish(session_->ExecuteCommand(command, list, Given()));
}

bool TCommandDomain::HoldsModifyRight()
{
    if (session_->GetSessionLevel() & 1)
        return true;
    DebugWriteLog("session", "Command not sent: the modify right is missing", 0);
    if (!session_->NoMessages)
        session_->ShowMessage(GlobalTranslationContainer().GetMessage(20), 1, 2);
    return false;
}

bool TCommandDomain::SendModifyCommand(const std::string& command, uint8_t option)
{
    return HoldsModifyRight() && SendCommand(command, 1, option);
}

bool TCommandDomain::SendCommandIfModify(const std::string& command)
{
    return (session_->GetSessionLevel() & 1) == 0 || SendCommand(command);
}

bool TCommandDomain::SendModifyCommandAsync(const std::string& command, int32_t tag, TAnswerHandler onAnswer)
{
    return HoldsModifyRight() && SendCommandAsync(command, tag, std::move(onAnswer), 1);
}

bool TCommandDomain::ConfigDownload(const std::string& kind, TStringList* list)
{
    return Finish(session_->ConfigDownload(kind, list, 1, Given()));
}

bool TCommandDomain::ConfigDownloadToFile(const std::string& kind, const TPath& localFile, uint8_t extraOption)
{
    return session_->ConfigDownloadToFile(kind, localFile, extraOption, 1, Given());
}

bool TCommandDomain::ConfigDownloadAsync(const std::string& kind, int32_t tag, TAnswerHandler onAnswer,
                                         uint8_t traceAnswer)
{
    return session_->ConfigDownloadAsync(kind, tag, std::move(onAnswer), traceAnswer, Given());
}

bool TCommandDomain::ConfigUpload(const std::string& kind, const TStringList& lines, bool activate)
{
    return Finish(session_->ConfigUpload(kind, lines, activate, 1, Given()));
}

bool TCommandDomain::ConfigActivate(const std::string& kind)
{
    return Finish(session_->ConfigActivate(kind, Given()));
}

bool TCommandDomain::SendCommandToText(const std::string& command, std::string& text, uint8_t traceAnswer,
                                       uint8_t option)
{
    return Finish(session_->SendCommandToText(command, text, traceAnswer, option, true, Given()));
}

bool TCommandDomain::SendStrings(const std::string& command, const TStringList& lines, std::string& answer,
                                 uint8_t traceAnswer)
{
    return Finish(session_->SendStrings(command, lines, answer, traceAnswer, Given()));
}

bool TCommandDomain::SendStringsAsync(const std::string& command, const TStringList& lines, int32_t tag,
                                      TAnswerHandler onAnswer, uint8_t traceAnswer)
{
    return session_->SendStringsAsync(command, lines, tag, std::move(onAnswer), traceAnswer, Given());
}

bool TCommandDomain::GetFile(const std::string& command, const TPath& localFile, uint8_t extraOption)
{
    return Finish(session_->GetFile(command, localFile, extraOption, 1, Given()));
}

bool TCommandDomain::GetFileNotify(const std::string& command, const TPath& localFile, uint8_t extraOption,
                                   int32_t tag, TAnswerHandler onAnswer, uint8_t traceAnswer)
{
    return session_->GetFileNotify(command, localFile, extraOption, tag, std::move(onAnswer), traceAnswer, Given());
}

bool TCommandDomain::SendFilesWait(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
                                   std::string& answer, uint8_t traceAnswer)
{
    return Finish(session_->SendFilesWait(command, files, convertToUtf8, answer, traceAnswer, Given()));
}

namespace {

// The hour-glass cursor while it lives; the cursor before is put back.
class THourGlass {
public:
    THourGlass()
        : ui_(BindingUi()), previous_(ui_ ? ui_->Cursor() : TScreenCursor::Default)
    {
        if (ui_)
            ui_->SetCursor(TScreenCursor::HourGlass);
    }
    ~THourGlass()
    {
        if (ui_)
            ui_->SetCursor(previous_);
    }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    IBindingUi* ui_;
    TScreenCursor previous_;
};

} // namespace

bool TCommandDomain::SendFiles(const std::string& command, const std::vector<TPath>& files)
{
    THourGlass hourGlass;
    std::string answer;
    return SendFilesWait(command, files, false, answer, 1);
}

bool TCommandDomain::SendFileWait(const std::string& command, const TPath& localFile, uint8_t traceAnswer,
                                  bool convertText)
{
    THourGlass hourGlass;
    std::string answer;
    return SendFilesWait(command, {localFile}, convertText, answer, traceAnswer);
}

std::string TCommandDomain::Quoted(std::string_view value)
{
    return QuoteCommandValue(value);
}

TCommandAnswer* TCommandDomain::Given()
{
    sent_ = true;
    answer_.Category = Category::Unknown;
    answer_.Results.Clear();
    return &answer_;
}

TSections& TCommandDomain::GetSections()
{
    if (!std::exchange(sent_, true) && session_)
        answer_.Sections = session_->LastAnswerSections();
    return answer_.Sections;
}

bool TCommandDomain::IsWarningResult() const
{
    return IsWarningCategory(answer_.Category);
}

void TCommandDomain::ShowErrorWarningMsg(bool force)
{
    try {
        TResponseCategory category = answer_.Category;
        if (!force && (!session_->ErrorMessagesEnabled() || IsPlainSuccessCategory(category)))
            return;
        if (session_->NoMessages)
            return;
        DebugTrace("TCommandDomain.ShowErrorWarningMsg", 0, false);
        const TResultList* results = &answer_.Results;
        bool haveResults = !results->IsEmpty();
        std::string html;
        int kind = 1;
        switch (category) {
        case Category::DownloadCrcError:
            html = GlobalTranslationContainer().GetMessage(2213);
            kind = 0;
            break;
        case Category::Warning:
            if (haveResults)
                html = results->AsHtml();
            kind = 0;
            break;
        case Category::Warnings:
            if (haveResults)
                html = GetSections().Text();
            kind = 0;
            break;
        case Category::Errors:
            if (haveResults)
                html = "<b>" + GetSections().Text() + "</b><br><br>" + results->AsHtml();
            break;
        default:
            if (haveResults && results->GetItem(0)->Category != Category::Bye)
                html = results->AsHtml();
            break;
        }
        if (html.empty())
            return;
        // Its box may serve the event that lets the session go.
        TFirewallSession::TBoxShown shown(*session_);
        if (ISessionUi* ui = SessionUi())
            ui->MessageDlgHtml(html, kind, 300, 200, true);
        else
            DebugWriteLog("session", html, 0);
    } catch (const std::exception& e) {
        DebugTraceFmt("Exception(%s): procedure TCommandDomain.ShowErrorWarningMsg: %s", {typeid(e).name(), e.what()},
                      2, false);
    }
}
