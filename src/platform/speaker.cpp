#include "platform/speaker.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#ifdef KALVADO_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/shared_library.h"
#endif

namespace {

constexpr int kRate = 44100;
constexpr short kAmplitude = 6000;
constexpr int kChunkFrames = 512;
constexpr unsigned kLatencyUs = 30000;  // short: a tone ends close to when Tone returns
// A tone "without wait" (the steps of a glide) still sounds for a few samples,
// as the speaker did while the next frequency was being set.
constexpr int kGlideFrames = 3;

void SleepMs(long long ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

#ifdef KALVADO_HAVE_ALSA
// ALSA reports its own failures on stderr, which is the terminal.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// The functions of ALSA the speaker calls.
#define KALVADO_ALSA_FUNCTIONS(X)                                                                          \
  X(snd_lib_error_set_handler) X(snd_pcm_open) X(snd_pcm_close) X(snd_pcm_set_params) X(snd_pcm_prepare) \
  X(snd_pcm_resume) X(snd_pcm_start) X(snd_pcm_state) X(snd_pcm_wait) X(snd_pcm_writei)

struct Alsa {
#define KALVADO_ALSA_MEMBER(name) decltype(&::name) name = nullptr;
  KALVADO_ALSA_FUNCTIONS(KALVADO_ALSA_MEMBER)
#undef KALVADO_ALSA_MEMBER
};

// ALSA, loaded at the first tone and kept to the exit (its configuration
// stays in its globals); nullptr without it: a speaker without a device, as
// on a machine without sound.
const Alsa* AlsaLibrary() {
  static const std::optional<Alsa> alsa = []() -> std::optional<Alsa> {
    std::string why;
    std::optional<SharedLibrary> lib = OpenSharedLibrary(KALVADO_ALSA_SONAME, why);
    if (!lib) return std::nullopt;
    Alsa a;
#define KALVADO_ALSA_FIND(name) \
  if (!FindFunction(*lib, #name, a.name, why)) return std::nullopt;
    KALVADO_ALSA_FUNCTIONS(KALVADO_ALSA_FIND)
#undef KALVADO_ALSA_FIND
    KeepLoaded(*lib);
    return a;
  }();
  return alsa ? &*alsa : nullptr;
}

// A device that takes no sound for this long after a tone should have ended
// is given up: the speaker falls silent rather than stall the program.
constexpr int kGiveUpMs = 500;

// After an underrun or a suspend: the device made ready again, at once (the
// library's own recovery may wait for a resume a second at a time).
int Recover(const Alsa& a, snd_pcm_t* pcm, int err) {
  if (err == -EPIPE) return a.snd_pcm_prepare(pcm);
  if (err == -ESTRPIPE) return a.snd_pcm_resume(pcm) == 0 ? 0 : a.snd_pcm_prepare(pcm);
  if (err == -EINTR) return 0;
  return err;
}
#endif

}  // namespace

void SquareWave(short* out, int count, long long phase, int hz, int rate, short amplitude) {
  if (hz <= 0 || hz > rate / 2) {
    std::fill(out, out + count, short{0});
    return;
  }
  for (int i = 0; i < count; ++i) {
    const long long half_periods = (phase + i) * hz * 2 / rate;
    out[i] = (half_periods & 1) ? static_cast<short>(-amplitude) : amplitude;
  }
}

#ifdef KALVADO_HAVE_ALSA

struct Speaker::Device {
  const Alsa& alsa;
  snd_pcm_t* pcm = nullptr;
  ~Device() {
    if (pcm) alsa.snd_pcm_close(pcm);
  }
};

Speaker::Speaker(const char* device) : device_name_(device) {}
Speaker::~Speaker() = default;

bool Speaker::HasDevice() const { return dev_ != nullptr; }

bool Speaker::Playing() const {
  if (!dev_) return false;
  const snd_pcm_state_t st = dev_->alsa.snd_pcm_state(dev_->pcm);
  return st == SND_PCM_STATE_RUNNING || st == SND_PCM_STATE_DRAINING;
}

void Speaker::Tone(int hz, int ms) {
  if (ms < 0 || (ms == 0 && hz <= 0)) return;
  if (!tried_) {
    tried_ = true;
    if (const Alsa* a = AlsaLibrary()) {
      a->snd_lib_error_set_handler(QuietAlsaErrors);
      snd_pcm_t* pcm = nullptr;
      // Non-blocking throughout: a busy or hung device must never stall the program.
      if (a->snd_pcm_open(&pcm, device_name_, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0) {
        if (a->snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1, kLatencyUs) ==
            0) {
          dev_.reset(new Device{*a, pcm});
        } else {
          a->snd_pcm_close(pcm);
        }
      }
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const auto give_up = start + std::chrono::milliseconds(static_cast<long long>(ms) + kGiveUpMs);
  auto rest_of_tone = [&] {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    SleepMs(ms - spent.count());
  };
  if (!dev_) {
    SleepMs(ms);
    return;
  }
  const Alsa& alsa = dev_->alsa;
  const long long frames = ms > 0 ? static_cast<long long>(kRate) * ms / 1000 : kGlideFrames;
  audio_end_ = std::max(audio_end_, start) + std::chrono::microseconds(frames * 1000000 / kRate);
  std::vector<short> buf(kChunkFrames);
  long long done = 0;
  while (done < frames) {
    const int n = static_cast<int>(std::min<long long>(kChunkFrames, frames - done));
    SquareWave(buf.data(), n, done, hz, kRate, kAmplitude);
    int off = 0;
    while (off < n) {
      snd_pcm_sframes_t w = -EIO;
      if (std::chrono::steady_clock::now() < give_up) {
        w = alsa.snd_pcm_writei(dev_->pcm, buf.data() + off, static_cast<snd_pcm_uframes_t>(n - off));
        if (w == -EAGAIN) {
          // Wait for room; a device that gives none in time is given up.
          const int r = alsa.snd_pcm_wait(dev_->pcm, 200);
          if (r == 1) continue;
          w = r == 0 ? -EIO : r;
        }
        if (w < 0) w = Recover(alsa, dev_->pcm, static_cast<int>(w));
      }
      if (w < 0) {
        dev_.reset();
        rest_of_tone();
        return;
      }
      off += static_cast<int>(w);
    }
    done += n;
  }
  // A device starts by itself only once its buffer is full: a short tone, or
  // the few samples of a tone without wait, is to sound now, not with the
  // next one.
  if (alsa.snd_pcm_state(dev_->pcm) == SND_PCM_STATE_PREPARED) alsa.snd_pcm_start(dev_->pcm);
  const auto until = audio_end_ - std::chrono::microseconds(kLatencyUs);
  std::this_thread::sleep_until(until);
}

#else

struct Speaker::Device {};
Speaker::Speaker(const char* device) : device_name_(device) {}
Speaker::~Speaker() = default;
bool Speaker::HasDevice() const { return false; }
bool Speaker::Playing() const { return false; }
void Speaker::Tone(int, int ms) { SleepMs(ms); }

#endif
