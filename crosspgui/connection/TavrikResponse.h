#pragma once

#include "crosspgui/connection/CustomResponse.h"
#include "crosspgui/connection/TavrikProtoResponse.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// One complete answer: its status lines (one, or the first and the final
// line around a body), the body bytes, and what it answers (order kind,
// command line, order id; id 0 for the connection's own commands).
class TavrikResponse : public CustomResponse
{
public:
    TavrikResponse() = default;

    // True when there is a status line and every one is a success.
    bool isOk() const override;
    // The messages of the lines that are not successes, in line order.
    QStringList errorLines() const override;
    bool isSessionEnd() const;
    bool isUploadRequest() const;
    bool containsNumber(int answerClass) const;
    // Compares the first six characters of the codes; false for an empty code.
    bool containsCode(const QString& code) const;
    bool hasAnswer() const;

    QList<TavrikProtoResponse> lines() const { return m_lines; }
    void appendLine(const TavrikProtoResponse& line) { m_lines.append(line); }

    QByteArray rawData() const { return m_rawData; }
    void setRawData(const QByteArray& bytes) { m_rawData = bytes; }
    // The body as the protocol's 8-bit text (the page's bytes, Windows-1252).
    QString text() const;

    int type() const { return m_type; }
    void setType(int kind) { m_type = kind; }
    QString commandText() const { return m_commandText; }
    void setCommandText(const QString& text) { m_commandText = text; }
    quint32 orderId() const { return m_orderId; }
    void setOrderId(quint32 id) { m_orderId = id; }

    // The body's first line is a header "format=base64,crc=<hex>".
    bool isBase64File() const;
    // Writes the base64 file of the body to path. True on success and when
    // the body carries no file. A failed download (no usable checksum, a bad
    // line, a checksum mismatch, a write error) leaves no file behind and
    // keeps a file that was there before; an existing file is replaced only
    // with overwrite.
    bool saveToFile(const QString& path, bool overwrite) const;

private:
    QList<TavrikProtoResponse> m_lines;
    QByteArray m_rawData;
    int m_type = 0;
    QString m_commandText;
    quint32 m_orderId = 0;
};

Q_DECLARE_METATYPE(TavrikResponse)
