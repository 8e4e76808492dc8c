/*
 * Tests the seven-segment morph display through its painted surface. Each case builds a display
 * from stored name and value pairs at a given size with site, sets a value or property, and reads
 * pixels at points MorphProbe computes from the layout. The cases cover fill styles and burn-in,
 * cell placement, which cells a change repaints and when identical writes are skipped, signs,
 * separators, the colon and the exponent row. They also cover rounded corners, pictures, extreme
 * settings and system colours. Stored colours are 0x00BBGGRR, turned into pixels by bgr.
 */
#include "controls/morphdisplay/morphdisplay.h"
#include "morphprobe.h"

#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Row = MorphProbe::Row;
using Stored = MorphDisplay::StoredSettings;

namespace {

// A stored 0x00BBGGRR colour as the pixel it paints.
QRgb bgr(quint32 v)
{
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor at(const MorphDisplay &d, int x, int y)
{
    // Reads the surface image, not the widget, so coordinates are unscaled.
    return QColor::fromRgba(d.surface().pixel(x, y));
}

QColor at(const MorphDisplay &d, QPoint p)
{
    return at(d, p.x(), p.y());
}


// The twelve clock displays of the time circuits (present row colours).
Stored timeCircuit(int cells)
{
    // A 3D fill whose ramp runs from green 128 to green 255. Value is empty, so every cell starts
    // blank.
    return {{"NumDigits", QString::number(cells)}, {"SegmentStyle", "0"},
            {"SegmentFillStyle", "2"}, {"SegmentHeight", "16"}, {"SegmentWidth", "8"},
            {"InterSegmentGap", "2"}, {"InterDigitGap", "10"}, {"XOffset", "2"},
            {"YOffset", "3"}, {"BorderColor", "0"}, {"ShowExponent", "0"}, {"Value", ""},
            {"SegmentStyleExp", "1"}, {"XOffsetExp", "600"}, {"YOffsetExp", "6"},
            {"Seg3DColor1", "0x00008000"}, {"Seg3DColor2", "0x0000FF00"}};
}

// Unlit background and cleared areas are expected to read as this black.
const QColor kBlack(0, 0, 0);

} // namespace

class MorphDisplayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eightAndBlankInEachFillStyle_data()
    {
        QTest::addColumn<int>("fillStyle");
        QTest::addColumn<bool>("burnIn");
        QTest::addColumn<QColor>("litCentre");
        QTest::addColumn<QColor>("litEdge");
        QTest::addColumn<QColor>("blankCentre");
        QTest::addColumn<QColor>("blankEdge");
        const QColor lit(bgr(0x0000FF00));
        const QColor burn(bgr(0x00000080));
        // 3D: over a segment 5 thick, edge rows take ramp step 2 of 5 (100 of 250), the
        // middle step 4 (200).
        QTest::newRow("outline") << 0 << true << kBlack << lit << kBlack << burn;
        QTest::newRow("solid") << 1 << true << lit << lit << burn << burn;
        // In 3D the blank cell stays black even with burn-in on.
        QTest::newRow("3D") << 2 << true << QColor(200, 200, 200) << QColor(100, 100, 100)
                            << kBlack << kBlack;
        QTest::newRow("solid, no burn-in") << 1 << false << lit << lit << kBlack << kBlack;
    }

    void eightAndBlankInEachFillStyle()
    {
        QFETCH(int, fillStyle);
        QFETCH(bool, burnIn);
        QFETCH(QColor, litCentre);
        QFETCH(QColor, litEdge);
        QFETCH(QColor, blankCentre);
        QFETCH(QColor, blankEdge);
        // Value "8 " lights every segment of cell 0 and blanks cell 1.
        const auto d = site({{"NumDigits", "2"}, {"SegmentHeight", "12"}, {"SegmentWidth", "5"},
                             {"SegmentFillStyle", QString::number(fillStyle)},
                             {"ShowBurnIn", burnIn ? "1" : "0"}, {"ShowExponent", "0"},
                             {"SegmentLitColor", "0x0000FF00"}, {"BurnInColor", "0x00000080"},
                             {"Seg3DColor2", "0x00FAFAFA"}, {"Value", "8 "}},
                            QSize(60, 45));
        const MorphProbe probe(*d);
        // Segments 1 to 7 are each checked at their centre and at their origin, the edge point.
        for (int seg = 1; seg <= 7; ++seg) {
            QCOMPARE(at(*d, probe.segmentCentre(Row::Main, 0, seg)), litCentre);
            QCOMPARE(at(*d, probe.segmentOrigin(Row::Main, 0, seg)), litEdge);
            QCOMPARE(at(*d, probe.segmentCentre(Row::Main, 1, seg)), blankCentre);
            QCOMPARE(at(*d, probe.segmentOrigin(Row::Main, 1, seg)), blankEdge);
        }
    }

