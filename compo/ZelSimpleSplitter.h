#pragma once

#include <QSplitter>

// A splitter whose handle shows a push-button grip.
class TZelSimpleSplitter : public QSplitter {
public:
    using QSplitter::QSplitter;

    // The grip of a handle: a band 100 pixels long centred along a handle
    // longer than 100 pixels, otherwise the whole handle. bar: the handle
    // lies across (the splitter is aligned top or bottom).
    static QRect GripRect(const QRect& handle, bool bar);

protected:
    QSplitterHandle* createHandle() override;
};
