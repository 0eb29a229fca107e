// The real device wrapper over SDL's disk driver, which writes what it plays to a file in real
// time: it opens as asked, plays clips, reopens a removed device and stays silent without one.

#include "support/LogCapture.h"
#include "support/PcmLevels.h"
#include "support/TempDir.h"

#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace {

using engine::audio::MixerAudioOutput;
using engine::audio::SoundClip;

// A 1 kHz tone at `amplitude` (-6 dBFS by default), in both channels.
SoundClip Tone(double seconds, double amplitude = 16384.0) {
    SoundClip clip;
    clip.name = "Tone";
    const auto frames = static_cast<std::size_t>(seconds * engine::audio::kSampleRate);
    for (std::size_t f = 0; f < frames; ++f) {
        const auto s = static_cast<std::int16_t>(amplitude * std::sin(6.283185307 * 1000.0 * f / engine::audio::kSampleRate));
        clip.samples.push_back(s);
        clip.samples.push_back(s);
    }
    return clip;
}

struct DiskDriver {
    testing_support::TempDir dir;
    explicit DiskDriver(const char* driver = "disk") {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
    }
    std::string File() const { return (dir / "out.raw").string(); }
};

TEST(MixerAudioOutput, OpensTheDeviceAt48kHzStereoAndPlaysAClipThroughIt) {
    DiskDriver disk;
    testing_support::LogCapture log;
    const SoundClip tone = Tone(0.1);
    {
        MixerAudioOutput output;
        ASSERT_TRUE(output.IsOpen()) << log.Text();
        EXPECT_EQ(output.DriverName(), "disk");
        EXPECT_TRUE(log.Contains("[Audio] opened disk: 48000 Hz, 2 channels")) << log.Text();
        ASSERT_TRUE(output.Play(tone, 1.0f, 0.0f));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    const auto written = testing_support::ReadPcmFile(disk.File());
    ASSERT_GT(written.size(), 2u * 48000u / 10u) << "the device ran in real time while it was open";
    EXPECT_NEAR(testing_support::PeakDbOf(written), -6.0f, 0.5f) << "the tone, at full gain in the middle";
}

TEST(MixerAudioOutput, ANewLoopTakesThePlaceOfTheOldOneWhoseSamplesMayGo) {
    DiskDriver disk;
    testing_support::LogCapture log;
    {
        MixerAudioOutput output;
        ASSERT_TRUE(output.IsOpen()) << log.Text();
        output.SetLoopGain(1.0f);
        output.StartLoop(std::make_shared<const SoundClip>(Tone(0.05)));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        output.StartLoop(std::make_shared<const SoundClip>(Tone(0.05, 1638.0)));   // -26 dBFS; the first is freed
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const auto written = testing_support::ReadPcmFile(disk.File());
    const std::size_t frames = written.size() / 2;
    ASSERT_GT(frames, static_cast<std::size_t>(testing_support::kPcmRate / 5));
    EXPECT_NEAR(testing_support::PeakDbOf(written, frames - testing_support::kPcmRate / 20), -26.0f, 0.5f)
        << "the new loop plays on to the end";
}

TEST(MixerAudioOutput, ARemovedDeviceIsOpenedAgain) {
    DiskDriver disk;
    testing_support::LogCapture log;
    MixerAudioOutput output;
    ASSERT_TRUE(output.IsOpen()) << log.Text();
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.iscapture = 0;
    SDL_PushEvent(&removed);
    output.Update(1.0 / 60.0);
    EXPECT_TRUE(log.Contains("[Audio] the output device (disk) was removed; opening one again")) << log.Text();
    EXPECT_EQ(output.TimesOpened(), 2);
    EXPECT_TRUE(output.IsOpen());
    EXPECT_EQ(output.DriverName(), "disk");
    const SoundClip tone = Tone(0.05);
    EXPECT_TRUE(output.Play(tone, 0.5f, 0.0f));
}

TEST(MixerAudioOutput, WithoutADeviceItStaysSilentAndSaysSoOnce) {
    DiskDriver none("no-such-driver");
    testing_support::LogCapture log;
    MixerAudioOutput output;
    EXPECT_FALSE(output.IsOpen());
    EXPECT_EQ(output.DriverName(), "");
    const SoundClip tone = Tone(0.05);
    EXPECT_FALSE(output.Play(tone, 1.0f, 0.0f));
    for (int i = 0; i < 200; ++i) output.Update(1.0 / 60.0);
    EXPECT_EQ(log.Count("[Audio] no output device"), 1u) << log.Text();
    EXPECT_EQ(output.TimesOpened(), 0);
}

} // namespace
