// Sound effects: fixed sequences of tones played through the backend's
// speaker (ui.con.io->Tone). Each named effect plays only while SoundOn is
// set (Beep and AttentionSignal take `always` for the two places that sound
// regardless), blocks until it is over and never fails: without a sound
// device the backend skips the tones.
//
// The speaker is modelled as on the PC: Sound leaves a frequency sounding,
// a wait lets it (or silence) last, NoSound stops it. A frequency replaced
// before any wait still counts as a tone of 0 ms (the glides, which run
// without waits between their tones).
#pragma once
#include <cstdint>
#include <vector>

struct Ui;

// Speaker primitives (not gated by SoundOn).
void Sound(Ui& ui, int hz);
void NoSound(Ui& ui);
void SoundWait(Ui& ui, int ms);  // the sounding tone, or silence, for ms

// One record of a tone table: start frequency (negative: silence), step,
// milliseconds per tone, number of tones.
struct ToneStep {
  int16_t start, step, ms, count;
};
using ToneTable = std::vector<ToneStep>;
// Plays the records in turn (the list ends before a start of 0), `repeat`
// times; the speaker off at the end. Not gated by SoundOn.
void PlayToneTable(Ui& ui, const ToneTable& table, int repeat = 1);

// At start-up the PC program timed a busy loop to scale its speaker sample;
// here the sample is held in microseconds, so there is nothing to calibrate.
void CalibrateSound(Ui& ui);

// The frequency of PlayNote: round(32.625 * 2^octave * 1.059463094^(note - 1)).
int NoteFrequency(int octave, int note);
// The speaker sample: toggle intervals in microseconds.
const std::vector<uint16_t>& SpeakerSample();

// The effects.
void Beep(Ui& ui, bool always = false);   // 700 Hz 500 ms
void Click(Ui& ui);                       // 200 Hz 50 ms
void PlayNote(Ui& ui, int octave, int note, int ms);  // ms 0: left sounding
void AttentionSignal(Ui& ui, int n, bool always = false);
void Whoop(Ui& ui);
void GlideUp(Ui& ui);    // 500 .. 1400 Hz without pause
void GlideDown(Ui& ui);  // 1400 .. 500 Hz
void Siren(Ui& ui);
void KeyClick(Ui& ui);
void Fanfare(Ui& ui);
void PlaySample(Ui& ui);
void Zap(Ui& ui);
void Blip(Ui& ui);
void Glide(Ui& ui, bool up, int ms);  // up 200, 240 .. 440 Hz; down 450 .. 210 Hz
void TuneFall(Ui& ui, int repeat = 1);
void TuneChirp(Ui& ui, int repeat = 1);
void TuneRise(Ui& ui, int repeat = 1);
void TuneFailure(Ui& ui, int repeat = 1);
