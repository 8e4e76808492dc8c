/*
 * Makes media files for tests. WAV and MIDI files are built byte by byte. Other formats come from
 * a GStreamer pipeline description with a filesink named "out", which is run until end of stream.
 * encodeLowRateMp3 runs an encoder pipeline and then puts a hand-built Info frame in front of its
 * output. captureSink and readCapture form a pair: the first gives a sink that writes raw S16LE
 * stereo at 44.1 kHz, and the second reads that file back at 4 bytes a frame for its length and
 * peaks.
 */
#include "testmedia.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gst/gst.h>

namespace TestMedia {

namespace {

constexpr int kRate = 44100; // Hz

enum class Endian { Little, Big };

// Appends `value` in the byte order the file format wants: RIFF is little-endian, MIDI big.
template <typename T>
void append(QByteArray &out, T value, Endian order)
{
    char bytes[sizeof(T)];
    if (order == Endian::Little)
        qToLittleEndian(value, bytes);
    else
        qToBigEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

void appendLe16(QByteArray &out, quint16 value) { append(out, value, Endian::Little); }
void appendLe32(QByteArray &out, quint32 value) { append(out, value, Endian::Little); }
void appendBe16(QByteArray &out, quint16 value) { append(out, value, Endian::Big); }
void appendBe32(QByteArray &out, quint32 value) { append(out, value, Endian::Big); }

// MIDI's variable-length quantity: seven bits a byte, high bit set on all but the last.
void appendVarLen(QByteArray &out, quint32 value)
{
    // Bytes are built from the low end and prepended, so only the last byte has its high bit
    // clear; 240 gives 0x81 0x70, and 0 gives the single byte 0x00.
    QByteArray bytes(1, char(value & 0x7f));
    while ((value >>= 7) != 0)
        bytes.prepend(char((value & 0x7f) | 0x80));
    out.append(bytes);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // flush() is checked too, so data left buffered that cannot be written out also makes the call
    // fail.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size() && file.flush();
}

// Runs a pipeline with a filesink named "out" to its end.
bool runToEnd(const QString &description, const QString &path)
{
    // GStreamer is set up on first use, so tests need no setup of their own.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    // gst_parse_launch can set an error and still return a pipeline, which is released before
    // giving up.
    if (error) {
        qWarning("test media pipeline: %s", error->message);
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    // The output path is set on this element by name, so each description must contain a filesink
    // named out, or the run fails here.
    GstElement *out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    if (!out) {
        gst_object_unref(pipeline);
        return false;
    }
    g_object_set(out, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(out);

    bool ok = gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    if (ok) {
        GstBus *bus = gst_element_get_bus(pipeline);
        // Waits at most 60 s for end of stream or an error. A timeout gives no message and counts
        // as a failure, just like an error.
        GstMessage *message = gst_bus_timed_pop_filtered(
            bus, 60 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        if (message && !ok) {
            GError *failure = nullptr;
            gst_message_parse_error(message, &failure, nullptr);
            qWarning("test media pipeline: %s", failure ? failure->message : "?");
            g_clear_error(&failure);
        }
        if (message)
            gst_message_unref(message);
        gst_object_unref(bus);
    }
    // Whether or not starting succeeded, the pipeline is brought to NULL before it is released.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

} // namespace

QString suffix(Format format)
{
    switch (format) {
    case Format::Wav: return QStringLiteral("wav");
    case Format::Mp3: return QStringLiteral("mp3");
    case Format::Wma: return QStringLiteral("wma");
    case Format::Avi: return QStringLiteral("avi");
    case Format::Wmv: return QStringLiteral("wmv");
    case Format::Mpeg: return QStringLiteral("mpg");
    case Format::Midi: return QStringLiteral("mid");
    case Format::Flac: return QStringLiteral("flac");
    case Format::Ogg: return QStringLiteral("ogg");
    case Format::M4a: return QStringLiteral("m4a");
    }
    // Reached only for a value outside the enumeration, which gets an empty suffix.
    return {};
}

bool writeWav(const QString &path, double seconds, double freqHz, int channels)
{
    // For example, 1.5 s gives 66150 frames, and in stereo 264600 data bytes.
    const quint32 frames = quint32(std::lround(seconds * kRate));
    const quint32 dataBytes = frames * quint32(channels) * 2;
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF");
    // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus
    // the samples.
    appendLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    appendLe32(out, 16);
    appendLe16(out, 1); // PCM
    appendLe16(out, quint16(channels));
    appendLe32(out, kRate);
    // Byte rate and block align follow from 16-bit samples; for stereo that is 176400 bytes a
    // second and 4 bytes a frame.
    appendLe32(out, quint32(kRate * channels * 2));
    appendLe16(out, quint16(channels * 2));
    appendLe16(out, 16);
    out.append("data");
    appendLe32(out, dataBytes);
    // Written in place: a sample at a time through append() took most of a second for 30 s
    // under the sanitizers, and many tests write several such files.
    const qsizetype header = out.size();
    out.resize(header + qsizetype(dataBytes));
    char *at = out.data() + header;
    for (quint32 i = 0; i < frames; ++i) {
        // Every channel of a frame gets the same sample, and `at` moves on 2 bytes per channel.
        const auto sample = qint16(std::lround(16384 * std::sin(2 * M_PI * freqHz * i / kRate)));
        for (int c = 0; c < channels; ++c, at += 2)
            qToLittleEndian<qint16>(sample, at);
    }
    return writeFile(path, out);
}

bool writeMidi(const QString &path, double seconds)
{
    constexpr int kDivision = 480;       // ticks per quarter note
    constexpr int kNoteTicks = 240;      // a quarter second at 120 beats a minute
    constexpr quint8 kNotes[] = {60, 64, 67, 72};
    // One note per quarter second, and at least one note; 1.5 s gives 6 notes, cycling through the
    // four pitches.
    const long count = std::max(1L, std::lround(seconds * 4));

    QByteArray track;
    appendVarLen(track, 0);
    track.append("\xff\x51\x03\x07\xa1\x20", 6); // tempo: 500000 microseconds a beat
    appendVarLen(track, 0);
    track.append("\xc0\x00", 2); // channel 1: acoustic grand piano
    // Each note starts as the last one ends: note-on at delta 0, then note-off 240 ticks later,
    // which is half of the 480-tick beat.
    for (long i = 0; i < count; ++i) {
        const char note = char(kNotes[i % 4]);
        appendVarLen(track, 0);
        track.append('\x90').append(note).append('\x7f');
        appendVarLen(track, kNoteTicks);
        track.append('\x80').append(note).append('\x00');
    }
    appendVarLen(track, 0);
    track.append("\xff\x2f\x00", 3); // end of track

    QByteArray out("MThd");
    appendBe32(out, 6);
    appendBe16(out, 0); // format 0: one track
    appendBe16(out, 1);
    appendBe16(out, kDivision);
    out.append("MTrk");
    // The chunk length counts only the track bytes, which are known once the track is built; that
    // is why the track is assembled before the header.
    appendBe32(out, quint32(track.size()));
    out.append(track);
    return writeFile(path, out);
}

bool encodeLowRateMp3(const QString &path, double seconds, double freqHz)
{
    // 240 samples a buffer at 24000 Hz is 10 ms, so seconds × 100 buffers give the length; 1.5 s
    // gives 150 buffers.
    const QString description = QStringLiteral("audiotestsrc volume=0.5 freq=%1 num-buffers=%2 samplesperbuffer=240 "
                                               "! audio/x-raw,rate=24000,channels=2 ! lamemp3enc target=bitrate "
                                               "bitrate=64 cbr=true ! filesink name=out")
                                    .arg(freqHz)
                                    .arg(std::lround(seconds * 100));
    if (!runToEnd(description, path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray frames = file.readAll();
    file.close();
    // The output must start with a frame header, because its first 4 bytes become the Info frame's
    // header.
    if (frames.size() < 4 || quint8(frames[0]) != 0xff)
        return false;
    // One frame of the stream's own header, without padding: 72 * 64000 / 24000 bytes.
    QByteArray info(192, '\0');
    info.replace(0, 4, frames.left(4));
    // Clears the padding bit in the copied header, so the Info frame is exactly 192 bytes like the
    // audio frames.
    info[2] = char(info[2] & ~0x02);
    constexpr int kInfo = 4 + 17; // after the MPEG-2 stereo side information
    info.replace(kInfo, 4, "Info");
    info[kInfo + 7] = 1; // flags: the frame count follows
    // With a constant bitrate, every audio frame here is 192 bytes, so the file size divided by
    // 192 gives the frame count.
    qToBigEndian<quint32>(quint32(frames.size() / 192), info.data() + kInfo + 8);
    constexpr int kTag = kInfo + 12;
    info.replace(kTag, 9, "LAME3.100");
    constexpr int kDelay = 576, kPadding = 1000;
    // Delay and padding take 12 bits each across three bytes: 576 and 1000 give 36, 3 and 232.
    info[kTag + 21] = char(kDelay >> 4);
    info[kTag + 22] = char(((kDelay & 0xf) << 4) | (kPadding >> 8));
    info[kTag + 23] = char(kPadding & 0xff);
    // Put in front of the encoder's output, so the Info frame becomes the file's first frame.
    return writeFile(path, info + frames);
}

bool encode(const QString &path, Format format, double seconds, double freqHz)
{
    // Ten-millisecond buffers so the length comes out to the hundredth.
    const QString tone = QStringLiteral("audiotestsrc volume=0.5 freq=%1 samplesperbuffer=441 "
                                        "num-buffers=%2 ! audio/x-raw,rate=44100,channels=2 "
                                        "! audioconvert")
                             .arg(freqHz)
                             .arg(std::lround(seconds * 100));
    // The picture count is seconds × fps, so pictures and sound end together; 1.5 s at 10 fps
    // gives 15 pictures.
    const auto pictures = [seconds](int fps, const char *caps) {
        return QStringLiteral("videotestsrc num-buffers=%1 ! video/x-raw,%2,framerate=%3/1")
            .arg(std::lround(seconds * fps))
            .arg(QLatin1String(caps))
            .arg(fps);
    };
    QString description;
    switch (format) {
    // Wav and Midi need no pipeline and return at once.
    case Format::Wav:
        return writeWav(path, seconds, freqHz);
    case Format::Midi:
        return writeMidi(path, seconds);
    case Format::Mp3:
        description = tone + QStringLiteral(" ! lamemp3enc ! filesink name=out");
        break;
    case Format::Wma:
        description = tone + QStringLiteral(" ! avenc_wmav2 ! asfmux ! filesink name=out");
        break;
    case Format::Avi:
        // Muxed formats name the muxer first, then feed it a picture branch and the tone branch
        // through mux.
        description = QStringLiteral("avimux name=mux ! filesink name=out ")
                      + pictures(10, "width=160,height=120") + QStringLiteral(" ! jpegenc ! mux. ")
                      + tone + QStringLiteral(" ! lamemp3enc ! mpegaudioparse ! mux.");
        break;
    case Format::Wmv:
        description = QStringLiteral("asfmux name=mux ! filesink name=out ")
                      + pictures(10, "width=160,height=120") + QStringLiteral(" ! avenc_wmv2 ! mux. ")
                      + tone + QStringLiteral(" ! avenc_wmav2 ! mux.");
        break;
    case Format::Flac:
        description = tone + QStringLiteral(" ! flacenc ! filesink name=out");
        break;
    case Format::Ogg:
        description = tone + QStringLiteral(" ! vorbisenc ! oggmux ! filesink name=out");
        break;
    case Format::M4a:
        description = tone + QStringLiteral(" ! avenc_aac ! mp4mux ! filesink name=out");
        break;
    case Format::Mpeg:
        // GStreamer's own program-stream muxer drops the last part of a second; libav's does not.
        description = QStringLiteral("avmux_mpeg name=mux ! filesink name=out ")
                      + pictures(25, "width=176,height=144")
                      + QStringLiteral(" ! mpeg2enc format=0 ! mux. ") + tone
                      + QStringLiteral(" ! avenc_mp2 ! mpegaudioparse ! mux.");
        break;
    }
    return runToEnd(description, path);
}

QString captureSink(const QString &rawPath, Pace pace)
{
    // With sync=true the filesink waits on the pipeline clock like a sound card; with false it
    // writes buffers as soon as they arrive. The path is placed inside double quotes in the
    // description.
    return QStringLiteral("audioconvert ! audioresample ! audio/x-raw,format=S16LE,channels=2,"
                          "rate=44100 ! filesink sync=%1 location=\"%2\"")
        .arg(pace == Pace::RealTime ? QStringLiteral("true") : QStringLiteral("false"), rawPath);
}

Capture readCapture(const QString &rawPath, double fromSeconds, double toSeconds)
{
    Capture capture;
    QFile file(rawPath);
    if (!file.open(QIODevice::ReadOnly))
        return capture;
    // Each frame is 4 bytes, two little-endian 16-bit samples; a start of 1.0 s seeks to frame
    // 44100, which is byte 176400.
    const qint64 first = std::max<qint64>(0, std::llround(fromSeconds * kRate));
    if (!file.seek(first * 4))
        return capture;
    qint64 frames = (file.size() / 4) - first;
    if (toSeconds >= 0)
        frames = std::min(frames, std::llround(toSeconds * kRate) - first);
    // A reversed range, or a start at or past the end, gives an empty capture.
    if (frames <= 0)
        return capture;
    const QByteArray bytes = file.read(frames * 4);
    capture.frames = bytes.size() / 4;
    const auto *samples = reinterpret_cast<const uchar *>(bytes.constData());
    for (qint64 i = 0; i < capture.frames; ++i) {
        // The sample is widened to int before qAbs, so -32768 gives 32768 without overflow.
        const int left = qAbs(int(qFromLittleEndian<qint16>(samples + 4 * i)));
        const int right = qAbs(int(qFromLittleEndian<qint16>(samples + 4 * i + 2)));
        capture.peakLeft = qMax(capture.peakLeft, left);
        capture.peakRight = qMax(capture.peakRight, right);
    }
    return capture;
}

} // namespace TestMedia
