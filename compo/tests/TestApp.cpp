/*
 * Gives the tests their shared QApplication, timers that answer modal windows, and access to the
 * debug log on disk. A modal call blocks the test in its own event loop, so an answer has to be
 * armed before that call and is then delivered by a polling timer. The timers are children of the
 * application, so arming one also builds it.
 */
#include "compo/tests/TestApp.h"

#include "TavrikVersion.h"
#include "compo/ZelMessageDlg.h"
#include "commonlib/IDebug.h"
#include "commonlib/TransConsts.h"

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <cstdlib>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

// The debug log's folder and file names follow the test program's name.
std::string programName()
{
    return program_invocation_short_name;
}

std::string debugFolder()
{
    return std::string(std::getenv("XDG_DATA_HOME")) + "/Tavrik/Helm/" + std::to_string(TAVRIK_VERSION_MAJOR) + "."
        + std::to_string(TAVRIK_VERSION_MINOR) + "/" + programName() + "/";
}

} // namespace

QApplication& TestApp()
{
    // QApplication keeps a reference to argc and the pointer argv for its whole life, so these are
    // static rather than local.
    static int argc = 1;
    static char name[] = "compo_tests";
    static char* argv[] = { name, nullptr };
    // Kept to the end of the process: input devices must not outlive it in the exit handlers.
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        TranslateCommonConsts();
        return made;
    }();
    return *app;
}

QPointer<QTimer> AnswerNextModal(std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer(&TestApp());
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before answering: answer may run an event loop of its own, where a live
            // timer would fire again. Deletion is deferred because this lambda belongs to the
            // timer's connection.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
    return timer;
}

QPointer<QTimer> AnswerModalNamed(const QString& name, std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer(&TestApp());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
    return timer;
}

QPointer<QTimer> AcceptNextMessageBox(QString& text)
{
    // text is held by reference and must outlive the timer. Any modal window uses the timer up,
    // message box or not.
    return AnswerNextModal([&text](QWidget* modal) {
        if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal)) {
            text = box->LabMessage->toPlainText();
            box->BitOk->click();
        }
    });
}

void EnableDebugLog()
{
    DebugWriteLog("test", "loading\r\n", 0);
    std::ofstream(debugFolder() + programName() + ".dbg").put('\n');
}

std::string DebugLogText()
{
    std::ifstream log(debugFolder() + "log/" + programName() + ".log", std::ios::binary);
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}
