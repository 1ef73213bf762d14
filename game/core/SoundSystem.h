#pragma once
// Music and sound effects from pools of pre-made audio players. Music runs on two alternating
// channels so a switch cross-fades: the old channel fades out along _BgmCurve while the new one
// fades in, in scaled time. Effects play on the first idle player of their pool; when all are busy
// the sound is dropped.
#include <array>
#include <memory>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/foundation/Singleton.h"

namespace Frostline::Core {

class SoundSystem : public Core::Singleton<SoundSystem> {
 public:
  static constexpr std::string_view SingletonName = "SoundSystem";
  static constexpr int InvalidId = -1;

  struct SoundPool {
    FL_FIELDS(Clip, Num, IsLoop)
    std::shared_ptr<Engine::AudioClip> Clip;
    int Num = 1;          // players made for it: how many copies can sound at once
    bool IsLoop = false;  // effects only; music always loops
  };

  enum class VolumeFade : int32_t { None = 0, In = 1, Out = 2 };

  struct BgmData {
    float FadeTimer = 0.0f;
    float FadeTimerMax = 0.0f;
    VolumeFade VolFade = VolumeFade::None;
    float CurveTimer = 0.0f;
    Engine::Ref<Engine::AudioSource> Source;  // empty until the channel is first used
  };

  FL_FIELDS(_BgmCurve, _PoolBgm, _PoolSe)
  // Template values.
  Engine::AnimationCurve _BgmCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  std::vector<SoundPool> _PoolBgm;  // index = music id
  std::vector<SoundPool> _PoolSe;   // index = effect id

  // Switches to music `id`, cross-fading over `time` seconds (0 or less: at once). The music already
  // playing, or InvalidId, changes nothing.
  void PlayBgm(int id, float time);
  // Stops channel `index` over `time` seconds; a negative index is the front channel and also ends
  // the music counting as playing.
  void StopBgm(int index, float time);
  void PauseBgm();
  void ResumeBgm();
  // Index of the player that started, or -1 when nothing played.
  int PlaySe(int id);
  void StopSe(int id, int index);
  bool IsPlayingSe(int id, int index) const;

  int PlayingBgm() const { return _PlayingBgmId; }
  int CurrentBgmIndex() const { return _CurrentBgmIndex; }
  const BgmData& Channel(int index) const { return _BgmData[static_cast<size_t>(index)]; }
  Engine::AudioSource* BgmPlayer(int id, int index) const;
  Engine::AudioSource* SePlayer(int id, int index) const;

  bool IsDisableSe() const { return _IsDisableSe; }
  float BgmConfigVolume() const { return _BgmConfigVolume; }
  void SetSeEnabled(bool on) { _IsDisableSe = !on; }
  void SetBgmEnabled(bool on) { _BgmConfigVolume = on ? 1.0f : 0.0f; }

 protected:
  // The duplicate guard, then the players; then OnSetUp.
  void Awake() override;
  // Runs once the players exist (the game's manager reads the save's switches here).
  virtual void OnSetUp() {}
  void Update() override;

 private:
  void FillPlayers(const char* name, const std::vector<SoundPool>& pools, bool music,
                   std::vector<std::vector<Engine::Ref<Engine::AudioSource>>>& out);

  std::vector<std::vector<Engine::Ref<Engine::AudioSource>>> _Bgm;
  std::vector<std::vector<Engine::Ref<Engine::AudioSource>>> _Se;
  std::array<BgmData, 2> _BgmData{};
  int _PlayingBgmId = InvalidId;
  int _CurrentBgmIndex = 0;
  float _DefaultBgmVolume = 1.0f;
  float _BgmConfigVolume = 1.0f;
  bool _IsDisableSe = false;
};

}  // namespace Frostline::Core
