#include "screen/sound.h"

#include <cmath>

#include "shell/app.h"

namespace {

void Play(App& app, int hz, int ms) {
  if (!app.con.io) return;
  // What was written before the tone (a typed-out message) shows while it sounds.
  if (ms > 0) Present(app.con);
  app.con.io->Tone(hz, ms);
}

bool On(const App& app) { return app.screen.SoundOn; }

// Every frequency from `from` to `to` in turn, without waits; then off.
void Sweep(App& app, int from, int to) {
  const int step = from <= to ? 1 : -1;
  for (int f = from;; f += step) {
    Sound(app, f);
    if (f == to) break;
  }
  NoSound(app);
}

void DoGlideUp(App& app) { Sweep(app, 500, 1400); }
void DoGlideDown(App& app) { Sweep(app, 1400, 500); }

void DoPlayNote(App& app, int octave, int note, int ms) {
  Sound(app, NoteFrequency(octave, note));
  if (ms > 0) {
    SoundWait(app, ms);
    NoSound(app);
  }
}

void DoAttention(App& app, int n) {
  for (int i = 0; i < n; ++i) {
    SoundWait(app, 30);
    DoPlayNote(app, 4, 8, 70);
    SoundWait(app, 30);
    DoPlayNote(app, 4, 3, 70);
  }
}

void ToneFor(App& app, int hz, int ms) {
  Sound(app, hz);
  SoundWait(app, ms);
}

void Silence(App& app, int ms) {
  NoSound(app);
  SoundWait(app, ms);
}

}  // namespace

void Sound(App& app, int hz) {
  ScreenState& s = app.screen;
  if (s.speaker_hz > 0 && !s.speaker_timed) Play(app, s.speaker_hz, 0);
  s.speaker_hz = hz > 0 ? hz : 0;
  s.speaker_timed = false;
}

void NoSound(App& app) {
  ScreenState& s = app.screen;
  if (s.speaker_hz > 0 && !s.speaker_timed) Play(app, s.speaker_hz, 0);
  s.speaker_hz = 0;
  s.speaker_timed = true;
}

void SoundWait(App& app, int ms) {
  if (ms <= 0) return;
  Play(app, app.screen.speaker_hz, ms);
  app.screen.speaker_timed = true;
}

void PlayToneTable(App& app, const ToneTable& table, int repeat) {
  for (int r = 0; r < repeat; ++r) {
    for (const ToneStep& t : table) {
      if (t.start == 0) break;
      int f = t.start;
      for (int i = 0; i < t.count; ++i) {
        if (f < 0)
          NoSound(app);
        else
          Sound(app, f);
        SoundWait(app, t.ms);
        f += t.step;
      }
    }
  }
  NoSound(app);
}

void CalibrateSound(App&) {}

int NoteFrequency(int octave, int note) {
  return static_cast<int>(std::lround(32.625 * std::pow(2.0, octave) * std::pow(1.059463094, note - 1)));
}

const std::vector<uint16_t>& SpeakerSample() {
  // A short falling "pew": half-periods from 120 us (about 4 kHz) growing to
  // 1 ms (500 Hz), each repeated a few times. Built once, never changed.
  static const std::vector<uint16_t> sample = [] {
    std::vector<uint16_t> v;
    for (int half = 120; half <= 1000; half += 40)
      for (int i = 0; i < 12; ++i) v.push_back(static_cast<uint16_t>(half));
    return v;
  }();
  return sample;
}

void Beep(App& app, bool always) {
  if (!On(app) && !always) return;
  ToneFor(app, 700, 500);
  NoSound(app);
}

void Click(App& app) {
  if (!On(app)) return;
  ToneFor(app, 200, 50);
  NoSound(app);
}

void PlayNote(App& app, int octave, int note, int ms) {
  if (On(app)) DoPlayNote(app, octave, note, ms);
}

void AttentionSignal(App& app, int n, bool always) {
  if (On(app) || always) DoAttention(app, n);
}

