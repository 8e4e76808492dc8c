/*
 * Builds the DJ panel's widgets in code and places each one by design coordinates in twips through
 * DesignSurface. Clicks, drags and toggles become the panel's own signals, carrying the deck
 * number (1 or 2) where there is one. The constructor builds both decks first, then the per-deck
 * buttons from a static table, then the shared fader, buttons and pictures. The object names given
 * here are what the style sheet's selectors match. Afterwards the controllers write back through
 * the DjView setters, which find each deck's widgets in decks_ by index(deck).
 */
#include "dj/djpanel.h"

#include "dj/deckslider.h"
#include "dj/decktracklist.h"
#include "dj/djpicture.h"
#include "dj/elidedlabel.h"
#include "dj/spectrumstripwidget.h"
#include "platform/designsurface.h"
#include "platform/filenames.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

// Which signal a per-deck button emits; buildButtons maps each value to exactly one signal.
enum class DeckAction { Play, Pause, Stop, AddDir, AddFile };

struct DeckButtonSpec
{
    const char *name;
    const char *caption;
    int deck;
    QRect twips;
    DeckAction action;
};

// One row per per-deck button: object name, caption, deck, design rectangle in twips (left, top,
// width, height) and action. Deck 2's buttons keep the same order, each sitting 3720 twips to the
// right of its deck 1 counterpart.
const DeckButtonSpec kDeckButtons[] = {
    {"Cmd46(1)", "Add Dir", 1, {360, 7200, 855, 375}, DeckAction::AddDir},
    {"Cmd45(1)", "Add file", 1, {1200, 7200, 855, 375}, DeckAction::AddFile},
    {"cmdPlay1(1)", "Play", 1, {2040, 7200, 615, 375}, DeckAction::Play},
    {"cmdPause1(1)", "Pause", 1, {2640, 7200, 615, 375}, DeckAction::Pause},
    {"cmdStop1(1)", "Stop", 1, {3240, 7200, 615, 375}, DeckAction::Stop},
    {"Command45(2)", "Add Dir", 2, {4080, 7200, 855, 375}, DeckAction::AddDir},
    {"Command46(2)", "Add File", 2, {4920, 7200, 855, 375}, DeckAction::AddFile},
    {"cmdPlay1(2)", "Play", 2, {5760, 7200, 615, 375}, DeckAction::Play},
    {"cmdPause1(2)", "Pause", 2, {6360, 7200, 615, 375}, DeckAction::Pause},
    {"cmdStop1(2)", "Stop", 2, {6960, 7200, 615, 375}, DeckAction::Stop},
};

// Left edge of each deck's column of controls, in twips.
constexpr int kDeckLeft[2] = {120, 4200};

// Selectors match the object names set below. The parentheses in names built by indexed() are
// escaped so that PLCD(1) and PLCD(2) parse as names. CAutoDJ gets a separate look when checked,
// since that button is checkable.
const char *const kPanelStyle = R"(
DjPanel { background: black; }
QLabel { color: #00ff00; background: transparent; }
QFrame#PLCD\(1\), QFrame#PLCD\(2\) { background: black; border: 1px solid #1c3a1c; }
QTreeWidget { background: #050805; color: #c8ffc8; border: 1px solid #2a3a2a; alternate-background-color: #0b120b; }
QTreeWidget::item:selected { background: #1f5a1f; color: white; }
QHeaderView { background: #1a1a1a; }
QHeaderView::section { background: #1a1a1a; color: #c0c0c0; border: 1px solid #333; padding: 1px 4px; }
QPushButton { color: black; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e0e0e0, stop:1 #9a9a9a);
              border: 1px solid #f0f0f0; border-radius: 3px; }
QPushButton:pressed { background: #707070; }
QPushButton#Command61 { background: #808000; color: white; }
QPushButton#Command60 { background: #008000; color: white; }
QPushButton#Command44 { background: #c00000; color: white; }
QPushButton#cmdmp3burner { background: black; border: 1px solid #404040; }
QPushButton#CAutoDJ { background: #a0a0a0; color: black; }
QPushButton#CAutoDJ:checked { background: #5a5a5a; color: #00ff00; border: 2px inset #303030; }
QLabel#Label33 { color: yellow; }
QSlider::groove:horizontal { height: 6px; background: #303030; border: 1px solid #606060; }
QSlider::handle:horizontal { width: 14px; margin: -6px 0; background: #d0d0d0; border: 1px solid #f0f0f0; }
)";

// Draws the burner button's 32-pixel icon, antialiased on a transparent background: a shaded disc
// with a black centre and a red ring around it.
QPixmap discPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shine(QPointF(12, 12), 16);
    shine.setColorAt(0, QColor(240, 240, 255));
    shine.setColorAt(0.5, QColor(150, 180, 230));
    shine.setColorAt(1, QColor(200, 140, 220));
    p.setBrush(shine);
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.drawEllipse(QPointF(16, 16), 14, 14);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 16), 3.5, 3.5);
    p.setPen(QPen(QColor(255, 60, 40), 2));
    p.drawEllipse(QPointF(16, 16), 6, 6);
    return pixmap;
}

// Creates a label as a child of parent, names it for the style sheet and places it by a twips
// rectangle.
QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &twips)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    DesignSurface::place(l, twips);
    return l;
}

// Example: indexed("PLCD", 2) gives "PLCD(2)".
QString indexed(const char *name, int deck) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(deck); }

} // namespace

DjPanel::DjPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame9"));
    // Lets the style sheet's black background for DjPanel be painted on the frame itself.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kPanelStyle));
    buildDeck(1);
    buildDeck(2);
    buildButtons();
    buildShared();
}

