#include "logdesk/data/InsertLineInTextFile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The offset just after the end of line `lines` (a line ends with "\n",
// "\r\n" or a "\r" standing alone); the size when the bytes hold fewer lines.
qsizetype AfterLine(const QByteArray& bytes, int lines)
{
    qsizetype at = 0;
    for (int line = 0; line < lines; ++line) {
        while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r')
            ++at;
        if (at == bytes.size())
            return at;
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        ++at;
    }
    return at;
}

} // namespace

bool InsertLineInTextFile(int n, const TPath& fileName, const std::string& text, std::string& error)
{
    const QString path = PathToQString(fileName);
    QFile source(path);
    if (!source.exists())
        return true;
    if (!source.open(QIODevice::ReadOnly)) {
        error = QStringToAnsi(source.errorString());
        return false;
    }
    const QByteArray bytes = source.readAll();
    source.close();
    const qsizetype at = AfterLine(bytes, n - 1);
    QByteArray line = QByteArray::fromStdString(text) + "\r\n";
    // A last line without its end gets one before the new line.
    if (at == bytes.size() && at > 0 && bytes.back() != '\n' && bytes.back() != '\r')
        line.prepend("\r\n");
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes.constData(), at) != at
        || target.write(line) != line.size() || target.write(bytes.constData() + at, bytes.size() - at) != bytes.size() - at
        || !target.commit()) {
        error = QStringToAnsi(target.errorString());
        return false;
    }
    return true;
}
