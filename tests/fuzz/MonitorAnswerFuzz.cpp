// The monitor's answer framing: an answer is found complete at the same byte,
// with the same status lines and body, however the reads split its bytes;
// and the file an answer carries is written to the file asked for and
// nowhere else.

#include "tests/fuzz/FuzzTarget.h"

#include "crosspgui/connection/TavrikCustomProto.h"
#include "crosspgui/connection/TavrikResponse.h"

#include <QDir>
#include <QFile>

namespace {

struct TReading {
    bool complete = false;
    qsizetype used = 0; // bytes read when it was complete
    std::string answer;
    TavrikResponse response;
};

// The bytes read in chunks of the given size until the answer is complete.
TReading Read(const QByteArray& bytes, qsizetype chunk)
{
    TReading reading;
    TavrikCustomProto framer;
    framer.reset();
    QByteArray buffer;
    for (qsizetype at = 0; at < bytes.size() && !reading.complete; at += chunk) {
        buffer += bytes.mid(at, chunk);
        reading.complete = framer.isComplete(buffer, reading.response);
    }
    reading.used = buffer.size();
    for (const TavrikProtoResponse& line : reading.response.lines())
        reading.answer += "[" + line.number().toStdString() + "|" + line.code().toStdString() + "|"
            + line.message().toStdString() + "]";
    reading.answer += " body <" + reading.response.rawData().toStdString() + ">";
    return reading;
}

} // namespace

TAVRIK_FUZZ_TARGET(monitoranswer)
{
    if (size < 1)
        return;
    EnsureQtApplication();
    // The first byte sets the size of the reads that are compared with
    // reads of one byte each.
    const qsizetype chunk = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const TReading byByte = Read(bytes, 1);
    const TReading chunked = Read(byByte.complete ? bytes.left(byByte.used) : bytes, chunk);
    FUZZ_CHECK(chunked.complete == byByte.complete, "complete in one reading only");
    if (!byByte.complete)
        return;
    FUZZ_CHECK(chunked.used == byByte.used, "complete at another byte");
    FUZZ_CHECK(chunked.answer == byByte.answer, "read byte by byte: " + byByte.answer + "\nin reads of "
                   + std::to_string(chunk) + ": " + chunked.answer);

    const QString folder = QString::fromStdString(FuzzFolder()) + QStringLiteral("/files");
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/download.bin");
    QFile::remove(target);
    const std::string before = FolderListing(FuzzFolder());
    byByte.response.saveToFile(target, true);
    const QStringList written = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    FUZZ_CHECK(written.isEmpty() || written == QStringList { QStringLiteral("download.bin") },
        "files beside the download: " + written.join(QLatin1Char(' ')).toStdString());
    QFile::remove(target);
    FUZZ_CHECK(FolderListing(FuzzFolder()) == before, "a file was written outside the download");
}