    void timeCircuitCellsSitWhereTheLayoutSays()
    {
        const auto d = site(timeCircuit(2), QSize(95, 57));
        d->setValue(QStringLiteral("80"));
        const MorphProbe probe(*d);
        // SegmentWidth 8 and SegmentHeight 16 give 28 x 48 cells. Cell 1 starts 28 + 10
        // (InterDigitGap) after cell 0, which therefore sits at x = 3.
        QCOMPARE(probe.cellSize(Row::Main), QSize(28, 48));
        QCOMPARE(probe.cellOrigin(Row::Main, 1), QPoint(41, 3));
        // Any non-zero RGB counts as lit, whatever the shade of the 3D ramp.
        const auto lit = [](QRgb c) { return (c & 0xFFFFFF) != 0; };
        // 8 lights all seven segments, while 0 leaves only the seventh dark.
        QCOMPARE(probe.pattern(Row::Main, 0, lit), QStringLiteral("1111111"));
        QCOMPARE(probe.pattern(Row::Main, 1, lit), QStringLiteral("1111110"));
        // Each 3D segment is brightest along its middle and darker at its edges.
        const QPoint top = probe.segmentOrigin(Row::Main, 0, 1);
        QCOMPARE(at(*d, top + QPoint(8, 4)), QColor(0, 255, 0));
        // Green 128 + 127 x 3 / 8 = 175 on the top row, against 255 four rows in.
        QCOMPARE(at(*d, top + QPoint(8, 0)), QColor(0, 128 + (255 - 128) * 3 / 8, 0));
        // Nothing outside the cells: the margin left of the first, the gap between them.
        for (int y = 0; y < 57; ++y) {
            // x 0 to 2 is left of cell 0, 31 to 40 is between the cells (cell 0 ends at 30), and
            // 69 onward is after cell 1.
            for (int x : {0, 1, 2, 31, 35, 40, 69, 94})
                QCOMPARE(at(*d, x, y), kBlack);
        }
    }

    void changingOneCellRepaintsOnlyIt()
    {
        const auto d = site({{"NumDigits", "2"}, {"Value", "88"}}, QSize(60, 31));
        // Only cell 1 changes from 8 to 9, so only it is redrawn, and the partial repaint must
        // match a display built with 89 from the start.
        d->setValue(QStringLiteral("89"));
        QCOMPARE(d->lastDraw().mainCells, QList<int>{1});
        const auto fresh = site({{"NumDigits", "2"}, {"Value", "89"}}, QSize(60, 31));
        QCOMPARE(d->surface(), fresh->surface());

        QSignalSpy heard(d.get(), &MorphDisplay::propertyChanged);
        // Setting the same value again emits nothing and repaints nothing.
        d->setValue(QStringLiteral("89"));
        QCOMPARE(heard.count(), 0);
        QCOMPARE(d->surface(), fresh->surface());
    }

