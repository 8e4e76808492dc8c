/*
 * Checks MorphDisplay's settings and its named-property interface. Saving must write only what
 * differs from the defaults, sorted by name, with each type's text form, and a reload must
 * reproduce both the list and the drawing. Loading resets what is not stored, widens some odd
 * sizes for some styles, and still applies good pairs when reporting bad ones. Named writes must
 * parse text like the typed setters and change nothing when rejected. Themes replace the layout
 * and colours but keep the value and the 3D colours. Several cases read the drawn digits back
 * through site and MorphProbe.
 */
#include "controls/morphdisplay/morphdisplay.h"
#include "morphprobe.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using Stored = MorphDisplay::StoredSettings;
using Row = MorphProbe::Row;

namespace {

// Keeps the stored order, so comparing these lists checks the order as well as the names.
QStringList names(const Stored &stored)
{
    QStringList out;
    for (const auto &pair : stored)
        out << pair.first;
    return out;
}

// Takes the list by value, so the caller's copy is untouched. Every pair whose name matches
// exactly, case included, is removed.
Stored without(Stored stored, const QString &name)
{
    stored.removeIf([&](const auto &pair) { return pair.first == name; });
    return stored;
}

} // namespace

class MorphSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveStoresOnlyWhatDiffers()
    {
        MorphDisplay d;
        // A display left at its defaults saves nothing at all.
        QVERIFY(d.saveSettings().isEmpty());

        d.setNumDigits(4);
        d.setBackColor1(0x00123456);
        d.setSegmentStyle(1);
        d.setSegmentHeight(10);
        d.setSegmentWidth(4);
        d.setSeg3DAngle(12.5f);
        d.setShowBurnIn(false);
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(1, 2, 3));
        d.setPicture(MorphPicture(picture, MorphPicture::Kind::Bitmap));
        QVERIFY(d.writeProperty(QStringLiteral("Value"), QStringLiteral("4e-2")));
        d.setNumDigits(20); // back at its default: not stored

        const Stored saved = d.saveSettings();
        // NumDigits is absent because it was set back to its default of 20. The names are sorted,
        // so index 0 is BackColor1, 1 Picture, 2 Seg3DAngle, 6 ShowBurnIn and 7 Value.
        QCOMPARE(names(saved),
                 (QStringList{"BackColor1", "Picture", "Seg3DAngle", "SegmentHeight",
                              "SegmentStyle", "SegmentWidth", "ShowBurnIn", "Value"}));
        // Colours are written as 0x followed by eight upper-case hex digits. The Value text given
        // as 4e-2 comes back upper-cased.
        QCOMPARE(saved[0].second, QStringLiteral("0x00123456"));
        QVERIFY(saved[1].second.startsWith(QStringLiteral("data:image/png;base64,")));
        QCOMPARE(saved[2].second, QStringLiteral("12.5"));
        QCOMPARE(saved[6].second, QStringLiteral("false"));
        QCOMPARE(saved[7].second, QStringLiteral("4E-2"));

        MorphDisplay reloaded;
        // Loading the saved list must give back the same list. At the same size, the reloaded
        // display must also draw exactly the same surface, picture included.
        QVERIFY(reloaded.loadSettings(saved));
        QCOMPARE(reloaded.saveSettings(), saved);
        d.setLogicalSize(QSize(200, 40));
        reloaded.setLogicalSize(QSize(200, 40));
        QCOMPARE(reloaded.surface(), d.surface());
    }

    void embeddedPicturesKeepTheirKind()
    {
        QImage image(5, 4, QImage::Format_ARGB32);
        image.fill(qRgba(10, 20, 30, 255));
        for (MorphPicture::Kind kind : {MorphPicture::Kind::Bitmap, MorphPicture::Kind::Icon}) {
            // The text form must carry the picture's kind as well as its size and pixels, for both
            // Bitmap and Icon.
            const MorphPicture back = MorphPicture::fromText(MorphPicture(image, kind).toText());
            QCOMPARE(back.kind(), kind);
            QCOMPARE(back.image().size(), image.size());
            QCOMPARE(back.image().pixel(4, 3), image.pixel(4, 3));
        }
    }

    void everyPropertyIsSavedInAlphabeticalOrder()
    {
        QStringList all;
        for (const MorphProperty &p : MorphProperties::all())
            all << QLatin1String(p.name);
        // All 45 properties must be listed in an order that compares case-insensitively ascending,
        // from BackAngle to YOffsetExp.
        QCOMPARE(all.size(), 45);
        QCOMPARE(all.first(), QStringLiteral("BackAngle"));
        QCOMPARE(all.last(), QStringLiteral("YOffsetExp"));
        QVERIFY(std::is_sorted(all.begin(), all.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }));
    }

    void oddWidthRuleOnLoad_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("loadedWidth");
        QTest::addColumn<int>("loadedHeight");
        // Loaded with style 0, an odd width or height rises by one (7 to 8, 9 to 10, 3 to 4).
        // Style 1 raises the odd width and keeps the even height 8. Style 2 keeps both odd. The
        // Exp pair of 5 and 7 is expected unchanged in every row.
        QTest::newRow("hexagonal raises both") << 0 << 7 << 9 << 8 << 10;
        QTest::newRow("trapezoidal, even kept") << 1 << 7 << 8 << 8 << 8;
        QTest::newRow("rectangular keeps odd") << 2 << 7 << 9 << 7 << 9;
        QTest::newRow("hexagonal, default width 3") << 0 << 3 << 8 << 4 << 8;
    }

    void oddWidthRuleOnLoad()
    {
        QFETCH(int, style);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, loadedWidth);
        QFETCH(int, loadedHeight);
        MorphDisplay d;
        QVERIFY(d.loadSettings({{"SegmentStyle", QString::number(style)},
                                {"SegmentWidth", QString::number(width)},
                                {"SegmentHeight", QString::number(height)},
                                {"SegmentWidthExp", "5"}, {"SegmentHeightExp", "7"}}));
        QCOMPARE(d.segmentWidth(), loadedWidth);
        QCOMPARE(d.segmentHeight(), loadedHeight);
        QCOMPARE(d.segmentWidthExp(), 5);
        QCOMPARE(d.segmentHeightExp(), 7);

        // A write is stored as given.
        d.setSegmentWidth(width);
        // The widening happens only on load: a later setter call keeps the odd width as given.
        QCOMPARE(d.segmentWidth(), width);
    }

    void loadResetsWhatIsNotStoredAndReportsBadPairs()
    {
        MorphDisplay d;
        d.setNumDigits(3);
        QString error;
        // The unknown name and the out-of-range BorderWidth (70000 does not fit qint16) make the
        // load fail, and both names must appear in the error. NumDigits still returns to its
        // default of 20 because it is not stored, BorderWidth stays at 1, and the valid XOffset is
        // still applied.
        QVERIFY(!d.loadSettings({{"Bogus", "1"}, {"BorderWidth", "70000"}, {"XOffset", "9"}}, &error));
        QVERIFY(error.contains(QStringLiteral("Bogus")));
        QVERIFY(error.contains(QStringLiteral("BorderWidth")));
        QCOMPARE(d.numDigits(), 20);
        QCOMPARE(d.borderWidth(), qint16(1));
        QCOMPARE(d.xOffset(), 9);
    }

    void propertyTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack"); // empty: rejected
        QTest::newRow("colour hex") << "BackColor1" << "0x00ff8000" << "0x00FF8000";
        QTest::newRow("colour decimal") << "BackColor1" << "255" << "0x000000FF";
        // A negative decimal colour is taken as its 32-bit pattern: 2^32 - 2147483643 = 2147483653
        // = 0x80000005. Anything wider than 32 bits is rejected.
        QTest::newRow("colour negative") << "BackColor1" << "-2147483643" << "0x80000005";
        QTest::newRow("colour too wide") << "BackColor1" << "0x100000000" << "";
        // int16 hex text is read as a bit pattern, so 0xFFFF gives -1, while the decimal 40000 is
        // out of range. Bools accept TRUE and 0 but not yes, float text may be hex (0x2D is 45),
        // and property names match in any case.
        QTest::newRow("int16 hex pattern") << "BorderWidth" << "0xFFFF" << "-1";
        QTest::newRow("int16 too big") << "BorderWidth" << "40000" << "";
        QTest::newRow("int32 hex") << "NumDigits" << "0x10" << "16";
        QTest::newRow("int32 junk") << "NumDigits" << "12abc" << "";
        QTest::newRow("bool true") << "ShowBurnIn" << "TRUE" << "true";
        QTest::newRow("bool 0") << "ShowBurnIn" << "0" << "false";
        QTest::newRow("bool yes") << "ShowBurnIn" << "yes" << "";
        QTest::newRow("float") << "BackAngle" << "22.5" << "22.5";
        QTest::newRow("float hex") << "Seg3DAngle" << "0x2D" << "45";
        QTest::newRow("float junk") << "BackAngle" << "ninety" << "";
        QTest::newRow("name any case") << "numdigits" << "7" << "7";
        QTest::newRow("unknown") << "Colour" << "1" << "";
        QTest::newRow("missing picture") << "Picture" << "/nonexistent/x.png" << "";
        QTest::newRow("value upper-cased") << "Value" << "ab c" << "AB C";
    }

    void propertyTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        MorphDisplay d;
        const Stored before = d.saveSettings();
        QString error;
        const bool ok = d.writeProperty(name, text, &error);
        // An empty readBack marks a write that must fail. A failed write must name the property or
        // say unknown, and must leave the saved settings exactly as before.
        QCOMPARE(ok, !readBack.isEmpty());
        if (ok) {
            QCOMPARE(d.readProperty(name), readBack);
        } else {
            QVERIFY(error.contains(name, Qt::CaseInsensitive) || error.contains(QStringLiteral("unknown")));
            QCOMPARE(d.saveSettings(), before);
        }
    }

    void hostHearsOfValueAfterTheDrawing()
    {
        const auto d = site({{"NumDigits", "2"}, {"ShowExponent", "0"}}, QSize(40, 31));
        QString seen;
        connect(d.get(), &MorphDisplay::propertyChanged, d.get(), [&](const QString &name) {
            // The probe is built inside the handler, so it reads the surface as it is at emit
            // time. Seeing Value=42 shows the display redraws before propertyChanged fires.
            seen = name + QLatin1Char('=') + MorphProbe(*d).text(Row::Main);
        });
        d->setValue(QStringLiteral("42"));
        QCOMPARE(seen, QStringLiteral("Value=42"));
        d->setBorderWidth(2);
        QCOMPARE(seen.left(12), QStringLiteral("BorderWidth="));
    }

    void typedAndNamedWritesAgree()
    {
        const auto a = site({{"Value", "12.5"}});
        const auto b = site({{"Value", "12.5"}});
        a->setSegmentStyle(0);
        a->setBackAngle(30);
        a->setBackColor2(0x00FF0000);
        QVERIFY(b->writeProperty(QStringLiteral("SegmentStyle"), QStringLiteral("0")));
        QVERIFY(b->writeProperty(QStringLiteral("BackAngle"), QStringLiteral("30")));
        QVERIFY(b->writeProperty(QStringLiteral("BackColor2"), QStringLiteral("0x00FF0000")));
        // Typed setters and writeProperty must end in identical saved lists and identical
        // surfaces.
        QCOMPARE(a->saveSettings(), b->saveSettings());
        QCOMPARE(a->surface(), b->surface());
    }

    void themesApply_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("xOffsetExp");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<quint32>("lit");
        QTest::newRow("1") << 1 << QSize(381, 30) << 0 << 8 << 335 << QColor(0, 0, 0) << 0x000000FFu;
        QTest::newRow("2") << 2 << QSize(557, 42) << 0 << 12 << 490 << QColor(0, 0, 0) << 0x000000FFu;
        QTest::newRow("3") << 3 << QSize(435, 38) << 1 << 12 << 370 << QColor(0xE0, 0xE0, 0xE0) << 0x00000000u;
        QTest::newRow("4") << 4 << QSize(525, 42) << 1 << 14 << 455 << QColor(0xE0, 0xE0, 0xE0) << 0x00000000u;
        QTest::newRow("5") << 5 << QSize(403, 31) << 2 << 8 << 355 << QColor(0, 0, 0) << 0x00FFFF00u;
        QTest::newRow("6") << 6 << QSize(235, 20) << 2 << 4 << 195 << QColor(0, 0, 0) << 0x0000FFFFu;
    }

    void themesApply()
    {
        QFETCH(int, theme);
        QFETCH(QSize, size);
        QFETCH(int, style);
        QFETCH(int, height);
        QFETCH(int, xOffsetExp);
        QFETCH(QColor, background);
        QFETCH(quint32, lit);
        // These settings are not defaults. The theme must reset NumDigits, CurveTopLeft and
        // PictureMode but keep Seg3DColor1 and Value.
        const auto d = site({{"NumDigits", "3"}, {"CurveTopLeft", "6"}, {"PictureMode", "2"},
                             {"Seg3DColor1", "0x00111111"}, {"Value", "-8"}},
                            QSize(100, 60));
        QSignalSpy resized(d.get(), &MorphDisplay::logicalSizeChanged);
        d->setTheme(theme);
        QCOMPARE(d->theme(), theme);
        QCOMPARE(d->logicalSize(), size);
        // Applying a theme must emit exactly one size change.
        QCOMPARE(resized.size(), 1);
        QCOMPARE(d->segmentStyle(), style);
        QCOMPARE(d->segmentHeight(), height);
        QCOMPARE(d->xOffsetExp(), xOffsetExp);
        QCOMPARE(d->numDigits(), 20);
        QCOMPARE(d->curveTopLeft(), 0);
        QCOMPARE(d->pictureMode(), 0);
        QCOMPARE(d->segmentLitColor(), lit);
        QCOMPARE(d->segmentLitColorNeg(), lit);
        // A preset leaves the value and the 3D colours alone.
        QCOMPARE(d->value(), QStringLiteral("-8"));
        QCOMPARE(d->seg3DColor1(), 0x00111111u);

        QCOMPARE(QColor(d->surface().pixel(size.width() / 2, 2)), background);
        // The top-left pixel must be pure blue for every theme, whatever its background.
        QCOMPARE(QColor(d->surface().pixel(0, 0)), QColor(0, 0, 0xFF));
        // Example: lit 0x00FFFF00 has low byte 0, middle byte 0xFF and high byte 0xFF, which gives
        // qRgb(0, 255, 255).
        const QRgb litPixel = qRgb(int(lit & 0xFF), int((lit >> 8) & 0xFF), int((lit >> 16) & 0xFF));
        // The value is expected in the rightmost two cells of the main row, drawn in the theme's
        // lit colour.
        QCOMPARE(MorphProbe(*d).text(Row::Main, litPixel).right(2), QStringLiteral("-8"));
    }

    void otherThemeNumbersOnlyRepaint_data()
    {
        QTest::addColumn<int>("theme");
        // Theme numbers 0 and 7 apply no preset.
        QTest::newRow("0") << 0;
        QTest::newRow("7") << 7;
    }

    void otherThemeNumbersOnlyRepaint()
    {
        QFETCH(int, theme);
        const auto d = site({{"NumDigits", "6"}, {"SegmentStyle", "1"}, {"BackColor1", "0x00202020"},
                             {"BackAngle", "30"}, {"Value", "1.5"}},
                            QSize(150, 35));
        const Stored before = d->saveSettings();
        const QImage picture = d->surface();
        d->setTheme(theme);
        QCOMPARE(d->logicalSize(), QSize(150, 35));
        // Only the Theme entry may be new. Size, every other setting and the drawing stay the
        // same, and the last draw still lays out six main cells.
        QCOMPARE(without(d->saveSettings(), QStringLiteral("Theme")), before);
        QCOMPARE(d->readProperty(QStringLiteral("Theme")), QString::number(theme));
        QCOMPARE(d->surface(), picture);
        QCOMPARE(d->lastDraw().mainCells.size(), 6);
    }
};

QTEST_MAIN(MorphSettingsTest)
#include "morphsettingstest.moc"
