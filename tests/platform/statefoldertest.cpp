#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Where the playlist is kept decides whether a clean build or a reinstall loses it.
class StateFolderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namedProgramFolderKeepsItsState();
    void buildTreeKeepsStateInTheUsersFolder();
};

void StateFolderTest::namedProgramFolderKeepsItsState()
{
    QTemporaryDir home;
    qputenv("VANTREL_HOME", home.path().toUtf8());
    QCOMPARE(ProgramFolder::stateFolder(), QDir::cleanPath(home.path()));
}

void StateFolderTest::buildTreeKeepsStateInTheUsersFolder()
{
    QTemporaryDir state;
    qunsetenv("VANTREL_HOME");
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    // This test runs from the build tree, whose folder is writable: still not used.
    QVERIFY(QFileInfo(QCoreApplication::applicationDirPath()).isWritable());
    QCOMPARE(ProgramFolder::stateFolder(), state.path() + QStringLiteral("/vantrel"));
    QVERIFY(QFileInfo(state.path() + QStringLiteral("/vantrel")).isDir());
}

QTEST_GUILESS_MAIN(StateFolderTest)
#include "statefoldertest.moc"
