#include "words/RandomSource.h"

#include <ctime>

namespace vexmora {

RandomSource::RandomSource(SeedSource seedSource) : m_seedSource(std::move(seedSource)) {
    Reseed();
}

std::uint32_t RandomSource::ClockSeconds() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

void RandomSource::Reseed() {
    const std::uint32_t seed = m_seedSource ? m_seedSource() : 0;
    std::lock_guard lock(m_mutex);
    // minstd_rand treats a seed of 0 (mod its modulus) as 1 by itself.
    m_generator.seed(seed);
}

int RandomSource::Next() {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_generator() & 0x7fffffffu);
}

}  // namespace vexmora
