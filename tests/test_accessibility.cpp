// What a screen reader learns of the windows through Qt's accessibility
// interfaces: names, roles, actions and the events that announce changes.
#include "Choosers.h"
#include "Solver.h"
#include "WindowsFixture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <unistd.h>

using namespace dlazko;

namespace {
// An event as a screen reader would have met it: its type, the object, the
// object's accessible name at that moment and, for a change of text, the
// text taken out and put in ("old->new").
struct SeenEvent {
    QAccessible::Event type;
    QObject* object;
    QString name;
    QString textChange;
};

QList<SeenEvent> seenEvents;

QString textChange(QAccessibleEvent* event)
{
    const QString change = QStringLiteral("%1->%2");
    switch (event->type()) {
    case QAccessible::TextInserted:
        return change.arg(QString(), static_cast<QAccessibleTextInsertEvent*>(event)->textInserted());
    case QAccessible::TextRemoved:
        return change.arg(static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved(), QString());
    case QAccessible::TextUpdated: {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        return change.arg(update->textRemoved(), update->textInserted());
    }
    default:
        return QString();
    }
}

void recordEvent(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    seenEvents.append(
        {event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString(), textChange(event)});
}

// The line edit that takes the typing for a field of the setup window:
// the field itself, or the one a spin field hands its focus to.
QWidget* typedPart(QWidget* field)
{
    return field->focusProxy() ? field->focusProxy() : field;
}

QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Presses the tile the way a screen reader does: through its action.
void pressTile(WindowsFixture& f, int n)
{
    QAccessibleActionInterface* actions = accessible(f.tile(n))->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
}
}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { seenEvents.clear(); }

    void tilesSayWhereTheyStandAndBelong_data();
    void tilesSayWhereTheyStandAndBelong();
    void pressingTilesPlaysAsClickingThem();
    void tilesTellTheirNewNames();
    void tilesTakeTheFocusAndKeysPressThem();
    void gapStandsInItsCell_data();
    void gapStandsInItsCell();
    void counterCarriesItsLabelAndValue();
    void counterCharactersHaveTheirPlaces();
    void counterTellsEachChangeOnce();
    void indicatorsAndBarSayWhatTheyShow();
    void scoreListReadsOneRowPerEntry();
    void movesHintsAndWinsAreAnnounced();
    void shuffleTellsWhereTheGapIs();
    void winTellsTheResultsRank_data();
    void winTellsTheResultsRank();
    void setupFieldsAreNamedByTheirLabels_data();
    void setupFieldsAreNamedByTheirLabels();
    void fieldsReadWholeAndEndWithNoWord_data();
    void fieldsReadWholeAndEndWithNoWord();
    void dialogFieldsReadWholeAndEndWithNoWord_data();
    void dialogFieldsReadWholeAndEndWithNoWord();
    void windowsHaveRolesAndNames_data();
    void windowsHaveRolesAndNames();

private:
    // The names of tiles 1 to 9.
    static QStringList tileNames(WindowsFixture& f);
    // What the announcements said, in order.
    static QStringList announcements();

    QAccessible::UpdateHandler previousHandler_ = nullptr;
};

void TestAccessibility::initTestCase()
{
    // Qt hands its events on only while the platform says that a screen
    // reader listens; the offscreen platform is told so as Qt's own tests
    // tell it, through its private interface.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    previousHandler_ = QAccessible::installUpdateHandler(recordEvent);
}

void TestAccessibility::cleanupTestCase()
{
    QAccessible::installUpdateHandler(previousHandler_);
}

QStringList TestAccessibility::tileNames(WindowsFixture& f)
{
    QStringList names;
    for (int n = 1; n <= 9; ++n)
        names << accessible(f.tile(n))->text(QAccessible::Name);
    return names;
}

QStringList TestAccessibility::announcements()
{
    QStringList told;
    for (const SeenEvent& event : seenEvents) {
        if (event.type != QAccessible::ObjectShow)
            continue;
        if (accessible(event.object)->role() == QAccessible::Notification)
            told << event.name;
    }
    return told;
}

