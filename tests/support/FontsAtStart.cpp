// Fontconfig leaves two blocks of the configuration it parses unreachable.
// Read when a test first lays out a text, they are leaks of the library that
// the leak check matches against its suppressions at the program's end, and
// that match reads the sanitizer runtime's own debug information, a third of
// the time of a short window test. Read at the application's start with the
// leak check paused, they are no leak of the program's.

#include <QFontDatabase>
#include <QGuiApplication>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

void ReadFontConfiguration()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;   // no fonts in this program
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler paused;
#endif
    QFontDatabase::families();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ReadFontConfiguration)
