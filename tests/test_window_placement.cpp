// Window places: on a screen too small for a window at its design place,
// where nothing was read, and where the window system neither reports nor
// takes them, as on Wayland: "Konec" writes what the settings file said, or
// the design place.
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>
#include <optional>

using namespace dlazko;

using Coordinate = std::optional<int>;
Q_DECLARE_METATYPE(Coordinate)

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void designPlaceMovesTheLeastToFit_data();
    void designPlaceMovesTheLeastToFit();
    void windowsNotPlacedKeepWhole();
    void unknownPositionsAreKeptAsRead_data();
    void unknownPositionsAreKeptAsRead();
};

void TestWindowPlacement::initTestCase()
{
    // A 1280 x 1024 screen at twice the scale (see CMakeLists.txt): 640 x 512
    // window pixels.
    QCOMPARE(QGuiApplication::screens().size(), 1);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 640, 512));
}

// A window not yet shown has no frame: 4 pixels each side and a title bar of
// 20 are kept free for it, so a window takes 8 more pixels across and 28 more
// down than its own size. A place read later stands as read.
void TestWindowPlacement::designPlaceMovesTheLeastToFit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("designPlace");
    QTest::addColumn<QPoint>("firstPlace");
    QTest::addColumn<Coordinate>("left");
    QTest::addColumn<Coordinate>("top");
    QTest::addColumn<QPoint>("placeRead");

    const QSize preview(150, 155);
    const QSize main(514, 347);
    QTest::newRow("the preview fits") << preview << QPoint(197, 208) << QPoint(197, 208) << Coordinate()
                                      << Coordinate() << QPoint(197, 208);
    QTest::newRow("the main window runs off the right") << main << QPoint(345, 128) << QPoint(118, 128)
                                                        << Coordinate() << Coordinate() << QPoint(118, 128);
    QTest::newRow("fits to the last pixel") << main << QPoint(118, 137) << QPoint(118, 137) << Coordinate()
                                            << Coordinate() << QPoint(118, 137);
    QTest::newRow("runs off the bottom") << preview << QPoint(197, 400) << QPoint(197, 329) << Coordinate()
                                         << Coordinate() << QPoint(197, 329);
    QTest::newRow("runs off the right and the bottom") << preview << QPoint(600, 500) << QPoint(482, 329)
                                                       << Coordinate() << Coordinate() << QPoint(482, 329);
    QTest::newRow("starts left of and above the screen") << preview << QPoint(-30, -5) << QPoint(0, 0)
                                                         << Coordinate() << Coordinate() << QPoint(0, 0);
    QTest::newRow("wider than the screen shows its left side") << QSize(700, 100) << QPoint(50, 40) << QPoint(0, 40)
                                                               << Coordinate() << Coordinate() << QPoint(0, 40);
    QTest::newRow("taller than the screen shows its top") << QSize(100, 600) << QPoint(50, 40) << QPoint(50, 0)
                                                          << Coordinate() << Coordinate() << QPoint(50, 0);
    QTest::newRow("read: the design place, not whole on the screen")
        << main << QPoint(345, 128) << QPoint(118, 128) << Coordinate(345) << Coordinate(128) << QPoint(345, 128);
    QTest::newRow("read: partly off the screen") << main << QPoint(345, 128) << QPoint(118, 128) << Coordinate(-100)
                                                 << Coordinate(400) << QPoint(-100, 400);
    QTest::newRow("read: only the top edge") << main << QPoint(345, 128) << QPoint(118, 128) << Coordinate()
                                             << Coordinate(300) << QPoint(118, 300);
    // No piece of the title bar on the screen: where a first run puts it.
    QTest::newRow("read: out of reach") << main << QPoint(345, 128) << QPoint(118, 128) << Coordinate(5000)
                                        << Coordinate(128) << QPoint(118, 128);
}

void TestWindowPlacement::designPlaceMovesTheLeastToFit()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, designPlace);
    QFETCH(QPoint, firstPlace);
    QFETCH(Coordinate, left);
    QFETCH(Coordinate, top);
    QFETCH(QPoint, placeRead);

    QWidget window;
    window.resize(size);
    window.move(designPlace);
    WindowPlacer placer(window, designPlace, true);
    QCOMPARE(window.pos(), firstPlace);
    QCOMPARE(placer.current(), firstPlace);

    placer.place(left, top);
    QCOMPARE(window.pos(), placeRead);
    QCOMPARE(placer.current(), placeRead);
}

// The setup and instructions windows, at their design places and sizes.
void TestWindowPlacement::windowsNotPlacedKeepWhole()
{
    QWidget setup;
    setup.resize(260, 216);
    setup.move(219, 290);
    keepWhole(setup);
    QCOMPARE(setup.pos(), QPoint(219, 268));

    QWidget instructions;
    instructions.resize(475, 306);
    instructions.move(201, 123);
    keepWhole(instructions);
    QCOMPARE(instructions.pos(), QPoint(157, 123));
}

void TestWindowPlacement::unknownPositionsAreKeptAsRead_data()
{
    QTest::addColumn<Coordinate>("left");
    QTest::addColumn<Coordinate>("top");
    QTest::addColumn<QPoint>("written");

    QTest::newRow("nothing read") << Coordinate() << Coordinate() << QPoint(197, 208);
    QTest::newRow("both read") << Coordinate(640) << Coordinate(12) << QPoint(640, 12);
    QTest::newRow("only the left edge read") << Coordinate(-20) << Coordinate() << QPoint(-20, 208);
    QTest::newRow("only the top edge read") << Coordinate() << Coordinate(0) << QPoint(197, 0);
    // The compositor places the window wherever the file says: no place is
    // out of reach, so none gives way to the design place.
    QTest::newRow("far off every screen") << Coordinate(-5000) << Coordinate(99999) << QPoint(-5000, 99999);
    QTest::newRow("ends of the 32-bit range") << Coordinate(2147483647) << Coordinate(-2147483647 - 1)
                                              << QPoint(2147483647, -2147483647 - 1);
}

void TestWindowPlacement::unknownPositionsAreKeptAsRead()
{
    QFETCH(Coordinate, left);
    QFETCH(Coordinate, top);
    QFETCH(QPoint, written);

    QWidget window;
    window.move(3, 4);
    WindowPlacer placer(window, QPoint(197, 208), false);
    QCOMPARE(placer.current(), QPoint(197, 208));

    placer.place(left, top);
    QCOMPARE(placer.current(), written);
    // What the window itself says is left alone: the window system ignores it.
    QCOMPARE(window.pos(), QPoint(3, 4));

    // A start-up that runs again reads the file again; a line it lacks
    // keeps the place the first reading gave.
    placer.place(Coordinate(), Coordinate());
    QCOMPARE(placer.current(), written);
}

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