void TestAccessibility::tilesSayWhereTheyStandAndBelong_data()
{
    QTest::addColumn<bool>("shuffle");
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QStringList>("names");
    const QString home = QStringLiteral("Dílek %1 v poli %1, na svém místě");
    QStringList whole;
    for (int n = 1; n <= 9; ++n)
        whole << home.arg(n);
    QStringList shuffled = whole;
    shuffled[8] = QStringLiteral("Mezera v poli 9");
    QTest::newRow("whole picture, no game") << false << QList<int>{} << whole;
    QTest::newRow("shuffled in place") << true << QList<int>{} << shuffled;
    QStringList eightOut = shuffled;
    eightOut[7] = QStringLiteral("Dílek 8 v poli 9, patří do pole 8");
    eightOut[8] = QStringLiteral("Mezera v poli 8");
    QTest::newRow("tile 8 slid right") << true << QList<int>{8} << eightOut;
    QStringList fiveDown = eightOut;
    fiveDown[4] = QStringLiteral("Dílek 5 v poli 8, patří do pole 5");
    fiveDown[8] = QStringLiteral("Mezera v poli 5");
    QTest::newRow("then tile 5 down, tile 1 cannot move") << true << QList<int>{8, 5, 1} << fiveDown;
    QTest::newRow("back again: won, picture whole") << true << QList<int>{8, 5, 5, 8} << whole;
}

void TestAccessibility::tilesSayWhereTheyStandAndBelong()
{
    QFETCH(bool, shuffle);
    QFETCH(QList<int>, presses);
    QFETCH(QStringList, names);
    WindowsFixture f;
    f.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow()));
    if (shuffle)
        f.shuffle(QStringLiteral("0"));
    for (int n : presses)
        pressTile(f, n);
    QCOMPARE(tileNames(f), names);

    const bool playing = f.session().game().stage() == Stage::Playing;
    for (int n = 1; n <= 9; ++n) {
        QAccessibleInterface* tile = accessible(f.tile(n));
        const bool gap = playing && n == 9;
        QCOMPARE(tile->role(), QAccessible::Button);
        // The picture inside is the tile's look, not an object of its own.
        QCOMPARE(tile->childCount(), 0);
        QCOMPARE(tile->actionInterface()->actionNames().isEmpty(), gap);
        // The gap stays in view for the screen reader, though no panel shows.
        QVERIFY(!tile->state().invisible);
    }
}

void TestAccessibility::pressingTilesPlaysAsClickingThem()
{
    // Everything a player can see or a screen reader can read after each step.
    auto snapshot = [](WindowsFixture& f) {
        QStringList seen = tileNames(f);
        for (int n = 1; n <= 9; ++n)
            seen << QStringLiteral("%1,%2").arg(f.tile(n)->x()).arg(f.tile(n)->y());
        seen << f.moveCounter()->text() << f.readFile(QStringLiteral("Dlazko.rek"));
        return seen;
    };
    const std::deque<int> walk{99, 0, 99, 40, 99, 0, 60};

    // With the mouse: a tile that cannot move, then one that starts a
    // shortest way home, until the picture is whole.
    QList<int> tiles;
    QList<QStringList> clicked;
    {
        WindowsFixture f;
        f.random.values = walk;
        f.shuffle(QString::number(walk.size()));
        while (!f.session().game().wonSinceShuffle()) {
            const Game& game = f.session().game();
            const int next = shortestSolution(game).value().firstTile;
            int stuck = 1;
            while (std::abs(game.tileColumn[stuck] - game.gapColumn) + std::abs(game.tileRow[stuck] - game.gapRow) == 1)
                ++stuck;
            for (int tile : {stuck, next}) {
                QTest::mouseClick(f.tileImage(tile), Qt::LeftButton, {}, QPoint(50, 50));
                tiles << tile;
                clicked << snapshot(f);
            }
            QVERIFY(tiles.size() < 100);
        }
        // A click after the win changes nothing.
        QTest::mouseClick(f.tileImage(5), Qt::LeftButton, {}, QPoint(50, 50));
        tiles << 5;
        clicked << snapshot(f);
    }

    WindowsFixture f;
    f.random.values = walk;
    f.shuffle(QString::number(walk.size()));
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        pressTile(f, tiles[i]);
        QCOMPARE(snapshot(f), clicked[i]);
    }
    QVERIFY(f.session().game().wonSinceShuffle());
    QVERIFY(f.scoreList()->item(0)->text().endsWith(QStringLiteral(" - TOLVAN")));
}

