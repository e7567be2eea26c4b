#pragma once

#include "crosspgui/data/ClientId.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class ClientDataContainer;
class IfStatsModel;
class QAbstractItemModel;
class QTextStream;
class QWidget;

// The HTML synthesis report of one appliance: a snapshot of what the monitor
// holds about it, written with its two charts and the style sheets and
// pictures of the style folder into a folder of its own under the export
// folder. It reads only the displayed data and sends no command.
class ReportMaker : public QObject
{
    Q_OBJECT

public:
    explicit ReportMaker(const ClientId& client);

    // What became of one report: the written page, or (the page empty) why
    // it could not be written, and whether it was handed to the browser.
    struct Outcome {
        QString page;
        QString failure;
        bool handed = false;
    };
    // Writes the report of the appliance and, when the settings ask for it,
    // hands it to the desktop's browser, whose failure to come up a box over
    // parent says; the page stays written.
    static Outcome makeReport(const ClientId& client, QWidget* parent);
    // The data kinds that must each have been refreshed (answered or
    // refused: the report names what was refused) before a report is made.
    static const QList<int>& requiredDataKinds();
    // The folder below the program that holds the style sheets and pictures.
    static QString styleFolder();

    // Writes the report; false when its folder or file could not be made.
    bool generate();
    // The written HTML file; empty before generate succeeded.
    const QString& reportFile() const { return htmlFile; }
    // Why generate failed, with the folder or file; empty when it did not.
    const QString& failure() const { return failureText; }

private:
    void writeHead(QTextStream& out, const QString& indent);
    void writeBody(QTextStream& out, const QString& indent);
    void writeSummary(QTextStream& out, const QString& indent);
    void writeSystem(QTextStream& out, const QString& indent);
    void writeMemory(QTextStream& out, const QString& indent);
    void writeCpu(QTextStream& out, const QString& indent);
    void writeSessions(QTextStream& out, const QString& indent);
    void writeServices(QTextStream& out, const QString& indent);
    void writeLivefeed(QTextStream& out, const QString& indent);
    void writeStatistics(QTextStream& out, const QString& indent);
    void writeVulnerabilities(QTextStream& out, const QString& indent);
    void writeSoftware(QTextStream& out, const QString& indent);
    void writeEvents(QTextStream& out, const QString& indent);
    void writeHosts(QTextStream& out, const QString& indent);
    void writeUsers(QTextStream& out, const QString& indent);
    void writeActivity(QTextStream& out, const QString& indent);
    void writeBlackList(QTextStream& out, const QString& indent);
    void writeWhiteList(QTextStream& out, const QString& indent);
    void writeTunnels(QTextStream& out, const QString& indent);
    void writeFiltering(QTextStream& out, const QString& indent);
    void writeVpnPolicy(QTextStream& out, const QString& indent);

    // The frame lines of a section before its content; joined: the two
    // opening elements without a blank between them.
    static void beginSection(QTextStream& out, const QString& indent, const QString& anchor, const QString& title,
                             bool joined, bool bloc);
    static void endSection(QTextStream& out, const QString& indent);
    static void beginTable(QTextStream& out, const QString& indent, const QStringList& headers);
    static void endTable(QTextStream& out, const QString& indent);
    static void writeRow(QTextStream& out, const QString& indent, const QStringList& cells);
    // A section of every column of the model's top level, which shows the
    // data kind kind; at most rowLimit rows unless it is -1.
    void writeModelSection(QTextStream& out, const QString& indent, const QString& anchor, const QString& title,
                           int kind, const QAbstractItemModel& model, int rowLimit = -1) const;
    // What the report says of a kind the appliance refused or did not
    // answer: "Not answered by the appliance", the kind and why; empty when
    // the kind was answered.
    QString notAnswered(int kind) const;
    // Writes the content of a section of a kind that was not answered in
    // place of its data, which would read as counts of nothing; false (nothing
    // written) when the kind was answered.
    bool writeNotAnswered(QTextStream& out, const QString& indent, int kind) const;
    static void writeKeyValueRow(QTextStream& out, const QStringList& texts);
    static void writeChart(IfStatsModel* model, const QString& filePath);
    // Keeps and logs why the report could not be written; false.
    bool fail(const QString& why);
    QString timestamp() const;
    QString filePath(const QString& name) const;
    void copyStyles();
    void copyImages();
    const ClientDataContainer* container() const;

    ClientId client;
    QDateTime startTime;
    QString folder;
    QString htmlFile;
    QString failureText;
};
