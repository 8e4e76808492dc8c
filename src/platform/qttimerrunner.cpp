#include "platform/qttimerrunner.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <utility>
#include <limits>

namespace {

constexpr int kCoarseFromMs = 100; // intervals from here on may run coarse
constexpr int kCoarseShare = 20;   // a coarse timer may be off by 1/20 of its interval
constexpr int kBoundaryMs = 500;   // where Qt's coarse timers of whole half seconds fire

// Events that only draw or lay out what is there: they change nothing a timer reads.
bool isPureOutput(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Expose:
    case QEvent::StyleAnimationUpdate:
        return true;
    default:
        return false;
    }
}

constexpr char kReadOnly[] = "vantrelReadOnlyTimer";

// A line edit's text cursor blinks on a timer of its own; other read-only objects are marked.
bool isReadOnly(const QObject *receiver)
{
    return qstrcmp(receiver->metaObject()->className(), "QWidgetLineControl") == 0
           || receiver->property(kReadOnly).toBool();
}

} // namespace

// Ends the rests when anything but pure output or the runner's own wake-up reaches the
// program. Events a tick sends while it runs are that tick's own doing.
class QtTimerRunner::EventWatch : public QObject
{
public:
    explicit EventWatch(QtTimerRunner &runner) : runner_(runner)
    {
        QCoreApplication::instance()->installEventFilter(this);
        // A tick that opens a dialog waits in a loop of its own: what arrives there counts.
        if (auto *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { inTick = false; });
    }

    bool inTick = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((runner_.resting_ == 0 && runner_.waiting_.empty()) || inTick || isPureOutput(event->type()))
            return false;
        if (event->type() == QEvent::Timer && (watched == &runner_.wakeUp_ || isReadOnly(watched)))
            return false;
        if (event->type() == QEvent::MetaCall && isReadOnly(watched))
            return false;
        runner_.endRests();
        return false;
    }

private:
    QtTimerRunner &runner_;
};

QtTimerRunner::QtTimerRunner()
{
    // One precise single shot, aimed at the next moment something must fire.
    wakeUp_.setTimerType(Qt::PreciseTimer);
    wakeUp_.setSingleShot(true);
    QObject::connect(&wakeUp_, &QTimer::timeout, &wakeUp_, [this] { wake(); });
}

QtTimerRunner::~QtTimerRunner() = default;

void QtTimerRunner::markReadOnly(QObject *object) { object->setProperty(kReadOnly, true); }

void QtTimerRunner::start(int id, int intervalMs, Tick tick)
{
    intervalMs = std::max(intervalMs, 1);
    const int slack = intervalMs < kCoarseFromMs ? 0 : intervalMs / kCoarseShare;
    auto it = timers_.find(id);
    if (it != timers_.end() && it->second.restUntil != kNoRest)
        --resting_;
    Scheduled &s = timers_[id];
    s = {now() + intervalMs, nextOrder_++, intervalMs, slack, kNoRest, false, std::move(tick)};
    if (onBoundaries(s))
        s.due = towardBoundary(s.due, slack);
    rearm();
}

void QtTimerRunner::stop(int id)
{
    auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    if (it->second.restUntil != kNoRest)
        --resting_;
    timers_.erase(it);
    rearm();
}

void QtTimerRunner::rest(int id, int forMs)
{
    auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    if (!active_.empty() && active_.back() == id)
        restedInTick_ = true;
    Scheduled &s = it->second;
    const bool wasResting = s.restUntil != kNoRest;
    if (forMs == 0 && !isActive(id)) {
        // Ended from outside: it goes on from its next tick on its own phase.
        if (wasResting)
            resumeAtOrAfter(s, now());
        if (s.untilRestarted) // ticks without a handler did nothing
            s.skipped = 0;
        s.restUntil = kNoRest;
        s.untilRestarted = false;
    } else {
        s.restUntil = forMs < 0 ? kForever : now() + forMs;
        s.untilRestarted = forMs == kUntilRestarted;
    }
    resting_ += int(s.restUntil != kNoRest) - int(wasResting);
    watch();
    rearm();
}

void QtTimerRunner::callWhenSomethingHappens(std::function<void()> f)
{
    watch();
    if (!watch_) {
        f(); // nothing to watch with: as if something happened at once
        return;
    }
    waiting_.push_back(std::move(f));
}

void QtTimerRunner::watch()
{
    if (!watch_ && QCoreApplication::instance())
        watch_ = std::make_unique<EventWatch>(*this);
}

void QtTimerRunner::endRests()
{
    if (!waiting_.empty()) {
        const std::vector<std::function<void()>> waiting = std::exchange(waiting_, {});
        for (const auto &f : waiting)
            f();
    }
    if (resting_ == 0)
        return;
    const std::int64_t t = now();
    for (auto &[id, s] : timers_) {
        if (s.restUntil == kNoRest || s.untilRestarted)
            continue;
        resumeAtOrAfter(s, t);
        s.restUntil = kNoRest;
        --resting_;
    }
    rearm();
}

int QtTimerRunner::skippedTicks(int id) const
{
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.skippedBeforeTick;
}

void QtTimerRunner::resumeAtOrAfter(Scheduled &s, std::int64_t t)
{
    const std::int64_t due = phaseAtOrAfter(s, t);
    s.skipped += int((due - s.due) / s.intervalMs);
    s.due = due;
}

std::int64_t QtTimerRunner::now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool QtTimerRunner::onBoundaries(const Scheduled &s)
{
    return s.slackMs > 0 && s.intervalMs % kBoundaryMs == 0;
}

