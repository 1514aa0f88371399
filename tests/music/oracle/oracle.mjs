// Writes the independent answers that the music theory oracle test compares against:
//   node oracle.mjs <output.json>
import { ChordType, Interval, Key, Note } from "tonal";
import { writeFileSync } from "node:fs";

const letters = ["C", "D", "E", "F", "G", "A", "B"];
const accidentals = { "-2": "bb", "-1": "b", "0": "", "1": "#", "2": "##" };
const isPerfectClass = (n) => [1, 4, 5].includes(((n - 1) % 7) + 1);
const qualitiesOf = (n) => (isPerfectClass(n) ? ["P", "d", "A"] : ["M", "m", "d", "A"]);

const intervals = [];
for (const letter of letters)
  for (let alt = -2; alt <= 2; ++alt)
    for (let number = 1; number <= 13; ++number)
      for (const sign of ["", "-"])
        for (const quality of qualitiesOf(number)) {
          const from = letter + accidentals[alt] + "4";
          const interval = sign + number + quality;
          const to = Note.get(Note.transpose(from, interval));
          const back = Interval.get(Interval.distance(from, to.name));
          intervals.push({
            from,
            interval,
            to: { name: to.name, letter: to.letter, alt: to.alt, oct: to.oct },
            distance: { name: back.name, num: back.num, q: back.q },
          });
        }

const keys = [];
for (const letter of letters)
  for (const acc of ["", "#", "b"]) {
    const tonic = letter + acc;
    keys.push({ tonic, major: Key.majorKey(tonic).alteration, minor: Key.minorKey(tonic).alteration });
  }

const chords = ChordType.all().map((t) => ({ name: t.name, aliases: t.aliases, chroma: t.chroma }));

// Passages moved to another key, as the tools that move music must: each source key's notes (its
// scale, the minor one harmonic) and chord symbols, moved to every key the key modulator's knob
// offers and by every interval the tools offer, up and down. A key past seven sharps or flats is
// written as its enharmonic, the notes spelled in it; a knob key moves the notes upward within
// the octave, except to the enharmonic key, where they keep their pitches; notes keep their mode
// under a signature of the other mode; a chord symbol's note takes no double accidental.
const knobTonics = ["C", "G", "D", "A", "E", "B", "F#", "C#", "Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F"];
const majorTonics = knobTonics;
const minorTonics = ["A", "E", "B", "F#", "C#", "G#", "D#", "A#", "Ab", "Eb", "Bb", "F", "C", "G", "D"];
const keyOf = (tonic, major) => (major ? Key.majorKey(tonic) : Key.minorKey(tonic));
const fold = (sharps) => (sharps > 7 ? sharps - 12 : sharps < -7 ? sharps + 12 : sharps);
const tonicOf = (sharps, major) => {
  const tonic = Key.majorTonicFromKeySignature(sharps);
  return major ? tonic : Key.majorKey(tonic).minorRelative;
};
const simpleNote = (name) => (Math.abs(Note.get(name).alt) > 2 ? Note.enharmonic(name) : name);
const chordNote = (name) => (Math.abs(Note.get(name).alt) > 1 ? Note.enharmonic(name) : name);
const sameSound = (pitchClass, like) => {
  for (let octave = 0; octave <= 9; ++octave)
    if (Note.midi(pitchClass + octave) === Note.midi(like)) return pitchClass + octave;
  return null;
};

const passageOf = (tonic, major) => {
  const scale = major ? ["1P", "2M", "3M", "4P", "5P", "6M", "7M"] : ["1P", "2M", "3m", "4P", "5P", "6m", "7M"];
  const notes = scale.map((interval) => Note.transpose(tonic + "4", interval));
  // The last chord's bass, the lowered seventh, lies outside the key: moved towards the flat
  // keys it reaches a double flat, which a chord symbol writes on the next letter (as the host
  // reads it: Cb major's is A).
  const loweredSeventh = chordNote(Note.pitchClass(Note.transpose(tonic + "4", "7m")));
  const chords = [
    { position: 0, name: tonic + (major ? "" : "m") },
    { position: 256, name: Note.pitchClass(notes[1]) + (major ? "m7" : "7") },
    { position: 512, name: Note.pitchClass(notes[4]) + "7" },
    { position: 768, name: tonic + (major ? "" : "m") + "/" + loweredSeventh },
  ];
  return { notes, chords };
};

const moved = (passage, interval) => ({
  notes: passage.notes.map((n) => simpleNote(Note.transpose(n, interval))),
  chords: passage.chords.map((c) => {
    const [head, bass] = c.name.split("/");
    const root = head.match(/^[A-G][#b]*/)[0];
    const name = chordNote(Note.transpose(root, interval)) + head.slice(root.length);
    return bass ? name + "/" + chordNote(Note.transpose(bass, interval)) : name;
  }),
});

// The knob's intervals as the host reads them: degree (number - 1, negative downward) and code
// (4 a semitone below major or perfect, 5 on it, 6 above), with the qualities the knob offers.
const hostIntervals = [];
for (let number = 1; number <= 8; ++number)
  for (const down of [false, true])
    for (const code of [4, 5, 6]) {
      if (number === 1 && down) continue;
      const perfect = isPerfectClass(number);
      const quality = code === 5 ? (perfect ? "P" : "M") : code === 6 ? "A" : perfect ? "d" : "m";
      hostIntervals.push({ degree: down ? 1 - number : number - 1, code, name: (down ? "-" : "") + number + quality });
    }

const keyMoves = [];
for (const major of [true, false])
  for (const tonic of major ? majorTonics : minorTonics) {
    const source = keyOf(tonic, major);
    const passage = passageOf(tonic, major);
    const toKeys = [];
    for (const destMajor of [true, false])
      for (const dest of knobTonics) {
        const signature = fold(keyOf(dest, destMajor).alteration);
        const upward = Interval.distance(tonic, tonicOf(signature, major));
        // Between enharmonic keys the notes keep their pitches.
        // (An augmented seventh up is then a diminished second down, the same pitch a letter lower.)
        const interval = Interval.semitones(upward) === 12 ? "-2d" : upward;
        toKeys.push({ tonic: dest, major: destMajor, signature, interval, ...moved(passage, interval) });
      }
    const byIntervalsOf = (notes) =>
      hostIntervals.map((h) => {
        const to = Note.transpose(tonic + "4", h.name);
        const asked = keyOf(Note.pitchClass(to), major).alteration;
        const signature = fold(asked);
        const interval = signature === asked ? h.name : Interval.distance(tonic + "4", sameSound(tonicOf(signature, major), to));
        return { degree: h.degree, code: h.code, signature, interval, ...moved(notes, interval) };
      });
    const byIntervals = byIntervalsOf(passage);
    // A sparse passage, the tonic held over a barline (tied) and the fifth: many keys hold both,
    // and the notes' key is the one of those nearest the signature.
    const held = { notes: [tonic + "4", tonic + "4", Note.transpose(tonic + "4", "5P")], chords: [] };
    const sparse = { notes: held.notes, byIntervals: byIntervalsOf(held) };
    keyMoves.push({ tonic, major, sharps: source.alteration, ...passage, toKeys, byIntervals, sparse });
  }

writeFileSync(process.argv[2], JSON.stringify({ intervals, keys, chords, keyMoves }, null, 1));
