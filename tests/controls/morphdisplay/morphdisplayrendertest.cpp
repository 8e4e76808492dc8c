/*
 * Runs the MORPHDISPLAY_RENDER tool as a child process and checks the image it writes. The tool
 * takes a WIDTHxHEIGHT size, an output path and NAME=VALUE pairs: pairs before --then are read as
 * stored settings, and pairs after it are written afterwards as properties. render waits up to a
 * minute and returns the exit code with the standard-error text.
 */
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    // -1 marks a run that timed out or did not exit normally.
    int exitCode = -1;
    QString errors;
};

Run render(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MORPHDISPLAY_RENDER), args);
    // A timeout returns the default Run: exit code -1 and no error text.
    if (!p.waitForFinished(60000))
        return {};
    // A crash also reads as -1, so a test expecting 0 or a positive code fails on it.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

class MorphDisplayRenderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersStoredSettingsThenWrites()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("a.png"));
        // BackColor1=255 is 0x000000FF, red in 0x00BBGGRR order, the same as the written
        // BackColor2.
        const Run run = render({"60x40", out, "NumDigits=1", "SegmentHeight=12", "SegmentWidth=5",
                                "ShowExponent=false", "SegmentLitColor=0x0000FF00", "Value=8",
                                "--then", "BackColor1=255", "BackColor2=0x000000FF"});
        QCOMPARE(run.exitCode, 0);
        const QImage image(out);
        QCOMPARE(image.size(), QSize(60, 40));
        // Cell at (6, 5); the middle segment's rectangle starts at (6 + 4, 5 + 12 + 5 - 2).
        QCOMPARE(QColor(image.pixel(6 + 4 + 5, 5 + 15 + 2)), QColor(0, 255, 0));
        // (30, 2) is background near the top edge, red from the written back colours.
        QCOMPARE(QColor(image.pixel(30, 2)), QColor(255, 0, 0));
        // The corner pixel is blue, neither of the back colours.
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(0, 0, 255));
    }

    void oddWidthRuleOnlyForStoredSettings()
    {
        QTemporaryDir dir;
        // Each render overwrites the same file, and a failed run yields a null image.
        auto image = [&](const QStringList &pairs) {
            const QString out = dir.filePath(QStringLiteral("odd.png"));
            const Run run = render(QStringList{"80x60", out, "SegmentStyle=0", "Value=88"} + pairs);
            return run.exitCode == 0 ? QImage(out) : QImage();
        };
        const QImage stored7 = image({"SegmentWidth=7"});
        const QImage stored8 = image({"SegmentWidth=8"});
        const QImage written7 = image({"--then", "SegmentWidth=7"});
        QVERIFY(!stored7.isNull() && !written7.isNull());
        // A stored width of 7 draws exactly like 8, while the same 7 written after --then does
        // not. The odd width is changed only when read from stored settings.
        QCOMPARE(stored7, stored8);
        QVERIFY(written7 != stored8);
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown name") << QStringList{"10x10", "x.png", "Sparkle=1"} << "Sparkle";
        QTest::newRow("unknown written name") << QStringList{"10x10", "x.png", "--then", "Glow=1"} << "Glow";
        QTest::newRow("bad number") << QStringList{"10x10", "x.png", "NumDigits=two"} << "NumDigits";
        QTest::newRow("bad boolean") << QStringList{"10x10", "x.png", "--then", "ShowBurnIn=2"} << "ShowBurnIn";
        QTest::newRow("bad size") << QStringList{"10by10", "x.png"} << "size";
        // A pair without '=' is refused with a message naming the expected form.
        QTest::newRow("no pair") << QStringList{"10x10", "x.png", "Value"} << "NAME=VALUE";
        // With only a size, the tool prints its usage.
        QTest::newRow("missing output") << QStringList{"10x10"} << "usage";
    }

    void refusesWhatItCannotRead()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The output name is moved into the temporary directory, so the existence check below
        // looks where the tool would write. The missing-output row has no name to move.
        if (args.size() > 1)
            args[1] = dir.filePath(args[1]);
        const Run run = render(args);
        // Refusal is a positive exit code, so a crash or timeout, both -1, also fails here.
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // Nothing is written when any argument is refused.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.png"))));
    }
};

QTEST_GUILESS_MAIN(MorphDisplayRenderTest)
#include "morphdisplayrendertest.moc"
