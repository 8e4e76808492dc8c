#pragma once

#include <QObject>
#include <QString>

// The values the main window's pieces pass between them, under the names the system gives
// them. Nothing here is drawn: the panels show what they need of it.
class Form1Model : public QObject
{
    Q_OBJECT
    // The jukebox player's current file.
    Q_PROPERTY(QString SongTitle READ jukeboxFile WRITE setJukeboxFile NOTIFY jukeboxFileChanged)
    // The followers' time texts, "mm:ss" and "/mm:ss"; the marquee copies them to the strip.
    Q_PROPERTY(QString Label11 READ elapsedText WRITE setElapsedText NOTIFY elapsedTextChanged)
    Q_PROPERTY(QString Label10 READ totalTimeText WRITE setTotalTimeText NOTIFY totalTimeTextChanged)
    // The volume text, "70 %"; the marquee copies it to the strip.
    Q_PROPERTY(QString lblVolume READ volumeText WRITE setVolumeText NOTIFY volumeTextChanged)
    // The system-bitness text that the status refresh writes and the DJ panel shows.
    Q_PROPERTY(QString Label12 READ bitnessText WRITE setBitnessText NOTIFY bitnessTextChanged)
    // The audio-CD drive the CD device opens.
    Q_PROPERTY(QString Drive3 READ cdDrive WRITE setCdDrive NOTIFY cdDriveChanged)
    // How many pictures the album-art scan found.
    Q_PROPERTY(int Text21 READ albumArtCount WRITE setAlbumArtCount NOTIFY albumArtCountChanged)

public:
    using QObject::QObject;

    QString jukeboxFile() const { return jukeboxFile_; }
    void setJukeboxFile(const QString &text);
    QString elapsedText() const { return elapsedText_; }
    void setElapsedText(const QString &text);
    QString totalTimeText() const { return totalTimeText_; }
    void setTotalTimeText(const QString &text);
    QString volumeText() const { return volumeText_; }
    void setVolumeText(const QString &text);
    QString bitnessText() const { return bitnessText_; }
    void setBitnessText(const QString &text);
    QString cdDrive() const { return cdDrive_; }
    void setCdDrive(const QString &drive);
    int albumArtCount() const { return albumArtCount_; }
    void setAlbumArtCount(int count);

Q_SIGNALS:
    void jukeboxFileChanged(const QString &text);
    void elapsedTextChanged(const QString &text);
    void totalTimeTextChanged(const QString &text);
    void volumeTextChanged(const QString &text);
    void bitnessTextChanged(const QString &text);
    void cdDriveChanged(const QString &drive);
    void albumArtCountChanged(int count);

private:
    QString jukeboxFile_;
    QString elapsedText_ = QStringLiteral("00:00");
    QString totalTimeText_ = QStringLiteral("\\00:00");
    QString volumeText_;
    QString bitnessText_;
    QString cdDrive_;
    int albumArtCount_ = 0;
};
