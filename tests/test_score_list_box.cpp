// The score list box against the item view it stands in for: a QListWidget
// set up as the score table had it. Both get the same rows and the same
// input, and must then agree on the current and selected row, on what is
// scrolled into view, and on every pixel.
#include "ScoreListBox.h"

#include <QAccessible>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace dlazko;

namespace {
constexpr QSize ListSize(149, 233);

// The rows of the default table, a long name the list cuts short, and
// hand-edited files of more rows than fit.
QStringList entries(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("%1 - TOLVAN").arg((i + 1) * 50, 4, 10, QLatin1Char('0'));
    if (count > 1)
        rows[1] = QStringLiteral("0099 - Bohumila Hrabětová z Kolodějí nad Lužnicí");
    return rows;
}

struct ListWindow {
    QWidget window;
    QWidget* list = nullptr;
    QWidget* input = nullptr;  // where the mouse and wheel events go
    QElapsedTimer sinceLastKey;

    void show(const QPoint& at)
    {
        window.resize(ListSize + QSize(20, 20));
        window.move(at);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

class TestScoreListBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void behavesAndLooksAsItemView_data();
    void behavesAndLooksAsItemView();
    void readsAsItemViewToScreenReader();

private:
    // A point in the middle of a row's top lines, which show even of a row
    // cut off at the bottom, in the coordinates of the widget given input.
    QPoint rowPoint(bool old, int row) const;
    int topRow(bool old) const;
    void focus(ListWindow& side);
    void apply(bool old, const QString& step);
    // What the player sees of one list, taken while its window is active.
    struct Seen {
        QStringList entries;
        int current = -1;
        int selected = -1;
        int top = -1;
        bool focused = false;
        QImage pixels;
    };
    Seen seen(bool old) const;

    std::unique_ptr<ListWindow> old_;
    std::unique_ptr<ListWindow> box_;
    QListWidget* view_ = nullptr;
    ScoreListBox* scoreBox_ = nullptr;
};

void TestScoreListBox::init()
{
    old_ = std::make_unique<ListWindow>();
    view_ = new QListWidget(&old_->window);
    view_->setGeometry(QRect(QPoint(10, 10), ListSize));
    view_->setUniformItemSizes(true);
    old_->list = view_;
    old_->input = view_->viewport();

    box_ = std::make_unique<ListWindow>();
    scoreBox_ = new ScoreListBox(&box_->window);
    scoreBox_->setGeometry(QRect(QPoint(10, 10), ListSize));
    box_->list = scoreBox_;
    box_->input = scoreBox_;
}

void TestScoreListBox::cleanup()
{
    old_.reset();
    box_.reset();
}

QPoint TestScoreListBox::rowPoint(bool old, int row) const
{
    const QRect rect = old ? view_->visualItemRect(view_->item(row)) : scoreBox_->rowRect(row);
    return rect.topLeft() + QPoint(rect.width() / 2, 3);
}

int TestScoreListBox::topRow(bool old) const
{
    if (old)
        return view_->indexAt(QPoint(5, 5)).row();
    return scoreBox_->rowAt(scoreBox_->contentsRect().topLeft() + QPoint(5, 5));
}

void TestScoreListBox::focus(ListWindow& side)
{
    side.list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(side.list->hasFocus());
}

// One step of input: "c3" clicks row 3, "C3" clicks it with Ctrl, "r3"
// presses the right button on it, "d2-6" drags from row 2 to row 6 with
// the left button, "k" and a key name presses a key (with "S-" Shift, "C-"
// Ctrl), "t" and text types it (after "|" as a new search), "w" and a number turns the wheel, "f" gives
// the list keyboard focus, "o" takes the focus away, "e" and a number shows
// that many new rows, "s" and a number waits until that row is the top one.
void TestScoreListBox::apply(bool old, const QString& step)
{
    ListWindow& side = old ? *old_ : *box_;
    const QChar kind = step.front();
    const QString rest = step.mid(1);
    if (kind == u'c' || kind == u'C' || kind == u'r') {
        QTest::mouseClick(side.input, kind == u'r' ? Qt::RightButton : Qt::LeftButton,
                          kind == u'C' ? Qt::ControlModifier : Qt::NoModifier, rowPoint(old, rest.toInt()));
    } else if (kind == u'd') {
        const int from = rest.section(u'-', 0, 0).toInt();
        const int to = rest.section(u'-', 1, 1).toInt();
        QTest::mousePress(side.input, Qt::LeftButton, {}, rowPoint(old, from));
        for (int row = from; row != to; row += from < to ? 1 : -1) {
            QMouseEvent move(QEvent::MouseMove, QPointF(rowPoint(old, row + (from < to ? 1 : -1))),
                             side.input->mapToGlobal(QPointF(rowPoint(old, row))), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(side.input, &move);
        }
        QTest::mouseRelease(side.input, Qt::LeftButton, {}, rowPoint(old, to));
    } else if (kind == u'k') {
        Qt::KeyboardModifiers modifiers;
        QString name = rest;
        if (name.startsWith(QStringLiteral("S-")))
            modifiers |= Qt::ShiftModifier;
        if (name.startsWith(QStringLiteral("C-")))
            modifiers |= Qt::ControlModifier;
        if (modifiers)
            name = name.mid(2);
        const QKeySequence key(name);
        QTest::keyClick(side.list, Qt::Key(key[0].key()), modifiers);
        side.sinceLastKey.start();
    } else if (kind == u't') {
        // Typing goes on one search however long the test takes between
        // keys; "|" starts a new one, once a millisecond has passed since
        // the list's last key.
        const bool afresh = rest.startsWith(u'|');
        const QString text = afresh ? rest.mid(1) : rest;
        if (afresh) {
            QApplication::setKeyboardInputInterval(0);
            QVERIFY(QTest::qWaitFor(
                [&side] { return !side.sinceLastKey.isValid() || side.sinceLastKey.elapsed() > 1; }));
        }
        QTest::keyClicks(side.list, text.left(1));
        QApplication::setKeyboardInputInterval(24 * 3600 * 1000);
        QTest::keyClicks(side.list, text.mid(1));
        side.sinceLastKey.start();
    } else if (kind == u'w') {
        const QPoint at = rowPoint(old, 0);
        QWheelEvent wheel(at, side.input->mapToGlobal(at), QPoint(), QPoint(0, rest.toInt()), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(side.input, &wheel);
    } else if (kind == u'f') {
        focus(side);
    } else if (kind == u'o') {
        side.list->clearFocus();
    } else if (kind == u's') {
        QTRY_COMPARE_WITH_TIMEOUT(topRow(old), rest.toInt(), 5000);
    } else if (kind == u'e') {
        const QStringList rows = entries(rest.toInt());
        if (old) {
            view_->clear();
            view_->addItems(rows);
            for (int i = 0; i < view_->count(); ++i) {
                view_->item(i)->setSizeHint(QSize(0, 16));
                view_->item(i)->setToolTip(view_->item(i)->text());
            }
        } else {
            scoreBox_->setEntries(rows);
        }
    }
}

TestScoreListBox::Seen TestScoreListBox::seen(bool old) const
{
    Seen seen;
    if (old) {
        for (int row = 0; row < view_->count(); ++row)
            seen.entries << view_->item(row)->text();
        seen.current = view_->currentRow();
        const QList<QListWidgetItem*> selected = view_->selectedItems();
        seen.selected = selected.isEmpty() ? -1 : view_->row(selected.first());
        seen.focused = view_->hasFocus();
        seen.pixels = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    } else {
        for (int row = 0; row < scoreBox_->count(); ++row)
            seen.entries << scoreBox_->entry(row);
        seen.current = scoreBox_->currentRow();
        seen.selected = scoreBox_->selectedRow();
        seen.focused = scoreBox_->hasFocus();
        seen.pixels = scoreBox_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    seen.top = topRow(old);
    return seen;
}

void TestScoreListBox::behavesAndLooksAsItemView_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("idle, 11 rows") << "e11";
    QTest::newRow("no rows") << "e0 f kDown kEnd";
    QTest::newRow("idle, 14 rows") << "e14";
    QTest::newRow("idle, 15 rows") << "e15";
    QTest::newRow("clicks") << "e11 c0 c4 C4 C4 c10 r2 o";
    QTest::newRow("keys from focus") << "e11 f kS-Down kS-Down kS-Up kEnd kHome kPgDown kPgDown kPgUp kC-Down";
    QTest::newRow("keys on 40 rows") << "e40 f kPgDown kPgDown kPgDown kPgDown kPgUp kS-Up kEnd kPgUp kHome kS-Up";
    QTest::newRow("page keys from each row") << "e20 c0 kPgDown c3 kPgDown kPgDown c17 kPgUp kPgUp c12 kPgUp kEnd";
    QTest::newRow("first key with no current row") << "e20 c0 o e20 f o kEnd";
    QTest::newRow("space and typing") << "e11 f t0 t1 kSpace kC-Space kSpace t|9 t|0 t|0 t00 t|02 t|A";
    QTest::newRow("typing from no row") << "e11 t|05";
    QTest::newRow("typing steps and goes on") << "e11 c0 t|0 t0 t0 t|02 t|05 t5 t|0";
    QTest::newRow("drag") << "e20 d0-5 d5-2 d10-16";
    QTest::newRow("wheel") << "e20 w-120 w-120 w120 w-360 w-120";
    QTest::newRow("wheel without scroll bar") << "e11 w-120";
    QTest::newRow("new rows after scrolling") << "e30 f kEnd e20 e11 e16";
    QTest::newRow("focus goes and comes") << "e11 c3 o f";
    QTest::newRow("click on the row cut off at the bottom") << "e20 c14 s1 c13 kS-Down kS-Down";
}

void TestScoreListBox::behavesAndLooksAsItemView()
{
    QFETCH(QString, steps);
    old_->show(QPoint(0, 0));
    box_->show(QPoint(300, 0));
    QString done;
    for (const QString& step : steps.split(u' ')) {
        done += u' ' + step;
        Seen sides[2];
        for (const bool old : {true, false}) {
            ListWindow& side = old ? *old_ : *box_;
            side.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&side.window));
            apply(old, step);
            sides[old] = seen(old);
        }
        const Seen& expected = sides[true];
        const Seen& drawn = sides[false];
        QCOMPARE(drawn.entries, expected.entries);
        const QString state = QStringLiteral("after%1: current %2 selected %3 top %4 focus %5");
        QCOMPARE(state.arg(done).arg(drawn.current).arg(drawn.selected).arg(drawn.top).arg(drawn.focused),
                 state.arg(done).arg(expected.current).arg(expected.selected).arg(expected.top).arg(expected.focused));
        if (drawn.pixels != expected.pixels) {
            expected.pixels.save(QDir::temp().filePath(QStringLiteral("score-list-expected.png")));
            drawn.pixels.save(QDir::temp().filePath(QStringLiteral("score-list-drawn.png")));
        }
        QVERIFY2(drawn.pixels == expected.pixels, qPrintable(QStringLiteral("pixels differ after") + done));
    }
}
// The focus and selection events a list sent, with the row they name.
QStringList heard;

void hear(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if (type == QAccessible::Focus || type == QAccessible::SelectionAdd || type == QAccessible::SelectionRemove)
        heard << QStringLiteral("event %1 row %2").arg(type).arg(event->child());
}

// What a screen reader reads of a list: its role and name, and each row's
// role, name, place and the states it is announced by.
QStringList readAloud(QWidget* list)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QStringList read{QStringLiteral("%1 %2 %3 rows")
                         .arg(iface->role())
                         .arg(iface->text(QAccessible::Name))
                         .arg(iface->childCount())};
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* row = iface->child(i);
        const QAccessible::State state = row->state();
        read << QStringLiteral("%1 %2 at %3,%4 %5x%6 index %7 parent %8%9%10%11%12%13")
                    .arg(row->role())
                    .arg(row->text(QAccessible::Name))
                    .arg(row->rect().x())
                    .arg(row->rect().y())
                    .arg(row->rect().width())
                    .arg(row->rect().height())
                    .arg(iface->indexOfChild(row))
                    .arg(row->parent() == iface)
                    .arg(state.selected ? " selected" : "")
                    .arg(state.focused ? " focused" : "")
                    .arg(state.selectable ? " selectable" : "")
                    .arg(state.focusable ? " focusable" : "")
                    .arg(state.invisible ? " invisible" : "");
    }
    QAccessibleInterface* focused = iface->focusChild();
    read << QStringLiteral("focus on %1").arg(focused ? focused->text(QAccessible::Name) : QString());
    const QPoint nearTop = list->mapToGlobal(QPoint(20, 20));
    QAccessibleInterface* under = iface->childAt(nearTop.x(), nearTop.y());
    read << QStringLiteral("near the top: %1").arg(under ? under->text(QAccessible::Name) : QString());
    return read;
}

