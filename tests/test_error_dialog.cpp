// The error dialog: its text and its look.
#include "ErrorDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace dlazko;

class ErrorDialogTest : public QObject {
    Q_OBJECT
private slots:
    void textGetsFullStop_data();
    void textGetsFullStop();
    void isCaptionedWithTitle();
};

void ErrorDialogTest::textGetsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("word") << "File access denied" << "File access denied.";
    QTest::newRow("parenthesis") << "Unknown picture file extension (.xyz)" << "Unknown picture file extension (.xyz)";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("digit") << "Error 5" << "Error 5.";
    QTest::newRow("empty") << "" << "";
}

void ErrorDialogTest::textGetsFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorDialogText(message), shown);
}

void ErrorDialogTest::isCaptionedWithTitle()
{
    setErrorSink({});
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    showError(QStringLiteral("Disk full"));
    QCOMPARE(caption, QStringLiteral("Dlazko 3x3 for Windows 95"));
    QCOMPARE(text, QStringLiteral("Disk full."));
    QCOMPARE(icon, QMessageBox::Critical);
}

QTEST_MAIN(ErrorDialogTest)
#include "test_error_dialog.moc"
