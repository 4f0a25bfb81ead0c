// Measures how long a move's sound takes to reach the sound server, from
// outside: real X clicks through XTest, and a recorder on the sink's monitor
// in the same process, so that clicks and samples are stamped on one clock
// (CLOCK_MONOTONIC).
//
// Usage:
//   click_to_sound game MOVES MONITOR PROGRAM
//     starts PROGRAM (the game) in the current folder, which holds its
//     sounds and a settings file with a magenta background, shuffles with
//     Ctrl+Z and clicks MOVES moves;
//   click_to_sound taquin MOVES MONITOR PROGRAM
//     the same with a peer game whose 3 x 3 board fills its window below a
//     header bar and starts shuffled (gnome-taquin);
//   click_to_sound floor MOVES MONITOR SINK
//     the floor: a libpulse playback stream on SINK, each sound written to
//     it at once at the moment a click would be sent.
// Prints each move's latency in milliseconds, in order, on one line: "-"
// for a move that made no sound before the next click.
//
// A sample's time on the server is when the sink mixed it, and the sink
// passes what it mixes to its monitor at once: with a fragment of 1 ms the
// server sends each piece to the recorder as soon as it is mixed, so every
// sample of a piece reached the server when the piece left it. The
// recorder's own delay is then the trip from the server to the recorder's
// thread. It is calibrated before the first click: 50 requests that the
// server answers at once (pa_context_get_server_info) are timed there and
// back on the recorder's connection, and half the median round trip is the
// delay, subtracted from every piece's arrival. The record stream's own
// latency report (pa_stream_get_latency) is not used: it starts hundreds of
// ms high and jumps whenever a new stream joins the sink. The floor mode
// checks the result: a stream written at once comes out a little after the
// write, never before.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <pulse/pulseaudio.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// The null sink's own rate, so that the recording is not resampled.
constexpr int Rate = 44100;
// A sample this loud (of full scale) is sound; a null sink's silence is 0.
constexpr int Threshold = 32768 / 100;
// A click whose sound has not begun by then is silent.
constexpr double SilentAfterMs = 400;
// Moves come no faster than a player's (the peer ignores a click that
// comes while its tile still slides, and its slide takes longer than
// 250 ms), and each sound has ended before the next click, so every loud
// sample after a click belongs to its move.
constexpr double MoveIntervalMs = 600;
constexpr double QuietMs = 40;
constexpr double TimeoutMs = 20000;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void sleepMs(double ms)
{
    const timespec t{time_t(ms / 1000), long(std::fmod(ms, 1000.0) * 1e6)};
    nanosleep(&t, nullptr);
}

// The program under measurement, ended however the measurement ends.
pid_t measured = 0;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "click_to_sound: %s\n", message.c_str());
    if (measured > 0)
        kill(measured, SIGKILL);
    // Not exit(): the recorder's thread still runs.
    _exit(1);
}

// Polls until the condition holds, for at most the time given.
bool waitFor(const std::function<bool()>& condition, double timeoutMs)
{
    const double deadline = nowMs() + timeoutMs;
    while (!condition()) {
        if (nowMs() > deadline)
            return false;
        sleepMs(1);
    }
    return true;
}

// Polls until the condition holds; fails with the message after the timeout.
void waitUntil(const std::function<bool()>& condition, const std::string& message)
{
    if (!waitFor(condition, TimeoutMs))
        fail(message);
}

// Records the monitor of the sink and keeps, on the common clock, the times
// of the loud samples' runs and how far the recording has come.
class Recorder {
public:
    explicit Recorder(const char* monitor)
    {
        loop_ = pa_threaded_mainloop_new();
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "click_to_sound");
        pa_context_set_state_callback(context_, [](pa_context*, void* loop) {
            pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
        }, loop_);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
            fail("cannot reach the sound server");
        pa_threaded_mainloop_lock(loop_);
        pa_threaded_mainloop_start(loop_);
        waitForState([this] { return contextState(); }, "the sound server refused the connection");

