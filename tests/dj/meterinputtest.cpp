#include "controls/meter/meter.h"
#include "dj/meterinput.h"
#include "support/fakecapturedevice.h"

#include <QMenu>
#include "meterbuffer.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

using Side = MeterSide;

constexpr auto buffer = meterBuffer;

QPoint first(int style) { return MeterStyles::endPoint(*MeterStyles::find(style), 1e-9); }
QPoint last(int style) { return MeterStyles::endPoint(*MeterStyles::find(style), 1.0); }

// A meter fed by a fake input, as the DJ desk feeds its own.
struct Rig
{
    FakeCaptureDevice *device;
    Meter meter;
    std::unique_ptr<MeterInput> input;

    Rig()
    {
        auto fake = std::make_unique<FakeCaptureDevice>();
        device = fake.get();
        input = std::make_unique<MeterInput>(std::move(fake), meter);
    }
};

} // namespace

class MeterInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopVuLeavesTheNeedlesAtRest_data()
    {
        QTest::addColumn<int>("buffersBefore");
        QTest::newRow("counter at 0") << 2;
        QTest::newRow("counter at 1") << 3;
    }
    void stopVuLeavesTheNeedlesAtRest()
    {
        QFETCH(int, buffersBefore);
        Rig rig;
        Meter *meter = &rig.meter;
        FakeCaptureDevice *device = rig.device;
        meter->setStyle(1);
        rig.input->StartVU();
        for (int i = 0; i < buffersBefore; ++i) {
            const std::vector<qint16> b = buffer(32767, 32767);
            meter->GotData(b);
        }
        QCOMPARE(meter->needleEnd(Side::Left), last(1));
        rig.input->StopVU();
        QCOMPARE(meter->needleEnd(Side::Left), first(1));
        QCOMPARE(meter->needleEnd(Side::Right), first(1));
        QVERIFY(!rig.input->isListening());
        QVERIFY(!device->isOpen());
    }

    void startVuListensToTheInput()
    {
        Rig rig;
        Meter *meter = &rig.meter;
        FakeCaptureDevice *device = rig.device;
        meter->setStyle(0);
        rig.input->StartVU();
        rig.input->StartVU(); // while recording: nothing
        QCOMPARE(device->opened, 1);
        QCOMPARE(device->lastRate, 44100);
        QCOMPARE(device->lastChannels, 2);
        QCOMPARE(device->lastPeriodUs, 58049); // one buffer, about 17 a second
        std::vector<qint16> loud = buffer(-32768, 16384);
        device->feed(QByteArray(reinterpret_cast<const char *>(loud.data()), 10240));
        device->feed(QByteArray(reinterpret_cast<const char *>(loud.data()), 10240));
        QCoreApplication::processEvents();
        QCOMPARE(meter->needleEnd(Side::Left), last(0));
        QCOMPARE(meter->accessibleDescription(), QStringLiteral("left 100 %, right 50 %"));

        // An input that breaks off drops the needles to rest.
        device->breakOff();
        QTRY_COMPARE(meter->needleEnd(Side::Right), first(0));
        QVERIFY(!rig.input->isListening());
        rig.input->StartVU();
        device->feed(QByteArray(reinterpret_cast<const char *>(loud.data()), 10240));
        device->feed(QByteArray(reinterpret_cast<const char *>(loud.data()), 10240));
        QCoreApplication::processEvents();
        QCOMPARE(meter->needleEnd(Side::Left), last(0));

        // An input that cannot open leaves the needles where they are.
        rig.input->StopVU();
        device->opens = false;
        rig.input->StartVU();
        QVERIFY(!rig.input->isListening());
        QCOMPARE(meter->needleEnd(Side::Left), first(0));
    }

    // On a desktop the default input is the microphone: the monitor of the output, where
    // the desktop has one, can be chosen instead, and the meter says what it follows.
    void theInputCanBeChosenAndIsNamed()
    {
        Rig rig;
        Meter *meter = &rig.meter;
        FakeCaptureDevice *device = rig.device;
        QCOMPARE(rig.input->inputChoices(), (QStringList{"Default input", "Line In", "Monitor of Null Output"}));
        QVERIFY2(meter->toolTip().contains(QStringLiteral("Default input")), qPrintable(meter->toolTip()));
        rig.input->StartVU();
        QCOMPARE(device->lastDevice, -1);

        std::unique_ptr<QMenu> menu(rig.input->inputMenu(nullptr));
        QCOMPARE(menu->actions().size(), 3);
        QVERIFY(menu->actions()[0]->isChecked());
        menu->actions()[2]->trigger();
        QCOMPARE(rig.input->inputChoice(), 2);
        QCOMPARE(device->lastDevice, 1); // the running meter moved over at once
        QCOMPARE(device->opened, 2);
        QVERIFY(device->isOpen());
        QVERIFY2(meter->toolTip().contains(QStringLiteral("Monitor of Null Output")), qPrintable(meter->toolTip()));
        rig.input->StopVU();
        rig.input->StartVU(); // the next start keeps the choice
        QCOMPARE(device->lastDevice, 1);

        rig.input->chooseInput(0);
        QCOMPARE(device->lastDevice, -1);
        rig.input->chooseInput(7); // no such input: nothing changes
        QCOMPARE(rig.input->inputChoice(), 0);
        QVERIFY(meter->toolTip().contains(QStringLiteral("Default input")));
    }

    // A right click on the meter offers the inputs, the one followed checked.
    void theMetersContextMenuChoosesTheInput()
    {
        Rig rig;
        rig.input->chooseInput(1);
        Q_EMIT rig.meter.customContextMenuRequested(QPoint(10, 10));
        auto *menu = rig.meter.findChild<QMenu *>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 3);
        QVERIFY(menu->actions()[1]->isChecked());
        menu->actions()[2]->trigger();
        QCOMPARE(rig.input->inputChoice(), 2);
        menu->close();
    }
};

QTEST_MAIN(MeterInputTest)
#include "meterinputtest.moc"
