// Draws the script editor (a housekeeping script) and the log reader (the
// result file of two runs, one stopped by a refused line, with a search)
// into PNG files for a person to look at: cockpit-script-shots FOLDER.
#include "console/dialogs/FLogReader.h"
#include "console/dialogs/FScriptEditor.h"
#include "console/dialogs/FrFile.h"
#include "console/dialogs/FrFind.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/LineNumberMemo.h"

#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <fstream>

namespace {

// Writes a sample script and a sample result file into a temporary folder, opens them in the
// script editor and the log reader, and saves pictures of both. The editor is drawn with an
// unsaved change and again as read-only. The reader is drawn once its text has arrived, then after
// a search that finds its word and one that does not. The searched words depend on the text of the
// result file, so the two must be changed together.
const char* const kScript =
    "# Weekly housekeeping of the branch appliances\r\n"
    "# Results: the \"log\" folder of the script folder, one file per appliance\r\n"
    "SYSTEM PROPERTY\r\n"
    "SYSTEM IDENT name=\"%FW_NAME%\" location=\"%FW_LOCATION%\" date=%NOW_AS_DATE%\r\n"
    "\r\n"
    "# Login banner and the branch certificates\r\n"
    "CONFIG FILE UPLOAD banner.txt $FROM_TEXT_FILE(\"%SCRIPT_PATH%banner.txt\")\r\n"
    "CONFIG FILE UPLOAD certs files=2 $FROM_DATA_FILE(\"%SCRIPT_PATH%branch.der\", \"%SCRIPT_PATH%ca.der\")\r\n"
    "\r\n"
    "# Keep a copy of the configuration of each appliance\r\n"
    "CONFIG BACKUP list=all $SAVE_TO_DATA_FILE(\"%SCRIPT_PATH%backup\\%FW_SERIAL%.na\")\r\n"
    "CONFIG FILE DOWNLOAD global.ini $SAVE_TO_TEXT_FILE(\"%SCRIPT_PATH%saved\\%FW_SERIAL%.ini\")\r\n"
    "QUIT  # nothing below is sent\r\n"
    "SYSTEM REBOOT\r\n";

// Sent lines stand between w tags and replies between r tags, each with its time. The run of the
// 21st ends at the missing banner file. The run of the 27th gets past that line and ends at the
// backup command, which is refused for lack of the modify level. Sent lines keep their
// placeholders unexpanded.
const char* const kResults =
    "21/12/2026 22:00:04: <w>SYSTEM PROPERTY</w>\r\n"
    "21/12/2026 22:00:04: <r>[Result]\r\nSerialNumber=SN100042\r\nModel=\"TVM200\"\r\nName=\"lyon-edge-01\"\r\n"
    "Version=\"9.1.4\"\r\nType=Firewall\r\nHA=0</r>\r\n"
    "21/12/2026 22:00:05: <w>SYSTEM IDENT name=\"%FW_NAME%\" location=\"%FW_LOCATION%\" date=%NOW_AS_DATE%</w>\r\n"
    "21/12/2026 22:00:05: <r></r>\r\n"
    "21/12/2026 22:00:05: <w>CONFIG FILE UPLOAD banner.txt $FROM_TEXT_FILE(\"%SCRIPT_PATH%banner.txt\")</w>\r\n"
    "21/12/2026 22:00:06: <r>File does not exist: /home/admin/scripts/banner.txt</r>\r\n"
    "27/12/2026 09:30:15: <w>SYSTEM PROPERTY</w>\r\n"
    "27/12/2026 09:30:15: <r>[Result]\r\nSerialNumber=SN100042\r\nModel=\"TVM200\"\r\nName=\"lyon-edge-01\"\r\n"
    "Version=\"9.1.4\"\r\nType=Firewall\r\nHA=0</r>\r\n"
    "27/12/2026 09:30:16: <w>SYSTEM IDENT name=\"%FW_NAME%\" location=\"%FW_LOCATION%\" date=%NOW_AS_DATE%</w>\r\n"
    "27/12/2026 09:30:16: <r></r>\r\n"
    "27/12/2026 09:30:16: <w>CONFIG FILE UPLOAD banner.txt $FROM_TEXT_FILE(\"%SCRIPT_PATH%banner.txt\")</w>\r\n"
    "27/12/2026 09:30:17: <r></r>\r\n"
    "27/12/2026 09:30:17: <w>CONFIG BACKUP list=all $SAVE_TO_DATA_FILE(\"%SCRIPT_PATH%backup\\%FW_SERIAL%.na\")</w>\r\n"
    "27/12/2026 09:30:19: <r>Modify level needed(CONFIG BACKUP list=all)</r>\r\n";

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    QTemporaryDir files;
    const std::string script = files.filePath("weekly-housekeeping.tsc").toStdString();
    // The result file deep in a long folder, as in a home with a long name.
    const QString deep = files.filePath(QString("R\u00e9sultats des scripts hebdomadaires ").repeated(5).left(200));
    // The phrase has 36 characters, so five copies make 180 and the cut at 200 removes nothing.
    // The folder must exist before the result file is written, as a stream does not create it.
    QDir().mkpath(deep);
    const std::string results = QStringToPath(deep + "/10.20.1.5-SN100042.txt").Bytes();
    // Binary mode keeps the CR LF line ends as they are in the text. Each temporary stream closes
    // at the end of its statement, so the files are complete before they are opened.
    std::ofstream(script, std::ios::binary) << kScript;
    std::ofstream(results, std::ios::binary) << kResults;
    bool ok = true;

    TforScriptEditor editor;
    editor.Editor()->Open(script);
    // The script ends with a line break, so the added text lands on a new last line and leaves the
    // document changed but not saved.
    editor.Editor()->Memo()->moveCursor(QTextCursor::End);
    editor.Editor()->Memo()->insertPlainText("# edited");
    ok &= ShowAndShoot(editor, folder + "/script-editor.png");
    editor.SetReadOnly(true);
    ok &= ShowAndShoot(editor, folder + "/script-editor-readonly.png");
    // Answers no to the question about saving the change, and is in place before the editor is
    // hidden.
    editor.Editor()->OnSaveQuestion = [](bool& answer, const TPath&) { answer = false; };
    editor.hide();

    TforLogReader log;
    log.Reader()->SetFileName(results);
    log.resize(800, 560);
    QElapsedTimer clock;
    clock.start();
    // The text is not expected right after the file name is set, so events are handled in slices
    // of up to 20 milliseconds until it shows up. After five seconds the wait ends and the picture
    // is taken anyway.
    while (log.Reader()->Memo()->toPlainText().isEmpty() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ok &= ShowAndShoot(log, folder + "/log-reader.png");
    log.Reader()->Search()->Edit()->setText("banner");
    // The button is found by its object name, so renaming it in the search bar would make this
    // lookup return null.
    log.Reader()->Search()->findChild<QPushButton*>("butFindNext")->click();
    // The upload line of the first run holds the word twice, so the first two matches in the text
    // are on the same line.
    log.Reader()->Search()->findChild<QPushButton*>("butFindNext")->click();
    ok &= ShowAndShoot(log, folder + "/log-reader-found.png");
    // This word is in the script but nowhere in the result file, so the search has nothing to
    // find.
    log.Reader()->Search()->Edit()->setText("REBOOT");
    log.Reader()->Search()->findChild<QPushButton*>("butFindNext")->click();
    ok &= ShowAndShoot(log, folder + "/log-reader-not-found.png");
    return ok ? 0 : 1;
}
