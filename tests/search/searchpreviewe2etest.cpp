/*
 * Compares loudness end to end. A 30-second tone plays through the jukebox into a PulseAudio null
 * sink, and the peak on the sink's monitor is measured. The same file is then found through the
 * search panel and previewed, and the two peaks must lie within 3 dB. The same tone is both the
 * registry's jukebox entry and the only file on the fake drive. The test is skipped unless
 * VANTREL_NULL_SINK names a sink.
 */
#include "app/form1.h"
#include "platform/drives.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "monitorpeaks.h"
#include "search/searchcontroller.h"
#include "search/searchpanel.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cmath>

namespace {

// Returns list as filled by the test, so the drive combo offers the temporary folder.
class FakeDrives : public Drives
{
public:
    QList<DriveVolume> list;
    QList<DriveVolume> volumes() const override { return list; }
};

} // namespace

// A found file played from the search sounds about as loud as the jukebox plays it.
class SearchPreviewEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewIsAsLoudAsTheJukebox();
};

void SearchPreviewEndToEndTest::previewIsAsLoudAsTheJukebox()
{
    const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
    if (nullSink.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    // Set before TestPlatform and Form1 are created, so anything that reads it at construction
    // sees the null sink.
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink);

    TestPlatform tp;
    QTemporaryDir drive;
    const QString tone = drive.filePath(QStringLiteral("tone.wav"));
    QVERIFY(TestMedia::writeWav(tone, 30.0, 440, 2));
    QFile registry(tp.path(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::WriteOnly));
    registry.write("\"" + QFile::encodeName(tone) + "\"\r\n");
    registry.close();

    MonitorPeaks peaks(nullSink + ".monitor");
    QVERIFY(peaks.start());
    // Waits until the monitor has delivered buffers, so the first measurement has data to work on.
    QTRY_VERIFY(peaks.buffers() > 5);

    auto drives = std::make_unique<FakeDrives>();
    drives->list << DriveVolume{drive.path(), QStringLiteral("STICK")};
    Platform platform = tp.take();
    platform.drives = std::move(drives);
    Form1 f(std::move(platform));
    QVERIFY(f.startUp());
    f.show();
    tp.effectsPlayer->stop(); // the start-up sound
    // The jukebox must be past 0.3 s before its level is measured.
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.3; }));

    // Waits out the audio already on its way, discards the peaks gathered so far, then listens for
    // a further interval and returns that window's peak.
    const auto heard = [&] {
        QTest::qWait(600); // what was already on its way to the sink
        peaks.take();
        QTest::qWait(900);
        return peaks.takePeak();
    };
    const auto find = [&](const char *name) { return NamedWidgets::find<QWidget>(&f, QString::fromLatin1(name)); };
    const int jukebox = heard();
    // A floor on the jukebox peak, so a silent sink cannot pass the comparison.
    QVERIFY2(jukebox > 4000, qPrintable(QString::number(jukebox)));

    static_cast<QAbstractButton *>(find("Command41"))->click(); // Search
    auto *look = static_cast<QComboBox *>(find("Drive2"));
    look->setCurrentIndex(look->findData(drive.path()));
    auto *type = static_cast<QComboBox *>(find("Combo3"));
    type->setCurrentIndex(type->findText(QStringLiteral("wav")));
    static_cast<QAbstractButton *>(find("cmdsearch"))->click();
    auto *panel = static_cast<SearchPanel *>(find("Frame7"));
    QVERIFY(waitFor([&] { return !panel->controller().running(); }));
    auto *list = static_cast<QTreeView *>(find("LstV1"));
    QCOMPARE(list->model()->rowCount(), 1);
    const QRect row = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(waitFor([&] { return tp.effectsPlayer->currentPosition() > 0.3; }));
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);
    const int preview = heard();

    // Ratio of the peaks in decibels; the preview is clamped to at least 1, so silence gives a
    // large negative value rather than log10(0). For example, jukebox 8000 and preview 6000 give
    // about -2.5 dB, which passes.
    const double db = 20 * std::log10(double(std::max(preview, 1)) / jukebox);
    qInfo("peaks: jukebox %d, preview %d (%.1f dB)", jukebox, preview, db);
    QVERIFY2(std::abs(db) <= 3, qPrintable(QStringLiteral("%1 dB").arg(db)));
}

QTEST_MAIN(SearchPreviewEndToEndTest)
#include "searchpreviewe2etest.moc"