void DjPanel::buildDeck(int deck)
{
    // Deck 2 uses slot 1, and any other number uses slot 0, both for the controls and for the
    // column's left edge.
    DeckControls &c = decks_[index(deck)];
    const int left = kDeckLeft[index(deck)];

    auto *display = new QFrame(this);
    display->setObjectName(indexed("PLCD", deck));
    display->setAccessibleName(QStringLiteral("Deck %1 display").arg(deck));
    // The display frame holds the artist, song, time and spectrum widgets, so their twips
    // rectangles below are measured from the frame's corner, not the panel's.
    DesignSurface::place(display, left, 2400, 3735, 1455);

    // The sans family is wider than the design's: a long artist ends in "…", not mid-letter.
    c.artist = new ElidedLabel(QStringLiteral("Artist:"), display);
    c.artist->setObjectName(indexed("LArtist", deck));
    DesignSurface::place(c.artist, 120, 0, 3255, 255);
    DesignSurface::setFont(c.artist, FontFamily::Sans, 9.75);
    // The song label wraps within its taller box and keeps its text at the top-left.
    c.song = label(display, indexed("LSong", deck), QStringLiteral("Song:"), {120, 240, 3495, 495});
    c.song->setWordWrap(true);
    c.song->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DesignSurface::setFont(c.song, FontFamily::Sans, 9.75);
    c.time = label(display, indexed("LTiempo", deck), QStringLiteral("00:00"), {2640, 840, 855, 375});
    DesignSurface::setFont(c.time, FontFamily::Sans, 14.25);
    DesignSurface::setFitText(c.time, QStringLiteral("00:00"));

    c.strip = new SpectrumStripWidget(display);
    c.strip->setObjectName(indexed("analyzer", deck));
    c.strip->setAccessibleName(QStringLiteral("Spectrum deck %1").arg(deck));
    DesignSurface::place(c.strip, 120, 840, 2055, 465);

    c.position = new DeckSlider(this);
    c.position->setObjectName(indexed("SPos", deck));
    c.position->setAccessibleName(QStringLiteral("Position deck %1").arg(deck));
    c.position->setRange(0, 100);
    c.position->setFocusPolicy(Qt::NoFocus);
    DesignSurface::place(c.position, left, 3960, 3735, 255);
    // Only a release reports a seek, and the slider's 0..100 value becomes the percent. The deck
    // number is copied into the lambda, so each slider reports its own deck.
    connect(c.position, &DeckSlider::userReleased, this, [this, deck](int value) { Q_EMIT positionClicked(deck, value); });

    c.list = new DeckTrackList(this);
    c.list->setObjectName(indexed("List1", deck));
    c.list->setAccessibleName(QStringLiteral("Track list deck %1").arg(deck));
    c.list->setColumnCount(2);
    c.list->setHeaderLabels({QStringLiteral("Song"), QStringLiteral("Artist")});
    c.list->setRootIsDecorated(false);
    c.list->setUniformRowHeights(true);
    c.list->setAlternatingRowColors(true);
    // Single selection with no editing: selectedRow sees at most one row, and rows keep the text
    // addTrackRow gave them.
    c.list->setSelectionMode(QAbstractItemView::SingleSelection);
    c.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DesignSurface::place(c.list, left, 4320, 3735, 2175);
    DesignSurface::setFont(c.list, FontFamily::Sans, 8.25);
    connect(c.list, &QTreeWidget::itemDoubleClicked, this, [this, deck] { Q_EMIT listDoubleClicked(deck); });

    auto *caption = label(this, indexed("DirectoryCaption", deck), QStringLiteral("Directory %1").arg(deck),
                          {left + 240, 6600, 3375, 495});
    DesignSurface::setFont(caption, FontFamily::Display, 18, Weight::Bold, Slant::Italic);
    DesignSurface::setFitText(caption, caption->text());
}

