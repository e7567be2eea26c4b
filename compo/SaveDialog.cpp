/*
 * Asks for a file to save to until the answer is writable or the user cancels. ExecuteSaveDialog
 * runs the loop and leaves the asking to its caller's function, which can wrap ChooseSaveFileName.
 */
#include "compo/SaveDialog.h"

#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <sys/file.h>

bool IsWritableTarget(const TPath& file)
{
    // ReadWrite opens without truncating, so the test keeps the contents, and LOCK_NB makes a lock
    // held elsewhere fail at once instead of waiting.
    QFile existing(PathToQString(file));
    if (!existing.exists())
        return true;
    // The lock goes with the file's closing.
    return existing.open(QIODevice::ReadWrite) && flock(existing.handle(), LOCK_EX | LOCK_NB) == 0;
}

TPath ExecuteSaveDialog(const std::function<TPath()>& choose, int32_t message)
{
    for (;;) {
        const TPath file = choose();
        // The empty name is checked first, so a cancelled choice ends the loop untested.
        if (file.empty() || IsWritableTarget(file))
            return file;
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(message, { PathToAnsi(file) }), kMessageWarning);
    }
}

TPath ChooseSaveFileName(QWidget* parent, const std::string& title, const TPath& defaultPath,
                         const std::string& filter)
{
    QFileDialog dialog(parent, AnsiToQString(title), PathToQString(defaultPath));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Every kind's description, its patterns separated by blanks.
    QStringList kinds;
    const QStringList parts = AnsiToQString(filter).split('|');
    // Even parts are descriptions; the odd ones are skipped because Qt takes the patterns from the
    // brackets: "Text (*.txt;*.log)|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (qsizetype i = 0; i < parts.size(); i += 2)
        kinds << QString(parts[i]).replace(';', ' ');
    dialog.setNameFilters(kinds);
    dialog.setDefaultSuffix(QFileInfo(PathToQString(defaultPath)).suffix());
    return dialog.exec() == QDialog::Accepted ? QStringToPath(dialog.selectedFiles().value(0)) : TPath();
}
