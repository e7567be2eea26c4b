#include "compo/SaveDialog.h"

#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QFile>

#include <sys/file.h>

bool IsWritableTarget(const std::string& file)
{
    QFile existing(AnsiToQString(file));
    if (!existing.exists())
        return true;
    // The lock goes with the file's closing.
    return existing.open(QIODevice::ReadWrite) && flock(existing.handle(), LOCK_EX | LOCK_NB) == 0;
}

std::string ExecuteSaveDialog(const std::function<std::string()>& choose, int32_t message)
{
    for (;;) {
        const std::string file = choose();
        if (file.empty() || IsWritableTarget(file))
            return file;
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(message, { file }), kMessageWarning);
    }
}
