/*
 * Builds the audio players for the configured pools once in Awake, then plays sounds by reusing
 * them. PlayBgm and StopBgm record a fade in one of two channels, and Update turns that state into
 * player volumes each frame. PlaySe hands back the index of the player it started, which StopSe
 * and IsPlayingSe need to find it again. Ids are positions in the pools, so playback works only
 * after Awake has filled the player lists.
 */
#include "game/core/SoundSystem.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Frostline::Core {

void SoundSystem::Awake() {
  if (!GuardDuplicate()) return;
  _BgmData = {};
  FillPlayers("Bgm", _PoolBgm, true, _Bgm);
  FillPlayers("Se", _PoolSe, false, _Se);
  OnSetUp();
}

void SoundSystem::FillPlayers(const char* name, const std::vector<SoundPool>& pools, bool music,
                              std::vector<std::vector<Engine::Ref<Engine::AudioSource>>>& out) {
  auto* holder = Engine::GameObject::Create(name);
  holder->transform()->SetParent(transform(), false);
  out.clear();
  out.reserve(pools.size());
  for (const SoundPool& pool : pools) {
    // A pool gets its list even when Num is 0, so list positions keep matching the ids.
    auto& players = out.emplace_back();
    for (int i = 0; i < pool.Num; ++i) {
      auto* source = holder->AddComponent<Engine::AudioSource>();
      source->clip = pool.Clip;
      source->playOnAwake = false;
      source->loop = music || pool.IsLoop;
      players.emplace_back(source);
    }
  }
}

// at() throws std::out_of_range for an id or index outside the pools; a negative one becomes a
// huge size_t and throws too.
Engine::AudioSource* SoundSystem::BgmPlayer(int id, int index) const {
  return _Bgm.at(static_cast<size_t>(id)).at(static_cast<size_t>(index)).Get();
}

Engine::AudioSource* SoundSystem::SePlayer(int id, int index) const {
  return _Se.at(static_cast<size_t>(id)).at(static_cast<size_t>(index)).Get();
}

void SoundSystem::PlayBgm(int id, float time) {
  if (id == InvalidId || id == _PlayingBgmId) return;
  if (auto* front = _BgmData[static_cast<size_t>(_CurrentBgmIndex)].Source.Get();
      front && front->isPlaying()) {
    // The channel's own index is passed, not a negative value, so StopBgm leaves _PlayingBgmId for
    // the switch below to replace.
    StopBgm(_CurrentBgmIndex, time);
  }
  _CurrentBgmIndex = (_CurrentBgmIndex + 1) % 2;
  BgmData& channel = _BgmData[static_cast<size_t>(_CurrentBgmIndex)];
  // A fade-out still running here from an earlier switch ends now.
  if (auto* old = channel.Source.Get(); old && old->isPlaying()) old->Stop();
  _PlayingBgmId = id;
  Engine::AudioSource* player = BgmPlayer(id, 0);
  channel.Source = player;
  player->Play();
  if (time > 0.0f) {
    player->SetVolume(0.0f);
    channel.FadeTimer = 0.0f;
    channel.FadeTimerMax = time;
    channel.VolFade = VolumeFade::In;
  } else {
    channel.VolFade = VolumeFade::None;
    // Set at once, because this player may still hold the level its last fade left.
    player->SetVolume(_BgmConfigVolume * _DefaultBgmVolume);
  }
}

void SoundSystem::StopBgm(int index, float time) {
  if (index < 0) {
    index = _CurrentBgmIndex;
    // Clearing the id lets PlayBgm start the same music again; with the id kept it would return
    // early.
    _PlayingBgmId = InvalidId;
  }
  BgmData& channel = _BgmData[static_cast<size_t>(index)];
  // A time of 0 must not reach the fade, as Update divides by FadeTimerMax.
  if (time <= 0.0f) {
    if (auto* player = channel.Source.Get()) player->Stop();
    channel.VolFade = VolumeFade::None;
    return;
  }
  channel.FadeTimer = 0.0f;
  channel.CurveTimer = 0.0f;
  channel.FadeTimerMax = time;
  channel.VolFade = VolumeFade::Out;
}

void SoundSystem::PauseBgm() {
  if (_PlayingBgmId == InvalidId) return;
  if (auto* player = _BgmData[static_cast<size_t>(_CurrentBgmIndex)].Source.Get()) player->Pause();
}

void SoundSystem::ResumeBgm() {
  if (_PlayingBgmId == InvalidId) return;
  if (auto* player = _BgmData[static_cast<size_t>(_CurrentBgmIndex)].Source.Get()) {
    player->UnPause();
  }
}

void SoundSystem::Update() {
  const float dt = Engine::Time::deltaTime();
  for (BgmData& channel : _BgmData) {
    Engine::AudioSource* player = channel.Source.Get();
    if (!player) continue;
    float volume = 0.0f;
    switch (channel.VolFade) {
      case VolumeFade::Out:
        channel.FadeTimer += dt;
        if (channel.FadeTimer >= channel.FadeTimerMax) {
          // Clamping keeps the curve input between 0 and 1. Half a second into a 2 second fade,
          // fading out evaluates the curve at 0.75 and fading in at 0.25.
          channel.FadeTimer = channel.FadeTimerMax;
          channel.VolFade = VolumeFade::None;
          player->Stop();
        }
        volume = _BgmCurve.Evaluate(1.0f - channel.FadeTimer / channel.FadeTimerMax) * _DefaultBgmVolume;
        break;
      case VolumeFade::In:
        channel.FadeTimer += dt;
        if (channel.FadeTimer >= channel.FadeTimerMax) {
          channel.FadeTimer = channel.FadeTimerMax;
          channel.VolFade = VolumeFade::None;
        }
        volume = _BgmCurve.Evaluate(channel.FadeTimer / channel.FadeTimerMax) * _DefaultBgmVolume;
        break;
      case VolumeFade::None:
        volume = player->isPlaying() ? _DefaultBgmVolume : 0.0f;
        break;
    }
    // The config volume is applied every frame, so switching music off silences it at the next
    // Update without stopping the player.
    player->SetVolume(volume * _BgmConfigVolume);
  }
}

int SoundSystem::PlaySe(int id) {
  if (id == InvalidId || _IsDisableSe) return -1;
  const auto& players = _Se.at(static_cast<size_t>(id));
  // With two players and the first busy, the second starts and 1 is returned; with both busy the
  // result is -1.
  for (size_t i = 0; i < players.size(); ++i) {
    Engine::AudioSource* player = players[i].Get();
    if (player && !player->isPlaying()) {
      player->Play();
      return static_cast<int>(i);
    }
  }
  return -1;
}

void SoundSystem::StopSe(int id, int index) {
  // The -1 that PlaySe returns is accepted as an index here, so a caller need not check whether
  // the sound started.
  if (index < 0 || _IsDisableSe || id == InvalidId) return;
  if (auto* player = SePlayer(id, index)) player->Stop();
}

bool SoundSystem::IsPlayingSe(int id, int index) const {
  if (index < 0) return false;
  const auto* player = SePlayer(id, index);
  return player && player->isPlaying();
}

}  // namespace Frostline::Core

FL_TYPE(Frostline::Core::SoundSystem)
