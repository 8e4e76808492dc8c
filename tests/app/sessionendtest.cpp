#include "app/sessionend.h"

#include <QTest>
#include <csignal>

class SessionEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signalsReachTheUiThread_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalsReachTheUiThread()
    {
        QFETCH(int, signal);
        int ended = 0;
        SessionEnd end([&ended] { ++ended; });
        std::raise(signal);
        QTRY_COMPARE(ended, 1);
    }
};

QTEST_GUILESS_MAIN(SessionEndTest)
#include "sessionendtest.moc"