void TestAccessibility::tilesTellTheirNewNames()
{
    WindowsFixture f;
    f.shuffle(QStringLiteral("0"));
    seenEvents.clear();
    pressTile(f, 8);
    QStringList renamed;
    for (const SeenEvent& event : seenEvents) {
        if (event.type == QAccessible::NameChanged && event.object->objectName().startsWith(QStringLiteral("tile")))
            renamed << event.name;
    }
    // Only the tile that moved and the gap changed their names.
    QCOMPARE(renamed, (QStringList{QStringLiteral("Dílek 8 v poli 9, patří do pole 8"),
                                   QStringLiteral("Mezera v poli 8")}));
}

// Tab walks the tiles, tile 1 first, and then the score list; Space and
// Enter press the focused tile as a click does. The gap, hidden during a
// game, is no stop.
void TestAccessibility::tilesTakeTheFocusAndKeysPressThem()
{
    WindowsFixture f;
    f.mainWindow().show();
    f.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.mainWindow()));
    QTRY_COMPARE(QApplication::focusWidget(), f.tile(1));
    QVERIFY(accessible(f.tile(1))->state().focused);

    // Tile 9 has the focus when the shuffle hides it: the board keeps it.
    f.tile(9)->setFocus();
    f.shuffle(QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), f.tile(1));

    seenEvents.clear();
    QStringList stops;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(stops, (QStringList{QStringLiteral("tile2"), QStringLiteral("tile3"), QStringLiteral("tile4"),
                                 QStringLiteral("tile5"), QStringLiteral("tile6"), QStringLiteral("tile7"),
                                 QStringLiteral("tile8"), QStringLiteral("scoreList"), QStringLiteral("tile1"),
                                 QStringLiteral("tile2")}));
    // A screen reader hears each tile's name as it gets the focus.
    QStringList focused;
    for (const SeenEvent& event : seenEvents) {
        if (event.type == QAccessible::Focus && event.object->objectName() == QStringLiteral("tile8"))
            focused << event.name;
    }
    QCOMPARE(focused, QStringList{QStringLiteral("Dílek 8 v poli 8, na svém místě")});

    QTest::keyClick(f.tile(8), Qt::Key_Space);
    QCOMPARE(accessible(f.tile(8))->text(QAccessible::Name), QStringLiteral("Dílek 8 v poli 9, patří do pole 8"));
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("1"));
    QTest::keyClick(f.tile(5), Qt::Key_Return);
    QTest::keyClick(f.tile(5), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("3"));
    QCOMPARE(accessible(f.tile(5))->text(QAccessible::Name), QStringLiteral("Dílek 5 v poli 5, na svém místě"));
    // A tile that cannot move, and Space with a modifier, move nothing.
    QTest::keyClick(f.tile(1), Qt::Key_Space);
    QTest::keyClick(f.tile(8), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("3"));
    QTest::keyClick(f.tile(8), Qt::Key_Space);
    QVERIFY(f.session().game().wonSinceShuffle());
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0004"));
}

void TestAccessibility::gapStandsInItsCell_data()
{
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("cell");
    // Cells 102 px apart while a game is played, from 12,12 in the window's client.
    QTest::newRow("in its corner") << QList<int>{} << QStringLiteral("Mezera v poli 9") << QRect(216, 216, 100, 100);
    QTest::newRow("tile 8 slid right") << QList<int>{8} << QStringLiteral("Mezera v poli 8") << QRect(114, 216, 100, 100);
    QTest::newRow("then tile 5 down") << QList<int>{8, 5} << QStringLiteral("Mezera v poli 5") << QRect(114, 114, 100, 100);
    QTest::newRow("then tile 4 right") << QList<int>{8, 5, 4} << QStringLiteral("Mezera v poli 4") << QRect(12, 114, 100, 100);
}

