#include "core/GameAudio.h"

#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/RunSummary.h"
#include "engine/loop/Engine.h"
#include "gameplay/sfx/SoundNames.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace {

double Percent(float volume) { return std::round(static_cast<double>(volume) * 100.0) / 100.0; }

} // namespace

GameAudio::GameAudio(engine::Engine& engine, std::unique_ptr<engine::audio::AudioOutput> output, AudioSettings settings)
    : _engine(engine), _audio(std::make_unique<engine::audio::AudioSystem>(std::move(output))), _settings(std::move(settings)) {
    _engine.SetAudio(_audio.get());
}

GameAudio::~GameAudio() {
    if (_engine.Audio() == _audio.get()) _engine.SetAudio(nullptr);
}

void GameAudio::Start() {
    _settings.Load();
    _settings.Apply(*_audio, nullptr);
    // The music first: it should be heard within a second, and a click or a bounce comes later.
    // A missing or bad recipe file is one line from the resource store; the run plays without it.
    if (auto music = _engine.Resources().Load<engine::audio::MusicRecipe>(kMusicPath)) {
        _engine.Tasks().Run<engine::audio::SoundClip>([music] { return engine::audio::SynthesiseMusic(*music); },
                                                      [this](engine::audio::SoundClip loop) {
                                                          spdlog::info("[Audio] music {} ready: a {:.1f} s loop", loop.name,
                                                                       loop.Seconds());
                                                          _audio->StartMusic(std::move(loop));
                                                      });
    }
    if (auto sounds = _engine.Resources().Load<engine::audio::SoundBankRecipe>(kSoundsPath)) {
        _engine.Tasks().Run<engine::audio::SoundBank>([sounds] { return engine::audio::SynthesiseBank(*sounds); },
                                                      [this](engine::audio::SoundBank bank) {
                                                          const std::size_t count = bank.sounds.size();
                                                          _audio->AddSounds(std::move(bank));
                                                          spdlog::info("[Audio] {} sounds ready", count);
                                                      });
    }
}

void GameAudio::Frame(const profile::Profile* player, bool paused, double realDeltaSeconds) {
    _settings.Apply(*_audio, player);
    if (paused != _audio->Paused()) spdlog::info("[Audio] {}", paused ? "paused" : "playing again");
    _audio->SetPaused(paused);
    _audio->Update(realDeltaSeconds);
}

void GameAudio::OnUiClick() { _audio->Play(sound_names::kClick); }

void GameAudio::WriteSummary(engine::RunSummary& summary) const {
    summary.Set("sounds", _audio->SoundsStarted());
    summary.Set("soundsMuted", _audio->SoundsMuted());
    summary.Set("audioDriver", _audio->DriverName());
    summary.Set("soundVolume", Percent(_settings.SoundVolume()));
    summary.Set("musicVolume", Percent(_settings.MusicVolume()));
}
