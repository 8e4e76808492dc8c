#include "jukebox/threadedpicturedecoder.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <memory>

void ThreadedPictureDecoder::decode(const QString &path, const QSize &size, Done done)
{
    const quint64 ticket = ++latest_;
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    // With this object as the context the answer comes on the UI thread, and not at all
    // once the decoder has been destroyed. Attached before the worker starts: a future that
    // is already finished would run it on the spot, inside this call.
    future.then(this, [this, ticket, done = std::move(done)](const QImage &picture) {
        if (ticket == latest_)
            done(picture);
    });
    // The worker sees only its own copies of the path and size.
    QThreadPool::globalInstance()->start([promise, path, size] {
        promise->addResult(readScaled(path, size));
        promise->finish();
    });
}