// The gap's panel is hidden, but a screen reader that reads the board by
// places finds it in its cell, the size of a tile.
void TestAccessibility::gapStandsInItsCell()
{
    QFETCH(QList<int>, presses);
    QFETCH(QString, name);
    QFETCH(QRect, cell);
    WindowsFixture f;
    f.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow()));
    f.shuffle(QStringLiteral("0"));
    for (int n : presses)
        pressTile(f, n);
    QAccessibleInterface* gap = accessible(f.tile(9));
    QCOMPARE(gap->text(QAccessible::Name), name);
    QVERIFY(!f.tile(9)->isVisible());
    QWidget* client = f.mainWindow().centralWidget();
    QCOMPARE(gap->rect(), QRect(client->mapToGlobal(cell.topLeft()), cell.size()));
    // A tile's place is found the same way.
    QCOMPARE(accessible(f.tile(1))->rect(), QRect(client->mapToGlobal(QPoint(12, 12)), QSize(100, 100)));
}

void TestAccessibility::counterCarriesItsLabelAndValue()
{
    WindowsFixture f;
    f.shuffle(QStringLiteral("0"));
    pressTile(f, 8);
    pressTile(f, 5);

    QAccessibleInterface* counter = accessible(f.moveCounter());
    QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Počet tahů:"));
    const auto labels = counter->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), f.movesLabel());
    // Read-only, not greyed out.
    QVERIFY(!counter->state().disabled);
    QVERIFY(counter->state().readOnly);
    QVERIFY(!counter->state().focusable);
    QCOMPARE(counter->text(QAccessible::Value), QStringLiteral("2"));
    QAccessibleTextInterface* text = counter->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 1);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("2"));
}

// A screen reader's review of the screen reads the counter's digits where
// they are drawn: inside the field, one after the other on one line.
void TestAccessibility::counterCharactersHaveTheirPlaces()
{
    WindowsFixture f;
    f.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow()));
    f.shuffle(QStringLiteral("0"));
    pressTile(f, 8);
    pressTile(f, 8);  // won: the count as the table writes it
    QCOMPARE(f.moveCounter()->text(), QStringLiteral("0002"));

    QAccessibleTextInterface* text = accessible(f.moveCounter())->textInterface();
    const QRect field(f.moveCounter()->mapToGlobal(QPoint(0, 0)), f.moveCounter()->size());
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    const QRect last = text->characterRect(3);
    QVERIFY(!first.isEmpty());
    QVERIFY(field.contains(first));
    QVERIFY(field.contains(last));
    QCOMPARE(second.top(), first.top());
    QCOMPARE(last.top(), first.top());
    QVERIFY(second.left() > first.left());
    QVERIFY(last.left() > second.left());
    QVERIFY(text->characterRect(4).isNull());
}

// The counter's text changes reach a screen reader once each; a click that
// moves nothing, and so leaves the count, tells nothing.
void TestAccessibility::counterTellsEachChangeOnce()
{
    WindowsFixture f;
    f.shuffle(QStringLiteral("0"));
    pressTile(f, 8);
    pressTile(f, 1);  // cannot move
    pressTile(f, 8);  // back home: won
    f.shuffle(QStringLiteral("0"));

    QStringList changes;
    for (const SeenEvent& event : seenEvents) {
        if (event.object == f.moveCounter() && !event.textChange.isNull())
            changes << event.textChange;
    }
    QCOMPARE(changes, (QStringList{QStringLiteral("->0"), QStringLiteral("0->1"), QStringLiteral("1->0002"),
                                   QStringLiteral("0002->0")}));
}

