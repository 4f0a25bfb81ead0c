// Picture files by extension, and the real picture and colour dialogs.
#include "Choosers.h"
#include "Failure.h"
#include "Picture.h"
#include "TestFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace dlazko;

namespace {

QImage solidImage(const QColor& color, int side = 32)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 1 x 1 GIF whose one pixel is red (Qt reads GIF but cannot write it).
QByteArray redGif()
{
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b,
    };
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The start of a JPEG file followed by rubbish.
QByteArray damagedJpeg()
{
    return encoded(solidImage(Qt::red), "JPEG").left(40) + QByteArray(300, '\x5a');
}

// Runs `answer` on the modal dialog opened next, once it is up; a dialog
// that a failed check left open is closed so the test goes on.
void answerModal(const std::function<void(QWidget*)>& answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        answer(modal);
        if (modal->isVisible())
            modal->close();
    });
}

}  // namespace

class TestPicture : public QObject {
    Q_OBJECT

private slots:
    void loadsByExtension_data();
    void loadsByExtension();
    void refusesWhatItCannotLoad_data();
    void refusesWhatItCannotLoad();
    void pictureDialogPreviewsAndReturnsThePath();
    void pictureDialogFiltersMatchBothCases();
    void pictureDialogCancelKeepsTheName();
    void colorDialogOpensOnTheGivenColour();
    void builtInPictureShowsTheGapOnBlack();
};

void TestPicture::loadsByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QColor>("color");

    const QImage green = solidImage(Qt::green);
    QTest::newRow("bmp") << "a.bmp" << encoded(green, "BMP") << QColor(Qt::green);
    QTest::newRow("BMP in capitals") << "A.BMP" << encoded(green, "BMP") << QColor(Qt::green);
    QTest::newRow("png") << "a.png" << encoded(green, "PNG") << QColor(Qt::green);
    QTest::newRow("Png mixed case") << "a.Png" << encoded(green, "PNG") << QColor(Qt::green);
    QTest::newRow("ico") << "a.ico" << encoded(green, "ICO") << QColor(Qt::green);
    QTest::newRow("gif") << "a.gif" << redGif() << QColor(Qt::red);
    QTest::newRow("GIF in capitals") << "A.GIF" << redGif() << QColor(Qt::red);
    // JPEG is lossy: a plain white survives exactly.
    QTest::newRow("jpg") << "a.jpg" << encoded(solidImage(Qt::white), "JPEG") << QColor(Qt::white);
    QTest::newRow("JPEG in capitals") << "a.JPEG" << encoded(solidImage(Qt::white), "JPEG") << QColor(Qt::white);
    QTest::newRow("several dots") << "my.holiday.jpeg" << encoded(solidImage(Qt::white), "JPEG")
                                  << QColor(Qt::white);
}

void TestPicture::loadsByExtension()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, color);
    QTemporaryDir dir;
    testing::writeFile(dir.filePath(name), bytes);

    const QImage picture = loadPictureFile(dir.filePath(name));
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.pixelColor(0, 0), color);
}

void TestPicture::refusesWhatItCannotLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // null: no file at all
    QTest::addColumn<QString>("message");    // %1: the full path

    const QByteArray bmp = encoded(solidImage(Qt::green), "BMP");
    QTest::newRow("unknown extension") << "a.tif" << bmp << "Unknown picture file extension (.tif)";
    QTest::newRow("extension kept as written") << "a.TiFF" << bmp << "Unknown picture file extension (.TiFF)";
    QTest::newRow("no extension") << "TOLVAN" << bmp << "Unknown picture file extension (.)";
    QTest::newRow("name ending in a dot") << "a." << bmp << "Unknown picture file extension (.)";
    QTest::newRow("unknown extension of a missing file") << "gone.txt" << QByteArray()
                                                          << "Unknown picture file extension (.txt)";
    QTest::newRow("missing file") << "gone.bmp" << QByteArray() << "Cannot open file %1";
    QTest::newRow("damaged JPEG") << "a.jpg" << damagedJpeg() << "Unable to read image data";
    QTest::newRow("empty bitmap") << "a.bmp" << QByteArray("") << "Unable to read image data";
    // The extension alone picks the decoder: a PNG named .bmp is no bitmap.
    QTest::newRow("PNG content named .bmp") << "a.bmp" << encoded(solidImage(Qt::green), "PNG")
                                            << "Unable to read image data";
}

void TestPicture::refusesWhatItCannotLoad()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!bytes.isNull())
        testing::writeFile(path, bytes);

    try {
        loadPictureFile(path);
        QFAIL("the picture loaded");
    } catch (const Failure& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    }
}

