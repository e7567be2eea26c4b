#include "console/dialogs/frPrefPaths.h"

#include "console/project/OConfig.h"

#include "firewall/modules/src/MainThread.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"
#include "compo/FNewWaitForm.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TFolderTag {
    const char* edit;
    const char* caption;
    int mustSpecify;
    int question;
};
constexpr TFolderTag kFolderTags[3] = {
    {"edUpdateFolder", "Update folder :", 1832, 1248},
    {"edBackupFolder", "Default backup folder:", 1834, 1833},
    {"edScriptFolder", "Script folder :", 2183, 2182},
};

// The absolute, cleaned form of a folder, ending with "/".
TPath CleanFolder(const TPath& folder)
{
    return QStringToPath(QDir::cleanPath(QDir(PathToQString(folder)).absolutePath())) / "";
}

// True when path is folder or lies inside it (both cleaned, ending with "/").
bool IsInside(const TPath& path, const TPath& folder) { return path.Bytes().starts_with(folder.Bytes()); }

QFileInfoList Entries(const TPath& folder)
{
    return QDir(PathToQString(folder))
        .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
}

} // namespace

TThreadCopyAndMoveDirectory::TThreadCopyAndMoveDirectory(const TPath& source, const TPath& destination,
                                                         TWaitObjectForm* wait, QObject* parent)
    : QThread(parent)
    , source_(CleanFolder(source))
    , destination_(CleanFolder(destination))
    , wait_(wait)
{
}

void TThreadCopyAndMoveDirectory::run()
{
    setObjectName("TThreadCopyAndRemoveDirectory");
    if (!QFileInfo(PathToQString(source_)).isDir() || !QFileInfo(PathToQString(destination_)).isDir())
        return;
    total_ = CountFiles(source_);
    result_ = CopyTree(source_, destination_) && !cancelled_;
}

int TThreadCopyAndMoveDirectory::CountFiles(const TPath& folder) const
{
    int count = 0;
    for (const QFileInfo& entry : Entries(folder)) {
        if (entry.isDir() && !entry.isSymLink()) {
            const TPath sub = folder / QStringToPath(entry.fileName()) / "";
            if (!IsInside(destination_, sub))
                count += CountFiles(sub);
        } else if (!entry.isDir()) {
            ++count;
        }
    }
    return count;
}

bool TThreadCopyAndMoveDirectory::CopyTree(const TPath& source, const TPath& destination)
{
    if (!QDir().mkpath(PathToQString(destination))) {
        ReportError(destination);
        return false;
    }
    bool result = true;
    std::vector<TPath> subfolders;
    for (const QFileInfo& entry : Entries(source)) {
        if (cancelled_)
            return false;
        const TPath name = QStringToPath(entry.fileName());
        if (entry.isDir()) {
            const TPath sub = source / name / "";
            // Links to folders are not followed; the destination is not copied into itself, nor
            // a folder onto the source.
            if (!entry.isSymLink() && !IsInside(destination_, sub) && destination / name / "" != source_)
                subfolders.push_back(name);
            continue;
        }
        if (entry.isSymLink() && !IsInside(CleanFolder(QStringToPath(entry.canonicalFilePath())), source_))
            continue;   // a link that leads out of the source
        if (!CopyOneFile(source / name, destination / name))
            result = false;
    }
    for (const TPath& name : subfolders) {
        if (!result || cancelled_)
            break;
        result = CopyTree(source / name / "", destination / name / "");
    }
    return result;
}

bool TThreadCopyAndMoveDirectory::CopyOneFile(const TPath& source, const TPath& destination)
{
    currentFile_ = destination;
    Progress(source);
    if (QFileInfo::exists(PathToQString(destination)) && !replaceAll_) {
        int answer = mrNo;
        RunInMainThread([&] {
            bool doNotShow = false;
            answer = ZelMessageDlgEx(Format("The file %s already exists in the new folder. Replace it?", {PathToAnsi(destination)}),
                                     mtConfirmation, mbYesNoCancel, doNotShow, taCenter, std::string(), false, true,
                                     nullptr);
        });
        if (answer == mrCancel) {
            cancelled_ = true;
            return false;
        }
        if (answer != mrYes)
            return true;   // the file in the new folder is kept
    }
    if (!CopyFileChecked(source, destination)) {
        ReportError(destination);
        return false;
    }
    ++done_;
    return true;
}

void TThreadCopyAndMoveDirectory::Progress(const TPath& file)
{
    if (!wait_)
        return;
    const std::string text = Format("Copying %s", {PathToAnsi(file)});
    const int done = done_, total = total_;
    TWaitObjectForm* wait = wait_;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [wait, text, done, total] {
            // Straight to the window: the controller processes pending events, and a question
            // of the copy opened among them could not be closed.
            if (TCustomforWait* window = wait->Window()) {
                window->labInfo->setText(AnsiToQString(text));
                window->SetProgress(done, 0, std::max(total, 1));
            }
        },
        Qt::QueuedConnection);
}

