#pragma once

#include "jukebox/picturedecoder.h"

#include <QObject>

// Decodes on the global thread pool and hands the picture back on the UI thread, so a cover
// scan of many megapixels never holds up the window. Only the newest request is answered;
// nothing is answered once the decoder is gone.
class ThreadedPictureDecoder : public QObject, public PictureDecoder
{
    Q_OBJECT
public:
    using QObject::QObject;

    void decode(const QString &path, const QSize &size, Done done) override;

private:
    quint64 latest_ = 0; // the ticket of the newest request
};
