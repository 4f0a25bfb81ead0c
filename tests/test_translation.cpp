// Qt's own dialogs speak Czech once the game has loaded Qt's Czech texts,
// whatever the system's language.
#include "Translation.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

// Loads the Czech texts once, then builds real Qt dialogs and compares the words their widgets
// hold with the expected Czech ones. Qt Test runs initTestCase before the other slots, and they
// rely on the translation it leaves installed in the application.
class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void colourDialogTitle();
    void fileDialogLabelsAndButtons();
};

void TestTranslation::initTestCase()
{
    // An English system: the Czech texts must come from the game's own choice.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A failure here makes Qt Test skip the remaining slots, so they never run against
    // untranslated dialogs.
    QVERIFY(dlazko::installCzechQtTranslation(*QCoreApplication::instance()));
}

void TestTranslation::colourDialogTitle()
{
    QColorDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vybrat barvu"));
}

void TestTranslation::fileDialogLabelsAndButtons()
{
    QFileDialog dialog;
    // A native dialog would leave no Qt child widgets to search for texts.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("Hledat v:")), qPrintable(labels.join(u'|')));
    // text() keeps the ampersand that marks the shortcut letter, so the expected string needs it
    // too.
    QVERIFY2(labels.contains(QStringLiteral("Název &souboru:")), qPrintable(labels.join(u'|')));
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        buttons << button->text();
    QVERIFY2(buttons.contains(QStringLiteral("Zrušit")), qPrintable(buttons.join(u'|')));
    // Catches an English button left beside the Czech one.
    QVERIFY2(!buttons.contains(QStringLiteral("Cancel")), qPrintable(buttons.join(u'|')));
}

QTEST_MAIN(TestTranslation)
#include "test_translation.moc"
