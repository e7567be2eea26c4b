#include "crosspgui/tools/ConsoleWidget.h"

#include "crosspgui/common/AnsiTextCheck.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/connection/CommandManager.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/tools/ConsoleDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

namespace {

const QString FileFilter = QStringLiteral("All files (*);;Backup files(*.tv);;Text files (*.txt)");

GeneralSettings* general()
{
    return MonitorConfig::instance()->generalSettings();
}

QString statusLineText(const TavrikProtoResponse& line)
{
    return QStringLiteral("%1 code=%2 msg=").arg(line.number(), line.code()) + QLatin1Char('"') + line.message()
        + QLatin1Char('"');
}

bool isMultiLine(const TavrikResponse& response)
{
    const QString number = response.lines().first().number();
    return number == QLatin1String("101") || number == QLatin1String("111") || number == QLatin1String("201");
}

QTextCharFormat foreground(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

// While the appliance waits for a file: no refresh of the data framework and
// no keep-alive on its connection. Both come back however the restoration
// ends, also when the console is closed meanwhile.
class RestorationPause {
public:
    explicit RestorationPause(int connId)
        : connId(connId)
        , refreshWasActive(ClientDataManager::instance()->isActive())
    {
        ClientDataManager::instance()->setActive(false);
        ConnDispatcher::instance()->setKeepAlive(connId, false);
    }
    ~RestorationPause()
    {
        ClientDataManager::instance()->setActive(refreshWasActive);
        if (ConnDispatcher* dispatcher = ConnDispatcher::instance())
            dispatcher->setKeepAlive(connId, true);
    }
    RestorationPause(const RestorationPause&) = delete;
    RestorationPause& operator=(const RestorationPause&) = delete;

private:
    int connId;
    bool refreshWasActive;
};

// The folder the file dialogs open in: the last one used while it exists,
// else the documents folder, else home. A missing folder must not reach the
// dialog, which would offer its last part as the file name.
QString existingFolder(const QString& preferred)
{
    for (const QString& folder : { preferred, documentsFolder() }) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

} // namespace

ConsoleWidget::ConsoleWidget(ConsoleDialog* dialog)
    : consoleDialog(dialog)
    , plainFormat(foreground(plainColor))
    , answerFormat(foreground(answerColor))
    , errorFormat(foreground(errorColor))
    , commandFormat(foreground(commandColor))
    , localFormat(foreground(localColor))
    , savedHistory(general()->cmdHistory())
    , recallHistory(savedHistory)
    , historyIndex(recallHistory.size())
{
    setObjectName(QStringLiteral("ConsoleForm"));
    resize(631, 561);
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    textBrowser = new QTextBrowser(this);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    textBrowser->setOpenExternalLinks(true);
    gridLayout->addWidget(textBrowser, 0, 0);
    leCmd = new QLineEdit(this);
    leCmd->setObjectName(QStringLiteral("leCmd"));
    leCmd->setAccessibleName(tr("Command"));
    gridLayout->addWidget(leCmd, 1, 0);
    leCmd->installEventFilter(this);

    clear = new QPushButton(QIcon(QStringLiteral(":/Resources/16x16/clear.png")), tr("Clear"), this);
    clear->setObjectName(QStringLiteral("clearButton"));
    connect(clear, &QPushButton::clicked, this, &ConsoleWidget::clearBrowser);
    connect(leCmd, &QLineEdit::textEdited, this, &ConsoleWidget::on_leCmd_textEdited);
    // Queued: the command waits for its answer in an event loop of its own,
    // in which the window may be closed; the line edit's key handling must
    // have ended by then.
    connect(leCmd, &QLineEdit::returnPressed, this, &ConsoleWidget::on_leCmd_returnPressed, Qt::QueuedConnection);

    if (ConnDispatcher* dispatcher = ConnDispatcher::instance()) {
        connect(dispatcher, &ConnDispatcher::socketFileWritten, this, &ConsoleWidget::socketFileWritten);
        connect(dispatcher, &ConnDispatcher::socketBytesRead, this, &ConsoleWidget::socketBytesRead);
    }
}

int ConsoleWidget::connectionOf(const ClientId& client) const
{
    return ClientIdManager::instance()->connectionId(client);
}

void ConsoleWidget::appendConsoleLine(
    const ClientId& client, const QString& text, bool incoming, bool error, bool prefix, bool html)
{
    progressLineLast = false;
    QScrollBar* bar = textBrowser->verticalScrollBar();
    const bool nearBottom = bar->maximum() - bar->value() <= 10;
    const bool wasVisible = bar->isVisible();

    QTextCursor cursor(textBrowser->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const bool named = !client.name().isEmpty();
    if (prefix) {
        const QString arrow = incoming ? QStringLiteral("<<") : QStringLiteral(">>");
        const QString now = formatDate(QDateTime::currentDateTime());
        const QString prefixText = named
            ? QStringLiteral("%1:[%2@%3] %4 ")
                  .arg(now, ClientIdManager::instance()->loginOf(client), client.toString(), arrow)
            : QStringLiteral("%1: %2 ").arg(now, arrow);
        if (html)
            cursor.insertHtml(formatColored(prefixText, plainColor));
        else
            cursor.insertText(prefixText, plainFormat);
    }
    const QColor& colour = !named ? localColor : !incoming ? commandColor : error ? errorColor : answerColor;
    const QTextCharFormat& format = !named ? localFormat
        : !incoming                        ? commandFormat
        : error                            ? errorFormat
                                           : answerFormat;
    if (html) {
        cursor.insertHtml(QStringLiteral("<FONT COLOR=\"%1\">%2</FONT>").arg(colour.name(), text));
        if (!text.endsWith(QLatin1String("<BR>"), Qt::CaseInsensitive))
            cursor.insertHtml(QStringLiteral("<BR>"));
    } else {
        cursor.insertText(text, format);
        if (!text.endsWith(QLatin1Char('\n')))
            cursor.insertText(QStringLiteral("\n"), format);
    }
    cursor.endEditBlock();
    if (nearBottom || (!wasVisible && bar->isVisible()))
        bar->setValue(bar->maximum());
}

void ConsoleWidget::enableConsoleInput()
{
    consoleDialog->setClientComboEnabled(true);
    leCmd->setEnabled(true);
    leCmd->setFocus(Qt::OtherFocusReason);
}

void ConsoleWidget::showLocalCommand(const QString& typed, const QStringList& answers)
{
    appendConsoleLine(ClientId(), typed, false, false, true);
    for (int i = 0; i < answers.size(); ++i)
        appendConsoleLine(ClientId(), answers.at(i), true, false, i == 0);
    leCmd->clear();
    enableConsoleInput();
}

void ConsoleWidget::on_leCmd_returnPressed()
{
    // The command goes to the appliance as the page's 8-bit text: a letter
    // the page lacks is refused here, before anything is sent.
    if (!windowTextFitsAnsi(this))
        return;
    const ClientId client = consoleClient;
    leCmd->setEnabled(false);
    consoleDialog->setClientComboEnabled(false);
    const QString typed = leCmd->displayText().trimmed();
    const auto is
        = [&typed](const char* command) { return typed.compare(QLatin1String(command), Qt::CaseInsensitive) == 0; };

    if (typed.isEmpty()) {
        leCmd->clear();
        enableConsoleInput();
        return;
    }
    if (is("/")) {
        showLocalCommand(typed,
            { QStringLiteral("/history: %1").arg(tr("Command list")),
                QStringLiteral("/history clear: %1").arg(tr("Clear command list and command list backup")) });
        return;
    }
    if (is("/history")) {
        QString list;
        for (int i = 0; i < savedHistory.size(); ++i)
            list += QStringLiteral("%1 %2\n").arg(i).arg(savedHistory.at(i));
        showLocalCommand(typed, { list });
        return;
    }
    if (is("/history clear")) {
        recallHistory.clear();
        savedHistory.clear();
        storeHistory();
        appendConsoleLine(client, tr("History cleared"), false, false, true);
        leCmd->clear();
        enableConsoleInput();
        return;
    }
    const int connId = connectionOf(client);
    if (connId < 0) {
        enableConsoleInput();
        return;
    }
    appendConsoleLine(client, typed, false, false, true);
    CommandManager manager(connId);
    const QPointer<ConsoleWidget> alive(this);
    const TavrikResponse response = manager.sendAndWait(typed);
    if (alive)
        showConsoleResponse(client, response);
}

void ConsoleWidget::on_leCmd_textEdited(const QString& text)
{
    typedText = text;
}

bool ConsoleWidget::showConsoleResponse(const ClientId& client, const TavrikResponse& response)
{
    if (!response.hasAnswer()) {
        appendConsoleLine(client,
            connectionOf(client) < 0 ? tr("Disconnected(read connection logs for more information).")
                                     : tr("Response is not valid."),
            true, true, true);
        enableConsoleInput();
        return true;
    }
    leCmd->clear();
    const bool ok = response.isOk();
    appendConsoleLine(client, statusLineText(response.lines().first()), true, !ok, true);
    if (!ok) {
        if (isMultiLine(response)) {
            appendConsoleLine(client, response.text(), true, true, false);
            showFurtherStatusLines(client, response, true);
        }
        addToHistory(response.commandText(), response.containsCode(QStringLiteral("00100200")));
        enableConsoleInput();
        return true;
    }

    addToHistory(response.commandText(), false);
    if (response.isSessionEnd()) {
        appendConsoleLine(client, tr("Success disconnected."), true, false, false);
        enableConsoleInput();
        return true;
    }
    if (response.isBase64File()) {
        if (!saveDownload(client, response))
            return false;
    } else if (!response.rawData().isEmpty()) {
        appendConsoleLine(client, response.text(), true, false, false);
    }
    if (isMultiLine(response))
        showFurtherStatusLines(client, response, false);
    if (!response.isUploadRequest()) {
        enableConsoleInput();
        return true;
    }
    return sendRequestedFile(client, response);
}

void ConsoleWidget::showFurtherStatusLines(const ClientId& client, const TavrikResponse& response, bool error)
{
    const QList<TavrikProtoResponse> lines = response.lines();
    for (int i = 1; i < lines.size(); ++i) {
        const QString text = statusLineText(lines.at(i));
        appendConsoleLine(client, i == 1 ? QStringLiteral(".\n%1").arg(text) : text, true, error, false);
    }
}

QString ConsoleWidget::askForFile(QFileDialog::AcceptMode mode, const QString& title)
{
    // Held by a guard: the active window that owns the dialog may be closed
    // while it runs, and the dialog with it.
    const QPointer<QFileDialog> dialog
        = new QFileDialog(QApplication::activeWindow(), title, existingFolder(general()->savePath()), FileFilter);
    const bool saving = mode == QFileDialog::AcceptSave;
    dialog->setObjectName(saving ? QStringLiteral("saveFileDialog") : QStringLiteral("openFileDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const bool chosen = dialog->exec() == QDialog::Accepted && dialog;
    const QStringList files = chosen ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return files.value(0);
}

bool ConsoleWidget::saveDownload(const ClientId& client, const TavrikResponse& response)
{
    const QPointer<ConsoleWidget> alive(this);
    const QString name = askForFile(QFileDialog::AcceptSave, tr("Save file"));
    if (!alive)
        return false;
    if (name.isEmpty()) {
        appendConsoleLine(client, tr("Save canceled"), true, true, false);
        return true;
    }
    const QFileInfo saved(name);
    if (response.saveToFile(name, true)) {
        const QString link = QStringLiteral("<A HREF=\"%1\">%2</A>")
                                 .arg(QUrl::fromLocalFile(saved.absolutePath()).toString().toHtmlEscaped(),
                                     tr("Click here to open file directory"));
        appendConsoleLine(client,
            QStringLiteral("%1<BR>%2").arg(tr("File saved as %1").arg(saved.fileName()).toHtmlEscaped(), link), true,
            false, false, true);
    } else {
        QMessageBox::warning(QApplication::activeWindow(), tr("An error occured"),
            tr("An error occured when saving downloaded file."), QMessageBox::Ok);
    }
    general()->setSavePath(saved.absolutePath());
    general()->save();
    return alive;
}

bool ConsoleWidget::sendRequestedFile(const ClientId& client, const TavrikResponse& response)
{
    const int connId = connectionOf(client);
    const RestorationPause pause(connId);
    CommandManager manager(connId);
    const QPointer<ConsoleWidget> alive(this);
    const QString file = askForFile(QFileDialog::AcceptOpen, tr("Select a file"));
    if (!alive) {
        // The console was closed meanwhile: nobody follows the restoration
        // any more, but the appliance must not wait for a file for ever.
        manager.sendAndWait(QStringLiteral("."));
        return false;
    }
    TavrikResponse answer;
    if (!file.isEmpty()) {
        answer = manager.sendFileAndWait(file, response.commandText());
        // Gone or unreadable once chosen: the connection ended the upload
        // with nothing of it, as a cancel does.
        if (!QFileInfo(file).isReadable())
            appendConsoleLine(client,
                tr("%1 cannot be read: nothing of it was sent.").arg(QDir::toNativeSeparators(file)), true, true,
                false);
    } else {
        appendConsoleLine(client, tr("Restoration canceled"), true, true, false);
        answer = manager.sendAndWait(QStringLiteral("."));
    }
    return alive && showConsoleResponse(client, answer);
}

void ConsoleWidget::addToHistory(const QString& text, bool notStored)
{
    const QString entry = text.trimmed();
    if (!recallHistory.isEmpty() && recallHistory.last() == entry) {
        historyIndex = recallHistory.size();
        return;
    }
    recallHistory.append(entry);
    historyIndex = recallHistory.size();
    if (!notStored) {
        savedHistory.append(entry);
        storeHistory();
    }
}

void ConsoleWidget::storeHistory()
{
    general()->setCmdHistory(savedHistory);
    general()->save();
}

bool ConsoleWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != leCmd || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return QWidget::eventFilter(watched, event);
    if (recallHistory.isEmpty())
        return true;
    if (key == Qt::Key_Up) {
        if (historyIndex > 0)
            leCmd->setText(recallHistory.at(--historyIndex));
    } else if (historyIndex >= recallHistory.size() - 1) {
        leCmd->setText(typedText);
        historyIndex = recallHistory.size();
    } else {
        leCmd->setText(recallHistory.at(++historyIndex));
    }
    return true;
}

void ConsoleWidget::clearBrowser()
{
    textBrowser->clear();
    progressLineLast = false;
    leCmd->setFocus(Qt::OtherFocusReason);
}

void ConsoleWidget::removeLastLine()
{
    QTextCursor cursor(textBrowser->document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousBlock);
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

void ConsoleWidget::showProgressLine(const QString& text, bool prefix, bool replacePrevious)
{
    // Only a progress line gives way: the first one of a transfer follows
    // the appliance's answer, which stays.
    const bool replace = replacePrevious && progressLineLast;
    if (replace)
        removeLastLine();
    appendConsoleLine(consoleClient, text, false, false, prefix);
    progressLineLast = true;
}

void ConsoleWidget::socketFileWritten(int connId, qint64 bytes, qint64 totalBytes)
{
    if (connId != connectionOf(consoleClient))
        return;
    const QString total = formatBits(quint64(qMax<qint64>(totalBytes, 0)));
    if (bytes > 0) {
        // A total that is not known yet shows no share rather than dividing by zero.
        const qint64 percent = totalBytes > 0 ? bytes * 100 / totalBytes : 0;
        showProgressLine(tr("%1 / %2 (%3%)").arg(formatBits(quint64(bytes)), total).arg(percent), true, true);
    } else {
        showProgressLine(tr("0 bytes / %1 (0%)").arg(total), true, false);
    }
}

void ConsoleWidget::socketBytesRead(int connId, qint64 bytes, bool file)
{
    if (!file || connId != connectionOf(consoleClient))
        return;
    if (bytes != 0)
        bytesReadTotal += bytes;
    else
        bytesReadTotal = 0;
    showProgressLine(tr("%1 read").arg(formatBits(quint64(qMax<qint64>(bytesReadTotal, 0)))), false, bytes > 0);
}