        // Chunks of 1 ms: the monitor, and so the sink, then runs with a
        // latency of about that much.
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, Rate, 1};
        stream_ = pa_stream_new(context_, "recorder", &sampleFormat, nullptr);
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = uint32_t(pa_usec_to_bytes(1000, &sampleFormat));
        pa_stream_set_state_callback(stream_, [](pa_stream*, void* loop) {
            pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
        }, loop_);
        pa_stream_set_read_callback(stream_, [](pa_stream*, size_t, void* self) {
            static_cast<Recorder*>(self)->read();
        }, this);
        if (pa_stream_connect_record(stream_, monitor, &attr, PA_STREAM_ADJUST_LATENCY) < 0)
            fail("cannot record the monitor");
        waitForState([this] { return streamState(stream_); }, "the monitor cannot be recorded");
        pa_threaded_mainloop_unlock(loop_);
        waitUntil([this] { return heardUpTo() > 0; }, "the recording does not start");
        calibrate();
    }

    // The start of the first loud run that begins after the moment, if any.
    std::optional<double> onsetAfter(double moment)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (double onset : onsets_) {
            if (onset >= moment)
                return onset;
        }
        return std::nullopt;
    }

    // Whether the recording has heard nothing loud for a while, up to now.
    bool quiet()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return heardUpTo_ - lastLoud_ > QuietMs && nowMs() - heardUpTo_ < QuietMs;
    }

    double heardUpTo()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return heardUpTo_;
    }

    ~Recorder()
    {
        pa_threaded_mainloop_stop(loop_);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_threaded_mainloop_free(loop_);
    }

    pa_threaded_mainloop* loop() const { return loop_; }
    pa_context* context() const { return context_; }

    // Waits, with the loop locked, until the state function says ready (1)
    // or failed (-1).
    void waitForState(const std::function<int()>& state, const std::string& message)
    {
        for (;;) {
            const int s = state();
            if (s > 0)
                return;
            if (s < 0)
                fail(message);
            pa_threaded_mainloop_wait(loop_);
        }
    }

    static int streamState(pa_stream* stream)
    {
        const pa_stream_state_t s = pa_stream_get_state(stream);
        return s == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(s) ? 0 : -1;
    }

private:
    void calibrate()
    {
        constexpr int Trips = 50;
        struct Trip {
            pa_threaded_mainloop* loop;
            double answered;
        };
        std::vector<double> trips;
        for (int i = 0; i < Trips; ++i) {
            Trip trip{loop_, -1};
            pa_threaded_mainloop_lock(loop_);
            const double sent = nowMs();
            // The answer is stamped on the loop's thread, where the pieces
            // of the recording are stamped too.
            pa_operation* request = pa_context_get_server_info(context_, [](pa_context*, const pa_server_info*, void* data) {
                auto* trip = static_cast<Trip*>(data);
                trip->answered = nowMs();
                pa_threaded_mainloop_signal(trip->loop, 0);
            }, &trip);
            while (trip.answered < 0 && pa_operation_get_state(request) == PA_OPERATION_RUNNING)
                pa_threaded_mainloop_wait(loop_);
            pa_operation_unref(request);
            pa_threaded_mainloop_unlock(loop_);
            if (trip.answered < 0)
                fail("the sound server does not answer");
            trips.push_back(trip.answered - sent);
        }
        std::sort(trips.begin(), trips.end());
        delay_ = trips[Trips / 2] / 2;
        std::fprintf(stderr, "click_to_sound: the recorder's delay is %.3f ms\n", delay_);
    }

    int contextState() const
    {
        const pa_context_state_t s = pa_context_get_state(context_);
        return s == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(s) ? 0 : -1;
    }

    // Runs on the loop's thread whenever samples have come.
    void read()
    {
        const double stamp = nowMs();
        const void* data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(stream_) > 0 && pa_stream_peek(stream_, &data, &bytes) == 0 && bytes > 0) {
            // A hole in the recording comes without data; it is silence.
            std::vector<int16_t> samples;
            if (data)
                samples.assign(static_cast<const int16_t*>(data), static_cast<const int16_t*>(data) + bytes / 2);
            pa_stream_drop(stream_);
            std::lock_guard<std::mutex> lock(mutex_);
            const double at = stamp - delay_;
            const bool loud = std::any_of(samples.begin(), samples.end(),
                                          [](int16_t sample) { return std::abs(int(sample)) >= Threshold; });
            if (loud) {
                if (at - lastLoud_ > QuietMs)
                    onsets_.push_back(at);
                lastLoud_ = at;
            }
            heardUpTo_ = at;
        }
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::mutex mutex_;
    std::vector<double> onsets_;
    double delay_ = 0;
    double lastLoud_ = -1e9;
    double heardUpTo_ = 0;
};