void TThreadCopyAndMoveDirectory::ReportError(const TPath& file)
{
    RunInMainThread([&] { ZelShowMessageFmt("Error while copying file %s", {PathToAnsi(file)}, kMessageError); });
}

TfrmPrefPaths::TfrmPrefPaths(TGlobalConfig& global, QWidget* parent)
    : TfrmPrefBasic(parent)
    , global_(global)
    , wait_(std::make_unique<TWaitObjectForm>(this, true))
{
    setObjectName("frmPrefPaths");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QGroupBox* group = PrefGroup("gbFolders", "Folders", this);
    auto* form = new QFormLayout(group);
    for (int tag = 0; tag < 3; ++tag) {
        auto* row = new QHBoxLayout();
        edFolders[tag] = new QLineEdit(group);
        SetEditHoldsPath(edFolders[tag]);   // a file name: it keeps every letter
        edFolders[tag]->setObjectName(kFolderTags[tag].edit);
        edFolders[tag]->setMinimumWidth(300);
        btFolders[tag] = new QToolButton(group);
        btFolders[tag]->setObjectName(QString(kFolderTags[tag].edit).replace("ed", "bt"));
        btFolders[tag]->setText("...");
        row->addWidget(edFolders[tag], 1);
        row->addWidget(btFolders[tag]);
        form->addRow(kFolderTags[tag].caption, row);
        connect(btFolders[tag], &QToolButton::clicked, this, [this, tag] { ChooseFolder(tag); });
    }
    outer->addWidget(group);
}

TfrmPrefPaths::~TfrmPrefPaths() { wait_->HideWait(true); }

TPath& TfrmPrefPaths::Folder(int tag) const
{
    TPath* folders[] = {&global_.UpdateFolder, &global_.BackupFolder, &global_.ScriptFolder};
    return *folders[tag];
}

void TfrmPrefPaths::ChooseFolder(int tag)
{
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), edFolders[tag]->text());
    if (!chosen.isEmpty())
        edFolders[tag]->setText(chosen + "/");
}

void TfrmPrefPaths::LoadSettings(TTavrikConfiguration&)
{
    for (int tag = 0; tag < 3; ++tag)
        edFolders[tag]->setText(PathToQString(Folder(tag)));
}

void TfrmPrefPaths::SaveSettings(TTavrikConfiguration&)
{
    for (int tag = 0; tag < 3; ++tag)
        Folder(tag) = QStringToPath(edFolders[tag]->text());
}

bool TfrmPrefPaths::CheckSettings()
{
    TfrmPrefBasic::CheckSettings();
    for (int tag = 0; tag < 3; ++tag)
        if (edFolders[tag]->text().trimmed().isEmpty()) {
            SetError(GlobalTranslationContainer().GetMessage(kFolderTags[tag].mustSpecify), edFolders[tag]);
            return false;
        }
    for (int tag = 0; tag < 3; ++tag)
        if (!ChangeFolder(tag))
            return false;
    return true;
}

bool TfrmPrefPaths::ChangeFolder(int tag)
{
    QLineEdit* edit = edFolders[tag];
    const TPath newFolder = QStringToPath(edit->text()) / "";
    const TPath oldFolder = Folder(tag) / "";
    if (CleanFolder(newFolder) == CleanFolder(oldFolder))
        return true;
    if (!QDir().mkpath(PathToQString(newFolder))) {
        SetError(PathToAnsi(newFolder) + " " + GlobalTranslationContainer().GetMessage(1249), edit);
        return false;
    }
    if (!ZelConfirm(GlobalTranslationContainer().GetMessage(kFolderTags[tag].question), kMessageInformation))
        return true;   // the new folder stays empty
    TThreadCopyAndMoveDirectory worker(oldFolder, newFolder, wait_.get());
    wait_->ShowWait(Format("Copying %s", {PathToAnsi(oldFolder)}));
    wait_->SetProgressVisible(true);
    wait_->SetShowCancelButton(true);
    wait_->SetOnCancel([&worker](bool&) { worker.Cancel(); });
    QEventLoop loop;
    connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker.start();
    loop.exec();   // the wait window disables the preferences; its Cancel stays usable
    worker.wait();
    wait_->SetOnCancel({});
    wait_->HideWait(true);
    if (worker.Result())
        return true;
    // The old folder stays the setting: the new one lacks files.
    edit->setText(PathToQString(Folder(tag)));
    SetError(worker.Cancelled() ? "The copy was cancelled: the folder is left as it was."
                                : "Some files could not be copied: the folder is left as it was.",
             edit);
    return false;
}
