/*
 * Tests the desktop media-control service by publishing it on a private message bus and driving it
 * as a desktop applet would, through property Get and Set calls, method calls and signal
 * subscriptions. Before each test, init builds a fresh platform folder with three short tones (the
 * first carrying an ID3 version 1 tag), writes a registry listing them, starts the dashboard, and
 * publishes the service on newly named server and client connections. The service refreshes on
 * refreshClock_, a virtual clock the tests step by hand, while bus replies need the event loop
 * running, so every request goes through call(), which waits on a pending reply. cleanup destroys
 * the service before the window whose jukebox and transport it was given, then drops both
 * connections.
 */
#include "app/form1.h"
#include "model/form1model.h"
#include "app/mprisservice.h"
#include "controls/slider/slider.h"
#include "jukebox/playlistadder.h"
#include "jukebox/playlistbox.h"
#include "jukebox/transport.h"
#include "platform/mediaplayer.h"
#include "platform/virtualtimerrunner.h"
#include "support/namedwidgets.h"
#include "support/privatebus.h"
#include "taggedfiles.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <limits>

namespace {

// Interface names that get(), call(), set() and the signal subscriptions address on the service's
// single object path.
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A tone with an ID3 version 1 block after it, as tagging programs leave one.
void writeTaggedWav(const QString &path, const QByteArray &title, const QByteArray &artist, const QByteArray &album)
{
    // On failure QVERIFY records it and returns from this helper only, not from the test that
    // called it.
    QVERIFY(TestMedia::writeWav(path, 3));
    QByteArray tag = "TAG";
    // Each of title, artist and album is zero-padded to 30 bytes; the inputs here are shorter, so
    // nothing is cut.
    for (const QByteArray &field : {title, artist, album})
        tag += field.leftJustified(30, '\0');
    // Year, a 30-byte empty comment and one genre byte. With the 3-byte marker and 90 bytes of
    // fields that is 3 + 90 + 4 + 30 + 1 = 128.
    tag += QByteArray("1985") + QByteArray(30, '\0') + char(12);
    QCOMPARE(tag.size(), 128);
    QFile f(path);
    // Appended so the tag is the file's last 128 bytes, where ID3 version 1 readers look for it,
    // after the audio data.
    QVERIFY(f.open(QIODevice::Append));
    f.write(tag);
}

// Collects the player's signals as a desktop applet would receive them.
class SignalSink : public QObject
{
    Q_OBJECT
public:
    // Positions from each Seeked signal, in microseconds, in arrival order.
    QList<qlonglong> seeked;
    // The changed-values map of each PropertiesChanged; the interface name and invalidated list
    // are dropped.
    QList<QVariantMap> changes;

public Q_SLOTS:
    void onSeeked(qlonglong us) { seeked.append(us); }
    void onChanged(const QString &, const QVariantMap &props, const QStringList &) { changes.append(props); }
};

} // namespace

class MprisTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void rootInterface();
    void propertiesDescribeThePlayingTrack();
    void methodsPressTheTransport();
    void settablePropertiesMapOntoVolumeAndModes();
    void positionMethods();
    void propertiesChangedOnATrackChange();
    void openUriAddsAndPlays();
    void metadataFromOtherTags();

private:
    // Sends a method call to the service's name and path over the client connection and returns
    // the reply, which may be an error.
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &args = {});
    QVariant get(const QString &interface, const QString &property);
    void set(const QString &property, const QVariant &value);
    template <class T = QWidget>
    T *find(const char *name) { return NamedWidgets::find<T>(form_.get(), QString::fromLatin1(name)); }
    // Playlist text at a row; compared with the model's current file to show which track is
    // loaded.
    QString entry(int row) { return form_->jukebox().playlist->entry(row); }
    // Waits for `done` while the service's refresh ticks on its clock.
    bool announced(const std::function<bool()> &done)
    {
        // Every poll first steps the service's clock by one 250 ms refresh, so a refresh can send
        // signals before done is checked.
        return waitFor([&] {
            refreshClock_.advance(250);
            return done();
        });
    }

    // Started once in initTestCase and shared by all tests; only the connections are renewed per
    // test.
    PrivateBus bus_;
    QString address_;
    std::unique_ptr<TestPlatform> tp_;
    std::unique_ptr<Form1> form_;
    VirtualTimerRunner refreshClock_; // the service's; the window's timers stand still
    std::unique_ptr<MprisService> service_;
    QStringList tracks_;
    // Counts of the window's raise and quit callbacks, bumped when the service handles Raise and
    // Quit.
    int raised_ = 0;
    int quits_ = 0;
    // Suffix for this test's connection names, stepped in each init.
    int connection_ = 0;
    QString clientName_;
};