void DjPanel::buildButtons()
{
    for (const DeckButtonSpec &entry : kDeckButtons) {
        auto *b = new QPushButton(QString::fromLatin1(entry.caption), this);
        b->setObjectName(QString::fromLatin1(entry.name));
        // Accessible names read like "Play deck 1".
        b->setAccessibleName(QStringLiteral("%1 deck %2").arg(QLatin1String(entry.caption)).arg(entry.deck));
        b->setFocusPolicy(Qt::NoFocus);
        DesignSurface::place(b, entry.twips);
        DesignSurface::setFont(b, FontFamily::Sans, 8.25);
        // Deck and action are copied out of the table entry so that the lambda holds them by
        // value.
        const int deck = entry.deck;
        const DeckAction action = entry.action;
        connect(b, &QPushButton::clicked, this, [this, deck, action] {
            switch (action) {
            case DeckAction::Play: Q_EMIT playClicked(deck); break;
            case DeckAction::Pause: Q_EMIT pauseClicked(deck); break;
            case DeckAction::Stop: Q_EMIT stopClicked(deck); break;
            case DeckAction::AddDir: Q_EMIT addFolderClicked(deck); break;
            case DeckAction::AddFile: Q_EMIT addFileClicked(deck); break;
            }
        });
    }
}

void DjPanel::buildShared()
{
    fader_ = new DeckSlider(this);
    fader_->setObjectName(QStringLiteral("SFader"));
    fader_->setAccessibleName(QStringLiteral("Cross Fade Tracks Slider"));
    // The -100..100 range matches the mixer's fader value, and the slider starts at the centre, 0.
    fader_->setRange(-100, 100);
    fader_->setSingleStep(1);
    fader_->setPageStep(5);
    fader_->setValueFromCode(0);
    DesignSurface::place(fader_, 120, 7680, 7695, 630);
    // Only user drags and presses are forwarded; the controllers decide what a press does.
    connect(fader_, &DeckSlider::userMoved, this, &DjPanel::faderMoved);
    connect(fader_, &DeckSlider::userPressed, this, &DjPanel::faderPressed);

    auto *caption = label(this, QStringLiteral("Label33"), QStringLiteral("Cross Fade Tracks Slider"),
                          {2640, 8400, 5175, 375});
    DesignSurface::setFont(caption, FontFamily::Display, 14.25, Weight::Bold, Slant::Italic);
    DesignSurface::setFitText(caption, caption->text());

    auto *autoDj = new QPushButton(QStringLiteral("Auto DJ"), this);
    autoDj->setObjectName(QStringLiteral("CAutoDJ"));
    // Checkable, so toggled passes the new on/off state straight to autoDjToggled.
    autoDj->setCheckable(true);
    autoDj->setToolTip(QStringLiteral("Auto Mix Directories"));
    autoDj->setFocusPolicy(Qt::NoFocus);
    DesignSurface::place(autoDj, 240, 8520, 1215, 855);
    DesignSurface::setFont(autoDj, FontFamily::Display, 21.75, Weight::Bold, Slant::Italic);
    connect(autoDj, &QPushButton::toggled, this, &DjPanel::autoDjToggled);

    struct ButtonEntry
    {
        const char *name;
        const char *caption;
        QRect twips;
        FontFamily family;
        double points;
        Slant slant;
        // Points to one of the panel's no-argument signals, which is connected directly to the
        // button's clicked.
        void (DjPanel::*signal)();
    };
    const ButtonEntry buttons[] = {
        {"Command61", "HIDE", {8040, 6720, 2175, 735}, FontFamily::Sans, 9.75, Slant::Upright, &DjPanel::hideClicked},
        {"Command60", "Volume Mixer", {10440, 6720, 3855, 735}, FontFamily::Sans, 9.75, Slant::Upright,
         &DjPanel::volumeMixerClicked},
        {"Command44", "Exit", {13320, 7680, 975, 615}, FontFamily::Display, 15.75, Slant::Italic, &DjPanel::exitClicked},
    };
    for (const ButtonEntry &entry : buttons) {
        auto *b = new QPushButton(QString::fromLatin1(entry.caption), this);
        b->setObjectName(QString::fromLatin1(entry.name));
        b->setFocusPolicy(Qt::NoFocus);
        DesignSurface::place(b, entry.twips);
        DesignSurface::setFont(b, entry.family, entry.points, Weight::Bold, entry.slant);
        connect(b, &QPushButton::clicked, this, entry.signal);
    }

    auto *burner = new QPushButton(this);
    burner->setObjectName(QStringLiteral("cmdmp3burner"));
    burner->setToolTip(QStringLiteral("Burn to CD/DVD"));
    // The button shows only an icon, so its tooltip text also serves as its accessible name.
    burner->setAccessibleName(burner->toolTip());
    burner->setIcon(discPicture());
    burner->setIconSize(QSize(24, 24));
    burner->setFocusPolicy(Qt::NoFocus);
    DesignSurface::place(burner, 8040, 7800, 705, 495);
    connect(burner, &QPushButton::clicked, this, &DjPanel::burnerClicked);

    // Both pictures draw themselves scaled to whatever size their twips rectangle gives them.
    auto *turntables = new DjPicture(DjPicture::Kind::Turntables, this);
    turntables->setObjectName(QStringLiteral("Picture11"));
    turntables->setAccessibleName(QStringLiteral("Turntables and mixing desk"));
    DesignSurface::place(turntables, 8040, 240, 7215, 6255);
    auto *logo = new DjPicture(DjPicture::Kind::Logo, this);
    logo->setObjectName(QStringLiteral("Picture12"));
    logo->setAccessibleName(QStringLiteral("Vantrel logo"));
    DesignSurface::place(logo, 6720, 960, 1215, 615);
}

