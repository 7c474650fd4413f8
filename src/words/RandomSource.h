#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>

namespace vexmora {

// The pseudo-random numbers of the word list's Random order and of the fallback click choice.
// Like the C runtime's rand after srand(time), the generator is seeded again from the seed
// source at chosen moments; the program's source is the clock in seconds, tests give a fixed one.
// Safe to use from several threads.
class RandomSource {
public:
    using SeedSource = std::function<std::uint32_t()>;

    explicit RandomSource(SeedSource seedSource);

    // The current calendar time in whole seconds, the program's seed source.
    static std::uint32_t ClockSeconds();

    // Seeds the generator with the next value of the seed source.
    void Reseed();
    // The next number, 0 or more.
    int Next();

private:
    SeedSource m_seedSource;
    std::mutex m_mutex;
    std::minstd_rand m_generator;
};

}  // namespace vexmora
