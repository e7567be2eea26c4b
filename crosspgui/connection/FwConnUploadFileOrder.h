/*
 * Holds what one upload needs between turns, the file and a byte buffer, inside the order itself,
 * so destroying the order also closes a file that is still open.
 */
#pragma once

#include "crosspgui/connection/FwConnCommonOrder.h"

#include <QByteArray>
#include <QFile>

// A file sent as base64 lines after its header (kind 5).
class FwConnUploadFileOrder : public FwConnCommonOrder
{
    Q_OBJECT

public:
    FwConnUploadFileOrder(int connId, const QString& filePath, const QString& label, quint32 orderId,
                          FwConnCommonOrder* parent = nullptr);

    QByteArray& pending() { return m_pending; }
    QFile& file() { return m_file; }
    QString label() const { return m_label; }

private:
    QByteArray m_pending;
    QFile m_file;
    QString m_label;
};