// The latencies of the moves, in order; empty where a move was silent.
using Latencies = std::vector<std::optional<double>>;

// One move: the action at its moment, then the wait for its sound, then for
// quiet, so that the next move starts from silence.
void measureMove(Recorder& recorder, Latencies& latencies, const std::function<double()>& act)
{
    const double started = nowMs();
    const double moment = act();
    waitUntil([&] { return recorder.heardUpTo() > moment + SilentAfterMs || recorder.onsetAfter(moment); },
              "the recording stopped");
    const auto onset = recorder.onsetAfter(moment);
    latencies.push_back(onset && *onset - moment <= SilentAfterMs ? std::optional<double>(*onset - moment)
                                                                  : std::nullopt);
    waitUntil([&] { return recorder.quiet(); }, "the sound never ends");
    const double left = started + MoveIntervalMs - nowMs();
    if (left > 0)
        sleepMs(left);
}

// A 3 x 3 board on the screen: the centre of each cell, and the colour
// that shows where the gap is.
struct Board {
    int left = 0, top = 0, step = 0;
    unsigned long gapColour = 0;
    int centreX(int cell) const { return left + step * (cell % 3) + step / 2; }
    int centreY(int cell) const { return top + step * (cell / 3) + step / 2; }
};

// A window of the X server, shown on its screen, and real input into it.
class Screen {
public:
    Screen()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            fail("cannot open the display");
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
            fail("the X server has no XTest");
        // A window looked at while it is not shown yet, or has just gone,
        // gives no image; that is asked again, not an end.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    Display* display() const { return display_; }

    // The first window mapped by the process with the given name.
    Window waitForWindow(pid_t pid, const std::string& title)
    {
        Window found = 0;
        waitUntil([&] {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                fail("the program ended");
            found = findWindow(DefaultRootWindow(display_), pid, title);
            return found != 0;
        }, "the window " + title + " never appeared");
        return found;
    }

    // The colour of a window's pixel, as 0xRRGGBB.
    unsigned long pixel(Window window, int x, int y)
    {
        XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return ~0UL;
        const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return value;
    }

    // Whether the square of side 2r + 1 around the point is all one colour.
    bool uniform(Window window, int x, int y, int r, unsigned long colour)
    {
        XImage* image = XGetImage(display_, window, x - r, y - r, 2 * r + 1, 2 * r + 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        bool all = true;
        for (int i = 0; i <= 2 * r && all; ++i) {
            for (int j = 0; j <= 2 * r && all; ++j)
                all = (XGetPixel(image, i, j) & 0xFFFFFF) == colour;
        }
        XDestroyImage(image);
        return all;
    }

    void focus(Window window)
    {
        XRaiseWindow(display_, window);
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        XSync(display_, False);
    }

    // Presses the key with Control held; returns the moment it is sent.
    double controlKey(KeySym key)
    {
        const unsigned control = XKeysymToKeycode(display_, XK_Control_L);
        const unsigned code = XKeysymToKeycode(display_, key);
        XTestFakeKeyEvent(display_, control, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XTestFakeKeyEvent(display_, control, False, CurrentTime);
        const double moment = nowMs();
        XFlush(display_);
        return moment;
    }

    // Clicks the left button at a point of the window; returns the moment
    // the press and release are sent.
    double click(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
        XSync(display_, False);
        // The pointer has arrived, as a player's would, before the press.
        sleepMs(30);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        const double moment = nowMs();
        XFlush(display_);
        return moment;
    }

    // The square of the colour most common in the middle of the window, cut
    // into 3 x 3 cells; false until the window shows one.
    bool findSquare(Window window, Board& board)
    {
        int width = 0, height = 0;
        windowSize(window, width, height);
        XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image)
            return false;
        std::map<unsigned long, int> counts;
        for (int y = height / 4; y < 3 * height / 4; ++y) {
            for (int x = width / 4; x < 3 * width / 4; ++x)
                ++counts[XGetPixel(image, x, y) & 0xFFFFFF];
        }
        const auto common = std::max_element(counts.begin(), counts.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        // The square's rows and columns are those mostly of that colour;
        // the same colour elsewhere in the window comes in short runs.
        std::vector<int> rows(height), columns(width);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if ((XGetPixel(image, x, y) & 0xFFFFFF) == common->first) {
                    ++rows[y];
                    ++columns[x];
                }
            }
        }
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y) {
            if (rows[y] >= width / 4) {
                top = std::min(top, y);
                bottom = y;
            }
        }
        for (int x = 0; x < width; ++x) {
            if (columns[x] >= height / 4) {
                left = std::min(left, x);
                right = x;
            }
        }
        XDestroyImage(image);
        const int side = right - left + 1;
        if (side < 60 || std::abs(side - (bottom - top + 1)) > 2)
            return false;
        board.left = left;
        board.top = top;
        board.step = side / 3;
        board.gapColour = common->first;
        return true;
    }

    void windowSize(Window window, int& width, int& height)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        width = attributes.width;
        height = attributes.height;
    }