    void writingTheHeldValueDoesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Each row name says what kind of work the write triggers. After the first write changes
        // the display, an identical second one must neither signal nor change the surface.
        QTest::newRow("value") << "Value" << "42";
        QTest::newRow("border width (repaint)") << "BorderWidth" << "2";
        QTest::newRow("back angle (background)") << "BackAngle" << "30";
        QTest::newRow("3D colour (rebuild)") << "Seg3DColor1" << "0x00008000";
        QTest::newRow("digits (rebuild)") << "NumDigits" << "6";
    }

    void writingTheHeldValueDoesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        const auto d = site({{"NumDigits", "4"}, {"Value", "1"}}, QSize(80, 31));
        QSignalSpy heard(d.get(), &MorphDisplay::propertyChanged);
        // writeProperty returns true for a known name with readable text, even when nothing
        // changes.
        QVERIFY(d->writeProperty(name, text));
        QCOMPARE(heard.count(), 1);
        const QImage before = d->surface();
        QVERIFY(d->writeProperty(name, text));
        QCOMPARE(heard.count(), 1);
        QCOMPARE(d->surface(), before);
    }

    void aThemeWriteAppliesItsPresetAgain()
    {
        const auto d = site({});
        d->setNumDigits(6);
        QSignalSpy heard(d.get(), &MorphDisplay::propertyChanged);
        // Writing the current theme is not skipped: it signals once, and its preset sets NumDigits
        // back to 20.
        d->setTheme(d->theme());
        QCOMPARE(heard.count(), 1);
        QCOMPARE(d->numDigits(), 20);
    }

    void signChangeRepaintsEveryCell()
    {
        const auto d = site({{"NumDigits", "4"}, {"SegmentLitColorNeg", "0x000000FF"},
                             {"BurnInColorNeg", "0x00000040"}, {"Value", "5"}});
        d->setValue(QStringLiteral("-5"));
        // A sign change redraws every main and every exponent cell, because the blank cells switch
        // to the negative burn-in colour.
        QCOMPARE(d->lastDraw().mainCells, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(d->lastDraw().exponentCells, (QList<int>{0, 1, 2, 3}));
        MorphProbe probe(*d);
        // Only pixels in the negative lit colour are read as lit.
        QCOMPARE(probe.text(Row::Main, bgr(0x000000FF)), QStringLiteral("  -5"));
        QCOMPARE(at(*d, probe.segmentCentre(Row::Main, 0, 1)), QColor(bgr(0x00000040)));
        // The exponent row's blank cells take the negative burn-in colour too.
        QCOMPARE(at(*d, probe.segmentCentre(Row::Exponent, 0, 1)), QColor(bgr(0x00000040)));

        d->setValue(QStringLiteral("5"));
        QCOMPARE(d->lastDraw().mainCells, (QList<int>{0, 1, 2, 3}));
        probe = MorphProbe(*d);
        QCOMPARE(probe.text(Row::Main), QStringLiteral("   5"));
        // Back to positive, blank cell 0 shows the default burn-in colour 0x00505000 again.
        QCOMPARE(at(*d, probe.segmentCentre(Row::Main, 0, 1)), QColor(bgr(0x00505000)));
    }

    void leadingPointReadsBackWithZero_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QPoint>("inside"); // a point pixel, relative to cell 2's left edge
        // Cells are 11 x 21. Period: x = cell + 11 + 6 div 2 - 3 div 2, y = 5 + 21 - 3.
        QTest::newRow("period") << "1" << QPoint(11 + 3 - 1, 23);
        // Comma: placed at (cell + 11 - 3, 5 + 21 - 3 - 1); its polygon (4, 2), (7, 2),
        // (3, 10), (0, 10) counts the Y offset again, so its tail reaches row 22 + 9.
        QTest::newRow("comma") << "0" << QPoint(8 + 1, 22 + 9);
    }

    void leadingPointReadsBackWithZero()
    {
        QFETCH(QString, separator);
        QFETCH(QPoint, inside);
        const auto d = site({{"NumDigits", "4"}, {"DecimalSeparator", separator}}, QSize(80, 40));
        d->setValue(QStringLiteral(".5"));
        // A leading point gains a 0 in the stored value.
        QCOMPARE(d->value(), QStringLiteral("0.5"));
        const MorphProbe probe(*d);
        // The point takes no cell of its own: 0.5 shows as 05 in the last two cells, with the
        // point drawn in cell 2.
        QCOMPARE(probe.text(Row::Main), QStringLiteral("  05"));
        const QPoint point = probe.cellOrigin(Row::Main, 2) + QPoint(inside.x(), 0);
        QCOMPARE(at(*d, point.x(), inside.y()), QColor(probe.litColour()));

        // The point is erased when the text no longer has one.
        d->setValue(QStringLiteral("05"));
        QCOMPARE(at(*d, point.x(), inside.y()), kBlack);
    }

    void colonSitsInTheGapAfterTheSecondCell()
    {
        const auto d = site({{"NumDigits", "4"}, {"ShowExponent", "0"}}, QSize(80, 31));
        d->setValue(QStringLiteral("12:22"));
        const MorphProbe probe(*d);
        // The colon takes no cell, so the four digits fill cells 0 to 3.
        QCOMPARE(probe.text(Row::Main), QStringLiteral("1222"));
        // x = cell 1 + 11 + 6 div 2 - 3 div 2 + 1; y = 5 + 8 div 2 + 3 div 2, then + 8.
        const int x = probe.cellOrigin(Row::Main, 1).x() + 14;
        const QColor lit(probe.litColour());
        // Two 2 x 2 dots on rows 10 to 11 and 18 to 19, with row 12 between them black.
        for (int y : {10, 11, 18, 19}) {
            QCOMPARE(at(*d, x, y), lit);
            QCOMPARE(at(*d, x + 1, y), lit);
        }
        QCOMPARE(at(*d, x, 12), kBlack);
        // There is no colon in the gaps after cells 0 and 2.
        QCOMPARE(at(*d, probe.cellOrigin(Row::Main, 0).x() + 14, 10), kBlack);
        QCOMPARE(at(*d, probe.cellOrigin(Row::Main, 2).x() + 14, 10), kBlack);

        d->setValue(QStringLiteral("1222"));
        QCOMPARE(at(*d, x, 10), kBlack);
        QCOMPARE(at(*d, x, 18), kBlack);
    }

    void exponentRow()
    {
        const auto d = site({{"NumDigits", "4"}, {"NumDigitsExp", "4"}, {"XOffsetExp", "80"}},
                            QSize(140, 31));
        d->setValue(QStringLiteral("1.5E-3"));
        MorphProbe probe(*d);
        // 1.5E-3 shows its mantissa as 15 with the point in cell 2, and its exponent as a minus
        // and three zero-padded digits.
        QCOMPARE(probe.text(Row::Main), QStringLiteral("  15"));
        QCOMPARE(probe.text(Row::Exponent), QStringLiteral("-003"));
        const int pointX = probe.cellOrigin(Row::Main, 2).x() + 13;
        QCOMPARE(at(*d, pointX, 23), QColor(probe.litColour()));

        d->setValue(QStringLiteral("1.5E+12"));
        probe = MorphProbe(*d);
        // A plus sign shows as a blank cell.
        QCOMPARE(probe.text(Row::Exponent), QStringLiteral(" 012"));

        d->setValue(QStringLiteral("15"));
        probe = MorphProbe(*d);
        QCOMPARE(probe.text(Row::Main), QStringLiteral("  15"));
        // Without an exponent the exponent row is blank.
        QCOMPARE(probe.text(Row::Exponent), QStringLiteral("    "));
    }

    void thousandsSeparators_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("after");
        // Right-aligned in eight cells, 1,234,567 takes separators after cells 1 and 4.
        QTest::newRow("1,234,567") << "1234567" << " 1234567" << QList<int>{1, 4};
        QTest::newRow("-1,234") << "-1234" << "   -1234" << QList<int>{4};
        // Eight characters fill every cell, and the groups still fall after cells 1 and 4.
        QTest::newRow("-1,234,567 overflowing") << "-1234567" << "-1234567" << QList<int>{1, 4};
        // The minus takes no separator of its own.
        QTest::newRow("-123,456") << "-123456" << " -123456" << QList<int>{4};
        QTest::newRow("no group") << "999" << "     999" << QList<int>{};
    }

    void thousandsSeparators()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(QList<int>, after);
        const auto d = site({{"NumDigits", "8"}, {"ShowExponent", "0"},
                             {"ShowThousandsSeparator", "1"}, {"ThousandsSeparator", "1"}},
                            QSize(160, 31));
        // Start from separators everywhere they can be, so erasing is checked too.
        d->setValue(QStringLiteral("1234567"));
        d->setValue(value);
        const MorphProbe probe(*d);
        QCOMPARE(probe.text(Row::Main), shown);
        for (int i = 0; i < 8; ++i) {
            // Period separator: x = cell + 11 + 6 div 2 - 3 div 2, y = 5 + 21 - 3.
            const QPoint p = probe.cellOrigin(Row::Main, i) + QPoint(13, 18);
            const bool drawn = at(*d, p) == QColor(probe.litColour());
            // A cell must carry a separator exactly when it is listed.
            QVERIFY2(drawn == after.contains(i), qPrintable(QStringLiteral("cell %1").arg(i)));
        }
    }

    void hexagonalCellsClearTheirWholeColumn()
    {
        // A comma after cell 0 hangs below the cells (the Y offset counts twice); drawing
        // cell 0 afterwards clears its whole column, so only the part right of it stays.
        Stored stored = timeCircuit(2);
        stored << QPair<QString, QString>{"SegmentFillStyle", "1"}
               << QPair<QString, QString>{"DecimalSeparator", "0"};
        const auto d = site(stored, QSize(95, 80));
        d->setValue(QStringLiteral("1.5"));
        const QColor lit(bgr(0x00FFFF00));
        // Comma at (3 + 28 - 8, 3 + 48 - 8 - 1), polygon (8, -5), (16, -5), (8, 11), (0, 11).
        QCOMPARE(at(*d, 33, 45), lit);
        // Below cell 0 the comma's tail is gone, cleared when cell 0 was painted.
        QCOMPARE(at(*d, 26, 52), kBlack);
        QCOMPARE(at(*d, 30, 52), kBlack);
    }

    void roundedCornerIsNotPainted()
    {
        const auto plain = site({});
        // A default display is square-cornered: all four corners are border colour.
        for (QPoint p : {QPoint(0, 0), QPoint(402, 0), QPoint(0, 30), QPoint(402, 30)})
            QCOMPARE(at(*plain, p), QColor(bgr(0x00FF0000)));

        const auto d = site({});
        d->setCurveTopLeft(10);
        const QImage s = d->surface();
        // With a curve of 10, top-left pixels out to 6 are transparent and pixel 7 is border. The
        // other corners stay square.
        QCOMPARE(qAlpha(s.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(s.pixel(6, 0)), 0);
        QCOMPARE(qAlpha(s.pixel(0, 6)), 0);
        QCOMPARE(at(*d, 7, 0), QColor(bgr(0x00FF0000)));
        QCOMPARE(at(*d, 402, 0), QColor(bgr(0x00FF0000)));
        QCOMPARE(at(*d, 0, 30), QColor(bgr(0x00FF0000)));
        // The border follows the curve: just inside it is border, further in background.
        QCOMPARE(at(*d, 3, 3), QColor(bgr(0x00FF0000)));
        QCOMPARE(at(*d, 5, 5), kBlack);
    }

    void emptyValueBlanksEveryCell()
    {
        const auto d = site({{"NumDigits", "4"}, {"ShowExponent", "0"}, {"Value", "8888"}});
        d->setValue(QString());
        // Emptying the value redraws all four cells.
        QCOMPARE(d->lastDraw().mainCells, (QList<int>{0, 1, 2, 3}));
        const MorphProbe probe(*d);
        QCOMPARE(probe.text(Row::Main), QStringLiteral("    "));
        // The middle segment of a blank cell shows the default burn-in colour.
        QCOMPARE(at(*d, probe.segmentCentre(Row::Main, 0, 7)), QColor(bgr(0x00505000)));
    }

    void longTextShowsItsLastCells()
    {
        const auto d = site({{"NumDigits", "4"}, {"ShowExponent", "0"}});
        d->setValue(QStringLiteral("123456"));
        // Six characters in four cells: the first two are dropped.
        QCOMPARE(MorphProbe(*d).text(Row::Main), QStringLiteral("3456"));
        // Letters come back in upper case; those without a pattern show as zero.
        d->setValue(QStringLiteral("abxp"));
        QCOMPARE(d->value(), QStringLiteral("ABXP"));
        QCOMPARE(MorphProbe(*d).text(Row::Main), QStringLiteral("AB0P"));
    }

    void threeDSettingsWaitForARebuild()
    {
        const auto d = site(timeCircuit(2), QSize(95, 57));
        d->setValue(QStringLiteral("88"));
        const QImage before = d->surface();
        d->setSeg3DAngle(45);
        // Angle and middle-out changes wait for a rebuild and do not repaint.
        QCOMPARE(d->surface(), before);
        d->setSeg3DMiddleOut(false);
        QCOMPARE(d->surface(), before);
        // A new red bit only: the green ramp below is what the rebuild changes.
        d->setSeg3DColor1(d->seg3DColor1() ^ 0x1);
        QVERIFY(d->surface() != before);
        // One way now, second colour at the top: the segment's top row is step 7 of 8.
        const QPoint top = MorphProbe(*d).segmentOrigin(Row::Main, 0, 1);
        // Green 128 + 127 x 7 / 8 = 239.
        QCOMPARE(at(*d, top + QPoint(8, 0)).green(), 0x80 + (0xFF - 0x80) * 7 / 8);
    }

    void pictures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QPoint>("expected"); // picture pixel, or (-1, -1) for background
        // The picture is 4 x 3; the display 40 x 20 with a border of 2.
        QTest::newRow("regular") << 0 << "PNG" << QPoint(3, 2) << QPoint(3, 2);
        // (5, 5) is outside the 4 x 3 picture, so the background 0x00102030 shows as (0x30, 0x20,
        // 0x10).
        QTest::newRow("regular, outside it") << 0 << "PNG" << QPoint(5, 5) << QPoint(-1, -1);
        // Stretched over 38 x 18 from (2, 2): the far corner is the picture's.
        QTest::newRow("stretched") << 1 << "PNG" << QPoint(2, 2) << QPoint(0, 0);
        QTest::newRow("stretched, far") << 1 << "PNG" << QPoint(37, 17) << QPoint(3, 2);
        // Tiles start at (2, 2) and repeat every 4 x 3.
        QTest::newRow("tiled") << 2 << "PNG" << QPoint(2 + 4 + 1, 2 + 3 + 2) << QPoint(1, 2);
        // The same picture saved as an icon shows background at that point.
        QTest::newRow("tiled icon") << 2 << "ICO" << QPoint(2 + 4 + 1, 2 + 3 + 2) << QPoint(-1, -1);
    }

    void pictures()
    {
        QFETCH(int, mode);
        QFETCH(QString, format);
        QFETCH(QPoint, probe);
        QFETCH(QPoint, expected);
        QTemporaryDir dir;
        QImage picture(4, 3, QImage::Format_RGB32);
        // Every pixel gets a distinct colour, so a probe tells which picture pixel was drawn.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                picture.setPixel(x, y, qRgb(40 + 50 * x, 60 + 60 * y, 7));
        const QString path = dir.filePath(QStringLiteral("picture.") + format.toLower());
        QVERIFY(picture.save(path, qPrintable(format)));

        const auto d = site({{"BorderWidth", "2"}, {"BackColor1", "0x00102030"},
                             {"BackColor2", "0x00102030"}, {"ShowBurnIn", "0"},
                             {"ShowExponent", "0"}, {"Value", ""},
                             {"PictureMode", QString::number(mode)}, {"Picture", path}},
                            QSize(40, 20));
        const QColor want = expected.x() < 0 ? QColor(0x30, 0x20, 0x10)
                                             : QColor(picture.pixel(expected));
        QCOMPARE(at(*d, probe), want);
    }

    void hostLimitsBrokenStillDraw_data()
    {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QString>("value");
        // Each row pushes settings to extremes. Drawing must still produce a surface of the
        // requested size and keep the value.
        QTest::newRow("no cells") << Stored{{"NumDigits", "0"}, {"NumDigitsExp", "0"}} << "1.5E-3:";
        QTest::newRow("too many cells") << Stored{{"NumDigits", "51"}, {"NumDigitsExp", "6"}} << "1:2.5E+99";
        QTest::newRow("negative cells") << Stored{{"NumDigits", "-3"}, {"NumDigitsExp", "-1"}} << "-8.";
        QTest::newRow("grouping 0") << Stored{{"ShowThousandsSeparator", "1"}, {"ThousandsGrouping", "0"}} << "1234567";
        QTest::newRow("grouping -2") << Stored{{"ShowThousandsSeparator", "1"}, {"ThousandsGrouping", "-2"}} << "-1234567";
        QTest::newRow("text too long") << Stored{{"NumDigits", "3"}, {"ShowThousandsSeparator", "1"}} << "12345.678:9E-";
        QTest::newRow("huge segments") << Stored{{"SegmentHeight", "2147483647"}, {"SegmentWidth", "-2147483647"}, {"SegmentFillStyle", "2"}} << "88";
        QTest::newRow("huge offsets") << Stored{{"XOffset", "-2147483648"}, {"YOffset", "2147483647"}, {"InterDigitGap", "2147483647"}} << "8.8:8";
        QTest::newRow("odd border and curves") << Stored{{"BorderWidth", "-32768"}, {"CurveTopLeft", "2147483647"}, {"CurveBottomRight", "-5"}} << "8";
        QTest::newRow("unknown styles") << Stored{{"SegmentStyle", "7"}, {"SegmentFillStyle", "-1"}, {"PictureMode", "9"}, {"DecimalSeparator", "5"}} << "1.2";
        QTest::newRow("odd angle") << Stored{{"BackAngle", "nan"}, {"BackColor1", "0x800000FF"}} << "8";
    }

    void hostLimitsBrokenStillDraw()
    {
        QFETCH(Stored, stored);
        QFETCH(QString, value);
        const auto d = site(stored, QSize(120, 40));
        d->setValue(value);
        // The negated value and a grouping write run the sign-change and property-write paths on
        // the same extreme settings.
        d->setValue(QStringLiteral("-") + value);
        d->setThousandsGrouping(d->thousandsGrouping());
        QCOMPARE(d->surface().size(), QSize(120, 40));
        // The value is kept as given and upper-cased, however little of it fits.
        QCOMPARE(d->value(), (QStringLiteral("-") + value).toUpper());

        // Sized down to nothing and back.
        for (QSize size : {QSize(0, 0), QSize(-4, 9), QSize(1, 1), QSize(30, 20)}) {
            d->setLogicalSize(size);
            d->setValue(value);
            QCOMPARE(d->surface().size(), size.isEmpty() ? QSize(0, 0) : size);
        }
    }

    void systemColoursFollowThePalette()
    {
        const auto d = site({{"BackColor1", "0x80000005"}, {"BackColor2", "0x80000005"},
                             {"BorderColor", "0x800000FF"}});
        // A colour reference with the high bit set resolves through the application palette. This
        // one matches the active Base colour.
        QCOMPARE(at(*d, 200, 2), QApplication::palette().color(QPalette::Active, QPalette::Base));
        // A reference that names no colour is white.
        QCOMPARE(at(*d, 0, 0), QColor(255, 255, 255));
    }

    void widgetShowsTheSurfaceScaled()
    {
        const auto d = site({{"NumDigits", "2"}, {"SegmentHeight", "12"}, {"SegmentWidth", "5"},
                             {"ShowExponent", "0"}, {"Value", "88"}},
                            QSize(60, 45));
        // Three times the 60 x 45 surface.
        d->resize(180, 135);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        const QImage shown = d->grab().toImage();
        QCOMPARE(shown.size(), QSize(180, 135));
        const QPoint c = MorphProbe(*d).segmentCentre(Row::Main, 1, 7);
        // Each surface pixel becomes a 3 x 3 block, and c * 3 + (1, 1) is its middle.
        QCOMPARE(QColor(shown.pixel(c * 3 + QPoint(1, 1))), QColor(bgr(0x00FFFF00)));
        // (1, 1) is inside the border, in the same blue as a default display's corners.
        QCOMPARE(QColor(shown.pixel(1, 1)), QColor(bgr(0x00FF0000)));
        // Resizing the widget scales what is shown but leaves the logical size.
        QCOMPARE(d->logicalSize(), QSize(60, 45));
    }
};

QTEST_MAIN(MorphDisplayTest)
#include "morphdisplaytest.moc"