void TestAccessibility::indicatorsAndBarSayWhatTheyShow()
{
    WindowsFixture f;
    f.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow()));
    QCOMPARE(accessible(f.progressBar())->text(QAccessible::Name), QStringLiteral("Na svém místě: 9 z 9"));
    QCOMPARE(accessible(f.movesLabel())->text(QAccessible::Name), QStringLiteral("Počet tahů:"));
    f.shuffle(QStringLiteral("0"));
    pressTile(f, 8);
    pressTile(f, 5);

    // Tiles 5 and 8 are out, and the gap is not in its corner.
    QAccessibleInterface* bar = accessible(f.progressBar());
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Na svém místě: 6 z 9"));
    QCOMPARE(bar->role(), QAccessible::ProgressBar);
    // It counts cells; a number of its own would be spoken as a percentage.
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("6 z 9"));
    QVERIFY(!bar->valueInterface());
    // A review of the screen reads the value as the bar's text, over the bar.
    QAccessibleTextInterface* barText = bar->textInterface();
    QVERIFY(barText);
    QCOMPARE(barText->text(0, barText->characterCount()), QStringLiteral("6 z 9"));
    QCOMPARE(barText->characterRect(4), bar->rect());
    QVERIFY(!bar->rect().isEmpty());
    int start = -1;
    int end = -1;
    barText->attributes(2, &start, &end);
    QCOMPARE(std::make_pair(start, end), std::make_pair(0, 5));
    // The label's line reads with the count below it.
    QCOMPARE(accessible(f.movesLabel())->text(QAccessible::Name), QStringLiteral("Počet tahů: 2"));
    for (int n = 1; n <= 9; ++n) {
        QAccessibleInterface* indicator = accessible(f.indicator(n));
        QCOMPARE(indicator->text(QAccessible::Name), n < 9 ? QStringLiteral("Dílek %1 na svém místě").arg(n)
                                                           : QStringLiteral("Mezera na svém místě"));
        QCOMPARE(bool(indicator->state().checked), n != 5 && n != 8 && n != 9);
    }
    QCOMPARE(accessible(f.scoreList())->text(QAccessible::Name), QStringLiteral("Tabulka nejlepších"));
}

// The score table reads as a list of one row for each entry, in its order,
// the new result among them.
void TestAccessibility::scoreListReadsOneRowPerEntry()
{
    WindowsFixture f;
    f.shuffle(QStringLiteral("0"));
    pressTile(f, 8);
    pressTile(f, 8);  // won in 2 moves

    QAccessibleInterface* list = accessible(f.scoreList());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Tabulka nejlepších"));
    const QStringList entries = {QStringLiteral("0002 - TOLVAN"), QStringLiteral("0050 - TOLVAN"),
                                 QStringLiteral("0100 - TOLVAN"), QStringLiteral("0200 - TOLVAN"),
                                 QStringLiteral("0300 - TOLVAN"), QStringLiteral("0400 - TOLVAN"),
                                 QStringLiteral("0500 - TOLVAN"), QStringLiteral("0600 - TOLVAN"),
                                 QStringLiteral("0700 - TOLVAN"), QStringLiteral("0800 - TOLVAN"),
                                 QStringLiteral("0900 - TOLVAN"), QStringLiteral("1000 - TOLVAN")};
    QCOMPARE(list->childCount(), entries.size());
    for (int row = 0; row < entries.size(); ++row) {
        QAccessibleInterface* item = list->child(row);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), entries[row]);
    }
}

void TestAccessibility::movesHintsAndWinsAreAnnounced()
{
    WindowsFixture f;
    f.shuffle(QStringLiteral("0"));
    pressTile(f, 8);
    pressTile(f, 5);
    f.mainWindow().hintAction()->trigger();
    pressTile(f, 1);  // cannot move: nothing to tell
    pressTile(f, 5);
    f.mainWindow().hintAction()->trigger();
    pressTile(f, 8);
    pressTile(f, 8);  // the game is over
    QCOMPARE(announcements(), (QStringList{
                                  QStringLiteral("Zamícháno, mezera v poli 9. Na svém místě: 9 z 9."),
                                  QStringLiteral("Tah 1: dílek 8 do pole 9. Na svém místě: 7 z 9."),
                                  QStringLiteral("Tah 2: dílek 5 do pole 8. Na svém místě: 6 z 9."),
                                  QStringLiteral("Poradit tah: dílek 5 v poli 8."),
                                  QStringLiteral("Tah 3: dílek 5 do pole 5, na svém místě. Na svém místě: 7 z 9."),
                                  QStringLiteral("Poradit tah: dílek 8 v poli 9."),
                                  QStringLiteral("Tah 4: dílek 8 do pole 8, na svém místě. "
                                                 "Obrázek je složený, počet tahů 4. "
                                                 "1. místo v tabulce nejlepších."),
                              }));

    // A shuffle that leaves the picture whole is won by the first click.
    seenEvents.clear();
    f.shuffle(QStringLiteral("0"));
    pressTile(f, 1);
    QCOMPARE(announcements(), (QStringList{QStringLiteral("Zamícháno, mezera v poli 9. Na svém místě: 9 z 9."),
                                           QStringLiteral("Obrázek je složený, počet tahů 0. "
                                                          "1. místo v tabulce nejlepších.")}));
}

