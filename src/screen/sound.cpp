#include "screen/sound.h"

#include <cmath>

#include "screen/ui.h"

namespace {

void Play(Ui& ui, int hz, int ms) {
  if (!ui.con.io) return;
  // What was written before the tone (a typed-out message) shows while it sounds.
  if (ms > 0) Present(ui.con);
  ui.con.io->Tone(hz, ms);
}

bool On(const Ui& ui) { return ui.screen.SoundOn; }

// Every frequency from `from` to `to` in turn, without waits; then off.
void Sweep(Ui& ui, int from, int to) {
  const int step = from <= to ? 1 : -1;
  for (int f = from;; f += step) {
    Sound(ui, f);
    if (f == to) break;
  }
  NoSound(ui);
}

void DoGlideUp(Ui& ui) { Sweep(ui, 500, 1400); }
void DoGlideDown(Ui& ui) { Sweep(ui, 1400, 500); }

void DoPlayNote(Ui& ui, int octave, int note, int ms) {
  Sound(ui, NoteFrequency(octave, note));
  if (ms > 0) {
    SoundWait(ui, ms);
    NoSound(ui);
  }
}

void DoAttention(Ui& ui, int n) {
  for (int i = 0; i < n; ++i) {
    SoundWait(ui, 30);
    DoPlayNote(ui, 4, 8, 70);
    SoundWait(ui, 30);
    DoPlayNote(ui, 4, 3, 70);
  }
}

void ToneFor(Ui& ui, int hz, int ms) {
  Sound(ui, hz);
  SoundWait(ui, ms);
}

void Silence(Ui& ui, int ms) {
  NoSound(ui);
  SoundWait(ui, ms);
}

}  // namespace

void Sound(Ui& ui, int hz) {
  ScreenState& s = ui.screen;
  if (s.speaker_hz > 0 && !s.speaker_timed) Play(ui, s.speaker_hz, 0);
  s.speaker_hz = hz > 0 ? hz : 0;
  s.speaker_timed = false;
}

void NoSound(Ui& ui) {
  ScreenState& s = ui.screen;
  if (s.speaker_hz > 0 && !s.speaker_timed) Play(ui, s.speaker_hz, 0);
  s.speaker_hz = 0;
  s.speaker_timed = true;
}

void SoundWait(Ui& ui, int ms) {
  if (ms <= 0) return;
  Play(ui, ui.screen.speaker_hz, ms);
  ui.screen.speaker_timed = true;
}

void PlayToneTable(Ui& ui, const ToneTable& table, int repeat) {
  for (int r = 0; r < repeat; ++r) {
    for (const ToneStep& t : table) {
      if (t.start == 0) break;
      int f = t.start;
      for (int i = 0; i < t.count; ++i) {
        if (f < 0)
          NoSound(ui);
        else
          Sound(ui, f);
        SoundWait(ui, t.ms);
        f += t.step;
      }
    }
  }
  NoSound(ui);
}

void CalibrateSound(Ui&) {}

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

void Beep(Ui& ui, bool always) {
  if (!On(ui) && !always) return;
  ToneFor(ui, 700, 500);
  NoSound(ui);
}

void Click(Ui& ui) {
  if (!On(ui)) return;
  ToneFor(ui, 200, 50);
  NoSound(ui);
}

void PlayNote(Ui& ui, int octave, int note, int ms) {
  if (On(ui)) DoPlayNote(ui, octave, note, ms);
}

void AttentionSignal(Ui& ui, int n, bool always) {
  if (On(ui) || always) DoAttention(ui, n);
}

void Whoop(Ui& ui) {
  if (!On(ui)) return;
  for (int k = 0; k <= 150; k += 3) ToneFor(ui, static_cast<int>(std::lround(110.375 * std::exp(k / 50.0))), 3);
  NoSound(ui);
}

void GlideUp(Ui& ui) {
  if (On(ui)) DoGlideUp(ui);
}

void GlideDown(Ui& ui) {
  if (On(ui)) DoGlideDown(ui);
}

void Siren(Ui& ui) {
  if (!On(ui)) return;
  for (int i = 0; i < 3; ++i) {
    DoGlideUp(ui);
    DoGlideDown(ui);
  }
}

void KeyClick(Ui& ui) {
  if (!On(ui)) return;
  for (int f = 1000; f >= 700; --f) Sound(ui, f);
  for (int f = 700; f <= 1000; ++f) Sound(ui, f);
  NoSound(ui);
}

void Fanfare(Ui& ui) {
  if (!On(ui)) return;
  for (int i = 0; i < 3; ++i) {
    ToneFor(ui, 330, 150);
    Silence(ui, 50);
  }
  ToneFor(ui, 262, 800);
  Silence(ui, 50);
  SoundWait(ui, 100);
  for (int i = 0; i < 3; ++i) {
    ToneFor(ui, 294, 150);
    Silence(ui, 50);
  }
  ToneFor(ui, 247, 800);
  NoSound(ui);
}

void PlaySample(Ui& ui) {
  if (!On(ui)) return;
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
    if (ms > 0 && period > 0) ToneFor(ui, static_cast<int>(1000000 / period), ms);
  }
  NoSound(ui);
}

void Zap(Ui& ui) {
  if (!On(ui)) return;
  for (int k = 0; k <= 49; ++k) {
    ToneFor(ui, 1040 - 20 * k, 2);
    ToneFor(ui, 8000 - 40 * k, 1);
    ToneFor(ui, 100 - k, 1);
    Silence(ui, 15);
  }
  SoundWait(ui, 200);
  ToneFor(ui, 400, 4);
  ToneFor(ui, 300, 4);
  ToneFor(ui, 100, 10);
  NoSound(ui);
  SoundWait(ui, 1000);
}

void Blip(Ui& ui) {
  if (!On(ui)) return;
  uint32_t& r = ui.screen.sound_random;
  r = r * 1103515245u + 12345u;
  ToneFor(ui, 200 + static_cast<int>((r >> 16) % 200), 90);
  Silence(ui, 50);
}

void Glide(Ui& ui, bool up, int ms) {
  if (!On(ui)) return;
  if (up)
    for (int f = 200; f <= 440; f += 40) ToneFor(ui, f, ms);
  else
    for (int f = 450; f >= 210; f -= 40) ToneFor(ui, f, ms);
  NoSound(ui);
}

void TuneFall(Ui& ui, int repeat) {
  if (On(ui)) PlayToneTable(ui, {{12000, -100, 6, 106}}, repeat);
}

void TuneChirp(Ui& ui, int repeat) {
  if (On(ui)) PlayToneTable(ui, {{1800, 0, 3, 10}, {2000, 0, 1, 1}, {-1, 0, 100, 1}}, repeat);
}

void TuneRise(Ui& ui, int repeat) {
  if (On(ui)) PlayToneTable(ui, {{300, 150, 6, 10}}, repeat);
}

void TuneFailure(Ui& ui, int repeat) {
  if (On(ui)) PlayToneTable(ui, {{1700, -4, 1, 416}}, repeat);
}