private:
    long cardinal(Window window, const char* name)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long value = 0;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1, False, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success && data) {
            if (format == 32 && count == 1)
                value = *reinterpret_cast<const long*>(data);  // Xlib hands 32-bit items over as longs
            XFree(data);
        }
        return value;
    }

    std::string title(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string text;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 256, False,
                               XInternAtom(display_, "UTF8_STRING", False), &type, &format, &count, &after, &data)
                == Success && data) {
            if (format == 8)
                text.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
        return text;
    }

    Window findWindow(Window parent, pid_t pid, const std::string& name)
    {
        Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, parent, &root, &up, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = count; i-- > 0 && !found;) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable
                && cardinal(children[i], "_NET_WM_PID") == pid && title(children[i]) == name)
                found = children[i];
        }
        if (children)
            XFree(children);
        return found;
    }

    Display* display_ = nullptr;
};

pid_t launch(char* const argv[])
{
    measured = fork();
    if (measured < 0)
        fail("fork failed");
    if (measured == 0) {
        execv(argv[0], argv);
        _exit(127);
    }
    return measured;
}

std::optional<int> findGap(Screen& screen, Window window, const Board& board)
{
    for (int cell = 0; cell < 9; ++cell) {
        if (screen.uniform(window, board.centreX(cell), board.centreY(cell), board.step / 5, board.gapColour))
            return cell;
    }
    return std::nullopt;
}