// The shuffle's walk ends with the gap away from its corner; the
// announcement names its cell, as the gap's own name does.
void TestAccessibility::shuffleTellsWhereTheGapIs()
{
    WindowsFixture f;
    f.random.values = {99, 0, 99, 40, 99, 0, 60};
    f.shuffle(QStringLiteral("7"));
    QCOMPARE(announcements(), QStringList{QStringLiteral("Zamícháno, mezera v poli 8. Na svém místě: 2 z 9.")});
    QCOMPARE(accessible(f.tile(9))->text(QAccessible::Name), QStringLiteral("Mezera v poli 8"));
}

void TestAccessibility::winTellsTheResultsRank_data()
{
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QString>("told");
    auto results = [](const QList<int>& moves, const QString& lastName = QStringLiteral("JINÝ")) {
        QStringList lines;
        for (int count : moves)
            lines << QStringLiteral("%1 - JINÝ").arg(count, 4, 10, QLatin1Char('0'));
        lines.last().replace(QStringLiteral("JINÝ"), lastName);
        return lines;
    };
    const QList<int> thirteenOnes(13, 1);
    QTest::newRow("best") << results({3, 50}) << QStringLiteral("1. místo v tabulce nejlepších.");
    // "0002 - JINÝ" sorts before "0002 - TOLVAN".
    QTest::newRow("after three better") << results({1, 1, 2, 50}) << QStringLiteral("4. místo v tabulce nejlepších.");
    QTest::newRow("last place of a full table")
        << results(thirteenOnes + QList<int>{50}) << QStringLiteral("14. místo v tabulce nejlepších.");
    QTest::newRow("beyond a full table") << results(thirteenOnes + QList<int>{1})
                                         << QStringLiteral("Do tabulky nejlepších se výsledek nevešel.");
    // An equal result goes after the one there, which keeps the last place.
    QTest::newRow("equal to the last of a full table")
        << results(thirteenOnes + QList<int>{2}, QStringLiteral("TOLVAN"))
        << QStringLiteral("Do tabulky nejlepších se výsledek nevešel.");
}

void TestAccessibility::winTellsTheResultsRank()
{
    QFETCH(QStringList, scores);
    QFETCH(QString, told);
    WindowsFixture f([&] { testing::writeFile(QStringLiteral("Dlazko.rek"), testing::crlf(scores)); });
    f.shuffle(QStringLiteral("0"));
    pressTile(f, 8);
    seenEvents.clear();
    pressTile(f, 8);  // won in 2 moves
    QCOMPARE(announcements(), QStringList{QStringLiteral("Tah 2: dílek 8 do pole 8, na svém místě. "
                                                         "Obrázek je složený, počet tahů 2. ") + told});
}

void TestAccessibility::setupFieldsAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << "picturePath" << QStringLiteral("Obrázek:");
    QTest::newRow("shuffle count") << "shuffleCount" << QStringLiteral("Kolikrát míchat:");
    QTest::newRow("player") << "playerName" << QStringLiteral("Jméno hráče:");
}

// What takes the focus and the typing is named by the label above it.
void TestAccessibility::setupFieldsAreNamedByTheirLabels()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    WindowsFixture f;
    QWidget* widget = WindowsFixture::child<QWidget>(f.setupWindow(), field);
    QWidget* typed = typedPart(widget);
    QVERIFY(qobject_cast<QLineEdit*>(typed));
    QAccessibleInterface* iface = accessible(typed);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QLabel* label = nullptr;
    for (QLabel* candidate : f.setupWindow().findChildren<QLabel*>()) {
        if (candidate->text() == name)
            label = candidate;
    }
    QVERIFY(label);
    QCOMPARE(label->buddy(), widget);
}

void TestAccessibility::fieldsReadWholeAndEndWithNoWord_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("picture") << "picturePath" << QStringLiteral("TOLVAN");
    QTest::newRow("shuffle count") << "shuffleCount" << QStringLiteral("100");
    QTest::newRow("player") << "playerName" << QStringLiteral("TOLVAN");
    QTest::newRow("move counter") << "moveCounter" << QStringLiteral("1");
}

