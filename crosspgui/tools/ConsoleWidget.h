#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientId.h"

#include <QColor>
#include <QFileDialog>
#include <QStringList>
#include <QTextCharFormat>
#include <QWidget>

class ConsoleDialog;
class QLineEdit;
class QPushButton;
class QTextBrowser;

// The content of the console: the text browser of the exchanges and the
// command line, with a history kept in monitor.cfg and walked with Up and
// Down, a few local commands starting with "/", files saved from answers
// and sent when the appliance asks for one.
class ConsoleWidget : public QWidget {
    Q_OBJECT
public:
    explicit ConsoleWidget(ConsoleDialog* dialog);

    QPushButton* clearButton() const { return clear; }
    QLineEdit* commandLine() const { return leCmd; }
    const ClientId& client() const { return consoleClient; }
    void setClient(const ClientId& client) { consoleClient = client; }

public slots:
    void on_leCmd_returnPressed();
    void on_leCmd_textEdited(const QString& text);
    void clearBrowser();
    void socketFileWritten(int connId, qint64 bytes, qint64 totalBytes);
    void socketBytesRead(int connId, qint64 bytes, bool file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendConsoleLine(
        const ClientId& client, const QString& text, bool incoming, bool error, bool prefix, bool html = false);
    void enableConsoleInput();
    // False when the widget was destroyed meanwhile (the window was closed
    // while the appliance was asked); then nothing of it may be touched.
    bool showConsoleResponse(const ClientId& client, const TavrikResponse& response);
    void showFurtherStatusLines(const ClientId& client, const TavrikResponse& response, bool error);
    // The file chosen in the console's file dialog; empty when cancelled.
    QString askForFile(QFileDialog::AcceptMode mode, const QString& title);
    bool saveDownload(const ClientId& client, const TavrikResponse& response);
    bool sendRequestedFile(const ClientId& client, const TavrikResponse& response);
    void addToHistory(const QString& text, bool notStored);
    void removeLastLine();
    // Shows a line of transfer progress, in place of the previous one when
    // asked and when the console's last line is one.
    void showProgressLine(const QString& text, bool prefix, bool replacePrevious);
    void storeHistory();
    void showLocalCommand(const QString& typed, const QStringList& answers);
    int connectionOf(const ClientId& client) const;

    QTextBrowser* textBrowser;
    QLineEdit* leCmd;
    ConsoleDialog* consoleDialog;
    ClientId consoleClient;
    QColor plainColor = Qt::black;
    QColor answerColor = Qt::darkBlue;
    QColor errorColor = Qt::red;
    QColor commandColor = Qt::black;
    QColor localColor = Qt::darkGray;
    QTextCharFormat plainFormat;
    QTextCharFormat answerFormat;
    QTextCharFormat errorFormat;
    QTextCharFormat commandFormat;
    QTextCharFormat localFormat;
    QStringList savedHistory;
    QStringList recallHistory;
    qint32 historyIndex = 0;
    QString typedText;
    QPushButton* clear;
    qint64 bytesReadTotal = 0;
    // The console's last line shows the progress of a transfer.
    bool progressLineLast = false;
};
