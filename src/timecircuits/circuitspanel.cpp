/*
 * Creates the time circuits' controls on the dashboard widget and ties them to CircuitsState. The
 * state's signals flow into the row displays, month labels and entry field, and the user's edits
 * in the entry flow back into the state. Controllers drive everything else through the KeypadView,
 * TravelView and ClockView overrides. The two Hooks reach dashboard parts outside this panel, and
 * each is called only when it is set.
 */
#include "timecircuits/circuitspanel.h"

#include "controls/morphdisplay/morphdisplay.h"
#include "platform/designsurface.h"
#include "timecircuits/circuitsstate.h"
#include "timecircuits/coveredrepaints.h"
#include "timecircuits/destinationkeypad.h"
#include "timecircuits/lamppicture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DesignSurface::FontFamily;
using DesignSurface::Weight;
using Row = CircuitsState::Row;
using Field = CircuitsState::Field;

namespace {

// Top left of each key, letter(0) .. letter(9); every key is 750 x 435.
constexpr QPoint kKeyTwips[CircuitsPanel::kKeys] = {
    {2130, 7440}, {3285, 7455}, {4395, 7470}, {2145, 8220}, {3285, 8220},
    {4395, 8220}, {2145, 8985}, {3300, 8985}, {4440, 9000}, {3315, 9780},
};
// Keeps the position table in step with the keypad, so keyCaption(i) and kKeyTwips[i] both exist
// for every key.
static_assert(CircuitsPanel::kKeys == DestinationKeypad::kKeys);

// The speed display's stored settings: two large digits over a dark red window, with a
// blank two-cell exponent row that falls outside the control.
const MorphDisplay::StoredSettings kSpeedSettings = {
    {"NumDigits", "2"},           {"SegmentStyle", "0"},          {"SegmentFillStyle", "2"},
    {"SegmentHeight", "36"},      {"SegmentWidth", "18"},         {"InterSegmentGap", "2"},
    {"InterDigitGap", "20"},      {"XOffset", "10"},              {"YOffset", "8"},
    {"BackColor1", "0x00000040"}, {"BackColor2", "0x00000040"},   {"BorderColor", "0x00000040"},
    {"BurnInColor", "0x00404000"}, {"Seg3DColor1", "0x00008080"}, {"Seg3DColor2", "0x00C0FFFF"},
    {"Value", "0"},               {"NumDigitsExp", "2"},          {"SegmentStyleExp", "0"},
    {"SegmentHeightExp", "20"},   {"SegmentWidthExp", "8"},       {"InterSegmentGapExp", "1"},
    {"InterDigitGapExp", "4"},    {"XOffsetExp", "305"},          {"YOffsetExp", "56"},
};

// A flat styled button; the object name lets it be looked up, and the accessible name describes it
// to assistive tools.
QPushButton *lampButton(QWidget *dashboard, const char *name, const QString &accessibleName, const char *style)
{
    auto *button = new QPushButton(dashboard);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessibleName);
    button->setStyleSheet(QString::fromLatin1(style));
    return button;
}

} // namespace