// A cell beside the gap other than the bottom-right one, so that no move
// completes the picture.
int neighbourOf(int gap)
{
    const int column = gap % 3, row = gap / 3;
    const int candidates[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
    for (const auto& c : candidates) {
        if (c[0] >= 0 && c[0] < 3 && c[1] >= 0 && c[1] < 3 && c[1] * 3 + c[0] != 8)
            return c[1] * 3 + c[0];
    }
    return -1;
}

// Moves a tile between the gap and a neighbour, back and forth: each click
// is on the cell beside the gap, and each is seen to move before the next.
Latencies clickMoves(Recorder& recorder, Screen& screen, Window window, const Board& board, int moves)
{
    std::optional<int> gap;
    waitUntil([&] { return bool(gap = findGap(screen, window, board)); }, "no gap on the board");
    int tile = neighbourOf(*gap);
    Latencies latencies;
    for (int i = 0; i < moves; ++i) {
        const int clicked = tile;
        // A click that moves nothing is no move, and is not counted: the
        // peer ignores one that comes while it is still busy.
        int attempts = 0;
        for (bool moved = false; !moved;) {
            if (++attempts > 3)
                fail("a click moved nothing");
            measureMove(recorder, latencies, [&] {
                return screen.click(window, board.centreX(clicked), board.centreY(clicked));
            });
            moved = waitFor([&] { return findGap(screen, window, board) == clicked; }, 3000);
            if (!moved) {
                latencies.pop_back();
                std::fprintf(stderr, "click_to_sound: a click moved nothing; clicking again\n");
            }
        }
        std::swap(tile, *gap);
    }
    return latencies;
}

// The top of the game's board background, whose fill starts at (6, 8) of
// the window's content, below the menu bar.
std::optional<int> backgroundTop(Screen& screen, Window window, unsigned long colour)
{
    int width = 0, height = 0;
    screen.windowSize(window, width, height);
    for (int y = 0; y < height / 2; ++y) {
        if (screen.pixel(window, 6, y) == colour)
            return y - 8;
    }
    return std::nullopt;
}

// The game: the settings file in the folder paints the background magenta,
// which is the colour of the gap and the seams after a shuffle.
Latencies measureGame(Recorder& recorder, int moves, char* const argv[])
{
    Screen screen;
    const pid_t pid = launch(argv);
    const Window window = screen.waitForWindow(pid, "Tahovnice");
    // The settings' colour shows once the start-up has run.
    Board board;
    board.gapColour = 0xFF00FF;
    waitUntil([&] { return bool(backgroundTop(screen, window, board.gapColour)); },
              "the board never showed its background");
    screen.focus(window);
    // The first tile stands at (12, 12) of the content, one tile and seam
    // every 102 pixels. The board is found again after the shuffle, as the
    // menu bar may still have been laid out when the window first showed.
    board.left = 12 - 1;
    board.step = 102;
    // One shuffle only: the screen still shows the old board for a moment
    // after the key, so shuffling again until the gap suits would act on a
    // stale picture while further shuffles are still on their way. The
    // settings' odd shuffle count never leaves the gap home, as each step
    // moves the gap by one cell.
    std::optional<int> gap;
    screen.controlKey(XK_z);
    waitUntil([&] {
        const auto top = backgroundTop(screen, window, board.gapColour);
        board.top = top.value_or(0) + 12 - 1;
        return top && (gap = findGap(screen, window, board));
    }, "the shuffle opened no gap");
    if (*gap == 8)
        fail("the shuffle left the gap home: the settings' shuffle count must be odd");
    Latencies latencies = clickMoves(recorder, screen, window, board, moves);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return latencies;
}

// The peer: its board is a square of one colour, the most common one in
// the middle of its window; its tiles bear dark digits in that colour's
// field, and its empty cell is that colour alone.
Latencies measurePeer(Recorder& recorder, int moves, char* const argv[])
{
    Screen screen;
    const pid_t pid = launch(argv);
    const Window window = screen.waitForWindow(pid, "Taquin");
    Board board;
    waitUntil([&] { return screen.findSquare(window, board); }, "no board in the peer's window");
    Latencies latencies = clickMoves(recorder, screen, window, board, moves);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return latencies;
}

// The floor: a click's worth of sound written at once into a stream that is
// kept open and starts playing as soon as it has any data.
Latencies measureFloor(Recorder& recorder, int moves, const char* sink)
{
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, Rate, 1};
    std::vector<int16_t> sound(Rate * 60 / 1000);
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = int16_t(16000 * std::exp(-double(i) / (Rate * 0.008)) * std::sin(2 * M_PI * 900 * i / Rate));
    sound[0] = 16000;

    pa_threaded_mainloop_lock(recorder.loop());
    pa_stream* stream = pa_stream_new(recorder.context(), "floor", &sampleFormat, nullptr);
    pa_stream_set_state_callback(stream, [](pa_stream*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }, recorder.loop());
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(pa_usec_to_bytes(40000, &sampleFormat));
    attr.prebuf = 0;
    attr.minreq = uint32_t(-1);
    if (pa_stream_connect_playback(stream, sink, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        fail("cannot play into the sink");
    recorder.waitForState([stream] { return Recorder::streamState(stream); }, "the sink refused the stream");
    pa_threaded_mainloop_unlock(recorder.loop());

    Latencies latencies;
    for (int i = 0; i < moves; ++i) {
        measureMove(recorder, latencies, [&] {
            pa_threaded_mainloop_lock(recorder.loop());
            const double moment = nowMs();
            pa_stream_write(stream, sound.data(), sound.size() * 2, nullptr, 0, PA_SEEK_RELATIVE_ON_READ);
            pa_threaded_mainloop_unlock(recorder.loop());
            return moment;
        });
    }
    return latencies;
}

std::string figure(std::optional<double> ms)
{
    if (!ms)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *ms);
    return text;
}

void report(const Latencies& latencies)
{
    for (size_t i = 0; i < latencies.size(); ++i)
        std::printf(i ? " %s" : "%s", figure(latencies[i]).c_str());
    std::printf("\n");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 5)
        fail("usage: click_to_sound game|taquin|floor MOVES MONITOR PROGRAM-OR-SINK");
    const std::string mode = argv[1];
    const int moves = std::atoi(argv[2]);
    if (moves < 2)
        fail("MOVES must be at least 2");
    Recorder recorder(argv[3]);
    Latencies latencies;
    if (mode == "game")
        latencies = measureGame(recorder, moves, argv + 4);
    else if (mode == "taquin")
        latencies = measurePeer(recorder, moves, argv + 4);
    else if (mode == "floor")
        latencies = measureFloor(recorder, moves, argv[4]);
    else
        fail("unknown mode " + mode);
    report(latencies);
    return 0;
}