void Whoop(App& app) {
  if (!On(app)) return;
  for (int k = 0; k <= 150; k += 3) ToneFor(app, static_cast<int>(std::lround(110.375 * std::exp(k / 50.0))), 3);
  NoSound(app);
}

void GlideUp(App& app) {
  if (On(app)) DoGlideUp(app);
}

void GlideDown(App& app) {
  if (On(app)) DoGlideDown(app);
}

void Siren(App& app) {
  if (!On(app)) return;
  for (int i = 0; i < 3; ++i) {
    DoGlideUp(app);
    DoGlideDown(app);
  }
}

void KeyClick(App& app) {
  if (!On(app)) return;
  for (int f = 1000; f >= 700; --f) Sound(app, f);
  for (int f = 700; f <= 1000; ++f) Sound(app, f);
  NoSound(app);
}

void Fanfare(App& app) {
  if (!On(app)) return;
  for (int i = 0; i < 3; ++i) {
    ToneFor(app, 330, 150);
    Silence(app, 50);
  }
  ToneFor(app, 262, 800);
  Silence(app, 50);
  SoundWait(app, 100);
  for (int i = 0; i < 3; ++i) {
    ToneFor(app, 294, 150);
    Silence(app, 50);
  }
  ToneFor(app, 247, 800);
  NoSound(app);
}

void PlaySample(App& app) {
  if (!On(app)) return;
  // The speaker flips after each interval: two intervals make one period.
  // Runs of equal periods become one tone, their time carried in microseconds.
  const std::vector<uint16_t>& v = SpeakerSample();
  long carry_us = 0;
  size_t i = 0;
  while (i + 1 < v.size()) {
    const int period = v[i] + v[i + 1];
    long run_us = 0;
    while (i + 1 < v.size() && v[i] + v[i + 1] == period) {
      run_us += period;
      i += 2;
    }
    carry_us += run_us;
    const int ms = static_cast<int>(carry_us / 1000);
    carry_us %= 1000;
    if (ms > 0 && period > 0) ToneFor(app, static_cast<int>(1000000 / period), ms);
  }
  NoSound(app);
}

void Zap(App& app) {
  if (!On(app)) return;
  for (int k = 0; k <= 49; ++k) {
    ToneFor(app, 1040 - 20 * k, 2);
    ToneFor(app, 8000 - 40 * k, 1);
    ToneFor(app, 100 - k, 1);
    Silence(app, 15);
  }
  SoundWait(app, 200);
  ToneFor(app, 400, 4);
  ToneFor(app, 300, 4);
  ToneFor(app, 100, 10);
  NoSound(app);
  SoundWait(app, 1000);
}

void Blip(App& app) {
  if (!On(app)) return;
  uint32_t& r = app.screen.sound_random;
  r = r * 1103515245u + 12345u;
  ToneFor(app, 200 + static_cast<int>((r >> 16) % 200), 90);
  Silence(app, 50);
}

void Glide(App& app, bool up, int ms) {
  if (!On(app)) return;
  if (up)
    for (int f = 200; f <= 440; f += 40) ToneFor(app, f, ms);
  else
    for (int f = 450; f >= 210; f -= 40) ToneFor(app, f, ms);
  NoSound(app);
}

void TuneFall(App& app, int repeat) {
  if (On(app)) PlayToneTable(app, {{12000, -100, 6, 106}}, repeat);
}

void TuneChirp(App& app, int repeat) {
  if (On(app)) PlayToneTable(app, {{1800, 0, 3, 10}, {2000, 0, 1, 1}, {-1, 0, 100, 1}}, repeat);
}

void TuneRise(App& app, int repeat) {
  if (On(app)) PlayToneTable(app, {{300, 150, 6, 10}}, repeat);
}

void TuneFailure(App& app, int repeat) {
  if (On(app)) PlayToneTable(app, {{1700, -4, 1, 416}}, repeat);
}
