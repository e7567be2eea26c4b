#pragma once

#include "crosspgui/data/ThreadDecoder.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

// Decodes text into object through the decoder thread, as the containers do;
// false when the thread did not hand the object back in time.
inline bool decodeInThread(ThreadDecoderObject& object, const QString& text, int id = 1)
{
    bool done = false;
    QObject receiver;
    QObject::connect(ThreadDecoder::instance(), &ThreadDecoder::objectDecoded, &receiver,
                     [&](ThreadDecoderObject* decoded, int) { done = done || decoded == &object; },
                     Qt::QueuedConnection);
    return object.queueDecoding(text, id) && QTest::qWaitFor([&] { return done; }, 5000);
}

// Tests of decoded objects: the decoder thread stops after each.
class DecoderThreadTest : public ::testing::Test
{
protected:
    void TearDown() override { ThreadDecoder::destroyInstance(); }
};
