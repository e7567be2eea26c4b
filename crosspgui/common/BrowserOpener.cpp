/*
 * Hands a page or web address to the user's browser and, if none starts, shows the same address in
 * a message so that the user can open it by hand.
 */
#include "crosspgui/common/BrowserOpener.h"

#include "crosspgui/common/MessageDialogs.h"

#include "commonlib/BrowserHandOff.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

void openInBrowser(const QUrl& address, QWidget* parent)
{
    // A local file is handed over as a plain path, not as a file URL.
    const QString handed = address.isLocalFile() ? address.toLocalFile() : address.toString();
    // Said also when the window that opened it has gone meanwhile.
    HandToBrowser(handed, QCoreApplication::instance(), [handed, owner = QPointer<QWidget>(parent)] {
        // The QPointer turns null when the window is destroyed, and the box then opens without a
        // parent.
        MessageDialogs::information(owner.data(),
                                    QCoreApplication::translate("BrowserOpener",
                                                                "No web browser could be started. Open this address "
                                                                "in a web browser: %1")
                                        .arg(handed),
                                    QCoreApplication::translate("BrowserOpener", "Web browser"));
    });
}