void TestPicture::pictureDialogPreviewsAndReturnsThePath()
{
    QTemporaryDir dir;
    const QString offered = dir.filePath(QStringLiteral("old.png"));
    const QString picture = dir.filePath(QStringLiteral("cat.bmp"));
    const QString text = dir.filePath(QStringLiteral("notes.bmp"));
    QVERIFY(solidImage(Qt::green, 300).save(offered));
    QVERIFY(solidImage(Qt::blue, 300).save(picture));
    testing::writeFile(text, "not a picture");

    auto previewColour = [](const QLabel* preview) {
        const QImage shown = preview->pixmap().toImage();
        return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    QList<QColor> previewed;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        auto* preview = dialog->findChild<QLabel*>(QStringLiteral("preview"));
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        previewed.append(previewColour(preview));
        emit dialog->currentChanged(picture);
        previewed.append(previewColour(preview));
        emit dialog->currentChanged(text);
        previewed.append(previewColour(preview));
        dialog->selectFile(picture);
        static_cast<QDialog*>(dialog)->accept();
    });

    QString fileName = offered;
    QVERIFY(runPictureOpenDialog(nullptr, fileName));
    // The offered file, then the selected one, then nothing for a file that is no picture.
    QCOMPARE(previewed, (QList<QColor>{Qt::green, Qt::blue, QColor()}));
    QCOMPARE(fileName, picture);
}

void TestPicture::pictureDialogFiltersMatchBothCases()
{
    QTemporaryDir dir;
    for (const char* name : {"UPPER.BMP", "lower.bmp", "photo.jpg", "PHOTO2.JPG", "notes.txt"})
        testing::writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    const QList<std::pair<QString, QStringList>> expected{
        {QStringLiteral("Obrázkové soubory (*.BMP *.bmp)"), {"UPPER.BMP", "lower.bmp"}},
        {QStringLiteral("Jpeg obrázky (*.JPG *.jpg)"), {"PHOTO2.JPG", "photo.jpg"}},
        {QStringLiteral("Všechny soubory (*)"), {"PHOTO2.JPG", "UPPER.BMP", "lower.bmp", "notes.txt", "photo.jpg"}},
    };

    int checked = 0;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters().size(), expected.size());
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        QVERIFY(list);
        auto names = [list] {
            QStringList names;
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names.append(list->model()->index(row, 0, root).data().toString());
            names.sort();
            return names;
        };
        // The folder is read and filtered in the background.
        for (const auto& [filter, files] : expected) {
            dialog->selectNameFilter(filter);
            QCOMPARE(dialog->selectedNameFilter(), filter);
            QTRY_COMPARE_WITH_TIMEOUT(names(), files, 5000);
            ++checked;
        }
        dialog->reject();
    });

    QString fileName = dir.filePath(QStringLiteral("lower.bmp"));
    QVERIFY(!runPictureOpenDialog(nullptr, fileName));
    QCOMPARE(checked, expected.size());
}

void TestPicture::pictureDialogCancelKeepsTheName()
{
    answerModal([](QWidget* modal) { modal->close(); });
    QString fileName = QStringLiteral("/nowhere/cat.bmp");
    QVERIFY(!runPictureOpenDialog(nullptr, fileName));
    QCOMPARE(fileName, QStringLiteral("/nowhere/cat.bmp"));
}

void TestPicture::colorDialogOpensOnTheGivenColour()
{
    QColor opened;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY(dialog);
        opened = dialog->currentColor();
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    QColor color(Qt::red);
    QVERIFY(runColourDialog(nullptr, color));
    QCOMPARE(opened, QColor(Qt::red));
    QCOMPARE(color, QColor(10, 20, 30));

    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY(dialog);
        dialog->setCurrentColor(Qt::yellow);
        dialog->reject();
    });
    QVERIFY(!runColourDialog(nullptr, color));
    QCOMPARE(color, QColor(10, 20, 30));
}

// On the default black background a shuffled board must show exactly one
// black cell, the gap, and seams between the tiles: so no tile may be dark
// along any of its four edges, where it meets a seam or the gap (a detail
// such as an eye may cross an edge).
void TestPicture::builtInPictureShowsTheGapOnBlack()
{
    const QImage picture = QImage(QStringLiteral(":/assets/builtin.bmp")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(300, 300));
    const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 40 ? 1 : 0; };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int left = 100 * col, top = 100 * row;
            int darkest = 0;  // dark pixels on the darkest of the four edges, of 100
            for (const auto& edge : {QPoint(0, 0), QPoint(0, 99), QPoint(99, 0)}) {
                int alongX = 0, alongY = 0;
                for (int i = 0; i < 100; ++i) {
                    alongX += dark(left + i, top + edge.y());
                    alongY += dark(left + edge.x(), top + i);
                }
                darkest = std::max({darkest, alongX, alongY});
            }
            QVERIFY2(darkest <= 10, qPrintable(QStringLiteral("tile at column %1, row %2: %3 of 100 pixels dark along an edge")
                                                   .arg(col + 1).arg(row + 1).arg(darkest)));
        }
    }
}

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
