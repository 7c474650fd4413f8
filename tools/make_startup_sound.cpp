// make_startup_sound OUTPUT.wav: writes the program's start-up sound, a short rising two-note
// chime (16-bit mono PCM, 22050 Hz, about a third of a second).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;

void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One bell-like note: the tone and its octave, with a quick attack and an exponential decay.
void AddNote(std::vector<double>& samples, double startSeconds, double frequency, double seconds) {
    const auto first = static_cast<std::size_t>(startSeconds * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    if (samples.size() < first + count)
        samples.resize(first + count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        const double envelope = attack * std::exp(-t * 9.0);
        const double phase = 2.0 * std::numbers::pi * frequency * t;
        samples[first + i] += envelope * (0.8 * std::sin(phase) + 0.2 * std::sin(2.0 * phase));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_startup_sound OUTPUT.wav\n");
        return 2;
    }
    std::vector<double> samples;
    AddNote(samples, 0.00, 659.25, 0.22);  // E5
    AddNote(samples, 0.11, 880.00, 0.24);  // A5

    std::vector<char> data;
    for (const double s : samples) {
        const double clipped = std::max(-1.0, std::min(1.0, s * 0.45));
        PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0))), 2);
    }
    std::vector<char> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    PutLe(wav, static_cast<std::uint32_t>(36 + data.size()), 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(wav, 16, 4);         // format chunk size
    PutLe(wav, 1, 2);          // PCM
    PutLe(wav, 1, 2);          // mono
    PutLe(wav, kRate, 4);      // sample rate
    PutLe(wav, kRate * 2, 4);  // bytes per second
    PutLe(wav, 2, 2);          // block align
    PutLe(wav, 16, 2);         // bits per sample
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLe(wav, static_cast<std::uint32_t>(data.size()), 4);
    wav.insert(wav.end(), data.begin(), data.end());

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(wav.data(), static_cast<std::streamsize>(wav.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_startup_sound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