// What Orca asks of a field as the player reads it and moves the caret in
// it. A field's attributes run over its whole value: Orca ends the line
// where the last run ends, and with a run per character it said "TOLVA".
// At the very end of the value there is no word, as there is no character:
// Qt 6.4's line edit looked for a word there for ever, and Ctrl+Right at the
// end of a field hung the game.
static void fieldReadsWholeAndEndsWithNoWord(QLineEdit* field)
{
    QAccessibleTextInterface* text = accessible(field)->textInterface();
    QVERIFY(text);
    const QString value = field->text();
    const int count = text->characterCount();
    QCOMPARE(text->text(0, count), value);
    int start = -1;
    int end = -1;
    for (int offset = 0; offset < count; ++offset) {
        text->attributes(offset, &start, &end);
        QCOMPARE(std::make_pair(start, end), std::make_pair(0, count));
    }
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), value);
    // A hang ends the test run here rather than at the suite's time limit.
    ::alarm(30);
    for (QAccessible::TextBoundaryType type :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
        QCOMPARE(text->textAtOffset(count, type, &start, &end), QString());
        QCOMPARE(std::make_pair(start, end), std::make_pair(-1, -1));
    }
    ::alarm(0);
}

void TestAccessibility::fieldsReadWholeAndEndWithNoWord()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    WindowsFixture f;
    QWidget* widget = nullptr;
    if (field == "moveCounter") {
        f.shuffle(QStringLiteral("0"));
        pressTile(f, 8);
        widget = f.moveCounter();
    } else {
        widget = typedPart(WindowsFixture::child<QWidget>(f.setupWindow(), field));
    }
    auto* edit = qobject_cast<QLineEdit*>(widget);
    QVERIFY(edit);
    QCOMPARE(edit->text(), value);
    fieldReadsWholeAndEndsWithNoWord(edit);
}

void TestAccessibility::dialogFieldsReadWholeAndEndWithNoWord_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("picture") << "picture";
    QTest::newRow("colour") << "colour";
}

// The same of the text fields in Qt's file and colour dialogs, as the game
// runs them.
void TestAccessibility::dialogFieldsReadWholeAndEndWithNoWord()
{
    QFETCH(QString, dialog);
    int checked = 0;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        for (QLineEdit* field : modal->findChildren<QLineEdit*>()) {
            if (field->objectName() == QLatin1String("qt_spinbox_lineedit"))
                continue;  // its spin box reads it
            field->setText(QStringLiteral("TOLVAN"));
            fieldReadsWholeAndEndsWithNoWord(field);
            if (QTest::currentTestFailed())
                break;
            ++checked;
        }
        modal->close();
    });
    QString fileName;
    QColor colour;
    if (dialog == "picture")
        runPictureOpenDialog(nullptr, fileName);
    else
        runColourDialog(nullptr, colour);
    QVERIFY(checked > 0);
}

void TestAccessibility::windowsHaveRolesAndNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("main") << "main" << QAccessible::Window << QStringLiteral("Tahovnice");
    QTest::newRow("setup") << "setup" << QAccessible::Dialog << QStringLiteral("Setup");
    QTest::newRow("preview") << "preview" << QAccessible::Window << QStringLiteral("Obrázek");
    QTest::newRow("instructions") << "instructions" << QAccessible::Window << QStringLiteral("Návod");
    QTest::newRow("about") << "about" << QAccessible::Dialog << QStringLiteral("About");
}

void TestAccessibility::windowsHaveRolesAndNames()
{
    QFETCH(QString, window);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    WindowsFixture f;
    const QHash<QString, std::function<QWidget*()>> windows{
        {QStringLiteral("main"), [&] { return &f.mainWindow(); }},
        {QStringLiteral("setup"), [&] { return &f.setupWindow(); }},
        {QStringLiteral("preview"), [&] { return &f.previewWindow(); }},
        {QStringLiteral("instructions"), [&] { return &f.instructionsWindow(); }},
        {QStringLiteral("about"), [&] { return &f.aboutBox(); }},
    };
    QAccessibleInterface* iface = accessible(windows.value(window)());
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
