#include "app/form2.h"

#include "app/minibackground.h"
#include "jukebox/nowplaying.h"
#include "jukebox/picturebox.h"
#include "platform/designsurface.h"
#include "platform/timertable.h"

#include <QCloseEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

QString Form2::caption() { return QStringLiteral("Vantrel mp3 Jukebox       ") + NowPlaying::kWebAddress; }

namespace {

// The screen the window was laid out for; larger screens scale it up in proportion.
constexpr QSize kDesignScreen(1920, 983);
constexpr int kBottomMarginTwips = 750;


QLabel *makeLabel(QWidget *parent, const char *name, const QRect &twips, double points, const char *widest = nullptr)
{
    auto *label = DesignSurface::make<QLabel>(parent, {name, twips, DesignSurface::Font{FontFamily::Display, points, Weight::Bold, Slant::Italic}});
    label->setStyleSheet(QStringLiteral("color: #00ff00; background: black;"));
    label->setAlignment(Qt::AlignCenter);
    if (widest)
        DesignSurface::setFitText(label, QString::fromLatin1(widest));
    return label;
}

// 9 points, as designed; the boxes are wide enough that the fit never shrinks it.
QLabel *makeReadout(QWidget *parent, int index, const char *widest)
{
    const MiniBackground::Readout &r = MiniBackground::kReadouts[index];
    return makeLabel(parent, r.name, r.twips, 9, widest);
}

void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

Form2::Form2(Feed feed, TimerRunner &runner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), feed_(std::move(feed)),
      timers_(std::make_unique<TimerTable>(runner)), picture2_(new MiniBackground(this)),
      label1_(makeLabel(this, "Label1", {240, 12240, 6960, 585}, 14.25)),
      label2_(makeReadout(picture2_, 0, "00:00")),
      label3_(makeReadout(picture2_, 1, "/00:00")),
      label4_(makeReadout(picture2_, 2, "100 %")),
      image1_(new PictureBox(picture2_))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(caption());
    setAccessibleName(caption());
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Form2 { background: black; }"));
    DesignSurface::place(picture2_, 0, 0, kWidthTwips, 12135);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setAccessibleName(QStringLiteral("Album art: click to show the dashboard"));
    image1_->setCursor(Qt::PointingHandCursor);
    DesignSurface::place(image1_, 2670, 3870, 885, 810);

    connect(picture2_, &MiniBackground::clicked, this, &Form2::restoreRequested);
    connect(image1_, &PictureBox::clicked, this, &Form2::restoreRequested);

    timers_->add(QStringLiteral("Timer2"), 1000, true, [this] { refresh(); });
    timer1_ = timers_->add(QStringLiteral("Timer1"), 10000, false, [this] { showPicture(); });
    resize(kWidthTwips / DesignSurface::kTwipsPerPixel, kHeightTwips / DesignSurface::kTwipsPerPixel);
}

Form2::~Form2()
{
    // No tick may reach a label that is being torn down.
    timers_.reset();
}

double Form2::scaleFor(const QSize &screen)
{
    const double fit = std::min(double(screen.width()) / kDesignScreen.width(),
                                double(screen.height()) / kDesignScreen.height());
    return std::max(1.0, fit);
}

QRect Form2::placement(const QRect &screen)
{
    const double scale = scaleFor(screen.size());
    const auto pixels = [scale](int twips) {
        return int(std::lround(twips * scale / DesignSurface::kTwipsPerPixel));
    };
    const int width = pixels(kWidthTwips);
    const int height = pixels(kHeightTwips);
    // On a screen shorter than the window its top lies above the screen; the bottom line
    // stays in sight.
    return QRect(screen.left() + screen.width() - width,
                 screen.top() + screen.height() - (height + pixels(kBottomMarginTwips)), width, height);
}

void Form2::open(const QRect &screen)
{
    if (!loaded_) {
        loaded_ = true;
        const QRect place = placement(screen);
        DesignSurface::apply(this, scaleFor(screen.size()));
        setGeometry(place);
        load();
    }
    show();
    raise();
}

void Form2::closeEvent(QCloseEvent *event)
{
    // Closed from the desktop (not by the shutdown) while the dashboard is away: without
    // the dashboard back the program would run on with no window at all.
    if (event->spontaneous())
        Q_EMIT restoreRequested();
    QWidget::closeEvent(event);
}

void Form2::load()
{
    // The picture shrinks into the read-out window, beside its lamps.
    DesignSurface::place(image1_, 2640, 3960, int(std::lround(885 / 1.18)), int(std::lround(810 / 1.18)));
    setTitle();
    setText(label2_, feed_.elapsed());
    setText(label3_, feed_.total());
    image1_->hide();
}

void Form2::refresh()
{
    if (feed_.pictureCount() > 0) {
        timers_->setEnabled(timer1_, true);
    } else {
        timers_->setEnabled(timer1_, false);
        image1_->hide();
    }
    setText(label2_, feed_.elapsed());
    setText(label3_, feed_.total());
    setText(label4_, feed_.volume());
    setTitle();
}

void Form2::setTitle()
{
    const QString text = feed_.djPanelShown() ? QStringLiteral("DJ MIX IN PROGRESS") : feed_.songTitle();
    setText(label1_, text);
    // A path too long for the line shows its end, where the file name is.
    const bool fits = label1_->fontMetrics().horizontalAdvance(text) <= label1_->contentsRect().width();
    const Qt::Alignment alignment = (fits ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
    if (label1_->alignment() != alignment)
        label1_->setAlignment(alignment);
}

void Form2::showPicture()
{
    if (feed_.pictureCount() > 0)
        image1_->show();
    image1_->setPicture(feed_.picture());
}