void DjPanel::addTrackRow(int deck, const QString &song, const QString &artist, const QString &path)
{
    // Rows are appended in call order, so a row's index matches its track's position in the
    // mixer's list when both are filled together.
    auto *item = new QTreeWidgetItem(trackList(deck), {song, artist});
    // The full path is kept on column 0 under Qt::UserRole, and the tooltip shows a readable form
    // of it.
    item->setData(0, Qt::UserRole, path);
    item->setToolTip(0, FileNames::readable(path));
}

int DjPanel::selectedRow(int deck) const
{
    QTreeWidget *list = trackList(deck);
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Returns -1 when nothing is selected; otherwise returns the row's index among the top-level
    // items.
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void DjPanel::setArtistText(int deck, const QString &text)
{
    QLabel *artist = decks_[index(deck)].artist;
    artist->setText(text);
    artist->setToolTip(text); // the whole of it, where the label ends in "…"
}

void DjPanel::setSongText(int deck, const QString &text) { decks_[index(deck)].song->setText(text); }

void DjPanel::setTimeText(int deck, const QString &text)
{
    QLabel *time = decks_[index(deck)].time;
    // Setting the text only when it changes spares a relabel when a timer tick brings the same
    // time.
    if (time->text() != text)
        time->setText(text);
}

void DjPanel::setPositionValue(int deck, int value) { positionSlider(deck)->setValueFromCode(value); }
void DjPanel::setFaderValue(int value) { fader_->setValueFromCode(value); }
void DjPanel::setStrip(int deck, const QImage &frame) { decks_[index(deck)].strip->setFrame(frame); }
