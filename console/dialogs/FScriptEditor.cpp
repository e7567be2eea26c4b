#include "console/dialogs/FScriptEditor.h"

#include "console/dialogs/OScriptReaderSyn.h"

#include "compo/LineNumberMemo.h"
#include "compo/TypedTextCheck.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "ScriptEditor"));
}

} // namespace

TfraScripEdit::TfraScripEdit(QWidget* parent)
    : QWidget(parent), memo_(new TLineNumberMemo(this)), status_(new QLabel(this))
{
    setObjectName("fraScripEdit");
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* close = tools->addAction(Tr("Close"));
    close->setObjectName("tbClose");
    save_ = tools->addAction(Tr("Save"));
    save_->setObjectName("tbSave");
    saveAs_ = tools->addAction(Tr("Save as"));
    saveAs_->setObjectName("tbSaveAs");
    memo_->setObjectName("Memo");
    memo_->setAccessibleName(Tr("Script"));
    memo_->UseFileLook();
    highlighter_ = CreateScriptReaderSyn(memo_->document());
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    bar->addWidget(status_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(memo_, 1);
    layout->addWidget(bar);

    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        modified_ = true;
        UpdateStatus();
    });
    connect(close, &QAction::triggered, this, [this] {
        if (OnClose)
            OnClose();
    });
    connect(save_, &QAction::triggered, this, &TfraScripEdit::SaveNow);
    connect(saveAs_, &QAction::triggered, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, Tr("Save as"), PathToQString(fileName_),
                                                          Tr("Script files (*.tsc);;All files (*)"));
        if (!file.isEmpty())
            SaveAs(QStringToPath(file));
    });
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_F4)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TfraScripEdit::SaveNow);
    }
    UpdateStatus();
}

void TfraScripEdit::Open(const TPath& fileName)
{
    SaveIfModified(true);
    QFile file(PathToQString(fileName));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        memo_->setPlainText(AnsiToQString(std::string_view(content.constData(), static_cast<size_t>(content.size()))));
    }
    fileName_ = fileName;
    modified_ = false;
    UpdateStatus();
}

void TfraScripEdit::CheckSave()
{
    if (!memo_->document()->isEmpty())
        SaveIfModified(true);
}

void TfraScripEdit::SaveNow()
{
    SaveIfModified(false);
}

bool TfraScripEdit::SaveAs(const TPath& fileName)
{
    return Write(fileName);
}

void TfraScripEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    memo_->setReadOnly(readOnly);
    UpdateStatus();
}

QString TfraScripEdit::StatusText() const
{
    return status_->text();
}

void TfraScripEdit::SaveIfModified(bool ask)
{
    if (!modified_ || readOnly_)
        return;
    bool answer = true;
    if (ask && OnSaveQuestion)
        OnSaveQuestion(answer, fileName_);
    if (!answer || Write(fileName_))
        modified_ = false;
    UpdateStatus();
}

bool TfraScripEdit::Write(const TPath& fileName)
{
    // The script's lines go to the appliance as 8-bit text: one holding a
    // letter the page lacks is refused, and the file keeps what it held.
    if (!WindowTextFitsAnsi(this))
        return false;
    std::string error;
    if (memo_->SaveLinesTo(fileName.Bytes(), error))
        return true;
    if (OnError)
        OnError(QStringToAnsi(Tr("The script cannot be saved to ")) + error);
    return false;
}

void TfraScripEdit::UpdateStatus()
{
    QString text = PathToQString(fileName_);
    if (modified_)
        text += '*';
    if (readOnly_)
        text += " (" + AnsiToQString(GlobalTranslationContainer().GetMessage(1651)) + ")";
    status_->setText(text);
    save_->setEnabled(modified_ && !readOnly_);
    saveAs_->setEnabled(!readOnly_);
}

// ---- TforScriptEditor

TforScriptEditor::TforScriptEditor(QWidget* parent) : QDialog(parent), editor_(new TfraScripEdit(this))
{
    setObjectName("forScriptEditor");
    setWindowTitle(Tr("Script editor"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    editor_->setObjectName("Editor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    resize(860, 520);
    editor_->OnClose = [this] { close(); };
    editor_->OnSaveQuestion = [](bool& answer, const TPath& fileName) {
        bool doNotShow = false;
        answer = ZelMessageDlgEx(GlobalTranslationContainer().GetMessageFmt(2199, {PathToAnsi(fileName)}),
                                 mtConfirmation, mbYesNo, doNotShow, taCenter, std::string(), true, true, nullptr)
                 == mrYes;
    };
    editor_->OnError = [](const std::string& text) {
        bool doNotShow = false;
        ZelMessageDlgEx(text, mtError, mbOK, doNotShow, taCenter, std::string(), true, true, nullptr);
    };
}

void TforScriptEditor::SetReadOnly(bool readOnly)
{
    editor_->SetReadOnly(readOnly);
}

void TforScriptEditor::closeEvent(QCloseEvent* event)
{
    editor_->CheckSave();
    event->ignore();
    hide();
    setResult(QDialog::Accepted);
}

void TforScriptEditor::hideEvent(QHideEvent* event)
{
    editor_->CheckSave();
    QDialog::hideEvent(event);
}
