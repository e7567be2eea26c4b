#pragma once

#include "crosspgui/connection/CustomProtoResponse.h"

#include <QString>

// One status line: "<number> code=<code> msg=<message>".
class TavrikProtoResponse : public CustomProtoResponse
{
public:
    TavrikProtoResponse() = default;
    explicit TavrikProtoResponse(const QByteArray& line);

    void parse(const QByteArray& line) override;

    QString number() const { return m_number; }
    QString code() const { return m_code; }
    QString message() const { return m_message; }
    // The first six characters of the code.
    QString codePrefix() const { return m_code.left(6); }

private:
    QString m_number;
    QString m_code;
    QString m_message;
};