void MprisTest::initTestCase()
{
    address_ = bus_.start();
    // An empty address means no daemon could be started, and the whole test case fails with this
    // hint.
    QVERIFY2(!address_.isEmpty(), "dbus-daemon (package dbus) must be installed to test the media controls");
}

void MprisTest::init()
{
    tp_ = std::make_unique<TestPlatform>();
    tracks_.clear();
    // The tag's album field holds "1955"; its year field, written by writeTaggedWav, is "1985".
    writeTaggedWav(tp_->path(QStringLiteral("tagged.wav")), "Flux Song", "Doc", "1955");
    tracks_ << tp_->path(QStringLiteral("tagged.wav"));
    for (const char *name : {"two.wav", "three.wav"}) {
        QVERIFY(TestMedia::writeWav(tp_->path(QString::fromLatin1(name)), 3));
        tracks_ << tp_->path(QString::fromLatin1(name));
    }
    // One quoted path per CRLF-terminated line, in the order the later tests expect as playlist
    // entries 0 to 2.
    QFile registry(tp_->path(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::WriteOnly));
    for (const QString &t : std::as_const(tracks_))
        registry.write("\"" + t.toUtf8() + "\"\r\n");
    registry.close();

    form_ = std::make_unique<Form1>(tp_->take());
    form_->startUp(); // plays the first entry
    form_->show();
    // The service gets the form's jukebox and transport, which is why cleanup must reset it before
    // the form.
    service_ = std::make_unique<MprisService>(
        form_->jukebox(), form_->transport(),
        MprisService::Window{[this] { ++raised_; }, [this] { ++quits_; },
                             [this](const QString &uri) {
                                 // The current working folder is read at call time as the base for
                                 // the URI.
                                 form_->playlistAdder().add({uri}, QDir::currentPath(), PlaylistAdder::Start::First);
                             }},
        refreshClock_);
    // Each test on fresh connections, so a name left by the last one cannot answer.
    ++connection_;
    QDBusConnection server =
        QDBusConnection::connectToBus(address_, QStringLiteral("server%1").arg(connection_));
    QVERIFY(service_->publish(server));
    clientName_ = QStringLiteral("client%1").arg(connection_);
    QVERIFY(QDBusConnection::connectToBus(address_, clientName_).isConnected());
    // Each test thus starts with the first entry playing; before that a Get may return an invalid
    // value, which compares unequal and keeps the wait going.
    QVERIFY(waitFor([this] { return get(kPlayer, QStringLiteral("PlaybackStatus")) == QStringLiteral("Playing"); }));
}

void MprisTest::cleanup()
{
    // Order matters: the service refers to the form's jukebox and transport, and the form to the
    // platform folder.
    service_.reset();
    form_.reset();
    tp_.reset();
    // Both names are dropped, so the next init's new names start on fresh connections.
    QDBusConnection::disconnectFromBus(clientName_);
    QDBusConnection::disconnectFromBus(QStringLiteral("server%1").arg(connection_));
}

QDBusMessage MprisTest::call(const QString &interface, const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(MprisService::kServiceName),
                                                          QString::fromLatin1(MprisService::kObjectPath),
                                                          interface, method);
    message.setArguments(args);
    // The service answers on this thread, so the call is waited for with the loop running.
    QDBusPendingCall pending = QDBusConnection(clientName_).asyncCall(message);
    // The wait's outcome is not checked here; callers judge the result by the reply's type.
    waitFor([&pending] { return pending.isFinished(); }, 10000);
    return pending.reply();
}

QVariant MprisTest::get(const QString &interface, const QString &property)
{
    const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {interface, property});
    // An error reply yields an invalid QVariant, so comparisons fail instead of reading a missing
    // argument.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    // Properties.Get returns its value wrapped in a variant, unwrapped here.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

void MprisTest::set(const QString &property, const QVariant &value)
{
    const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                                    {kPlayer, property, QVariant::fromValue(QDBusVariant(value))});
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
}

