/*
 * Passes the kind FileUpload to the base order and only names the file; constructing the order
 * opens nothing.
 */
#include "crosspgui/connection/FwConnUploadFileOrder.h"

FwConnUploadFileOrder::FwConnUploadFileOrder(int connId, const QString& filePath, const QString& label,
                                             quint32 orderId, FwConnCommonOrder* parent)
    : FwConnCommonOrder(connId, FileUpload, orderId, true, false, parent)
    , m_file(filePath)
    , m_label(label)
{
}
