// The master bus's limiter over the game's loudest moments: the mix of the real sounds, summed
// as the mixer sums its channels, never reaches full scale after it, and a quiet mix comes out
// at its own level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/MasterLimiter.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundDescription.h"

namespace {

using Engine::MasterLimiter;

struct Voice {
    const char* sound;
    float volume;
    float startSeconds;
};

// Sums the voices as the mixer does: each scaled by its volume and the mix gain, saturating at
// the 16-bit range.
std::vector<int16_t> Mix(const Engine::SoundBank& bank, const std::vector<Voice>& voices, float gain) {
    std::vector<int> sum(static_cast<std::size_t>(Engine::kAudioSampleRate) * 2, 0);
    for (const Voice& voice : voices) {
        const int index = bank.FindSound(voice.sound);
        EXPECT_GE(index, 0) << voice.sound;
        if (index < 0) continue;
        const std::vector<int16_t>& samples = bank.GetSounds()[static_cast<std::size_t>(index)].samples;
        const auto start = static_cast<std::size_t>(voice.startSeconds * Engine::kAudioSampleRate);
        for (std::size_t i = 0; i < samples.size() && start + i < sum.size(); ++i)
            sum[start + i] += static_cast<int>(std::lround(samples[i] * voice.volume * gain));
    }
    std::vector<int16_t> out(sum.size());
    std::transform(sum.begin(), sum.end(), out.begin(),
                   [](int s) { return static_cast<int16_t>(std::clamp(s, -32768, 32767)); });
    return out;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(MasterLimiter, TheLoudestMixNeverReachesFullScale) {
    const Engine::SoundBank bank = Engine::SoundBank::LoadFolder(RH_SOURCE_DIR "/assets");
    // Three cannon blasts at once over the cannon's and the trains' shots and the laser's hum.
    std::vector<Voice> voices;
    for (int i = 0; i < 3; ++i) voices.push_back({"cannon_explosion", 1.0f, 0.01f * i});
    for (int i = 0; i < 6; ++i) voices.push_back({i % 2 ? "shot_cannon" : "shot_train", 1.0f, 0.05f * i});
    voices.push_back({"laser_hum", 1.0f, 0.0f});
    voices.push_back({"zombie_death", 1.0f, 0.02f});
    voices.push_back({"run_down", 1.0f, 0.03f});

    const Engine::MasterBusDescription& bus = bank.GetMasterBus();
    ASSERT_GE(Peak(Mix(bank, voices, 1.0f)), 32767) << "without headroom the mix clips";
    std::vector<int16_t> limited = Mix(bank, voices, bus.headroom);
    ASSERT_LT(Peak(limited), 32767) << "with headroom the mixer's sum stays clear";
    MasterLimiter limiter(Engine::kAudioSampleRate, bus);
    limiter.Process(limited);
    EXPECT_LE(Peak(limited), static_cast<int>(std::lround(bus.ceiling * 32767)));
    EXPECT_EQ(std::count_if(limited.begin(), limited.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }), 0);
}

TEST(MasterLimiter, AQuietMixComesOutAtItsOwnLevel) {
    const Engine::SoundBank bank = Engine::SoundBank::LoadFolder(RH_SOURCE_DIR "/assets");
    const std::vector<Voice> voices{{"shot_simple_gun", 0.5f, 0.0f}};
    const std::vector<int16_t> direct = Mix(bank, voices, 1.0f);
    ASSERT_GT(Peak(direct), 1000);
    ASSERT_LT(Peak(direct), 0.8f * 32767) << "the case is below the ceiling";
    std::vector<int16_t> limited = Mix(bank, voices, bank.GetMasterBus().headroom);
    MasterLimiter limiter(Engine::kAudioSampleRate, bank.GetMasterBus());
    limiter.Process(limited);
    for (std::size_t i = 0; i < direct.size(); ++i)
        ASSERT_NEAR(limited[i], direct[i], 8) << "sample " << i << ": only the headroom's rounding";
}

}  // namespace
