#pragma once

#include <QObject>
#include <QString>

// The values the main window's pieces pass between them, under the names the system gives
// them. Nothing here is drawn: the panels show what they need of it.
class Form1Model : public QObject
{
    Q_OBJECT
    // The jukebox player's current file.
    Q_PROPERTY(QString SongTitle READ songTitle WRITE setSongTitle NOTIFY songTitleChanged)
    // The followers' time texts, "mm:ss" and "/mm:ss"; the marquee copies them to the strip.
    Q_PROPERTY(QString Label11 READ label11 WRITE setLabel11 NOTIFY label11Changed)
    Q_PROPERTY(QString Label10 READ label10 WRITE setLabel10 NOTIFY label10Changed)
    // The volume text, "70 %"; the marquee copies it to the strip.
    Q_PROPERTY(QString lblVolume READ lblVolume WRITE setLblVolume NOTIFY lblVolumeChanged)
    // The system-bitness text that the status refresh writes and the DJ panel shows.
    Q_PROPERTY(QString Label12 READ label12 WRITE setLabel12 NOTIFY label12Changed)
    // The audio-CD drive the CD device opens.
    Q_PROPERTY(QString Drive3 READ drive3 WRITE setDrive3 NOTIFY drive3Changed)
    // How many pictures the album-art scan found.
    Q_PROPERTY(int Text21 READ text21 WRITE setText21 NOTIFY text21Changed)

public:
    using QObject::QObject;

    QString songTitle() const { return songTitle_; }
    void setSongTitle(const QString &text);
    QString label11() const { return label11_; }
    void setLabel11(const QString &text);
    QString label10() const { return label10_; }
    void setLabel10(const QString &text);
    QString lblVolume() const { return lblVolume_; }
    void setLblVolume(const QString &text);
    QString label12() const { return label12_; }
    void setLabel12(const QString &text);
    QString drive3() const { return drive3_; }
    void setDrive3(const QString &drive);
    int text21() const { return text21_; }
    void setText21(int count);

Q_SIGNALS:
    void songTitleChanged(const QString &text);
    void label11Changed(const QString &text);
    void label10Changed(const QString &text);
    void lblVolumeChanged(const QString &text);
    void label12Changed(const QString &text);
    void drive3Changed(const QString &drive);
    void text21Changed(int count);

private:
    QString songTitle_;
    QString label11_ = QStringLiteral("00:00");
    QString label10_ = QStringLiteral("\\00:00");
    QString lblVolume_;
    QString label12_;
    QString drive3_;
    int text21_ = 0;
};