// Both lists at the same place on the screen, so that the rows' places
// compare, read after the same steps; the rows' "toggle" action selects
// and unselects as the item view's does. Qt sends its events only while
// the platform says that a screen reader listens; the offscreen platform
// is told so through its private interface.
void TestScoreListBox::readsAsItemViewToScreenReader()
{
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(hear);
    const auto restore = qScopeGuard([&] {
        QAccessible::installUpdateHandler(previous);
        platform->setActive(false);
    });
    box_->show(QPoint(0, 0));
    old_->show(QPoint(0, 0));
    view_->setAccessibleName(QStringLiteral("Tabulka nejlepších"));
    scoreBox_->setAccessibleName(QStringLiteral("Tabulka nejlepších"));
    const QStringList steps = {QStringLiteral("e20"), QStringLiteral("c3"), QStringLiteral("f"),
                               QStringLiteral("kEnd"), QStringLiteral("e11"), QStringLiteral("C0")};
    for (const QString& step : steps) {
        QStringList read[2];
        for (const bool old : {true, false}) {
            ListWindow& side = old ? *old_ : *box_;
            side.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&side.window));
            heard.clear();
            apply(old, step);
            read[old] = heard + readAloud(side.list);
        }
        QCOMPARE(read[false], read[true]);
    }
    for (const int row : {4, 4, 7}) {
        QStringList read[2];
        for (const bool old : {true, false}) {
            ListWindow& side = old ? *old_ : *box_;
            QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(side.list)->child(row);
            QCOMPARE(cell->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
            heard.clear();
            cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            read[old] = heard + readAloud(side.list);
        }
        QCOMPARE(read[false], read[true]);
    }
}
}  // namespace

QTEST_MAIN(TestScoreListBox)
#include "test_score_list_box.moc"
