#include "platform/devicemonitormixercheck.h"

#include <QTemporaryDir>
#include <QTest>

#include <gst/gst.h>

namespace {

// Leaves PulseAudio's as the only device provider the monitor will use (it skips rank
// NONE), so "no sound server" means "no output" whatever else this machine has.
void onlyPulseProvider()
{
    GList *factories = gst_device_provider_factory_list_get_device_providers(GST_RANK_NONE);
    for (GList *item = factories; item; item = item->next) {
        auto *feature = static_cast<GstPluginFeature *>(item->data);
        if (QByteArray(GST_OBJECT_NAME(feature)) != "pulsedeviceprovider")
            gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(factories);
}

} // namespace

class DeviceMonitorMixerCheckTest : public QObject
{
    Q_OBJECT

private:
    // Points the audio system at the test script's null sink; false when none runs.
    static bool useNullSink()
    {
        const QByteArray server = qgetenv("VANTREL_TEST_PULSE_SERVER");
        if (qEnvironmentVariableIsEmpty("VANTREL_NULL_SINK") || server.isEmpty())
            return false;
        qunsetenv("VANTREL_AUDIO_SINK");
        qputenv("PULSE_SERVER", server);
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        gst_init(nullptr, nullptr);
        onlyPulseProvider();
    }

    void sinkOverridePasses()
    {
        qputenv("VANTREL_AUDIO_SINK", "fakesink sync=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/vantrel/native");
        DeviceMonitorMixerCheck check;
        QVERIFY(check.firstAnswer().get());
        QVERIFY(check.open());
    }

    void noSoundServerFailsWithoutWaiting()
    {
        QTemporaryDir dir;
        qunsetenv("VANTREL_AUDIO_SINK");
        qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("native")).toLocal8Bit());
        DeviceMonitorMixerCheck check;
        QVERIFY(!check.open());
        QVERIFY(!check.firstAnswer().get()); // the start-up's early sound waits for this one
    }

    void nullSinkPasses()
    {
        if (!useNullSink())
            QSKIP("no PulseAudio null sink running");
        DeviceMonitorMixerCheck check;
        QVERIFY(check.firstAnswer().get());
        QVERIFY(check.open());
    }

    // The first answer is asked for when the check is made: the start-up finds it ready.
    // What the audio system says afterwards counts only from the checks after a second.
    void firstAnswerIsAskedForAtOnce()
    {
        if (!useNullSink())
            QSKIP("no PulseAudio null sink running");
        DeviceMonitorMixerCheck check;
        QTest::qWait(400);
        QTemporaryDir dir;
        qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("native")).toLocal8Bit());
        QVERIFY(check.open());
        QTRY_VERIFY_WITH_TIMEOUT(!check.open(), 5000);
    }

    // Later checks answer from what is known and learn of a change within about a second,
    // as a sound server goes away and comes back.
    void laterChecksFollowTheSoundServer()
    {
        const QByteArray server = qgetenv("VANTREL_TEST_PULSE_SERVER");
        if (qEnvironmentVariableIsEmpty("VANTREL_NULL_SINK") || server.isEmpty())
            QSKIP("no PulseAudio null sink running");
        qunsetenv("VANTREL_AUDIO_SINK");
        QTemporaryDir dir;
        qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("native")).toLocal8Bit());
        DeviceMonitorMixerCheck check;
        QVERIFY(!check.open());
        qputenv("PULSE_SERVER", server);
        QTRY_VERIFY_WITH_TIMEOUT(check.open(), 5000);
        qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("native")).toLocal8Bit());
        QTRY_VERIFY_WITH_TIMEOUT(!check.open(), 5000);
    }
};

int main(int argc, char **argv)
{
    // The tests move PULSE_SERVER about; keep the one the test run started with.
    qputenv("VANTREL_TEST_PULSE_SERVER", qgetenv("PULSE_SERVER"));
    DeviceMonitorMixerCheckTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "devicemonitormixerchecktest.moc"