// rows_ is built in the initialiser list, so the colon lamps already exist when the body wraps
// each of them in a CoveredRepaints.
CircuitsPanel::CircuitsPanel(QWidget *dashboard, CircuitsState &state, Hooks hooks)
    : hooks_(std::move(hooks)), rows_(dashboard)
{
    for (Row row : {Row::Destination, Row::Present, Row::LastDeparted})
        colonCovers_[int(row)] = new CoveredRepaints(rows_.colonLamp(row));
    entry_ = new QLineEdit(dashboard);
    entry_->setObjectName(QStringLiteral("AlarmSetting"));
    entry_->setAccessibleName(QStringLiteral("Destination time"));
    entry_->setFrame(false);
    entry_->setStyleSheet(QStringLiteral("QLineEdit { background: #404040; border: none; }"));
    // Its background fills it, so the blinking cursor need not repaint the dashboard behind.
    entry_->setAttribute(Qt::WA_OpaquePaintEvent);
    // Arguments are x, y, width and height in twips.
    DesignSurface::place(entry_, 7140, 7110, 2685, 420);
    DesignSurface::setFont(entry_, FontFamily::Sans, 13.5, Weight::Bold);

    for (int i = 0; i < kKeys; ++i) {
        // Keys start hidden; showKeys reveals them.
        auto *key = new QPushButton(DestinationKeypad::keyCaption(i), dashboard);
        key->setObjectName(QStringLiteral("letter%1").arg(i));
        DesignSurface::place(key, kKeyTwips[i].x(), kKeyTwips[i].y(), 750, 435);
        DesignSurface::setFont(key, FontFamily::Sans, 13.5, Weight::Bold);
        key->hide();
        keys_[i] = key;
    }

    enter_ = lampButton(dashboard, "Command8", QStringLiteral("Enter destination"),
                        "QPushButton { background: black; border: 1px solid #202020; }"
                        "QPushButton:pressed { background: #181818; }");
    DesignSurface::place(enter_, 600, 9720, 600, 480);

    entryLamp_ = new LampPicture(LampPicture::Kind::LitEntry, dashboard);
    entryLamp_->setObjectName(QStringLiteral("Picture5"));
    DesignSurface::place(entryLamp_, 570, 9090, 650, 455);
    entryLamp_->hide();

    speed_ = new MorphDisplay(dashboard);
    speed_->setObjectName(QStringLiteral("MorphDisplay10"));
    speed_->loadSettings(kSpeedSettings);
    // 224 x 109 is the placed 3360 x 1635 twips divided by 15.
    speed_->setLogicalSize(QSize(224, 109));
    DesignSurface::place(speed_, 11160, 6840, 3360, 1635);
    speed_->hide();

    travel_ = lampButton(dashboard, "Command3", QStringLiteral("Time travel"),
                         "QPushButton { background: #ff0000; border: 1px solid #600000; }"
                         "QPushButton:pressed { background: #c00000; }");
    DesignSurface::place(travel_, 600, 6960, 615, 495);

    // Connections come last because their lambdas use rows_ and entry_, which must already exist.
    followState(state);
}

void CircuitsPanel::followState(CircuitsState &state)
{
    connect(&state, &CircuitsState::valueChanged, this,
            [this](Row row, Field field, const QString &value) { rows_.display(row, field)->setValue(value); });
    connect(&state, &CircuitsState::monthChanged, this,
            [this](Row row, const QString &name) { rows_.month(row)->setText(name); });
    // The entry is both shown and typed into: what the user types goes to the state, and
    // the state's own changes (a key, a wipe) come back unless the field already reads so.
    connect(&state, &CircuitsState::alarmSettingChanged, this, [this](const QString &text) {
        // Comparing first avoids calling setText with the field's own text, which would move the
        // cursor and reset the field's undo history while the user is typing.
        if (entry_->text() != text)
            entry_->setText(text);
    });
    // textEdited fires only for user edits, not for setText, so the state's own changes written
    // back above do not loop into the state again.
    connect(entry_, &QLineEdit::textEdited, &state, &CircuitsState::setAlarmSetting);
}

void CircuitsPanel::showKeys()
{
    for (QPushButton *key : keys_)
        key->show();
}

void CircuitsPanel::showDisplays()
{
    rows_.showDisplays();
    // Start-up leaves the speed display hidden even if something showed it earlier; showCircuits
    // shows it.
    speed_->hide();
}

void CircuitsPanel::showCircuits()
{
    // An unset hook is skipped, so the panel works without the jukebox.
    if (hooks_.hideJukeboxPanels)
        hooks_.hideJukeboxPanels();
    speed_->show();
}

void CircuitsPanel::focusEntry()
{
    entry_->setFocus();
    // Puts the cursor at the end so further typing appends to the digits already there.
    entry_->setCursorPosition(int(entry_->text().size()));
}

void CircuitsPanel::setEntryLampShown(bool shown) { entryLamp_->setVisible(shown); }

// The number is shown as plain decimal text, e.g. 88 becomes "88".
void CircuitsPanel::showSpeed(qint16 speed) { speed_->setValue(QString::number(speed)); }

void CircuitsPanel::hideAlbumArt()
{
    if (hooks_.hideAlbumArt)
        hooks_.hideAlbumArt();
}

void CircuitsPanel::setColonLampsShown(bool shown)
{
    for (Row row : {Row::Destination, Row::Present, Row::LastDeparted}) {
        // check runs before setDrawn, so a lamp under an opaque panel has its updates switched off
        // before its drawn state changes, and the change shows once the cover moves away.
        colonCovers_[int(row)]->check();
        rows_.colonLamp(row)->setDrawn(shown);
    }
}