// The nearest half second, if within the slack; else the slack's way towards it.
std::int64_t QtTimerRunner::towardBoundary(std::int64_t due, int slackMs)
{
    const std::int64_t off = due % kBoundaryMs;
    if (off * 2 < kBoundaryMs)
        return due - std::min<std::int64_t>(off, slackMs);
    return due + std::min<std::int64_t>(kBoundaryMs - off, slackMs);
}

std::int64_t QtTimerRunner::phaseAtOrAfter(const Scheduled &s, std::int64_t t)
{
    if (s.due >= t)
        return s.due;
    return s.due + (t - s.due + s.intervalMs - 1) / s.intervalMs * s.intervalMs;
}

void QtTimerRunner::wake()
{
    const std::int64_t t = now();
    // Rests that ran out: each timer takes up its ticks from its first one after the rest.
    for (auto &[id, s] : timers_) {
        if (s.restUntil == kNoRest || s.restUntil == kForever || s.restUntil > t)
            continue;
        resumeAtOrAfter(s, s.restUntil);
        s.restUntil = kNoRest;
        --resting_;
    }
    const auto mayFire = [&](int id, const Scheduled &s) {
        return s.restUntil == kNoRest && s.due - s.slackMs <= t && !isActive(id);
    };
    // The moment this wake-up was aimed at, and how many timers it fires.
    const std::int64_t moment = std::min(target_, t);
    int firing = 0;
    for (const auto &[id, s] : timers_)
        firing += mayFire(id, s);
    for (;;) {
        // The earliest of the timers that may fire now, ties in their order.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            const Scheduled &s = it->second;
            if (!mayFire(it->first, s))
                continue;
            if (next == timers_.end() || s.due < next->second.due
                || (s.due == next->second.due && s.order < next->second.order))
                next = it;
        }
        if (next == timers_.end())
            break;
        const int id = next->first;
        Scheduled &s = next->second;
        // Fired early along with another timer, it takes this wake-up's phase from now on.
        // Fired late, it keeps its own; but when it fires alone and a faster timer whose
        // interval divides its own runs, it slips by its slack towards that one's ticks
        // until they share wake-ups.
        // One on the half seconds keeps to them, early or late.
        std::int64_t base = std::clamp(moment, s.due - s.slackMs, s.due);
        if (onBoundaries(s))
            base = s.due;
        else if (firing == 1 && t > s.due && hasDivisor(id, s.intervalMs))
            base = std::min(t, s.due + s.slackMs);
        s.due = base + s.intervalMs;
        if (s.due <= t) // ticks missed while the loop was held up are not made up for
            s.due = t + s.intervalMs;
        if (onBoundaries(s))
            s.due = towardBoundary(s.due, s.slackMs);
        s.order = nextOrder_++;
        s.skippedBeforeTick = std::exchange(s.skipped, 0);
        const Tick tick = s.tick; // the tick may stop or restart its own timer
        // A tick may open a dialog and run a loop of its own: the other timers go on
        // meanwhile, as separate QTimers would, and this one waits until its tick returns.
        active_.push_back(id);
        rearm();
        const bool outerRested = std::exchange(restedInTick_, false);
        if (watch_)
            watch_->inTick = true;
        tick();
        if (watch_)
            watch_->inTick = false;
        active_.erase(std::find(active_.begin(), active_.end(), id));
        const bool rested = std::exchange(restedInTick_, outerRested);
        // A tick that did not rest may have changed what the resting ones show.
        if (!rested)
            endRests();
    }
    rearm();
}

bool QtTimerRunner::isActive(int id) const
{
    return std::find(active_.begin(), active_.end(), id) != active_.end();
}

bool QtTimerRunner::hasDivisor(int id, int intervalMs) const
{
    for (const auto &[other, s] : timers_)
        if (other != id && s.intervalMs < intervalMs && intervalMs % s.intervalMs == 0)
            return true;
    return false;
}

// The thread woke for something else (a cursor blink, mostly): a timer on the half seconds
// that is due fires now, instead of in a wake-up of its own at the end of its slack.
void QtTimerRunner::wakeIfBoundaryDue()
{
    const std::int64_t t = now();
    for (const auto &[id, s] : timers_) {
        if (!onBoundaries(s) || s.restUntil == kForever || isActive(id))
            continue;
        const std::int64_t due = s.restUntil == kNoRest ? s.due : phaseAtOrAfter(s, s.restUntil);
        if (due <= t) {
            wakeUp_.start(0); // fires before the loop sleeps
            return;
        }
    }
}

void QtTimerRunner::rearm()
{
    if (!joinsOtherWakeUps_) {
        if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &wakeUp_,
                             [this] { wakeIfBoundaryDue(); });
            joinsOtherWakeUps_ = true;
        }
    }
    // Sleep until the latest moment the most urgent timer allows; everything else that
    // may fire by then comes along.
    std::int64_t at = std::numeric_limits<std::int64_t>::max();
    for (const auto &[id, s] : timers_) {
        if (isActive(id) || s.restUntil == kForever)
            continue;
        const std::int64_t due = s.restUntil == kNoRest ? s.due : phaseAtOrAfter(s, s.restUntil);
        at = std::min(at, due + s.slackMs);
    }
    if (at == std::numeric_limits<std::int64_t>::max()) {
        wakeUp_.stop();
        return;
    }
    target_ = at;
    wakeUp_.start(int(std::clamp<std::int64_t>(at - now(), 0, std::numeric_limits<int>::max())));
}
