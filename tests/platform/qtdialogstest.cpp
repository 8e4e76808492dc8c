/*
 * Exercises the Qt-backed dialogs from the outside. Each test arms whenModal before it makes a
 * blocking QtDialogs call, and the queued callback then finds the modal window, reads what it
 * shows and answers it, so the call returns with the answer under test. Filter strings of
 * description|pattern pairs are checked for the Qt name filters they become. Message boxes are
 * checked for the title fallback and for the answer each button or Escape maps to. Save dialogs
 * are checked for the default extension, and the program's own open dialog for names that are not
 * UTF-8, typed names and folders.
 */
#include "platform/filenames.h"
#include "platform/openfiledialog.h"
#include "platform/qtdialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

// Registers the enums as metatypes so QTest data columns can hold them and QFETCH can read them
// back.
Q_DECLARE_METATYPE(Dialogs::Buttons)
Q_DECLARE_METATYPE(Dialogs::Answer)

namespace {

// Runs `act` on the modal dialog once it is up.
void whenModal(std::function<void(QWidget *)> act)
{
    // The single-shot timer only fires once an event loop runs, which is inside the dialog's own
    // exec, after the test has made its blocking call.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        // No modal is up yet, for instance while the dialog is still being built, so the callback
        // queues itself again. It polls once per loop pass until a modal appears and never gives
        // up on its own.
        if (!modal) {
            whenModal(act);
            return;
        }
        act(modal);
    });
}

} // namespace

class QtDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gives the message box its fallback title: the "ok, no title" row expects the application
    // name when the title is empty.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Vantrel")); }

    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");

        // An empty filter yields no filters at all. In the "several patterns" row, the patterns
        // split at semicolons, lose their blanks, and are joined with spaces inside one pair of
        // parentheses.
        QTest::newRow("none") << QString() << QStringList{};
        QTest::newRow("one pair") << QStringLiteral("Playlist|*.Vtrl")
                                  << QStringList{"Playlist (*.Vtrl)"};
        QTest::newRow("two pairs")
            << QStringLiteral("Playlist|*.Vtrl|All files|*.*")
            << QStringList{"Playlist (*.Vtrl)", "All files (*.*)"};
        QTest::newRow("several patterns")
            << QStringLiteral("Music|*.mp3;*.wav; *.mid")
            << QStringList{"Music (*.mp3 *.wav *.mid)"};
        // Patterns are appended only when the description does not already show them. "(*.Vtrl)"
        // is not doubled, while "(mp3)" differs from "(*.mp3)" and so gets them added.
        QTest::newRow("description already shows its patterns")
            << QStringLiteral("Playlist (*.Vtrl)|*.Vtrl") << QStringList{"Playlist (*.Vtrl)"};
        QTest::newRow("description shows something else")
            << QStringLiteral("Songs (mp3)|*.mp3") << QStringList{"Songs (mp3) (*.mp3)"};
        QTest::newRow("no description") << QStringLiteral("|*.mp3") << QStringList{"(*.mp3)"};
        // A pair whose pattern part is empty is dropped, and so is a last description that has no
        // patterns after it.
        QTest::newRow("pair without patterns dropped")
            << QStringLiteral("Nothing||Music|*.mp3") << QStringList{"Music (*.mp3)"};
        QTest::newRow("trailing description dropped")
            << QStringLiteral("Music|*.mp3|Dangling") << QStringList{"Music (*.mp3)"};
    }

    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(qtNameFilters(filter), expected);
    }

    void message_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<Dialogs::Buttons>("buttons");
        QTest::addColumn<int>("press"); // a QMessageBox::StandardButton, or 0 for Escape
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<Dialogs::Answer>("answer");

        // Escape yields the box's escape answer: Ok when Ok is the only button, No for Yes/No, and
        // Cancel for Ok/Cancel.
        QTest::newRow("ok, no title") << QString() << Dialogs::Buttons::Ok
                                      << int(QMessageBox::Ok) << QStringLiteral("Vantrel")
                                      << Dialogs::Answer::Ok;
        QTest::newRow("ok escaped") << QStringLiteral("Error") << Dialogs::Buttons::Ok << 0
                                    << QStringLiteral("Error") << Dialogs::Answer::Ok;
        QTest::newRow("yes") << QStringLiteral("Confirm") << Dialogs::Buttons::YesNo
                             << int(QMessageBox::Yes) << QStringLiteral("Confirm")
                             << Dialogs::Answer::Yes;
        QTest::newRow("no") << QStringLiteral("Confirm") << Dialogs::Buttons::YesNo
                            << int(QMessageBox::No) << QStringLiteral("Confirm")
                            << Dialogs::Answer::No;
        QTest::newRow("yes/no escaped") << QStringLiteral("Confirm") << Dialogs::Buttons::YesNo
                                        << 0 << QStringLiteral("Confirm") << Dialogs::Answer::No;
        QTest::newRow("cancel") << QStringLiteral("Q") << Dialogs::Buttons::OkCancel
                                << int(QMessageBox::Cancel) << QStringLiteral("Q")
                                << Dialogs::Answer::Cancel;
        QTest::newRow("ok/cancel escaped") << QStringLiteral("Q") << Dialogs::Buttons::OkCancel
                                           << 0 << QStringLiteral("Q")
                                           << Dialogs::Answer::Cancel;
    }

    void message()
    {
        QFETCH(QString, title);
        QFETCH(Dialogs::Buttons, buttons);
        QFETCH(int, press);
        QFETCH(QString, shownTitle);
        QFETCH(Dialogs::Answer, answer);

        QString seenTitle, seenText;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // Any other modal is closed so the blocking call cannot hang; the comparisons after it
            // then show the mismatch.
            if (!box) {
                modal->close();
                return;
            }
            seenTitle = box->windowTitle();
            seenText = box->text();
            if (press == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(press))->click();
        });
        QtDialogs dialogs;
        QCOMPARE(dialogs.message(QStringLiteral("Do you want to Time Travel ?"), title,
                                 Dialogs::Icon::Warning, buttons),
                 answer);
        // seenTitle and seenText are filled by the callback while message() is still blocking, so
        // they are read only after it returns.
        QCOMPARE(seenTitle, shownTitle);
        QCOMPARE(seenText, QStringLiteral("Do you want to Time Travel ?"));
    }

    void saveAddsTheDefaultExtension_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");

        // The typed name gets the default extension only when it has none. A leading dot on the
        // extension is not doubled, and an empty extension adds nothing.
        QTest::newRow("name without one") << "VTRL" << "party" << "party.VTRL";
        QTest::newRow("extension given with its dot") << ".VTRL" << "party" << "party.VTRL";
        QTest::newRow("name with its own") << "VTRL" << "party.txt" << "party.txt";
        QTest::newRow("no default extension") << "" << "party" << "party";
    }

    void saveAddsTheDefaultExtension()
    {
        QFETCH(QString, extension);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            // Types the name into the dialog's name field, found by its object name.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides it
        });
        QtDialogs dialogs;
        FileDialogRequest request;
        // The starting name places the dialog in the temporary folder, which is why the saved path
        // is expected there.
        request.fileName = dir.filePath(QStringLiteral("start"));
        request.filter = QStringLiteral("Playlist|*.Vtrl");
        request.defaultExtension = extension;
        QCOMPARE(dialogs.saveFile(request), dir.filePath(saved));
    }

    // Qt's own dialog leaves out a name that is not UTF-8; this one lists it readably, in
    // name order after the folders, and gives it back byte for byte.
    void openListsNamesThatAreNotUtf8()
    {
        QTemporaryDir dir;
        // Names are built as raw bytes and created with open(2), so they reach the file system
        // exactly as written and never pass through a QString.
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray latin = folder + "/Caf\xe9 Band - Ol\xe9 Song.mp3";
        // b9 and b10 check that numbers sort by value, and .hidden.mp3 checks that hidden files
        // are left out, as the expected list shows.
        for (const QByteArray &name : {latin, folder + "/b10.mp3", folder + "/b9.mp3", folder + "/.hidden.mp3"})
            QVERIFY(::close(::open(name.constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QStringList shown;
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<OpenFileDialog *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            QListWidget *list = dialog->entries();
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            // Selects the entry that is not UTF-8 by its readable start, then presses Return in
            // the name field to open it. If the entry is not listed exactly once, nothing is
            // selected.
            const QList<QListWidgetItem *> cafe = list->findItems(QStringLiteral("Café"), Qt::MatchStartsWith);
            if (cafe.size() == 1)
                list->setCurrentItem(cafe.first());
            QTest::keyClick(dialog->fileName(), Qt::Key_Return);
        });
        QtDialogs dialogs;
        FileDialogRequest request;
        request.folder = dir.path();
        const QString chosen = dialogs.openFile(request);
        ::unlink(latin.constData()); // a name the temporary folder's clean-up cannot spell
        // Folders come first, then files in natural order.
        QCOMPARE(shown, (QStringList{"sub", "b9.mp3", "b10.mp3", "Café Band - Olé Song.mp3"}));
        // Encoding the returned string must give back the very bytes that were created.
        QCOMPARE(FileNames::encode(chosen), latin);
    }

    // A name typed in is taken as it is, even one that does not exist (the deck lists take
    // such a name by its parts); a folder typed in is opened instead.
    void openTakesATypedName()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QString opened;
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<OpenFileDialog *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            // Typing a folder name and pressing Return moves into that folder instead of
            // finishing, and `opened` records the move. The second Return then accepts a name that
            // does not exist, resolved against the new folder.
            dialog->fileName()->setText(QStringLiteral("sub"));
            QTest::keyClick(dialog->fileName(), Qt::Key_Return);
            opened = dialog->folder();
            dialog->fileName()->setText(QStringLiteral("Typed - In.ogg"));
            QTest::keyClick(dialog->fileName(), Qt::Key_Return);
        });
        QtDialogs dialogs;
        FileDialogRequest request;
        request.folder = dir.path();
        QCOMPARE(dialogs.openFile(request), dir.filePath(QStringLiteral("sub/Typed - In.ogg")));
        QCOMPARE(opened, dir.filePath(QStringLiteral("sub")));
    }

    void cancelledSaveGivesNothing()
    {
        // Escape dismisses whatever modal comes up. The default request sets no folder or filter,
        // and a cancelled save returns an empty string.
        whenModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QtDialogs dialogs;
        QCOMPARE(dialogs.saveFile(FileDialogRequest{}), QString());
    }
};

QTEST_MAIN(QtDialogsTest)
#include "qtdialogstest.moc"
