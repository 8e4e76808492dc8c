/*
 * Builds the three rows of time-circuit read-outs on the dashboard from one fixed table. Each row
 * gets a month label, four digit displays and a colon lamp, each named and placed from a twip
 * rectangle. The displays share one set of stored settings that differs only in digit count and
 * the row's two 3D colours. They start hidden until showDisplays reveals all twelve. Every created
 * pointer is kept in arrays indexed by row and field, which the header's accessors read through
 * int(row) and int(field).
 */
#include "timecircuits/circuitrows.h"

#include "controls/morphdisplay/morphdisplay.h"
#include "platform/designsurface.h"
#include "timecircuits/lamppicture.h"

#include <QLabel>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

// One display's object name and its rectangle in twips.
struct DisplaySpec
{
    const char *name;
    QRect twips;
};

// The table is indexed by loop position and stored at that index, so the rows must stay in the Row
// enum's order (Destination, Present, LastDeparted).
struct RowSpec
{
    const char *month;
    QRect monthTwips;
    const char *monthColour; // the label's caption colour
    // Indexed by Field's value, so the order must stay day, year, hour, minute; the year slot is
    // the one given four digits.
    DisplaySpec displays[CircuitRows::kFields]; // day, year, hour, minute
    const char *colon;
    QRect colonTwips;
    // Written into Seg3DColor1 and Seg3DColor2 through hex().
    quint32 edges;  // 3D segment colours, 0x00BBGGRR
    quint32 middle;
};

const RowSpec kRowSpecs[CircuitRows::kRows] = {
    {"Label1", {1800, 765, 2295, 1290}, "#ff8000",
     {{"MorphDisplay7", {4620, 810, 1425, 855}}, {"MorphDisplay9", {6675, 825, 2805, 825}},
      {"MorphDisplay11", {10350, 810, 1440, 840}}, {"MorphDisplay12", {12510, 810, 1455, 855}}},
     "Picture2", {12000, 1000, 255, 465}, 0x00404080, 0x000080FF},
    {"Label2", {1560, 2835, 2460, 1005}, "#00c000",
     {{"MorphDisplay3", {4560, 2880, 1275, 810}}, {"MorphDisplay6", {6600, 2880, 2745, 870}},
      {"MorphDisplay2", {10440, 2880, 1440, 780}}, {"MorphDisplay1", {12480, 2880, 1380, 825}}},
     "Picture3", {12010, 3120, 255, 530}, 0x00008000, 0x0000FF00},
    {"Label3", {1545, 4950, 2460, 1005}, "#ffffc0",
     {{"MorphDisplay13", {4575, 4995, 1200, 810}}, {"MorphDisplay5", {6600, 5040, 2655, 720}},
      {"MorphDisplay4", {10440, 5000, 1380, 750}}, {"MorphDisplay8", {12480, 5000, 1380, 780}}},
     "Picture4", {11970, 5160, 290, 550}, 0x00C0E0FF, 0x0080C0FF},
};

// Zero-padded to eight lowercase hex digits after "0x", e.g. 0x000080FF becomes "0x000080ff".
QString hex(quint32 colour) { return QStringLiteral("0x%1").arg(colour, 8, 16, QLatin1Char('0')); }

// The stored settings every clock display shares; only the digit count and the 3D colours
// differ. The exponent settings are kept although the exponent row is never shown.
MorphDisplay::StoredSettings clockSettings(int digits, quint32 edges, quint32 middle)
{
    // An empty Value leaves each display blank until the state first writes to it.
    return {
        {"NumDigits", QString::number(digits)},
        {"SegmentStyle", "0"},
        {"SegmentFillStyle", "2"},
        {"SegmentHeight", "16"},
        {"SegmentWidth", "8"},
        {"InterSegmentGap", "2"},
        {"InterDigitGap", "10"},
        {"XOffset", "2"},
        {"YOffset", "3"},
        {"BorderColor", "0x00000000"},
        {"ShowExponent", "false"},
        {"Seg3DColor1", hex(edges)},
        {"Seg3DColor2", hex(middle)},
        {"SegmentStyleExp", "1"},
        {"XOffsetExp", "600"},
        {"YOffsetExp", "6"},
        {"Value", ""},
    };
}

} // namespace

CircuitRows::CircuitRows(QWidget *dashboard)
{
    for (int r = 0; r < kRows; ++r) {
        const RowSpec &item = kRowSpecs[r];

        auto *month = new QLabel(dashboard);
        month->setObjectName(QString::fromLatin1(item.month));
        month->setAlignment(Qt::AlignCenter);
        // The background is transparent so the dashboard behind the label shows through around the
        // caption.
        month->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(item.monthColour)));
        DesignSurface::place(month, item.monthTwips);
        DesignSurface::setFont(month, FontFamily::Display, 50.25, Weight::Normal, Slant::Italic);
        months_[r] = month;

        for (int f = 0; f < kFields; ++f) {
            const DisplaySpec &d = item.displays[f];
            auto *display = new MorphDisplay(dashboard);
            display->setObjectName(QString::fromLatin1(d.name));
            // The year display gets four digits; day, hour and minute get two.
            const int digits = f == int(Field::Year) ? 4 : 2;
            display->loadSettings(clockSettings(digits, item.edges, item.middle));
            // Twips are converted to pixels by integer division, so any remainder is dropped.
            display->setLogicalSize(QSize(d.twips.width() / DesignSurface::kTwipsPerPixel,
                                          d.twips.height() / DesignSurface::kTwipsPerPixel));
            DesignSurface::place(display, d.twips);
            display->hide();
            displays_[r][f] = display;
        }

        // The lamp exists and is placed but is not drawn; setColonLampsShown on the panel toggles
        // it later.
        auto *lamp = new LampPicture(LampPicture::Kind::UnlitColon, dashboard);
        lamp->setObjectName(QString::fromLatin1(item.colon));
        DesignSurface::place(lamp, item.colonTwips);
        lamp->setDrawn(false);
        lamps_[r] = lamp;
    }
}

void CircuitRows::showDisplays() const
{
    // Only the twelve displays are shown; month labels and colon lamps keep their current state.
    for (const auto &row : displays_)
        for (MorphDisplay *display : row)
            display->show();
}
