/*
 * Writes one packet to a capture file and starts the configured outside program on it. The checks
 * run in order, and the first that fails shows a box and ends the attempt: a tool is set, it
 * exists as a file, a temporary file opens, a packet record is given, the capture is written. The
 * program is detached, so the file outlives the call and stays in a temporary folder shared by the
 * whole run.
 */
#include "crosspgui/data/PacketAnalyser.h"

#include "crosspgui/common/MessageDialogs.h"
#include "commonlib/PacketCapture.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>

namespace {

const QString Placeholder = QStringLiteral("$packet_file$");

void tell(QWidget* parent, const QString& text)
{
    MessageDialogs::information(parent, text, QCoreApplication::translate("MonLog", "Packet analyzer tool"));
}

// The step tells which stage failed: 1 opening the file, 2 no packet record, 3 writing, 4 starting
// the program.
void failed(QWidget* parent, int step)
{
    tell(parent, QCoreApplication::translate("MonLog", "Packet analyzer tool execution failed") + QStringLiteral("(%1)").arg(step));
}

QString setItText()
{
    return QCoreApplication::translate("MonLog", "Set it in \"Application Settings\">\"External Tools\".");
}

// The packet files of this run, in a folder of the user's own (only the
// user may read it) that goes when the monitor ends.
const QTemporaryDir* packetFolder()
{
    // Made on first use and kept in a static, so its removal waits for the end of the process.
    static const std::unique_ptr<QTemporaryDir> folder
        = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("monitor-packets-XXXXXX")));
    return folder->isValid() ? folder.get() : nullptr;
}

} // namespace

// The analyser gets the path as an argument of its own (its template split
// into arguments, no shell between), once the file is complete and closed.
void openPacketInAnalyser(QWidget* parent, const QString& dump, const PacketRecord* header)
{
    const GeneralSettings* settings = MonitorConfig::instance()->generalSettings();
    const QStringList tools = settings->toolsPath();
    if (tools.isEmpty()) {
        tell(parent, QCoreApplication::translate("MonLog", "Packet analyzer tool not defined.") + QLatin1Char('\r') + setItText());
        return;
    }
    const QString tool = tools.first();
    const QStringList templates = settings->toolsParameters();
    const QString parameters = templates.isEmpty() ? QString() : templates.first();
    const QFileInfo program(tool);
    if (!program.exists() || program.isDir()) {
        tell(parent, QCoreApplication::translate("MonLog", "Packet analyzer tool not found.") + QLatin1Char('\r') + setItText());
        return;
    }
    const QTemporaryDir* folder = packetFolder();
    QTemporaryFile file(folder ? folder->filePath(QStringLiteral("npdXXXXXX")) : QString());
    // The program reads the file after this function has returned, so the file is left for the
    // folder's removal to clear.
    file.setAutoRemove(false);
    if (!folder || !file.open()) {
        failed(parent, 1);
        return;
    }
    const QString path = file.fileName();
    if (!header) {
        failed(parent, 2);
        return;
    }
    {
        QDataStream stream(&file);
        // The flush brings out write errors while they can still be reported as step 3.
        if (!writePacketCapture(stream, dump, header) || !file.flush()) {
            failed(parent, 3);
            return;
        }
    }
    file.close();
    QStringList arguments;
    if (parameters.contains(Placeholder, Qt::CaseInsensitive)) {
        // Splitting comes before replacing, so a path with blanks stays one argument: -r
        // $packet_file$ gives two arguments, -r and the path.
        arguments = QProcess::splitCommand(parameters);
        for (QString& argument : arguments)
            argument.replace(Placeholder, path, Qt::CaseInsensitive);
    } else {
        // A template without the placeholder is dropped whole.
        arguments = {path};
    }
    if (!QProcess::startDetached(tool, arguments))
        failed(parent, 4);
}