void MprisTest::rootInterface()
{
    QCOMPARE(get(kRoot, QStringLiteral("Identity")).toString(), QStringLiteral("Vantrel"));
    QCOMPARE(get(kRoot, QStringLiteral("DesktopEntry")).toString(), QStringLiteral("example.vantrel.Vantrel"));
    QCOMPARE(get(kRoot, QStringLiteral("CanQuit")).toBool(), true);
    QCOMPARE(get(kRoot, QStringLiteral("CanRaise")).toBool(), true);
    QCOMPARE(get(kRoot, QStringLiteral("HasTrackList")).toBool(), false);
    QCOMPARE(get(kRoot, QStringLiteral("SupportedUriSchemes")).toStringList(), QStringList{QStringLiteral("file")});
    QVERIFY(get(kRoot, QStringLiteral("SupportedMimeTypes")).toStringList().contains(QStringLiteral("audio/mpeg")));

    // Raise and Quit run the window callbacks once each; Quit only counts here, so the test
    // process keeps running.
    QCOMPARE(call(kRoot, QStringLiteral("Raise")).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(raised_, 1);
    QCOMPARE(call(kRoot, QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(quits_, 1);
}

void MprisTest::propertiesDescribeThePlayingTrack()
{
    // The tag is read off the UI thread, so it may follow the rest of the metadata.
    QVERIFY(waitFor([this] {
        return qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata"))).contains(QStringLiteral("xesam:artist"));
    }));
    // Read again after the wait, so every check below sees one reply.
    const QVariantMap metadata = qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata")));
    QCOMPARE(metadata.value(QStringLiteral("xesam:url")).toString(), QUrl::fromLocalFile(tracks_.at(0)).toString());
    QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Flux Song"));
    QCOMPARE(metadata.value(QStringLiteral("xesam:artist")).toStringList(), QStringList{QStringLiteral("Doc")});
    // The album reads "1955", the tag's album field, not the year written after it.
    QCOMPARE(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("1955"));
    QVERIFY(qdbus_cast<QDBusObjectPath>(metadata.value(QStringLiteral("mpris:trackid")))
                .path()
                .startsWith(QStringLiteral("/example/vantrel/Vantrel/track/")));
    // The length is known once the player has read the file's header: 3 s in microseconds.
    QVERIFY(waitFor([this] {
        return qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata")))
                   .value(QStringLiteral("mpris:length")).toLongLong() == 3000000;
    }));

    // An untagged file is titled by its name.
    QTest::mouseClick(find<QPushButton>("Command21"), Qt::LeftButton); // NEXT
    // Untagged "two.wav" is titled by its name without the suffix.
    QVERIFY(waitFor([this] {
        return qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata")))
                   .value(QStringLiteral("xesam:title")).toString() == QStringLiteral("two");
    }));
    // With no tag, the artist key is left out, not sent as an empty list.
    QVERIFY(!qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata"))).contains(QStringLiteral("xesam:artist")));

    // A volume of 1.0 matches a player level of 100; settablePropertiesMapOntoVolumeAndModes maps
    // 0.5 to 50.
    QCOMPARE(get(kPlayer, QStringLiteral("Volume")).toDouble(), 1.0);
    QCOMPARE(get(kPlayer, QStringLiteral("Rate")).toDouble(), 1.0);
    for (const char *can : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek", "CanControl"})
        QVERIFY2(get(kPlayer, QString::fromLatin1(can)).toBool(), can);
}

void MprisTest::methodsPressTheTransport()
{
    PlaylistBox *list = form_->jukebox().playlist;
    QCOMPARE(list->selectedIndex(), 0);

    call(kPlayer, QStringLiteral("Next"));
    // Checked right after the reply, so Next has moved the selection and the loaded file by the
    // time the service answers.
    QCOMPARE(list->selectedIndex(), 1);
    QCOMPARE(form_->model().jukeboxFile(), entry(1));

    call(kPlayer, QStringLiteral("Pause"));
    // The status comes from the player, so it is polled rather than read once.
    QVERIFY(waitFor([this] { return get(kPlayer, QStringLiteral("PlaybackStatus")) == QStringLiteral("Paused"); }));
    call(kPlayer, QStringLiteral("PlayPause"));
    QVERIFY(waitFor([this] { return get(kPlayer, QStringLiteral("PlaybackStatus")) == QStringLiteral("Playing"); }));
    call(kPlayer, QStringLiteral("PlayPause"));
    QVERIFY(waitFor([this] { return get(kPlayer, QStringLiteral("PlaybackStatus")) == QStringLiteral("Paused"); }));
    call(kPlayer, QStringLiteral("Play"));
    QVERIFY(waitFor([this] { return get(kPlayer, QStringLiteral("PlaybackStatus")) == QStringLiteral("Playing"); }));
    // Pausing and resuming leave the loaded track unchanged.
    QCOMPARE(form_->model().jukeboxFile(), entry(1));

    call(kPlayer, QStringLiteral("Previous"));
    QCOMPARE(list->selectedIndex(), 0);
    QCOMPARE(form_->model().jukeboxFile(), entry(0));

    // "STOP": rewound, and the speed display back on the dashboard.
    call(kPlayer, QStringLiteral("Stop"));
    // Read straight after Stop's reply, without polling.
    QCOMPARE(get(kPlayer, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    QCOMPARE(find<Slider>("TimeSlider")->value(), 0);
    QVERIFY(find("MorphDisplay10")->isVisible());

    // A double click after "STOP" plays without enabling the player again: still playing.
    form_->transport().playEntry(2);
    QVERIFY(waitFor([this] { return get(kPlayer, QStringLiteral("PlaybackStatus")) == QStringLiteral("Playing"); }));
}

void MprisTest::settablePropertiesMapOntoVolumeAndModes()
{
    set(QStringLiteral("Volume"), 0.5);
    // The bus range 0.0 to 1.0 maps onto the player's 0 to 100: 0.5 gives 50.
    QCOMPARE(tp_->jukeboxPlayer->volume(), 50);
    QCOMPARE(get(kPlayer, QStringLiteral("Volume")).toDouble(), 0.5);
    set(QStringLiteral("Volume"), 1.7);
    // Values out of range are clamped: 1.7 gives 100 and -0.2 gives 0.
    QCOMPARE(tp_->jukeboxPlayer->volume(), 100);
    set(QStringLiteral("Volume"), -0.2);
    QCOMPARE(tp_->jukeboxPlayer->volume(), 0);

    // At start both modes run; the desktop sees the list going on, shuffled.
    QCOMPARE(get(kPlayer, QStringLiteral("LoopStatus")).toString(), QStringLiteral("Playlist"));
    QCOMPARE(get(kPlayer, QStringLiteral("Shuffle")).toBool(), true);

    // Shuffle off is "SHUFFLE" pressed once, which also turns CONT off, as on the dashboard.
    set(QStringLiteral("Shuffle"), false);
    QCOMPARE(form_->transport().shuffleOn(), false);
    // With continuous play also off, LoopStatus reads "None".
    QCOMPARE(get(kPlayer, QStringLiteral("LoopStatus")).toString(), QStringLiteral("None"));

    set(QStringLiteral("LoopStatus"), QStringLiteral("Playlist"));
    QVERIFY(form_->transport().continuousOn());
    QVERIFY(find("cont")->isVisible());
    QVERIFY(!find("shuff")->isVisible());

    set(QStringLiteral("Shuffle"), true);
    QVERIFY(form_->transport().shuffleOn());
    // Turning shuffle on switches continuous play off, unlike the start-up state where both run.
    QVERIFY(!form_->transport().continuousOn());
    QVERIFY(find("shuff")->isVisible());

    set(QStringLiteral("LoopStatus"), QStringLiteral("None"));
    QVERIFY(!form_->transport().continuousOn());
    QCOMPARE(get(kPlayer, QStringLiteral("LoopStatus")).toString(), QStringLiteral("None"));
}

void MprisTest::positionMethods()
{
    // The length must be known before seeking within the 3 s track.
    QVERIFY(waitFor([this] { return tp_->jukeboxPlayer->duration() > 0; }));
    QDBusConnection client(clientName_);
    SignalSink sink;
    QList<qlonglong> &seeked = sink.seeked;
    // Subscribed on the client connection, as an applet would listen.
    QVERIFY(client.connect(QString::fromLatin1(MprisService::kServiceName), QString::fromLatin1(MprisService::kObjectPath),
                           kPlayer, QStringLiteral("Seeked"), &sink, SLOT(onSeeked(qlonglong))));

    const QDBusObjectPath track = qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata")))
                                      .value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>();
    // A request about another track is ignored.
    call(kPlayer, QStringLiteral("SetPosition"),
         {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/example/vantrel/Vantrel/track/999"))), qlonglong(2000000)});
    // Two refreshes plus a short wait give any wrongly announced Seeked time to arrive.
    refreshClock_.advance(2 * 250);
    QTest::qWait(200); // a Seeked it announced would have arrived
    QVERIFY(seeked.isEmpty());

    // 2000000 µs is 2 s; Seeked echoes that value, and the player's position is polled because it
    // moves on its own.
    call(kPlayer, QStringLiteral("SetPosition"), {QVariant::fromValue(track), qlonglong(2000000)});
    QVERIFY(waitFor([&seeked] { return !seeked.isEmpty(); }));
    QCOMPARE(seeked.first(), qlonglong(2000000));
    QVERIFY(waitFor([this] { return tp_->jukeboxPlayer->currentPosition() >= 1.9; }));
    QVERIFY(get(kPlayer, QStringLiteral("Position")).toLongLong() >= 1900000);

    // Seeking back by more than the position starts the track again.
    call(kPlayer, QStringLiteral("Seek"), {qlonglong(-10000000)});
    // From about 2 s, a -10 s seek would land near -8 s; it is held at the start, so Seeked
    // reports 0.
    QVERIFY(waitFor([&seeked] { return seeked.size() == 2; }));
    QCOMPARE(seeked.at(1), qlonglong(0));

    // The position slider moved on the dashboard is announced too.
    call(kPlayer, QStringLiteral("Pause"));
    QVERIFY(waitFor([this] { return tp_->jukeboxPlayer->playState() == MediaPlayer::PlayState::Paused; }));
    // The count staying at 2 shows the refreshes after a bus seek announce nothing more.
    refreshClock_.advance(3 * 250); // past the refreshes that follow a seek asked over the bus
    QTest::qWait(100);              // what they announced has arrived
    QCOMPARE(seeked.size(), 2);
    form_->transport().seek(2); // what the slider's change event calls
    QVERIFY(announced([&seeked] { return seeked.size() == 3; }));
    // The check accepts any announced position from 1.5 s up.
    QVERIFY(seeked.at(2) >= 1500000);

    // Past the end is the next track.
    call(kPlayer, QStringLiteral("Play"));
    // Play loads the file again: its length is known once it is open.
    QVERIFY(waitFor([this] { return tp_->jukeboxPlayer->duration() > 0; }));
    // 60 s on a 3 s track is past the end, so row 1 is selected by the time the reply arrives.
    call(kPlayer, QStringLiteral("Seek"), {qlonglong(60000000)});
    QCOMPARE(form_->jukebox().playlist->selectedIndex(), 1);
    // However far: an offset that would wrap round past the int64 maximum is still past the end.
    QVERIFY(waitFor([this] { return tp_->jukeboxPlayer->duration() > 0 && tp_->jukeboxPlayer->currentPosition() > 0.2; }));
    call(kPlayer, QStringLiteral("Seek"), {std::numeric_limits<qlonglong>::max()});
    QCOMPARE(form_->jukebox().playlist->selectedIndex(), 2);
    // The minimum offset lands before the start, so the track starts again and row 2 stays
    // selected.
    call(kPlayer, QStringLiteral("Seek"), {std::numeric_limits<qlonglong>::min()});
    QCOMPARE(form_->jukebox().playlist->selectedIndex(), 2);
}

void MprisTest::propertiesChangedOnATrackChange()
{
    SignalSink sink;
    QList<QVariantMap> &changes = sink.changes;
    // Signature (string, dict, string list) matches the standard PropertiesChanged signal.
    QVERIFY(QDBusConnection(clientName_).connect(
        QString::fromLatin1(MprisService::kServiceName), QString::fromLatin1(MprisService::kObjectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), &sink,
        SLOT(onChanged(QString, QVariantMap, QStringList))));

    QTest::mouseClick(find<QPushButton>("Command21"), Qt::LeftButton); // NEXT
    const QString wanted = QUrl::fromLocalFile(tracks_.at(1)).toString();
    // The track change may come in one of several signals, so every collected map is searched.
    QVERIFY(announced([&] {
        for (const QVariantMap &props : std::as_const(changes))
            if (qdbus_cast<QVariantMap>(props.value(QStringLiteral("Metadata"))).value(QStringLiteral("xesam:url")) == wanted)
                return true;
        return false;
    }));

    // Cleared so an earlier map cannot satisfy the pause check.
    changes.clear();
    QTest::mouseClick(find<QPushButton>("Command24"), Qt::LeftButton); // PAUSE
    QVERIFY(announced([&] {
        for (const QVariantMap &props : std::as_const(changes))
            if (props.value(QStringLiteral("PlaybackStatus")) == QStringLiteral("Paused"))
                return true;
        return false;
    }));
}

void MprisTest::openUriAddsAndPlays()
{
    const QString song = tp_->path(QStringLiteral("opened.wav"));
    QVERIFY(TestMedia::writeWav(song, 2));
    call(kPlayer, QStringLiteral("OpenUri"), {QUrl::fromLocalFile(song).toString()});
    // Three registry tracks plus the opened one make 4; the new row 3 is selected and loaded.
    QCOMPARE(form_->jukebox().playlist->count(), 4);
    QCOMPARE(entry(3), song);
    QCOMPARE(form_->jukebox().playlist->selectedIndex(), 3);
    QCOMPARE(form_->model().jukeboxFile(), song);
    // Opening it again adds no second copy.
    call(kPlayer, QStringLiteral("OpenUri"), {QUrl::fromLocalFile(song).toString()});
    // A URI already in the list is not added a second time.
    QCOMPARE(form_->jukebox().playlist->count(), 4);

    // What does not name one file by its full path is refused with an error, and nothing is
    // added: the working folder holds a song that a relative name would find.
    const QString here = QDir::currentPath();
    // The working folder now holds opened.wav, which a relative name would find.
    QVERIFY(QDir::setCurrent(tp_->path(QStringLiteral("."))));
    // Empty, bare relative, relative file URI, empty file URI, a file URI naming another host, and
    // a web URL.
    for (const QString &uri : {QString(), QStringLiteral("opened.wav"), QStringLiteral("file:opened.wav"),
                               QStringLiteral("file:"), QStringLiteral("file://elsewhere.example/tmp/a.wav"),
                               QStringLiteral("https://example.org/a.mp3")}) {
        const QDBusMessage reply = call(kPlayer, QStringLiteral("OpenUri"), {uri});
        QVERIFY2(reply.type() == QDBusMessage::ErrorMessage, qPrintable(uri));
        QCOMPARE(form_->jukebox().playlist->count(), 4);
    }
    // Restores the working folder for the tests that follow.
    QDir::setCurrent(here);
}

void MprisTest::metadataFromOtherTags()
{
    QTemporaryDir music;
    const QList<TaggedFiles::Case> cases = TaggedFiles::write(music.path());
    QVERIFY(!cases.isEmpty());
    for (const TaggedFiles::Case &c : cases) {
        const QString path = music.filePath(c.name);
        // Set on the jukebox player directly, skipping the playlist.
        form_->jukebox().jukeboxPlayer->setUrl(path);
        QVariantMap metadata;
        // The failure message shows the last title read, so a mismatch shows what the service made
        // of the tag.
        QVERIFY2(waitFor([&] {
                     metadata = qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata")));
                     // Compared in fully encoded form, so names with spaces or other escaped
                     // characters match the service's URL text.
                     return metadata.value(QStringLiteral("xesam:url")) == QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)
                            && metadata.value(QStringLiteral("xesam:title")) == c.mprisTitle;
                 }),
                 qPrintable(c.name + QStringLiteral(": ") + metadata.value(QStringLiteral("xesam:title")).toString()));
        // A missing artist key also reads as an empty list, so an empty expectation accepts
        // either.
        const QStringList artist = c.mprisArtist.isEmpty() ? QStringList() : QStringList{c.mprisArtist};
        QCOMPARE(metadata.value(QStringLiteral("xesam:artist")).toStringList(), artist);
    }
}

// The .moc include is needed because SignalSink and MprisTest declare Q_OBJECT in this source
// file.
QTEST_MAIN(MprisTest)
#include "mpristest.moc"
