#pragma once

#include <QString>

// The texts and rules that the vulnerability manager's records, tables and
// views share.

// The display form of a name of the vulnerability manager, which sends
// names with "_" in place of blanks.
QString underscoresToBlanks(QString text);

// From this command-set version on, the vulnerability manager tells the
// software of its findings and lists the software it knows.
constexpr int SoftwareNamedSince = 7;

// What a piece of software is to the vulnerability manager.
enum SoftwareType { OsSoftware = 0, ServerSoftware = 1, ClientSoftware = 2 };
// "Os", "Server" or "Client", translated; empty for any other number.
QString softwareTypeText(int type);

// Severities run from 0 (information) to 4 (critical); any other number
// reads as 0.
constexpr int MaxSeverity = 4;
int severityOf(int value);
// The translated severity text in the given translation context; empty
// outside the range.
QString severityText(const char* context, int severity);
QString severityIcon(int severity);
// The icons of a finding exploitable remotely or locally, and of one with
// or without a solution.
QString exploitIcon(bool remote);
QString solutionIcon(bool solution);
// The icon of a vulnerability's cell in a table of Model, whose columns
// Severity, Exploit and Solution show them; empty in another column.
template <typename Model, typename Vulnerability>
QString vulnerabilityIcon(int column, const Vulnerability& vuln)
{
    switch (column) {
    case Model::Severity:
        return severityIcon(vuln.severity);
    case Model::Exploit:
        return exploitIcon(vuln.remote);
    case Model::Solution:
        return solutionIcon(vuln.solution);
    default:
        return QString();
    }
}

// A "port" value such as "80/tcp": the number and the protocol (text after
// a second "/" is dropped); "443" has no protocol, an empty value neither.
struct PortAndProtocol {
    QString port;
    QString protocol;
};
PortAndProtocol splitPort(const QString& value);
