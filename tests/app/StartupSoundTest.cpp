#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace vexmora {
namespace {

std::uint32_t Le(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The start-up sound made by the build is a plain PCM WAV file that any player accepts, and
// short enough not to be a nuisance.
TEST(StartupSound, IsAShortPcmWaveFile) {
    std::ifstream in(VEXMORA_BIN_DIR "/Korrimet.wav", std::ios::binary);
    ASSERT_TRUE(in) << "bin/Korrimet.wav was not made";
    const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 20, 2), 1u);  // PCM
    const std::uint32_t channels = Le(wav, 22, 2);
    const std::uint32_t rate = Le(wav, 24, 4);
    const std::uint32_t bits = Le(wav, 34, 2);
    EXPECT_EQ(Le(wav, 28, 4), rate * channels * bits / 8);
    EXPECT_EQ(wav.substr(36, 4), "data");
    const std::uint32_t dataBytes = Le(wav, 40, 4);
    EXPECT_EQ(dataBytes, wav.size() - 44);
    const double seconds = static_cast<double>(dataBytes) / (rate * channels * bits / 8);
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.0);
}

}  // namespace
}  // namespace vexmora
