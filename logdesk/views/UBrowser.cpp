#include "logdesk/views/UBrowser.h"

#include "commonlib/AnsiText.h"
#include "commonlib/BrowserHandOff.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"

#include <QCoreApplication>
#include <QUrl>

void OpenInBrowser(const QUrl& address)
{
    const QString handed = address.isLocalFile() ? address.toLocalFile() : address.toString();
    const std::string shown = address.isLocalFile() ? PathToAnsi(QStringToPath(handed)) : QStringToAnsi(handed);
    // Said also when the window that opened it has gone meanwhile.
    HandToBrowser(handed, QCoreApplication::instance(), [shown] {
        ZelShowMessage(Format(TranslateResourceString("No web browser could be started. Open this address in a "
                                                      "web browser: %s"),
                              {shown}),
                       kMessageWarning);
    });
}
