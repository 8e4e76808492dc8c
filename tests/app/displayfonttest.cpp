#include <QFontDatabase>
#include <QMap>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

// The display font the build draws: every printable Latin-1 character has a glyph of its
// own that stays within the font's line, so rows sized to the font never touch.
class DisplayFontTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyPrintableLatin1CharacterFitsTheLine();
    void lettersAndFiguresAreTellApart();

private:
    QString path_;
    QRawFont font_;
    QPainterPath outline(char32_t c) const;
};

void DisplayFontTest::initTestCase()
{
    path_ = qEnvironmentVariable("VANTREL_ASSETS") + QStringLiteral("/digital-7 (italic).ttf");
    font_ = QRawFont(path_, 100);
    QVERIFY2(font_.isValid(), qPrintable(path_));
    const int id = QFontDatabase::addApplicationFont(path_);
    QVERIFY(id >= 0);
    QVERIFY(!QFontDatabase::applicationFontFamilies(id).value(0).isEmpty());
}

QPainterPath DisplayFontTest::outline(char32_t c) const
{
    const QList<quint32> glyphs = font_.glyphIndexesForString(QString::fromUcs4(&c, 1));
    return glyphs.isEmpty() ? QPainterPath() : font_.pathForGlyph(glyphs.first());
}

void DisplayFontTest::everyPrintableLatin1CharacterFitsTheLine()
{
    QStringList missing;
    QStringList outside;
    const double ascent = font_.ascent();
    const double descent = font_.descent();
    for (char32_t c = 0x21; c <= 0xff; ++c) {
        if (c >= 0x7f && c <= 0xa0)
            continue; // controls and the no-break space
        if (!font_.supportsCharacter(c) || outline(c).isEmpty()) {
            missing << QString::fromUcs4(&c, 1);
            continue;
        }
        const QRectF box = outline(c).boundingRect(); // y grows downwards from the baseline
        if (box.top() < -ascent || box.bottom() > descent)
            outside << QString::fromUcs4(&c, 1);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u' ')));
    QVERIFY(font_.supportsCharacter(U' ') && font_.supportsCharacter(char32_t(0xa0)));
}

void DisplayFontTest::lettersAndFiguresAreTellApart()
{
    // Figures and capitals share a cell; only these pairs look alike, as on any
    // segment display.
    const QMap<char32_t, char32_t> twins{{U'O', U'0'}, {U'S', U'5'}};
    QString groups = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789|abcdefghijklmnopqrstuvwxyz|"
                                    "ÀÁÂÃÄÅÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ|àáâãäåèéêëìíîïñòóôõöùúûüýÿ");
    for (const QString &group : groups.split(u'|')) {
        for (int i = 0; i < group.size(); ++i) {
            for (int j = i + 1; j < group.size(); ++j) {
                const char32_t a = group[i].unicode();
                const char32_t b = group[j].unicode();
                if (twins.value(a) == b)
                    continue;
                QVERIFY2(outline(a) != outline(b), qPrintable(QString(group[i]) + u' ' + group[j]));
            }
        }
    }
}

QTEST_MAIN(DisplayFontTest)
#include "displayfonttest.moc"
