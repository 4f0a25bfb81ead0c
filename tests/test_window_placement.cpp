// Window places where the window system neither reports nor takes them, as
// on Wayland: "Konec" writes what the settings file said, or the design place.
#include "WindowPlacement.h"

#include <QWidget>
#include <QtTest>
#include <optional>

using namespace dlazko;

using Coordinate = std::optional<int>;
Q_DECLARE_METATYPE(Coordinate)

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void unknownPositionsAreKeptAsRead_data();
    void unknownPositionsAreKeptAsRead();
};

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
