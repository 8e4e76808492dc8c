#pragma once

#include <QByteArray>
#include <QtGlobal>

// Points the program's sound input at the test script's null sink monitor, so a take or a
// meter hears what the sink plays. The sink's name, or empty when no null sink runs.
inline QByteArray captureTheNullSinkMonitor()
{
    const QByteArray sink = qgetenv("VANTREL_NULL_SINK");
    if (!sink.isEmpty())
        qputenv("VANTREL_CAPTURE_DEVICE", sink + ".monitor");
    return sink;
}
