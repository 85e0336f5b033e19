// The PC speaker on the sound card: square-wave tones on the default ALSA
// playback device. Without a device (a remote session, a build machine)
// the speaker is silent and a tone only takes its time.
#pragma once
#include <chrono>
#include <memory>

class Speaker {
 public:
  // `device`: the ALSA playback device ("null" in tests).
  explicit Speaker(const char* device = "default");
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Sounds hz (0 or less: silence) for ms milliseconds; returns when the
  // tone is over, give or take the device's short buffer.
  void Tone(int hz, int ms);
  // True once a device has been opened and works.
  bool HasDevice() const;
  // True while the device is playing what the tones gave it.
  bool Playing() const;

 private:
  struct Device;
  std::unique_ptr<Device> dev_;
  const char* device_name_;
  // When the audio written so far ends: a tone returns once what is still
  // queued fits the device's short buffer, on any device.
  std::chrono::steady_clock::time_point audio_end_{};
  bool tried_ = false;  // the device is opened on the first tone
};

// Samples of a square wave: `count` frames from `phase` (in frames since the
// start of the tone) at `rate` frames a second; 0 Hz gives silence.
void SquareWave(short* out, int count, long long phase, int hz, int rate, short amplitude);
