#include "logdesk/views/tests/UrlRecorder.h"

void UrlRecorder::open(const QUrl& url)
{
    opened << url;
}
