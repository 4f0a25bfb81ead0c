// Writes the game's sample sounds into the folder given as the only
// argument: "posun.wav", a short wooden click for a move, and "Finish.wav",
// a few seconds of applause. Both are 22050 Hz mono 16-bit WAV files, made
// from a fixed seed so every build writes the same bytes.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
constexpr double Pi = 3.14159265358979323846;

// A two-pole band-pass filter with unit gain at its centre.
class BandPass {
public:
    BandPass(double centre, double q)
    {
        const double w0 = 2 * Pi * centre / SampleRate;
        const double alpha = std::sin(w0) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        a1_ = -2 * std::cos(w0) / a0;
        a2_ = (1 - alpha) / a0;
    }

    double operator()(double x)
    {
        const double y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Two damped partials over a short burst of noise: a tile knocking into place.
std::vector<double> moveClick(std::mt19937& random)
{
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::vector<double> out(SampleRate * 60 / 1000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / SampleRate;
        const double knock = std::exp(-t / 0.008) * (0.7 * std::sin(2 * Pi * 900 * t) + 0.3 * std::sin(2 * Pi * 2100 * t));
        const double attack = t < 0.002 ? noise(random) * (1 - t / 0.002) : 0.0;
        out[i] = knock + 0.4 * attack;
    }
    return out;
}

// Many hands clapping: band-passed noise bursts at random moments, the
// crowd joining in quickly and dying away over the last second.
std::vector<double> applause(std::mt19937& random)
{
    constexpr double Length = 3.0;
    std::vector<double> out(std::size_t(SampleRate * Length));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const double claps = 220.0;  // per second at full strength

    auto density = [&](double t) {
        if (t < 0.1)
            return t / 0.1;
        if (t < Length - 1.2)
            return 1.0;
        return (Length - t) / 1.2;
    };

    for (double t = 0; t < Length;) {
        t += -std::log(1 - unit(random)) / claps;
        if (t >= Length || unit(random) > density(t))
            continue;
        BandPass filter(700 + 1800 * unit(random), 1.2 + unit(random));
        const double decay = 0.004 + 0.008 * unit(random);
        const double loudness = 0.3 + 0.7 * unit(random);
        const std::size_t start = std::size_t(t * SampleRate);
        const std::size_t length = std::size_t(0.04 * SampleRate);
        for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
            const double envelope = std::exp(-double(i) / SampleRate / decay);
            out[start + i] += loudness * envelope * filter(noise(random));
        }
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<double>& signal, double peak)
{
    double loudest = 0;
    for (double x : signal)
        loudest = std::max(loudest, std::abs(x));
    const double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<short> samples(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        samples[i] = short(std::lround(signal[i] * scale * 32767));

    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const sf_count_t written = sf_writef_short(file, samples.data(), sf_count_t(samples.size()));
    const bool complete = written == sf_count_t(samples.size());
    if (!complete)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(file));
    return sf_close(file) == 0 && complete;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::mt19937 random(1995);
    const bool ok = writeWav(folder + "/posun.wav", moveClick(random), 0.7)
                    && writeWav(folder + "/Finish.wav", applause(random), 0.8);
    return ok ? 0 : 1;
}
