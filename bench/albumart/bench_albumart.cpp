// Showing one album-art picture: a cover scan decoded straight to the frame's size against
// the plain full-size decode it replaces (then scaled), in time and in pixels held.

#include "jukebox/picturedecoder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Case
{
    const char *name;
    QSize size; // pixels of the scan
};

// A scan with some detail, so the encoder has real work to keep.
bool writeScan(const QString &path, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(255, 128, 0));
    g.setColorAt(1, QColor(64, 0, 128));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::white, size.width() / 400.0));
    for (int x = 0; x < size.width(); x += size.width() / 60)
        p.drawLine(x, 0, size.width() - x, size.height());
    p.end();
    return image.save(path, "JPG", 90);
}

// Milliseconds per call of op, best of `rounds`.
template <typename Op>
double bestMs(int rounds, Op op)
{
    double best = 1e18;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        op();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QSize frame(380, 347); // the picture box on a 1920 x 1080 screen

    const Case cases[] = {
        {"cover 1400 x 1400", {1400, 1400}},
        {"scan 3000 x 3000", {3000, 3000}},
        {"scan 30 MP 6000 x 5000", {6000, 5000}},
    };
    std::printf("%-26s %12s %12s %7s %14s %14s %7s\n", "picture", "to frame ms", "full ms", "ratio",
                "to frame MB", "full MB", "ratio");
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("scan.jpg"));
        if (!writeScan(path, c.size)) {
            std::printf("%s: could not write the scan\n", c.name);
            return 1;
        }
        QImage scaled, full;
        const double scaledMs = bestMs(5, [&] { scaled = PictureDecoder::readScaled(path, frame); });
        const double fullMs = bestMs(5, [&] {
            full = QImage(path);
            const QImage shown = full.scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            Q_UNUSED(shown);
        });
        const double scaledMb = scaled.sizeInBytes() / 1e6;
        const double fullMb = full.sizeInBytes() / 1e6;
        std::printf("%-26s %12.1f %12.1f %7.2f %14.2f %14.2f %7.3f\n", c.name, scaledMs, fullMs, scaledMs / fullMs,
                    scaledMb, fullMb, scaledMb / fullMb);
    }
    return 0;
}
